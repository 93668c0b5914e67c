// The interface refresh the front end runs every frame before hit tests and drawing
// (UpdateCanvases): canvas fitting plus every layout group of a scene shaped like the game's.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_layout.h"

namespace {

using engine::Engine;
using engine::GridConstraint;
using engine::GridLayout;
using engine::Node;
using engine::VerticalLayout;

// Four screen canvases; the item list (one row of 20 slots, 4 children each); a hint list of 40
// rows (5 children each) in a fitted vertical layout; 1000 plain room nodes beside them.
Node* BuildScene(Engine& engine) {
    Node* eye = engine.CreateNode("MainCamera");
    eye->SetLocalPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->isMain = true;
    const char* canvases[] = {"UI", "PopupCanvas", "WindowCanvas", "DialogCanvas"};
    Node* first = nullptr;
    for (const char* name : canvases) {
        Node* canvas = engine.CreateNode(name);
        canvas->AddComponent<engine::Canvas>();
        if (!first) first = canvas;
    }
    Node* content = first->CreateChild("Content");
    content->SetRect({{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 120}});
    auto* grid = content->AddComponent<GridLayout>();
    grid->cellSize = {120, 120};
    grid->spacing = {10, 0};
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->fitWidthToChildren = true;
    for (int i = 0; i < 20; ++i) {
        Node* slot = content->CreateChild("Slot" + std::to_string(i));
        slot->Rect();
        for (const char* part : {"Image", "Text", "Frame", "BackgroundImage"}) slot->CreateChild(part)->AddComponent<engine::Image>();
    }
    Node* list = engine.Find("WindowCanvas")->CreateChild("Content");
    list->SetRect({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* stack = list->AddComponent<VerticalLayout>();
    stack->spacing = 8;
    stack->controlChildWidth = true;
    stack->fitHeightToChildren = true;
    for (int i = 0; i < 40; ++i) {
        Node* row = list->CreateChild("Row" + std::to_string(i));
        row->Rect().sizeDelta = {700, 140};
        for (int k = 0; k < 5; ++k) row->CreateChild("Part")->AddComponent<engine::Image>();
    }
    Node* rooms = engine.CreateNode("Rooms");
    for (int i = 0; i < 1000; ++i) rooms->CreateChild("Spot" + std::to_string(i));
    return list;
}

// A settled interface: nothing changes between frames, so nothing is written.
void BM_UpdateCanvasesSettled(benchmark::State& state) {
    Engine engine;
    BuildScene(engine);
    UpdateCanvases(engine);
    for (auto _ : state) UpdateCanvases(engine);
}
BENCHMARK(BM_UpdateCanvasesSettled);

// One row of the hint list shown or hidden every frame: the list re-stacks and refits.
void BM_UpdateCanvasesOneRowToggled(benchmark::State& state) {
    Engine engine;
    Node* list = BuildScene(engine);
    UpdateCanvases(engine);
    bool shown = true;
    for (auto _ : state) {
        shown = !shown;
        list->Child(3)->SetActive(shown);
        UpdateCanvases(engine);
    }
}
BENCHMARK(BM_UpdateCanvasesOneRowToggled);

}  // namespace
