/*
 * Keeps a list of the enabled cameras and converts points between screen pixels, viewport
 * fractions and world units. OnEnable adds a camera to the list, OnDisable and the destructor take
 * it out, and Main and AllCameras choose from it. The conversions rest on PixelRect, which gives
 * the aspect and so the visible size in units; nothing is cached, so a changed viewport or screen
 * size counts from the next call.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/node.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Active, enabled cameras in the order they were enabled. Handles, so a camera that dies without
// passing through OnDisable (it cannot, but a stale entry would be harmless) reads as empty.
std::vector<Handle<Camera>>& EnabledCameras() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

Vec2 CurrentScreenSize() {
    Engine* engine = Engine::Current();
    return engine ? engine->ScreenSize() : Vec2{750, 1334};
}

// Turns counter-clockwise where y points up: (1, 0) by 90 degrees gives (0, 1). Zero degrees
// returns the input exactly, without rounding.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float rad = degrees * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

}  // namespace

Camera::Camera(const Camera& other) = default;

Camera::~Camera() { std::erase(EnabledCameras(), Handle<Camera>(this)); }

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    std::erase_if(cameras, [](const Handle<Camera>& h) { return !h; });
    // A second entry for the same camera would make AllCameras return it twice.
    if (std::find(cameras.begin(), cameras.end(), Handle<Camera>(this)) == cameras.end()) cameras.emplace_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), Handle<Camera>(this)); }

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const Handle<Camera>& h : EnabledCameras()) {
        Camera* c = h.Get();
        // The flag behind this test is cleared before OnDisable runs, so a camera being disabled
        // is skipped even while still listed.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (const Handle<Camera>& h : EnabledCameras()) {
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    }
    // Stability matters: cameras of equal depth must keep their enabling order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

bool Camera::DrawsLayer(std::string_view layer) const {
    if (cullingLayers.empty()) return true;
    return std::find(cullingLayers.begin(), cullingLayers.end(), layer) != cullingLayers.end();
}

Rect Camera::PixelRect() const {
    Vec2 screen = CurrentScreenSize();
    // Clamp the viewport to the screen, as a viewport partly off screen only shows its visible part.
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f), x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    float y0 = std::clamp(viewport.y, 0.0f, 1.0f), y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    // A viewport with x -0.25 and width 0.5 clamps to 0..0.25, which is 187.5 of 750 pixels. The
    // max turns a negative extent into an empty rectangle.
    float width = std::max(0.0f, x1 - x0) * screen.x;
    float height = std::max(0.0f, y1 - y0) * screen.y;
    // Flip to the top-left origin: the viewport's top edge y1 is at screen y (1 - y1) * height.
    return {x0 * screen.x, (1.0f - std::max(y0, y1)) * screen.y, width, height};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return (r.width > 0 && r.height > 0) ? r.width / r.height : 1.0f;
}

Vec2 Camera::ViewSizeInUnits() const { return {2.0f * orthographicSize * Aspect(), 2.0f * orthographicSize}; }

Vec3 Camera::ViewportToWorld(Vec2 viewportPoint, float depthUnits) const {
    Vec2 view = ViewSizeInUnits();
    // Viewport (0.5, 0.5) is the camera's centre, so it gives a zero offset.
    Vec2 offset{(viewportPoint.x - 0.5f) * view.x, (viewportPoint.y - 0.5f) * view.y};
    Vec3 eye = OwnerOrNull() ? Owner().Position() : Vec3{};
    float rotation = OwnerOrNull() ? Owner().Rotation() : 0.0f;
    Vec2 p = eye.XY() + Rotate(offset, rotation);
    return {p.x, p.y, eye.z + depthUnits};
}

Vec2 Camera::WorldToViewport(Vec3 worldPoint) const {
    Vec2 view = ViewSizeInUnits();
    Vec3 eye = OwnerOrNull() ? Owner().Position() : Vec3{};
    float rotation = OwnerOrNull() ? Owner().Rotation() : 0.0f;
    // Undoes ViewportToWorld in reverse order: position off first, then the opposite rotation.
    Vec2 offset = Rotate(worldPoint.XY() - eye.XY(), -rotation);
    return {view.x > 0 ? offset.x / view.x + 0.5f : 0.5f, view.y > 0 ? offset.y / view.y + 0.5f : 0.5f};
}

Vec3 Camera::ScreenToWorld(Vec2 screenPixels, float depthUnits) const {
    Rect r = PixelRect();
    // An empty rectangle would divide by zero below, so every screen position maps to the view's
    // centre.
    if (r.width <= 0 || r.height <= 0) return ViewportToWorld({0.5f, 0.5f}, depthUnits);
    // For a lower-half viewport the rectangle is (0, 667, 750, 667), and screen (375, 667) becomes
    // (0.5, 1), its top edge.
    Vec2 v{(screenPixels.x - r.x) / r.width, 1.0f - (screenPixels.y - r.y) / r.height};
    return ViewportToWorld(v, depthUnits);
}

Vec2 Camera::WorldToScreen(Vec3 worldPoint) const {
    Rect r = PixelRect();
    Vec2 v = WorldToViewport(worldPoint);
    return {r.x + v.x * r.width, r.y + (1.0f - v.y) * r.height};
}

}  // namespace engine
