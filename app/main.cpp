// kuroha: the desktop program. Reads the command line, sets up the folders, the language and the
// engine, opens the front end (window or headless) and then plays, runs a script or a number of
// frames. Exit status: 0 done, 1 a script expectation failed, 2 bad command line or start-up failure.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/saver.h"
#include "demo_components.h"
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sdl/automation_driver.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/folder_scenes.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/sdl_device.h"
#include "platform/version.h"

namespace app {

namespace {

constexpr int kExitFailedExpectation = 1;
constexpr int kExitStartFailure = 2;

int StartFailure(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return kExitStartFailure;
}

std::string LanguageName(const engine::FrontEndOptions& options) {
    if (options.language == "ja") return "Japanese";
    if (options.language == "en") return "English";
    return engine::PreferredLanguageName();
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

// The scene builder over the content folder and the first scene, started now.
bool StartScenes(engine::Engine& engine, engine::FolderScenes& scenes) {
    engine.SetSceneBuilder([&scenes](std::string_view name, engine::Node& root) { return scenes.Build(name, root); });
    const std::string first = scenes.FirstScene();
    if (first.empty()) {
        engine::Log::Info("Scene: [" + scenes.Folder() + "] no scenes to show (looked in " + scenes.Folder() + "/scenes)");
        return true;
    }
    return engine.LoadSceneNow(first);
}

int Play(engine::FrontEnd& frontEnd, engine::Engine& engine, const engine::FrontEndOptions& options,
         const std::optional<engine::AutomationScript>& script, const engine::AutomationCommands& commands,
         const engine::LogCapture& log) {
    int status = 0;
    if (script) {
        engine::FrontEndAutomationContext context(frontEnd, engine, log);
        if (auto failure = engine::RunAutomationScript(*script, context, commands)) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            status = kExitFailedExpectation;
        }
    } else if (options.frames >= 0 || frontEnd.IsHeadless()) {
        // A headless run without a script or a frame count draws one frame.
        const int frames = options.frames >= 0 ? options.frames : 1;
        for (int i = 0; i < frames && !engine.QuitRequested(); ++i) frontEnd.RunFrame();
    } else {
        frontEnd.RunUntilQuit();
    }
    if (!options.screenshotFile.empty() && !frontEnd.SaveScreenshot(options.screenshotFile) && status == 0) {
        status = kExitStartFailure;
    }
    return status;
}

int Run(const engine::FrontEndOptions& options, const engine::LogCapture& log) {
    engine::Device::SetLanguageName(LanguageName(options));
    engine::Device::SetAppVersion(kuroha::platform::kAppVersion);

    std::string dataDir = options.dataDir.empty() ? engine::PerUserDataFolder() : options.dataDir;
    if (dataDir.empty() || !engine::EnsureDirectory(dataDir)) {
        return StartFailure("kuroha: the data folder " + dataDir + " cannot be created");
    }
    const std::string contentDir = options.contentDir.empty() ? engine::ProgramFolder() + "content" : options.contentDir;
    engine::InstallPrefs(engine::Prefs::Open(dataDir));
    kuroha::Saver::SetPersistentDataPath(dataDir);

    engine::RegisterBuiltinComponents();
    RegisterDemoComponents();
    engine::AutomationCommands commands;
    engine::RegisterBuiltinAutomationCommands(commands);
    auto script = LoadScript(options.scriptFile, commands);
    if (!script) return StartFailure(script.ErrorText());

    engine::Engine engine;
    engine::FrontEndConfig config;
    config.headless = options.headless;
    config.size = {static_cast<float>(options.width), static_cast<float>(options.height)};
    config.japanese = engine::Device::LanguageName() == "Japanese";
    auto frontEnd = engine::FrontEnd::Create(config, engine);
    if (!frontEnd) return StartFailure(frontEnd.ErrorText());

    engine::Log::Info("kuroha " + std::string(kuroha::platform::kAppVersion) + ": language " + engine::Device::LanguageName() +
                      ", data folder " + dataDir + ", content folder " + contentDir);
    engine::FolderScenes scenes(contentDir);
    if (!StartScenes(engine, scenes)) return StartFailure("kuroha: the first scene of " + contentDir + " cannot be built");
    return Play(**frontEnd, engine, options, *script, commands, log);
}

}  // namespace

}  // namespace app

int main(int argc, char** argv) {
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
