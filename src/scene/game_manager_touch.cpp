// Touches on the game scene. Every touch shows the tap ripple; touches the title view, a story or
// a full-screen dialog covers, and touches on the interface, stop there; a message in front is
// advanced by the touch; what is left goes to the spots of the layer in front and ends in a save.
// The events of a spot run here too: spent and locked events are skipped, the per-room rules may
// refuse, and the first event that applies runs by its type.
#include <string>
#include <string_view>
#include <vector>

#include "data/content_tables.h"

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/physics2d.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/room_manager.h"

namespace kuroha {
namespace {

// Touch points are taken this far in front of the camera, where the effects and rooms lie.
constexpr float kTouchDepth = 10.0f;

bool IsShown(const engine::Handle<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n && n->IsActiveInHierarchy();
}

bool IsFadeOverlayShown(const GameManager& game) {
    engine::Node* overlay = GameProbe(game).Nodes().fadeDialog1.Get();
    if (!overlay || !overlay->IsActiveInHierarchy()) return false;
    const engine::Image* image = overlay->GetComponent<engine::Image>();
    return image && image->Enabled();
}

// The layer whose spots the touch may reach; later rules win.
std::string_view TouchLayer(const GameManager& game) {
    std::string_view layer = "MainRoom";
    if (RoomManager* rooms = game.Rooms(); rooms && rooms->CurrentRoomItem.subRoomFlag) layer = "SubRoom";
    if (IsShown(GameProbe(game).Nodes().popupDialog2)) layer = "SparePopup";
    if (IsShown(GameProbe(game).Nodes().popupDialog1)) layer = "ItemPopup";
    if (IsShown(GameProbe(game).Nodes().popupDialog3)) layer = "GimmickPopup";
    if (IsFadeOverlayShown(game)) layer = "GameParts";
    return layer;
}

bool IsTouchBlocked(const GameManager& game) {
    if (GameProbe(game).IsTouchRestricted()) return true;
    const GameManager::SceneRefs& refs = GameProbe(game).Nodes();
    return IsShown(refs.StoryDialog) || IsShown(refs.EndingDialog) || IsShown(refs.topView) || IsShown(refs.MenuDialog) ||
           IsShown(refs.HintDialog);
}

void ShowTapEffect(const GameManager& game, engine::Vec2 screenPosition) {
    engine::Camera* camera = GameProbe(game).Nodes().effectCamera.Get();
    engine::ParticleEmitter* effect = GameProbe(game).Nodes().tapEffect.Get();
    if (!camera || !effect) return;
    effect->Owner().SetPosition(camera->ScreenToWorld(screenPosition, kTouchDepth));
    effect->Emit(1);
}

// The spot of a collider: the nearest interface rectangle at or above it, else the node that holds
// the events.
engine::Node* SpotOf(engine::Node& collider, engine::Node& eventsHolder) {
    for (engine::Node* n = &collider; n; n = n->Parent()) {
        if (n->HasRect()) return n;
    }
    return &eventsHolder;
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
    // Weak handles: an event may destroy a spot that a later hit lies in (a move replaces the room).
    std::vector<engine::Handle<engine::Node>> hits;
    for (engine::BoxCollider2D* collider : engine::Physics2D::OverlapPoint(point, TouchLayer(*this), kMaxTouchHits)) {
        hits.emplace_back(&collider->Owner());
    }
    popup.gestureDownAndRemoveMessagePopupFlag = RemoveMessageOnlyItemInForegroundPopup(false);
    if ((popup.gestureDownAndRemoveMessagePopupFlag && onlyMessage) || RemoveMessageOnlyItemInForegroundPopup(true)) return;
    TurnNewItemEntryIntoPlainEntry();
    if (hits.empty() || onlyMessage) return;
    for (const engine::Handle<engine::Node>& hit : hits) {
        engine::Node* collider = hit.Get();
        if (!collider) continue;
        TouchEvent* events = collider->GetComponentInParent<TouchEvent>();
        if (!events) continue;
        touch.SetCurrentEvents(events);
        if (!CheckAndGoTouchEvent(SpotOf(*collider, events->Owner()))) break;
    }
    if (AutoSave) SaveProcess(false);
}

std::string_view GameManager::TouchLayerNow() const { return TouchLayer(*this); }

bool GameManager::IsTouchBlockedNow() const { return IsTouchBlocked(*this); }

void GameManager::OnGestureUp(const engine::GestureInfo&) { popup.gestureDownAndRemoveMessagePopupFlag = false; }

}  // namespace kuroha
