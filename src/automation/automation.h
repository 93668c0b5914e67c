#pragma once
// The automation script language's command table and what a command may ask of the running app.
// Stand-alone and free of SDL: game code adds its own commands (flags, saves, scene switches) to
// the same table the built-in ones live in, and tests drive commands with a fake context.
//
// A script is one command a line: a name, then arguments separated by blanks. An argument in
// double quotes may hold blanks; inside quotes \" is a quote and \\ a backslash. A "#" outside
// quotes at the start of a word begins a comment to the end of the line. Blank lines are skipped.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/math.h"

namespace engine {

class Engine;
class TextMeasure;

struct ScriptCommand {
    std::string name;
    std::vector<std::string> args;
    int line = 0;      // 1-based line in the script file
    std::string text;  // the line as written, without its comment (for failure lines)
    std::string file;  // the script file it was written in (an included one); empty: the script's own
};

// The keys a script can press: the device's back key (Esc), Enter and Space (they close a notice
// and touch what keyboard play has in focus), and the keys that move the focus: Tab, Shift+Tab
// and the four arrows.
enum class ScriptKey { Back, Enter, Space, Tab, ShiftTab, Left, Right, Up, Down };

inline constexpr ScriptKey kScriptKeys[] = {ScriptKey::Back, ScriptKey::Enter, ScriptKey::Space,
                                            ScriptKey::Tab,  ScriptKey::ShiftTab, ScriptKey::Left,
                                            ScriptKey::Right, ScriptKey::Up,   ScriptKey::Down};

inline const char* ScriptKeyName(ScriptKey key) {
    switch (key) {
        case ScriptKey::Back: return "back";
        case ScriptKey::Enter: return "enter";
        case ScriptKey::Space: return "space";
        case ScriptKey::Tab: return "tab";
        case ScriptKey::ShiftTab: return "shift-tab";
        case ScriptKey::Left: return "left";
        case ScriptKey::Right: return "right";
        case ScriptKey::Up: return "up";
        case ScriptKey::Down: return "down";
    }
    return "back";
}

inline std::optional<ScriptKey> ScriptKeyFromName(std::string_view name) {
    for (ScriptKey key : kScriptKeys) {
        if (name == ScriptKeyName(key)) return key;
    }
    return std::nullopt;
}

// Window-system input other than pointer and keys: the keyboard focus, the window minimised,
// restored, hidden or shown, the platform's own background and foreground events, closing.
enum class WindowInput { FocusGained, FocusLost, Minimised, Restored, Hidden, Shown, Background, Foreground, Quit };

// The word a script and a recording name each window state by (`window minimised`, ...).
struct WindowStateName {
    WindowInput input;
    const char* name;
};
inline constexpr WindowStateName kWindowStateNames[] = {
    {WindowInput::Minimised, "minimised"},   {WindowInput::Restored, "restored"}, {WindowInput::Hidden, "hidden"},
    {WindowInput::Shown, "shown"},           {WindowInput::Background, "background"},
    {WindowInput::Foreground, "foreground"},
};

// What commands can do with the app. Positions are screen pixels of the game's screen, the game
// frame (Engine::ScreenSize(), top-left origin, see screen_fit.h); on a window wider than the
// design the bars beside the frame lie at negative x or past its width, still in the drawable
// area. Pointer input goes through the front end's event queue and takes effect in the next frame,
// like real input.
class AutomationContext {
public:
    virtual ~AutomationContext() = default;
    virtual Engine& GetEngine() = 0;
    // Runs frames at the fixed frame time (1/60 s unless the clock says otherwise).
    virtual void RunFrames(int frames) = 0;
    virtual float FrameSeconds() const = 0;
    virtual void PressAt(Vec2 screenPixels) = 0;
    virtual void MoveTo(Vec2 screenPixels) = 0;
    virtual void ReleaseAt(Vec2 screenPixels) = 0;
    virtual void PressBackKey() = 0;
    // The game's screen (the game frame).
    virtual Vec2 ScreenSize() const = 0;
    // The whole drawable area (the window) in the same pixels: the frame's own rectangle unless
    // bars lie beside it.
    virtual Rect DrawableArea() const {
        const Vec2 size = ScreenSize();
        return {0, 0, size.x, size.y};
    }
    // Brings cameras and canvases up to date with the screen, so node positions read now are the
    // ones the next frame's input sees.
    virtual void RefreshLayout() = 0;
    // A design-frame point (750 x 1334, top-left origin) on the screen.
    virtual Vec2 DesignToScreen(Vec2 designPixels) const = 0;
    // Writes a PNG of the current frame; false (logged) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // True when a platform log line containing text was written since the app started.
    virtual bool HasLogLine(std::string_view text) const = 0;
    // The text of the alert the player must close, or empty when none is up.
    virtual std::string AlertText() const { return {}; }
    // Lays texts out as the renderer draws them (the visibility checks); nullptr when there is
    // no font. Borrowed.
    virtual TextMeasure* Texts() { return nullptr; }
    // Every platform log line written since the program started (nullptr: not kept).
    virtual const std::vector<LogLine>* LogLines() const { return nullptr; }
    // The window's title (headless: the title a window would get).
    virtual std::string WindowTitle() const { return {}; }

    // Replays of recorded sessions. Frames run since the app started (the frame an input arrived
    // in is the number of frames that had run then).
    virtual long FramesRun() const { return 0; }
    virtual bool QuitRequested() const { return false; }
    // Puts a key into the input queue without running a frame.
    virtual void PushKey(ScriptKey key) {
        if (key == ScriptKey::Back) PressBackKey();
    }
    // Gives the window (or the off-screen frame) this drawable size in pixels; the game hears of it
    // in the next frame, as of a window resized by the player. False when the size cannot be made.
    virtual bool Resize(Vec2 /*pixels*/) { return false; }
    virtual void PushWindowInput(WindowInput /*input*/) {}
};

// A command answers nothing when it did its work, or the failure in the form
// "expected ..., saw ..." (the driver puts the file, line and command in front).
using AutomationHandler = std::function<std::optional<std::string>(AutomationContext&, const ScriptCommand&)>;

struct AutomationCommandDef {
    std::string usage;  // "tap PATH": shown when a line has the wrong number of arguments
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    AutomationHandler handler;
};

class AutomationCommands {
public:
    // Adds a command; false when the name is empty or taken (the first one stays).
    bool Add(std::string name, AutomationCommandDef def) {
        if (name.empty() || m_commands.count(name)) return false;
        m_commands.emplace(std::move(name), std::move(def));
        return true;
    }
    // The command of that name, or nullptr; borrowed until the table changes.
    const AutomationCommandDef* Find(std::string_view name) const {
        auto it = m_commands.find(name);
        return it == m_commands.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : m_commands) names.push_back(entry.first);
        return names;
    }

private:
    std::map<std::string, AutomationCommandDef, std::less<>> m_commands;
};

}  // namespace engine
