#pragma once
// The monitor's close-up (spare041): its pictures (the stills) are shown one after another, each
// two seconds after the previous one began, for about 1.6 s (0.1 s in, 1.5 s held, 0.1 s out); every
// `totalSpan` seconds (11 unless the template says otherwise) everything starts over. A cycle
// shows every picture whole only when totalSpan leaves room for the last one's fade-out: with five
// pictures at least 11.7 s.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"

namespace engine {
class ComponentRegistry;
}

namespace kuroha {

class kurohaSpareController041 final : public engine::ComponentOf<kurohaSpareController041> {
public:
    static constexpr const char* kTypeName = "kurohaSpareController041";
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kHoldSeconds = 1.5f;

    float totalSpan = 11.0f;  // the length of one cycle (template)
    float totalCurrentTime = 0.0f;
    float oneSpan = 2.0f;
    float oneCurrentTime = 0.0f;
    float spaceSpan = 0.0f;  // a wait at the start of each cycle (template)
    float spaceCurrentTime = 0.0f;
    std::vector<engine::Handle<engine::Node>> pictureList;  // template: in display order, each with an Image
    std::int32_t currentIndex = 0;
    std::int32_t lastIndex = -1;

    const char* TypeName() const override { return kTypeName; }
    void ResetAnimationAll();
    void ResetAnimation();
    void FadeIn1();
    void FadeOut1();
    void SetValue1(float alpha);
    void OnCompleteHandlerIn1() { FadeOut1(); }
    void OnCompleteHandlerOut1();

    void Start() override { ResetAnimationAll(); }
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;
};

bool RegisterSpareController041(engine::ComponentRegistry& registry);

}  // namespace kuroha
