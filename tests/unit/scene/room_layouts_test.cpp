// The shipped room layouts (content/templates/generated/room) against the rooms table and the conventions
// the navigation and the rebuild rely on: every room has its view, every view its background and
// spots, every move spot a place to go.
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/content_tables.h"
#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/template_loader.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "scene/touch_event.h"
#include "unit/scene/shipped_templates_test_util.h"

namespace kuroha::test {
namespace {

// The room view between header and footer, in world units, with a little slack for rounding.
constexpr float kViewLeft = -2.82f, kViewRight = 2.82f, kViewTop = 3.06f, kViewBottom = -3.29f;

// Each test loads the shipped rooms table and builds layouts from the shipped templates. The
// checks nest: CheckView looks at a view's background and hands each spot to CheckSpot, which
// hands each event to CheckEvent. Each level adds a trace, so a failure names the view, the spot
// and the event id it happened in.
class RoomLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RoomItems::Load(ReadText(kSource + "/content/tables/rooms.tsv"));
        // An empty table would let the loops over its rows pass without checking anything, so it
        // ends the test here; a fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(RoomItems::roomItems.empty());
    }
    // The table is static and outlives the fixture, so it is loaded again from empty text to keep
    // these rows out of tests that run later.
    void TearDown() override { RoomItems::Load(""); }

    std::unique_ptr<engine::Node> LoadLayout(const std::string& roomId) const { return templates.Load("room", roomId); }

