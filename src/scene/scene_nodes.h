#pragma once
// Showing and hiding scene nodes that may be gone: the game scene keeps its nodes as weak handles,
// and a handle whose node was destroyed is simply left alone.
#include "platform/node.h"
#include "platform/object.h"

namespace kuroha {

// True when the node exists and is active itself (its parents may still hide it).
inline bool IsShown(const engine::Handle<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n && n->IsActiveSelf();
}

// Activates or deactivates the node; a missing node is left alone.
inline void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

}  // namespace kuroha
