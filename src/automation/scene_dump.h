#pragma once
// The live scene tree as JSON, for automation's dump-tree and for reading a failing run:
//   {"scene": NAME, "screen": [W, H], "roots": [NODE...], "kept": [NODE...]}
//   NODE = {"name", "active" (self), "activeInHierarchy", "layer", "components": [TYPE...],
//           "sprite" (Image or SpriteRenderer, when set), "text" (Text, when present),
//           "children": [NODE...]}
// "kept" holds the nodes kept across scenes.
#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Node;

nlohmann::json DumpNode(const Node& node);
nlohmann::json DumpSceneTree(Engine& engine);

}  // namespace engine
