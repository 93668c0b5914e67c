/*
 * One weak handle in static storage, built on first use, holds the focus; showing another node
 * replaces it, and reading it rechecks activity.
 */
#include "platform/focus_ring.h"

#include "platform/node.h"
#include "platform/object.h"

namespace engine::FocusRing {
namespace {

Handle<Node>& Focused() {
    static Handle<Node> node;
    return node;
}

}  // namespace

void Show(Node& node) { Focused() = Handle<Node>(&node); }

void Hide() { Focused() = Handle<Node>(); }

Node* Target() {
    Node* node = Focused().Get();
    return node && node->IsActiveInHierarchy() ? node : nullptr;
}

}  // namespace engine::FocusRing
