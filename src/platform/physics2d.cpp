#include "platform/physics2d.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace engine {

// Lets the world keep the collider's slot index without making it public.
struct ColliderWorldAccess {
    static std::int32_t& Slot(BoxCollider2D& c) { return c.m_worldSlot; }
};

namespace {

struct ColliderEntry {
    BoxCollider2D* collider;  // borrowed: the collider removes itself before it goes away
    const Node* node;
};

struct Hit {
    BoxCollider2D* collider;
    float z;
    std::size_t keyBegin = 0;  // the hierarchy key in World::keys, filled only for z ties
    std::size_t keyEnd = 0;
};

// One world per process; the engine runs on one thread, so the scratch buffers are shared.
struct World {
    std::vector<ColliderEntry> entries;
    std::vector<Hit> hits;
    std::vector<std::uint32_t> keys;
    // Sibling indices of the children of parents with many children, built once per query that
    // needs them: (child, index) pairs sorted by child, one segment per parent.
    std::vector<std::pair<const Node*, std::uint32_t>> siblingPairs;
    struct Segment {
        const Node* parent;
        std::size_t begin, end;
    };
    std::vector<Segment> segments;
};

World& TheWorld() {
    static World world;
    return world;
}

std::uint32_t RootRank(const Node& root) {
    if (Engine* engine = Engine::Current()) {
        if (&root == &engine->SceneRoot()) return 0;
        if (&root == &engine->PersistentRoot()) return 1;
    }
    return 2;
}

// Node::SiblingIndex scans the siblings; under a parent with hundreds of children that scan,
// repeated for every tied hit, would dominate the query, so such parents get a lookup table.
constexpr std::size_t kSiblingScanLimit = 16;

std::uint32_t SiblingIndexOf(World& w, const Node& node) {
    const Node& parent = *node.Parent();
    if (parent.ChildCount() <= kSiblingScanLimit) return static_cast<std::uint32_t>(node.SiblingIndex());
    auto seg = std::find_if(w.segments.begin(), w.segments.end(), [&](const World::Segment& s) { return s.parent == &parent; });
    if (seg == w.segments.end()) {
        std::size_t begin = w.siblingPairs.size();
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) w.siblingPairs.emplace_back(parent.Child(i), static_cast<std::uint32_t>(i));
        std::sort(w.siblingPairs.begin() + static_cast<std::ptrdiff_t>(begin), w.siblingPairs.end());
        w.segments.push_back({&parent, begin, w.siblingPairs.size()});
        seg = w.segments.end() - 1;
    }
    auto first = w.siblingPairs.begin() + static_cast<std::ptrdiff_t>(seg->begin);
    auto last = w.siblingPairs.begin() + static_cast<std::ptrdiff_t>(seg->end);
    auto it = std::lower_bound(first, last, std::make_pair(&node, std::uint32_t{0}));
    return it != last && it->first == &node ? it->second : 0;
}

// Root rank, then the sibling index at every level down to the node: comparing two keys
// lexicographically (a prefix first) is comparing pre-order positions.
void AppendHierarchyKey(World& w, const Node& node) {
    std::size_t begin = w.keys.size();
    const Node* n = &node;
    for (; n->Parent(); n = n->Parent()) w.keys.push_back(SiblingIndexOf(w, *n));
    w.keys.push_back(RootRank(*n));
    std::reverse(w.keys.begin() + static_cast<std::ptrdiff_t>(begin), w.keys.end());
}

std::size_t ComponentIndex(const BoxCollider2D& c) {
    const auto& list = c.Owner().Components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &c) return i;
    }
    return 0;
}

// True when a is drawn on top of b among hits of equal z (so a comes first).
bool IsDrawnAbove(const Hit& a, const Hit& b, const std::vector<std::uint32_t>& keys) {
    auto ab = keys.begin() + static_cast<std::ptrdiff_t>(a.keyBegin);
    auto ae = keys.begin() + static_cast<std::ptrdiff_t>(a.keyEnd);
    auto bb = keys.begin() + static_cast<std::ptrdiff_t>(b.keyBegin);
    auto be = keys.begin() + static_cast<std::ptrdiff_t>(b.keyEnd);
    if (std::lexicographical_compare(bb, be, ab, ae)) return true;
    if (std::lexicographical_compare(ab, ae, bb, be)) return false;
    return ComponentIndex(*a.collider) > ComponentIndex(*b.collider);  // same node
}

// The geometry comes first: it reads only the node's cached world transform and the box, and
// rejects most colliders before their layer or state is looked at.
void CollectHits(World& w, Vec2 p, const std::string_view* layer) {
    w.hits.clear();
    for (const ColliderEntry& e : w.entries) {
        const Affine2D& m = e.node->LocalToWorld();
        if (!e.collider->ContainsPointUnder(m, p)) continue;
        if (layer && e.node->Layer() != *layer) continue;
        if (e.node->IsDestroying() || e.collider->IsDestroying()) continue;
        w.hits.push_back({e.collider, m.tz});
    }
}

