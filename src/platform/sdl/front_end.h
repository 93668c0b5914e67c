#pragma once
// The desktop front end: an SDL window (or, headless, an off-screen surface) that shows the
// engine's scene and turns the window system's events into the engine's input.
//
// Every frame the engine's input hook pumps SDL's event queue:
//   mouse / first finger  -> EventSystem (buttons, triggers, scroll views), then GestureInput
//                            (gesture listeners), both in pixels of the game frame (screen_fit.h);
//                            a press that starts in the bars beside the frame is dropped, and
//                            its moves and release with it;
//   Esc (and a phone's back key) -> Input::ReportBack, latched by Input::NewFrame;
//   F11                   -> full screen on / off;
//   focus gained / lost   -> Engine::NotifyFocus (a held press is cancelled on loss);
//   minimised or hidden, then restored or shown; the platform's background and foreground
//                         -> Engine::NotifyForeground, once per change (a restore that follows
//                            no minimise, such as un-maximising, is no change; a held press is
//                            cancelled when the app goes out of sight);
//   window size           -> the game frame in it, Engine::SetScreenSize (the frame's size) and
//                            the main camera's StableAspect fit;
//   close                 -> Engine::RequestQuit (the quit notification follows at the end).
// Automation pushes its input into the same queue, so scripts take the path real input takes.
// A session recorder (session_recorder.h), when set, hears every input as the pump takes it, with
// the frame it arrived in; automation replays the recording through the same queue.
//
// Headless runs set SDL's dummy video and audio drivers: no display, no GPU and no sound device.
// They draw every frame, off-screen, with the software renderer (which the window also falls back
// to when there is no accelerated one), so scripts exercise drawing as play does; tools that need
// raw speed (the solver, the soak) turn drawing off with draw = false.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automation/automation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/result.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Camera;
class Engine;
class FontLibrary;
class SceneRenderer;
class SessionRecorder;
class TextMeasure;

struct FrontEndConfig {
    bool headless = false;
    Vec2 size{};  // pixels; empty: 750 x 1334 headless, a portrait window at 90 % of the display
    std::string title = "kuroha";  // the window's title
    bool japanese = false;  // language of the front end's own notices
    bool withSound = true;  // windowed only: open the sound device
    bool draw = true;       // headless only: false skips drawing (screenshots still draw)
    // Every frame drawn in full even when it equals the last one (by default such a frame keeps
    // the last frame's pixels): the comparison runs of the tests.
    bool fullRedraw = false;
    // Windowed only: every frame advances the game by the clock's fixed frame time (1/60 s) and
    // the loop keeps to it in real time, so a recorded session replays frame for frame.
    bool fixedFrameTime = false;
};

enum class PointerAction { Down, Move, Up };

class FrontEnd {
public:
    // Starts SDL, opens the window or the off-screen surface, finds the font and installs the
    // texture decoder, the sound backend and the desktop services. The error text is one line.
    // engine is borrowed and must outlive the front end; its input hook belongs to the front end.
    static Result<std::unique_ptr<FrontEnd>> Create(const FrontEndConfig& config, Engine& engine);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    bool IsHeadless() const { return m_config.headless; }
    // The drawable area (the window's pixels, the off-screen frame headless).
    Vec2 ScreenSize() const { return m_screen; }
    // Where the game is drawn in the drawable area (screen_fit.h): its size is the engine's screen.
    Rect GameFrame() const { return m_frame; }
    // A point of the drawable area in pixels of the game frame (outside it in the bars), and back.
    Vec2 ScreenToFrame(Vec2 screenPixels) const { return {screenPixels.x - m_frame.x, screenPixels.y - m_frame.y}; }
    Vec2 FrameToScreen(Vec2 framePixels) const { return {framePixels.x + m_frame.x, framePixels.y + m_frame.y}; }

    // One frame at the clock's current frame time: engine step (input first), then drawing unless
    // a headless front end was made with draw off. The quit notification is sent once a quit was requested.
    void RunFrame();
    // One frame at the real time since the previous one (the fixed frame time when recording):
    // the step of the interactive loop.
    void RunRealTimeFrame();
    // The interactive loop of the window: frames at the real frame time until quit. In the browser
    // the page calls RunRealTimeFrame once per animation frame instead, and this never returns.
    void RunUntilQuit();
    // Runs this many frames at the clock's frame time (fewer when a quit is requested). In the
    // browser one runs per animation frame, the last one stays on the canvas, and this never returns.
    void RunFrameCount(long frames);
    // Draws the current frame and writes it as PNG. False, with one log line, on failure.
    bool SaveScreenshot(const std::string& path);
    // Draws the current frame (benchmarks; the window presents it).
    void Draw();

