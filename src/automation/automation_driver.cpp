/*
 * Turns the text of an automation script into a flat list of commands, then runs that list.
 * Parsing goes line by line: bytes are checked, the line is split into words, and the name and
 * argument count are checked against the command table. An include line is read recursively on the
 * spot, so its commands land in the same list at that position. The first error ends parsing with
 * a "file:line: reason" text, so no command of a faulty script runs. Running looks each name up
 * again, calls the handlers in list order and stops at the first failure.
 */
#include "automation/automation_driver.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/log.h"

namespace engine {

// Backslashes and quotes are special only in a word that starts with a quote; elsewhere they are
// ordinary characters. The line expect-text A/B "say \"hi\"" gives expect-text, A/B and say "hi".
// A pair of quotes with nothing between them is still a word, an empty one, while a blank or
// comment line gives no words at all.
Result<std::vector<std::string>> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Tested only where a word begins, so a#b stays one word.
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
                // Here i is already past the backslash. Before any character other than a quote or
                // backslash, the backslash is kept as written, so "a\b" keeps all three
                // characters.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word.push_back(c);
            }
            if (!closed) return Error{"the quote is not closed"};
            // Without this, "a"b would quietly become two arguments, a and b.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                return Error{"a quoted argument must be followed by a blank"};
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Makes script text fit for a one-line message: control characters become visible escapes, and
// each counts as one code point however long its escape is.
std::string ScriptExcerpt(std::string_view text, std::size_t maxCodePoints) {
    std::string out;
    std::size_t codePoints = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Checked before appending, so text of exactly the limit gets no dots: with a limit of 3,
        // abc stays abc and abcd becomes abc...
        if (codePoints == maxCodePoints) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char* kHex = "0123456789abcdef";
            if (c == '\t') {
                out += "\\t";
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else {
                out += "\\x";
                // High half first, then low: byte 0x1B is written as \x1b.
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
            ++i;
        } else {
            // Keep a multi-byte character whole (the text has been checked as UTF-8 where it matters).
            std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
            // A character cut off at the end of the text takes just the bytes that are left.
            if (i + length > text.size()) length = text.size() - i;
            out.append(text.substr(i, length));
            i += length;
        }
        ++codePoints;
    }
    return out;
}

namespace {

// Where the line stops being UTF-8 (a byte index), or nothing when it is valid UTF-8.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        std::size_t length = 0;
        // The smallest value that needs this many bytes; a lower result is an overlong form. C0 80
        // decodes to 0, below 0x80, and is refused.
        std::uint32_t lowest = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            length = 2;
            lowest = 0x80;
        } else if ((c >> 4) == 0xE) {
            length = 3;
            lowest = 0x800;
        } else if ((c >> 3) == 0x1E) {
            length = 4;
            lowest = 0x10000;
        } else {
            return i;
        }
        if (i + length > line.size()) return i;
        // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. E2 82 AC
        // starts as 0x2, becomes 0x82 and ends as 0x20AC.
        std::uint32_t value = c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            if ((next >> 6) != 0x2) return i;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not characters.
        if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return i;
        i += length;
    }
    return std::nullopt;
}

std::string ArgumentCountText(const AutomationCommandDef& def) {
    if (def.minArgs == def.maxArgs) return std::to_string(def.minArgs) + (def.minArgs == 1 ? " argument" : " arguments");
    return std::to_string(def.minArgs) + " to " + std::to_string(def.maxArgs) + " arguments";
}

