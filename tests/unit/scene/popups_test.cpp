// The popup stack on a small stand-in of the game scene's popup area: the message line with its
// two backgrounds and the close button, the popup background and the three dialogs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "unit/shipped_tables.h"

#include "boot/content_package_manager.h"
#include "boot/home_manager.h"
#include "data/content_tables.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "unit/platform/node_path_test_util.h"
#include "unit/platform/zip_writer_test_util.h"
#include "unit/scene/game_manager_access.h"

namespace kuroha {
namespace {

using Texts = std::vector<std::string>;

// The kinds of popup entry as the tests compare them. Zero is also what
// GetItemTypeInForegroundPopup answers for an empty stack, so a check for kMessage alone does not
// prove that a message is open. Close-up entries have type 2, written as a plain number below.
constexpr int32_t kMessage = 0;
constexpr int32_t kItem = 1;
constexpr int32_t kMonologue = 4;

// The item most cases open. Its Japanese and English texts differ, so the text shown tells which
// language was used.
const KeyItem kKey{"item001", "item001", "鍵", "Key", "小さな鍵。", "A small key.", 1, std::nullopt, std::nullopt};

// Drives a GameManager by direct calls, without the scene's start-up: the nodes are made by path,
// the references are set by hand, and the results are read from the nodes, from Inside(game) and
// from the collected log.
class PopupsTest : public ::testing::Test {
protected:
    // Much of what is set here is shared by the whole process, and the destructor puts it back.
    PopupsTest() {
        // The stand-in scene lacks most views; a view that cannot be built is noted, the scene stays.
        HomeManager::onDamagedContent = [](const std::string&) {};
        // The silent backend keeps a list of the voices started, which is what VoicesOf counts. It
        // must stay installed for as long as a test asks for sounds.
        engine::Audio::SetBackend(std::make_unique<engine::SilentAudioBackend>());
        engine::InstallPrefs(engine::Prefs());
        // The contents are no playable sound; the tests only look at which clip was started.
        for (const char* effect : {"se_button1", "se_getitem", "se_synthitem"}) {
            test_util::WriteBytes(folder.File(std::string("resources/Audio/SE/") + effect + ".wav"),
                                  test_util::Bytes("RIFF effect"));
        }
        engine::GetResources().SetRoot(folder.Path() + "/resources");
        engine::Device::SetLanguageName("English");
        test_util::LoadShippedRuleTables();
        // Runs before the references are taken below, so that they point to nodes which are
        // already built and closed.
        BuildPopupArea();
        engine::Node* keeper = engine.CreateNode("ClassKeeper");
        // Inactive, as the scene wiring keeps it: the controller's own start-up stays out of these tests.
        keeper->SetActive(false);
        game = keeper->AddComponent<GameManager>();
        // The controller's start-up does not run here, so the save data that flags and items are
        // kept in is created by hand.
        Inside(game).saveData.emplace();
        // Collects what the popups hand to the message log, with the type of the entry, so the
        // tests can check both the order and what is left out.
        game->ObservePopupLog([this](int32_t type, const std::string& text) { logged.push_back({type, text}); });
        // Stands in for the scene wiring. A reference left unset would make the popup code take
        // the node as missing, as the test without a message area shows.
        GameManager::SceneRefs& refs = Inside(game).refs;
        refs.MessageArea = Node("UI/FooterArea/MessageArea");
        refs.CloseButton = Node("UI/FooterArea/CloseButton");
        refs.popupBackground = Node("PopupCanvas/PopupBackground");
        refs.popupDialog1 = Node("PopupCanvas/PopupDialog1");
        refs.popupDialog2 = Node("PopupCanvas/PopupDialog2");
        refs.popupDialog3 = Node("PopupCanvas/PopupDialog3");
    }
    // Tables, packages, hooks and the audio backend outlive a single test, so each is cleared here
    // or the next test would start with them. The engine and its nodes go after this body, as
    // members.
    ~PopupsTest() override {
        HomeManager::onDamagedContent = nullptr;
        HomeManager::damagedContent.clear();
        QX2::ContentPackageManager::ResetForTests();
        engine::GetPackageRegistry().UnloadAll(false);
        KeyItems::keyItems.clear();
        SpareItems::spareItems.clear();
        GimmickItems::gimmickItems.clear();
        TextItems::textItems.clear();
        engine::Device::ResetOverrides();
        engine::GetResources().SetRoot(engine::Resources::DefaultRoot());
        engine::Audio::SetBackend(nullptr);
    }

    // Makes every missing node along the path; answers the last one.
    engine::Node* Node(std::string_view path) { return enginetest::MakeNodePath(engine, path); }
    // Reads the node's own switch and not that of its parents, so a frame inside a closed dialog
    // can still answer true. A mistyped path is created on the spot instead of failing.
    bool Active(std::string_view path) { return Node(path)->IsActiveSelf(); }

