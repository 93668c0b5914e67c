// The shipped items, objects and spares tables (content/tables) and the item views
// (content/templates/generated/item) against each other and against the room layouts: every item can be
// opened in the item dialog, every recipe can be carried out from a view, every close-up a room
// opens has its text, every object whose message a room shows has one.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/content_tables.h"
#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/template_loader.h"
#include "platform/ui_image.h"
#include "scene/touch_event.h"
#include "unit/scene/shipped_templates_test_util.h"

namespace kuroha::test {
namespace {

// Half the size, because an area's local position is measured here from the middle of the view: an
// area at x = 200 that is 160 wide reaches 200 + 80 = 280 and just passes.
constexpr float kViewHalf = 280.0f;  // the item dialog's view is 560 x 560 canvas pixels

// A null list counts as holding nothing, so an item without a recipe can be passed in directly and
// makes the caller's expectation fail instead of crashing.
bool Contains(const std::vector<std::string>* list, const std::string& id) {
    if (!list) return false;
    for (const std::string& entry : *list) {
        if (entry == id) return true;
    }
    return false;
}

// Every node under root (root included) that carries a TouchEvent.
void CollectTouchNodes(engine::Node& node, std::vector<engine::Node*>& out) {
    // Appends parent before children and does not clear out first. The pointers belong to the
    // tree, so the unique_ptr that holds the root has to outlive the vector.
    if (node.GetComponent<TouchEvent>()) out.push_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectTouchNodes(*node.Child(i), out);
}

// Puts the three shipped tables into the static table classes before each test and replaces them
// afterwards. Code that looks up rows therefore sees the shipped content only while one of these
// tests is running.
class ShippedItemContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyItems::Load(ReadText(kSource + "/content/tables/items.tsv"));
        ObjectItems::Load(ReadText(kSource + "/content/tables/objects.tsv"));
        SpareItems::Load(ReadText(kSource + "/content/tables/spares.tsv"));
        // With no items the loops over the table would run zero times and the tests would pass
        // without having checked anything.
        ASSERT_FALSE(KeyItems::keyItems.empty());
    }
    void TearDown() override {
        // The tables are static and outlive the fixture, so the shipped rows are replaced here
        // rather than left for whichever test runs next.
        KeyItems::Load("");
        ObjectItems::Load("");
        SpareItems::Load("");
    }

    // The caller owns the returned tree. The callers test it for null, which is how a layout that
    // could not be loaded shows up.
    std::unique_ptr<engine::Node> Load(const std::string& folder, const std::string& name) const {
        return templates.Load(folder, name);
    }

    // The event types each item's view carries, over all its touch areas.
    std::set<EventType> ViewEventTypes(const std::string& itemId) const {
        std::set<EventType> types;
        std::unique_ptr<engine::Node> view = Load("item", itemId);
        // A view that did not load gives an empty set. An item with a recipe then fails the
        // expectation about its area, while the missing view itself is reported by the test that
        // opens every item.
        if (!view) return types;
        std::vector<engine::Node*> nodes;
        CollectTouchNodes(*view, nodes);
        for (engine::Node* node : nodes) {
            // A set is enough, since the callers only ask whether a type occurs at all, not how
            // often or in which area.
            for (const EventItem& event : node->GetComponent<TouchEvent>()->eventItemList) types.insert(event.eventType);
        }
        return types;
    }

    // One loader serves both folders used below, the item views and the room layouts.
    ShippedTemplates templates{ShippedTemplates::Components::Rooms};
};

