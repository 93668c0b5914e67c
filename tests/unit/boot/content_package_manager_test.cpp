/*
 * Checks the part of ContentPackageManager that needs no served files: lookups in loaded packages,
 * unloading, and the answers given before Initialize. Packages are put straight into the
 * process-wide registry, which the manager reads, so a package can be loaded while no manager
 * exists. Each test starts without a manager; those that leave out Initialize do so to see the
 * refusal. Log lines count as results too, since some misses are logged and others are silent.
 */
#include "boot/content_package_manager.h"

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/texture.h"
#include "unit/boot/boot_test_util.h"

namespace QX2 {
namespace {

using boot_test::BootTest;

class ContentPackageManagerTest : public BootTest {
protected:
    // "ab_kuroha_bgm" with a clip, a texture, a text and a template, loaded into the registry.
    std::shared_ptr<engine::Package> LoadBgmPackage() {
        // The file extension decides an asset's kind and is left out of its name:
        // "kuroha_bgm01.ogg" becomes the AudioClip "kuroha_bgm01", the .tsv a text and the .json a
        // template. The clip's bytes are not real audio, which is enough because the tests look
        // only at its kind, name and release state.
        test_util::ZipWriter zip;
        zip.Add("kuroha_bgm01.ogg", "OggS fake");
        zip.Add("kuroha_icon.png", test_util::MakePng(2, 2));
        zip.Add("RoomTable.tsv", "roomId\n");
        zip.Add("kuroha_room01.json", "{\"name\": \"room01\"}");
        return engine::GetPackageRegistry().LoadFromFile(WriteContentPackage("ab_kuroha_bgm", zip.Finish()));
    }
};

TEST_F(ContentPackageManagerTest, GetAssetBeforeInitializeAnswersNothingWithoutALogLine) {
    // The package really is loaded, so the empty answers below come from the missing manager and
    // not from an empty registry.
    LoadBgmPackage();
    engine::LogCapture log;
    EXPECT_FALSE(ContentPackageManager::GetAsset("ab_kuroha_bgm", "kuroha_bgm01"));
    EXPECT_FALSE(ContentPackageManager::GetAsset("ab_kuroha_text", "RoomTable"));
    EXPECT_FALSE(ContentPackageManager::Contains("ab_kuroha_text", "RoomTable"));
    EXPECT_TRUE(ContentPackageManager::GetAllLoadedPackageNames().empty());
    // Silence is part of the rule: the "has not loaded" line is written only once the manager
    // exists, as later tests show.
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

TEST_F(ContentPackageManagerTest, InitializeMakesAKeptObjectAndASecondCallKeepsTheFirstAddress) {
    ContentPackageManager::Initialize("file:///first/Android");
    ASSERT_NE(ContentPackageManager::Instance(), nullptr);
    // Hanging below the persistent root is what lets the manager's object outlive the scenes.
    EXPECT_EQ(ContentPackageManager::Instance()->Owner().Parent(), &engine->PersistentRoot());
    EXPECT_EQ(ContentPackageManager::BaseURL(), "file:///first/Android/");  // the folder address ends in "/"

    engine::LogCapture log;
    ContentPackageManager::Initialize("http://second/");
    EXPECT_TRUE(log.Contains("Has initialized.")) << log.Joined();
    EXPECT_EQ(ContentPackageManager::BaseURL(), "file:///first/Android/");

    // The manager's object survives a scene change.
    engine->SetSceneBuilder([](std::string_view, engine::Node&) { return true; });
    // The builder adds nothing and reports success, so this is a plain change to an empty scene.
    engine->LoadSceneNow("Other");
    EXPECT_NE(ContentPackageManager::Instance(), nullptr);
}

TEST_F(ContentPackageManagerTest, GetAssetAnswersEveryKindAndTypedFormsOnlyTheirKind) {
    LoadBgmPackage();
    ContentPackageManager::Initialize("file:///x/");
    std::optional<engine::RawAsset> clip = ContentPackageManager::GetAsset("ab_kuroha_bgm", "kuroha_bgm01");
    // A fatal check, because the next line dereferences the optional.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->kind, engine::AssetKind::AudioClip);
    EXPECT_EQ(ContentPackageManager::GetText("ab_kuroha_bgm", "RoomTable"), "roomId\n");
    // A template comes back as its JSON text; nothing is built from it here.
    EXPECT_EQ(ContentPackageManager::GetTemplate("ab_kuroha_bgm", "kuroha_room01"), "{\"name\": \"room01\"}");
    EXPECT_NE(ContentPackageManager::GetTexture("ab_kuroha_bgm", "kuroha_icon"), nullptr);
    EXPECT_NE(ContentPackageManager::GetAudioClip("ab_kuroha_bgm", "kuroha_bgm01"), nullptr);

    // Capturing starts after the successful lookups, so the lines counted at the end belong to the
    // misses alone.
    engine::LogCapture log;
    // Asking for the wrong kind, or for an asset the package lacks, is nothing without a word.
    EXPECT_FALSE(ContentPackageManager::GetText("ab_kuroha_bgm", "kuroha_bgm01"));
    EXPECT_EQ(ContentPackageManager::GetTexture("ab_kuroha_bgm", "RoomTable"), nullptr);
    // A loaded package that lacks the asset gives a silent miss, unlike a package that is not
    // loaded.
    EXPECT_FALSE(ContentPackageManager::GetAsset("ab_kuroha_bgm", "kuroha_bgm99"));
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
}

TEST_F(ContentPackageManagerTest, UnloadWithObjectsMakesGetAssetSayThePackageHasNotLoaded) {
    LoadBgmPackage();
    ContentPackageManager::Initialize("file:///x/");
    std::shared_ptr<engine::AudioClip> clip = ContentPackageManager::GetAudioClip("ab_kuroha_bgm", "kuroha_bgm01");
    ASSERT_NE(clip, nullptr);

    // With true, the objects taken out of the packages are released as well. The test still holds
    // the clip's shared_ptr, so the pointer stays valid while its content is gone; holders have to
    // ask IsReleased before using it.
    ContentPackageManager::Unload(true);
    EXPECT_TRUE(clip->IsReleased());
    engine::LogCapture log;
    // The manager is still there, so this miss is logged, in contrast to the lookup before
    // Initialize.
    EXPECT_FALSE(ContentPackageManager::GetAsset("ab_kuroha_bgm", "kuroha_bgm01"));
    EXPECT_TRUE(log.Contains("Could not load kuroha_bgm01. because ab_kuroha_bgm has not loaded.")) << log.Joined();
}

TEST_F(ContentPackageManagerTest, UnloadByNameKeepsTheObjectsTakenOut) {
    LoadBgmPackage();
    ContentPackageManager::Initialize("file:///x/");
    std::shared_ptr<engine::AudioClip> clip = ContentPackageManager::GetAudioClip("ab_kuroha_bgm", "kuroha_bgm01");
    // Unloading by name drops the package but leaves its objects usable for those who hold them.
    // The second name was never loaded, so the call also has to cope with a name it cannot find.
    ContentPackageManager::Unload(std::vector<std::string>{"ab_kuroha_bgm", "ab_not_loaded"});
    EXPECT_FALSE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_bgm"));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsReleased());
}

TEST_F(ContentPackageManagerTest, UnloadBeforeInitializeLeavesThePackagesLoaded) {
    LoadBgmPackage();
    // Both forms do nothing without a manager. The registry itself is asked afterwards, because
    // the manager's own queries would answer nothing in any case.
    ContentPackageManager::Unload(true);
    ContentPackageManager::Unload(std::vector<std::string>{"ab_kuroha_bgm"});
    EXPECT_TRUE(engine::GetPackageRegistry().IsLoaded("ab_kuroha_bgm"));
}

TEST_F(ContentPackageManagerTest, RegistryQueriesLogEachMissingPackage) {
    std::shared_ptr<engine::Package> bgm = LoadBgmPackage();
    ContentPackageManager::Initialize("file:///x/");
    // Compares pointers: the manager hands out the registry's own package, not a second one opened
    // from the same file.
    EXPECT_EQ(ContentPackageManager::GetPackage("ab_kuroha_bgm"), bgm);
    EXPECT_EQ(ContentPackageManager::GetAllLoadedPackageNames(), std::vector<std::string>{"ab_kuroha_bgm"});
    EXPECT_EQ(ContentPackageManager::GetAllLoadedPackages().size(), 1u);
    EXPECT_TRUE(ContentPackageManager::Contains("ab_kuroha_bgm", "kuroha_bgm01"));
    EXPECT_FALSE(ContentPackageManager::Contains("ab_kuroha_bgm", "kuroha_bgm99"));

    engine::LogCapture log;
    std::vector<std::shared_ptr<engine::Package>> found =
        ContentPackageManager::GetPackages({"ab_kuroha_text", "ab_kuroha_bgm", "ab_kuroha_room"});
    // Three names are asked for and one is loaded. The missing ones are left out instead of being
    // null, so positions in the answer do not match positions in the request.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], bgm);
    EXPECT_EQ(ContentPackageManager::GetPackage("ab_kuroha_item"), nullptr);
    EXPECT_FALSE(ContentPackageManager::Contains("ab_kuroha_text", "RoomTable"));
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.Lines()) lines.push_back(line.text);
    // The whole list is compared, so an extra line fails too. GetPackages logs text and room and
    // passes over bgm, GetPackage logs item, and Contains adds the last line in its own wording.
    EXPECT_EQ(lines, (std::vector<std::string>{"[ab_kuroha_text] has not loaded.", "[ab_kuroha_room] has not loaded.",
                                               "[ab_kuroha_item] has not loaded.",
                                               "Could not load RoomTable. because ab_kuroha_text has not loaded."}));
}

TEST_F(ContentPackageManagerTest, GetAssetAsyncHandsTheAssetInALaterFrameOnlyWhenTheKindFits) {
    LoadBgmPackage();
    ContentPackageManager::Initialize("file:///x/");
    std::optional<engine::RawAsset> clip;
    // Starts with a value, so finding it empty at the end proves that the handler ran and was
    // given nothing.
    std::optional<engine::RawAsset> wrongKind{engine::RawAsset{}};
    int calls = 0;
    ContentPackageManager::GetAssetAsync("ab_kuroha_bgm", "kuroha_bgm01", engine::AssetKind::AudioClip,
                                         [&](std::optional<engine::RawAsset> asset) { clip = std::move(asset), ++calls; });
    ContentPackageManager::GetAssetAsync("ab_kuroha_bgm", "kuroha_bgm01", engine::AssetKind::Texture,
                                         [&](std::optional<engine::RawAsset> asset) { wrongKind = std::move(asset), ++calls; });
    // For a loaded package the handler never runs inside the call, even when the kind will turn
    // out not to fit.
    EXPECT_EQ(calls, 0);
    engine->RunFrames(2);
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "kuroha_bgm01");
    EXPECT_FALSE(wrongKind);
}

TEST_F(ContentPackageManagerTest, GetAssetAsyncOfAPackageNotLoadedAnswersNothingAtOnce) {
    ContentPackageManager::Initialize("file:///x/");
    bool called = false;
    // No frame is stepped in this test, so the handler has to run before GetAssetAsync returns.
    // Callers must be ready for both timings: at once for a package that is not loaded, in a later
    // frame for one that is.
    ContentPackageManager::GetAssetAsync("ab_kuroha_text", "RoomTable", engine::AssetKind::Text,
                                         [&](std::optional<engine::RawAsset> asset) { called = !asset.has_value(); });
    EXPECT_TRUE(called);
}

TEST_F(ContentPackageManagerTest, GetAssetAsyncAfterTheUnloadOfItsPackageAnswersNothing) {
    LoadBgmPackage();
    ContentPackageManager::Initialize("file:///x/");
    int calls = 0;
    bool empty = false;
    ContentPackageManager::GetAssetAsync("ab_kuroha_bgm", "kuroha_bgm01", engine::AssetKind::AudioClip,
                                         [&](std::optional<engine::RawAsset> asset) { empty = !asset, ++calls; });
    // The unload falls between the request and the frame that would answer it. The handler must
    // still be called, exactly once, and without an asset that belonged to the unloaded package.
    ContentPackageManager::Unload(true);
    engine->RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(empty);
}

TEST_F(ContentPackageManagerTest, SetSubDirectoryBeforeInitializeIsRefused) {
    engine::LogCapture log;
    ContentPackageManager::SetSubDirectory("Android/");
    EXPECT_TRUE(log.Contains("Not initialized.")) << log.Joined();
    // The refused value is dropped, not remembered for later, which is why it is set again after
    // Initialize.
    EXPECT_EQ(ContentPackageManager::SubDirectory(), "");

    ContentPackageManager::Initialize("http://h/");
    ContentPackageManager::SetSubDirectory("Android/");
    // The address is base, sub directory and name joined as they stand, so both folder parts have
    // to end in "/". The cache name is the same without the base.
    EXPECT_EQ(ContentPackageManager::PackageAddressOf("ab_kuroha_text"), "http://h/Android/ab_kuroha_text");
    EXPECT_EQ(ContentPackageManager::CacheName("ab_kuroha_text"), "Android/ab_kuroha_text");
}

TEST_F(ContentPackageManagerTest, RemoteOperationsBeforeInitializeTellTheirHandlers) {
    engine::LogCapture log;
    std::vector<std::string> errors;
    // None of the four operations gets a frame here, so each has to call its handler before it
    // returns, or a caller waiting for the end would wait forever.
    ContentPackageManager::DownloadPackages({"ab_kuroha_text"}, true, false,
                                            [&](const DownloadProgress& p) { errors.push_back(p.error.value_or("")); });
    ContentPackageManager::LoadPackages("ab_kuroha_text", [&](const auto& packages, const std::optional<std::string>& error) {
        EXPECT_TRUE(packages.empty());
        errors.push_back(error.value_or(""));
    });
    auto sizeHandler = [&](std::uint64_t total, const std::optional<std::string>& error) {
        EXPECT_EQ(total, 0u);
        errors.push_back(error.value_or(""));
    };
    ContentPackageManager::GetDownloadFileSize({"ab_kuroha_text"}, sizeHandler);
    ContentPackageManager::CheckUpdateAndGetFileSize({"ab_kuroha_text"}, sizeHandler);
    // Comparing with exactly four entries also shows that each handler was called once.
    EXPECT_EQ(errors, std::vector<std::string>(4, "Not initialized."));
    // The two size operations log a line that carries the operation's name, besides handing over
    // the error.
    EXPECT_TRUE(log.Contains("ContentPackageManager: [GetDownloadFileSize] the manager has not been initialized")) << log.Joined();
    EXPECT_TRUE(log.Contains("ContentPackageManager: [CheckUpdateAndGetFileSize] the manager has not been initialized"));
}

}  // namespace
}  // namespace QX2
