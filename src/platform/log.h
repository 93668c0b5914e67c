#pragma once
// The platform log: one line per message on standard error, the game's texts as they stand.
// Tests and the automation driver attach sinks to see the lines that were written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Normal, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

namespace Log {
void Info(std::string_view text);
void Error(std::string_view text);

// Adds a sink that sees every later line; returns an id for RemoveSink.
int AddSink(LogSink sink);
void RemoveSink(int id);
// Standard error output can be muted (tests that expect many lines); sinks still see them.
void SetStderrEnabled(bool enabled);
}  // namespace Log

// Collects the lines written while it lives; for tests that assert on a log text.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;
    std::string Joined() const;
    void Clear() { m_lines.clear(); }

private:
    int m_sinkId;
    std::vector<LogLine> m_lines;
};

}  // namespace engine
