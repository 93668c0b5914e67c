/*
 * Checks how Resources finds files below its root by a path without extension and turns them into
 * text, textures, audio clips or raw bytes. The fixture writes a small tree and then sets the
 * root; each test asks for paths in it. Find calls stay silent about a missing file while Get
 * calls log it, but a refused path or a broken picture is logged even by Find. Loaded textures and
 * clips are shared between callers until the root changes or unused ones are unloaded.
 */
#include "platform/resources.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/texture.h"
#include "unit/platform/zip_writer_test_util.h"

namespace engine {
namespace {

using test_util::Bytes;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The audio files hold a few marker bytes and no sound, so these tests work only as long
        // as getting a clip does not decode it.
        Write("Audio/SE/se_button1.wav", Bytes("RIFF se"));
        Write("Audio/BGM/kuroha_bgm_title.ogg", Bytes("OggS bgm"));
        Write("Sprites/bt_sound_on.png", test_util::MakePng(6, 2));
        Write("Text/tutorial.txt", Bytes("\xEF\xBB\xBFtutorial001\tようこそ\n"));
        Write("Scenes/Home.json", Bytes("{\"name\": \"Home\"}"));
        // Same name in two kinds: the untyped lookup takes the picture first.
        Write("Sprites/twin.png", test_util::MakePng(1, 1));
        Write("Sprites/twin.txt", Bytes("twin text"));
        // Each test has its own Resources object, so the one behind GetResources keeps its default
        // root.
        resources.SetRoot(Root());
    }

    std::string Root() const { return folder.Path() + "/resources"; }

    // ASSERT_TRUE needs a function returning void and leaves only this helper. A failure during
    // SetUp still keeps GoogleTest from running the test body.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(test_util::WriteBytes(folder.File("resources/" + relative), bytes));
    }

    test_util::TempFolder folder;
    Resources resources;
};

TEST_F(ResourcesTest, TypedGettersLoadByPathWithoutExtension) {
    // The file starts with the UTF-8 byte order mark EF BB BF; the text must come back without it,
    // or the first key would not match "tutorial001".
    EXPECT_EQ(resources.GetText("Text/tutorial"), "tutorial001\tようこそ\n");
    EXPECT_EQ(resources.GetTemplate("Scenes/Home"), "{\"name\": \"Home\"}");

    std::shared_ptr<Texture> texture = resources.GetTexture("Sprites/bt_sound_on");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "bt_sound_on");
    EXPECT_EQ(texture->Width(), 6);
    EXPECT_EQ(texture->Height(), 2);

    std::shared_ptr<AudioClip> effect = resources.GetAudioClip("Audio/SE/se_button1");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "se_button1");
    EXPECT_EQ(effect->Format(), AudioFormat::Wav);
    EXPECT_EQ(resources.GetAudioClip("Audio/BGM/kuroha_bgm_title")->Format(), AudioFormat::Ogg);
}

// Compares pointers, not contents: Find and Get must hand out the same object for one path.
TEST_F(ResourcesTest, LoadedObjectsAreShared) {
    EXPECT_EQ(resources.GetTexture("Sprites/bt_sound_on"), resources.FindTexture("Sprites/bt_sound_on"));
    EXPECT_EQ(resources.GetAudioClip("Audio/SE/se_button1"), resources.GetAudioClip("Audio/SE/se_button1"));
}

// The result carries the undecoded bytes with a kind and a name without extension, so the caller
// can tell what was found when several files share a path.
TEST_F(ResourcesTest, UntypedLookupTriesTheKnownExtensionsInOrder) {
    std::optional<RawAsset> twin = resources.FindAsset("Sprites/twin");
    ASSERT_TRUE(twin.has_value());
    EXPECT_EQ(twin->kind, AssetKind::Texture);
    EXPECT_EQ(twin->name, "twin");
    // The typed getter looks only at its own kind's files.
    EXPECT_EQ(resources.GetText("Sprites/twin"), "twin text");

    std::optional<RawAsset> effect = resources.GetAsset("Audio/SE/se_button1");
    ASSERT_TRUE(effect.has_value());
    EXPECT_EQ(effect->kind, AssetKind::AudioClip);
    EXPECT_EQ(effect->bytes, Bytes("RIFF se"));
}

