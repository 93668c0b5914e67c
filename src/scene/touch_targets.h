#pragma once
// What a finger can touch in the game scene now, beyond the buttons shown: the spots of the layer
// a touch reaches and the item slots in view. The random-touch soak taps them and keyboard play
// moves its focus ring over them, so both offer the player the same things.
#include <vector>

namespace engine {
class Node;
}

namespace kuroha {

class GameManager;

// The enabled box colliders of the layer a touch reaches now; none while touches are blocked.
void CollectLayerSpots(const GameManager& game, std::vector<engine::Node*>& out);
// The item list's slots in view (filled or not), while the header is shown.
void CollectItemSlotsInView(const GameManager& game, std::vector<engine::Node*>& out);

}  // namespace kuroha
