#include "moves.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "content_facts.h"
#include "content_templates.h"
#include "game_session.h"
#include "live_game.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/node.h"
#include "puzzles/gimmick_catalogue.h"
#include "reduction_rules.h"
#include "scene/game_manager.h"
#include "scene/key_event_rows.h"
#include "scene/touch_event.h"

namespace solver {
namespace {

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
    if (!ItemViewCanAct(itemId)) return false;
    engine::Node* dialog = Nodes(game).popupDialog1.Get();
    engine::Node* view = dialog ? dialog->Find("Container/Items/" + itemId) : nullptr;
    return !view || AnyEventMayAct(game, *view);
}

// The free uses of the state: with nothing chosen, each spot whose key event asks for an item of one
// use that is held, with the row's flags set and its locks on flags that stay set, in a place that
// can always be come back to. The move chooses the item and touches the spot.
void AddFreeUses(engine::Engine& engine, kuroha::GameManager& game, const std::vector<Move>& spots, std::vector<Move>& out) {
    if (ItemChosen(game) || Probe(game).Selection().IsOpened()) return;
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

int IndexOf(const std::vector<std::string>& list, const std::string& value) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// With a story, a message, an ending or the title in front, or touches ignored, the moves left:
// advancing the story or the message, or none. Nothing when the player has the usual moves.
std::optional<std::vector<Move>> AdvanceOnlyMoves(kuroha::GameManager& game) {
    std::vector<Move> moves;
    if (IsShown(Nodes(game).EndingDialog) || IsShown(Nodes(game).topView)) return moves;
    if (IsShown(Nodes(game).StoryDialog)) {
        engine::Node* skip = Nodes(game).StoryDialog.Get()->Find("Container/SkipButton");
        if (skip && skip->IsActiveInHierarchy()) {
            moves.push_back({MoveKind::Story, skip->Path(), {"tap " + skip->Path()}});
        } else {
            moves.push_back({MoveKind::Story, "tap", {"tap-at 375 700"}});
        }
        return moves;
    }
    if (Probe(game).IsTouchRestricted()) return moves;  // touches are ignored: nothing a player can do
    if (game.RemoveMessageOnlyItemInForegroundPopup(true) ||
        (IsShown(Nodes(game).MessageArea) && Probe(game).PopupStack().empty())) {
        if (IsShown(Nodes(game).CloseButton)) {
            AddButton(Nodes(game).CloseButton, MoveKind::Message, moves);
        } else {
            moves.push_back({MoveKind::Message, "tap", {"tap-at 375 700"}});
        }
        return moves;
    }
    return std::nullopt;
}

// The open puzzle's answer, pressed through its buttons, when it is not solved yet.
void AddPuzzleAnswer(kuroha::GameManager& game, std::vector<Move>& moves) {
    int number = 0;
    if (engine::Node* view = OpenPuzzleView(game, number); view && !game.GetFlag(kuroha::GimmickId(number))) {
        // A puzzle's answer is free like a pick-up when its view stays openable; whether its
        // solution only adds (flags, items) is checked when it is made.
        const bool free = PlaceStaysReachable(game, kuroha::GimmickId(number)) &&
                          static_cast<int>(Probe(game).Progress().itemDatas.size()) < kuroha::GameManager::kItemSlotCount - 1;
        moves.push_back({MoveKind::Puzzle, kuroha::GimmickId(number), PuzzleAnswerLines(*view, number), free, {},
                         PuzzleTakesOnlyUse(kuroha::GimmickId(number))});
    }
}

// Some moves are left out because another order of the same moves reaches the same state
// (README, "Orders that need not be tried"): choosing an item while an item view with nothing to
// touch is open (close it, then choose), walking with an item chosen (walk, then choose: the
// choice does nothing to a move button), and stopping in the view of an item whose view has
// nothing that may act (it only shows the item): the chosen item's slot is then touched twice,
// which opens its view and puts it away with the choice, the way back to choosing nothing.
void AddItemChoices(engine::Engine& engine, kuroha::GameManager& game, const std::string& layer, bool itemViewsHere,
                    std::vector<Move>& moves) {
    const bool itemViewWithoutSpots = layer == "ItemPopup" && moves.empty();
    const bool itemChosen = ItemChosen(game);
    const bool ladderInRoom = PlacedLadder(game) && (layer == "MainRoom" || layer == "SubRoom");
    if (itemViewWithoutSpots && Probe(game).Selection().IsOpened() && Probe(game).Selection().SelectedItem()) {
        // The open item's slot once more: the view goes and the choice with it.
        const std::string open = Probe(game).Selection().SelectedItem()->keyId;
        moves.push_back({MoveKind::Item, open, {"select-item " + open}});
    }
    if (itemViewWithoutSpots || ladderInRoom) return;
    const std::string chosen = itemChosen && Probe(game).Selection().SelectedItem() ? Probe(game).Selection().SelectedItem()->keyId : "";
    for (const kuroha::KeyItem& item : Probe(game).Progress().itemDatas) {
        if (layer != "ItemPopup") {
            // An item is chosen only to open a view of it that can act (in the place item views
            // are explored for these flags and items) or to use it on a spot that reads it.
            const bool viewHere = itemViewsHere && ItemViewCanAct(item.keyId);
            if (chosen.empty() && !viewHere && !AnySpotReadsItem(engine, game, engine.SceneRoot(), layer, item.keyId)) continue;
            // The stepladder is put down by the move that chooses it and touches the spot (AddLadderPlacements).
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

}  // namespace

Move DeselectMove(const std::string& itemId) {
    return {MoveKind::Item, itemId, {"select-item " + itemId, GameSession::kIdleMark, "select-item " + itemId}};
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
    if (std::optional<std::vector<Move>> advance = AdvanceOnlyMoves(game)) return std::move(*advance);
    std::vector<Move> moves;
    AddPuzzleAnswer(game, moves);
    const std::string layer = FrontTouchLayer(game);
    CollectSpots(engine, game, engine.SceneRoot(), layer, moves);
    std::vector<Move> uses;
    if (layer == "MainRoom" || layer == "SubRoom" || layer == "SparePopup") AddFreeUses(engine, game, moves, uses);
    const bool nothingChosen = !ItemChosen(game) && !Probe(game).Selection().IsOpened();
    if ((layer == "MainRoom" || layer == "SubRoom") && nothingChosen && HoldsItem(game, kLadderItem)) {
        AddLadderPlacements(engine, game, engine.SceneRoot(), layer, uses);
    }
    AddItemChoices(engine, game, layer, itemViewsHere, moves);
    moves.insert(moves.end(), uses.begin(), uses.end());
    AddButton(Nodes(game).CloseButton, MoveKind::Close, moves);
    const bool ladderInRoom = PlacedLadder(game) && (layer == "MainRoom" || layer == "SubRoom");
    if (!ItemChosen(game) && !ladderInRoom) {
        AddButton(Nodes(game).LeftButton, MoveKind::MoveButton, moves);
        AddButton(Nodes(game).BackButton, MoveKind::MoveButton, moves);
        AddButton(Nodes(game).RightButton, MoveKind::MoveButton, moves);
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
    if (!Probe(game).HasProgress()) return std::nullopt;
    const std::vector<Move> next = GenerateMoves(engine, game);
    if (next.size() != 1 || (next[0].kind != MoveKind::Message && next[0].kind != MoveKind::Story)) return std::nullopt;
    return next[0].lines;
}

}  // namespace solver