void SortHits(World& w) {
    std::sort(w.hits.begin(), w.hits.end(), [](const Hit& a, const Hit& b) { return a.z < b.z; });
    // Only runs of equal depth need the hierarchy; most queries have none.
    w.keys.clear();
    w.siblingPairs.clear();
    w.segments.clear();
    for (std::size_t i = 0; i < w.hits.size();) {
        std::size_t j = i + 1;
        while (j < w.hits.size() && w.hits[j].z == w.hits[i].z) ++j;
        if (j - i > 1) {
            for (std::size_t k = i; k < j; ++k) {
                w.hits[k].keyBegin = w.keys.size();
                AppendHierarchyKey(w, w.hits[k].collider->Owner());
                w.hits[k].keyEnd = w.keys.size();
            }
            const auto& keys = w.keys;
            std::sort(w.hits.begin() + static_cast<std::ptrdiff_t>(i), w.hits.begin() + static_cast<std::ptrdiff_t>(j),
                      [&keys](const Hit& a, const Hit& b) { return IsDrawnAbove(a, b, keys); });
        }
        i = j;
    }
}

std::size_t Query(Vec2 p, const std::string_view* layer, std::size_t maxResults, std::vector<BoxCollider2D*>& out) {
    out.clear();
    if (maxResults == 0) return 0;
    World& w = TheWorld();
    CollectHits(w, p, layer);
    SortHits(w);
    std::size_t count = std::min(maxResults, w.hits.size());
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(w.hits[i].collider);
    return count;
}

}  // namespace

// ---------------------------------------------------------------- queries

std::vector<BoxCollider2D*> Physics2D::OverlapPoint(Vec2 worldPoint, std::string_view layer, std::size_t maxResults) {
    std::vector<BoxCollider2D*> out;
    Query(worldPoint, &layer, maxResults, out);
    return out;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAnyLayer(Vec2 worldPoint, std::size_t maxResults) {
    std::vector<BoxCollider2D*> out;
    Query(worldPoint, nullptr, maxResults, out);
    return out;
}

std::size_t Physics2D::OverlapPoint(Vec2 worldPoint, std::string_view layer, std::size_t maxResults,
                                    std::vector<BoxCollider2D*>& out) {
    return Query(worldPoint, &layer, maxResults, out);
}

bool Physics2D::IsAnyColliderAt(Vec2 worldPoint, std::string_view layer) {
    World& w = TheWorld();
    CollectHits(w, worldPoint, &layer);
    return !w.hits.empty();
}

std::size_t Physics2D::ColliderCount() { return TheWorld().entries.size(); }

// ---------------------------------------------------------------- membership

void Physics2D::AddCollider(BoxCollider2D& collider) {
    std::int32_t& slot = ColliderWorldAccess::Slot(collider);
    if (slot >= 0 || !collider.OwnerOrNull()) return;
    World& w = TheWorld();
    slot = static_cast<std::int32_t>(w.entries.size());
    w.entries.push_back({&collider, collider.OwnerOrNull()});
}

void Physics2D::RemoveCollider(BoxCollider2D& collider) {
    std::int32_t& slot = ColliderWorldAccess::Slot(collider);
    if (slot < 0) return;
    World& w = TheWorld();
    auto index = static_cast<std::size_t>(slot);
    assert(index < w.entries.size() && w.entries[index].collider == &collider && "collider world slot corrupted");
    // Swap-remove keeps the list dense; the moved collider learns its new slot.
    if (index + 1 != w.entries.size()) {
        w.entries[index] = w.entries.back();
        ColliderWorldAccess::Slot(*w.entries[index].collider) = static_cast<std::int32_t>(index);
    }
    w.entries.pop_back();
    slot = -1;
}

// ---------------------------------------------------------------- hierarchy order

bool IsBeforeInHierarchy(const Node& a, const Node& b) {
    if (&a == &b) return false;
    std::vector<const Node*> chainA;
    std::vector<const Node*> chainB;
    for (const Node* n = &a; n; n = n->Parent()) chainA.push_back(n);
    for (const Node* n = &b; n; n = n->Parent()) chainB.push_back(n);
    std::reverse(chainA.begin(), chainA.end());
    std::reverse(chainB.begin(), chainB.end());
    if (chainA.front() != chainB.front()) {
        std::uint32_t rankA = RootRank(*chainA.front());
        std::uint32_t rankB = RootRank(*chainB.front());
        if (rankA != rankB) return rankA < rankB;
        return std::less<const Node*>()(chainA.front(), chainB.front());
    }
    std::size_t i = 1;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i]) ++i;
    if (i == chainA.size()) return true;   // a is an ancestor of b
    if (i == chainB.size()) return false;  // b is an ancestor of a
    return chainA[i]->SiblingIndex() < chainB[i]->SiblingIndex();
}

}  // namespace engine