    // Only the nodes the popup code looks up by name are made. The areas that a popup opens start
    // closed, so a later "shown" can only come from the code under test.
    void BuildPopupArea() {
        Node("UI/FooterArea/MessageArea/Text")->AddComponent<engine::Text>();
        Node("UI/FooterArea/MessageArea/Image1");
        Node("UI/FooterArea/MessageArea/Image2");
        Node("PopupCanvas/PopupDialog1/Container/Items");
        Node("PopupCanvas/PopupDialog1/Container/Background/Frame01");
        Node("PopupCanvas/PopupDialog1/Container/Background/Frame02");
        Node("PopupCanvas/PopupDialog2/Container/Spares");
        Node("PopupCanvas/PopupDialog3/Container/Gimmicks");
        for (const char* closed : {"UI/FooterArea/MessageArea", "UI/FooterArea/CloseButton", "PopupCanvas/PopupBackground",
                                   "PopupCanvas/PopupDialog1", "PopupCanvas/PopupDialog2", "PopupCanvas/PopupDialog3"}) {
            Node(closed)->SetActive(false);
        }
    }

    // A view under a dialog's view node, with children named as given (the first one shown).
    engine::Node* AddView(std::string_view viewParent, const std::string& name, const Texts& children) {
        // With no child names the view stays bare. With several, only the first is active, which
        // is the starting state the view-switching tests count on.
        engine::Node* view = engine.CreateNode(name, Node(viewParent));
        for (std::size_t i = 0; i < children.size(); ++i) engine.CreateNode(children[i], view)->SetActive(i == 0);
        return view;
    }

    // Loads "ab_kuroha_item" with the given view templates and makes the package manager answer.
    void LoadItemPackage(const std::vector<std::pair<std::string, std::string>>& views) {
        // The checks below end only this helper when they fail; the test that called it goes on.
        // They also need the function to return void.
        test_util::ZipWriter zip;
        for (const auto& [name, json] : views) zip.Add(name + ".json", json);
        const std::string path = folder.File("content/ab_kuroha_item");
        ASSERT_TRUE(test_util::WriteBytes(path, zip.Finish()));
        ASSERT_TRUE(engine::GetPackageRegistry().LoadFromFile(path));
        QX2::ContentPackageManager::Initialize("file:///content/");
    }

    // Loads a view package ("ab_kuroha_spare", "ab_kuroha_gimmick") with the given view templates.
    void LoadViewPackage(const std::string& package, const std::vector<std::pair<std::string, std::string>>& views) {
        // Like LoadItemPackage, but for a package given by name. An empty list of views gives a
        // package without entries, which the test of missing views uses.
        test_util::ZipWriter zip;
        for (const auto& [name, json] : views) zip.Add(name + ".json", json);
        const std::string path = folder.File("content/" + package);
        ASSERT_TRUE(test_util::WriteBytes(path, zip.Finish()));
        ASSERT_TRUE(engine::GetPackageRegistry().LoadFromFile(path));
        QX2::ContentPackageManager::Initialize("file:///content/");
    }

    // Reads the text whether or not the message area is open, so closing is checked separately
    // through Active.
    std::string MessageText() { return Node("UI/FooterArea/MessageArea/Text")->GetComponent<engine::Text>()->text; }
    // The texts handed to the message log, in order.
    Texts Log() const {
        Texts texts;
        for (const LogItem& item : logged) texts.push_back(item.logText);
        return texts;
    }
    // Counts the voices of the clip since the backend was installed, not those still sounding.
    // Tests therefore compare with a count taken beforehand. Any backend other than the silent one
    // makes the cast throw.
    static std::size_t VoicesOf(const std::string& clipName) {
        std::size_t n = 0;
        for (const auto& voice : dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend()).Voices()) {
            n += voice.clipName == clipName ? 1 : 0;
        }
        return n;
    }
    // Replaces the whole table of close-ups by one record and puts a ready view under the dialog,
    // so no package is needed. The close-up is shown by the last call itself; an item entry, in
    // contrast, also needs OpenPopupArea.
    void OpenSpare(const std::string& spareId) {
        SpareItems::spareItems = {{spareId, "仕掛けのある箱。", "A box with a trick."}};
        AddView("PopupCanvas/PopupDialog2/Container/Spares", spareId, {"EventArea"});
        game->PrepareOpenItemInPopupDialog2(spareId);
    }

