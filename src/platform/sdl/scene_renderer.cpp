/*
 * Paints one frame back to front: the window background, camera backgrounds, scene items, then the
 * focus ring, notice and alert. Draw sets the viewport and m_screen that the later steps rely on,
 * then sends each item to the method for its kind. Images, sprites and texts become a Quad of
 * screen corners, texture and tint, which DrawQuad paints as a plain fill, a straight copy or two
 * triangles; particle rings build their own triangles. SDL keeps blend mode, draw colour and
 * texture modulation between calls, so each step sets what it needs. The caches' EndFrame calls
 * come after the last drawing.
 */
#include "platform/sdl/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/focus_ring.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/picture_copy_cache.h"
#include "platform/sdl/screen_fit.h"
#include "platform/screen_targets.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace engine {

namespace {

// Clamps before scaling, because a value outside 0..1 would otherwise wrap in the cast: 1.2 gives
// 255, not 50. Halves round up, so 0.5 (127.5) gives 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Rect ToSdlRect(Rect r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// A textured or plain quad on screen. Corners in pixels: upper-left, upper-right, lower-right,
// lower-left of the picture (not of the screen: a mirrored node swaps them).
struct SceneRenderer::Quad {
    Vec2 corners[4];
    SDL_Texture* texture = nullptr;
    bool opaque = false;         // the texture has no transparent pixel
    UploadedTextureView upload;  // set for pictures (not texts): what scaled copies are made from
    SDL_Rect source{};  // texture pixels, top-left origin
    // Stays 1 x 1 for a plain quad, so the texture coordinate divisions in DrawQuad never divide
    // by zero.
    Vec2 textureSize{1, 1};
    Color color{};
    bool snapToPixels = false;  // text: keep glyph pixels unscaled
};

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_uploader(renderer), m_texts(renderer, fonts), m_measure(fonts) {
    // m_copies stays null on other renderers, so each use tests it first.
    if (m_uploader.IsSoftware()) m_copies = std::make_unique<PictureCopyCache>(renderer);
}

// Defined here because the header only forward-declares PictureCopyCache, and unique_ptr needs the
// complete type to delete it.
SceneRenderer::~SceneRenderer() = default;

// The clock is not at hand here, so only the flag is reset; the first DrawNotice afterwards sets
// the deadline. A new text therefore gets its full time even when it replaces one still showing,
// and an empty text removes the notice.
void SceneRenderer::ShowNotice(std::string text) {
    m_notice = std::move(text);
    m_noticeStarted = false;
}

// The bars beside the game frame are painted first (a clear ignores the viewport); then the frame
// becomes SDL's viewport, so every position below is in frame pixels, as the engine's are, and
// nothing is drawn outside it (clip rectangles are relative to the viewport too).
void SceneRenderer::Draw(Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&m_renderer, &w, &h);
    const Rect frame = GameFrame({static_cast<float>(w), static_cast<float>(h)});
    // DrawNotice and DrawAlert lay themselves out from this size, so it must be set before they
    // run.
    m_screen = {frame.width, frame.height};
    UpdateCanvases(engine);
    SDL_RenderSetViewport(&m_renderer, nullptr);
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&m_renderer, ToByte(kFrameBarColor.r), ToByte(kFrameBarColor.g), ToByte(kFrameBarColor.b), 255);
    SDL_RenderClear(&m_renderer);
    const SDL_Rect viewport = ToSdlRect(frame);
    SDL_RenderSetViewport(&m_renderer, &viewport);
    // Starts at 0, 0 because the viewport already moves it to the frame's place. The black fill is
    // what remains visible where no camera clears.
    const SDL_Rect whole{0, 0, viewport.w, viewport.h};
    SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(&m_renderer, &whole);
    // All cameras clear before the first item is drawn, so one camera's background cannot wipe out
    // another camera's items.
    ClearCameras();
    for (const DrawItem& item : CollectDrawItems(engine)) DrawItemNow(item);
    // The last item's clip is still set here and would cut off the ring, the notice and the alert.
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    DrawFocusRing();
    DrawNotice(engine);
    DrawAlert();
    // Screenshots read the whole drawable area, bars included.
    SDL_RenderSetViewport(&m_renderer, nullptr);
    // Must follow DrawNotice and DrawAlert, which still fetch text blocks from m_texts.
    m_texts.EndFrame();
    if (m_copies) m_copies->EndFrame();
    m_uploader.EndFrame();
}

