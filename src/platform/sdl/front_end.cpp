#include "platform/sdl/front_end.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/gesture_input.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screen_fit.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/sdl/text_cache.h"
#include "platform/services.h"
#include "platform/text_scale.h"
#include "platform/texture.h"
#include "platform/ui_canvas.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"

namespace engine {

// Only stores its arguments; whatever can fail is done in Create, which can report an error.
FrontEnd::FrontEnd(const FrontEndConfig& config, Engine& engine) : m_config(config), m_engine(engine) {}

Result<std::unique_ptr<FrontEnd>> FrontEnd::Create(const FrontEndConfig& config, Engine& engine) {
    if (config.headless) {
        // No display, GPU or sound device is needed: SDL's dummy drivers stand in.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    std::unique_ptr<FrontEnd> frontEnd(new FrontEnd(config, engine));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error{std::string("Front end: [SDL] cannot start the video system: ") + SDL_GetError()};
    }
    frontEnd->m_sdlStarted = true;
    auto fontFile = FindJapaneseFontFile();
    if (!fontFile) return Error{fontFile.ErrorText()};
    auto fonts = FontLibrary::Open(*fontFile);
    if (!fonts) return Error{fonts.ErrorText()};
    frontEnd->m_fonts = std::move(*fonts);
    if (auto video = frontEnd->OpenVideo(); !video) return Error{video.ErrorText()};

    InstallSdlImageTextureDecoder();
    frontEnd->m_sceneRenderer = std::make_unique<SceneRenderer>(*frontEnd->m_renderer, *frontEnd->m_fonts);
    frontEnd->m_sceneRenderer->SetFullRedraw(config.fullRedraw);
    if (!config.headless && config.withSound) {
        if (auto mixer = CreateMixerAudioBackend()) Audio::SetBackend(std::move(mixer));
    }
    FrontEnd* raw = frontEnd.get();
    Services::Set(CreateDesktopServices([raw](const std::string& text) { raw->ShowNotice(text); }, config.japanese,
                                         !config.headless));
    engine.SetInputHook([raw] { raw->PumpEvents(); });
    // Texts that size their node to their lines are measured as the renderer will draw them, at
    // the player's text size: the box grows with the text, so the fit to the box (which keeps a
    // scaled text inside a box of fixed size) never holds such a text at its own size.
    SetTextHeightMeasure([raw](const Text& text) -> std::optional<float> {
        const Camera* camera = text.EventCamera();
        if (!camera) return std::nullopt;
        const std::optional<TextOnScreen> placed = PlaceTextOnScreen(text, *camera, raw->Texts());
        if (!placed) return std::nullopt;
        TextStyle style = placed->style;
        const float scaledPixels = static_cast<float>(text.fontSize) * placed->scale * TextScale();
        style.pixelSize = std::max(style.pixelSize, static_cast<int>(std::lround(scaledPixels)));
        return static_cast<float>(raw->Texts().Layout(text.text, style).heightPixels) / placed->scale;
    });
    frontEnd->RefreshScreenSize();
    SDL_StopTextInput();
    return frontEnd;
}

FrontEnd::~FrontEnd() {
    m_engine.SetInputHook({});
    SetTextHeightMeasure({});
    Services::Set(nullptr);
    Audio::SetBackend(nullptr);
    m_sceneRenderer.reset();  // its textures go before the renderer
    m_textMeasure.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
    m_fonts.reset();
    SetTextureDecoder({});
    IMG_Quit();
    if (m_sdlStarted) SDL_Quit();
}

Result<bool> FrontEnd::OpenVideo() {
    Vec2 size = m_config.size;
    if (m_config.headless) {
        if (size.x <= 0 || size.y <= 0) size = {kDesignWidth, kDesignHeight};
        return OpenOffscreenFrame(size);
    }
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas (to the viewport, at the game's portrait aspect); the window takes
    // that size in CSS pixels, and SDL makes its drawing buffer the device pixel ratio times larger
    // and follows the page's resizes. SDL's software renderer draws the window at its size in CSS
    // pixels, so with it (the page's renderer=software) the window is made at the size in device
    // pixels instead, and keeps it.
    if (size.x <= 0 || size.y <= 0) {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
        size = {static_cast<float>(std::max(1.0, cssWidth)), static_cast<float>(std::max(1.0, cssHeight))};
        const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (driver && std::string_view(driver) == "software") {
            const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
            size = {std::round(size.x * ratio), std::round(size.y * ratio)};
            windowFlags = 0;
        }
    }
#endif
    if (size.x <= 0 || size.y <= 0) {
        SDL_DisplayMode mode{};
        SDL_Rect usable{0, 0, 0, 0};
        Vec2 display{kDesignWidth / 0.9f, kDesignHeight / 0.9f};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) display = {static_cast<float>(mode.w), static_cast<float>(mode.h)};
        size = DefaultWindowSize(display);
        // Never taller than what the panels and the title bar leave.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && size.y > static_cast<float>(usable.h)) {
            size = {size.x * static_cast<float>(usable.h) / size.y, static_cast<float>(usable.h)};
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m_window = SDL_CreateWindow(m_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(size.x), static_cast<int>(size.y), windowFlags);
    if (!m_window) return Error{std::string("Front end: [window] cannot be opened: ") + SDL_GetError()};
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) {
        Log::Info(std::string("Front end: [window] no accelerated renderer, drawing in software: ") + SDL_GetError());
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) return Error{std::string("Front end: [window] cannot make a renderer: ") + SDL_GetError()};
    return true;
}

// The software renderer draws straight into m_surface, which therefore has to outlive it. Called
// at start-up and again for each headless resize.
Result<bool> FrontEnd::OpenOffscreenFrame(Vec2 size) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) return Error{std::string("Front end: [headless] cannot make the frame surface: ") + SDL_GetError()};
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) return Error{std::string("Front end: [headless] cannot make the software renderer: ") + SDL_GetError()};
    return true;
}

