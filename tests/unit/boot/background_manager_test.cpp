/*
 * Sends focus, sight and quit notifications to the engine and checks what the background manager
 * makes of them. The home scene brings the manager, which moves under the persistent root and so
 * still receives notifications after EnterGame has loaded a game scene with a fake advert host.
 * Results are read from the host's countdown, the log or the package registry. The order matters:
 * home scene first, then the game scene, then the clock override, and the notification last.
 */
#include "boot/background_manager.h"

#include <gtest/gtest.h>

#include "boot/interstitial_host.h"
#include "platform/log.h"
#include "platform/package_registry.h"
#include "unit/boot/boot_test_util.h"

namespace kuroha {
namespace {

using boot_test::HomeSceneTest;

// Stands for the game scene's controller.
class FakeGameController final : public engine::ComponentOf<FakeGameController>, public InterstitialAdHost {
public:
    bool hasArea = true;
    // A countdown still at 1 means the manager left the host alone; 0.3 in the tests can only come
    // from a call to the setter.
    float timeForDisplayInterAd = 1.0f;
    bool HasInterstitialArea() const override { return hasArea; }
    void SetTimeForDisplayInterAd(float seconds) override { timeForDisplayInterAd = seconds; }
};

class BackgroundManagerTest : public HomeSceneTest {
protected:
    // The home scene (which brings the background manager), then a game scene with the fake
    // controller in place of the real game scene.
    FakeGameController* EnterGame(bool hasArea) {
        // The home scene has to come first, since the manager is part of it and the game scene
        // below has none.
        OpenHome();
        engine->Step();  // the packages load
        // This builder stays installed after the call. When one test enters the game again,
        // OpenHome builds this fake scene too, and the manager in use is the one kept from the
        // first entry.
        engine->SetSceneBuilder([](std::string_view, engine::Node& root) {
            root.CreateChild("GameManager")->AddComponent<FakeGameController>();
            return true;
        });
        engine->LoadSceneNow("Game");
        auto* controller = engine->Find("GameManager")->GetComponent<FakeGameController>();
        // Set after the scene is built but before any notification, which is when the manager
        // needs the answer.
        controller->hasArea = hasArea;
        return controller;
    }

    // The kept manager hangs under the persistent root and a surplus one would sit in the scene,
    // so both trees are searched.
    std::size_t InstanceCount() {
        std::vector<BackgroundManager*> found;
        engine->SceneRoot().GetComponentsInChildren(found);
        engine->PersistentRoot().GetComponentsInChildren(found);
        return found.size();
    }
};

// Back in sight means the app back from the background (a desktop window restored after being
// minimised or hidden); the keyboard focus coming back (Alt-Tab) brings no advert.
TEST_F(BackgroundManagerTest, BackInSightAfterTheCutOffDateBringsTheInterstitialForward) {
    enum class Event { BackInSight, OutOfSight, FocusRegained };
    struct Case {
        const char* name;
        LocalDateTime today;
        Event event;
        bool hasArea;
        float countdown;
    };
    // The cut-off is the end of 21 August 2019 and whole days count: 23:59:59 on that day changes
    // nothing, one second past the next midnight brings the countdown to 0.3. The last three rows
    // use a late date, so only the event or the absent area can be the reason for no change.
    const Case kCases[] = {
        {"the day after", {2019, 8, 22, 0, 0, 1}, Event::BackInSight, true, 0.3f},
        {"years later", {2025, 3, 1, 12, 0, 0}, Event::BackInSight, true, 0.3f},
        {"the day itself", {2019, 8, 21, 23, 59, 59}, Event::BackInSight, true, 1.0f},
        {"before it", {2019, 7, 1, 12, 0, 0}, Event::BackInSight, true, 1.0f},
        {"out of sight", {2025, 3, 1, 12, 0, 0}, Event::OutOfSight, true, 1.0f},
        {"keyboard focus regained", {2025, 3, 1, 12, 0, 0}, Event::FocusRegained, true, 1.0f},
        {"no interstitial area", {2025, 3, 1, 12, 0, 0}, Event::BackInSight, false, 1.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new controller, so its countdown starts at 1 again.
        FakeGameController* controller = EnterGame(c.hasArea);
        // The manager has been awake since the first case, so the date must be read at each
        // notification and not once at waking.
        LocalClock::SetOverride(c.today);
        if (c.event == Event::FocusRegained) engine->NotifyFocus(true);
        else engine->NotifyForeground(c.event == Event::BackInSight);
        EXPECT_FLOAT_EQ(controller->timeForDisplayInterAd, c.countdown);
    }
}

TEST_F(BackgroundManagerTest, FocusAndSightChangesAreLoggedAndTheHomeSceneSchedulesNothing) {
    // The date is past the cut-off, which leaves the absent game controller as the only reason for
    // scheduling nothing.
    LocalClock::SetOverride(LocalDateTime{2025, 3, 1, 12, 0, 0});
    OpenHome();
    engine->Step();
    // Capturing starts after the loading frame; the whole text is compared below, so one extra
    // line would fail the test.
    engine::LogCapture log;
    engine->NotifyFocus(false);
    engine->NotifyFocus(true);
    engine->NotifyForeground(false);
    engine->NotifyForeground(true);
    EXPECT_EQ(log.Joined(),
              "BackgroundManager: [focus] the app has lost focus\nBackgroundManager: [focus] the app has regained focus\n"
              "BackgroundManager: [foreground] the app is out of sight\nBackgroundManager: [foreground] the app is back in sight\n");
}

TEST_F(BackgroundManagerTest, OneInstanceIsKeptAcrossScenesAndLaterOnesGo) {
    OpenHome();
    engine->Step();
    ASSERT_NE(BackgroundManager::FindInstance(), nullptr);
    EXPECT_EQ(BackgroundManager::FindInstance()->Owner().Parent(), &engine->PersistentRoot());
    EXPECT_EQ(InstanceCount(), 1u);
    // The home controller's node stays in the home scene.
    EXPECT_EQ(engine->Find("HomeManager")->Parent(), &engine->SceneRoot());

    BackgroundManager* first = BackgroundManager::FindInstance();
    OpenHome();  // the home scene again, with its own background manager
    // A surplus manager is gone only once a frame has run.
    engine->Step();
    EXPECT_EQ(BackgroundManager::FindInstance(), first);
    EXPECT_EQ(InstanceCount(), 1u);
}

TEST_F(BackgroundManagerTest, QuitUnloadsThePackagesThroughTheHomeController) {
    // The files must exist before the first frame, in which the packages load.
    WriteSevenPackages();
    OpenHome();
    engine->Step();
    // Without this check the test would also pass if no package had ever loaded.
    ASSERT_FALSE(engine::GetPackageRegistry().LoadedPackageNames().empty());
    engine::LogCapture log;
    engine->NotifyQuit();
    EXPECT_TRUE(log.Contains("BackgroundManager: [quit] the app has finished"));
    EXPECT_TRUE(engine::GetPackageRegistry().LoadedPackageNames().empty());
}

TEST_F(BackgroundManagerTest, QuitOutsideTheHomeSceneKeepsThePackages) {
    WriteSevenPackages();
    // Leaving the home scene removes its controller, through which the packages are unloaded, so
    // quitting here finds nobody to do it.
    EnterGame(true);
    ASSERT_FALSE(engine::GetPackageRegistry().LoadedPackageNames().empty());
    engine->NotifyQuit();
    EXPECT_FALSE(engine::GetPackageRegistry().LoadedPackageNames().empty());
}

}  // namespace
}  // namespace kuroha
