/*
 * Keeps one instance alive across scenes and lets it answer the app's focus, foreground and quit
 * callbacks. An instance that wakes on a scene's node puts a new component on a kept node and
 * destroys itself; the new one, waking under the persistent root, stores itself in g_instance. The
 * callbacks then look up the interstitial host or the home controller afresh, since either may be
 * absent in the current scene.
 */
#include "boot/background_manager.h"

#include <vector>

#include "boot/home_manager.h"
#include "boot/interstitial_host.h"
#include "boot/local_clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace kuroha {
namespace {

constexpr const char* kNodeName = "BackgroundManager";
engine::Handle<BackgroundManager> g_instance;

InterstitialAdHost* FindInterstitialHost() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    std::vector<InterstitialAdHost*> hosts;
    engine->SceneRoot().GetComponentsInChildren<InterstitialAdHost>(hosts);
    return hosts.empty() ? nullptr : hosts.front();
}

}  // namespace

BackgroundManager* BackgroundManager::FindInstance() {
    BackgroundManager* instance = g_instance.Get();
    // An instance already being destroyed counts as none, so it doesn't make a newcomer in Awake
    // give way to it.
    return instance && !instance->IsDestroying() ? instance : nullptr;
}

void BackgroundManager::Awake() {
    if (FindInstance() && FindInstance() != this) {
        Destroy();
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || Owner().Parent() == &engine->PersistentRoot()) {
        g_instance = this;
        return;
    }
    // It shares its node with the home controller, which must not outlive the home scene, so the
    // kept instance lives on a node of its own and this one goes.
    engine::Node* holder = engine->CreateNode(kNodeName);
    // This has to come before AddComponent: the new component's Awake compares its parent with the
    // persistent root, and on a node not yet moved there it would take this branch again.
    engine->KeepAcrossScenes(*holder);
    holder->AddComponent<BackgroundManager>();
    Destroy();
}

void BackgroundManager::OnApplicationFocus(bool hasFocus) {
    if (IsDestroying()) return;  // a duplicate between its creation and the end of the frame
    engine::Log::Info(hasFocus ? "BackgroundManager: [focus] the app has regained focus"
                               : "BackgroundManager: [focus] the app has lost focus");
}

void BackgroundManager::OnApplicationForeground(bool inForeground) {
    if (IsDestroying()) return;
    engine::Log::Info(inForeground ? "BackgroundManager: [foreground] the app is back in sight"
                                   : "BackgroundManager: [foreground] the app is out of sight");
    if (!inForeground || !IsDateAfter(LocalClock::Now(), 2019, 8, 21)) return;
    // Without a host, or with one that has no interstitial area, coming back into sight is only
    // logged.
    if (InterstitialAdHost* host = FindInterstitialHost(); host && host->HasInterstitialArea()) {
        host->SetTimeForDisplayInterAd(kInterstitialCountdownSeconds);
    }
}

void BackgroundManager::OnApplicationQuit() {
    if (IsDestroying()) return;
    engine::Log::Info("BackgroundManager: [quit] the app has finished");
    if (HomeManager* home = HomeManager::FindInstance()) home->UnloadPackages();
}

}  // namespace kuroha
