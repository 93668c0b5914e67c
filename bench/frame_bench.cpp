// One headless frame at 750 x 1334 (engine step and software drawing) with 150 world sprites (a
// full-screen background and 149 objects with transparent edges) and 20 texts on a canvas, with
// the text cache on and off. Without the cache every text is laid out and rasterised again each
// frame. The frame is drawn the way headless runs draw: the software renderer on a surface.
// The idle frames change nothing on screen: compared with the last frame and not drawn again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/ui_canvas.h"
#include "platform/ui_text.h"

namespace {

constexpr int kSprites = 150;
constexpr int kTexts = 20;

// An opaque room background of the design frame's size.
std::shared_ptr<engine::Texture> BackgroundTexture() {
    engine::TexturePixels pixels;
    pixels.width = 750;
    pixels.height = 1334;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<std::uint8_t>(40 + y % 64), 50, static_cast<std::uint8_t>(60 + x % 32), 255});
        }
    }
    return engine::Texture::CreateFromPixels("bench_background", std::move(pixels));
}

// A room object: a round checkered picture, transparent around the circle, 96 x 96 pixels.
std::shared_ptr<engine::Texture> ObjectTexture() {
    engine::TexturePixels pixels;
    pixels.width = pixels.height = 96;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
            const bool inside = (x - 48) * (x - 48) + (y - 48) * (y - 48) < 47 * 47;
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<std::uint8_t>(dark ? 90 : 230), 120,
                                                   static_cast<std::uint8_t>(dark ? 200 : 80),
                                                   static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
    }
    return engine::Texture::CreateFromPixels("bench_object", std::move(pixels));
}

// A busy room: the background and 149 objects spread over the view at several sizes (every tenth
// one turned, every third one half faded in), and 20 texts down the canvas.
engine::Node* BuildScene(engine::Engine& engine) {  // returns the first object
    engine::Node* cameraNode = engine.CreateNode("Main Camera");
    cameraNode->SetLocalPosition({0, 0, -10});
    cameraNode->AddComponent<engine::Camera>()->isMain = true;

    engine::Node* background = engine.CreateNode("Background");
    background->SetLocalPosition({0, 0, 50});
    background->AddComponent<engine::SpriteRenderer>()->sprite =
        std::make_shared<engine::Sprite>(engine::Sprite::Create(BackgroundTexture(), {0.5f, 0.5f}, 133.4f));

    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Create(ObjectTexture(), {0.5f, 0.5f}, 133.4f));
    engine::Node* first = nullptr;
    for (int i = 1; i < kSprites; ++i) {
        engine::Node* node = engine.CreateNode("Sprite" + std::to_string(i));
        if (!first) first = node;
        const float x = -2.4f + static_cast<float>((i * 37) % 49) * 0.1f;
        const float y = -4.5f + static_cast<float>((i * 53) % 91) * 0.1f;
        node->SetLocalPosition({x, y, static_cast<float>(i % 7)});
        node->SetLocalScale({0.6f + static_cast<float>(i % 5) * 0.2f, 0.6f + static_cast<float>(i % 5) * 0.2f, 1});
        if (i % 10 == 0) node->SetLocalRotation(static_cast<float>(i));
        auto* renderer = node->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->color = {1, 1, 1, i % 3 == 0 ? 0.7f : 1.0f};
    }

    engine::Node* canvas = engine.CreateNode("UI");
    canvas->Rect();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
    for (int i = 0; i < kTexts; ++i) {
        engine::Node* node = canvas->CreateChild("Text" + std::to_string(i));
        node->Rect().sizeDelta = {640, 60};
        node->SetAnchoredPosition({0, 620.0f - static_cast<float>(i) * 64.0f});
        auto* text = node->AddComponent<engine::Text>();
        text->text = "引き出しの中に小さな鍵がある。 A small key lies in drawer " + std::to_string(i) + ".";
        text->fontSize = 24;
        text->color = {1, 1, 1, 1};
    }
    return first;
}

enum class Frames { Changing, Idle, IdleFullRedraw };

// Changing frames move one sprite a pixel each frame, so every frame differs from the last and
// is drawn in full; idle frames change nothing and are skipped after the comparison (or, with a
// full redraw forced, drawn in full anyway, as every frame was before frames were compared).
void FrameAt750x1334(benchmark::State& state, bool textCache, Frames frames = Frames::Changing) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine;
    engine::FrontEndConfig config;
    config.headless = true;
    config.size = {750, 1334};
    auto frontEnd = engine::FrontEnd::Create(config, engine);
    if (!frontEnd) {
        state.SkipWithError(frontEnd.ErrorText().c_str());
        return;
    }
    engine::Node* moving = BuildScene(engine);
    (*frontEnd)->Renderer().Texts().SetEnabled(textCache);
    (*frontEnd)->Renderer().SetFullRedraw(frames == Frames::IdleFullRedraw);
    (*frontEnd)->RunFrame();  // uploads the texture once, as the first frame of a room does
    const std::uint64_t drawnBefore = (*frontEnd)->Renderer().FramesDrawn();
    float step = 0.0f;
    for (auto _ : state) {
        if (frames == Frames::Changing && moving) {
            step = step > 0.5f ? 0.0f : step + 0.0075f;
            moving->SetLocalPosition({step, 0, 1});
        }
        (*frontEnd)->RunFrame();
    }
    state.counters["frames_drawn"] = benchmark::Counter(
        static_cast<double>((*frontEnd)->Renderer().FramesDrawn() - drawnBefore), benchmark::Counter::kAvgIterations);
    state.counters["text_renders_per_frame"] = benchmark::Counter(
        static_cast<double>((*frontEnd)->Renderer().Texts().RenderCount()), benchmark::Counter::kAvgIterations);
}

void BM_HeadlessFrameWithTextCache(benchmark::State& state) { FrameAt750x1334(state, true); }
void BM_HeadlessIdleFrame(benchmark::State& state) { FrameAt750x1334(state, true, Frames::Idle); }
void BM_HeadlessIdleFrameFullRedraw(benchmark::State& state) { FrameAt750x1334(state, true, Frames::IdleFullRedraw); }
void BM_HeadlessFrameWithoutTextCache(benchmark::State& state) { FrameAt750x1334(state, false); }

BENCHMARK(BM_HeadlessFrameWithTextCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessFrameWithoutTextCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessIdleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessIdleFrameFullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
