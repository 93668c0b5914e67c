/*
 * Turns the argument vector into PackOptions in one left-to-right pass, then checks that the
 * chosen options fit together. Name lists are read from disk during the pass and merged into the
 * known sets, so repeated list options add up. The first problem found ends the parse with an
 * Error, and the half-filled options are dropped.
 */
#include "packer/command_line.h"

#include <optional>

#include "platform/file_io.h"

namespace kuroha::packer {
namespace {

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // The line holds a non-blank character here, so the second search cannot fail. For " ab\r"
    // first is 1 and the last hit is 2, giving length 2 and "ab"; this also drops the carriage
    // return of a CRLF file.
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool AddNames(const std::string& listPath, std::set<std::string, std::less<>>& names, std::string& whyNot) {
    std::optional<std::string> text = engine::ReadFile(listPath);
    if (!text) {
        whyNot = listPath + ": cannot be read";
        return false;
    }
    for (std::string& name : ReadNameList(*text)) names.insert(std::move(name));
    return true;
}

}  // namespace

std::vector<std::string> ReadNameList(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string name = Trimmed(text.substr(start, end - start));
        if (!name.empty() && name.front() != '#') names.push_back(std::move(name));
        // When the last line has no line feed, end is the text size, so start passes it and the
        // loop stops.
        start = end + 1;
    }
    return names;
}

engine::Result<PackOptions> ParseCommandLine(const std::vector<std::string>& args) {
    PackOptions options;
    bool checkOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--check") {
            checkOnly = true;
            continue;
        }
        if (arg == "--complete") {
            options.checkComplete = true;
            continue;
        }
        if (arg == "--list-targets") {
            options.listTargets = true;
            continue;
        }
        // The options without a value must be matched above this point, since whatever starts with
        // "--" from here on consumes the next argument.
        if (arg.rfind("--", 0) != 0) {
            options.files.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) return engine::Error{arg + " needs a value"};
        // The value is taken whatever it looks like: "--out --check" sets the output path to
        // "--check".
        const std::string& value = args[++i];
        std::string whyNot;
        if (arg == "--package") {
            options.packageName = value;
        } else if (arg == "--out") {
            options.outPath = value;
        } else if (arg == "--source-root") {
            options.sourceRoot = value;
        } else if (arg == "--targets") {
            options.targetExceptionsPath = value;
        } else if (arg == "--known-sprites") {
            if (!AddNames(value, options.known.sprites, whyNot)) return engine::Error{whyNot};
        } else if (arg == "--known-clips") {
            if (!AddNames(value, options.known.clips, whyNot)) return engine::Error{whyNot};
        } else {
            return engine::Error{"unknown option " + arg};
        }
    }
    // The combinations are judged after the loop, so the order of the options does not matter.
    if (options.listTargets && options.targetExceptionsPath.empty()) return engine::Error{"--list-targets needs --targets"};
    if (checkOnly && (!options.outPath.empty() || !options.packageName.empty()))
        return engine::Error{"--check writes nothing; leave out --package and --out"};
    if (!checkOnly && (options.outPath.empty() || options.packageName.empty()))
        return engine::Error{"--package and --out are both needed (or --check)"};
    // A package may be empty (a valid archive without entries); checking nothing is a mistake.
    if (checkOnly && options.files.empty()) return engine::Error{"no files given"};
    return options;
}

}  // namespace kuroha::packer
