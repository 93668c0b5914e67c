/*
 * Checks how the device's language, model, system and version strings are resolved: from defaults,
 * from values set by hand, from locale names and from the process environment. The setters of
 * Device write state shared by the whole process, so the fixture clears it after each of its
 * tests. The environment table uses real variables, which a scoped object swaps in and restores
 * around each row.
 */
#include "platform/device.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/version.h"

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Runs even when an expectation in the body failed, so a language set by one test can't reach
    // the next.
    void TearDown() override { Device::ResetOverrides(); }
};

TEST_F(DeviceTest, DefaultsNeedNoSetUp) {
    EXPECT_EQ(Device::LanguageName(), "English");
    EXPECT_EQ(Device::AppVersion(), kuroha::platform::kAppVersion);
    // The comparison above would also pass if both sides were empty, so emptiness is ruled out
    // separately.
    EXPECT_FALSE(Device::AppVersion().empty());
    EXPECT_FALSE(Device::Model().empty());
    EXPECT_FALSE(Device::OsDescription().empty());
}

TEST_F(DeviceTest, SetValuesWinUntilReset) {
    Device::SetLanguageName("Japanese");
    Device::SetModel("Pixel 3");
    Device::SetOsDescription("Android OS 10 / API-29");
    Device::SetAppVersion("9.9.9");
    EXPECT_EQ(Device::LanguageName(), "Japanese");
    EXPECT_EQ(Device::Model(), "Pixel 3");
    EXPECT_EQ(Device::OsDescription(), "Android OS 10 / API-29");
    EXPECT_EQ(Device::AppVersion(), "9.9.9");

    Device::ResetOverrides();
    EXPECT_EQ(Device::LanguageName(), "English");
    EXPECT_EQ(Device::AppVersion(), kuroha::platform::kAppVersion);
}

TEST(DeviceLanguageTest, LocaleNamesItsLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Separator and letter case don't matter, and for Chinese the script outranks the region:
    // zh-Hant-CN is Traditional in spite of CN. An empty or unrecognised locale gives Unknown
    // here, not English.
    const Case kCases[] = {
        {"ja", "Japanese"},
        {"ja_JP.UTF-8", "Japanese"},
        {"ja-JP", "Japanese"},
        {"JA_jp", "Japanese"},
        {"en", "English"},
        {"en_GB.UTF-8@euro", "English"},
        {"fr_CA", "French"},
        {"pt_BR", "Portuguese"},
        {"nb_NO", "Norwegian"},
        {"zh", "ChineseSimplified"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        // A region that merely contains the letters of a traditional marker is not one.
        {"zh_CN.utf8@mod", "ChineseSimplified"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::LanguageNameFromLocale(c.locale), c.language);
    }
}

// Sets the locale variables for one case and puts the old values back.
class ScopedLocaleEnvironment {
public:
    ScopedLocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        Save("LC_ALL", lcAll);
        Save("LC_MESSAGES", lcMessages);
        Save("LANG", lang);
    }
    // A variable that was unset before is removed again, not set to an empty string, which is a
    // different state.
    ~ScopedLocaleEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    void Save(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the variable changes, since a later setenv
        // or unsetenv may invalidate the pointer from getenv.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(DeviceLanguageTest, EnvironmentLanguageFollowsTheLocaleVariables) {
    struct Case {
        const char* name;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    // A null field unsets the variable, and an empty one sets it to an empty string. The first
    // non-empty variable decides, in the order LC_ALL, LC_MESSAGES, LANG: with C in LC_ALL and
    // Japanese in LANG the answer is English.
    const Case kCases[] = {
        {"nothing set", nullptr, nullptr, nullptr, "English"},
        {"LANG only", nullptr, nullptr, "ja_JP.UTF-8", "Japanese"},
        {"LC_MESSAGES before LANG", nullptr, "de_DE.UTF-8", "ja_JP.UTF-8", "German"},
        {"LC_ALL first", "ja_JP.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "Japanese"},
        {"empty LC_ALL is skipped", "", nullptr, "fr_FR.UTF-8", "French"},
        {"C locale", "C", nullptr, "ja_JP.UTF-8", "English"},
        {"C.UTF-8", nullptr, nullptr, "C.UTF-8", "English"},
        {"POSIX", nullptr, nullptr, "POSIX", "English"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScopedLocaleEnvironment environment(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(Device::LanguageNameFromEnvironment(), c.language);
    }
}

}  // namespace
}  // namespace engine
