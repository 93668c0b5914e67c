// The solved-puzzle report on a small stand-in of the game scene's popup area: the flag of the
// opening event, the puzzle's popup closed, the unlock message, each puzzle's extra effect, and the
// cases in which nothing may happen.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/content_tables.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/touch_event.h"
#include "unit/platform/node_path_test_util.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha {
namespace {

// Builds by hand the part of the scene that UnlockItem uses: the nodes, the references to them, a
// save, the text tables and a room spot that opens the puzzle. A node path that GameManager newly
// needs has to be added here as well.
class UnlockItemTest : public ::testing::Test {
protected:
    UnlockItemTest() {
        engine::Audio::SetBackend(std::make_unique<engine::SilentAudioBackend>());
        engine::InstallPrefs(engine::Prefs());
        // The tables hold Japanese and English texts side by side. The expected messages are the
        // English ones, so the language is fixed.
        engine::Device::SetLanguageName("English");
        GimmickItems::Load(
            "gimmick003\t厨子\tShrine\t厨子の扉が開いた\tThe shrine cabinet opened.\n"
            "gimmick008\t扉\tDoor\tシャッター\tThe shutter rises...\n"
            "gimmick009\t蓋\tLid\t蓋が外れた\tThe lid came off.\n"
            "gimmick012\t地蔵\tJizo\t台座\tSomething opened under the pedestal.\n"
            "gimmick013\t机\tDesk\t引き出し\tThe drawer opened. I won't need the memo.\n"
            "gimmick016\t薬品棚\tCabinet\t薬品棚\tThe medicine cabinet opened. I left the tablet there.\n");
        KeyItems::Load("item031\titem031a\tメモ\tMemo\t\t\t1\t\t\nitem039\titem039a\t絵馬\tTablet\t\t\t1\t\t\n");
        for (const char* path : {"UI/FooterArea/MessageArea/Image1", "UI/FooterArea/MessageArea/Image2",
                                 "PopupCanvas/PopupDialog1/Container/Items", "PopupCanvas/PopupDialog2/Container/Spares",
                                 "PopupCanvas/PopupDialog3/Container/Gimmicks", "UI/FooterArea/CloseButton",
                                 "PopupCanvas/PopupBackground"}) {
            Node(path);
        }
        Node("UI/FooterArea/MessageArea/Text")->AddComponent<engine::Text>();
        // These start hidden, so a test that finds one active knows that the game opened it.
        for (const char* closed : {"UI/FooterArea/MessageArea", "UI/FooterArea/CloseButton", "PopupCanvas/PopupBackground",
                                   "PopupCanvas/PopupDialog1", "PopupCanvas/PopupDialog2", "PopupCanvas/PopupDialog3"}) {
            Node(closed)->SetActive(false);
        }
        engine::Node* keeper = engine.CreateNode("ClassKeeper");
        // Switched off before the component is added. The save and the scene references are then
        // filled in below by hand.
        keeper->SetActive(false);
        game = keeper->AddComponent<GameManager>();
        // The save is an optional and must hold a value before flags or items are touched.
        Inside(game).saveData.emplace();
        game->SetAutoSave(false);
        game->ObserveSoundEffects([this](std::string_view name) { sounds.emplace_back(name); });
        GameManager::SceneRefs& refs = Inside(game).refs;
        refs.MessageArea = Node("UI/FooterArea/MessageArea");
        refs.CloseButton = Node("UI/FooterArea/CloseButton");
        refs.popupBackground = Node("PopupCanvas/PopupBackground");
        refs.popupDialog1 = Node("PopupCanvas/PopupDialog1");
        refs.popupDialog2 = Node("PopupCanvas/PopupDialog2");
        refs.popupDialog3 = Node("PopupCanvas/PopupDialog3");
        linked = Node("Room/Event1/Object");
        linkedImage = linked->AddComponent<engine::Image>();
        opener = Node("Room/Event1/TouchPoint")->AddComponent<TouchEvent>();
    }
    // Tables, device overrides and audio backend are global and would leak into later tests. The
    // engine member is destroyed after this body, so the nodes still exist while it runs.
    ~UnlockItemTest() override {
        GimmickItems::gimmickItems.clear();
        KeyItems::keyItems.clear();
        engine::Device::ResetOverrides();
        engine::Audio::SetBackend(nullptr);
    }

    // Serves both for building and for looking up: the tests ask for the same paths again to read
    // the state of nodes made earlier.
    engine::Node* Node(std::string_view path) { return enginetest::MakeNodePath(engine, path); }

    // The puzzle opened from the spot's second event, as the touch dispatcher opens it.
    void OpenPuzzle(const std::string& gimmickId) {
        EventItem before;
        before.eventType = EventType::DISPLAY_MESSAGE;
        EventItem look;
        look.eventType = EventType::LOOK_GIMMICK;
        look.eventId = gimmickId;
        look.eventLinkedObject1 = linked;
        // The puzzle event comes second and the index below is 1, so code that took the first
        // event of the list would be found out.
        opener->eventItemList = {before, look};
        Inside(game).touch.currentTouchEventForGimmick = opener;
        Inside(game).touch.currentTouchEventIndexForGimmick = 1;
        game->PrepareOpenItemInPopupDialog3(gimmickId);
        // Leaves this helper alone when it fails, and the calling test goes on.
        ASSERT_TRUE(Node("PopupCanvas/PopupDialog3")->IsActiveSelf());
    }
    // A key that was never stored reads as false, the same as one that was cleared.
    bool Flag(const std::string& key) { return Inside(game).saveData->gameBoolDatas.TryGet(key).value_or(false); }
    std::string MessageText() { return Node("UI/FooterArea/MessageArea/Text")->GetComponent<engine::Text>()->text; }

