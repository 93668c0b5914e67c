#pragma once
// Behaviour attached to a node. The engine calls, in this order of a component's life:
//   Awake      the first time its node is live and active in the hierarchy (an inactive holder
//              delays it until the holder is activated);
//   OnEnable   after Awake and each time it becomes active and enabled again;
//   Start      once, just before its first Update;
//   Update     every frame while it is enabled and its node is active in the hierarchy;
//   OnDisable  when it stops being active and enabled;
//   OnDestroy  when it is destroyed (only if Awake ran).
// OnApplicationFocus, OnApplicationForeground and OnApplicationQuit are broadcast to every active,
// enabled component. Focus is the keyboard focus (a desktop window clicked away from and back to);
// foreground is the app being out of sight and back: a phone's app sent to the background and
// brought back, a desktop window minimised or hidden and restored.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace engine {

class Node;

// Lets Clone redirect a component's references to nodes and components of the copied tree.
class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;
    virtual void Visit(Handle<Node>& ref) = 0;
    virtual void VisitComponent(ObjectId& ref) = 0;
    template <typename T>
    void Visit(Handle<T>& ref) {
        ObjectId id = ref.Id();
        VisitComponent(id);
        ref = Handle<T>(static_cast<T*>(LookupObject(id)));
    }
};

using RoutineId = std::uint32_t;

class Component : public Object {
public:
    Component() = default;
    // Copies the settings; the copy has not woken, has no owner and no routines.
    Component(const Component& other);
    ~Component() override;

    Node& Owner() const { return *m_owner; }
    Node* OwnerOrNull() const { return m_owner; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return m_awoken; }
    bool IsDestroying() const { return m_destroying; }
    // Requests removal at the end of the frame.
    void Destroy();

    virtual const char* TypeName() const { return "Component"; }
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Components that hold handles to nodes or components list them here (for Clone).
    virtual void VisitReferences(ReferenceVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationForeground(bool /*inForeground*/) {}
    virtual void OnApplicationQuit() {}

    // --- timed routines, owned by this component: they end when it is destroyed or its node
    // stops being active in the hierarchy (disabling the component alone does not stop them).
    // A routine started during a frame is first stepped in the next frame; waits use scaled time.

    // Calls action once after delaySeconds. Returns 0 (and logs) when the node is not active.
    RoutineId DelayMethod(float delaySeconds, std::function<void()> action, std::string name = {});
    // Calls step(deltaSeconds) every frame until it answers false.
    RoutineId StartRoutine(std::string name, std::function<bool(float deltaSeconds)> step);
    void StopRoutine(std::string_view name);  // every running routine of that name
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;
    std::size_t RoutineCount() const;

private:
    friend class Node;
    friend class Engine;
    struct Routine {
        RoutineId id;
        std::string name;
        // Per-frame routine, shared so that stepping it while the list grows keeps the callable's own
        // state (a mutable lambda's captures live on between frames).
        std::shared_ptr<std::function<bool(float)>> step;
        std::function<void()> action;     // delayed call
        double waitSeconds = 0;
        double elapsedSeconds = 0;
        std::uint64_t startFrame = 0;
        bool stopped = false;
    };
    void StepRoutines(float deltaSeconds, std::uint64_t frame);
    void RefreshEnabledState();

    Node* m_owner = nullptr;  // borrowed: the node owns us
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_destroying = false;
    bool m_inRoutineList = false;
    std::int32_t m_behaviourSlot = -1;  // index in the engine's per-frame list
    std::vector<Routine> m_routines;
};

// Gives a component type its Clone (copy construction) and type name.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
