// The random-touch soak's driver: picks each event, sends it through the context's input queue,
// writes it into the replayable script and checks the subject's invariants after it.
#include "automation/soak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "automation/session_recorder.h"
#include "platform/camera.h"  // before ui_canvas.h, whose inline code needs the whole Camera
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/screen_targets.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"

namespace engine {

namespace {

// A small generator of its own (splitmix64), so a seed gives the same soak on every library.
class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        // The state moves on by an odd constant, so it passes through all 2^64 values before it
        // repeats; overflow wraps, as unsigned arithmetic does. Every draw moves this one state,
        // so adding, removing or reordering a draw changes all that follows for the same seed.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (0 when n is 0).
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
    // Both ends can come up: Between(1, 4) adds Below(4), which is 0 to 3, to 1. low must not be
    // above high.
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::size_t>(high - low + 1))); }
    // Takes the top 24 bits, which a float holds exactly. The largest result is 16777215/16777216,
    // so 1 is never reached.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }

private:
    std::uint64_t m_state;
};

// Restart has no entry in the weights below; PickKind draws for it separately.
enum class EventKind { TapSpot, TapButton, TapSlot, TapAnywhere, Drag, LongPress, Back, Wait, Restart };

const char* KindName(EventKind kind) {
    switch (kind) {
        case EventKind::TapSpot: return "tap spot";
        case EventKind::TapButton: return "tap button";
        case EventKind::TapSlot: return "tap item slot";
        case EventKind::TapAnywhere: return "tap anywhere";
        case EventKind::Drag: return "drag";
        case EventKind::LongPress: return "long press";
        case EventKind::Back: return "back key";
        case EventKind::Wait: return "wait";
        case EventKind::Restart: return "back to the title and continue";
    }
    return "event";
}

// The events' shares, out of their sum; a kind with nothing to touch gives its share to the rest.
struct KindWeight {
    EventKind kind;
    int weight;
};
// The weights add up to 98. With no item slots shown the sum is 88, and a button tap then has 22
// chances in 88.
constexpr KindWeight kKindWeights[] = {
    {EventKind::TapSpot, 30}, {EventKind::TapButton, 22}, {EventKind::TapSlot, 10}, {EventKind::TapAnywhere, 12},
    {EventKind::Drag, 10},    {EventKind::LongPress, 4},  {EventKind::Back, 6},     {EventKind::Wait, 4},
};

// One target: a node and where it lies now.
struct Target {
    // Not owned. It is read while a point is being picked, before the event runs its first frame,
    // and Collect gathers the targets anew for the next event.
    Node* node;
    ScreenQuad quad;
};

// Plays one soak. For each event Run collects the targets, picks a kind, performs it and checks
// the outcome. Input goes through Press, Move and Release, or a Key call beside PushKey, so that
// what the app receives is also recorded. The context, subject, options, recorder and script sink
// are held by reference and must outlive the run.
class SoakRun {
public:
    SoakRun(AutomationContext& context, SoakSubject& subject, const SoakOptions& options, SessionRecorder& recorder,
            const SoakLineSink& script)
        : m_context(context),
          m_subject(subject),
          m_options(options),
          m_random(options.seed),
          m_recorder(recorder),
          m_script(script) {}

    SoakResult Run();

private:
    void Collect();
    void AddTargets(const std::vector<Node*>& nodes, std::vector<Target>& out) const;
    void CollectButtons(Node& root);
    EventKind PickKind();
    std::string RunEvent(EventKind kind);
    bool PickPoint(const std::vector<Target>& targets, Vec2& at, std::string& what);
    Vec2 AnywhereOnScreen();
    bool IsOffLimits(Vec2 at) const;
    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);
    void Frames(int count) { m_context.RunFrames(count); }
    void TapAt(Vec2 at, int holdFrames);
    std::string Drag(Vec2 from);
    std::string Restart();  // empty when it arrived, else where it stopped
    std::string RestartHalf(bool toTitle);

    AutomationContext& m_context;
    SoakSubject& m_subject;
    const SoakOptions& m_options;
    SoakRandom m_random;
    SessionRecorder& m_recorder;
    const SoakLineSink& m_script;
    std::vector<Target> m_spots, m_buttons, m_slots, m_offLimits;
    std::string m_restartStop;  // where the last restart stopped, empty when it arrived
};

