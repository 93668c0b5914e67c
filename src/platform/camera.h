#pragma once
// An orthographic camera looking down the z axis from its node's position (smaller z is nearer).
// It shows a box of 2 * orthographicSize world units in height, as wide as its pixel rectangle's
// aspect asks, centred on the node's x, y and turned with the node's rotation.
//
// Screen positions are pixels of the drawable area (Engine::ScreenSize()) with the origin at the
// top-left corner and y down, like pointer events (ui_event_trigger.h). The viewport is normalised
// with the origin at the LOWER-left corner: (0, 0, 1, 1) is the whole screen, (0, 0.5, 1, 0.5) its
// upper half.
//
// For the 750 x 1334 design frame and orthographicSize 5, one world unit is 133.4 pixels: screen
// (375, 667) is the camera's x, y and screen (0, 0) is (x - 2.811, y + 5).
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Camera final : public ComponentOf<Camera> {
public:
    float orthographicSize = 5.0f;    // half of the visible height, world units
    Rect viewport{0, 0, 1, 1};        // normalised, lower-left origin
    float depth = 0;                  // draw order between cameras: lower depth draws first
    bool isMain = false;              // candidate for Camera::Main()
    Color clearColor{0, 0, 0, 1};
    bool clearsColor = true;          // false: draws over what earlier cameras drew
    std::vector<std::string> cullingLayers;  // node layers it draws; empty = every layer

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    const char* TypeName() const override { return "Camera"; }
    void OnEnable() override;
    void OnDisable() override;

    // The active, enabled camera marked isMain (the first one enabled), else the first active one
    // at all; nullptr when no camera is active. Borrowed for the current call.
    static Camera* Main();
    // Every active, enabled camera in draw order (ascending depth, then enabling order). Borrowed.
    static std::vector<Camera*> AllCameras();

    bool DrawsLayer(std::string_view layer) const;

    // The viewport in screen pixels with the origin at the top-left corner (x, y is the top-left
    // corner of the camera's area here, unlike engine::Rect's usual lower-left). Uses the screen
    // size of the current engine (750 x 1334 without one).
    Rect PixelRect() const;
    // Width / height of the pixel rectangle; 1 when it is empty.
    float Aspect() const;
    // Visible width and height in world units.
    Vec2 ViewSizeInUnits() const;

    // The world point under a screen position; depthUnits is the distance in front of the camera,
    // so the result's z is the camera's z + depthUnits. Positions outside the viewport extrapolate.
    Vec3 ScreenToWorld(Vec2 screenPixels, float depthUnits) const;
    // The screen position of a world point (top-left origin); z is ignored.
    Vec2 WorldToScreen(Vec3 worldPoint) const;
    // The same conversions through the viewport: (0, 0) lower-left of the viewport, (1, 1) upper-right.
    Vec3 ViewportToWorld(Vec2 viewportPoint, float depthUnits) const;
    Vec2 WorldToViewport(Vec3 worldPoint) const;
};

}  // namespace engine