    engine::Engine engine;
    GameManager* game = nullptr;
    TouchEvent* opener = nullptr;
    engine::Node* linked = nullptr;
    engine::Image* linkedImage = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(UnlockItemTest, RecordsTheFlagClosesThePuzzleAndShowsItsMessage) {
    OpenPuzzle("gimmick003");
    game->UnlockItem();
    EXPECT_TRUE(Flag("gimmick003"));
    EXPECT_FALSE(Node("PopupCanvas/PopupDialog3")->IsActiveSelf());
    EXPECT_TRUE(Node("UI/FooterArea/MessageArea")->IsActiveSelf());
    EXPECT_EQ(MessageText(), "The shrine cabinet opened.");
    EXPECT_EQ(linkedImage->color, (engine::Color{1, 1, 1, 1})) << "only 009 hides its linked picture";
}

TEST_F(UnlockItemTest, EachPuzzlesExtraEffect) {
    // An empty string means that the puzzle lacks that effect, and the loop then checks that the
    // effect stays away.
    struct Case {
        std::string id;
        std::string flagCleared;
        std::string sound;
        std::string itemRemoved;
        bool linkedHidden;
    };
    const std::vector<Case> cases = {
        {"gimmick008", "ke018S", "se_openshutter", "", false},
        {"gimmick009", "", "", "", true},
        {"gimmick012", "ke029", "", "", false},
        {"gimmick013", "", "", "item031", false},
        {"gimmick016", "", "", "item039", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new save per case, since the flag of the previous puzzle and its removed item would
        // still be there.
        Inside(game).saveData.emplace();
        // Both flags and both items are present in every case, though a puzzle removes one of them
        // at most. This also catches a puzzle that clears something belonging to another.
        game->SetFlag("ke018S", true);
        game->SetFlag("ke029", true);
        game->AddKeyItem("item031", true, false);
        game->AddKeyItem("item039", true, false);
        linkedImage->color = {1, 1, 1, 1};
        sounds.clear();
        game->CloseAllPopupItems();
        OpenPuzzle(c.id);
        game->UnlockItem();
        EXPECT_TRUE(Flag(c.id));
        // Compares text, as flagCleared is a std::string. For gimmick008 it expects ke018S to be
        // gone and ke029 to be still set; for gimmick009 both must remain.
        for (const char* flag : {"ke018S", "ke029"}) EXPECT_EQ(Flag(flag), c.flagCleared != flag) << flag;
        // The shutter sound is counted by itself, so other sounds made on the way do not matter.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_openshutter"), c.sound.empty() ? 0 : 1);
        for (const char* item : {"item031", "item039"}) {
            bool held = false;
            for (const KeyItem& k : Inside(game).saveData->itemDatas) held = held || k.keyId == item;
            EXPECT_EQ(held, c.itemRemoved != item) << item;
        }
        // Hiding the linked picture means an alpha of 0 here; the node's active state is not
        // looked at.
        EXPECT_EQ(linkedImage->color.a, c.linkedHidden ? 0.0f : 1.0f);
    }
}

TEST_F(UnlockItemTest, DoesNothingWithoutTheOpenPuzzleOrItsOpener) {
    OpenPuzzle("gimmick003");
    // The list has two events, at 0 and 1, so 2 is the first index outside it.
    Inside(game).touch.currentTouchEventIndexForGimmick = 2;  // past the list
    game->UnlockItem();
    EXPECT_FALSE(Flag("gimmick003"));
    // Put right again so that the missing opener is the one thing left to stop the call. The last
    // part likewise restores the opener before the popup is closed.
    Inside(game).touch.currentTouchEventIndexForGimmick = 1;
    Inside(game).touch.currentTouchEventForGimmick = {};
    game->UnlockItem();
    EXPECT_FALSE(Flag("gimmick003"));
    Inside(game).touch.currentTouchEventForGimmick = opener;
    game->CloseAllPopupItems();  // the player closed the puzzle
    game->UnlockItem();
    EXPECT_FALSE(Flag("gimmick003"));
}

TEST_F(UnlockItemTest, ThePuzzlesFindTheGameAsTheirHost) {
    InstallGameAsPuzzleHost();
    // The cast gives the address of the PuzzleHost part of the game, which is what the getter
    // returns.
    EXPECT_EQ(GetPuzzleHost(), static_cast<PuzzleHost*>(game));
    // An empty locator must yield null and not fail. It also takes the game out of this global
    // before the engine is destroyed.
    SetPuzzleHostLocator({});
    EXPECT_EQ(GetPuzzleHost(), nullptr);
}

}  // namespace
}  // namespace kuroha
