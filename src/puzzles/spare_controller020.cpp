/*
 * Runs the flashing of the pictures in pictureList. Start blanks them and sets the countdowns;
 * Update then triggers a FadeIn for each picture whose countdown has run out, and the fade-in's
 * completion callback starts the FadeOut. counterList records how often each picture was
 * triggered, and once the counters all equal displayCount the cycle's own countdown runs and
 * begins the next round. The fades are tweens owned by this component's node, so they run beside
 * Update and a new round does not cancel them. HoldStill comes first in each Update and can
 * suspend the whole sequence.
 */
#include "puzzles/spare_controller020.h"

#include "effects/motion_setting.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_image.h"
#include "puzzles/picture_alpha.h"

namespace kuroha {
// Blanks the pictures and clears the counters but stops no tween, so a fade still under way goes
// on writing its alpha afterwards. Picture 10 relies on this: its fade-in begins 1.4 s after the
// trigger, while the round restarts about 1 s after it.
void kurohaSpareController020::ResetAnimationAll() {
    counterList.fill(0);
    for (const engine::Handle<engine::Node>& picture : pictureList) SetWhiteAlpha(picture, 0.0f);
}

void kurohaSpareController020::ResetAnimation(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < pictureList.size()) {
        SetWhiteAlpha(pictureList[static_cast<std::size_t>(index)], 0.0f);
    }
}

void kurohaSpareController020::StartAnimation() {
    for (const engine::Handle<engine::Node>& picture : pictureList) SetWhiteAlpha(picture, 0.0f);
}

void kurohaSpareController020::StartAnimationIndex(int index) {
    FadeIn(index >= 1 && index <= kPictures - 1 ? index + 1 : 1);
}

void kurohaSpareController020::FadeIn(int number) {
    if (number < 1 || number > kPictures) return;
    engine::TweenOptions options;
    options.timeSeconds = kFadeInSeconds;
    options.delaySeconds = kFadeInDelays[static_cast<std::size_t>(number - 1)];
    // The callbacks hold a handle and ask it on each call, so a tween that outlasts the component
    // does nothing.
    const engine::Handle<kurohaSpareController020> self(this);
    options.onUpdate = [self, number](float alpha) {
        if (auto* controller = self.Get()) controller->SetValue(number, alpha);
    };
    options.onComplete = [self, number] {
        if (auto* controller = self.Get()) controller->OnCompleteHandlerIn(number);
    };
    engine::TweenValue(Owner(), 0.0f, 1.0f, std::move(options));
}

void kurohaSpareController020::FadeOut(int number) {
    if (number < 1 || number > kPictures) return;
    engine::TweenOptions options;
    options.timeSeconds = kFadeOutSeconds;
    const engine::Handle<kurohaSpareController020> self(this);
    options.onUpdate = [self, number](float alpha) {
        if (auto* controller = self.Get()) controller->SetValue(number, alpha);
    };
    options.onComplete = [self, number] {
        if (auto* controller = self.Get()) controller->OnCompleteHandlerOut(number);
    };
    engine::TweenValue(Owner(), 1.0f, 0.0f, std::move(options));
}

// Takes the picture number from 1, whereas ResetAnimation takes the list position from 0: number 3
// writes pictureList[2].
void kurohaSpareController020::SetValue(int number, float alpha) {
    if (number >= 1 && static_cast<std::size_t>(number) <= pictureList.size()) {
        SetWhiteAlpha(pictureList[static_cast<std::size_t>(number - 1)], alpha);
    }
}

void kurohaSpareController020::RestartCountdowns() {
    spaceTime = spaceLimitTime;
    spaceTimeAll = spaceLimitTimeAll;
}

void kurohaSpareController020::Start() {
    ResetAnimationAll();
    RestartCountdowns();
}

// With reduced motion the eyes stay shown, still: the running fades stop and the cycle waits. When
// the player turns motion back on the cycle starts over from its beginning.
bool kurohaSpareController020::HoldStill() {
    // The work is done only when the setting changes, by comparing it with m_heldStill from the
    // previous frame. The tweens must stop before the still alpha is written, or a running fade
    // would overwrite it on its next step.
    const bool reduced = IsMotionReduced();
    if (reduced && !m_heldStill) {
        engine::StopTweens(Owner());
        for (const engine::Handle<engine::Node>& picture : pictureList) SetWhiteAlpha(picture, kStillAlpha);
    } else if (!reduced && m_heldStill) {
        ResetAnimationAll();
        RestartCountdowns();
    }
    m_heldStill = reduced;
    return reduced;
}

// Each picture's countdown starts at its own limit and falls by that limit a second (one second
// each); the cycle's countdown runs only once every picture has flashed.
void kurohaSpareController020::Update() {
    if (HoldStill()) return;
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < pictureList.size() && i < counterList.size(); ++i) {
        // A picture that has had its flashes leaves the countdown until ResetAnimationAll clears
        // its counter.
        if (static_cast<float>(counterList[i]) >= displayCount) continue;
        // With a limit of 1.2 and frames of 1/60 s the countdown loses 0.02 a frame and reaches 0
        // after about 60 frames. A value above the limit, such as the initial 10, does not fall at
        // all.
        if (spaceTime[i] <= spaceLimitTime[i]) spaceTime[i] -= spaceLimitTime[i] * dt;
        if (spaceTime[i] > 0.0f) continue;
        spaceTime[i] = 10.0f;
        ResetAnimation(static_cast<int>(i));
        spaceTime[i] = spaceLimitTime[i];
        ++counterList[i];
        StartAnimationIndex(static_cast<int>(i));
    }
    // Exact equality means that displayCount must be a whole number, and that pictureList must
    // fill all eleven places: a place without a picture keeps its counter at 0 and holds the next
    // round back.
    for (std::int32_t counter : counterList) {
        if (static_cast<float>(counter) != displayCount) return;
    }
    if (spaceTimeAll <= spaceLimitTimeAll) spaceTimeAll -= spaceLimitTimeAll * dt;
    if (spaceTimeAll > 0.0f) return;
    spaceTimeAll = 10.0f;
    ResetAnimationAll();
    RestartCountdowns();
}

void kurohaSpareController020::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>& picture : pictureList) visitor.Visit(picture);
}

// Only pictureList is read from the template; the limits, delays and displayCount keep the values
// given in the class.
bool RegisterSpareController020(engine::ComponentRegistry& registry) {
    return registry.RegisterType<kurohaSpareController020>(
        kurohaSpareController020::kTypeName, [](kurohaSpareController020& controller, engine::FieldReader& fields) {
            fields.ReadNodeRefList("pictureList", controller.pictureList);
        });
}

}  // namespace kuroha
