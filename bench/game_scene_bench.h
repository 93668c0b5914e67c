#pragma once
// The game scene on the shipped content for benchmarks, headless: built once per program, continued
// in the first room with every first-visit message already seen, so what is timed is the room and
// not the popups. Needs the content built into this build folder (<build>/content/Android and
// <build>/resources); without it `error` says so and the benchmarks report it instead of a figure.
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
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/room_manager.h"
#include "scene/scene_components.h"

namespace bench {

struct BenchGame {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Resources> resources;
    kuroha::GameManager* manager = nullptr;
    kuroha::RoomManager* rooms = nullptr;
    std::string error;  // empty when the scene is in play
};

// Builds the scene with its saves in the temporary folder dataName, in language ("Japanese",
// "English"), and runs two seconds of play after Continue.
inline BenchGame StartGameInFirstRoom(const char* dataName, const char* language) {
    static const char* const kPackages[] = {"ab_kuroha_text", "ab_kuroha_sprite", "ab_kuroha_item", "ab_kuroha_gimmick",
                                            "ab_kuroha_room", "ab_kuroha_spare", "ab_kuroha_bgm"};
    BenchGame g;
    engine::Log::SetStderrEnabled(false);
    const std::filesystem::path build = std::filesystem::path(engine::ProgramFolder()).parent_path().parent_path();
    const std::string packages = (build / "content" / "Android").string();
    const std::string data = (std::filesystem::temp_directory_path() / dataName).string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::InstallPrefs(engine::Prefs());
    kuroha::Saver::SetPersistentDataPath(data);
    engine::Device::SetLanguageName(language);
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
    if (!g.manager || !g.rooms || !kuroha::GameProbe(*g.manager).HasProgress()) {
        g.error = "the game scene did not start";
        return g;
    }
    for (const char* flag : {"keop1", "ke006", "keM01", "keM02"}) g.manager->SetFlag(flag, true);
    g.manager->ButtonClickForContinue();
    g.engine->RunFrames(120);
    return g;
}

}  // namespace bench
