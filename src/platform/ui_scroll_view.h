#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging.
//
// Geometry: the content's and the viewport's rectangles are compared in the viewport's local
// space (canvas pixels). Movement is clamped: the content never leaves a gap at an edge of the
// viewport on a scrolling axis. A content smaller than the viewport is treated as padded to the
// viewport's size around its own pivot, so it stays where its pivot puts it.
//
// Dragging: the pointer's screen position is turned into the viewport's local space through the
// camera that shows the view, so a drag moves the content by exactly the distance the finger
// travelled in canvas pixels, whatever the screen size. Only the scrolling axes move.
//
// Inertia (on by default): after a drag the content keeps the speed it had when the finger left and
// slows down by decelerationRate per second (0.135: to 13.5 % of its speed in one second); it stops
// below 1 pixel per second or at an edge. The speed is measured in Update from the content's
// movement over unscaled frame time. StopMovement() ends it. With inertia off a drag ends dead.
//
// Subclasses (the item list's paging view) override OnEndDrag: call ScrollView::OnEndDrag first,
// then StopMovement(), then snap.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_event_trigger.h"

namespace engine {

class Camera;
class Node;

class ScrollView : public ComponentOf<ScrollView>, public PointerHandler {
public:
    Handle<Node> content;
    Handle<Node> viewport;  // empty = this node
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;

    const char* TypeName() const override { return "ScrollView"; }
    void VisitReferences(ReferenceVisitor& visitor) override {
        visitor.Visit(content);
        visitor.Visit(viewport);
    }
    void Update() override;
    void OnDisable() override;

    // 0..1 per axis: x 0 shows the content's left edge, 1 its right edge; y 0 shows its bottom
    // edge, 1 its top edge. An axis whose content fits in the viewport reads 0 (or 1 when the
    // content sits below or left of the viewport's edge). (0, 0) without content.
    Vec2 NormalizedPosition() const;
    // Moves the content so the position reads value (each axis clamped to 0..1). Works on both
    // axes whatever the horizontal / vertical flags say, like code setting it directly. The
    // content's layout groups are settled first, so rows added or shown in the same frame count
    // (otherwise "scroll to the bottom" would measure the content as it was before them).
    void SetNormalizedPosition(Vec2 value);
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Current inertia speed, canvas pixels per second in the viewport's space.
    Vec2 Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    bool HandlesPointerEvent(PointerEventType type) const override {
        return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag;
    }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // The viewport node (viewport, else this node); nullptr without an owner. Borrowed.
    Node* ViewportNode() const;

protected:
    struct Bounds {
        Vec2 min{}, max{};
        Vec2 Size() const { return max - min; }
    };
    // The viewport's rectangle and the content's bounds (padded as described above) in the
    // viewport's local space. False without content or viewport.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    // The correction that keeps content bounds moved by delta inside the clamping rule.
    Vec2 ClampOffset(Vec2 delta) const;
    // Moves the content by delta given in the viewport's space; axes whose flag is off stay.
    void MoveContent(Vec2 delta, bool respectAxes);
    // A screen position in the viewport's local space; false when no camera shows the view.
    bool ScreenToViewportLocal(Vec2 screenPixels, Vec2& out) const;

private:
    Vec2 ContentPositionInView() const;
    void SettleContentLayout();

    bool m_dragging = false;
    Vec2 m_pointerStartLocal{};
    Vec2 m_contentStartInView{};
    Vec2 m_velocity{};
    Vec2 m_prevContentInView{};
    bool m_hasPrev = false;
};

}  // namespace engine
