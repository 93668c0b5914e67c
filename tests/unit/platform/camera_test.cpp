/*
 * Checks how a camera maps screen pixels to world points and back, how Camera::Main chooses a
 * camera, and how depth and culling layers work. Each test makes its own Engine and fills it
 * through CreateCamera. Main and AllCameras take no engine, so their results rely on the cameras
 * of earlier tests having gone with their engines.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

using engine::Camera;
using engine::Engine;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTol = 1e-3f;
// The taller phone of the camera fit: half-height 5 scaled by the screen's ratio over the design's.
constexpr float kTallOrthoSize = 5.0f * (2400.0f / 1080.0f) / (1334.0f / 750.0f);

Camera* CreateCamera(Engine& engine, Vec3 position, float orthographicSize) {
    Node* node = engine.CreateNode("Camera");
    node->SetLocalPosition(position);
    auto* camera = node->AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    return camera;
}

TEST(CameraConversion, ScreenPointsMapToTheWorldForTheDesignFrameAndATallPhone) {
    struct Case {
        const char* name;
        Vec2 screenSize;
        float orthographicSize;
        Vec3 cameraPosition;
        Vec2 screen;
        Vec3 world;  // at depth 10
    };
    // Screen y grows downwards and world y upwards, and depth 10 from z -10 lands on z 0. In the
    // design frame 10 units span 1334 pixels, so one unit is 133.4 pixels and the half-width is 5
    // * 750 / 1334 = 2.8111. The tall phone's half-height of about 6.247 times 1080 / 2400 gives
    // the same 2.8111; the tablet gets 5 * 1536 / 2048 = 3.75.
    const Case kCases[] = {
        {"design centre", {750, 1334}, 5, {0, 0, -10}, {375, 667}, {0, 0, 0}},
        {"design top-left", {750, 1334}, 5, {0, 0, -10}, {0, 0}, {-2.8111f, 5, 0}},
        {"design bottom-right", {750, 1334}, 5, {0, 0, -10}, {750, 1334}, {2.8111f, -5, 0}},
        {"design 133.4 px is one unit", {750, 1334}, 5, {0, 0, -10}, {375 + 133.4f, 667 - 133.4f}, {1, 1, 0}},
        {"moved camera centre", {750, 1334}, 5, {3, -2, -10}, {375, 667}, {3, -2, 0}},
        {"tall phone keeps the design width", {1080, 2400}, kTallOrthoSize, {0, 0, -10}, {0, 1200}, {-2.8111f, 0, 0}},
        {"tall phone top edge", {1080, 2400}, kTallOrthoSize, {0, 0, -10}, {540, 0}, {0, kTallOrthoSize, 0}},
        {"wide tablet keeps half-height 5", {1536, 2048}, 5, {0, 0, -10}, {0, 0}, {-3.75f, 5, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.SetScreenSize(c.screenSize);
        Camera* camera = CreateCamera(engine, c.cameraPosition, c.orthographicSize);
        Vec3 world = camera->ScreenToWorld(c.screen, 10);
        EXPECT_NEAR(world.x, c.world.x, kTol);
        EXPECT_NEAR(world.y, c.world.y, kTol);
        EXPECT_NEAR(world.z, c.world.z, kTol);
        Vec2 back = camera->WorldToScreen(world);
        // The tolerance is wider here because it is in pixels: one unit spans over 130 of them,
        // which magnifies a small rounding error in the world point.
        EXPECT_NEAR(back.x, c.screen.x, kTol * 10);
        EXPECT_NEAR(back.y, c.screen.y, kTol * 10);
    }
}

TEST(CameraConversion, ViewportPartOfTheScreenShiftsAndScalesTheMapping) {
    Engine engine;
    Camera* camera = CreateCamera(engine, {0, 0, -10}, 5);
    camera->viewport = {0, 0.5f, 1, 0.5f};  // the upper half of the screen
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 0, 750, 667}));
    EXPECT_NEAR(camera->Aspect(), 750.0f / 667.0f, 1e-5f);
    // The centre of the upper half is the camera's centre; the lower half lies outside and
    // extrapolates below the view.
    Vec3 centre = camera->ScreenToWorld({375, 333.5f}, 0);
    // The half-screen view is centred at pixel row 667 / 2 = 333.5.
    EXPECT_NEAR(centre.x, 0, kTol);
    EXPECT_NEAR(centre.y, 0, kTol);
    Vec3 below = camera->ScreenToWorld({375, 1000.5f}, 0);
    // Row 1000.5 is 667 pixels below the centre, and at 66.7 pixels per unit that makes 10 units
    // down.
    EXPECT_NEAR(below.y, -10, kTol);
}

TEST(CameraConversion, RotatedCameraTurnsTheViewAroundItsCentre) {
    Engine engine;
    Camera* camera = CreateCamera(engine, {1, 1, -10}, 5);
    camera->Owner().SetLocalRotation(90);
    // The screen's right points along the world's +y when the camera is turned a quarter left.
    Vec3 right = camera->ScreenToWorld({375 + 133.4f, 667}, 10);
    // 133.4 pixels are one unit, so the point lies one unit from the centre (1, 1), turned onto
    // +y: (1, 2).
    EXPECT_NEAR(right.x, 1, kTol);
    EXPECT_NEAR(right.y, 2, kTol);
    Vec2 back = camera->WorldToScreen(right);
    EXPECT_NEAR(back.x, 375 + 133.4f, 1e-2f);
    EXPECT_NEAR(back.y, 667, 1e-2f);
}

TEST(CameraMain, PrefersTheActiveCameraMarkedMainElseTheFirstActive) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* effect = CreateCamera(engine, {}, 5);
    Camera* main = CreateCamera(engine, {}, 5);
    EXPECT_EQ(Camera::Main(), effect) << "no camera is marked: the first enabled one";
    main->isMain = true;
    EXPECT_EQ(Camera::Main(), main);
    main->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), effect) << "an inactive main camera is skipped";
    // Woken again first, so that the fallback below is due to the destruction and not to the
    // camera being inactive.
    main->Owner().SetActive(true);
    main->Owner().Destroy();
    engine.Step();
    EXPECT_EQ(Camera::Main(), effect) << "a destroyed camera leaves the list";
}

TEST(CameraMain, AllCamerasComeInDepthOrder) {
    Engine engine;
    Camera* front = CreateCamera(engine, {}, 5);
    front->depth = 2;
    Camera* back = CreateCamera(engine, {}, 5);
    back->depth = -1;
    Camera* middle = CreateCamera(engine, {}, 5);
    // The middle camera keeps its default depth, which lies between -1 and 2. The order of
    // creation differs from the expected one, so an unsorted list would fail.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{back, middle, front}));
}

TEST(CameraCulling, EmptyLayerListDrawsEveryLayer) {
    Engine engine;
    Camera* camera = CreateCamera(engine, {}, 5);
    EXPECT_TRUE(camera->DrawsLayer("MainRoom"));
    camera->cullingLayers = {"UI", "GameParts"};
    EXPECT_TRUE(camera->DrawsLayer("UI"));
    EXPECT_FALSE(camera->DrawsLayer("MainRoom"));
}

}  // namespace