// The line without its comment and surrounding blanks, for failure lines.
std::string CommandText(std::string_view line) {
    // Scans the raw line instead of joining the split words, because those have lost their quotes
    // and escapes.
    bool quoted = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            // Steps over the escaped character, so \" does not end the quoted part and expose a
            // later # as a comment.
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

namespace {

// Included scripts nest at most this deep, whatever their names (a link can hide a cycle).
constexpr std::size_t kMaxIncludeDepth = 16;

// The file an include line names: relative to the including script's folder unless absolute.
std::string IncludedPath(const std::string& includingFile, const std::string& named) {
    // Works on the path text alone, without touching the disk: ../common/b named in scripts/a
    // gives common/b. The include check compares these normal forms as strings.
    const std::filesystem::path path(named);
    if (path.is_absolute()) return path.lexically_normal().string();
    return (std::filesystem::path(includingFile).parent_path() / path).lexically_normal().string();
}

std::string ChainText(const std::vector<std::string>& chain, const std::string& last) {
    std::string text;
    for (const std::string& file : chain) text += file + " -> ";
    return text + last;
}

// Appends the commands of one script file to script; chain holds the files being read, the
// outermost first. The answer is the error line, or nothing.
std::optional<std::string> ParseInto(AutomationScript& script, std::string_view text, const std::string& fileName,
                                     const AutomationCommands& commands, const ScriptFileReader& reader,
                                     std::vector<std::string>& chain) {
    int lineNumber = 0;
    std::size_t pos = 0;
    // The <= lets the last line through when no newline follows it; pos is then set to size + 1 to
    // end the loop.
    while (pos <= text.size()) {
        std::size_t feed = text.find('\n', pos);
        std::string_view line = text.substr(pos, feed == std::string_view::npos ? std::string_view::npos : feed - pos);
        pos = feed == std::string_view::npos ? text.size() + 1 : feed + 1;
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        // NUL is valid UTF-8, so the next check would let it pass.
        if (line.find('\0') != std::string_view::npos) return where + "a NUL byte is not allowed in a script";
        if (auto bad = FirstInvalidUtf8(line)) {
            return where + "the line is not valid UTF-8 (at byte " + std::to_string(*bad + 1) + ")";
        }
        auto words = SplitScriptLine(line);
        if (!words) return where + words.ErrorText();
        if (words->empty()) continue;
        // Handled ahead of the table lookup, so a table entry with this name would not be reached.
        if ((*words)[0] == kIncludeCommand) {
            if (words->size() != 2) return where + "include takes 1 argument (include FILE)";
            const std::string included = IncludedPath(fileName, (*words)[1]);
            // The chain holds just the files still being read, so including one file twice in a
            // row is allowed and adds its commands twice.
            if (std::find(chain.begin(), chain.end(), included) != chain.end()) {
                return where + "include " + ScriptExcerpt((*words)[1]) + ": the scripts include each other (" +
                       ChainText(chain, included) + ")";
            }
            // The outermost script counts too, leaving room for 15 nested includes below it.
            if (chain.size() >= kMaxIncludeDepth) {
                return where + "include " + ScriptExcerpt((*words)[1]) + ": more than " + std::to_string(kMaxIncludeDepth) +
                       " scripts deep";
            }
            std::optional<std::string> includedText = reader ? reader(included) : std::nullopt;
            if (!includedText) return where + "include " + ScriptExcerpt((*words)[1]) + ": " + included + " cannot be read";
            chain.push_back(included);
            std::optional<std::string> failure = ParseInto(script, *includedText, included, commands, reader, chain);
            chain.pop_back();
            // Each level adds its own suffix on the way out, so the message reads from the faulty
            // line outwards to the first script.
            if (failure) return *failure + " (included from " + fileName + ":" + std::to_string(lineNumber) + ")";
            continue;
        }
        ScriptCommand command;
        command.name = (*words)[0];
        command.args.assign(words->begin() + 1, words->end());
        command.line = lineNumber;
        command.text = CommandText(line);
        // Commands of several files share one list, so each must carry its own file for failure
        // lines.
        command.file = fileName;
        const AutomationCommandDef* def = commands.Find(command.name);
        if (!def) return where + "unknown command \"" + ScriptExcerpt(command.name) + "\"";
        if (command.args.size() < def->minArgs || command.args.size() > def->maxArgs) {
            return where + command.name + " takes " + ArgumentCountText(*def) + " (" + def->usage + ")";
        }
        script.commands.push_back(std::move(command));
    }
    return std::nullopt;
}

}  // namespace

Result<AutomationScript> ParseAutomationScript(std::string_view text, const std::string& fileName,
                                               const AutomationCommands& commands, const ScriptFileReader& reader) {
    AutomationScript script;
    script.fileName = fileName;
    // Normalised like the included paths, so an include that leads back to the outermost script is
    // recognised.
    std::vector<std::string> chain{std::filesystem::path(fileName).lexically_normal().string()};
    if (std::optional<std::string> failure = ParseInto(script, text, fileName, commands, reader, chain)) return Error{*failure};
    return script;
}

Result<AutomationScript> ParseAutomationScript(std::string_view text, const std::string& fileName,
                                               const AutomationCommands& commands) {
    return ParseAutomationScript(text, fileName, commands, [](const std::string& path) { return ReadFile(path); });
}

std::optional<std::string> RunAutomationScript(const AutomationScript& script, AutomationContext& context,
                                               const AutomationCommands& commands) {
    for (const ScriptCommand& command : script.commands) {
        // Only the name is looked up again. Argument counts were checked at parsing and handlers
        // index args directly, so pass the table the script was parsed with.
        const AutomationCommandDef* def = commands.Find(command.name);
        std::optional<std::string> failure =
            def ? def->handler(context, command) : std::optional<std::string>("the command is no longer known");
        if (failure) {
            return (command.file.empty() ? script.fileName : command.file) + ":" + std::to_string(command.line) + ": " + ScriptExcerpt(command.text) + ": " +
                   ScriptExcerpt(*failure, kMaxFailureCodePoints);
        }
    }
    return std::nullopt;
}

}  // namespace engine
