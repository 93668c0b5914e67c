/*
 * Checks how UpdateCanvases fits screen-space canvases to a camera's view, and how sorting order
 * and pointer hits of the graphics on them follow from it. The fitting tests set the screen and
 * camera first, call UpdateCanvases, and then read the canvas node's size, scale and position.
 * World and nested canvases must come through that call with their own rectangles. The hit tests
 * need the same call, since it gives the canvas the scale that turns canvas pixels into world
 * units.
 */
#include "platform/ui_canvas.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

using engine::Camera;
using engine::Canvas;
using engine::CanvasRenderMode;
using engine::Engine;
using engine::Image;
using engine::Node;
using engine::Text;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTol = 1e-3f;

// Plain pointers into the engine's tree; they must not be used after that engine is gone.
struct Scene {
    Camera* camera;
    Canvas* canvas;
};

// The camera is marked main and the canvas is given no world camera, so the canvas falls back to
// this one. With the eye at z -10, the default plane distance puts the canvas at z 0.
Scene CreateCameraAndCanvas(Engine& engine, float orthographicSize) {
    Node* eye = engine.CreateNode("MainCamera");
    eye->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    camera->isMain = true;
    Node* ui = engine.CreateNode("UI");
    auto* canvas = ui->AddComponent<Canvas>();
    return {camera, canvas};
}

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

TEST(CanvasFit, ScreenSpaceCanvasCoversTheCameraViewAtOneDesignPixelPerCanvasPixel) {
    struct Case {
        const char* name;
        Vec2 screen;
        float orthographicSize;  // as the camera fit leaves it for that screen
        float scaleFactor;
        Vec2 canvasSize;
    };
    // The scale factor is the smaller of the two ratios of screen to 750 x 1334. Tall phone: 1080
    // / 750 = 1.44 against 2400 / 1334 = 1.80, so 1.44 wins and the canvas is 2400 / 1.44 = 1666.7
    // high. Tablet: 2.048 against 1.535, so the height decides and the canvas is about 1000.5
    // wide.
    const Case kCases[] = {
        {"design frame", {750, 1334}, 5, 1, {750, 1334}},
        {"tall phone gains canvas height", {1080, 2400}, 5.0f * (2400.0f / 1080.0f) / (1334.0f / 750.0f), 1.44f,
         {750, 2400 / 1.44f}},
        {"wide tablet gains canvas width", {1536, 2048}, 5, 2048.0f / 1334.0f, {1536 / (2048.0f / 1334.0f), 1334}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.SetScreenSize(c.screen);
        Scene s = CreateCameraAndCanvas(engine, c.orthographicSize);
        UpdateCanvases(engine);
        Node& ui = s.canvas->Owner();
        EXPECT_NEAR(s.canvas->ScaleFactor(), c.scaleFactor, 1e-4f);
        EXPECT_NEAR(ui.RectSize().x, c.canvasSize.x, kTol);
        EXPECT_NEAR(ui.RectSize().y, c.canvasSize.y, kTol);
        // Whatever the screen, one canvas pixel is one design pixel: 1 / 133.4 world units.
        EXPECT_NEAR(ui.LossyScale().x, 1.0f / 133.4f, 1e-6f);
        EXPECT_NEAR(ui.LossyScale().y, 1.0f / 133.4f, 1e-6f);
        ExpectNear(ui.Position(), {0, 0, 0});
        // The rectangle's corners are the corners of the camera's view.
        Vec3 corners[4];
        // Corner 1 is the top left and corner 3 the bottom right, so these two pin down the whole
        // rectangle.
        ui.WorldCorners(corners);
        ExpectNear(corners[1], s.camera->ScreenToWorld({0, 0}, 10));
        ExpectNear(corners[3], s.camera->ScreenToWorld(c.screen, 10));
    }
}

TEST(CanvasFit, FollowsTheCameraWhenItMovesAndChildrenAnchorToTheScreenEdges) {
    Engine engine;
    engine.SetScreenSize({1080, 2400});
    Scene s = CreateCameraAndCanvas(engine, 5.0f * (2400.0f / 1080.0f) / (1334.0f / 750.0f));
    Node* header = s.canvas->Owner().CreateChild("HeaderArea");
    // Stretched between the top corners of the canvas, with its pivot on its own top edge: full
    // width, 200 high, hanging down from the top.
    header->SetRect({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}});
    // Moved before the update, because the canvas takes up the camera's place when UpdateCanvases
    // runs.
    s.camera->Owner().SetLocalPosition({4, 1, -10});
    UpdateCanvases(engine);
    ExpectNear(s.canvas->Owner().Position(), {4, 1, 0});
    Vec3 corners[4];
    header->WorldCorners(corners);
    ExpectNear(corners[1], s.camera->ScreenToWorld({0, 0}, 10));
    // 200 canvas pixels down from the top are 200 * 1.44 screen pixels.
    ExpectNear(corners[3], s.camera->ScreenToWorld({1080, 288}, 10));
}

