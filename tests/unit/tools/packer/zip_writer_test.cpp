/*
 * Builds archives in memory with BuildZip and checks them from two sides. One test writes the
 * archive to a temporary folder and loads it through the engine's PackageRegistry, so writer and
 * reader must agree on the format. The others look at the returned bytes or at the error text
 * directly. Crc32 is checked first against known values.
 */
#include "packer/zip_writer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "packer/crc32.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/texture.h"
#include "unit/platform/zip_writer_test_util.h"

namespace kuroha::packer {
namespace {

// Built from iterators, not from a C string, so zero bytes in the data are kept.
std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(Crc32Test, MatchesTheStandardCheckValues) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    // One zero byte must not give the same sum as no bytes. The string is built with a length
    // because a literal holding just a zero byte would convert to an empty string.
    EXPECT_EQ(Crc32(std::string(1, '\0')), 0xD202EF8Du);
}

// What the game reads back through its own package loader must be exactly what went in,
// whatever the kind, an empty table and bytes that are not text included.
TEST(ZipWriterTest, ArchiveReadsBackThroughThePackageLoader) {
    const std::string png = AsString(test_util::MakePng(3, 2));
    // The length is given because the data starts with a zero byte; without it the string would
    // end there and be empty.
    const std::string binary("\0\xFF\x01OggS\r\n", 8);
    engine::Result<std::string> zip = BuildZip({{"rooms.tsv", "bg_game01_01\t\t\t\t\t部屋\tRoom\n"},
                                                {"hints.tsv", ""},
                                                {"kuroha_bt_left.png", png},
                                                {"kuroha_bgm_main.ogg", binary},
                                                {"bg_game01_01.json", "{\"name\": \"bg_game01_01\"}"}});
    // The result may be dereferenced only after this assertion; a failed build would have no
    // archive in it.
    ASSERT_TRUE(zip) << zip.ErrorText();
    test_util::TempFolder folder;
    const std::string path = folder.File("Android/ab_kuroha_test");
    ASSERT_TRUE(test_util::WriteBytes(path, test_util::Bytes(*zip)));

    engine::PackageRegistry registry;
    std::shared_ptr<engine::Package> package = registry.LoadFromFile(path);
    ASSERT_TRUE(package);
    // The package is named after the last part of its path, without the folder.
    EXPECT_EQ(package->Name(), "ab_kuroha_test");
    // Names come back sorted and without their extensions, although the entries were handed over
    // in another order.
    EXPECT_EQ(package->AssetNames(),
              (std::vector<std::string>{"bg_game01_01", "hints", "kuroha_bgm_main", "kuroha_bt_left", "rooms"}));
    EXPECT_EQ(package->FindText("rooms"), "bg_game01_01\t\t\t\t\t部屋\tRoom\n");
    EXPECT_EQ(package->FindText("hints"), "");
    EXPECT_EQ(package->FindTemplate("bg_game01_01"), "{\"name\": \"bg_game01_01\"}");
    auto music = package->FindAsset("kuroha_bgm_main");
    ASSERT_TRUE(music);
    EXPECT_EQ(AsString(music->bytes), binary);
    auto texture = package->FindTexture("kuroha_bt_left");
    ASSERT_TRUE(texture);
    // The width is the 3 given to MakePng, so the picture was really read and not just stored
    // under its name.
    EXPECT_EQ(texture->Width(), 3);
    registry.UnloadAll(true);
}

// Rebuilding from the same sources must give the same bytes, so the order files are handed over
// in may not matter.
TEST(ZipWriterTest, SameEntriesInAnyOrderGiveTheSameBytes) {
    engine::Result<std::string> first = BuildZip({{"b.tsv", "2\n"}, {"a.tsv", "1\n"}, {"c.json", "{}"}});
    engine::Result<std::string> second = BuildZip({{"c.json", "{}"}, {"a.tsv", "1\n"}, {"b.tsv", "2\n"}});
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
    // Entry a.tsv was handed over second but has to stand before b.tsv. The first hit for a name
    // is in that entry's own header, since ZIP puts its central directory after the entries.
    EXPECT_LT(first->find("a.tsv"), first->find("b.tsv"));
}

TEST(ZipWriterTest, RefusesNamesThatCannotStandInAnArchive) {
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        const char* error;
    };
    // Two cases may share a message: a leading slash and a trailing slash are both reported as not
    // a plain file path. The repeated name is refused even though the two contents differ, so
    // neither silently replaces the other.
    const Case cases[] = {
        {"empty name", {{"", "x"}}, "an entry has an empty name"},
        {"absolute", {{"/etc/x.tsv", "x"}}, "entry \"/etc/x.tsv\" is not a plain file path"},
        {"folder", {{"sprites/", ""}}, "entry \"sprites/\" is not a plain file path"},
        {"parent step", {{"a/../b.tsv", "x"}}, "entry \"a/../b.tsv\" has an empty, \".\" or \"..\" step"},
        {"backslash", {{"a\\b.tsv", "x"}}, "entry \"a\\b.tsv\" holds a backslash"},
        {"twice", {{"a.tsv", "1"}, {"a.tsv", "2"}}, "entry \"a.tsv\" is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<std::string> zip = BuildZip(c.entries);
        ASSERT_FALSE(zip);
        EXPECT_EQ(zip.ErrorText(), c.error);
    }
}

// An archive with no entries is still a valid one (22 bytes of end record).
TEST(ZipWriterTest, EmptyArchiveIsJustTheEndRecord) {
    engine::Result<std::string> zip = BuildZip({});
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->size(), 22u);
    // These four bytes are the ZIP signature of the end of central directory record, so nothing
    // comes before it.
    EXPECT_EQ(zip->substr(0, 4), std::string("PK\x05\x06"));
}

}  // namespace
}  // namespace kuroha::packer
