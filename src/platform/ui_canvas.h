#pragma once
// A canvas: the root of an interface tree, in canvas pixels (the design frame is 750 x 1334).
//
// Render modes:
//   ScreenSpace  follows a camera (worldCamera, or the main camera when empty) and covers exactly
//                that camera's view. UpdateCanvases fits it every time it runs:
//                  scaleFactor = min(viewW / refW, viewH / refH), view = the camera's pixel rect,
//                so the whole reference frame always fits on screen and the longer side of the
//                screen gets extra canvas pixels (a 1080 x 2400 screen gives a 750 x 1666.7
//                canvas, a 1536 x 2048 screen a 1000.5 x 1334 canvas);
//                  canvas rect size = view size / scaleFactor (canvas pixels);
//                  world position = the camera's x, y and z + planeDistance;
//                  world scale = 2 * orthographicSize / canvas height (world units per pixel);
//                  world rotation = the camera's.
//                Without a camera only the rect size is set (nothing can show it anyway).
//   World        placed in the world like any node (room layouts); its rectangle and scale are
//                the content's, and the main camera draws it.
// Draw order between canvases is sortingOrder (then depth of the camera, then hierarchy order);
// z does not decide it. A canvas nested inside another is part of its parent's tree: it only sets
// its own sortingOrder when overrideSorting is set, and it is never fitted.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {

class Camera;
class Engine;

enum class CanvasRenderMode { ScreenSpace, World };

class Canvas final : public ComponentOf<Canvas> {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Handle<Camera> worldCamera;          // empty = the main camera
    int sortingOrder = 0;
    bool overrideSorting = false;        // nested canvases only
    Vec2 referenceResolution{750, 1334};  // canvas pixels the design frame has
    float planeDistance = 10.0f;         // ScreenSpace: world units in front of the camera

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    const char* TypeName() const override { return "Canvas"; }
    void OnEnable() override;
    void OnDisable() override;
    void VisitReferences(ReferenceVisitor& visitor) override;

    // True when no ancestor of this node holds a canvas.
    bool IsRootCanvas() const;
    // The outermost canvas of this canvas's chain (this one when it is a root). Borrowed.
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }
    // The sorting order that applies: this canvas's for a root or an overriding nested canvas,
    // else the nearest such ancestor's.
    int EffectiveSortingOrder() const;
    // The camera that shows this canvas: worldCamera for a ScreenSpace root when set, else the main
    // camera. Nested canvases answer their root's. nullptr when there is none. Borrowed.
    Camera* EventCamera() const;
    // Screen pixels per canvas pixel from the last fit (1 for World canvases and before the
    // first fit).
    float ScaleFactor() const { return m_scaleFactor; }

    // Fits a ScreenSpace root canvas to its camera now (see above). Does nothing for others.
    void Fit();

    // Every active, enabled canvas in the order they were enabled. Borrowed for the current call.
    static std::vector<Canvas*> ActiveCanvases();

private:
    float m_scaleFactor = 1.0f;
};

// Fits every active ScreenSpace root canvas, then lays out every active layout group (children's
// groups before their parents', so a content that fits its rows knows their sizes). The front end
// calls it before hit tests and drawing; tests call it directly.
void UpdateCanvases(Engine& engine);

}  // namespace engine
