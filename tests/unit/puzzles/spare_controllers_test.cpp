// The two animated close-ups: the painting's eleven flashes on a two-second cycle and the
// monitor's stills one after another, restarting every eleven seconds. Alphas are recorded frame
// by frame at the fixed 1/60 s and compared at known moments.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_image.h"
#include "puzzles/spare_controller020.h"
#include "puzzles/spare_controller041.h"
#include "unit/puzzles/puzzle_test_fixture.h"

namespace kuroha::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

template <class Controller>
struct CloseUpFixture {
    engine::Engine engine;
    engine::Node* root = engine.CreateNode("spare");
    std::vector<engine::Image*> pictures;
    Controller* controller = nullptr;
    // alpha[frame][picture], frame 0 = the first frame after opening
    std::vector<std::vector<float>> alpha;

    explicit CloseUpFixture(int count) {
        controller = root->AddComponent<Controller>();
        for (int i = 0; i < count; ++i) {
            engine::Node* picture = root->CreateChild("Picture" + std::to_string(i + 1));
            pictures.push_back(picture->AddComponent<engine::Image>());
            controller->pictureList.emplace_back(picture);
        }
    }
    void Record(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            engine.Step();
            std::vector<float> row;
            for (engine::Image* image : pictures) row.push_back(image->color.a);
            alpha.push_back(row);
        }
    }
    float At(float seconds, int picture) const {
        const std::size_t frame = static_cast<std::size_t>(std::lround(seconds / kFrame)) - 1;
        return alpha.at(frame).at(static_cast<std::size_t>(picture - 1));
    }
    // Seconds after opening at which the picture's alpha next rises from 0, at or after `from`.
    float FirstShown(int picture, float from = 0) const {
        const std::size_t p = static_cast<std::size_t>(picture - 1);
        for (std::size_t frame = static_cast<std::size_t>(std::lround(from / kFrame)); frame < alpha.size(); ++frame) {
            const float before = frame ? alpha[frame - 1][p] : 0.0f;
            if (before == 0.0f && alpha[frame][p] > 0.0f) return static_cast<float>(frame + 1) * kFrame;
        }
        return -1;
    }
    int Flashes(int picture) const {
        int count = 0;
        float previous = 0;
        for (const auto& row : alpha) {
            const float a = row[static_cast<std::size_t>(picture - 1)];
            if (previous == 0.0f && a > 0.0f) ++count;
            previous = a;
        }
        return count;
    }
};

using Painting = CloseUpFixture<kurohaSpareController020>;
using Monitor = CloseUpFixture<kurohaSpareController041>;

TEST(PaintingFlashes, OneSecondAfterOpeningEveryPictureFlashesAfterItsOwnDelay) {
    Painting f(11);
    f.Record(2.9f);
    for (int p = 1; p <= 11; ++p) EXPECT_EQ(f.At(1.0f, p), 0.0f) << p;
    // Picture 1: in after 0.2 s, fully visible 0.4 s after the trigger, gone 0.7 s later.
    EXPECT_NEAR(f.FirstShown(1), 1.0f + 0.2f, 2.5f * kFrame);
    float peak = 0;
    for (float t = 1.3f; t <= 1.5f; t += kFrame) peak = std::max(peak, f.At(t, 1));
    EXPECT_EQ(peak, 1.0f);
    EXPECT_EQ(f.At(1.0f + 0.4f + 0.7f + 0.05f, 1), 0.0f);
    EXPECT_GT(f.At(1.0f + 0.4f + 0.3f, 1), 0.0f);
    // Picture 10 waits 1.4 s, picture 5 0.3 s.
    EXPECT_NEAR(f.FirstShown(10), 1.0f + 1.4f, 2.5f * kFrame);
    EXPECT_NEAR(f.FirstShown(5), 1.0f + 0.3f, 2.5f * kFrame);
}

TEST(PaintingFlashes, TheCycleRepeatsEveryTwoSeconds) {
    Painting f(11);
    f.Record(5.5f);
    const float first = f.FirstShown(1);
    const float second = f.FirstShown(1, first + 0.5f);
    const float third = f.FirstShown(1, second + 0.5f);
    EXPECT_NEAR(second - first, 2.0f, 2.5f * kFrame);
    EXPECT_NEAR(third - second, 2.0f, 2.5f * kFrame);
}

TEST(PaintingFlashes, FewerThanElevenPicturesFlashOnceAndNeverCycle) {
    Painting f(5);
    f.Record(6.0f);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(f.Flashes(p), 1) << p;
}

