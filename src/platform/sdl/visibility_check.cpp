/*
 * Explains in words why a node or a text cannot be fully seen, by judging the frame's draw list as
 * geometry in screen pixels. Both entry points bring the canvases up to date first and then build
 * a Checker, which collects the draw list once. Each item is turned into a Shape, which is tested
 * against transparency, its own box, the camera's view, the viewports above it and the opaque
 * pictures later in the list. Reasons are gathered as strings in one vector handed down by
 * reference, and an empty vector means fully visible. A Checker must not outlive the scene's
 * components, because its index holds raw pointers to them.
 */
#include "platform/sdl/visibility_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/camera.h"  // before ui_canvas.h, whose inline code needs the whole Camera
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/text_layout.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"

namespace engine {

namespace {

// The same slack works in two directions: Inside lets an edge pass by up to this much, while
// Overlaps wants more than this much before it counts as contact.
constexpr float kTol = kVisibilityTolerancePixels;

// Each edge is judged apart, the limit included: with a tolerance of 1, a right edge at 101 is
// still inside an outer one at 100, and one at 101.5 is not.
bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - kTol && inner.y >= outer.y - kTol && inner.x + inner.width <= outer.x + outer.width + kTol &&
           inner.y + inner.height <= outer.y + outer.height + kTol;
}

// Rectangles that do not meet give a width or height of 0, never a negative one, but x and y are
// still filled in. For x ranges 0 to 10 and 20 to 30 the result starts at 20 with width 0, so look
// at the size before using the position.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A shared strip of one pixel or less in either direction does not count, so neighbours that
// merely touch after rounding are not taken for one covering the other.
bool Overlaps(Rect a, Rect b) {
    Rect i = Intersect(a, b);
    return i.width > kTol && i.height > kTol;
}

// Rounds to the nearest byte, so very small alphas count as transparent and very high ones as
// opaque: 0.001 gives 0, 0.002 gives 1 and 0.999 gives 255. Clamping comes first, so a product
// above 1 stays at 255.
int AlphaByte(float alpha) { return static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)); }

std::string Excerpt(const std::string& text) {
    std::string out;
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the other bytes raise the
        // count. The cut falls before the first byte of the 25th character, which keeps characters
        // whole and returns a text of exactly 24 without dots.
        if ((c & 0xC0) != 0x80 && ++codePoints > 24) return out + "...";
        // A line break would split the one-line failure message, so it becomes a space.
        out += c == '\n' ? ' ' : static_cast<char>(c);
    }
    return out;
}

// The rounding is for the message only: an overflow of 1.4 is past the tolerance of 1 and yet
// reads as 1 px.
std::string Pixels(float v) { return std::to_string(static_cast<long>(std::lround(v))) + " px"; }

// What one drawn item shows, in screen pixels: its pieces (a Text's lines, else its quad's bounds)
// and the box they must stay in (a Text's own rectangle).
struct Shape {
    std::vector<Rect> pieces;
    // Runs parallel to pieces. For a shape that is not blank, an empty list means a picture, and a
    // single 0 means a turned text taken as one block; the messages choose their words by this.
    std::vector<int> lineNumbers;  // 1-based, for a Text's pieces
    // Unset for pictures, which is what turns the overflow test off for them.
    std::optional<Rect> box;
    bool blank = false;  // a Text without a glyph to draw
};

// An item's position in the list is its draw order, and the covering tests rely on that by looking
// only at higher positions. The list is not collected again, so build a new Checker after the
// scene has changed.
class Checker {
public:
    // The index keeps a vector of positions for each component, so one that has several items in
    // the list gets all of them checked.
    Checker(Engine& engine, TextMeasure& measure) : m_list(CollectDrawList(engine)), m_measure(measure) {
        for (std::size_t i = 0; i < m_list.items.size(); ++i) m_indexOf[m_list.items[i].component].push_back(i);
    }

