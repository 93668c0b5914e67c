/*
 * Extends the room fixture so that a test can stage one touch on one object and read off
 * everything it caused. A test adds pictures to mainArea or to the area returned by OpenCloseUp,
 * hands out items with Hold and Select, and then calls Touch, which goes directly to the game's
 * key event handling. Results are read back from the save data through Count and Flag, from the
 * pictures through Alpha, and from the two recorders that the observers registered in SetUp fill.
 * The recorders keep growing until ClearRecords is called, so a test with several touches has to
 * clear them in between.
 */
#pragma once
// A headless game scene for the key events: the room fixture's first room as the main room, the
// spare dialog with its close-up container, the header, footer and advert areas, fixture item and
// object rows, and recorders for the sound effects asked for and the plain messages shown.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "effects/event_fader.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "unit/scene/room_test_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha::test {

// Every item a key event takes or gives; icons end in "a" like the shipped ones.
inline constexpr const char* kKeyEventItems =
    "item001\titem001a\tろうそく\tCandle\t\t\t1\t\t\n"
    "item002\titem002a\tマッチ\tMatches\t\t\t1\t\t\n"
    "item005\titem005a\tカード\tCard\t\t\t1\t\t\n"
    "item007\titem007a\t物置の鍵\tShed key\t\t\t1\t\t\n"
    "item008\titem008a\t木材\tTimber\t\t\t1\t\t\n"
    "item010\titem010a\t金庫の鍵\tSafe key\t\t\t1\t\t\n"
    "item011\titem011a\tドライバー\tScrewdriver\t\t\t1\t\t\n"
    "item012\titem012a\t納骨堂の鍵\tOssuary key\t\t\t1\t\t\n"
    "item013\titem013a\t取っ手\tHandle\t\t\t1\t\t\n"
    "item016\titem016a\tヘラ\tScraper\t\t\t1\t\t\n"
    "item017\titem017a\tリモコン\tRemote\t\t\t1\t\t\n"
    "item018\titem018a\t円形の鏡\tRound mirror\t\t\t1\t\t\n"
    "item019\titem019a\t四角形の鏡\tSquare mirror\t\t\t1\t\t\n"
    "item020\titem020a\tバッテリー\tBattery\t\t\t1\t\t\n"
    "item021\titem021a\t提灯\tLantern\t\t\t1\t\t\n"
    "item022\titem022a\tディンプルキー\tDimple key\t\t\t1\t\t\n"
    "item024\titem024a\t千円札\tBanknote\t\t\t1\t\t\n"
    "item025\titem025a\t灯り\tLamp\t\t\t1\t\t\n"
    "item026\titem026a\t鎌\tSickle\t\t\t1\t\t\n"
    "item027\titem027a\tコップ\tCup\t\t\t1\t\t\n"
    "item028\titem028a\t樹液\tSap\t\t\t1\t\t\n"
    "item029\titem029a\t黄菊\tYellow mum\t\t\t1\t\t\n"
    "item030\titem030a\t白菊\tWhite mum\t\t\t1\t\t\n"
    "item032\titem032a\t饅頭\tBuns\t\t\t1\t\t\n"
    "item033\titem033a\t殺鼠剤\tRat poison\t\t\t1\t\t\n"
    "item034\titem034a\tロッカーの鍵\tLocker key\t\t\t1\t\t\n"
    "item035\titem035a\tのこぎり\tSaw\t\t\t1\t\t\n"
    "item036\titem036a\t脚立\tStepladder\t\t\t1\t\t\n"
    "item037\titem037a\t奥の鍵\tBack key\t\t\t1\t\t\n"
    "item038\titem038a\t百円玉\tCoin\t\t\t1\t\t\n"
    "item042\titem042a\t黒い玉\tBlack orb\t\t\t1\t\t\n"
    "item043\titem043a\t白い玉\tWhite orb\t\t\t1\t\t\n";

// Object rows: id, "説明" + number / "desc" + number, no related picture.
inline std::string KeyEventObjects() {
    std::string rows;
    for (int n : {1,   5,   6,   9,   10,  11,  12,  16,  18,  19,  20,  23,  32,  33,  34,  40,  44, 54,
                  57,  73,  77,  79,  91,  100, 101, 106, 107, 108, 111, 116, 117, 121, 123, 124, 125, 126,
                  130, 135}) {
        char id[16];
        // Pads the id to three digits while the texts keep the plain number: 5 gives the id
        // object005 with 説明5 and desc5. The tab before the line end leaves the last column empty.
        std::snprintf(id, sizeof id, "object%03d", n);
        rows += std::string(id) + "\t説明" + std::to_string(n) + "\tdesc" + std::to_string(n) + "\t\n";
    }
    return rows;
}

