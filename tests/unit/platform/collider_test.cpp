/*
 * Checks the point queries of Physics2D against box colliders placed on nodes: which boxes are
 * found, in what order, and how transforms and layers count. The usual path is to make an Engine,
 * create nodes, give them boxes with AddBox, query a point, and compare the owners' names through
 * NamesOf. The collider world is process-wide while nodes belong to an engine, so each case builds
 * its own engine, whose end takes the boxes out again. Destroy requests are carried out by
 * Engine::Step, though queries ignore the collider from the moment of the request.
 */
#include "platform/collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics2d.h"

using engine::BoxCollider2D;
using engine::Engine;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
namespace Physics2D = engine::Physics2D;
using Names = std::vector<std::string>;

namespace {

// Keeps the order of the hits, so comparing names also compares front-to-back order. The hits must
// be live colliders on named nodes, as each is dereferenced.
Names NamesOf(const std::vector<BoxCollider2D*>& hits) {
    Names names;
    for (BoxCollider2D* c : hits) names.push_back(c->Owner().Name());
    return names;
}

// Returns the node it was given, so a call can wrap CreateNode or CreateChild and its result can
// be used further.
Node* AddBox(Node* node, Vec2 size = {1, 1}, Vec2 offset = {}) {
    auto* box = node->AddComponent<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    return node;
}

// ---------------------------------------------------------------- order and limit

// Every node carries a unit box at the origin on the layer "MainRoom"; the query is at the origin.
struct NodeDef {
    const char* name;
    int parent;  // index of an earlier node, -1 for a scene root node, -2 for a node kept across scenes
    // Local to the parent, so depths add up down the tree.
    float z;
};

struct OrderCase {
    const char* name;
    std::vector<NodeDef> nodes;
    // Largest number of hits the query may return; the front-most ones are kept.
    std::size_t limit;
    Names expected;
};

TEST(Physics2DOverlapPoint, ReportsHitsFrontToBackUpToTheLimit) {
    // Smaller world z comes first. On equal z the order is the reverse of a pre-order walk, in
    // which a parent comes before its children and those before its next sibling. For p with
    // children u and v, and w under v, the walk is p, u, v, w and the result w, v, u, p. For a
    // child at -4.5 under a parent at 5, the world z is 0.5, which puts it before "mid" at 1.
    const OrderCase cases[] = {
        {"nearer z first", {{"a", -1, 1}, {"b", -1, 0}, {"c", -1, 2}}, 5, {"b", "a", "c"}},
        {"negative z is nearer still", {{"a", -1, 0}, {"b", -1, -3}}, 5, {"b", "a"}},
        {"equal z: later sibling is drawn on top", {{"a", -1, 0}, {"b", -1, 0}, {"c", -1, 0}}, 5, {"c", "b", "a"}},
        {"equal z: a child is drawn over its parent", {{"p", -1, 0}, {"q", 0, 0}}, 5, {"q", "p"}},
        // Pre-order p, q, r: the parent's later sibling r is above p's child q.
        {"equal z: parent's later sibling above the child", {{"p", -1, 0}, {"q", 0, 0}, {"r", -1, 0}}, 5, {"r", "q", "p"}},
        {"equal z: deep nephew above its uncle's subtree",
         {{"p", -1, 0}, {"u", 0, 0}, {"v", 0, 0}, {"w", 2, 0}},
         5,
         {"w", "v", "u", "p"}},
        {"world z adds the parent's depth", {{"far", -1, 5}, {"child", 0, -4.5f}, {"mid", -1, 1}}, 5, {"child", "mid", "far"}},
        {"depth wins over hierarchy", {{"top", -1, 2}, {"bottom", -1, 1}}, 5, {"bottom", "top"}},
        {"nodes kept across scenes are drawn over the scene", {{"kept", -2, 0}, {"scene", -1, 0}}, 5, {"kept", "scene"}},
        {"the limit keeps the front-most", {{"a", -1, 3}, {"b", -1, 0}, {"c", -1, 2}, {"d", -1, 1}}, 2, {"b", "d"}},
        {"five stacked spots are all found, a sixth is not",
         {{"s1", -1, 0}, {"s2", -1, 0}, {"s3", -1, 0}, {"s4", -1, 0}, {"s5", -1, 0}, {"s6", -1, 0}},
         5,
         {"s6", "s5", "s4", "s3", "s2"}},
        {"a limit of zero finds nothing", {{"a", -1, 0}}, 0, {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes of the last case leave with its engine; otherwise they would still lie at the
        // origin and be found here.
        Engine engine;
        std::vector<Node*> made;
        for (const NodeDef& def : c.nodes) {
            // Parents must come earlier in the list, since this looks them up among the nodes made
            // so far. Both negative values give a null parent.
            Node* parent = def.parent >= 0 ? made[static_cast<std::size_t>(def.parent)] : nullptr;
            Node* n = engine.CreateNode(def.name, parent);
            // The "kept" row creates this node before the scene's node and still expects it in
            // front, so it is ranked by being kept and not by creation order.
            if (def.parent == -2) engine.KeepAcrossScenes(*n);
            n->SetLayer("MainRoom");
            n->SetLocalPosition({0, 0, def.z});
            AddBox(n);
            made.push_back(n);
        }
        EXPECT_EQ(NamesOf(Physics2D::OverlapPoint({0, 0}, "MainRoom", c.limit)), c.expected);
    }
}

TEST(Physics2DOverlapPoint, TwoBoxesOnOneNodeListTheLaterAddedFirst) {
    Engine engine;
    Node* n = engine.CreateNode("spot");
    auto* first = n->AddComponent<BoxCollider2D>();
    auto* second = n->AddComponent<BoxCollider2D>();
    // Both boxes keep their default size and offset, which cover the origin.
    auto hits = Physics2D::OverlapPointAnyLayer({0, 0}, 5);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], second);
    EXPECT_EQ(hits[1], first);
}

TEST(Physics2DOverlapPoint, SiblingReorderChangesWhichIsOnTop) {
    Engine engine;
    Node* a = AddBox(engine.CreateNode("a"));
    AddBox(engine.CreateNode("b"));
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({0, 0}, 5)), (Names{"b", "a"}));
    // Nothing but the sibling order changes, so the swapped result must come from the tree as it
    // is now and not from the order in which the boxes were added.
    a->SetAsLastSibling();
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({0, 0}, 5)), (Names{"a", "b"}));
}

