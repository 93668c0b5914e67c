/*
 * Builds a playable scene as JSON text and hands the engine a builder that parses it whenever a
 * scene is asked for. The fixture's constructor fills the content packages the game reads (music,
 * texts, rooms, item, close-up and puzzle views, sprites) with small data of its own. A test then
 * calls EnterPlay, which writes a save, opens the scene and continues from it; only after that do
 * the spot, touch and slot helpers have nodes to work on. AddSpot and TouchWorld drive the game
 * from outside, while Inventory, SlotIcon and ShownMessage read back the save and the nodes.
 */
#pragma once
// The game scene for play: the bootstrap fixture's scene with the header's item list (20 slots,
// 5 shown, arrows), the three popup dialogs and the new-item sparkle added, and small tables of
// items, objects, spares and puzzles from tests/fixtures/scene/. Spots are built in the test,
// where the case needs them, and touched through the shared gesture input like a finger.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "scene/touch_event.h"
#include "unit/scene/game_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace scene_test {

// Reads the whole file in one go. A file that cannot be opened gives an empty string rather than
// an error, so a wrong name shows up later as an empty table.
inline std::string ReadPlayFixture(const std::string& name) {
    std::ifstream in(std::string(KUROHA_SOURCE_DIR) + "/tests/fixtures/scene/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bootstrap scene with what play adds to it.
inline std::string PlayScene() {
    using nlohmann::json;
    // Parsed into a tree so that parts can be replaced by index; the indices used below depend on
    // the order of the children in kScene.
    json scene = json::parse(kScene);
    json slots = json::array();
    for (int i = 0; i < 20; ++i) {
        // The icon, frame and count of a slot start hidden, so an untouched slot reads as empty.
        slots.push_back(json::parse(R"({"name": "Slot", "rect": {"size": [96, 96]}, "components": [{"type": "ListItemButton"}], "children": [
          {"name": "BackgroundImage", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "components": [{"type": "Image"}]},
          {"name": "Image", "active": false, "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]},
          {"name": "Frame", "active": false, "rect": {}},
          {"name": "Text", "active": false, "rect": {}, "components": [{"type": "Text"}]}]})"));
        // Single digits get a leading zero: 7 gives "Slot07" and 12 gives "Slot12". The itemIndex
        // below counts from 0 in the same order as the children, which is what Slot(index) relies
        // on.
        slots.back()["name"] = "Slot" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        slots.back()["components"][0]["itemIndex"] = i;
    }
    // The widths follow from the cells of 96 with gaps of 8. Twenty slots need 20 * 96 + 19 * 8 =
    // 2072 for Content, and five shown slots need 5 * 96 + 4 * 8 = 512 for the ScrollView. Change
    // the cell size, the gap or the number of slots and these have to follow.
    json header = json::parse(R"({"name": "HeaderArea", "rect": {"position": [0, 587], "size": [750, 160]},
      "components": [{"type": "BoxCollider2D", "size": [750, 160]}], "children": [
      {"name": "RoomNameText", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "ArrowLeft", "rect": {}, "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false}]},
      {"name": "ArrowRight", "rect": {}, "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false}]},
      {"name": "ScrollView", "rect": {"size": [512, 96]}, "components": [{"type": "PageScrollRect", "content": "Viewport/Content",
        "viewport": "Viewport", "vertical": false, "inertia": false}], "children": [
        {"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
          {"name": "Content", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "size": [2072, 96]},
           "components": [{"type": "ClickableContent"}, {"type": "GridLayout", "cellSize": [96, 96], "spacing": [8, 0],
             "constraint": "FixedRowCount", "constraintCount": 1}]}]}]}]})");
    // Walks ScrollView (the fourth child of the header), Viewport and Content. A child added
    // before ScrollView would shift the first index.
    header["children"][3]["children"][0]["children"][0]["children"] = slots;
    // A reference into the array of scene children. It may only be used before the push_back calls
    // on that array further down, since growing the array can move its elements.
    json& ui = scene["children"][6];
    ui["children"][0] = header;
    // The three dialogs differ in their name, in the node that holds their views and in whether
    // they have a second frame. Only the item dialog gets Frame02, hidden at first.
    auto dialog = [](const std::string& name, const std::string& views, bool frames) {
        json d = {{"name", name}, {"active", false}, {"rect", json::object()}};
        json background = {{"name", "Background"}, {"rect", json::object()}, {"children", json::array()}};
        background["children"].push_back({{"name", "Frame01"}, {"rect", json::object()}});
        if (frames) background["children"].push_back({{"name", "Frame02"}, {"active", false}, {"rect", json::object()}});
        d["children"] = json::array({{{"name", "Container"}, {"rect", json::object()},
                                      {"children", json::array({background, {{"name", views}, {"rect", json::object()}}})}}});
        return d;
    };
    json popups = json::parse(R"({"name": "PopupCanvas", "layer": "UI", "rect": {}, "components": [{"type": "Canvas",
      "worldCamera": "/MainCamera", "sortingOrder": 5}], "children": [{"name": "PopupBackground", "active": false, "rect": {}}]})");
    popups["children"].push_back(dialog("PopupDialog1", "Items", true));
    popups["children"].push_back(dialog("PopupDialog2", "Spares", false));
    popups["children"].push_back(dialog("PopupDialog3", "Gimmicks", false));
    scene["children"].push_back(popups);
    scene["children"].push_back(json::parse(R"({"name": "NewItemEffect", "layer": "Effect", "components": [{"type": "ParticleEmitter"}]})"));
    // Handed on as text, so that each build of the scene parses a fresh tree and no test changes
    // another's.
    return scene.dump();
}

// An item view: one touch area per event, on the item dialog's layer, and two state children.
inline std::string ItemView(const std::string& itemId) {
    // The id is pasted into the JSON unescaped, so it must hold no quotes or backslashes. Only
    // state1 is shown at first.
    return R"({"name": ")" + itemId + R"(", "layer": "ItemPopup", "children": [{"name": "state1"}, {"name": "state2", "active": false}]})";
}

// Adds play content to the bootstrap fixture. The constructor only prepares; the scene is opened
// by EnterPlay, so a test can still change packages or the language before that.
class PlaySceneTest : public GameSceneTest {
public:
    // Open to the tables of cases, which check through the fixture.
    using GameSceneTest::Find;
    using GameSceneTest::Frames;
    using GameSceneTest::IsActive;
    using GameSceneTest::ReadSave;
    using GameSceneTest::Rooms;
    using GameSceneTest::TextAt;

    PlaySceneTest() {
        const std::string scene = PlayScene();
        // The text is captured by value because the builder can run long after this constructor
        // has returned. A text that does not parse makes the builder answer false before Value()
        // is read.
        engine->SetSceneBuilder([scene](std::string_view name, engine::Node& root) {
            engine::TemplateOptions options;
            // Just three pictures are packed below, so the other sprites named by the scene have
            // to be allowed to be missing.
            options.allowMissingSprites = true;
            engine::TemplateLoader loader(options);
            auto tree = loader.Parse(scene, name);
            return tree && loader.BuildScene(tree.Value(), root, name).Ok();
        });
        // The files hold nothing but the Ogg page mark: enough for a file of that name to exist,
        // with no sound to decode.
        for (const char* effect : {"se_getitem", "se_selectitem", "se_openitem", "se_synthitem", "se_putstep", "se_opendrawer"}) {
            test_util::WriteBytes(folder.File(std::string("resources/Audio/SE/") + effect + ".ogg"), test_util::Bytes("OggS"));
        }
        // The fixture's texts are Japanese first; a test that wants English says so.
        engine::Device::SetLanguageName("Japanese");
        test_util::ZipWriter music;
        for (const char* track : {"kuroha_bgm_main", "kuroha_bgm_game01", "kuroha_bgm_game02"}) music.Add(std::string(track) + ".ogg", "OggS");
        LoadPackage("ab_kuroha_bgm", music);
        test_util::ZipWriter text;
        // The row for the third room is glued to the end of kRoomsTable, so that table has to end
        // with a newline or its last row would swallow this one.
        text.Add("rooms.tsv", std::string(kRoomsTable) + "bg_game03_01\t\tbg_game01_01\t\t\t蔵\tStorehouse\n");
        text.Add("stories.tsv", kStoriesTable);
        text.Add("hints.tsv", kHintsTable);
        text.Add("items.tsv", ReadPlayFixture("play_items.tsv"));
        text.Add("objects.tsv", ReadPlayFixture("play_objects.tsv"));
        text.Add("spares.tsv", ReadPlayFixture("play_spares.tsv"));
        text.Add("gimmicks.tsv", ReadPlayFixture("play_gimmicks.tsv"));
        // The rule tables come from ShippedTable and not from fixture files, so play tests run
        // against those rules while items and rooms stay small.
        for (const char* rules : {"keyevents", "roomrules", "storyitems", "touchrules"}) text.Add(std::string(rules) + ".tsv", test_util::ShippedTable(rules));
        LoadPackage("ab_kuroha_text", text);
        test_util::ZipWriter rooms;
        rooms.Add("bg_game01_01.json", RoomLayout("bg_game01_01"));
        rooms.Add("bg_game01_02.json", RoomLayout("bg_game01_02", "bg_game01_02a"));
        rooms.Add("bg_game03_01.json", RoomLayout("bg_game03_01"));
        LoadPackage("ab_kuroha_room", rooms);
        test_util::ZipWriter items;
        // The ids run from item001 to item016: 9 becomes "item009" and 10 becomes "item010".
        // item021 is added on its own after the loop, and the numbers between have no view.
        for (int i = 1; i <= 16; ++i) {
            const std::string id = std::string("item0") + (i < 10 ? "0" : "") + std::to_string(i);
            items.Add(id + ".json", ItemView(id));
        }
        items.Add("item021.json", ItemView("item021"));
        LoadPackage("ab_kuroha_item", items);
        test_util::ZipWriter spares;
        // The empty EventArea is the node AddSpot looks for, so spots can be put into this
        // close-up as into a room.
        spares.Add("spare901.json", R"({"name": "spare901", "layer": "SparePopup", "children": [{"name": "EventArea"}]})");
        LoadPackage("ab_kuroha_spare", spares);
        test_util::ZipWriter gimmicks;
        gimmicks.Add("gimmick001.json", R"({"name": "gimmick001", "layer": "GimmickPopup"})");
        LoadPackage("ab_kuroha_gimmick", gimmicks);
        test_util::ZipWriter sprites;
        for (const char* picture : {"kuroha_item001", "kuroha_item002", "kuroha_object901"}) {
            sprites.Add(std::string(picture) + ".png", test_util::MakePng(8, 8));
        }
        LoadPackage("ab_kuroha_sprite", sprites);
    }

