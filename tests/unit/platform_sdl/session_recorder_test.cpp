// Session recordings: what the recorder writes is a script of the automation language whose
// replay puts the same input into the queue before the same frames, and the session line is read
// back as it was written.
#include "automation/session_recorder.h"

#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/engine.h"
#include "automation/automation_driver.h"
#include "platform/sdl/screen_fit.h"

namespace engine {
namespace {

// Counts frames and writes down each input with the frame it would act in.
class ReplayContext final : public AutomationContext {
public:
    Engine& GetEngine() override { return engine; }
    // Stops early once quit is set, and later calls then run nothing. The frame that finds a quit
    // pending still counts: with 30 frames run and a quit pushed, the next frame makes 31 and ends
    // the loop.
    void RunFrames(int frames) override {
        for (int i = 0; i < frames && !quit; ++i) {
            ++framesRun;
            if (quitPending) quit = true;
        }
    }
    float FrameSeconds() const override { return 1.0f / 60.0f; }
    void PressAt(Vec2 p) override { Note("press-at " + PixelText(p.x) + " " + PixelText(p.y)); }
    void MoveTo(Vec2 p) override { Note("move-to " + PixelText(p.x) + " " + PixelText(p.y)); }
    void ReleaseAt(Vec2 p) override { Note("release-at " + PixelText(p.x) + " " + PixelText(p.y)); }
    void PressBackKey() override { Note("back"); }
    Vec2 ScreenSize() const override { return screen; }
    void RefreshLayout() override {}
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function of two arguments.
    Vec2 DesignToScreen(Vec2 p) const override { return engine::DesignToScreen(p, ScreenSize()); }
    bool SaveScreenshot(const std::string&) override { return true; }
    bool HasLogLine(std::string_view) const override { return false; }
    long FramesRun() const override { return framesRun; }
    bool QuitRequested() const override { return quit; }
    void PushKey(ScriptKey key) override { Note(std::string("press-key ") + ScriptKeyName(key)); }
    bool Resize(Vec2 pixels) override {
        Note("resize " + PixelText(pixels.x) + " " + PixelText(pixels.y));
        return true;
    }
    // Quit and the two focus inputs are noted in words of their own; the rest take their name from
    // kWindowStateNames. An input missing from that table leaves no journal entry, so a test
    // comparing the journal would fail on it.
    void PushWindowInput(WindowInput input) override {
        // Only pending here: the input is taken up by the next frame, so RunFrames turns it into
        // quit after counting that frame.
        if (input == WindowInput::Quit) quitPending = true;
        if (input == WindowInput::Quit) return Note("quit");
        if (input == WindowInput::FocusGained || input == WindowInput::FocusLost) {
            return Note(input == WindowInput::FocusGained ? "focus gained" : "focus lost");
        }
        for (const WindowStateName& known : kWindowStateNames) {
            if (known.input == input) Note(std::string("window ") + known.name);
        }
    }

    // The count of frames already run is also the number, from 0, of the frame about to run. An
    // input pushed after seven frames is therefore noted as "7: ...", the frame number the
    // recorder was given.
    void Note(const std::string& what) { journal.push_back(std::to_string(framesRun) + ": " + what); }

    Engine engine;
    // The size the tests hand to the recorder, since a replay compares the session line with this
    // screen.
    Vec2 screen{540, 960};
    long framesRun = 0;
    bool quitPending = false;
    bool quit = false;
    std::vector<std::string> journal;
};

class SessionRecording : public ::testing::Test {
protected:
    // Commands must be registered before Replay parses with them. The language is set to the one
    // most recordings name, or their session line would fail on the machine's own language.
    SessionRecording() {
        RegisterBuiltinAutomationCommands(m_commands);
        Device::SetLanguageName("English");
    }
    // The language override outlives the fixture unless it is reset, and would leak into later
    // tests.
    ~SessionRecording() override { Device::ResetOverrides(); }

    // The sink adds the newline that the recorder's lines come without, and appends to m_text, so
    // a second recorder continues the same script unless the text is cleared first. It holds this,
    // so the recorder must not outlive the fixture.
    std::unique_ptr<SessionRecorder> MakeRecorder(const std::string& language, Vec2 size) {
        return std::make_unique<SessionRecorder>([this](std::string_view line) { m_text += std::string(line) + "\n"; },
                                                 language, size);
    }

    // Folds the outcome into one string: "ok", the failure of a command, or "parse: " and the
    // parser's error. The prefix keeps a script that does not parse from passing for one that
    // failed while running. m_context is not reset, so frames and journal carry over from one call
    // to the next.
    std::string Replay() {
        auto script = ParseAutomationScript(m_text, "rec.txt", m_commands);
        if (!script) return "parse: " + script.ErrorText();
        auto failure = RunAutomationScript(*script, m_context, m_commands);
        return failure ? *failure : "ok";
    }

