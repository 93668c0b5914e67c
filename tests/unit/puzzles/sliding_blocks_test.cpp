// Puzzle 005, the altar stones: a tap raises a stone one step (five at most, the sixth tap lets it
// down), the stones glide there, each arrival checks and saves the heights, and a saved puzzle
// opens with its stones rising to their heights.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/ui_event_trigger.h"
#include "unit/puzzles/puzzle_test_fixture.h"

namespace kuroha::test {
namespace {

// Null while no view is open. The helpers below use the result unchecked, so they need Open(5)
// first.
kurohaGimmickController005* Blocks(const PuzzleFixture& f) {
    return f.view ? f.view->GetComponent<kurohaGimmickController005>() : nullptr;
}

void Tap(PuzzleFixture& f, int stone, int times = 1) {
    for (int i = 0; i < times; ++i) {
        Blocks(f)->TapBlockNamed("Stone" + std::to_string(stone));
        // The wait is needed between taps, because a tap on a stone still moving is ignored and
        // the count would fall behind.
        f.RunSeconds(0.5f);  // far more than one step takes
    }
}

// Measures the height in steps: the distance from the stone's starting position divided by the
// length of one step, so a stone three steps up gives 3. Stones are numbered from 1 and the lists
// from 0.
float RiseOf(const PuzzleFixture& f, int stone) {
    kurohaGimmickController005* blocks = Blocks(f);
    const std::size_t i = static_cast<std::size_t>(stone - 1);
    return (blocks->buttonList[i]->Position().y - blocks->defaultPositionList[i].y) / blocks->intervalPositionY;
}

TEST(SlidingBlocks, ATapRaisesAStoneOneStepAndTheSixthLetsItDown) {
    PuzzleFixture f;
    f.Open(5);
    ASSERT_NE(Blocks(f), nullptr);
    // RiseOf() divides by this value, so it is checked before the first measurement.
    EXPECT_GT(Blocks(f)->intervalPositionY, 0.0f);
    for (int height = 1; height <= 5; ++height) {
        Tap(f, 3);
        EXPECT_EQ(Blocks(f)->inputList[2], height);
        EXPECT_NEAR(RiseOf(f, 3), static_cast<float>(height), 1e-3f);
        EXPECT_EQ(f.SavedInts(5), (std::vector<std::int32_t>{0, 0, height, 0, 0, 0})) << "saved on arrival";
    }
    // From height 5 the next tap goes to 0, not to 6.
    Tap(f, 3);
    EXPECT_EQ(Blocks(f)->inputList[2], 0);
    EXPECT_NEAR(RiseOf(f, 3), 0.0f, 1e-3f);
}

TEST(SlidingBlocks, TheHeightsTwoFourOneNoneFiveThreeSolve) {
    PuzzleFixture f;
    f.Open(5);
    const std::vector<int> heights = {2, 4, 1, 0, 5, 3};
    // 15 taps in all. Stone 6 is raised last and needs three, so the heights are complete only
    // with the final tap.
    int tapsLeft = 2 + 4 + 1 + 0 + 5 + 3;
    for (int stone = 1; stone <= 6; ++stone) {
        for (int i = 0; i < heights[static_cast<std::size_t>(stone - 1)]; ++i) {
            // Checked before each tap, so an early solution is caught at the tap that caused it.
            ASSERT_FALSE(Blocks(f)->clear) << "solved before the last tap, with " << tapsLeft << " to go";
            Tap(f, stone);
            --tapsLeft;
        }
    }
    EXPECT_TRUE(Blocks(f)->clear);
    EXPECT_EQ(f.host.sounds, std::vector<std::string>{"se_gimmick"});
    EXPECT_FALSE(f.HasSaved(5));
    // Longer than the one-second delay by itself, however much of it already passed in the wait of
    // the last tap.
    f.RunSeconds(1.1f);
    EXPECT_EQ(f.host.unlocks, 1);
    Tap(f, 1);
    EXPECT_EQ(Blocks(f)->inputList[0], 2) << "a solved altar ignores taps";
}

TEST(SlidingBlocks, ATapOnAMovingStoneIsIgnored) {
    PuzzleFixture f;
    f.Open(5);
    // No frame runs between the two taps, so the stone is still on its way at the second. The
    // height is already 1, which shows that it counts from the tap and not from the arrival.
    Blocks(f)->TapBlockNamed("Stone1");
    Blocks(f)->TapBlockNamed("Stone1");
    EXPECT_EQ(Blocks(f)->inputList[0], 1);
    Blocks(f)->TapBlockNamed("NoSuchStone");
    EXPECT_EQ(Blocks(f)->inputList, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0}));
}

TEST(SlidingBlocks, ASavedAltarOpensWithItsStonesRisingToTheirHeights) {
    PuzzleFixture f;
    // Stored before the opening, which reads the heights and starts the stones moving.
    engine::PrefsArrays::SetIntArray(engine::GetPrefs(), GimmickSaveKey(5), std::vector<std::int32_t>{2, 0, 5, 0, 0, 1});
    f.Open(5);
    EXPECT_TRUE(Blocks(f)->moveAnimation);
    f.RunSeconds(1);
    EXPECT_NEAR(RiseOf(f, 1), 2.0f, 1e-3f);
    EXPECT_NEAR(RiseOf(f, 3), 5.0f, 1e-3f);
    EXPECT_NEAR(RiseOf(f, 6), 1.0f, 1e-3f);
    EXPECT_FALSE(Blocks(f)->moveAnimation);
    // The arrivals after a restore must leave the stored heights as they were.
    EXPECT_EQ(f.SavedInts(5), (std::vector<std::int32_t>{2, 0, 5, 0, 0, 1}));
    Tap(f, 1);
    // Stone 1 was restored to 2, so one tap brings it to 3; a height counted from 0 would end at
    // 1.
    EXPECT_NEAR(RiseOf(f, 1), 3.0f, 1e-3f) << "the next step starts from the restored height";
}

TEST(SlidingBlocks, APointerDownFindsTheStoneUnderItThroughItsCollider) {
    PuzzleFixture f;
    engine::Node* cameraNode = f.engine.CreateNode("Camera");
    cameraNode->SetPosition({0, 0, -10});
    // The camera has to be marked as main, or Camera::Main() below would not find it.
    cameraNode->AddComponent<engine::Camera>()->isMain = true;
    f.Open(5);
    engine::Node* stone = f.view->FindChild("Stone4");
    const engine::Vec3 at = stone->Position();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::PointerEventData data;
    // The screen point is worked out from the stone's own position, so the test does not depend on
    // where the layout puts the stone.
    data.position = camera->WorldToScreen(at);
    Blocks(f)->OnPointerDown(data);
    // Stone4 has index 3; its height rises at once, with no frame run after the pointer event.
    EXPECT_EQ(Blocks(f)->inputList[3], 1);
}

}  // namespace
}  // namespace kuroha::test
