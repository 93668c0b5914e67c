// Drawing through the headless front end, checked on the pixels of a screenshot.
#include <algorithm>
#include <cstdlib>

#include "platform/particle_emitter.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_scroll_view.h"
#include "platform/ui_text.h"
#include "unit/platform_sdl/front_end_test_scene.h"

namespace enginetest {
namespace {

using engine::Color;

// A sprite of one plain colour: 10 x 10 pixels at 10 pixels per unit, one world unit wide.
std::shared_ptr<engine::Sprite> PlainSprite(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    engine::TexturePixels pixels;
    pixels.width = pixels.height = 10;
    for (int i = 0; i < 100; ++i) pixels.rgba.insert(pixels.rgba.end(), {r, g, b, 255});
    auto texture = engine::Texture::CreateFromPixels("plain", std::move(pixels));
    return std::make_shared<engine::Sprite>(engine::Sprite::Create(texture, {0.5f, 0.5f}, 10.0f));
}

engine::SpriteRenderer* AddSprite(engine::Engine& engine, const char* name, engine::Vec3 position,
                                  std::shared_ptr<engine::Sprite> sprite) {
    engine::Node* node = engine.CreateNode(name);
    node->SetLocalPosition(position);
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    return renderer;
}

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

using FrontEndRender = HeadlessFrontEndTest;

TEST_F(FrontEndRender, LaterSiblingsAndHigherCanvasesDrawOnTopAndAlphaBlends) {
    AddCamera();
    engine::Node* low = AddCanvas("Low", 0);
    engine::Node* high = AddCanvas("High", 2);
    AddImage(high, "HighGreen", {-200, 0}, {100, 100}, {0, 1, 0, 1});
    AddImage(low, "Red", {0, 0}, {200, 200}, {1, 0, 0, 1});
    AddImage(low, "LaterBlue", {50, 0}, {100, 100}, {0, 0, 1, 1});
    AddImage(low, "UnderGreen", {-200, 0}, {100, 100}, {1, 0, 1, 1});  // later, but on the lower canvas
    AddImage(low, "HalfWhite", {0, 300}, {100, 100}, {1, 1, 1, 0.5f});

    engine::TexturePixels shot = Screenshot();
    ASSERT_EQ(shot.width, 750);
    EXPECT_TRUE(Near(PixelAt(shot, 375 - 50, 667), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(shot, 375 + 50, 667), {0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(shot, 375 - 200, 667), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(shot, 375, 667 - 300), {128, 128, 128})) << "half-white over the black clear colour";
    EXPECT_TRUE(Near(PixelAt(shot, 10, 10), {0, 0, 0}));
}

TEST_F(FrontEndRender, WorldSpritesSortByOrderThenDepthThenHierarchyAndTheCanvasCoversThem) {
    AddCamera();
    // One world unit is 133.4 pixels: each sprite covers the middle of the screen.
    AddSprite(m_engine, "NearRed", {0, 0, 0}, PlainSprite(255, 0, 0));
    AddSprite(m_engine, "FarGreen", {0, 0, 1}, PlainSprite(0, 255, 0));  // later but further back
    AddSprite(m_engine, "OrderedBlue", {0, 2, 5}, PlainSprite(0, 0, 255))->sortingOrder = 1;
    AddSprite(m_engine, "PlainYellow", {0, 2, 0}, PlainSprite(255, 255, 0));
    // The canvas lies at its camera's z + 10 = 0, like the sprite; it comes later in the tree.
    AddSprite(m_engine, "UnderTheCanvas", {0, -300 / 133.4f, 0}, PlainSprite(255, 0, 255));
    engine::Node* canvas = AddCanvas("UI", 0);
    AddImage(canvas, "Corner", {0, -300}, {100, 100}, {1, 1, 1, 1});

    engine::TexturePixels shot = Screenshot();
    EXPECT_TRUE(Near(PixelAt(shot, 375, 667), {255, 0, 0})) << "nearer z on top";
    EXPECT_TRUE(Near(PixelAt(shot, 375, 667 - 267), {0, 0, 255})) << "higher sorting order on top whatever z says";
    EXPECT_TRUE(Near(PixelAt(shot, 375, 667 + 300), {255, 255, 255}))
        << "same order and depth: the later node in the tree is on top";
}

// From the second frame on, a scaled and tinted picture is drawn from a prepared copy; the copy
// must look like the direct drawing: same tint, same fade, transparent where the picture is.
TEST_F(FrontEndRender, PreparedCopiesOfScaledTintedPicturesLookLikeTheDirectDrawing) {
    AddCamera();
    engine::TexturePixels pixels;
    pixels.width = pixels.height = 20;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) pixels.rgba.insert(pixels.rgba.end(), {200, 200, 200, static_cast<std::uint8_t>(x < 10 ? 255 : 0)});
    }
    auto texture = engine::Texture::CreateFromPixels("half", std::move(pixels));
    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::Create(texture, {0.5f, 0.5f}, 10.0f));
    engine::SpriteRenderer* renderer = AddSprite(m_engine, "Faded", {0, 0, 0}, sprite);
    renderer->Owner().SetLocalScale({1.5f, 1.5f, 1});
    renderer->color = {1, 0.5f, 1, 0.5f};
    std::vector<Rgb> opaqueHalf, clearHalf;
    for (int frame = 0; frame < 3; ++frame) {
        engine::TexturePixels shot = Screenshot();
        opaqueHalf.push_back(PixelAt(shot, 375 - 100, 667));
        clearHalf.push_back(PixelAt(shot, 375 + 100, 667));
    }
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(Near(opaqueHalf[frame], {100, 50, 100}));
        EXPECT_TRUE(Near(clearHalf[frame], {0, 0, 0}));
    }
}