    AutomationCommands m_commands;
    ReplayContext m_context;
    std::string m_text;
};

TEST_F(SessionRecording, EveryInputIsReplayedBeforeTheFrameItArrivedIn) {
    auto recorder = MakeRecorder("English", {540, 960});
    recorder->Pointer(0, RecordedPointer::Press, {10, 20});
    recorder->Pointer(0, RecordedPointer::Release, {10.5f, 20.25f});
    recorder->Pointer(7, RecordedPointer::Press, {100, 200});
    recorder->Pointer(8, RecordedPointer::Move, {120, 200});
    recorder->Pointer(9, RecordedPointer::Release, {140, 200});
    // Shares frame 9 with the release above: inputs of one frame must come back in the order they
    // were recorded.
    recorder->Key(9, ScriptKey::Back);
    recorder->Key(12, ScriptKey::Enter);
    recorder->Focus(20, false);
    recorder->Focus(50, true);
    recorder->Resize(51, {600, 960});
    recorder->Window(60, WindowInput::Minimised);
    recorder->Window(70, WindowInput::Restored);
    recorder->Window(71, WindowInput::Background);
    recorder->Window(72, WindowInput::Foreground);
    // The last input is at frame 72, so the end has to be written too for the replay to run the
    // remaining 18 frames.
    recorder->Finish(90);
    recorder->Pointer(95, RecordedPointer::Press, {1, 1});  // after the end: not written

    EXPECT_EQ(Replay(), "ok");
    const std::vector<std::string> want = {
        "0: press-at 10 20",   "0: release-at 10.5 20.25", "7: press-at 100 200", "8: move-to 120 200",
        "9: release-at 140 200", "9: press-key back",      "12: press-key enter", "20: focus lost",
        "50: focus gained",    "51: resize 600 960",       "60: window minimised", "70: window restored",
        "71: window background", "72: window foreground",
    };
    EXPECT_EQ(m_context.journal, want);
    EXPECT_EQ(m_context.framesRun, 90) << "the replay runs as many frames as the session did";
}

TEST_F(SessionRecording, TheSessionLineGivesAndChecksTheLanguageAndSize) {
    // The quotes inside the name must survive being written in a quoted argument and read back.
    MakeRecorder("Chinese \"Traditional\"", {540, 960})->Finish(0);
    auto script = ParseAutomationScript(m_text, "rec.txt", m_commands);
    ASSERT_TRUE(script.Ok()) << script.ErrorText();
    auto header = FindSessionHeader(*script);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->languageName, "Chinese \"Traditional\"");
    EXPECT_EQ(header->width, 540);
    EXPECT_EQ(header->height, 960);

    struct Case {
        const char* language;
        Vec2 screen;
        const char* result;
    };
    const Case kCases[] = {
        {"English", {540, 960}, "ok"},
        {"Japanese", {540, 960}, "rec.txt:4: session \"English\" 540x960: expected the language English, saw Japanese"},
        {"English", {750, 1334}, "rec.txt:4: session \"English\" 540x960: expected a 540x960 screen, saw 750x1334"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.language);
        // The recorder appends, so without this each case would replay the earlier sessions as
        // well.
        m_text.clear();
        MakeRecorder("English", {540, 960})->Finish(0);
        Device::SetLanguageName(c.language);
        m_context.screen = c.screen;
        EXPECT_EQ(Replay(), c.result);
    }
}

TEST_F(SessionRecording, AReplayStopsRunningFramesAtTheRecordedQuit) {
    auto recorder = MakeRecorder("English", {540, 960});
    recorder->Quit(30);
    // Frames count from 0, so a quit taken in frame 30 makes 31 frames in all.
    recorder->Finish(31);
    EXPECT_EQ(Replay(), "ok");
    EXPECT_EQ(m_context.journal, std::vector<std::string>{"30: quit"});
    EXPECT_EQ(m_context.framesRun, 31);
}

TEST_F(SessionRecording, ReplayCommandsRefuseWhatNoRecordingHolds) {
    // Puts frame 5 in the past for the first case.
    m_context.framesRun = 10;
    struct Case {
        const char* line;
        const char* failure;
    };
    const Case kCases[] = {
        {"at-frame 5", "expected frame 5 still to come, saw 10 frames run"},
        {"at-frame soon", "expected a whole frame number, saw \"soon\""},
        {"press-at 1 x", "expected a number, saw \"x\""},
        {"press-key home", "expected a key name (back, enter, space, tab, shift-tab, left, right, up, down), saw \"home\""},
        {"resize 0 960", "expected a width and a height of 1 to 16384 pixels, saw 0 960"},
        {"focus maybe", "expected gained or lost, saw \"maybe\""},
        {"session English 540", "expected a size WxH in pixels, saw \"540\""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        // One bare command without a session line, hence "rec.txt:1". The expected text has no
        // "parse: " in front, so these arguments are refused when the command runs, not by the
        // parser.
        m_text = c.line;
        EXPECT_EQ(Replay(), std::string("rec.txt:1: ") + c.line + ": " + c.failure);
    }
}

TEST(SessionRecordingText, PixelsKeepTwoDecimalsAtMost) {
    struct Case {
        float value;
        const char* text;
    };
    // Trailing zeros are dropped, and a small negative that rounds to nothing gives "0", not "-0".
    const Case kCases[] = {{375, "375"}, {12.5f, "12.5"}, {0.333f, "0.33"}, {-3.25f, "-3.25"}, {-0.001f, "0"}, {0, "0"}};
    for (const Case& c : kCases) EXPECT_EQ(PixelText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace engine
