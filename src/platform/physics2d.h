#pragma once
// Point queries against the 2D world of box colliders (collider.h).
//
// Order of the hits, front to back:
//   1. ascending world z of the collider's node (smaller z is nearer the camera, so first);
//   2. for equal z, what is drawn on top first: the node later in hierarchy order comes first.
//      Hierarchy order is the pre-order position of the node in the live tree (a parent before
//      its children, children in sibling order), the scene's roots before the nodes kept across
//      scenes. Two colliders on one node: the one added later comes first.
// When more colliders than maxResults lie under the point, the front-most maxResults are given.
// A collider or node whose destruction was requested this frame is no longer found.
//
// Cost: one pass over the registered colliders with a cached inverse transform each (refreshed
// only when the node's world transform changed); hierarchy positions are worked out only for hits
// that tie on z. The world is process-wide; colliders join and leave it themselves.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

class BoxCollider2D;
class Node;

namespace Physics2D {

// Up to maxResults colliders of that layer whose box contains the world point (edges included),
// front to back. The pointers are borrowed for the current call; keep a Handle to hold one longer.
std::vector<BoxCollider2D*> OverlapPoint(Vec2 worldPoint, std::string_view layer, std::size_t maxResults);
// The same over every layer.
std::vector<BoxCollider2D*> OverlapPointAnyLayer(Vec2 worldPoint, std::size_t maxResults);
// Fills out (cleared first) instead of allocating; returns the number of hits.
std::size_t OverlapPoint(Vec2 worldPoint, std::string_view layer, std::size_t maxResults,
                         std::vector<BoxCollider2D*>& out);
// True when at least one collider of that layer contains the point.
bool IsAnyColliderAt(Vec2 worldPoint, std::string_view layer);

// Number of colliders in the world now (tests and diagnostics).
std::size_t ColliderCount();

// --- engine internals: BoxCollider2D calls these from OnEnable / OnDisable and its destructor.
void AddCollider(BoxCollider2D& collider);
void RemoveCollider(BoxCollider2D& collider);

}  // namespace Physics2D

// True when a comes before b in hierarchy order (pre-order of the live tree, see above). A node is
// before its descendants. Nodes of different trees order by their roots: the engine's scene root,
// then its persistent root, then detached trees.
bool IsBeforeInHierarchy(const Node& a, const Node& b);

}  // namespace engine
