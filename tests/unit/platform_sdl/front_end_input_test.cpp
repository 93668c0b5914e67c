// Input through the headless front end: events go into SDL's queue and come out of the engine's
// input phase as pointer events, gestures, the back key and the quit notification.
#include <string>
#include <vector>

#include "automation/automation_driver.h"
#include "automation/session_recorder.h"
#include "platform/gesture_input.h"
#include "platform/input_state.h"
#include "platform/log.h"
#include "platform/sdl/front_end_automation.h"
#include "platform/sdl/screen_fit.h"
#include "platform/services.h"
#include "unit/platform_sdl/front_end_test_scene.h"

namespace enginetest {
namespace {

using engine::PointerAction;
using engine::Vec2;

class FrontEndInput : public HeadlessFrontEndTest {
protected:
    // Press and release each get a frame of their own, so the input phase sees them in separate
    // frames. The screen position is in pixels.
    void Tap(Vec2 at) {
        m_frontEnd->PushPointer(PointerAction::Down, at);
        m_frontEnd->RunFrame();
        m_frontEnd->PushPointer(PointerAction::Up, at);
        m_frontEnd->RunFrame();
    }

    engine::Button* AddButton(engine::Node* canvas, const char* name, Vec2 position, std::vector<std::string>& clicks) {
        engine::Image* image = AddImage(canvas, name, position, {200, 200}, {1, 1, 1, 1});
        auto* button = image->Owner().AddComponent<engine::Button>();
        std::string label = name;
        // The name is copied into the handler, but clicks is held by reference and must outlive
        // every tap on the button.
        button->AddOnClick([&clicks, label] { clicks.push_back(label); });
        return button;
    }
};

TEST_F(FrontEndInput, ClicksGoToTheTopmostNodeThatTakesPointerEvents) {
    AddCamera();
    std::vector<std::string> clicks;
    engine::Node* low = AddCanvas("Low", 0);
    engine::Node* high = AddCanvas("High", 5);
    AddButton(low, "Under", {0, 0}, clicks);
    AddButton(low, "LaterSibling", {100, 0}, clicks);
    AddButton(high, "HighCanvas", {-100, 300}, clicks);
    AddButton(low, "LowCanvas", {-100, 300}, clicks);
    // A label that takes no pointer events lies over the first button; a blocker with no receiver
    // lies over the place below it.
    AddImage(high, "Label", {-40, 0}, {40, 40}, {1, 1, 1, 0.5f})->raycastTarget = false;
    // Fully transparent and without a button, yet it still takes the pointer: what stops the tap
    // is that it is a raycast target, not that it can be seen.
    AddImage(high, "Blocker", {0, -300}, {100, 100}, {1, 1, 1, 0});
    AddButton(low, "Covered", {0, -300}, clicks);

    // Canvas positions count from the screen centre (375, 667) with y upwards, taps from the top
    // left with y downwards. HighCanvas and LowCanvas at (-100, 300) are thus hit at (275, 367).
    Tap({375 - 50, 667});       // only Under is there
    Tap({375 + 50, 667});       // Under and LaterSibling overlap: the later sibling is on top
    Tap({375 - 100, 667 - 300});  // a higher canvas wins over hierarchy order
    Tap({335, 667});            // the label lets the tap through to Under
    Tap({375, 667 + 300});      // the invisible blocker swallows it
    // Five taps give four clicks; the tap on the blocker must not reach Covered, which would
    // otherwise add its name.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "LaterSibling", "HighCanvas", "Under"}));
}

struct OrderedListener final : engine::GestureListener {
    // Registers with the shared gesture input while being built, so the order of construction is
    // also the order of registration. The journal is held by reference and must outlive the
    // listener.
    OrderedListener(int order, std::string name, std::vector<std::string>& journal)
        : m_order(order), m_name(std::move(name)), m_journal(journal) {
        engine::GestureInput::Shared().AddListener(*this);
    }
    int Order() const override { return m_order; }
    void OnGestureDown(const engine::GestureInfo& info) override { Note("down", info); }
    void OnGestureDrag(const engine::GestureInfo& info) override { Note("drag", info); }
    void OnGestureUp(const engine::GestureInfo& info) override { Note("up", info); }
    void OnGestureFlick(const engine::GestureInfo& info) override { Note("flick", info); }
    void Note(const char* what, const engine::GestureInfo& info) {
        if (m_name == "quiet") return;
        m_journal.push_back(m_name + " " + what + " " + std::to_string(std::lround(info.screenPosition.x)));
    }
    int m_order;
    std::string m_name;
    std::vector<std::string>& m_journal;
};

TEST_F(FrontEndInput, GesturesReachListenersByOrderWithTheScreenPosition) {
    std::vector<std::string> journal;
    // Built deliberately out of order: -3 must come before 0 and 0 before 5 whatever was
    // registered first. The two listeners with order 0 show that equal orders keep their
    // registration order.
    OrderedListener late(5, "late", journal);
    OrderedListener firstZero(0, "zeroA", journal);
    OrderedListener early(-3, "early", journal);
    OrderedListener secondZero(0, "zeroB", journal);
    Tap({100, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"early down 100", "zeroA down 100", "zeroB down 100", "late down 100",
                                                 "early up 100", "zeroA up 100", "zeroB up 100", "late up 100"}));
}

TEST_F(FrontEndInput, AFastDragIsDragsThenUpThenFlick) {
    std::vector<std::string> journal;
    OrderedListener listener(0, "g", journal);
    m_frontEnd->PushPointer(PointerAction::Down, {600, 500});
    m_frontEnd->RunFrame();
    // Each move of 100 pixels gets its own frame and so its own drag entry. The release at 300
    // repeats the last position and adds no fourth drag.
    for (int x : {500, 400, 300}) {
        m_frontEnd->PushPointer(PointerAction::Move, {static_cast<float>(x), 500});
        m_frontEnd->RunFrame();
    }
    m_frontEnd->PushPointer(PointerAction::Up, {300, 500});
    m_frontEnd->RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"g down 600", "g drag 500", "g drag 400", "g drag 300", "g up 300",
                                                 "g flick 300"}));
}

