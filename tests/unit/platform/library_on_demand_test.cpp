#include "platform/library_on_demand.h"

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"

namespace engine {
namespace {

const OnDemandLibrary kC{"libc.so.6", "Test: the C library", "nothing runs", "half of it runs"};

using Length = std::size_t (*)(const char*);

// Opening a library finds every function asked for, or fails with exactly one log line that names
// the library, why, and what the game does without it (the first function missing, not each).
TEST(LibraryOnDemand, OpensWithEveryFunctionOrSaysInOneLineWhatIsMissing) {
    struct Case {
        const char* what;
        OnDemandLibrary library;
        std::vector<const char*> functions;
        bool opens;
        std::string logLine;  // the start of the one line expected; empty: no line
    };
    const Case cases[] = {
        {"every function there", kC, {"strlen", "strcmp"}, true, ""},
        {"no such library",
         {"libkuroha-no-such-library.so.1", "Test: the mixer", "the game runs mute", "never said"},
         {"strlen"},
         false,
         "Test: the mixer libkuroha-no-such-library.so.1 could not be loaded ("},
        {"one function missing", kC, {"strlen", "kuroha_no_such_function"}, false,
         "Test: the C library libc.so.6 lacks kuroha_no_such_function; half of it runs"},
        {"two missing: the first is named", kC, {"kuroha_first_missing", "strlen", "kuroha_second_missing"}, false,
         "Test: the C library libc.so.6 lacks kuroha_first_missing; half of it runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::vector<Length> found(c.functions.size(), nullptr);
        const bool opened = OpenOnDemandLibrary(c.library, [&](LibrarySymbols& symbols) {
            for (std::size_t i = 0; i < c.functions.size(); ++i) symbols.Find(c.functions[i], found[i]);
        });
        EXPECT_EQ(opened, c.opens);
        if (c.logLine.empty()) {
            EXPECT_TRUE(log.Lines().empty()) << log.Joined();
            ASSERT_NE(found[0], nullptr);
            EXPECT_EQ(found[0]("kuroha"), 6u);  // the real function, called through the pointer
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
            EXPECT_EQ(log.Joined().rfind(c.logLine, 0), 0u) << log.Joined();
        }
    }
}

// The messages of a library that cannot be opened end with what the game does without it.
TEST(LibraryOnDemand, AMissingLibrarySaysWhatTheGameDoesWithoutIt) {
    LogCapture log;
    const OnDemandLibrary missing{"libkuroha-no-such-library.so.1", "Audio: the mixer library", "the game runs mute",
                                  "the game runs mute"};
    EXPECT_FALSE(OpenOnDemandLibrary(missing, [](LibrarySymbols&) {}));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Joined();
    EXPECT_NE(line.find("); the game runs mute"), std::string::npos) << line;
}

}  // namespace
}  // namespace engine
