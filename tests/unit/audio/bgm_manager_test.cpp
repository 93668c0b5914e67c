/*
 * Plays music tracks through the manager on an engine stepped frame by frame, and reads the
 * outcome from its two audio sources and the count of recorded voices. CreateManager attaches the
 * component, which wakes during that call, and then adds two in-memory clips; a test next
 * switches, fades or stops tracks and checks CurrentSource. Tracks are found by clip name, so a
 * clip must be built in or added before Play or PlayImmediately can start it. Fades are counted in
 * frames: 60 make a second, so the two-second fade takes 120.
 */
#include "audio/bgm_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "unit/audio/audio_test_fixture.h"

namespace kuroha {
namespace {

using engine::AudioClip;
using engine::AudioSource;

// The name is the key the manager finds a track by. Each call makes a new object, so two clips of
// the same name can be told apart by pointer.
std::shared_ptr<AudioClip> MakeClip(const std::string& name) {
    return std::make_shared<AudioClip>(name, engine::AudioFormat::Ogg, test_util::Bytes("OggS"));
}

class BgmManagerTest : public test::AudioTest {
protected:
    // The node owns the returned component, so the pointer holds only while that node lives.
    BgmManager* CreateManager() {
        BgmManager* bgm = engine.CreateNode("BgmManager")->AddComponent<BgmManager>();
        bgm->AddTrackFromPackage(MakeClip("kuroha_bgm_main"));
        bgm->AddTrackFromPackage(MakeClip("kuroha_bgm_game01"));
        return bgm;
    }
};

// No frame is stepped before the checks, so the sources must be complete as soon as the component
// is attached.
TEST_F(BgmManagerTest, WakingMakesTwoSilentLoopingSourcesAndKeepsTheNodeAcrossScenes) {
    BgmManager* bgm = CreateManager();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AudioSource* source = bgm->Source(i);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Volume(), 0.0f);
        EXPECT_TRUE(source->Loop());
        EXPECT_FALSE(source->PlayOnAwake());
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_NE(bgm->Source(0), bgm->Source(1));
    // Nodes under the persistent root are not cleared with the scene, which is what lets music
    // outlive a scene change.
    EXPECT_EQ(bgm->Owner().Parent(), &engine.PersistentRoot());
    // A null current source means that nothing has been started yet, although both sources exist.
    EXPECT_EQ(bgm->CurrentSource(), nullptr);
}

TEST_F(BgmManagerTest, BuiltInTracksComeFromTheResourceFolderByClipName) {
    BgmManager* bgm = CreateManager();
    EXPECT_TRUE(bgm->HasTrack("kuroha_bgm_builtin"));
    // The text file lies in the same folder as the built-in track, so this fails if the folder
    // scan stops filtering by file type.
    EXPECT_FALSE(bgm->HasTrack("notes")) << "only sound clips are tracks";
    bgm->PlayImmediately("kuroha_bgm_builtin");
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_builtin");
}

TEST_F(BgmManagerTest, AddsASoundListenerOnlyWhenTheSceneHasNoEnabledOne) {
    struct Case {
        const char* name;
        bool sceneHasListener;
        bool listenerEnabled;
        bool expectOwnListener;
    };
    const Case kCases[] = {
        {"no listener at all", false, false, true},
        {"only a disabled listener", true, false, true},
        {"an enabled listener", true, true, false},
    };
    // A builder that adds nothing and reports success gives an empty scene, so a listener can only
    // come from the case itself.
    engine.SetSceneBuilder([](std::string_view, engine::Node&) { return true; });
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine.LoadSceneNow("empty");  // clears the previous case's scene
        // The previous case's manager sits under the persistent root and survives the scene load;
        // left there, it would make the next manager destroy itself as a duplicate. Counting down
        // keeps the indices valid if children vanish on the way, and the test before the decrement
        // ends the loop at 0 without wrapping the unsigned index.
        for (std::size_t i = engine.PersistentRoot().ChildCount(); i-- > 0;) engine.PersistentRoot().Child(i)->Destroy();
        // Destroy only marks a node; the frame carries the removal out.
        engine.Step();
        if (c.sceneHasListener) {
            // The listener needs its final enabled state before the manager is attached, because
            // the manager decides while waking.
            engine.CreateNode("Camera")->AddComponent<engine::AudioListener>()->SetEnabled(c.listenerEnabled);
        }
        BgmManager* bgm = engine.CreateNode("BgmManager")->AddComponent<BgmManager>();
        EXPECT_EQ(bgm->Owner().GetComponent<engine::AudioListener>() != nullptr, c.expectOwnListener);
    }
}

TEST_F(BgmManagerTest, ASecondManagerDestroysItsOwnNode) {
    BgmManager* first = CreateManager();
    engine::Node* second = engine.CreateNode("BgmManager2");
    second->AddComponent<BgmManager>();
    // The duplicate is recognised inside AddComponent, but its node stays in the tree until the
    // next frame has run.
    EXPECT_TRUE(second->IsDestroying());
    engine.Step();
    EXPECT_EQ(engine.Find("BgmManager2"), nullptr);
    EXPECT_EQ(BgmManager::Instance(), first);
}