struct BackKeyWatcher final : engine::ComponentOf<BackKeyWatcher> {
    // Must be set before the first frame runs, as Update writes through it without a check.
    std::vector<bool>* frames = nullptr;
    void Update() override { frames->push_back(engine::Input::BackPressedThisFrame()); }
};

TEST_F(FrontEndInput, TheBackKeyIsPressedInTheNextFrameOnly) {
    // Input state is reached through static calls and not owned by the fixture, so a key press
    // left from another test could show up in the first frame.
    engine::Input::Reset();
    std::vector<bool> frames;
    m_engine.CreateNode("Watcher")->AddComponent<BackKeyWatcher>()->frames = &frames;
    m_frontEnd->RunFrame();
    // Pushed between frames 1 and 2, so the watcher must see false, true, false: the key counts
    // for one frame and clears without a release event.
    m_frontEnd->PushBackKey();
    m_frontEnd->RunFrame();
    m_frontEnd->RunFrame();
    EXPECT_EQ(frames, (std::vector<bool>{false, true, false}));
}

struct QuitWatcher final : engine::ComponentOf<QuitWatcher> {
    int* quits = nullptr;
    void OnApplicationQuit() override { ++*quits; }
};

TEST_F(FrontEndInput, QuitFromTheServicesSendsTheQuitNotificationOnce) {
    int quits = 0;
    m_engine.CreateNode("Watcher")->AddComponent<QuitWatcher>()->quits = &quits;
    engine::Services::Get().Quit();
    m_frontEnd->RunFrame();
    // The second frame shows that the notification is not sent again, although the quit request
    // still stands.
    m_frontEnd->RunFrame();
    EXPECT_TRUE(m_engine.QuitRequested());
    EXPECT_EQ(quits, 1);
}

TEST_F(FrontEndInput, TheMainCameraIsFittedByTheStableAspectRuleInTheGameFrame) {
    struct Case {
        const char* name;
        Vec2 screen;
        Vec2 frame;  // the engine's screen
        float halfHeight;
    };
    const Case kCases[] = {
        {"a 1080 x 2400 phone widens the view", {1080, 2400}, {1080, 2400}, 5.0f * (2400.0f / 1080.0f) / (1334.0f / 750.0f)},
        {"a 1536 x 2048 tablet is pillarboxed to the design width", {1536, 2048}, {1151, 2048},
         5.0f * (2048.0f / 1151.0f) / (1334.0f / 750.0f)},
        {"a landscape window shows the design frame only", {1920, 1080}, {607, 1080},
         5.0f * (1080.0f / 607.0f) / (1334.0f / 750.0f)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Open(c.screen);
        engine::Camera* camera = AddCamera();
        m_frontEnd->RunFrame();
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-4f);
        EXPECT_EQ(m_engine.ScreenSize(), c.frame);
        EXPECT_EQ(m_frontEnd->ScreenSize(), c.screen);
        EXPECT_NEAR(camera->ViewSizeInUnits().x, 750.0f / 133.4f, 1e-3f) << "the design width, no more";
        camera->Owner().Destroy();
        m_frontEnd->RunFrame();
    }
}

