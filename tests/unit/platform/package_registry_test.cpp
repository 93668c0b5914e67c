/*
 * Loads zip files as named packages and reads text, templates, textures and audio back out of
 * them. Each test writes its archives into a temporary folder, loads them through a registry and
 * asks the returned package for assets by name. Lookups come in pairs: Find stays quiet when there
 * is nothing to give, while Get also logs the reason, so many tests compare the captured log word
 * for word. A package stops serving assets once it is unloaded, but objects already taken out of
 * it may live on, depending on the flag given to Unload.
 */
#include "platform/package_registry.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/package.h"
#include "platform/texture.h"
#include "unit/platform/zip_writer_test_util.h"

namespace engine {
namespace {

using test_util::Bytes;

// Gives each test a fresh folder and an empty registry. The folder is declared first and so is
// destroyed last, after the registry that reads files in it.
class PackageRegistryTest : public ::testing::Test {
protected:
    // Writes a zip of the given entries as a package file named like the package (no extension,
    // as the shipped ones are) and answers its path.
    std::string WritePackage(const std::string& fileName, const test_util::ZipWriter& zip) {
        std::string path = folder.File("Android/" + fileName);
        EXPECT_TRUE(test_util::WriteBytes(path, zip.Finish()));
        return path;
    }

    // A package with one asset of every kind, some in folders.
    std::string WriteSamplePackage(const std::string& fileName) {
        test_util::ZipWriter zip;
        // The extension decides the kind: tsv and txt are text, json is a template, png a texture,
        // ogg and wav audio.
        zip.Add("RoomTable.tsv", "roomId\troomNameJP\nbg_game001\t部屋\n");
        // Starts with a UTF-8 byte-order mark, which text lookups strip and raw lookups keep.
        zip.Add("notes/Tutorial.txt", "\xEF\xBB\xBFhello");
        zip.Add("sprites/kuroha_item01.png", test_util::MakePng(4, 3));
        zip.Add("kuroha_room01.json", "{\"name\": \"room01\"}");
        zip.Add("bgm/kuroha_bgm01.ogg", "OggS fake");
        zip.Add("se/se_button1.wav", "RIFF fake");
        return WritePackage(fileName, zip);
    }

    test_util::TempFolder folder;
    PackageRegistry registry;
};

TEST(PackageNameTest, NameIsTheFileNameWithoutZip) {
    struct Case {
        const char* path;
        const char* name;
    };
    // Just a final .zip is cut, in upper or lower case. Other dots stay, a name made of nothing
    // but .zip is kept whole, and a path that ends in a slash has no name.
    const Case kCases[] = {
        {"content/Android/ab_kuroha_text", "ab_kuroha_text"},
        {"ab_kuroha_bgm", "ab_kuroha_bgm"},
        {"/tmp/pack/ab_kuroha_room.zip", "ab_kuroha_room"},
        {"ab_kuroha_room.ZIP", "ab_kuroha_room"},
        {"dotted.name", "dotted.name"},
        {".zip", ".zip"},
        {"folder/", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PackageNameFromPath(c.path), c.name);
    }
}

TEST_F(PackageRegistryTest, LoadedPackageServesEveryKindOfAsset) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_text"));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Name(), "ab_kuroha_text");
    EXPECT_TRUE(package->IsLoaded());
    // The registry hands out the same object that loading returned, not a second package over the
    // same file.
    EXPECT_EQ(registry.FindPackage("ab_kuroha_text"), package);
    // Names carry neither folder nor extension and come in byte order, which puts capitals before
    // small letters.
    EXPECT_EQ(package->AssetNames(), (std::vector<std::string>{"RoomTable", "Tutorial", "kuroha_bgm01", "kuroha_item01",
                                                                "kuroha_room01", "se_button1"}));

    EXPECT_EQ(package->GetText("RoomTable"), "roomId\troomNameJP\nbg_game001\t部屋\n");
    EXPECT_EQ(package->GetText("Tutorial"), "hello");  // byte-order mark dropped
    EXPECT_EQ(package->GetTemplate("kuroha_room01"), "{\"name\": \"room01\"}");