TEST(CanvasFit, UsesItsWorldCameraOverTheMainCamera) {
    Engine engine;
    Scene s = CreateCameraAndCanvas(engine, 5);
    Node* effectEye = engine.CreateNode("EffectCamera");
    effectEye->SetLocalPosition({100, 0, -10});
    auto* effect = effectEye->AddComponent<Camera>();
    // This camera is not marked main, so the canvas can reach it only through the reference.
    s.canvas->worldCamera = effect;
    UpdateCanvases(engine);
    EXPECT_EQ(s.canvas->EventCamera(), effect);
    ExpectNear(s.canvas->Owner().Position(), {100, 0, 0});
}

TEST(CanvasFit, WorldCanvasesAndNestedCanvasesKeepTheirOwnRectangles) {
    Engine engine;
    Scene s = CreateCameraAndCanvas(engine, 5);
    Node* room = engine.CreateNode("Room");
    // A size and scale that a fit to the screen would overwrite, so finding them unchanged below
    // shows the world canvas was left alone.
    room->Rect().sizeDelta = {750, 1000};
    room->SetLocalScale({0.01f, 0.01f, 1});
    auto* roomCanvas = room->AddComponent<Canvas>();
    roomCanvas->renderMode = CanvasRenderMode::World;
    Node* popup = s.canvas->Owner().CreateChild("Popup");
    popup->Rect().sizeDelta = {300, 300};
    auto* nested = popup->AddComponent<Canvas>();
    UpdateCanvases(engine);
    EXPECT_EQ(room->RectSize(), (Vec2{750, 1000}));
    EXPECT_FLOAT_EQ(room->LocalScale().x, 0.01f);
    EXPECT_EQ(popup->RectSize(), (Vec2{300, 300}));
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), s.canvas);
    EXPECT_EQ(roomCanvas->EventCamera(), s.camera) << "world canvases are drawn by the main camera";
}

TEST(CanvasSorting, NestedCanvasOverridesTheOrderOnlyWhenAsked) {
    Engine engine;
    Scene s = CreateCameraAndCanvas(engine, 5);
    s.canvas->sortingOrder = 3;
    Node* inner = s.canvas->Owner().CreateChild("Inner");
    auto* nested = inner->AddComponent<Canvas>();
    nested->sortingOrder = 9;
    Node* button = inner->CreateChild("Button");
    auto* image = button->AddComponent<Image>();
    // The nested canvas's own 9 is ignored until overrideSorting is set; before that it takes 3
    // from the canvas above.
    EXPECT_EQ(nested->EffectiveSortingOrder(), 3);
    EXPECT_EQ(image->SortingOrder(), 3);
    nested->overrideSorting = true;
    EXPECT_EQ(image->SortingOrder(), 9);
    // FindCanvas stops at the nearest canvas, while FindRootCanvas goes on to the outermost.
    EXPECT_EQ(image->FindCanvas(), nested);
    EXPECT_EQ(image->FindRootCanvas(), s.canvas);
}

TEST(GraphicRaycast, HitsInsideTheRectangleOnlyWhileDrawnAndTargeted) {
    Engine engine;
    Scene s = CreateCameraAndCanvas(engine, 5);
    Node* node = s.canvas->Owner().CreateChild("Button");
    node->Rect().sizeDelta = {133.4f, 266.8f};  // 1 x 2 world units at the centre
    auto* image = node->AddComponent<Image>();
    // Without this the canvas would not yet have its scale of 1 / 133.4, and the world points
    // below would not match the rectangle.
    UpdateCanvases(engine);
    struct Case {
        const char* name;
        Vec2 world;
        bool hit;
    };
    // The half-width is 0.5 and the half-height 1; points exactly on an edge count as hits.
    const Case kCases[] = {
        {"centre", {0, 0}, true}, {"on the right edge", {0.5f, 0}, true}, {"just outside", {0.51f, 0}, false},
        {"top edge", {0, 1}, true}, {"above", {0, 1.01f}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image->IsRaycastHit(c.world), c.hit);
    }
    image->raycastTarget = false;
    EXPECT_FALSE(image->IsRaycastHit({0, 0}));
    // Each switch is put back before the next is tried, so a miss has one cause.
    image->raycastTarget = true;
    image->SetEnabled(false);
    EXPECT_FALSE(image->IsRaycastHit({0, 0})) << "an image that is not drawn takes no taps";
    image->SetEnabled(true);
    image->SetAlpha(0);
    EXPECT_TRUE(image->IsRaycastHit({0, 0})) << "a transparent image still takes taps";
    // The alpha is still 0 here, but the check above showed that this does not prevent a hit, so
    // the miss comes from the scale.
    node->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(image->IsRaycastHit({0, 0})) << "a zero-scale node covers no area";
}

TEST(GraphicRaycast, TextsTakeNoPointerEventsUnlessAsked) {
    Engine engine;
    Node* label = engine.CreateNode("Label");
    auto* text = label->AddComponent<Text>();
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_TRUE(label->AddComponent<Image>()->raycastTarget);
}

}  // namespace