// In a landscape window the game is the centred frame: the pointer reaches it in frame pixels, a
// press in the bars beside it does nothing (not even once it moves into the frame), and a press
// that starts in the frame goes on as anywhere else when it strays over a bar.
TEST_F(FrontEndInput, APillarboxedFrameTakesThePointerInFramePixelsAndTheBarsTakeNothing) {
    Open({1920, 1080});
    AddCamera();
    std::vector<std::string> clicks;
    std::vector<std::string> journal;
    OrderedListener listener(0, "g", journal);
    engine::Node* canvas = AddCanvas("UI", 0);
    AddButton(canvas, "Middle", {0, 0}, clicks);
    const float left = 656;  // (1920 - 607) / 2, rounded down

    Tap({left + 303, 540});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Middle"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"g down 303", "g up 303"}));

    clicks.clear();
    journal.clear();
    Tap({300, 540});                // the left bar
    Tap({1920 - 300, 540});         // the right bar
    Tap({left - 2, 540});           // just left of the frame
    m_frontEnd->PushPointer(PointerAction::Down, {100, 540});
    m_frontEnd->RunFrame();
    m_frontEnd->PushPointer(PointerAction::Move, {left + 303, 540});
    m_frontEnd->RunFrame();
    m_frontEnd->PushPointer(PointerAction::Up, {left + 303, 540});
    m_frontEnd->RunFrame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(journal.empty()) << journal.front();

    m_frontEnd->PushPointer(PointerAction::Down, {left + 10, 540});
    m_frontEnd->RunFrame();
    m_frontEnd->PushPointer(PointerAction::Move, {left - 90, 540});
    m_frontEnd->RunFrame();
    m_frontEnd->PushPointer(PointerAction::Up, {left - 90, 540});
    m_frontEnd->RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"g down 10", "g drag -90", "g up -90", "g flick -90"}));

    // Keyboard play asks for its taps in the game's own pixels.
    clicks.clear();
    engine::Input::RequestTap({303, 540});
    m_frontEnd->RunFrame();
    m_frontEnd->RunFrame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Middle"}));
}

// Scripts speak design pixels and the game frame; on a landscape window the automation context
// puts the frame where the window has it, lets a script press in the bars (which the front end
// then drops), measures screen rectangles in window pixels, and a recording keeps frame pixels.
TEST_F(FrontEndInput, AutomationAndRecordingsMeetThePillarboxedFrame) {
    engine::LogCapture log;
    Open({1920, 1080});
    AddCamera();
    std::vector<std::string> journal;
    OrderedListener listener(0, "g", journal);
    engine::Node* canvas = AddCanvas("UI", 0);
    engine::Image* whole = AddImage(canvas, "Whole", {0, 0}, {0, 0}, {1, 1, 1, 1});
    whole->Owner().Rect().anchorMin = {0, 0};
    whole->Owner().Rect().anchorMax = {1, 1};
    std::string recording;
    engine::SessionRecorder recorder([&recording](std::string_view line) { recording += std::string(line) + "\n"; },
                                     "English", m_frontEnd->ScreenSize());
    m_frontEnd->SetRecorder(&recorder);

    engine::AutomationCommands commands;
    engine::RegisterBuiltinAutomationCommands(commands);
    engine::FrontEndAutomationContext context(*m_frontEnd, m_engine, log);
    auto run = [&](const std::string& text) {
        auto script = engine::ParseAutomationScript(text, "wide.txt", commands);
        if (!script) return "parse: " + script.ErrorText();
        auto failure = engine::RunAutomationScript(*script, context, commands);
        return failure ? *failure : std::string("ok");
    };
    EXPECT_EQ(context.ScreenSize(), (Vec2{607, 1080}));
    EXPECT_EQ(run("tap-at 375 667\n"), "ok");
    EXPECT_EQ(run("tap-at -440 860\n"), "ok") << "the bars are on the screen, only not the game's";
    EXPECT_EQ(journal, (std::vector<std::string>{"g down 304", "g up 304"}));
    EXPECT_EQ(run("tap-at -900 10\n"), "wide.txt:1: tap-at -900 10: expected a point on the 1920x1080 screen, saw (-72, 8)");
    EXPECT_EQ(run("expect-screen-rect UI/Whole 656 0 607 1080\n"), "ok");
    m_frontEnd->SetRecorder(nullptr);
    EXPECT_NE(recording.find("session \"English\" 1920x1080"), std::string::npos) << recording;
    EXPECT_NE(recording.find("press-at 304 540"), std::string::npos) << recording;
    EXPECT_NE(recording.find("press-at -356 696"), std::string::npos) << "the dropped press, as it came\n" << recording;
}

}  // namespace
}  // namespace enginetest
