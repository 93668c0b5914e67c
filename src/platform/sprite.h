#pragma once
// A picture cut from a texture. The name is game state: code that needs to know what a picture
// shows reads the sprite's name, so a sprite made from a texture is named like it.
#include <memory>
#include <string>
#include <utility>

#include "platform/math.h"
#include "platform/texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;  // in texture pixels, origin at the lower-left corner, y up
    Vec2 pivot{0.5f, 0.5f};  // normalised within rect: (0, 0) lower-left, (1, 1) upper-right
    float pixelsPerUnit = 100.0f;
    std::string name;

    // A sprite over the whole texture, named like it. An empty texture gives an empty sprite.
    static Sprite Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f) {
        Rect whole;
        if (texture) whole = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        return Create(std::move(texture), whole, pivot, pixelsPerUnit);
    }

    // A sprite over rect of the texture, named like the texture.
    static Sprite Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit = 100.0f) {
        Sprite sprite;
        if (texture) sprite.name = texture->Name();
        sprite.texture = std::move(texture);
        sprite.rect = rect;
        sprite.pivot = pivot;
        sprite.pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }

    // True when there is a texture that still holds its data.
    bool HasTexture() const { return texture && !texture->IsReleased(); }

    // Size in world units.
    Vec2 SizeInUnits() const {
        if (pixelsPerUnit <= 0.0f) return {};
        return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
    }

    // rect in the decoded pixels' row order (y down from the top), for renderers; x, y is the
    // upper-left corner.
    Rect RectFromTop() const {
        float textureHeight = texture ? static_cast<float>(texture->Height()) : rect.y + rect.height;
        return {rect.x, textureHeight - rect.y - rect.height, rect.width, rect.height};
    }
};

}  // namespace engine
