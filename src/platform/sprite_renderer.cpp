#include "platform/sprite_renderer.h"

#include "platform/node.h"

namespace engine {

const std::string& SpriteRenderer::SpriteName() const {
    static const std::string kNone;
    return sprite ? sprite->name : kNone;
}

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    Vec2 size = sprite->SizeInUnits();
    Rect r{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
    // A flip mirrors the picture about the pivot (the node's origin).
    if (flipX) r.x = -(r.x + r.width);
    if (flipY) r.y = -(r.y + r.height);
    return r;
}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    Node* owner = OwnerOrNull();
    if (!owner) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    Rect r = LocalBounds();
    // Texture corners in drawing order; a flip swaps which local side each texture edge lands on.
    float left = flipX ? r.x + r.width : r.x, right = flipX ? r.x : r.x + r.width;
    float bottom = flipY ? r.y + r.height : r.y, top = flipY ? r.y : r.y + r.height;
    const Affine2D& m = owner->LocalToWorld();
    out[0] = m.Apply({left, bottom, 0});
    out[1] = m.Apply({left, top, 0});
    out[2] = m.Apply({right, top, 0});
    out[3] = m.Apply({right, bottom, 0});
}

}  // namespace engine
