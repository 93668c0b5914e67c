// The shipped close-up (spare) views (content/templates/generated/spare) against the conventions the spare
// dialog, the touch dispatcher, the rebuild and the key events rely on.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/collider.h"
#include "platform/component_registry.h"
#include "puzzles/puzzle_components.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/template_loader.h"
#include "platform/ui_image.h"
#include "scene/touch_event.h"
#include "unit/scene/shipped_templates_test_util.h"

namespace kuroha::test {
namespace {

// The same folder that ShippedTemplates::Load reads when it is given "spare". SetUp lists the file
// names here and LoadView turns each one back into a path there, so the two paths must change
// together.
const std::string kSpares = kSource + "/content/templates/generated/spare";

// The name without a trailing ASCII letter, as the rebuild and the place keys reduce picture names.
std::string BaseName(const std::string& name) {
    // Takes off one letter at most: "kuroha_item901a" gives "kuroha_item901", and a name that ends
    // in a digit comes back whole. The empty check must come first because back() needs a
    // character, and the cast is needed because isalpha is undefined for negative char values.
    if (!name.empty() && std::isalpha(static_cast<unsigned char>(name.back()))) return name.substr(0, name.size() - 1);
    return name;
}

// Compares corner 0 as the low corner and corner 2 as the high one, so it holds for rectangles
// that are not rotated or mirrored. The slack absorbs rounding in the layout: with a view from 0
// to 100, a node from -0.4 to 100.5 passes and one that starts at -0.6 fails.
bool Inside(const engine::Node& node, const engine::Vec3 (&view)[4]) {
    engine::Vec3 c[4];
    node.WorldCorners(c);
    constexpr float slack = 0.5f;
    return c[0].x >= view[0].x - slack && c[0].y >= view[0].y - slack && c[2].x <= view[2].x + slack &&
           c[2].y <= view[2].y + slack;
}

// The same for a touch area: its box collider's corners in the world.
bool ColliderInside(const engine::BoxCollider2D& box, const engine::Vec3 (&view)[4]) {
    // A collider reports its corners as Vec2, so it cannot share the array used for nodes. The
    // corner order and the slack are read as in Inside.
    engine::Vec2 c[4];
    box.WorldCorners(c);
    constexpr float slack = 0.5f;
    return c[0].x >= view[0].x - slack && c[0].y >= view[0].y - slack && c[2].x <= view[2].x + slack &&
           c[2].y <= view[2].y + slack;
}

// Key events of close-ups that change linked objects, and how many they need (the handlers fade or
// show eventLinkedObject1..n); the door handlers fade the node two levels above linked 1.
struct LinkedNeed {
    std::string_view keyEvent;
    // At most 3, since the event test indexes an array of three links with it.
    int count;
    bool door;
};
// Looked up by the whole event id. A key event without a row here is checked for its "ke" prefix
// only, so a handler that needs links gets no link check until it has a row.
constexpr LinkedNeed kLinkedNeeds[] = {
    {"ke005", 1, false}, {"ke006", 1, false}, {"ke009", 1, true},  {"ke013", 1, true},  {"ke019", 1, false},
    {"ke020", 1, false}, {"ke032", 3, false}, {"ke033", 1, false}, {"ke038", 1, true}, {"ke042", 1, true},
};

// Finds the views on disk instead of naming them, so a new template file is covered without a
// change here. Each test gets its own fixture, and so its own loader and a freshly read list of
// ids.
class SpareViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The iteration order is unspecified, so no test may depend on the order of ids. A missing
        // folder throws here, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(kSpares)) {
            if (entry.path().extension() == ".json") ids.push_back(entry.path().stem().string());
        }
    }

    // Builds a new tree on each call, owned by the caller; nodes found in it die with the returned
    // pointer.
    std::unique_ptr<engine::Node> LoadView(const std::string& spareId) const { return templates.Load("spare", spareId); }

    // Calls check with every spot of every view that loads.
    template <typename Check>
    void ForEachSpot(Check check) const {
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            std::unique_ptr<engine::Node> view = LoadView(id);
            // A failed ASSERT leaves this helper, so the views after it are not visited. An ASSERT
            // inside check leaves only that call, and the loop goes on with the next spot.
            ASSERT_NE(view, nullptr);
            engine::Node* eventArea = view->FindChild("EventArea");
            ASSERT_NE(eventArea, nullptr);
            for (std::size_t i = 0; i < eventArea->ChildCount(); ++i) {
                SCOPED_TRACE(eventArea->Child(i)->Name());
                // The spot belongs to the view, which is destroyed at the end of this round, so
                // check must not keep either reference.
                check(*view, *eventArea->Child(i));
            }
        }
    }

    ShippedTemplates templates{ShippedTemplates::Components::CloseUps};
    std::vector<std::string> ids;
};

TEST_F(SpareViewsTest, EveryViewIsAnInterfaceViewNamedByItsIdWithItsBackground) {
    // With no ids the loops would pass without having checked anything.
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(id.starts_with("spare")) << "the spare dialog loads views by spare id";
        std::unique_ptr<engine::Node> view = LoadView(id);
        ASSERT_NE(view, nullptr) << "the template does not build";
        EXPECT_EQ(view->Name(), id);
        EXPECT_TRUE(view->HasRect()) << "views are laid out in the dialog's interface";
        EXPECT_EQ(view->Layer(), "SparePopup") << "the dispatcher looks for the spare dialog's spots on this layer";
        engine::Node* background = view->FindChild("Background");
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->GetComponent<engine::Image>(), nullptr);
        EXPECT_EQ(background->GetComponent<engine::Image>()->SpriteName(), "kuroha_" + id);
        EXPECT_NE(view->FindChild("EventArea"), nullptr) << "the rebuild and the state switch read the spots there";
    }
}