void SceneRenderer::ClearCameras() {
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
    for (Camera* camera : Camera::AllCameras()) {
        // Such a camera draws over whatever is already there.
        if (!camera->clearsColor) continue;
        const Color c = camera->clearColor;
        // The clear colour's own alpha is ignored: a background is always solid.
        SDL_SetRenderDrawColor(&m_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
        SDL_Rect area = ToSdlRect(camera->PixelRect());
        SDL_RenderFillRect(&m_renderer, &area);
    }
}

void SceneRenderer::DrawItemNow(const DrawItem& item) {
    // Each camera draws inside its viewport; scroll views clip further.
    const std::optional<Rect> clip = ItemClipRect(item);
    // No clip rectangle means there is nothing to draw for this item.
    if (!clip) return;
    SDL_Rect sdlClip = ToSdlRect(*clip);
    SDL_RenderSetClipRect(&m_renderer, &sdlClip);
    // The methods below cast item.component without a check, so kind must match the component's
    // real type. A new kind draws nothing until it has a case here.
    switch (item.kind) {
        case DrawKind::Image: DrawImage(item); break;
        case DrawKind::Text: DrawText(item); break;
        case DrawKind::Sprite: DrawSprite(item); break;
        case DrawKind::Particles: DrawParticles(item); break;
    }
}

void SceneRenderer::DrawImage(const DrawItem& item) {
    const auto& image = static_cast<const Image&>(*item.component);
    Quad quad;
    quad.color = Multiply(image.color, item.tint);
    // Tested before the sprite is prepared, so a fully faded image costs no texture upload.
    if (quad.color.a <= 0.0f) return;
    // An image without a sprite goes on as a plain coloured rectangle, whereas one whose sprite
    // has no usable picture is dropped.
    if (image.sprite && !PrepareSpriteQuad(*image.sprite, quad)) return;
    ImageScreenCorners(image, *item.camera, quad.corners);
    DrawQuad(quad);
}

// Fills in everything about the picture and leaves corners and colour to the caller. On false the
// caller must not draw the quad.
bool SceneRenderer::PrepareSpriteQuad(const Sprite& sprite, Quad& quad) {
    if (!sprite.HasTexture()) return false;  // a placeholder: the name without a picture
    quad.upload = m_uploader.Upload(*sprite.texture);
    quad.texture = quad.upload.texture;
    quad.opaque = quad.upload.opaque;
    // Without this, DrawQuad would take the null texture for a plain quad and paint a solid
    // rectangle.
    if (!quad.texture) return false;
    Rect from = sprite.RectFromTop();
    quad.source = {static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)),
                   static_cast<int>(std::lround(from.width)), static_cast<int>(std::lround(from.height))};
    quad.textureSize = {static_cast<float>(sprite.texture->Width()), static_cast<float>(sprite.texture->Height())};
    return true;
}

void SceneRenderer::DrawSprite(const DrawItem& item) {
    const auto& renderer = static_cast<const SpriteRenderer&>(*item.component);
    // Unlike an Image, a SpriteRenderer without a sprite draws nothing.
    if (!renderer.sprite) return;
    Quad quad;
    quad.color = Multiply(renderer.color, item.tint);
    if (quad.color.a <= 0.0f || !PrepareSpriteQuad(*renderer.sprite, quad)) return;
    SpriteScreenCorners(renderer, *item.camera, quad.corners);
    DrawQuad(quad);
}

// Each burst is `count` rings: the first grows over the whole life, later ones start a little
// later and stay smaller, which reads as a ripple.
void SceneRenderer::DrawParticles(const DrawItem& item) {
    const auto& emitter = static_cast<const ParticleEmitter&>(*item.component);
    const Camera& camera = *item.camera;
    for (const ParticleBurst& burst : emitter.Bursts()) {
        const float progress = emitter.Progress(burst);
        if (progress >= 1.0f) continue;
        const Vec2 centre = camera.WorldToScreen(burst.position);
        // A point one world unit to the side shows how many pixels a unit takes; measuring the
        // distance with hypot keeps this right when the camera is turned.
        const Vec2 edge = camera.WorldToScreen(burst.position + Vec3{1, 0, 0});
        const float pixelsPerUnit = std::hypot(edge.x - centre.x, edge.y - centre.y);
        // A count of 0 or less still gives one ring.
        for (int ring = 0; ring < std::max(1, burst.count); ++ring) {
            const float delay = 0.2f * static_cast<float>(ring);
            // Later rings have longer delays, so none of them has started either. This also
            // protects the division below: ring 5 has delay 1, which progress never reaches here,
            // so at most five rings show.
            if (progress < delay) break;
            // Stretches the remaining life to 0..1, so all rings finish together. At progress 0.6,
            // ring 0 is at 0.6, ring 1 at 0.4 / 0.8 = 0.5 and ring 2 at 0.2 / 0.6 = 0.33.
            const float p = std::min(1.0f, (progress - delay) / (1.0f - delay));
            // SizeAt is used as a diameter, hence the half.
            const float outer = emitter.SizeAt(p) * 0.5f * pixelsPerUnit;
            // While the radius is smaller than the ring's width the inner radius is 0 and the ring
            // is a full disc.
            const float inner = std::max(0.0f, outer - emitter.ringWidth * pixelsPerUnit);
            DrawRing(centre, inner, outer, emitter.ColorAt(p));
        }
    }
}

