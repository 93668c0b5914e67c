#include "audio/bgm_manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"

namespace kuroha {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Handle;

// Routine names: every fade of a kind stops together when a switch begins.
constexpr const char* kFadeInRoutine = "BgmFadeIn";
constexpr const char* kFadeOutRoutine = "BgmFadeOut";

Handle<BgmManager> g_instance;

// The first manager in the live tree (scene first, then the kept nodes), or nullptr.
BgmManager* FindManagerInTree() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    std::vector<BgmManager*> found;
    engine->SceneRoot().GetComponentsInChildren(found);
    engine->PersistentRoot().GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

// One volume ramp of a fade routine. Times are the engine clock's scaled seconds.
struct VolumeRamp {
    engine::Handle<engine::AudioSource> source;
    float fromVolume = 0;
    float toVolume = 0;
    float fadeSeconds = 0;
    float delaySeconds = 0;
    double waitedSeconds = 0;  // double, as the engine's waits: 60 float frames fall short of 1 s
    double startSeconds = 0;
    bool started = false;
    bool playAtStart = false;  // fade-ins start their source when the delay is over
    bool stopAtEnd = false;    // fade-outs stop theirs at the end

    void Begin(engine::AudioSource& s) {
        started = true;
        startSeconds = engine::Time::SinceStart();
        if (playAtStart) s.Play();
        s.SetVolume(fromVolume);  // elapsed is 0 on the first frame of the ramp
    }

    // One frame; false when the ramp is over.
    bool Step(float deltaSeconds) {
        engine::AudioSource* s = source.Get();
        if (s == nullptr) return false;
        if (!started) {
            waitedSeconds += deltaSeconds;
            // The margin absorbs the float rounding of the fixed frame time, as the engine's waits do.
            if (waitedSeconds + 1e-6 < delaySeconds) return true;
            Begin(*s);
            return true;
        }
        double elapsed = engine::Time::SinceStart() - startSeconds;
        if (elapsed > fadeSeconds) {
            s->SetVolume(toVolume);
            if (stopAtEnd) s->Stop();
            return false;
        }
        double fraction = fadeSeconds > 0 ? elapsed / fadeSeconds : 1.0;
        s->SetVolume(static_cast<float>(fromVolume + (toVolume - fromVolume) * fraction));
        return true;
    }
};

// The engine copies a routine's callable for every step, so the ramp's state lives behind a
// shared pointer instead of in the lambda.
void BgmManager::StartRamp(const char* routineName, const VolumeRamp& ramp) {
    auto state = std::make_shared<VolumeRamp>(ramp);
    StartRoutine(routineName, [state](float deltaSeconds) { return state->Step(deltaSeconds); });
}

std::string FullTrackName(std::string_view baseName) {
    std::string name(kTitlePrefix);
    name += baseName;
    return name;
}

BgmManager::BgmManager(const BgmManager& other)
    : engine::ComponentOf<BgmManager>(other),
      TargetVolume(other.TargetVolume),
      TimeToFade(other.TimeToFade),
      CrossFadeRatio(other.CrossFadeRatio) {}

BgmManager* BgmManager::Instance() {
    if (BgmManager* registered = g_instance.Get(); registered && !registered->IsDestroying()) return registered;
    if (BgmManager* found = FindManagerInTree()) {
        g_instance = found;
        return found;
    }
    engine::Log::Error("BgmManager is nothing");
    return nullptr;
}

// ---------------------------------------------------------------- start-up

void BgmManager::Awake() {
    BgmManager* instance = g_instance.Get();
    if (instance == nullptr || instance->IsDestroying()) instance = FindManagerInTree();
    if (instance != nullptr && instance != this) {
        Owner().Destroy();
        return;
    }
    g_instance = this;
    if (engine::Engine* engine = engine::Engine::Current()) engine->KeepAcrossScenes(Owner());

    for (Handle<AudioSource>& slot : m_sources) {
        AudioSource* source = Owner().AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetVolume(0.0f);
        source->SetLoop(true);
        slot = source;
    }
    FillTrackDictFromResources();
    EnsureSoundListener();
}

void BgmManager::OnDestroy() {
    if (g_instance.Get() == this) g_instance.Reset();
}

void BgmManager::FillTrackDictFromResources() {
    m_trackDictReady = true;
    engine::Resources& resources = engine::GetResources();
    std::filesystem::path folder = std::filesystem::path(resources.Root()) / std::string(kBuiltinBgmFolder);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;  // a build without built-in tracks

    std::vector<std::string> fileNames;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string fileName = it->path().filename().string();
        if (engine::AssetKindFromFileName(fileName) == engine::AssetKind::AudioClip) fileNames.push_back(fileName);
    }
    std::sort(fileNames.begin(), fileNames.end());
    for (const std::string& fileName : fileNames) {
        std::string path = std::string(kBuiltinBgmFolder) + "/" + engine::AssetNameFromPath(fileName);
        if (std::shared_ptr<AudioClip> clip = resources.GetAudioClip(path)) m_trackDict[clip->Name()] = std::move(clip);
    }
}