    // Comparing the found row's id with the one asked for makes a lookup that lands on another row
    // count as no room.
    static bool IsRoom(const std::string& id) { return RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId(id))->roomId == id; }

    // Checks one view (the main view or a close-up) of a layout.
    void CheckView(engine::Node& layout, engine::Node& view, const std::string& layer) {
        SCOPED_TRACE(view.Name());
        engine::Node* canvas = view.FindChild("Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
        EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->renderMode, engine::CanvasRenderMode::World);
        engine::Node* image = canvas->FindChild("Image");
        ASSERT_NE(image, nullptr);
        // The background is tied to the view by name: bg_game01_01 must show kuroha_bg_game01_01.
        EXPECT_EQ(image->GetComponent<engine::Image>()->SpriteName(), "kuroha_" + view.Name());
        engine::Node* eventArea = view.FindChild("EventArea");
        ASSERT_NE(eventArea, nullptr);
        // Starts empty for each view, so two views may both have an Event1 but one view may not
        // have it twice.
        std::set<std::string> names;
        for (std::size_t i = 0; i < eventArea->ChildCount(); ++i) CheckSpot(layout, *eventArea->Child(i), layer, names);
    }

    void CheckSpot(engine::Node& layout, engine::Node& spot, const std::string& layer, std::set<std::string>& names) {
        SCOPED_TRACE(spot.Name());
        EXPECT_TRUE(spot.Name().starts_with("Event"));
        EXPECT_TRUE(names.insert(spot.Name()).second) << "spot names are unique in a view";
        EXPECT_TRUE(spot.HasRect()) << "the dispatcher takes the nearest rectangle node above a touch area as the spot";
        // It is the spot's own point that must lie in the view, not its whole rectangle; y grows
        // upwards, so kViewBottom is the smaller bound.
        engine::Vec3 at = spot.Position();
        EXPECT_TRUE(at.x >= kViewLeft && at.x <= kViewRight && at.y >= kViewBottom && at.y <= kViewTop)
            << at.x << ", " << at.y;
        for (const char* picture : {"Object", "Item"}) {
            if (engine::Node* node = spot.FindChild(picture)) {
                auto* renderer = node->GetComponent<engine::SpriteRenderer>();
                ASSERT_NE(renderer, nullptr) << picture << ": room pictures are sprite components";
                EXPECT_FALSE(renderer->SpriteName().empty());
                char last = renderer->SpriteName().back();
                // For example, kuroha_object006 passes, while a name with a state letter, such as
                // kuroha_object009a, fails.
                EXPECT_TRUE(last >= '0' && last <= '9') << renderer->SpriteName() << ": room pictures end in a digit";
            }
        }
        engine::Node* touchPoint = spot.FindChild("TouchPoint");
        auto* touch = spot.GetComponent<TouchEvent>();
        // The rectangle belongs on the spot, so the touch area must have none; its layer has to
        // match the kind of view, MainRoom or SubRoom.
        if (touchPoint) {
            EXPECT_NE(touchPoint->GetComponent<engine::BoxCollider2D>(), nullptr);
            EXPECT_EQ(touchPoint->Layer(), layer);
            EXPECT_FALSE(touchPoint->HasRect());
        }
        if (!touch) return;
        EXPECT_NE(touchPoint, nullptr) << "a spot with events needs a touch area";
        for (const EventItem& event : touch->eventItemList) CheckEvent(layout, spot, event);
    }

    // Each event type fixes what its id must refer to. A type without a case here fails, so a new
    // kind of room event needs its own rule added before a layout can use it.
    void CheckEvent(engine::Node& layout, engine::Node& spot, const EventItem& event) {
        SCOPED_TRACE(event.eventId);
        switch (event.eventType) {
            case EventType::MOVE_MAIN_ROOM:
                // A main room is a layout of its own, so a row in the table is not enough and the
                // file must exist too.
                EXPECT_TRUE(IsRoom(event.eventId));
                EXPECT_TRUE(std::filesystem::exists(kSource + "/content/templates/generated/room/" + event.eventId + ".json"));
                break;
            case EventType::MOVE_SUB_ROOM:
                EXPECT_TRUE(IsRoom(event.eventId));
                EXPECT_NE(layout.FindChild(event.eventId), nullptr) << "a close-up lives in the layout that opens it";
                break;
            case EventType::GET_ITEM:
                EXPECT_TRUE(event.eventId.starts_with("item"));
                EXPECT_NE(spot.FindChild("Object"), nullptr) << "an item is taken from the spot's Object";
                break;
            case EventType::LOOK_SPARE: EXPECT_TRUE(event.eventId.starts_with("spare")); break;
            case EventType::LOOK_GIMMICK: EXPECT_TRUE(event.eventId.starts_with("gimmick")); break;
            case EventType::KEY_EVENT: EXPECT_TRUE(event.eventId.starts_with("ke")); break;
            case EventType::DISPLAY_MESSAGE:
                // The two lists are compared by emptiness alone, so different numbers of lines
                // pass, and so does a message event with neither.
                EXPECT_EQ(event.eventMessageList.empty(), event.eventMessageListEN.empty()) << "both languages or neither";
                break;
            default: ADD_FAILURE() << "rooms use no other event type"; break;
        }
    }

    ShippedTemplates templates{ShippedTemplates::Components::Rooms};
};

TEST_F(RoomLayoutsTest, EveryMainRoomHasALayoutHoldingItsViewAndItsCloseUps) {
    for (const RoomItem& room : RoomItems::roomItems) {
        SCOPED_TRACE(room.roomId);
        if (room.subRoomFlag) {
            // A close-up's id is its holder's id plus one character, so bg_game01_03a is looked
            // for in the layout bg_game01_03.
            const std::string holder = room.roomId.substr(0, room.roomId.size() - 1);
            std::unique_ptr<engine::Node> layout = LoadLayout(holder);
            ASSERT_NE(layout, nullptr) << holder;
            engine::Node* closeUp = layout->FindChild(room.roomId);
            ASSERT_NE(closeUp, nullptr);
            EXPECT_FALSE(closeUp->IsActiveSelf()) << "close-ups open only when moved into";
            continue;
        }
        std::unique_ptr<engine::Node> layout = LoadLayout(room.roomId);
        ASSERT_NE(layout, nullptr) << "content/templates/generated/room/" << room.roomId << ".json is missing or broken";
        EXPECT_EQ(layout->Name(), room.roomId);
        ASSERT_NE(layout->FindChild(room.roomId), nullptr);
        EXPECT_TRUE(layout->FindChild(room.roomId)->IsActiveSelf());
        for (const std::string& next : {room.leftRoomId, room.backRoomId, room.rightRoomId}) {
            if (!next.empty()) {
                EXPECT_TRUE(IsRoom(next)) << next;
            }
        }
    }
}

