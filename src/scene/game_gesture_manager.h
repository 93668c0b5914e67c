#pragma once
// The game scene's gesture relay: listens to the shared gesture input while it lives (order 0,
// every gesture) and hands each gesture to the scene controller. A scene that does not place one
// gets one on the controller's own node (GameManager::Awake), so touches always arrive.
#include "platform/component.h"
#include "platform/gesture_input.h"
#include "scene/scene_singleton.h"

namespace kuroha {

class GameGestureManager final : public engine::ComponentOf<GameGestureManager>,
                                 public SceneSingleton<GameGestureManager>,
                                 public engine::GestureListener {
public:
    static constexpr const char* kTypeName = "GameGestureManager";
    const char* TypeName() const override { return kTypeName; }

    void Awake() override;
    void OnDestroy() override;

    int Order() const override { return 0; }
    bool IsGestureProcess(const engine::GestureInfo&) override { return true; }
    void OnGestureDown(const engine::GestureInfo& info) override;
    void OnGestureUp(const engine::GestureInfo& info) override;
    void OnGestureDrag(const engine::GestureInfo& info) override;
    void OnGestureFlick(const engine::GestureInfo& info) override;
};

}  // namespace kuroha
