#pragma once
// The facts of the content the solver's rules rest on, in one place: the flags that can go back to
// false, the close-ups that can be closed off again, the stepladder's spots, the power switch, the
// items the game's code takes or hands out. Where the game keeps a fact in a table of its own (the
// key-event rows), it is read from there; the rest are facts of handlers written as code, kept here
// as one commented list each. The search checks the lists on every move it makes (a flag outside
// the clearable ones going back to false, a close-up outside the closable ones marked spent, fails
// the proof), so a list that falls behind the code is found, not trusted.
#include <string>
#include <vector>

namespace solver {

// The items the true ending asks to hold at the last door.
inline const std::vector<std::string> kTrueEndingItems = {"item040", "item041"};

// The stepladder: the item, and whether a flag says it stands at one of its six spots. The player
// can always take it back and put it down again, so moving it is a walk (README, "Free moves at a
// distance").
inline constexpr const char* kLadderItem = "item036";

// One of the stepladder's six spots: its placed flag, the key event that puts it down and takes it
// back, the high close-up it reaches, and the room it stands in.
struct LadderSpot {
    const char* placed;
    const char* keyEvent;
    const char* closeUp;
    const char* room;
};
inline constexpr LadderSpot kLadderSpots[] = {
    {"ke043S", "ke043", "spare043", "bg_game02_01"}, {"ke044S", "ke044", "spare049", "bg_game01_04a"},
    {"ke045S", "ke045", "spare050", "bg_game02_04"}, {"ke046S", "ke046", "spare051", "bg_game01_02"},
    {"ke047S", "ke047", "spare052", "bg_game02_01"}, {"ke048S", "ke048", "spare054", "bg_game02_03"}};

bool IsLadderPlacedFlag(const std::string& flag);

// The storehouse room that stays dark until its light hangs: it refuses every touch but the light's.
// The lantern's hook flag says the light hangs.
inline constexpr const char* kDarkStorehouseRoom = "bg_game03_01";
inline constexpr const char* kDarkStorehouse = "bg_game03_01/";  // as a place ("room/close-up")
inline constexpr const char* kLanternHung = "ke034S";
inline constexpr const char* kLanternTakenDown = "ke034";  // the key event that takes it down

// The power switch: its two positions, and the one close-up its first position opens (the coin on
// the roof).
inline constexpr const char* kPowerFirst = "ke024";
inline constexpr const char* kPowerSecond = "ke024S";
inline constexpr const char* kPowerFirstOpens = "spare050";
bool IsPowerFlag(const std::string& flag);

// Whether the flag is a position of the stepladder or of the power switch: both can always be moved
// back, so moving them is a walk and the walk key leaves them out.
bool IsWalkToggle(const std::string& flag);

// Whether a handler can set the flag back to false (the rest, once set, stay set).
bool IsClearable(const std::string& flag);

// Whether the flag is one the first start sets and the story clears once, which nothing else reads:
// a free move may clear it.
bool IsClearedOnceUnread(const std::string& flag);

// Whether the flag only changes a picture (the cellar light held up): the state key leaves it out.
bool IsHeldLightFlag(const std::string& flag);

// Whether a handler can mark the close-up spent or a touch rule on clearable flags guards the view.
bool IsClosableView(const std::string& viewId);

// A close-up a key event marks spent, with the flags that event needs first (its row's or its
// handler's): until the event can run, nothing closes it.
struct SpentBy {
    std::string view;
    std::string event;
    std::vector<std::string> needs;
};
const std::vector<SpentBy>& SpendingEvents();

// Whether the item is one whose pick-up the story follows with a scene of its own: never a free move.
bool IsStoryItem(const std::string& itemId);

// Whether a handler written as code takes the item (it is then never an item of one use).
bool IsTakenByCode(const std::string& itemId);

// The item the game's code takes from the list when the puzzle is solved, or "".
std::string PuzzleTakenItem(const std::string& gimmickId);

// A reversible step whose other positions change only pictures: its key event is not touched once
// one of the flags is set (the mirrors stand where the shutter's release reads them, the lantern
// hangs).
struct OrderStop {
    const char* keyEvent;
    std::vector<std::string> stopFlags;
};
const std::vector<OrderStop>& OrderStops();

}  // namespace solver