    // Puts synthetic input into SDL's event queue; it is handled in the next frame's input phase.
    // Positions are screen pixels of the drawable area (top-left origin).
    void PushPointer(PointerAction action, Vec2 screenPixels);
    void PushBackKey() { PushKey(ScriptKey::Back); }
    void PushKey(ScriptKey key);
    void PushWindowInput(WindowInput input);
    // Gives the window (headless: a new off-screen frame) this size in pixels; the size change is
    // handled in the next frame's input phase, as a window resized by the player. False (logged)
    // when the frame cannot be made.
    bool Resize(Vec2 screenPixels);

    // Frames run so far (RunFrame calls). Input taken in a frame's input phase belongs to the frame
    // numbered by the frames run before it.
    long FramesRun() const { return m_framesRun; }
    // Borrowed; it must outlive the front end or be unset first. nullptr: no recording.
    void SetRecorder(SessionRecorder* recorder) { m_recorder = recorder; }

    // Fits the main camera and the canvases to the screen now, as every frame's input phase does
    // (automation measures node positions with it before the first frame of a scene).
    void RefreshLayout();

    SceneRenderer& Renderer() { return *m_sceneRenderer; }
    // Lays texts out with the font the renderer draws them with (layouts kept between calls).
    TextMeasure& Texts();
    // A short message on screen (share's "copied" notice).
    void ShowNotice(const std::string& text);
    // A notice the player must close (a tap anywhere, Esc, Enter or Space); until then no input
    // reaches the game. Empty text is ignored.
    void ShowAlert(const std::string& text);
    const std::string& AlertText() const;
    // The window's title as the window system has it; headless, the title a window would get.
    std::string WindowTitle() const;

private:
    explicit FrontEnd(const FrontEndConfig& config, Engine& engine);
    Result<bool> OpenVideo();
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    bool HandleAlertEvent(const SDL_Event& event);  // true: the event went to the open alert
    void HandleWindowEvent(const SDL_Event& event);
    // Tells the engine the app went out of sight or came back, when that is a change.
    void ChangeForeground(bool inForeground);
    void CancelHeldPress();
    // Takes a pointer event at drawable-area pixels; false when a press was dropped (in the bars).
    bool HandlePointer(PointerAction action, Vec2 screenPixels);
    void TakeKeyboardTap();
    void RecordEvent(const SDL_Event& event);
    Result<bool> OpenOffscreenFrame(Vec2 size);
    Vec2 WindowToPixels(float x, float y) const;
    void RunInPage(long frameLimit);  // the browser's loop; frameLimit -1: until quit
    void RefreshScreenSize();
    void FitMainCamera();
    void ToggleFullscreen();

    FrontEndConfig m_config;
    Engine& m_engine;
    SDL_Window* m_window = nullptr;      // owned
    SDL_Surface* m_surface = nullptr;    // owned; headless only
    SDL_Renderer* m_renderer = nullptr;  // owned
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<SceneRenderer> m_sceneRenderer;
    std::unique_ptr<TextMeasure> m_textMeasure;  // made on first use
    Vec2 m_screen{};  // the drawable area
    Rect m_frame{};   // the game frame in it
    Vec2 m_fittedScreen{};
    Handle<Camera> m_fittedCamera;  // the main camera as last fitted
    std::int64_t m_touchFinger = -1;  // the finger that acts as the pointer, -1 when none
    bool m_pointerDown = false;
    std::optional<Vec2> m_keyboardTapRelease;  // a keyboard tap pressed, released next frame
    bool m_outOfSight = false;  // minimised, hidden or in the background
    SessionRecorder* m_recorder = nullptr;  // borrowed
    long m_framesRun = 0;
    std::uint64_t m_lastFrameCounter = 0;
    long m_pageFrameLimit = -1;  // browser only  // SDL's performance counter at the last real-time frame
    bool m_quitNotified = false;
    bool m_sdlStarted = false;
};

}  // namespace engine