    std::shared_ptr<Texture> texture = package->GetTexture("kuroha_item01");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "kuroha_item01");
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 3);
    // The encoded form is the file's bytes unchanged; width and height are known without decoding
    // the pixels.
    EXPECT_EQ(std::vector<std::uint8_t>(texture->EncodedBytes().begin(), texture->EncodedBytes().end()),
              test_util::MakePng(4, 3));

    // The data behind this name is no real audio stream, so a clip can be made without its content
    // being decoded first.
    std::shared_ptr<AudioClip> music = package->GetAudioClip("kuroha_bgm01");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Name(), "kuroha_bgm01");
    EXPECT_EQ(music->Format(), AudioFormat::Ogg);
    EXPECT_EQ(std::vector<std::uint8_t>(music->EncodedBytes().begin(), music->EncodedBytes().end()), Bytes("OggS fake"));
    EXPECT_EQ(package->GetAudioClip("se_button1")->Format(), AudioFormat::Wav);

    std::optional<RawAsset> raw = package->GetAsset("Tutorial");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->kind, AssetKind::Text);
    EXPECT_EQ(raw->bytes, Bytes("\xEF\xBB\xBFhello"));  // the raw form keeps every byte
    EXPECT_EQ(package->FindAssetKind("kuroha_room01"), AssetKind::Template);
}

TEST_F(PackageRegistryTest, ZipExtensionIsDroppedFromTheName) {
    ASSERT_NE(registry.LoadFromFile(WriteSamplePackage("ab_kuroha_item.zip")), nullptr);
    EXPECT_EQ(registry.LoadedPackageNames(), (std::vector<std::string>{"ab_kuroha_item"}));
}

TEST_F(PackageRegistryTest, AssetNamesMatchExactly) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_text"));
    ASSERT_NE(package, nullptr);
    // Created after loading, so that it catches nothing but what the lookups say.
    LogCapture log;
    EXPECT_FALSE(package->HasAsset("roomtable"));
    // The extension is not part of an asset's name, so the file name as stored in the archive
    // finds nothing.
    EXPECT_FALSE(package->HasAsset("RoomTable.tsv"));
    EXPECT_FALSE(package->FindText("roomtable").has_value());
    EXPECT_EQ(package->FindTexture("Kuroha_item01"), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "Find answers nothing without a word";
}

