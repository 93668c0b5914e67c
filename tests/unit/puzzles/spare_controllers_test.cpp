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

}  // namespace
}  // namespace kuroha::test