// Builds a band of 32 segments with two triangles each. Even vertices lie on the outer circle and
// odd ones on the inner, so segment i uses vertices 2i and 2i + 1 and the same pair of the next
// segment.
void SceneRenderer::DrawRing(Vec2 centre, float innerRadius, float outerRadius, Color color) {
    constexpr int kSegments = 32;
    if (outerRadius <= 0.5f || color.a <= 0.0f) return;
    const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    SDL_Vertex vertices[kSegments * 2];
    int indices[kSegments * 6];
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
        const float cs = std::cos(angle), sn = std::sin(angle);
        vertices[i * 2] = {{centre.x + cs * outerRadius, centre.y + sn * outerRadius}, c, {0, 0}};
        vertices[i * 2 + 1] = {{centre.x + cs * innerRadius, centre.y + sn * innerRadius}, c, {0, 0}};
        // The last segment joins up with vertices 0 and 1, which closes the ring.
        const int next = (i + 1) % kSegments;
        const int quad[6] = {i * 2, next * 2, next * 2 + 1, i * 2, next * 2 + 1, i * 2 + 1};
        for (int k = 0; k < 6; ++k) indices[i * 6 + k] = quad[k];
    }
    // Geometry without a texture blends by the renderer's draw mode, so the fade in the vertex
    // alpha depends on this.
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&m_renderer, nullptr, vertices, kSegments * 2, indices, kSegments * 6);
}

// Keyboard play's focus: a bright frame a few pixels outside the node's outline, on a dark one so
// that it shows on light and dark pictures alike.
void SceneRenderer::DrawFocusRing() {
    Node* target = FocusRing::Target();
    std::optional<ScreenQuad> quad = target ? QuadOf(*target) : std::nullopt;
    if (!quad) return;
    // A rotated node gets an upright frame around its bounding box.
    const Rect box = quad->Bounds();
    // The four strips lie inside r, so r is the frame's outer edge and thickness grows inwards.
    const auto frame = [this](Rect r, float thickness, SDL_Color c) {
        SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&m_renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect edges[4] = {{r.x, r.y, r.width, thickness},
                                    {r.x, r.y + r.height - thickness, r.width, thickness},
                                    {r.x, r.y, thickness, r.height},
                                    {r.x + r.width - thickness, r.y, thickness, r.height}};
        SDL_RenderFillRectsF(&m_renderer, edges, 4);
    };
    constexpr float kGap = 3.0f, kRing = 4.0f, kEdge = 2.0f;
    // The dark frame reaches from 9 to 1 pixels outside the node and the bright one from 7 to 3,
    // which leaves 2 dark pixels on either side. The dark one must be drawn first, as the bright
    // one lies on top of it.
    const float out = kGap + kRing + kEdge;
    frame({box.x - out, box.y - out, box.width + 2 * out, box.height + 2 * out}, kRing + 2 * kEdge, {20, 14, 10, 230});
    frame({box.x - kGap - kRing, box.y - kGap - kRing, box.width + 2 * (kGap + kRing), box.height + 2 * (kGap + kRing)}, kRing,
          {255, 214, 64, 255});
}