    // A game in the first room with the opening and the first monologues already seen, nothing
    // in front and touches free; saves stay on, as in play.
    kuroha::GameManager* EnterPlay() {
        // The flags go into a save that is written before the scene opens, because the game is
        // entered through the continue button and not started afresh.
        kuroha::SaveData data;
        for (const std::string& flag : kFirstStartFlags) data.gameBoolDatas.AddOrReplace(flag, true);
        data.gameBoolDatas.AddOrReplace("keM01", true);
        WriteSave(data);
        kuroha::GameManager* game = OpenScene();
        Click("TopView/Canvas/ContinueButton");
        Frames(90);
        return game;
    }

    // The main view of the first room, where spots go.
    engine::Node* RoomView(const std::string& roomId = "bg_game01_01") { return Find("Rooms/" + roomId + "/" + roomId); }

    // A spot as the layouts make them: an interface rectangle holding the events, its picture
    // "Object" (a sprite named picture) and its collider "TouchPoint" at world x, y.
    engine::Node* AddSpot(engine::Node* view, const std::string& name, std::vector<kuroha::EventItem> events,
                          engine::Vec2 at, const std::string& picture = {}, const char* pictureNode = "Object") {
        // Spots added to the same view share one EventArea; it is made only for the first of them
        // when the view has none.
        engine::Node* area = view->FindChild("EventArea");
        if (!area) area = view->CreateChild("EventArea");
        engine::Node* spot = area->CreateChild(name);
        spot->SetRect(engine::RectTransform{});
        // The spot, its picture and its touch point each take the view's layer, so a spot in a
        // close-up lies on the popup's layer and not on the room's.
        spot->SetLayer(view->Layer());
        spot->AddComponent<kuroha::TouchEvent>()->eventItemList = std::move(events);
        engine::Node* object = spot->CreateChild(pictureNode);
        object->SetLayer(view->Layer());
        // Without a picture name the object gets no renderer at all. With one, the sprite carries
        // only its name and no image.
        if (!picture.empty()) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = picture;
            object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
        }
        engine::Node* touchPoint = spot->CreateChild("TouchPoint");
        touchPoint->SetLayer(view->Layer());
        touchPoint->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
        // World positions are set once the nodes hang under their parents, so the point given here
        // can be passed to TouchWorld unchanged.
        touchPoint->SetPosition({at.x, at.y, 0.0f});
        object->SetPosition({at.x, at.y, 0.0f});
        return spot;
    }

    // A finger on the world point.
    void TouchWorld(engine::Vec2 at) {
        // Needs an open scene with a main camera. The press and the release use the same screen
        // point with a frame after each, so the game handles them apart and sees a tap, not a
        // drag.
        const engine::Vec2 screen = engine::Camera::Main()->WorldToScreen({at.x, at.y, 0.0f});
        engine::GestureInput::Shared().PointerDown(screen, engine::Time::SinceStart());
        Frames(1);
        engine::GestureInput::Shared().PointerUp(screen, engine::Time::SinceStart());
        Frames(1);
    }

    // Advances the popups with the footer's close button until they are gone and the lock is over.
    void ClosePopups(kuroha::GameManager* game) {
        // One press may only move on to the next text of an entry, so it takes as many presses as
        // there are texts. The limit of 30 keeps a popup that never closes from hanging the test.
        for (int i = 0; i < 30 && !Inside(game).popup.popupItems.empty(); ++i) game->ButtonClickForClose();
        Frames(30);
    }

    // Pairs of item id and count in the order of the save, so a comparison also checks the order
    // in which items are held.
    std::vector<std::pair<std::string, int>> Inventory(kuroha::GameManager* game) const {
        std::vector<std::pair<std::string, int>> held;
        for (const kuroha::KeyItem& item : Inside(game).saveData->itemDatas) held.emplace_back(item.keyId, item.keyCount);
        return held;
    }

    // Index 0 to 19 by child order; the scene must be open.
    engine::Node* Slot(int index) { return Find("UI/HeaderArea/ScrollView/Viewport/Content")->Child(static_cast<std::size_t>(index)); }
    // A hidden icon answers "<empty>", which keeps it apart from a shown icon whose sprite has no
    // name.
    std::string SlotIcon(int index) {
        engine::Node* icon = Slot(index)->FindChild("Image");
        return icon->IsActiveSelf() ? icon->GetComponent<engine::Image>()->SpriteName() : std::string("<empty>");
    }
    // Reads the text even while its node is hidden, unlike SlotIcon.
    std::string SlotCount(int index) {
        engine::Node* count = Slot(index)->FindChild("Text");
        return count->GetComponent<engine::Text>()->text;
    }
    bool FrameShown(int index) { return Slot(index)->FindChild("Frame")->IsActiveSelf(); }
    std::string ShownMessage() { return IsActive("UI/FooterArea/MessageArea") ? TextAt("UI/FooterArea/MessageArea/Text") : "<none>"; }
};

// Requirement and locks stay empty when left out, and the fields not set here keep their defaults.
inline kuroha::EventItem Event(kuroha::EventType type, std::string id, std::string requirement = {},
                               std::vector<std::string> locks = {}) {
    kuroha::EventItem event;
    event.eventType = type;
    event.eventId = std::move(id);
    event.eventRequirementId = std::move(requirement);
    event.eventLockIdList = std::move(locks);
    return event;
}

}  // namespace scene_test
