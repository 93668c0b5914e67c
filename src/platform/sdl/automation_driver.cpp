#include "platform/sdl/automation_driver.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/screen_fit.h"

namespace engine {

// One pass over the line, with i always at the next unread byte. For example, tap "a \"b\"" # x
// gives the two words tap and a "b". A blank or comment-only line gives an empty list, not an
// error, and ParseInto skips it.
Result<std::vector<std::string>> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // The mark opens a comment only where a word would start: a#b stays one word, while a #b
        // is the word a and a comment.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Inside quotes a backslash escapes just a quote or another backslash; before
                // other characters it is kept, so "C:\dir" comes through unchanged. In unquoted
                // words it has no special meaning.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word.push_back(c);
            }
            if (!closed) return Error{"the quote is not closed"};
            // Without this check "a"b would quietly become two words. It also refuses a comment
            // mark set directly against the closing quote.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                return Error{"a quoted argument must be followed by a blank"};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
        }
        // Reached for "" as well, so an empty quoted argument counts as a word and towards the
        // argument count.
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

std::string ArgumentCountText(const AutomationCommandDef& def) {
    if (def.minArgs == def.maxArgs) return std::to_string(def.minArgs) + (def.minArgs == 1 ? " argument" : " arguments");
    return std::to_string(def.minArgs) + " to " + std::to_string(def.maxArgs) + " arguments";
}

// The line without its comment and surrounding blanks, for failure lines.
std::string CommandText(std::string_view line) {
    // Finds the comment in the raw line again, because the split words have lost their quotes and
    // spacing. ParseInto calls this after SplitScriptLine has accepted the line.
    bool quoted = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            // Steps over the escaped character, so that \" does not end the quoted part and expose
            // a # inside it.
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            end = i;
            break;
        }
    }
    std::string_view text = line.substr(0, end);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return std::string(text);
}

}  // namespace

Result<AutomationScript> ParseAutomationScript(std::string_view text, const std::string& fileName,
                                               const AutomationCommands& commands) {
    AutomationScript script;
    script.fileName = fileName;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t feed = text.find('\n', pos);
        std::string_view line = text.substr(pos, feed == std::string_view::npos ? std::string_view::npos : feed - pos);
        pos = feed == std::string_view::npos ? text.size() + 1 : feed + 1;
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        auto words = SplitScriptLine(line);
        if (!words) return Error{where + words.ErrorText()};
        if (words->empty()) continue;
        ScriptCommand command;
        command.name = (*words)[0];
        command.args.assign(words->begin() + 1, words->end());
        command.line = lineNumber;
        command.text = CommandText(line);
        const AutomationCommandDef* def = commands.Find(command.name);
        if (!def) return Error{where + "unknown command \"" + command.name + "\""};
        if (command.args.size() < def->minArgs || command.args.size() > def->maxArgs) {
            return Error{where + command.name + " takes " + ArgumentCountText(*def) + " (" + def->usage + ")"};
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<std::string> RunAutomationScript(const AutomationScript& script, AutomationContext& context,
                                               const AutomationCommands& commands) {
    for (const ScriptCommand& command : script.commands) {
        const AutomationCommandDef* def = commands.Find(command.name);
        std::optional<std::string> failure =
            def ? def->handler(context, command) : std::optional<std::string>("the command is no longer known");
        if (failure) return script.fileName + ":" + std::to_string(command.line) + ": " + command.text + ": " + *failure;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the front end's context

// Once the app has been asked to quit no more frames run; the rest of the script still checks
// the state it left.
void FrontEndAutomationContext::RunFrames(int frames) {
    // The quit state is read before each frame, so a quit raised in the middle of a wait cuts it
    // short. Callers that need an exact count must compare FramesRun.
    for (int i = 0; i < frames && !m_engine.QuitRequested(); ++i) m_frontEnd.RunFrame();
}

float FrontEndAutomationContext::FrameSeconds() const { return m_engine.Time().FrameSeconds(); }

void FrontEndAutomationContext::PressAt(Vec2 screenPixels) { m_frontEnd.PushPointer(PointerAction::Down, screenPixels); }

void FrontEndAutomationContext::MoveTo(Vec2 screenPixels) { m_frontEnd.PushPointer(PointerAction::Move, screenPixels); }

void FrontEndAutomationContext::ReleaseAt(Vec2 screenPixels) { m_frontEnd.PushPointer(PointerAction::Up, screenPixels); }

void FrontEndAutomationContext::PressBackKey() { m_frontEnd.PushBackKey(); }

Vec2 FrontEndAutomationContext::ScreenSize() const { return m_frontEnd.ScreenSize(); }

void FrontEndAutomationContext::RefreshLayout() { m_frontEnd.RefreshLayout(); }

Vec2 FrontEndAutomationContext::DesignToScreen(Vec2 designPixels) const {
    // The qualifier is needed because the member of the same name hides the free function. The
    // screen size is read on every call, so the mapping follows a resize.
    return engine::DesignToScreen(designPixels, m_frontEnd.ScreenSize());
}

bool FrontEndAutomationContext::SaveScreenshot(const std::string& path) { return m_frontEnd.SaveScreenshot(path); }

bool FrontEndAutomationContext::HasLogLine(std::string_view text) const { return m_log.Contains(text); }

std::string FrontEndAutomationContext::AlertText() const { return m_frontEnd.AlertText(); }

}  // namespace engine