    // Declared before the engine, so the folder is removed only after the engine has gone.
    test_util::TempFolder folder;
    engine::Engine engine;
    // Belongs to the ClassKeeper node and lives as long as the engine.
    GameManager* game = nullptr;
    std::vector<LogItem> logged;
};

// The player reads the last text of an entry first: a list is shown from its end, so the log,
// which follows the reading order, gets it reversed.
TEST_F(PopupsTest, ThreeMonologueLinesAreReadLastFirstAndLoggedOnceInThatOrder) {
    // One call makes one entry with three texts, so the close button walks from "C" to "A" inside
    // that entry.
    game->CreateAndOpenMessages(kMonologue, {"A", "B", "C"});
    EXPECT_EQ(MessageText(), "C");
    EXPECT_TRUE(Active("UI/FooterArea/MessageArea"));
    EXPECT_TRUE(Active("UI/FooterArea/CloseButton"));
    EXPECT_TRUE(Active("PopupCanvas/PopupBackground"));
    EXPECT_TRUE(Active("UI/FooterArea/MessageArea/Image1"));
    EXPECT_FALSE(Active("UI/FooterArea/MessageArea/Image2"));
    // The whole list is logged when it opens, before the player has read past the first text.
    EXPECT_EQ(Log(), (Texts{"C", "B", "A"}));
    EXPECT_EQ(logged.front().logType, kMonologue);
    ASSERT_EQ(Inside(game).popup.popupItems.size(), 1u);

    game->ButtonClickForClose();
    EXPECT_EQ(MessageText(), "B");
    game->ButtonClickForClose();
    EXPECT_EQ(MessageText(), "A");
    // The third press finds no text left and removes the entry, which closes the message area, the
    // button and the background together.
    game->ButtonClickForClose();
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
    EXPECT_FALSE(Active("UI/FooterArea/MessageArea"));
    EXPECT_FALSE(Active("UI/FooterArea/CloseButton"));
    EXPECT_FALSE(Active("PopupCanvas/PopupBackground"));

    // The same list again is shown but not logged a second time: the log still has three texts,
    // not six.
    game->CreateAndOpenMessages(kMonologue, {"A", "B", "C"});
    EXPECT_EQ(MessageText(), "C");
    EXPECT_EQ(Log(), (Texts{"C", "B", "A"}));
}

TEST_F(PopupsTest, ClosingTheLastEntryLocksTouchesAndEmptyAdvancesAreHarmless) {
    game->CreateAndOpenMessages(kMessage, {"only"});
    // The lock values are set to the opposite of what is expected, so the checks below prove that
    // closing the last entry sets them and restarts the time from 0.
    Inside(game).restrictTouchFlag = false;
    Inside(game).spaceTime = 0.2f;
    game->ButtonClickForClose();
    EXPECT_TRUE(Inside(game).restrictTouchFlag);
    EXPECT_TRUE(Inside(game).spaceFlag);
    EXPECT_FLOAT_EQ(Inside(game).spaceTime, 0.0f);
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1"));
    // Further presses find an empty stack and change nothing.
    Inside(game).spaceFlag = false;
    // spaceFlag was cleared just before, so a press that locked touches again on an empty stack
    // would show here.
    game->ButtonClickForClose();
    game->RefreshForPopupContents(true);
    EXPECT_FALSE(Inside(game).spaceFlag);
    EXPECT_EQ(game->GetItemTypeInForegroundPopup(), 0);
}

TEST_F(PopupsTest, AMessageOverAnOpenSpareDialogShowsOverItAndAdvancingBringsTheDescriptionBack) {
    OpenSpare("spare001");
    EXPECT_EQ(MessageText(), "A box with a trick.");
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));

    // The message becomes an entry of its own on top of the close-up. A message has no dialog, so
    // the one of the entry below stays open, and the message line changes to its second
    // background.
    game->CreateAndOpenMessages(kMessage, {"It does not open."});
    EXPECT_EQ(MessageText(), "It does not open.");
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));
    EXPECT_TRUE(Active("UI/FooterArea/MessageArea/Image2"));
    EXPECT_EQ(game->GetItemTypeInForegroundPopup(), kMessage);

    // True means a message was in front and has been removed. The entry below is shown again with
    // its own text, so its description has to be kept while it is covered.
    EXPECT_TRUE(game->RemoveMessageOnlyItemInForegroundPopup(false));
    EXPECT_EQ(MessageText(), "A box with a trick.");
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));
    EXPECT_EQ(game->GetItemTypeInForegroundPopup(), 2);
    // The close-up in front is no message: touching the room does not advance it.
    EXPECT_FALSE(game->RemoveMessageOnlyItemInForegroundPopup(false));
}

// Found by the random-touch soak: an item opened from the list over a message (itself over a
// close-up) and closed again left the item's view up under the message, with no entry for it.
TEST_F(PopupsTest, ClosingAnItemOpenedOverAMessageBringsBackTheDialogBelowIt) {
    OpenSpare("spare001");
    game->CreateAndOpenMessages(kMessage, {"It does not open."});
    // The stack is now close-up, message, item. Preparing only pushes the item entry;
    // OpenPopupArea then shows it.
    game->PrepareOpenItemInPopupDialog1(&kKey, false, false);
    game->OpenPopupArea();
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog1"));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog2"));

    // The press removes the item and leaves the message in front. The dialog to show has to be
    // found one entry further down, at the close-up, because the message brings none.
    game->ButtonClickForClose();
    EXPECT_EQ(game->GetItemTypeInForegroundPopup(), kMessage);
    EXPECT_EQ(MessageText(), "It does not open.");
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1"));
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));

    // The message goes next, and the close-up is in front again with the dialog it had all along.
    game->ButtonClickForClose();
    EXPECT_EQ(MessageText(), "A box with a trick.");
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));
}

