#pragma once
// What the live game shows, read the way the touch dispatch reads it: which dialogs are shown,
// the front touch layer, which event a touch on a spot runs first, what is held and chosen.
#include <string>

#include "platform/node.h"
#include "scene/game_probe.h"

namespace kuroha {
class GameManager;
class TouchEvent;
struct EventItem;
}  // namespace kuroha

namespace solver {

// The game read through its read-only probe (scene/game_probe.h): the solver changes it only by
// touches and the game's own operations.
inline kuroha::GameProbe Probe(const kuroha::GameManager& game) { return kuroha::GameProbe(game); }
// The scene nodes the solver looks at: the game's own, borrowed for as long as it lives.
inline const kuroha::SceneRefs& Nodes(const kuroha::GameManager& game) { return kuroha::GameProbe(game).Nodes(); }

bool IsShown(const engine::Handle<engine::Node>& node);

// Whether the layer is one the player's touches reach spots on (rooms, close-ups, views).
bool IsSpotLayer(const std::string& layer);

// The touch layer of the front as the touch dispatch picks it.
std::string FrontTouchLayer(kuroha::GameManager& game);

// Whether the touch could do anything: some event of the spot is neither spent nor locked. A spot
// whose every event is spent and that has no description to show is left out (its touch changes
// nothing but the tap ripple).
bool MayAct(kuroha::GameManager& game, const kuroha::TouchEvent& events);

// The event a touch on the spot runs first: the first that is neither spent nor locked.
const kuroha::EventItem* FirstLiveEvent(kuroha::GameManager& game, const kuroha::TouchEvent& events);

bool HoldsItem(const kuroha::GameManager& game, const std::string& itemId);

// Whether an item is chosen with no item view open.
bool ItemChosen(const kuroha::GameManager& game);
// The chosen item's id, or "".
std::string ChosenItemId(const kuroha::GameManager& game);

// The shown view of a dialog's view holder, or "".
std::string FrontView(const engine::Handle<engine::Node>& dialog, const char* holder);

// The open puzzle view and its number, or nullptr.
engine::Node* OpenPuzzleView(kuroha::GameManager& game, int& number);

}  // namespace solver
