/*
 * Enters and leaves the 2D physics world as the component is enabled and disabled, and answers
 * point and corner queries through the owner node's local-to-world transform.
 */
#include "platform/collider.h"

#include "platform/node.h"
#include "platform/physics2d.h"

namespace engine {

// The world slot is deliberately not copied: it stays -1, so the copy never claims the original's
// place in the world's list.
BoxCollider2D::BoxCollider2D(const BoxCollider2D& other) : ComponentOf(other), offset(other.offset), size(other.size) {}

BoxCollider2D::~BoxCollider2D() {
    // OnDisable normally took it out already; this covers a component dropped without it.
    Physics2D::RemoveCollider(*this);
}

void BoxCollider2D::OnEnable() { Physics2D::AddCollider(*this); }

void BoxCollider2D::OnDisable() { Physics2D::RemoveCollider(*this); }

bool BoxCollider2D::ContainsPoint(Vec2 worldPoint) const {
    const Node* node = OwnerOrNull();
    if (!node) return false;
    return ContainsPointUnder(node->LocalToWorld(), worldPoint);
}

void BoxCollider2D::WorldCorners(Vec2 out[4]) const {
    const Node* node = OwnerOrNull();
    if (!node) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    const Affine2D& m = node->LocalToWorld();
    // The absolute value keeps the corner order the same when a size is negative.
    float hx = std::fabs(size.x) * 0.5f;
    float hy = std::fabs(size.y) * 0.5f;
    const Vec2 local[4] = {{offset.x - hx, offset.y - hy}, {offset.x - hx, offset.y + hy},
                           {offset.x + hx, offset.y + hy}, {offset.x + hx, offset.y - hy}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply({local[i].x, local[i].y, 0}).XY();
}

}  // namespace engine
