/*
 * Checks Base64 encoding and strict decoding against known pairs, round trips and damaged text.
 * Decode gives an empty optional for malformed input, so a failure is told apart from a valid
 * empty result. EncodeZeroPadded is held to the plain encoder: both must give the same text for
 * the same bytes followed by zeros.
 */
#include "platform/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Base64, EncodesWithTheStandardAlphabetAndPadding) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // One, two and three bytes cover both padding lengths and none. The last row reaches the end
    // of the alphabet: ff fe fd splits into 63, 63, 59, 61, which is "//79".
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(engine::Base64::Encode(std::string_view(c.plain)), c.encoded);
        auto decoded = engine::Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
}

TEST(Base64, ZeroPaddedEncodingEqualsTheEncodingOfTheZerosWrittenOut) {
    // Every place the written bytes can end in a group of three, and zeros that fill none, part
    // of one, or many groups.
    for (std::size_t written : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 299u, 300u, 301u}) {
        for (std::size_t zeros : {0u, 1u, 2u, 3u, 4u, 5u, 700u, 701u, 702u}) {
            SCOPED_TRACE(testing::Message() << written << " bytes then " << zeros << " zeros");
            std::vector<std::uint8_t> bytes(written);
            // Gives 241, 228, 215 and so on; the subtraction wraps and the cast keeps the low
            // eight bits.
            for (std::size_t i = 0; i < written; ++i) bytes[i] = static_cast<std::uint8_t>(0xF1 - i * 13);
            std::vector<std::uint8_t> whole = bytes;
            whole.resize(written + zeros, 0);
            // The second argument is the total length, not the number of zeros.
            EXPECT_EQ(engine::Base64::EncodeZeroPadded(bytes, written + zeros), engine::Base64::Encode(whole));
            const auto back = engine::Base64::Decode(engine::Base64::EncodeZeroPadded(bytes, written + zeros));
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, whole);
        }
    }
}

TEST(Base64, RejectsMalformedText) {
    // Covers wrong length, data after padding, too much padding, whitespace, padding in the
    // middle, a foreign character and leading padding.
    const char* bad[] = {"Zg=", "Zg=a", "Z===", "Zm9v\n", "Zm 9", "Zg==Zg==", "*m9v", "=Zm9"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::Base64::Decode(text).has_value());
    }
}

TEST(Base64, RejectsAStrayCharacterAnywhereInALongText) {
    std::string bytes;
    // 300 bytes fill 100 groups exactly, so the text has 400 characters and no padding of its own.
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
    const std::string text = engine::Base64::Encode(bytes);
    auto whole = engine::Base64::Decode(text);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(std::string(whole->begin(), whole->end()), bytes);
    // '\0' must not end the text early, '\x80' is negative where char is signed, and '-' belongs
    // to the URL-safe alphabet, not this one.
    for (char stray : {'=', '*', '\n', '\0', '\x80', '-'}) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            std::string damaged = text;
            damaged[at] = stray;
            // "=" in the very last place is padding that closes the text, not a stray.
            if (damaged == text || (stray == '=' && at + 1 == text.size())) continue;
            SCOPED_TRACE(testing::Message() << "character " << static_cast<int>(stray) << " at " << at);
            EXPECT_FALSE(engine::Base64::Decode(damaged).has_value());
        }
    }
}

}  // namespace