TEST_F(FrontEndRender, ScrollViewContentIsClippedToItsViewport) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 0);
    engine::Image* view = AddImage(canvas, "View", {0, 0}, {200, 100}, {0, 0, 0, 0});
    auto* scroll = view->Owner().AddComponent<engine::ScrollView>();
    engine::Image* content = AddImage(&view->Owner(), "Content", {0, 0}, {600, 100}, {1, 1, 1, 1});
    scroll->content = &content->Owner();
    engine::TexturePixels shot = Screenshot();
    EXPECT_TRUE(Near(PixelAt(shot, 375 + 90, 667), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot, 375 + 150, 667), {0, 0, 0})) << "outside the viewport";
}

// A landscape window shows the game in its centred frame (656..1263 of 1920) and bars of the bar
// colour beside it: a picture stretched across the canvas and a world sprite wider than the frame
// both stop at the frame's edges, and scroll views still clip where the frame puts them.
TEST_F(FrontEndRender, ALandscapeWindowDrawsTheFrameBetweenPlainBars) {
    Open({1920, 1080});
    engine::Camera* camera = AddCamera();
    camera->clearColor = {0, 0, 1, 1};
    AddSprite(m_engine, "WideGreen", {0, -2.5f, 0}, PlainSprite(0, 255, 0))->Owner().SetLocalScale({40, 2, 1});
    engine::Node* canvas = AddCanvas("UI", 0);
    engine::Image* upper = AddImage(canvas, "UpperHalf", {0, 0}, {0, 0}, {1, 0, 0, 1});
    upper->Owner().Rect().anchorMin = {0, 0.5f};
    upper->Owner().Rect().anchorMax = {1, 1};
    engine::Image* view = AddImage(canvas, "View", {0, -100}, {200, 100}, {0, 0, 0, 0});
    auto* scroll = view->Owner().AddComponent<engine::ScrollView>();
    engine::Image* content = AddImage(&view->Owner(), "Content", {0, 0}, {600, 100}, {1, 1, 1, 1});
    scroll->content = &content->Owner();

    engine::TexturePixels shot = Screenshot();
    ASSERT_EQ(shot.width, 1920);
    const Rgb bar{14, 11, 9};
    const int left = 656, right = 656 + 607;
    for (int y : {10, 270, 540, 900, 1070}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(Near(PixelAt(shot, 20, y), bar));
        EXPECT_TRUE(Near(PixelAt(shot, left - 1, y), bar));
        EXPECT_TRUE(Near(PixelAt(shot, right, y), bar));
        EXPECT_TRUE(Near(PixelAt(shot, 1900, y), bar));
    }
    EXPECT_TRUE(Near(PixelAt(shot, left, 270), {255, 0, 0})) << "the stretched picture fills the frame's width";
    EXPECT_TRUE(Near(PixelAt(shot, right - 1, 270), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(shot, left, 900), {0, 255, 0})) << "the wide sprite, cut at the frame";
    EXPECT_TRUE(Near(PixelAt(shot, left + 303, 700), {0, 0, 255})) << "the camera's clear colour";
    const float scale = 1080.0f / 1334.0f;
    const int viewY = static_cast<int>(540 + 100 * scale);
    EXPECT_TRUE(Near(PixelAt(shot, left + 303 + static_cast<int>(90 * scale), viewY), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot, left + 303 + static_cast<int>(150 * scale), viewY), {0, 0, 255}))
        << "outside the scroll view's viewport";
}

