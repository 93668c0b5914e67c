/*
 * Moves a content node behind a viewport by dragging, by inertia and by normalised position,
 * keeping its edges from leaving gaps in the view. The calculations are done in the viewport's
 * local space: ComputeBounds brings both rectangles there, ClampOffset derives the correction, and
 * MoveContent converts the resulting movement for the content's parent. OnBeginDrag records the
 * start that OnDrag measures from, and OnDrag does nothing without it. Update measures the speed
 * while a drag lasts and, once it ends, spends that speed as a decaying coast.
 */
#include "platform/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_canvas.h"
#include "platform/ui_layout.h"

namespace engine {
namespace {

// Below this the content counts as resting (canvas pixels per second).
constexpr float kRestingSpeed = 1.0f;
// Corrections smaller than this are rounding, not a gap (canvas pixels).
constexpr float kClampEpsilon = 0.001f;

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

Node* ScrollView::ViewportNode() const {
    // An empty viewport handle falls back to the scroll view's own node.
    if (Node* v = viewport.Get()) return v;
    return OwnerOrNull();
}

bool ScrollView::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
    Node* viewNode = ViewportNode();
    Node* contentNode = content.Get();
    if (!viewNode || !contentNode || !viewNode->HasRect() || !contentNode->HasRect()) return false;
    Rect viewRect = viewNode->LocalRect();
    view = {viewRect.Min(), viewRect.Max()};

    Vec3 corners[4];
    contentNode->WorldCorners(corners);
    Affine2D toView = viewNode->WorldToLocal();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are taken because a content rotated against the view has its extremes at
    // any of them; the result is the upright box around it.
    for (const Vec3& corner : corners) {
        Vec3 p = toView.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Pad a content smaller than the view around its pivot, so it rests where its pivot says.
    Vec2 pivot = contentNode->FindRect()->pivot;
    // For a view of 400 and a content of 300, 100 pixels are missing: a pivot of 0.5 adds 50 at
    // each end, while a pivot of 1 adds all 100 at the low end, so the content rests against the
    // high edge. Afterwards the bounds are at least as large as the view, which ClampOffset relies
    // on.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(view.Size(), axis) - (Axis(hi, axis) - Axis(lo, axis));
        if (excess <= 0) continue;
        SetAxis(lo, axis, Axis(lo, axis) - excess * Axis(pivot, axis));
        SetAxis(hi, axis, Axis(hi, axis) + excess * (1.0f - Axis(pivot, axis)));
    }
    contentBounds = {lo, hi};
    return true;
}

// Returns what must be added to delta so that the content, once moved, still covers the view. Axes
// that do not scroll get 0, as does everything when the bounds cannot be computed.
Vec2 ScrollView::ClampOffset(Vec2 delta) const {
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return {};
    Vec2 offset{};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // A negative minOffset means a gap at the low edge, a positive maxOffset one at the high
        // edge. With a view of 0 to 400 and a content of 0 to 1000, a delta of 30 gives minOffset
        // -30, which cancels the move. Padded bounds cannot fall short at both edges, so one
        // correction per axis is enough.
        float minOffset = Axis(view.min, axis) - (Axis(bounds.min, axis) + Axis(delta, axis));
        float maxOffset = Axis(view.max, axis) - (Axis(bounds.max, axis) + Axis(delta, axis));
        if (minOffset < -kClampEpsilon) SetAxis(offset, axis, minOffset);
        else if (maxOffset > kClampEpsilon) SetAxis(offset, axis, maxOffset);
    }
    return offset;
}

void ScrollView::MoveContent(Vec2 delta, bool respectAxes) {
    Node* viewNode = ViewportNode();
    Node* contentNode = content.Get();
    if (!viewNode || !contentNode) return;
    // Dragging and inertia respect the axis flags; SetNormalizedPosition passes false, so code can
    // also position an axis the user cannot scroll.
    if (respectAxes) {
        if (!horizontal) delta.x = 0;
        if (!vertical) delta.y = 0;
    }
    if (delta.x == 0 && delta.y == 0) return;
    // The movement goes from the viewport's space through the world into the space of the
    // content's parent, where the local position is kept. This lets the content hang under a node
    // other than the viewport.
    Vec2 world = viewNode->LocalToWorld().ApplyVector(delta);
    Vec2 local = contentNode->Parent() ? contentNode->Parent()->WorldToLocal().ApplyVector(world) : world;
    Vec3 position = contentNode->LocalPosition();
    contentNode->SetLocalPosition({position.x + local.x, position.y + local.y, position.z});
}

Vec2 ScrollView::ContentPositionInView() const {
    Node* viewNode = ViewportNode();
    Node* contentNode = content.Get();
    if (!viewNode || !contentNode) return {};
    // Measured relative to the viewport, so a viewport that moves together with its content does
    // not register as scrolling.
    return viewNode->WorldToLocal().Apply(contentNode->Position()).XY();
}

bool ScrollView::ScreenToViewportLocal(Vec2 screenPixels, Vec2& out) const {
    Node* viewNode = ViewportNode();
    if (!viewNode) return false;
    Canvas* canvas = viewNode->GetComponentInParent<Canvas>();
    Camera* camera = canvas ? canvas->EventCamera() : Camera::Main();
    if (!camera) {
        // Nothing shows the view: count one screen pixel as one canvas pixel (y up).
        out = {screenPixels.x, -screenPixels.y};
        return true;
    }
    Vec3 world = camera->ScreenToWorld(screenPixels, 0);
    out = viewNode->WorldToLocal().Apply(world).XY();
    return true;
}

// ---------------------------------------------------------------- normalised position