TEST_F(ShippedItemContentTest, EveryItemHasAnIconAndRecipesThatNameRowsBothWays) {
    for (const KeyItem& item : KeyItems::keyItems) {
        SCOPED_TRACE(item.keyId);
        EXPECT_TRUE(HasSpriteSource("kuroha_" + item.keyIconFileName)) << item.keyIconFileName;
        // An icon named item001a must belong to the item item001. An empty icon name fails here as
        // well: size() - 1 wraps to a huge count, substr then returns the empty text, and that
        // does not match the id.
        EXPECT_EQ(item.keyIconFileName.substr(0, item.keyIconFileName.size() - 1), item.keyId)
            << "the item list finds a slot by its icon name minus the last letter";
        EXPECT_FALSE(item.keyNameJP.empty() || item.keyNameEN.empty() || item.keyDescriptionJP.empty() ||
                     item.keyDescriptionEN.empty());
        if (item.keySynthesisItemIdList) {
            for (const std::string& productId : *item.keySynthesisItemIdList) {
                const KeyItem* product = KeyItems::GetKeyItemFromId(productId);
                // An assertion rather than an expectation, because the next check dereferences the
                // product. A product id without a row ends the whole test here.
                ASSERT_NE(product, nullptr) << productId;
                // The material list may be absent, so it is turned into a pointer that is null in
                // that case and Contains answers false.
                EXPECT_TRUE(Contains(product->keyMaterialItemIdList ? &*product->keyMaterialItemIdList : nullptr, item.keyId))
                    << productId << " is not made of " << item.keyId << ", so combining can never find it";
            }
        }
        // Only the existence of each material is checked in this direction. A material need not
        // name this item as its product, because an item may have materials merely to be taken
        // apart into them, which the recipe test below covers.
        if (item.keyMaterialItemIdList) {
            for (const std::string& materialId : *item.keyMaterialItemIdList) {
                EXPECT_NE(KeyItems::GetKeyItemFromId(materialId), nullptr) << materialId;
            }
        }
    }
}

TEST_F(ShippedItemContentTest, EveryItemOpensAWellFormedViewInTheItemDialog) {
    for (const KeyItem& item : KeyItems::keyItems) {
        SCOPED_TRACE(item.keyId);
        std::unique_ptr<engine::Node> view = Load("item", item.keyId);
        ASSERT_NE(view, nullptr) << "content/templates/generated/item/" << item.keyId << ".json is missing or broken";
        EXPECT_EQ(view->Name(), item.keyId);
        EXPECT_EQ(view->Layer(), "ItemPopup") << "the dispatcher reads this layer while the item dialog is open";
        // A state switch hides every child of the root but one, so all of the view is inside one state.
        ASSERT_EQ(view->ChildCount(), 1u);
        // The picture is looked up under the single state node, not under the root, so a picture
        // placed beside the state is not found.
        engine::Node* picture = view->Child(0)->FindChild("Picture");
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->GetComponent<engine::Image>(), nullptr);
        const std::string sprite = picture->GetComponent<engine::Image>()->SpriteName();
        EXPECT_TRUE(HasSpriteSource(sprite)) << sprite;
        // A name ending in 001 passes and one ending in 001a fails.
        EXPECT_TRUE(sprite.back() >= '0' && sprite.back() <= '9') << sprite << ": a trailing letter reads as a state";

        std::vector<engine::Node*> areas;
        CollectTouchNodes(*view, areas);
        for (engine::Node* area : areas) {
            SCOPED_TRACE(area->Name());
            EXPECT_TRUE(area->HasRect()) << "the dispatcher takes the nearest rectangle above a touch as the spot";
            auto* collider = area->GetComponent<engine::BoxCollider2D>();
            ASSERT_NE(collider, nullptr);
            const engine::Vec2 size = area->RectSize();
            // The collider takes the touch and the rectangle marks the spot, so the two must have
            // the same size or a touch could land in one and miss the other.
            EXPECT_FLOAT_EQ(collider->size.x, size.x);
            EXPECT_FLOAT_EQ(collider->size.y, size.y);
            const engine::Vec3 at = area->LocalPosition();
            // The far edge is the distance of the centre from the middle plus half the size.
            // Taking the absolute value covers the left and right edges with one check, and the
            // next line does the same for top and bottom.
            EXPECT_LE(std::abs(at.x) + size.x / 2, kViewHalf);
            EXPECT_LE(std::abs(at.y) + size.y / 2, kViewHalf);
            for (const EventItem& event : area->GetComponent<TouchEvent>()->eventItemList) {
                switch (event.eventType) {
                    case EventType::ITEM_SYNTHESIZE:
                        // An area for combining makes sense only on an item that has at least one
                        // product; an empty list is refused like an absent one.
                        EXPECT_TRUE(item.keySynthesisItemIdList && !item.keySynthesisItemIdList->empty());
                        break;
                    case EventType::ITEM_DISASSEMBLE:
                        EXPECT_TRUE(item.keyMaterialItemIdList && !item.keyMaterialItemIdList->empty());
                        break;
                    case EventType::ITEM_CHANGE_SELF:
                        // The event id names the item this one turns into, so it needs a row. The
                        // requirement is optional, and only a filled one has to name an item too.
                        EXPECT_NE(KeyItems::GetKeyItemFromId(event.eventId), nullptr) << event.eventId;
                        if (!event.eventRequirementId.empty()) {
                            EXPECT_NE(KeyItems::GetKeyItemFromId(event.eventRequirementId), nullptr);
                        }
                        break;
                    case EventType::DISPLAY_MESSAGE:
                        EXPECT_FALSE(event.eventMessageList.empty());
                        // Both languages need the same number of texts, so that neither runs short
                        // of the other.
                        EXPECT_EQ(event.eventMessageList.size(), event.eventMessageListEN.size());
                        break;
                    // Any type without a case above is a failure, so a view that starts to use a
                    // new event type needs its own case and rule here.
                    default: ADD_FAILURE() << "item views use no other event type"; break;
                }
            }
        }
    }
}

