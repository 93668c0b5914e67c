// The registry of the program's fixed lines against the program's sources: every Japanese string
// literal the game can show is listed (so the content build asks for its English row), and every
// listed line is still used somewhere.
#include "scene/fixed_lines.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_io.h"

namespace kuroha {
namespace {

namespace fs = std::filesystem;

// Files whose Japanese literals are not fixed lines of the kind the "texts" table serves: each
// stands beside its own English (labels, dialogs, notices, the new-item message and its
// Japanese-only lead lines) or is not a text at all. (Diagnostic lines of the log are English.)
const std::set<std::string> kExemptFiles = {
    "src/scene/fixed_lines.cpp",                 // the registry itself
    "src/platform/sdl/text_layout.cpp",          // line-breaking punctuation tables
    "src/platform/sdl/sdl_services.cpp",         // clipboard notice, with its English
    "src/boot/home_manager.cpp",                 // loading lines, with their English
    "src/scene/game_controller.cpp",             // button labels, with their English
    "src/scene/game_manager_shell.cpp",          // the quit question, with its English
    "src/scene/game_manager_inventory.cpp",      // "『…』を消費", with its English form
    "src/scene/game_manager_popup_dialogs.cpp",  // the new-item message and its Japanese-only lead lines
    "src/narrative/endings.cpp",                 // unlock conditions, with their English
    "src/narrative/select_hint_controller.cpp",  // hint dialogs, with their English
    "src/shell/house_adverts.cpp",               // the countdown, with its English
    "src/shell/menu_controller.cpp",             // the menu's page titles, with their English
    "app/main.cpp",                              // the window title: the game's name in both scripts
    "src/shell/app_links.cpp",                   // share text and report mail, with their English
    "src/shell/settings_page.cpp",               // the settings page's labels, with their English
    "app/data_folder_notice.cpp",                // the notice, with its English
    "src/puzzles/gimmick_catalogue.cpp",         // the dials' symbols, drawn as pictures, never shown as text
};

struct Literal {
    std::string file;
    int line;
    std::string text;  // with its escapes decoded
};

// The string literals of C++ source text outside comments (character literals are skipped; raw
// strings and concatenation are not used for texts in this program).
void CollectLiterals(const std::string& file, const std::string& source, std::vector<Literal>& out) {
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
            ++line;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); ++i) line += source[i] == '\n';
            ++i;
        } else if (c == '\'') {
            for (++i; i < source.size() && source[i] != '\''; ++i) i += source[i] == '\\';
        } else if (c == '"') {
            Literal literal{file, line, {}};
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    const char escaped = source[++i];
                    literal.text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                } else {
                    literal.text += source[i];
                }
            }
            out.push_back(std::move(literal));
        }
    }
}

std::vector<Literal> ProgramLiterals(bool exemptToo) {
    std::vector<Literal> literals;
    const fs::path root(KUROHA_SOURCE_DIR);
    for (const char* folder : {"src", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (!exemptToo && kExemptFiles.contains(relative)) continue;
            if (std::optional<std::string> text = engine::ReadFile(entry.path().string())) {
                CollectLiterals(relative, *text, literals);
            }
        }
    }
    return literals;
}

TEST(FixedLinesTest, EveryJapaneseLiteralOfTheProgramIsAFixedLine) {
    const std::vector<Literal> literals = ProgramLiterals(false);
    ASSERT_FALSE(literals.empty());
    for (const Literal& literal : literals) {
        if (!HoldsJapaneseScript(literal.text)) continue;
        EXPECT_TRUE(IsFixedLine(literal.text))
            << literal.file << ":" << literal.line << ": \"" << literal.text
            << "\" is not in src/scene/fixed_lines.cpp (add it there and its English to content/tables/texts.tsv)";
    }
}

TEST(FixedLinesTest, EveryFixedLineIsUsedByTheProgramAndListedOnce) {
    std::set<std::string> used;
    for (const Literal& literal : ProgramLiterals(false)) {
        if (literal.file != "src/scene/fixed_lines.cpp") used.insert(literal.text);
    }
    std::set<std::string_view> seen;
    for (std::string_view line : FixedLines()) {
        EXPECT_TRUE(used.contains(std::string(line))) << "\"" << line << "\" is listed but no code shows it";
        EXPECT_TRUE(seen.insert(line).second) << "\"" << line << "\" is listed twice";
    }
}

TEST(FixedLinesTest, JapaneseScriptIsKanaAndKanjiOnly) {
    struct Case {
        const char* text;
        bool japanese;
    };
    const Case cases[] = {
        {"スイッチ", true},       {"ひらがな", true},      {"漢字", true},       {"ｶﾀｶﾅ", true},
        {"々", true},             {"You got the Key!", false}, {"……。", false}, {"「」『』（）！？", false},
        {"Tap で", true},         {"", false},             {"\xE3\x81", false},  {"caf\xC3\xA9", false},
        {"Would you like？", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HoldsJapaneseScript(c.text), c.japanese) << c.text;
}

}  // namespace
}  // namespace kuroha
