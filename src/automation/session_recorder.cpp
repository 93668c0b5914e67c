/*
 * Turns input into the lines of an automation script. The constructor sends the header to the
 * sink, and the input methods format their command and pass it to Write, which puts an at-frame
 * line before it when the frame has changed. Finish adds the closing frame count and shuts Write
 * off. Frame numbers must not go down between calls, because at-frame fails in a replay when that
 * frame has already passed.
 */
#include "automation/session_recorder.h"

#include <cmath>
#include <cstdio>

#include "automation/automation_driver.h"
#include "automation/window_size.h"

namespace engine {

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string SizeText(Vec2 pixels) {
    return std::to_string(std::lround(pixels.x)) + "x" + std::to_string(std::lround(pixels.y));
}

const char* PointerCommand(RecordedPointer action) {
    switch (action) {
        case RecordedPointer::Press: return "press-at";
        case RecordedPointer::Move: return "move-to";
        case RecordedPointer::Release: return "release-at";
    }
    return "move-to";
}

// Owns the file of a recording; closed with the recorder's sink.
struct RecordingFile {
    std::FILE* file = nullptr;
    ~RecordingFile() {
        if (file) std::fclose(file);
    }
};

}  // namespace

std::string PixelText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    // Zeros are taken off up to the decimal point at most, so 12.50 gives "12.5" and 100.00 gives
    // "100." and then "100". A tiny negative such as -0.001 prints as "-0.00" and would end as
    // "-0" without the last check.
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

SessionRecorder::SessionRecorder(LineSink sink, const std::string& languageName, Vec2 screenPixels)
    : m_sink(std::move(sink)) {
    m_sink("# kuroha session recording: replay with  kuroha --headless --script THIS_FILE");
    m_sink("# on a copy of the data folder the session started on and the same content and settings.");
    m_sink("# Each at-frame line runs the game up to that frame; the input after it acts in that frame.");
    m_sink("session " + Quoted(languageName) + " " + SizeText(screenPixels));
}

Result<std::unique_ptr<SessionRecorder>> SessionRecorder::OpenFile(const std::string& path,
                                                                   const std::string& languageName, Vec2 screenPixels) {
    // Shared because std::function needs a copyable target: the lambda holds the file, which
    // closes when the last copy of the sink is gone.
    auto file = std::make_shared<RecordingFile>();
    file->file = std::fopen(path.c_str(), "wb");
    if (!file->file) return Error{"kuroha: --record " + path + ": cannot be written"};
    auto sink = [file](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), file->file);
        std::fputc('\n', file->file);
        // Flushed line by line: a session that ends in a crash keeps its input up to the crash.
        std::fflush(file->file);
    };
    return std::make_unique<SessionRecorder>(std::move(sink), languageName, screenPixels);
}

void SessionRecorder::Write(long frame, const std::string& line) {
    if (m_finished) return;
    // m_lastFrame starts at -1, so input in frame 0 gets its at-frame line too. Several inputs in
    // one frame share a single line and keep their order.
    if (frame != m_lastFrame) {
        m_sink("at-frame " + std::to_string(frame));
        m_lastFrame = frame;
    }
    m_sink(line);
}

void SessionRecorder::Pointer(long frame, RecordedPointer action, Vec2 screenPixels) {
    Write(frame, std::string(PointerCommand(action)) + " " + PixelText(screenPixels.x) + " " + PixelText(screenPixels.y));
}

void SessionRecorder::Key(long frame, ScriptKey key) { Write(frame, std::string("press-key ") + ScriptKeyName(key)); }

void SessionRecorder::Resize(long frame, Vec2 screenPixels) {
    Write(frame, "resize " + std::to_string(std::lround(screenPixels.x)) + " " + std::to_string(std::lround(screenPixels.y)));
}

void SessionRecorder::Focus(long frame, bool gained) { Write(frame, gained ? "focus gained" : "focus lost"); }

void SessionRecorder::Window(long frame, WindowInput state) {
    // A state that has no entry in the name table writes nothing.
    for (const WindowStateName& known : kWindowStateNames) {
        if (known.input == state) Write(frame, std::string("window ") + known.name);
    }
}

void SessionRecorder::Quit(long frame) { Write(frame, "quit"); }

void SessionRecorder::Command(long frame, const std::string& line) { Write(frame, line); }

std::string QuotedScriptArgument(const std::string& text) { return Quoted(text); }

void SessionRecorder::Finish(long framesRun) {
    if (m_finished) return;
    // Frames run after the last input are kept this way: with the last input at frame 132 and 2048
    // frames run, the replay goes on to 2048. The line is left out when the last one written
    // already names that frame.
    if (framesRun != m_lastFrame) m_sink("at-frame " + std::to_string(framesRun));
    m_finished = true;
}

std::optional<SessionHeader> FindSessionHeader(const AutomationScript& script) {
    if (script.commands.empty()) return std::nullopt;
    const ScriptCommand& first = script.commands.front();
    // An empty language name is refused here, so a caller that gets a header has a name to use.
    if (first.name != "session" || first.args.size() != 2 || first.args[0].empty()) return std::nullopt;
    auto size = ParseSize(first.args[1]);
    if (!size) return std::nullopt;
    return SessionHeader{first.args[0], size->first, size->second};
}

}  // namespace engine
