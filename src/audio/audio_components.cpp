/*
 * Ties the two sound components to their template names and to the readers that copy template
 * fields into them, once for the shared registry.
 */
#include "audio/audio_components.h"

#include <string>

#include "audio/bgm_manager.h"
#include "audio/se_manager.h"
#include "platform/component_registry.h"

namespace kuroha {
namespace {

// A setting that must not be negative (a volume, a time, a ratio).
void ReadNonNegative(engine::FieldReader& fields, std::string_view key, float& out) {
    float value = out;
    if (!fields.Read(key, value)) return;
    // The negated test also rejects NaN, for which every comparison is false; out then keeps its
    // earlier value.
    if (!(value >= 0.0f)) {
        fields.Fail(key, "must not be negative, got " + std::to_string(value));
        return;
    }
    out = value;
}

}  // namespace

bool RegisterAudioComponents(engine::ComponentRegistry& registry) {
    bool ok = registry.RegisterType<BgmManager>("BgmManager", [](BgmManager& bgm, engine::FieldReader& fields) {
        ReadNonNegative(fields, "TargetVolume", bgm.TargetVolume);
        ReadNonNegative(fields, "TimeToFade", bgm.TimeToFade);
        ReadNonNegative(fields, "CrossFadeRatio", bgm.CrossFadeRatio);
    });
    // The call stands left of && so that SeManager is still registered when the name BgmManager
    // was refused.
    ok = registry.RegisterType<SeManager>("SeManager", [](SeManager&, engine::FieldReader&) {}) && ok;
    return ok;
}

void RegisterAudioComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAudioComponents(engine::GetComponentRegistry());
}

}  // namespace kuroha
