// The front end's input phase: SDL events become the engine's pointer, gesture, key, focus and
// quit calls (see front_end.h for the mapping).
#include <SDL.h>

#include <cmath>
#include <optional>
#include <utility>

#include "automation/session_recorder.h"
#include "platform/camera.h"  // before ui_canvas.h, whose inline code needs the whole Camera
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/focus_ring.h"
#include "platform/gesture_input.h"
#include "platform/input_state.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/ui_canvas.h"

namespace engine {

namespace {

// The keys a recording keeps (Esc, Enter, Space and the keys of keyboard play).
std::optional<ScriptKey> ScriptKeyOf(const SDL_Keysym& keysym) {
    switch (keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return ScriptKey::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return ScriptKey::Enter;
        case SDLK_SPACE: return ScriptKey::Space;
        case SDLK_TAB: return (keysym.mod & KMOD_SHIFT) ? ScriptKey::ShiftTab : ScriptKey::Tab;
        case SDLK_LEFT: return ScriptKey::Left;
        case SDLK_RIGHT: return ScriptKey::Right;
        case SDLK_UP: return ScriptKey::Up;
        case SDLK_DOWN: return ScriptKey::Down;
        default: return std::nullopt;
    }
}

// The keys of keyboard play.
std::optional<NavKey> NavKeyOf(const SDL_Keysym& keysym) {
    const std::optional<ScriptKey> key = ScriptKeyOf(keysym);
    if (!key) return std::nullopt;
    switch (*key) {
        case ScriptKey::Enter:
        case ScriptKey::Space: return NavKey::Activate;
        case ScriptKey::Tab: return NavKey::Next;
        case ScriptKey::ShiftTab: return NavKey::Previous;
        case ScriptKey::Left: return NavKey::Left;
        case ScriptKey::Right: return NavKey::Right;
        case ScriptKey::Up: return NavKey::Up;
        case ScriptKey::Down: return NavKey::Down;
        case ScriptKey::Back: return std::nullopt;
    }
    return std::nullopt;
}

// Whether the event takes the app out of sight (false) or brings it back (true), and the window
// state a script names it by; nothing for other events.
std::optional<std::pair<bool, WindowInput>> ForegroundEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return std::pair{false, WindowInput::Background};
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: return std::pair{true, WindowInput::Foreground};
        case SDL_WINDOWEVENT: break;
        default: return std::nullopt;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return std::pair{false, WindowInput::Minimised};
        case SDL_WINDOWEVENT_HIDDEN: return std::pair{false, WindowInput::Hidden};
        // A minimised window that was maximised may come back maximised.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return std::pair{true, WindowInput::Restored};
        case SDL_WINDOWEVENT_SHOWN: return std::pair{true, WindowInput::Shown};
        default: return std::nullopt;
    }
}

}  // namespace

void FrontEnd::RefreshLayout() {
    FitMainCamera();
    UpdateCanvases(m_engine);
}

void FrontEnd::PumpEvents() {
    // Hit tests need the camera and the canvases fitted to this frame's screen.
    RefreshLayout();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    TakeKeyboardTap();
    Input::NewFrame();
}

// A tap asked for by keyboard play: pressed in this input phase, released in the next, through the
// pointer path a finger takes. Not recorded: a replay makes it again from the recorded key. The
// game asks in pixels of its screen, the game frame; the pointer path takes the drawable area's.
void FrontEnd::TakeKeyboardTap() {
    if (m_keyboardTapRelease) {
        HandlePointer(PointerAction::Up, *m_keyboardTapRelease);
        m_keyboardTapRelease.reset();
        return;
    }
    std::optional<Vec2> at = Input::TakeRequestedTap();
    if (!at || m_pointerDown || !AlertText().empty()) return;
    const Vec2 onScreen = FrameToScreen(*at);
    if (HandlePointer(PointerAction::Down, onScreen)) m_keyboardTapRelease = onScreen;
}

Vec2 FrontEnd::WindowToPixels(float x, float y) const {
    if (!m_window) return {x, y};
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // On high-density displays the drawable area has more pixels than the window has points.
    return {w > 0 ? x * m_screen.x / static_cast<float>(w) : x, h > 0 ? y * m_screen.y / static_cast<float>(h) : y};
}

