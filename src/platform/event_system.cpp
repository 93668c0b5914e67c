#include "platform/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/physics2d.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphic.h"
#include "platform/ui_scroll_view.h"

namespace engine {
namespace {

struct Candidate {
    RaycastResult result;
    float cameraDepth;
    std::size_t canvasRank;
    std::size_t drawIndex;  // pre-order position of the graphic within its root canvas
};

struct CanvasPass {
    Vec3 worldPoint;
    float cameraDepth;
    std::size_t canvasRank;
    const std::vector<Canvas*>* roots;
    std::vector<const Node*> viewports;  // the scroll views' viewports under the canvas
};

// Whether the world point lies inside the node's interface rectangle (edges included).
bool NodeRectContains(const Node& node, Vec2 worldPoint) {
    if (!node.HasRect()) return true;
    const Affine2D& toWorld = node.LocalToWorld();
    if (toWorld.Determinant() == 0.0f) return false;
    const Vec3 local = toWorld.Inverse().Apply({worldPoint.x, worldPoint.y, 0});
    const Rect r = node.LocalRect();
    const float tolX = 1e-4f * (r.width > 1 ? r.width : 1), tolY = 1e-4f * (r.height > 1 ? r.height : 1);
    return local.x >= r.x - tolX && local.x <= r.x + r.width + tolX && local.y >= r.y - tolY &&
           local.y <= r.y + r.height + tolY;
}

// A scroll view shows its content only inside its viewport (the drawing clips to it), so what lies
// outside the viewport cannot be touched either: a list's rows scrolled out of sight would
// otherwise swallow taps meant for the buttons beside the list.
bool IsClippedAway(const Node& node, const CanvasPass& pass) {
    if (std::find(pass.viewports.begin(), pass.viewports.end(), &node) == pass.viewports.end()) return false;
    return !NodeRectContains(node, pass.worldPoint.XY());
}

bool HoldsOtherRoot(const Node& node, const std::vector<Canvas*>& roots) {
    for (Canvas* root : roots) {
        if (&root->Owner() == &node) return true;
    }
    return false;
}

// Pre-order over the active part of a root canvas's tree. Another root canvas met on the way (its
// own canvas above it is switched off) is left to its own pass so no graphic is seen twice.
void CollectHits(const Node& node, const CanvasPass& pass, std::size_t& drawIndex, std::vector<Candidate>& out) {
    if (!node.IsActiveInHierarchy() || node.IsDestroying() || IsClippedAway(node, pass)) return;
    for (const auto& c : node.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || c->IsDestroying()) continue;
        std::size_t index = drawIndex++;
        if (!graphic->IsRaycastHit(pass.worldPoint.XY())) continue;
        RaycastResult r;
        r.node = const_cast<Node*>(&node);
        r.graphic = graphic;
        r.worldPosition = pass.worldPoint;
        r.sortingOrder = graphic->SortingOrder();
        out.push_back({r, pass.cameraDepth, pass.canvasRank, index});
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        if (HoldsOtherRoot(child, *pass.roots)) continue;
        CollectHits(child, pass, drawIndex, out);
    }
}

// The distance in front of the camera at which the canvas lies (the z of the world point).
float CanvasDepth(const Canvas& canvas, const Camera& camera) {
    if (canvas.renderMode == CanvasRenderMode::ScreenSpace) return canvas.planeDistance;
    return canvas.Owner().Position().z - camera.Owner().Position().z;
}

std::vector<Canvas*> RootCanvasesInHierarchyOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (canvas->OwnerOrNull() && canvas->IsRootCanvas() && !canvas->IsDestroying()) roots.push_back(canvas);
    }
    std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (&a->Owner() == &b->Owner()) return false;
        return IsBeforeInHierarchy(a->Owner(), b->Owner());
    });
    return roots;
}

Component* AsComponent(PointerHandler* handler) { return dynamic_cast<Component*>(handler); }

Handle<Component> FindReceiver(const Node* top, PointerEventType type) {
    if (!top) return {};
    return Handle<Component>(AsComponent(FindPointerHandler(*top, type)));
}

// Sends to a receiver that is still there and active; a handle to a destroyed one reads empty.
void SendTo(const Handle<Component>& receiver, PointerEventType type, PointerEventData& data) {
    Component* c = receiver.Get();
    if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) return;
    if (auto* handler = dynamic_cast<PointerHandler*>(c)) SendPointerEvent(*handler, type, data);
}

}  // namespace

EventSystem& EventSystem::Shared() {
    static EventSystem shared;
    return shared;
}

// ---------------------------------------------------------------- hit test

std::vector<RaycastResult> EventSystem::Raycast(Vec2 screenPixels) {
    std::vector<Canvas*> roots = RootCanvasesInHierarchyOrder();
    std::vector<Candidate> hits;
    for (std::size_t rank = 0; rank < roots.size(); ++rank) {
        Canvas& canvas = *roots[rank];
        Camera* camera = canvas.EventCamera();
        if (!camera || !camera->PixelRect().Contains(screenPixels)) continue;
        CanvasPass pass{camera->ScreenToWorld(screenPixels, CanvasDepth(canvas, *camera)), camera->depth, rank, &roots, {}};
        std::vector<ScrollView*> views;
        canvas.Owner().GetComponentsInChildren(views);
        for (const ScrollView* view : views) {
            if (const Node* viewport = view->ViewportNode(); viewport && viewport->HasRect()) pass.viewports.push_back(viewport);
        }
        std::size_t drawIndex = 0;
        CollectHits(canvas.Owner(), pass, drawIndex, hits);
    }
    std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (const Candidate& c : hits) out.push_back(c.result);
    return out;
}

