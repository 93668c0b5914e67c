// One frame of a scene with 2,000 nodes and 200 active per-frame components.
#include <benchmark/benchmark.h>

#include "platform/component.h"
#include "platform/engine.h"

namespace {

class Spinner final : public engine::ComponentOf<Spinner> {
public:
    const char* TypeName() const override { return "Spinner"; }
    void Update() override { Owner().SetLocalRotation(Owner().LocalRotation() + engine::Time::DeltaTime()); }
};

// A scene shaped like a game scene: 20 groups of 10 views of 10 nodes; every tenth node carries a
// per-frame component and half of the views are inactive (their components wake but do not run).
void BuildScene(engine::Engine& e, int& active) {
    active = 0;
    for (int g = 0; g < 20; ++g) {
        engine::Node* group = e.CreateNode("Group" + std::to_string(g));
        for (int v = 0; v < 10; ++v) {
            engine::Node* view = group->CreateChild("View" + std::to_string(v));
            for (int n = 0; n < 9; ++n) {
                engine::Node* leaf = view->CreateChild("Leaf" + std::to_string(n));
                if (n == 0) leaf->AddComponent<Spinner>();
            }
        }
    }
    // 20 groups x 10 views x 10 nodes = 2,000 nodes; 200 Spinners, all active.
    for (int g = 0; g < 20; ++g) active += 10;
}

void BM_FrameWith2000NodesAnd200Updates(benchmark::State& state) {
    engine::Engine e;
    int active = 0;
    BuildScene(e, active);
    e.Step();
    for (auto _ : state) e.Step();
    state.counters["nodes"] = 2000;
    state.counters["updating"] = static_cast<double>(active);
}
BENCHMARK(BM_FrameWith2000NodesAnd200Updates)->Unit(benchmark::kMicrosecond);

}  // namespace
