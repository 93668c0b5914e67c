#pragma once
// Draws the live scene onto an SDL renderer: the bars beside the game frame (screen_fit.h), then
// inside the frame the cameras' clear colours, every item of the draw list (draw_list.h) through
// its camera, and the notice line on top. The same code serves the window (a window renderer) and
// headless runs (a software renderer on a surface).
//
// Pictures: an image stretches its sprite's rectangle over the node's rectangle, a world sprite is
// its rectangle at pixelsPerUnit around its pivot; both are tinted by colour times alpha and follow
// the node's position, scale and z rotation. Quads that stay axis-aligned on screen are copied
// (mirrored for negative scales); rotated ones go through SDL_RenderGeometry. On the software
// renderer pictures that keep a scaled size or a tint are drawn from prepared copies
// (picture_copy_cache.h), and opaque pictures at full alpha are copied without blending.
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/sdl_textures.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Engine;
class FontLibrary;
class PictureCopyCache;
class Text;
struct DrawItem;
struct Sprite;

class SceneRenderer {
public:
    static constexpr float kNoticeSeconds = 2.5f;

    // renderer and fonts are borrowed and must outlive this object.
    SceneRenderer(SDL_Renderer& renderer, FontLibrary& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame of engine's tree (the caller presents or reads it). Canvases are fitted
    // first (UpdateCanvases).
    void Draw(Engine& engine);

    // Shows text in a small box near the bottom of the screen for kNoticeSeconds of game time.
    void ShowNotice(std::string text);
    const std::string& NoticeText() const { return m_notice; }

    // An alert: text in a box in the middle of the dimmed screen, above everything, until the
    // player closes it (the front end holds back all input meanwhile). A second alert replaces it.
    void ShowAlert(std::string text) { m_alert = std::move(text); }
    void CloseAlert() { m_alert.clear(); }
    const std::string& AlertText() const { return m_alert; }

    TextCache& Texts() { return m_texts; }

private:
    struct Quad;
    void ClearCameras();
    void DrawItemNow(const DrawItem& item);
    void DrawImage(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawSprite(const DrawItem& item);
    void DrawParticles(const DrawItem& item);
    void DrawRing(Vec2 centre, float innerRadius, float outerRadius, Color color);
    bool PrepareSpriteQuad(const Sprite& sprite, Quad& quad);
    void DrawFocusRing();
    void DrawNotice(Engine& engine);
    void DrawAlert();
    void DrawQuad(const Quad& quad);
    void DrawAxisAlignedTexture(const Quad& quad, SDL_FRect dest, SDL_Color color, bool flipX, bool flipY);

    SDL_Renderer& m_renderer;
    TextureUploader m_uploader;
    TextCache m_texts;
    FontTextMeasure m_measure;  // where texts go, as the visibility check measures them
    std::unique_ptr<PictureCopyCache> m_copies;  // software renderer only
    std::string m_notice;
    std::string m_alert;  // empty: no alert
    double m_noticeUntil = 0;   // engine unscaled seconds
    bool m_noticeStarted = false;
    Vec2 m_screen{};  // the game frame's size: the engine's screen
};

}  // namespace engine
