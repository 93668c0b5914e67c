/*
 * Pins down when the engine calls a component's lifecycle methods and in which order. Recorder
 * components write their calls to a Journal, and the tests compare its lines after creating,
 * switching, destroying or stepping. Awake and OnEnable come at once on an active node, while
 * Start waits for the next Step. Destruction and scene switches requested with LoadScene take
 * effect at the end of a frame.
 */
#include "platform/component.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "unit/platform/lifecycle_recorder.h"

using engine::Engine;
using engine::Node;
using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

namespace {

TEST(ComponentLifecycle, InactiveHolderDelaysAwakeUntilActivated) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* keeper = engine.CreateNode("ClassKeeper");
    keeper->SetActive(false);
    keeper->AddComponent<Recorder>(&j, "gm");
    EXPECT_TRUE(j.lines.empty()) << "no creation call while the holder is inactive";
    engine.Step();
    EXPECT_TRUE(j.lines.empty());

    // Activation itself makes the two delayed calls, before SetActive returns; Start still needs a
    // frame.
    keeper->SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"gm.Awake", "gm.OnEnable"}));
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"gm.Awake", "gm.OnEnable", "gm.Start"}));
}

TEST(ComponentLifecycle, StartRunsOnceBeforeTheFirstUpdateOfTheNextFrame) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* n = engine.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(&j, "r");
    // Update lines are written to the journal only on request; the updates counter runs without
    // it.
    r->logUpdates = true;
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable"}));
    engine.Step();
    engine.Step();
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST(ComponentLifecycle, DisabledOrInactiveComponentsGetNoUpdate) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* n = engine.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(&j, "r");
    engine.Step();
    EXPECT_EQ(r->updates, 1);
    r->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(r->updates, 1);
    // Enabling the component and then hiding its node are two separate changes, and both are
    // reported at once: OnEnable, then OnDisable. No frame runs in between, so the counter stays
    // at 1. Start does not come again after either.
    r->SetEnabled(true);
    n->SetActive(false);
    engine.Step();
    EXPECT_EQ(r->updates, 1);
    n->SetActive(true);
    engine.Step();
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnEnable", "r.OnDisable",
                              "r.OnEnable"}));
}

TEST(ComponentLifecycle, DestroyCallsDisableAndDestroyOnlyAtTheEndOfTheFrame) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* parent = engine.CreateNode("P");
    Node* child = parent->CreateChild("C");
    parent->AddComponent<Recorder>(&j, "p");
    child->AddComponent<Recorder>(&j, "c");
    engine.Step();
    j.lines.clear();

    parent->Destroy();
    EXPECT_TRUE(j.lines.empty());
    engine.Step();
    // The parent is finished completely before its child begins, so a child's OnDestroy cannot
    // count on the parent's component still being usable.
    EXPECT_EQ(j.lines, (Lines{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
}

TEST(ComponentLifecycle, NeverAwokenComponentGetsNoDestroyCall) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* n = engine.CreateNode("N");
    // Must come before AddComponent, which would otherwise run Awake at once. Without Awake there
    // is nothing to undo, so OnDisable and OnDestroy are both left out.
    n->SetActive(false);
    n->AddComponent<Recorder>(&j, "r");
    n->Destroy();
    engine.Step();
    EXPECT_TRUE(j.lines.empty());
}

TEST(ComponentLifecycle, DestroyingOneComponentKeepsTheNode) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    Node* n = engine.CreateNode("N");
    auto* r = n->AddComponent<Recorder>(&j, "r");
    r->Destroy();
    // The lookup stops finding it right away, although the component is removed from the node's
    // list at the end of the frame.
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr) << "a component being destroyed is no longer found";
    engine.Step();
    EXPECT_EQ(n->Components().size(), 0u);
    EXPECT_NE(engine.Find("N"), nullptr);
}

TEST(ComponentLifecycle, FocusForegroundAndQuitReachActiveComponentsOnly) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    engine.CreateNode("A")->AddComponent<Recorder>(&j, "a");
    Node* b = engine.CreateNode("B");
    b->AddComponent<Recorder>(&j, "b");
    b->SetActive(false);
    // Drops the creation lines of both components and the OnDisable that hiding b has just caused.
    j.lines.clear();
    engine.NotifyFocus(false);
    engine.NotifyForeground(false);
    engine.NotifyForeground(true);
    engine.NotifyQuit();
    // No frame was run, so these notices are delivered directly and also reach a component that
    // has not had its Start yet.
    EXPECT_EQ(j.lines, (Lines{"a.Blur", "a.Hidden", "a.Shown", "a.Quit"}));
}

TEST(Scenes, SwitchDestroysTheOldSceneButKeepsPersistentNodes) {
    Journal j;  // outlives the engine, which still reports OnDestroy at its end
    Engine engine;
    // Nodes made below root belong to the scene and go with it. The component takes the scene's
    // name, so the journal shows which scene a line came from.
    engine.SetSceneBuilder([&](std::string_view name, Node& root) {
        if (name == "Missing") return false;
        Node* n = root.CreateChild(std::string(name) + "Root");
        n->AddComponent<Recorder>(&j, std::string(name));
        return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    Node* music = engine.CreateNode("BgmManager");
    // Made outside the builder and marked to stay; the test later expects the very same node, not
    // a new one of that name.
    engine.KeepAcrossScenes(*music);
    engine.Step();

    engine.LoadScene("Game");
    EXPECT_NE(engine.Find("HomeRoot"), nullptr) << "the switch waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(engine.Find("HomeRoot"), nullptr);
    EXPECT_NE(engine.Find("GameRoot"), nullptr);
    EXPECT_EQ(engine.Find("BgmManager"), music);
    EXPECT_EQ(engine.SceneName(), "Game");
    // The old scene is torn down before the new one is built. Game.Start is absent because the
    // switch comes at the end of the frame, so Start falls to the next one.
    EXPECT_EQ(j.lines, (Lines{"Home.Awake", "Home.OnEnable", "Home.Start", "Home.OnDisable", "Home.OnDestroy",
                              "Game.Awake", "Game.OnEnable"}));
}

}  // namespace
