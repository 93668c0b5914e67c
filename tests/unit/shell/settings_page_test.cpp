// The settings page's stored settings: the text size and its scale, reduced motion.
#include <gtest/gtest.h>

#include "effects/motion_setting.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/text_scale.h"
#include "shell/settings_page.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Each test starts with empty stored settings, so nothing set by another test shows through.
    void SetUp() override { engine::InstallPrefs(engine::Prefs()); }
    void TearDown() override {
        engine::InstallPrefs(engine::Prefs());
        // The scale is the engine's own state and not part of the prefs, so a fresh store does not
        // reset it.
        engine::SetTextScale(1.0f);
    }
};

TEST_F(SettingsTest, TextSizeIsStoredAndAppliedAsItsScale) {
    EXPECT_EQ(kuroha::StoredTextSize(), kuroha::TextSize::Normal);
    struct Case {
        kuroha::TextSize size;
        float scale;
    };
    // Normal comes last: only after 1.5 does a scale of 1.0 show that it was applied and not just
    // left from the start.
    for (const Case c : {Case{kuroha::TextSize::Large, 1.25f}, Case{kuroha::TextSize::Larger, 1.5f}, Case{kuroha::TextSize::Normal, 1.0f}}) {
        kuroha::SetTextSize(c.size);
        // The fallback of -1 is no text size, so a missing key cannot pass for a stored one.
        EXPECT_EQ(engine::GetPrefs().GetInt(kuroha::kTextSizePrefsKey, -1), static_cast<int>(c.size));
        EXPECT_FLOAT_EQ(engine::TextScale(), c.scale);
    }
}

TEST_F(SettingsTest, AStoredValueThatIsNoTextSizeReadsAsNormalWithALogLine) {
    engine::LogCapture log;
    for (int bad : {-1, 3, 100}) {
        engine::GetPrefs().SetInt(kuroha::kTextSizePrefsKey, bad);
        EXPECT_EQ(kuroha::StoredTextSize(), kuroha::TextSize::Normal) << bad;
    }
    // A string under the same key, a wrong type and not just a number out of range, also falls
    // back to Normal.
    engine::GetPrefs().SetString(kuroha::kTextSizePrefsKey, "large");
    EXPECT_EQ(kuroha::StoredTextSize(), kuroha::TextSize::Normal);
    kuroha::ApplyStoredTextSize();
    EXPECT_FLOAT_EQ(engine::TextScale(), 1.0f);
    EXPECT_TRUE(log.Contains("not a text size"));
}

TEST_F(SettingsTest, TheEngineTextScaleStaysInItsRange) {
    engine::SetTextScale(0.2f);
    EXPECT_FLOAT_EQ(engine::TextScale(), engine::kMinTextScale);
    engine::SetTextScale(9.0f);
    EXPECT_FLOAT_EQ(engine::TextScale(), engine::kMaxTextScale);
}

TEST_F(SettingsTest, ReducedMotionIsTheBooleanFormAndShortensFades) {
    EXPECT_FALSE(kuroha::IsMotionReduced());
    EXPECT_FLOAT_EQ(kuroha::FadeSeconds(2.0f), 2.0f);
    kuroha::SetMotionReduced(true);
    EXPECT_EQ(engine::GetPrefs().GetInt(kuroha::kReducedMotionPrefsKey, -1), 1);
    // A two-second fade drops to half a second and is not cut out altogether.
    EXPECT_FLOAT_EQ(kuroha::FadeSeconds(2.0f), 0.5f);
    engine::GetPrefs().SetInt(kuroha::kReducedMotionPrefsKey, 2);  // only exactly 1 is true
    EXPECT_FALSE(kuroha::IsMotionReduced());
}

}  // namespace
