#include "platform/ui_graphic.h"

#include "platform/camera.h"
#include "platform/node.h"
#include "platform/ui_canvas.h"

namespace engine {

Canvas* Graphic::FindCanvas() const {
    Node* owner = OwnerOrNull();
    return owner ? owner->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Graphic::FindRootCanvas() const {
    Canvas* canvas = FindCanvas();
    return canvas ? canvas->RootCanvas() : nullptr;
}

int Graphic::SortingOrder() const {
    Canvas* canvas = FindCanvas();
    return canvas ? canvas->EffectiveSortingOrder() : 0;
}

Camera* Graphic::EventCamera() const {
    Canvas* canvas = FindCanvas();
    return canvas ? canvas->EventCamera() : Camera::Main();
}

bool Graphic::RectContainsWorldPoint(Vec2 worldPoint) const {
    Node* owner = OwnerOrNull();
    if (!owner || !owner->HasRect()) return false;
    const Affine2D& toWorld = owner->LocalToWorld();
    // A zero-scale node covers no area; its inverse would be the identity and hit everywhere.
    if (toWorld.Determinant() == 0.0f) return false;
    Vec3 local = toWorld.Inverse().Apply({worldPoint.x, worldPoint.y, 0});
    Rect r = owner->LocalRect();
    // Relative tolerance so a point exactly on an edge stays inside after the inverse's rounding.
    float tolX = 1e-4f * (r.width > 1 ? r.width : 1), tolY = 1e-4f * (r.height > 1 ? r.height : 1);
    return local.x >= r.x - tolX && local.x <= r.x + r.width + tolX && local.y >= r.y - tolY &&
           local.y <= r.y + r.height + tolY;
}

bool Graphic::IsRaycastHit(Vec2 worldPoint) const { return IsRaycastable() && RectContainsWorldPoint(worldPoint); }

}  // namespace engine
