/*
 * Writes each message to standard error and then hands it to the registered sinks, with the mute
 * flag, sinks and id counter in one shared state. LogCapture is such a sink, registered for as
 * long as the object lives.
 */
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.stderrEnabled) {
        // The view need not end in a null character, so its length goes along as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        std::fflush(stderr);
    }
    if (state.sinks.empty()) return;
    LogLine line{level, std::string(text)};
    // A sink may remove itself while we iterate, so walk a copy.
    std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& entry : sinks) entry.sink(line);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Normal, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

int Log::AddSink(LogSink sink) {
    LogState& state = State();
    // Ids are not reused, so removing an old id twice cannot hit a newer sink.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

// The sink holds this object's address, so the destructor has to remove it.
LogCapture::LogCapture() : m_sinkId(Log::AddSink([this](const LogLine& line) { m_lines.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(m_sinkId); }

// The text must lie within one line; a match across two lines is not found.
bool LogCapture::Contains(std::string_view text) const {
    for (const LogLine& line : m_lines) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string LogCapture::Joined() const {
    std::string all;
    for (const LogLine& line : m_lines) {
        all += line.text;
        all += '\n';
    }
    return all;
}

}  // namespace engine
