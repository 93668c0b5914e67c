// The game scene on the shipped content, headless: one room move (the layout built from its
// template, its content refreshed, the switch shown), the full save that follows a move, one
// frame of game logic standing in the first room, one touch dispatched end to end, and one
// redraw of a full item list. Needs the content built into this build folder
// (<build>/content/Android and <build>/resources); without it the
// benchmarks report an error instead of a figure.
#include <benchmark/benchmark.h>

#include "game_scene_bench.h"

#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio_components.h"
#include "boot/boot_components.h"
#include "boot/content_package_manager.h"
#include "data/dictionary_extensions.h"
#include "data/save_data_json.h"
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
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/gesture_input.h"
#include "platform/ui_button.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/room_manager.h"
#include "scene/scene_components.h"
#include "scene/touch_event.h"

namespace {

using Game = bench::BenchGame;

Game& TheGame() {
    static Game game = bench::StartGameInFirstRoom("kuroha_game_bench", "English");
    return game;
}

// Runs frames until the move under way is done (a main move finishes 0.1 s after it began).
void FinishMove(Game& game) {
    for (int i = 0; i < 30 && kuroha::GameProbe(*game.manager).IsMoveUnderWay(); ++i) game.engine->Step();
}

void BM_RoomMove(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.manager->SetAutoSave(false);
    bool forth = true;
    for (auto _ : state) {
        game.manager->MoveMainRoom(forth ? "bg_game01_02" : "bg_game01_01");
        FinishMove(game);
        forth = !forth;
    }
    game.manager->SetAutoSave(true);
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

namespace {

// A spot in front of every other in the first room: a free event, a locked one, a spent one and
// an object action (which ends the touch, so the spots behind are not tried and no popup opens).
engine::Vec2 AddBenchSpot(Game& game) {
    constexpr engine::Vec2 at{0.0f, 1.0f};
    engine::Node* area = game.engine->Find("Rooms/bg_game01_01/bg_game01_01/EventArea");
    if (!area) return {};
    if (!area->FindChild("BenchSpot")) {
        engine::Node* spot = area->CreateChild("BenchSpot");
        spot->SetRect(engine::RectTransform{});
        auto* events = spot->AddComponent<kuroha::TouchEvent>();
        kuroha::EventItem locked;
        locked.eventType = kuroha::EventType::DISPLAY_MESSAGE;
        locked.eventId = "ke901";
        locked.eventLockIdList = {"ke902", "ac001"};
        kuroha::EventItem spent = locked;
        spent.eventId = "keop1";
        kuroha::EventItem action;
        action.eventType = kuroha::EventType::OBJECT_ACTION;
        action.eventId = "ac999";
        events->eventItemList = {kuroha::EventItem{}, locked, spent, action};
        for (const char* name : {"Object", "TouchPoint"}) {
            engine::Node* node = spot->CreateChild(name);
            node->SetLayer("MainRoom");
            node->SetPosition({at.x, at.y, -5.0f});
        }
        spot->FindChild("TouchPoint")->AddComponent<engine::BoxCollider2D>();
    }
    return engine::Camera::Main()->WorldToScreen({at.x, at.y, 0.0f});
}

void Touch(Game& game, engine::Vec2 screen) {
    engine::GestureInfo info;
    info.screenPosition = screen;
    game.manager->OnGestureDown(info);
    game.manager->OnGestureUp(info);
}

// One touch on a spot end to end: tap effect, hit test, the spot's events, and the save after
// the touch with the record written to its file.
void BM_TouchDispatchWithSave(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    const engine::Vec2 screen = AddBenchSpot(game);
    game.manager->SetAutoSave(true);
    for (auto _ : state) Touch(game, screen);
    if (kuroha::GameProbe(*game.manager).RunningActions().size() != 1) state.SkipWithError("the touch did not reach the bench spot");
}
BENCHMARK(BM_TouchDispatchWithSave)->Unit(benchmark::kMicrosecond);

// The same touch with the save's work but not its disk write: the dictionaries serialized and
// the record turned into its save text.
void BM_TouchDispatchWithoutDiskWrite(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    const engine::Vec2 screen = AddBenchSpot(game);
    game.manager->SetAutoSave(false);
    for (auto _ : state) {
        Touch(game, screen);
        // What SaveProcess does before the disk: the flags serialised and the record written out.
        const kuroha::SaveData& record = kuroha::GameProbe(*game.manager).Progress();
        benchmark::DoNotOptimize(kuroha::DictionaryExtensions::SaveDict(record.gameBoolDatas));
        benchmark::DoNotOptimize(kuroha::SaveJson<kuroha::SaveData>::Write(record));
    }
    game.manager->SetAutoSave(true);
}
BENCHMARK(BM_TouchDispatchWithoutDiskWrite)->Unit(benchmark::kMicrosecond);

// A redraw of the whole item list holding 20 kinds (icons from the sprite package).
void BM_ItemListRefresh20(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    kuroha::SaveData full = kuroha::GameProbe(*game.manager).Progress();
    const std::vector<kuroha::KeyItem> kept = full.itemDatas;
    full.itemDatas.clear();
    for (int i = 0; i < kuroha::GameManager::kItemSlotCount; ++i) {
        const std::string id = "item0" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        full.itemDatas.push_back(kuroha::KeyItem{id, id, "", "", "", "", 1 + i % 3, std::nullopt, std::nullopt});
    }
    game.manager->ReplaceProgress(full);
    const kuroha::KeyItem* last = &kuroha::GameProbe(*game.manager).HeldItems().back();
    for (auto _ : state) benchmark::DoNotOptimize(game.manager->RefreshItemListDisplay(true, false, last));
    kuroha::SaveData restored = kuroha::GameProbe(*game.manager).Progress();
    restored.itemDatas = kept;
    game.manager->ReplaceProgress(restored);
    game.manager->RefreshItemListDisplay(true, false, nullptr);
}
BENCHMARK(BM_ItemListRefresh20)->Unit(benchmark::kMicrosecond);

}  // namespace
