// Key-event dispatch: the table from key-event id to handler, and the handlers that run a row of
// the keyevents table (content/tables/keyevents.tsv). Handlers with rules of their own live in key_events_*.cpp.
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

// Every key-event id a room layout may name, in catalogue order (key_event_names.h). "ke029"
// has no handler and "ke025" is no key event at all (it marks the held-up lantern, set by the
// item list).
const std::vector<DispatchEntry>& DispatchMap() {
#define KUROHA_KEY_EVENT_ENTRY_ROW(suffix) {"ke" #suffix, &GameManager::CallKeyEvent##suffix},
#define KUROHA_KEY_EVENT_ENTRY_CODE(suffix) {"ke" #suffix, &GameManager::CallKeyEvent##suffix},
#define KUROHA_KEY_EVENT_ENTRY_NONE(suffix) {"ke" #suffix, nullptr},
#define KUROHA_KEY_EVENT(suffix, kind) KUROHA_KEY_EVENT_ENTRY_##kind(suffix)
    static const std::vector<DispatchEntry> map = {
#include "data/key_event_names.h"
    };
#undef KUROHA_KEY_EVENT_ENTRY_ROW
#undef KUROHA_KEY_EVENT_ENTRY_CODE
#undef KUROHA_KEY_EVENT_ENTRY_NONE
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

bool GameManager::CallKeyEvent(const EventItem& thisEventItem, engine::Node* objectNode) {
    if (thisEventItem.eventId.empty()) return true;
    for (const DispatchEntry& entry : DispatchMap()) {
        if (entry.id != thisEventItem.eventId) continue;
        if (!entry.handler) return true;
        return !(this->*entry.handler)(thisEventItem, objectNode);
    }
    return true;
}

// ---------------------------------------------------------------- handlers that run their row

#define KUROHA_KEY_EVENT_WRAPPER_ROW(suffix)                                        \
    bool GameManager::CallKeyEvent##suffix(const EventItem& e, engine::Node* o) { \
        return key_events::RunRow(*this, "ke" #suffix, e, o);                     \
    }
#define KUROHA_KEY_EVENT_WRAPPER_CODE(suffix)
#define KUROHA_KEY_EVENT_WRAPPER_NONE(suffix)
#define KUROHA_KEY_EVENT(suffix, kind) KUROHA_KEY_EVENT_WRAPPER_##kind(suffix)
#include "data/key_event_names.h"
#undef KUROHA_KEY_EVENT_WRAPPER_ROW
#undef KUROHA_KEY_EVENT_WRAPPER_CODE
#undef KUROHA_KEY_EVENT_WRAPPER_NONE

}  // namespace kuroha
