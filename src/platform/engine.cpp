/*
 * Owns two live node trees, one emptied at each scene load and one that survives it, and moves
 * everything on them forward one frame at a time. Step takes the stages in a fixed order, from
 * input through updates, tweens and routines to queued destroys and a pending scene switch. The
 * Register and Queue methods fill the lists those stages walk. Callbacks may change the lists
 * while a stage runs, so most loops go by index up to a count taken beforehand, and removals leave
 * null slots or empty handles that are swept later.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"
#include "platform/tween.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Destroy callbacks may queue more destroys; a frame settles them in a bounded number of rounds.
constexpr int kMaxDestroyRounds = 16;
}  // namespace

Engine::Engine() {
    assert(g_current == nullptr && "only one Engine may exist at a time");
    g_current = this;
    m_sceneRoot = std::make_unique<Node>("(scene)");
    m_persistentRoot = std::make_unique<Node>("(kept)");
    m_sceneRoot->MarkLiveRoot(true);
    m_persistentRoot->MarkLiveRoot(true);
}

Engine::~Engine() {
    // Both trees are torn down while the roots and g_current still exist, so OnDisable and
    // OnDestroy can still reach the engine through Current().
    ClearScene();
    for (std::size_t i = m_persistentRoot->ChildCount(); i-- > 0;) DestroyNodeNow(*m_persistentRoot->Child(i));
    RunDestroys();
    m_sceneRoot.reset();
    m_persistentRoot.reset();
    g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

// ---------------------------------------------------------------- tree

Node* Engine::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    // The scene tree wins when both trees hold the path. A path that resolves to a hidden root
    // itself counts as not found.
    if (Node* n = m_sceneRoot->Find(path); n && n != m_sceneRoot.get()) return n;
    if (Node* n = m_persistentRoot->Find(path); n && n != m_persistentRoot.get()) return n;
    return nullptr;
}

Node* Engine::CreateNode(std::string name, Node* parent) {
    // Without a parent the node goes under the scene root, so the next ClearScene destroys it.
    return (parent ? parent : m_sceneRoot.get())->CreateChild(std::move(name));
}

Node* Engine::Instantiate(const Node& original, Node* parent) {
    return (parent ? parent : m_sceneRoot.get())->AddChild(original.Clone());
}

void Engine::KeepAcrossScenes(Node& node) {
    if (node.Parent() == m_persistentRoot.get()) return;
    if (node.Parent() != m_sceneRoot.get()) {
        Log::Error("Engine: [" + node.Name() + "] only root nodes can be kept across scenes");
        return;
    }
    // ClearScene destroys only what hangs under the scene root, so changing the parent is all it
    // takes to survive a scene load.
    node.SetParent(m_persistentRoot.get(), true);
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(std::string sceneName) {
    // Only a request: Step carries it out after the frame's destroys. A second call before then
    // replaces the name, so the last one wins.
    m_pendingScene = std::move(sceneName);
    m_scenePending = true;
}

void Engine::ClearScene() {
    // Counts down because each destroy detaches child i, which would shift the later children.
    // RunDestroys then settles whatever the callbacks queued.
    for (std::size_t i = m_sceneRoot->ChildCount(); i-- > 0;) DestroyNodeNow(*m_sceneRoot->Child(i));
    RunDestroys();
}

bool Engine::LoadSceneNow(const std::string& sceneName) {
    // The old scene is gone and the new name stored before the builder is looked at, so a false
    // answer does not bring the previous scene back.
    ClearScene();
    m_sceneName = sceneName;
    if (!m_sceneBuilder) {
        Log::Error("Engine: [" + sceneName + "] no scene builder is set");
        return false;
    }
    bool ok = m_sceneBuilder(sceneName, *m_sceneRoot);
    if (!ok) Log::Error("Engine: [" + sceneName + "] scene could not be built");
    return ok;
}

// ---------------------------------------------------------------- frame

void Engine::Step() {
    m_clock.BeginFrame();
    if (m_inputHook) m_inputHook();
    RunUpdates();
    RunTweens();
    RunRoutines();
    RunDestroys();
    if (m_scenePending) {
        m_scenePending = false;
        LoadSceneNow(m_pendingScene);
    }
    // Slots may be renumbered only here, when no loop over m_behaviours is running. It comes after
    // the scene switch so that slots emptied by the teardown go too.
    CompactBehaviours();
    if (m_endOfFrameHook) m_endOfFrameHook();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::RunUpdates() {
    // Components that wake during this pass are appended past `count` and begin next frame.
    const std::size_t count = m_behaviours.size();
    // All Starts run before the first Update. A component that is not enabled when its turn comes
    // is tried again next frame: if the Start in slot 3 enables the component in slot 1, that one
    // gets neither Start nor Update this frame.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_behaviours[i];
        if (!c || c->m_started || !c->m_enabledCalled || c->m_destroying) continue;
        c->m_started = true;
        c->Start();
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_behaviours[i];
        if (!c || !c->m_started || !c->m_enabledCalled || c->m_destroying) continue;
        if (c->m_owner->IsDestroying()) continue;
        c->Update();
    }
}

void Engine::RunTweens() {
    const float dt = m_clock.DeltaTime();
    const std::size_t count = m_tweenOwners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = m_tweenOwners[i].Get();
        if (!node) continue;
        // False retires the owner. The handle is only emptied here and erased after the loop, so
        // the indexes stay valid.
        if (!StepNodeTweens(*node, dt)) m_tweenOwners[i].Reset();
    }
    std::erase_if(m_tweenOwners, [](const Handle<Node>& h) { return !h; });
}

void Engine::RunRoutines() {
    const float dt = m_clock.DeltaTime();
    const std::uint64_t frame = m_clock.FrameCount();
    const std::size_t count = m_routineOwners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_routineOwners[i].Get();
        if (!c) continue;
        c->StepRoutines(dt, frame);
    }
    // Does two jobs: an owner with no routines left has its flag cleared, then is dropped because
    // of it. The cleared flag is what lets RegisterRoutineOwner list the component again.
    std::erase_if(m_routineOwners, [](const Handle<Component>& h) {
        Component* c = h.Get();
        if (c && c->m_routines.empty()) c->m_inRoutineList = false;
        return !c || !c->m_inRoutineList;
    });
}

void Engine::DestroyNodeNow(Node& node) {
    // Callbacks first (parent before children), then the memory, so OnDestroy can still look at
    // the whole subtree.
    node.ForEachInTree([](Node& n) { n.m_destroying = true; });
    node.ForEachInTree([](Node& n) {
        for (std::size_t i = 0; i < n.m_components.size(); ++i) {
            Component* c = n.m_components[i].get();
            c->StopAllRoutines();
            if (c->m_enabledCalled) {
                // Cleared before the callback, so OnDisable cannot be repeated for the same
                // enabling.
                c->m_enabledCalled = false;
                c->OnDisable();
            }
            if (c->m_awoken) c->OnDestroy();
            c->m_destroying = true;
        }
    });
    if (node.Parent()) node.Detach();  // the returned owner goes out of scope here
}

void Engine::RunDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (m_destroyNodes.empty() && m_destroyComponents.empty()) return;
        std::vector<Handle<Component>> components;
        // Swapping leaves the member list empty for callbacks to fill; those entries wait for the
        // next round. Whatever remains after the last round stays queued for the next call.
        components.swap(m_destroyComponents);
        for (Handle<Component>& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            c->StopAllRoutines();
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
            if (c->m_awoken) c->OnDestroy();
            Node* owner = c->m_owner;
            // Erasing the owning pointer frees the component, so c must not be used after this
            // line.
            std::erase_if(owner->m_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Handle<Node>> nodes;
        nodes.swap(m_destroyNodes);
        for (Handle<Node>& h : nodes) {
            if (Node* n = h.Get()) DestroyNodeNow(*n);
        }
    }
}

// ---------------------------------------------------------------- bookkeeping

void Engine::RegisterBehaviour(Component& component) {
    if (component.m_behaviourSlot >= 0) return;
    component.m_behaviourSlot = static_cast<std::int32_t>(m_behaviours.size());
    m_behaviours.push_back(&component);
}

void Engine::UnregisterBehaviour(Component& component) {
    if (component.m_behaviourSlot < 0) return;
    // The slot is emptied, not erased, so other components keep their slot numbers and a running
    // loop neither skips nor repeats one.
    m_behaviours[static_cast<std::size_t>(component.m_behaviourSlot)] = nullptr;
    component.m_behaviourSlot = -1;
    ++m_deadBehaviours;
}

void Engine::CompactBehaviours() {
    if (m_deadBehaviours == 0) return;
    std::erase(m_behaviours, nullptr);
    // After [A, null, C] shrinks to [A, C], the slot of C must change from 2 to 1, or a later
    // unregister would clear the wrong entry.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_behaviourSlot = static_cast<std::int32_t>(i);
    m_deadBehaviours = 0;
}

bool Engine::HasPendingWork(const std::vector<std::string>& endless, const std::vector<std::string>& endlessTweenOwners) const {
    // Queued destroys and a scene switch always count as work; the two name lists excuse only
    // routines and tween owners.
    if (m_scenePending || !m_destroyNodes.empty() || !m_destroyComponents.empty()) return true;
    for (const Handle<Component>& owner : m_routineOwners) {
        const Component* c = owner.Get();
        if (!c) continue;
        for (const Component::Routine& r : c->m_routines) {
            if (!r.stopped && std::find(endless.begin(), endless.end(), r.name) == endless.end()) return true;
        }
    }
    for (const Handle<Node>& owner : m_tweenOwners) {
        const Node* node = owner.Get();
        if (!node || std::find(endlessTweenOwners.begin(), endlessTweenOwners.end(), node->Name()) != endlessTweenOwners.end()) continue;
        if (CountFiniteTweens(*node) > 0) return true;
    }
    return false;
}

// Takes no lists of endless names, so it can mention routines that HasPendingWork ignores. Queued
// destroys are not described, so the text can be empty while HasPendingWork answers true.
std::string Engine::DescribePendingWork() const {
    std::string out;
    if (m_scenePending) out += "scene switch to " + m_pendingScene + "\n";
    for (const Handle<Component>& owner : m_routineOwners) {
        const Component* c = owner.Get();
        if (!c) continue;
        for (const Component::Routine& r : c->m_routines) {
            if (!r.stopped) out += "routine " + c->Owner().Path() + " " + c->TypeName() + " " + (r.step ? "every frame " : "delayed ") + r.name + "\n";
        }
    }
    for (const Handle<Node>& owner : m_tweenOwners) {
        if (const Node* node = owner.Get(); node && CountFiniteTweens(*node) > 0) out += "tween " + node->Path() + "\n";
    }
    return out;
}

// Null slots still take up room until compaction: 5 entries with 2 dead give 3.
std::size_t Engine::BehaviourCount() const { return m_behaviours.size() - m_deadBehaviours; }

void Engine::RegisterRoutineOwner(Component& component) {
    if (component.m_inRoutineList) return;
    component.m_inRoutineList = true;
    m_routineOwners.emplace_back(&component);
}

void Engine::RegisterTweenOwner(Node& node) {
    // Nodes are searched for in the list itself, without a flag. An emptied handle never matches,
    // so a node retired earlier in the same pass is added anew.
    for (const Handle<Node>& h : m_tweenOwners) {
        if (h.Get() == &node) return;
    }
    m_tweenOwners.emplace_back(&node);
}

// Queuing the same target twice is harmless, since the second handle is empty once the first has
// been destroyed.
void Engine::QueueDestroy(Node& node) { m_destroyNodes.emplace_back(&node); }
void Engine::QueueDestroy(Component& component) { m_destroyComponents.emplace_back(&component); }

// ---------------------------------------------------------------- application events

void Engine::NotifyFocus(bool hasFocus) {
    // Components registered by a callback lie past count and miss this event; those removed by one
    // leave a null that is skipped.
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = m_behaviours[i]; c && c->m_enabledCalled) c->OnApplicationFocus(hasFocus);
    }
}

void Engine::NotifyForeground(bool inForeground) {
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = m_behaviours[i]; c && c->m_enabledCalled) c->OnApplicationForeground(inForeground);
    }
}

// Only tells the enabled components; the trees stay until the destructor runs.
void Engine::NotifyQuit() {
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = m_behaviours[i]; c && c->m_enabledCalled) c->OnApplicationQuit();
    }
}

// ---------------------------------------------------------------- Time

namespace Time {
float DeltaTime() { return Engine::Current() ? Engine::Current()->Time().DeltaTime() : Clock::kDefaultFrameSeconds; }
float UnscaledDeltaTime() { return Engine::Current() ? Engine::Current()->Time().FrameSeconds() : Clock::kDefaultFrameSeconds; }
float TimeScale() { return Engine::Current() ? Engine::Current()->Time().TimeScale() : 1.0f; }
void SetTimeScale(float scale) {
    // Without an engine the scale is dropped, not remembered for one created later.
    if (Engine::Current()) Engine::Current()->Time().SetTimeScale(scale);
}
double SinceStart() { return Engine::Current() ? Engine::Current()->Time().SinceStart() : 0.0; }
std::uint64_t FrameCount() { return Engine::Current() ? Engine::Current()->FrameCount() : 0; }
}  // namespace Time

}  // namespace engine
