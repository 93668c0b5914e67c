#include "platform/sdl/command_line.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The arguments are views, not copies, so the strings behind them must live through the call; the
// tests pass literals or local strings.
Result<FrontEndOptions> Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLine, ReadsEveryOption) {
    // The content folder and the script must exist, since the parser refuses missing ones. The
    // source tree and its CMakeLists.txt are at hand wherever the tests were built.
    const std::string source = KUROHA_SOURCE_DIR;
    const std::string script = source + "/CMakeLists.txt";
    // Mixes both ways to give a value: "--size=1080x2400" in one argument and "--lang ja" in two.
    auto parsed = Parse({"--headless", "--data-dir", "/tmp/kuroha-data", "--content", source, "--lang", "ja",
                         "--size=1080x2400", "--script", script, "--screenshot", "out.png", "--frames", "12", "--no-draw"});
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    const FrontEndOptions& o = *parsed;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/kuroha-data");
    EXPECT_EQ(o.contentDir, source);
    EXPECT_EQ(o.language, "ja");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    EXPECT_EQ(o.scriptFile, script);
    EXPECT_EQ(o.screenshotFile, "out.png");
    EXPECT_EQ(o.frames, 12);
    EXPECT_TRUE(o.noDraw);
}

TEST(CommandLine, DefaultsLeaveChoicesToTheFrontEnd) {
    auto parsed = Parse({});
    ASSERT_TRUE(parsed.Ok());
    EXPECT_FALSE(parsed->headless);
    // A width of 0 means that no size was given, which cannot clash with a real one because sizes
    // of zero are refused. Frames use -1 in the same way, as negative counts are refused.
    EXPECT_EQ(parsed->width, 0);
    EXPECT_EQ(parsed->frames, -1);
    EXPECT_TRUE(parsed->language.empty());
    EXPECT_FALSE(parsed->noDraw);  // headless runs draw every frame unless told not to
}

TEST(CommandLine, RefusesBadInputWithOneLineNamingIt) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        const char* mentions;
    };
    // The first cases are wrong on their own; the later ones are mostly options that are valid
    // alone but refused in this combination, such as --no-draw without --headless.
    const Case kCases[] = {
        {"unknown option", {"--fly"}, "unknown option --fly"},
        {"missing value", {"--size"}, "--size needs a value"},
        {"bad size", {"--size", "750"}, "--size must be WxH"},
        {"zero size", {"--size", "0x10"}, "--size must be WxH"},
        {"bad language", {"--lang", "fr"}, "--lang must be ja or en"},
        {"negative frames", {"--frames", "-3"}, "--frames must be a whole number"},
        {"missing script", {"--script", "/no/such/script.txt"}, "--script /no/such/script.txt: no such file"},
        {"missing content", {"--content", "/no/such/folder"}, "--content /no/such/folder: no such folder"},
        {"value on a switch", {"--headless=yes"}, "--headless takes no value"},
        {"no drawing in a window", {"--no-draw"}, "--no-draw needs --headless"},
        {"soak in a window", {"--monkey", "10"}, "--monkey needs --headless"},
        {"soak of no events", {"--headless", "--monkey", "0"}, "--monkey must be a whole number of events of 1 or more"},
        {"soak with a script", {"--headless", "--monkey", "10", "--frames", "3"}, "--monkey runs on its own"},
        {"soak while recording", {"--headless", "--monkey", "10", "--record", "r.txt"}, "--monkey runs on its own"},
        {"seed without a soak", {"--headless", "--seed", "3"}, "--seed and --monkey-script need --monkey"},
        {"negative seed", {"--headless", "--monkey", "10", "--seed", "-1"}, "--seed must be a whole number"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto parsed = Parse(c.args);
        ASSERT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.ErrorText().find(c.mentions), std::string::npos) << parsed.ErrorText();
        EXPECT_EQ(parsed.ErrorText().find('\n'), std::string::npos);
    }
}

TEST(CommandLine, TheSoakTakesItsEventsSeedAndScriptFile) {
    // This seed is 2^64 - 1, the largest unsigned 64-bit value; reading it as a signed number
    // would overflow.
    auto parsed = Parse({"--headless", "--no-draw", "--monkey", "3000", "--seed", "18446744073709551615",
                         "--monkey-script", "soak.txt"});
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    EXPECT_EQ(parsed->monkeyEvents, 3000);
    // A separate flag tells whether a seed was given, because even the largest value is a valid
    // seed and could not double as "none".
    EXPECT_TRUE(parsed->seedGiven);
    EXPECT_EQ(parsed->seed, 18446744073709551615ull);
    EXPECT_EQ(parsed->monkeyScript, "soak.txt");
    auto plain = Parse({"--headless"});
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(plain->monkeyEvents, -1);
    EXPECT_FALSE(plain->seedGiven);
}

TEST(CommandLine, NextVideoTakesAnOutcomeForEveryProviderOrPerProvider) {
    for (const char* value : {"earned", "closed", "none", "hintA=none", "hintA=none,hintB=earned"}) {
        SCOPED_TRACE(value);
        auto parsed = Parse({"--next-video", value});
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
        // The value is checked while parsing but kept as the text that was typed.
        EXPECT_EQ(parsed->nextVideo, value);
    }
    // In order: an unknown outcome, a provider without an outcome, an empty outcome, an empty
    // provider, and a trailing comma that leaves an empty entry.
    for (const char* value : {"later", "hintA", "hintA=", "=none", "hintA=none,"}) {
        SCOPED_TRACE(value);
        auto parsed = Parse({"--next-video", value});
        ASSERT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.ErrorText().find("--next-video must be"), std::string::npos) << parsed.ErrorText();
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--help", "--version", "--headless", "--data-dir", "--content", "--lang", "--size",
                               "--script", "--screenshot", "--frames", "--no-draw", "--full-redraw"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace engine
