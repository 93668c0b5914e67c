#pragma once
// Where the renderer puts each item of the draw list on screen, in screen pixels (top-left
// origin). Independent of SDL: the renderer draws with these, and the visibility check of
// automation scripts (visibility_check.h) judges with the same numbers, so the two cannot differ.
#include <optional>

#include "platform/math.h"
#include "platform/sdl/text_layout.h"

namespace engine {

class Camera;
class Image;
class SpriteRenderer;
class Text;
struct DrawItem;

// The screen rectangle an item is drawn inside: its camera's pixel rectangle, cut by the scroll
// view viewports above it. Nothing when that leaves no pixel.
std::optional<Rect> ItemClipRect(const DrawItem& item);

// Corners of a picture on screen: upper-left, upper-right, lower-right, lower-left of the picture
// (a mirrored node swaps them).
void ImageScreenCorners(const Image& image, const Camera& camera, Vec2 out[4]);
void SpriteScreenCorners(const SpriteRenderer& sprite, const Camera& camera, Vec2 out[4]);

// How a Text is set on screen: its style in screen pixels and the screen pixels per canvas pixel
// of its node. Nothing when it is too small to draw. The size is the text's own times the player's
// text size (text_scale.h); when the scaled text would not fit its box (taller than the box, or
// wider when it does not wrap, as measure lays it out) it is the largest size in steps down to its
// own that fits, and its own size when none does.
struct TextOnScreen {
    TextStyle style;
    float scale = 1;
};
std::optional<TextOnScreen> PlaceTextOnScreen(const Text& text, const Camera& camera, TextMeasure& measure);

// Corners (as ImageScreenCorners) of a block of blockPixels placed in the text's box by its
// alignment. The renderer then puts the block's upper-left corner on the nearest whole pixel.
void TextBlockScreenCorners(const Text& text, const Camera& camera, float scale, Vec2 blockPixels, Vec2 out[4]);

// The screen rectangle that holds four corners.
Rect BoundsOfCorners(const Vec2 corners[4]);

// True when the quad's sides run along the screen's axes (within a hundredth of a pixel), so
// the renderer copies it as a rectangle.
bool IsAxisAligned(const Vec2 corners[4]);

}  // namespace engine
