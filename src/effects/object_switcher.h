#pragma once
// Fades an object in or out while it stays switched on (touch dispatch reads `busy` to leave a
// switching object alone). Its parent is drawn on top while the fade runs.
#include <cstddef>

#include "platform/component.h"

namespace kuroha {

class ObjectSwitcher final : public engine::ComponentOf<ObjectSwitcher> {
public:
    bool busy = false;
    std::size_t saveSiblingIndex = 0;  // the parent's drawing position among its siblings

    const char* TypeName() const override { return "ObjectSwitcher"; }

    // Opacity 0 -> 1 (or 1 -> 0) over actionTime seconds, then OnCompleteHandler. Ignored while busy.
    void FadeIn(float actionTime);
    void FadeOut(float actionTime);
    void SetValue(float a);  // (1, 1, 1, a) on the image, else the sprite
    // Not busy; the parent goes back to its drawing position.
    void OnCompleteHandler();
    // True when the image (else the sprite) has exactly the colour (1, 1, 1, 1); false otherwise
    // and when the object has neither.
    bool GetSwitchStatus() const;

private:
    void Fade(float from, float to, float actionTime);
};

}  // namespace kuroha
