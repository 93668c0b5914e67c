#pragma once
// The canonical key of a game state: what decides what the player can still do. Two states with
// the same key are explored once. What the key keeps and what it drops is argued in README.md.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kuroha {
class GameManager;
}

namespace solver {

// What is in front of the player in a state, from the topmost: the report counts states by it.
enum class StateFront { Room, ItemChosen, ItemView, CloseUp, Puzzle, MessageOrStory, Ending };
inline constexpr int kStateFronts = 7;
const char* StateFrontName(StateFront front);

struct StateFacts {
    std::string key;            // the canonical text (hashed by the search)
    std::string room;           // the room view the player stands in
    std::string closeUp;        // the close-up open in it, or ""
    std::string progressKey;    // the key's flags, numbers and items: what stays when the player walks
    std::string walkKey;        // the same without where the stepladder is and the power switch's position (walks)
    std::vector<std::string> items;  // held item ids
    std::vector<std::string> flags;  // the flags set, sorted
    std::map<std::string, int> counts;  // held items and how many
    bool quiescent = false;     // nothing open, nothing selected: the save alone holds the state
    StateFront front = StateFront::Room;  // what the player has in front, for the report's breakdown
    int progress = 0;           // flags set plus items held
    int ending = 0;             // 1 true, 2 normal, 3 bad, 0 none (the ending dialog is up)
};

// Flags that only remember what the player has already been shown and decide nothing else.
bool IsPresentationFlag(const std::string& key);

StateFacts ReadState(kuroha::GameManager& game);

}  // namespace solver
