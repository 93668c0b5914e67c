// TouchEvent as room templates write it: every EventItem field by its own name, the event type
// by its enumerator's name, linked objects as node paths.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/template_loader.h"
#include "scene/touch_event.h"

namespace kuroha::test {
namespace {

// Returns the whole fixture as one string, newlines included. A file that can't be opened raises
// nothing here and gives an empty string, so the problem first shows at the caller's load check.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(KUROHA_SOURCE_DIR) + "/tests/fixtures/scene/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// googletest builds a new instance for each test, so the registry starts out fresh and holds the
// built-in components plus TouchEvent.
class TouchEventTest : public ::testing::Test {
protected:
    TouchEventTest() {
        engine::RegisterBuiltinComponents(registry);
        RegisterTouchEventComponent(registry);
        engine::TemplateOptions options;
        // The options carry a pointer to the registry, not a copy. The registry member is declared
        // before the loader and so is destroyed after it; keep that order.
        options.registry = &registry;
        // Several tests load faulty JSON on purpose. They read the fault from the result's error
        // text, so logging it as well would only add noise.
        options.logErrors = false;
        loader.SetOptions(options);
    }

    engine::Result<std::unique_ptr<engine::Node>> Load(const std::string& json) const { return loader.Load(json, "spot"); }

    engine::ComponentRegistry registry;
    engine::TemplateLoader loader;
};

TEST_F(TouchEventTest, EveryEventItemFieldIsReadByItsName) {
    auto built = Load(ReadFixture("touch_spot.json"));
    ASSERT_TRUE(built) << built.ErrorText();
    // The result still owns the tree; this reference and the pointers taken from it hold only
    // while the result lives.
    engine::Node& area = *built.Value();
    engine::Node* spot = area.FindChild("Event7");
    auto* touch = spot->GetComponent<TouchEvent>();
    ASSERT_NE(touch, nullptr);
    ASSERT_EQ(touch->eventItemList.size(), 2u);

    const EventItem& key = touch->eventItemList[0];
    EXPECT_EQ(key.eventType, EventType::KEY_EVENT);
    EXPECT_EQ(key.eventId, "ke003");
    EXPECT_EQ(key.eventIdSuffix, "lit");
    EXPECT_EQ(key.eventRequirementId, "item002");
    EXPECT_EQ(key.eventLockId, "unused");
    EXPECT_EQ(key.eventLockIdList, (std::vector<std::string>{"ke002", "ac001"}));
    EXPECT_TRUE(key.eventChecked);
    EXPECT_EQ(key.eventSeName, "se_fire");
    // The two links point to different places: the first below the spot itself, the second into
    // the neighbouring Event6, so it has to be looked up from the root.
    EXPECT_EQ(key.eventLinkedObject1.Get(), spot->Find("Object/Flame"));
    EXPECT_EQ(key.eventLinkedObject2.Get(), area.Find("Event6/Object"));
    EXPECT_EQ(key.eventLinkedObject3.Get(), nullptr);

    const EventItem& message = touch->eventItemList[1];
    EXPECT_EQ(message.eventType, EventType::DISPLAY_MESSAGE);
    EXPECT_EQ(message.eventMessageType, 4);
    EXPECT_EQ(message.eventMessageList, (std::vector<std::string>{"棚に手が届かない", "両足が固定されている"}));
    EXPECT_EQ(message.eventMessageListEN, std::vector<std::string>{"I can't reach the shelf."});
    EXPECT_TRUE(message.eventLockIdList.empty());
    EXPECT_EQ(message.eventLinkedObject1.Get(), nullptr);
}

TEST_F(TouchEventTest, ACopiedSpotLinksToItsOwnCopies) {
    auto built = Load(ReadFixture("touch_spot.json"));
    ASSERT_TRUE(built) << built.ErrorText();
    // If the clone kept the original's pointers, both checks below would fail, because the lookups
    // start at the copy's root. The second link leaves the spot's own subtree, so links must be
    // remapped across the whole cloned tree, not just below the node that holds the component.
    std::unique_ptr<engine::Node> copy = built.Value()->Clone();
    const EventItem& key = copy->FindChild("Event7")->GetComponent<TouchEvent>()->eventItemList[0];
    EXPECT_EQ(key.eventLinkedObject1.Get(), copy->Find("Event7/Object/Flame"));
    EXPECT_EQ(key.eventLinkedObject2.Get(), copy->Find("Event6/Object"));
}

TEST_F(TouchEventTest, EveryEventTypeIsKnownByItsName) {
    const std::pair<const char*, EventType> types[] = {
        {"EVENT_NULL", EventType::EVENT_NULL},         {"GET_ITEM", EventType::GET_ITEM},
        {"OBJECT_CHANGE_STATE", EventType::OBJECT_CHANGE_STATE}, {"MOVE_MAIN_ROOM", EventType::MOVE_MAIN_ROOM},
        {"MOVE_SUB_ROOM", EventType::MOVE_SUB_ROOM},   {"LOOK_SPARE", EventType::LOOK_SPARE},
        {"KEY_EVENT", EventType::KEY_EVENT},           {"ITEM_CHANGE_STATE", EventType::ITEM_CHANGE_STATE},
        {"ITEM_SYNTHESIZE", EventType::ITEM_SYNTHESIZE}, {"ITEM_CHANGE_SELF", EventType::ITEM_CHANGE_SELF},
        {"OBJECT_ACTION", EventType::OBJECT_ACTION},   {"ITEM_DISASSEMBLE", EventType::ITEM_DISASSEMBLE},
        {"LOOK_GIMMICK", EventType::LOOK_GIMMICK},     {"DISPLAY_MESSAGE", EventType::DISPLAY_MESSAGE},
    };
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        // The raw strings leave the quotes open around the name, so GET_ITEM becomes {"eventType":
        // "GET_ITEM"} in a one-event list. A name that fails to load ends the test there, with the
        // trace naming it.
        auto built = Load(std::string(R"({"name": "Event1", "components": [{"type": "TouchEvent", "eventItemList": [{"eventType": ")") +
                          name + R"("}]}]})");
        ASSERT_TRUE(built) << built.ErrorText();
        // The component sits on the root itself, so no child lookup is needed. at() throws on an
        // empty list, where operator[] would be undefined.
        EXPECT_EQ(built.Value()->GetComponent<TouchEvent>()->eventItemList.at(0).eventType, type);
    }
}

