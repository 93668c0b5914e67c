#pragma once
// The random-touch soak (kuroha --headless --monkey N --seed S): N random presses, taps, drags,
// item-slot touches and back keys, weighted toward what can be touched now (the spots of the
// layer in front, the buttons shown, the item slots), and now and then the player's way back to
// the title and into play again. After every event the game's invariants are checked; the first
// broken one stops the soak.
//
// Every input is written as it is sent, in the form of a session recording (session_recorder.h),
// so `kuroha --headless --script FILE` replays the soak frame for frame. After each event's input
// the script holds "soak-event N WHAT [OUTCOME]": the replay checks there what the soak checked
// (the app asked to quit, an invariant broken) and compares it with the soak's outcome of that
// event, so a replay of a failed soak fails at the same event with the same text, and a replay
// that ends differently fails naming the event and both outcomes. The file ends with the
// invariant check.
// Lines are handed over one by one: a soak that ends in a crash still leaves its input.
//
// Which input comes next is the engine's side (this file, free of SDL); what counts as a touchable
// spot, the way to the title and the invariants are the game's, behind SoakSubject.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/automation.h"

namespace engine {

class Node;

// What the soak asks of the game it plays. Nodes are borrowed for the call.
class SoakSubject {
public:
    virtual ~SoakSubject() = default;

    // The touchable things only the game knows: the spots of the layer a touch reaches now (nodes
    // with a box collider or an interface rectangle) and the item slots shown. Buttons shown are
    // found by the soak itself.
    virtual void CollectSpots(std::vector<Node*>& out) = 0;
    virtual void CollectItemSlots(std::vector<Node*>& out) = 0;
    // Nodes a touch must never reach because they leave the app (the finish dialog's OK button).
    virtual void CollectOffLimits(std::vector<Node*>& out) = 0;

    // The player's way back to the title and on into play: the node to tap next, or nullptr when
    // nothing can be tapped yet (a curtain, a lock: the soak waits and asks again). toTitle says
    // which half of the way the soak is on; Arrived answers when that half is done.
    virtual Node* NextRestartTap(bool toTitle) = 0;
    virtual bool Arrived(bool toTitle) = 0;

    // The first broken invariant, or nothing when all hold.
    virtual std::optional<std::string> CheckInvariants() = 0;
    // A short text that tells the game's states apart (room, what is open, items, flags); the soak
    // counts the different ones it saw.
    virtual std::string StateKey() = 0;
};

struct SoakOptions {
    long events = 0;
    std::uint64_t seed = 0;
    // The command the written script ends with; it checks the invariants again on replay.
    std::string checkCommand = "expect-soak-invariants";
    // About one event in this many is a restart through the title (0: never).
    int restartEvery = 400;
};

struct SoakResult {
    long eventsRun = 0;
    long framesRun = 0;
    long restarts = 0;
    std::size_t statesVisited = 0;
    double seconds = 0;
    bool quit = false;            // the app was asked to quit (a way out the soak missed)
    std::optional<std::string> failure;  // "event 123 (tap spot X): TEXT"
};

using SoakLineSink = std::function<void(std::string_view line)>;

// Runs the soak through context (the front end's real input queue) on subject, handing every
// line of the replayable script to script (a session recording's header first, the check last).
// languageName is the session's language for the script's session line.
SoakResult RunSoak(AutomationContext& context, SoakSubject& subject, const SoakOptions& options,
                   const std::string& languageName, const SoakLineSink& script);

// The failure after an event as the soak words it ("expected the app to go on, saw it asked to
// quit", or the first broken invariant); nothing when the game went on whole.
std::optional<std::string> SoakEventFailure(AutomationContext& context, SoakSubject& subject);

// Adds soak-event (see above) for replays, checking subject; subject is borrowed and must outlive
// commands.
void AddSoakEventCommand(AutomationCommands& commands, SoakSubject& subject);

// The one-line summary a run prints: seed, events, events per second, states, restarts, and the
// failure with the replay command when there is one.
std::string SoakSummary(const SoakOptions& options, const SoakResult& result, const std::string& scriptFile);

}  // namespace engine
