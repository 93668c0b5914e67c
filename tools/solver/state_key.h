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

struct StateFacts {
    std::string key;            // the canonical text (hashed by the search)
    std::string room;           // the room view the player stands in
    std::string progressKey;    // the key's flags, numbers and items: what stays when the player walks
    std::vector<std::string> items;  // held item ids
    std::vector<std::string> flags;  // the flags set, sorted
    std::map<std::string, int> counts;  // held items and how many
    bool quiescent = false;     // nothing open, nothing selected: the save alone holds the state
    int progress = 0;           // flags set plus items held
    int ending = 0;             // 1 true, 2 normal, 3 bad, 0 none (the ending dialog is up)
};

// Flags that only remember what the player has already been shown and decide nothing else.
bool IsPresentationFlag(const std::string& key);

StateFacts ReadState(kuroha::GameManager& game);

}  // namespace solver
