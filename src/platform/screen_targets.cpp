#include "platform/screen_targets.h"

#include <algorithm>

#include "platform/camera.h"  // before ui_canvas.h, whose inline code needs the whole Camera
#include "platform/collider.h"
#include "platform/node.h"
#include "platform/ui_button.h"
#include "platform/ui_canvas.h"

namespace engine {

bool ScreenQuad::Contains(Vec2 p) const {
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = corner[i], b = corner[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
    }
    return !(anyPositive && anyNegative);
}

Vec2 ScreenQuad::PointAt(float u, float v) const {
    u = 0.1f + 0.8f * u;
    v = 0.1f + 0.8f * v;
    const Vec2 low = corner[0] + (corner[3] - corner[0]) * u;
    const Vec2 high = corner[1] + (corner[2] - corner[1]) * u;
    return low + (high - low) * v;
}

Rect ScreenQuad::Bounds() const {
    float minX = corner[0].x, maxX = corner[0].x, minY = corner[0].y, maxY = corner[0].y;
    for (const Vec2& c : corner) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<ScreenQuad> QuadOf(const Node& node) {
    ScreenQuad quad;
    if (const auto* box = node.GetComponent<BoxCollider2D>(); box && box->Enabled()) {
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        Vec2 flat[4];
        box->WorldCorners(flat);
        for (int i = 0; i < 4; ++i) quad.corner[i] = camera->WorldToScreen({flat[i].x, flat[i].y, node.Position().z});
        return quad;
    }
    if (!node.HasRect()) return std::nullopt;
    Vec3 corners[4];
    node.WorldCorners(corners);
    const Canvas* canvas = node.GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->EventCamera() : Camera::Main();
    if (!camera) return std::nullopt;
    for (int i = 0; i < 4; ++i) quad.corner[i] = camera->WorldToScreen(corners[i]);
    return quad;
}

void CollectShownButtons(Node& root, std::vector<Node*>& out) {
    root.ForEachInTree([&out](Node& node) {
        const Button* button = node.GetComponent<Button>();
        if (!button || !button->Enabled() || !button->interactable || !node.IsActiveInHierarchy()) return;
        if (QuadOf(node)) out.push_back(&node);
    });
}

}  // namespace engine
