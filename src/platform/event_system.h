#pragma once
// The interface pointer dispatcher: turns the front end's pointer reports into pointer events for
// buttons, event triggers and scroll views (ui_event_trigger.h). One pointer (mouse or first
// finger); screen positions are pixels with the origin at the top-left corner, y down.
//
// Hit test (Raycast): every active, enabled root canvas maps the screen point into the world
// through its event camera (skipped when it has none or the point is outside that camera's
// viewport); under it, every graphic that takes pointer events (Graphic::IsRaycastHit: raycastTarget
// set, active and enabled, point inside its rectangle) is a hit, unless it lies under a scroll
// view's viewport and the point is outside that viewport (the drawing clips there). Front to back:
//   1. higher sorting order of the graphic's canvas first;
//   2. then the higher depth of the canvas's camera (drawn later);
//   3. then the root canvas later in hierarchy order;
//   4. then, within one canvas, later in hierarchy order (pre-order: a child over its parent, a
//      later sibling over an earlier one and its children).
// The first hit is the topmost node; a hit whose ancestors hold no receiver still blocks what lies
// below it (an invisible full-screen image swallows taps).
//
// Receivers are found from the topmost node up its ancestors (FindPointerHandler), per event type,
// when the press begins:
//   press    PointerDown to the down receiver; the up, click and drag receivers are noted;
//   move     once the pointer is more than dragThresholdPixels from the press and a drag receiver
//            exists: BeginDrag, then Drag on this and every later move. The drag cancels the
//            click; an up receiver other than the drag receiver gets its PointerUp at once;
//   release  PointerUp to the up receiver (unless the drag already sent it); PointerClick when no
//            drag began and the click receiver under the release point is the one of the press;
//            EndDrag when a drag began.
// A press that moves without a drag receiver stays a click candidate (released on the same
// button, it clicks). A disabled button still receives the press and the release, so it swallows
// them, but its Click does nothing. Receivers are held through weak handles: one destroyed or
// deactivated during the press hears nothing more.
//
// The canvases must be fitted (UpdateCanvases) before the hit test, as the front end does every
// frame before input and drawing.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_event_trigger.h"

namespace engine {

class Component;
class Graphic;
class Node;

struct RaycastResult {
    Node* node = nullptr;        // borrowed for the current call
    Graphic* graphic = nullptr;  // borrowed for the current call
    Vec3 worldPosition{};        // the screen point in the world of the canvas's camera
    int sortingOrder = 0;
};

class EventSystem {
public:
    float dragThresholdPixels = 10.0f;

    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The dispatcher of this process, which the front end feeds.
    static EventSystem& Shared();

    // Every graphic under the screen point that takes pointer events, topmost first (order above).
    static std::vector<RaycastResult> Raycast(Vec2 screenPixels);
    // True when an interface element that takes pointer events lies under the screen point.
    static bool IsPointerOverInterface(Vec2 screenPixels);

    // Pointer reports from the front end. A press while one is held ends the old one first
    // (as Cancel). Moves and releases without a press are ignored.
    void PointerDown(Vec2 screenPixels);
    void PointerMove(Vec2 screenPixels);
    void PointerUp(Vec2 screenPixels);
    // Ends a held press without a click (focus lost): PointerUp and EndDrag as due.
    void Cancel();

    bool IsPressed() const { return m_pressed; }
    bool IsDragging() const { return m_pressed && m_data.dragging; }
    // The topmost node under the press, nullptr when none or gone. Borrowed.
    Node* PressedNode() const { return m_pressed ? m_pressTop.Get() : nullptr; }

private:
    void Send(const Handle<Component>& receiver, PointerEventType type);
    void BeginDrag();
    void EndPress(bool allowClick, Node* releaseTop);
    Vec3 PressWorldPoint(Vec2 screenPixels) const;

    bool m_pressed = false;
    bool m_clickCancelled = false;
    bool m_upSent = false;
    PointerEventData m_data;
    Handle<Node> m_pressTop;
    Handle<Component> m_downReceiver;
    Handle<Component> m_upReceiver;
    Handle<Component> m_clickReceiver;
    Handle<Component> m_dragReceiver;
    Handle<Graphic> m_pressGraphic;  // whose camera turns later pointer positions into world points
    float m_pressDepthUnits = 0;      // distance of the pressed canvas in front of that camera
};

}  // namespace engine
