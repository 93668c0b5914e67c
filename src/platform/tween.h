#pragma once
// Tweens owned by a node (filled in by the tween system).
#include "platform/node.h"

namespace engine {

struct NodeTweens;

// Advances the node's tweens by deltaSeconds; answers whether any remain.
bool StepNodeTweens(Node& node, float deltaSeconds);

}  // namespace engine