// Whole pixels come through the recording unchanged, since PixelText keeps only two decimals; the
// replay then presses exactly where the soak did.
Vec2 Rounded(Vec2 p) { return {std::round(p.x), std::round(p.y)}; }

std::string PointName(Vec2 p) { return "(" + PixelText(p.x) + ", " + PixelText(p.y) + ")"; }

void SoakRun::AddTargets(const std::vector<Node*>& nodes, std::vector<Target>& out) const {
    for (Node* node : nodes) {
        if (!node || !node->IsActiveInHierarchy()) continue;
        // Appends and does not clear, so the buttons of both roots end up in one list. A node
        // without a quad is no target.
        if (auto quad = QuadOf(*node)) out.push_back({node, *quad});
    }
}

void SoakRun::CollectButtons(Node& root) {
    std::vector<Node*> buttons;
    CollectShownButtons(root, buttons);
    AddTargets(buttons, m_buttons);
}

void SoakRun::Collect() {
    m_spots.clear();
    m_buttons.clear();
    m_slots.clear();
    m_offLimits.clear();
    // Comes before the quads are measured, because AddTargets stores where each node lies at that
    // moment.
    m_context.RefreshLayout();
    std::vector<Node*> nodes;
    m_subject.CollectSpots(nodes);
    AddTargets(nodes, m_spots);
    // The same vector serves all three questions; without this, spots left in it could be added as
    // slots.
    nodes.clear();
    m_subject.CollectItemSlots(nodes);
    AddTargets(nodes, m_slots);
    nodes.clear();
    m_subject.CollectOffLimits(nodes);
    AddTargets(nodes, m_offLimits);
    CollectButtons(m_context.GetEngine().SceneRoot());
    CollectButtons(m_context.GetEngine().PersistentRoot());
}

EventKind SoakRun::PickKind() {
    // One event in restartEvery on average is a restart. At 0 or below there is none, and no
    // random number is drawn for it.
    if (m_options.restartEvery > 0 && m_random.Below(static_cast<std::size_t>(m_options.restartEvery)) == 0) {
        return EventKind::Restart;
    }
    int total = 0;
    auto usable = [this](EventKind kind) {
        if (kind == EventKind::TapSpot) return !m_spots.empty();
        if (kind == EventKind::TapButton) return !m_buttons.empty();
        if (kind == EventKind::TapSlot) return !m_slots.empty();
        return true;
    };
    // The sum cannot be 0: tap anywhere, drag, long press, back and wait are always usable and
    // give 36.
    for (const KindWeight& entry : kKindWeights) total += usable(entry.kind) ? entry.weight : 0;
    int pick = static_cast<int>(m_random.Below(static_cast<std::size_t>(total)));
    for (const KindWeight& entry : kKindWeights) {
        if (!usable(entry.kind)) continue;
        // Walks through the shares until pick falls inside one. With no spots shown the sum is 68;
        // a pick of 25 is past the 22 of the buttons, 3 remain, and 3 is below 10, so an item slot
        // is tapped.
        if (pick < entry.weight) return entry.kind;
        pick -= entry.weight;
    }
    return EventKind::Wait;
}

// A point counts as on a forbidden node also within a few pixels of its edge: the interface's hit
// test and this outline need not round an edge pixel the same way (a tap on the very edge of the
// finish dialog's OK once left the app).
bool SoakRun::IsOffLimits(Vec2 at) const {
    constexpr float kMarginPixels = 4;
    return std::any_of(m_offLimits.begin(), m_offLimits.end(), [at](const Target& t) {
        // Tests nine points, the point itself and eight around it. With a node whose left edge is
        // at x = 100, a point at x = 97 counts as on it because 97 + 4 = 101 lies inside.
        for (float dx : {-kMarginPixels, 0.0f, kMarginPixels}) {
            for (float dy : {-kMarginPixels, 0.0f, kMarginPixels}) {
                if (t.quad.Contains({at.x + dx, at.y + dy})) return true;
            }
        }
        return false;
    });
}

Vec2 SoakRun::AnywhereOnScreen() {
    const Vec2 screen = m_context.ScreenSize();
    // Unit stays below 1, so on a screen 750 wide the rounded x is 749 at most, the last pixel
    // column.
    return Rounded({m_random.Unit() * (screen.x - 1), m_random.Unit() * (screen.y - 1)});
}

