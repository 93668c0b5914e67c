#include "moves.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/node.h"
#include "platform/ui_image.h"
#include "puzzles/gimmick_catalogue.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"
#include "scene/touch_event.h"

namespace solver {
namespace {

bool IsShown(const engine::Handle<engine::Node>& node) {
    const engine::Node* n = node.Get();
    return n && n->IsActiveInHierarchy();
}

bool IsFadeOverlayShown(kuroha::GameManager& game) {
    engine::Node* overlay = game.refs.fadeDialog1.Get();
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
    for (const kuroha::EventItem& e : events.eventItemList) {
        if (game.GetFlag(e.eventId) && !e.eventId.empty()) continue;
        // As the touch dispatch: a lock is met by its flag or by a running object action of that
        // id (a drawer pulled out shows what lies behind it only while it stays out).
        bool locked = false;
        for (const std::string& id : e.eventLockIdList) {
            if (id.empty() || game.GetFlag(id)) continue;
            const bool running = std::any_of(game.actionItems.begin(), game.actionItems.end(),
                                             [&id](const kuroha::GameManager::ActionItem& a) { return a.actionCode == id; });
            if (!running) locked = true;
        }
        if (!locked) return true;
    }
    return false;
}

// The event a touch on the spot runs first: the first that is neither spent nor locked.
const kuroha::EventItem* FirstLiveEvent(kuroha::GameManager& game, const kuroha::TouchEvent& events) {
    for (const kuroha::EventItem& e : events.eventItemList) {
        if (game.GetFlag(e.eventId) && !e.eventId.empty()) continue;
        bool locked = false;
        for (const std::string& id : e.eventLockIdList) {
            if (id.empty() || game.GetFlag(id)) continue;
            locked = locked || std::none_of(game.actionItems.begin(), game.actionItems.end(),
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

// A free pick-up: a touch on a room view (not a close-up) that takes an item lying in plain view
// and does nothing else. Its event's locks are all flags that are set and can never be cleared, the
// room has no touch rule for it (the dark storehouse refuses everything until its light hangs,
// and the light can be taken down again), taking it sets no story flag, and the list keeps a free
// slot. The README argues why such a touch commutes with every other move and stays open until made.
bool IsFreePickup(kuroha::GameManager& game, const kuroha::TouchEvent& events, const std::string& layer) {
    if (layer != "MainRoom" && layer != "SubRoom") return false;
    const kuroha::EventItem* e = FirstLiveEvent(game, events);
    if (!e || e->eventType != kuroha::EventType::GET_ITEM) return false;
    for (const std::string& id : e->eventLockIdList) {
        if (!id.empty() && (!game.GetFlag(id) || IsClearableFlag(id))) return false;
    }
    static const std::vector<std::string> kStoryItems = {"item003", "item004", "item029"};
    if (std::find(kStoryItems.begin(), kStoryItems.end(), e->eventId) != kStoryItems.end()) return false;
    const kuroha::RoomManager* rooms = game.Rooms();
    if (!rooms || rooms->CurrentRoomItem.roomId == "bg_game03_01") return false;
    const engine::Node* object = events.Owner().FindChild("Object");
    if (!object || !object->IsActiveSelf()) return false;
    const bool held = std::any_of(game.saveData->itemDatas.begin(), game.saveData->itemDatas.end(),
                                  [e](const kuroha::KeyItem& item) { return item.keyId == e->eventId; });
    return held || static_cast<int>(game.saveData->itemDatas.size()) < kuroha::GameManager::kItemSlotCount - 1;
}

bool ItemChosen(const kuroha::GameManager& game) {
    return game.inventory.selectedItemFlag && !game.inventory.chainSelectedItemFlag;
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

bool AnyEventMayAct(kuroha::GameManager& game, engine::Node& node) {
    if (const auto* events = node.GetComponent<kuroha::TouchEvent>(); events && MayAct(game, *events)) return true;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (AnyEventMayAct(game, *node.Child(i))) return true;
    }
    return false;
}

// Whether touching the chosen item's slot again, which opens its view, can lead anywhere: only
// when some spot of that view has an event that may act. A view without one only shows the item.
bool ItemViewMayAct(kuroha::GameManager& game, const std::string& itemId) {
    engine::Node* dialog = game.refs.popupDialog1.Get();
    engine::Node* view = dialog ? dialog->Find("Container/Items/" + itemId) : nullptr;
    return !view || AnyEventMayAct(game, *view);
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

void CollectSpots(engine::Engine& engine, kuroha::GameManager& game, engine::Node& node, const std::string& layer,
                  std::vector<Move>& out) {
    if (!node.IsActiveInHierarchy()) return;
    if (std::getenv("KUROHA_SOLVE_DEBUG") && node.Name() == "TouchPoint") {
        std::fprintf(stderr, "touchpoint %s layer %s want %s box %d\n", node.Path().c_str(), std::string(node.Layer()).c_str(),
                     layer.c_str(), node.GetComponent<engine::BoxCollider2D>() ? 1 : 0);
    }
    if (node.Layer() == layer) {
        if (const auto* box = node.GetComponent<engine::BoxCollider2D>(); box && box->Enabled()) {
            const kuroha::TouchEvent* events = node.GetComponentInParent<kuroha::TouchEvent>();
            if (std::getenv("KUROHA_SOLVE_DEBUG")) {
                std::fprintf(stderr, "spot %s events %d act %d screen %d\n", node.Path().c_str(), events ? 1 : 0,
                             events ? MayAct(game, *events) : 0, OnScreen(engine, *box));
            }
            if (events && MayAct(game, *events) && OnScreen(engine, *box) && (!ItemChosen(game) || UsesChosenItem(game, *events))) {
                out.push_back({MoveKind::Spot, node.Path(), {"tap " + node.Path()}, IsFreePickup(game, *events, layer)});
            }
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectSpots(engine, game, *node.Child(i), layer, out);
}

void AddButton(const engine::Handle<engine::Node>& button, MoveKind kind, std::vector<Move>& out) {
    if (!IsShown(button)) return;
    const std::string path = button.Get()->Path();
    out.push_back({kind, path, {"tap " + path}});
}

engine::Node* OpenPuzzleView(kuroha::GameManager& game, int& number) {
    engine::Node* dialog = game.refs.popupDialog3.Get();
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

}  // namespace

bool IsClearable(const std::string& flag) { return IsClearableFlag(flag); }

std::string FrontTouchLayer(kuroha::GameManager& game) {
    std::string layer = "MainRoom";
    if (kuroha::RoomManager* rooms = game.Rooms(); rooms && rooms->CurrentRoomItem.subRoomFlag) layer = "SubRoom";
    if (IsShown(game.refs.popupDialog2)) layer = "SparePopup";
    if (IsShown(game.refs.popupDialog1)) layer = "ItemPopup";
    if (IsShown(game.refs.popupDialog3)) layer = "GimmickPopup";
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

std::vector<Move> GenerateMoves(engine::Engine& engine, kuroha::GameManager& game) {
    std::vector<Move> moves;
    if (IsShown(game.refs.EndingDialog) || IsShown(game.refs.topView)) return moves;
    if (IsShown(game.refs.StoryDialog)) {
        engine::Node* skip = game.refs.StoryDialog.Get()->Find("Container/SkipButton");
        if (skip && skip->IsActiveInHierarchy()) {
            moves.push_back({MoveKind::Story, skip->Path(), {"tap " + skip->Path()}});
        } else {
            moves.push_back({MoveKind::Story, "tap", {"tap-at 375 700"}});
        }
        return moves;
    }
    if (game.restrictTouchFlag) return moves;  // touches are ignored: nothing a player can do
    if (game.RemoveMessageOnlyItemInForegroundPopup(true) ||
        (IsShown(game.refs.MessageArea) && game.popup.popupItems.empty())) {
        if (IsShown(game.refs.CloseButton)) {
            AddButton(game.refs.CloseButton, MoveKind::Message, moves);
        } else {
            moves.push_back({MoveKind::Message, "tap", {"tap-at 375 700"}});
        }
        return moves;
    }
    int number = 0;
    if (engine::Node* view = OpenPuzzleView(game, number); view && !game.GetFlag(kuroha::GimmickId(number))) {
        moves.push_back({MoveKind::Puzzle, kuroha::GimmickId(number), PuzzleAnswerLines(*view, number)});
    }
    const std::string layer = FrontTouchLayer(game);
    CollectSpots(engine, game, engine.SceneRoot(), layer, moves);
    // Some moves are left out because another order of the same moves reaches the same state
    // (README, "Orders that need not be tried"): choosing an item while an item view with nothing to
    // touch is open (close it, then choose), walking with an item chosen (walk, then choose: the
    // choice does nothing to a move button), and opening the view of an item whose view has nothing
    // that may act (it only shows the item).
    const bool itemViewWithoutSpots = layer == "ItemPopup" && moves.empty();
    const bool itemChosen = ItemChosen(game);
    if (!itemViewWithoutSpots) {
        const std::string chosen = itemChosen && game.inventory.currentSelectedItem ? game.inventory.currentSelectedItem->keyId : "";
        for (const kuroha::KeyItem& item : game.saveData->itemDatas) {
            if (item.keyId == chosen && !ItemViewMayAct(game, item.keyId)) continue;
            moves.push_back({MoveKind::Item, item.keyId, {"select-item " + item.keyId}});
        }
    }
    AddButton(game.refs.CloseButton, MoveKind::Close, moves);
    if (!itemChosen) {
        AddButton(game.refs.LeftButton, MoveKind::MoveButton, moves);
        AddButton(game.refs.BackButton, MoveKind::MoveButton, moves);
        AddButton(game.refs.RightButton, MoveKind::MoveButton, moves);
    }
    return moves;
}

void CollectSpotPaths(engine::Node& node, std::vector<std::string>& out) {
    if (IsSpotLayer(node.Layer()) && node.GetComponent<engine::BoxCollider2D>() &&
        node.GetComponentInParent<kuroha::TouchEvent>()) {
        out.push_back(node.Path());
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectSpotPaths(*node.Child(i), out);
}

}  // namespace solver
