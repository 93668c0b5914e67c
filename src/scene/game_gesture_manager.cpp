/*
 * Forwards gestures from the shared input to the current GameManager, looked up anew for each
 * gesture, so one that arrives while no controller exists is dropped.
 */
#include "scene/game_gesture_manager.h"

#include "scene/game_manager.h"

namespace kuroha {

void GameGestureManager::Awake() {
    SetInstance(this);
    engine::GestureInput::Shared().AddListener(*this);
}

// Must match the AddListener in Awake, or the shared input could call a relay that is already
// destroyed.
void GameGestureManager::OnDestroy() { engine::GestureInput::Shared().RemoveListener(*this); }

void GameGestureManager::OnGestureDown(const engine::GestureInfo& info) {
    if (GameManager* game = GameManager::FindInstance()) game->OnGestureDown(info);
}

void GameGestureManager::OnGestureUp(const engine::GestureInfo& info) {
    if (GameManager* game = GameManager::FindInstance()) game->OnGestureUp(info);
}

void GameGestureManager::OnGestureDrag(const engine::GestureInfo& info) {
    if (GameManager* game = GameManager::FindInstance()) game->OnGestureDrag(info);
}

void GameGestureManager::OnGestureFlick(const engine::GestureInfo& info) {
    if (GameManager* game = GameManager::FindInstance()) game->OnGestureFlick(info);
}

}  // namespace kuroha
