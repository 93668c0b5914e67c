// The app shell on the shipped content, headless: opening the hint dialog with its 24 stages, and
// opening the menu's log page with 50 log entries (the menu opened, its log texts and colours
// refreshed, the page slid in), each with the frame that follows. The save that the hint and menu
// buttons write is measured with and without AutoSave, so the dialog's own work shows apart from
// the disk. Needs the content built into this build folder (<build>/content/Android and
// <build>/resources); without it the benchmarks report an error instead of a figure.
#include <benchmark/benchmark.h>

#include "game_scene_bench.h"

#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio_components.h"
#include "boot/boot_components.h"
#include "boot/content_package_manager.h"
#include "data/saver.h"
#include "effects/effect_components.h"
#include "narrative/select_hint_controller.h"
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_device.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/scene_components.h"
#include "shell/menu_controller.h"

namespace {

using Game = bench::BenchGame;

Game& TheGame() {
    static Game game = bench::StartGameInFirstRoom("kuroha_shell_bench", "Japanese");
    return game;
}

// Opens the hint dialog (24 rows built at load, as in play) and runs the frame after it; the
// closing is not timed.
void BM_OpenHintDialog24(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    kuroha::SelectHintController* list = game.manager->HintList();
    if (kuroha::GameProbe(*game.manager).Progress().hintDatas.size() != 24 || !list || list->hintButtonList.size() != 24) {
        state.SkipWithError("the hint dialog does not hold 24 stages");
        return;
    }
    game.manager->SetAutoSave(state.range(0) != 0);
    for (auto _ : state) {
        game.manager->ButtonClickForHint();
        game.engine->Step();
        state.PauseTiming();
        game.manager->ButtonClickForHintClose();
        game.engine->Step();
        state.ResumeTiming();
    }
    game.manager->SetAutoSave(true);
}
BENCHMARK(BM_OpenHintDialog24)->ArgName("autosave")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opens the menu and its log page holding 50 entries of every colour, and runs the frame after it;
// going back and closing are not timed.
void BM_OpenLogPage50(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    kuroha::SaveData full = kuroha::GameProbe(*game.manager).Progress();
    const std::vector<kuroha::LogItem> kept = full.logDatas;
    std::vector<kuroha::LogItem>& log = full.logDatas;
    log.clear();
    for (int i = 0; i < 50; ++i) {
        kuroha::LogItem item;
        item.logType = i % 6;
        item.logText = "古い棚の引き出しに小さな鍵が入っていた。 A small key lay in the drawer " + std::to_string(i);
        log.push_back(item);
    }
    game.manager->ReplaceProgress(full);
    game.manager->InitializeLogViewList();
    kuroha::MenuController* menu = game.manager->Menu();
    if (!menu || menu->logViewList.size() != 50) {
        state.SkipWithError("the log page does not hold 50 lines");
        return;
    }
    // Once untimed: the log page must really open with the lines' texts.
    game.manager->ButtonClickForMenu();
    game.manager->ButtonClickForLog();
    engine::Node* last = menu->logViewList.back().Get();
    engine::Node* lastText = last ? last->Find("MessageText") : nullptr;
    engine::Text* text = lastText ? lastText->GetComponent<engine::Text>() : nullptr;
    if (!menu->LogListViewIsActive() || !text || text->text != log.back().logText) {
        state.SkipWithError("the log page did not open with its lines");
        return;
    }
    menu->ButtonClickForBack();
    game.manager->ButtonClickForMenuClose();
    game.engine->RunFrames(10);
    game.manager->SetAutoSave(state.range(0) != 0);
    for (auto _ : state) {
        game.manager->ButtonClickForMenu();
        game.manager->ButtonClickForLog();
        game.engine->Step();
        state.PauseTiming();
        menu->ButtonClickForBack();
        game.manager->ButtonClickForMenuClose();
        game.engine->RunFrames(10);  // the log page's delayed scroll reset runs out
        state.ResumeTiming();
    }
    game.manager->SetAutoSave(true);
    kuroha::SaveData restored = kuroha::GameProbe(*game.manager).Progress();
    restored.logDatas = kept;
    game.manager->ReplaceProgress(restored);
    game.manager->InitializeLogViewList();
}
BENCHMARK(BM_OpenLogPage50)->ArgName("autosave")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