// Leaving the list out is valid and differs from giving it the wrong type, which the next test
// expects to be refused.
TEST_F(TouchEventTest, ASpotWithoutEventsHasAnEmptyList) {
    auto built = Load(R"({"name": "Event1", "components": [{"type": "TouchEvent"}]})");
    ASSERT_TRUE(built) << built.ErrorText();
    EXPECT_TRUE(built.Value()->GetComponent<TouchEvent>()->eventItemList.empty());
}

// A mistyped event must stop the content build with the place of the fault, not load as a spot
// that silently does nothing.
TEST_F(TouchEventTest, MistypedEventsAreRefusedNamingTheField) {
    struct Case {
        const char* name;
        const char* events;
        const char* expected;  // part of the error text
    };
    // The expected text carries the element's index: the misspelt field is in the second event,
    // hence eventItemList[1]. When the list or a whole element has the wrong type, only the list's
    // name is expected. The dangling link can't resolve because Event1 is the only node in the
    // JSON.
    const Case cases[] = {
        {"unknown type", R"([{"eventType": "MOVE_ROOM"}])", "eventItemList[0].eventType"},
        {"type as a number", R"([{"eventType": 3}])", "eventItemList[0].eventType"},
        {"id not a string", R"([{"eventType": "GET_ITEM", "eventId": 1}])", "eventItemList[0].eventId"},
        {"misspelt field", R"([{"eventType": "GET_ITEM"}, {"eventTyp": "GET_ITEM"}])", "eventItemList[1].eventTyp"},
        {"lock list not a list", R"([{"eventLockIdList": "ke001"}])", "eventItemList[0].eventLockIdList"},
        {"dangling link", R"([{"eventLinkedObject1": "../Event9/Object"}])", "eventItemList[0].eventLinkedObject1"},
        {"element not an object", R"(["GET_ITEM"])", "eventItemList"},
        {"list not a list", R"({"eventType": "GET_ITEM"})", "eventItemList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's text is pasted in as the entire value of eventItemList, which lets a case
        // supply an object where a list belongs.
        auto built = Load(std::string(R"({"name": "Event1", "components": [{"type": "TouchEvent", "eventItemList": )") +
                          c.events + "}]}");
        ASSERT_FALSE(built);
        EXPECT_NE(built.ErrorText().find(c.expected), std::string::npos) << built.ErrorText();
    }
}

TEST_F(TouchEventTest, RegisteringTwiceIntoOneRegistryIsRefused) {
    // The fixture's constructor has already registered the component, so this is the second
    // attempt. It must return false and leave the first registration in place.
    EXPECT_FALSE(RegisterTouchEventComponent(registry));
    EXPECT_TRUE(registry.Has("TouchEvent"));
}

// Uses no fixture, since the call without an argument goes to the process-wide registry. That
// registry outlives the test, so only the end state is checked, which holds whether or not
// something registered the component earlier.
TEST(TouchEventProcessRegistryTest, TheProcessWideRegistrationHappensOnce) {
    RegisterTouchEventComponent();
    RegisterTouchEventComponent();
    EXPECT_TRUE(engine::GetComponentRegistry().Has("TouchEvent"));
}

}  // namespace
}  // namespace kuroha::test
