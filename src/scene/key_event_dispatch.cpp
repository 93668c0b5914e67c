// Key-event dispatch: the table from key-event id to handler, and the handlers that run a row of
// the catalogue (key_event_rows.cpp). Handlers with rules of their own live in key_events_*.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "scene/content_ids.h"
#include "scene/game_manager.h"
#include "scene/key_event_support.h"

namespace kuroha {
namespace {

using Handler = bool (GameManager::*)(const EventItem&, engine::Node*);

// One line of the dispatch table. CallKeyEvent takes the first entry whose id matches, so a second
// entry with the same id would never be reached.
struct DispatchEntry {
    std::string_view id;
    // Every handler shares one signature: the event, and the touched node, which may be null. A
    // handler returns true when the event took effect and false when it was refused.
    Handler handler;  // nullptr: the id is known but does nothing
};

// Every key-event id a room layout may name, in catalogue order. "ke029" has no handler and
// "ke025" is no key event at all (it marks the held-up lantern, set by the item list).
const std::vector<DispatchEntry>& DispatchMap() {
    // Built on the first call and kept for the life of the program, so callers may hold references
    // to it. Ids are whole strings: "ke012A" to "ke012D" are four separate entries, and a plain
    // "ke012" matches none of them.
    static const std::vector<DispatchEntry> map = {
        {"ke001", &GameManager::CallKeyEvent001},   {"ke002", &GameManager::CallKeyEvent002},
        {"ke003", &GameManager::CallKeyEvent003},   {"ke004", &GameManager::CallKeyEvent004},
        {"ke005", &GameManager::CallKeyEvent005},   {"ke006", &GameManager::CallKeyEvent006},
        {"ke007", &GameManager::CallKeyEvent007},   {"ke008", &GameManager::CallKeyEvent008},
        {"ke009", &GameManager::CallKeyEvent009},   {"ke010", &GameManager::CallKeyEvent010},
        {"ke011", &GameManager::CallKeyEvent011},   {"ke012A", &GameManager::CallKeyEvent012A},
        {"ke012B", &GameManager::CallKeyEvent012B}, {"ke012C", &GameManager::CallKeyEvent012C},
        {"ke012D", &GameManager::CallKeyEvent012D}, {"ke013", &GameManager::CallKeyEvent013},
        {"ke014", &GameManager::CallKeyEvent014},   {"ke015", &GameManager::CallKeyEvent015},
        {"ke016", &GameManager::CallKeyEvent016},   {"ke017", &GameManager::CallKeyEvent017},
        {"ke018", &GameManager::CallKeyEvent018},   {"ke019", &GameManager::CallKeyEvent019},
        {"ke019S", &GameManager::CallKeyEvent019S}, {"ke020", &GameManager::CallKeyEvent020},
        {"ke020S", &GameManager::CallKeyEvent020S}, {"ke021", &GameManager::CallKeyEvent021},
        {"ke022", &GameManager::CallKeyEvent022},   {"ke023", &GameManager::CallKeyEvent023},
        {"ke024", &GameManager::CallKeyEvent024},   {"ke024S", &GameManager::CallKeyEvent024S},
        {"ke026", &GameManager::CallKeyEvent026},   {"ke027", &GameManager::CallKeyEvent027},
        {"ke028", &GameManager::CallKeyEvent028},   {"ke029", nullptr},
        {"ke030", &GameManager::CallKeyEvent030},   {"ke031", &GameManager::CallKeyEvent031},
        {"ke032", &GameManager::CallKeyEvent032},   {"ke033", &GameManager::CallKeyEvent033},
        {"ke034", &GameManager::CallKeyEvent034},   {"ke035", &GameManager::CallKeyEvent035},
        {"ke036", &GameManager::CallKeyEvent036},   {"ke037", &GameManager::CallKeyEvent037},
        {"ke038", &GameManager::CallKeyEvent038},   {"ke039", &GameManager::CallKeyEvent039},
        {"ke040", &GameManager::CallKeyEvent040},   {"ke041", &GameManager::CallKeyEvent041},
        {"ke042", &GameManager::CallKeyEvent042},   {"ke043", &GameManager::CallKeyEvent043},
        {"ke044", &GameManager::CallKeyEvent044},   {"ke045", &GameManager::CallKeyEvent045},
        {"ke046", &GameManager::CallKeyEvent046},   {"ke047", &GameManager::CallKeyEvent047},
        {"ke048", &GameManager::CallKeyEvent048},   {"ke049", &GameManager::CallKeyEvent049},
    };
    return map;
}

}  // namespace

// The list follows the table's order and includes "ke029", although that id has no handler. The
// views point at string literals, so they stay valid after the returned vector is gone.
std::vector<std::string_view> KeyEventIds() {
    std::vector<std::string_view> ids;
    for (const DispatchEntry& entry : DispatchMap()) ids.push_back(entry.id);
    return ids;
}

// Turns the handler's result round: false means the event took effect, true means nothing
// happened. RunTouchEvent passes this on as the answer of the touch. An empty id, an unknown id
// and an id without a handler all answer true.
bool GameManager::CallKeyEvent(const EventItem& thisEventItem, engine::Node* objectNode) {
    if (thisEventItem.eventId.empty()) return true;
    for (const DispatchEntry& entry : DispatchMap()) {
        // The comparison is exact and case-sensitive, so "KE001" would not find "ke001".
        if (entry.id != thisEventItem.eventId) continue;
        // This check must come before the call, because calling through a null member pointer is
        // undefined behaviour.
        if (!entry.handler) return true;
        // If CallKeyEvent001 returns true, the answer here is false. The parentheses around
        // this->*entry.handler are required, since a call binds more tightly than ->*.
        return !(this->*entry.handler)(thisEventItem, objectNode);
    }
    // An unknown id such as "ke025" ends here without a log line and looks to the caller just like
    // a refusal.
    return true;
}

// ---------------------------------------------------------------- handlers that run their row

bool GameManager::CallKeyEvent001(const EventItem& e, engine::Node* o) {
    // The row is chosen by the literal given here, not by the id in the event. When adding a
    // handler, the literal, the method and the table entry must agree, or the touch runs the row
    // of another event.
    return key_events::RunRow(*this, "ke001", e, o);
}
bool GameManager::CallKeyEvent002(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke002", e, o);
}
// The row's own flag is separate from "ke003S", which PickUpItem sets when "item003" is taken.
bool GameManager::CallKeyEvent003(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke003", e, o);
}
bool GameManager::CallKeyEvent004(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke004", e, o);
}
// The touch rule for "gimmick001" in room "bg_game01_01" waits for the flag "ke005". Changing this
// id would therefore also need a change in that rule.
bool GameManager::CallKeyEvent005(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke005", e, o);
}
bool GameManager::CallKeyEvent006(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke006", e, o);
}
// The node may be null when the spot has neither an "Object" nor an "Item" child. ObjectIdOf then
// gives an empty id, and a row that demands a particular object does not run.
bool GameManager::CallKeyEvent007(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke007", e, o);
}
bool GameManager::CallKeyEvent008(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke008", e, o);
}
bool GameManager::CallKeyEvent009(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke009", e, o);
}
// RunRow refuses a row whose own flag is already set, so a second touch returns false here and
// CallKeyEvent answers true.
bool GameManager::CallKeyEvent010(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke010", e, o);
}
bool GameManager::CallKeyEvent011(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke011", e, o);
}
// The four ke012 handlers each run a row of their own, so each can succeed or be refused
// independently of the others.
bool GameManager::CallKeyEvent012A(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke012A", e, o);
}
bool GameManager::CallKeyEvent012B(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke012B", e, o);
}
bool GameManager::CallKeyEvent012C(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke012C", e, o);
}
bool GameManager::CallKeyEvent012D(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke012D", e, o);
}
// From the event RunRow reads only the three linked objects; everything else comes from the row,
// the touched node and the game's state.
bool GameManager::CallKeyEvent013(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke013", e, o);
}
bool GameManager::CallKeyEvent014(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke014", e, o);
}
bool GameManager::CallKeyEvent015(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke015", e, o);
}
bool GameManager::CallKeyEvent016(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke016", e, o);
}
bool GameManager::CallKeyEvent017(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke017", e, o);
}
// The touch rule for "gimmick008" in room "bg_game01_05" needs the flag "ke018" together with
// "ke019A" and "ke020B".
bool GameManager::CallKeyEvent018(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke018", e, o);
}
bool GameManager::CallKeyEvent021(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke021", e, o);
}
bool GameManager::CallKeyEvent022(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke022", e, o);
}
bool GameManager::CallKeyEvent023(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke023", e, o);
}
bool GameManager::CallKeyEvent024(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke024", e, o);
}
// "ke024S" is an event id with its own table entry and row, unlike "ke003S", which appears here
// only as a flag.
bool GameManager::CallKeyEvent024S(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke024S", e, o);
}
bool GameManager::CallKeyEvent026(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke026", e, o);
}
bool GameManager::CallKeyEvent027(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke027", e, o);
}
bool GameManager::CallKeyEvent030(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke030", e, o);
}
bool GameManager::CallKeyEvent031(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke031", e, o);
}
bool GameManager::CallKeyEvent032(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke032", e, o);
}
// A refusal and an id without a row both come back as false; only the second writes an error to
// the log.
bool GameManager::CallKeyEvent035(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke035", e, o);
}
bool GameManager::CallKeyEvent036(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke036", e, o);
}
bool GameManager::CallKeyEvent037(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke037", e, o);
}
bool GameManager::CallKeyEvent038(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke038", e, o);
}
bool GameManager::CallKeyEvent039(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke039", e, o);
}
// True means the row was accepted, not that it has finished: steps with a delay run after this
// method has returned.
bool GameManager::CallKeyEvent040(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke040", e, o);
}
bool GameManager::CallKeyEvent041(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke041", e, o);
}
// CallKeyEvent049 refuses to start the ending until the flag "ke042" is set.
bool GameManager::CallKeyEvent042(const EventItem& e, engine::Node* o) {
    return key_events::RunRow(*this, "ke042", e, o);
}

}  // namespace kuroha
