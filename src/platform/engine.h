#pragma once
// The frame loop and the live scene. One Engine exists at a time (Engine::Current()).
//
// Order within a frame (Step):
//   1. input hook (the front end delivers gestures and pointer events here)
//   2. Start (first frame of a component) and Update of every active, enabled component,
//      in the order the components woke up
//   3. tweens
//   4. timed routines
//   5. deferred destroys, then a requested scene switch
// Drawing happens outside Step, after it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/math.h"
#include "platform/node.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process, or nullptr before one is made.
    static Engine* Current();

    Clock& Time() { return m_clock; }
    const Clock& Time() const { return m_clock; }

    // --- the live tree. The scene root's children are the scene's root nodes; nodes kept across
    // scenes hang under the persistent root. Neither root has a name in paths.
    Node& SceneRoot() { return *m_sceneRoot; }
    Node& PersistentRoot() { return *m_persistentRoot; }
    // Path from the scene's roots ("UI/HeaderArea/HintButton"), then from the kept nodes.
    Node* Find(std::string_view path) const;
    // A new empty node under parent, or as a scene root node when parent is nullptr.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Deep copy of original under parent (a scene root node when parent is nullptr).
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    // Moves a root node of the scene to the persistent root so a scene switch keeps it.
    void KeepAcrossScenes(Node& node);

    // --- scenes. The builder fills the empty scene root for a scene name and answers false when
    // it has no such scene (the old scene is then already gone; the log says why).
    using SceneBuilder = std::function<bool(std::string_view sceneName, Node& sceneRoot)>;
    void SetSceneBuilder(SceneBuilder builder) { m_sceneBuilder = std::move(builder); }
    // Switches at the end of the current frame.
    void LoadScene(std::string sceneName);
    // Switches now (outside a frame: start-up and tests).
    bool LoadSceneNow(const std::string& sceneName);
    const std::string& SceneName() const { return m_sceneName; }

    // --- frames
    void Step();
    void RunFrames(int frames);
    std::uint64_t FrameCount() const { return m_clock.FrameCount(); }
    void SetInputHook(std::function<void()> hook) { m_inputHook = std::move(hook); }
    // Runs after the deferred destroys of every frame (the front end's layout refresh, drivers).
    void SetEndOfFrameHook(std::function<void()> hook) { m_endOfFrameHook = std::move(hook); }

    // --- screen: size of the drawable area in pixels (the front end sets it; 750 x 1334 headless)
    Vec2 ScreenSize() const { return m_screenSize; }
    void SetScreenSize(Vec2 size) { m_screenSize = size; }

    // --- application events from the platform
    void NotifyFocus(bool hasFocus);
    // The app went out of sight (false) or came back (true); see component.h.
    void NotifyForeground(bool inForeground);
    void NotifyQuit();
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }
    // Withdraws a quit request: a test that starts the same engine afresh after a run that quit.
    void CancelQuitRequest() { m_quitRequested = false; }

    // --- bookkeeping used by nodes and components
    void RegisterBehaviour(Component& component);
    void UnregisterBehaviour(Component& component);
    void RegisterRoutineOwner(Component& component);
    void RegisterTweenOwner(Node& node);
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    std::size_t BehaviourCount() const;
    // Whether the scene still has work that ends by itself: a timed routine (delayed call or
    // per-frame routine), a tween that does not loop, a destroy or a scene switch not yet done.
    // Tools run frames until it answers false to reach a state where nothing more happens unasked.
    // Routines named in `endless` are left out: work that runs for as long as its owner lives (a
    // pump, a blinker that re-arms itself) never ends by itself; so are the tweens of the nodes named
    // in `endlessTweenOwners` (an animation that starts its next round itself).
    bool HasPendingWork(const std::vector<std::string>& endless = {}, const std::vector<std::string>& endlessTweenOwners = {}) const;
    // The same work named, one entry a line (owner path, component type, routine name), for tools.
    std::string DescribePendingWork() const;

private:
    void RunUpdates();
    void RunTweens();
    void RunRoutines();
    void RunDestroys();
    void DestroyNodeNow(Node& node);
    void CompactBehaviours();
    void ClearScene();

    Clock m_clock;
    std::unique_ptr<Node> m_sceneRoot;
    std::unique_ptr<Node> m_persistentRoot;
    std::vector<Component*> m_behaviours;  // borrowed; a component removes itself when destroyed
    std::size_t m_deadBehaviours = 0;
    std::vector<Handle<Component>> m_routineOwners;
    std::vector<Handle<Node>> m_tweenOwners;
    std::vector<Handle<Node>> m_destroyNodes;
    std::vector<Handle<Component>> m_destroyComponents;
    SceneBuilder m_sceneBuilder;
    std::string m_sceneName;
    std::string m_pendingScene;
    bool m_scenePending = false;
    std::function<void()> m_inputHook;
    std::function<void()> m_endOfFrameHook;
    Vec2 m_screenSize{750, 1334};
    bool m_quitRequested = false;
};

// Short forms of the clock of the current engine for game code.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
double SinceStart();
std::uint64_t FrameCount();
}  // namespace Time

}  // namespace engine
