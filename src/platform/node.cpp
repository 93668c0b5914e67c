/*
 * Keeps a tree of owned nodes and spreads two derived states down it: activity at once, with
 * component callbacks on the way, and world transforms lazily through a dirty flag. Changes of
 * parent or active flag end in RefreshActiveInHierarchy, while transform and rectangle setters
 * mark the subtree and LocalToWorld recomputes on the next read. A UI node's x and y are not
 * stored but derived from its anchors in the parent's rectangle. Destroy only marks and queues a
 * node, and Clone copies the tree first and redirects references in a second pass.
 */
#include "platform/node.h"

#include <algorithm>
#include <cassert>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() {
    // Children go first so that no child outlives the components it may refer to.
    m_children.clear();
    m_components.clear();
}

// ---------------------------------------------------------------- activity

void Node::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

// A live root counts as having an active parent, which is where activity enters a tree.
void Node::MarkLiveRoot(bool live) {
    m_liveRoot = live;
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    bool parentLive = m_liveRoot || (m_parent != nullptr && m_parent->m_activeInHierarchy);
    bool active = parentLive && m_activeSelf;
    // Only a real change is spread, so a subtree under a node that was inactive anyway gets no
    // callbacks.
    if (active != m_activeInHierarchy) SetActiveInHierarchy(active);
}

void Node::SetActiveInHierarchy(bool active) {
    // Set before any callback runs, so that callbacks and the children's refresh already see the
    // new state.
    m_activeInHierarchy = active;
    Engine* engine = Engine::Current();
    // Callbacks may add or remove components and children, or deactivate us again: walk by index
    // and stop as soon as the state we are spreading no longer holds.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (m_activeInHierarchy != active) return;
        Component* c = m_components[i].get();
        if (c->m_destroying) continue;
        if (active) {
            if (m_destroying) continue;
            if (!c->m_awoken) {
                // Marked before the call, so that Awake switching the node off and on again does
                // not run it a second time.
                c->m_awoken = true;
                if (engine) engine->RegisterBehaviour(*c);
                c->Awake();
                // If Awake changed the activity, the nested call has already spread the newer
                // state, and going on would apply the old one.
                if (m_activeInHierarchy != active) return;
            }
            c->RefreshEnabledState();
        } else {
            c->RefreshEnabledState();
            c->StopAllRoutines();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_activeInHierarchy != active) return;
        m_children[i]->RefreshActiveInHierarchy();
    }
}

// ---------------------------------------------------------------- hierarchy

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
    assert(child && child->m_parent == nullptr && "AddChild needs a detached node");
    Node* raw = child.get();
    // The parent must be set first, because both the transform and the activity below are derived
    // from it.
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    raw->m_worldDirty = false;  // force the whole subtree dirty below
    raw->MarkTransformDirty();
    raw->RefreshActiveInHierarchy();
    return raw;
}

std::unique_ptr<Node> Node::Detach() {
    if (m_parent == nullptr) return nullptr;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != siblings.end() && "node missing from its parent's children");
    // Ownership is taken out before the erase; otherwise erasing the entry would delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    // MarkTransformDirty stops at a dirty node, so the flag is cleared to make it walk the
    // children.
    m_worldDirty = false;
    MarkTransformDirty();
    // Without a parent the node turns inactive, so its components are told before the caller
    // receives it.
    RefreshActiveInHierarchy();
    return self;
}

void Node::SetParent(Node* newParent, bool keepWorldPosition) {
    if (newParent == nullptr || newParent == m_parent) return;
    // Such a move would make the node own itself through its children and cut the loop off from
    // the tree.
    if (newParent == this || newParent->IsDescendantOf(this)) {
        Log::Error("Node: [" + m_name + "] cannot be moved under its own descendant " + newParent->m_name);
        return;
    }
    // Read before the parent changes, because all three are computed through the parent chain.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    std::unique_ptr<Node> self;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        // The move needs the owning pointer from the parent's list; a node without a parent is
        // attached with AddChild instead.
        Log::Error("Node: [" + m_name + "] has no parent that owns it; SetParent refused");
        return;
    }
    m_parent = newParent;
    newParent->m_children.push_back(std::move(self));
    m_worldDirty = false;
    MarkTransformDirty();
    if (keepWorldPosition) {
        Vec3 parentScale = newParent->LossyScale();
        // A parent scale of 0 on an axis cannot be undone, so the world scale is then kept as the
        // local one.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        m_localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                        safeDiv(worldScale.z, parentScale.z)};
        // A world angle of 90 under a parent turned by 30 becomes a local angle of 60.
        m_localRotation = worldRot - newParent->Rotation();
        MarkTransformDirty();
        SetPosition(worldPos);
    }
    // A move between two active parents changes no activity, so the components get no callbacks.
    RefreshActiveInHierarchy();
}

