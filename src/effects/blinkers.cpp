#include "effects/blinkers.h"

#include <functional>
#include <utility>

#include "effects/motion_setting.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace kuroha {
namespace {

constexpr const char* kBlinkRoutine = "Blink";

// One toggle of a blink, which schedules the next one. The routine belongs to the owner component,
// so it ends with it or when its node is switched off.
struct BlinkStep {
    engine::Handle<engine::Component> owner;
    engine::Handle<engine::Image> image;
    float intervalSeconds = 0;
    std::function<bool()> keepGoing;  // empty: blink until stopped

    void operator()() const {
        engine::Component* component = owner.Get();
        if (component == nullptr) return;
        if (keepGoing && !keepGoing()) return;
        // DelayMethod refuses (with its log line) on a switched-off node; then nothing toggles.
        if (component->DelayMethod(intervalSeconds, *this, kBlinkRoutine) == 0) return;
        engine::Image* picture = image.Get();
        if (picture == nullptr) return;
        // Reduced motion: the picture stays drawn, and blinks again once motion is back.
        picture->SetEnabled(IsMotionReduced() || !picture->Enabled());
    }
};

void StartBlink(engine::Component& owner, engine::Image* image, float intervalSeconds,
                std::function<bool()> keepGoing = {}) {
    owner.StopRoutine(kBlinkRoutine);
    BlinkStep step{&owner, image, intervalSeconds, std::move(keepGoing)};
    step();
}

}  // namespace

void ArrowBlinker::startBlick() { StartBlink(*this, Owner().GetComponent<engine::Image>(), interval); }
void ArrowBlinker::stopBlick() { StopRoutine(kBlinkRoutine); }
bool ArrowBlinker::IsBlinking() const { return IsRoutineRunning(kBlinkRoutine); }

void ImageBlinker::startBlinck() { StartBlink(*this, Owner().GetComponent<engine::Image>(), interval); }
void ImageBlinker::stopBlinck() { StopRoutine(kBlinkRoutine); }
bool ImageBlinker::IsBlinking() const { return IsRoutineRunning(kBlinkRoutine); }

void Blinker::Initialize(engine::Image* image) {
    m_image = image;
    elapsedTime = kFlashBudget;
}

void Blinker::StartFlash() {
    engine::Image* image = m_image.Get();
    if (image == nullptr) return;
    StartBlink(*this, image, interval, [self = engine::Handle<Blinker>(this)] { return self && self->elapsedTime > 0; });
}

bool Blinker::IsBlinking() const { return IsRoutineRunning(kBlinkRoutine); }

void Blinker::Update() { elapsedTime -= interval * engine::Time::DeltaTime(); }

}  // namespace kuroha