TEST_F(FrontEndRender, UnchangedTextsAreNotRenderedAgain) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 0);
    engine::Node* node = canvas->CreateChild("Label");
    node->Rect().sizeDelta = {400, 100};
    auto* text = node->AddComponent<engine::Text>();
    text->text = "こんにちは Hello";
    engine::TextCache& cache = m_frontEnd->Renderer().Texts();
    const auto before = cache.RenderCount();
    m_frontEnd->Draw();
    m_frontEnd->Draw();
    text->color = {1, 0, 0, 1};  // a colour change only tints the cached block
    m_frontEnd->Draw();
    EXPECT_EQ(cache.RenderCount(), before + 1);
    text->text = "さようなら";
    m_frontEnd->Draw();
    EXPECT_EQ(cache.RenderCount(), before + 2);
}

// A story shown page by page leaves a large block for every page: blocks not drawn in the last
// frame go once the cache holds more than its budget, and the block on screen stays.
TEST_F(FrontEndRender, TextBlocksOverTheBudgetGoButTheOneShownStays) {
    AddCamera();
    engine::Node* node = AddCanvas("UI", 0)->CreateChild("Story");
    node->Rect().sizeDelta = {700, 1300};
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = 40;
    engine::TextCache& cache = m_frontEnd->Renderer().Texts();
    std::string page;
    for (int line = 0; line < 24; ++line) page += "あいうえおかきくけこさしすせそ\n";
    for (int n = 0; n < 8; ++n) {
        text->text = page + std::to_string(n);
        m_frontEnd->Draw();
    }
    // Each page is about 600 x 1200 pixels (almost 3 MB): eight of them are far above the budget.
    EXPECT_LE(cache.EntryCount(), engine::TextCache::kMaxBytes / (500 * 1000 * 4) + 1);
    const auto rendered = cache.RenderCount();
    m_frontEnd->Draw();
    EXPECT_EQ(cache.RenderCount(), rendered) << "the page on screen was dropped";
}

