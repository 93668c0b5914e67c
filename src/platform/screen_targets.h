#pragma once
// Where the things a finger can press lie on the screen, for the code that presses them without a
// finger: the random-touch soak, and keyboard play (which moves a focus ring over them and taps the
// one in focus). Screen positions are pixels of the drawable area, top-left origin.
#include <optional>
#include <vector>

#include "platform/math.h"

namespace engine {

class Node;

// A node's outline on the screen, corners in order around it.
struct ScreenQuad {
    Vec2 corner[4];

    bool Contains(Vec2 p) const;
    // A point inside, away from the edges: u and v run over the middle 80 %.
    Vec2 PointAt(float u, float v) const;
    Vec2 Centre() const { return (corner[0] + corner[2]) * 0.5f; }
    // The axis-aligned box around the corners (x, y: its top-left corner on the screen).
    Rect Bounds() const;
};

// Where a node lies on the screen: its enabled box collider through the main camera, else its
// interface rectangle through its canvas's camera. Nothing for a node that shows neither.
std::optional<ScreenQuad> QuadOf(const Node& node);

// Every button under root that a tap would press: active, enabled and interactable, and shown
// (it has a place on the screen). Tree order.
void CollectShownButtons(Node& root, std::vector<Node*>& out);

}  // namespace engine
