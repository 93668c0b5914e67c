#pragma once
// How the 750 x 1334 design frame meets a screen of any shape.
//
// The game frame. The game is a portrait game: it is drawn in the game frame, the part of the
// drawable area (the window, the full screen) it owns.
//   - On a screen as tall as the design ratio 1334 / 750 or taller (phones, a portrait window) the
//     frame is the whole drawable area.
//   - On a wider screen (a landscape window, full screen on a 16:9 monitor, a tablet) the frame is a
//     centred column as tall as the area and as wide as the design ratio allows, in whole pixels
//     (1920 x 1080 gives 607 x 1080 at x 656). The bars beside it are painted in kFrameBarColor and
//     take no input; nothing of the game is drawn there (pillarbox). A screen less than a pixel
//     wider than the design ratio allows (a 9:16 phone, 1080 x 1920) is all frame: a bar would be
//     a hairline.
// The engine's screen (Engine::ScreenSize) is the frame: cameras, canvases, hit tests, the
// visibility check and every automation position are in frame pixels. Only the front end knows
// where the frame sits in the window (it draws into it and maps the pointer into it).
//
// Inside the frame the rule of StableAspect holds: the camera's orthographic half-height is
// 1334 * 0.5 / 133.4 = 5 world units; when the screen's height-to-width ratio is at least the
// design ratio (a taller screen) it is multiplied by (screen ratio / design ratio), so the design
// width always fills the screen's width. Wider screens keep 5 (a frame is never wider than the
// design by a whole pixel). Design pixels (automation scripts' tap-at) are scaled by
// min(screenW / 750, screenH / 1334) and centred.
#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace engine {

inline constexpr float kDesignWidth = 750.0f;
inline constexpr float kDesignHeight = 1334.0f;
inline constexpr float kDesignPixelsPerUnit = 133.4f;

// The bars beside the game frame: the near-black of the temple's shadows, calm beside the art.
inline constexpr Color kFrameBarColor{14.0f / 255.0f, 11.0f / 255.0f, 9.0f / 255.0f, 1.0f};

// The game frame inside a drawable area of that size (pixels, top-left origin, whole pixels): the
// whole area unless it is wider than the design ratio (see above). An empty area answers itself.
inline Rect GameFrame(Vec2 drawablePixels) {
    const Rect whole{0, 0, drawablePixels.x, drawablePixels.y};
    if (drawablePixels.x <= 0 || drawablePixels.y <= 0) return whole;
    const float designWidth = drawablePixels.y * kDesignWidth / kDesignHeight;
    if (drawablePixels.x - designWidth < 1.0f) return whole;
    // Rounded down, so the frame is not wider than the design ratio (the small allowance keeps a
    // width that is whole in exact arithmetic from losing a pixel to float error).
    const float width = std::max(1.0f, std::floor(designWidth + 1e-3f));
    return {std::floor((drawablePixels.x - width) * 0.5f), 0, width, drawablePixels.y};
}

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

// A design-frame point (pixels, top-left origin) on a screen of that size (pixels, top-left
// origin); for the game that screen is the game frame.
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