// While an alert is up, a press and its release close it, and keys that would act in the game
// (Esc is the back key) only close it; nothing reaches the game.
bool FrontEnd::HandleAlertEvent(const SDL_Event& event) {
    if (AlertText().empty()) return false;
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.repeat) return true;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE: m_sceneRenderer->CloseAlert(); break;
                default: break;
            }
            return true;
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP: m_sceneRenderer->CloseAlert(); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: return true;
        default: return false;
    }
}

// What the recorder hears: the input as the pump takes it, before the alert or the game sees it,
// in the form a replay pushes back into the queue (mouse and first finger alike as the pointer,
// at pixels of the game frame as automation gives them).
// F11 is left out: the size change it makes is recorded. Size changes are recorded once handled.
void FrontEnd::RecordEvent(const SDL_Event& event) {
    const long frame = m_framesRun;
    switch (event.type) {
        case SDL_QUIT: m_recorder->Quit(frame); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_WINDOWEVENT:
            // Only the changes: the window's first "shown" and a restore after no minimise do nothing.
            if (auto change = ForegroundEvent(event); change && change->first == m_outOfSight) {
                m_recorder->Window(frame, change->second);
            }
            if (event.type != SDL_WINDOWEVENT) break;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_recorder->Focus(frame, true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_recorder->Focus(frame, false);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_recorder->Quit(frame);
            break;
        case SDL_KEYDOWN: {
            if (event.key.repeat) break;
            if (std::optional<ScriptKey> key = ScriptKeyOf(event.key.keysym)) m_recorder->Key(frame, *key);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            m_recorder->Pointer(frame, event.type == SDL_MOUSEBUTTONDOWN ? RecordedPointer::Press : RecordedPointer::Release,
                                ScreenToFrame(WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_pointerDown || m_touchFinger >= 0) break;
            m_recorder->Pointer(frame, RecordedPointer::Move,
                                ScreenToFrame(WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            const Vec2 at = ScreenToFrame({event.tfinger.x * m_screen.x, event.tfinger.y * m_screen.y});
            if (event.type == SDL_FINGERDOWN && m_touchFinger < 0 && !m_pointerDown) {
                m_recorder->Pointer(frame, RecordedPointer::Press, at);
            } else if (finger == m_touchFinger) {
                m_recorder->Pointer(frame, event.type == SDL_FINGERUP ? RecordedPointer::Release : RecordedPointer::Move, at);
            } else if (event.type == SDL_FINGERUP && !AlertText().empty()) {
                // Any finger's lift closes an alert.
                m_recorder->Pointer(frame, RecordedPointer::Release, at);
            }
            break;
        }
        default: break;
    }
}

void FrontEnd::HandleEvent(const SDL_Event& event) {
    if (m_recorder) RecordEvent(event);
    if (HandleAlertEvent(event)) return;
    switch (event.type) {
        case SDL_QUIT: m_engine.RequestQuit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: ChangeForeground(ForegroundEvent(event)->first); break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) Input::ReportBack();
            if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (std::optional<NavKey> nav = NavKeyOf(event.key.keysym)) Input::ReportNavKey(*nav);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // A player who takes the mouse or a finger again leaves keyboard play: the ring goes.
            if (event.type == SDL_MOUSEBUTTONDOWN) FocusRing::Hide();
            HandlePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                          WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_pointerDown || m_touchFinger >= 0) break;
            HandlePointer(PointerAction::Move,
                          WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger is the pointer; others are ignored until it lifts.
            const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            const Vec2 at{event.tfinger.x * m_screen.x, event.tfinger.y * m_screen.y};
            if (event.type == SDL_FINGERDOWN && m_touchFinger < 0 && !m_pointerDown) {
                FocusRing::Hide();
                if (HandlePointer(PointerAction::Down, at)) m_touchFinger = finger;
            } else if (finger == m_touchFinger) {
                HandlePointer(event.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move, at);
                if (event.type == SDL_FINGERUP) m_touchFinger = -1;
            }
            break;
        }
        default: break;
    }
}

void FrontEnd::CancelHeldPress() {
    if (!m_pointerDown) return;
    EventSystem::Shared().Cancel();
    GestureInput::Shared().Cancel();
    m_pointerDown = false;
    m_touchFinger = -1;
}

void FrontEnd::ChangeForeground(bool inForeground) {
    if (inForeground != m_outOfSight) return;
    m_outOfSight = !inForeground;
    if (!inForeground) CancelHeldPress();
    m_engine.NotifyForeground(inForeground);
}

void FrontEnd::HandleWindowEvent(const SDL_Event& event) {
    if (auto change = ForegroundEvent(event)) ChangeForeground(change->first);
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_engine.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            CancelHeldPress();
            m_engine.NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshScreenSize();
            RefreshLayout();
            if (m_recorder) m_recorder->Resize(m_framesRun, m_screen);
            break;
        case SDL_WINDOWEVENT_CLOSE: m_engine.RequestQuit(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: m_sceneRenderer->ForgetLastFrame(); break;  // the window's pixels are gone
        default: break;
    }
}

// Interface elements hear the pointer first, then the gesture listeners (the game's touch
// dispatch asks whether the interface lies under the finger, which does not depend on this order).
// Both hear it in pixels of the game frame. The bars beside the frame are not the game's: a press
// there is dropped (and so are its moves and its release, which find no press held); a press in
// the frame that moves out over a bar goes on as anywhere else, as a finger that leaves a phone's
// screen edge does.
bool FrontEnd::HandlePointer(PointerAction action, Vec2 screenPixels) {
    const double now = m_engine.Time().UnscaledSinceStart();
    EventSystem& ui = EventSystem::Shared();
    GestureInput& gestures = GestureInput::Shared();
    const Vec2 at = ScreenToFrame(screenPixels);
    switch (action) {
        case PointerAction::Down:
            if (!Rect{0, 0, m_frame.width, m_frame.height}.Contains(at)) return false;
            m_pointerDown = true;
            ui.PointerDown(at);
            gestures.PointerDown(at, now);
            break;
        case PointerAction::Move:
            ui.PointerMove(at);
            gestures.PointerMove(at, now);
            break;
        case PointerAction::Up:
            if (!m_pointerDown) break;
            m_pointerDown = false;
            ui.PointerUp(at);
            gestures.PointerUp(at, now);
            break;
    }
    return true;
}

void FrontEnd::PushPointer(PointerAction action, Vec2 screenPixels) {
    SDL_Event event{};
    Vec2 at = screenPixels;
    if (m_window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        at = {screenPixels.x * static_cast<float>(w) / m_screen.x, screenPixels.y * static_cast<float>(h) / m_screen.y};
    }
    const Uint32 windowId = m_window ? SDL_GetWindowID(m_window) : 0;
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    if (action == PointerAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = action == PointerAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == PointerAction::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void FrontEnd::PushKey(ScriptKey key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = m_window ? SDL_GetWindowID(m_window) : 0;
    event.key.state = SDL_PRESSED;
    const auto set = [&event](SDL_Scancode scancode, SDL_Keycode sym) {
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = sym;
    };
    switch (key) {
        case ScriptKey::Back: set(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); break;
        case ScriptKey::Enter: set(SDL_SCANCODE_RETURN, SDLK_RETURN); break;
        case ScriptKey::Space: set(SDL_SCANCODE_SPACE, SDLK_SPACE); break;
        case ScriptKey::Tab: set(SDL_SCANCODE_TAB, SDLK_TAB); break;
        case ScriptKey::ShiftTab:
            set(SDL_SCANCODE_TAB, SDLK_TAB);
            event.key.keysym.mod = KMOD_LSHIFT;
            break;
        case ScriptKey::Left: set(SDL_SCANCODE_LEFT, SDLK_LEFT); break;
        case ScriptKey::Right: set(SDL_SCANCODE_RIGHT, SDLK_RIGHT); break;
        case ScriptKey::Up: set(SDL_SCANCODE_UP, SDLK_UP); break;
        case ScriptKey::Down: set(SDL_SCANCODE_DOWN, SDLK_DOWN); break;
    }
    SDL_PushEvent(&event);
}

void FrontEnd::PushWindowInput(WindowInput input) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = m_window ? SDL_GetWindowID(m_window) : 0;
    switch (input) {
        case WindowInput::Quit: event.type = SDL_QUIT; break;
        case WindowInput::Background: event.type = SDL_APP_DIDENTERBACKGROUND; break;
        case WindowInput::Foreground: event.type = SDL_APP_DIDENTERFOREGROUND; break;
        case WindowInput::FocusGained: event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case WindowInput::FocusLost: event.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case WindowInput::Minimised: event.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case WindowInput::Restored: event.window.event = SDL_WINDOWEVENT_RESTORED; break;
        case WindowInput::Hidden: event.window.event = SDL_WINDOWEVENT_HIDDEN; break;
        case WindowInput::Shown: event.window.event = SDL_WINDOWEVENT_SHOWN; break;
    }
    SDL_PushEvent(&event);
}

}  // namespace engine
