// kuroha: the desktop program. Reads the command line, sets up the folders, the language and the
// engine, opens the front end (window or headless) and then plays, runs a script or a number of
// frames. Exit status: 0 done, 1 a script expectation failed, 2 bad command line or start-up failure.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "audio/audio_components.h"
#include "automation/automation_driver.h"
#include "automation/session_recorder.h"
#include "automation/soak.h"
#include "boot/boot_components.h"
#include "boot/boot_folders.h"
#include "data/saver.h"
#include "data_folder_notice.h"
#include "demo_components.h"
#include "effects/effect_components.h"
#include "platform/adverts.h"
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/game_files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/folder_scenes.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/front_end_automation.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/web_page.h"
#include "platform/version.h"
#include "scene/automation/automation_game_commands.h"
#include "scene/automation/soak_game.h"
#include "scene/scene_components.h"
#include "shell/app_links.h"
#include "shell/settings_page.h"

namespace app {

namespace {

constexpr int kExitFailedExpectation = 1;
constexpr int kExitStartFailure = 2;

int StartFailure(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return kExitStartFailure;
}

// --lang first, then the language a replayed recording was made in, then the system's.
std::string LanguageName(const engine::FrontEndOptions& options, const std::optional<engine::SessionHeader>& session) {
    if (options.language == "ja") return "Japanese";
    if (options.language == "en") return "English";
    if (session) return session->languageName;
    return engine::PreferredLanguageName();
}

// Without --content the game plays the content that was built or installed with it: beside the
// program in a build folder, in the prefix's data folder for an installed copy. A copy whose files
// are not there cannot start; the line names the places looked in.
std::optional<std::string> MissingGameFiles(const std::string& contentDir) {
    std::error_code ec;
    if (engine::FindRunningGameFiles() && std::filesystem::is_directory(std::filesystem::path(contentDir) / "Android", ec)) {
        return std::nullopt;
    }
    return "kuroha: the game's files are missing: no resources/ and content/Android/ in " +
           engine::RunningGameFilesCandidatesText() + " (name a content folder with --content)";
}

// The script, checked whole before anything opens; nothing when there is none.
engine::Result<std::optional<engine::AutomationScript>> LoadScript(const std::string& file,
                                                                   const engine::AutomationCommands& commands) {
    if (file.empty()) return std::optional<engine::AutomationScript>{};
    auto text = engine::ReadFile(file);
    if (!text) return engine::Error{"kuroha: --script " + file + ": cannot be read"};
    auto script = engine::ParseAutomationScript(*text, file, commands);
    if (!script) return engine::Error{script.ErrorText()};
    return std::optional<engine::AutomationScript>(std::move(*script));
}

// The scene builder and the first scene, started now. A content folder with a "scenes" folder is
// development or fixture content; otherwise it holds the game's packages and the game boots from
// its built-in scene "Home".
bool StartScenes(engine::Engine& engine, engine::FolderScenes& scenes) {
    if (scenes.SceneNames().empty()) {
        engine.SetSceneBuilder([](std::string_view name, engine::Node& root) {
            return kuroha::BuildGameScene(engine::GetResources(), name, root);
        });
        return engine.LoadSceneNow("Home");
    }
    engine.SetSceneBuilder([&scenes](std::string_view name, engine::Node& root) { return scenes.Build(name, root); });
    return engine.LoadSceneNow(scenes.FirstScene());
}

// The random-touch soak of --monkey: its script is written line by line (flushed, so a crash
// keeps the input up to it), its summary goes to standard output, a failure also to standard error.
int Soak(engine::FrontEnd& frontEnd, engine::Engine& engine, const engine::FrontEndOptions& options,
         const engine::LogCapture& log) {
    engine::SoakOptions soak;
    soak.events = options.monkeyEvents;
    soak.seed = options.seedGiven ? options.seed
                                  : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const std::string file =
        options.monkeyScript.empty() ? "kuroha-soak-" + std::to_string(soak.seed) + ".txt" : options.monkeyScript;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return StartFailure("kuroha: --monkey-script " + file + ": cannot be written");
    std::printf("soak: seed %llu, %ld events, script %s\n", static_cast<unsigned long long>(soak.seed), soak.events,
                file.c_str());
    std::fflush(stdout);
    engine::FrontEndAutomationContext context(frontEnd, engine, log);
    kuroha::GameSoakSubject subject;
    const engine::SoakResult result =
        engine::RunSoak(context, subject, soak, engine::Device::LanguageName(), [out](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
            std::fflush(out);
        });
    std::fclose(out);
    const std::string summary = engine::SoakSummary(soak, result, file);
    std::printf("%s\n", summary.c_str());
    if (result.failure) std::fprintf(stderr, "%s\n", summary.c_str());
    return result.failure ? kExitFailedExpectation : 0;
}

int Play(engine::FrontEnd& frontEnd, engine::Engine& engine, const engine::FrontEndOptions& options,
         const std::optional<engine::AutomationScript>& script, const engine::AutomationCommands& commands,
         const engine::LogCapture& log) {
    int status = 0;
    if (options.monkeyEvents >= 0) {
        status = Soak(frontEnd, engine, options, log);
    } else if (script) {
        engine::FrontEndAutomationContext context(frontEnd, engine, log);
        const std::optional<std::string> failure = engine::RunAutomationScript(*script, context, commands);
        if (failure) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            status = kExitFailedExpectation;
        }
        engine::ReportScriptResultToPage(failure);
    } else if (options.frames >= 0 || frontEnd.IsHeadless()) {
        // A headless run without a script or a frame count runs one frame.
        frontEnd.RunFrameCount(options.frames >= 0 ? options.frames : 1);
    } else {
        frontEnd.RunUntilQuit();
    }
    if (!options.screenshotFile.empty() && !frontEnd.SaveScreenshot(options.screenshotFile) && status == 0) {
        status = kExitStartFailure;
    }
    return status;
}

// The recorder of --record, hearing the front end's input from now on; nullptr without one.
engine::Result<std::unique_ptr<engine::SessionRecorder>> StartRecording(const engine::FrontEndOptions& options,
                                                                        engine::FrontEnd& frontEnd) {
    if (options.recordFile.empty()) return std::unique_ptr<engine::SessionRecorder>{};
    auto recorder = engine::SessionRecorder::OpenFile(options.recordFile, engine::Device::LanguageName(), frontEnd.ScreenSize());
    if (!recorder) return engine::Error{recorder.ErrorText()};
    frontEnd.SetRecorder(recorder->get());
    engine::Log::Info("Recording the session into " + options.recordFile);
    return std::move(*recorder);
}

// The game's name in both its scripts, as the window system shows it.
constexpr const char* kWindowTitle = "黒羽寺 Kuroha-ji";

int Run(const engine::FrontEndOptions& givenOptions, const engine::LogCapture& log) {
    engine::AutomationCommands commands;
    engine::RegisterFrontEndAutomationCommands(commands);
    kuroha::RegisterGameAutomationCommands(commands);
    kuroha::RegisterSoakAutomationCommands(commands);
    auto script = LoadScript(givenOptions.scriptFile, commands);
    if (!script) return StartFailure(script.ErrorText());
    // A recorded session replays in the language and at the size it was recorded with, unless the
    // command line says otherwise (its session line then fails, naming both).
    const std::optional<engine::SessionHeader> session =
        *script ? engine::FindSessionHeader(**script) : std::optional<engine::SessionHeader>{};
    engine::FrontEndOptions options = givenOptions;
    if (session && options.width == 0) {
        options.width = session->width;
        options.height = session->height;
    }
    engine::Device::SetLanguageName(LanguageName(options, session));
    engine::Device::SetAppVersion(kuroha::platform::kAppVersion);

    std::string dataDir = options.dataDir.empty() ? engine::PerUserDataFolder() : options.dataDir;
    if (dataDir.empty()) return StartFailure("kuroha: the system gives no per-user data folder; name one with --data-dir");
    // A folder that cannot be made or written is told on screen once the front end is up; the
    // game still plays.
    engine::EnsureDirectory(dataDir);
    const std::string contentDir =
        options.contentDir.empty() ? (engine::RunningGameFilesFolder() / "content").string() : options.contentDir;
    if (options.contentDir.empty()) {
        if (auto missing = MissingGameFiles(contentDir)) return StartFailure(*missing);
    }
    engine::KeepWrittenFilesInPageStorage();
    engine::InstallPrefs(engine::Prefs::Open(dataDir));
    // The player's text size holds from the first frame (the home scene as well).
    kuroha::ApplyStoredTextSize();
    kuroha::Saver::SetPersistentDataPath(dataDir);
    kuroha::BootFolders::SetContentFolder(contentDir);
    kuroha::BootFolders::SetDataFolder(dataDir);
    bool adTestMode = false;
    AppProperty::SetSettings(kuroha::LoadSettingsFile(
        options.settingsFile.empty() ? dataDir + "/settings.json" : options.settingsFile, &adTestMode));
    AppProperty::SetAdTestMode(adTestMode);
    if (auto choices = engine::ParseVideoOutcomeChoices(options.nextVideo)) engine::Adverts::ApplyVideoOutcomeChoices(*choices);

    engine::RegisterBuiltinComponents();
    RegisterDemoComponents();
    kuroha::RegisterBootComponents();
    kuroha::RegisterAudioComponents();
    kuroha::RegisterEffectComponents();
    kuroha::RegisterSceneComponents();

    engine::Engine engine;
    engine::FrontEndConfig config;
    config.headless = options.headless;
    config.title = kWindowTitle;
    config.draw = !options.noDraw;
    config.fullRedraw = options.fullRedraw;
    config.size = {static_cast<float>(options.width), static_cast<float>(options.height)};
    config.japanese = engine::Device::LanguageName() == "Japanese";
    config.fixedFrameTime = !options.recordFile.empty();
    auto frontEnd = engine::FrontEnd::Create(config, engine);
    if (!frontEnd) return StartFailure(frontEnd.ErrorText());
    auto recorder = StartRecording(options, **frontEnd);
    if (!recorder) return StartFailure(recorder.ErrorText());

    engine::Log::Info("kuroha " + std::string(kuroha::platform::kAppVersion) + ": language " + engine::Device::LanguageName() +
                      ", data folder " + dataDir + ", content folder " + contentDir);
    BeginDataFolderWatch(**frontEnd, dataDir);
    engine::FolderScenes scenes(contentDir);
    if (!StartScenes(engine, scenes)) {
        EndDataFolderWatch();
        if (*recorder) (*frontEnd)->SetRecorder(nullptr);
        return StartFailure("kuroha: the first scene of " + contentDir + " cannot be built");
    }
    const int status = Play(**frontEnd, engine, options, *script, commands, log);
    if (*recorder) {
        (*recorder)->Finish((*frontEnd)->FramesRun());
        (*frontEnd)->SetRecorder(nullptr);
    }
    EndDataFolderWatch();
    return status;
}

}  // namespace

}  // namespace app

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Picture-sized blocks (a frame, a decoded picture, a large text block) come from and go back to
    // the system directly: by default the allocator raises this bound after the first such block
    // is freed, and the freed pictures of every room then stayed in the process for good. Smaller
    // blocks (the stretched copies made while drawing) stay in the heap, where they are quick.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    engine::LogCapture log;  // automation's expect-log sees every line from here on
    std::vector<std::string_view> args(argv + 1, argv + argc);
    auto options = engine::ParseCommandLine(args);
    if (!options) {
        std::fprintf(stderr, "%s\n", options.ErrorText().c_str());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(engine::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->showVersion) {
        std::printf("kuroha %s\n", kuroha::platform::kAppVersion);
        return 0;
    }
    return app::Run(*options, log);
}
