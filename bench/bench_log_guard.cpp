// Linked into every benchmark program: an error the game logs while a benchmark runs (a view
// that did not load, an unknown component) means the figures time a failure, so the program
// names the first such line and exits with a failure status instead of reporting them as good.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace {

class LoggedErrorGuard {
public:
    LoggedErrorGuard()
        : m_sinkId(engine::Log::AddSink([this](const engine::LogLine& line) {
              if (line.level != engine::LogLevel::Error) return;
              if (m_errors++ == 0) m_first = line.text;
          })) {}

    ~LoggedErrorGuard() {
        engine::Log::RemoveSink(m_sinkId);
        if (m_errors == 0) return;
        std::fflush(stdout);
        std::fprintf(stderr, "benchmark failure: the game logged %d error line(s), the first: %s\n", m_errors,
                     m_first.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    LoggedErrorGuard(const LoggedErrorGuard&) = delete;
    LoggedErrorGuard& operator=(const LoggedErrorGuard&) = delete;

private:
    int m_sinkId;
    int m_errors = 0;
    std::string m_first;
};

const LoggedErrorGuard guard;

}  // namespace