TEST_F(PopupsTest, ANewItemEntryPlaysItsSoundOnlyTheFirstTimeItIsShown) {
    struct Case {
        const char* name;
        bool synth;
        const char* sound;
    };
    // Both ways of getting an item share the flag and the second frame; only the sound differs.
    const Case kCases[] = {{"found", false, "se_getitem"}, {"combined", true, "se_synthitem"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Taken in each case anew, since the backend keeps counting across the cases.
        const std::size_t before = VoicesOf(c.sound);
        game->PrepareOpenItemInPopupDialog1(&kKey, true, c.synth);
        game->OpenPopupArea();
        EXPECT_EQ(VoicesOf(c.sound), before + 1);
        EXPECT_TRUE(Inside(game).popup.gettingItemFlag);
        EXPECT_TRUE(Active("PopupCanvas/PopupDialog1/Container/Background/Frame02"));
        EXPECT_FALSE(Active("PopupCanvas/PopupDialog1/Container/Background/Frame01"));

        // A message over it, then back to the item entry: no second sound.
        game->CreateAndOpenMessages(kMessage, {std::string("over ") + c.name});
        // Removing the message shows the item entry a second time while it is still marked as new.
        // The unchanged count proves that the sound belongs to the first showing and not to the
        // mark.
        game->RemoveMessageOnlyItemInForegroundPopup(false);
        EXPECT_EQ(game->GetItemTypeInForegroundPopup(), kItem);
        EXPECT_EQ(VoicesOf(c.sound), before + 1);
        // Empties the stack so that the next case opens over nothing.
        game->CloseAllPopupItems();
    }
}

TEST_F(PopupsTest, TheNewItemMessageFollowsTheLanguageAndIsLogged) {
    struct Case {
        const char* language;
        KeyItem item;
        const char* message;
    };
    // The same item under another id. In Japanese item006 gets an extra first line; in English it
    // gets the usual message.
    KeyItem teaCaddyItem = kKey;
    teaCaddyItem.keyId = "item006";
    // The French case shows that a language other than Japanese gets the English text. The last
    // two cases expect the same message, and it has to be logged both times: the skipping of a
    // repeated list seen with monologues must not swallow it here.
    const Case kCases[] = {
        {"Japanese", teaCaddyItem, "茶器入れからアイテムを取り出した\n『鍵』を手に入れた"},
        {"Japanese", kKey, "『鍵』を手に入れた"},
        {"English", teaCaddyItem, "You got the Key!"},
        {"French", kKey, "You got the Key!"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.item.keyId);
        engine::Device::SetLanguageName(c.language);
        // Only the collected texts are cleared, so the log check covers this case alone.
        logged.clear();
        game->PrepareOpenItemInPopupDialog1(&c.item, true, false);
        game->OpenPopupArea();
        EXPECT_EQ(MessageText(), c.message);
        EXPECT_EQ(Log(), Texts{c.message});
        EXPECT_EQ(logged.front().logType, kItem);
        game->CloseAllPopupItems();
    }
}

TEST_F(PopupsTest, AnItemEntryWithoutGetEventShowsTheDescriptionAndIsNotLogged) {
    struct Case {
        const char* language;
        std::string descriptionEN;
        const char* shown;
    };
    const Case kCases[] = {
        {"English", "A small key.", "A small key."},
        {"Japanese", "A small key.", "小さな鍵。"},
        {"English", "", "……。"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        engine::Device::SetLanguageName(c.language);
        KeyItem item = kKey;
        item.keyDescriptionEN = c.descriptionEN;
        game->PrepareOpenItemInPopupDialog1(&item, false, false);
        game->OpenPopupArea();
        EXPECT_EQ(MessageText(), c.shown);
        EXPECT_FALSE(Inside(game).popup.gettingItemFlag);
        EXPECT_TRUE(Active("PopupCanvas/PopupDialog1/Container/Background/Frame01"));
        EXPECT_FALSE(Active("PopupCanvas/PopupDialog1/Container/Background/Frame02"));
        // Only getting an item is worth a line in the log; looking at one the player already holds
        // is not.
        EXPECT_TRUE(Log().empty());
        game->CloseAllPopupItems();
    }
}

TEST_F(PopupsTest, EmptyMessagesShowTheStandInAndAreNotLogged) {
    game->CreatePopupItem(false, true, kMessage, "", false, false, nullptr, nullptr, nullptr, "");
    game->OpenPopupArea();
    EXPECT_EQ(MessageText(), "……。");
    EXPECT_TRUE(Log().empty());
}

// The program's fixed Japanese lines reach the message line and the log in the player's language;
// texts that are no fixed line (already English, or from the tables) pass as they are.
TEST_F(PopupsTest, FixedLinesAreShownAndLoggedInThePlayersLanguage) {
    // Each line holds the Japanese text, a tab and its English form. The Japanese text is the key,
    // so it must match the program's line exactly.
    TextItems::Load("両足が固定されている……\tMy feet are chained down...\n目の前\tBefore me.\n……。\t...\n");
    struct Case {
        const char* language;
        Texts shownInOrder;  // the monologue list {"目の前", "両足…"} read last first, then a message
        Texts log;
        const char* empty;
    };
    // "You unlocked safe." is not in the table and has to come through unchanged in both
    // languages. The two monologue lines show that the translation does not disturb the order of
    // reading.
    const Case cases[] = {
        {"English", {"My feet are chained down...", "Before me.", "You unlocked safe."},
         {"My feet are chained down...", "Before me.", "You unlocked safe."}, "..."},
        {"Japanese", {"両足が固定されている……", "目の前", "You unlocked safe."},
         {"両足が固定されている……", "目の前", "You unlocked safe."}, "……。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Device::SetLanguageName(c.language);
        logged.clear();
        // Both cases open the same lists, so the memory of the last messages is cleared or a
        // repeat could be left out of the second case's log.
        Inside(game).popup.lastMessages.clear();
        Texts shown;
        game->CreateAndOpenMessages(kMonologue, {"目の前", "両足が固定されている……"});
        shown.push_back(MessageText());
        game->ButtonClickForClose();
        shown.push_back(MessageText());
        game->ButtonClickForClose();
        game->CreatePopupItem(false, true, kMessage, "You unlocked safe.", false, false, nullptr, nullptr, nullptr, "");
        game->OpenPopupArea();
        shown.push_back(MessageText());
        game->ButtonClickForClose();
        EXPECT_EQ(shown, c.shownInOrder);
        EXPECT_EQ(Log(), c.log);
        game->CreatePopupItem(false, true, kMessage, "", false, false, nullptr, nullptr, nullptr, "");
        game->OpenPopupArea();
        EXPECT_EQ(MessageText(), c.empty);
        game->ButtonClickForClose();
    }
}

TEST_F(PopupsTest, ANewItemEntryTurnsIntoAPlainEntryShowingTheItemName) {
    // The table holds the record because the entry is turned into one that shows the item's name.
    KeyItems::keyItems = {kKey};
    game->PrepareOpenItemInPopupDialog1(&kKey, true, false);
    game->OpenPopupArea();
    // The entry stays on the stack and is changed in place: its mark as new goes, its text becomes
    // the name alone, and the dialog returns to the first frame. The message about getting the
    // item is not shown again.
    game->TurnNewItemEntryIntoPlainEntry();
    EXPECT_EQ(MessageText(), "Key");
    EXPECT_FALSE(Inside(game).popup.gettingItemFlag);
    EXPECT_FALSE(Inside(game).popup.popupItems.back().getNewItemFlag);
    EXPECT_EQ(Inside(game).popup.popupItems.back().popupCustomTextList, Texts{"Key"});
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog1/Container/Background/Frame01"));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1/Container/Background/Frame02"));
}

TEST_F(PopupsTest, TheCloseButtonDoesNotAdvanceWhenItsTouchAlreadyDid) {
    // The last text of the list is read first, so "first" is on the line and "second" is still to
    // come.
    game->CreateAndOpenMessages(kMessage, {"second", "first"});
    Inside(game).popup.gettingItemFlag = true;
    Inside(game).inventory.chainSelectedItemFlag = true;
    // Stands for a touch on the way down that has already moved the messages on. The press that
    // follows must not move them a second time, or the player would miss a text; it still clears
    // the two flags set above.
    Inside(game).popup.gestureDownAndRemoveMessagePopupFlag = true;
    game->ButtonClickForClose();
    EXPECT_EQ(MessageText(), "first");
    EXPECT_FALSE(Inside(game).popup.gettingItemFlag);
    EXPECT_FALSE(Inside(game).inventory.chainSelectedItemFlag);
    Inside(game).popup.gestureDownAndRemoveMessagePopupFlag = false;
    // With the mark gone the same press advances as usual, from "first" to "second".
    game->ButtonClickForClose();
    EXPECT_EQ(MessageText(), "second");
}

TEST_F(PopupsTest, RemovingItemEntriesKeepsTheOthersInOrder) {
    OpenSpare("spare001");
    game->PrepareOpenItemInPopupDialog1(&kKey, false, false);
    game->CreateAndOpenMessages(kMessage, {"note"});
    game->PrepareOpenItemInPopupDialog1(&kKey, false, false);
    // The stack is close-up, item, message, item. Both item entries go, also the one covered by
    // the message, which leaves two entries in their old order.
    game->RemovePopupItem1InForeground();
    ASSERT_EQ(Inside(game).popup.popupItems.size(), 2u);
    EXPECT_EQ(Inside(game).popup.popupItems[0].popupType, 2);
    EXPECT_EQ(Inside(game).popup.popupItems[1].popupType, kMessage);
}

// Leaving the game view must not leave entries behind, however many there are.
TEST_F(PopupsTest, ClosingAllEmptiesALargeStack) {
    // Four lists of two texts give four entries; the item below makes five. They must go in one
    // call, whatever texts are still unread.
    for (int i = 0; i < 4; ++i) game->CreateAndOpenMessages(kMessage, {"x" + std::to_string(i), "y" + std::to_string(i)});
    game->PrepareOpenItemInPopupDialog1(&kKey, true, false);
    // The new item was pushed but never shown, so its sound has not played. Closing by showing the
    // entries one after another would play it, and the count below would differ.
    const std::size_t voices = VoicesOf("se_getitem");
    game->CloseAllPopupItems();
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
    EXPECT_FALSE(Active("UI/FooterArea/MessageArea"));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1"));
    EXPECT_EQ(VoicesOf("se_getitem"), voices);
}

TEST_F(PopupsTest, WithoutAMessageAreaNothingIsPushed) {
    Node("UI/FooterArea/MessageArea")->Destroy();
    // A destroyed node leaves the tree only with the next step. The path must not be looked up
    // with Node() after this, since that would make the area again.
    engine.Step();
    game->CreateAndOpenMessages(kMessage, {"a", "b"});
    game->PrepareOpenItemInPopupDialog1(&kKey, false, false);
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
}

TEST_F(PopupsTest, ASpareIdWithoutARecordPushesNothing) {
    // Neither table has a record for the ids below, so there is no text to show and no entry may
    // be left on the stack.
    SpareItems::spareItems.clear();
    game->PrepareOpenItemInPopupDialog2("spare404");
    game->PrepareOpenItemInPopupDialog3("gimmick404");
    EXPECT_TRUE(Inside(game).popup.popupItems.empty());
    EXPECT_FALSE(Active("UI/FooterArea/MessageArea"));
}

TEST_F(PopupsTest, TheItemViewStateNeedsTheRequiredItemSelected) {
    // The view has a different id from any item selected below: the requirement is compared with
    // the item in the player's hand, not with the view.
    AddView("PopupCanvas/PopupDialog1/Container/Items", "item010", {"Closed", "Open"});
    EventItem event;
    event.eventIdSuffix = "Open";
    event.eventRequirementId = "item002";
    // Nothing is selected, so the required item is not in hand and the view keeps its state.
    EXPECT_FALSE(game->ChangeStateOfItemInPopupDialog1(event));
    Inside(game).inventory.currentSelectedItem = kKey;
    // An item is selected, but item001 is not the item002 asked for. The view must be left as it
    // was, not half switched.
    EXPECT_FALSE(game->ChangeStateOfItemInPopupDialog1(event));
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog1/Container/Items/item010/Closed"));

    Inside(game).inventory.currentSelectedItem->keyId = "item002";
    // Now the ids match: "Closed" is hidden and "Open" is shown.
    EXPECT_TRUE(game->ChangeStateOfItemInPopupDialog1(event));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1/Container/Items/item010/Closed"));
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog1/Container/Items/item010/Open"));

    // An unknown state hides every state and answers false.
    event.eventRequirementId.clear();
    event.eventIdSuffix = "Broken";
    // The requirement was emptied, so only the unknown name can make this fail. The states are
    // hidden before a match is known, which is why "Open" is gone as well.
    EXPECT_FALSE(game->ChangeStateOfItemInPopupDialog1(event));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1/Container/Items/item010/Open"));
}

TEST_F(PopupsTest, TheSpareViewSwitchesWithARequirementAndNothingSelected) {
    engine::Node* view = AddView("PopupCanvas/PopupDialog2/Container/Spares", "spare002", {"EventArea"});
    engine::Node* eventArea = view->FindChild("EventArea");
    engine.CreateNode("Before", eventArea);
    engine.CreateNode("After", eventArea)->SetActive(false);
    // Unlike the item dialog, the close-up accepts a requirement while nothing is selected. A
    // change brought in line with the other dialog would break this.
    EXPECT_TRUE(game->ChangeStateOfObjectInPopupDialog2("item002", "After"));
    EXPECT_FALSE(eventArea->FindChild("Before")->IsActiveSelf());
    EXPECT_TRUE(eventArea->FindChild("After")->IsActiveSelf());

    Inside(game).inventory.currentSelectedItem = kKey;
    // Once an item is selected it has to be the required one: item001 does not satisfy item002,
    // and the view stays at "After".
    EXPECT_FALSE(game->ChangeStateOfObjectInPopupDialog2("item002", "Before"));
    EXPECT_TRUE(eventArea->FindChild("After")->IsActiveSelf());
    EXPECT_TRUE(game->ChangeStateOfObjectInPopupDialog2("item001", "Before"));
    EXPECT_TRUE(eventArea->FindChild("Before")->IsActiveSelf());
}

TEST_F(PopupsTest, TheSpareViewSwitchNeedsAnEventAreaWithChildren) {
    // First there is no view under the dialog at all, then one whose EventArea has no children.
    // Both must answer false without a state to switch. The requirement is empty, so it cannot be
    // the reason.
    EXPECT_FALSE(game->ChangeStateOfObjectInPopupDialog2("", "After"));
    AddView("PopupCanvas/PopupDialog2/Container/Spares", "spare003", {"EventArea"});
    EXPECT_FALSE(game->ChangeStateOfObjectInPopupDialog2("", "After"));
}

TEST_F(PopupsTest, AnItemViewIsLoadedFromItsPackageUnderTheItemIdAndReplacesTheOldOne) {
    KeyItems::keyItems = {kKey};
    // The template has a name of its own, to show that the view is renamed to the item id while
    // the position from the template is kept.
    LoadItemPackage({{"item001", R"({"name": "KeyView", "position": [0.5, -1], "children": [{"name": "Plain"}]})"}});
    engine::Node* items = Node("PopupCanvas/PopupDialog1/Container/Items");
    engine::Node* old = AddView("PopupCanvas/PopupDialog1/Container/Items", "item009", {});
    game->ChangeItemInPopupDialog1("item001");
    // The old view is only marked at first and leaves the tree in the step below, so the children
    // are counted after that step.
    EXPECT_TRUE(old->IsDestroying());
    engine.Step();
    ASSERT_EQ(items->ChildCount(), 1u);
    engine::Node* view = items->Child(0);
    EXPECT_EQ(view->Name(), "item001");
    EXPECT_FLOAT_EQ(view->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(view->LocalPosition().y, -1.0f);
    // The record is looked up in the item table by id, which is why the table is filled at the
    // start.
    ASSERT_TRUE(Inside(game).popup.currentItemInPopup);
    EXPECT_EQ(Inside(game).popup.currentItemInPopup->keyId, "item001");
}

// Every item, close-up and puzzle ships with its view; one that is missing or cannot be built is
// damaged content: the game stops on the load error (as for a damaged package) instead of showing
// an empty view the player cannot leave.
TEST_F(PopupsTest, AViewThatCannotBeBuiltStopsTheGameOnTheLoadError) {
    struct Case {
        const char* name;
        const char* package;
        std::vector<std::pair<std::string, std::string>> views;
        int dialog;  // 1 item, 2 close-up, 3 puzzle
        const char* id;
        const char* stop;
    };
    // The first item case has a package that loads but holds only another id; the second has JSON
    // cut off in the middle. The close-up case is complete JSON with a number for its name, and
    // the puzzle package is empty. Each has to end in the same stop, named by the kind of view and
    // its id.
    const Case kCases[] = {
        {"an item view missing", "ab_kuroha_item", {{"item002", R"({"name": "Other"})"}}, 1,
         "item001", "item view item001"},
        {"an item view damaged", "ab_kuroha_item", {{"item001", R"({"name": "item001", "children": [)"}},
         1, "item001", "item view item001"},
        {"a close-up view damaged", "ab_kuroha_spare", {{"spare002", R"({"name": 5})"}}, 2,
         "spare002", "close-up view spare002"},
        {"a puzzle view missing", "ab_kuroha_gimmick", {}, 3, "gimmick004",
         "puzzle view gimmick004"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HomeManager::damagedContent.clear();
        // The packages of the previous case are unloaded, so a view can only be found in the
        // package this case brings.
        engine::GetPackageRegistry().UnloadAll(false);
        LoadViewPackage(c.package, c.views);
        // Starts after the package is loaded, so what is captured comes from building the view.
        engine::LogCapture log;
        const std::string id = c.id;
        if (c.dialog == 1) game->ChangeItemInPopupDialog1(id);
        if (c.dialog == 2) game->ChangeItemInPopupDialog2(id);
        if (c.dialog == 3) game->ChangeItemInPopupDialog3(id);
        // The hook set in the constructor does nothing, so the game runs on here and the text it
        // left can be read.
        EXPECT_EQ(HomeManager::damagedContent, c.stop);
        EXPECT_TRUE(log.Contains("HomeManager: [" + std::string(c.stop) +
                                 "] cannot be built from the content; the game stops on the load error"))
            << log.Joined();
    }
    HomeManager::damagedContent.clear();
}

// Which dialog each kind of entry shows: only its own, whatever was shown before.
TEST_F(PopupsTest, EachDialogEntryShowsOnlyItsOwnDialog) {
    KeyItems::keyItems = {kKey};
    SpareItems::spareItems = {{"spare001", "仕掛けのある箱。", "A box with a trick."}};
    GimmickItems::gimmickItems = {{"gimmick001", "五つの数字。", "Five numbers.", "", ""}};
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<bool> shown;  // dialogs 1, 2, 3
    };
    // Only the item case calls OpenPopupArea; the other two show their entry in the call that
    // prepares it.
    const Case kCases[] = {
        {"item",
         [this] {
             game->PrepareOpenItemInPopupDialog1(&kKey, false, false);
             game->OpenPopupArea();
         },
         {true, false, false}},
        {"close-up", [this] { game->PrepareOpenItemInPopupDialog2("spare001"); }, {false, true, false}},
        {"puzzle", [this] { game->PrepareOpenItemInPopupDialog3("gimmick001"); }, {false, false, true}},
    };
    const char* const dialogs[] = {"PopupCanvas/PopupDialog1", "PopupCanvas/PopupDialog2", "PopupCanvas/PopupDialog3"};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All three dialogs are opened first, so a dialog that is expected closed has to be closed
        // by the code and cannot just have stayed so.
        for (const char* dialog : dialogs) Node(dialog)->SetActive(true);
        c.open();
        EXPECT_EQ((std::vector<bool>{Active(dialogs[0]), Active(dialogs[1]), Active(dialogs[2])}), c.shown);
        EXPECT_TRUE(Active("PopupCanvas/PopupBackground"));
        // Nothing may remain open when the stack is empty, whichever dialog was in front.
        game->CloseAllPopupItems();
        EXPECT_EQ((std::vector<bool>{Active(dialogs[0]), Active(dialogs[1]), Active(dialogs[2])}),
                  (std::vector<bool>{false, false, false}));
    }
}

// An item looked at from a close-up, and a puzzle opened from it: closing either brings the
// close-up's dialog back alone.
TEST_F(PopupsTest, ClosingAnEntryOverACloseUpBringsOnlyTheCloseUpBack) {
    GimmickItems::gimmickItems = {{"gimmick001", "五つの数字。", "Five numbers.", "", ""}};
    OpenSpare("spare001");
    game->PrepareOpenItemInPopupDialog1(&kKey, false, false);
    game->OpenPopupArea();
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog1"));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog2"));
    // The item entry goes and the close-up is in front again, so the item dialog has to close as
    // the other one opens.
    game->ButtonClickForClose();
    EXPECT_EQ(MessageText(), "A box with a trick.");
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1")) << "the item dialog stays over the close-up";
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));

    // The same path with a puzzle, on the stack left by the first half: the close-up is still the
    // entry below.
    game->PrepareOpenItemInPopupDialog3("gimmick001");
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog3"));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog2"));
    game->ButtonClickForClose();
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog3"));
    EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));
    EXPECT_FALSE(Active("PopupCanvas/PopupDialog1"));
}

