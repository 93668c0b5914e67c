#pragma once
// Base of everything drawn on a canvas (Image, Text). A graphic covers its node's interface
// rectangle; the component's enabled flag says whether it is drawn.
//
// Taking pointer events: a graphic is a pointer target when raycastTarget is set, the component is
// active and enabled, its colour's alpha does not matter (a fully transparent image still takes
// taps, as invisible hit areas rely on), and the point lies inside its rectangle. The dispatcher
// picks the topmost target: higher canvas sorting order first, then later in hierarchy order
// (drawn later = on top) within one canvas.
#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Canvas;
class Camera;

class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true;

    Graphic() = default;
    Graphic(const Graphic&) = default;

    void SetAlpha(float alpha) { color.a = alpha; }
    float Alpha() const { return color.a; }

    // The canvas this graphic is drawn on: the nearest Canvas component on its node or an
    // ancestor. nullptr when it hangs under no canvas (it is then not drawn). Borrowed.
    Canvas* FindCanvas() const;
    // The root canvas of that canvas chain (whose render mode and camera apply). Borrowed.
    Canvas* FindRootCanvas() const;
    // Draw order between canvases: the sorting order of the nearest canvas that sets one (a root
    // canvas, or a nested canvas with overrideSorting); 0 without a canvas.
    int SortingOrder() const;
    // The camera that shows this graphic (its root canvas's camera), nullptr when there is none.
    Camera* EventCamera() const;

    // True when the graphic takes pointer events now (see above) and worldPoint lies inside its
    // node's rectangle, edges included. The node's rotation and scale apply.
    bool IsRaycastHit(Vec2 worldPoint) const;
    bool IsRaycastable() const { return raycastTarget && IsActiveAndEnabled(); }
    // The same inside test on the rectangle alone, without the flags.
    bool RectContainsWorldPoint(Vec2 worldPoint) const;
};

}  // namespace engine
