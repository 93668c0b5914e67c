#include "packer/game_components.h"

#include "audio/audio_components.h"
#include "boot/boot_components.h"
#include "effects/effect_components.h"
#include "platform/component_registry.h"
#include "scene/scene_components.h"

namespace kuroha::packer {

// THE LIST TO EXTEND (both functions below). Every game subsystem that gives templates component
// types adds its registration here and its library to kuroha_packer_lib in
// tools/packer/CMakeLists.txt; until then the packer refuses templates that name those types,
// failing the content build.
bool RegisterGameComponentsForValidation(engine::ComponentRegistry& registry) {
    bool ok = RegisterBootComponents(registry);
    ok = RegisterAudioComponents(registry) && ok;
    ok = RegisterEffectComponents(registry) && ok;
    ok = RegisterSceneComponents(registry) && ok;  // with the story and puzzle components
    return ok;
}

// The subsystems' own process-wide calls, so their once-only guards see this registration too.
void RegisterGameComponentsForValidation() {
    RegisterBootComponents();
    RegisterAudioComponents();
    RegisterEffectComponents();
    RegisterSceneComponents();
}

}  // namespace kuroha::packer
