// The game scene's sound buttons and the sound toggle behind them.
#include <gtest/gtest.h>

#include "platform/prefs_arrays.h"
#include "platform/ui_image.h"
#include "unit/scene/game_scene_fixture.h"

namespace {

using kuroha::GameManager;
using scene_test::GameSceneTest;

// Adds the two button pictures to the game scene fixture. They are written in the constructor,
// before a test body can open the scene, because the button's picture is looked up by name from
// the resources folder.
class SoundTest : public GameSceneTest {
protected:
    SoundTest() {
        LoadPackages();
        std::filesystem::create_directories(folder.Path() + "/resources/Sprites");
        for (const char* sprite : {"bt_sound_on", "bt_sound_off"}) {
            test_util::WriteBytes(folder.File(std::string("resources/Sprites/") + sprite + ".png"), test_util::MakePng(4, 4));
        }
    }

    // Reads the picture from the live scene at each call, so a test can call it again after a
    // click. A button without a node or an image gives a readable text that matches no sprite
    // name, so the comparison fails with a clear message instead of a crash.
    std::string ButtonSprite() const {
        engine::Node* node = Find("TopView/Canvas/SoundButton");
        engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->SpriteName() : std::string("<no image>");
    }
};

TEST_F(SoundTest, TheSoundButtonShowsTheStoredSetting) {
    struct Case {
        const char* name;
        // The stored flag is inverted: true under "SOUND" means that the sound is off.
        bool soundOff;
        const char* sprite;
    };
    const Case cases[] = {{"sound on", false, "bt_sound_on"}, {"sound off", true, "bt_sound_off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PrefsArrays::SetBool(engine::GetPrefs(), "SOUND", c.soundOff);
        // The scene opens after the setting is written, so the picture shows what the scene reads
        // while it starts.
        OpenScene();
        EXPECT_EQ(ButtonSprite(), c.sprite);
    }
}

TEST_F(SoundTest, TheSoundButtonFlipsTheSettingAndItsPicture) {
    // Nothing is stored beforehand, so the first click also shows that an unset setting counts as
    // sound on: it has to store true, which means off. The second click has to bring back both the
    // flag and the picture.
    OpenScene();
    Click("TopView/Canvas/SoundButton");
    EXPECT_TRUE(engine::PrefsArrays::GetBool(engine::GetPrefs(), "SOUND"));
    EXPECT_EQ(ButtonSprite(), "bt_sound_off");
    Click("TopView/Canvas/SoundButton");
    EXPECT_FALSE(engine::PrefsArrays::GetBool(engine::GetPrefs(), "SOUND"));
    EXPECT_EQ(ButtonSprite(), "bt_sound_on");
}

TEST_F(SoundTest, TheTitleMusicIsSilentWhenSoundIsOff) {
    engine::PrefsArrays::SetBool(engine::GetPrefs(), "SOUND", true);
    OpenScene();
    Frames(1);
    kuroha::BgmManager* bgm = kuroha::BgmManager::Instance();
    ASSERT_NE(bgm, nullptr);
    // The source has to exist even with the sound off. The music is there at volume zero, not left
    // out.
    ASSERT_NE(bgm->CurrentSource(), nullptr);
    EXPECT_FLOAT_EQ(bgm->CurrentSource()->Volume(), 0.0f);
}

TEST_F(SoundTest, TheFirstFrameMarksTheGameAsPlayed) {
    OpenScene();
    // The mark is checked after one frame has run, not straight after the scene opens.
    Frames(1);
    EXPECT_EQ(engine::GetPrefs().GetInt("kurohaPLY"), 1);
}

}  // namespace