void SceneRenderer::DrawText(const DrawItem& item) {
    const auto& text = static_cast<const Text&>(*item.component);
    if (text.text.empty()) return;
    const std::optional<TextOnScreen> placed = PlaceTextOnScreen(text, *item.camera, m_measure);
    if (!placed) return;
    // Converts the pixel size back to the text's own units: 42 pixels at scale 1.5 are recorded as
    // 28.
    text.drawnFontSize = static_cast<int>(std::lround(static_cast<float>(placed->style.pixelSize) / placed->scale));
    const TextBlock& block = m_texts.Get(text.text, placed->style);
    if (!block.texture) return;
    Quad quad;
    TextBlockScreenCorners(text, *item.camera, placed->scale,
                           {static_cast<float>(block.width), static_cast<float>(block.height)}, quad.corners);
    quad.texture = block.texture;
    quad.source = {0, 0, block.width, block.height};
    quad.textureSize = {static_cast<float>(block.width), static_cast<float>(block.height)};
    quad.color = Multiply(text.color, item.tint);
    // Also keeps the text away from the picture copies, which need the upload that is not set
    // here.
    quad.snapToPixels = true;
    DrawQuad(quad);
}

void SceneRenderer::DrawQuad(const Quad& quad) {
    const Vec2 ul = quad.corners[0], ur = quad.corners[1], lr = quad.corners[2], ll = quad.corners[3];
    const SDL_Color color{ToByte(quad.color.r), ToByte(quad.color.g), ToByte(quad.color.b), ToByte(quad.color.a)};
    if (IsAxisAligned(quad.corners)) {
        // A mirrored quad has its corners swapped, so the smaller coordinate is the edge and the
        // order becomes a flip: ul.x 300 and ur.x 200 give x 200, width 100 and flipX.
        SDL_FRect dest{std::min(ul.x, ur.x), std::min(ul.y, ll.y), std::fabs(ur.x - ul.x), std::fabs(ll.y - ul.y)};
        if (quad.snapToPixels) {
            dest.x = std::round(dest.x);
            dest.y = std::round(dest.y);
            // Taking the size from the source puts one texture pixel on one screen pixel, so
            // rounding in the corners cannot blur the glyphs.
            dest.w = static_cast<float>(quad.source.w);
            dest.h = static_cast<float>(quad.source.h);
        }
        if (dest.w <= 0 || dest.h <= 0) return;
        if (!quad.texture) {
            SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&m_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(&m_renderer, &dest);
            return;
        }
        DrawAxisAlignedTexture(quad, dest, color, ur.x < ul.x, ll.y < ul.y);
        return;
    }
    // Texture coordinates are fractions of the whole texture: a source at x 64, 32 wide, in a 256
    // pixel texture runs from 0.25 to 0.375.
    const float u0 = static_cast<float>(quad.source.x) / quad.textureSize.x;
    const float v0 = static_cast<float>(quad.source.y) / quad.textureSize.y;
    const float u1 = static_cast<float>(quad.source.x + quad.source.w) / quad.textureSize.x;
    const float v1 = static_cast<float>(quad.source.y + quad.source.h) / quad.textureSize.y;
    const SDL_Vertex vertices[4] = {
        {{ul.x, ul.y}, color, {u0, v0}},
        {{ur.x, ur.y}, color, {u1, v0}},
        {{lr.x, lr.y}, color, {u1, v1}},
        {{ll.x, ll.y}, color, {u0, v1}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (quad.texture) {
        // Needed because DrawAxisAlignedTexture may have left this texture set to plain copying.
        // The tint travels in the vertex colours, so the texture's own modulation is neutral.
        SDL_SetTextureBlendMode(quad.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(quad.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(quad.texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(&m_renderer, quad.texture, vertices, 4, kIndices, 6);
}

void SceneRenderer::DrawAxisAlignedTexture(const Quad& quad, SDL_FRect dest, SDL_Color color, bool flipX, bool flipY) {
    SDL_Texture* texture = quad.texture;
    SDL_Rect source = quad.source;
    // Copies are made in whole pixels, so a width of 200.3 asks for a copy 200 wide.
    const int width = static_cast<int>(std::lround(dest.w)), height = static_cast<int>(std::lround(dest.h));
    // What a prepared copy would take over: the scaling, the colour tint, and the fade of a
    // picture with transparent pixels (an opaque one fades quickly as it is).
    const bool scaled = width != source.w || height != source.h;
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255;
    const bool fadedWithAlpha = color.a != 255 && !quad.opaque;
    if (m_copies && !quad.snapToPixels && (scaled || tinted || fadedWithAlpha)) {
        // The fade of an opaque picture is left out of the request, so one copy serves every step
        // of its fade. Mirroring is left out too, as the flip is applied when drawing.
        PictureCopyRequest request{source.x, source.y, source.w, source.h, width, height,
                                   color.r, color.g, color.b, fadedWithAlpha ? color.a : Uint8{255}};
        // Without a copy the original is drawn below, with SDL doing the scaling and tinting.
        if (SDL_Texture* copy = m_copies->Find(quad.upload, request)) {
            texture = copy;
            source = {0, 0, width, height};
            // Whole-pixel position and size, so the copy is not scaled again.
            dest = {std::round(dest.x), std::round(dest.y), static_cast<float>(width), static_cast<float>(height)};
            // The copy already holds the tint, and the fade if it was requested; applying them
            // again would darken or fade it twice. Only an opaque picture's alpha is still to be
            // applied.
            color = {255, 255, 255, fadedWithAlpha ? Uint8{255} : color.a};
        }
    }
    // An opaque picture at full alpha covers what lies below: a plain copy instead of a blend.
    SDL_SetTextureBlendMode(texture, quad.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(&m_renderer, texture, &source, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::DrawNotice(Engine& engine) {
    if (m_notice.empty()) return;
    // Unscaled time, so slowing or stopping the game's time does not keep the notice up.
    const double now = engine.Time().UnscaledSinceStart();
    if (!m_noticeStarted) {
        m_noticeStarted = true;
        m_noticeUntil = now + kNoticeSeconds;
    }
    if (now > m_noticeUntil) {
        // Clearing the text also makes NoticeText empty once the time has passed.
        m_notice.clear();
        return;
    }
    const float scale = DesignScale(m_screen);
    TextStyle style;
    // 28 design pixels, but never below 8 so that small windows stay readable: a 607 x 1080 frame
    // has scale 0.809 and gives 23.
    style.pixelSize = std::max(8, static_cast<int>(std::lround(28.0f * scale)));
    style.wrapWidthPixels = static_cast<int>(m_screen.x * 0.8f);
    style.align = TextAlign::Center;
    const TextBlock& block = m_texts.Get(m_notice, style);
    if (!block.texture) return;
    const float pad = 16.0f * scale;
    // Centred across the frame, with its middle at 85 % of the height.
    SDL_FRect box{(m_screen.x - block.width) * 0.5f - pad, m_screen.y * 0.85f - block.height * 0.5f - pad,
                  block.width + pad * 2, block.height + pad * 2};
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&m_renderer, 20, 20, 20, 200);
    SDL_RenderFillRectF(&m_renderer, &box);
    SDL_FRect dest{std::round(box.x + pad), std::round(box.y + pad), static_cast<float>(block.width),
                   static_cast<float>(block.height)};
    // The block comes from the cache that scene texts share, and a draw there may have left a tint
    // on it.
    SDL_SetTextureColorMod(block.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(block.texture, 255);
    SDL_RenderCopyF(&m_renderer, block.texture, nullptr, &dest);
}

void SceneRenderer::DrawAlert() {
    if (m_alert.empty()) return;
    const float scale = DesignScale(m_screen);
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 170);
    // Positions are relative to the viewport, so this dims the game frame and leaves the bars
    // alone.
    SDL_FRect screen{0, 0, m_screen.x, m_screen.y};
    SDL_RenderFillRectF(&m_renderer, &screen);
    TextStyle style;
    style.pixelSize = std::max(8, static_cast<int>(std::lround(28.0f * scale)));
    // In design pixels the text wraps at 570; with 28 of padding on each side the box is about 626
    // of the 750 wide.
    style.wrapWidthPixels = static_cast<int>(m_screen.x * 0.76f);
    style.align = TextAlign::Center;
    const TextBlock& block = m_texts.Get(m_alert, style);
    if (!block.texture) return;
    const float pad = 28.0f * scale;
    SDL_FRect box{(m_screen.x - block.width) * 0.5f - pad, (m_screen.y - block.height) * 0.5f - pad,
                  block.width + pad * 2, block.height + pad * 2};
    SDL_SetRenderDrawColor(&m_renderer, 34, 26, 20, 245);
    SDL_RenderFillRectF(&m_renderer, &box);
    SDL_SetRenderDrawColor(&m_renderer, 196, 160, 90, 255);
    SDL_RenderDrawRectF(&m_renderer, &box);
    // Rounded to whole pixels so the text is copied without resampling.
    SDL_FRect dest{std::round(box.x + pad), std::round(box.y + pad), static_cast<float>(block.width),
                   static_cast<float>(block.height)};
    SDL_SetTextureColorMod(block.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(block.texture, 255);
    SDL_RenderCopyF(&m_renderer, block.texture, nullptr, &dest);
}

}  // namespace engine
