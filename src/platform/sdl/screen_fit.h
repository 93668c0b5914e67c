#pragma once
// How the 750 x 1334 design frame meets a screen of any shape (the rule of StableAspect).
//
// The camera's orthographic half-height is 1334 * 0.5 / 133.4 = 5 world units. When the screen's
// height-to-width ratio is at least the design ratio 1334 / 750 (a taller screen), it is multiplied
// by (screen ratio / design ratio), so the design width always fills the screen's width. Wider
// screens keep 5: the design height fills the screen's height and the sides show more.
//
// Either way the design frame is scaled by min(screenW / 750, screenH / 1334) and centred, which is
// how design pixels (automation scripts' tap-at) become screen pixels.
#include "platform/math.h"

namespace engine {

inline constexpr float kDesignWidth = 750.0f;
inline constexpr float kDesignHeight = 1334.0f;
inline constexpr float kDesignPixelsPerUnit = 133.4f;

// The camera's half-height in world units for a screen of that size (5 for an empty size).
inline float StableAspectOrthographicSize(Vec2 screenPixels) {
    const float size = kDesignHeight * 0.5f / kDesignPixelsPerUnit;
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return size;
    const float screenRatio = screenPixels.y / screenPixels.x;
    const float designRatio = kDesignHeight / kDesignWidth;
    return screenRatio >= designRatio ? size * (screenRatio / designRatio) : size;
}

// Screen pixels per design pixel.
inline float DesignScale(Vec2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return 1.0f;
    const float sx = screenPixels.x / kDesignWidth;
    const float sy = screenPixels.y / kDesignHeight;
    return sx < sy ? sx : sy;
}

// A design-frame point (pixels, top-left origin) on the screen (pixels, top-left origin).
inline Vec2 DesignToScreen(Vec2 designPixels, Vec2 screenPixels) {
    const float scale = DesignScale(screenPixels);
    const Vec2 offset{(screenPixels.x - kDesignWidth * scale) * 0.5f, (screenPixels.y - kDesignHeight * scale) * 0.5f};
    return {offset.x + designPixels.x * scale, offset.y + designPixels.y * scale};
}

// The default window: portrait, in the design proportions, 90 % of the display's height (and never
// wider than the display).
inline Vec2 DefaultWindowSize(Vec2 displayPixels) {
    float height = displayPixels.y * 0.9f;
    float width = height * kDesignWidth / kDesignHeight;
    if (width > displayPixels.x * 0.9f) {
        width = displayPixels.x * 0.9f;
        height = width * kDesignHeight / kDesignWidth;
    }
    if (width < 1 || height < 1) return {kDesignWidth, kDesignHeight};
    return {width, height};
}

}  // namespace engine
