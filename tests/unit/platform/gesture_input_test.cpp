/*
 * Feeds timed pointer reports to the gesture input and checks what its listeners are told. The
 * first half covers delivery: listener order, declining, and registration that ends when either
 * side is destroyed. The second half covers recognition, where a press becomes a tap, a drag or a
 * flick depending on distance and time. Times are passed in as plain seconds, so no test waits on
 * a clock, and the recorders write to a journal that has to be declared before them.
 */
#include "platform/gesture_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using engine::GestureInfo;
using engine::GestureInput;
using engine::GestureListener;
using engine::GestureType;
using engine::Vec2;
using Lines = std::vector<std::string>;

namespace {

const char* TypeName(GestureType type) {
    switch (type) {
        case GestureType::Down: return "Down";
        case GestureType::Drag: return "Drag";
        case GestureType::Up: return "Up";
        case GestureType::Flick: return "Flick";
    }
    // Reached for a value outside the four cases, since the switch has no default.
    return "?";
}

class Recorder final : public GestureListener {
public:
    Recorder(Lines* journal, std::string tag, int order = 0) : m_journal(journal), m_tag(std::move(tag)), m_order(order) {}
    int Order() const override { return m_order; }
    // Accepts each gesture unless a test sets a filter.
    bool IsGestureProcess(const GestureInfo& info) override { return accept ? accept(info) : true; }
    void OnGestureDown(const GestureInfo& info) override { Add(info); }
    void OnGestureUp(const GestureInfo& info) override { Add(info); }
    void OnGestureDrag(const GestureInfo& info) override { Add(info); }
    void OnGestureFlick(const GestureInfo& info) override { Add(info); }

