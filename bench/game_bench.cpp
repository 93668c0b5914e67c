// The game scene on the shipped content, headless: one room move (the layout built from its
// template, its content refreshed, the switch shown), the full save that follows a move, and one
// frame of game logic standing in the first room. Needs the content built into this build folder
// (<build>/content/Android and <build>/resources); without it the
// benchmarks report an error instead of a figure.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio_components.h"
#include "boot/boot_components.h"
#include "boot/content_package_manager.h"
#include "data/saver.h"
#include "effects/effect_components.h"
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_device.h"
#include "platform/ui_button.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"
#include "scene/scene_components.h"

namespace {

const char* const kPackages[] = {"ab_kuroha_text", "ab_kuroha_sprite", "ab_kuroha_item", "ab_kuroha_gimmick",
                                 "ab_kuroha_room", "ab_kuroha_spare", "ab_kuroha_bgm"};

// The game scene once per run, continued in the first room with every first-visit message
// already seen, so moves and frames measure the rooms and not the popups.
struct Game {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Resources> resources;
    kuroha::GameManager* manager = nullptr;
    kuroha::RoomManager* rooms = nullptr;
    std::string error;
};

Game& TheGame() {
    static Game game = [] {
        Game g;
        engine::Log::SetStderrEnabled(false);
        const std::filesystem::path build = std::filesystem::path(engine::ProgramFolder()).parent_path().parent_path();
        const std::string packages = (build / "content" / "Android").string();
        const std::string data = (std::filesystem::temp_directory_path() / "kuroha_game_bench").string();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::InstallPrefs(engine::Prefs());
        kuroha::Saver::SetPersistentDataPath(data);
        engine::Device::SetLanguageName("English");
        engine::RegisterBuiltinComponents();
        kuroha::RegisterBootComponents();
        kuroha::RegisterAudioComponents();
        kuroha::RegisterEffectComponents();
        kuroha::RegisterSceneComponents();
        g.engine = std::make_unique<engine::Engine>();
        g.resources = std::make_unique<engine::Resources>((build / "resources").string());
        engine::GetResources().SetRoot((build / "resources").string());
        QX2::ContentPackageManager::Initialize("file://" + packages + "/");
        for (const char* name : kPackages) {
            if (!engine::GetPackageRegistry().LoadFromFile(packages + "/" + name)) {
                g.error = "the content packages are not built in " + packages;
                return g;
            }
        }
        engine::Resources* resources = g.resources.get();
        g.engine->SetSceneBuilder([resources](std::string_view name, engine::Node& root) {
            return kuroha::BuildGameScene(*resources, name, root);
        });
        if (!g.engine->LoadSceneNow("Game")) {
            g.error = "the scene Game cannot be built";
            return g;
        }
        g.engine->Step();
        g.manager = kuroha::GameManager::FindInstance();
        g.rooms = kuroha::RoomManager::FindInstance();
        if (!g.manager || !g.rooms) {
            g.error = "the game scene did not start";
            return g;
        }
        for (const char* flag : {"keop1", "ke006", "keM01", "keM02"}) g.manager->SetFlag(flag, true);
        g.manager->ButtonClickForContinue();
        g.engine->RunFrames(120);
        return g;
    }();
    return game;
}

// Runs frames until the move under way is done (a main move finishes 0.1 s after it began).
void FinishMove(Game& game) {
    for (int i = 0; i < 30 && game.manager->fadeAnimation; ++i) game.engine->Step();
}

void BM_RoomMove(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.manager->AutoSave = false;
    bool forth = true;
    for (auto _ : state) {
        game.manager->MoveMainRoom(forth ? "bg_game01_02" : "bg_game01_01");
        FinishMove(game);
        forth = !forth;
    }
    game.manager->AutoSave = true;
    if (game.rooms->CurrentRoomItem.roomId != "bg_game01_01") {
        game.manager->MoveMainRoom("bg_game01_01");
        FinishMove(game);
    }
}
BENCHMARK(BM_RoomMove)->Unit(benchmark::kMillisecond);

// The save point after a move: both dictionaries serialized, the record written atomically.
void BM_SaveAfterMove(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.manager->SaveRoomManagerItem();
    for (auto _ : state) game.manager->SaveProcess(false);
}
BENCHMARK(BM_SaveAfterMove)->Unit(benchmark::kMillisecond);

// One frame of game logic in the first room (no drawing).
void BM_FrameInFirstRoom(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : state) game.engine->Step();
}
BENCHMARK(BM_FrameInFirstRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