TEST_F(BgmManagerTest, InstanceWithoutAManagerLogsIsNothing) {
    engine::LogCapture log;
    EXPECT_EQ(BgmManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("BgmManager is nothing"));
}

TEST_F(BgmManagerTest, PlayImmediatelyStartsTheFirstSourceAndLeavesItsVolume) {
    BgmManager* bgm = CreateManager();
    bgm->PlayImmediately("kuroha_bgm_main");
    ASSERT_EQ(bgm->CurrentSource(), bgm->Source(0));
    EXPECT_TRUE(bgm->Source(0)->IsPlaying());
    EXPECT_EQ(bgm->Source(0)->Volume(), 0.0f) << "the game sets the volume from the sound setting";

    // A volume other than the starting 0 shows that the next switch leaves it alone.
    bgm->SetCurrentVolume(1.0f);
    bgm->PlayImmediately("kuroha_bgm_game01");
    EXPECT_EQ(bgm->CurrentSource(), bgm->Source(0)) << "after the stop there is no current source to avoid";
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_game01");
    EXPECT_EQ(bgm->Source(0)->Volume(), 1.0f);
    EXPECT_FALSE(bgm->Source(1)->IsPlaying());
}

// Asking for the track that is already playing must change nothing, through either entry point.
TEST_F(BgmManagerTest, SwitchingToThePlayingTrackDoesNotRestartIt) {
    BgmManager* bgm = CreateManager();
    bgm->PlayImmediately("kuroha_bgm_main");
    // A restart would add a voice even on the same source with the same clip, so the count shows
    // what IsPlaying cannot.
    std::size_t voices = VoiceCount();
    bgm->PlayImmediately("kuroha_bgm_main");
    bgm->Play("kuroha_bgm_main");
    EXPECT_EQ(VoiceCount(), voices);
    EXPECT_TRUE(bgm->CurrentSource()->IsPlaying());
    EXPECT_FALSE(bgm->IsFadingOut());
}

TEST_F(BgmManagerTest, UnknownTrackIsLoggedAndTheCurrentTrackContinues) {
    BgmManager* bgm = CreateManager();
    bgm->PlayImmediately("kuroha_bgm_main");
    engine::LogCapture log;
    bgm->PlayImmediately("kuroha_bgm_none");
    bgm->Play("kuroha_bgm_none");
    // One line for each of the two calls; the capture starts after the successful play, so nothing
    // else is counted.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Music: [kuroha_bgm_none] is not among the loaded tracks"));
    // The name has to be looked up before the running track is stopped, or a wrong name would
    // silence the music.
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_main");
    EXPECT_TRUE(bgm->CurrentSource()->IsPlaying());
}

TEST_F(BgmManagerTest, CrossFadeStartsTheNewTrackAtOnceAndStopsTheOldOneAfterTwoSeconds) {
    BgmManager* bgm = CreateManager();
    bgm->PlayImmediately("kuroha_bgm_main");
    bgm->SetCurrentVolume(1.0f);
    // Play moves CurrentSource to the other source at once, so the old one must be remembered
    // beforehand to watch it fade.
    AudioSource* old = bgm->CurrentSource();

    bgm->Play("kuroha_bgm_game01");
    AudioSource* next = bgm->CurrentSource();
    ASSERT_NE(next, old);
    EXPECT_TRUE(next->IsPlaying()) << "the fade-in starts at once with the default ratio";
    EXPECT_EQ(next->Volume(), 0.0f);
    EXPECT_TRUE(old->IsPlaying());

    // After 60 of 120 frames the old source is at 1 - 60/120 = 0.5 and the new one at 60/120 =
    // 0.5.
    engine.RunFrames(60);  // half way
    EXPECT_NEAR(old->Volume(), 0.5f, 0.01f);
    EXPECT_NEAR(next->Volume(), 0.5f, 0.01f);

    // This makes 119 frames: the old source is at about 1/120 and must still be playing, so the
    // stop belongs to frame 120 and not to an earlier one.
    engine.RunFrames(59);
    EXPECT_TRUE(old->IsPlaying());
    EXPECT_GT(old->Volume(), 0.0f);
    engine.Step();  // 2 s after the switch
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_EQ(old->Volume(), 0.0f);
    // Compared exactly: the fade has to land on its end value, not merely come near it.
    EXPECT_EQ(next->Volume(), 1.0f);
    EXPECT_FALSE(bgm->IsFadingIn());
    EXPECT_FALSE(bgm->IsFadingOut());
}

