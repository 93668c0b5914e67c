/*
 * Supplies two components that turn clicks and gestures into log lines and visible changes.
 * RegisterDemoComponents gives the registry a reader for each, which fills the public fields from
 * scene data. After that one reacts through a Button's click callback and the other through the
 * shared gesture input, where it is listed just while enabled.
 */
#include "demo_components.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/component_registry.h"
#include "platform/gesture_input.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/particle_emitter.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"

namespace app {

namespace {

class FixtureClickText final : public engine::ComponentOf<FixtureClickText> {
public:
    engine::Handle<engine::Text> target;
    std::vector<std::string> texts;

    const char* TypeName() const override { return "FixtureClickText"; }
    void VisitReferences(engine::ReferenceVisitor& visitor) override { visitor.Visit(target); }

    void Awake() override {
        engine::Button* button = Owner().GetComponent<engine::Button>();
        if (!button) {
            engine::Log::Error("Fixture: [" + Owner().Name() + "] FixtureClickText needs a Button on its node");
            return;
        }
        // The callback holds a handle, not a bare pointer: once this component is gone, Get yields
        // null and the click does nothing.
        engine::Handle<FixtureClickText> self(this);
        button->AddOnClick([self] {
            if (FixtureClickText* me = self.Get()) me->OnClick();
        });
    }

private:
    void OnClick() {
        ++m_clicks;
        // Logged before the target is checked, so clicks count even with no Text to change.
        engine::Log::Info("Fixture: [" + Owner().Name() + "] clicked " + std::to_string(m_clicks));
        engine::Text* text = target.Get();
        // An empty list must stop here, as the modulo below would divide by zero.
        if (!text || texts.empty()) return;
        // With three texts, click 1 gives index 0, click 3 index 2, and click 4 index (4 - 1) % 3
        // = 0, the first again.
        text->text = texts[static_cast<std::size_t>(m_clicks - 1) % texts.size()];
    }

    int m_clicks = 0;
};

// Shows where the finger went: on every gesture down it moves its node under the finger (in the
// main camera's world, 10 units in front of it) and lets the ParticleEmitter there burst.
class FixtureTapRipple final : public engine::ComponentOf<FixtureTapRipple>, public engine::GestureListener {
public:
    int burstCount = 2;

    const char* TypeName() const override { return "FixtureTapRipple"; }
    void OnEnable() override { engine::GestureInput::Shared().AddListener(*this); }
    void OnDisable() override { engine::GestureInput::Shared().RemoveListener(*this); }

    void OnGestureDown(const engine::GestureInfo& info) override {
        engine::Log::Info("Fixture: [" + Owner().Name() + "] gesture down at " + std::to_string(std::lround(info.screenPosition.x)) +
                          ", " + std::to_string(std::lround(info.screenPosition.y)));
        engine::Camera* camera = engine::Camera::Main();
        engine::ParticleEmitter* emitter = Owner().GetComponent<engine::ParticleEmitter>();
        if (!camera || !emitter) return;
        // The node moves before Emit, so the burst starts from the new position.
        Owner().SetPosition(camera->ScreenToWorld(info.screenPosition, 10.0f));
        emitter->Emit(burstCount);
    }
    void OnGestureFlick(const engine::GestureInfo& info) override {
        // Only the sign of the horizontal velocity counts: a purely vertical flick, with x at 0,
        // logs "right".
        engine::Log::Info("Fixture: [" + Owner().Name() + "] flick " + (info.velocity.x < 0 ? "left" : "right"));
    }
};

}  // namespace

void RegisterDemoComponents() {
    // Lasts for the whole process, so a repeated call leaves the registry untouched.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::GetComponentRegistry().RegisterType<FixtureClickText>(
        "FixtureClickText", [](FixtureClickText& component, engine::FieldReader& fields) {
            fields.ReadComponentRef("target", component.target, "Text");
            fields.Read("texts", component.texts);
        });
    engine::GetComponentRegistry().RegisterType<FixtureTapRipple>(
        "FixtureTapRipple", [](FixtureTapRipple& component, engine::FieldReader& fields) {
            fields.Read("burstCount", component.burstCount);
        });
}

}  // namespace app
