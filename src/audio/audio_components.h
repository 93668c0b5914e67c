#pragma once
// Template names of the sound components: "BgmManager" (fields TargetVolume, TimeToFade,
// CrossFadeRatio) and "SeManager" (no fields).
namespace engine {
class ComponentRegistry;
}

namespace kuroha {

// Registers them in the process-wide registry; later calls do nothing.
void RegisterAudioComponents();
// The same into any registry; false when a name was taken already (the first one stays).
bool RegisterAudioComponents(engine::ComponentRegistry& registry);

}  // namespace kuroha
