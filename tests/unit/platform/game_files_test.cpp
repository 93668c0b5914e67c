#include "platform/game_files.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "unit/platform/zip_writer_test_util.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A prefix with the program in games/ and, depending on the case, the game's files beside it (a
// build folder), in share/kuroha (an installed copy), in both, or nowhere.
TEST(GameFilesTest, AreFoundBesideTheProgramFirstThenInTheInstalledDataFolder) {
    struct Case {
        const char* name;
        bool beside;
        bool installed;
        std::optional<const char*> expected;  // relative to the prefix
    };
    const Case kCases[] = {
        {"build folder", true, false, "games"},
        {"installed copy", false, true, "share/kuroha"},
        {"both: the build folder wins", true, true, "games"},
        {"neither", false, false, std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test_util::TempFolder prefix;
        const fs::path root(prefix.Path());
        fs::create_directories(root / "games");
        if (c.beside) fs::create_directories(root / "games/resources");
        if (c.installed) fs::create_directories(root / "share/kuroha/resources");
        const auto found = FindGameFiles(root / "games", "../share/kuroha");
        if (!c.expected) {
            EXPECT_FALSE(found.has_value()) << found->string();
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, root / *c.expected);
        }
    }
}

// A content folder alone is no game files folder: the resources hold the first scene.
TEST(GameFilesTest, NeedTheResourcesFolderNotJustContent) {
    test_util::TempFolder prefix;
    const fs::path root(prefix.Path());
    fs::create_directories(root / "share/kuroha/content/Android");
    EXPECT_FALSE(FindGameFiles(root / "games", "../share/kuroha").has_value());
}

TEST(GameFilesTest, CandidatesAreTheProgramFolderAndTheNormalisedDataFolder) {
    const auto candidates = GameFilesCandidates("/opt/kuroha/games", "../share/kuroha");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], fs::path("/opt/kuroha/games"));
    EXPECT_EQ(candidates[1], fs::path("/opt/kuroha/share/kuroha"));
}

// A test program runs from the build tree, beside no resources of its own: the running lookup
// still answers a folder (the program's), so every later lookup fails by name instead of crashing.
TEST(GameFilesTest, TheRunningProgramAlwaysGetsAFolder) {
    const fs::path program = RunningProgramFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(fs::exists(program));
    EXPECT_FALSE(RunningGameFilesFolder().empty());
    EXPECT_NE(RunningGameFilesCandidatesText().find(program.string()), std::string::npos);
}

}  // namespace
}  // namespace engine
