#include "reduction_rules.h"

#include <algorithm>

#include "content_facts.h"
#include "content_templates.h"
#include "data/content_tables.h"
#include "live_game.h"
#include "scene/game_manager.h"
#include "scene/key_event_rows.h"
#include "scene/room_exception_rules.h"
#include "scene/room_manager.h"
#include "scene/touch_event.h"

namespace solver {
namespace {

// Whether a close-up still holds something that changes flags or items, besides the key event
// eventId ("" for none).
bool CloseUpHasWorkBut(kuroha::GameManager& game, const std::string& viewId, const std::string& eventId) {
    const CloseUpWork& work = WorkOf(viewId);
    if (work.unknown) return true;
    const auto undone = [&game, &eventId](const std::string& flag) { return flag != eventId && !game.GetFlag(flag); };
    return std::any_of(work.keyEvents.begin(), work.keyEvents.end(), undone) ||
           std::any_of(work.placeKeys.begin(), work.placeKeys.end(), undone);
}

bool CloseUpHasWork(kuroha::GameManager& game, const std::string& viewId) { return CloseUpHasWorkBut(game, viewId, {}); }

// Whether every event that opens a view is locked only by flags that stay set.
bool StaysOpenableButForSpending(const std::string& viewId) {
    const auto* openers = OpenersOf(viewId);
    if (!openers) return false;
    for (const std::vector<std::string>& locks : *openers) {
        for (const std::string& id : locks) {
            if (!id.empty() && !LockStays(id)) return false;
        }
    }
    return true;
}

// Whether a view, once open, can always be opened again: it is not closable (content_facts.h), and every
// event that opens it is locked only by flags that stay set.
bool StaysOpenable(const std::string& viewId) {
    if (IsClosableView(viewId)) return false;
    return StaysOpenableButForSpending(viewId);
}

// A high close-up the stepladder reaches, while the ladder stands at its spot: the player can
// always come back to it (take the ladder back, put it down there again, climb), since the ladder is
// never used up and its spots only read its own placed flags. The roof (spare050) also needs the
// power cut, and the switch can always be turned back.
bool LadderCloseUpStaysReachable(kuroha::GameManager& game, const std::string& viewId) {
    for (const LadderSpot& spot : kLadderSpots) {
        if (viewId == spot.closeUp) return game.GetFlag(spot.placed);
    }
    return false;
}

// Whether a close-up that a key event marks spent stays open to the player until eventId is made:
// the event that spends it is eventId itself, or needs eventId's flag first. So no other move can
// close it before eventId is made, and it is made alone there.
bool StaysUntilMade(kuroha::GameManager& game, const std::string& viewId, const std::string& eventId) {
    if (eventId.empty() || game.GetFlag(viewId)) return false;
    for (const SpentBy& spender : SpendingEvents()) {
        if (viewId != spender.view) continue;
        // The spending event itself: only when nothing else in the close-up is left to do, since
        // after it the close-up is gone.
        if (eventId == spender.event) return !CloseUpHasWorkBut(game, viewId, eventId);
        return std::any_of(spender.needs.begin(), spender.needs.end(),
                           [&](const std::string& need) { return eventId == need && !game.GetFlag(need); });
    }
    return false;
}

// Whether a live event of the spot reads the chosen item. A spot none of whose events does (a
// close-up, a move, a pick-up, a description) does the same with an item chosen as without, and the
// choice stays: touching it and then choosing reaches the same state, so with an item chosen such
// spots are not touched (README, "Orders that need not be tried").
bool UsesChosenItem(kuroha::GameManager& game, const kuroha::TouchEvent& events) {
    using T = kuroha::EventType;
    for (const kuroha::EventItem& e : events.eventItemList) {
        if (game.GetFlag(e.eventId) && !e.eventId.empty()) continue;
        switch (e.eventType) {
            case T::KEY_EVENT:
            case T::OBJECT_CHANGE_STATE:
            case T::ITEM_CHANGE_STATE:
            case T::ITEM_SYNTHESIZE:
            case T::ITEM_CHANGE_SELF:
            case T::ITEM_DISASSEMBLE: return true;
            default: break;
        }
    }
    return false;
}

// Whether the item's only uses are key-event rows (no content event, no handler, no combining)
// and every row that asks for it is one that `isUse` accepts.
template <typename IsUse>
bool UsedOnlyByRows(const std::string& itemId, IsUse isUse) {
    if (ContentUses().count(itemId)) return false;
    if (IsTakenByCode(itemId)) return false;
    const kuroha::KeyItem* item = kuroha::KeyItems::GetKeyItemFromId(itemId);
    if (!item || (item->keySynthesisItemIdList && !item->keySynthesisItemIdList->empty())) return false;
    return std::all_of(kuroha::key_events::Rows().begin(), kuroha::key_events::Rows().end(),
                       [&](const kuroha::key_events::KeyEventRow& row) { return row.item != itemId || isUse(row); });
}


}  // namespace

// Whether a lock on the flag, once met, stays met or can always be met again by a walk: a flag that
// stays set, or a position of the power switch or the stepladder.
bool LockStays(const std::string& flag) { return !IsClearable(flag) || IsWalkToggle(flag); }

// The stepladder standing in the room the player is in (a start from a script may leave it
// standing elsewhere; the player then walks as usual).
const LadderSpot* PlacedLadder(kuroha::GameManager& game) {
    const kuroha::RoomManager* rooms = game.Rooms();
    const std::string room = rooms ? rooms->CurrentRoomItem.roomId : std::string();
    for (const LadderSpot& spot : kLadderSpots) {
        if (game.GetFlag(spot.placed) && room == spot.room) return &spot;
    }
    return nullptr;
}

// Whether the place the player stands in can always be come back to: rooms can (doors only open;
// the storehouse only while its light hangs), and an open close-up or puzzle view can when it stays
// openable. With eventId (a free move's event), a close-up that only a later event spends counts too.
bool PlaceStaysReachable(kuroha::GameManager& game, const std::string& eventId) {
    const kuroha::RoomManager* rooms = game.Rooms();
    // The storehouse while its light hangs: taking the lantern down darkens it, but the player then
    // holds the lantern, and hanging it is the one touch the dark room always takes.
    if (!rooms || (rooms->CurrentRoomItem.roomId == kDarkStorehouseRoom && !game.GetFlag(kLanternHung))) return false;
    const std::string spare = FrontView(Nodes(game).popupDialog2, "Spares");
    if (!spare.empty() && !StaysOpenable(spare) && !LadderCloseUpStaysReachable(game, spare) &&
        !(StaysOpenableButForSpending(spare) && StaysUntilMade(game, spare, eventId))) {
        return false;
    }
    const std::string gimmick = FrontView(Nodes(game).popupDialog3, "Gimmicks");
    if (!gimmick.empty() && !StaysOpenable(gimmick)) return false;
    return !IsShown(Nodes(game).popupDialog1);
}

// A free touch: a pick-up of an item lying in plain view, or a key event touched with no item chosen,
// in a place that can always be come back to. Its event's locks are all flags that are set and can
// never be cleared, taking the item sets no story flag, and the list keeps a free slot. Whether the
// touch then only added (flags, items) is checked when it is made. The README argues why such a
// touch commutes with every other move and stays open until made.
bool IsFreeTouch(kuroha::GameManager& game, const kuroha::TouchEvent& events, const std::string& layer) {
    if (layer != "MainRoom" && layer != "SubRoom" && layer != "SparePopup") return false;
    const kuroha::EventItem* e = FirstLiveEvent(game, events);
    if (!e) return false;
    // Key events only of the rows that need no item and whose needed flags are set (the handlers
    // written as code, mirrors, stepladder, graves, ending, set flags back or choose by state).
    const kuroha::key_events::KeyEventRow* row =
        e->eventType == kuroha::EventType::KEY_EVENT ? kuroha::key_events::FindRow(e->eventId) : nullptr;
    const bool keyEventWithoutItem =
        row && row->item.empty() && !ItemChosen(game) &&
        std::all_of(row->needFlags.begin(), row->needFlags.end(), [&game](std::string_view f) { return game.GetFlag(f); });
    if (e->eventType != kuroha::EventType::GET_ITEM && !keyEventWithoutItem) return false;
    if (IsPowerFlag(e->eventId)) return false;  // turning the switch is a walk: it only moves the switch
    for (const std::string& id : e->eventLockIdList) {
        if (!id.empty() && (!game.GetFlag(id) || !LockStays(id))) return false;
    }
    if (IsStoryItem(e->eventId)) return false;
    if (!PlaceStaysReachable(game, e->eventId)) return false;
    const engine::Node* object = events.Owner().FindChild("Object");
    if (!object || !object->IsActiveSelf()) return false;
    return HoldsItem(game, e->eventId) || static_cast<int>(Probe(game).Progress().itemDatas.size()) < kuroha::GameManager::kItemSlotCount - 1;
}

// Whether a touch on the spot with itemId chosen can do anything with it: some live event reads the
// chosen item, unless the touch runs a key event whose row asks for another item. Such a row only
// refuses (a sound, a message): no flag, item or number changes (README, "Orders that need not be
// tried").
bool ReadsItem(kuroha::GameManager& game, const kuroha::TouchEvent& events, const std::string& itemId) {
    if (!UsesChosenItem(game, events)) return false;
    const kuroha::EventItem* first = FirstLiveEvent(game, events);
    if (!first || first->eventType != kuroha::EventType::KEY_EVENT) return true;
    const kuroha::key_events::KeyEventRow* row = kuroha::key_events::FindRow(first->eventId);
    return !row || row->item.empty() || row->item == itemId;
}

bool HasOneUse(const std::string& itemId) {
    int uses = 0;
    for (const kuroha::key_events::KeyEventRow& row : kuroha::key_events::Rows()) uses += row.item == itemId ? 1 : 0;
    return uses == 1 && UsedOnlyByRows(itemId, [](const kuroha::key_events::KeyEventRow&) { return true; });
}

// A row of a group of uses (the sickle's two cuts, the screwdriver's four screws, the sensor
// reader's two panels) is free like a use of a one-use item when the item's only uses are the
// rows of that group, so the item goes only after its last use there, and no room rule reads the
// row's flag but its own object's (the picture it changes). The matches' candles fail the second:
// a lit candle also hides the other holder's touch and shows the story item.
bool IsFreeGroupUse(const kuroha::key_events::KeyEventRow& use) {
    if (use.use != kuroha::key_events::Use::WithGroup || use.group.empty()) return false;
    const auto inGroup = [&use](const kuroha::key_events::KeyEventRow& row) {
        return std::find(use.group.begin(), use.group.end(), row.id) != use.group.end();
    };
    if (!UsedOnlyByRows(std::string(use.item), inGroup)) return false;
    const std::vector<std::string> readers = kuroha::ObjectsWhoseRuleReads(use.id);
    return std::all_of(readers.begin(), readers.end(), [&use](const std::string& object) { return object == use.objectId; });
}

// The item a puzzle's solution takes from the list (the game's code removes it), when that is the
// item's only use: no key-event row asks for it and no event of the content changes, takes apart,
// combines or asks for it. Losing it then closes nothing else, and the answer stays free.
std::string PuzzleTakesOnlyUse(const std::string& gimmickId) {
    const std::string taken = PuzzleTakenItem(gimmickId);
    if (taken.empty() || ContentUses().count(taken)) return {};
    const kuroha::KeyItem* item = kuroha::KeyItems::GetKeyItemFromId(taken);
    if (!item || (item->keySynthesisItemIdList && !item->keySynthesisItemIdList->empty())) return {};
    for (const kuroha::key_events::KeyEventRow& row : kuroha::key_events::Rows()) {
        if (row.item == taken) return {};
    }
    return taken;
}

// Whether the event opens a close-up that holds nothing more (every pick-up taken, every key event
// spent, nothing else that could change a flag or an item).
bool OpensEmptyCloseUp(kuroha::GameManager& game, const kuroha::EventItem* first) {
    return first && first->eventType == kuroha::EventType::LOOK_SPARE && !CloseUpHasWork(game, first->eventId);
}

// Orders of reversible steps that need not be tried (README): a mirror is turned only until it
// stands where the shutter's release reads it (its other positions change only pictures), the
// lantern stays on its hook, and
// while the stepladder stands somewhere, the room offers only its close-up and taking it back (what
// else the player might do meanwhile does the same after the ladder is taken back, and putting it
// down again changes nothing else).
bool SkippedByOrder(kuroha::GameManager& game, const kuroha::EventItem* first, const std::string& layer) {
    const std::string id = first ? first->eventId : std::string();
    for (const OrderStop& stop : OrderStops()) {
        if (id == stop.keyEvent) {
            return std::any_of(stop.stopFlags.begin(), stop.stopFlags.end(), [&game](const std::string& f) { return game.GetFlag(f); });
        }
    }
    // The power switch's first position (ke024) only opens spare050 (the coin on the roof); the
    // other readers are the monitor, which needs the second, and pictures. Once that close-up holds
    // nothing more, switching there and back gives the same state.
    if (id == kPowerFirst) return !CloseUpHasWork(game, kPowerFirstOpens);
    // A close-up that holds nothing more is not opened: all it offers leads back out with the same
    // flags and items, and item views do the same in any place.
    if (OpensEmptyCloseUp(game, first)) return true;
    // Likewise the stepladder is put down only where the close-up it reaches still holds something.
    for (const LadderSpot& spot : kLadderSpots) {
        if (id == spot.keyEvent && !game.GetFlag(spot.placed) && !CloseUpHasWork(game, spot.closeUp)) return true;
    }
    const LadderSpot* ladder = PlacedLadder(game);
    if (!ladder || (layer != "MainRoom" && layer != "SubRoom")) return false;
    return id != ladder->keyEvent && id != ladder->closeUp;
}

// Whether a touch running this event is a walk: it only takes the player somewhere (a room move, a
// close-up, a puzzle view), or, with nothing chosen, takes the stepladder back or turns the power
// switch (README, "Free moves at a distance").
bool IsWalkTouch(kuroha::GameManager& game, const kuroha::EventItem* first) {
    using T = kuroha::EventType;
    if (!first) return false;
    if (first->eventType == T::MOVE_MAIN_ROOM || first->eventType == T::MOVE_SUB_ROOM || first->eventType == T::LOOK_SPARE ||
        first->eventType == T::LOOK_GIMMICK) {
        return true;
    }
    if (first->eventType != T::KEY_EVENT || !ChosenItemId(game).empty()) return false;
    if (IsPowerFlag(first->eventId)) return true;
    return std::any_of(std::begin(kLadderSpots), std::end(kLadderSpots),
                       [&](const LadderSpot& spot) { return first->eventId == spot.keyEvent && game.GetFlag(spot.placed); });
}

bool SpendsOwnCloseUp(const std::string& eventId, const std::string& flag) {
    return std::any_of(SpendingEvents().begin(), SpendingEvents().end(),
                       [&](const SpentBy& spender) { return eventId == spender.event && flag == spender.view; });
}

bool StandsInReachablePlace(kuroha::GameManager& game) { return PlaceStaysReachable(game); }

bool LadderStandsHere(kuroha::GameManager& game) { return PlacedLadder(game) != nullptr; }

}  // namespace solver
