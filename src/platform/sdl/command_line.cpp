#include "platform/sdl/command_line.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/adverts.h"

namespace engine {

namespace {

// Gives messages a common start and a closing pointer to the help, so callers pass just the middle
// part, without a full stop.
Error Fail(std::string text) { return Error{"kuroha: " + std::move(text) + " (see --help)"}; }

bool IsDirectory(const std::string& path) {
    // The error_code overload does not throw; a path that cannot be examined, or an empty one,
    // simply counts as no folder.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    // from_chars needs no terminating NUL, which suits a view into a longer argument. It stops at
    // the first character that does not fit, so 12x leaves end at the x and is refused, as are an
    // empty text, a leading plus or blank, and a number too large for int.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Applies one option that takes a value; the error text names the option.
std::optional<Error> ApplyValue(FrontEndOptions& o, std::string_view name, const std::string& value) {
    if (name == "--data-dir") {
        if (value.empty()) return Fail("--data-dir needs a folder");
        // A folder that does not exist yet is accepted; only an existing path of another kind is
        // refused. This differs from --content, which must already be there.
        if (std::error_code ec; std::filesystem::exists(value, ec) && !IsDirectory(value)) {
            return Fail("--data-dir " + value + " is not a folder");
        }
        o.dataDir = value;
    } else if (name == "--content") {
        if (!IsDirectory(value)) return Fail("--content " + value + ": no such folder");
        o.contentDir = value;
    } else if (name == "--lang") {
        if (value != "ja" && value != "en") return Fail("--lang must be ja or en, not \"" + value + "\"");
        o.language = value;
    } else if (name == "--size") {
        // Goes through ParseSize, so width and height are set together or not at all.
        auto size = ParseSize(value);
        if (!size) return Fail("--size must be WxH in pixels (for example 750x1334), not \"" + value + "\"");
        o.width = size->first;
        o.height = size->second;
    } else if (name == "--script") {
        if (!IsRegularFile(value)) return Fail("--script " + value + ": no such file");
        o.scriptFile = value;
    } else if (name == "--screenshot") {
        if (value.empty()) return Fail("--screenshot needs a file name");
        o.screenshotFile = value;
    } else if (name == "--frames") {
        // Zero is a valid count here, whereas --monkey below asks for at least 1.
        auto frames = ParseCount(value);
        if (!frames) return Fail("--frames must be a whole number of frames, not \"" + value + "\"");
        o.frames = *frames;
    } else if (name == "--settings") {
        if (!IsRegularFile(value)) return Fail("--settings " + value + ": no such file");
        o.settingsFile = value;
    } else if (name == "--record") {
        if (value.empty()) return Fail("--record needs a file name");
        o.recordFile = value;
    } else if (name == "--monkey") {
        auto events = ParseCount(value);
        if (!events || *events < 1) return Fail("--monkey must be a whole number of events of 1 or more, not \"" + value + "\"");
        o.monkeyEvents = *events;
    } else if (name == "--seed") {
        std::uint64_t seed = 0;
        // Parsed as an unsigned 64-bit number, for which from_chars accepts no minus sign, so -1
        // is refused rather than wrapped round to a huge seed.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (value.empty() || ec != std::errc{} || end != value.data() + value.size()) {
            return Fail("--seed must be a whole number of 0 or more, not \"" + value + "\"");
        }
        o.seed = seed;
        // Zero is a valid seed, so the value alone cannot show whether one was given; the check
        // against --monkey relies on this flag.
        o.seedGiven = true;
    } else if (name == "--monkey-script") {
        if (value.empty()) return Fail("--monkey-script needs a file name");
        o.monkeyScript = value;
    } else if (name == "--next-video") {
        // The parse serves as a check here: its result is dropped and the text itself is stored.
        if (!ParseVideoOutcomeChoices(value)) {
            return Fail("--next-video must be earned, closed, none or PROVIDER=OUTCOME[,...], not \"" + value + "\"");
        }
        o.nextVideo = value;
    } else {
        // Reached when TakesValue knows a name that has no branch above.
        return Fail("unknown option " + std::string(name));
    }
    return std::nullopt;
}

bool TakesValue(std::string_view name) {
    // Must list the same names as the branches of ApplyValue. An option added there but not here
    // is reported as unknown before ApplyValue is called.
    return name == "--data-dir" || name == "--content" || name == "--lang" || name == "--size" ||
           name == "--script" || name == "--screenshot" || name == "--frames" || name == "--settings" ||
           name == "--next-video" || name == "--record" || name == "--monkey" || name == "--seed" ||
           name == "--monkey-script";
}

}  // namespace

Result<FrontEndOptions> ParseCommandLine(const std::vector<std::string_view>& args) {
    FrontEndOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string> value;
        if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = std::string(arg.substr(eq + 1));
        }
        if (name == "--help" || name == "-h") {
            o.showHelp = true;
        } else if (name == "--version") {
            o.showVersion = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--no-draw") {
            o.noDraw = true;
        } else if (name == "--full-redraw") {
            o.fullRedraw = true;
        } else if (TakesValue(name)) {
            if (!value) {
                if (i + 1 >= args.size()) return Fail(std::string(name) + " needs a value");
                value = std::string(args[++i]);
            }
            if (auto error = ApplyValue(o, name, *value)) return *error;
            continue;
        } else {
            return Fail("unknown option " + std::string(arg));
        }
        if (value) return Fail(std::string(name) + " takes no value");
    }
    if (o.noDraw && !o.headless) return Fail("--no-draw needs --headless");
    if (o.monkeyEvents < 0 && (o.seedGiven || !o.monkeyScript.empty())) return Fail("--seed and --monkey-script need --monkey");
    if (o.monkeyEvents >= 0) {
        if (!o.headless) return Fail("--monkey needs --headless");
        if (!o.scriptFile.empty() || !o.recordFile.empty() || o.frames >= 0) {
            return Fail("--monkey runs on its own: not with --script, --record or --frames");
        }
    }
    return o;
}