std::size_t Node::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::size_t from = SiblingIndex();
    // The index is the place after the move, and too large a value means last. Moving A to 2 in A,
    // B, C, D gives B, C, A, D.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(m_parent->m_children.size() - 1);
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    std::size_t start = 0;
    while (start <= path.size() && node) {
        std::size_t slash = path.find('/', start);
        std::string_view piece = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty pieces are skipped, so "/A//B/" finds the same node as "A/B". Each piece takes the
        // first child of that name, with no second try in a later sibling of the same name.
        if (!piece.empty()) node = node->FindChild(piece);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // The walk ends at a live root, whose own path is therefore empty. A detached tree has none,
    // so its top node's name is included.
    for (const Node* n = this; n && !n->m_liveRoot; n = n->m_parent) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->m_name;
    }
    return path;
}

// A node is not its own descendant, which is why SetParent tests for itself separately.
bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = m_parent; n; n = n->m_parent) {
        if (n == ancestor) return true;
    }
    return false;
}

// ---------------------------------------------------------------- transform

void Node::MarkTransformDirty() const {
    // A dirty node's children are always dirty, so an already dirty node ends the walk.
    if (m_worldDirty) return;
    m_worldDirty = true;
    for (const auto& child : m_children) child->MarkTransformDirty();
}

Vec2 Node::AnchorReference() const {
    // Unless both nodes have rectangles the reference is the origin, and anchoredPosition is then
    // the plain local position.
    if (!m_rect || !m_parent || !m_parent->m_rect) return {};
    engine::Rect pr = m_parent->LocalRect();
    // The pivot picks a point between the two anchors. With anchors 0 and 1, pivot 0.25 and a
    // parent 200 wide centred on its pivot, x is -100 + 0.25 * 200 = -50.
    Vec2 anchor{Lerp(m_rect->anchorMin.x, m_rect->anchorMax.x, m_rect->pivot.x),
                Lerp(m_rect->anchorMin.y, m_rect->anchorMax.y, m_rect->pivot.y)};
    return {pr.x + anchor.x * pr.width, pr.y + anchor.y * pr.height};
}

Vec3 Node::LocalPosition() const {
    if (!m_rect) return m_localPosition;
    Vec2 p = AnchorReference() + m_rect->anchoredPosition;
    return {p.x, p.y, m_localPosition.z};
}

void Node::SetLocalPosition(Vec3 position) {
    if (m_rect) {
        // The inverse of LocalPosition: the reference is taken off here and added back there.
        m_rect->anchoredPosition = position.XY() - AnchorReference();
        m_localPosition.z = position.z;
    } else {
        m_localPosition = position;
    }
    MarkTransformDirty();
}

Affine2D Node::LocalMatrix() const { return Affine2D::FromTRS(LocalPosition(), m_localRotation, m_localScale); }

const Affine2D& Node::LocalToWorld() const {
    if (m_worldDirty) {
        // Asking the parent first cleans all ancestors, so a clean node never hangs under a dirty
        // one. MarkTransformDirty relies on this when it stops early.
        m_localToWorld = m_parent ? m_parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        m_worldDirty = false;
    }
    return m_localToWorld;
}

Vec3 Node::Position() const {
    const Affine2D& m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Node::SetPosition(Vec3 worldPosition) {
    if (!m_parent) {
        SetLocalPosition(worldPosition);
        return;
    }
    // With a parent at x 10 and scale 2, world x 14 becomes local x 2. Under a zero-scale parent
    // the inverse is the identity, so the world position is stored as the local one.
    SetLocalPosition(m_parent->WorldToLocal().Apply(worldPosition));
}

void Node::SetLocalScale(Vec3 scale) {
    m_localScale = scale;
    MarkTransformDirty();
}

void Node::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    MarkTransformDirty();
}

// Angles are summed without wrapping, so 350 under 20 gives 370.
float Node::Rotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->m_parent) r += n->m_localRotation;
    return r;
}

void Node::SetRotation(float worldDegrees) { SetLocalRotation(worldDegrees - (m_parent ? m_parent->Rotation() : 0.0f)); }

Vec3 Node::LossyScale() const {
    Vec3 s{1, 1, 1};
    // Scales are multiplied axis by axis and rotations ignored, so for a rotated node under an
    // unevenly scaled parent this only approximates the world matrix.
    for (const Node* n = this; n; n = n->m_parent) s = {s.x * n->m_localScale.x, s.y * n->m_localScale.y, s.z * n->m_localScale.z};
    return s;
}

// ---------------------------------------------------------------- interface rectangle

RectTransform& Node::Rect() {
    if (!m_rect) {
        Vec3 local = m_localPosition;
        m_rect = std::make_unique<RectTransform>();
        // Keeps the node where it was when it becomes a UI node. The new rectangle must exist by
        // now, since AnchorReference reads its anchors and pivot.
        m_rect->anchoredPosition = local.XY() - AnchorReference();
        MarkTransformDirty();
    }
    // The caller may change anything through the reference.
    MarkTransformDirty();
    // The marking comes before the caller's write. Do not keep the reference across a transform
    // read, because a later write through it would leave the cached matrix stale.
    return *m_rect;
}

void Node::SetRect(const RectTransform& rect) {
    Rect() = rect;
    MarkTransformDirty();
}

