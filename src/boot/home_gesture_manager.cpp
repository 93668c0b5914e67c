/*
 * Registers itself with the shared gesture input in Awake, leaves it in OnDestroy, and logs the
 * gestures that arrive in between. A touch down also goes on to the home controller as a tap
 * effect.
 */
#include "boot/home_gesture_manager.h"

#include <cstdio>
#include <string>

#include "boot/home_manager.h"
#include "platform/log.h"

namespace kuroha {
namespace {

void LogGesture(const char* kind, const engine::GestureInfo& info) {
    // snprintf cuts the text at 95 characters instead of overrunning the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "HomeGestureManager: [%s] at (%.0f, %.0f)", kind, static_cast<double>(info.screenPosition.x),
                  static_cast<double>(info.screenPosition.y));
    engine::Log::Info(text);
}

}  // namespace

void HomeGestureManager::Awake() { engine::GestureInput::Shared().AddListener(*this); }

void HomeGestureManager::OnDestroy() { engine::GestureInput::Shared().RemoveListener(*this); }

void HomeGestureManager::OnGestureDown(const engine::GestureInfo& info) {
    LogGesture("Down", info);
    // The controller is looked up on each touch, so a touch without one is only logged.
    if (HomeManager* home = HomeManager::FindInstance()) home->ShowTapEffect(info.screenPosition);
}

void HomeGestureManager::OnGestureUp(const engine::GestureInfo& info) { LogGesture("Up", info); }

void HomeGestureManager::OnGestureDrag(const engine::GestureInfo& info) { LogGesture("Drag", info); }

void HomeGestureManager::OnGestureFlick(const engine::GestureInfo& info) { LogGesture("Flick", info); }

}  // namespace kuroha
