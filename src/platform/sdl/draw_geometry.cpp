/*
 * Rectangles in a node's own space become screen pixels in two steps: the node's LocalToWorld,
 * then the camera's WorldToScreen. Text takes a longer path: PlaceTextOnScreen picks the style and
 * scale, the text is laid out with that style, and TextBlockScreenCorners takes the measured block
 * together with the same scale. The corner functions share one corner order, which IsAxisAligned
 * relies on. Nothing is kept between calls.
 */
#include "platform/sdl/draw_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/sdl/draw_list.h"
#include "platform/sprite_renderer.h"
#include "platform/text_scale.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace engine {

namespace {

// Rounding in the transforms can leave corners that should share a coordinate slightly apart, so
// an exact comparison would reject upright quads.
constexpr float kAxisTolerancePixels = 0.01f;

TextAlign AlignOf(TextAnchor anchor) {
    float x = TextAnchorX(anchor);
    // Values from 0.25 to 0.75, both included, count as centred.
    return x < 0.25f ? TextAlign::Left : x > 0.75f ? TextAlign::Right : TextAlign::Center;
}

}  // namespace

std::optional<Rect> ItemClipRect(const DrawItem& item) {
    Rect clip = item.camera->PixelRect();
    if (!item.clipped) return clip;
    // With a camera 800 wide at x 0 and a clip at x 750 that is 100 wide, the result runs from 750
    // to 800, so it is 50 wide.
    float x0 = std::max(clip.x, item.clipScreen.x), y0 = std::max(clip.y, item.clipScreen.y);
    float x1 = std::min(clip.x + clip.width, item.clipScreen.x + item.clipScreen.width);
    float y1 = std::min(clip.y + clip.height, item.clipScreen.y + item.clipScreen.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void ImageScreenCorners(const Image& image, const Camera& camera, Vec2 out[4]) {
    const Rect r = image.DrawRect();
    const Affine2D& toWorld = image.Owner().LocalToWorld();
    // Local y points up, so r.y + r.height is the upper edge; WorldToScreen turns that into screen
    // y, which points down.
    const Vec2 local[4] = {{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = camera.WorldToScreen(toWorld.Apply({local[i].x, local[i].y, 0}));
}

void SpriteScreenCorners(const SpriteRenderer& sprite, const Camera& camera, Vec2 out[4]) {
    Vec3 corners[4];  // lower-left, upper-left, upper-right, lower-right of the picture
    sprite.WorldCorners(corners);
    // WorldCorners starts at the lower left, so each index moves on by one to start at the upper
    // left.
    out[0] = camera.WorldToScreen(corners[1]);
    out[1] = camera.WorldToScreen(corners[2]);
    out[2] = camera.WorldToScreen(corners[3]);
    out[3] = camera.WorldToScreen(corners[0]);
}

namespace {

// The player's text size on a text whose own size is style.pixelSize (see PlaceTextOnScreen).
int FittedPixelSize(const std::string& utf8, const TextStyle& style, Vec2 boxPixels, bool wraps, TextMeasure& measure) {
    const int own = style.pixelSize;
    const int scaled = static_cast<int>(std::lround(static_cast<float>(own) * TextScale()));
    // A text scale of 1 or less ends here, so the setting can enlarge a text but not shrink it.
    if (scaled <= own) return own;
    // With own 20 and a text scale of 1.5, scaled is 30 and the step is 10 / 4 = 2, so 30, 28, 26,
    // 24 and 22 are tried before falling back to 20. The minimum of 1 keeps the loop moving when
    // the difference is under 4.
    const int step = std::max(1, (scaled - own) / 4);
    for (int size = scaled; size > own; size -= step) {
        TextStyle trial = style;
        trial.pixelSize = size;
        const TextBlockLayout& layout = measure.Layout(utf8, trial);
        // One pixel of slack absorbs rounding. Wrapped text is judged by height alone, because its
        // width is already governed by wrapWidthPixels.
        const bool fits = static_cast<float>(layout.heightPixels) <= boxPixels.y + 1.0f &&
                          (wraps || static_cast<float>(layout.widthPixels) <= boxPixels.x + 1.0f);
        if (fits) return size;
    }
    return own;
}

}  // namespace

std::optional<TextOnScreen> PlaceTextOnScreen(const Text& text, const Camera& camera, TextMeasure& measure) {
    const Affine2D& toWorld = text.Owner().LocalToWorld();
    // Screen pixels per canvas pixel of this node: glyphs are rendered at their final size.
    const Vec2 origin = camera.WorldToScreen(toWorld.Apply({0, 0, 0}));
    const Vec2 up = camera.WorldToScreen(toWorld.Apply({0, 1, 0}));
    // The length of one local unit upwards as seen on screen. Taking the length rather than the y
    // difference keeps it right for a rotated node.
    const float scale = std::hypot(up.x - origin.x, up.y - origin.y);
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    // A font size of 24 at scale 0.02 gives 0.48, which rounds to 0 and is dropped. A positive
    // scale is also needed because TextBlockScreenCorners divides by it.
    if (pixelSize < 1 || scale <= 0.0f) return std::nullopt;
    const Rect r = text.Owner().LocalRect();
    TextOnScreen placed;
    placed.scale = scale;
    placed.style.pixelSize = pixelSize;
    // Zero stands for no wrapping, hence the minimum of 1. The 0.01 keeps a product such as
    // 299.995 at 300 instead of flooring it to 299.
    placed.style.wrapWidthPixels = text.wrap ? std::max(1, static_cast<int>(std::floor(r.width * scale + 0.01f))) : 0;
    placed.style.align = AlignOf(text.alignment);
    placed.style.lineSpacing = text.lineSpacing;
    placed.style.bold = text.bold;
    // Comes last because the trials copy the rest of the style. Only pixelSize changes;
    // placed.scale stays the node's own scale, so an enlarged block still converts correctly to
    // canvas units.
    placed.style.pixelSize = FittedPixelSize(text.text, placed.style, {r.width * scale, r.height * scale}, text.wrap, measure);
    return placed;
}

void TextBlockScreenCorners(const Text& text, const Camera& camera, float scale, Vec2 blockPixels, Vec2 out[4]) {
    const Rect r = text.Owner().LocalRect();
    const Affine2D& toWorld = text.Owner().LocalToWorld();
    const float blockW = blockPixels.x / scale;
    const float blockH = blockPixels.y / scale;
    // The free space is shared out by the anchor. A box 200 wide from x -100 with a block 80 wide
    // and anchor 0.5 puts left at -100 + 120 * 0.5 = -40. A block larger than its box makes the
    // free space negative and sticks out on the side away from the anchor, or on both when
    // centred.
    const float left = r.x + (r.width - blockW) * TextAnchorX(text.alignment);
    const float top = r.y + r.height - (r.height - blockH) * TextAnchorYFromTop(text.alignment);
    const Vec2 local[4] = {{left, top}, {left + blockW, top}, {left + blockW, top - blockH}, {left, top - blockH}};
    for (int i = 0; i < 4; ++i) out[i] = camera.WorldToScreen(toWorld.Apply({local[i].x, local[i].y, 0}));
}

Rect BoundsOfCorners(const Vec2 corners[4]) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest(), not min(): for float, min() is the smallest positive value and would be wrong for
    // corners with negative coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxX = std::max(maxX, corners[i].x);
        maxY = std::max(maxY, corners[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool IsAxisAligned(const Vec2 c[4]) {
    // The pairs are the top, bottom, left and right sides in the shared corner order. Only
    // equality is tested, so a mirrored quad passes too.
    return std::fabs(c[0].y - c[1].y) < kAxisTolerancePixels && std::fabs(c[3].y - c[2].y) < kAxisTolerancePixels &&
           std::fabs(c[0].x - c[3].x) < kAxisTolerancePixels && std::fabs(c[1].x - c[2].x) < kAxisTolerancePixels;
}

}  // namespace engine