    // Judges the node's own components and not those of its children. A node with no graphic at
    // all is judged by its rectangle instead, and the reasons of several graphics end up in one
    // list.
    std::vector<std::string> CheckNode(const Node& node) {
        if (!node.IsActiveInHierarchy()) return {node.IsActiveSelf() ? "inactive (an ancestor is inactive)" : "inactive"};
        std::vector<std::string> reasons;
        bool drawsSomething = false, hasGraphic = false;
        for (const auto& component : node.Components()) {
            const bool graphic = dynamic_cast<const Image*>(component.get()) || dynamic_cast<const Text*>(component.get()) ||
                                 dynamic_cast<const SpriteRenderer*>(component.get());
            if (!graphic) continue;
            hasGraphic = true;
            auto it = m_indexOf.find(component.get());
            // A missing entry is not yet a reason, since another graphic of the same node may be
            // drawn; only when none is does the message below appear.
            if (it == m_indexOf.end()) continue;
            for (std::size_t index : it->second) {
                drawsSomething = true;
                CheckItem(index, false, reasons);
            }
        }
        if (hasGraphic && !drawsSomething) {
            reasons.push_back("not drawn (its graphic is disabled or under no enabled canvas or camera)");
        } else if (!hasGraphic) {
            CheckBareRect(node, reasons);
        }
        return reasons;
    }

    std::vector<TextNotVisible> CheckTexts() {
        std::vector<TextNotVisible> out;
        for (std::size_t i = 0; i < m_list.items.size(); ++i) {
            const DrawItem& item = m_list.items[i];
            if (item.kind != DrawKind::Text) continue;
            // The cast relies on the kind tested just above, so that test has to stay in front of
            // it.
            const auto& text = static_cast<const Text&>(*item.component);
            if (text.text.empty()) continue;
            std::vector<std::string> reasons;
            CheckItem(i, true, reasons);
            if (!reasons.empty()) out.push_back({text.Owner().Path(), text.text, std::move(reasons)});
        }
        return out;
    }

private:
    // lenient: the allowances of every shown text (scrolled out of view, hidden behind a view).
    void CheckItem(std::size_t index, bool lenient, std::vector<std::string>& reasons) {
        const DrawItem& item = m_list.items[index];
        // The caller's vector may already hold reasons, so the count on entry, not emptiness,
        // tells whether this item added one.
        const std::size_t before = reasons.size();
        // Comes before any measuring, so a text under a backdrop is left out whole, whatever else
        // the later tests would have found.
        if (lenient && IsBehindBackdrop(index)) return;
        std::optional<Shape> shape = ShapeOf(item, reasons);
        // Without a shape, ShapeOf has either given its reason already or met something that is
        // not judged. A blank text has no pixels that could be hidden.
        if (!shape || shape->blank) return;
        // Does not end the check: a strict one goes on and can name a bad position as well.
        if (AlphaByte(AlphaOf(item)) == 0) reasons.push_back("transparent (alpha 0)");
        if (shape->box) CheckOverflow(*shape, reasons);
        const Rect camera = item.camera->PixelRect();
        for (std::size_t p = 0; p < shape->pieces.size(); ++p) {
            Rect piece = shape->pieces[p];
            // A line scrolled out of its viewport is judged by what of it the viewport shows (its
            // reach is checked below).
            if (lenient && item.clipped) piece = Intersect(piece, item.clipScreen);
            // Nothing of this line shows through the viewport, so the screen's edge is not what
            // hides it. Whether scrolling can bring it in is left to CheckViewports.
            if (lenient && item.clipped && (piece.width <= 0 || piece.height <= 0)) continue;
            if (!Inside(piece, camera)) {
                reasons.push_back("off screen: " + PieceName(*shape, p) + " lies outside the " + SizeText(camera));
                // One reason is enough here; going on would repeat it for each further line off
                // screen.
                break;
            }
        }
        CheckViewports(item, *shape, lenient, reasons);
        if (lenient && reasons.size() > before) return;  // the rest would only repeat it
        CheckCovered(index, *shape, lenient, reasons);
    }

