#pragma once
// The home scene's touch receiver: listens to the shared gesture input while it exists (order 0,
// every gesture), logs each gesture and passes touch down on to the home controller's tap effect.
#include "platform/component.h"
#include "platform/gesture_input.h"

namespace kuroha {

class HomeGestureManager final : public engine::ComponentOf<HomeGestureManager>, public engine::GestureListener {
public:
    const char* TypeName() const override { return "HomeGestureManager"; }
    void Awake() override;
    void OnDestroy() override;

    int Order() const override { return 0; }
    bool IsGestureProcess(const engine::GestureInfo& /*info*/) override { return true; }
    void OnGestureDown(const engine::GestureInfo& info) override;
    void OnGestureUp(const engine::GestureInfo& info) override;
    void OnGestureDrag(const engine::GestureInfo& info) override;
    void OnGestureFlick(const engine::GestureInfo& info) override;
};

}  // namespace kuroha
