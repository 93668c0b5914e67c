#include "moves.h"

#include <algorithm>
#include <map>
#include <set>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "boot/content_package_manager.h"
#include "data/content_tables.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/node.h"
#include "game_session.h"
#include "platform/ui_image.h"
#include "puzzles/gimmick_catalogue.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/key_event_rows.h"
#include "scene/room_exception_rules.h"
#include "scene/room_manager.h"
#include "scene/touch_event.h"

namespace solver {
namespace {

bool IsShown(const engine::Handle<engine::Node>& node) {
    const engine::Node* n = node.Get();
    return n && n->IsActiveInHierarchy();
}

bool IsFadeOverlayShown(kuroha::GameManager& game) {
    engine::Node* overlay = kuroha::GameProbe(game).Nodes().fadeDialog1.Get();
    if (!overlay || !overlay->IsActiveInHierarchy()) return false;
    const engine::Image* image = overlay->GetComponent<engine::Image>();
    return image && image->Enabled();
}

bool IsSpotLayer(const std::string& layer) {
    return layer == "MainRoom" || layer == "SubRoom" || layer == "SparePopup" || layer == "ItemPopup" ||
           layer == "GimmickPopup";
}

// Whether the touch could do anything: some event of the spot is neither spent nor locked. A spot
// whose every event is spent and that has no description to show is left out (its touch changes
// nothing but the tap ripple).
bool MayAct(kuroha::GameManager& game, const kuroha::TouchEvent& events) {
    const engine::Node* object = events.Owner().FindChild("Object");
    const bool objectShown = object && object->IsActiveSelf();
    for (const kuroha::EventItem& e : events.eventItemList) {
        if (game.GetFlag(e.eventId) && !e.eventId.empty()) continue;
        // A pick-up whose item is gone (taken, the place key hides it) does nothing.
        if (e.eventType == kuroha::EventType::GET_ITEM && !objectShown) continue;
        // As the touch dispatch: a lock is met by its flag or by a running object action of that
        // id (a drawer pulled out shows what lies behind it only while it stays out).
        bool locked = false;
        for (const std::string& id : e.eventLockIdList) {
            if (id.empty() || game.GetFlag(id)) continue;
            const bool running = std::any_of(kuroha::GameProbe(game).RunningActions().begin(), kuroha::GameProbe(game).RunningActions().end(),
                                             [&id](const kuroha::GameManager::ActionItem& a) { return a.actionCode == id; });
            if (!running) locked = true;
        }
        if (!locked) return true;
    }
    return false;
}

bool HoldsItem(const kuroha::GameManager& game, const std::string& itemId) {
    return std::any_of(kuroha::GameProbe(game).Progress().itemDatas.begin(), kuroha::GameProbe(game).Progress().itemDatas.end(),
                       [&itemId](const kuroha::KeyItem& item) { return item.keyId == itemId; });
}

bool ItemChosen(const kuroha::GameManager& game) {
    return kuroha::GameProbe(game).Selection().IsSelected() && !kuroha::GameProbe(game).Selection().IsOpened();
}

// The event a touch on the spot runs first: the first that is neither spent nor locked.
const kuroha::EventItem* FirstLiveEvent(kuroha::GameManager& game, const kuroha::TouchEvent& events) {
    for (const kuroha::EventItem& e : events.eventItemList) {
        if (game.GetFlag(e.eventId) && !e.eventId.empty()) continue;
        bool locked = false;
        for (const std::string& id : e.eventLockIdList) {
            if (id.empty() || game.GetFlag(id)) continue;
            locked = locked || std::none_of(kuroha::GameProbe(game).RunningActions().begin(), kuroha::GameProbe(game).RunningActions().end(),
                                            [&id](const kuroha::GameManager::ActionItem& a) { return a.actionCode == id; });
        }
        if (!locked) return &e;
    }
    return nullptr;
}

// The flags some handler can set back to false: the stepladder's six spots and the lantern's
// hook (put down and taken back), the mirrors' positions, the held-up light of the cellar, the
// power switch, the shutter and the first-start flags the story clears once. Every other flag, once
// set, stays set; the search checks that on every move it makes (a flag outside this list going
// back to false is counted and fails the proof).
const std::vector<std::string>& ClearableFlags() {
    static const std::vector<std::string> flags = {
        "ke043S", "ke044S", "ke045S", "ke046S", "ke047S", "ke048S", "ke034S", "ke019A", "ke019B", "ke019C", "ke020A",
        "ke020B", "ke020C", "ke025",  "ke025S", "ke024",  "ke024S", "ke018S", "ke029",  "ke005S", "ke006S", "ke021S", "ke023S"};
    return flags;
}

bool IsClearableFlag(const std::string& flag) {
    const auto& flags = ClearableFlags();
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// The power switch's two positions: the player can always switch it back, so switching is a walk
// (README, "Free moves at a distance"), as moving the stepladder is.
bool IsPowerFlag(const std::string& flag) { return flag == "ke024" || flag == "ke024S"; }

// Whether a lock on the flag, once met, stays met or can always be met again by a walk: a flag that
// stays set, or a position of the power switch or the stepladder.
bool LockStays(const std::string& flag) { return !IsClearableFlag(flag) || IsWalkToggle(flag); }

// A view's template as the game loads it (only the open close-up and item view are built in the
// scene), parsed once; a template that cannot be read gives a null value.
const nlohmann::json& TemplateOf(const std::string& package, const std::string& viewId) {
    static std::map<std::string, nlohmann::json> cache;
    auto [it, fresh] = cache.try_emplace(package + "/" + viewId);
    if (fresh) {
        const std::optional<std::string> text = QX2::ContentPackageManager::GetTemplate(package, viewId);
        nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false, true) : nlohmann::json();
        if (!json.is_discarded() && json.is_object()) it->second = std::move(json);
    }
    return it->second;
}

// Calls visit(node, events) for the event list of every touch spot of a template node and its children.
template <typename Visit>
void VisitTemplateSpots(const nlohmann::json& node, const Visit& visit) {
    if (!node.is_object()) return;
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", std::string()) != "TouchEvent") continue;
        visit(node, component.value("eventItemList", nlohmann::json::array()));
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) VisitTemplateSpots(child, visit);
}

// Calls visit(node, event) for every event of every touch spot of a template node and its children.
template <typename Visit>
void VisitTemplateEvents(const nlohmann::json& node, const Visit& visit) {
    VisitTemplateSpots(node, [&visit](const nlohmann::json& spot, const nlohmann::json& events) {
        for (const nlohmann::json& e : events) visit(spot, e);
    });
}

// Calls visit(package, viewId) for every room, close-up, item view and puzzle view of the content.
template <typename Visit>
void VisitTemplates(const Visit& visit) {
    for (const kuroha::RoomItem& room : kuroha::RoomItems::roomItems) visit("ab_kuroha_room", room.roomId);
    for (const kuroha::SpareItem& spare : kuroha::SpareItems::spareItems) visit("ab_kuroha_spare", spare.spareId);
    for (const kuroha::KeyItem& item : kuroha::KeyItems::keyItems) visit("ab_kuroha_item", item.keyId);
    for (const kuroha::GimmickItem& gimmick : kuroha::GimmickItems::gimmickItems) visit("ab_kuroha_gimmick", gimmick.gimmickId);
}

bool ChangesNothing(const std::string& eventType) {
    return eventType == "DISPLAY_MESSAGE" || eventType == "EVENT_NULL";
}

// One event of the content's layouts, as written in a template.
struct ContentEvent {
    std::string type, id, requirement;
    std::vector<std::string> locks;
    std::string itemView;  // the item whose view holds the event, or ""
};

// Every event of every room, close-up, item view and puzzle view, read from the templates: the
// scene builds only the current room and the open view of each dialog.
const std::vector<ContentEvent>& ContentEvents() {
    static std::vector<ContentEvent> events;
    static bool built = false;
    if (built) return events;
    built = true;
    auto add = [](const std::string& package, const std::string& viewId) {
        const std::string itemView = package == "ab_kuroha_item" ? viewId : std::string();
        VisitTemplateEvents(TemplateOf(package, viewId), [&itemView](const nlohmann::json&, const nlohmann::json& e) {
            ContentEvent event{e.value("eventType", std::string()), e.value("eventId", std::string()),
                               e.value("eventRequirementId", std::string()), {}, itemView};
            for (const nlohmann::json& lock : e.value("eventLockIdList", nlohmann::json::array())) {
                if (lock.is_string()) event.locks.push_back(lock.get<std::string>());
            }
            events.push_back(std::move(event));
        });
    };
    VisitTemplates(add);
    return events;
}

// Close-ups a handler marks spent (their spot then opens nothing) and views behind a touch rule
// that reads a flag which can be cleared (the stepladder's spots, the sensors' mirrors). A pick-up or
// a puzzle inside them can be closed off again, so it is never made alone. The search checks on
// every move that no other close-up is marked spent.
const std::vector<std::string>& ClosableViews() {
    static const std::vector<std::string> views = {
        "spare006", "spare014", "spare022", "spare023", "spare028", "spare036", "spare040", "spare055",  // marked by handlers
        "spare043", "spare049", "spare050", "spare051", "spare052", "spare054", "gimmick008"};          // touch rules on clearable flags
    return views;
}

// The events that open each close-up and puzzle view, by the view's id, from the whole content.
using LockLists = std::vector<std::vector<std::string>>;
const std::map<std::string, LockLists>& Openers() {
    static std::map<std::string, LockLists> openers;
    static bool built = false;
    if (built) return openers;
    built = true;
    for (const ContentEvent& e : ContentEvents()) {
        if (e.type == "LOOK_SPARE" || e.type == "LOOK_GIMMICK") openers[e.id].push_back(e.locks);
    }
    return openers;
}

// Whether every event that opens a view is locked only by flags that stay set.
bool StaysOpenableButForSpending(const std::string& viewId) {
    const auto& openers = Openers();
    const auto it = openers.find(viewId);
    if (it == openers.end()) return false;
    for (const std::vector<std::string>& locks : it->second) {
        for (const std::string& id : locks) {
            if (!id.empty() && !LockStays(id)) return false;
        }
    }
    return true;
}

// Whether a view, once open, can always be opened again: it is not closable (above), and every
// event that opens it is locked only by flags that stay set.
bool StaysOpenable(const std::string& viewId) {
    const auto& closable = ClosableViews();
    if (std::find(closable.begin(), closable.end(), viewId) != closable.end()) return false;
    return StaysOpenableButForSpending(viewId);
}

// The stepladder's six spots: its placed flag, the key event that puts it down and takes it back,
// and the high close-up it reaches.
struct LadderSpot {
    const char* placed;
    const char* keyEvent;
    const char* closeUp;
    const char* room;
};
constexpr LadderSpot kLadderSpots[] = {{"ke043S", "ke043", "spare043", "bg_game02_01"}, {"ke044S", "ke044", "spare049", "bg_game01_04a"},
                                       {"ke045S", "ke045", "spare050", "bg_game02_04"}, {"ke046S", "ke046", "spare051", "bg_game01_02"},
                                       {"ke047S", "ke047", "spare052", "bg_game02_01"}, {"ke048S", "ke048", "spare054", "bg_game02_03"}};

bool IsLadderPlacedFlag(const std::string& flag) {
    return std::any_of(std::begin(kLadderSpots), std::end(kLadderSpots), [&flag](const LadderSpot& spot) { return flag == spot.placed; });
}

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

// The shown view of a dialog's view holder, or "".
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

bool CloseUpHasWorkBut(kuroha::GameManager& game, const std::string& viewId, const std::string& eventId);

// The close-ups a key event marks spent, with the flags that event needs first (its row's or its
// handler's): until the event can run, nothing closes them.
struct SpentBy {
    const char* view;
    const char* event;
    std::vector<const char*> needs;
};
const std::vector<SpentBy>& SpendingEvents() {
    static const std::vector<SpentBy> spenders = {{"spare006", "ke009", {}},
                                                  {"spare014", "ke013", {}},
                                                  {"spare040", "ke038", {}},
                                                  {"spare055", "ke042", {}},
                                                  {"spare036", "ke033", {"ke030", "ke031", "ke032"}}};
    return spenders;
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
                           [&](const char* need) { return eventId == need && !game.GetFlag(need); });
    }
    return false;
}

