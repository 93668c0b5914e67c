/*
 * Reads and writes a node's colour through whichever picture component it has, so that the fading
 * code need not know whether it handles UI or world objects. Both functions look in the same
 * order.
 */
#include "effects/object_color.h"

#include "platform/node.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"

namespace kuroha {

bool SetObjectColor(engine::Node& node, engine::Color color) {
    if (auto* image = node.GetComponent<engine::Image>()) {
        // Replaces the whole colour, opacity included. A sprite on the same node is then left
        // untouched.
        image->color = color;
        return true;
    }
    if (auto* sprite = node.GetComponent<engine::SpriteRenderer>()) {
        sprite->color = color;
        return true;
    }
    return false;
}

std::optional<engine::Color> FindObjectColor(const engine::Node& node) {
    if (const auto* image = node.GetComponent<engine::Image>()) return image->color;
    if (const auto* sprite = node.GetComponent<engine::SpriteRenderer>()) return sprite->color;
    return std::nullopt;
}

}  // namespace kuroha
