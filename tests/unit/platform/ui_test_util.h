#pragma once
// Small helpers for interface tests: where a node's rectangle sits inside its parent's.
#include "platform/math.h"
#include "platform/node.h"

namespace enginetest {

// The child's rectangle measured from the parent's upper-left corner, x right and y DOWN, in the
// parent's pixels: {x, y, width, height} with x, y the child's upper-left corner.
inline engine::Rect RectFromParentTopLeft(const engine::Node& child) {
    const engine::Node& parent = *child.Parent();
    engine::Rect pr = parent.LocalRect();
    engine::Rect cr = child.LocalRect();
    engine::Vec3 pivot = child.LocalPosition();
    float left = pivot.x + cr.x;
    float top = pivot.y + cr.y + cr.height;
    return {left - pr.x, (pr.y + pr.height) - top, cr.width, cr.height};
}

// A UI node with a fixed size (anchors and pivot at the centre unless changed later).
inline engine::Node* CreateRectNode(engine::Node& parent, const char* name, engine::Vec2 size) {
    engine::Node* n = parent.CreateChild(name);
    n->Rect().sizeDelta = size;
    return n;
}

}  // namespace enginetest