// Whether the place the player stands in can always be come back to: rooms can (doors only open;
// the storehouse only while its light hangs), and an open close-up or puzzle view can when it stays
// openable. With eventId (a free move's event), a close-up that only a later event spends counts too.
bool PlaceStaysReachable(kuroha::GameManager& game, const std::string& eventId = {}) {
    const kuroha::RoomManager* rooms = game.Rooms();
    // The storehouse while its light hangs: taking the lantern down darkens it, but the player then
    // holds the lantern, and hanging it is the one touch the dark room always takes.
    if (!rooms || (rooms->CurrentRoomItem.roomId == "bg_game03_01" && !game.GetFlag("ke034S"))) return false;
    const std::string spare = FrontView(kuroha::GameProbe(game).Nodes().popupDialog2, "Spares");
    if (!spare.empty() && !StaysOpenable(spare) && !LadderCloseUpStaysReachable(game, spare) &&
        !(StaysOpenableButForSpending(spare) && StaysUntilMade(game, spare, eventId))) {
        return false;
    }
    const std::string gimmick = FrontView(kuroha::GameProbe(game).Nodes().popupDialog3, "Gimmicks");
    if (!gimmick.empty() && !StaysOpenable(gimmick)) return false;
    return !IsShown(kuroha::GameProbe(game).Nodes().popupDialog1);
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
    static const std::vector<std::string> kStoryItems = {"item003", "item004", "item029"};
    if (std::find(kStoryItems.begin(), kStoryItems.end(), e->eventId) != kStoryItems.end()) return false;
    if (!PlaceStaysReachable(game, e->eventId)) return false;
    const engine::Node* object = events.Owner().FindChild("Object");
    if (!object || !object->IsActiveSelf()) return false;
    return HoldsItem(game, e->eventId) || static_cast<int>(kuroha::GameProbe(game).Progress().itemDatas.size()) < kuroha::GameManager::kItemSlotCount - 1;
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

std::string ChosenItemId(const kuroha::GameManager& game) {
    return ItemChosen(game) && kuroha::GameProbe(game).Selection().SelectedItem() ? kuroha::GameProbe(game).Selection().SelectedItem()->keyId : std::string();
}

bool AnyEventMayAct(kuroha::GameManager& game, engine::Node& node) {
    if (const auto* events = node.GetComponent<kuroha::TouchEvent>(); events && MayAct(game, *events)) return true;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (AnyEventMayAct(game, *node.Child(i))) return true;
    }
    return false;
}

