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
            if (events && MayAct(game, *events) && OnScreen(engine, *box)) {
                out.push_back({MoveKind::Spot, node.Path(), {"tap " + node.Path()}});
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
    CollectSpots(engine, game, engine.SceneRoot(), FrontTouchLayer(game), moves);
    for (const kuroha::KeyItem& item : game.saveData->itemDatas) {
        moves.push_back({MoveKind::Item, item.keyId, {"select-item " + item.keyId}});
    }
    AddButton(game.refs.CloseButton, MoveKind::Close, moves);
    AddButton(game.refs.LeftButton, MoveKind::MoveButton, moves);
    AddButton(game.refs.BackButton, MoveKind::MoveButton, moves);
    AddButton(game.refs.RightButton, MoveKind::MoveButton, moves);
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
