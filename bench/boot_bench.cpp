// The boot, headless: from an empty engine to the first frame of the scene "Game", through the
// home scene with the seven shipped content packages and the built-in resources of this build
// folder (the game scene names their pictures), and the package loading on its own over a fixture
// set of about the shipped sizes (tables, pictures, templates, music), made once per run in a
// temporary folder. The one second the home scene waits before the switch is game time: the
// fixed frame time makes it 60 frames, and this measures what those frames cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_components.h"
#include "boot/boot_components.h"
#include "boot/boot_folders.h"
#include "boot/content_package_manager.h"
#include "effects/effect_components.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_device.h"
#include "platform/template_loader.h"
#include "scene/scene_components.h"
#include "unit/platform/zip_writer_test_util.h"

namespace {

const std::vector<std::string> kPackages = {"ab_kuroha_text", "ab_kuroha_sprite", "ab_kuroha_item", "ab_kuroha_gimmick",
                                            "ab_kuroha_room", "ab_kuroha_spare", "ab_kuroha_bgm"};

std::string Numbered(const char* stem, int i) { return std::string(stem) + std::to_string(1000 + i).substr(1); }

std::string SmallTemplate(const std::string& name) {
    return "{\"name\": \"" + name + "\", \"children\": [{\"name\": \"Bg\", \"rect\": {}, \"components\": "
           "[{\"type\": \"Image\", \"color\": [1, 1, 1, 1]}]}]}";
}

// Entries per package: 7 tables, 120 pictures, 60 item views, 16 puzzle views, 24 rooms, 40 spare
// views, 6 music tracks.
test_util::ZipWriter FixturePackage(const std::string& name) {
    test_util::ZipWriter zip;
    auto addTemplates = [&](const char* stem, int count) {
        for (int i = 0; i < count; ++i) zip.Add(Numbered(stem, i) + ".json", SmallTemplate(Numbered(stem, i)));
    };
    if (name == "ab_kuroha_text") {
        for (int i = 0; i < 7; ++i) zip.Add(Numbered("Table", i) + ".tsv", std::string(12000, 'a') + "\n");
    } else if (name == "ab_kuroha_sprite") {
        for (int i = 0; i < 120; ++i) zip.Add(Numbered("kuroha_pic", i) + ".png", test_util::MakePng(64, 64));
    } else if (name == "ab_kuroha_item") {
        addTemplates("kuroha_item", 60);
    } else if (name == "ab_kuroha_gimmick") {
        addTemplates("kuroha_gimmick", 16);
    } else if (name == "ab_kuroha_room") {
        addTemplates("kuroha_room", 24);
    } else if (name == "ab_kuroha_spare") {
        addTemplates("kuroha_spare", 40);
    } else {
        for (int i = 0; i < 6; ++i) zip.Add(Numbered("kuroha_bgm", i) + ".ogg", std::vector<std::uint8_t>(300000, 0x4F));
    }
    return zip;
}

// The content folder of the run, written on first use.
const test_util::TempFolder& Content() {
    static test_util::TempFolder folder;
    static const bool written = [] {
        for (const std::string& name : kPackages) {
            test_util::WriteBytes(folder.File("Android/" + name), FixturePackage(name).Finish());
        }
        return true;
    }();
    (void)written;
    return folder;
}

void PrepareProcess() {
    // BOOT_BENCH_LOG=1 shows the log, for finding out why a run did not reach the game scene.
    engine::Log::SetStderrEnabled(std::getenv("BOOT_BENCH_LOG") != nullptr);
    // Everything the game scene's template names, as the program registers it: without the
    // audio, effect and scene components the boot timed a game scene that failed to load.
    engine::RegisterBuiltinComponents();
    kuroha::RegisterBootComponents();
    kuroha::RegisterAudioComponents();
    kuroha::RegisterEffectComponents();
    kuroha::RegisterSceneComponents();
    engine::InstallPrefs(engine::Prefs());
    kuroha::BootFolders::SetContentFolder(Content().Path());
}

void BM_LoadSevenPackages(benchmark::State& state) {
    PrepareProcess();
    for (auto _ : state) {
        for (const std::string& name : kPackages) {
            benchmark::DoNotOptimize(engine::GetPackageRegistry().LoadFromFile(Content().Path() + "/Android/" + name));
        }
        state.PauseTiming();
        engine::GetPackageRegistry().UnloadAll(true);
        state.ResumeTiming();
    }
    state.counters["packages"] = static_cast<double>(kPackages.size());
}
BENCHMARK(BM_LoadSevenPackages)->Unit(benchmark::kMillisecond);

void BM_BootToFirstGameFrame(benchmark::State& state) {
    PrepareProcess();
    // The built-in resources as the build lays them out beside the program: the two scenes and the
    // pictures drawn from the repository's sources (the game scene names some of them).
    const std::filesystem::path build = std::filesystem::path(engine::ProgramFolder()).parent_path().parent_path();
    engine::Resources resources((build / "resources").string());
    engine::GetResources().SetRoot((build / "resources").string());
    // The shipped packages: the game scene names their pictures (the fixture's stand-ins would
    // leave it unbuilt).
    kuroha::BootFolders::SetContentFolder((build / "content").string());
    std::uint64_t frames = 0;
    for (auto _ : state) {
        auto engine = std::make_unique<engine::Engine>();
        engine->SetSceneBuilder(
            [&resources](std::string_view name, engine::Node& root) { return kuroha::BuildGameScene(resources, name, root); });
        engine->LoadSceneNow("Home");
        while (engine->SceneName() != "Game" && engine->FrameCount() < 600) engine->Step();
        engine->Step();  // the game scene's first frame
        frames = engine->FrameCount();
        if (engine->SceneName() != "Game") {
            state.SkipWithError("the boot did not reach the game scene");
            break;
        }

        state.PauseTiming();
        engine.reset();
        QX2::ContentPackageManager::ResetForTests();
        engine::GetPackageRegistry().UnloadAll(true);
        engine::TemplateLoader::ForgetParsedLayouts();  // a first start parses every layout
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BootToFirstGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace
