// The automation language: splitting lines, checking a script against the command table, running
// it and the one failure line. A fake context records what the commands asked for.
#include "automation/automation_driver.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node.h"
#include "automation/scene_dump.h"
#include "platform/sdl/screen_fit.h"
#include "platform/ui_text.h"

namespace engine {
namespace {

// Input commands leave only a line in the journal, while frames also run in a real engine.
// Expectations therefore look at real nodes, and the journal shows the exact order of what a
// script asked for.
class FakeContext final : public AutomationContext {
public:
    Engine& GetEngine() override { return engine; }
    void RunFrames(int frames) override {
        journal.push_back("frames " + std::to_string(frames));
        engine.RunFrames(frames);
    }
    // Commands that take seconds count in these frames, so a wait of 0.5 is 30 frames.
    float FrameSeconds() const override { return 1.0f / 60.0f; }
    void PressAt(Vec2 p) override { journal.push_back("press " + Point(p)); }
    void MoveTo(Vec2 p) override { journal.push_back("move " + Point(p)); }
    void ReleaseAt(Vec2 p) override { journal.push_back("release " + Point(p)); }
    void PressBackKey() override { journal.push_back("back"); }
    // Points are checked against this size: x = 900 is refused because the screen is 750 wide.
    Vec2 ScreenSize() const override { return {750, 1334}; }
    void RefreshLayout() override {}
    // The engine:: prefix is needed. Without it the name would mean this member, which takes one
    // argument, and the call would not compile.
    Vec2 DesignToScreen(Vec2 p) const override { return engine::DesignToScreen(p, ScreenSize()); }
    bool SaveScreenshot(const std::string& path) override {
        journal.push_back("screenshot " + path);
        return true;
    }
    // The whole log of the fake: only the text "seen" is found, so a test picks success or failure
    // by the text it asks for.
    bool HasLogLine(std::string_view text) const override { return text == "seen"; }

    // Rounds to whole pixels, so that a drag step of 9.9999 still reads as 10 in the journal.
    static std::string Point(Vec2 p) { return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)); }

    Engine engine;
    std::vector<std::string> journal;
};

// The engine and the journal last for the whole test, so several Run calls in one test add to the
// same journal.
class AutomationDriverTest : public ::testing::Test {
protected:
    AutomationDriverTest() { RegisterBuiltinAutomationCommands(m_commands); }

    // Parses and runs; answers the failure line or "ok".
    std::string Run(const std::string& text) {
        // The script is parsed against the command table first. A result starting with "parse: "
        // means nothing was run, while a failure without it came from a command that did run.
        auto script = ParseAutomationScript(text, "test.txt", m_commands);
        if (!script) return "parse: " + script.ErrorText();
        auto failure = RunAutomationScript(*script, m_context, m_commands);
        return failure ? *failure : "ok";
    }

    AutomationCommands m_commands;
    FakeContext m_context;
};

TEST(AutomationScriptLines, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* name;
        const char* line;
        std::vector<std::string> words;
    };
    // Blanks and tabs only separate words, so they leave no empty ones. Empty quotes do make a
    // word of no characters, which is how a script can expect an empty text, while a comment line
    // gives no words at all.
    const Case kCases[] = {
        {"plain words", "tap-at 10 20", {"tap-at", "10", "20"}},
        {"blanks and tabs", "  wait\t0.5  ", {"wait", "0.5"}},
        {"quoted text keeps blanks", "expect-text A/B \"two words\"", {"expect-text", "A/B", "two words"}},
        {"escapes inside quotes", R"(expect-log "say \"hi\" \\ bye")", {"expect-log", R"(say "hi" \ bye)"}},
        {"a hash in quotes is text", "expect-text A \"# not a comment\"", {"expect-text", "A", "# not a comment"}},
        {"comment after words", "frames 3 # three frames", {"frames", "3"}},
        {"comment line", "# nothing", {}},
        {"empty quotes", "expect-text A \"\"", {"expect-text", "A", ""}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto words = SplitScriptLine(c.line);
        ASSERT_TRUE(words.Ok()) << words.ErrorText();
        EXPECT_EQ(*words, c.words);
    }
    // A quote left open is an error, not a word that runs to the end of the line.
    EXPECT_FALSE(SplitScriptLine("expect-text A \"open").Ok());
}

TEST_F(AutomationDriverTest, ScriptsAreCheckedWholeBeforeAnythingRuns) {
    // The first line is valid but must not run, because the second one is wrong.
    EXPECT_EQ(Run("frames 1\nfly away\n"), "parse: test.txt:2: unknown command \"fly\"");
    // Comment lines and empty lines count, so the number matches what an editor shows.
    EXPECT_EQ(Run("# header\n\ntap\n"), "parse: test.txt:3: tap takes 1 argument (tap PATH)");
    EXPECT_EQ(Run("drag 1 2 3\n"), "parse: test.txt:1: drag takes 5 arguments (drag X1 Y1 X2 Y2 SECONDS)");
    EXPECT_TRUE(m_context.journal.empty());
}