void BgmManager::EnsureSoundListener() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return;
    std::vector<engine::AudioListener*> listeners;
    engine->SceneRoot().GetComponentsInChildren(listeners);
    engine->PersistentRoot().GetComponentsInChildren(listeners);
    bool anyEnabled = std::any_of(listeners.begin(), listeners.end(), [](const engine::AudioListener* l) { return l->Enabled(); });
    if (!anyEnabled) Owner().AddComponent<engine::AudioListener>();
}

// ---------------------------------------------------------------- tracks

void BgmManager::AddTrackFromPackage(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->Name();
    m_trackDict[name] = std::move(clip);
}

void BgmManager::SwitchToTrack(std::string_view fullName, std::shared_ptr<AudioClip> clipOrNull) {
    AddTrackFromPackage(std::move(clipOrNull));
    PlayImmediately(fullName);
}

std::string BgmManager::CurrentTrackName() const {
    AudioSource* current = m_currentSource.Get();
    return current && current->Clip() ? current->Clip()->Name() : std::string();
}

bool BgmManager::IsFadingIn() const { return IsRoutineRunning(kFadeInRoutine); }
bool BgmManager::IsFadingOut() const { return IsRoutineRunning(kFadeOutRoutine); }

void BgmManager::SetCurrentVolume(float volume) {
    if (AudioSource* current = m_currentSource.Get()) current->SetVolume(volume);
}

// ---------------------------------------------------------------- switching

std::shared_ptr<AudioClip> BgmManager::TrackToSwitchTo(std::string_view name) const {
    if (!m_trackDictReady) return nullptr;
    auto it = m_trackDict.find(name);
    if (it == m_trackDict.end()) {
        engine::Log::Error("Music: [" + std::string(name) + "] is not among the loaded tracks");
        return nullptr;
    }
    // The same track keeps playing. A source that holds the clip but was faded out and stopped
    // does not count, or the track could never be heard again after Stop().
    AudioSource* current = m_currentSource.Get();
    if (current && current->Clip() == it->second && (current->IsPlaying() || IsFadingIn())) return nullptr;
    return it->second;
}

void BgmManager::StopFadeRoutines() {
    StopRoutine(kFadeInRoutine);
    StopRoutine(kFadeOutRoutine);
}

AudioSource* BgmManager::FirstSourceOtherThan(const AudioSource* source) const {
    for (const Handle<AudioSource>& slot : m_sources) {
        if (AudioSource* s = slot.Get(); s && s != source) return s;
    }
    return nullptr;
}

void BgmManager::PlayImmediately(std::string_view name) {
    std::shared_ptr<AudioClip> clip = TrackToSwitchTo(name);
    if (!clip) return;
    StopImmediately();
    AudioSource* next = FirstSourceOtherThan(nullptr);
    if (next == nullptr) return;
    m_currentSource = next;
    next->SetClip(std::move(clip));
    next->Play();
}

void BgmManager::StopImmediately() {
    // A fade left running would go on changing (or, after its delay, start) a stopped source.
    StopFadeRoutines();
    for (const Handle<AudioSource>& slot : m_sources) {
        if (AudioSource* s = slot.Get()) s->Stop();
    }
    m_currentSource.Reset();
}

void BgmManager::Play(std::string_view name) {
    std::shared_ptr<AudioClip> clip = TrackToSwitchTo(name);
    if (!clip) return;
    StopFadeRoutines();
    Stop();
    AudioSource* next = FirstSourceOtherThan(m_currentSource.Get());
    if (next == nullptr) return;
    m_currentSource = next;
    next->SetClip(std::move(clip));
    StartFadeIn(*next, TargetVolume, TimeToFade, TimeToFade * (1.0f - CrossFadeRatio));
}

void BgmManager::Stop() {
    if (AudioSource* current = m_currentSource.Get()) StartFadeOut(*current, TimeToFade);
}

void BgmManager::StartFadeIn(AudioSource& source, float targetVolume, float fadeSeconds, float delaySeconds) {
    VolumeRamp ramp;
    ramp.source = &source;
    ramp.fromVolume = source.Volume();
    ramp.toVolume = targetVolume;
    ramp.fadeSeconds = fadeSeconds;
    ramp.delaySeconds = delaySeconds;
    ramp.playAtStart = true;
    // Without a delay the track starts now, not on the next frame.
    if (delaySeconds <= 0) ramp.Begin(source);
    StartRamp(kFadeInRoutine, ramp);
}

void BgmManager::StartFadeOut(AudioSource& source, float fadeSeconds) {
    VolumeRamp ramp;
    ramp.source = &source;
    ramp.fromVolume = source.Volume();
    ramp.toVolume = 0.0f;
    ramp.fadeSeconds = fadeSeconds;
    ramp.stopAtEnd = true;
    ramp.Begin(source);
    StartRamp(kFadeOutRoutine, ramp);
}

}  // namespace kuroha
