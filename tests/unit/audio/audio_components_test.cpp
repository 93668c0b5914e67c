/*
 * Checks that the music and effect managers can be built from JSON scene templates once their
 * component types are registered. Templates go through a loader whose registry holds the engine's
 * built-in components plus the audio ones, and the tests then reach the manager through its static
 * Instance(), or read the error text when loading is refused.
 */
#include "audio/audio_components.h"

#include <gtest/gtest.h>

#include "audio/bgm_manager.h"
#include "audio/se_manager.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/template_loader.h"
#include "unit/audio/audio_test_fixture.h"

namespace kuroha {
namespace {

class AudioComponentsTest : public test::AudioTest {
protected:
    static engine::TemplateLoader Loader() {
        // The options carry only a pointer to the registry, so it is static and outlives the
        // loader returned by value. It is also filled just once, since registering the audio names
        // a second time fails.
        static engine::ComponentRegistry registry = [] {
            engine::ComponentRegistry r;
            engine::RegisterBuiltinComponents(r);
            RegisterAudioComponents(r);
            return r;
        }();
        engine::TemplateOptions options;
        options.registry = &registry;
        options.logErrors = false;
        return engine::TemplateLoader(std::move(options));
    }
};

TEST_F(AudioComponentsTest, AScenesMusicManagerTakesItsSettingsFromTheTemplate) {
    auto built = Loader().InstantiateText(R"({"name": "BgmManager", "components": [
        {"type": "BgmManager", "TargetVolume": 0.5, "TimeToFade": 1.0, "CrossFadeRatio": 0.25}]})",
                                          engine.SceneRoot(), "bgm");
    ASSERT_TRUE(built) << built.ErrorText();
    BgmManager* bgm = BgmManager::Instance();
    ASSERT_NE(bgm, nullptr);
    EXPECT_FLOAT_EQ(bgm->TargetVolume, 0.5f);
    EXPECT_FLOAT_EQ(bgm->TimeToFade, 1.0f);
    EXPECT_FLOAT_EQ(bgm->CrossFadeRatio, 0.25f);
    EXPECT_TRUE(bgm->HasTrack("kuroha_bgm_builtin"));
}

TEST_F(AudioComponentsTest, ATemplatesEffectManagerIsTheScenesManager) {
    auto built = Loader().InstantiateText(R"({"name": "Sounds", "components": [{"type": "SeManager"}]})",
                                          engine.SceneRoot(), "se");
    ASSERT_TRUE(built) << built.ErrorText();
    EXPECT_EQ(&SeManager::Instance()->Owner(), *built);
}

TEST_F(AudioComponentsTest, NegativeSettingsAreRefusedAndNamesAreTakenOnce) {
    auto built = Loader().Load(R"({"name": "N", "components": [{"type": "BgmManager", "TimeToFade": -2}]})", "bad");
    ASSERT_FALSE(built);
    // The error has to name the offending key, so that whoever wrote the template can find it.
    EXPECT_NE(built.ErrorText().find("TimeToFade"), std::string::npos);

    // A fresh registry is needed here because the one in Loader() already holds the audio names.
    engine::ComponentRegistry registry;
    EXPECT_TRUE(RegisterAudioComponents(registry));
    engine::LogCapture log;
    EXPECT_FALSE(RegisterAudioComponents(registry));
}

}  // namespace
}  // namespace kuroha
