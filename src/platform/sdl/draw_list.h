#pragma once
// What a frame draws, in the order it is drawn. Independent of SDL so the order can be tested.
//
// Draw order (later items are on top):
//   1. sorting order, ascending: a graphic's is its canvas's effective sorting order, a world
//      sprite's is its own sortingOrder;
//   2. then the camera that draws it, in camera draw order (ascending depth, then enabling order);
//   3. then depth: larger world z first (further back). All graphics of one canvas share the z of
//      their root canvas's node, so inside a canvas only the hierarchy decides;
//   4. then hierarchy order: scene nodes before kept (persistent) nodes, a parent before its
//      children, earlier siblings before later ones, and on one node its components in order.
// Particle bursts (the tap ripple) come after everything else, camera by camera: they are an
// overlay that shows where the finger went, whatever lies there.
//
// Who draws what: a graphic on a ScreenSpace canvas is drawn by its canvas's camera, one on a
// World canvas by the main camera; a world sprite or emitter by every camera that draws its node's
// layer. Inactive nodes, disabled components and graphics under no (or a disabled) canvas are not
// drawn. Everything inside a scroll view's viewport is clipped to the viewport's screen rectangle.
#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace engine {

class Camera;
class Component;
class Engine;
class Node;
class ScrollView;

enum class DrawKind { Image, Text, Sprite, Particles };

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    const Component* component = nullptr;  // borrowed for the frame
    const Camera* camera = nullptr;         // borrowed for the frame
    int sortingOrder = 0;
    int cameraIndex = 0;
    float depth = 0;            // world z that orders items of equal sorting order and camera
    bool overlay = false;       // particle bursts: drawn after everything else
    std::size_t treeIndex = 0;  // place in hierarchy order
    std::size_t componentIndex = 0;  // place among the node's components
    Color tint{1, 1, 1, 1};     // a button's state tint, multiplied into the colour
    bool clipped = false;
    Rect clipScreen{};  // screen pixels, top-left corner in x, y (when clipped)
    int clipIndex = -1;  // the innermost viewport that clips it, in DrawList::clips; -1: none
};

// A scroll view viewport that clips what lies inside it.
struct DrawClip {
    const Node* viewport = nullptr;    // borrowed for the frame
    const ScrollView* view = nullptr;  // the scroll view whose viewport it is
    Rect screen{};                     // its own screen rectangle (not cut by the outer ones)
    int outer = -1;                    // the viewport around it, -1: none
};

struct DrawList {
    std::vector<DrawItem> items;  // in draw order
    std::vector<DrawClip> clips;
};

// Every item of the live tree in draw order. Borrowed pointers; valid until the tree changes.
std::vector<DrawItem> CollectDrawItems(Engine& engine);
// The same with the viewports that clip them.
DrawList CollectDrawList(Engine& engine);

}  // namespace engine