TEST_F(AutomationDriverTest, TheFirstFailureStopsTheRunWithOneLine) {
    Node* label = m_context.engine.CreateNode("Label");
    label->AddComponent<Text>()->text = "Hello";
    // The failure repeats the command as it was written, with the three blanks after Label, but
    // without the comment and the blanks before it.
    EXPECT_EQ(Run("expect-text Label \"Hello\"\n"
                  "expect-text Label   \"Bye\"   # the wrong one\n"
                  "screenshot never.png\n"),
              "test.txt:2: expect-text Label   \"Bye\": expected \"Bye\", saw \"Hello\"");
    EXPECT_TRUE(m_context.journal.empty()) << "nothing after the failure runs";
}

TEST_F(AutomationDriverTest, ExpectationsSayWhatTheySaw) {
    Node* panel = m_context.engine.CreateNode("Panel");
    panel->CreateChild("Inner");
    // Only Panel is switched off. Inner keeps its own switch on and is inactive through its
    // parent, which is why its failure text mentions an ancestor.
    panel->SetActive(false);
    struct Case {
        const char* line;
        const char* failure;
    };
    // A null failure means the line must pass. Lines with arguments of the wrong form, such as
    // "wait soon", fail here while running: parsing checks the command's name and the number of
    // arguments, not their meaning.
    const Case kCases[] = {
        {"expect-active Panel false", nullptr},
        {"expect-active Panel true", "expected active, saw inactive"},
        {"expect-active Panel/Inner true", "expected active, saw inactive (an ancestor is inactive)"},
        {"expect-active Panel maybe", "expected true or false, saw \"maybe\""},
        {"expect-active Nowhere true", "expected a node at Nowhere, saw none"},
        {"expect-text Panel \"x\"", "expected a Text on Panel, saw none"},
        {"expect-sprite Panel bg", "expected an Image or SpriteRenderer on Panel, saw neither"},
        {"expect-log \"seen\"", nullptr},
        {"expect-log \"unseen\"", "expected a log line containing \"unseen\", saw none"},
        {"wait soon", "expected a number, saw \"soon\""},
        {"key home", "expected a key name (back, tab, shift-tab, left, right, up, down, enter, space), saw \"home\""},
        {"tap Panel/Inner", "expected Panel/Inner to be active, saw it inactive"},
        {"tap-at 900 10", "expected a point on the 750x1334 screen, saw (900, 10)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        std::string result = Run(std::string(c.line) + "\n");
        // Every failure has the same shape: file, line, the command as written, then what was
        // expected and what was seen.
        EXPECT_EQ(result, c.failure ? "test.txt:1: " + std::string(c.line) + ": " + c.failure : "ok");
    }
}

// A script is outside input: its bytes must never reach the terminal raw, a huge line must not give
// a huge error line, and bytes that are not text stop the script before it runs.
TEST_F(AutomationDriverTest, ErrorLinesAreShortAndEscaped) {
    const std::string longName(1000000, 'x');
    const std::string longText(1000000, 'y');
    struct Case {
        const char* name;
        std::string script;
        std::string error;
    };
    // The first script gives its length, 14, because a string built from a plain literal would end
    // at the NUL. Byte positions count from 1 within the line: "frames " is 7 bytes, so the bad
    // one is byte 8. The command is cut at 120 characters, 12 for the command name, blank and
    // quote plus 108 of y, and the reason at 400, 32 of wording plus 368 of y.
    const Case cases[] = {
        {"a NUL inside an argument", std::string("frames 6\0junk\n", 14), "parse: test.txt:1: a NUL byte is not allowed in a script"},
        {"invalid UTF-8", "wait 1\nframes \xff\xfe\n", "parse: test.txt:2: the line is not valid UTF-8 (at byte 8)"},
        {"an overlong slash", "frames \xc0\xaf\n", "parse: test.txt:1: the line is not valid UTF-8 (at byte 8)"},
        {"a lone surrogate", "frames \xed\xa0\x80\n", "parse: test.txt:1: the line is not valid UTF-8 (at byte 8)"},
        {"escape bytes in a command name", "fly\x1b[31m\n", "parse: test.txt:1: unknown command \"fly\\x1b[31m\""},
        {"a megabyte-long command name", longName, "parse: test.txt:1: unknown command \"" + std::string(120, 'x') + "...\""},
        {"a megabyte-long failing expectation", "expect-log \"" + longText + "\"",
         "test.txt:1: expect-log \"" + std::string(108, 'y') + "...: expected a log line containing \"" +
             std::string(368, 'y') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.script), c.error);
    }
}

