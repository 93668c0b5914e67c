/*
 * Checks the boot components in two settings. The plain tests fill a ComponentRegistry of their
 * own and hand it to a TemplateLoader through its options, then read the built tree or the error
 * text. The scene tests build whole scenes from a resource folder on the fixture's engine and look
 * up nodes by path. No frame is stepped here, so what is checked is the state right after
 * building, before any loading starts.
 */
#include "boot/boot_components.h"

#include <gtest/gtest.h>

#include "boot/background_manager.h"
#include "boot/home_gesture_manager.h"
#include "platform/camera.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/particle_emitter.h"
#include "platform/template_loader.h"
#include "unit/boot/boot_test_util.h"

namespace kuroha {
namespace {

using boot_test::HomeSceneTest;

TEST(BootComponentsTest, RegistersTheThreeHomeTypesUnderTheirClassNames) {
    engine::ComponentRegistry registry;
    EXPECT_TRUE(RegisterBootComponents(registry));
    // The vector comparison covers order as well as content, so the names have to come back in
    // this order, and a fourth registered type would fail the test.
    EXPECT_EQ(registry.TypeNames(), (std::vector<std::string>{"BackgroundManager", "HomeGestureManager", "HomeManager"}));
    // A second registration into the same registry is refused, not doubled.
    EXPECT_FALSE(RegisterBootComponents(registry));
}

TEST(BootComponentsTest, HomeManagerFieldsAreReadFromATemplate) {
    engine::ComponentRegistry registry;
    // The template below also uses Camera, which is not among the three types that
    // RegisterBootComponents adds, so the built-in types have to be registered too.
    ASSERT_TRUE(engine::RegisterBuiltinComponents(registry));
    ASSERT_TRUE(RegisterBootComponents(registry));
    engine::TemplateOptions options;
    // The options keep the registry's address, so the registry has to outlive the loader;
    // declaring it first makes it the last to be destroyed.
    options.registry = &registry;
    engine::TemplateLoader loader(options);
    auto tree = loader.Load(R"({"name": "Home", "children": [
        {"name": "Cam", "components": [{"type": "Camera"}]},
        {"name": "Boot", "components": [{"type": "HomeManager", "width": 800, "height": 1200, "pixelPerUnit": 100,
            "packageSubDir": "Linux/", "localLoadPath": "v2/", "packageNames": ["a", "b"], "mainCamera": "../Cam",
            "restrictTouchFlag": false}]}]})",
                            "test");
    ASSERT_TRUE(tree) << tree.ErrorText();
    auto* home = (*tree)->Find("Boot")->GetComponent<HomeManager>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->width, 800);
    EXPECT_EQ(home->height, 1200);
    EXPECT_EQ(home->pixelPerUnit, 100);
    EXPECT_EQ(home->packageSubDir, "Linux/");
    EXPECT_EQ(home->localLoadPath, "v2/");
    EXPECT_EQ(home->packageNames, (std::vector<std::string>{"a", "b"}));
    // The path "../Cam" is followed from the Boot node: up to Home, then down to its child Cam.
    // The field then answers the Camera component on that node, not the node itself.
    EXPECT_EQ(home->mainCamera.Get(), (*tree)->Find("Cam")->GetComponent<engine::Camera>());
    EXPECT_FALSE(home->restrictTouchFlag);
}

TEST(BootComponentsTest, ANonPositiveDesignSizeIsATemplateError) {
    engine::ComponentRegistry registry;
    ASSERT_TRUE(RegisterBootComponents(registry));
    engine::TemplateOptions options;
    options.registry = &registry;
    // The failure is expected here, and the test reads it from ErrorText instead of the log.
    options.logErrors = false;
    engine::TemplateLoader loader(options);
    // Width and height are left out, so the zero in pixelPerUnit is the only given value that can
    // break the rule; zero itself counts as not positive.
    auto tree = loader.Load(R"({"name": "Boot", "components": [{"type": "HomeManager", "pixelPerUnit": 0}]})", "test");
    ASSERT_FALSE(tree);
    EXPECT_NE(tree.ErrorText().find("must be positive"), std::string::npos) << tree.ErrorText();
}

class HomeSceneTemplateTest : public HomeSceneTest {};

TEST_F(HomeSceneTemplateTest, TheHomeSceneHoldsItsCamerasCanvasEffectAndControllers) {
    ASSERT_NE(OpenHome(), nullptr);
    auto* mainCamera = engine->Find("MainCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(mainCamera, nullptr);
    EXPECT_TRUE(mainCamera->isMain);
    EXPECT_NE(engine->Find("EffectCamera")->GetComponent<engine::Camera>(), nullptr);
    EXPECT_NE(engine->Find("TapEffect")->GetComponent<engine::ParticleEmitter>(), nullptr);
    EXPECT_NE(engine->Find("Canvas/LoadingImage"), nullptr);
    // Find has to reach a node that is switched off, since the result is dereferenced at once.
    // IsActiveSelf asks for the node's own flag.
    EXPECT_FALSE(engine->Find("Canvas/LoadError")->IsActiveSelf());
    engine::Node* controllers = engine->Find("HomeManager");
    EXPECT_NE(controllers->GetComponent<HomeManager>(), nullptr);
    EXPECT_NE(controllers->GetComponent<HomeGestureManager>(), nullptr);
    EXPECT_NE(BackgroundManager::FindInstance(), nullptr);

    HomeManager* home = HomeManager::FindInstance();
    EXPECT_EQ(home->mainCamera.Get(), mainCamera);
    // Order counts here too, so the list in the shipped scene and kSevenPackages have to be
    // changed together.
    EXPECT_EQ(home->packageNames, boot_test::kSevenPackages);
    EXPECT_EQ(home->packageSubDir, "Android/");
}

TEST_F(HomeSceneTemplateTest, TheStandInGameSceneBuilds) {
    ASSERT_TRUE(engine->LoadSceneNow("Game"));
    EXPECT_NE(engine->Find("Canvas/Title"), nullptr);
}

TEST_F(HomeSceneTemplateTest, AnUnknownSceneIsOneLogLine) {
    engine::LogCapture log;
    // The builder is called directly instead of through LoadSceneNow, so both its answer and its
    // log line can be checked for a name without a scene file.
    EXPECT_FALSE(BuildResourceScene(resources, "Nowhere", engine->SceneRoot()));
    EXPECT_TRUE(log.Contains("Scene: [Nowhere] there is no built-in scene Scenes/Nowhere")) << log.Joined();
}

}  // namespace
}  // namespace kuroha