// Headless, the off-screen frame is made again at the new size with its own renderer (textures are
// uploaded again on first draw); the open alert stays up. A window is resized by the window system.
bool FrontEnd::Resize(Vec2 screenPixels) {
    if (screenPixels.x < 1 || screenPixels.y < 1) return false;
    if (m_window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        // The window's size is in points; on high-density displays a point is several pixels.
        const float pointsPerPixel = m_screen.x > 0 ? static_cast<float>(w) / m_screen.x : 1.0f;
        SDL_SetWindowSize(m_window, static_cast<int>(std::lround(screenPixels.x * pointsPerPixel)),
                          static_cast<int>(std::lround(screenPixels.y * pointsPerPixel)));
        return true;
    }
    const std::string alert = AlertText();
    m_sceneRenderer.reset();
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    if (auto opened = OpenOffscreenFrame(screenPixels); !opened) {
        Log::Error(opened.ErrorText());
        return false;
    }
    m_sceneRenderer = std::make_unique<SceneRenderer>(*m_renderer, *m_fonts);
    m_sceneRenderer->SetFullRedraw(m_config.fullRedraw);
    if (!alert.empty()) m_sceneRenderer->ShowAlert(alert);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = static_cast<Sint32>(screenPixels.x);
    event.window.data2 = static_cast<Sint32>(screenPixels.y);
    SDL_PushEvent(&event);
    return true;
}

void FrontEnd::RefreshScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_screen = {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
    m_frame = engine::GameFrame(m_screen);
    m_engine.SetScreenSize({m_frame.width, m_frame.height});
}

// The main camera follows the StableAspect rule in the game frame whenever the frame or the main
// camera changes (a new scene, a resize), before the frame's input and updates see it.
void FrontEnd::FitMainCamera() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec2 frame{m_frame.width, m_frame.height};
    if (m_fittedCamera.Get() == camera && m_fittedScreen == frame) return;
    camera->orthographicSize = StableAspectOrthographicSize(frame);
    if (frame.y / frame.x >= kDesignHeight / kDesignWidth) camera->viewport = {0, 0, 1, 1};
    m_fittedCamera = camera;
    m_fittedScreen = frame;
}

void FrontEnd::RunFrame() {
    m_engine.Step();
    ++m_framesRun;
    if (!m_config.headless) {
        // A frame equal to the one on screen is neither drawn nor presented (after a present the
        // backbuffer is not kept, so presenting it again could show anything).
        if (m_sceneRenderer->Draw(m_engine)) SDL_RenderPresent(m_renderer);
    } else if (m_config.draw) {
        Draw();
    }
    if (m_engine.QuitRequested() && !m_quitNotified) {
        m_quitNotified = true;
        m_engine.NotifyQuit();
    }
}

// One frame of play at the real time since the last one (or, recording, at the fixed frame time).
void FrontEnd::RunRealTimeFrame() {
    constexpr double kMaxFrameSeconds = 0.1;  // a stall (window drag, debugger, hidden tab) is not a time jump
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_lastFrameCounter == 0) m_lastFrameCounter = now;
    if (!m_config.fixedFrameTime) {
        double seconds = std::clamp(static_cast<double>(now - m_lastFrameCounter) / frequency, 0.001, kMaxFrameSeconds);
        m_engine.Time().SetFrameSeconds(static_cast<float>(seconds));
    }
    m_lastFrameCounter = now;
    RunFrame();
}

