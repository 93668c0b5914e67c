#pragma once
// A scene object: name, activity, layer, a place in the tree, a 2D transform, an optional interface
// rectangle and its components. A parent owns its children; a node owns its components and tweens.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace engine {

class Component;
class Engine;
struct NodeTweens;
struct NodeTweensDeleter {
    void operator()(NodeTweens* tweens) const;
};

// The interface rectangle of a UI node, in design pixels of its canvas. The rectangle's corners
// follow the parent's rectangle through the anchors; the pivot is the point the node's position
// names, in 0..1 of its own size.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};  // pivot relative to the anchor reference point
    Vec2 sizeDelta{100, 100};  // size minus the anchors' span of the parent's size
};

class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Layer() const { return m_layer; }
    void SetLayer(std::string layer) { m_layer = std::move(layer); }

    // --- activity: a node is active in the hierarchy when it and all its ancestors are active and
    // it hangs under a live root of the engine. Components wake up the first time that is true.
    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy
    Node* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    Node* Child(std::size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    // Creates an empty child at the end; returns it (owned by this node).
    Node* CreateChild(std::string name);
    // Takes ownership of a detached node and appends it; its components wake if it is now live.
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node under newParent (nullptr is refused). With keepWorldPosition the world
    // position, rotation and scale stay as they were (like re-parenting a scene object).
    void SetParent(Node* newParent, bool keepWorldPosition = true);
    // Removes this node from its parent and hands ownership to the caller (nullptr for a root).
    std::unique_ptr<Node> Detach();
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child with that name (the first one), or nullptr.
    Node* FindChild(std::string_view name) const;
    // Walks a relative path "A/B/C" of child names; an empty path is this node. nullptr when a
    // piece is missing. Inactive nodes are found too.
    Node* Find(std::string_view path) const;
    // Names from the scene root down to this node joined by "/" (the scene root itself excluded).
    std::string Path() const;
    bool IsDescendantOf(const Node* ancestor) const;
    // Visits this node and all descendants in hierarchy order (parent before children).
    template <typename F>
    void ForEachInTree(F&& visit);
    template <typename F>
    void ForEachInTree(F&& visit) const;

    // --- transform. Position z is depth (smaller is nearer the camera); rotation is about z.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 Position() const;
    void SetPosition(Vec3 worldPosition);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 scale);
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;
    const Affine2D& LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Affine2D LocalMatrix() const;

    // --- interface rectangle (UI nodes only)
    bool HasRect() const { return m_rect != nullptr; }
    // The rectangle data; turns the node into a UI node when it was not one.
    RectTransform& Rect();
    const RectTransform* FindRect() const { return m_rect.get(); }
    void SetRect(const RectTransform& rect);
    // The rectangle in the node's local space (pivot at the origin), in pixels.
    engine::Rect LocalRect() const;
    Vec2 RectSize() const;
    // Sets the size keeping anchors (sizeDelta adjusted to the parent's current size).
    void SetRectSize(Vec2 size);
    void SetAnchoredPosition(Vec2 position);
    // The rectangle's four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec3 out[4]) const;

    // --- components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    // Takes ownership; wakes the component now when the node is live. Returns it.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;  // this node first, then ancestors
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // this node first
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // --- lifetime
    // Requests destruction at the end of the frame (children go with it). Safe to call twice.
    void Destroy();
    bool IsDestroying() const { return m_destroying; }

    // --- tweens owned by this node (see tween.h)
    NodeTweens* Tweens() const { return m_tweens.get(); }
    NodeTweens& EnsureTweens();

    // Deep copy of this node, its descendants and their components (references between them are
    // redirected to the copies). The copy is detached; give it a parent with AddChild.
    std::unique_ptr<Node> Clone() const;

    // --- engine internals
    void MarkLiveRoot(bool live);  // the engine's scene and persistent roots
    void MarkTransformDirty() const;

private:
    friend class Engine;
    void RefreshActiveInHierarchy();
    void SetActiveInHierarchy(bool active);
    void OnAttached();
    Vec2 AnchorReference() const;
    std::unique_ptr<Node> CloneTree(std::vector<std::pair<const Object*, Object*>>& map) const;

    std::string m_name;
    std::string m_layer = "Default";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_liveRoot = false;
    bool m_destroying = false;
    Node* m_parent = nullptr;  // borrowed: the parent owns us
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    Vec3 m_localPosition{};  // for UI nodes only z is used; x, y come from the rectangle
    Vec3 m_localScale{1, 1, 1};
    float m_localRotation = 0;
    std::unique_ptr<RectTransform> m_rect;
    mutable Affine2D m_localToWorld;
    mutable bool m_worldDirty = true;

    std::unique_ptr<NodeTweens, NodeTweensDeleter> m_tweens;
};

}  // namespace engine

#include "platform/component.h"

namespace engine {

template <typename F>
void Node::ForEachInTree(F&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->ForEachInTree(visit);
}

template <typename F>
void Node::ForEachInTree(F&& visit) const {
    visit(*this);
    for (std::size_t i = 0; i < m_children.size(); ++i) static_cast<const Node&>(*m_children[i]).ForEachInTree(visit);
}

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* Node::GetComponent() const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    }
    return nullptr;
}

template <typename T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    ForEachInTree([&](const Node& n) {
        if (!includeInactive && !n.IsActiveInHierarchy()) return;
        for (const auto& c : n.Components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        }
    });
}

}  // namespace engine
