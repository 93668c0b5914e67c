#pragma once
// The painting's close-up (spare020): eleven pictures (the painted eyes) flash on a two-second
// cycle (held still, shown, while the player's reduced-motion setting is on). One second after the cycle starts all eleven are triggered together; each fades in over
// 0.2 s after its own delay and out over 0.7 s; one second later the cycle starts again.
// The picture operations of the template's numbered pictures 1..11 take the number as argument
// (FadeIn(3) is the third picture's fade-in).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"

namespace engine {
class ComponentRegistry;
}

namespace kuroha {

class kurohaSpareController020 final : public engine::ComponentOf<kurohaSpareController020> {
public:
    static constexpr const char* kTypeName = "kurohaSpareController020";
    static constexpr int kPictures = 11;
    // Per picture 1..11: the wait after the trigger before its fade-in (seconds).
    static constexpr std::array<float, kPictures> kFadeInDelays = {0.2f, 1.0f, 0.5f, 0.7f, 0.3f, 1.2f,
                                                                   0.6f, 0.8f, 0.9f, 1.4f, 0.4f};
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kFadeOutSeconds = 0.7f;
    // The eyes' alpha while motion is reduced: shown, never flashing.
    static constexpr float kStillAlpha = 1.0f;

    float spaceTimeAll = 10.0f;
    float spaceLimitTimeAll = 2.0f;
    std::array<float, kPictures> spaceLimitTime = {1.2f, 1.5f, 2.0f, 1.7f, 1.0f, 1.2f, 1.5f, 1.8f, 2.0f, 1.1f, 1.6f};
    std::array<float, kPictures> spaceTime = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    std::vector<engine::Handle<engine::Node>> pictureList;  // template: eleven nodes with an Image
    float displayCount = 1.0f;
    std::array<std::int32_t, kPictures> counterList{};

    const char* TypeName() const override { return kTypeName; }
    void ResetAnimationAll();
    void ResetAnimation(int index);  // list position, from 0
    void StartAnimation();
    // Starts the fade-in of picture index + 1; index 0 and anything outside 1..10 start picture 1.
    void StartAnimationIndex(int index);
    void FadeIn(int number);  // number 1..11
    void FadeOut(int number);
    void SetValue(int number, float alpha);
    void OnCompleteHandlerIn(int number) { FadeOut(number); }
    void OnCompleteHandlerOut(int) {}

    void Start() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

    bool IsHeldStill() const { return m_heldStill; }

private:
    void RestartCountdowns();
    // Answers true while the reduced-motion setting holds the pictures still.
    bool HoldStill();
    bool m_heldStill = false;
};

bool RegisterSpareController020(engine::ComponentRegistry& registry);

}  // namespace kuroha