TEST_F(RoomLayoutsTest, EveryViewHasItsBackgroundAndWellFormedSpots) {
    std::size_t views = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/content/templates/generated/room")) {
        if (entry.path().extension() != ".json") continue;  // the folder also holds the script that writes them
        const std::string roomId = entry.path().stem().string();
        SCOPED_TRACE(roomId);
        std::unique_ptr<engine::Node> layout = LoadLayout(roomId);
        ASSERT_NE(layout, nullptr);
        // Every direct child of the root counts as a view; the one named like the file is the main
        // room and the rest are close-ups.
        for (std::size_t i = 0; i < layout->ChildCount(); ++i) {
            engine::Node& view = *layout->Child(i);
            EXPECT_TRUE(IsRoom(view.Name())) << view.Name() << " has no row in the rooms table";
            CheckView(*layout, view, view.Name() == roomId ? "MainRoom" : "SubRoom");
            ++views;
        }
    }
    // The name check alone would accept a close-up stored in two layouts; the second copy shows up
    // here as one view too many.
    EXPECT_EQ(views, RoomItems::roomItems.size()) << "one view per row of the rooms table";
}

// The game scene's header and footer leave a gap for the rooms; every main view's background must
// fill exactly that gap (the scene's interface canvas shows 1334 design pixels over 10 world units).
TEST_F(RoomLayoutsTest, EveryBackgroundFillsTheGapBetweenTheScenesHeaderAndFooter) {
    const nlohmann::json scene = nlohmann::json::parse(ReadText(kSource + "/resources/Scenes/Game.json"), nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    // Searches depth first, the node itself before its children, and returns the first match. The
    // pointer points into scene, so scene must stay alive and unchanged while it is used.
    std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
        [&find](const nlohmann::json& node, const std::string& name) -> const nlohmann::json* {
        if (node.value("name", "") == name) return &node;
        if (!node.contains("children")) return nullptr;
        for (const nlohmann::json& child : node.at("children")) {
            if (const nlohmann::json* hit = find(child, name)) return hit;
        }
        return nullptr;
    };
    const nlohmann::json* header = find(scene, "HeaderArea");
    const nlohmann::json* footer = find(scene, "FooterArea");
    ASSERT_TRUE(header && footer);
    // Takes the rect's position as its middle: side -1 gives the lower edge, +1 the upper one, in
    // world units of 1334 / 10 = 133.4 pixels each. An area at y 600 with height 100 has its lower
    // edge at (600 - 50) / 133.4, about 4.12.
    auto edge = [](const nlohmann::json& area, float side) {
        const nlohmann::json& rect = area.at("rect");
        return (rect.at("position")[1].get<float>() + side * rect.at("size")[1].get<float>() / 2) / 133.4f;
    };
    const float gapTop = edge(*header, -1), gapBottom = edge(*footer, +1);

    for (const RoomItem& room : RoomItems::roomItems) {
        if (room.subRoomFlag) continue;
        SCOPED_TRACE(room.roomId);
        std::unique_ptr<engine::Node> layout = LoadLayout(room.roomId);
        ASSERT_NE(layout, nullptr);
        engine::Node* image = layout->Find(room.roomId + "/Canvas/Image");
        ASSERT_NE(image, nullptr);
        engine::Vec3 corners[4];
        image->WorldCorners(corners);
        // Corner 0 is the lower left, 1 the upper left and 3 the lower right. The width is 750
        // design pixels, so the sides lie 375 / 133.4, about 2.81 units, from the middle; the
        // tolerance of 0.01 is a little over one pixel.
        EXPECT_NEAR(corners[1].y, gapTop, 0.01f);
        EXPECT_NEAR(corners[0].y, gapBottom, 0.01f);
        EXPECT_NEAR(corners[0].x, -375 / 133.4f, 0.01f);
        EXPECT_NEAR(corners[3].x, 375 / 133.4f, 0.01f);
    }
}

}  // namespace
}  // namespace kuroha::test
