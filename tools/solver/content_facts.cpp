#include "content_facts.h"

#include <algorithm>
#include <set>

#include "data/content_tables.h"
#include "scene/code_items.h"
#include "scene/key_event_rows.h"

namespace solver {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool IsCloseUpId(std::string_view id) {
    return std::any_of(kuroha::SpareItems::spareItems.begin(), kuroha::SpareItems::spareItems.end(),
                       [id](const kuroha::SpareItem& spare) { return spare.spareId == id; });
}

// The first start sets these and the story clears each once (the cover, the fetter, the shutter,
// the well's water, the hatch, the well's lid). No lock, row, touch rule or room rule asks for one
// of them set, but ke006's row, whose own flag clears ke006S: clearing one changes nothing another
// move can do.
const std::vector<std::string> kClearedOnceUnread = {"ke005S", "ke006S", "ke018S", "ke021S", "ke023S", "ke029"};

// The cellar light held up: set while item021 is the chosen item, put down by any other touch on
// the list and by a load. Only the room rule of spare028's cover reads it (the reliefs show while
// the light is up); no event, lock or handler does.
const std::vector<std::string> kHeldLightFlags = {"ke025", "ke025S"};

// The flags handlers written as code set back to false, besides the stepladder's spots, the power
// switch and the flags above: the lantern's hook (taken down and hung again) and the two mirrors'
// positions.
const std::vector<std::string> kClearedByHandlers = {kLanternHung, "ke019A", "ke019B", "ke019C", "ke020A", "ke020B", "ke020C"};

// The close-ups handlers written as code mark spent, besides those the key-event rows mark (read
// from the rows) and the one in kSpentByHandlers below.
const std::vector<std::string> kMarkedSpentByHandlers = {"spare022", "spare023", "spare028"};

// Close-ups a handler written as code marks spent, with the flags that handler needs first.
const std::vector<SpentBy> kSpentByHandlers = {{"spare036", "ke033", {"ke030", "ke031", "ke032"}}};

// The flags that some key-event row writes false.
std::set<std::string> FlagsRowsClear() {
    std::set<std::string> flags;
    for (const kuroha::key_events::KeyEventRow& row : kuroha::key_events::Rows()) {
        for (const kuroha::key_events::FlagWrite& write : row.sets) {
            if (!write.value) flags.insert(std::string(write.key));
        }
    }
    return flags;
}

// The flags some handler can set back to false: those the rows write false, the stepladder's six
// spots, the power switch, the lists above. Every other flag, once set, stays set; the search
// checks that on every move it makes (a flag outside this set going back to false is counted and
// fails the proof).
const std::set<std::string>& ClearableFlags() {
    static const std::set<std::string> flags = [] {
        std::set<std::string> out = FlagsRowsClear();
        for (const LadderSpot& spot : kLadderSpots) out.insert(spot.placed);
        out.insert({kPowerFirst, kPowerSecond});
        for (const auto* list : {&kClearedOnceUnread, &kHeldLightFlags, &kClearedByHandlers}) out.insert(list->begin(), list->end());
        return out;
    }();
    return flags;
}

// The views (close-ups, puzzles) a touch rule of the touchrules table guards by a flag that can be
// cleared: the stepladder's high close-ups (its placed flags) and the sensors' puzzle (the mirrors'
// positions).
std::set<std::string> ViewsGuardedByClearableFlags() {
    std::set<std::string> views;
    for (const kuroha::TouchRule& rule : kuroha::TouchRules::rules) {
        const bool view = rule.eventType == "LOOK_SPARE" || rule.eventType == "LOOK_GIMMICK";
        if (!view || rule.eventId.empty()) continue;
        if (std::any_of(rule.requiredFlags.begin(), rule.requiredFlags.end(), IsClearable)) views.insert(rule.eventId);
    }
    return views;
}

// Close-ups a handler marks spent (their spot then opens nothing) and views behind a touch rule
// that reads a flag which can be cleared (the stepladder's spots, the sensors' mirrors). A pick-up or
// a puzzle inside them can be closed off again, so it is never made alone. The search checks on
// every move that no other close-up is marked spent.
const std::set<std::string>& ClosableViews() {
    static const std::set<std::string> views = [] {
        std::set<std::string> out(kMarkedSpentByHandlers.begin(), kMarkedSpentByHandlers.end());
        for (const SpentBy& spender : SpendingEvents()) out.insert(spender.view);
        for (const LadderSpot& spot : kLadderSpots) out.insert(spot.closeUp);
        const std::set<std::string> guarded = ViewsGuardedByClearableFlags();
        out.insert(guarded.begin(), guarded.end());
        return out;
    }();
    return views;
}

}  // namespace

bool IsLadderPlacedFlag(const std::string& flag) {
    return std::any_of(std::begin(kLadderSpots), std::end(kLadderSpots), [&flag](const LadderSpot& spot) { return flag == spot.placed; });
}

bool IsPowerFlag(const std::string& flag) { return flag == kPowerFirst || flag == kPowerSecond; }

bool IsWalkToggle(const std::string& flag) { return IsPowerFlag(flag) || IsLadderPlacedFlag(flag); }

bool IsClearable(const std::string& flag) { return ClearableFlags().count(flag) > 0; }

bool IsClearedOnceUnread(const std::string& flag) { return Contains(kClearedOnceUnread, flag); }

bool IsHeldLightFlag(const std::string& flag) { return Contains(kHeldLightFlags, flag); }

bool IsClosableView(const std::string& viewId) { return ClosableViews().count(viewId) > 0; }

// The rows that write a close-up's id (its door shut behind the player), with the flags the row
// needs, and the handlers' spenders.
const std::vector<SpentBy>& SpendingEvents() {
    static const std::vector<SpentBy> spenders = [] {
        std::vector<SpentBy> out;
        for (const kuroha::key_events::KeyEventRow& row : kuroha::key_events::Rows()) {
            for (const kuroha::key_events::FlagWrite& write : row.sets) {
                if (!write.value || !IsCloseUpId(write.key)) continue;
                out.push_back({std::string(write.key), std::string(row.id), {row.needFlags.begin(), row.needFlags.end()}});
            }
        }
        out.insert(out.end(), kSpentByHandlers.begin(), kSpentByHandlers.end());
        return out;
    }();
    return spenders;
}

// Items whose pick-up the story follows with a scene of its own: the storyitems table.
bool IsStoryItem(const std::string& itemId) { return kuroha::StoryKeyItems::TakenFlagOf(itemId) != nullptr; }

// Items a handler written as code takes or asks for, as the game names them.
bool IsTakenByCode(const std::string& itemId) {
    const std::vector<std::string_view> taken = kuroha::code_items::ItemsTakenByCode();
    return std::find(taken.begin(), taken.end(), itemId) != taken.end();
}

// The item the game's code takes from the list when the puzzle is solved.
std::string PuzzleTakenItem(const std::string& gimmickId) { return std::string(kuroha::code_items::ItemKeptByPuzzle(gimmickId)); }

const std::vector<OrderStop>& OrderStops() {
    // A mirror is turned only until it stands where the shutter's release reads it (its other
    // positions change only pictures); once the sensors' puzzle is solved, not at all. The lantern,
    // once on the storehouse's hook, is not taken down again: held, it only lights the reliefs of
    // spare028 (a picture), and hanging it again gives back the same state.
    static const std::vector<OrderStop> stops = {
        {"ke019S", {"gimmick008", "ke019A"}}, {"ke020S", {"gimmick008", "ke020B"}}, {kLanternTakenDown, {kLanternHung}}};
    return stops;
}

}  // namespace solver
