// Puzzles: opening a shipped puzzle view (building its template under a live parent, the restore
// of a half-done input from the preferences store, and its first frame) and one operation on a
// button with its check and the save of the input. The preferences store is the memory one, so
// the figures are the puzzle's own work; BM_OperationWithPrefsFile adds the write of the real
// preferences file that every operation ends with.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "data/content_tables.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "platform/result.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/ui_button.h"
#include "puzzles/gimmick_catalogue.h"
#include "puzzles/puzzle_components.h"
#include "scene/scene_components.h"

namespace {

std::string ViewText(int number) {
    std::ifstream in(std::string(KUROHA_SOURCE_DIR) + "/content/templates/generated/gimmick/" + kuroha::GimmickId(number) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The puzzles' symbols and answers are the game's gimmicks table; read once.
void LoadGimmicks() {
    static const bool loaded = [] {
        std::ifstream in(std::string(KUROHA_SOURCE_DIR) + "/content/tables/gimmicks.tsv", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        kuroha::GimmickItems::Load(text.str());
        return true;
    }();
    (void)loaded;
}

engine::TemplateLoader& Loader() {
    static engine::TemplateLoader loader = [] {
        // The shipped puzzle views use the scene's components too (a text in the player's language).
        engine::RegisterBuiltinComponents();
        kuroha::RegisterSceneComponents();
        engine::TemplateOptions options;
        options.sprites = [](std::string_view name) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = std::string(name);
            return sprite;
        };
        options.allowMissingSprites = true;
        return engine::TemplateLoader(options);
    }();
    return loader;
}

// The view's first button, or none with the benchmark reported as failed (a view that did not load,
// or one without a button where the first child should hold it).
engine::Button* FirstButton(benchmark::State& state, const engine::Result<engine::Node*>& view) {
    if (!view) {
        state.SkipWithError(("puzzle view did not load: " + view.ErrorText()).c_str());
        return nullptr;
    }
    engine::Node* first = (*view)->Child(0);
    engine::Button* button = first ? first->GetComponent<engine::Button>() : nullptr;
    if (!button) state.SkipWithError("puzzle view has no button as its first child");
    return button;
}

// Puzzle number as the argument: 002 (five dials), 007 (23 switches, the largest), 016 (pictures).
void BM_OpenPuzzle(benchmark::State& state) {
    LoadGimmicks();
    const int number = static_cast<int>(state.range(0));
    engine::InstallPrefs(engine::Prefs());
    const kuroha::GimmickEntry& entry = kuroha::GimmickCatalogue(number);
    if (entry.kind == kuroha::GimmickKind::Switches) {
        engine::PrefsArrays::SetBoolArray(engine::GetPrefs(), kuroha::GimmickSaveKey(number),
                                          std::vector<bool>(entry.answerSwitches.size(), true));
    } else {
        engine::PrefsArrays::SetIntArray(engine::GetPrefs(), kuroha::GimmickSaveKey(number),
                                         std::vector<std::int32_t>(static_cast<std::size_t>(entry.buttons), 1));
    }
    const std::string text = ViewText(number);
    engine::Engine engine;
    engine::Node* container = engine.CreateNode("Gimmicks");
    for (auto _ : state) {
        auto view = Loader().InstantiateText(text, *container, kuroha::GimmickId(number));
        engine.Step();
        state.PauseTiming();
        // A view that fails to load would time the failure: report it and stop.
        if (!view) {
            state.SkipWithError(("puzzle view did not load: " + view.ErrorText()).c_str());
            break;
        }
        (*view)->Destroy();
        engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPuzzle)->Arg(2)->Arg(7)->Arg(16)->Unit(benchmark::kMicrosecond);

// One click on the first button: read, advance, show, check, save.
void BM_OneOperation(benchmark::State& state) {
    LoadGimmicks();
    const int number = static_cast<int>(state.range(0));
    engine::InstallPrefs(engine::Prefs());
    engine::Engine engine;
    engine::Node* container = engine.CreateNode("Gimmicks");
    auto view = Loader().InstantiateText(ViewText(number), *container, kuroha::GimmickId(number));
    engine.Step();
    engine::Button* button = FirstButton(state, view);
    if (!button) return;
    // The answer's first button, clicked on and on, never completes the answer (the others stay at 0).
    for (auto _ : state) button->Click();
}
BENCHMARK(BM_OneOperation)->Arg(2)->Arg(7)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_OperationWithPrefsFile(benchmark::State& state) {
    LoadGimmicks();
    const std::string folder = (std::filesystem::temp_directory_path() / ("kuroha_bench_prefs_" + std::to_string(::getpid()))).string();
    engine::InstallPrefs(engine::Prefs::Open(folder));
    engine::Engine engine;
    engine::Node* container = engine.CreateNode("Gimmicks");
    auto view = Loader().InstantiateText(ViewText(2), *container, kuroha::GimmickId(2));
    engine.Step();
    if (engine::Button* button = FirstButton(state, view)) {
        for (auto _ : state) button->Click();
    }
    engine::InstallPrefs(engine::Prefs());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OperationWithPrefsFile)->Unit(benchmark::kMicrosecond);

}  // namespace