TEST(MonitorStills, ThreeStillsShowAtTwoFourAndSixSecondsAndAgainAfterTheReset) {
    Monitor f(3);
    f.Record(17.5f);
    // "About": each gap is counted from the frame after the previous start, so a frame is added
    // per still.
    EXPECT_NEAR(f.FirstShown(1), 2.0f, 2.5f * kFrame);
    EXPECT_NEAR(f.FirstShown(2), 4.0f, 0.1f);
    EXPECT_NEAR(f.FirstShown(3), 6.0f, 0.1f);
    // Held 1.5 s after its 0.1 s fade-in, gone after its 0.1 s fade-out.
    EXPECT_EQ(f.At(2.0f + 0.1f + 0.75f, 1), 1.0f);
    EXPECT_EQ(f.At(2.0f + 1.7f + 0.1f, 1), 0.0f);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(f.FirstShown(p, 7.8f) > 11.0f, true) << "nothing more until the reset";
    EXPECT_NEAR(f.FirstShown(1, 7.8f), 11.0f + 2.0f, 3.5f * kFrame);
    EXPECT_NEAR(f.FirstShown(2, 7.8f), 11.0f + 4.0f, 0.15f);
}

TEST(MonitorStills, AWaitAtTheStartDelaysTheFirstStill) {
    Monitor f(2);
    f.controller->spaceSpan = 1.0f;
    f.Record(4.5f);
    EXPECT_NEAR(f.FirstShown(1), 3.0f, 2.5f * kFrame);
}

TEST(MonitorStills, ResetAllMakesEveryStillTransparentAndStartsFromTheFirst) {
    Monitor f(5);
    f.Record(4.5f);
    f.controller->ResetAnimationAll();
    EXPECT_EQ(f.controller->currentIndex, 0);
    EXPECT_EQ(f.controller->lastIndex, -1);
    for (engine::Image* image : f.pictures) EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0}));
}

// The footage as shipped: every cycle shows all five stills, in order, each for the same time
// (0.1 s in, 1.5 s held, 0.1 s out), the loop repeating with a pause that marks its start.
TEST(MonitorStills, TheShippedFootageShowsAllFiveStillsInEveryCycleForEqualTimes) {
    PuzzleFixture f;  // the puzzle components registered, sprites by name
    engine::Node* view = f.OpenText(ReadSourceFile("content/templates/generated/spare/spare041.json"), "spare041");
    ASSERT_NE(view, nullptr);
    auto* controller = view->GetComponent<kurohaSpareController041>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->pictureList.size(), 5u);
    std::vector<engine::Image*> stills;
    for (const auto& node : controller->pictureList) stills.push_back(node.Get()->GetComponent<engine::Image>());
    const int cycles = 3;
    const int frames = static_cast<int>((cycles * controller->totalSpan + 0.5f) * 60);
    struct Shown {
        int still;
        float from, to;
    };
    std::vector<Shown> shown;
    std::vector<float> since(stills.size(), -1.0f);
    for (int frame = 1; frame <= frames; ++frame) {  // the opening ran frame 0
        f.engine.Step();
        const float t = static_cast<float>(frame) * kFrame;
        for (std::size_t p = 0; p < stills.size(); ++p) {
            const bool visible = stills[p]->color.a > 0.0f;
            if (visible && since[p] < 0) since[p] = t;
            if (!visible && since[p] >= 0) {
                shown.push_back({static_cast<int>(p) + 1, since[p], t});
                since[p] = -1.0f;
            }
        }
    }
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(5 * cycles)) << "every cycle shows every still once";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("showing " + std::to_string(i + 1));
        EXPECT_EQ(shown[i].still, static_cast<int>(i % 5) + 1) << "the stills in their order";
        EXPECT_NEAR(shown[i].to - shown[i].from, 1.7f, 3 * kFrame) << "shown as long as every other still";
        if (i % 5) {
            EXPECT_NEAR(shown[i].from - shown[i - 1].from, 2.0f, 3 * kFrame) << "at a steady pace";
        }
    }
    EXPECT_NEAR(shown[5].from - shown[0].from, controller->totalSpan, 3 * kFrame) << "the loop repeats";
    EXPECT_GT(shown[5].from - shown[4].to, 2.5f) << "a longer pause before the loop starts again";
}

TEST(MonitorStills, AViewWhoseLoopHasNoLengthIsRefused) {
    PuzzleFixture f;  // the puzzle components registered
    for (const char* span : {"0", "-2"}) {
        const std::string json = std::string(R"({"name": "v", "components": [{"type": "kurohaSpareController041", )") +
                                 R"("pictureList": [], "totalSpan": )" + span + "}]}";
        auto built = PuzzleFixture::Loader().InstantiateText(json, *f.container, "v");
        ASSERT_FALSE(built) << span;
        EXPECT_NE(built.ErrorText().find("totalSpan"), std::string::npos) << built.ErrorText();
    }
}

}  // namespace
}  // namespace kuroha::test