TEST(AutomationScriptLines, ExcerptsKeepCharactersWholeAndEscapeControls) {
    // The limit counts characters, not bytes: the three kept here take 9 bytes in UTF-8. Cutting
    // at a byte could split one and make the error line itself invalid text.
    EXPECT_EQ(ScriptExcerpt("押しました", 3), "押しま...");
    // The limit applies before escaping. These 6 characters become 11 when escaped, more than the
    // 10 allowed, and still nothing is cut.
    EXPECT_EQ(ScriptExcerpt("a\tb\nc\x7f", 10), "a\\tb\\nc\\x7f");
    EXPECT_EQ(ScriptExcerpt("short", 10), "short");
}

TEST_F(AutomationDriverTest, InputCommandsGoThroughPressesMovesAndFrames) {
    // At 60 frames a second the wait of 0.5 is 30 frames, and the drag of 0.05 is 3 steps of (10,
    // 20) each.
    EXPECT_EQ(Run("tap-at 100 200\nwait 0.5\nkey back\ndrag 0 0 30 60 0.05\nframes 2\n"), "ok");
    // Each press, move and release is followed by a frame, so the game sees every one of them in a
    // frame of its own. A press and release within one frame could be missed.
    EXPECT_EQ(m_context.journal,
              (std::vector<std::string>{"press 100,200", "frames 1", "release 100,200", "frames 1", "frames 30", "back",
                                        "frames 1", "press 0,0", "frames 1", "move 10,20", "frames 1", "move 20,40",
                                        "frames 1", "move 30,60", "frames 1", "release 30,60", "frames 1", "frames 2"}));
}

TEST_F(AutomationDriverTest, GameCodeCanAddCommandsToTheSameTable) {
    int flags = 0;
    // The entry holds the usage text shown in errors, the smallest and largest number of
    // arguments, and the action. An action that answers no text has succeeded.
    EXPECT_TRUE(m_commands.Add("set-flag", {"set-flag NAME", 1, 1, [&flags](AutomationContext&, const ScriptCommand&) {
                                               ++flags;
                                               return std::optional<std::string>();
                                           }}));
    // The empty action is never called, because the entry is refused.
    EXPECT_FALSE(m_commands.Add("tap", {"tap PATH", 1, 1, {}})) << "a taken name stays with its first command";
    EXPECT_EQ(Run("set-flag keop1\n"), "ok");
    EXPECT_EQ(flags, 1);
}

