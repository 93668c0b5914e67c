/*
 * Steps the opacity of one UI image in Update, steered by three mode flags. The gradual Start
 * methods only set flags and step size; Update then moves alfa and ends the mode at 0 or 1, while
 * the immediate ones write the result themselves. The component's own colour fields are the master
 * copy: each step writes all four to the image, replacing a colour set there by other code.
 */
#include "effects/fade_controller.h"

#include "effects/motion_setting.h"
#include "platform/node.h"

namespace kuroha {
namespace {

// Reduced motion shortens every fade: the same opacity in fewer frames.
float StepFor(float speed) { return IsMotionReduced() ? speed / kReducedFadeShare : speed; }

}  // namespace

void FadeController::Awake() { TakeImage(); }

void FadeController::TakeImage() {
    // The image is read once only; a later reading would replace the alfa a request has already
    // set.
    if (m_imageTaken) return;
    m_imageTaken = true;
    if (!fadeImage) fadeImage = Owner().GetComponent<engine::Image>();
    if (engine::Image* image = fadeImage.Get()) {
        red = image->color.r;
        green = image->color.g;
        blue = image->color.b;
        alfa = image->color.a;
    }
}

void FadeController::ApplyColor() {
    if (engine::Image* image = fadeImage.Get()) image->color = {red, green, blue, alfa};
}

void FadeController::SetImageShown(bool shown) {
    if (engine::Image* image = fadeImage.Get()) image->SetEnabled(shown);
}

void FadeController::SetMode(bool fadeIn, bool fadeOut, bool fadeOutIn, float speed) {
    fadeSpeed = speed;
    isFadeIn = fadeIn;
    isFadeOut = fadeOut;
    isFadeOutIn = fadeOutIn;
}

void FadeController::StartFadeIn() {
    // Alfa is left alone, so reversing a half-done fade goes on from the present opacity. Reduced
    // motion gives a step of 0.05 / 0.25 = 0.2.
    if (!isFadeIn) SetMode(true, false, false, StepFor(kNormalSpeed));
}

void FadeController::StartFadeOut() {
    if (!isFadeOut) SetMode(false, true, false, StepFor(kNormalSpeed));
}

void FadeController::StartFadeOutIn() {
    if (!isFadeOutIn) SetMode(false, false, true, StepFor(kNormalSpeed));
}

void FadeController::StartFadeInSlowly() {
    if (!isFadeIn) SetMode(true, false, false, StepFor(kSlowSpeed));
}

void FadeController::StartFadeOutSlowly() {
    if (!isFadeOut) SetMode(false, true, false, StepFor(kSlowSpeed));
}

void FadeController::StartFadeInImmediately() {
    // If the request comes before Awake, fadeImage may still be empty and the colour fields hold
    // defaults; taking the image now gives the lines below something to act on.
    if (OwnerOrNull()) TakeImage();
    SetMode(false, false, false, fadeSpeed);
    alfa = 0;
    ApplyColor();
    SetImageShown(false);
}

void FadeController::StartFadeOutImmediately() {
    if (OwnerOrNull()) TakeImage();
    SetMode(false, false, false, fadeSpeed);
    alfa = 1;
    ApplyColor();
    SetImageShown(true);
}

void FadeController::Update() {
    if (isFadeOutIn) {
        SetImageShown(true);
        alfa += fadeSpeed;
        ApplyColor();
        // Passes the step on unchanged: it was already adjusted for reduced motion when the fade
        // began.
        if (alfa >= 1) SetMode(true, false, false, fadeSpeed);
        return;
    }
    if (isFadeIn && !isFadeOut) {
        alfa -= fadeSpeed;
        ApplyColor();
        if (alfa <= 0) {
            isFadeIn = false;
            SetImageShown(false);
        }
    } else if (!isFadeIn && isFadeOut) {
        SetImageShown(true);
        alfa += fadeSpeed;
        ApplyColor();
        if (alfa >= 1) isFadeOut = false;
    } else if (isFadeIn && isFadeOut) {
        // No SetMode call here sets both flags, but the fields are public. Fade-in wins, starting
        // with the next frame.
        isFadeOut = false;
    }
}

void StartFadeAnimation(FadeController& fader, int request) {
    switch (request) {
        case 0: fader.StartFadeIn(); break;
        case 1: fader.StartFadeOut(); break;
        case 2: fader.StartFadeOutIn(); break;
        case 3: fader.StartFadeInImmediately(); break;
        case 4: fader.StartFadeOutImmediately(); break;
        case 5: fader.StartFadeInSlowly(); break;
        case 6: fader.StartFadeOutSlowly(); break;
        default: break;
    }
}

}  // namespace kuroha
