#include "platform/sdl/screen_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

TEST(ScreenFit, TallScreensWidenTheCameraSoTheDesignWidthFits) {
    struct Case {
        const char* name;
        Vec2 screen;
        float halfHeight;
    };
    const Case kCases[] = {
        {"the design frame itself", {750, 1334}, 5.0f},
        // 2400 / 1080 = 2.222 against 1334 / 750 = 1.7787.
        {"a 1080 x 2400 phone", {1080, 2400}, 5.0f * (2400.0f / 1080.0f) / (1334.0f / 750.0f)},
        {"a 1536 x 2048 tablet keeps 5", {1536, 2048}, 5.0f},
        {"a landscape window keeps 5", {1920, 1080}, 5.0f},
        {"an empty screen keeps 5", {0, 0}, 5.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StableAspectOrthographicSize(c.screen), c.halfHeight, 1e-4f);
    }
    // A literal worked by hand, 5 * 2.2222 / 1.7787, so an error repeated in the table's formula
    // would still show.
    EXPECT_NEAR(StableAspectOrthographicSize({1080, 2400}), 6.2472f, 1e-3f);
}

TEST(ScreenFit, DesignPixelsLandOnTheFittedAndCentredFrame) {
    struct Case {
        const char* name;
        Vec2 screen;
        Vec2 design;
        Vec2 expected;
    };
    // On the tablet the scale is the smaller of 1536 / 750 and 2048 / 1334, about 1.535, which
    // leaves side bars of about 192 pixels.
    const Case kCases[] = {
        {"same size", {750, 1334}, {100, 200}, {100, 200}},
        {"tall phone: width fits, frame centred vertically", {1080, 2400}, {0, 0}, {0, (2400 - 1334 * 1.44f) / 2}},
        {"tall phone centre", {1080, 2400}, {375, 667}, {540, 1200}},
        {"tablet: height fits, frame centred horizontally", {1536, 2048}, {0, 1334}, {(1536 - 750 * 2048.0f / 1334) / 2, 2048}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Vec2 p = DesignToScreen(c.design, c.screen);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f);
        EXPECT_NEAR(p.y, c.expected.y, 0.01f);
    }
}

// A portrait game on a landscape screen is drawn in a centred column of the design ratio as tall
// as the screen; screens as tall as the design or taller are the frame.
TEST(ScreenFit, WiderScreensGetACentredFrameOfTheDesignRatio) {
    struct Case {
        const char* name;
        Vec2 screen;
        Rect frame;
    };
    const Case kCases[] = {
        {"the design frame itself", {750, 1334}, {0, 0, 750, 1334}},
        {"a tall phone is all frame", {1080, 2400}, {0, 0, 1080, 2400}},
        // 960 * 750 / 1334 = 539.7: less than a pixel too wide, no hairline bar.
        {"a 9:16 portrait window", {540, 960}, {0, 0, 540, 960}},
        {"a 9:16 phone", {1080, 1920}, {0, 0, 1080, 1920}},
        // 1080 * 750 / 1334 = 607.2, rounded down; (1920 - 607) / 2 = 656.5, rounded down.
        {"full HD landscape", {1920, 1080}, {656, 0, 607, 1080}},
        {"a wide phone held sideways", {2400, 1080}, {896, 0, 607, 1080}},
        {"a 1280 x 720 window", {1280, 720}, {438, 0, 404, 720}},
        {"a 1536 x 2048 tablet is a little wider than the design", {1536, 2048}, {192, 0, 1151, 2048}},
        {"one pixel wider than the design", {751, 1334}, {0, 0, 750, 1334}},
        {"an empty screen", {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameFrame(c.screen), c.frame);
    }
}

// In the frame the design width fills the width to within a pixel, so nothing of the world beside
// the design frame shows, however wide the screen.
TEST(ScreenFit, TheFrameIsTheDesignWidthToWithinAPixel) {
    for (int height = 200; height <= 2400; height += 7) {
        for (int width : {height * 9 / 16, height, height * 2, height * 3}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            const Rect frame = GameFrame({static_cast<float>(width), static_cast<float>(height)});
            EXPECT_LT(std::fabs(static_cast<float>(height) * kDesignWidth / kDesignHeight - frame.width), 1.0f);
            EXPECT_EQ(frame.height, static_cast<float>(height));
            EXPECT_NEAR(frame.x * 2 + frame.width, static_cast<float>(width), 1.0f) << "centred";
            EXPECT_NEAR(StableAspectOrthographicSize({frame.width, frame.height}), 5.0f, 5.0f / frame.width * 2);
        }
    }
}

TEST(ScreenFit, DefaultWindowIsPortraitAtNinetyPercentOfTheDisplayHeight) {
    Vec2 size = DefaultWindowSize({1920, 1080});
    EXPECT_NEAR(size.y, 972, 0.5f);
    EXPECT_NEAR(size.x, 972 * 750.0f / 1334.0f, 0.5f);
}

}  // namespace
}  // namespace engine