// A recipe in the table is only playable when a view offers it: every item that combines has a
// combining area, and every item made of materials that no combination makes can be taken apart.
TEST_F(ShippedItemContentTest, EveryRecipeCanBeCarriedOutFromAView) {
    // Collects the products of the whole table before any item is judged, because a product's row
    // may come before the rows of the items it is combined from.
    std::set<std::string> products;
    for (const KeyItem& item : KeyItems::keyItems) {
        if (item.keySynthesisItemIdList) products.insert(item.keySynthesisItemIdList->begin(), item.keySynthesisItemIdList->end());
    }
    for (const KeyItem& item : KeyItems::keyItems) {
        SCOPED_TRACE(item.keyId);
        const std::set<EventType> types = ViewEventTypes(item.keyId);
        if (item.keySynthesisItemIdList && !item.keySynthesisItemIdList->empty()) {
            EXPECT_TRUE(types.count(EventType::ITEM_SYNTHESIZE)) << "it combines, but its view has no area for it";
        }
        // An item that some combination makes needs no area for taking it apart. One with
        // materials that appears in no product list does, as its materials would otherwise be out
        // of reach from the views.
        if (item.keyMaterialItemIdList && !item.keyMaterialItemIdList->empty() && !products.count(item.keyId)) {
            EXPECT_TRUE(types.count(EventType::ITEM_DISASSEMBLE)) << "it has materials, but nothing takes it apart";
        }
    }
}

// What the room layouts open or show must be in the tables: a close-up without a spares row opens
// no entry, and an object message without an objects row (or with an empty one) shows nothing.
TEST_F(ShippedItemContentTest, EveryCloseUpAndObjectMessageOfTheRoomsHasItsTableRow) {
    // Counts the messages that were really matched with a row, so that a walk which reaches none
    // of them fails at the end instead of passing silently.
    std::size_t messages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/content/templates/generated/room")) {
        if (entry.path().extension() != ".json") continue;
        const std::string roomId = entry.path().stem().string();
        SCOPED_TRACE(roomId);
        std::unique_ptr<engine::Node> layout = Load("room", roomId);
        ASSERT_NE(layout, nullptr);
        std::vector<engine::Node*> spots;
        CollectTouchNodes(*layout, spots);
        for (engine::Node* spot : spots) {
            SCOPED_TRACE(spot->Name());
            for (const EventItem& event : spot->GetComponent<TouchEvent>()->eventItemList) {
                if (event.eventType == EventType::LOOK_SPARE) {
                    EXPECT_NE(SpareItems::GetSpareItemFromId(event.eventId), nullptr) << event.eventId;
                }
                // An event with its own texts needs no row. Only a message event with an empty
                // list takes its text from the row of the object shown at the spot.
                if (event.eventType != EventType::DISPLAY_MESSAGE || !event.eventMessageList.empty()) continue;
                engine::Node* object = spot->FindChild("Object");
                ASSERT_NE(object, nullptr) << "an object message needs the spot's picture";
                const std::string name = object->GetComponent<engine::SpriteRenderer>()->SpriteName();
                // The name without its last character is tried first, so a picture ending in 016a
                // finds the row ending in 016. A picture without a state letter is expected to
                // miss here and is then looked up by its full name.
                const ObjectItem* row = ObjectItems::GetObjectItemFromId(name.substr(0, name.size() - 1));
                if (!row) row = ObjectItems::GetObjectItemFromId(name);
                ASSERT_NE(row, nullptr) << name;
                EXPECT_FALSE(row->objectDescriptionJP.empty() || row->objectDescriptionEN.empty()) << name;
                ++messages;
            }
        }
    }
    EXPECT_GT(messages, 0u) << "the rooms show object messages; the walk found none";
}

}  // namespace
}  // namespace kuroha::test
