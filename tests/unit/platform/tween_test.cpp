/*
 * Runs tweens on a real Engine, one fixed 1/60 s frame at a time, and checks which frame each
 * callback came on and which value it carried. Most tests create a node, start tweens on it with
 * options built by Linear and Traced, step the frames, then compare the Trace or the node's
 * transform. Frame numbers are the clock: a one-second tween started before the first step ends on
 * frame 60, and one started during frame n ends on frame n + 60. Intermediate values get a
 * tolerance, while end values are largely compared exactly, because the last step must deliver the
 * target itself.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

using engine::Ease;
using engine::Engine;
using engine::Node;
using engine::TweenAxes;
using engine::TweenId;
using engine::TweenLoop;
using engine::TweenOptions;
using engine::Vec3;

namespace {

constexpr float kTol = 1e-5f;

// What a tween's callbacks saw, with the frame each call came on.
struct Trace {
    // Grows in step with values: entry i of both vectors comes from the same onUpdate call, and
    // ValueOnFrame depends on that pairing.
    std::vector<std::uint64_t> updateFrames;
    std::vector<float> values;
    std::vector<std::uint64_t> completeFrames;

    // Returns the value of the first update on that frame. With no update there the result is NaN,
    // which fails EXPECT_EQ as well as EXPECT_NEAR, so a missing callback cannot pass for a right
    // value.
    float ValueOnFrame(std::uint64_t frame) const {
        for (std::size_t i = 0; i < updateFrames.size(); ++i) {
            if (updateFrames[i] == frame) return values[i];
        }
        return NAN;
    }
};

// Takes the options by value, so a caller can pass one set several times with different traces.
// Callbacks already set in them are overwritten. The new ones hold references, so the engine and
// the trace have to be alive whenever a frame runs.
TweenOptions Traced(Engine& engine, Trace& trace, TweenOptions options = {}) {
    options.onUpdate = [&engine, &trace](float value) {
        // FrameCount read inside a callback gives the frame in progress, so the first step after a
        // fresh start is recorded as frame 1.
        trace.updateFrames.push_back(engine.FrameCount());
        trace.values.push_back(value);
    };
    options.onComplete = [&engine, &trace] { trace.completeFrames.push_back(engine.FrameCount()); };
    return options;
}

// Without an ease curve the value is simply elapsed time over length, so expected numbers can be
// worked out by hand: 0 to 1 over one second gives 30 / 60 = 0.5 on frame 30. The ease has to be
// set because the default is OutExpo.
TweenOptions Linear(float seconds = 1.0f) {
    TweenOptions options;
    options.timeSeconds = seconds;
    options.ease = Ease::Linear;
    return options;
}

// Runs a hook in its Update, to start tweens in the middle of a frame.
class UpdateHook final : public engine::ComponentOf<UpdateHook> {
public:
    std::function<void()> hook;
    void Update() override {
        // The check is needed because calling an empty std::function throws, and the tests fill in
        // the hook after adding the component. It runs every frame, so a hook that should act once
        // has to test FrameCount itself.
        if (hook) hook();
    }
};

// Compares axis by axis so that a failure names the axis that is off. A tolerance of 0 demands
// equal values.
void ExpectVec(Vec3 actual, Vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// ---------------------------------------------------------------- curves and timing

TEST(TweenEase, CurvesMatchTheirFormulasAndEndExactly) {
    struct Case {
        Ease ease;
        // Rows can be checked against each other when one is added. An Out curve mirrors its In
        // curve: OutQuad at 0.25 is 1 - InQuad at 0.75 = 1 - 0.5625 = 0.4375. An InOut curve
        // mirrors itself, so its quarter values add up to 1, as in 0.015625 + 0.984375.
        float atQuarter, atHalf, atThreeQuarters;
    };
    // Reference values worked out from the formulas in docs/tweens.md.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::OutExpo, 0.8232233f, 0.96875f, 0.9944757f},
        {Ease::InExpo, 0.0055243f, 0.03125f, 0.1767767f},
        {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
        {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
        {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EaseName(c.ease));
        // Both ends are compared exactly because the bare exponential formulas miss them: 2^(10p -
        // 10) gives about 0.00098 at p = 0, and 1 - 2^(-10p) gives about 0.99902 at p = 1.
        EXPECT_EQ(engine::EaseFraction(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(engine::EaseFraction(c.ease, 0.25f), c.atQuarter, 1e-6f);
        EXPECT_NEAR(engine::EaseFraction(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_NEAR(engine::EaseFraction(c.ease, 0.75f), c.atThreeQuarters, 1e-6f);
        EXPECT_EQ(engine::EaseFraction(c.ease, 1.0f), 1.0f) << "the exponential curves need an explicit end";
        // Fractions outside 0 to 1 are held at the nearer end, so a step that overshoots the
        // length cannot overshoot the target.
        EXPECT_EQ(engine::EaseFraction(c.ease, 1.5f), 1.0f);
        EXPECT_EQ(engine::EaseFraction(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::FindEase(engine::EaseName(c.ease)), c.ease) << "names round-trip";
    }
    // An unknown name gives an empty optional, not a default curve, which leaves the choice of a
    // fallback to the caller.
    EXPECT_FALSE(engine::FindEase("easeOutBounce").has_value());
}

TEST(TweenValue, FollowsTheCurveAtKnownFrames) {
    struct Case {
        const char* name;
        Ease ease;
        // For the ease-out rows the value is 1 - 2^(-10p): frame 6 has p = 0.1 and gives 1 - 2^-1
        // = 0.5, and frame 12 gives 1 - 2^-2 = 0.75.
        std::uint64_t frame;
        float value;
    };
    // A 1-second tween from 0 to 1 at the fixed 1/60 s frame: p = frame / 60.
    const Case cases[] = {
        {"linear, first frame", Ease::Linear, 1, 0.0166667f},
        {"linear, tenth", Ease::Linear, 6, 0.1f},
        {"linear, half", Ease::Linear, 30, 0.5f},
        {"linear, last but one", Ease::Linear, 59, 0.9833333f},
        {"ease-out, first frame", Ease::OutExpo, 1, 0.1091013f},
        {"ease-out, tenth (half way)", Ease::OutExpo, 6, 0.5f},
        {"ease-out, fifth", Ease::OutExpo, 12, 0.75f},
        {"ease-out, half", Ease::OutExpo, 30, 0.96875f},
        {"ease-out, three quarters", Ease::OutExpo, 45, 0.9944757f},
        {"ease-out, last but one", Ease::OutExpo, 59, 0.9989038f},
        {"ease-out, last", Ease::OutExpo, 60, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for every row restarts the frame count, which the frame numbers in the
        // table rely on.
        Engine engine;
        Node* node = engine.CreateNode("A");
        Trace trace;
        TweenOptions options;
        options.ease = c.ease;
        engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, trace, options));
        engine.RunFrames(70);
        EXPECT_NEAR(trace.ValueOnFrame(c.frame), c.value, 1e-6f);
    }
}

TEST(TweenValue, DefaultsToOneSecondOfExponentialEaseOut) {
    // Several tests below start tweens without setting a time and expect them to end on frame 60,
    // so a change to these defaults moves their expected frames too.
    TweenOptions defaults;
    EXPECT_EQ(defaults.timeSeconds, 1.0f);
    EXPECT_EQ(defaults.delaySeconds, 0.0f);
    EXPECT_EQ(defaults.ease, Ease::OutExpo);
    EXPECT_EQ(defaults.loop, TweenLoop::None);
}

TEST(TweenValue, CompletesOnFrameSixtyExactlyAtTheTargetValue) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    Trace trace;
    // Values that float sums round badly: the last step must hand over the target itself.
    engine::TweenValue(*node, 0.1f, 0.7f, Traced(engine, trace));
    // Stops one frame short, to show that the tween is still counted and has not completed early.
    engine.RunFrames(59);
    EXPECT_TRUE(trace.completeFrames.empty());
    EXPECT_EQ(engine::CountTweens(*node), 1u);
    engine.Step();
    ASSERT_EQ(trace.completeFrames, (std::vector<std::uint64_t>{60}));
    ASSERT_EQ(trace.values.size(), 60u) << "one update per frame, the last one included";
    EXPECT_EQ(trace.values.back(), 0.7f);
    EXPECT_EQ(engine::CountTweens(*node), 0u);
    // The extra frames show that a finished tween neither updates nor completes a second time.
    engine.RunFrames(10);
    EXPECT_EQ(trace.values.size(), 60u);
    EXPECT_EQ(trace.completeFrames.size(), 1u);
}

TEST(TweenValue, DelayComesBeforeTheFirstStep) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    Trace trace;
    TweenOptions options = Linear();
    // Half a second is 30 frames. They bring no onUpdate call, and nothing of frame 30 carries
    // over into the tween, so it steps on frames 31 to 90 and its first value is 1 / 60.
    options.delaySeconds = 0.5f;
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, trace, options));
    engine.RunFrames(100);
    // Stops the test here if no update came, since front() on an empty vector is undefined.
    ASSERT_FALSE(trace.updateFrames.empty());
    EXPECT_EQ(trace.updateFrames.front(), 31u) << "frame 30 uses up the delay";
    EXPECT_NEAR(trace.values.front(), 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(trace.completeFrames, (std::vector<std::uint64_t>{90}));
    EXPECT_EQ(trace.values.back(), 1.0f);
}

TEST(TweenValue, FollowsTheTimeScale) {
    Engine engine;
    // At half speed a 1/60 s frame advances the tween by 1/120 s, so one second of tween time
    // takes 120 frames.
    engine.Time().SetTimeScale(0.5f);
    Node* node = engine.CreateNode("A");
    Trace trace;
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, trace, Linear()));
    engine.RunFrames(130);
    EXPECT_EQ(trace.completeFrames, (std::vector<std::uint64_t>{120}));
}

TEST(TweenValue, StartedDuringAFrameIsFirstAdvancedInTheNextFrame) {
    // The same rule as timed routines: a tween and a DelayMethod of the same length that start
    // together end on the same frame, whatever phase of the frame started them.
    Engine engine;
    Node* node = engine.CreateNode("A");
    auto* hook = node->AddComponent<UpdateHook>();
    Trace fromUpdate;
    hook->hook = [&] {
        // The tween phase of frame 5 is still to come when this hook runs. If the new tween were
        // stepped in it, the end would fall on frame 64 and not on 65.
        if (engine.FrameCount() == 5) engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, fromUpdate, Linear()));
    };
    Trace chained;
    TweenOptions first = Linear();
    // This start happens while the tweens are being stepped. The new tween must wait for frame 61
    // even so, which puts its end on frame 60 + 60 = 120.
    first.onComplete = [&] { engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, chained, Linear())); };
    engine::TweenValue(*node, 0.0f, 1.0f, std::move(first));
    engine.RunFrames(130);

    ASSERT_FALSE(fromUpdate.updateFrames.empty());
    EXPECT_EQ(fromUpdate.updateFrames.front(), 6u);
    EXPECT_EQ(fromUpdate.completeFrames, (std::vector<std::uint64_t>{65}));
    ASSERT_FALSE(chained.updateFrames.empty());
    EXPECT_EQ(chained.updateFrames.front(), 61u) << "started in the tween phase of frame 60";
    EXPECT_EQ(chained.completeFrames, (std::vector<std::uint64_t>{120}));
}

TEST(TweenValue, LoopTypesRepeatAndRunBack) {
    struct Case {
        const char* name;
        TweenLoop loop;
        // On frame 90 both kinds read 0.5, one on the way up and the other on the way down, so it
        // is frame 120 that tells them apart.
        float atFrame90, atFrame120;
    };
    const Case cases[] = {
        {"loop starts again from the start", TweenLoop::Loop, 0.5f, 1.0f},
        {"ping-pong runs back", TweenLoop::PingPong, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* node = engine.CreateNode("A");
        Trace trace;
        TweenOptions options = Linear();
        options.loop = c.loop;
        engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, trace, options));
        engine.RunFrames(120);
        // The frame that ends a pass reports the end value, not the start of the next pass. No
        // frame is lost in between, so the second pass ends on frame 120 exactly.
        EXPECT_EQ(trace.ValueOnFrame(60), 1.0f);
        EXPECT_NEAR(trace.ValueOnFrame(90), c.atFrame90, 1e-5f);
        EXPECT_EQ(trace.ValueOnFrame(120), c.atFrame120);
        EXPECT_EQ(trace.completeFrames, (std::vector<std::uint64_t>{60, 120})) << "onComplete ends every pass";
        EXPECT_EQ(engine::CountTweens(*node), 1u) << "a looping tween runs until stopped";
    }
}

TEST(TweenValue, BadTimesAreReplacedByZeroWithALogLine) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    engine::LogCapture log;
    Trace trace;
    TweenOptions options;
    options.timeSeconds = -1.0f;
    engine::TweenValue(*node, 0.0f, 3.0f, Traced(engine, trace, options));
    // The line is looked for before any step, so the time has to be checked when the tween starts,
    // not when it is first advanced.
    EXPECT_TRUE(log.Contains("Tween: [A] time -1.000000 s is not valid; 0 s used")) << log.Joined();
    // Elapsed time over a length of zero has no usable fraction. The tween must count as finished
    // at once, handing over the target and completing in the same step.
    engine.Step();
    EXPECT_EQ(trace.values, (std::vector<float>{3.0f})) << "a zero-length tween ends on its first step";
    EXPECT_EQ(trace.completeFrames, (std::vector<std::uint64_t>{1}));
}

// ---------------------------------------------------------------- move, scale, rotate

TEST(TweenTransform, ChangesOnlyTheNamedAxis) {
    struct Case {
        const char* name;
        // MoveTo, ScaleTo and RotateTo share this signature, so a plain function pointer lets one
        // table cover all three. The readers are lambdas without captures, which convert to
        // function pointers as well.
        TweenId (*start)(Node&, TweenAxes, TweenOptions);
        Vec3 (*read)(const Node&);
        TweenAxes target;
        // Axes that the target leaves unset keep their starting values in both columns. For move
        // x, half way from 1 to 5 is 3, while y and z stay at 2 and 3.
        Vec3 atHalf, atEnd;
    };
    // The node starts at position (1, 2, 3), scale 1 and no rotation.
    const Case cases[] = {
        {"move x", engine::MoveTo, [](const Node& n) { return n.Position(); }, {.x = 5.0f}, {3, 2, 3}, {5, 2, 3}},
        {"scale y", engine::ScaleTo, [](const Node& n) { return n.LocalScale(); }, {.y = 3.0f}, {1, 2, 1}, {1, 3, 1}},
        {"rotate z", engine::RotateTo, [](const Node& n) { return Vec3{0, 0, n.Rotation()}; }, {.z = 90.0f}, {0, 0, 45}, {0, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* node = engine.CreateNode("A");
        node->SetLocalPosition({1, 2, 3});
        // The options have to be written out here, because default arguments are not available in
        // a call through a function pointer.
        c.start(*node, c.target, Linear());
        engine.RunFrames(30);
        ExpectVec(c.read(*node), c.atHalf, 1e-4f);
        engine.RunFrames(30);
        EXPECT_EQ(c.read(*node), c.atEnd) << "the last step writes the target exactly";
    }
}

TEST(TweenTransform, WorldOrLocalSpaceUnderAMovedParent) {
    struct Case {
        const char* name;
        bool isLocal;
        // The way back from world to local: a world x of 4 is a local x of (4 - 10) / 2 = -3. The
        // y axis is not driven and stays at local 1, which is world 1 + 1 * 2 = 3.
        Vec3 world, local;
    };
    // Parent at (10, 1, 0) scaled by 2: a local x of 4 is a world x of 18.
    const Case cases[] = {
        {"world space by default", false, {4, 3, 0}, {-3, 1, 0}},
        {"local space on request", true, {18, 3, 0}, {4, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* parent = engine.CreateNode("Parent");
        parent->SetLocalPosition({10, 1, 0});
        parent->SetLocalScale({2, 2, 1});
        Node* child = engine.CreateNode("Child", parent);
        child->SetLocalPosition({1, 1, 0});
        TweenOptions options;
        options.isLocal = c.isLocal;
        // The target is 4 in both rows, so isLocal alone decides whether the child ends at world x
        // 4 or at world x 18.
        engine::MoveTo(*child, {.x = 4.0f}, options);
        engine.RunFrames(60);
        ExpectVec(child->Position(), c.world, 1e-4f);
        ExpectVec(child->LocalPosition(), c.local, 1e-4f);
    }
}

TEST(TweenTransform, RotationGoesTheShortWayAndEndsOnTheAngleAskedFor) {
    struct Case {
        const char* name;
        float from, to;
        // Angles are not wrapped while the tween runs. From 350 to 10 the short way is +20, so
        // half way reads 360, not 0. From 10 to 350 it is -20, so half way reads 0. At exactly
        // half a turn both ways are equally long, and the positive one is taken.
        float atHalf;  // linear, frame 30
    };
    const Case cases[] = {
        {"across zero upwards", 350, 10, 360},
        {"across zero downwards", 10, 350, 0},
        {"back to rest from a large angle", 330, 0, 345},
        {"plain quarter turn", 0, -90, -45},
        {"half a turn goes counter-clockwise", 0, 180, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* node = engine.CreateNode("A");
        node->SetLocalRotation(c.from);
        engine::RotateTo(*node, {.z = c.to}, Linear());
        engine.RunFrames(30);
        EXPECT_NEAR(node->LocalRotation(), c.atHalf, 1e-3f);
        engine.RunFrames(30);
        // Adding up the turn would leave 350 + 20 = 370 in the first row. The last step has to
        // store the angle asked for, so the node reads 10.
        EXPECT_EQ(node->LocalRotation(), c.to);
    }
}

TEST(TweenTransform, LocalRotationIgnoresTheParentsTurn) {
    Engine engine;
    Node* parent = engine.CreateNode("Parent");
    // With the parent turned by 30, a world target of 90 leaves the first child at a local angle
    // of 60. A local target of 90 takes the second child to a world angle of 120.
    parent->SetLocalRotation(30);
    Node* world = engine.CreateNode("World", parent);
    Node* local = engine.CreateNode("Local", parent);
    engine::RotateTo(*world, {.z = 90.0f});
    TweenOptions options;
    options.isLocal = true;
    engine::RotateTo(*local, {.z = 90.0f}, options);
    engine.RunFrames(60);
    EXPECT_NEAR(world->Rotation(), 90.0f, 1e-4f);
    EXPECT_NEAR(local->LocalRotation(), 90.0f, 1e-4f);
    EXPECT_NEAR(local->Rotation(), 120.0f, 1e-4f);
}

TEST(TweenTransform, RotationAboutXOrYIsIgnoredWithALogLine) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    engine::LogCapture log;
    Trace trace;
    // The target has no z, so the tween has nothing to write to the node. It is started all the
    // same, so code that waits for onComplete is not left hanging.
    engine::RotateTo(*node, {.x = 45.0f}, Traced(engine, trace));
    EXPECT_TRUE(log.Contains("Tween: [A] nodes turn about z only; the x and y angles are ignored")) << log.Joined();
    engine.RunFrames(60);
    EXPECT_EQ(node->Rotation(), 0.0f);
    EXPECT_EQ(trace.completeFrames, (std::vector<std::uint64_t>{60})) << "the timing and callbacks still run";
}

TEST(TweenTransform, MoveByAndMoveFrom) {
    Engine engine;
    Node* byNode = engine.CreateNode("By");
    byNode->SetLocalPosition({1, 1, 0});
    TweenOptions delayed;
    delayed.delaySeconds = 0.5f;
    engine::MoveBy(*byNode, {.y = 2.0f}, delayed);
    Node* fromNode = engine.CreateNode("From");
    fromNode->SetLocalPosition({1, 1, 0});
    // MoveFrom keeps the present position as its target and puts the node at the given one before
    // any frame runs, here from x = 1 to x = -4 and then back to 1.
    engine::MoveFrom(*fromNode, {.x = -4.0f}, Linear());
    EXPECT_EQ(fromNode->Position(), (Vec3{-4, 1, 0})) << "MoveFrom jumps at once";

    engine.RunFrames(20);
    byNode->SetLocalPosition({1, 5, 0});  // the distance counts from where the delay ends
    // Frame 30 uses up the delay, so the base of the move is y = 5 and the end is 5 + 2 = 7. A
    // base read when MoveBy was called would give 1 + 2 = 3.
    engine.RunFrames(10);
    engine.RunFrames(60);
    EXPECT_EQ(byNode->Position(), (Vec3{1, 7, 0}));
    EXPECT_EQ(fromNode->Position(), (Vec3{1, 1, 0}));
}

TEST(TweenTransform, NewerTweenTakesOverTheAxesItDrives) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    Trace first;
    // This tween and the next one run side by side on the same node, since one drives x and the
    // other y. A takeover is decided per axis, not per node.
    engine::MoveTo(*node, {.x = 10.0f}, Traced(engine, first, Linear()));
    Trace sideways;
    engine::MoveTo(*node, {.y = 4.0f}, Traced(engine, sideways, Linear()));
    engine.RunFrames(30);
    Trace second;
    engine::MoveTo(*node, {.x = -2.0f}, Traced(engine, second, Linear()));
    engine.RunFrames(60);

    // Frame 31 steps the older tween before the newer one begins and takes x over.
    EXPECT_EQ(first.updateFrames.size(), 31u) << "stopped when the newer x tween began";
    // Being taken over counts as a stop, not as an end, so the older tween gets no onComplete
    // call.
    EXPECT_TRUE(first.completeFrames.empty());
    EXPECT_EQ(sideways.completeFrames, (std::vector<std::uint64_t>{60})) << "y was not taken over";
    EXPECT_EQ(second.completeFrames, (std::vector<std::uint64_t>{90}));
    EXPECT_EQ(node->Position(), (Vec3{-2, 4, 0}));
}

TEST(TweenTransform, AxisNamesFromSettings) {
    EXPECT_EQ(TweenAxes::FromName("y", 2.0f)->y, 2.0f);
    // An axis that was not named is empty, not zero. A zero would be a target like any other and
    // would pull the node there.
    EXPECT_FALSE(TweenAxes::FromName("y", 2.0f)->x.has_value());
    engine::LogCapture log;
    EXPECT_FALSE(TweenAxes::FromName("w", 1.0f).has_value());
    EXPECT_TRUE(log.Contains("Tween: [w] is not an axis name; expected x, y or z")) << log.Joined();
}

// ---------------------------------------------------------------- shake

std::vector<Vec3> RecordShake(Vec3 amount, std::uint32_t seed, Vec3 start = {2, 3, 4}) {
    // Gives the node's offset from its start after each step, with entry 0 belonging to frame 1.
    // Each call has its own engine, so two recordings with the same amount and start differ by the
    // seed alone.
    Engine engine;
    Node* node = engine.CreateNode("A");
    node->SetLocalPosition(start);
    std::vector<Vec3> offsets;
    TweenOptions options;
    // The shake takes 18 frames. The 12 frames left of the 30 show that it has ended and that the
    // node stays put.
    options.timeSeconds = 0.3f;
    options.shakeSeed = seed;
    // The argument is ignored and the node is read directly. That works because the position is
    // written before onUpdate is called; otherwise the first offset would be zero and not the full
    // amount.
    options.onUpdate = [&](float) { offsets.push_back(node->Position() - start); };
    engine::ShakePosition(*node, amount, options);
    engine.RunFrames(30);
    EXPECT_EQ(node->Position(), start) << "back at the start after the shake";
    EXPECT_EQ(engine::CountTweens(*node), 0u);
    return offsets;
}

TEST(TweenShake, ImpactFirstThenFallingRandomOffsetsThenBackAtTheStart) {
    const Vec3 amount{0.3f, 0.1f, 0.0f};
    const std::vector<Vec3> offsets = RecordShake(amount, 1);
    ASSERT_EQ(offsets.size(), 18u) << "0.3 s at 60 frames a second";
    // The first step is not random: it shows the full amount on both axes. That is above the
    // falloff limit for frame 1, which is 17 / 18 of the amount, and so the loop below starts at
    // index 1.
    ExpectVec(offsets.front(), amount, 1e-6f);
    bool movedBothWays = false;
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        SCOPED_TRACE(i);
        // Entry i comes from frame i + 1 of 18. For i = 1 the limit is 1 - 2 / 18 = 0.889 of the
        // amount, so x stays within 0.267, and for i = 17 it is zero.
        const float falloff = 1.0f - static_cast<float>(i + 1) / 18.0f;
        EXPECT_LE(std::fabs(offsets[i].x), amount.x * falloff + 1e-5f);
        EXPECT_LE(std::fabs(offsets[i].y), amount.y * falloff + 1e-5f);
        EXPECT_EQ(offsets[i].z, 0.0f) << "an axis without amount is untouched";
        // The first offset was +0.3 in x, so one negative x later on is enough to show movement to
        // both sides.
        if (offsets[i].x < 0) movedBothWays = true;
    }
    EXPECT_TRUE(movedBothWays);
    ExpectVec(offsets.back(), {}, 0.0f);
}

TEST(TweenShake, TheSeedNamesTheShake) {
    const Vec3 amount{0.2f, 0.2f, 0.0f};
    const std::vector<Vec3> a = RecordShake(amount, 7);
    const std::vector<Vec3> b = RecordShake(amount, 7);
    const std::vector<Vec3> c = RecordShake(amount, 8);
    // The loop below indexes all three recordings by the size of the first, so unequal sizes have
    // to end the test here.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    int differences = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]);
        differences += a[i] == c[i] ? 0 : 1;
    }
    // The first offset is the full amount and the last is zero, which leaves about 16 of the 18
    // free to depend on the seed. More than 10 must differ, with some room for chance matches.
    EXPECT_GT(differences, 10);
}

TEST(TweenShake, StoppedOrReplacedShakePutsTheNodeBack) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    node->SetLocalPosition({1, 1, 0});
    TweenOptions options;
    options.name = "shake";
    engine::ShakePosition(*node, {0.5f, 0.5f, 0}, options);
    engine.RunFrames(3);
    EXPECT_NE(node->Position(), (Vec3{1, 1, 0}));
    // A second shake while the first runs must not take the shaken position as its rest.
    engine::ShakePosition(*node, {0.5f, 0.5f, 0}, options);
    engine.RunFrames(3);
    EXPECT_EQ(engine::CountTweens(*node), 1u);
    engine::StopTween(*node, "shake");
    // No frame runs between the stop and this check, so StopTween itself has to put the node back.
    // The expected place is the rest position from before the first shake.
    EXPECT_EQ(node->Position(), (Vec3{1, 1, 0}));
}

// ---------------------------------------------------------------- lifetime, pause, stop

TEST(TweenLifetime, DestroyingTheNodeEndsItsTweensWithoutCallbacks) {
    struct Case {
        const char* name;
        bool destroyParent;
    };
    const Case cases[] = {{"the node itself", false}, {"its parent", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        // The hook sits on a node of its own, so that it outlives the nodes it destroys.
        Node* driver = engine.CreateNode("Driver");
        auto* hook = driver->AddComponent<UpdateHook>();
        // Taken with the driver in place but before the parent and its child exist. Destroying the
        // parent must bring the count back to this number, and destroying the child alone leaves
        // one more.
        const std::uint32_t liveBefore = engine::LiveObjectCount();
        Node* parent = engine.CreateNode("Parent");
        Node* node = engine.CreateNode("A", parent);
        // Requested in the middle of frame 11, before the tween phase: no callback that frame.
        hook->hook = [&] {
            if (engine.FrameCount() == 11) (c.destroyParent ? parent : node)->Destroy();
        };
        // Both callbacks hold a copy of this pointer, so its use count falls back to 1 once the
        // engine has let go of both.
        auto token = std::make_shared<int>(0);
        int calls = 0;
        TweenOptions options;
        options.onUpdate = [&calls, token](float) { ++calls; };
        // The large step keeps the two callbacks apart in one counter: ten updates give 10, and an
        // unwanted completion would show as 1010.
        options.onComplete = [&calls, token] { calls += 1000; };
        // Moved, because callbacks left behind in the local options would keep their copies of the
        // token and spoil the use count.
        engine::TweenValue(*node, 0.0f, 1.0f, std::move(options));
        engine.RunFrames(70);
        EXPECT_EQ(calls, 10);
        EXPECT_EQ(token.use_count(), 1) << "the callbacks were released with the node";
        EXPECT_EQ(engine::LiveObjectCount(), liveBefore + (c.destroyParent ? 0u : 1u)) << "only the parent may remain";
    }
}

TEST(TweenLifetime, StartingOnANodeBeingDestroyedIsRefused) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    // Destroy marks the node and leaves it readable for now, so the checks below can still use the
    // pointer.
    node->Destroy();
    engine::LogCapture log;
    EXPECT_EQ(engine::MoveFrom(*node, {.x = 3.0f}), 0u);
    EXPECT_EQ(engine::TweenValue(*node, 0.0f, 1.0f), 0u);
    // An accepted MoveFrom would have put the node at x = 3 at once, so this shows that the
    // refusal comes before the jump. The id 0 stands for a tween that was not started.
    EXPECT_EQ(node->Position(), (Vec3{}));
    EXPECT_TRUE(log.Contains("Tween: [A] value tween refused: the node is being destroyed")) << log.Joined();
    EXPECT_EQ(engine::CountTweens(*node), 0u);
}

TEST(TweenLifetime, PausesWhileTheNodeIsInactiveInTheHierarchy) {
    Engine engine;
    Node* parent = engine.CreateNode("Parent");
    Node* node = engine.CreateNode("A", parent);
    Trace trace;
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, trace, Linear()));
    engine.RunFrames(30);
    // The node's own active flag is left alone; it is the parent's state that pauses the tween.
    parent->SetActive(false);
    engine.RunFrames(30);
    EXPECT_EQ(trace.values.size(), 30u);
    EXPECT_EQ(engine::CountTweens(*node), 1u) << "paused, not dropped";
    parent->SetActive(true);
    engine.RunFrames(40);
    // Frame 61 is the 31st step, after 30 frames without an update. The end moves by the same 30
    // frames, from 60 to 90.
    EXPECT_NEAR(trace.ValueOnFrame(61), 31.0f / 60.0f, 1e-5f) << "time stood still while paused";
    EXPECT_EQ(trace.completeFrames, (std::vector<std::uint64_t>{90}));
}

TEST(TweenStop, StopsByNameByIdOrAll) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    Trace a, b, c, unnamed;
    TweenOptions named = Linear();
    named.name = "fade";
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, a, named));
    // Value tweens with the same name run side by side. Stopping by that name has to end both,
    // which the id kept here confirms for the second one.
    TweenId second = engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, b, named));
    named.name = "slide";
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, c, named));
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, unnamed, Linear()));
    EXPECT_EQ(engine::CountTweens(*node), 4u);
    EXPECT_TRUE(engine::HasTween(*node, "fade"));
    EXPECT_FALSE(engine::HasTween(*node, ""));
    engine.RunFrames(10);

    engine::StopTween(*node, "");  // matches nothing
    EXPECT_EQ(engine::CountTweens(*node), 4u);
    engine::StopTween(*node, "fade");
    EXPECT_FALSE(engine::HasTween(*node, "fade"));
    EXPECT_FALSE(engine::HasTween(*node, second));
    EXPECT_TRUE(engine::HasTween(*node, "slide"));
    EXPECT_EQ(engine::CountTweens(*node), 2u);
    // Goes on to frame 70, past the end of the two tweens that were left. The stopped pair keeps
    // its 10 values and gets no completion.
    engine.RunFrames(60);
    EXPECT_EQ(a.values.size(), 10u);
    EXPECT_EQ(b.values.size(), 10u);
    EXPECT_TRUE(a.completeFrames.empty());
    EXPECT_EQ(c.completeFrames, (std::vector<std::uint64_t>{60}));

    TweenOptions loop = Linear();
    loop.loop = TweenLoop::Loop;
    engine::TweenValue(*node, 0.0f, 1.0f, loop);
    engine::MoveTo(*node, {.x = 1.0f});
    // Neither of these two has been stepped yet. Stopping has to reach fresh tweens too, whether
    // they loop or drive the transform.
    engine::StopTweens(*node);
    EXPECT_EQ(engine::CountTweens(*node), 0u);
}

TEST(TweenCallbacks, ACallbackMayStopItsOwnTween) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    int updates = 0;
    bool completed = false;
    // Declared before the callback, which captures it by reference, and filled in when TweenValue
    // returns. This works because no update comes during the start itself.
    TweenId id = 0;
    TweenOptions options;
    options.onUpdate = [&](float) {
        if (++updates == 10) engine::StopTween(*node, id);
    };
    options.onComplete = [&] { completed = true; };
    id = engine::TweenValue(*node, 0.0f, 1.0f, options);
    engine.RunFrames(10);
    EXPECT_EQ(engine::CountTweens(*node), 0u) << "a stopped tween is no longer counted";
    engine.RunFrames(60);
    EXPECT_EQ(updates, 10);
    EXPECT_FALSE(completed);
}

TEST(TweenCallbacks, StoppingOnTheLastStepPreventsTheCompletion) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    bool completed = false;
    TweenOptions options;
    options.name = "self";
    options.loop = TweenLoop::Loop;
    options.onUpdate = [&](float value) {
        // The value is exactly 1 on frame 60 and not before, since frame 59 gives 0.9989. The stop
        // therefore falls between the last update and the completion of that step, and has to
        // prevent both onComplete and the next pass.
        if (value == 1.0f) engine::StopTween(*node, "self");
    };
    options.onComplete = [&] { completed = true; };
    engine::TweenValue(*node, 0.0f, 1.0f, options);
    engine.RunFrames(70);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine::CountTweens(*node), 0u);
}

TEST(TweenCallbacks, ACallbackMayStartAndStopOtherTweensOfTheSameNode) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    Trace victim, started;
    TweenOptions named = Linear();
    named.name = "victim";
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, victim, named));
    TweenOptions driver = Linear();
    // Tweens are stepped in the order they were started, so on frame 5 the victim has had its
    // update before this callback stops it.
    driver.onUpdate = [&](float) {
        if (engine.FrameCount() != 5) return;
        engine::StopTween(*node, "victim");
        // Many starts make the list grow (and move) while it is being walked.
        for (int i = 0; i < 40; ++i) engine::TweenValue(*node, 0.0f, 1.0f, Linear());
        // Started during frame 5 like the 40 others, so it is first stepped on frame 6 and ends on
        // frame 65.
        engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, started, Linear()));
    };
    engine::TweenValue(*node, 0.0f, 1.0f, std::move(driver));
    engine.RunFrames(70);
    EXPECT_EQ(victim.values.size(), 5u) << "the victim was stepped before the driver on frame 5";
    EXPECT_TRUE(victim.completeFrames.empty());
    EXPECT_EQ(started.completeFrames, (std::vector<std::uint64_t>{65}));
}

TEST(TweenCallbacks, ACallbackMayDestroyTheNode) {
    Engine engine;
    Node* node = engine.CreateNode("A");
    Trace later, completion;
    // A tenth of a second is 6 frames, so the value reaches 1 and the node is destroyed on frame
    // 6.
    TweenOptions destroyer = Linear(0.1f);
    destroyer.onUpdate = [&](float value) {
        if (value == 1.0f) node->Destroy();
    };
    destroyer.onComplete = [&] { completion.completeFrames.push_back(engine.FrameCount()); };
    engine::TweenValue(*node, 0.0f, 1.0f, std::move(destroyer));
    engine::TweenValue(*node, 0.0f, 1.0f, Traced(engine, later, Linear()));
    engine.RunFrames(20);
    EXPECT_TRUE(completion.completeFrames.empty()) << "no callback once destruction was requested";
    // It stands behind the destroyer in the order of starting, so the request made on frame 6
    // comes before its turn.
    EXPECT_EQ(later.values.size(), 5u) << "the later tween had its last step on frame 5";
    EXPECT_EQ(engine.Find("A"), nullptr);
}

TEST(TweenCallbacks, ACallbackMayDeleteTheNodeAtOnce) {
    // A callback that detaches the node and drops it frees the node, and its tween list, while the
    // list is being walked; the step must notice and touch nothing more.
    Engine engine;
    Node* node = engine.CreateNode("A");
    Node* other = engine.CreateNode("B");
    Trace otherTrace;
    int laterCalls = 0;
    TweenOptions dropper;
    dropper.onUpdate = [&](float) {
        // The tween that holds this callback goes away with the node, so nothing may be read
        // through the captures after this call.
        if (engine.FrameCount() == 3) node->Detach();
    };
    engine::TweenValue(*node, 0.0f, 1.0f, std::move(dropper));
    TweenOptions after;
    after.onUpdate = [&](float) { ++laterCalls; };
    engine::TweenValue(*node, 0.0f, 1.0f, std::move(after));
    engine::TweenValue(*other, 0.0f, 1.0f, Traced(engine, otherTrace, Linear()));
    engine.RunFrames(70);
    // Two calls, from frames 1 and 2. On frame 3 the node is gone before this tween's turn, and
    // from then on the test uses counters and the other node's trace, because the pointer no
    // longer refers to a live node.
    EXPECT_EQ(laterCalls, 2);
    EXPECT_EQ(otherTrace.completeFrames, (std::vector<std::uint64_t>{60})) << "other nodes go on";
}

}  // namespace
