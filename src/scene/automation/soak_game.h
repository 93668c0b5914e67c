#pragma once
// The game's side of the random-touch soak (automation/soak.h): what a player can touch now,
// the player's way to the title and back into play, and the invariants of the game's state:
//   - no item kind is held twice, every count is at least one, the list never holds more kinds
//     than it has slots;
//   - the save on disk can be read back whole;
//   - the popup stack and the dialogs agree: an open stack shows the message line, the entry in
//     front shows its own dialog and no other, an empty stack shows none of them;
//   - during play a room is shown: the current main layout, and the close-up when the player
//     stands in one.
// Outside the game scene (the home scene between a transition and the game) only the save is
// checked. The same checks answer the script command expect-soak-invariants, which ends every
// script the soak writes, so a replay fails where the soak failed.
#include <optional>
#include <string>
#include <vector>

#include "automation/soak.h"

namespace engine {
class AutomationCommands;
}

namespace kuroha {

class GameSoakSubject final : public engine::SoakSubject {
public:
    void CollectSpots(std::vector<engine::Node*>& out) override;
    void CollectItemSlots(std::vector<engine::Node*>& out) override;
    void CollectOffLimits(std::vector<engine::Node*>& out) override;
    engine::Node* NextRestartTap(bool toTitle) override;
    bool Arrived(bool toTitle) override;
    std::optional<std::string> CheckInvariants() override;
    std::string StateKey() override;
};

// The game's invariants as one check (nothing when they hold); GameSoakSubject answers them.
std::optional<std::string> CheckGameInvariants();

// Adds expect-soak-invariants: fails with the first broken invariant.
void RegisterSoakAutomationCommands(engine::AutomationCommands& commands);

}  // namespace kuroha
