/*
 * Feeds argument lists to the packer's command line parser and checks what comes back, either
 * filled PackOptions or one exact error text. Name lists such as the known sprites are read from
 * files during parsing, so the first test writes one to a temporary folder beforehand, and an
 * unreadable list is itself a parse error.
 */
#include "packer/command_line.h"

#include <gtest/gtest.h>

#include "unit/platform/zip_writer_test_util.h"

namespace kuroha::packer {
namespace {

TEST(CommandLineTest, ReadsAPackCommand) {
    test_util::TempFolder folder;
    std::string sprites = folder.File("known_sprites.txt");
    // The list holds a comment line, a blank line, leading spaces and a trailing space with a
    // carriage return. Just two clean names must come out of it.
    ASSERT_TRUE(test_util::WriteBytes(sprites, test_util::Bytes("# names\nkuroha_bg_top\n\n  Sprites/bt_sound_on \r\n")));
    engine::Result<PackOptions> options = ParseCommandLine(
        {"--package", "ab_kuroha_room", "--out", "out/ab_kuroha_room", "--known-sprites", sprites, "--source-root", "/src",
         "a.json", "b.json"});
    ASSERT_TRUE(options) << options.ErrorText();
    EXPECT_EQ(options->packageName, "ab_kuroha_room");
    EXPECT_EQ(options->outPath, "out/ab_kuroha_room");
    EXPECT_EQ(options->sourceRoot, "/src");
    EXPECT_EQ(options->files, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(options->known.sprites, (std::set<std::string, std::less<>>{"Sprites/bt_sound_on", "kuroha_bg_top"}));
    EXPECT_TRUE(options->known.clips.empty());
}

TEST(CommandLineTest, PackageMayBeEmptyButACheckMayNot) {
    // Both command lines name no files. Packing accepts that, while a check with nothing to check
    // is refused.
    EXPECT_TRUE(ParseCommandLine({"--package", "ab_kuroha_item", "--out", "ab_kuroha_item"}));
    EXPECT_FALSE(ParseCommandLine({"--check"}));
}

TEST(CommandLineTest, RefusesIncompleteCommands) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // An option at the end of the line has no value to take, and packing needs both --package and
    // --out, so one of them alone gives the same error as neither.
    const Case cases[] = {
        {{"a.json"}, "--package and --out are both needed (or --check)"},
        {{"--package", "ab_x", "a.json"}, "--package and --out are both needed (or --check)"},
        {{"--check", "--out", "x", "a.json"}, "--check writes nothing; leave out --package and --out"},
        {{"--check"}, "no files given"},
        {{"--check", "--known-clips"}, "--known-clips needs a value"},
        {{"--check", "--known-clips", "/nonexistent/clips.txt", "a.json"}, "/nonexistent/clips.txt: cannot be read"},
        {{"--check", "--zip-level", "9", "a.json"}, "unknown option --zip-level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        engine::Result<PackOptions> options = ParseCommandLine(c.args);
        ASSERT_FALSE(options);
        EXPECT_EQ(options.ErrorText(), c.error);
    }
}

}  // namespace
}  // namespace kuroha::packer
