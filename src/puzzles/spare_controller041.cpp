/*
 * Shows the pictures of pictureList one at a time, with Update as the clock and tweens as the
 * fades. Three timers grow with the frame time: one for the whole cycle, one for the wait at its
 * start and one for the gap between pictures. When the gap has passed, Update starts FadeIn1,
 * whose completion starts FadeOut1, whose completion moves currentIndex to the next picture. The
 * index is thus shared by the clock and the callbacks, and has to stay put while a picture is
 * fading.
 */
#include "puzzles/spare_controller041.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_image.h"
#include "puzzles/picture_alpha.h"

namespace kuroha {
void kurohaSpareController041::ResetAnimationAll() {
    spaceCurrentTime = 0.0f;
    currentIndex = 0;
    oneCurrentTime = 0.0f;
    totalCurrentTime = 0.0f;
    // -1 differs from index 0, so the first picture passes the comparison with lastIndex in
    // Update.
    lastIndex = -1;
    for (const engine::Handle<engine::Node>& picture : pictureList) SetWhiteAlpha(picture, 0.0f);
}

// Restarts the gap timer as well as blanking the picture; without that, Update would start another
// fade-in on the very next frame.
void kurohaSpareController041::ResetAnimation() {
    oneCurrentTime = 0.0f;
    if (currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < pictureList.size()) {
        SetWhiteAlpha(pictureList[static_cast<std::size_t>(currentIndex)], 0.0f);
    }
}

void kurohaSpareController041::FadeIn1() {
    engine::TweenOptions options;
    options.timeSeconds = kFadeSeconds;
    const engine::Handle<kurohaSpareController041> self(this);
    options.onUpdate = [self](float alpha) {
        if (auto* controller = self.Get()) controller->SetValue1(alpha);
    };
    options.onComplete = [self] {
        if (auto* controller = self.Get()) controller->OnCompleteHandlerIn1();
    };
    engine::TweenValue(Owner(), 0.0f, 1.0f, std::move(options));
}

void kurohaSpareController041::FadeOut1() {
    engine::TweenOptions options;
    options.timeSeconds = kFadeSeconds;
    // The hold is made of this delay: the picture stays at the alpha the fade-in left until the
    // fade-out begins.
    options.delaySeconds = kHoldSeconds;
    const engine::Handle<kurohaSpareController041> self(this);
    options.onUpdate = [self](float alpha) {
        if (auto* controller = self.Get()) controller->SetValue1(alpha);
    };
    options.onComplete = [self] {
        if (auto* controller = self.Get()) controller->OnCompleteHandlerOut1();
    };
    engine::TweenValue(Owner(), 1.0f, 0.0f, std::move(options));
}

// Writes to the picture currentIndex names at the time of the call, not to one remembered when the
// fade started.
void kurohaSpareController041::SetValue1(float alpha) {
    if (currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < pictureList.size()) {
        SetWhiteAlpha(pictureList[static_cast<std::size_t>(currentIndex)], alpha);
    }
}

void kurohaSpareController041::OnCompleteHandlerOut1() {
    lastIndex = currentIndex;
    ++currentIndex;
}

// With a spaceSpan of 0 and a oneSpan of 2, pictures start about 2, 4, 6 s into the cycle. One
// showing takes 0.1 + 1.5 + 0.1 = 1.7 s, so oneSpan must stay above that for the index to have
// moved on before the next start.
void kurohaSpareController041::Update() {
    const float t = engine::Time::DeltaTime();
    totalCurrentTime += t;
    if (totalCurrentTime > totalSpan) {
        ResetAnimationAll();
        return;
    }
    // The wait counts towards totalSpan: with a spaceSpan of 3 the first picture starts about 5 s
    // into the cycle.
    spaceCurrentTime += t;
    if (!(spaceCurrentTime > spaceSpan)) return;
    oneCurrentTime += t;
    if (!(oneCurrentTime > oneSpan)) return;
    // After the last picture currentIndex equals the list size, so nothing more starts until the
    // cycle's reset.
    if (static_cast<std::size_t>(currentIndex) < pictureList.size() && currentIndex != lastIndex) {
        ResetAnimation();
        FadeIn1();
    }
}

void kurohaSpareController041::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>& picture : pictureList) visitor.Visit(picture);
}

bool RegisterSpareController041(engine::ComponentRegistry& registry) {
    return registry.RegisterType<kurohaSpareController041>(
        kurohaSpareController041::kTypeName, [](kurohaSpareController041& controller, engine::FieldReader& fields) {
            fields.ReadNodeRefList("pictureList", controller.pictureList);
            fields.Read("spaceSpan", controller.spaceSpan);
            // A loop of no length would start over every frame and show nothing.
            if (fields.Read("totalSpan", controller.totalSpan) && !(controller.totalSpan > 0.0f)) {
                // The negated comparison also rejects a NaN, which a plain test for 0 or less
                // would let through.
                fields.Fail("totalSpan", "the loop must last longer than 0 seconds");
            }
        });
}

}  // namespace kuroha
