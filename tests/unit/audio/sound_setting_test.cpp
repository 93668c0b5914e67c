/*
 * Exercises the stored sound on/off setting and the functions that obey it: the effect helpers,
 * the settings button and the music volume. The setting is a preference where 1 means off; the
 * effect helpers read it before touching the manager, while the button flips it, writes it out,
 * and then updates music, running effects and button sprites. Muting works through volume alone,
 * so loops and music keep running and can be heard again later.
 */
#include "audio/sound_setting.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/bgm_manager.h"
#include "audio/se_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "unit/audio/audio_test_fixture.h"

namespace kuroha {
namespace {

class SoundSettingTest : public test::AudioTest {
protected:
    void SetSoundOff(bool off) { engine::PrefsArrays::SetBool(engine::GetPrefs(), kSoundPrefsKey, off); }

    // A music manager with its current track playing at the given volume.
    BgmManager* StartMusic(float volume) {
        // The built-in track comes from the fixture's resource folder, so no package clips are
        // needed. The volume can be set only after playing, since it applies to the current
        // source.
        BgmManager* bgm = engine.CreateNode("BgmManager")->AddComponent<BgmManager>();
        bgm->PlayImmediately("kuroha_bgm_builtin");
        bgm->SetCurrentVolume(volume);
        return bgm;
    }

    // Records what the toggle asked of the buttons.
    SoundToggleTargets Targets(const std::vector<std::string>& codes) {
        SoundToggleTargets targets;
        targets.runningActionSoundCodes = codes;
        // The callback writes into the fixture, so the targets must not outlive the test.
        targets.setSoundButtonSprites = [this](std::string_view sprite) { sprites.emplace_back(sprite); };
        return targets;
    }