// Parents with many children take another path to the sibling index; the order must not change.
TEST(Physics2DOverlapPoint, ManyStackedSiblingsKeepTheDrawOrder) {
    Engine engine;
    Node* view = engine.CreateNode("view");
    // 40 siblings and one nested child are enough to compare the full order as well as the first
    // five.
    for (int i = 0; i < 40; ++i) AddBox(view->CreateChild("s" + std::to_string(i)));
    Node* nested = view->Child(7)->CreateChild("s7child");
    AddBox(nested);
    // s3 becomes the last sibling and so the top hit; behind it come s39, s38 and so on, with no
    // s3 between s4 and s2.
    view->Child(3)->SetAsLastSibling();
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({0, 0}, 5)), (Names{"s3", "s39", "s38", "s37", "s36"}));
    auto all = NamesOf(Physics2D::OverlapPointAnyLayer({0, 0}, 100));
    ASSERT_EQ(all.size(), 41u);
    // Pre-order ... s6, s7, s7child, s8 ...: reversed, the child sits between s8 and s7.
    auto at = std::find(all.begin(), all.end(), "s7child");
    // Must hold before the neighbours are read. Stepping one back and one forward then stays
    // inside the list, provided s7child is neither first nor last in it.
    ASSERT_NE(at, all.end());
    EXPECT_EQ(*(at - 1), "s8");
    EXPECT_EQ(*(at + 1), "s7");
    EXPECT_EQ(all.back(), "s0");
}

