#pragma once
// The reduction's rules over the live game (README, "The reduction"): which moves are free (made
// alone), which are walks, which orders need not be tried, which places can always be come back
// to. Each rule reads the content facts (content_facts.h, content_templates.h) and the live game
// (live_game.h); the search checks their premises on every move it makes.
#include <string>

#include "content_facts.h"

namespace kuroha {
class GameManager;
class TouchEvent;
struct EventItem;
namespace key_events {
struct KeyEventRow;
}
}  // namespace kuroha

namespace solver {

// Whether a lock on the flag, once met, stays met or can always be met again by a walk.
bool LockStays(const std::string& flag);

// The stepladder standing in the room the player is in, or nullptr.
const LadderSpot* PlacedLadder(kuroha::GameManager& game);

// Whether the stepladder stands in the room the player is in (the search then offers only its
// close-up and taking it back, so the room is not walked out of).
bool LadderStandsHere(kuroha::GameManager& game);

// Whether the place the player stands in can always be come back to (a room but the dark
// storehouse, or a close-up or puzzle view that stays openable), with no item view open. With
// eventId (a free move's event), a close-up that only a later event spends counts too.
bool PlaceStaysReachable(kuroha::GameManager& game, const std::string& eventId = {});
bool StandsInReachablePlace(kuroha::GameManager& game);

// Whether the key event marks the close-up (by its flag) spent: its own place, left once nothing
// else there is to do.
bool SpendsOwnCloseUp(const std::string& eventId, const std::string& flag);

// A free touch: a pick-up in plain view, or a key event that needs no item, in a place that can
// always be come back to (README, "Free moves").
bool IsFreeTouch(kuroha::GameManager& game, const kuroha::TouchEvent& events, const std::string& layer);

// Whether a touch on the spot with itemId chosen can do anything with it.
bool ReadsItem(kuroha::GameManager& game, const kuroha::TouchEvent& events, const std::string& itemId);

// Whether the item's one use is a single key-event row (using it up there closes nothing else).
bool HasOneUse(const std::string& itemId);
// Whether the row is one of a group of uses whose item has no other use.
bool IsFreeGroupUse(const kuroha::key_events::KeyEventRow& use);
// The item a puzzle's solution takes from the list when that is its only use, or "".
std::string PuzzleTakesOnlyUse(const std::string& gimmickId);

// Whether the event opens a close-up that holds nothing more.
bool OpensEmptyCloseUp(kuroha::GameManager& game, const kuroha::EventItem* first);

// Whether an order rule leaves the touch out (README, "Orders that need not be tried").
bool SkippedByOrder(kuroha::GameManager& game, const kuroha::EventItem* first, const std::string& layer);

// Whether a touch running this event is a walk (README, "Free moves at a distance").
bool IsWalkTouch(kuroha::GameManager& game, const kuroha::EventItem* first);

}  // namespace solver
