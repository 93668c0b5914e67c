/*
 * Checks how a 750 x 1334 portrait design frame is fitted to other screens: the camera's half
 * height, the mapping from design pixels to screen pixels, and the first window size. The tests
 * call pure size functions and share no state, so they can run in any order.
 */
#include "platform/sdl/screen_fit.h"

#include <gtest/gtest.h>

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

TEST(ScreenFit, DefaultWindowIsPortraitAtNinetyPercentOfTheDisplayHeight) {
    Vec2 size = DefaultWindowSize({1920, 1080});
    EXPECT_NEAR(size.y, 972, 0.5f);
    EXPECT_NEAR(size.x, 972 * 750.0f / 1334.0f, 0.5f);
}

}  // namespace
}  // namespace engine
