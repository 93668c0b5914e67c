/*
 * Checks the boot sequence that the Home scene runs, frame by frame. Opening the scene handles the
 * preferences, fits the camera, initialises the package manager and unloads older packages; the
 * first frame then loads seven packages, and one second later the Game scene takes over. If a
 * package fails, the boot stays on Home and shows an error instead. Preferences, the package
 * registry and the tutorial flag are shared by the whole process, so the tests set them up before
 * they open the scene. The remaining tests call the controller's public helpers directly.
 */
#include "boot/home_manager.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "platform/ui_text.h"
#include "unit/boot/boot_test_util.h"

namespace kuroha {
namespace {

using boot_test::HomeSceneTest;
using boot_test::kSevenPackages;

// The boot tests count time in frames: frame 1 loads the packages, the next 59 still show Home,
// and the 61st switches to Game. That is why several tests run kFramesPerSecond + 1 frames.
constexpr int kFramesPerSecond = 60;

class HomeManagerTest : public HomeSceneTest {
protected:
    engine::Node* Find(const char* path) { return engine->Find(path); }
    // False for a node that does not exist as well as for one hidden by itself or by a parent, so
    // a false result alone does not prove that the node is there.
    bool IsShown(const char* path) {
        engine::Node* node = Find(path);
        return node && node->IsActiveInHierarchy();
    }
};

TEST_F(HomeManagerTest, FirstLaunchOfTheVersionResetsTheCounterOnceAndWritesThePreferences) {
    // These preferences are backed by a folder on disk, so the test can open the same folder a
    // second time and see what was really written.
    engine::InstallPrefs(engine::Prefs::Open(folder.Path() + "/data"));
    engine::GetPrefs().SetInt("CFIAS", 9);
    WriteSevenPackages();
    OpenHome();
    EXPECT_EQ(engine::GetPrefs().GetInt("V1.0.0"), 1);
    EXPECT_EQ(engine::GetPrefs().GetInt("CFIAS"), 0);
    // Written out, not only kept in memory.
    engine::Prefs reopened = engine::Prefs::Open(folder.Path() + "/data");
    EXPECT_TRUE(engine::PrefsArrays::GetBool(reopened, "V1.0.0"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(reopened.GetInt("CFIAS", -1), 0);

    // A later launch of the same version leaves the counter alone.
    engine::GetPrefs().SetInt("CFIAS", 4);
    OpenHome();
    EXPECT_EQ(engine::GetPrefs().GetInt("CFIAS"), 4);
}

TEST_F(HomeManagerTest, TutorialIsNeededUntilTheGameSceneHasBeenEntered) {
    struct Case {
        const char* name;
        std::optional<int> played;
        bool needTutorial;
    };
    const Case kCases[] = {
        {"never stored", std::nullopt, true},
        {"stored false", 0, true},
        {"only exactly 1 is true", 2, true},
        {"entered before", 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The flag is static and opening Home does not lower it, so without this reset the last
        // case would still see the true left by the earlier ones.
        HomeManager::needTutorial = false;
        engine::GetPrefs().DeleteAll();
        if (c.played) engine::GetPrefs().SetInt("kurohaPLY", *c.played);
        OpenHome();
        EXPECT_EQ(HomeManager::needTutorial, c.needTutorial);
    }
}

TEST_F(HomeManagerTest, NeedTutorialStaysSetForTheRestOfTheProcess) {
    OpenHome();
    ASSERT_TRUE(HomeManager::needTutorial);
    // Storing that the game was entered does not lower a flag that is already raised; the flag
    // changes back only when code assigns it, as the test above does.
    engine::GetPrefs().SetInt("kurohaPLY", 1);
    OpenHome();
    EXPECT_TRUE(HomeManager::needTutorial);
}

TEST_F(HomeManagerTest, CameraFitKeepsTheDesignWidthOnTallerScreens) {
    struct Case {
        const char* name;
        engine::Vec2 screen;
        float halfHeight;
    };
    const Case kCases[] = {
        {"design frame", {750, 1334}, 5.0f},
        // 2340 / 1080 = 2.167 against 1334 / 750 = 1.779.
        {"tall phone", {1080, 2340}, 5.0f * (2340.0f / 1080.0f) / (1334.0f / 750.0f)},
        {"tablet, wider than the design", {1536, 2048}, 5.0f},
        {"landscape window", {1334, 750}, 5.0f},
    };
    HomeManager home;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Camera camera;
        // Starts from a shrunken viewport, so that the cases expecting full width prove that
        // StableAspect widened it and did not merely leave it alone.
        camera.viewport = {0.1f, 0.1f, 0.8f, 0.8f};
        home.StableAspect(camera, c.screen);
        EXPECT_NEAR(camera.orthographicSize, c.halfHeight, 1e-4f);
        // A screen at least as tall in proportion as the design gets the full width and a larger
        // half height: 5 * 2.167 / 1.779 = 6.09 for 1080 x 2340. A wider one, such as 2048 / 1536
        // = 1.333, keeps half height 5 and has its viewport changed instead.
        bool coversScreen = c.screen.y / c.screen.x >= 1334.0f / 750.0f;
        EXPECT_EQ(camera.viewport.width == 1.0f && camera.viewport.x == 0.0f, coversScreen);
    }
    EXPECT_NEAR(home.StableAspectHalfHeight({1080, 2340}), 6.09f, 0.01f);
}

TEST_F(HomeManagerTest, HomeSceneFitsItsMainCameraToTheScreen) {
    // The size has to be set before the scene opens, because the camera is checked without running
    // a frame in between.
    engine->SetScreenSize({1080, 2340});
    OpenHome();
    engine::Node* camera = Find("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->GetComponent<engine::Camera>()->orthographicSize, 6.09f, 0.01f);
}

TEST_F(HomeManagerTest, InitialisesTheManagerWithTheContentFolderAddress) {
    OpenHome();
    EXPECT_TRUE(QX2::ContentPackageManager::IsInitialized());
    EXPECT_EQ(QX2::ContentPackageManager::BaseURL(), "file://" + folder.Path() + "/content/Android/");
}

TEST_F(HomeManagerTest, UnloadsWhatWasLoadedBeforeTheHomeSceneWithItsObjects) {
    QX2::ContentPackageManager::Initialize("file:///x/");
    test_util::ZipWriter zip;
    // The bytes are no real track; the test needs just a clip object handed out by the package, to
    // see that unloading the package releases it too.
    zip.Add("kuroha_bgm01.ogg", "OggS fake");
    engine::GetPackageRegistry().LoadFromFile(WriteContentPackage("ab_old", zip.Finish()));
    std::shared_ptr<engine::AudioClip> clip = QX2::ContentPackageManager::GetAudioClip("ab_old", "kuroha_bgm01");
    ASSERT_NE(clip, nullptr);
    OpenHome();
    EXPECT_FALSE(engine::GetPackageRegistry().IsLoaded("ab_old"));
    EXPECT_TRUE(clip->IsReleased());
}

TEST_F(HomeManagerTest, LoadsTheSevenPackagesInOrderAndStartsTheGameOneSecondLater) {
    WriteSevenPackages();
    OpenHome();
    EXPECT_TRUE(IsShown("Canvas/LoadingImage"));
    EXPECT_EQ(Find("Canvas/LoadingImage/LoadingText")->GetComponent<engine::Text>()->text, "Loading…");

    engine->Step();  // frame 1: the scene starts running and loads
    // The expected list is compared element by element, so a change in the load order fails here
    // even when all seven packages are present.
    EXPECT_EQ(engine::GetPackageRegistry().LoadedPackageNames(), kSevenPackages);
    EXPECT_EQ(QX2::ContentPackageManager::GetText("ab_kuroha_bgm", "ab_kuroha_bgm_note"), "content of ab_kuroha_bgm");

    // Runs frames 2 to 60. The switch is due 60 frames after the loading frame, so frame 60 must
    // still show Home and frame 61 is the first in Game.
    engine->RunFrames(kFramesPerSecond - 1);
    EXPECT_EQ(engine->SceneName(), "Home");
    EXPECT_TRUE(IsShown("Canvas/LoadingImage"));
    engine->Step();  // one second after the loading frame
    EXPECT_EQ(engine->SceneName(), "Game");
    EXPECT_NE(Find("Canvas/Title"), nullptr);
    // The packages stay loaded for the game scene.
    EXPECT_EQ(engine::GetPackageRegistry().LoadedPackageNames(), kSevenPackages);
}

TEST_F(HomeManagerTest, LoadingTextFollowsTheDeviceLanguage) {
    engine::Device::SetLanguageName("Japanese");
    OpenHome();
    engine->Step();
    EXPECT_EQ(Find("Canvas/LoadingImage/LoadingText")->GetComponent<engine::Text>()->text, "読み込み中…");
}

TEST_F(HomeManagerTest, APackageThatCannotBeLoadedStopsTheBootOnTheHomeScene) {
    struct Case {
        const char* name;
        const char* brokenPackage;
        bool damaged;  // false: the file is missing
        const char* language;
        const char* message;
    };
    const Case kCases[] = {
        {"missing room package", "ab_kuroha_room", false, "English", "The game data could not be loaded."},
        {"damaged sprite package", "ab_kuroha_sprite", true, "Japanese", "データを読み込めませんでした"},
        {"missing last package", "ab_kuroha_bgm", false, "French", "The game data could not be loaded."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a full set of good packages; otherwise the file broken by the case
        // before would still be broken in this one.
        std::filesystem::remove_all(folder.Path() + "/content/Android");
        WriteSevenPackages();
        std::string path = folder.Path() + "/content/Android/" + c.brokenPackage;
        if (c.damaged) {
            std::vector<std::uint8_t> bytes = boot_test::SmallPackage(c.brokenPackage);
            // A zip archive keeps its central directory at the end, so half of the file exists but
            // cannot be opened as an archive.
            bytes.resize(bytes.size() / 2);  // cut in the middle: no central directory
            ASSERT_TRUE(test_util::WriteBytes(path, bytes));
        } else {
            std::filesystem::remove(path);
        }
        engine::Device::SetLanguageName(c.language);

        engine::LogCapture log;
        OpenHome();
        // Three seconds is well past the one-second delay, so a boot that carried on despite the
        // failure would have reached Game by now.
        engine->RunFrames(3 * kFramesPerSecond);
        EXPECT_EQ(engine->SceneName(), "Home");
        EXPECT_TRUE(log.Contains("HomeManager: [" + std::string(c.brokenPackage) + "] the package could not be loaded"))
            << log.Joined();
        // The other six were attempted, then all of them unloaded again.
        EXPECT_TRUE(engine::GetPackageRegistry().LoadedPackageNames().empty());
        EXPECT_FALSE(IsShown("Canvas/LoadingImage"));
        ASSERT_TRUE(IsShown("Canvas/LoadError"));
        EXPECT_EQ(Find("Canvas/LoadError/Message")->GetComponent<engine::Text>()->text, c.message);
        ASSERT_NE(HomeManager::FindInstance(), nullptr);
        EXPECT_TRUE(HomeManager::FindInstance()->HasLoadFailed());
    }
}

TEST_F(HomeManagerTest, ReturningHomeRepeatsTheWholeBoot) {
    WriteSevenPackages();
    OpenHome();
    engine->RunFrames(kFramesPerSecond + 1);
    ASSERT_EQ(engine->SceneName(), "Game");
    // The shared pointer keeps the first package object alive after it leaves the registry, so the
    // test can ask that very object whether it was unloaded.
    std::shared_ptr<engine::Package> firstText = engine::GetPackageRegistry().FindPackage("ab_kuroha_text");

    engine::LogCapture log;
    engine->LoadScene("Home");
    engine->Step();
    EXPECT_TRUE(log.Contains("Has initialized.")) << log.Joined();
    EXPECT_FALSE(firstText->IsLoaded());  // unloaded at creation, then loaded again
    engine->RunFrames(kFramesPerSecond + 1);
    EXPECT_EQ(engine->SceneName(), "Game");
    EXPECT_EQ(engine::GetPackageRegistry().LoadedPackageNames(), kSevenPackages);
}

TEST_F(HomeManagerTest, LocalFileLoadNeedsAPathAndAHandler) {
    HomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    std::string path = WriteContentPackage("ab_extra", boot_test::SmallPackage("ab_extra"));
    // The file itself is good, so the null handler is the reason that nothing gets loaded here.
    home->LoadPackageFromLocalFile(path, nullptr);
    home->LoadPackageFromLocalFile("", [](std::shared_ptr<engine::Package>) { ADD_FAILURE() << "no path, no call"; });
    EXPECT_FALSE(engine::GetPackageRegistry().IsLoaded("ab_extra"));

    std::shared_ptr<engine::Package> handed;
    home->LoadPackageFromLocalFile(path, [&](std::shared_ptr<engine::Package> package) { handed = std::move(package); });
    // The handler runs before LoadPackageFromLocalFile returns; no frame is stepped between the
    // call and this check.
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->Name(), "ab_extra");

    bool calledWithNothing = false;
    // A path that leads to no file still calls the handler, with a null package. Callers must
    // check the pointer, and they can tell this from an empty path, which makes no call at all.
    home->LoadPackageFromLocalFile(path + "_missing",
                                   [&](std::shared_ptr<engine::Package> package) { calledWithNothing = package == nullptr; });
    EXPECT_TRUE(calledWithNothing);
}

TEST_F(HomeManagerTest, TouchRestrictionAndLoadingPictureSwitches) {
    HomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->restrictTouchFlag);
    home->ReleaseTouch();
    EXPECT_FALSE(home->restrictTouchFlag);
    home->RestrictTouch();
    EXPECT_TRUE(home->restrictTouchFlag);

    home->CloseLoadingImage();
    EXPECT_FALSE(IsShown("Canvas/LoadingImage"));
    home->OpenLoadingImage();
    EXPECT_TRUE(IsShown("Canvas/LoadingImage"));
    // Without a loading picture both do nothing.
    home->loadingImage.Reset();
    home->CloseLoadingImage();
    EXPECT_TRUE(IsShown("Canvas/LoadingImage"));
}

TEST_F(HomeManagerTest, InstantiateAssetReplacesTheAssetContainer) {
    HomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    engine::Node original("Assets");
    original.CreateChild("First");
    home->InstantiateAsset(original);
    EXPECT_NE(Find("Assets/First"), nullptr);
    // Renaming the child in the template makes the two containers distinguishable: after the frame
    // ends, "First" can come only from the old one and "Second" only from the new one.
    original.FindChild("First")->SetName("Second");
    home->InstantiateAsset(original);
    engine->Step();  // the old container goes at the end of the frame
    EXPECT_EQ(Find("Assets/First"), nullptr);
    EXPECT_NE(Find("Assets/Second"), nullptr);
}

TEST_F(HomeManagerTest, NoHomeControllerIsFoundOutsideTheHomeScene) {
    EXPECT_EQ(HomeManager::FindInstance(), nullptr);
    WriteSevenPackages();
    OpenHome();
    EXPECT_NE(HomeManager::FindInstance(), nullptr);
    // After 61 frames the Game scene has replaced Home, and the lookup must answer null again
    // instead of returning the destroyed controller.
    engine->RunFrames(kFramesPerSecond + 1);
    EXPECT_EQ(HomeManager::FindInstance(), nullptr);
}

}  // namespace
}  // namespace kuroha
