#pragma once
// Reading and running automation scripts (the language is in automation.h and the README).
//
// A script is checked whole before it runs: an unknown command or a wrong number of arguments is
// reported with its line and nothing runs. While it runs, the first command that fails stops it;
// the failure is one line: "FILE:LINE: COMMAND: expected ..., saw ...".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/automation.h"
#include "platform/result.h"

namespace engine {


struct AutomationScript {
    std::string fileName;
    std::vector<ScriptCommand> commands;
};

// Script text as an error line may show it: control characters escaped (\n, \t, \x1b, ...) and
// cut after maxCodePoints characters with "..." (a megabyte-long line gives a short error line).
inline constexpr std::size_t kMaxExcerptCodePoints = 120;
inline constexpr std::size_t kMaxFailureCodePoints = 400;
std::string ScriptExcerpt(std::string_view text, std::size_t maxCodePoints = kMaxExcerptCodePoints);

// Splits one line into words (quotes and comments as in automation.h). The error says what is
// wrong (an unterminated quote).
Result<std::vector<std::string>> SplitScriptLine(std::string_view line);

// The line "include FILE" puts the commands of FILE in its place (a path relative to the folder of
// the script that names it, or absolute). Included scripts may include others; a script that
// includes itself, directly or through others, is refused, as is a chain deeper than 16.
inline constexpr const char* kIncludeCommand = "include";

// Reads an included script: its text, or nothing when it cannot be read.
using ScriptFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Parses the script text against the command table, with the scripts it includes read from disk;
// the error is one line naming the file and line (and, inside an included script, where it was
// included from).
Result<AutomationScript> ParseAutomationScript(std::string_view text, const std::string& fileName,
                                               const AutomationCommands& commands);
// The same with the included scripts read by reader.
Result<AutomationScript> ParseAutomationScript(std::string_view text, const std::string& fileName,
                                               const AutomationCommands& commands, const ScriptFileReader& reader);

// Runs the commands in order; nothing when all succeeded, else the failure line (naming the
// file the failed command was written in).
std::optional<std::string> RunAutomationScript(const AutomationScript& script, AutomationContext& context,
                                               const AutomationCommands& commands);

// Adds the built-in commands: wait, frames, tap, tap-at, drag, key, expect-active, expect-text,
// expect-sprite, expect-log, screenshot, dump-tree, and the input commands of recorded sessions.
void RegisterBuiltinAutomationCommands(AutomationCommands& commands);

// The commands a session recording is made of (session_recorder.h): session, at-frame, press-at,
// move-to, release-at, press-key, resize, focus, quit.
void RegisterRecordingAutomationCommands(AutomationCommands& commands);

}  // namespace engine