Vec2 Node::RectSize() const {
    if (!m_rect) return {};
    Vec2 parentSize = (m_parent && m_parent->m_rect) ? m_parent->RectSize() : Vec2{};
    Vec2 span = m_rect->anchorMax - m_rect->anchorMin;
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180. When both anchors are
    // equal, or the parent has no rectangle, sizeDelta is the size itself.
    return span * parentSize + m_rect->sizeDelta;
}

engine::Rect Node::LocalRect() const {
    if (!m_rect) return {};
    Vec2 size = RectSize();
    // The pivot sits at the origin: width 100 with pivot 0.25 runs from -25 to 75.
    return {-m_rect->pivot.x * size.x, -m_rect->pivot.y * size.y, size.x, size.y};
}

void Node::SetRectSize(Vec2 size) {
    RectTransform& r = Rect();
    Vec2 parentSize = (m_parent && m_parent->m_rect) ? m_parent->RectSize() : Vec2{};
    // Solves RectSize for sizeDelta. With stretched anchors the size still follows later changes
    // of the parent.
    r.sizeDelta = size - (r.anchorMax - r.anchorMin) * parentSize;
    MarkTransformDirty();
}

void Node::SetAnchoredPosition(Vec2 position) {
    Rect().anchoredPosition = position;
    MarkTransformDirty();
}

void Node::WorldCorners(Vec3 out[4]) const {
    // Without a rectangle this is empty, and all four corners fall on the node's position.
    engine::Rect r = LocalRect();
    const Affine2D& m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y, 0});
    out[1] = m.Apply({r.x, r.y + r.height, 0});
    out[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
    out[3] = m.Apply({r.x + r.width, r.y, 0});
}

// ---------------------------------------------------------------- components and lifetime

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    assert(component && component->m_owner == nullptr && "component already has an owner");
    Component* raw = component.get();
    raw->m_owner = this;
    m_components.push_back(std::move(component));
    // On an inactive node the component just waits; SetActiveInHierarchy wakes it later with the
    // same steps in the same order.
    if (m_activeInHierarchy && !m_destroying) {
        raw->m_awoken = true;
        if (Engine* engine = Engine::Current()) engine->RegisterBehaviour(*raw);
        raw->Awake();
        raw->RefreshEnabledState();
    }
    return raw;
}

void Node::Destroy() {
    if (m_destroying || m_liveRoot) return;
    m_destroying = true;
    // Without a current engine the node is only marked, and its owner still has to free it.
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(*this);
}


namespace {

// Redirects references by looking up the old object among the copied pairs. A target outside the
// cloned tree has no pair, so the copy goes on pointing at the same object.
class CloneRemapper final : public ReferenceVisitor {
public:
    explicit CloneRemapper(const std::vector<std::pair<const Object*, Object*>>& map) : m_map(map) {}
    void Visit(Handle<Node>& ref) override {
        ObjectId id = ref.Id();
        VisitComponent(id);
        // The id may have just been replaced, so the handle is rebuilt from it. The cast holds
        // because nodes are paired only with nodes.
        ref = Handle<Node>(static_cast<Node*>(LookupObject(id)));
    }
    void VisitComponent(ObjectId& ref) override {
        const Object* target = LookupObject(ref);
        if (!target) return;
        for (const auto& [from, to] : m_map) {
            if (from == target) {
                ref = to->Id();
                return;
            }
        }
    }

private:
    const std::vector<std::pair<const Object*, Object*>>& m_map;
};

}  // namespace

std::unique_ptr<Node> Node::CloneTree(std::vector<std::pair<const Object*, Object*>>& map) const {
    auto copy = std::make_unique<Node>(m_name);
    copy->m_layer = m_layer;
    copy->m_activeSelf = m_activeSelf;
    copy->m_localPosition = m_localPosition;
    copy->m_localScale = m_localScale;
    copy->m_localRotation = m_localRotation;
    if (m_rect) copy->m_rect = std::make_unique<RectTransform>(*m_rect);
    map.emplace_back(this, copy.get());
    for (const auto& c : m_components) {
        if (c->m_destroying) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->m_owner = copy.get();
        map.emplace_back(c.get(), cc.get());
        // Parts are put in place directly rather than through AddComponent and AddChild, so
        // nothing wakes while the copy is half built. Tweens are not copied.
        copy->m_components.push_back(std::move(cc));
    }
    for (const auto& child : m_children) {
        if (child->m_destroying) continue;
        std::unique_ptr<Node> cc = child->CloneTree(map);
        cc->m_parent = copy.get();
        copy->m_children.push_back(std::move(cc));
    }
    return copy;
}

std::unique_ptr<Node> Node::Clone() const {
    std::vector<std::pair<const Object*, Object*>> map;
    std::unique_ptr<Node> copy = CloneTree(map);
    CloneRemapper remap(map);
    // This waits until every pair is recorded, because a component may refer to a node that comes
    // later in the tree.
    copy->ForEachInTree([&](Node& n) {
        for (auto& c : n.m_components) c->VisitReferences(remap);
    });
    return copy;
}

}  // namespace engine