// Whether an item's view has any event that can do more than show a description (combining,
// taking apart, turning the item into another). Most views only show the item: opening them can
// change nothing, so the search never opens them. An unreadable template counts as having one.
bool ItemViewCanAct(const std::string& itemId) {
    static std::map<std::string, bool> cache;
    auto [it, fresh] = cache.try_emplace(itemId, false);
    if (!fresh) return it->second;
    const nlohmann::json& view = TemplateOf("ab_kuroha_item", itemId);
    bool acts = view.is_null();
    VisitTemplateEvents(view, [&acts](const nlohmann::json&, const nlohmann::json& e) {
        acts = acts || !ChangesNothing(e.value("eventType", std::string()));
    });
    it->second = acts;
    return acts;
}

// Whether touching the chosen item's slot again, which opens its view, can lead anywhere: only
// when some spot of that view has an event that may act. A view without one only shows the item.
bool ItemViewMayAct(kuroha::GameManager& game, const std::string& itemId) {
    if (!ItemViewCanAct(itemId)) return false;
    engine::Node* dialog = kuroha::GameProbe(game).Nodes().popupDialog1.Get();
    engine::Node* view = dialog ? dialog->Find("Container/Items/" + itemId) : nullptr;
    return !view || AnyEventMayAct(game, *view);
}