// A point on one of the targets, on the screen and off the forbidden nodes; false when a few
// tries found none.
bool SoakRun::PickPoint(const std::vector<Target>& targets, Vec2& at, std::string& what) {
    const Vec2 screen = m_context.ScreenSize();
    for (int attempt = 0; attempt < 4; ++attempt) {
        Vec2 p;
        // An empty list means anywhere on the screen. Long presses and drags depend on this when
        // the subject shows nothing suitable.
        if (targets.empty()) {
            p = AnywhereOnScreen();
            what = PointName(p);
        } else {
            const Target& target = targets[m_random.Below(targets.size())];
            p = Rounded(target.quad.PointAt(m_random.Unit(), m_random.Unit()));
            what = target.node->Path() + " " + PointName(p);
        }
        // A target can lie partly off the screen or under a forbidden node, so a rejected point
        // leads to a new target and a new point, not just a new point on the same one.
        if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y || IsOffLimits(p)) continue;
        at = p;
        return true;
    }
    // at keeps its old value when all tries fail. Drag relies on that: its random end point stays
    // when no slot point is found.
    return false;
}

void SoakRun::Press(Vec2 at) {
    // No frame runs between recording and pushing, so the frame number written is the one the
    // input acts in. Move and Release work the same way.
    m_recorder.Pointer(m_context.FramesRun(), RecordedPointer::Press, at);
    m_context.PressAt(at);
}

void SoakRun::Move(Vec2 at) {
    m_recorder.Pointer(m_context.FramesRun(), RecordedPointer::Move, at);
    m_context.MoveTo(at);
}

void SoakRun::Release(Vec2 at) {
    m_recorder.Pointer(m_context.FramesRun(), RecordedPointer::Release, at);
    m_context.ReleaseAt(at);
}

void SoakRun::TapAt(Vec2 at, int holdFrames) {
    Press(at);
    Frames(holdFrames);
    Release(at);
    // The release waits in the queue until a frame takes it; this frame lets it act before the
    // event is checked.
    Frames(1);
}

// From the point to another one, a move a frame; the release stays off the forbidden nodes.
std::string SoakRun::Drag(Vec2 from) {
    Vec2 to = AnywhereOnScreen();
    // When slots are shown, about half the drags aim at one, so that items are also dropped on
    // slots and not just at random places.
    if (!m_slots.empty() && m_random.Below(2) == 0) {
        std::string ignored;
        PickPoint(m_slots, to, ignored);
    }
    // from came out of PickPoint and is therefore off the forbidden nodes, which makes it a usable
    // end point. The drag then stays at its start.
    if (IsOffLimits(to)) to = from;
    const int steps = m_random.Between(2, 20);
    Press(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps up to exactly 1, so the last move lands on the end point. From x = 100
        // to x = 300 in 4 steps the moves go to 150, 200, 250 and 300.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 p = Rounded(from + (to - from) * t);
        // A path may cross a forbidden node even when both ends are clear; for those steps the
        // pointer goes back to the start.
        Move(IsOffLimits(p) ? from : p);
        Frames(1);
    }
    Release(IsOffLimits(to) ? from : to);
    Frames(1);
    return PointName(from) + " to " + PointName(to);
}

// Runs one event and answers what it did, for the failure line.
std::string SoakRun::RunEvent(EventKind kind) {
    Vec2 at;
    std::string what;
    switch (kind) {
        case EventKind::TapSpot:
        case EventKind::TapButton:
        case EventKind::TapSlot:
        case EventKind::TapAnywhere:
        case EventKind::LongPress: {
            const std::vector<Target> none;
            // PickKind offers the spot, button and slot taps only when their lists have entries. A
            // long press may find no spots and then falls back to the empty list, which means
            // anywhere.
            const std::vector<Target>& targets = kind == EventKind::TapSpot     ? m_spots
                                                 : kind == EventKind::TapButton ? m_buttons
                                                 : kind == EventKind::TapSlot   ? m_slots
                                                 : kind == EventKind::LongPress && !m_spots.empty() ? m_spots
                                                                                                    : none;
            // No input is sent and no frame runs, yet the event still counts and is checked like
            // the others.
            if (!PickPoint(targets, at, what)) return "nothing to touch";
            TapAt(at, kind == EventKind::LongPress ? m_random.Between(20, 90) : m_random.Between(1, 4));
            return what;
        }
        case EventKind::Drag: {
            if (!PickPoint(m_random.Below(2) == 0 ? m_slots : m_spots, at, what)) return "nothing to drag";
            return Drag(at);
        }
        case EventKind::Back:
            m_recorder.Key(m_context.FramesRun(), ScriptKey::Back);
            m_context.PushKey(ScriptKey::Back);
            Frames(1);
            return "Esc";
        case EventKind::Wait: {
            // A wait has no input of its own to record. It shows in the script through the higher
            // frame number before the event's soak-event line, and the replay runs the same frames
            // to reach it.
            const int frames = m_random.Between(30, 480);
            Frames(frames);
            return std::to_string(frames) + " frames";
        }
        case EventKind::Restart: {
            // Kept in a member because the answer of this method is just the short description;
            // Run reads the reason from there.
            m_restartStop = Restart();
            return m_restartStop.empty() ? "arrived" : "stopped";
        }
    }
    return {};
}

