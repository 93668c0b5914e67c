// Touches on the game scene. Every touch shows the tap ripple; touches the title view, a story or
// a full-screen dialog covers, and touches on the interface, stop there; a message in front is
// advanced by the touch; what is left goes to the spots of the layer in front and ends in a save.
#include <string_view>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/physics2d.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"

namespace kuroha {
namespace {

// Touch points are taken this far in front of the camera, where the effects and rooms lie.
constexpr float kTouchDepth = 10.0f;
constexpr std::size_t kMaxHits = 5;

bool IsShown(const engine::Handle<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n && n->IsActiveInHierarchy();
}

bool IsFadeOverlayShown(const GameManager& game) {
    engine::Node* overlay = game.refs.fadeDialog1.Get();
    if (!overlay || !overlay->IsActiveInHierarchy()) return false;
    const engine::Image* image = overlay->GetComponent<engine::Image>();
    return image && image->Enabled();
}

// The layer whose spots the touch may reach; later rules win.
std::string_view TouchLayer(const GameManager& game) {
    std::string_view layer = "MainRoom";
    if (RoomManager* rooms = game.Rooms(); rooms && rooms->CurrentRoomItem.subRoomFlag) layer = "SubRoom";
    if (IsShown(game.refs.popupDialog2)) layer = "SparePopup";
    if (IsShown(game.refs.popupDialog1)) layer = "ItemPopup";
    if (IsShown(game.refs.popupDialog3)) layer = "GimmickPopup";
    if (IsFadeOverlayShown(game)) layer = "GameParts";
    return layer;
}

bool IsTouchBlocked(const GameManager& game) {
    if (game.restrictTouchFlag) return true;
    const GameManager::SceneRefs& refs = game.refs;
    return IsShown(refs.StoryDialog) || IsShown(refs.EndingDialog) || IsShown(refs.topView) || IsShown(refs.MenuDialog) ||
           IsShown(refs.HintDialog);
}

void ShowTapEffect(const GameManager& game, engine::Vec2 screenPosition) {
    engine::Camera* camera = game.refs.effectCamera.Get();
    engine::ParticleEmitter* effect = game.refs.tapEffect.Get();
    if (!camera || !effect) return;
    effect->Owner().SetPosition(camera->ScreenToWorld(screenPosition, kTouchDepth));
    effect->Emit(1);
}

}  // namespace

void GameManager::OnGestureDown(const engine::GestureInfo& info) {
    ShowTapEffect(*this, info.screenPosition);
    if (IsTouchBlocked(*this)) return;
    engine::Camera* camera = refs.mainCamera.Get() ? refs.mainCamera.Get() : engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 world = camera->ScreenToWorld(info.screenPosition, kTouchDepth);
    const engine::Vec2 point{world.x, world.y};
    if (engine::Physics2D::IsAnyColliderAt(point, "UI")) return;

    const bool onlyMessage =
        IsShown(refs.MessageArea) && !IsShown(refs.popupDialog1) && !IsShown(refs.popupDialog2) && !IsShown(refs.popupDialog3);
    std::vector<engine::Node*> hits;
    for (engine::BoxCollider2D* collider : engine::Physics2D::OverlapPoint(point, TouchLayer(*this), kMaxHits)) {
        hits.push_back(&collider->Owner());
    }
    popup.gestureDownAndRemoveMessagePopupFlag = RemoveMessageOnlyItemInForegroundPopup(false);
    if ((popup.gestureDownAndRemoveMessagePopupFlag && onlyMessage) || RemoveMessageOnlyItemInForegroundPopup(true)) return;
    TurnNewItemEntryIntoPlainEntry();
    if (hits.empty() || onlyMessage) return;
    DispatchTouchHits(hits);
    if (AutoSave) SaveProcess(false);
}

void GameManager::OnGestureUp(const engine::GestureInfo&) { popup.gestureDownAndRemoveMessagePopupFlag = false; }

}  // namespace kuroha