// An item with exactly one use: one key-event row asks for it, no event of the content changes,
// takes apart or combines it or asks for it by requirement, it combines into nothing, and no
// handler written as code takes it (the mirrors, the stepladder, the cup, the lantern, the grave's
// stone, the two puzzles that keep what they are given, the key that goes with the box). Using it up
// there can close nothing else.
// The uses of items the content itself writes: events of an item's own view that change, take
// apart or combine it, and events anywhere that ask for an item by requirement.
const std::map<std::string, int>& ContentUses() {
    static std::map<std::string, int> uses;
    static bool built = false;
    if (built) return uses;
    built = true;
    for (const ContentEvent& e : ContentEvents()) {
        const bool changesView = e.type == "ITEM_CHANGE_SELF" || e.type == "ITEM_DISASSEMBLE" || e.type == "ITEM_SYNTHESIZE";
        if (changesView && !e.itemView.empty()) ++uses[e.itemView];
        if (!e.requirement.empty()) ++uses[e.requirement];
    }
    return uses;
}

// Whether the item's only uses are key-event rows (no content event, no handler, no combining)
// and every row that asks for it is one that `isUse` accepts.
template <typename IsUse>
bool UsedOnlyByRows(const std::string& itemId, IsUse isUse) {
    if (ContentUses().count(itemId)) return false;
    static const std::vector<std::string> kTakenByCode = {"item015", "item018", "item019", "item021", "item025",
                                                          "item027", "item031", "item036", "item039"};
    if (std::find(kTakenByCode.begin(), kTakenByCode.end(), itemId) != kTakenByCode.end()) return false;
    const kuroha::KeyItem* item = kuroha::KeyItems::GetKeyItemFromId(itemId);
    if (!item || (item->keySynthesisItemIdList && !item->keySynthesisItemIdList->empty())) return false;
    return std::all_of(kuroha::key_events::Rows().begin(), kuroha::key_events::Rows().end(),
                       [&](const kuroha::key_events::KeyEventRow& row) { return row.item != itemId || isUse(row); });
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
    static const std::map<std::string, std::string> kTaken = {{"gimmick013", "item031"}, {"gimmick016", "item039"}};
    const auto it = kTaken.find(gimmickId);
    if (it == kTaken.end() || ContentUses().count(it->second)) return {};
    const kuroha::KeyItem* item = kuroha::KeyItems::GetKeyItemFromId(it->second);
    if (!item || (item->keySynthesisItemIdList && !item->keySynthesisItemIdList->empty())) return {};
    for (const kuroha::key_events::KeyEventRow& row : kuroha::key_events::Rows()) {
        if (row.item == it->second) return {};
    }
    return it->second;
}

// The free uses of the state: with nothing chosen, each spot whose key event asks for an item of one
// use that is held, with the row's flags set and its locks on flags that stay set, in a place that
// can always be come back to. The move chooses the item and touches the spot.
void AddFreeUses(engine::Engine& engine, kuroha::GameManager& game, const std::vector<Move>& spots, std::vector<Move>& out) {
    if (ItemChosen(game) || kuroha::GameProbe(game).Selection().IsOpened()) return;
    for (const Move& spot : spots) {
        if (spot.kind != MoveKind::Spot) continue;
        engine::Node* node = engine.SceneRoot().Find(spot.label);
        const kuroha::TouchEvent* events = node ? node->GetComponentInParent<kuroha::TouchEvent>() : nullptr;
        const kuroha::EventItem* e = events ? FirstLiveEvent(game, *events) : nullptr;
        if (!e || e->eventType != kuroha::EventType::KEY_EVENT) continue;
        const kuroha::key_events::KeyEventRow* row = kuroha::key_events::FindRow(e->eventId);
        if (!row || row->item.empty()) continue;
        const std::string item(row->item);
        const bool oneUse = row->use == kuroha::key_events::Use::Now && HasOneUse(item);
        if (!HoldsItem(game, item) || !(oneUse || IsFreeGroupUse(*row)) || !PlaceStaysReachable(game, e->eventId)) continue;
        if (!std::all_of(row->needFlags.begin(), row->needFlags.end(), [&game](std::string_view f) { return game.GetFlag(f); })) continue;
        const bool locksStay = std::all_of(e->eventLockIdList.begin(), e->eventLockIdList.end(),
                                           [](const std::string& id) { return id.empty() || LockStays(id); });
        if (!locksStay) continue;
        Move use{MoveKind::Spot, spot.label, {"select-item " + item, "tap " + spot.label}, true, e->eventId, item};
        out.push_back(std::move(use));
    }
}

