#pragma once
// A sprite drawn in the world at its node. Its size in world units is the sprite's rect divided by
// its pixelsPerUnit, placed around the sprite's pivot, then the node's scale and rotation apply.
// The component's enabled flag says whether it is drawn. Draw order: sortingOrder first (higher on
// top), then larger world z further back, then hierarchy order.
//
// The sprite is shared like an Image's (ui_image.h); its name is game state (SpriteName()).
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace engine {

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{};
    int sortingOrder = 0;
    bool flipX = false;  // mirrors the picture about the pivot; the bounds mirror with it
    bool flipY = false;

    const char* TypeName() const override { return "SpriteRenderer"; }

    void SetSprite(std::shared_ptr<Sprite> newSprite) { sprite = std::move(newSprite); }
    // The sprite's name; empty when there is no sprite.
    const std::string& SpriteName() const;
    void SetAlpha(float alpha) { color.a = alpha; }

    // The picture's rectangle in the node's local space (world units before the node's transform):
    // lower-left corner at -pivot * size. Empty without a sprite.
    Rect LocalBounds() const;
    // Where the sprite's lower-left, upper-left, upper-right and lower-right texture corners land
    // in world space (a flip moves them to the other side). Zeroes without an owner.
    void WorldCorners(Vec3 out[4]) const;
};

}  // namespace engine
