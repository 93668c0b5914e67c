/*
 * Checks that effect components can be built from JSON templates: types are found by class name,
 * fields are read, and negative times are refused. Registry() supplies one shared table of types
 * and Loader() wraps it for each test. Load builds a template without placing it in a scene, while
 * InstantiateText puts a live node under the scene root, where it can be stepped and copied.
 */
#include "effects/effect_components.h"

#include <string>

#include <gtest/gtest.h>

#include "effects/blinkers.h"
#include "effects/fade_controller.h"
#include "effects/tap_circle.h"
#include "effects/tools.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/template_loader.h"
#include "platform/ui_image.h"

namespace kuroha {
namespace {

const engine::ComponentRegistry& Registry() {
    // Built on the first call and kept for the rest of the run, because each loader holds only a
    // pointer to it.
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterBuiltinComponents(r);
        RegisterEffectComponents(r);
        return r;
    }();
    return registry;
}

engine::TemplateLoader Loader() {
    engine::TemplateOptions options;
    options.registry = &Registry();
    // Failures are read from ErrorText() instead, which the tests print or search.
    options.logErrors = false;
    return engine::TemplateLoader(std::move(options));
}

TEST(EffectComponents, EveryEffectIsRegisteredUnderItsClassNameOnce) {
    for (const char* name : {"FadeController", "EventFader", "ObjectFader", "EventRotater", "EventSlider", "ArrowBlinker",
                             "ImageBlinker", "Blinker", "ObjectSwitcher", "TapCircle", "PointLight2D"}) {
        SCOPED_TRACE(name);
        const engine::ComponentFactory* factory = Registry().Find(name);
        ASSERT_NE(factory, nullptr);
        // For "TapCircle" the pieces join into {"name": "N", "components": [{"type":
        // "TapCircle"}]}.
        auto built = Loader().Load(std::string(R"({"name": "N", "components": [{"type": ")") + name + R"("}]})", "one");
        ASSERT_TRUE(built) << built.ErrorText();
        ASSERT_EQ((*built)->Components().size(), 1u);
        EXPECT_STREQ((*built)->Components()[0]->TypeName(), name);
    }
    // Registering again works on a copy, so the shared registry stays as the other tests expect
    // it. The names are already taken there, hence the false result.
    engine::ComponentRegistry again = Registry();
    engine::LogCapture log;
    EXPECT_FALSE(RegisterEffectComponents(again));
}

TEST(EffectComponents, TheGameScenesFaderImageCarriesItsController) {
    engine::Engine engine;
    auto fader = Loader().InstantiateText(R"({"name": "Fader", "rect": {}, "components": [
        {"type": "Image", "color": [0, 0, 0, 1]},
        {"type": "FadeController", "fadeSpeed": 0.02, "isFadeIn": true}]})",
                                          engine.SceneRoot(), "fader");
    ASSERT_TRUE(fader) << fader.ErrorText();
    auto* controller = (*fader)->GetComponent<FadeController>();
    ASSERT_NE(controller, nullptr);
    // The template does not name an image; the controller finds the one on its own node.
    EXPECT_EQ(controller->fadeImage.Get(), (*fader)->GetComponent<engine::Image>());
    EXPECT_FLOAT_EQ(controller->fadeSpeed, 0.02f);
    EXPECT_EQ(controller->red, 0.0f);
    engine.Step();
    // One step takes alpha from 1 to 1 - 0.02 = 0.98, so fadeSpeed is an amount per frame, not per
    // second, and fading in means the covering image becomes clearer.
    EXPECT_FLOAT_EQ(controller->alfa, 0.98f);
}

TEST(EffectComponents, FieldsAreReadAndCopiesPointAtTheirOwnImage) {
    engine::Engine engine;
    auto arrow = Loader().InstantiateText(R"({"name": "Arrow", "rect": {}, "components": [
        {"type": "Image"}, {"type": "ArrowBlinker", "interval": 0.25},
        {"type": "TapCircle", "AnimationTime": 1.0, "StartWidth": 0.5, "Width": 0.25},
        {"type": "PointLight2D", "range": 3.5}, {"type": "FadeController"}]})",
                                          engine.SceneRoot(), "arrow");
    ASSERT_TRUE(arrow) << arrow.ErrorText();
    EXPECT_FLOAT_EQ((*arrow)->GetComponent<ArrowBlinker>()->interval, 0.25f);
    EXPECT_FLOAT_EQ((*arrow)->GetComponent<TapCircle>()->LifetimeSeconds(), 0.75f);
    EXPECT_FLOAT_EQ((*arrow)->GetComponent<PointLight2D>()->range, 3.5f);

    engine::Node* copy = engine.Instantiate(**arrow);
    // The copy must find its image again on its own node. If it kept the source's reference,
    // fading the copy would change the source's picture.
    EXPECT_EQ(copy->GetComponent<FadeController>()->fadeImage.Get(), copy->GetComponent<engine::Image>());
}

TEST(EffectComponents, NegativeTimesAreRefused) {
    struct Case {
        const char* type;
        const char* field;
    };
    const Case kCases[] = {{"TapCircle", "AnimationTime"}, {"ArrowBlinker", "interval"}, {"FadeController", "fadeSpeed"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        // The first case joins into a component of {"type": "TapCircle", "AnimationTime": -1}.
        std::string json = std::string(R"({"name": "N", "components": [{"type": ")") + c.type + R"(", ")" + c.field +
                           R"(": -1}]})";
        auto built = Loader().Load(json, "bad");
        ASSERT_FALSE(built);
        // The error has to name the offending field, so that whoever wrote the template can find
        // it.
        EXPECT_NE(built.ErrorText().find(c.field), std::string::npos) << built.ErrorText();
    }
}

}  // namespace
}  // namespace kuroha