bool EventSystem::IsPointerOverInterface(Vec2 screenPixels) { return !Raycast(screenPixels).empty(); }

// ---------------------------------------------------------------- pointer reports

void EventSystem::PointerDown(Vec2 screenPixels) {
    if (m_pressed) Cancel();
    std::vector<RaycastResult> hits = Raycast(screenPixels);
    Node* top = hits.empty() ? nullptr : hits.front().node;

    m_pressed = true;
    m_clickCancelled = false;
    m_upSent = false;
    m_data = PointerEventData{};
    m_data.position = m_data.pressPosition = screenPixels;
    m_data.currentNode = top;
    m_pressTop = top;
    m_pressGraphic = hits.empty() ? nullptr : hits.front().graphic;
    m_pressDepthUnits = 0.0f;
    if (Camera* camera = hits.empty() ? nullptr : hits.front().graphic->EventCamera()) {
        m_pressDepthUnits = hits.front().worldPosition.z - camera->Owner().Position().z;
    }
    m_data.worldPosition = hits.empty() ? Vec3{} : hits.front().worldPosition;

    m_downReceiver = FindReceiver(top, PointerEventType::PointerDown);
    m_upReceiver = FindReceiver(top, PointerEventType::PointerUp);
    m_clickReceiver = FindReceiver(top, PointerEventType::PointerClick);
    m_dragReceiver = FindReceiver(top, PointerEventType::BeginDrag);
    Component* taker = m_downReceiver.Get() ? m_downReceiver.Get() : m_clickReceiver.Get();
    m_data.pressNode = taker ? &taker->Owner() : top;

    SendTo(m_downReceiver, PointerEventType::PointerDown, m_data);
}

Vec3 EventSystem::PressWorldPoint(Vec2 screenPixels) const {
    Graphic* graphic = m_pressGraphic.Get();
    Camera* camera = graphic ? graphic->EventCamera() : nullptr;
    return camera ? camera->ScreenToWorld(screenPixels, m_pressDepthUnits) : m_data.worldPosition;
}

void EventSystem::PointerMove(Vec2 screenPixels) {
    if (!m_pressed) return;
    m_data.delta = screenPixels - m_data.position;
    m_data.position = screenPixels;
    m_data.worldPosition = PressWorldPoint(screenPixels);
    std::vector<RaycastResult> hits = Raycast(screenPixels);
    m_data.currentNode = hits.empty() ? nullptr : hits.front().node;

    if (!m_data.dragging && m_dragReceiver) {
        Vec2 d = screenPixels - m_data.pressPosition;
        if (std::hypot(d.x, d.y) > dragThresholdPixels) BeginDrag();
    }
    if (m_pressed && m_data.dragging) SendTo(m_dragReceiver, PointerEventType::Drag, m_data);
}

void EventSystem::BeginDrag() {
    m_data.dragging = true;
    m_clickCancelled = true;
    Handle<Component> drag = m_dragReceiver;
    Handle<Component> up = m_upReceiver;
    SendTo(drag, PointerEventType::BeginDrag, m_data);
    // The pressed element lets go as soon as something else takes the drag (a button inside a
    // scroll view stops looking pressed while the list scrolls).
    if (!(up == drag) && !m_upSent) {
        m_upSent = true;
        SendTo(up, PointerEventType::PointerUp, m_data);
    }
}

void EventSystem::PointerUp(Vec2 screenPixels) {
    if (!m_pressed) return;
    m_data.delta = screenPixels - m_data.position;
    m_data.position = screenPixels;
    m_data.worldPosition = PressWorldPoint(screenPixels);
    std::vector<RaycastResult> hits = Raycast(screenPixels);
    Node* top = hits.empty() ? nullptr : hits.front().node;
    m_data.currentNode = top;
    EndPress(true, top);
}

void EventSystem::Cancel() {
    if (!m_pressed) return;
    EndPress(false, nullptr);
}

void EventSystem::EndPress(bool allowClick, Node* releaseTop) {
    // The press is over before any receiver hears of it, so a receiver may start a new one.
    m_pressed = false;
    PointerEventData data = m_data;
    Handle<Component> up = m_upReceiver;
    Handle<Component> click = m_clickReceiver;
    Handle<Component> drag = m_dragReceiver;
    bool upSent = m_upSent;
    bool clickAllowed = allowClick && !m_clickCancelled && releaseTop != nullptr;
    m_downReceiver.Reset();
    m_upReceiver.Reset();
    m_clickReceiver.Reset();
    m_dragReceiver.Reset();
    m_pressTop.Reset();
    m_pressGraphic.Reset();

    if (!upSent) SendTo(up, PointerEventType::PointerUp, data);
    if (clickAllowed && click) {
        Handle<Component> underRelease = FindReceiver(releaseTop, PointerEventType::PointerClick);
        if (underRelease == click) SendTo(click, PointerEventType::PointerClick, data);
    }
    if (data.dragging) SendTo(drag, PointerEventType::EndDrag, data);
}

}  // namespace engine
