/*
 * Exercises the node tree through a real engine: path lookup, sibling order, activity, transforms,
 * rect layout, cloning and handles. Each test builds its own Engine and works on plain Node
 * pointers that the engine hands out, so nothing carries over between tests. The expected
 * positions are worked out by hand from scale, then rotation, then translation. The clone and
 * handle tests also attach Recorder components, whose journal must be declared before the engine.
 */
#include "platform/node.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "unit/platform/lifecycle_recorder.h"

using engine::Engine;
using engine::Handle;
using engine::Node;
using engine::Vec3;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Absolute, not relative: near 1000 neighbouring floats lie about 6e-5 apart, so the rect checks
// there allow little more than one step.
constexpr float kTol = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

TEST(NodeTree, FindWalksRelativePathsAndFindsInactiveNodes) {
    Engine engine;
    Node* ui = engine.CreateNode("UI");
    Node* header = ui->CreateChild("HeaderArea");
    Node* hint = header->CreateChild("HintButton");
    // Puts an inactive node in the middle of the path, so the lookups below have to pass through
    // it.
    header->SetActive(false);

    EXPECT_EQ(engine.Find("UI/HeaderArea/HintButton"), hint);
    EXPECT_EQ(ui->Find("HeaderArea/HintButton"), hint);
    EXPECT_EQ(ui->Find(""), ui);
    EXPECT_EQ(engine.Find("UI/HeaderArea/Missing"), nullptr);
    EXPECT_EQ(engine.Find("Missing"), nullptr);
    EXPECT_EQ(hint->Path(), "UI/HeaderArea/HintButton");
}

TEST(NodeTree, SiblingIndexReordersChildren) {
    Engine engine;
    Node* root = engine.CreateNode("Root");
    Node* a = root->CreateChild("A");
    Node* b = root->CreateChild("B");
    Node* c = root->CreateChild("C");
    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is moved last.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1u);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1u);
}

TEST(NodeTree, ActiveInHierarchyFollowsEveryAncestor) {
    Engine engine;
    Node* a = engine.CreateNode("A");
    Node* b = a->CreateChild("B");
    Node* c = b->CreateChild("C");
    EXPECT_TRUE(c->IsActiveInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->IsActiveInHierarchy());
    EXPECT_TRUE(c->IsActiveSelf());
    // Switched off while its ancestor is off too, so turning A back on revives B but must leave C
    // dark.
    c->SetActive(false);
    a->SetActive(true);
    EXPECT_TRUE(b->IsActiveInHierarchy());
    EXPECT_FALSE(c->IsActiveInHierarchy());

    // A detached tree is never live, whatever its own flags say.
    Node detached("Loose");
    EXPECT_FALSE(detached.IsActiveInHierarchy());
}

TEST(NodeTransform, WorldPositionComposesParentTranslationRotationAndScale) {
    Engine engine;
    Node* parent = engine.CreateNode("P");
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->CreateChild("C");
    child->SetLocalPosition({1, 0, 2});
    // Scale turns (1, 0, 2) into (2, 0, 2), the 90 degree turn makes that (0, 2, 2), and adding
    // (10, 0, 1) gives (10, 2, 3).
    ExpectNear(child->Position(), {10, 2, 3});
    EXPECT_NEAR(child->Rotation(), 90, kTol);

    // Setting a world position stores the matching local one, here (0, 5, -1). That is why the
    // child lands on (-10, 0, -1) once the parent moves to the origin.
    child->SetPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, 0});
    // Moving the parent afterwards moves the cached world position of the child too.
    parent->SetLocalPosition({0, 0, 0});
    ExpectNear(child->Position(), {-10, 0, -1});
}

