#pragma once
// The colour of "an object" as the effects see it: its UI image's colour, else its sprite's.
#include <optional>

#include "platform/math.h"

namespace engine {
class Node;
}

namespace kuroha {

// Sets the colour on the node's Image, else on its SpriteRenderer; false when it has neither.
bool SetObjectColor(engine::Node& node, engine::Color color);
// The colour of the node's Image, else of its SpriteRenderer; empty when it has neither.
std::optional<engine::Color> FindObjectColor(const engine::Node& node);

}  // namespace kuroha
