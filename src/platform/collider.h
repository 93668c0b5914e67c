#pragma once
// A touchable box on a node. The box lives in the node's local space (offset and size in local
// units), so the node's world scale and rotation apply to it; its depth is the node's world z.
// It takes part in point queries (physics2d.h) on the node's layer while the component is enabled
// and its node is active in the hierarchy: it joins the 2D world in OnEnable and leaves in
// OnDisable, so queries never walk the tree.
#include <cmath>
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class BoxCollider2D final : public ComponentOf<BoxCollider2D> {
public:
    // Slack at the edges, relative to the half extent and in local units (see ContainsPointUnder).
    static constexpr float kEdgeTolerance = 1e-5f;

    Vec2 offset{};      // centre of the box in the node's local space
    Vec2 size{1, 1};    // full width and height in local units; a negative extent counts as positive

    BoxCollider2D() = default;
    // Copies the box; the copy joins the world on its own when it is enabled.
    BoxCollider2D(const BoxCollider2D& other);
    ~BoxCollider2D() override;

    const char* TypeName() const override { return "BoxCollider2D"; }
    void OnEnable() override;
    void OnDisable() override;

    // True when the world point lies inside the box or on its edge. Answers false for a box whose
    // node has a zero scale (it covers no area), and for a collider without an owner.
    bool ContainsPoint(Vec2 worldPoint) const;
    // The same test under a given local-to-world transform (the node's, normally). Works without a
    // division: the local point and the box are both scaled by the transform's determinant. The
    // edge counts as inside, with a tolerance of kEdgeTolerance of the half extent plus
    // kEdgeTolerance local units, so a point on the edge stays inside after a rotation's rounding.
    bool ContainsPointUnder(const Affine2D& m, Vec2 worldPoint) const {
        float det = m.Determinant();
        float absDet = std::fabs(det);
        if (absDet < 1e-12f) return false;
        float dx = worldPoint.x - m.tx;
        float dy = worldPoint.y - m.ty;
        float u = m.d * dx - m.c * dy;  // local x times det
        float v = m.a * dy - m.b * dx;  // local y times det
        float reachX = std::fabs(size.x) * (0.5f + 0.5f * kEdgeTolerance) + kEdgeTolerance;
        float reachY = std::fabs(size.y) * (0.5f + 0.5f * kEdgeTolerance) + kEdgeTolerance;
        // Both sides are always evaluated (no short circuit): the outcome of the first test is
        // random across a room's boxes and a mispredicted branch costs more than the multiply.
        bool insideX = std::fabs(u - offset.x * det) <= reachX * absDet;
        bool insideY = std::fabs(v - offset.y * det) <= reachY * absDet;
        return insideX & insideY;
    }
    // The box's corners in world space: lower-left, upper-left, upper-right, lower-right (local
    // directions). Zeroes without an owner.
    void WorldCorners(Vec2 out[4]) const;
    // Whether the collider is in the 2D world now (enabled and its node active).
    bool IsInWorld() const { return m_worldSlot >= 0; }

private:
    friend struct ColliderWorldAccess;
    std::int32_t m_worldSlot = -1;  // index in the world's dense list, -1 when not in it
};

}  // namespace engine
