/*
 * Pins the stored form of arrays and booleans that PrefsArrays keeps in a Prefs store. Table cases
 * write an array, compare the stored string with the Base64 of hand-written bytes, then read it
 * back, so writer and reader are held to the same layout. Integer arrays are type byte 1 followed
 * by four bytes per element, low byte first; boolean arrays are type byte 2, a four-byte count and
 * packed bits. The later tests cover single booleans, missing keys and damaged text, where reading
 * gives an empty array and a log line tells damage from absence.
 */
#include "platform/prefs_arrays.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base64.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace engine {
namespace {

// Uses the library's own encoder, so an error in Base64::Encode could cancel out in these
// comparisons. The test that spells out its finished text does not depend on this helper.
std::string Base64Of(std::vector<std::uint8_t> bytes) { return Base64::Encode(bytes); }

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(PrefsArraysTest, IntegerArraysTakeTheirExactByteForm) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> values;
        std::vector<std::uint8_t> bytes;
    };
    // The length is 1 + 4n bytes, so {3, 1} takes 9 and an empty array is the type byte alone.
    // Negative numbers are stored in two's complement: kMin is 0x80000000, which low byte first
    // becomes 00 00 00 80.
    const Case kCases[] = {
        {"empty", {}, {0x01}},
        {"three, one", {3, 1}, {0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
        {"minus one", {-1}, {0x01, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"extremes", {kMin, kMax}, {0x01, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"byte order", {0x04030201}, {0x01, 0x01, 0x02, 0x03, 0x04}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Prefs prefs;
        PrefsArrays::SetIntArray(prefs, "kurohaSGMK001", c.values);
        EXPECT_EQ(prefs.GetString("kurohaSGMK001"), Base64Of(c.bytes));
        EXPECT_EQ(PrefsArrays::GetIntArray(prefs, "kurohaSGMK001"), c.values);
    }
}

TEST(PrefsArraysTest, IntegerArrayThreeOneIsTheKnownText) {
    // The stored text other tools and earlier saves compare against, spelled out.
    std::vector<std::int32_t> values = {3, 1};
    // The 9 bytes split into 01 03 00, 00 00 01 and 00 00 00, which encode to AQMA, AAAB and AAAA.
    // Nine divides by three, so there is no padding.
    EXPECT_EQ(PrefsArrays::EncodeIntArray(values), "AQMAAAABAAAA");
}

TEST(PrefsArraysTest, BooleanArraysTakeTheirExactByteForm) {
    struct Case {
        const char* name;
        std::vector<bool> values;
        std::vector<std::uint8_t> bytes;
    };
    // Unlike an integer array, an empty boolean array still carries its count of zero. In "nine
    // mixed", elements 0, 2 and 3 give 1 + 4 + 8 = 0x0D and element 8 gives 0x01 in the next byte.
    // In "last of sixteen", element 15 is bit 7 of the second byte, 0x80.
    const Case kCases[] = {
        {"empty", {}, {0x02, 0x00, 0x00, 0x00, 0x00}},
        {"one true", {true}, {0x02, 0x01, 0x00, 0x00, 0x00, 0x01}},
        {"one false", {false}, {0x02, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {"eight true", std::vector<bool>(8, true), {0x02, 0x08, 0x00, 0x00, 0x00, 0xFF}},
        // Element i sits in bit i mod 8 of byte i div 8, lowest bit first; the ninth starts a new byte.
        {"nine mixed",
         {true, false, true, true, false, false, false, false, true},
         {0x02, 0x09, 0x00, 0x00, 0x00, 0x0D, 0x01}},
        {"last of sixteen", [] { std::vector<bool> v(16, false); v[15] = true; return v; }(),
         {0x02, 0x10, 0x00, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Prefs prefs;
        PrefsArrays::SetBoolArray(prefs, "kurohaSGMK002", c.values);
        EXPECT_EQ(prefs.GetString("kurohaSGMK002"), Base64Of(c.bytes));
        EXPECT_EQ(PrefsArrays::GetBoolArray(prefs, "kurohaSGMK002"), c.values);
    }
}

// Nonzero is not enough: 2 and -1 read as false, and so does the text "1", because the value must
// be held as an integer.
TEST(PrefsArraysTest, BooleanIsTrueOnlyForExactlyOne) {
    struct Case {
        const char* name;
        bool store;  // store something at all?
        bool asString;
        std::int32_t value;
        bool expected;
    };
    const Case kCases[] = {
        {"missing", false, false, 0, false},  {"one", true, false, 1, true},
        {"zero", true, false, 0, false},      {"two", true, false, 2, false},
        {"minus one", true, false, -1, false}, {"string one", true, true, 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Prefs prefs;
        // At most one of these two lines runs; when store is false neither does, and the key stays
        // missing.
        if (c.store && c.asString) prefs.SetString("SOUND", std::to_string(c.value));
        if (c.store && !c.asString) prefs.SetInt("SOUND", c.value);
        EXPECT_EQ(PrefsArrays::GetBool(prefs, "SOUND"), c.expected);
    }
}

TEST(PrefsArraysTest, SetBoolStoresTheIntegersOneAndZero) {
    Prefs prefs;
    PrefsArrays::SetBool(prefs, "kurohaCLR", true);
    EXPECT_TRUE(prefs.HoldsInt("kurohaCLR"));
    // The default of -1 is neither stored value, so a key that was not written cannot pass for
    // true or false.
    EXPECT_EQ(prefs.GetInt("kurohaCLR", -1), 1);
    PrefsArrays::SetBool(prefs, "kurohaCLR", false);
    EXPECT_EQ(prefs.GetInt("kurohaCLR", -1), 0);
}

// An absent key is an ordinary state, such as before a first save, so it must stay silent, unlike
// the malformed values in the next test.
TEST(PrefsArraysTest, MissingArrayKeysReadEmptyWithoutALogLine) {
    Prefs prefs;
    LogCapture log;
    EXPECT_TRUE(PrefsArrays::GetIntArray(prefs, "kurohaSGMK003").empty());
    EXPECT_TRUE(PrefsArrays::GetBoolArray(prefs, "kurohaSGMK003").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefsArraysTest, MalformedStoredArraysReadEmptyWithOneLogLine) {
    enum class Kind { IntArray, BoolArray };
    struct Case {
        const char* name;
        Kind kind;
        bool storeInt;
        std::string text;
        const char* logFragment;
    };
    // "AgAAAAA" lacks just the closing "=" of a valid empty boolean array, so padding is required.
    // A count of 9 needs two bytes of bits and a count of 1 needs one; both a shortage and a
    // surplus are refused. For the huge count, rounding up in 32 bits would wrap: 0xFFFFFFFF + 7
    // becomes 6, and 6 / 8 is 0 bytes, which would wrongly match the empty data.
    const Case kCases[] = {
        {"integer stored", Kind::IntArray, true, "", "holds an integer, not an integer array"},
        {"integer stored (bool array)", Kind::BoolArray, true, "", "holds an integer, not a boolean array"},
        {"bad Base64", Kind::IntArray, false, "@@@@", "not valid Base64"},
        {"unpadded Base64", Kind::BoolArray, false, "AgAAAAA", "not valid Base64"},
        {"empty text", Kind::IntArray, false, "", "no type byte"},
        {"boolean array read as integers", Kind::IntArray, false, Base64Of({0x02, 0x00, 0x00, 0x00, 0x00}),
         "type byte 2, expected 1"},
        {"integer array read as booleans", Kind::BoolArray, false, Base64Of({0x01, 0x03, 0x00, 0x00, 0x00}),
         "type byte 1, expected 2"},
        {"partial element", Kind::IntArray, false, Base64Of({0x01, 0x03, 0x00, 0x00}), "length 4 is not 1 + 4n"},
        {"no count", Kind::BoolArray, false, Base64Of({0x02, 0x01}), "no element count"},
        {"count above the bits", Kind::BoolArray, false, Base64Of({0x02, 0x09, 0x00, 0x00, 0x00, 0x0D}),
         "does not fit the count 9"},
        {"bits beyond the count", Kind::BoolArray, false, Base64Of({0x02, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00}),
         "does not fit the count 1"},
        // A count near 2^32 must be refused without allocating or wrapping around.
        {"huge count", Kind::BoolArray, false, Base64Of({0x02, 0xFF, 0xFF, 0xFF, 0xFF}), "does not fit the count"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Prefs prefs;
        if (c.storeInt) {
            prefs.SetInt("kurohaSGMK004", 5);
        } else {
            prefs.SetString("kurohaSGMK004", c.text);
        }
        // Capturing begins after the value is stored, so the single expected line can only come
        // from the read.
        LogCapture log;
        bool empty = c.kind == Kind::IntArray ? PrefsArrays::GetIntArray(prefs, "kurohaSGMK004").empty()
                                              : PrefsArrays::GetBoolArray(prefs, "kurohaSGMK004").empty();
        EXPECT_TRUE(empty);
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_TRUE(log.Contains("PrefsArrays: [kurohaSGMK004]")) << log.Joined();
        EXPECT_TRUE(log.Contains(c.logFragment)) << log.Joined();
        // The stored value is left as it was: reading never repairs or deletes.
        EXPECT_TRUE(prefs.HasKey("kurohaSGMK004"));
    }
}

}  // namespace
}  // namespace engine