TEST_F(ResourcesTest, MissingResourceIsQuietForFindAndLoggedForGet) {
    LogCapture log;
    EXPECT_FALSE(resources.FindText("Text/none").has_value());
    EXPECT_EQ(resources.FindTexture("Text/tutorial"), nullptr);  // a text, not a picture
    EXPECT_FALSE(resources.FindAsset("Sprites/bt_sound_on.png").has_value());  // paths carry no extension
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(resources.GetTexture("Sprites/bt_sound_off"), nullptr);
    // The whole log is compared, which also proves that the silent lookups above and this call
    // together wrote one line.
    EXPECT_EQ(log.Joined(), "Resources: [Sprites/bt_sound_off] no texture of that name in " + Root() + "\n");
    log.Clear();
    EXPECT_FALSE(resources.GetAsset("Audio/SE/se_none").has_value());
    EXPECT_EQ(log.Joined(), "Resources: [Audio/SE/se_none] no resource of that name in " + Root() + "\n");
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefused) {
    // This file really exists, so "../outside" would succeed if the path were simply joined to the
    // root.
    ASSERT_TRUE(test_util::WriteBytes(folder.File("outside.txt"), Bytes("outside")));  // beside the root
    // "Text/../../outside" goes down before it climbs out. "Text//tutorial" and "./Text/tutorial"
    // would reach a real file, yet are refused because the path is not in its plain form.
    for (const char* path : {"../outside", "Text/../../outside", "/etc/hostname", "", "Text/", "Text//tutorial",
                             "./Text/tutorial"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(resources.FindText(path).has_value());
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_TRUE(log.Contains("is not a path inside the resources folder")) << log.Joined();
    }
}

TEST_F(ResourcesTest, BrokenPictureIsLogged) {
    // Written after SetRoot, so the file has to be found by a lookup made later.
    Write("Sprites/broken.png", Bytes("not a picture"));
    LogCapture log;
    EXPECT_EQ(resources.FindTexture("Sprites/broken"), nullptr);
    EXPECT_EQ(log.Joined(), "Texture: [broken] not a PNG with a valid header; not loaded\n");
}

TEST_F(ResourcesTest, NewRootForgetsWhatWasLoaded) {
    // Holding the old texture keeps its address in use, so the new one cannot land there and make
    // the pointer comparison below meaningless.
    std::shared_ptr<Texture> before = resources.GetTexture("Sprites/bt_sound_on");
    test_util::TempFolder other;
    // The same relative path exists under both roots with different sizes, so a width of 3 instead
    // of 6 proves a fresh load.
    ASSERT_TRUE(test_util::WriteBytes(other.File("Sprites/bt_sound_on.png"), test_util::MakePng(3, 3)));
    resources.SetRoot(other.Path());
    std::shared_ptr<Texture> after = resources.GetTexture("Sprites/bt_sound_on");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->Width(), 3);
    EXPECT_FALSE(resources.FindText("Text/tutorial").has_value());
}

TEST_F(ResourcesTest, UnusedObjectsAreForgotten) {
    // The returned shared pointer ends with this statement, leaving Resources as the sole possible
    // owner; the weak pointer watches without keeping the texture alive.
    std::weak_ptr<Texture> dropped = resources.GetTexture("Sprites/bt_sound_on");
    std::shared_ptr<AudioClip> held = resources.GetAudioClip("Audio/SE/se_button1");
    resources.UnloadUnusedObjects();
    EXPECT_TRUE(dropped.expired());
    // A clip still in use must survive the unload and stay shared. Loading it a second time would
    // give another pointer.
    EXPECT_EQ(resources.GetAudioClip("Audio/SE/se_button1"), held);
}

TEST(ResourcesDefaultTest, DefaultRootIsBesideTheExecutable) {
    // Relies on no earlier test in the process having changed the root of the shared GetResources
    // object.
    std::string root = Resources::DefaultRoot();
    EXPECT_TRUE(root.ends_with("/resources")) << root;
    EXPECT_EQ(GetResources().Root(), root);
}

}  // namespace
}  // namespace engine