#ifdef __EMSCRIPTEN__
// In the browser the page owns the loop: the same frame runs once per animation frame, and these
// calls never return (the program's state stays alive for the page's callbacks).
void FrontEnd::RunInPage(long frameLimit) {
    m_pageFrameLimit = frameLimit;
    emscripten_set_main_loop_arg(
        [](void* frontEnd) {
            auto* self = static_cast<FrontEnd*>(frontEnd);
            const bool counted = self->m_pageFrameLimit >= 0;
            if (self->m_engine.QuitRequested() || (counted && self->m_framesRun >= self->m_pageFrameLimit)) {
                emscripten_cancel_main_loop();
                EM_ASM({ Module.kurohaFramesDone = true; });
                return;
            }
            const double start = emscripten_get_now();
            // A counted run advances by the clock's fixed frame time, as on the desktop.
            if (counted) {
                self->RunFrame();
            } else {
                self->RunRealTimeFrame();
            }
            // The page's tests and benchmarks see how far the program has run, and how long the
            // frame (the step and its drawing) took.
            // EM_ASM names its arguments $0, $1, ... as emscripten documents; pedantic clang frowns.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
            EM_ASM({
                Module.kurohaFramesRun = $0;
                if (Module.kurohaFrameTimes) Module.kurohaFrameTimes.push($1);
            }, static_cast<int>(self->m_framesRun), emscripten_get_now() - start);
#pragma clang diagnostic pop
        },
        this, 0, 1);
}

void FrontEnd::RunUntilQuit() { RunInPage(-1); }

void FrontEnd::RunFrameCount(long frames) { RunInPage(frames); }
#else
void FrontEnd::RunFrameCount(long frames) {
    for (long i = 0; i < frames && !m_engine.QuitRequested(); ++i) RunFrame();
}

void FrontEnd::RunUntilQuit() {
    constexpr Uint64 kMinFrameMilliseconds = 15;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 firstFrame = SDL_GetPerformanceCounter();
    long fixedFrames = 0;
    while (!m_engine.QuitRequested()) {
        Uint64 start = SDL_GetTicks64();
        RunRealTimeFrame();
        if (m_config.fixedFrameTime) {
            // Frame n starts at n frame times after the first; a slow frame is caught up, never skipped.
            ++fixedFrames;
            const double due = static_cast<double>(fixedFrames) * m_engine.Time().FrameSeconds();
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - firstFrame) / frequency;
            if (due > elapsed) SDL_Delay(static_cast<Uint32>((due - elapsed) * 1000.0));
            continue;
        }
        // Without vsync the loop would spin; keep it near 60 frames per second.
        Uint64 spent = SDL_GetTicks64() - start;
        if (spent < kMinFrameMilliseconds) SDL_Delay(static_cast<Uint32>(kMinFrameMilliseconds - spent));
    }
    if (!m_quitNotified) {
        m_quitNotified = true;
        m_engine.NotifyQuit();
    }
}
#endif

void FrontEnd::Draw() { m_sceneRenderer->Draw(m_engine); }

TextMeasure& FrontEnd::Texts() {
    if (!m_textMeasure) m_textMeasure = std::make_unique<FontTextMeasure>(*m_fonts);
    return *m_textMeasure;
}

bool FrontEnd::SaveScreenshot(const std::string& path) {
    // A window's backbuffer is not kept after a present: draw it in full to read it.
    if (!m_config.headless) m_sceneRenderer->ForgetLastFrame();
    Draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // Screenshots are opaque, as the screen is.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + shot->pitch * y);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) EnsureDirectory(parent.string());
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) Log::Error("Front end: [" + path + "] cannot write the screenshot: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    if (!m_config.headless) SDL_RenderPresent(m_renderer);
    return ok;
}

// The desktop services call this through their callback; without a scene renderer the text is
// dropped.
void FrontEnd::ShowNotice(const std::string& text) {
    if (m_sceneRenderer) m_sceneRenderer->ShowNotice(text);
}

void FrontEnd::ShowAlert(const std::string& text) {
    if (!m_sceneRenderer || text.empty()) return;
    m_sceneRenderer->ShowAlert(text);
    // A press held when the alert opens would never see its release.
    if (m_pointerDown) {
        // Both input paths are told, since each may be tracking the same press; the fields after
        // them return to the state of nothing held.
        EventSystem::Shared().Cancel();
        GestureInput::Shared().Cancel();
        m_pointerDown = false;
        m_touchFinger = -1;
    }
}

std::string FrontEnd::WindowTitle() const {
    const char* shown = m_window ? SDL_GetWindowTitle(m_window) : nullptr;
    return shown ? std::string(shown) : m_config.title;
}

const std::string& FrontEnd::AlertText() const {
    // The function returns a reference, so the empty case needs a string that outlives the call.
    static const std::string kNone;
    return m_sceneRenderer ? m_sceneRenderer->AlertText() : kNone;
}

void FrontEnd::ToggleFullscreen() {
    if (!m_window) return;
    // The desktop constant includes SDL's plain fullscreen bit, so either kind of fullscreen
    // counts and switches back to a window.
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
