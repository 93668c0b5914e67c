#pragma once
// Recording a play session as an automation script (kuroha --record FILE), so that
// "kuroha --headless --script FILE" plays it again to the same state.
//
// The recording starts with a comment and the session line, then every input the front end took,
// each after the frame it arrived in:
//
//   # kuroha session recording ...
//   session "English" 750x1334
//   at-frame 131
//   press-at 375 700
//   at-frame 132
//   release-at 375 700
//   ...
//   at-frame 2048
//
// "session" names the language and the screen size (pixels of the drawable area) the session
// started with; a replay without --lang / --size takes both from it, and the command checks them
// when it runs. Pointer positions are pixels of the game frame (screen_fit.h), as a script's are. The last line is the number of frames the session ran. Each line is
// written (and flushed) as it happens, so a session that ends in a crash still leaves its input up
// to the crash.
//
// The recorder only writes text; the front end tells it what it took (front_end_events.cpp).
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/automation.h"
#include "platform/math.h"
#include "platform/result.h"

namespace engine {

struct AutomationScript;

enum class RecordedPointer { Press, Move, Release };

class SessionRecorder {
public:
    using LineSink = std::function<void(std::string_view line)>;

    // Writes the header at once. sink gets whole lines without their line feed.
    SessionRecorder(LineSink sink, const std::string& languageName, Vec2 screenPixels);

    // A recorder writing to FILE (replaced if it exists); the error names the file.
    static Result<std::unique_ptr<SessionRecorder>> OpenFile(const std::string& path, const std::string& languageName,
                                                             Vec2 screenPixels);

    // frame: the number of frames that had run when the input arrived (it acts in that frame).
    void Pointer(long frame, RecordedPointer action, Vec2 screenPixels);
    void Key(long frame, ScriptKey key);
    void Resize(long frame, Vec2 screenPixels);
    void Focus(long frame, bool gained);
    // The window minimised, restored, hidden or shown, the app sent to the background or back.
    void Window(long frame, WindowInput state);
    void Quit(long frame);
    // A script command of the recorder's owner (the soak's event checks), in order with the input.
    void Command(long frame, const std::string& line);
    // The last line: the frames the session ran. Nothing is written after it.
    void Finish(long framesRun);

private:
    void Write(long frame, const std::string& line);

    LineSink m_sink;
    long m_lastFrame = -1;
    bool m_finished = false;
};

// What the session line of a recording says.
struct SessionHeader {
    std::string languageName;
    int width = 0;
    int height = 0;
};

// The session line, when it is the script's first command and well formed.
std::optional<SessionHeader> FindSessionHeader(const AutomationScript& script);

// text as one quoted script argument ("a \"b\"").
std::string QuotedScriptArgument(const std::string& text);

// A pixel value as the recording writes it: at most two decimals, no trailing zeros ("375", "12.5").
std::string PixelText(float value);

}  // namespace engine