    std::function<bool(const GestureInfo&)> accept;
    std::function<void()> onGesture;
    std::vector<GestureInfo> seen;

private:
    void Add(const GestureInfo& info) {
        // Recorded before the hook runs, so the gesture is in the journal even when the hook
        // changes the set of listeners.
        seen.push_back(info);
        m_journal->push_back(m_tag + "." + TypeName(info.type));
        if (onGesture) onGesture();
    }
    Lines* m_journal;
    std::string m_tag;
    int m_order;
};

// One listener that hears everything, for the recognition tests.
struct Pointer {
    // Members are destroyed in reverse order, so the listener leaves while the input still exists,
    // and the journal goes last.
    Lines journal;
    GestureInput input;
    Recorder listener{&journal, "l"};
    Pointer() { input.AddListener(listener); }
};

// ---------------------------------------------------------------- delivery

TEST(GestureDelivery, ListenersHearGesturesInAscendingOrder) {
    Lines journal;
    GestureInput input;
    Recorder late(&journal, "late", 5);
    Recorder firstZero(&journal, "zeroA", 0);
    Recorder early(&journal, "early", -1);
    Recorder secondZero(&journal, "zeroB", 0);
    // Registered as 5, 0, -1, 0, so the expected order comes from sorting and not from the calls.
    for (Recorder* r : {&late, &firstZero, &early, &secondZero}) input.AddListener(*r);
    input.PointerDown({10, 10}, 0.0);
    EXPECT_EQ(journal, (Lines{"early.Down", "zeroA.Down", "zeroB.Down", "late.Down"}))
        << "equal orders keep the order of registration";
}

TEST(GestureDelivery, AListenerThatDeclinesIsSkippedAndTheOthersStillHear) {
    Lines journal;
    GestureInput input;
    Recorder first(&journal, "first", 0);
    Recorder picky(&journal, "picky", 1);
    Recorder last(&journal, "last", 2);
    // Declines the press alone. The filter is asked per gesture, so the same listener still gets
    // the release.
    picky.accept = [](const GestureInfo& info) { return info.type != GestureType::Down; };
    for (Recorder* r : {&first, &picky, &last}) input.AddListener(*r);
    input.PointerDown({10, 10}, 0.0);
    input.PointerUp({10, 10}, 0.1);
    EXPECT_EQ(journal, (Lines{"first.Down", "last.Down", "first.Up", "picky.Up", "last.Up"}));
}

TEST(GestureDelivery, AListenerLeavesWhenItIsDestroyed) {
    Lines journal;
    GestureInput input;
    auto gone = std::make_unique<Recorder>(&journal, "gone");
    Recorder stays(&journal, "stays");
    input.AddListener(*gone);
    input.AddListener(stays);
    input.AddListener(stays);  // twice: still one registration
    EXPECT_EQ(input.ListenerCount(), 2u);
    // Destroying the listener is enough to unregister it; RemoveListener isn't called for this
    // one.
    gone.reset();
    EXPECT_EQ(input.ListenerCount(), 1u);
    input.PointerDown({0, 0}, 0.0);
    EXPECT_EQ(journal, (Lines{"stays.Down"}));
    input.RemoveListener(stays);
    EXPECT_FALSE(stays.IsRegistered());
    input.PointerUp({0, 0}, 0.1);
    EXPECT_EQ(journal, (Lines{"stays.Down"}));
}

TEST(GestureDelivery, AListenerDestroyedByAnEarlierOneDuringAGestureIsNotCalled) {
    Lines journal;
    GestureInput input;
    Recorder first(&journal, "first", 0);
    auto victim = std::make_unique<Recorder>(&journal, "victim", 1);
    Recorder newcomer(&journal, "newcomer", 2);
    // Changes the listeners in the middle of a delivery: the one that is due next disappears, and
    // one whose order 2 would come later is added but must wait for the next gesture.
    first.onGesture = [&] {
        victim.reset();
        input.AddListener(newcomer);
    };
    input.AddListener(first);
    input.AddListener(*victim);
    input.PointerDown({0, 0}, 0.0);
    EXPECT_EQ(journal, (Lines{"first.Down"})) << "one added during the gesture hears from the next one";
    first.onGesture = nullptr;
    input.PointerUp({0, 0}, 0.1);
    EXPECT_EQ(journal, (Lines{"first.Down", "first.Up", "newcomer.Up"}));
}

TEST(GestureDelivery, AManagerThatGoesFirstLeavesItsListenersUnregistered) {
    Lines journal;
    Recorder listener(&journal, "l");
    {
        // The reverse of the usual lifetime: the input dies at the end of this block, and the
        // listener must not still count as registered with it.
        GestureInput input;
        input.AddListener(listener);
        EXPECT_TRUE(listener.IsRegistered());
    }
    EXPECT_FALSE(listener.IsRegistered());
}

TEST(GestureDelivery, ACopiedListenerStartsUnregistered) {
    Lines journal;
    GestureInput input;
    Recorder original(&journal, "l");
    input.AddListener(original);
    // Copies the recorder's own fields but not the registration, so the count stays at one.
    Recorder copy = original;
    EXPECT_TRUE(original.IsRegistered());
    EXPECT_FALSE(copy.IsRegistered());
    EXPECT_EQ(input.ListenerCount(), 1u);
}

// ---------------------------------------------------------------- recognition

TEST(GestureRecognition, ATapIsDownThenUp) {
    Pointer p;
    p.input.PointerDown({100, 200}, 1.0);
    p.input.PointerMove({104, 203}, 1.05);  // within the drag threshold
    p.input.PointerUp({104, 203}, 1.1);
    EXPECT_EQ(p.journal, (Lines{"l.Down", "l.Up"}));
    ASSERT_EQ(p.listener.seen.size(), 2u);
    EXPECT_EQ(p.listener.seen[0].screenPosition, (Vec2{100, 200}));
    EXPECT_EQ(p.listener.seen[1].startPosition, (Vec2{100, 200}));
    EXPECT_FALSE(p.listener.seen[1].isDragging);
    EXPECT_DOUBLE_EQ(p.listener.seen[1].startTimeSeconds, 1.0);
}

TEST(GestureRecognition, MovingPastTheThresholdDrags) {
    Pointer p;
    p.input.PointerDown({100, 100}, 0.0);
    // Eight pixels isn't yet past the threshold, so no gesture is sent, but the position is
    // remembered: the first drag's delta is 112 - 108 = 4, not 12.
    p.input.PointerMove({108, 100}, 0.1);
    p.input.PointerMove({112, 100}, 0.2);  // 12 px from the press: the first drag
    p.input.PointerMove({110, 130}, 0.3);
    p.input.PointerMove({100, 105}, 0.4);  // back near the start: still dragging
    p.input.PointerUp({100, 105}, 0.9);
    EXPECT_EQ(p.journal, (Lines{"l.Down", "l.Drag", "l.Drag", "l.Drag", "l.Up"}));
    ASSERT_EQ(p.listener.seen.size(), 5u);
    EXPECT_EQ(p.listener.seen[1].deltaPosition, (Vec2{4, 0}));
    EXPECT_EQ(p.listener.seen[2].deltaPosition, (Vec2{-2, 30}));
    // Dragging sticks until the release, though the pointer ended 5 pixels from the press.
    EXPECT_TRUE(p.listener.seen[4].isDragging);
}

TEST(GestureRecognition, ThresholdsCanBeSet) {
    Pointer p;
    // Raises the threshold above the first move, so 40 pixels stays silent and 60 gives the one
    // drag.
    p.input.Settings().dragThresholdPixels = 50;
    p.input.PointerDown({0, 0}, 0.0);
    p.input.PointerMove({40, 0}, 0.1);
    p.input.PointerMove({60, 0}, 0.2);
    EXPECT_EQ(p.journal, (Lines{"l.Down", "l.Drag"}));
}

TEST(GestureRecognition, AFastReleaseIsAFlickAfterTheUp) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vec2, double>> moves;  // after a press at (0, 0) at time 0
        std::pair<Vec2, double> release;
        bool flick;
    };
    // A flick needs both speed and distance. The slow drag goes 90 pixels in 0.6 s, or 150 pixels
    // per second; the tiny one is faster at 300 but travels just 6 pixels.
    const Case cases[] = {
        {"fast swipe", {{{40, 0}, 0.02}, {{120, 0}, 0.06}}, {{200, 0}, 0.1}, true},
        {"fast vertical swipe", {{{0, -60}, 0.03}}, {{0, -180}, 0.09}, true},
        {"slow drag", {{{30, 0}, 0.2}, {{60, 0}, 0.4}}, {{90, 0}, 0.6}, false},
        // Fast at first, then held still past the window before lifting.
        {"fast, then held", {{{200, 0}, 0.05}}, {{200, 0}, 0.5}, false},
        {"fast but tiny: a tap", {{{4, 0}, 0.01}}, {{6, 0}, 0.02}, false},
        // Never reported as a move, but released far away quickly.
        {"release far away without moves", {}, {{150, 0}, 0.05}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer p;
        p.input.PointerDown({0, 0}, 0.0);
        for (const auto& [position, time] : c.moves) p.input.PointerMove(position, time);
        // Drops the press and any drags, so the comparison below sees just what the release sends.
        p.journal.clear();
        p.input.PointerUp(c.release.first, c.release.second);
        EXPECT_EQ(p.journal, c.flick ? (Lines{"l.Up", "l.Flick"}) : (Lines{"l.Up"}));
    }
}

