#pragma once
// A picture on a canvas: a sprite stretched over the node's rectangle, tinted by color. The
// component's enabled flag says whether it is drawn (a disabled image also takes no pointer
// events). An image without a sprite draws its rectangle in plain color.
//
// The sprite is shared (std::shared_ptr): images that were given the same sprite, and copies made
// by Clone, point at one Sprite, so renaming it renames it for all of them. The sprite's name is
// game state (what the picture shows): read it with SpriteName().
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/sprite.h"
#include "platform/ui_graphic.h"

namespace engine {

class Image final : public ComponentOf<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;  // empty: a plain coloured rectangle
    bool preserveAspect = false;     // fit the sprite inside the rectangle keeping its proportions

    const char* TypeName() const override { return "Image"; }

    void SetSprite(std::shared_ptr<Sprite> newSprite) { sprite = std::move(newSprite); }
    // The sprite's name; empty when there is no sprite.
    const std::string& SpriteName() const;
    bool HasSprite() const { return sprite != nullptr; }

    // Sizes the node's rectangle to the sprite's rect in pixels (one sprite pixel per canvas
    // pixel). Does nothing without a sprite or an owner.
    void SetNativeSize();
    // Where the sprite is drawn, in the node's local space: the whole rectangle, or with
    // preserveAspect the largest centred part that keeps the sprite's proportions.
    Rect DrawRect() const;
};

}  // namespace engine