// The events of a close-up that can change flags or items, read once from its template: its key events, and its pick-ups with the place key the game
// writes when the item is taken from that spot. Drawers (object actions) and descriptions change
// neither; an event of any other kind, or a template that cannot be read, counts as work that is
// never done, so nothing unknown ever lets a toggle be skipped.
struct CloseUpWork {
    std::vector<std::string> keyEvents;  // done when the flag is set
    std::vector<std::string> placeKeys;  // done when the flag is set
    bool unknown = false;                // some event of another kind: never done
};

const CloseUpWork& WorkOf(const std::string& viewId) {
    static std::map<std::string, CloseUpWork> cache;
    auto [it, fresh] = cache.try_emplace(viewId);
    if (!fresh) return it->second;
    CloseUpWork& work = it->second;
    const nlohmann::json& view = TemplateOf("ab_kuroha_spare", viewId);
    work.unknown = view.is_null();
    VisitTemplateEvents(view, [&work, &viewId](const nlohmann::json& node, const nlohmann::json& e) {
        const std::string type = e.value("eventType", std::string());
        const std::string id = e.value("eventId", std::string());
        if (type == "OBJECT_ACTION" || ChangesNothing(type)) return;
        if (type == "KEY_EVENT" && !id.empty()) {
            work.keyEvents.push_back(id);
            return;
        }
        std::string picture;
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
            if (child.value("name", std::string()) != "Object") continue;
            for (const nlohmann::json& c : child.value("components", nlohmann::json::array())) {
                const std::string kind = c.value("type", std::string());
                if (kind == "Image" || kind == "SpriteRenderer") picture = c.value("sprite", std::string());
            }
        }
        // The picture's name without its state letter, as the game writes the place key.
        const char last = picture.empty() ? '\0' : picture.back();
        if ((last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z')) picture.pop_back();
        if (type == "GET_ITEM" && !picture.empty()) {
            work.placeKeys.push_back(viewId + " " + node.value("name", std::string()) + " Object " + picture);
        } else {
            work.unknown = true;
        }
    });
    return work;
}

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
    if (id == "ke019S") return game.GetFlag("gimmick008") || game.GetFlag("ke019A");
    if (id == "ke020S") return game.GetFlag("gimmick008") || game.GetFlag("ke020B");
    // The lantern, once on the storehouse's hook, is not taken down again: held, it only lights
    // the reliefs of spare028 (a picture), and hanging it again gives back the same state.
    if (id == "ke034") return game.GetFlag("ke034S");
    // The power switch's first position (ke024) only opens spare050 (the coin on the roof); the
    // other readers are the monitor, which needs the second, and pictures. Once that close-up holds
    // nothing more, switching there and back gives the same state.
    if (id == "ke024") return !CloseUpHasWork(game, "spare050");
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

bool OnScreen(engine::Engine& engine, const engine::BoxCollider2D& box) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    engine::Vec2 corners[4];
    box.WorldCorners(corners);
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vec2 screen = camera->WorldToScreen({centre.x, centre.y, 0.0f});
    const engine::Vec2 size = engine.ScreenSize();
    return screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
}