TEST(GestureRecognition, AFlickCarriesItsSpeed) {
    Pointer p;
    p.input.PointerDown({0, 0}, 0.0);
    p.input.PointerMove({100, 0}, 0.05);
    p.input.PointerUp({200, 0}, 0.1);
    ASSERT_EQ(p.listener.seen.back().type, GestureType::Flick);
    // 200 pixels in 0.1 s is 2000 pixels per second. Both halves run at the same speed, so the
    // result doesn't depend on how much of the path is measured.
    EXPECT_NEAR(p.listener.seen.back().velocity.x, 2000.0f, 1.0f);
    EXPECT_NEAR(p.listener.seen.back().velocity.y, 0.0f, 1e-3f);
}

TEST(GestureRecognition, ReportsWithoutAPressAreIgnored) {
    Pointer p;
    p.input.PointerMove({50, 50}, 0.0);
    p.input.PointerUp({50, 50}, 0.1);
    EXPECT_TRUE(p.journal.empty());
    EXPECT_FALSE(p.input.IsPointerDown());
}

TEST(GestureRecognition, ASecondPressEndsTheFirstWithoutAFlick) {
    Pointer p;
    p.input.PointerDown({0, 0}, 0.0);
    p.input.PointerMove({150, 0}, 0.05);
    // No release came for the first press, so the input sends an Up at the last known point, (150,
    // 0). The same 150 pixels in 0.05 s make a flick when the pointer is released, but not here.
    p.input.PointerDown({300, 300}, 0.06);
    EXPECT_EQ(p.journal, (Lines{"l.Down", "l.Drag", "l.Up", "l.Down"}));
    EXPECT_EQ(p.listener.seen[2].screenPosition, (Vec2{150, 0}));
    EXPECT_EQ(p.listener.seen[3].startPosition, (Vec2{300, 300}));
}

TEST(GestureRecognition, CancelEndsThePressAtTheLastPosition) {
    Pointer p;
    p.input.PointerDown({0, 0}, 0.0);
    p.input.PointerMove({150, 0}, 0.05);
    p.input.Cancel();
    // With no press left, the second call sends nothing.
    p.input.Cancel();
    EXPECT_EQ(p.journal, (Lines{"l.Down", "l.Drag", "l.Up"}));
    EXPECT_EQ(p.listener.seen.back().screenPosition, (Vec2{150, 0}));
    EXPECT_FALSE(p.input.IsPointerDown());
}

}  // namespace
