#pragma once
// Blinking pictures: a timed routine named "Blink" on the component toggles whether a UI image is
// drawn, at once and then every `interval` seconds. Stopping leaves the image as it is (drawn or
// hidden); starting again toggles first, so a hidden arrow shows again at once. With the player's
// reduced-motion setting on, a blink keeps its picture drawn instead of toggling it.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_image.h"

namespace kuroha {

// The item list's scroll arrows (restarted each time the play view opens). Blinks its own image.
class ArrowBlinker final : public engine::ComponentOf<ArrowBlinker> {
public:
    float interval = 0.6f;  // seconds between toggles

    const char* TypeName() const override { return "ArrowBlinker"; }
    // A blink already running is replaced, so two never toggle the same arrow.
    void startBlick();
    void stopBlick();
    bool IsBlinking() const;
};

// The same for any image of a template, faster.
class ImageBlinker final : public engine::ComponentOf<ImageBlinker> {
public:
    float interval = 0.3f;

    const char* TypeName() const override { return "ImageBlinker"; }
    void startBlinck();
    void stopBlinck();
    bool IsBlinking() const;
};

// A flash of limited length: elapsedTime falls by interval per second, and the blinking ends at the
// first toggle that finds it at or below 0, so a flash lasts at most 5 s after Initialize.
class Blinker final : public engine::ComponentOf<Blinker> {
public:
    static constexpr float kFlashBudget = 0.5f;

    float interval = 0.1f;
    float elapsedTime = kFlashBudget;

    const char* TypeName() const override { return "Blinker"; }
    // Chooses the image to blink (any node's) and resets elapsedTime to 0.5.
    void Initialize(engine::Image* image);
    // Starts blinking when an image is set; ends at once, without a toggle, when the budget is spent.
    void StartFlash();
    bool IsBlinking() const;

    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override { visitor.Visit(m_image); }

private:
    engine::Handle<engine::Image> m_image;
};

}  // namespace kuroha