TEST(Physics2DOverlapPoint, FillingACallerListClearsItFirst) {
    Engine engine;
    AddBox(engine.CreateNode("a"));
    // Three null entries left from an earlier use: if any survived the query, NamesOf would
    // dereference it.
    std::vector<BoxCollider2D*> hits(3, nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, "Default", 5, hits), 1u);
    EXPECT_EQ(NamesOf(hits), (Names{"a"}));
    // A query without hits has to empty the list too, or the caller would keep the last result.
    EXPECT_EQ(Physics2D::OverlapPoint({9, 9}, "Default", 5, hits), 0u);
    EXPECT_TRUE(hits.empty());
}

// ---------------------------------------------------------------- membership

struct MembershipCase {
    const char* name;
    // Applied to a box that is already in the world, on a spot below a holder.
    std::function<void(Node& holder, Node& spot, BoxCollider2D& box)> change;
    bool found;
};

TEST(Physics2DOverlapPoint, OnlyEnabledCollidersOfActiveNodesAreFound) {
    // Switching off and on again must restore the hit, while a requested destruction removes it at
    // once, before any Step. In the last row the detached node is owned by a local variable and
    // dies as the function returns.
    const MembershipCase cases[] = {
        {"as made", [](Node&, Node&, BoxCollider2D&) {}, true},
        {"disabled collider", [](Node&, Node&, BoxCollider2D& b) { b.SetEnabled(false); }, false},
        {"inactive node", [](Node&, Node& s, BoxCollider2D&) { s.SetActive(false); }, false},
        {"inactive holder", [](Node& h, Node&, BoxCollider2D&) { h.SetActive(false); }, false},
        {"disabled, then enabled again",
         [](Node&, Node&, BoxCollider2D& b) {
             b.SetEnabled(false);
             b.SetEnabled(true);
         },
         true},
        {"holder deactivated and activated",
         [](Node& h, Node&, BoxCollider2D&) {
             h.SetActive(false);
             h.SetActive(true);
         },
         true},
        {"destroy requested (still in the tree this frame)", [](Node&, Node& s, BoxCollider2D&) { s.Destroy(); }, false},
        {"collider removal requested", [](Node&, Node&, BoxCollider2D& b) { b.Destroy(); }, false},
        {"detached and dropped", [](Node&, Node& s, BoxCollider2D&) { auto dropped = s.Detach(); }, false},
    };
    for (const MembershipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* holder = engine.CreateNode("holder");
        Node* spot = AddBox(engine.CreateNode("spot", holder));
        // The node and box may be gone after this call, so the line below asks the world and does
        // not touch them.
        c.change(*holder, *spot, *spot->GetComponent<BoxCollider2D>());
        EXPECT_EQ(Physics2D::OverlapPointAnyLayer({0, 0}, 5).size(), c.found ? 1u : 0u);
    }
}

TEST(Physics2DWorld, CollidersLeaveTheWorldWithTheirNodes) {
    const std::size_t before = Physics2D::ColliderCount();  // the world is process-wide
    {
        Engine engine;
        Node* a = AddBox(engine.CreateNode("a"));
        AddBox(engine.CreateNode("b"));
        EXPECT_EQ(Physics2D::ColliderCount(), before + 2);
        a->Destroy();
        // Destroy leaves the node in the tree until the frame is stepped; after that the count
        // drops.
        engine.Step();
        EXPECT_EQ(Physics2D::ColliderCount(), before + 1);
        EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({0, 0}, 5)), (Names{"b"}));
        // Removes the component alone: node b stays, but its box leaves the world.
        engine.Find("b")->GetComponent<BoxCollider2D>()->Destroy();
        engine.Step();
        EXPECT_EQ(Physics2D::ColliderCount(), before);
        // Left in place on purpose, so that the engine's destructor at the closing brace has a
        // collider to take out.
        AddBox(engine.CreateNode("c"));
    }
    EXPECT_EQ(Physics2D::ColliderCount(), before) << "the engine's end takes the scene's colliders out";
}

