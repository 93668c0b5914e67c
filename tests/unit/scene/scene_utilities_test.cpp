// Small parts of the game scene: objects kept across scenes and the self-destroying effect.
#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/ui_text.h"
#include "scene/scene_utilities.h"

namespace {

// The step is per frame, so the life is 20 frames whatever the frame time.
TEST(AutodestructTest, DestroysItsObjectOnTheTwentiethFrame) {
    // Twenty frames last about 0.33 s at 1/60 and about 0.67 s at 1/30, so an effect that counted
    // seconds could not pass both rounds. A fresh engine in each round keeps the frames of the
    // first from counting in the second.
    for (float frameSeconds : {1.0f / 60.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(frameSeconds);
        engine::Engine engine;
        engine.Time().SetFrameSeconds(frameSeconds);
        engine::Node* effect = engine.CreateNode("Sparkle");
        effect->AddComponent<kuroha::Autodestruct>();
        // The handle is taken while the node is alive and turns false once the node is destroyed.
        // The raw pointer would dangle after the twentieth frame and could not be tested.
        engine::Handle<engine::Node> handle(effect);
        engine.RunFrames(19);
        EXPECT_TRUE(handle) << "alive after 19 frames";
        engine.RunFrames(1);
        EXPECT_FALSE(handle) << "gone after the 20th";
    }
}

// Signs drawn into puzzle views read in the player's language only, never both at once.
TEST(LanguageTextTest, TheSignShowsThePlayersLanguage) {
    // The language name is static device state shared by the whole program, so it is saved here
    // and put back after the loop for the tests that follow.
    const std::string before = engine::Device::LanguageName();
    struct Case {
        const char* language;
        const char* shown;
    };
    // French has no text of its own on the sign and is expected to show the English one.
    for (const Case& c : {Case{"Japanese", "祭壇の石"}, Case{"English", "Altar stones"}, Case{"French", "Altar stones"}}) {
        SCOPED_TRACE(c.language);
        engine::Device::SetLanguageName(c.language);
        engine::Engine engine;
        engine::Node* node = engine.CreateNode("Title");
        // The text starts in Japanese, so the English and French rounds pass only if the component
        // really rewrites it.
        node->AddComponent<engine::Text>()->text = "祭壇の石";
        auto* sign = node->AddComponent<kuroha::LanguageText>();
        sign->japanese = "祭壇の石";
        sign->english = "Altar stones";
        engine.RunFrames(1);
        EXPECT_EQ(node->GetComponent<engine::Text>()->text, c.shown);
    }
    engine::Device::SetLanguageName(before);
}

TEST(DontDestroyObjectManagerTest, KeptObjectsSurviveASceneSwitchUntilDestroyAll) {
    engine::Engine engine;
    // The builder adds nothing and reports success, so the scene switch works without any scene
    // data and whatever is left afterwards was kept.
    engine.SetSceneBuilder([](std::string_view, engine::Node&) { return true; });
    engine::Handle<engine::Node> kept(engine.CreateNode("Music"));
    // This node has a parent, so keeping it is expected to have no effect: the count stays at 1
    // and the node goes away with the old scene.
    engine::Handle<engine::Node> child(engine.CreateNode("Child", engine.CreateNode("Parent")));
    kuroha::DontDestroyObjectManager::KeepAcrossScenes(kept.Get());
    kuroha::DontDestroyObjectManager::KeepAcrossScenes(child.Get());
    EXPECT_EQ(kuroha::DontDestroyObjectManager::Count(), 1u) << "only scene roots can be kept";
    ASSERT_TRUE(engine.LoadSceneNow("Next"));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(child);
    kuroha::DontDestroyObjectManager::DestroyAll();
    // The handle is read after one more frame, so a destruction that is carried out during the
    // frame also counts.
    engine.RunFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(kuroha::DontDestroyObjectManager::Count(), 0u);
}

}  // namespace