// The way to the title or back into play: tap what the subject names, wait when it names
// nothing, until it says the half is done. False when it never arrives.
std::string SoakRun::RestartHalf(bool toTitle) {
    // The answer is empty on arrival, else the reason it stopped. Each step waits 10 to 40 frames
    // and a tap takes 2 more, so a half gives up after 2520 frames at most.
    constexpr int kMostSteps = 60;
    std::string lastTap = "nothing";
    for (int step = 0; step < kMostSteps; ++step) {
        // Asked before tapping, so a half that is already done sends no input and runs no frames.
        if (m_subject.Arrived(toTitle)) return {};
        if (m_context.QuitRequested()) return "the app asked to quit";
        // Frames have run since the last step, so the layout is brought up to date before the node
        // is measured.
        m_context.RefreshLayout();
        Node* node = m_subject.NextRestartTap(toTitle);
        std::optional<ScreenQuad> quad = node ? QuadOf(*node) : std::nullopt;
        if (quad) {
            const Vec2 at = Rounded(quad->PointAt(0.5f, 0.5f));
            lastTap = node->Path() + " " + PointName(at);
            if (!IsOffLimits(at)) TapAt(at, 1);
        }
        Frames(m_random.Between(10, 40));
    }
    // The loop asks at the start of a step, so the effect of the last step's tap and wait still
    // has to be looked at.
    if (m_subject.Arrived(toTitle)) return {};
    return std::string(toTitle ? "the title" : "play") + " not reached after " + std::to_string(kMostSteps) +
           " steps, the last tap on " + lastTap;
}

std::string SoakRun::Restart() {
    std::string stopped = RestartHalf(true);
    // The way back into play is tried only once the title was reached; otherwise the first reason
    // is kept.
    if (stopped.empty()) stopped = RestartHalf(false);
    return stopped;
}

