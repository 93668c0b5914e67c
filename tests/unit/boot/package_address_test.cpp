/*
 * Checks the text helpers that build package addresses, vet package names and read numbers out of
 * manifests and headers. Most tests run a table of inputs against expected results. The parsers
 * answer nothing at all for malformed text instead of a partial or wrapped number, and callers can
 * tell that from a real zero. The one piece of shared state is the local clock override, which the
 * test that sets it also clears.
 */
#include "boot/package_address.h"
#include "platform/http_transfer.h"  // ParseContentLength

#include <gtest/gtest.h>

namespace QX2 {
namespace {

// Month, hour and second have one digit, so the expected stamp 20190821093005 also shows that each
// is padded to two.
const kuroha::LocalDateTime kMorning{2019, 8, 21, 9, 30, 5};

// The parts are joined as they stand. No slash is inserted, so the base and a folder that is not
// empty must bring their own; an empty folder adds nothing.
TEST(PackageAddressTest, PackageAndManifestAddressesJoinTheParts) {
    EXPECT_EQ(PackageAddress("http://127.0.0.1:8000/", "Android/", "ab_kuroha_text"),
              "http://127.0.0.1:8000/Android/ab_kuroha_text");
    EXPECT_EQ(PackageAddress("file:///opt/content/Android/", "", "ab_kuroha_bgm"), "file:///opt/content/Android/ab_kuroha_bgm");
    EXPECT_EQ(ManifestAddress("http://h/ab_kuroha_text"), "http://h/ab_kuroha_text.manifest");
}

TEST(PackageAddressTest, TimeStampJoinsWithQuestionMarkOrAmpersand) {
    struct Case {
        const char* address;
        const char* stamped;
    };
    // A question mark anywhere in the address selects the ampersand, even when it is the last
    // character, as the third case shows.
    const Case kCases[] = {
        {"http://h/ab_kuroha_text", "http://h/ab_kuroha_text?t=20190821093005"},
        // An address that already holds a query gets the stamp as one more parameter.
        {"http://h/get?name=ab_kuroha_text", "http://h/get?name=ab_kuroha_text&t=20190821093005"},
        {"http://h/x.manifest?", "http://h/x.manifest?&t=20190821093005"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(AddTimeStamp(c.address, kMorning), c.stamped);
    }
}

TEST(PackageAddressTest, TimeStampWithoutTimeReadsTheLocalClock) {
    kuroha::LocalClock::SetOverride(kuroha::LocalDateTime{2024, 1, 2, 3, 4, 5});
    EXPECT_EQ(AddTimeStamp("http://h/p"), "http://h/p?t=20240102030405");
    // No fixture resets the clock here, so a later test in the same process would otherwise still
    // see 2024.
    kuroha::LocalClock::SetOverride(std::nullopt);
}

TEST(PackageAddressTest, ManifestCrcIsTheNumberAfterTheFirstCrcLabel) {
    struct Case {
        const char* name;
        const char* manifest;
        // Optional, because a checksum of 0 is a valid value and must differ from none.
        std::optional<std::uint32_t> crc;
    };
    // The label includes the space after the colon, and the number must fill the rest of its line
    // apart from a carriage return. 4294967295 is the largest 32-bit value; one more gives no
    // result instead of wrapping to 0.
    const Case kCases[] = {
        {"usual manifest", "ManifestFileVersion: 0\nCRC: 2415011435\nHashes:\n  AssetFileHash:\n", 2415011435u},
        {"windows line ends", "ManifestFileVersion: 0\r\nCRC: 17\r\nHashes:\r\n", 17u},
        {"last line without line break", "CRC: 4294967295", 4294967295u},
        {"only the first label counts", "CRC: 1\nCRC: 2\n", 1u},
        {"zero", "CRC: 0\n", 0u},
        {"no label", "ManifestFileVersion: 0\nHashes:\n", std::nullopt},
        {"label without space", "CRC:12\n", std::nullopt},
        {"too large for 32 bits", "CRC: 4294967296\n", std::nullopt},
        {"negative", "CRC: -5\n", std::nullopt},
        {"text after the number", "CRC: 12abc\n", std::nullopt},
        {"empty value", "CRC: \n", std::nullopt},
        {"empty manifest", "", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseManifestCrc(c.manifest), c.crc);
    }
}

TEST(PackageAddressTest, ContentLengthIsAStrictUnsigned64BitNumber) {
    EXPECT_EQ(ParseContentLength("1234"), 1234u);
    // Spaces around the number are dropped, and this is the largest 64-bit value. The next line
    // adds one to it and must be refused.
    EXPECT_EQ(ParseContentLength(" 18446744073709551615 "), 18446744073709551615u);
    EXPECT_EQ(ParseContentLength("18446744073709551616"), std::nullopt);
    // The C library's unsigned conversions accept a minus sign and wrap, so the sign needs a check
    // of its own.
    EXPECT_EQ(ParseContentLength("-1"), std::nullopt);
    EXPECT_EQ(ParseContentLength("12 bytes"), std::nullopt);
    EXPECT_EQ(ParseContentLength(""), std::nullopt);
}

TEST(PackageAddressTest, OnlyNamesThatStayBelowAFolderAreSafe) {
    struct Case {
        const char* name;
        bool safe;
    };
    // The refused names have an empty segment (also from a leading, doubled or trailing slash), a
    // segment that is a single dot, a climb through two dots, or a backslash. A dot inside a
    // segment is accepted.
    const Case kCases[] = {
        {"ab_kuroha_text", true}, {"sounds/ab_kuroha_bgm", true}, {"a.b", true},
        {"", false},  {"/etc/passwd", false}, {"../escape", false}, {"a/../../b", false}, {"a//b", false},
        {".", false}, {"a/", false},          {"a\\b", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafePackageName(c.name), c.safe);
    }
    // The explicit length keeps the zero byte and the b in the view; built from the bare literal,
    // it would end after the a and test nothing.
    EXPECT_FALSE(IsSafePackageName(std::string_view("a\0b", 3)));
}

TEST(PackageAddressTest, FileNameIsTheLastSegment) {
    EXPECT_EQ(PackageFileName("ab_kuroha_text"), "ab_kuroha_text");
    EXPECT_EQ(PackageFileName("sounds/ab_kuroha_bgm"), "ab_kuroha_bgm");
}

}  // namespace
}  // namespace QX2