TEST_F(PackageRegistryTest, GetLogsWhatFindKeepsQuiet) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_text"));
    ASSERT_NE(package, nullptr);
    LogCapture log;
    EXPECT_EQ(package->GetTexture("missing"), nullptr);
    EXPECT_EQ(log.Joined(), "Package: [ab_kuroha_text] has no asset missing\n");
    log.Clear();
    // An asset of another kind answers null just like a missing one, but the log names the kind it
    // really has.
    EXPECT_EQ(package->GetTexture("RoomTable"), nullptr);
    EXPECT_EQ(log.Joined(), "Package: [ab_kuroha_text] RoomTable is a text, not a texture\n");
    log.Clear();
    EXPECT_FALSE(package->GetText("kuroha_item01").has_value());
    EXPECT_EQ(log.Joined(), "Package: [ab_kuroha_text] kuroha_item01 is a texture, not a text\n");
    log.Clear();
    // Find stays quiet in both cases, wrong kind and missing name.
    EXPECT_EQ(package->FindAudioClip("RoomTable"), nullptr);
    EXPECT_FALSE(package->FindAsset("missing").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PackageRegistryTest, BrokenPackageFilesLoadAsNothingWithOneLogLine) {
    std::vector<std::uint8_t> valid;
    {
        test_util::ZipWriter zip;
        zip.Add("a.txt", std::string(400, 'a'));
        zip.Add("b.png", test_util::MakePng(2, 2));
        valid = zip.Finish();
    }
    struct Case {
        const char* name;
        const char* fileName;
        std::vector<std::uint8_t> content;
        const char* reason;
    };
    // The first two cases still begin like a zip but lose its end, where the directory of entries
    // sits: one loses half the bytes, the other the last 10 of a 22-byte end record. They are
    // reported differently from content that never looked like a zip and from a file of zero
    // bytes.
    const Case kCases[] = {
        {"truncated", "ab_truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + valid.size() / 2),
         "not a readable zip archive"},
        {"cut before the end record", "ab_cut", std::vector<std::uint8_t>(valid.begin(), valid.end() - 10),
         "not a readable zip archive"},
        {"not a zip", "ab_text", Bytes("roomId\troomNameJP\n"), "not a zip archive"},
        {"empty", "ab_empty", {}, "empty file"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.File(c.fileName);
        ASSERT_TRUE(test_util::WriteBytes(path, c.content));
        LogCapture log;
        EXPECT_EQ(registry.LoadFromFile(path), nullptr);
        // Exactly one line: a failed load is reported once, with its path and reason, and no other
        // layer adds its own message.
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_TRUE(log.Contains("Package: [" + path + "] could not be loaded: " + c.reason)) << log.Joined();
        // The registry is shared by all the cases, so an entry left behind by one failure would
        // show up here.
        EXPECT_TRUE(registry.LoadedPackageNames().empty());
    }
}

TEST_F(PackageRegistryTest, MissingFileOrFolderLoadsAsNothing) {
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    // The second path is the temporary folder itself: it exists, so the reason has to differ from
    // that of a missing file.
    const Case kCases[] = {
        {"missing", folder.Path() + "/Android/ab_none", "no such file"},
        {"folder", folder.Path(), "not a file"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(registry.LoadFromFile(c.path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_TRUE(log.Contains("Package: [" + c.path + "] could not be loaded: " + c.reason)) << log.Joined();
    }
}

TEST_F(PackageRegistryTest, ZipWithoutFilesIsAnEmptyPackage) {
    // A writer with no entries still produces a valid archive, so this loads, unlike the zero-byte
    // file that is refused.
    std::shared_ptr<Package> package = registry.LoadFromFile(WritePackage("ab_nothing", test_util::ZipWriter{}));
    ASSERT_NE(package, nullptr);
    EXPECT_TRUE(package->AssetNames().empty());
}

TEST_F(PackageRegistryTest, SecondPackageOfTheSameNameIsRefused) {
    std::shared_ptr<Package> first = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_text"));
    ASSERT_NE(first, nullptr);
    // Another file of the same name in another folder, and the same file again.
    test_util::ZipWriter other;
    other.Add("Other.txt", "other");
    // Same file name in a different folder, so the package name clashes although the path and the
    // content differ.
    std::string otherPath = folder.File("elsewhere/ab_kuroha_text");
    ASSERT_TRUE(test_util::WriteBytes(otherPath, other.Finish()));
    // The name is the key, not the path. Loading the very file that is already open is refused too
    // and does not return the existing package; FindPackage is the way to get that.
    for (const std::string& path : {otherPath, first->FilePath()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(registry.LoadFromFile(path), nullptr);
        EXPECT_EQ(log.Joined(), "Package: [" + path +
                                    "] could not be loaded: another package named ab_kuroha_text is already loaded\n");
    }
    EXPECT_EQ(registry.LoadedPackageNames(), (std::vector<std::string>{"ab_kuroha_text"}));
    // The refused loads must leave the first package and its open archive untouched.
    EXPECT_TRUE(first->HasAsset("RoomTable"));
    EXPECT_EQ(first->GetText("RoomTable").has_value(), true);
}

TEST_F(PackageRegistryTest, FirstOfTwoSameNamedFilesWins) {
    test_util::ZipWriter zip;
    // Stored with b ahead of a, so that storage order and path order give different winners.
    zip.Add("b/kuroha_dup.txt", "from b");
    zip.Add("a/kuroha_dup.txt", "from a");
    // The clash goes by name across kinds as well: kuroha_mixed.png sorts before kuroha_mixed.txt,
    // so the name belongs to the texture and the text cannot be reached by it.
    zip.Add("kuroha_mixed.png", test_util::MakePng(1, 1));
    zip.Add("kuroha_mixed.txt", "text twin");
    // Set up before loading, because clashes are reported while the archive is being indexed and
    // not on lookup.
    LogCapture log;
    std::shared_ptr<Package> package = registry.LoadFromFile(WritePackage("ab_dups", zip));
    ASSERT_NE(package, nullptr);
    // "First" is byte order of the paths inside the archive, whatever order they were stored in.
    EXPECT_EQ(package->GetText("kuroha_dup"), "from a");
    EXPECT_EQ(package->FindAssetKind("kuroha_mixed"), AssetKind::Texture);
    EXPECT_TRUE(log.Contains("Package: [ab_dups] two files are named kuroha_dup (a/kuroha_dup.txt, b/kuroha_dup.txt); "
                             "using a/kuroha_dup.txt"))
        << log.Joined();
    EXPECT_TRUE(log.Contains("two files are named kuroha_mixed (kuroha_mixed.png, kuroha_mixed.txt)")) << log.Joined();
    // One line for each clashing name, not one for each file.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PackageRegistryTest, FilesOfUnknownKindAreSkippedWithALogLine) {
    test_util::ZipWriter zip;
    zip.Add("kuroha_photo.jpg", "jpeg");
    zip.Add("README", "no extension");
    zip.Add("kuroha_ok.txt", "ok");
    LogCapture log;
    std::shared_ptr<Package> package = registry.LoadFromFile(WritePackage("ab_mixed", zip));
    ASSERT_NE(package, nullptr);
    // Files of unknown kind cost just themselves: the load succeeds and the known file is served.
    EXPECT_EQ(package->AssetNames(), (std::vector<std::string>{"kuroha_ok"}));
    EXPECT_TRUE(log.Contains("Package: [ab_mixed] skipped kuroha_photo.jpg (unknown kind of file)")) << log.Joined();
    EXPECT_TRUE(log.Contains("Package: [ab_mixed] skipped README (unknown kind of file)")) << log.Joined();
}

TEST_F(PackageRegistryTest, TexturesAreMadeOncePerPackage) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_sprite"));
    ASSERT_NE(package, nullptr);
    std::shared_ptr<Texture> first = package->GetTexture("kuroha_item01");
    // Get and Find share one cache, so both return the same object while it is kept.
    EXPECT_EQ(package->FindTexture("kuroha_item01"), first);
    EXPECT_EQ(package->GetAudioClip("kuroha_bgm01"), package->GetAudioClip("kuroha_bgm01"));
}

TEST_F(PackageRegistryTest, UnusedObjectsAreForgottenAndUsedOnesKept) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_sprite"));
    ASSERT_NE(package, nullptr);
    std::shared_ptr<Texture> held = package->GetTexture("kuroha_item01");
    // A weak pointer leaves the package's own reference as the last one, which makes the clip
    // count as unused; the texture above is held by the test and so counts as used.
    std::weak_ptr<AudioClip> dropped = package->GetAudioClip("kuroha_bgm01");
    registry.UnloadUnusedObjects();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(package->GetTexture("kuroha_item01"), held);
    // Forgetting an object does not remove the asset: the package is still loaded and makes a new
    // clip from its archive.
    EXPECT_NE(package->GetAudioClip("kuroha_bgm01"), nullptr);
}

TEST_F(PackageRegistryTest, BrokenPngHeaderGivesNoTexture) {
    std::vector<std::uint8_t> badCrc = test_util::MakePng(8, 8);
    // The offset is 8 signature bytes + 4 length + 4 type + 13 header data = 29. Flipping all the
    // bits guarantees that the stored checksum changes.
    badCrc[29] ^= 0xFF;  // first byte of the IHDR CRC
    test_util::ZipWriter zip;
    zip.Add("kuroha_badcrc.png", badCrc);
    zip.Add("kuroha_notpng.png", "plain text with a png name");
    std::shared_ptr<Package> package = registry.LoadFromFile(WritePackage("ab_broken", zip));
    // The package itself loads, because the PNG header is checked when the texture is asked for
    // and not when the archive is indexed.
    ASSERT_NE(package, nullptr);
    for (const char* name : {"kuroha_badcrc", "kuroha_notpng"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(package->GetTexture(name), nullptr);
        // The message comes from the texture and names the asset, not the package.
        EXPECT_EQ(log.Joined(), std::string("Texture: [") + name + "] not a PNG with a valid header; not loaded\n");
        // The raw bytes are still there for whoever wants to look at them.
        EXPECT_TRUE(package->FindAsset(name).has_value());
    }
}

// A damaged entry inside an otherwise whole archive: the package is refused rather than served
// with silent holes in it.
TEST_F(PackageRegistryTest, ArchiveWithADamagedEntryLoadsAsNothing) {
    test_util::ZipWriter zip;
    zip.Add("kuroha_good.txt", "good");
    zip.Add("kuroha_bad.txt", "bad");
    // The damage below is done to this copy; the writer is asked again later for the intact bytes.
    std::vector<std::uint8_t> bytes = zip.Finish();
    // The second local header starts after the first entry: 30 header bytes + name + data.
    std::size_t second = 30 + std::string("kuroha_good.txt").size() + 4;
    // Here 30 + 15 + 4 = 49. The sum holds while the writer stores data uncompressed and adds no
    // extra header fields; this check stops the test if that changes, before a wrong byte is
    // overwritten.
    ASSERT_EQ(bytes[second], 'P');
    // Breaks the signature of the second entry's local header. The directory at the end of the
    // archive stays whole, so the entry is still listed and the damage shows just when its own
    // header is read.
    bytes[second] = 'X';
    std::string path = folder.File("Android/ab_damaged");
    ASSERT_TRUE(test_util::WriteBytes(path, bytes));

    LogCapture log;
    EXPECT_EQ(registry.LoadFromFile(path), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains("Package: [" + path + "] could not be loaded: damaged zip archive")) << log.Joined();
    EXPECT_FALSE(registry.IsLoaded("ab_damaged"));

    // The damaged file let go of its mount: a repaired file of the same name loads.
    ASSERT_TRUE(test_util::WriteBytes(path, zip.Finish()));
    std::shared_ptr<Package> repaired = registry.LoadFromFile(path);
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->GetText("kuroha_bad"), "bad");
}

TEST_F(PackageRegistryTest, UnloadWithObjectsReleasesWhatWasTakenOut) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_bgm"));
    ASSERT_NE(package, nullptr);
    std::shared_ptr<Texture> texture = package->GetTexture("kuroha_item01");
    std::shared_ptr<AudioClip> clip = package->GetAudioClip("kuroha_bgm01");

    // With true, objects already handed out are released as well, even though the test still holds
    // them.
    EXPECT_TRUE(registry.Unload("ab_kuroha_bgm", true));
    EXPECT_EQ(registry.FindPackage("ab_kuroha_bgm"), nullptr);
    // The shared pointer keeps the package object alive after unloading, but it no longer counts
    // as loaded and serves nothing.
    EXPECT_FALSE(package->IsLoaded());
    EXPECT_TRUE(texture->IsReleased());
    EXPECT_TRUE(texture->EncodedBytes().empty());
    EXPECT_EQ(texture->Pixels(), nullptr);
    EXPECT_TRUE(clip->IsReleased());
    EXPECT_TRUE(clip->EncodedBytes().empty());

    // Someone still holding the package gets nothing from it, and Get says why.
    LogCapture log;
    // Asking whether an asset exists is quiet even on an unloaded package, so the log below holds
    // the line from GetText alone.
    EXPECT_FALSE(package->HasAsset("RoomTable"));
    EXPECT_FALSE(package->GetText("RoomTable").has_value());
    EXPECT_EQ(log.Joined(), "Package: [ab_kuroha_bgm] has been unloaded; no RoomTable\n");
}

TEST_F(PackageRegistryTest, UnloadKeepingObjectsLeavesThemUsable) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_bgm"));
    ASSERT_NE(package, nullptr);
    std::shared_ptr<Texture> texture = package->GetTexture("kuroha_item01");
    std::shared_ptr<AudioClip> clip = package->GetAudioClip("kuroha_bgm01");

    // With false, objects already taken out keep their encoded bytes and stay usable without the
    // archive.
    EXPECT_TRUE(registry.Unload("ab_kuroha_bgm", false));
    EXPECT_FALSE(package->IsLoaded());
    EXPECT_FALSE(texture->IsReleased());
    EXPECT_EQ(texture->EncodedBytes().size(), test_util::MakePng(4, 3).size());
    EXPECT_FALSE(clip->IsReleased());
    // The nine characters of "OggS fake".
    EXPECT_EQ(clip->EncodedBytes().size(), 9u);
}

TEST_F(PackageRegistryTest, UnloadAllHonoursTheObjectsFlag) {
    // Both passes use the same names in one registry, so the second would fail to load if
    // UnloadAll had left a name taken.
    for (bool releaseObjects : {true, false}) {
        SCOPED_TRACE(releaseObjects ? "releasing objects" : "keeping objects");
        ASSERT_NE(registry.LoadFromFile(WriteSamplePackage("ab_kuroha_text")), nullptr);
        ASSERT_NE(registry.LoadFromFile(WriteSamplePackage("ab_kuroha_sprite")), nullptr);
        // Names come in load order, not sorted: the text package was loaded first although sprite
        // comes earlier in the alphabet.
        EXPECT_EQ(registry.LoadedPackageNames(), (std::vector<std::string>{"ab_kuroha_text", "ab_kuroha_sprite"}));
        std::shared_ptr<Texture> texture = registry.FindPackage("ab_kuroha_sprite")->GetTexture("kuroha_item01");

        registry.UnloadAll(releaseObjects);
        EXPECT_TRUE(registry.LoadedPackages().empty());
        EXPECT_EQ(texture->IsReleased(), releaseObjects);
    }
}

TEST_F(PackageRegistryTest, UnloadingAnUnknownNameAnswersFalseQuietly) {
    LogCapture log;
    // Unlike a failed load, unloading a name that is not there is an ordinary answer and is not
    // logged.
    EXPECT_FALSE(registry.Unload("ab_kuroha_text", true));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PackageRegistryTest, UnloadedPackageCanBeLoadedAgain) {
    // One file serves all three rounds. Each unload has to free both the name and the archive, or
    // the next load would be refused as a duplicate.
    std::string path = WriteSamplePackage("ab_kuroha_room");
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        std::shared_ptr<Package> package = registry.LoadFromFile(path);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->GetTemplate("kuroha_room01"), "{\"name\": \"room01\"}");
        EXPECT_TRUE(registry.Unload("ab_kuroha_room", true));
    }
}

