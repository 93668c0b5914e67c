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

// The script lines that press a puzzle's answer through its buttons, from its untouched state.
std::vector<std::string> PuzzleAnswerLines(const engine::Node& view, int number);

// Touching the chosen item's slot twice more: its view opens and goes away with the choice.
Move DeselectMove(const std::string& itemId);
// The lines of the one move a message or a story in front leaves the player (advancing it), or
// nothing when something else is in front.
std::optional<std::vector<std::string>> ForcedAdvanceLines(engine::Engine& engine, kuroha::GameManager& game);

// The spots of the scene whose touch would open a close-up that holds nothing more: the search
// leaves them untouched (README), so the report does not count them as dead.
void CollectEmptyCloseUpOpeners(kuroha::GameManager& game, engine::Node& root, std::set<std::string>& out);

// Every spot collider of the scene (shown or not) on a room or view layer, by path: the
// content the search can meet.
void CollectSpotPaths(engine::Node& root, std::vector<std::string>& out);

}  // namespace solver
