#pragma once
// Small builders for the effect tests: pictured nodes and a component that owns routines.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"

namespace kuroha::test {

// A component with no behaviour of its own, to own routines started by the tools.
class RoutineOwner final : public engine::ComponentOf<RoutineOwner> {};

inline engine::Image* AddImage(engine::Node& node, engine::Color color = {}) {
    auto* image = node.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A sprite of width x height pixels at 100 pixels per unit, without a texture.
inline engine::SpriteRenderer* AddSprite(engine::Node& node, float width = 100, float height = 100) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = {0, 0, width, height};
    sprite->name = node.Name();
    auto* renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    return renderer;
}

}  // namespace kuroha::test