Vec2 ScrollView::NormalizedPosition() const {
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return {};
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // The hidden part is the range the content can travel. With a view of 0 to 400 and a
        // content of -150 to 850, 600 pixels are hidden and the gap is 150, giving 0.25. 0 means
        // the left or bottom edges meet, 1 the right or top ones. With nothing hidden there is no
        // range to divide by, so the answer is just 0 or 1.
        float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
        float gap = Axis(view.min, axis) - Axis(bounds.min, axis);
        if (hidden <= kClampEpsilon) SetAxis(result, axis, gap > kClampEpsilon ? 1.0f : 0.0f);
        else SetAxis(result, axis, gap / hidden);
    }
    return result;
}

void ScrollView::SettleContentLayout() {
    Node* node = content.Get();
    if (!node || !node->IsActiveInHierarchy()) return;
    std::vector<LayoutGroup*> groups;
    node->GetComponentsInChildren(groups);
    std::vector<std::pair<int, LayoutGroup*>> byDepth;
    for (LayoutGroup* group : groups) {
        if (!group->IsActiveAndEnabled()) continue;
        int depth = 0;
        // Depth is counted from the content node, which is enough to order the groups below it;
        // inner groups must have their final size before an outer one places them.
        for (const Node* n = &group->Owner(); n && n != node; n = n->Parent()) ++depth;
        byDepth.emplace_back(depth, group);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : byDepth) entry.second->Rebuild();
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    // Rows added or removed since the last layout pass change the content's size, so it is settled
    // before the bounds are read; otherwise the position would be computed from the old size.
    SettleContentLayout();
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return;
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = std::max(0.0f, Axis(bounds.Size(), axis) - Axis(view.Size(), axis));
        // The inverse of NormalizedPosition: with 600 pixels hidden, 0.25 puts the content's low
        // edge 150 below the view's. With nothing hidden the low edges are simply aligned.
        float wantedMin = Axis(view.min, axis) - std::clamp(Axis(value, axis), 0.0f, 1.0f) * hidden;
        SetAxis(delta, axis, wantedMin - Axis(bounds.min, axis));
    }
    MoveContent(delta, false);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    // The other axis is read before the layout settles, so it keeps its fraction of the range, not
    // its pixel offset, if the content's size changes.
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

// ---------------------------------------------------------------- dragging

void ScrollView::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    if (!ScreenToViewportLocal(data.position, m_pointerStartLocal)) return;
    m_contentStartInView = ContentPositionInView();
    // Taking hold of a coasting content stops it.
    m_velocity = {};
    m_dragging = true;
}

void ScrollView::OnDrag(PointerEventData& data) {
    if (!m_dragging || !IsActiveAndEnabled()) return;
    Vec2 pointer;
    if (!ScreenToViewportLocal(data.position, pointer)) return;
    // The target is measured from the start of the drag, not from the previous event. A pointer
    // that went 50 pixels past an edge must therefore come back those 50 before the content
    // follows again.
    Vec2 target = m_contentStartInView + (pointer - m_pointerStartLocal);
    Vec2 delta = target - ContentPositionInView();
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    delta = delta + ClampOffset(delta);
    MoveContent(delta, true);
}

// The velocity is kept, since Update uses it for the coast.
void ScrollView::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollView::OnDisable() {
    m_dragging = false;
    // Without this, a drag begun right after enabling again could measure its speed from a
    // position of long ago.
    m_hasPrev = false;
    m_velocity = {};
}

void ScrollView::Update() {
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    // The speed below is divided by dt, so a frame without elapsed time is skipped.
    if (dt <= 0) return;
    if (!m_dragging) {
        // Clamped movement holds at all times: a content that shrank or was moved off an edge by
        // code comes back at once.
        Vec2 correction = ClampOffset({});
        if (correction.x != 0 || correction.y != 0) MoveContent(correction, true);
        if (!inertia) m_velocity = {};
        if (m_velocity.x != 0 || m_velocity.y != 0) {
            Vec2 delta = m_velocity * dt;
            if (!horizontal) delta.x = 0;
            if (!vertical) delta.y = 0;
            Vec2 offset = ClampOffset(delta);
            if (offset.x != 0) m_velocity.x = 0;  // stopped by an edge
            if (offset.y != 0) m_velocity.y = 0;
            MoveContent(delta + offset, true);
            // Raising the rate to dt makes the slowdown independent of the frame rate: a rate of
            // 0.25 leaves 0.5 of the speed after half a second, however many frames that took.
            float keep = std::pow(decelerationRate, dt);
            m_velocity = m_velocity * keep;
            // The decay alone only approaches zero, so a slow remainder is cut off to let the
            // content come to rest.
            if (std::fabs(m_velocity.x) < kRestingSpeed) m_velocity.x = 0;
            if (std::fabs(m_velocity.y) < kRestingSpeed) m_velocity.y = 0;
        }
    }
    Vec2 now = ContentPositionInView();
    if (m_dragging && inertia && m_hasPrev) {
        Vec2 measured = (now - m_prevContentInView) * (1.0f / dt);
        // Blending smooths uneven pointer movement: a frame of 0.02 s takes 0.2 of the new
        // measurement, and one of 0.1 s or more takes all of it. Holding the pointer still lets
        // the speed fade, so a release after a pause does not fling the content.
        float blend = std::min(1.0f, dt * 10.0f);
        m_velocity = {Lerp(m_velocity.x, measured.x, blend), Lerp(m_velocity.y, measured.y, blend)};
    }
    // Stored outside drags too, so the first measurement of a drag covers one frame only.
    m_prevContentInView = now;
    m_hasPrev = true;
}

}  // namespace engine