// A close-up view loaded into the spare dialog comes in the state of the progress: a taken
// picture is gone and a cover the story has moved is clear, as they would be in the room.
TEST_F(PopupsTest, ACloseUpViewIsRebuiltFromTheProgressWhenItIsLoaded) {
    const std::string view = R"({"name": "View", "rect": {}, "children": [{"name": "EventArea", "rect": {}, "children": [
        {"name": "Event1", "rect": {}, "children": [{"name": "Object", "rect": {}, "components": [{"type": "Image", "sprite": "kuroha_item903"}]}]},
        {"name": "Event2", "rect": {}, "children": [{"name": "Object", "rect": {}, "components": [{"type": "Image", "sprite": "kuroha_object011"}]}]}]}]})";
    LoadViewPackage("ab_kuroha_spare", {{"spare002", view}});
    // The key of a taken picture joins the view's id, the spot, the node and the sprite's name
    // with spaces. If one of them differs from the template above, the picture counts as not
    // taken.
    game->SetFlag("spare002 Event1 Object kuroha_item903", true);
    game->SetFlag("ke005", true);  // the desk cover is off
    // The flags are set before this call because the view is brought up to date while it is
    // loaded.
    game->ChangeItemInPopupDialog2("spare002");
    engine::Node* shown = Node("PopupCanvas/PopupDialog2/Container/Spares")->FindChild("spare002");
    ASSERT_NE(shown, nullptr);
    engine::Node* taken = shown->Find("EventArea/Event1/Object");
    engine::Node* cover = shown->Find("EventArea/Event2/Object");
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(taken->IsActiveSelf());
    // The two are hidden in different ways: a taken picture is switched off, while a moved cover
    // stays active and has an alpha of 0. Code that looks only at the active state would take the
    // cover for visible.
    EXPECT_TRUE(cover->IsActiveSelf());
    EXPECT_FLOAT_EQ(cover->GetComponent<engine::Image>()->color.a, 0.0f);
}