    // Multiplies the component's alpha by the item's tint: 0.5 and 0.5 give 0.25, which AlphaByte
    // turns into 64. An item of another type counts as 1, so the transparency test stays silent
    // about it.
    static float AlphaOf(const DrawItem& item) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(item.component)) return graphic->color.a * item.tint.a;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(item.component)) return sprite->color.a * item.tint.a;
        return 1.0f;
    }

    // An empty result comes with a reason when there is no picture or the text is too small, and
    // without one for particles. The caller therefore stops and adds nothing of its own.
    std::optional<Shape> ShapeOf(const DrawItem& item, std::vector<std::string>& reasons) {
        Shape shape;
        Vec2 corners[4];
        switch (item.kind) {
            case DrawKind::Image: {
                const auto& image = static_cast<const Image&>(*item.component);
                // An Image with no sprite passes, because it is drawn as a plain colour fill; one
                // whose sprite lacks a texture does not. The sprite renderer below fails in both
                // cases.
                if (image.sprite && !image.sprite->HasTexture()) {
                    reasons.push_back("not drawn (its sprite " + image.sprite->name + " has no picture)");
                    return std::nullopt;
                }
                ImageScreenCorners(image, *item.camera, corners);
                // The bounds lose nothing for the containment tests: a turned quad lies inside an
                // upright rectangle exactly when its bounding box does.
                shape.pieces.push_back(BoundsOfCorners(corners));
                return shape;
            }
            case DrawKind::Sprite: {
                const auto& sprite = static_cast<const SpriteRenderer&>(*item.component);
                if (!sprite.sprite || !sprite.sprite->HasTexture()) {
                    reasons.push_back("not drawn (no picture)");
                    return std::nullopt;
                }
                SpriteScreenCorners(sprite, *item.camera, corners);
                shape.pieces.push_back(BoundsOfCorners(corners));
                return shape;
            }
            case DrawKind::Text: return TextShape(static_cast<const Text&>(*item.component), *item.camera, reasons);
            case DrawKind::Particles: return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<Shape> TextShape(const Text& text, const Camera& camera, std::vector<std::string>& reasons) {
        Shape shape;
        const std::optional<TextOnScreen> placed = PlaceTextOnScreen(text, camera, m_measure);
        if (!placed) {
            reasons.push_back("too small to draw");
            return std::nullopt;
        }
        // Measured with the style that the placement gave, so this has to follow
        // PlaceTextOnScreen.
        const TextBlockLayout& layout = m_measure.Layout(text.text, placed->style);
        Vec2 corners[4];
        TextBlockScreenCorners(text, camera, placed->scale,
                               {static_cast<float>(layout.widthPixels), static_cast<float>(layout.heightPixels)}, corners);
        const Rect block = BoundsOfCorners(corners);
        Vec3 boxWorld[4];
        text.Owner().WorldCorners(boxWorld);
        Vec2 box[4];
        for (int i = 0; i < 4; ++i) box[i] = camera.WorldToScreen(boxWorld[i]);
        // The box is the node's own rectangle projected to the screen, worked out apart from the
        // laid-out block, so a block larger than the rectangle shows up as lines past the box.
        shape.box = BoundsOfCorners(box);
        const bool axisAligned = IsAxisAligned(corners);
        // The renderer puts the block's upper-left corner on the nearest pixel.
        const float left = std::round(block.x), top = std::round(block.y);
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const TextLine& line = layout.lines[i];
            // A line of spaces and tabs gives no piece, but i still counts it. With a blank second
            // line out of three, the pieces are numbered 1 and 3 and keep their places on screen.
            if (line.text.find_first_not_of(" \t") == std::string::npos) continue;
            if (!axisAligned) {  // a turned text: its whole block, as drawn
                shape.pieces = {block};
                shape.lineNumbers = {0};
                return shape;
            }
            const float x = left + static_cast<float>(LineOffsetInBlock(layout, line.widthPixels, placed->style.align));
            // Lines are spaced by the step, not by their height: with top at 100 and a step of 20,
            // the third line (i = 2) starts at 140.
            const float y = top + static_cast<float>(static_cast<int>(i) * layout.lineStepPixels);
            shape.pieces.push_back({x, y, static_cast<float>(line.widthPixels), static_cast<float>(layout.lineHeightPixels)});
            shape.lineNumbers.push_back(static_cast<int>(i) + 1);
        }
        shape.blank = shape.pieces.empty();
        return shape;
    }

    static std::string PieceName(const Shape& shape, std::size_t piece) {
        if (shape.lineNumbers.empty()) return "it";
        if (shape.lineNumbers[piece] == 0) return "its text";
        return "line " + std::to_string(shape.lineNumbers[piece]);
    }

    static std::string SizeText(Rect r) {
        return std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) + " screen";
    }

    // Stops at the first edge passed, going line by line and then top, bottom, left, right. The
    // amount it names is therefore not always the largest.
    static void CheckOverflow(const Shape& shape, std::vector<std::string>& reasons) {
        const Rect box = *shape.box;
        for (std::size_t p = 0; p < shape.pieces.size(); ++p) {
            const Rect line = shape.pieces[p];
            // Positive values tell how far the line sticks out, in the same order as kEdges, so
            // change both together. For a box from x 10 to 110 and a line from 5 to 120, left
            // gives 5 and right gives 10, and left is reported.
            const float past[4] = {box.y - line.y, line.y + line.height - (box.y + box.height), box.x - line.x,
                                   line.x + line.width - (box.x + box.width)};
            static constexpr const char* kEdges[4] = {"top", "bottom", "left", "right"};
            for (int e = 0; e < 4; ++e) {
                if (past[e] <= kTol) continue;
                reasons.push_back("overflowing its box: " + PieceName(shape, p) + " runs " + Pixels(past[e]) + " past its " +
                                  kEdges[e] + " edge (" + std::to_string(shape.pieces.size()) + " lines laid out)");
                return;
            }
        }
    }

    // Where a scroll view's content can be brought by scrolling: the viewport, stretched along each
    // scrolling axis over the content's rectangle.
    Rect ReachableRect(const DrawClip& clip, const Camera& camera) const {
        // With no scroll view, no content or content without a rectangle, the reach stays the bare
        // viewport, and the lenient test is then as strict as the other.
        Rect reach = clip.screen;
        const Node* content = clip.view ? clip.view->content.Get() : nullptr;
        if (!content || !content->HasRect()) return reach;
        Vec3 world[4];
        content->WorldCorners(world);
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = camera.WorldToScreen(world[i]);
        const Rect c = BoundsOfCorners(corners);
        // The view is known to be set here, since content could only come from it. Each axis is
        // widened by itself: a viewport from 0 to 300 over content from 0 to 1000 reaches 0 to
        // 1000 in x, while y is untouched unless vertical is on. Smaller content never shrinks the
        // reach.
        if (clip.view->horizontal) {
            const float x0 = std::min(reach.x, c.x), x1 = std::max(reach.x + reach.width, c.x + c.width);
            reach.x = x0;
            reach.width = x1 - x0;
        }
        if (clip.view->vertical) {
            const float y0 = std::min(reach.y, c.y), y1 = std::max(reach.y + reach.height, c.y + c.height);
            reach.y = y0;
            reach.height = y1 - y0;
        }
        return reach;
    }

    void CheckViewports(const DrawItem& item, const Shape& shape, bool lenient, std::vector<std::string>& reasons) {
        // Climbs from the item's own viewport through the outer ones until the index is negative,
        // so nested viewports can each add a reason and an item without a clip adds none.
        for (int c = item.clipIndex; c >= 0; c = m_list.clips[c].outer) {
            const DrawClip& clip = m_list.clips[c];
            const Rect limit = lenient ? ReachableRect(clip, *item.camera) : clip.screen;
            int cut = 0, first = -1;
            for (std::size_t p = 0; p < shape.pieces.size(); ++p) {
                if (Inside(shape.pieces[p], limit)) continue;
                if (first < 0) first = static_cast<int>(p);
                ++cut;
            }
            if (cut == 0) continue;
            std::string what = shape.lineNumbers.empty() ? "it" : std::to_string(cut) + " of " + std::to_string(shape.pieces.size()) +
                                                                      " lines (from " + PieceName(shape, first) + ")";
            reasons.push_back("clipped by viewport " + clip.viewport->Path() + ": " + what + " outside it" +
                              (lenient ? ", beyond where its scroll view can scroll" : ""));
        }
    }

    // True when the item draws an opaque rectangle: full alpha, a picture without transparent
    // pixels in the part it shows (or no picture: a plain colour fill), not turned.
    bool IsOpaqueCover(const DrawItem& item) {
        // Turning is not tested here but in CoverRect, so the answer is meant for an item that
        // already has a cover rectangle.
        if (item.kind != DrawKind::Image && item.kind != DrawKind::Sprite) return false;
        if (AlphaByte(AlphaOf(item)) != 255) return false;
        const Sprite* sprite = nullptr;
        if (item.kind == DrawKind::Image) {
            sprite = static_cast<const Image&>(*item.component).sprite.get();
            if (!sprite) return true;
        } else {
            sprite = static_cast<const SpriteRenderer&>(*item.component).sprite.get();
            if (!sprite) return false;
        }
        return IsOpaquePicture(*sprite);
    }

    // Scans the alpha of the sprite's part of the texture and remembers the answer under the
    // texture and the rounded rectangle, so sprites that show the same part share one scan. The
    // memory lasts as long as the Checker and does not notice pixels changed meanwhile.
    bool IsOpaquePicture(const Sprite& sprite) {
        if (!sprite.HasTexture()) return false;
        const Rect r = sprite.RectFromTop();
        auto key = std::make_pair(sprite.texture.get(), std::array<long, 4>{std::lround(r.x), std::lround(r.y),
                                                                              std::lround(r.width), std::lround(r.height)});
        if (auto it = m_opaque.find(key); it != m_opaque.end()) return it->second;
        // Stays false when the texture has no pixels to read: a picture not known to be opaque is
        // not held to cover anything.
        bool opaque = false;
        if (const TexturePixels* pixels = sprite.texture->Pixels()) {
            opaque = true;
            const int x0 = std::max(0, static_cast<int>(key.second[0])), y0 = std::max(0, static_cast<int>(key.second[1]));
            const int x1 = std::min(pixels->width, x0 + static_cast<int>(key.second[2]));
            // The end is held to the texture's height, as a row past the last one would be read
            // beyond the buffer.
            const int y1 = std::min(pixels->height, y0 + static_cast<int>(key.second[3]));
            for (int y = y0; y < y1 && opaque; ++y) {
                const std::uint8_t* row = pixels->rgba.data() + (static_cast<std::size_t>(y) * pixels->width) * 4;
                for (int x = x0; x < x1; ++x) {
                    // Alpha is the last of a pixel's four bytes, so for x = 2 this reads row[11].
                    // The break leaves only this row; the outer loop ends through its own test of
                    // opaque.
                    if (row[x * 4 + 3] != 255) {
                        opaque = false;
                        break;
                    }
                }
            }
        }
        m_opaque.emplace(key, opaque);
        return opaque;
    }

    // The part of the screen a picture paints after clipping. Turned quads give nothing, because
    // their bounds would include corners they leave unpainted, and neither do texts and particles.
    std::optional<Rect> CoverRect(const DrawItem& item) {
        Vec2 corners[4];
        if (item.kind == DrawKind::Image) {
            ImageScreenCorners(static_cast<const Image&>(*item.component), *item.camera, corners);
        } else if (item.kind == DrawKind::Sprite) {
            SpriteScreenCorners(static_cast<const SpriteRenderer&>(*item.component), *item.camera, corners);
        } else {
            return std::nullopt;
        }
        if (!IsAxisAligned(corners)) return std::nullopt;
        const std::optional<Rect> clip = ItemClipRect(item);
        if (!clip) return std::nullopt;
        return Intersect(BoundsOfCorners(corners), *clip);
    }

    // Ends at the first opaque picture that touches the shape, so it adds one reason at most. Two
    // pictures that hide a text only between them are reported as the first one partly covering
    // it.
    void CheckCovered(std::size_t index, const Shape& shape, bool lenient, std::vector<std::string>& reasons) {
        const std::optional<Rect> clip = ItemClipRect(m_list.items[index]);
        if (!clip) return;
        std::vector<Rect> seen;  // the parts of the pieces that are drawn at all
        for (const Rect& piece : shape.pieces) {
            const Rect part = Intersect(piece, *clip);
            if (part.width > kTol && part.height > kTol) seen.push_back(part);
        }
        // What is clipped away entirely cannot be covered as well; the screen and viewport tests
        // speak for it.
        if (seen.empty()) return;
        const Node& self = m_list.items[index].component->Owner();
        for (std::size_t j = index + 1; j < m_list.items.size(); ++j) {
            const DrawItem& other = m_list.items[j];
            // What a node holds is part of it (a button's face over its frame).
            const Node& otherNode = other.component->Owner();
            // Only descendants are excused: a parent's or sibling's picture drawn later still
            // counts as a cover.
            if (other.overlay || &otherNode == &self || otherNode.IsDescendantOf(&self)) continue;
            std::optional<Rect> cover;
            bool overlapsAny = false, coversAll = true;
            for (const Rect& part : seen) {
                if (!cover) {
                    cover = CoverRect(other);
                    if (!cover) break;
                }
                if (Overlaps(part, *cover)) overlapsAny = true;
                if (!Inside(part, *cover)) coversAll = false;
            }
            // The opacity test may scan pixels, so it comes last and runs only for pictures that
            // touch the shape.
            if (!cover || !overlapsAny || !IsOpaqueCover(other)) continue;
            if (lenient && coversAll) {
                reasons.clear();  // hidden behind a view drawn over it: not shown now
                return;
            }
            reasons.push_back(std::string(coversAll ? "covered by " : "partly covered by ") + other.component->Owner().Path() +
                              " (an opaque picture drawn in front of it)");
            return;
        }
    }

    // True when a picture drawn after the item covers its camera's whole view: the backdrop of a
    // dialog (dimmed or not), so the item belongs to the view behind the dialog.
    bool IsBehindBackdrop(std::size_t index) {
        // Size marks a backdrop here, not opacity, unlike in CheckCovered. The picture must share
        // the item's camera, because its cover is compared with that camera's rectangle, and it
        // must fill the view alone: two halves do not add up.
        const DrawItem& item = m_list.items[index];
        const Rect view = item.camera->PixelRect();
        for (std::size_t j = index + 1; j < m_list.items.size(); ++j) {
            const DrawItem& other = m_list.items[j];
            if (other.overlay || other.kind != DrawKind::Image || other.camera != item.camera) continue;
            if (AlphaByte(AlphaOf(other)) == 0) continue;
            const std::optional<Rect> cover = CoverRect(other);
            if (cover && Inside(view, *cover)) return true;
        }
        return false;
    }

    // A node without graphics: its interface rectangle on screen and inside its viewports.
    void CheckBareRect(const Node& node, std::vector<std::string>& reasons) {
        if (!node.HasRect()) return;
        const Canvas* canvas = node.GetComponentInParent<Canvas>();
        // The main camera serves only nodes under no canvas; a canvas without an event camera does
        // not fall back to it and is reported below.
        const Camera* camera = canvas ? canvas->EventCamera() : Camera::Main();
        if (!camera) {
            reasons.push_back("not drawn (no camera shows it)");
            return;
        }
        Vec3 world[4];
        node.WorldCorners(world);
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = camera->WorldToScreen(world[i]);
        const Rect r = BoundsOfCorners(corners);
        if (!Inside(r, camera->PixelRect())) reasons.push_back("off screen: it lies outside the " + SizeText(camera->PixelRect()));
        for (const DrawClip& clip : m_list.clips) {
            // This node has no draw item from which to follow a clip chain, so its viewports are
            // found by walking up its parents. The walk starts at the parent, so a viewport's node
            // is not held to its own clip.
            bool above = false;
            for (const Node* n = node.Parent(); n && !above; n = n->Parent()) above = n == clip.viewport;
            if (above && !Inside(r, clip.screen)) reasons.push_back("clipped by viewport " + clip.viewport->Path());
        }
    }

    // m_indexOf holds positions in its items, so they must not be reordered or removed after
    // construction.
    DrawList m_list;
    // Borrowed from the caller and used during the checks, so it must outlive the Checker.
    TextMeasure& m_measure;
    std::unordered_map<const Component*, std::vector<std::size_t>> m_indexOf;
    // An ordered map, since the standard library has no hash for a pair or an array.
    std::map<std::pair<const Texture*, std::array<long, 4>>, bool> m_opaque;
};

}  // namespace

