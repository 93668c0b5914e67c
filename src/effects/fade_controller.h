#pragma once
// The full-screen fader: a coloured UI image over everything whose opacity steps by a fixed amount
// once per frame. Fading in makes the scene visible (the image ends switched off); fading out
// covers it (the image ends opaque). The opacity is single precision and not clamped, so the last
// step may overshoot by less than one step: 0.05 per frame takes 20 frames, 0.01 takes 101. With the
// player's reduced-motion setting on, a fade starts with four times the step (a quarter of the time).
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_image.h"

namespace kuroha {

class FadeController final : public engine::ComponentOf<FadeController> {
public:
    static constexpr float kNormalSpeed = 0.05f;  // opacity per frame
    static constexpr float kSlowSpeed = 0.01f;

    float fadeSpeed = kNormalSpeed;
    // The current colour; taken from the image when the fader wakes, only alfa changes after.
    float red = 1, green = 1, blue = 1, alfa = 1;
    bool isFadeOut = false;
    bool isFadeIn = false;
    bool isFadeOutIn = false;
    engine::Handle<engine::Image> fadeImage;  // the component's own image

    const char* TypeName() const override { return "FadeController"; }

    // Each is ignored while its own mode runs (even the speed stays); setting a mode clears the others.
    void StartFadeIn();
    void StartFadeOut();
    void StartFadeOutIn();  // cover, then clear
    void StartFadeInSlowly();
    void StartFadeOutSlowly();
    // All modes off; opacity 0 and the image switched off, or opacity 1 and switched on, at once.
    void StartFadeInImmediately();
    void StartFadeOutImmediately();

    void Awake() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override { visitor.Visit(fadeImage); }

private:
    void TakeImage();
    void SetMode(bool fadeIn, bool fadeOut, bool fadeOutIn, float speed);
    void ApplyColor();
    void SetImageShown(bool shown);
    bool m_imageTaken = false;
};

// The game scene's fade requests by value: 0 fade in, 1 fade out, 2 fade out then in, 3 in at once,
// 4 out at once, 5 in slowly, 6 out slowly. Any other value does nothing.
void StartFadeAnimation(FadeController& fader, int request);

}  // namespace kuroha
