// A 300-node template from JSON: parsing the text, building the detached tree from the parsed JSON
// (the part that should stay under 1 ms), and building it under a live parent where every
// component wakes. Node::Clone of the same tree is measured for comparison.
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"

namespace {

using Json = nlohmann::json;

constexpr int kRows = 20;
constexpr int kCellsPerRow = 13;  // 1 root + 20 rows + 20 x 13 cells + 19 labels = 300 nodes

// Shaped like a view of the game: a canvas whose rows each hold a layout of image buttons, every
// button pointing at its row's first cell; most rows also carry a text label.
Json MakeTemplate() {
    Json children = Json::array();
    for (int r = 0; r < kRows; ++r) {
        Json cells = Json::array();
        for (int c = 0; c < kCellsPerRow; ++c) {
            cells.push_back({{"name", "Cell" + std::to_string(c)},
                             {"rect", {{"size", {120, 120}}}},
                             {"components",
                              {{{"type", "Image"}, {"sprite", "icon_" + std::to_string(c % 8)}, {"color", {1, 1, 1, 1}}},
                               {{"type", "Button"}, {"targetGraphic", "../Cell0"}},
                               {{"type", "BoxCollider2D"}, {"size", {1.2, 1.2}}}}}});
        }
        if (r > 0) {
            cells.push_back({{"name", "Label"},
                             {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"size", {0, 40}}}},
                             {"components", {{{"type", "Text"}, {"text", "行 " + std::to_string(r)}, {"fontSize", 24},
                                              {"alignment", "MiddleLeft"}}}}});
        }
        children.push_back({{"name", "Row" + std::to_string(r)},
                            {"rect", {{"position", {0, -130 * r}}, {"size", {700, 120}}}},
                            {"components", {{{"type", "HorizontalLayout"}, {"spacing", 10}}}},
                            {"children", cells}});
    }
    return {{"name", "Panel"},
            {"layer", "UI"},
            {"rect", {{"size", {750, 1334}}}},
            {"components", {{{"type", "Canvas"}, {"sortingOrder", 5}}}},
            {"children", children}};
}

engine::TemplateOptions BenchOptions() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites = [] {
        std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> m;
        for (int i = 0; i < 8; ++i) {
            auto s = std::make_shared<engine::Sprite>();
            s->name = "icon_" + std::to_string(i);
            m.emplace(s->name, s);
        }
        return m;
    }();
    engine::RegisterBuiltinComponents();
    engine::TemplateOptions options;
    options.sprites = [](std::string_view name) -> std::shared_ptr<engine::Sprite> {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : it->second;
    };
    return options;
}

int CountNodes(const engine::Node& root) {
    int count = 0;
    root.ForEachInTree([&](const engine::Node&) { ++count; });
    return count;
}

void BM_ParseTemplateText(benchmark::State& state) {
    std::string text = MakeTemplate().dump();
    engine::TemplateLoader loader(BenchOptions());
    for (auto _ : state) {
        auto parsed = loader.Parse(text, "panel");
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseTemplateText)->Unit(benchmark::kMicrosecond);

// Build only: the finished tree is freed with the clock stopped.
void BM_BuildParsedTemplate(benchmark::State& state) {
    Json tree = MakeTemplate();
    engine::TemplateLoader loader(BenchOptions());
    int nodes = 0;
    for (auto _ : state) {
        auto built = loader.Build(tree, "panel");
        state.PauseTiming();
        if (!built) {
            state.SkipWithError(built.ErrorText().c_str());
            break;
        }
        nodes = CountNodes(**built);
        built->reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_BuildParsedTemplate)->Unit(benchmark::kMicrosecond);

// Build, attach under a live parent (every component wakes and enables); destroy not timed.
void BM_InstantiateUnderLiveParent(benchmark::State& state) {
    Json tree = MakeTemplate();
    engine::TemplateLoader loader(BenchOptions());
    engine::Engine engine;
    engine::Node* container = engine.CreateNode("Container");
    for (auto _ : state) {
        auto node = loader.Instantiate(tree, *container, "panel");
        state.PauseTiming();
        if (!node) {
            state.SkipWithError(node.ErrorText().c_str());
            break;
        }
        (*node)->Destroy();
        engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateUnderLiveParent)->Unit(benchmark::kMicrosecond);

void BM_CloneBuiltTree(benchmark::State& state) {
    engine::TemplateLoader loader(BenchOptions());
    auto built = loader.Build(MakeTemplate(), "panel");
    if (!built) {
        state.SkipWithError(built.ErrorText().c_str());
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<engine::Node> copy = (*built)->Clone();
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneBuiltTree)->Unit(benchmark::kMicrosecond);

}  // namespace
