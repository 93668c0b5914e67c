#pragma once
// The moves a player has in the state the live game shows, each written as the automation script
// lines that make it (taps by node path, item selections, waits between a puzzle's presses).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace kuroha {
class GameManager;
}

namespace solver {

// The items the true ending asks to hold at the last door.
inline const std::vector<std::string> kTrueEndingItems = {"item040", "item041"};

enum class MoveKind { Spot, Item, Puzzle, Message, Close, MoveButton, Story };

struct Move {
    MoveKind kind = MoveKind::Spot;
    std::string label;               // the node path or item id the move is about
    std::vector<std::string> lines;  // the script lines that make it
    // A move that commutes with every other move and stays open until made (a pick-up, a puzzle's
    // answer, a key event that needs no item; README, "Free moves"): the search makes it alone.
    bool freeMove = false;
    std::string eventId;  // a spot's: the id of the event its touch runs first
    std::string usedItem;  // a free move that uses up this item (its only use)
    // A walk: a move button, a close, or a touch whose first live event moves to a room or opens a
    // close-up or puzzle view. Walks read only flags that stay set (README, "Free moves at a distance").
    bool walk = false;
};

// Every move of the state the live game is in. With a message or a story in front, the only
// move is to advance it (every touch on the room would only advance it too).
// With itemViewsHere false, item views are not opened here (they are explored in one other place
// with the same flags and items, README "Item views in one place"): an item is chosen only where
// some spot reads the chosen item, and the chosen item's slot puts the choice away.
std::vector<Move> GenerateMoves(engine::Engine& engine, kuroha::GameManager& game, bool itemViewsHere = true);

// The touch layer of the front as the touch dispatch picks it.
std::string FrontTouchLayer(kuroha::GameManager& game);

// The script lines that press a puzzle's answer through its buttons, from its untouched state.
std::vector<std::string> PuzzleAnswerLines(const engine::Node& view, int number);

// Touching the chosen item's slot twice more: its view opens and goes away with the choice.
Move DeselectMove(const std::string& itemId);
// The lines of the one move a message or a story in front leaves the player (advancing it), or
// nothing when something else is in front.
std::optional<std::vector<std::string>> ForcedAdvanceLines(engine::Engine& engine, kuroha::GameManager& game);

// Whether the stepladder stands in the room the player is in (the search then offers only its
// close-up and taking it back, so the room is not walked out of).
bool LadderStandsHere(kuroha::GameManager& game);

// Whether the place the player stands in can always be come back to (a room but the dark
// storehouse, or a close-up or puzzle view that stays openable), with no item view open.
bool StandsInReachablePlace(kuroha::GameManager& game);

// Whether setting the flag brings a pick-up of an item the last door reads within reach (a lock of
// it, or an event before it on its spot).
bool BringsEndingItemNear(const std::string& flag);

// The stepladder: the item, and whether a flag says it stands at one of its six spots. The player
// can always take it back and put it down again, so moving it is a walk (README, "Free moves at a
// distance").
inline constexpr const char* kLadderItem = "item036";
// Whether the flag is a position of the stepladder or of the power switch: both can always be moved
// back, so moving them is a walk and the walk key leaves them out.
bool IsWalkToggle(const std::string& flag);

// Whether the key event marks the close-up (by its flag) spent: its own place, left once nothing
// else there is to do.
bool SpendsOwnCloseUp(const std::string& eventId, const std::string& flag);

// Whether the flag is one the first start sets and the story clears once, which nothing else reads:
// a free move may clear it.
bool IsClearedOnceUnread(const std::string& flag);

// Whether a handler can set the flag back to false (the rest, once set, stay set).
bool IsClearable(const std::string& flag);

// Whether a handler can mark the close-up spent or a touch rule on clearable flags guards the view.
bool IsClosableView(const std::string& viewId);
// Whether the flag is the id of some event of the content (setting it marks that event spent).
bool IsEventId(const std::string& flag);

// The spots of the scene whose touch would open a close-up that holds nothing more: the search
// leaves them untouched (README), so the report does not count them as dead.
void CollectEmptyCloseUpOpeners(kuroha::GameManager& game, engine::Node& root, std::set<std::string>& out);

// Every spot collider of the scene (shown or not) on a room or view layer, by path: the
// content the search can meet.
void CollectSpotPaths(engine::Node& root, std::vector<std::string>& out);

}  // namespace solver
