/*
 * Binds the template names of the effect components to their C++ types, so that a template can
 * create them and fill in their fields. The process-wide entry point runs the registry overload
 * once, and that overload goes through the faders and then the small effects. Each registration
 * pairs a name with a reader that copies template fields into a fresh component. Lengths of time,
 * sizes and the fade step pass through a check that refuses negative numbers, while flags, colours
 * and elapsedTime are read as they come.
 */
#include "effects/effect_components.h"

#include <string>
#include <string_view>

#include "effects/blinkers.h"
#include "effects/event_fader.h"
#include "effects/event_motion.h"
#include "effects/fade_controller.h"
#include "effects/object_switcher.h"
#include "effects/tap_circle.h"
#include "effects/tools.h"
#include "platform/component_registry.h"

namespace kuroha {
namespace {

using engine::FieldReader;

// Times and sizes below 0 would make a routine wait for ever or a ripple shrink.
void ReadNonNegative(FieldReader& fields, std::string_view key, float& out) {
    // Starts from the current value and writes back only after the check, so an absent or refused
    // field leaves the component's default in place.
    float value = out;
    if (!fields.Read(key, value)) return;
    // Written as a negated >= so that NaN is refused too: every comparison with NaN is false, and
    // value < 0 would let it through.
    if (!(value >= 0.0f)) {
        fields.Fail(key, "must not be negative, got " + std::to_string(value));
        return;
    }
    out = value;
}

template <typename T>
bool RegisterWithoutFields(engine::ComponentRegistry& registry, const char* name) {
    // The empty reader is still needed by RegisterType; such a component simply starts with its
    // C++ defaults.
    return registry.RegisterType<T>(name, [](T&, FieldReader&) {});
}

bool RegisterFaders(engine::ComponentRegistry& registry) {
    bool ok = registry.RegisterType<FadeController>("FadeController", [](FadeController& fader, FieldReader& fields) {
        // A negative step would reverse both directions in FadeController::Update, and a fade-in
        // would raise the opacity instead of lowering it to its end at 0.
        ReadNonNegative(fields, "fadeSpeed", fader.fadeSpeed);
        // A flag set in the template starts that fade at the first Update, without a StartFade
        // call. When several are set, Update settles it: isFadeOutIn goes first, and fading in
        // wins over fading out.
        fields.Read("isFadeIn", fader.isFadeIn);
        fields.Read("isFadeOut", fader.isFadeOut);
        fields.Read("isFadeOutIn", fader.isFadeOutIn);
    });
    // The call stands left of && on purpose: with ok first, one refused name would short-circuit
    // and leave the later components unregistered.
    ok = RegisterWithoutFields<EventFader>(registry, "EventFader") && ok;
    ok = RegisterWithoutFields<ObjectFader>(registry, "ObjectFader") && ok;
    ok = RegisterWithoutFields<EventRotater>(registry, "EventRotater") && ok;
    ok = RegisterWithoutFields<EventSlider>(registry, "EventSlider") && ok;
    ok = RegisterWithoutFields<ObjectSwitcher>(registry, "ObjectSwitcher") && ok;
    return ok;
}

bool RegisterSmallEffects(engine::ComponentRegistry& registry) {
    bool ok = registry.RegisterType<ArrowBlinker>("ArrowBlinker", [](ArrowBlinker& blinker, FieldReader& fields) {
        ReadNonNegative(fields, "interval", blinker.interval);
    });
    ok = registry.RegisterType<ImageBlinker>("ImageBlinker", [](ImageBlinker& blinker, FieldReader& fields) {
        ReadNonNegative(fields, "interval", blinker.interval);
    }) && ok;
    ok = registry.RegisterType<Blinker>("Blinker", [](Blinker& blinker, FieldReader& fields) {
        ReadNonNegative(fields, "interval", blinker.interval);
        // Not limited to 0 and above, unlike the interval, because it is a remaining budget that
        // runs down past 0 in normal use.
        fields.Read("elapsedTime", blinker.elapsedTime);
    }) && ok;
    ok = registry.RegisterType<TapCircle>("TapCircle", [](TapCircle& circle, FieldReader& fields) {
        ReadNonNegative(fields, "AnimationTime", circle.AnimationTime);
        ReadNonNegative(fields, "StartWidth", circle.StartWidth);
        ReadNonNegative(fields, "Width", circle.Width);
    }) && ok;
    ok = registry.RegisterType<PointLight2D>("PointLight2D", [](PointLight2D& light, FieldReader& fields) {
        ReadNonNegative(fields, "range", light.range);
        fields.Read("color", light.color);
    }) && ok;
    return ok;
}

}  // namespace

bool RegisterEffectComponents(engine::ComponentRegistry& registry) {
    bool ok = RegisterFaders(registry);
    ok = RegisterSmallEffects(registry) && ok;
    return ok;
}

void RegisterEffectComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so each later call returns at the check above and does not offer the
    // same names to the registry twice.
    registered = true;
    RegisterEffectComponents(engine::GetComponentRegistry());
}

}  // namespace kuroha