    std::vector<std::string> sprites;
};

TEST_F(SoundSettingTest, WithSoundOffTheEffectCallsDoNothingAtAll) {
    // The manager has to exist and be playing before the setting changes, because with sound off
    // the helpers would not create it.
    SeManager::Instance()->PlayImmediatelyLoop("se_water_on");  // sounding before sound went off
    SetSoundOff(true);
    // The effect manager's node is the scene's only child. The Instance() calls below still reach
    // its pool after the renaming, so the lookup does not depend on the node name.
    engine.SceneRoot().Child(0)->SetName("EarlierManager");
    std::size_t voices = VoiceCount();

    PlaySoundEffect("se_getitem");
    PlaySoundEffectLoop("se_tv");
    StopSoundEffect("se_water_on");
    EXPECT_EQ(VoiceCount(), voices);
    EXPECT_EQ(SeManager::Instance()->FindSource("se_getitem"), nullptr);
    // Even stopping is skipped while sound is off, so a loop that was already running goes on.
    EXPECT_TRUE(SeManager::Instance()->FindSource("se_water_on")->IsPlaying());
}

TEST_F(SoundSettingTest, WithSoundOffNoManagerIsCreated) {
    SetSoundOff(true);
    PlaySoundEffect("se_getitem");
    StopSoundEffect("se_getitem");
    // Looked up by node name because SeManager::Instance() would itself create the manager.
    EXPECT_EQ(engine.Find("SeManager"), nullptr);
}

TEST_F(SoundSettingTest, WithSoundOnTheEffectCallsPlayAndStop) {
    struct Case {
        const char* name;
        bool storeValue;
        int storedInt;
    };
    // A missing key reads as sound on, and so does a stored 2, which shows that the test is not
    // simply for a non-zero value.
    const Case kCases[] = {{"missing key", false, 0}, {"stored 0", true, 0}, {"stored 2 is not off", true, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::GetPrefs().DeleteAll();
        if (c.storeValue) engine::GetPrefs().SetInt(kSoundPrefsKey, c.storedInt);
        EXPECT_FALSE(IsSoundOff());
        // Voices pile up over the cases, so each case counts from its own starting point.
        std::size_t from = VoiceCount();
        PlaySoundEffect("se_getitem");
        PlaySoundEffectLoop("se_water_on");
        EXPECT_EQ(VoicesOf("se_getitem", from), 1u);
        EXPECT_TRUE(SeManager::Instance()->FindSource("se_water_on")->Loop());
        StopSoundEffect("se_water_on");
        EXPECT_FALSE(SeManager::Instance()->FindSource("se_water_on")->IsPlaying());
    }
}

TEST_F(SoundSettingTest, TogglingOnRestoresSoundAndPlaysTheButtonSound) {
    SetSoundOff(true);
    BgmManager* bgm = StartMusic(0.0f);
    SeManager* se = SeManager::Instance();
    se->PlayImmediatelyLoop("se_water_on");
    se->TurnOffSoundVolume("se_water_on");
    std::size_t from = VoiceCount();

    // The return value is the new sound-off state, so switching sound on gives false. The empty
    // code stands for a running action without a sound and must be passed over.
    EXPECT_FALSE(ButtonClickForSound(Targets({"se_water_on", ""})));
    EXPECT_FALSE(IsSoundOff());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::GetPrefs().GetInt(kSoundPrefsKey, -1), 0);
    EXPECT_EQ(bgm->CurrentSource()->Volume(), 1.0f);
    EXPECT_EQ(se->FindSource("se_water_on")->Volume(), 1.0f);
    EXPECT_EQ(sprites, std::vector<std::string>{"Sprites/bt_sound_on"});
    EXPECT_EQ(VoicesOf("se_button1", from), 1u);
    // The button sound is the only new voice: the water loop gets its volume back without being
    // restarted. It can be heard because the setting is changed before it is played.
    EXPECT_EQ(VoiceCount(), from + 1);
}

TEST_F(SoundSettingTest, TogglingOffSilencesEverythingAndPlaysNothing) {
    BgmManager* bgm = StartMusic(1.0f);
    SeManager* se = SeManager::Instance();
    se->PlayImmediatelyLoop("se_water_on");
    se->PlayImmediatelyLoop("se_tv");
    std::size_t from = VoiceCount();

    // The empty code sits in the middle to show that it is skipped and does not end the walk over
    // the list.
    EXPECT_TRUE(ButtonClickForSound(Targets({"se_tv", "", "se_water_on"})));
    EXPECT_TRUE(IsSoundOff());
    EXPECT_EQ(engine::GetPrefs().GetInt(kSoundPrefsKey), 1);
    EXPECT_EQ(bgm->CurrentSource()->Volume(), 0.0f);
    EXPECT_EQ(se->FindSource("se_water_on")->Volume(), 0.0f);
    EXPECT_EQ(se->FindSource("se_tv")->Volume(), 0.0f);
    EXPECT_TRUE(se->FindSource("se_tv")->IsPlaying()) << "running actions go on, silent";
    EXPECT_EQ(sprites, std::vector<std::string>{"Sprites/bt_sound_off"});
    EXPECT_EQ(VoiceCount(), from);
}

TEST_F(SoundSettingTest, ToggleWritesThePreferencesOut) {
    std::string dataFolder = folder.Path() + "/data";
    // Replaces the fixture's memory-only store with one backed by a folder.
    engine::InstallPrefs(engine::Prefs::Open(dataFolder));
    StartMusic(1.0f);
    ButtonClickForSound(Targets({}));
    // A second store opened on the same folder sees only what has been written to disk, so this
    // fails if the toggle changes just the values in memory.
    engine::Prefs reread = engine::Prefs::Open(dataFolder);
    EXPECT_EQ(reread.GetInt(kSoundPrefsKey), 1);
    ButtonClickForSound(Targets({}));
    EXPECT_EQ(engine::Prefs::Open(dataFolder).GetInt(kSoundPrefsKey, -1), 0);
}

TEST_F(SoundSettingTest, ToggleWithoutMusicManagerSkipsTheMusicStep) {
    engine::LogCapture log;
    EXPECT_TRUE(ButtonClickForSound(Targets({})));
    EXPECT_TRUE(log.Contains("BgmManager is nothing"));
    // The sprite update still happens, so a missing music manager must not end the toggle early.
    EXPECT_EQ(sprites, std::vector<std::string>{"Sprites/bt_sound_off"});
}

TEST_F(SoundSettingTest, StoredSettingChoosesTheMusicVolumeAndButtonSprite) {
    struct Case {
        bool soundOff;
        float volume;
        const char* sprite;
    };
    const Case kCases[] = {{true, 0.0f, "Sprites/bt_sound_off"}, {false, 1.0f, "Sprites/bt_sound_on"}};
    // Starting at 0.5 makes both expected volumes a real change.
    BgmManager* bgm = StartMusic(0.5f);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sprite);
        SetSoundOff(c.soundOff);
        ApplySoundSettingToMusic();
        EXPECT_EQ(bgm->CurrentSource()->Volume(), c.volume);
        EXPECT_EQ(SoundButtonSprite(), c.sprite);
    }
}

}  // namespace
}  // namespace kuroha
