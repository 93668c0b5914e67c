/*
 * Keeps one shared list of enabled canvases and fits screen-space root canvases to their camera's
 * view. OnEnable and OnDisable maintain the list, ActiveCanvases turns it into plain pointers, and
 * UpdateCanvases calls Fit on each of those before the layout groups are rebuilt. The root, the
 * sorting order and the camera are found by climbing the node tree on each call, so no cached
 * answer goes stale when a canvas gets another parent.
 */
#include "platform/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_layout.h"

namespace engine {
namespace {

std::vector<Handle<Canvas>>& EnabledCanvases() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}

// The nearest canvas above node (node itself excluded), or nullptr.
Canvas* ParentCanvas(const Node& node) {
    return node.Parent() ? node.Parent()->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

Canvas::Canvas(const Canvas& other) = default;

void Canvas::VisitReferences(ReferenceVisitor& visitor) { visitor.Visit(worldCamera); }

Canvas::~Canvas() { std::erase(EnabledCanvases(), Handle<Canvas>(this)); }

void Canvas::OnEnable() {
    auto& canvases = EnabledCanvases();
    std::erase_if(canvases, [](const Handle<Canvas>& h) { return !h; });
    // A canvas already listed keeps its place; one that was disabled has been erased and goes to
    // the end.
    if (std::find(canvases.begin(), canvases.end(), Handle<Canvas>(this)) == canvases.end()) canvases.emplace_back(this);
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), Handle<Canvas>(this)); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (const Handle<Canvas>& h : EnabledCanvases()) {
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

bool Canvas::IsRootCanvas() const { return !OwnerOrNull() || ParentCanvas(Owner()) == nullptr; }

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (root->OwnerOrNull()) {
        Canvas* above = ParentCanvas(root->Owner());
        if (!above) break;
        root = above;
    }
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    for (const Canvas* c = this; c;) {
        // The climb ends at the first canvas that overrides or has none above it: a nested canvas
        // with order 5 under a root with order 2 answers 5 when overrideSorting is set, else 2.
        if (c->overrideSorting || !c->OwnerOrNull()) return c->sortingOrder;
        const Canvas* above = ParentCanvas(c->Owner());
        if (!above) return c->sortingOrder;
        c = above;
    }
    return 0;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == CanvasRenderMode::ScreenSpace) {
        // A worldCamera that is gone or inactive falls through to the main camera, as does a World
        // root.
        if (Camera* camera = root->worldCamera.Get(); camera && camera->IsActiveAndEnabled()) return camera;
    }
    return Camera::Main();
}

void Canvas::Fit() {
    Node* owner = OwnerOrNull();
    if (!owner || renderMode != CanvasRenderMode::ScreenSpace || !IsRootCanvas()) return;
    Camera* camera = EventCamera();
    Vec2 view;
    if (camera) {
        Rect pixels = camera->PixelRect();
        view = {pixels.width, pixels.height};
    } else {
        Engine* engine = Engine::Current();
        view = engine ? engine->ScreenSize() : referenceResolution;
    }
    // Leaves the previous scale and rectangle in place, and keeps zero out of the divisions below.
    if (view.x <= 0 || view.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
    // A 1500 x 4002 view with a 750 x 1334 reference gives min(2, 3) = 2 and so a 750 x 2001
    // canvas.
    m_scaleFactor = std::min(view.x / referenceResolution.x, view.y / referenceResolution.y);
    Vec2 canvasSize{view.x / m_scaleFactor, view.y / m_scaleFactor};

    const RectTransform* rect = owner->FindRect();
    if (!rect || !(rect->anchorMin == rect->anchorMax) || !(rect->sizeDelta == canvasSize)) {
        // Starting from the existing rectangle preserves its fields other than the anchors and
        // size.
        RectTransform next = rect ? *rect : RectTransform{};
        next.anchorMin = next.anchorMax = {0.5f, 0.5f};
        next.sizeDelta = canvasSize;
        owner->SetRect(next);
    }
    if (!camera) return;

    // Writing the transform only when it changed keeps the canvas's subtree from being marked dirty
    // every frame.
    const Node& eye = camera->Owner();
    Vec3 eyePosition = eye.Position();
    Vec3 position{eyePosition.x, eyePosition.y, eyePosition.z + planeDistance};
    // orthographicSize is half the view's height in world units: 6.67 over a canvas 1334 high
    // gives 0.01 units per pixel.
    float unitsPerPixel = 2.0f * camera->orthographicSize / canvasSize.y;
    Vec3 parentScale = owner->Parent() ? owner->Parent()->LossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    // The local scale is the wanted world scale divided by the parent's; a zero parent scale
    // leaves the value undivided.
    Vec3 localScale{safeDiv(unitsPerPixel, parentScale.x), safeDiv(unitsPerPixel, parentScale.y), owner->LocalScale().z};
    if (!(owner->LocalScale() == localScale)) owner->SetLocalScale(localScale);
    if (owner->Rotation() != eye.Rotation()) owner->SetRotation(eye.Rotation());
    Vec3 now = owner->Position();
    if (std::fabs(now.x - position.x) > 1e-6f || std::fabs(now.y - position.y) > 1e-6f ||
        std::fabs(now.z - position.z) > 1e-6f) {
        owner->SetPosition(position);
    }
}

void UpdateCanvases(Engine& engine) {
    (void)engine;  // the canvases and groups are those of the live tree of the current engine
    for (Canvas* canvas : Canvas::ActiveCanvases()) canvas->Fit();
    for (LayoutGroup* group : LayoutGroup::ActiveGroups()) group->Rebuild();
}

}  // namespace engine
