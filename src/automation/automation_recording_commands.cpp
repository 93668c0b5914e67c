// The commands a session recording is made of (session_recorder.h). Apart from at-frame none of
// them runs a frame: each puts its input into the front end's queue, where the next frame's input
// phase takes it, exactly as it took the player's input when the session was recorded.
#include <cmath>
#include <cstdlib>

#include "automation/automation_driver.h"
#include "automation/window_size.h"
#include "platform/device.h"

namespace engine {

namespace {

using Failure = std::optional<std::string>;

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

std::optional<long> ParseWhole(const std::string& text, long most) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < 0 || value > most) return std::nullopt;
    return value;
}

Failure ReadPoint(const ScriptCommand& command, Vec2& point) {
    float xy[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& text = command.args[i];
        char* end = nullptr;
        xy[i] = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(xy[i])) return "expected a number, saw " + Quote(text);
    }
    point = {xy[0], xy[1]};
    return std::nullopt;
}

std::string SizeText(Vec2 size) { return std::to_string(std::lround(size.x)) + "x" + std::to_string(std::lround(size.y)); }

// The language and the screen the session was recorded with are the ones it is replayed with.
Failure Session(AutomationContext& context, const ScriptCommand& command) {
    auto size = ParseSize(command.args[1]);
    if (!size) return "expected a size WxH in pixels, saw " + Quote(command.args[1]);
    if (Device::LanguageName() != command.args[0]) {
        return "expected the language " + command.args[0] + ", saw " + Device::LanguageName();
    }
    const Rect area = context.DrawableArea();
    const Vec2 screen{area.width, area.height};
    if (std::lround(screen.x) != size->first || std::lround(screen.y) != size->second) {
        return "expected a " + command.args[1] + " screen, saw " + SizeText(screen);
    }
    return std::nullopt;
}

// Runs frames until N have run since the app started; once the app has been asked to quit no more
// frames run, which is no failure (a recording ends with the frames the session ran).
Failure AtFrame(AutomationContext& context, const ScriptCommand& command) {
    auto frame = ParseWhole(command.args[0], 1'000'000'000);
    if (!frame) return "expected a whole frame number, saw " + Quote(command.args[0]);
    const long now = context.FramesRun();
    if (now > *frame) return "expected frame " + command.args[0] + " still to come, saw " + std::to_string(now) + " frames run";
    while (context.FramesRun() < *frame && !context.QuitRequested()) {
        const long before = context.FramesRun();
        context.RunFrames(static_cast<int>(std::min<long>(*frame - before, 1'000'000)));
        if (context.FramesRun() == before) break;  // the app runs no more frames
    }
    return std::nullopt;
}

template <void (AutomationContext::*Push)(Vec2)>
Failure PushPointer(AutomationContext& context, const ScriptCommand& command) {
    Vec2 at;
    if (Failure f = ReadPoint(command, at)) return f;
    (context.*Push)(at);
    return std::nullopt;
}

Failure PressKey(AutomationContext& context, const ScriptCommand& command) {
    auto key = ScriptKeyFromName(command.args[0]);
    if (!key) return "expected a key name (back, enter, space, tab, shift-tab, left, right, up, down), saw " + Quote(command.args[0]);
    context.PushKey(*key);
    return std::nullopt;
}

Failure Resize(AutomationContext& context, const ScriptCommand& command) {
    auto width = ParseWhole(command.args[0], 16384);
    auto height = ParseWhole(command.args[1], 16384);
    if (!width || !height || *width < 1 || *height < 1) {
        return "expected a width and a height of 1 to 16384 pixels, saw " + command.args[0] + " " + command.args[1];
    }
    const Vec2 size{static_cast<float>(*width), static_cast<float>(*height)};
    if (context.Resize(size)) return std::nullopt;
    return "expected the screen resized to " + SizeText(size) + ", saw it fail (see the log)";
}

Failure Focus(AutomationContext& context, const ScriptCommand& command) {
    const std::string& state = command.args[0];
    if (state != "gained" && state != "lost") return "expected gained or lost, saw " + Quote(state);
    context.PushWindowInput(state == "gained" ? WindowInput::FocusGained : WindowInput::FocusLost);
    return std::nullopt;
}

Failure Window(AutomationContext& context, const ScriptCommand& command) {
    for (const WindowStateName& known : kWindowStateNames) {
        if (command.args[0] != known.name) continue;
        context.PushWindowInput(known.input);
        return std::nullopt;
    }
    return "expected minimised, restored, hidden, shown, background or foreground, saw " + Quote(command.args[0]);
}

Failure Quit(AutomationContext& context, const ScriptCommand&) {
    context.PushWindowInput(WindowInput::Quit);
    return std::nullopt;
}

}  // namespace

void RegisterRecordingAutomationCommands(AutomationCommands& commands) {
    commands.Add("session", {"session LANGUAGE WxH", 2, 2, Session});
    commands.Add("at-frame", {"at-frame N", 1, 1, AtFrame});
    commands.Add("press-at", {"press-at X Y", 2, 2, PushPointer<&AutomationContext::PressAt>});
    commands.Add("move-to", {"move-to X Y", 2, 2, PushPointer<&AutomationContext::MoveTo>});
    commands.Add("release-at", {"release-at X Y", 2, 2, PushPointer<&AutomationContext::ReleaseAt>});
    commands.Add("press-key", {"press-key back|enter|space|tab|shift-tab|left|right|up|down", 1, 1, PressKey});
    commands.Add("resize", {"resize W H", 2, 2, Resize});
    commands.Add("focus", {"focus gained|lost", 1, 1, Focus});
    commands.Add("window", {"window minimised|restored|hidden|shown|background|foreground", 1, 1, Window});
    commands.Add("quit", {"quit", 0, 0, Quit});
}

}  // namespace engine
