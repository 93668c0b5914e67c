// Point queries against the 2D world: the touch dispatch asks one per tap on the room layer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics2d.h"

namespace {

using engine::BoxCollider2D;
using engine::Engine;
using engine::Node;

// 500 boxes spread over the design frame (7.5 x 13.34 world units) in five views of 100 spots,
// alternating between two layers, a few of them turned; a tap hits a handful.
void BuildRoom(Engine& engine, int colliders) {
    const char* layers[] = {"MainRoom", "SubRoom"};
    for (int view = 0; view < 5; ++view) {
        Node* v = engine.CreateNode("view" + std::to_string(view));
        v->SetLocalPosition({0, 0, static_cast<float>(view)});
        for (int i = view * colliders / 5; i < (view + 1) * colliders / 5; ++i) {
            Node* spot = v->CreateChild("spot" + std::to_string(i));
            spot->SetLayer(layers[i % 2]);
            spot->SetLocalPosition({-3.5f + 0.37f * static_cast<float>(i % 20), -6.5f + 0.52f * static_cast<float>(i / 20), 0});
            spot->SetLocalRotation(static_cast<float>((i % 7) * 15));
            auto* box = spot->AddComponent<BoxCollider2D>();
            box->size = {0.9f, 0.9f};
        }
    }
}

void BM_OverlapPoint500(benchmark::State& state) {
    Engine engine;
    BuildRoom(engine, 500);
    std::vector<BoxCollider2D*> hits;
    std::size_t found = 0;
    float x = 0;
    for (auto _ : state) {
        found += engine::Physics2D::OverlapPoint({x, 0.3f}, "MainRoom", 5, hits);
        benchmark::DoNotOptimize(hits.data());
        x = x > 3.0f ? -3.0f : x + 0.01f;
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapPoint500);

// The same with a fresh result list per query (the allocating form).
void BM_OverlapPoint500Allocating(benchmark::State& state) {
    Engine engine;
    BuildRoom(engine, 500);
    for (auto _ : state) {
        auto hits = engine::Physics2D::OverlapPoint({0.1f, 0.3f}, "MainRoom", 5);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_OverlapPoint500Allocating);

// Worst case: 500 boxes of one depth stacked under the point, so every hit needs its hierarchy
// position for the draw order.
void BM_OverlapPoint500StackedSameDepth(benchmark::State& state) {
    Engine engine;
    Node* view = engine.CreateNode("view");
    for (int i = 0; i < 500; ++i) view->CreateChild("spot" + std::to_string(i))->AddComponent<BoxCollider2D>();
    std::vector<BoxCollider2D*> hits;
    for (auto _ : state) {
        engine::Physics2D::OverlapPoint({0, 0}, "Default", 5, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_OverlapPoint500StackedSameDepth);

}  // namespace