TEST_F(SpareViewsTest, EverySpotIsARectangleWithUiPicturesAndATouchAreaInsideTheView) {
    ForEachSpot([](engine::Node& view, engine::Node& spot) {
        engine::Vec3 bounds[4];
        // The root rectangle of the view in world space is the limit for both the pictures and the
        // touch area below.
        view.WorldCorners(bounds);
        EXPECT_TRUE(spot.Name().starts_with("Event"));
        EXPECT_TRUE(spot.HasRect()) << "the dispatcher takes the nearest rectangle node above a touch area as the spot";
        for (const char* picture : {"Object", "Item"}) {
            engine::Node* node = spot.FindChild(picture);
            // Both pictures are optional: a spot may have one, both or neither.
            if (!node) continue;
            SCOPED_TRACE(picture);
            EXPECT_EQ(node->GetComponent<engine::SpriteRenderer>(), nullptr);
            const auto* image = node->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr) << "close-up pictures are UI images: handlers read their sprite names there";
            const std::string& name = image->SpriteName();
            if (name.starts_with("kuroha_object")) {
                // "kuroha_object901a" passes and "kuroha_object901" fails. The prefix test above
                // also guarantees that back() has a character to read.
                EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name.back())))
                    << name << ": handlers drop the last letter of a close-up object's picture";
            }
            EXPECT_TRUE(Inside(*node, bounds)) << name << " reaches outside the view";
        }
        engine::Node* touchPoint = spot.FindChild("TouchPoint");
        if (touchPoint) {
            EXPECT_NE(touchPoint->GetComponent<engine::BoxCollider2D>(), nullptr);
            EXPECT_FALSE(touchPoint->HasRect())
                << "a rectangle on the touch area would make it the spot, and the key events would find no picture";
            EXPECT_EQ(touchPoint->Layer(), "SparePopup");
            if (const auto* box = touchPoint->GetComponent<engine::BoxCollider2D>()) {
                EXPECT_TRUE(ColliderInside(*box, bounds)) << "a touch area outside the view";
            }
        }
        // A touch area is optional for a spot until it carries a TouchEvent.
        if (spot.GetComponent<TouchEvent>()) {
            EXPECT_NE(touchPoint, nullptr) << "a spot with events needs a touch area";
        }
    });
}

TEST_F(SpareViewsTest, EveryEventIsOneACloseUpCanRunAndFindsWhatItChanges) {
    ForEachSpot([](engine::Node&, engine::Node& spot) {
        const auto* touch = spot.GetComponent<TouchEvent>();
        // Spots without events have nothing to check here.
        if (!touch) return;
        engine::Node* object = spot.FindChild("Object");
        for (const EventItem& event : touch->eventItemList) {
            SCOPED_TRACE(event.eventId);
            switch (event.eventType) {
                case EventType::GET_ITEM: {
                    ASSERT_NE(object, nullptr) << "an item is taken from the spot's Object";
                    const std::string name = object->GetComponent<engine::Image>()->SpriteName();
                    // The place keys of a taken item use the picture's base name, in the close-up
                    // and in the room behind it, whose Item picture is named by the item.
                    if (name.starts_with("kuroha_item")) {
                        // For the event id "item901", both "kuroha_item901" and "kuroha_item901a"
                        // match. Pictures with another prefix are not compared.
                        EXPECT_EQ(BaseName(name), "kuroha_" + event.eventId);
                    }
                    break;
                }
                case EventType::KEY_EVENT: {
                    EXPECT_TRUE(event.eventId.starts_with("ke"));
                    // Index 0 holds linked object 1, so the messages below add one to the index.
                    const engine::Node* linked[] = {event.eventLinkedObject1.Get(), event.eventLinkedObject2.Get(),
                                                    event.eventLinkedObject3.Get()};
                    for (const LinkedNeed& need : kLinkedNeeds) {
                        if (need.keyEvent != event.eventId) continue;
                        for (int i = 0; i < need.count; ++i) EXPECT_NE(linked[i], nullptr) << "linked " << i + 1;
                        // A missing link 1 has already been reported by the loop above; the check
                        // here keeps the parent lookups from reading through null.
                        if (need.door && linked[0]) {
                            ASSERT_NE(linked[0]->Parent(), nullptr);
                            // The expected chain is spot, one node between, then linked 1. One
                            // level more or less would make the handler fade a different node.
                            EXPECT_EQ(linked[0]->Parent()->Parent(), &spot) << "the door's spot is two levels above linked 1";
                        }
                    }
                    break;
                }
                case EventType::LOOK_GIMMICK: EXPECT_TRUE(event.eventId.starts_with("gimmick")); break;
                case EventType::OBJECT_ACTION:
                    EXPECT_TRUE(event.eventId.starts_with("ac"));
                    EXPECT_NE(object, nullptr) << "an object action plays on the spot's Object";
                    break;
                // These two types have no condition checked here; they are listed so that they do
                // not fall into the default case.
                case EventType::OBJECT_CHANGE_STATE:
                case EventType::DISPLAY_MESSAGE: break;
                // A type added to EventType later also fails here until it gets a case of its own.
                default:
                    // A close-up opened from a close-up would leave the first one's entry on the popup
                    // stack under the new view; moves and item-dialog events do not belong here either.
                    ADD_FAILURE() << "close-ups use no event of type " << static_cast<int>(event.eventType);
                    break;
            }
        }
    });
}

}  // namespace
}  // namespace kuroha::test