TEST(Physics2DWorld, ADetachedNodeLeavesAndRejoinsWithTheTree) {
    Engine engine;
    Node* holder = engine.CreateNode("holder");
    // Detach hands ownership to this variable, so the node and its box are still alive during the
    // next query. The box is not found because it is out of the tree, not because it was
    // destroyed.
    std::unique_ptr<Node> spot = AddBox(holder->CreateChild("spot"))->Detach();
    EXPECT_TRUE(Physics2D::OverlapPointAnyLayer({0, 0}, 5).empty());
    // Moving the node back in is enough for the box to rejoin; nothing has to register it again.
    holder->AddChild(std::move(spot));
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({0, 0}, 5)), (Names{"spot"}));
}

TEST(Physics2DWorld, CollidersUnderAnInactiveHolderJoinWhenItWakes) {
    Engine engine;
    Node* holder = engine.CreateNode("holder");
    holder->SetActive(false);
    Node* spot = AddBox(holder->CreateChild("spot"));
    // The box is added while its holder sleeps, so it waits outside the world until the holder is
    // activated.
    EXPECT_FALSE(spot->GetComponent<BoxCollider2D>()->IsInWorld());
    holder->SetActive(true);
    EXPECT_TRUE(spot->GetComponent<BoxCollider2D>()->IsInWorld());
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({0, 0}, 5)), (Names{"spot"}));
}

TEST(Physics2DWorld, ACopiedColliderJoinsOnItsOwn) {
    Engine engine;
    Node* original = AddBox(engine.CreateNode("original"), {2, 2});
    Node* copy = engine.Instantiate(*original);
    copy->SetName("copy");
    copy->SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->IsInWorld());
    // The copy spans x 4 to 6, so 5.9 is hit only if the size of 2 was copied as well; a width of
    // 1 would end at 5.5. The original ends at 1.
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({5.9f, 0}, 5)), (Names{"copy"}));
    // With the original gone, the copy must still be found and the original's place must be empty,
    // so the two boxes are registered separately.
    original->Destroy();
    engine.Step();
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAnyLayer({5, 0}, 5)), (Names{"copy"}));
    EXPECT_TRUE(Physics2D::OverlapPointAnyLayer({0, 0}, 5).empty());
}

// ---------------------------------------------------------------- geometry

struct Placement {
    Vec3 position{};
    float rotationDegrees = 0;
    Vec3 scale{1, 1, 1};
};

// One box below one parent, both placed freely, and a world point that should or should not lie
// within it.
struct GeometryCase {
    const char* name;
    Placement parent;
    Placement node;
    Vec2 size;
    Vec2 offset;
    Vec2 point;
    bool inside;
};

