#pragma once
// The key-event rows: the story's lock-and-key steps as rows of the content table "keyevents"
// (content/tables/keyevents.tsv): what a key event needs (the selected item, the touched object,
// flags), what the player sees and hears when it works, which flags it writes and how the scene
// changes at once and later. One routine (scene/key_event_patterns.cpp) runs every row; the
// handlers with rules of their own are code in scene/key_events_<group>.cpp.
//
// The rows are read once at every game-scene start (LoadContentTables); the strings and lists a
// row views live in the table until it is loaded again.
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kuroha::key_events {

// A text for the message line: a Japanese text and its English pair, or Japanese only (en empty),
// which then shows in every language.
struct Text {
    std::string_view jp;
    std::string_view en;
    bool Empty() const { return jp.empty(); }
};

// How the touched object takes part.
enum class ObjectCheck {
    None,         // the spot alone decides; the object is not looked at
    Requirement,  // the object id is checked with the item, a mismatch refuses like a wrong item
    First,        // a different object refuses silently before anything else is tested
};

// When the selected item is used up.
enum class Use {
    None,       // no item is needed
    Now,        // before the feedback; a failed use refuses
    WithGroup,  // kept until every flag of the row's group is set, then used after the feedback
};

// One change of the scene. Targets: the object node handed to the handler, the event's linked
// objects, and the room object behind the open close-up.
enum class Step {
    Sound,               // play `arg`
    FadeOutObject,       // the target fades out over 2.5 s and is switched off
    FadeOutLinked1,
    FadeOutLinked2,
    FadeOutLinked3,
    FadeOutBehind,
    FadeOutBehindOrFetter,  // behind, or the main room's "EventArea/Event13/Object" when none is open
    FadeInLinked1,
    Alpha0Object,        // white with alpha 0 / 1
    Alpha1Object,
    Alpha0Behind,
    Alpha1Linked1,
    HideObject,          // deactivate
    PlaceKey,            // of the object node
    PlaceKeyBehind,      // of the room object behind the close-up
    Refresh,             // rebuild the current main room
    CloseDoor,           // with close-up `arg` open: fade out the door spot (two above linked 1) and
                         // behind; close the close-up 3 s later if it still shows `arg`
};

struct TimedStep {
    float delay;  // seconds after the touch; 0 = at once, in row order
    Step step;
    std::string_view arg = {};
};

// A flag the row writes when it works (besides its own flag, which it always sets).
struct FlagWrite {
    std::string_view key;
    bool value = true;
};

// What a refusal shows. Sound (when given) plays first in every case.
enum class RefusalKind {
    Silent,
    Description,            // the touched object's description, when it has one
    Text,                   // `text`
    ItemTextElseText,       // `whenItem` selected: `itemText`; otherwise `text`
    AnyItemTextElseDescription,  // any item selected: `itemText`; none: the description
};

struct Refusal {
    RefusalKind kind = RefusalKind::Silent;
    Text text = {};
    std::string_view whenItem = {};
    Text itemText = {};
    std::string_view sound = {};
};

struct KeyEventRow {
    std::string_view id;  // the key-event id, also the row's own flag
    std::string_view item;      // the item that must be selected; empty = none
    Use use = Use::None;
    std::string_view objectId;  // the expected touched object; empty = none
    ObjectCheck objectCheck = ObjectCheck::None;
    std::span<const std::string_view> needFlags = {};  // must all be set
    std::string_view sound;     // at once, before the message; empty = none
    Text message;               // empty = none
    std::span<const FlagWrite> sets = {};
    // Use::WithGroup: once all of these are set the item goes (and `groupFlag` is set first).
    std::span<const std::string_view> group = {};
    std::string_view groupFlag = {};
    std::span<const TimedStep> steps = {};
    Refusal refusal = {};
};

// The columns of one row, in table order (content/README.md describes them).
inline constexpr std::string_view kKeyEventColumnNames[] = {
    "keyEventId", "itemId", "itemUse", "objectId", "objectCheck", "needFlags", "sound", "messageJP",
    "messageEN", "setsFlags", "groupFlags", "groupFlag", "steps", "refusal", "refusalTextJP", "refusalTextEN",
    "refusalWhenItem", "refusalItemTextJP", "refusalItemTextEN", "refusalSound",
};
inline constexpr std::size_t kKeyEventColumns = std::size(kKeyEventColumnNames);

// Every key event that a row of the loaded table describes, in table order; nullptr for the others.
const KeyEventRow* FindRow(std::string_view id);
std::span<const KeyEventRow> Rows();

}  // namespace kuroha::key_events

namespace kuroha {

// The loaded "keyevents" table.
class KeyEventRows {
public:
    static constexpr std::string_view kAssetName = "keyevents";

    static void InitProcess(std::string_view titleId, const std::function<std::optional<std::string>(std::string_view)>& source);
    // Replaces the rows by those of text; a malformed row is refused with a log line naming the
    // table and the row, and the others are kept.
    static void Load(const std::string& text);
    // The fault of one row's cells ("column 13 (steps): ..."), or nothing when the game reads it.
    static std::optional<std::string> CheckRow(const std::vector<std::string_view>& cells);
};

}  // namespace kuroha