TEST(NodeTransform, SetParentKeepsWorldPlacement) {
    Engine engine;
    Node* a = engine.CreateNode("A");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 2, 1});
    Node* b = engine.CreateNode("B");
    b->SetLocalPosition({1, 2, 0});
    // With true the local values are rewritten to hold the world placement: position (1, 2)
    // becomes (-2, -1.5) and scale 1 becomes 0.5 under a parent scaled by 2.
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 2, 0});
    EXPECT_NEAR(b->LossyScale().x, 1, kTol);
    EXPECT_EQ(b->Parent(), a);

    Node* c = engine.CreateNode("C");
    c->SetLocalPosition({1, 0, 0});
    // With false the local values stay and are read in the new parent's space: 5 + 1 * 2 = 7.
    c->SetParent(a, false);
    ExpectNear(c->Position(), {7, 5, 0});

    // A node cannot become its own descendant.
    a->SetParent(b);
    // The request is ignored and A keeps the scene root as its parent.
    EXPECT_EQ(a->Parent(), &engine.SceneRoot());
}

TEST(NodeRect, StretchedChildFollowsParentSizeAndAnchors) {
    Engine engine;
    Node* canvas = engine.CreateNode("Canvas");
    canvas->Rect().sizeDelta = {750, 1334};
    Node* header = canvas->CreateChild("Header");
    engine::RectTransform& r = header->Rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 200};
    r.anchoredPosition = {0, 0};
    // Size is the anchor span times the parent size plus sizeDelta: 1 * 750 + 0 across and 0 *
    // 1334 + 200 down.
    EXPECT_NEAR(header->RectSize().x, 750, kTol);
    EXPECT_NEAR(header->RectSize().y, 200, kTol);
    // Pivot at the top centre, anchored to the parent's top edge (parent pivot at its centre).
    ExpectNear(header->LocalPosition(), {0, 667, 0});

    canvas->Rect().sizeDelta = {1000, 2000};
    // No layout call is needed in between: size and position follow the parent as soon as they are
    // read. The top edge is now 2000 / 2 = 1000 above the centre.
    EXPECT_NEAR(header->RectSize().x, 1000, kTol);
    ExpectNear(header->Position(), {0, 1000, 0});

    header->SetRectSize({500, 100});
    // The anchors span the full 1000, so a width of 500 is stored as the difference, 500 - 1000.
    EXPECT_NEAR(header->Rect().sizeDelta.x, -500, kTol);
    EXPECT_NEAR(header->RectSize().x, 500, kTol);
}

TEST(NodeClone, DeepCopyKeepsNamesComponentsAndRedirectsInnerReferences) {
    Journal journal;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* original = engine.CreateNode("Room");
    original->SetLayer("MainRoom");
    Node* spot = original->CreateChild("Spot");
    spot->SetActive(false);
    Node* outside = engine.CreateNode("Outside");
    auto* inner = original->AddComponent<Recorder>(&journal, "inner");
    inner->peer = spot;
    auto* outer = spot->AddComponent<Recorder>(&journal, "outer");
    outer->peer = outside;

    Node* copy = engine.Instantiate(*original, outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Room");
    EXPECT_EQ(copy->Layer(), "MainRoom");
    ASSERT_NE(copy->FindChild("Spot"), nullptr);
    // The node's own active flag is copied, so a hidden child stays hidden in the copy.
    EXPECT_FALSE(copy->FindChild("Spot")->IsActiveSelf());
    auto* copiedInner = copy->GetComponent<Recorder>();
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(copiedInner->peer.Get(), copy->FindChild("Spot")) << "a reference inside the copy points into the copy";
    auto* copiedOuter = copy->FindChild("Spot")->GetComponent<Recorder>();
    ASSERT_NE(copiedOuter, nullptr);
    EXPECT_EQ(copiedOuter->peer.Get(), outside) << "a reference out of the copy stays";
}

TEST(NodeHandles, ReadEmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    Journal journal;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* a = engine.CreateNode("A");
    Node* b = a->CreateChild("B");
    auto* rec = b->AddComponent<Recorder>(&journal, "b");
    Handle<Node> ha = a, hb = b;
    Handle<Recorder> hr = rec;

    a->Destroy();
    EXPECT_TRUE(ha) << "destroy is deferred to the end of the frame";
    EXPECT_TRUE(a->IsDestroying());
    // Destroying A takes its child and the child's component along, so all three handles read
    // empty although only A was named.
    engine.Step();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hr);
    EXPECT_EQ(engine.Find("A"), nullptr);
}

}  // namespace