TEST(BoxCollider2DGeometry, TheNodesTransformAppliesToTheBox) {
    // Points on the border count as inside. Turned by 45 degrees, the 2 x 2 box reaches 1.414
    // along x, so 1.3 is inside, while (0.95, 0.95) lies 1.34 along the diagonal, where the box
    // now ends at 1. For the turned parent at (10, 0), the child's local (2, 0) becomes (0, 2), so
    // the box is centred on (10, 2).
    const GeometryCase cases[] = {
        {"centre", {}, {}, {2, 2}, {}, {0, 0}, true},
        {"on the right edge", {}, {}, {2, 2}, {}, {1, 0}, true},
        {"on a corner", {}, {}, {2, 2}, {}, {-1, 1}, true},
        {"just past the edge", {}, {}, {2, 2}, {}, {1.001f, 0}, false},
        {"moved node", {}, {{3, -2, 0}}, {2, 2}, {}, {3.9f, -2.9f}, true},
        {"offset moves the box", {}, {}, {1, 1}, {2, 0}, {2.4f, 0}, true},
        {"offset leaves the origin outside", {}, {}, {1, 1}, {2, 0}, {0, 0}, false},
        // A 2 x 2 box turned 45 degrees reaches sqrt(2) along the axes but not (1, 1).
        {"rotated: axis point beyond the unturned edge", {}, {{}, 45}, {2, 2}, {}, {1.3f, 0}, true},
        {"rotated: the old corner is outside", {}, {{}, 45}, {2, 2}, {}, {0.95f, 0.95f}, false},
        {"rotated offset follows the turn", {}, {{}, 90}, {1, 1}, {2, 0}, {0, 2}, true},
        {"rotated offset leaves its old place", {}, {{}, 90}, {1, 1}, {2, 0}, {2, 0}, false},
        {"rotated by 90: edge point still inside", {}, {{}, 90}, {2, 4}, {}, {-2, 1}, true},
        {"scaled wide", {}, {{}, 0, {4, 1, 1}}, {1, 1}, {}, {1.9f, 0}, true},
        {"scaled wide: not taller", {}, {{}, 0, {4, 1, 1}}, {1, 1}, {}, {0, 0.6f}, false},
        {"parent scale applies", {{}, 0, {2, 2, 1}}, {}, {1, 1}, {}, {0.9f, 0.9f}, true},
        {"parent rotation and position apply", {{10, 0, 0}, 90}, {{2, 0, 0}}, {1, 1}, {}, {10, 2}, true},
        {"parent rotation: child's unrotated place is empty", {{10, 0, 0}, 90}, {{2, 0, 0}}, {1, 1}, {}, {12, 0}, false},
        {"mirrored by a negative scale", {}, {{}, 0, {-1, 1, 1}}, {1, 1}, {1, 0}, {-1, 0}, true},
        {"negative size counts as its extent", {}, {}, {-2, 2}, {}, {0.9f, 0}, true},
        {"zero scale covers nothing", {}, {{}, 0, {0, 1, 1}}, {1, 1}, {}, {0, 0}, false},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* parent = engine.CreateNode("parent");
        parent->SetLocalPosition(c.parent.position);
        parent->SetLocalRotation(c.parent.rotationDegrees);
        parent->SetLocalScale(c.parent.scale);
        Node* n = AddBox(parent->CreateChild("box"), c.size, c.offset);
        n->SetLocalPosition(c.node.position);
        n->SetLocalRotation(c.node.rotationDegrees);
        n->SetLocalScale(c.node.scale);
        // The world query and the box's own test are both asked, and must agree on each point.
        EXPECT_EQ(Physics2D::OverlapPointAnyLayer(c.point, 5).size(), c.inside ? 1u : 0u);
        EXPECT_EQ(n->GetComponent<BoxCollider2D>()->ContainsPoint(c.point), c.inside);
    }
}

TEST(BoxCollider2DGeometry, QueriesFollowANodeMovedAfterAnEarlierQuery) {
    Engine engine;
    Node* parent = engine.CreateNode("parent");
    Node* n = AddBox(parent->CreateChild("box"));
    // Queried once before any change, so that a position remembered from this query would show up
    // as a wrong answer below.
    EXPECT_EQ(Physics2D::OverlapPointAnyLayer({0, 0}, 5).size(), 1u);
    n->SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapPointAnyLayer({0, 0}, 5).empty());
    EXPECT_EQ(Physics2D::OverlapPointAnyLayer({5, 0}, 5).size(), 1u);
    // Only the parent turns, which swings the child from (5, 0) to (-5, 0).
    parent->SetLocalRotation(180);
    EXPECT_EQ(Physics2D::OverlapPointAnyLayer({-5, 0}, 5).size(), 1u);
    // Centred on x -5 with a half-width of 10, the box now spans -15 to 5 and takes in x 4.
    n->GetComponent<BoxCollider2D>()->size = {20, 1};
    EXPECT_EQ(Physics2D::OverlapPointAnyLayer({4, 0}, 5).size(), 1u) << "a resized box needs no refresh";
}