// The canvases must be updated before the Checker is built, because its constructor collects the
// draw list from the state they are in.
std::vector<std::string> CheckNodeVisible(Engine& engine, TextMeasure& measure, const Node& node) {
    UpdateCanvases(engine);
    return Checker(engine, measure).CheckNode(node);
}

std::vector<TextNotVisible> CheckShownTexts(Engine& engine, TextMeasure& measure) {
    UpdateCanvases(engine);
    return Checker(engine, measure).CheckTexts();
}

// Names the first six texts and counts the others, so eight texts end in "; and 2 more" while the
// number in front stays 8.
std::string DescribeTextsNotVisible(const std::vector<TextNotVisible>& texts) {
    constexpr std::size_t kNamed = 6;
    std::ostringstream out;
    out << texts.size() << (texts.size() == 1 ? " text" : " texts") << " not fully visible: ";
    for (std::size_t i = 0; i < texts.size() && i < kNamed; ++i) {
        if (i) out << "; ";
        out << texts[i].path << " \"" << Excerpt(texts[i].text) << "\" ";
        // The opening bracket comes with the first reason, so each text needs at least one;
        // CheckTexts adds only texts that have some.
        for (std::size_t r = 0; r < texts[i].reasons.size(); ++r) out << (r ? ", " : "(") << texts[i].reasons[r];
        out << ")";
    }
    if (texts.size() > kNamed) out << "; and " << texts.size() - kNamed << " more";
    return out.str();
}

}  // namespace engine