// Two registries over one file (a test beside the process-wide registry, say) must not pull the
// archive out from under each other.
TEST_F(PackageRegistryTest, TwoRegistriesShareOneArchiveSafely) {
    std::string path = WriteSamplePackage("ab_kuroha_text");
    PackageRegistry other;
    std::shared_ptr<Package> mine = registry.LoadFromFile(path);
    std::shared_ptr<Package> theirs = other.LoadFromFile(path);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(other.Unload("ab_kuroha_text", true));
    // Read after the other registry has unloaded the same file, so this fails if that unload
    // closed the archive for both.
    EXPECT_EQ(mine->GetText("Tutorial"), "hello");
}

TEST_F(PackageRegistryTest, GetPackageLogsAMissingName) {
    LogCapture log;
    // Looking up a package follows the same rule as looking up an asset: Find is quiet, Get logs.
    EXPECT_EQ(registry.FindPackage("ab_kuroha_spare"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(registry.GetPackage("ab_kuroha_spare"), nullptr);
    EXPECT_EQ(log.Joined(), "Package: [ab_kuroha_spare] is not loaded\n");
}

TEST_F(PackageRegistryTest, TexturesDecodeLazilyThroughTheInstalledDecoder) {
    std::shared_ptr<Package> package = registry.LoadFromFile(WriteSamplePackage("ab_kuroha_sprite"));
    ASSERT_NE(package, nullptr);
    std::shared_ptr<Texture> texture = package->GetTexture("kuroha_item01");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->HasDecodedPixels());
    EXPECT_EQ(texture->Pixels(), nullptr);  // no decoder installed

    // Static, so that the decoder below can count without capturing anything, and set back to zero
    // so that a repeated run in one process starts fresh.
    static int decodes = 0;
    decodes = 0;
    SetTextureDecoder([](std::span<const std::uint8_t>) -> std::optional<TexturePixels> {
        ++decodes;
        // Four bytes for each of the 4 * 3 pixels, 48 in all, matching the size checked at the
        // end.
        return TexturePixels{4, 3, std::vector<std::uint8_t>(4 * 3 * 4, 7)};
    });
    // The null answer from before was not remembered: once a decoder is installed, the same
    // texture decodes. The second call must return the stored result without decoding again.
    const TexturePixels* pixels = texture->Pixels();
    const TexturePixels* again = texture->Pixels();
    // The decoder is shared by the whole process. It is removed before the assertion, which would
    // leave the function on failure and keep the decoder installed for later tests.
    SetTextureDecoder(nullptr);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels, again);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(pixels->rgba.size(), 48u);
}

}  // namespace
}  // namespace engine