// Whether a spot of the front layer is one the search touches with itemId chosen ("" for none): its
// collider is shown on screen, some event of it may act, with an item chosen that event reads it,
// and no order rule skips it.
bool SpotOffered(engine::Engine& engine, kuroha::GameManager& game, engine::Node& node, const std::string& layer,
                 const std::string& itemId, const kuroha::TouchEvent*& events) {
    events = nullptr;
    if (node.Layer() != layer) return false;
    const auto* box = node.GetComponent<engine::BoxCollider2D>();
    if (!box || !box->Enabled()) return false;
    events = node.GetComponentInParent<kuroha::TouchEvent>();
    return events && MayAct(game, *events) && OnScreen(engine, *box) && (itemId.empty() || ReadsItem(game, *events, itemId)) &&
           !SkippedByOrder(game, FirstLiveEvent(game, *events), layer);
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

void CollectSpots(engine::Engine& engine, kuroha::GameManager& game, engine::Node& node, const std::string& layer,
                  std::vector<Move>& out) {
    if (!node.IsActiveInHierarchy()) return;
    if (std::getenv("KUROHA_SOLVE_DEBUG") && node.Name() == "TouchPoint") {
        std::fprintf(stderr, "touchpoint %s layer %s want %s box %d\n", node.Path().c_str(), std::string(node.Layer()).c_str(),
                     layer.c_str(), node.GetComponent<engine::BoxCollider2D>() ? 1 : 0);
    }
    const kuroha::TouchEvent* events = nullptr;
    if (SpotOffered(engine, game, node, layer, ChosenItemId(game), events)) {
        const kuroha::EventItem* first = FirstLiveEvent(game, *events);
        Move move{MoveKind::Spot, node.Path(), {"tap " + node.Path()}, IsFreeTouch(game, *events, layer),
                  first ? first->eventId : std::string()};
        move.walk = !move.freeMove && IsWalkTouch(game, first);
        out.push_back(std::move(move));
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectSpots(engine, game, *node.Child(i), layer, out);
}

// Whether some spot of the front layer would read the item if it were chosen: only there can
// choosing it do more than open its view.
bool AnySpotReadsItem(engine::Engine& engine, kuroha::GameManager& game, engine::Node& node, const std::string& layer,
                      const std::string& itemId) {
    if (!node.IsActiveInHierarchy()) return false;
    const kuroha::TouchEvent* events = nullptr;
    if (SpotOffered(engine, game, node, layer, itemId, events)) return true;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (AnySpotReadsItem(engine, game, *node.Child(i), layer, itemId)) return true;
    }
    return false;
}

// Putting the held stepladder down at each spot of the front layer where the search puts it (its
// high close-up still holds something): choosing the ladder and touching the spot, one move and a
// walk, as taking it back is.
void AddLadderPlacements(engine::Engine& engine, kuroha::GameManager& game, engine::Node& node, const std::string& layer,
                         std::vector<Move>& out) {
    if (!node.IsActiveInHierarchy()) return;
    const kuroha::TouchEvent* events = nullptr;
    if (SpotOffered(engine, game, node, layer, kLadderItem, events)) {
        const kuroha::EventItem* first = FirstLiveEvent(game, *events);
        for (const LadderSpot& spot : kLadderSpots) {
            if (!first || first->eventId != spot.keyEvent || game.GetFlag(spot.placed)) continue;
            Move move{MoveKind::Spot, node.Path(), {std::string("select-item ") + kLadderItem, "tap " + node.Path()}, false, first->eventId};
            move.walk = true;
            out.push_back(std::move(move));
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) AddLadderPlacements(engine, game, *node.Child(i), layer, out);
}

void AddButton(const engine::Handle<engine::Node>& button, MoveKind kind, std::vector<Move>& out) {
    if (!IsShown(button)) return;
    const std::string path = button.Get()->Path();
    Move move{kind, path, {"tap " + path}};
    move.walk = kind == MoveKind::MoveButton || kind == MoveKind::Close;
    out.push_back(std::move(move));
}

engine::Node* OpenPuzzleView(kuroha::GameManager& game, int& number) {
    engine::Node* dialog = kuroha::GameProbe(game).Nodes().popupDialog3.Get();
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

int IndexOf(const std::vector<std::string>& list, const std::string& value) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// Every event id of the content: a flag of that name marks the event spent.
const std::set<std::string>& EventIds() {
    static std::set<std::string> ids;
    static bool built = false;
    if (built) return ids;
    built = true;
    for (const ContentEvent& e : ContentEvents()) {
        if (!e.id.empty()) ids.insert(e.id);
    }
    return ids;
}

// The flags that bring a pick-up of an item the last door reads within reach: its locks, and the ids
// of the events before it on its spot (a spot runs its first event that is not spent).
const std::set<std::string>& EndingItemOpeners() {
    static std::set<std::string> flags;
    static bool built = false;
    if (built) return flags;
    built = true;
    VisitTemplates([](const std::string& package, const std::string& viewId) {
        VisitTemplateSpots(TemplateOf(package, viewId), [](const nlohmann::json&, const nlohmann::json& events) {
            std::vector<std::string> before;
            for (const nlohmann::json& e : events) {
                const std::string id = e.value("eventId", std::string());
                const bool endingItem = e.value("eventType", std::string()) == "GET_ITEM" &&
                                        std::find(kTrueEndingItems.begin(), kTrueEndingItems.end(), id) != kTrueEndingItems.end();
                if (endingItem) {
                    flags.insert(before.begin(), before.end());
                    for (const nlohmann::json& lock : e.value("eventLockIdList", nlohmann::json::array())) {
                        if (lock.is_string() && !lock.get<std::string>().empty()) flags.insert(lock.get<std::string>());
                    }
                }
                if (!id.empty()) before.push_back(id);
            }
        });
    });
    return flags;
}

}  // namespace

bool SpendsOwnCloseUp(const std::string& eventId, const std::string& flag) {
    return std::any_of(SpendingEvents().begin(), SpendingEvents().end(),
                       [&](const SpentBy& spender) { return eventId == spender.event && flag == spender.view; });
}

bool BringsEndingItemNear(const std::string& flag) { return EndingItemOpeners().count(flag) > 0; }

Move DeselectMove(const std::string& itemId) {
    return {MoveKind::Item, itemId, {"select-item " + itemId, GameSession::kIdleMark, "select-item " + itemId}};
}

bool IsClearable(const std::string& flag) { return IsClearableFlag(flag); }

bool IsClearedOnceUnread(const std::string& flag) {
    // The first start of play sets these and the story clears each once (the cover, the fetter, the
    // shutter, the well's water, the hatch, the well's lid). No lock, row, touch rule or room rule
    // asks for one of them set, but ke006's row, whose own flag clears ke006S: clearing one changes
    // nothing another move can do.
    static const std::set<std::string> flags = {"ke005S", "ke006S", "ke018S", "ke021S", "ke023S", "ke029"};
    return flags.count(flag) > 0;
}

bool IsWalkToggle(const std::string& flag) { return IsPowerFlag(flag) || IsLadderPlacedFlag(flag); }

bool StandsInReachablePlace(kuroha::GameManager& game) { return PlaceStaysReachable(game); }

bool LadderStandsHere(kuroha::GameManager& game) { return PlacedLadder(game) != nullptr; }

bool IsClosableView(const std::string& viewId) {
    const auto& views = ClosableViews();
    return std::find(views.begin(), views.end(), viewId) != views.end();
}

bool IsEventId(const std::string& flag) { return EventIds().count(flag) > 0; }

std::string FrontTouchLayer(kuroha::GameManager& game) {
    std::string layer = "MainRoom";
    if (kuroha::RoomManager* rooms = game.Rooms(); rooms && rooms->CurrentRoomItem.subRoomFlag) layer = "SubRoom";
    if (IsShown(kuroha::GameProbe(game).Nodes().popupDialog2)) layer = "SparePopup";
    if (IsShown(kuroha::GameProbe(game).Nodes().popupDialog1)) layer = "ItemPopup";
    if (IsShown(kuroha::GameProbe(game).Nodes().popupDialog3)) layer = "GimmickPopup";
    if (IsFadeOverlayShown(game)) layer = "GameParts";
    return layer;
}

std::vector<std::string> PuzzleAnswerLines(const engine::Node& view, int number) {
    const kuroha::GimmickEntry& entry = kuroha::GimmickCatalogue(number);
    std::vector<std::string> lines;
    auto press = [&](int button, int times, bool pause) {
        if (button < 0 || static_cast<std::size_t>(button) >= view.ChildCount()) return;
        for (int t = 0; t < times; ++t) {
            lines.push_back("tap " + view.Child(static_cast<std::size_t>(button))->Path());
            if (pause) lines.push_back("wait 0.2");
        }
    };
    using K = kuroha::GimmickKind;
    for (int i = 0; i < entry.buttons; ++i) {
        const auto at = static_cast<std::size_t>(i);
        switch (entry.kind) {
            case K::PressOrder: {
                const engine::Node* button = view.FindChild(entry.answerSymbols[at]);
                if (button) lines.push_back("tap " + button->Path());
                break;
            }
            case K::DigitDials:
            case K::ColourTiles: press(i, entry.answerNumbers[at], false); break;
            case K::SlidingBlocks: press(i, entry.answerNumbers[at], true); break;
            case K::SymbolDials:
            case K::PictureDials: press(i, IndexOf(entry.symbols, entry.answerSymbols[at]), false); break;
            case K::Switches: press(i, entry.answerSwitches[at] ? 1 : 0, false); break;
        }
    }
    return lines;
}

std::vector<Move> GenerateMoves(engine::Engine& engine, kuroha::GameManager& game, bool itemViewsHere) {
    std::vector<Move> moves;
    if (IsShown(kuroha::GameProbe(game).Nodes().EndingDialog) || IsShown(kuroha::GameProbe(game).Nodes().topView)) return moves;
    if (IsShown(kuroha::GameProbe(game).Nodes().StoryDialog)) {
        engine::Node* skip = kuroha::GameProbe(game).Nodes().StoryDialog.Get()->Find("Container/SkipButton");
        if (skip && skip->IsActiveInHierarchy()) {
            moves.push_back({MoveKind::Story, skip->Path(), {"tap " + skip->Path()}});
        } else {
            moves.push_back({MoveKind::Story, "tap", {"tap-at 375 700"}});
        }
        return moves;
    }
    if (kuroha::GameProbe(game).IsTouchRestricted()) return moves;  // touches are ignored: nothing a player can do
    if (game.RemoveMessageOnlyItemInForegroundPopup(true) ||
        (IsShown(kuroha::GameProbe(game).Nodes().MessageArea) && kuroha::GameProbe(game).PopupStack().empty())) {
        if (IsShown(kuroha::GameProbe(game).Nodes().CloseButton)) {
            AddButton(kuroha::GameProbe(game).Nodes().CloseButton, MoveKind::Message, moves);
        } else {
            moves.push_back({MoveKind::Message, "tap", {"tap-at 375 700"}});
        }
        return moves;
    }
    int number = 0;
    if (engine::Node* view = OpenPuzzleView(game, number); view && !game.GetFlag(kuroha::GimmickId(number))) {
        // A puzzle's answer is free like a pick-up when its view stays openable; whether its
        // solution only adds (flags, items) is checked when it is made.
        const bool free = PlaceStaysReachable(game, kuroha::GimmickId(number)) &&
                          static_cast<int>(kuroha::GameProbe(game).Progress().itemDatas.size()) < kuroha::GameManager::kItemSlotCount - 1;
        moves.push_back({MoveKind::Puzzle, kuroha::GimmickId(number), PuzzleAnswerLines(*view, number), free, {},
                         PuzzleTakesOnlyUse(kuroha::GimmickId(number))});
    }
    const std::string layer = FrontTouchLayer(game);
    CollectSpots(engine, game, engine.SceneRoot(), layer, moves);
    std::vector<Move> uses;
    if (layer == "MainRoom" || layer == "SubRoom" || layer == "SparePopup") AddFreeUses(engine, game, moves, uses);
    const bool nothingChosen = !ItemChosen(game) && !kuroha::GameProbe(game).Selection().IsOpened();
    if ((layer == "MainRoom" || layer == "SubRoom") && nothingChosen && HoldsItem(game, kLadderItem)) {
        AddLadderPlacements(engine, game, engine.SceneRoot(), layer, uses);
    }
    // Some moves are left out because another order of the same moves reaches the same state
    // (README, "Orders that need not be tried"): choosing an item while an item view with nothing to
    // touch is open (close it, then choose), walking with an item chosen (walk, then choose: the
    // choice does nothing to a move button), and stopping in the view of an item whose view has
    // nothing that may act (it only shows the item): the chosen item's slot is then touched twice,
    // which opens its view and puts it away with the choice, the way back to choosing nothing.
    const bool itemViewWithoutSpots = layer == "ItemPopup" && moves.empty();
    const bool itemChosen = ItemChosen(game);
    const bool ladderInRoom = PlacedLadder(game) && (layer == "MainRoom" || layer == "SubRoom");
    if (itemViewWithoutSpots && kuroha::GameProbe(game).Selection().IsOpened() && kuroha::GameProbe(game).Selection().SelectedItem()) {
        // The open item's slot once more: the view goes and the choice with it.
        const std::string open = kuroha::GameProbe(game).Selection().SelectedItem()->keyId;
        moves.push_back({MoveKind::Item, open, {"select-item " + open}});
    }
    if (!itemViewWithoutSpots && !ladderInRoom) {
        const std::string chosen = itemChosen && kuroha::GameProbe(game).Selection().SelectedItem() ? kuroha::GameProbe(game).Selection().SelectedItem()->keyId : "";
        for (const kuroha::KeyItem& item : kuroha::GameProbe(game).Progress().itemDatas) {
            if (layer != "ItemPopup") {
                // An item is chosen only to open a view of it that can act (in the place item views
                // are explored for these flags and items) or to use it on a spot that reads it.
                const bool viewHere = itemViewsHere && ItemViewCanAct(item.keyId);
                if (chosen.empty() && !viewHere && !AnySpotReadsItem(engine, game, engine.SceneRoot(), layer, item.keyId)) continue;
                // The stepladder is put down by the move that chooses it and touches the spot (above).
                if (chosen.empty() && !viewHere && item.keyId == kLadderItem && (layer == "MainRoom" || layer == "SubRoom")) continue;
                if (item.keyId == chosen && !viewHere) {
                    moves.push_back(DeselectMove(item.keyId));
                    continue;
                }
            }
            // With an item chosen and no item view open, touching another slot only moves the
            // choice there: putting the choice away first and then choosing reaches the same state.
            if (!chosen.empty() && item.keyId != chosen && layer != "ItemPopup") continue;
            if (item.keyId == chosen && !ItemViewMayAct(game, item.keyId)) {
                moves.push_back(DeselectMove(item.keyId));
                continue;
            }
            moves.push_back({MoveKind::Item, item.keyId, {"select-item " + item.keyId}});
        }
    }
    moves.insert(moves.end(), uses.begin(), uses.end());
    AddButton(kuroha::GameProbe(game).Nodes().CloseButton, MoveKind::Close, moves);
    if (!itemChosen && !ladderInRoom) {
        AddButton(kuroha::GameProbe(game).Nodes().LeftButton, MoveKind::MoveButton, moves);
        AddButton(kuroha::GameProbe(game).Nodes().BackButton, MoveKind::MoveButton, moves);
        AddButton(kuroha::GameProbe(game).Nodes().RightButton, MoveKind::MoveButton, moves);
    }
    return moves;
}

void CollectEmptyCloseUpOpeners(kuroha::GameManager& game, engine::Node& node, std::set<std::string>& out) {
    if (!node.IsActiveInHierarchy()) return;
    if (IsSpotLayer(node.Layer()) && node.GetComponent<engine::BoxCollider2D>()) {
        const kuroha::TouchEvent* events = node.GetComponentInParent<kuroha::TouchEvent>();
        const kuroha::EventItem* first = events ? FirstLiveEvent(game, *events) : nullptr;
        if (OpensEmptyCloseUp(game, first)) out.insert(node.Path());
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectEmptyCloseUpOpeners(game, *node.Child(i), out);
}

void CollectSpotPaths(engine::Node& node, std::vector<std::string>& out) {
    if (IsSpotLayer(node.Layer()) && node.GetComponent<engine::BoxCollider2D>() &&
        node.GetComponentInParent<kuroha::TouchEvent>()) {
        out.push_back(node.Path());
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectSpotPaths(*node.Child(i), out);
}

std::optional<std::vector<std::string>> ForcedAdvanceLines(engine::Engine& engine, kuroha::GameManager& game) {
    if (!kuroha::GameProbe(game).HasProgress()) return std::nullopt;
    const std::vector<Move> next = GenerateMoves(engine, game);
    if (next.size() != 1 || (next[0].kind != MoveKind::Message && next[0].kind != MoveKind::Story)) return std::nullopt;
    return next[0].lines;
}

}  // namespace solver