std::string UsageText() {
    return "Usage: kuroha [options]\n"
           "\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --headless          no window, no sound device: draw every frame off-screen (for CI and scripts)\n"
           "  --no-draw           with --headless: skip drawing the frames, for raw speed (screenshots still draw)\n"
           "  --full-redraw       draw every frame in full, even one equal to the last frame drawn\n"
           "  --data-dir DIR      per-user data folder (default: the system's per-user app folder)\n"
           "  --content DIR       read-only content folder (default: the content installed with the program)\n"
           "  --lang ja|en        language of the texts (default: from the system's preferred locales)\n"
           "  --size WxH          window or off-screen frame size in pixels\n"
           "                      (default: a portrait window at 90% of the display height; 750x1334 headless)\n"
           "  --script FILE       run an automation script at 1/60 s per frame, then exit\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot FILE   write a PNG of the screen after the script or the frames\n"
           "  --record FILE       record the session (every touch, key and size change, by frame) as a\n"
           "                      script that --headless --script FILE replays exactly; play runs at 1/60 s\n"
           "                      per frame while recording\n"
           "  --monkey N          with --headless: the random-touch soak, N random touches, drags and back\n"
           "                      keys with the game's invariants checked after each; its events are\n"
           "                      written as a script that --headless --script replays (exit 1 on a failure)\n"
           "  --seed S            the soak's seed (default: a fresh one, printed)\n"
           "  --monkey-script FILE  where the soak's script goes (default: kuroha-soak-SEED.txt)\n"
           "  --settings FILE     the app's settings (store, mail and advert identifiers; default:\n"
           "                      settings.json in the data folder; every setting is empty without one)\n"
           "  --next-video earned|closed|none|PROVIDER=OUTCOME[,PROVIDER=OUTCOME...]\n"
           "                      how the first rewarded video ends: watched to the end, closed early, or\n"
           "                      no video available; for every provider, or per provider (hintA, hintB,\n"
           "                      hintC, endingA, endingB), e.g. hintA=none,hintB=earned\n"
           "\n"
           "Exit status: 0 done, 1 an expectation of the script failed, 2 bad command line or start-up failure.\n";
}

}  // namespace engine