// Scripts that include others, read from a table of files instead of the disk.
class AutomationIncludeTest : public AutomationDriverTest {
protected:
    // The first script is taken straight from the table, so the list of reads holds included files
    // only. Its name must be in the table, as at() throws otherwise.
    std::string RunFile(const std::string& fileName) {
        ScriptFileReader reader = [this](const std::string& path) -> std::optional<std::string> {
            reads.push_back(path);
            auto found = files.find(path);
            // No value tells the parser that the file cannot be read, which it reports at the line
            // of the include.
            if (found == files.end()) return std::nullopt;
            return found->second;
        };
        auto script = ParseAutomationScript(files.at(fileName), fileName, m_commands, reader);
        if (!script) return "parse: " + script.ErrorText();
        auto failure = RunAutomationScript(*script, m_context, m_commands);
        return failure ? *failure : "ok";
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
};

TEST_F(AutomationIncludeTest, AnIncludedScriptRunsInPlaceWithPathsRelativeToItsIncluder) {
    // The numbers of frames mark the order: the included lines must run between frames 1 and
    // frames 4, not before or after the whole script.
    files["e2e/main.txt"] = "frames 1\ninclude shared/open.txt  # the opening\nframes 4\n";
    files["e2e/shared/open.txt"] = "frames 2\ninclude ../last.txt\n";
    files["e2e/last.txt"] = "frames 3\n";
    EXPECT_EQ(RunFile("e2e/main.txt"), "ok");
    EXPECT_EQ(m_context.journal, (std::vector<std::string>{"frames 1", "frames 2", "frames 3", "frames 4"}));
    // The reader gets paths already resolved: "../last.txt" inside e2e/shared arrives as
    // "e2e/last.txt".
    EXPECT_EQ(reads, (std::vector<std::string>{"e2e/shared/open.txt", "e2e/last.txt"}));
}

TEST_F(AutomationIncludeTest, FailuresNameTheFileAndLineTheyWereWrittenIn) {
    files["main.txt"] = "include open.txt\nexpect-log \"unseen\"\n";
    files["open.txt"] = "frames 1\nexpect-log \"seen\"\nexpect-log \"missing\"\n";
    // A failure while running names only the file and line of the command; the chain of includes
    // is given in parse errors.
    EXPECT_EQ(RunFile("main.txt"), "open.txt:3: expect-log \"missing\": expected a log line containing \"missing\", saw none");
    files["open.txt"] = "frames 1\n";
    EXPECT_EQ(RunFile("main.txt"), "main.txt:2: expect-log \"unseen\": expected a log line containing \"unseen\", saw none");
}

// An included script is checked with the rest before anything runs; its errors say where it was
// included from.
TEST_F(AutomationIncludeTest, BrokenIncludesStopTheScriptBeforeItRuns) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* error;
    };
    // The chain of a cycle reads from the first script to the repeated one, while the "included
    // from" notes read from the inside out. The script that includes itself does so as
    // "../dir/main.txt", so the cycle is found by the resolved path, not by the text written.
    const Case kCases[] = {
        {"an unknown command inside",
         {{"main.txt", "frames 1\ninclude a.txt\n"}, {"a.txt", "frames 2\nfly away\n"}},
         "parse: a.txt:2: unknown command \"fly\" (included from main.txt:2)"},
        {"a missing file", {{"main.txt", "frames 1\ninclude gone.txt\n"}}, "parse: main.txt:2: include gone.txt: gone.txt cannot be read"},
        {"no file named", {{"main.txt", "include\n"}}, "parse: main.txt:1: include takes 1 argument (include FILE)"},
        {"two files named", {{"main.txt", "include a.txt b.txt\n"}}, "parse: main.txt:1: include takes 1 argument (include FILE)"},
        {"itself", {{"dir/main.txt", "frames 1\ninclude ../dir/main.txt\n"}},
         "parse: dir/main.txt:2: include ../dir/main.txt: the scripts include each other (dir/main.txt -> dir/main.txt)"},
        {"each other",
         {{"main.txt", "include a.txt\n"}, {"a.txt", "frames 1\ninclude b.txt\n"}, {"b.txt", "include a.txt\n"}},
         "parse: b.txt:1: include a.txt: the scripts include each other (main.txt -> a.txt -> b.txt -> a.txt) "
         "(included from a.txt:2) (included from main.txt:1)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        files = c.files;
        m_context.journal.clear();
        // The case of a script including itself has its file in a folder; the others start from
        // main.txt.
        const std::string main = files.count("main.txt") ? "main.txt" : "dir/main.txt";
        EXPECT_EQ(RunFile(main), c.error);
        EXPECT_TRUE(m_context.journal.empty()) << "nothing runs";
    }
}

// The same file may be included twice one after the other: only a file that is still being read
// counts as a cycle.
TEST_F(AutomationIncludeTest, AFileIncludedTwiceInARowIsNoCycle) {
    files["main.txt"] = "include a.txt\ninclude a.txt\n";
    files["a.txt"] = "frames 1\n";
    EXPECT_EQ(RunFile("main.txt"), "ok");
    // Both includes take effect; the second is not dropped as a repeat.
    EXPECT_EQ(m_context.journal, (std::vector<std::string>{"frames 1", "frames 1"}));
}

// A chain of distinct files has an end: more than 16 deep is refused.
TEST_F(AutomationIncludeTest, IncludesNestAtMostSixteenDeep) {
    for (int i = 0; i < 20; ++i) files["s" + std::to_string(i) + ".txt"] = "include s" + std::to_string(i + 1) + ".txt\n";
    files["s20.txt"] = "frames 1\n";
    const std::string result = RunFile("s0.txt");
    // Only the start is compared, because the list of the including scripts may follow it.
    EXPECT_EQ(result.rfind("parse: s15.txt:1: include s16.txt: more than 16 scripts deep", 0), 0u) << result;
}

TEST(SceneDump, NamesActivityLayersSpritesAndTexts) {
    Engine engine;
    Node* ui = engine.CreateNode("UI");
    ui->SetLayer("UI");
    Node* label = ui->CreateChild("Label");
    label->AddComponent<Text>()->text = "こんにちは";
    // A node that is switched off stays in the dump, marked as inactive, so a reader can tell a
    // hidden node from one that does not exist.
    label->SetActive(false);
    nlohmann::json tree = DumpSceneTree(engine);
    // Label was made as a child of UI, so it must appear under it and not as a second root.
    ASSERT_EQ(tree["roots"].size(), 1u);
    const nlohmann::json& root = tree["roots"][0];
    EXPECT_EQ(root["name"], "UI");
    EXPECT_EQ(root["layer"], "UI");
    EXPECT_EQ(root["children"][0]["text"], "こんにちは");
    EXPECT_EQ(root["children"][0]["active"], false);
    EXPECT_EQ(root["children"][0]["components"][0], "Text");
}

}  // namespace
}  // namespace engine
