/*
 * Drives the shared gesture input with timed pointer events and checks how the Home scene's
 * gesture manager reacts. A touch down fires one burst of the tap effect at the finger's world
 * position, while drags, flicks and releases show up in the log alone. Each test opens the scene
 * first, because the manager is registered as a listener for as long as it exists. Results are
 * read from the emitter's burst list and from the captured log.
 */
#include "boot/home_gesture_manager.h"

#include <gtest/gtest.h>

#include "platform/gesture_input.h"
#include "platform/log.h"
#include "platform/particle_emitter.h"
#include "unit/boot/boot_test_util.h"

namespace kuroha {
namespace {

using boot_test::HomeSceneTest;

class HomeGestureManagerTest : public HomeSceneTest {
protected:
    engine::ParticleEmitter* TapEffect() { return engine->Find("TapEffect")->GetComponent<engine::ParticleEmitter>(); }
};

TEST_F(HomeGestureManagerTest, ListensWhileItExistsAndAcceptsEveryGesture) {
    OpenHome();
    auto* gestures = engine->Find("HomeManager")->GetComponent<HomeGestureManager>();
    ASSERT_NE(gestures, nullptr);
    EXPECT_TRUE(gestures->IsRegistered());
    EXPECT_EQ(gestures->Order(), 0);
    EXPECT_TRUE(gestures->IsGestureProcess(engine::GestureInfo{}));

    std::size_t before = engine::GestureInput::Shared().ListenerCount();
    // The builder adds no nodes and reports success, so loading "Empty" tears down the Home scene
    // with its manager, and exactly one listener must leave the shared input.
    engine->SetSceneBuilder([](std::string_view, engine::Node&) { return true; });
    engine->LoadSceneNow("Empty");
    EXPECT_EQ(engine::GestureInput::Shared().ListenerCount(), before - 1);
}

TEST_F(HomeGestureManagerTest, TouchDownShowsTheTapEffectWhereTheFingerIs) {
    OpenHome();
    engine->Step();
    engine::LogCapture log;
    // The screen's centre is the effect camera's x, y; the ring sits 10 units in front of it.
    engine::GestureInput::Shared().PointerDown({375, 667}, 1.0);
    ASSERT_EQ(TapEffect()->Bursts().size(), 1u);
    engine::Vec3 at = TapEffect()->Bursts()[0].position;
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);

    // The top-left corner of the 750 x 1334 design frame is 2.811 units left and 5 up.
    engine::GestureInput::Shared().PointerUp({375, 667}, 1.1);
    engine::GestureInput::Shared().PointerDown({0, 0}, 2.0);
    ASSERT_EQ(TapEffect()->Bursts().size(), 2u);
    // The camera shows 5 units above and below its centre, so 1334 pixels span 10 units and 375
    // pixels make 375 * 10 / 1334 = 2.811. Screen y grows downwards but world y upwards, hence the
    // positive y for the top edge.
    EXPECT_NEAR(TapEffect()->Bursts()[1].position.x, -2.811f, 1e-3f);
    EXPECT_NEAR(TapEffect()->Bursts()[1].position.y, 5.0f, 1e-3f);
    engine::GestureInput::Shared().PointerUp({0, 0}, 2.1);

    EXPECT_TRUE(log.Contains("HomeGestureManager: [Down] at (375, 667)")) << log.Joined();
    EXPECT_TRUE(log.Contains("HomeGestureManager: [Up] at (0, 0)"));
}

TEST_F(HomeGestureManagerTest, DragAndFlickAreOnlyLogged) {
    OpenHome();
    engine->Step();
    engine::LogCapture log;
    engine::GestureInput& input = engine::GestureInput::Shared();
    input.PointerDown({100, 600}, 1.0);
    input.PointerMove({300, 600}, 1.05);
    input.PointerMove({600, 600}, 1.1);
    // The last 100 pixels take 0.02 seconds, and the flick is reported at the release point, not
    // at the last move.
    input.PointerUp({700, 600}, 1.12);
    EXPECT_EQ(TapEffect()->Bursts().size(), 1u);  // only the touch down
    EXPECT_TRUE(log.Contains("HomeGestureManager: [Drag] at (300, 600)")) << log.Joined();
    EXPECT_TRUE(log.Contains("HomeGestureManager: [Flick] at (700, 600)"));
}

TEST_F(HomeGestureManagerTest, WithoutTheEffectCameraATouchShowsNothing) {
    HomeManager* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // The effect position is worked out through this camera, so with the reference cleared the
    // touch must pass without a burst.
    home->effectCamera.Reset();
    engine::GestureInput::Shared().PointerDown({10, 10}, 1.0);
    engine::GestureInput::Shared().PointerUp({10, 10}, 1.1);
    EXPECT_TRUE(TapEffect()->Bursts().empty());
}

}  // namespace
}  // namespace kuroha