TEST(BoxCollider2DGeometry, WorldCornersFollowTheTransform) {
    Engine engine;
    Node* n = AddBox(engine.CreateNode("box"), {2, 1}, {1, 0});
    n->SetLocalPosition({10, 0, 0});
    n->SetLocalRotation(90);
    Vec2 corners[4];
    n->GetComponent<BoxCollider2D>()->WorldCorners(corners);
    // Starts at the box's own bottom left and goes on to top left, top right and bottom right.
    // Before the turn the box spans x 0 to 2 and y -0.5 to 0.5; a quarter turn sends (x, y) to
    // (-y, x), so the bottom left (0, -0.5) becomes (0.5, 0) and, moved by 10, (10.5, 0).
    const Vec2 expected[4] = {{10.5f, 0}, {9.5f, 0}, {9.5f, 2}, {10.5f, 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-5f);
    }
}

// ---------------------------------------------------------------- layers

TEST(Physics2DOverlapPoint, FindsOnlyTheAskedLayer) {
    Engine engine;
    // The boxes all lie at the origin, so the layer is the one thing that tells them apart.
    const char* layers[] = {"UI", "MainRoom", "SubRoom", "SparePopup", "ItemPopup", "GimmickPopup", "GameParts"};
    for (const char* layer : layers) {
        Node* n = AddBox(engine.CreateNode(std::string("on ") + layer));
        n->SetLayer(layer);
    }
    for (const char* layer : layers) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(NamesOf(Physics2D::OverlapPoint({0, 0}, layer, 5)), (Names{std::string("on ") + layer}));
        EXPECT_TRUE(Physics2D::IsAnyColliderAt({0, 0}, layer));
    }
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}, "Default", 5).empty());
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}, "mainroom", 5).empty()) << "layer names are exact";
    EXPECT_FALSE(Physics2D::IsAnyColliderAt({3, 3}, "UI"));
    // Without a layer filter the seven boxes are all found, as the limit of 10 leaves room for
    // them.
    EXPECT_EQ(Physics2D::OverlapPointAnyLayer({0, 0}, 10).size(), 7u);
}

TEST(Physics2DOverlapPoint, ALayerChangedAfterJoiningIsHonoured) {
    Engine engine;
    Node* n = AddBox(engine.CreateNode("spot"));
    n->SetLayer("MainRoom");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, "MainRoom", 5).size(), 1u);
    // The box is not added again after the change, so the query must go by the node's present
    // layer.
    n->SetLayer("SubRoom");
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}, "MainRoom", 5).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, "SubRoom", 5).size(), 1u);
}

// ---------------------------------------------------------------- hierarchy order

TEST(HierarchyOrder, IsPreOrderOfTheLiveTree) {
    Engine engine;
    Node* a = engine.CreateNode("a");
    Node* a1 = a->CreateChild("a1");
    Node* a1x = a1->CreateChild("a1x");
    Node* a2 = a->CreateChild("a2");
    Node* b = engine.CreateNode("b");
    Node* kept = engine.CreateNode("kept");
    engine.KeepAcrossScenes(*kept);
    // The nodes in walk order, with the one kept across scenes after the scene's own.
    const std::vector<Node*> preOrder = {a, a1, a1x, a2, b, kept};
    for (std::size_t i = 0; i < preOrder.size(); ++i) {
        for (std::size_t j = 0; j < preOrder.size(); ++j) {
            SCOPED_TRACE(preOrder[i]->Name() + " vs " + preOrder[j]->Name());
            // Each ordered pair is tried, including a node with itself, which must not count as
            // before itself.
            EXPECT_EQ(engine::IsBeforeInHierarchy(*preOrder[i], *preOrder[j]), i < j);
        }
    }
}

}  // namespace