// Each kanji must come out as its own picture: a missing font would draw the same box for all.
// Headless frames go through the same drawing as the window's, so scripts exercise the renderer
// between screenshots; only a front end made with drawing off skips it (screenshots still draw).
TEST_F(FrontEndRender, HeadlessFramesDrawUnlessDrawingIsOff) {
    AddCamera();
    engine::Node* node = AddCanvas("UI", 0)->CreateChild("Label");
    node->Rect().sizeDelta = {400, 100};
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = 40;
    for (bool draw : {true, false}) {
        SCOPED_TRACE(draw ? "drawing on" : "drawing off");
        Open({750, 1334}, draw);
        for (int frame = 0; frame < 3; ++frame) {
            text->text = std::string(draw ? "on " : "off ") + std::to_string(frame);  // new text renders when drawn
            m_frontEnd->RunFrame();
        }
        EXPECT_EQ(m_frontEnd->Renderer().Texts().RenderCount(), draw ? 3u : 0u);
        Screenshot();
        EXPECT_GE(m_frontEnd->Renderer().Texts().RenderCount(), 1u);
    }
}

TEST_F(FrontEndRender, JapaneseGlyphsAreDrawnNotBoxes) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 0);
    engine::Node* node = canvas->CreateChild("Glyph");
    node->Rect().sizeDelta = {200, 200};
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = 120;
    text->color = {1, 1, 1, 1};
    text->alignment = engine::TextAnchor::MiddleCenter;
    auto inkOf = [&](const char* glyph) {
        text->text = glyph;
        engine::TexturePixels shot = Screenshot();
        std::vector<bool> ink;
        for (int y = 567; y < 767; ++y) {
            for (int x = 275; x < 475; ++x) ink.push_back(PixelAt(shot, x, y).r > 128);
        }
        return ink;
    };
    std::vector<bool> a = inkOf("漢");
    std::vector<bool> b = inkOf("字");
    EXPECT_GT(std::count(a.begin(), a.end(), true), 500);
    EXPECT_NE(a, b);
}

// The proportional face draws the tails of g, j, p, q and y below the descent it declares; they
// must still reach the screen, and the same line drawn twice must not darken where lines meet.
TEST_F(FrontEndRender, DescendersBelowTheDeclaredDescentAreNotCutOff) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 0);
    engine::Node* node = canvas->CreateChild("Tails");
    node->Rect().sizeDelta = {700, 400};
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = 100;
    text->color = {1, 1, 1, 1};
    text->alignment = engine::TextAnchor::UpperLeft;
    auto lowestInk = [&](const char* line) {
        text->text = line;
        engine::TexturePixels shot = Screenshot();
        int lowest = -1;
        for (int y = 0; y < 1334; ++y) {
            for (int x = 0; x < 750; ++x) {
                if (PixelAt(shot, x, y).r > 64) lowest = y;
            }
        }
        return lowest;
    };
    const int flat = lowestInk("ace");    // ends on the baseline
    const int tails = lowestInk("gjpqy");  // reaches below it
    // At 100 px the face declares a descent of about 9 px but its tails reach about 19 px down.
    EXPECT_GT(tails, flat + 14) << "the tails of the letters are cut off: " << flat << " " << tails;
}

TEST_F(FrontEndRender, ParticleBurstsDrawOverEverythingElse) {
    AddCamera();
    engine::Node* canvas = AddCanvas("UI", 9);
    AddImage(canvas, "Cover", {0, 0}, {750, 1334}, {0, 0, 1, 1});
    engine::Node* ripple = m_engine.CreateNode("Ripple");
    auto* emitter = ripple->AddComponent<engine::ParticleEmitter>();
    emitter->startColor = emitter->endColor = {1, 1, 1, 1};
    emitter->startSize = emitter->endSize = 2.0f;  // a ring of 1 unit radius
    emitter->ringWidth = 0.2f;
    emitter->Emit(1);
    std::vector<engine::DrawItem> items = engine::CollectDrawItems(m_engine);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().kind, engine::DrawKind::Particles);
    engine::TexturePixels shot = Screenshot();
    const int ringX = 375 + static_cast<int>(0.9f * 133.4f);
    EXPECT_TRUE(Near(PixelAt(shot, ringX, 667), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot, 375, 667), {0, 0, 255})) << "the ring is hollow";
}

}  // namespace
}  // namespace enginetest