// Only the name is filled in and no picture data, which is enough for tests that tell sprites
// apart by name.
inline std::shared_ptr<engine::Sprite> KeyEventSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Gives access to the scene as plain members; the helpers reach into the game's private state
// through Inside(game).
class KeyEventTest : public RoomSceneTest {
protected:
    void SetUp() override {
        // Has to come first, because the engine and the game used below are set up by the base
        // class.
        RoomSceneTest::SetUp();
        KeyItems::Load(kKeyEventItems);
        ObjectItems::Load(KeyEventObjects());
        // Makes the Japanese texts the ones that are shown, so recorded messages can be compared
        // with the 説明 rows.
        engine::Device::SetLanguageName("Japanese");
        dialog2 = eng->CreateNode("PopupDialog2");
        spares = dialog2->CreateChild("Container")->CreateChild("Spares");
        // The dialog starts closed and is opened by OpenCloseUp, so tests in the main room run
        // without an open close-up.
        dialog2->SetActive(false);
        Inside(game).refs.popupDialog2 = dialog2;
        // Each pair joins a node name with the address of the game's reference to it, so the loop
        // can create the node and store it in one step.
        for (auto [name, ref] : {std::pair{"HeaderArea", &Inside(game).refs.HeaderArea},
                                 std::pair{"FooterArea", &Inside(game).refs.FooterArea},
                                 std::pair{"HeaderAdArea", &Inside(game).refs.HeaderAdArea},
                                 std::pair{"FooterAdArea", &Inside(game).refs.FooterAdArea}}) {
            *ref = eng->CreateNode(name);
        }
        game->ObserveSoundEffects([this](std::string_view name) {
            // The popup area's own sounds (a new-item entry shown) are not the key event's.
            if (name != "se_getitem" && name != "se_synthitem") sounds.emplace_back(name);
        });
        game->ObservePopupLog([this](int32_t type, const std::string& text) {
            // Only entries of type 0 are plain messages; the other types in the popup log are left
            // out of the record.
            if (type == 0) messages.push_back(text);
        });
        layout = StandIn("bg_game01_01");
        mainArea = layout->FindChild("bg_game01_01")->FindChild("EventArea");
    }

    void TearDown() override {
        KeyItems::Load("");
        RoomSceneTest::TearDown();
    }

    // A spot with a picture: a sprite component in the main room, a UI image in a close-up.
    static engine::Node* AddObject(engine::Node* area, const std::string& spot, const std::string& sprite, bool uiImage) {
        // Builds the spot with two children, Object and TouchPoint. The picture is returned and
        // not the spot, which a caller can reach as its parent.
        engine::Node* spotNode = area->CreateChild(spot);
        engine::Node* object = spotNode->CreateChild("Object");
        if (uiImage) {
            auto* image = object->AddComponent<engine::Image>();
            image->sprite = KeyEventSprite(sprite);
            // An alpha of 0.5 lies between the two ends of a fade, so a picture nobody touched
            // differs from one that was faded in or out.
            image->color = {1, 1, 1, 0.5f};
        } else {
            auto* renderer = object->AddComponent<engine::SpriteRenderer>();
            renderer->sprite = KeyEventSprite(sprite);
            renderer->color = {1, 1, 1, 0.5f};
        }
        spotNode->CreateChild("TouchPoint");
        return object;
    }
    engine::Node* AddRoomObject(const std::string& spot, const std::string& sprite) {
        return AddObject(mainArea, spot, sprite, false);
    }
    // Opens the close-up spareId in the spare dialog, its view empty but for an EventArea.
    engine::Node* OpenCloseUp(const std::string& spareId) {
        engine::Node* view = spares->CreateChild(spareId);
        // Only the dialog is switched on here; the view is added next to any views opened before
        // it.
        dialog2->SetActive(true);
        return view->CreateChild("EventArea");
    }

    // Holds count more pieces of the item (a new kind is appended to the inventory).
    void Hold(const std::string& keyId, int count = 1) {
        for (KeyItem& held : Inside(game).saveData->itemDatas) {
            if (held.keyId == keyId) {
                held.keyCount += count;
                return;
            }
        }
        // Copies the table row, so the id must be one of kKeyEventItems: the result of the lookup
        // is dereferenced without a check. The count of the row is overwritten with the requested
        // one.
        KeyItem item = *KeyItems::GetKeyItemFromId(keyId);
        item.keyCount = count;
        Inside(game).saveData->itemDatas.push_back(item);
    }
    // Does not look at the inventory, so an item can be selected without being held. An empty id
    // clears the selection.
    void Select(const std::string& keyId) {
        if (keyId.empty()) {
            Inside(game).inventory.currentSelectedItem.reset();
            return;
        }
        Inside(game).inventory.currentSelectedItem = *KeyItems::GetKeyItemFromId(keyId);
    }
    int Count(const std::string& keyId) const {
        for (const KeyItem& held : Inside(game).saveData->itemDatas) {
            if (held.keyId == keyId) return held.keyCount;
        }
        // An item that is not in the inventory counts as 0, so an entry that was removed and one
        // left with a count of 0 read the same.
        return 0;
    }
    bool Flag(const std::string& key) const {
        // A flag that was never set reads as false, so this cannot tell it from one that was
        // switched off.
        return Inside(game).saveData->gameBoolDatas.TryGet(key).value_or(false);
    }
    void SetFlags(std::initializer_list<const char*> keys) {
        for (const char* key : keys) game->SetFlag(key, true);
    }
    bool Touch(const std::string& id, engine::Node* object, const EventItem& base = {}) {
        // Works on a copy, so links prepared in base are passed on and the caller's event stays as
        // it was. The type and id given here win over those in base.
        EventItem event = base;
        event.eventType = EventType::KEY_EVENT;
        event.eventId = id;
        return game->CallKeyEvent(event, object);
    }
    static float Alpha(const engine::Node* picture) {
        // Handles both kinds of picture made by AddObject. A node without a sprite component must
        // have an image, as that one is read without a check.
        if (const auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) return renderer->color.a;
        return picture->GetComponent<engine::Image>()->color.a;
    }
    static bool IsFading(const engine::Node* node) {
        // A null node or one without a fader counts as not fading.
        const EventFader* fader = node ? node->GetComponent<EventFader>() : nullptr;
        return fader && fader->busy;
    }
    void ClearRecords() {
        sounds.clear();
        messages.clear();
    }

    // Plain pointers to nodes that the scene owns; they are valid only while the scene of the
    // current test exists.
    engine::Node* dialog2 = nullptr;
    engine::Node* spares = nullptr;
    engine::Node* layout = nullptr;
    engine::Node* mainArea = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> messages;
};

}  // namespace kuroha::test
