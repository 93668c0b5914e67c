#include "platform/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesWithTheStandardAlphabetAndPadding) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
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

TEST(Base64, RejectsMalformedText) {
    const char* bad[] = {"Zg=", "Zg=a", "Z===", "Zm9v\n", "Zm 9", "Zg==Zg==", "*m9v", "=Zm9"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::Base64::Decode(text).has_value());
    }
}

}  // namespace
