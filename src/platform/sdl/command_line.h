#pragma once
// The command line of the desktop front end. Parsing is separate from SDL so that it can be tested
// and so that a bad option is refused before any window or sound device is opened.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/window_size.h"  // ParseSize: --size takes a size as recordings write it
#include "platform/result.h"

namespace engine {

struct FrontEndOptions {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    std::string dataDir;     // empty: SDL's per-user folder
    std::string contentDir;  // empty: the built content beside the executable
    std::string language;    // "ja", "en" or empty (from the preferred locales)
    int width = 0;           // 0: the default size of the mode
    int height = 0;
    std::string scriptFile;
    std::string screenshotFile;
    int frames = -1;  // -1: not given
    bool noDraw = false;  // headless only: skip drawing the frames (screenshots still draw)
    bool fullRedraw = false;  // draw every frame in full, even one equal to the last
    std::string settingsFile;  // empty: settings.json in the data folder, when there is one
    std::string nextVideo;     // "earned", "closed", "none" or empty (videos play normally)
    std::string recordFile;    // empty: no recording of the session
    // The random-touch soak (soak.h): -1 when not asked for; its seed (a fresh one from the clock
    // when not given) and the file its replayable script goes to (empty: kuroha-soak-SEED.txt).
    long monkeyEvents = -1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string monkeyScript;
};

// Parses argv (argv[0] excluded). The error text is one line naming the bad option or value.
// Files named by --script and folders named by --content / --data-dir are checked to exist
// (--data-dir may be missing: it is created later); --screenshot names a file to write.
Result<FrontEndOptions> ParseCommandLine(const std::vector<std::string_view>& args);

// The text of --help.
std::string UsageText();

}  // namespace engine