// Key events return to the room after a change seen in a close-up, unless the player has moved on.
TEST_F(PopupsTest, TheSpareDialogClosesItselfAfterTheDelayOnlyWhileItShowsThatView) {
    struct Case {
        const char* name;
        const char* shown;
        bool closes;
    };
    // Both cases ask to close spare001. In the second the player is looking at spare002, so the
    // request must pass without effect.
    const Case kCases[] = {{"still looking", "spare001", true}, {"another close-up", "spare002", false}};
    game->Owner().SetActive(true);  // timed routines need a live controller
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenSpare(c.shown);
        // Cleared here so that a lock set by the automatic closing would be seen at the end.
        Inside(game).spaceFlag = false;
        game->AutoClosePopupDialog2("spare001", 0.5f);
        // After 20 frames the 0.5 seconds must not be over, and after 40 they must be. That holds
        // for a frame step between 12.5 and 25 milliseconds.
        engine.RunFrames(20);
        EXPECT_TRUE(Active("PopupCanvas/PopupDialog2"));
        engine.RunFrames(20);
        EXPECT_EQ(!Active("PopupCanvas/PopupDialog2"), c.closes);
        EXPECT_EQ(Inside(game).popup.popupItems.empty(), c.closes);
        EXPECT_EQ(!Active("UI/FooterArea/MessageArea"), c.closes);
        EXPECT_FALSE(Inside(game).spaceFlag);  // no touch lock: the player touched nothing
        game->CloseAllPopupItems();
        // The view is removed and the step completes it, so the next case does not find an old
        // view beside its own.
        Node(std::string("PopupCanvas/PopupDialog2/Container/Spares/") + c.shown)->Destroy();
        engine.Step();
    }
}

// A popup opened from a spot by a command (no touch) is linked to the spot's "Object" and "Item"
// as a touch would link it; opened from no spot it is linked to nothing, whatever came before.
TEST_F(PopupsTest, APopupLinkedToASpotKnowsItsObjectAndItemAndNoSpotUnlinksIt) {
    // The names of the two children matter: the link is made by looking them up under the spot.
    engine::Node* spot = engine.CreateNode("Spot");
    engine::Node* object = engine.CreateNode("Object", spot);
    engine::Node* item = engine.CreateNode("Item", spot);
    game->LinkPopupToSpot(spot);
    const GameProbe probe(*game);
    EXPECT_EQ(probe.LinkedObjectForPopup().Get(), object);
    EXPECT_EQ(probe.LinkedItemForPopup().Get(), item);
    // Both links must be cleared, or a popup opened from no spot would act on the picture and the
    // item of the spot before it. The probe made above reads the current state and need not be
    // made again.
    game->LinkPopupToSpot(nullptr);
    EXPECT_EQ(probe.LinkedObjectForPopup().Get(), nullptr);
    EXPECT_EQ(probe.LinkedItemForPopup().Get(), nullptr);
}

}  // namespace
}  // namespace kuroha
