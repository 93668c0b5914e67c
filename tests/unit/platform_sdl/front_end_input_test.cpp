// Input through the headless front end: events go into SDL's queue and come out of the engine's
// input phase as pointer events, gestures, the back key and the quit notification.
#include <string>
#include <vector>

#include "platform/gesture_input.h"
#include "platform/input_state.h"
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

TEST_F(FrontEndInput, TheMainCameraIsFittedByTheStableAspectRule) {
    struct Case {
        const char* name;
        Vec2 screen;
        float halfHeight;
    };
    // The phone is taller than the 750 x 1334 reference: 2400 / 1080 = 2.222 against 1.779, so 5
    // grows to about 6.247 and the visible width stays the same. The tablet's ratio of 1.333 is
    // lower, and the half height stays at 5.
    const Case kCases[] = {
        {"a 1080 x 2400 phone widens the view", {1080, 2400}, 5.0f * (2400.0f / 1080.0f) / (1334.0f / 750.0f)},
        {"a 1536 x 2048 tablet keeps 5", {1536, 2048}, 5.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Open(c.screen);
        engine::Camera* camera = AddCamera();
        m_frontEnd->RunFrame();
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-4f);
        EXPECT_EQ(m_engine.ScreenSize(), c.screen);
        // Removes this case's camera and runs a frame before the next case adds its own, so that
        // the two do not compete to be the main camera.
        camera->Owner().Destroy();
        m_frontEnd->RunFrame();
    }
}

}  // namespace
}  // namespace enginetest
