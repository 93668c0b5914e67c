/*
 * Reads the running game's scene nodes and progress to tell the solver what a player could touch
 * now. In the move generator, FrontTouchLayer picks the one layer whose spots are considered,
 * MayAct drops spots where a touch would do nothing, and FirstLiveEvent names the event that
 * decides how the move is treated. MayAct and FirstLiveEvent share the tests for spent and locked
 * events, but only MayAct also passes over hidden pick-ups, so the move generator asks it first.
 */
#include "live_game.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/ui_image.h"
#include "puzzles/gimmick_catalogue.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"
#include "scene/touch_event.h"

namespace solver {
namespace {

bool IsFadeOverlayShown(kuroha::GameManager& game) {
    engine::Node* overlay = Nodes(game).fadeDialog1.Get();
    if (!overlay || !overlay->IsActiveInHierarchy()) return false;
    const engine::Image* image = overlay->GetComponent<engine::Image>();
    // An active overlay whose image is disabled, or that has no image, does not count as shown.
    return image && image->Enabled();
}

}  // namespace

bool IsShown(const engine::Handle<engine::Node>& node) {
    const engine::Node* n = node.Get();
    return n && n->IsActiveInHierarchy();
}

bool IsSpotLayer(const std::string& layer) {
    return layer == "MainRoom" || layer == "SubRoom" || layer == "SparePopup" || layer == "ItemPopup" ||
           layer == "GimmickPopup";
}

bool MayAct(kuroha::GameManager& game, const kuroha::TouchEvent& events) {
    const engine::Node* object = events.Owner().FindChild("Object");
    // A spot without a child named "Object" counts as hidden too, so its GET_ITEM events are
    // passed over.
    const bool objectShown = object && object->IsActiveSelf();
    for (const kuroha::EventItem& e : events.eventItemList) {
        // An event with an empty id is never spent, whatever the flag lookup answers for it.
        if (game.GetFlag(e.eventId) && !e.eventId.empty()) continue;
        // A pick-up whose item is gone (taken, the place key hides it) does nothing.
        if (e.eventType == kuroha::EventType::GET_ITEM && !objectShown) continue;
        // As the touch dispatch: a lock is met by its flag or by a running object action of that
        // id (a drawer pulled out shows what lies behind it only while it stays out).
        bool locked = false;
        // Every lock has to be met: with locks "", "A" and "B", where A is set and B is neither
        // set nor running, the event stays locked. An empty id is no lock.
        for (const std::string& id : e.eventLockIdList) {
            if (id.empty() || game.GetFlag(id)) continue;
            const bool running = std::any_of(Probe(game).RunningActions().begin(), Probe(game).RunningActions().end(),
                                             [&id](const kuroha::GameManager::ActionItem& a) { return a.actionCode == id; });
            if (!running) locked = true;
        }
        if (!locked) return true;
    }
    return false;
}

bool HoldsItem(const kuroha::GameManager& game, const std::string& itemId) {
    return std::any_of(Probe(game).Progress().itemDatas.begin(), Probe(game).Progress().itemDatas.end(),
                       [&itemId](const kuroha::KeyItem& item) { return item.keyId == itemId; });
}

bool ItemChosen(const kuroha::GameManager& game) {
    return Probe(game).Selection().IsSelected() && !Probe(game).Selection().IsOpened();
}

// List order decides. The result points into the spot's own event list, so it must not outlive
// that list.
const kuroha::EventItem* FirstLiveEvent(kuroha::GameManager& game, const kuroha::TouchEvent& events) {
    for (const kuroha::EventItem& e : events.eventItemList) {
        if (game.GetFlag(e.eventId) && !e.eventId.empty()) continue;
        bool locked = false;
        for (const std::string& id : e.eventLockIdList) {
            if (id.empty() || game.GetFlag(id)) continue;
            locked = locked || std::none_of(Probe(game).RunningActions().begin(), Probe(game).RunningActions().end(),
                                            [&id](const kuroha::GameManager::ActionItem& a) { return a.actionCode == id; });
        }
        if (!locked) return &e;
    }
    return nullptr;
}

std::string ChosenItemId(const kuroha::GameManager& game) {
    // While the item's view is open this gives "", although the selection still holds the item.
    return ItemChosen(game) && Probe(game).Selection().SelectedItem() ? Probe(game).Selection().SelectedItem()->keyId : std::string();
}

std::string FrontView(const engine::Handle<engine::Node>& dialog, const char* holder) {
    engine::Node* d = dialog.Get();
    if (!d || !d->IsActiveInHierarchy()) return {};
    engine::Node* views = d->Find(std::string("Container/") + holder);
    if (!views) return {};
    for (std::size_t i = 0; i < views->ChildCount(); ++i) {
        if (views->Child(i)->IsActiveSelf()) return views->Child(i)->Name();
    }
    return {};
}

// Later tests override earlier ones, so their order is the priority: in a sub room with
// popupDialog2 and popupDialog3 both shown, the layer goes SubRoom, SparePopup, GimmickPopup.
std::string FrontTouchLayer(kuroha::GameManager& game) {
    std::string layer = "MainRoom";
    if (kuroha::RoomManager* rooms = game.Rooms(); rooms && rooms->CurrentRoomItem.subRoomFlag) layer = "SubRoom";
    if (IsShown(Nodes(game).popupDialog2)) layer = "SparePopup";
    if (IsShown(Nodes(game).popupDialog1)) layer = "ItemPopup";
    if (IsShown(Nodes(game).popupDialog3)) layer = "GimmickPopup";
    // IsSpotLayer does not list this layer; choosing it keeps room and popup spots from being
    // offered under the overlay.
    if (IsFadeOverlayShown(game)) layer = "GameParts";
    return layer;
}

// The number is written only when a view is found; with nullptr the caller's value stays as it
// was.
engine::Node* OpenPuzzleView(kuroha::GameManager& game, int& number) {
    engine::Node* dialog = Nodes(game).popupDialog3.Get();
    if (!dialog || !dialog->IsActiveInHierarchy()) return nullptr;
    engine::Node* views = dialog->Find("Container/Gimmicks");
    if (!views) return nullptr;
    for (std::size_t i = 0; i < views->ChildCount(); ++i) {
        engine::Node* view = views->Child(i);
        if (!view->IsActiveSelf()) continue;
        for (int n = 1; n <= kuroha::kGimmickCount; ++n) {
            if (view->Name() == kuroha::GimmickId(n)) {
                number = n;
                return view;
            }
        }
    }
    return nullptr;
}

}  // namespace solver
