// The message log's rules, and the flags that every save must carry.
#include <gtest/gtest.h>

#include "data/saver.h"
#include "platform/ui_text.h"
#include "shell/menu_controller.h"
#include "unit/scene/play_scene_fixture.h"
#include "unit/scene/game_manager_access.h"

namespace {

using kuroha::GameManager;
using scene_test::PlaySceneTest;

class MessageLogTest : public PlaySceneTest {
protected:
    std::vector<std::string> LogTexts(GameManager* game) {
        std::vector<std::string> texts;
        for (const kuroha::LogItem& entry : Inside(game).saveData->logDatas) texts.push_back(entry.logText);
        return texts;
    }
};

TEST_F(MessageLogTest, RepeatsKindsAndOrderFollowTheLogRules) {
    struct Line {
        int type;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"the same text twice is kept once", {{0, "A"}, {0, "A"}}, {"A"}},
        {"A, B, A gives three lines", {{0, "A"}, {0, "B"}, {0, "A"}}, {"A", "B", "A"}},
        {"a repeat of another kind is still a repeat", {{0, "A"}, {4, "A"}}, {"A"}},
        {"close-up kinds are never logged", {{2, "spare"}, {3, "gimmick"}, {1, "got"}, {5, "used"}}, {"got", "used"}},
    };
    GameManager* game = EnterPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inside(game).saveData->logDatas.clear();
        for (const Line& line : c.lines) game->CreateNewLog(line.type, line.text);
        EXPECT_EQ(LogTexts(game), c.logged);
    }
}

TEST_F(MessageLogTest, TheFiftyFirstLineRemovesTheOldest) {
    GameManager* game = EnterPlay();
    Inside(game).saveData->logDatas.clear();
    for (int i = 1; i <= 51; ++i) game->CreateNewLog(0, "line " + std::to_string(i));
    const std::vector<std::string> log = LogTexts(game);
    ASSERT_EQ(log.size(), 50u);
    EXPECT_EQ(log.front(), "line 2");
    EXPECT_EQ(log.back(), "line 51");
}

TEST_F(MessageLogTest, AMonologueIsLoggedInTheOrderItIsReadAndOnlyOnce) {
    GameManager* game = EnterPlay();
    Inside(game).saveData->logDatas.clear();
    game->CreateAndOpenMessages(4, {"A", "B", "C"});
    EXPECT_EQ(LogTexts(game), (std::vector<std::string>{"C", "B", "A"}));
    ClosePopups(game);
    game->CreateAndOpenMessages(4, {"A", "B", "C"});
    EXPECT_EQ(LogTexts(game).size(), 3u);
    EXPECT_EQ(Inside(game).saveData->logDatas[0].logType, 4);
}

TEST_F(MessageLogTest, OpeningACloseUpLogsNothingAndTakingAnItemLogsItsMessage) {
    GameManager* game = EnterPlay();
    Inside(game).saveData->logDatas.clear();
    AddSpot(RoomView(), "Shelf", {scene_test::Event(kuroha::EventType::LOOK_SPARE, "spare901")}, {1.0f, 0.5f});
    TouchWorld({1.0f, 0.5f});
    EXPECT_TRUE(Inside(game).saveData->logDatas.empty());
    ClosePopups(game);
    game->AddKeyItem("item001", false, false);
    ASSERT_EQ(Inside(game).saveData->logDatas.size(), 1u);
    EXPECT_EQ(Inside(game).saveData->logDatas[0].logType, 1);
    EXPECT_EQ(Inside(game).saveData->logDatas[0].logText, "『鍵』を手に入れた");
}

TEST_F(MessageLogTest, TheLogIsSavedWithTheProgress) {
    GameManager* game = EnterPlay();
    game->CreateNewLog(0, "覚えておく");
    game->SaveProcess(false);
    EXPECT_EQ(ReadSave().logDatas.back().logText, "覚えておく");
}

// After a load the dictionaries' saved strings are emptied; a save made before the next regular
// one (a hint unlock saves the record directly) must still carry every flag.
TEST_F(MessageLogTest, NoSaveEverWritesTheFlagsAway) {
    GameManager* game = EnterPlay();
    game->SetFlag("ke001", true);
    game->SaveProcess(false);
    // As a continued game stands after its load (the progress tests check that the load empties them).
    Inside(game).saveData->serizlizedGameBoolDatas.clear();
    Inside(game).saveData->serizlizedGameIntDatas.clear();
    game->SetFlag("ke002", true);
    struct Save {
        const char* name;
        std::function<void()> run;
    };
    const Save saves[] = {
        {"a direct save of the record", [game] { ASSERT_TRUE(kuroha::Saver::Save(*Inside(game).saveData, "SKUROHA")); }},
        {"the first-save form", [game] { game->SaveProcessAtFirst(); }},
        {"a regular save", [game] { game->SaveProcess(false); }},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        save.run();
        const kuroha::SaveData saved = ReadSave();
        EXPECT_EQ(saved.gameBoolDatas.TryGet("ke001"), std::optional<bool>(true));
        EXPECT_EQ(saved.gameBoolDatas.TryGet("ke002"), std::optional<bool>(true)) << "the live flags, not the last saved ones";
        EXPECT_EQ(saved.gameBoolDatas.TryGet("keop1"), std::optional<bool>(true));
    }
}

}  // namespace

namespace {

// The log page gets a row for every line that makes the log longer, and none once the log is
// full: the oldest line goes and the page is rebuilt when it opens, so a row more would show a
// line twice.
TEST_F(MessageLogTest, ALineAddsAPageRowUntilTheLogIsFull) {
    GameManager* game = EnterPlay();
    engine::Node* pages = Find("UI")->CreateChild("MenuPages");
    auto* menu = pages->AddComponent<kuroha::MenuController>();
    engine::Node* logView = pages->CreateChild("LogView");
    engine::Node* content = logView->CreateChild("Viewport")->CreateChild("Content");
    engine::Node* line = pages->CreateChild("LineTemplate");
    line->CreateChild("MessageText")->AddComponent<engine::Text>();
    menu->logListView = logView;
    menu->lineTemplate = line;
    Inside(game).shell.menu = menu;
    struct Case {
        int before;  // lines in the log before the new one
        std::size_t rowsAdded;
    };
    for (const Case c : {Case{0, 1}, Case{48, 1}, Case{49, 1}, Case{50, 0}}) {
        SCOPED_TRACE(c.before);
        Inside(game).saveData->logDatas.clear();
        for (int i = 0; i < c.before; ++i) Inside(game).saveData->logDatas.push_back({0, "old " + std::to_string(i)});
        const std::size_t rows = content->ChildCount();
        game->CreateNewLog(0, "new line");
        EXPECT_EQ(content->ChildCount() - rows, c.rowsAdded);
        EXPECT_EQ(Inside(game).saveData->logDatas.back().logText, "new line");
    }
}

}  // namespace