TEST_F(BgmManagerTest, LowerCrossFadeRatioDelaysTheNewTrack) {
    BgmManager* bgm = CreateManager();
    bgm->CrossFadeRatio = 0.5f;  // the fade-in waits 2 * 0.5 = 1 s
    bgm->PlayImmediately("kuroha_bgm_main");
    bgm->Play("kuroha_bgm_game01");
    // The waiting source is already the current one, although it makes no sound yet.
    AudioSource* next = bgm->CurrentSource();
    // The wait of 1 s is 60 frames, so after 59 the source is silent and the next step starts it
    // at volume 0.
    engine.RunFrames(59);
    EXPECT_FALSE(next->IsPlaying());
    engine.Step();
    EXPECT_TRUE(next->IsPlaying());
    EXPECT_EQ(next->Volume(), 0.0f);
    // The rise takes 120 frames; one more keeps the check off the very frame where it ends.
    engine.RunFrames(121);
    EXPECT_EQ(next->Volume(), 1.0f);
}

TEST_F(BgmManagerTest, StopFadesOutAndTheSameTrackCanBeHeardAgain) {
    BgmManager* bgm = CreateManager();
    bgm->PlayImmediately("kuroha_bgm_main");
    bgm->SetCurrentVolume(0.8f);
    bgm->Stop();
    engine.RunFrames(60);
    // The fade scales with the volume it began at: 0.8 * (1 - 60/120) = 0.4. A fixed fall of 0.5
    // per second would give 0.3.
    EXPECT_NEAR(bgm->CurrentSource()->Volume(), 0.4f, 0.01f);
    engine.RunFrames(60);
    EXPECT_FALSE(bgm->CurrentSource()->IsPlaying());

    // The stopped source is still the current one and still holds this track, so the shortcut for
    // a track already playing must also ask whether it is heard.
    bgm->PlayImmediately("kuroha_bgm_main");
    EXPECT_TRUE(bgm->CurrentSource()->IsPlaying());
}

TEST_F(BgmManagerTest, StopImmediatelyEndsBothSourcesAndAnyFade) {
    BgmManager* bgm = CreateManager();
    bgm->PlayImmediately("kuroha_bgm_main");
    bgm->CrossFadeRatio = 0.0f;  // a delayed fade-in that must not start later
    bgm->Play("kuroha_bgm_game01");
    bgm->StopImmediately();
    EXPECT_EQ(bgm->CurrentSource(), nullptr);
    // These 300 frames are 5 s, well past the two-second fade, so a fade-in left pending would
    // show by now.
    engine.RunFrames(300);
    EXPECT_FALSE(bgm->Source(0)->IsPlaying());
    EXPECT_FALSE(bgm->Source(1)->IsPlaying());
}

TEST_F(BgmManagerTest, TheTrackKeepsPlayingAcrossSceneChanges) {
    engine.SetSceneBuilder([](std::string_view, engine::Node&) { return true; });
    BgmManager* bgm = CreateManager();
    bgm->PlayImmediately("kuroha_bgm_main");
    std::size_t voices = VoiceCount();
    engine.LoadScene("Game");
    engine.Step();
    ASSERT_EQ(BgmManager::Instance(), bgm);
    EXPECT_TRUE(bgm->CurrentSource()->IsPlaying());
    // An unchanged count shows that the same voice went on, not that the track was started again
    // after the load.
    EXPECT_EQ(VoiceCount(), voices);
}

TEST_F(BgmManagerTest, TracksFromTheMusicPackageReplaceTracksOfTheSameName) {
    test_util::ZipWriter zip;
    zip.Add("kuroha_bgm_game02.ogg", "OggS package");
    std::string path = folder.File("Android/ab_kuroha_bgm");
    ASSERT_TRUE(test_util::WriteBytes(path, zip.Finish()));
    engine::PackageRegistry registry;
    std::shared_ptr<engine::Package> package = registry.LoadFromFile(path);
    ASSERT_NE(package, nullptr);

    BgmManager* bgm = CreateManager();
    std::string name = FullTrackName(kTrackGame02);
    // CreateManager adds no track of this name, so the switch itself has to add the clip before
    // playing it.
    bgm->SwitchToTrack(name, package->FindAudioClip(name));
    EXPECT_EQ(bgm->CurrentTrackName(), "kuroha_bgm_game02");
    // A pointer comparison: the package must answer the same clip object on both lookups.
    EXPECT_EQ(bgm->CurrentSource()->Clip(), package->FindAudioClip(name));

    std::shared_ptr<AudioClip> replacement = MakeClip("kuroha_bgm_game02");
    bgm->AddTrackFromPackage(replacement);
    // Without this stop the next call would find the track already playing, do nothing and keep
    // the old clip.
    bgm->StopImmediately();
    bgm->PlayImmediately(name);
    EXPECT_EQ(bgm->CurrentSource()->Clip(), replacement);
}

TEST_F(BgmManagerTest, AMissingPackageTrackEndsInTheNotFoundLine) {
    BgmManager* bgm = CreateManager();
    engine::LogCapture log;
    // A null clip adds no track, so the name goes to the ordinary lookup and fails there, with
    // nothing started.
    bgm->SwitchToTrack(FullTrackName(kTrackGame02), nullptr);
    EXPECT_TRUE(log.Contains("Music: [kuroha_bgm_game02] is not among the loaded tracks"));
    EXPECT_EQ(bgm->CurrentSource(), nullptr);
}

}  // namespace
}  // namespace kuroha
