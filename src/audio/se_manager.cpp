/*
 * Plays sound effects by name through a pool that maps each name to a handle on its own audio
 * source. AudioSet fills the pool, adding the source to the manager's node; playing, stopping and
 * volume changes look the name up and do nothing without a source. A name must therefore pass
 * through AudioSet before Play, as the PlayImmediately pair does.
 */
#include "audio/se_manager.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"

namespace kuroha {
namespace {

engine::Handle<SeManager> g_instance;

SeManager* FindManagerInScene(engine::Engine& engine) {
    std::vector<SeManager*> found;
    engine.SceneRoot().GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

SeManager* SeManager::Instance() {
    if (SeManager* registered = g_instance.Get(); registered && !registered->IsDestroying()) return registered;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        engine::Log::Error("SeManager: [SeManager] no engine runs; sound effects are skipped");
        return nullptr;
    }
    SeManager* manager = FindManagerInScene(*engine);
    if (manager == nullptr) manager = engine->CreateNode("SeManager")->AddComponent<SeManager>();
    // Remembered so that later calls skip the tree search while this manager lives and is not
    // being destroyed.
    g_instance = manager;
    return manager;
}

engine::AudioSource* SeManager::FindSource(std::string_view name) const {
    auto it = m_audioPool.find(name);
    return it == m_audioPool.end() ? nullptr : it->second.Get();
}

void SeManager::AudioSet(std::string_view name) {
    if (FindSource(name) != nullptr) return;
    std::string path = std::string(kSoundEffectFolder) + std::string(name);
    std::shared_ptr<engine::AudioClip> clip = engine::GetResources().FindAudioClip(path);
    // A failure leaves no entry in the pool, so each later request searches for the clip and logs
    // again.
    if (!clip) {
        engine::Log::Error("SeManager: [" + std::string(name) + "] no sound effect clip " + path);
        return;
    }
    engine::AudioSource* source = Owner().AddComponent<engine::AudioSource>();
    source->SetClip(std::move(clip));
    source->SetVolume(1.0f);
    // Assignment, not emplace: FindSource also gives nullptr for an entry whose handle is empty,
    // and that entry has to be overwritten.
    m_audioPool[std::string(name)] = source;
}

void SeManager::Play(std::string_view name, bool isLoop, bool isAwake) {
    engine::AudioSource* source = FindSource(name);
    if (source == nullptr) return;
    source->SetLoop(isLoop);
    source->SetPlayOnAwake(isAwake);
    source->Play();
}

void SeManager::Stop(std::string_view name) {
    if (engine::AudioSource* source = FindSource(name)) source->Stop();
}

void SeManager::PlayImmediately(std::string_view name) {
    AudioSet(name);
    Play(name, false, false);
}

void SeManager::PlayImmediatelyLoop(std::string_view name) {
    AudioSet(name);
    Play(name, true, false);
}

void SeManager::TurnOffSoundVolume(std::string_view name) {
    // Play leaves the volume alone, so an effect muted here stays muted when replayed, until
    // TurnOnSoundVolume.
    if (engine::AudioSource* source = FindSource(name)) source->SetVolume(0.0f);
}

void SeManager::TurnOnSoundVolume(std::string_view name) {
    if (engine::AudioSource* source = FindSource(name)) source->SetVolume(1.0f);
}

}  // namespace kuroha