SoakResult SoakRun::Run() {
    SoakResult result;
    const auto start = std::chrono::steady_clock::now();
    const long firstFrame = m_context.FramesRun();
    // The starting state counts, so statesVisited is at least 1. Hashes are kept in place of the
    // keys, and a state met again adds nothing.
    std::unordered_set<std::size_t> states{std::hash<std::string>{}(m_subject.StateKey())};
    for (long event = 1; event <= m_options.events; ++event) {
        Collect();
        const EventKind kind = PickKind();
        const std::string what = RunEvent(kind);
        result.eventsRun = event;
        const std::string described = std::string(KindName(kind)) + " " + what;
        std::optional<std::string> failed;
        // A stopped restart brings its own failure, and the invariants are not asked. The kind is
        // tested as well because m_restartStop keeps its value until the next restart.
        if (kind == EventKind::Restart && !m_restartStop.empty()) {
            failed = "expected the title and then play again, saw " + m_restartStop;
        } else {
            failed = SoakEventFailure(m_context, m_subject);
        }
        if (kind == EventKind::Restart && !failed) ++result.restarts;
        // Each event's input is followed by its check, which also names it for whoever reads a
        // replay. A restart that stopped is the soak's own finding: its replay has nothing to
        // compare, so that event is written as a comment.
        if (kind == EventKind::Restart && !m_restartStop.empty()) {
            m_script("# event " + std::to_string(event) + ": " + described);
        } else {
            // Gives a line such as: soak-event 12 "back key Esc". The third argument is there only
            // when the check failed, and its absence tells the replay that the soak went on.
            m_recorder.Command(m_context.FramesRun(), "soak-event " + std::to_string(event) + " " +
                                                          QuotedScriptArgument(described) +
                                                          (failed ? " " + QuotedScriptArgument(*failed) : ""));
        }
        if (failed) {
            // Lets the caller tell an app that asked to quit from other failures.
            result.quit = m_context.QuitRequested();
            result.failure = "event " + std::to_string(event) + " (" + described + "): " + *failed;
            break;
        }
        // Reached only by events that passed, so the state an event failed in is not counted.
        states.insert(std::hash<std::string>{}(m_subject.StateKey()));
    }
    // Frames run before the soak are taken off here, while the recorder gets the full count,
    // because at-frame counts from the start of the app.
    result.framesRun = m_context.FramesRun() - firstFrame;
    result.statesVisited = states.size();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace

// Used by both the soak and its replay, so their failure texts can be compared word for word. The
// quit request is tested first, and the invariants are not asked once it is set.
std::optional<std::string> SoakEventFailure(AutomationContext& context, SoakSubject& subject) {
    if (context.QuitRequested()) return std::string("expected the app to go on, saw it asked to quit");
    return subject.CheckInvariants();
}

void AddSoakEventCommand(AutomationCommands& commands, SoakSubject& subject) {
    // The command keeps a reference to the subject, which must live as long as the command table
    // can run it.
    auto check = [&subject](AutomationContext& context, const ScriptCommand& command) -> std::optional<std::string> {
        const std::string& event = command.args[0];
        const std::string head = "event " + event + " (" + command.args[1] + "): ";
        const std::optional<std::string> replayed = SoakEventFailure(context, subject);
        const std::optional<std::string> soaked =
            command.args.size() > 2 ? std::optional<std::string>(command.args[2]) : std::nullopt;
        // Agreeing on a failure still fails the script, with that failure as its message; agreeing
        // that nothing was wrong passes. If the soak failed and the replay did not, or the texts
        // differ, the line below names both outcomes.
        if (replayed == soaked) return replayed ? std::optional<std::string>(head + *replayed) : std::nullopt;
        auto outcome = [](const std::optional<std::string>& failure) {
            return failure ? "\"" + *failure + "\"" : std::string("the game going on");
        };
        return head + "the soak saw " + outcome(soaked) + ", the replay saw " + outcome(replayed);
    };
    commands.Add("soak-event", {"soak-event EVENT WHAT [SOAK_FAILURE]", 2, 3, std::move(check)});
}

SoakResult RunSoak(AutomationContext& context, SoakSubject& subject, const SoakOptions& options,
                   const std::string& languageName, const SoakLineSink& script) {
    // The constructor writes the session header at once, so the soak's own comment line follows
    // it. Both go through the same sink, which keeps input and remarks in order.
    SessionRecorder recorder([&script](std::string_view line) { script(line); }, languageName, context.ScreenSize());
    script("# kuroha soak, seed " + std::to_string(options.seed) + ", " + std::to_string(options.events) +
           " events: replay it on an empty data folder with the soak's --lang, --size, --content and --settings");
    SoakRun run(context, subject, options, recorder, script);
    SoakResult result = run.Run();
    // Must come before the check command: the replay then reaches the soak's last frame first and
    // checks the same moment. The lines after it go straight to script, since the recorder writes
    // nothing once finished.
    recorder.Finish(context.FramesRun());
    if (result.failure) script("# the soak stopped here: " + *result.failure);
    script(options.checkCommand);
    return result;
}

std::string SoakSummary(const SoakOptions& options, const SoakResult& result, const std::string& scriptFile) {
    char rate[64];
    // The rate is given as 0 when no time was measured, which avoids a division by zero; 500
    // events in 20 seconds read "20.0 s (25 events/s)".
    std::snprintf(rate, sizeof rate, "%.1f s (%.0f events/s)", result.seconds,
                  result.seconds > 0 ? static_cast<double>(result.eventsRun) / result.seconds : 0.0);
    std::string line = "soak: seed " + std::to_string(options.seed) + ": " + std::to_string(result.eventsRun) + " of " +
                       std::to_string(options.events) + " events, " + std::to_string(result.framesRun) + " frames in " +
                       rate + ", " + std::to_string(result.statesVisited) + " states visited, " +
                       std::to_string(result.restarts) + " restarts: ";
    if (!result.failure) return line + "no invariant broken; the events are in " + scriptFile;
    return line + "FAILED at " + *result.failure + "; the events are in " + scriptFile +
           " (replay: kuroha --headless --script " + scriptFile + ")";
}

}  // namespace engine
