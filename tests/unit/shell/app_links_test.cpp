// The share message, the defect-report mail and the settings file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "shell/app_links.h"

namespace {

// Both name this game, with tags of its own.
TEST(ShareMessage, NamesThisGameWithTheStoreAddressInBothLanguages) {
    // The first argument picks the language, true for Japanese. The message is three lines, text,
    // address and tags, joined by single line breaks with none at the end, so the address stands
    // alone on its line.
    EXPECT_EQ(kuroha::BuildShareMessage(true, "https://s/app").text,
              "二人で一緒に逃げ出そう！『脱出ゲーム 黒羽寺』\nhttps://s/app\n#脱出ゲーム #黒羽寺");
    EXPECT_EQ(kuroha::BuildShareMessage(false, "https://s/app").text,
              "Let's escape the dark temple together! Kuroha-ji, an escape game\nhttps://s/app\n#EscapeGame #KurohaJi");
    EXPECT_EQ(kuroha::BuildShareMessage(true, "").chooserTitle, "アプリをシェアする");
    EXPECT_EQ(kuroha::BuildShareMessage(false, "").chooserTitle, "App Share");
}

// Every byte of a multi-byte UTF-8 character is 0x80 or above. The cast is needed where char is
// signed: such a byte would be negative there and never reach 0x80, so Japanese text would pass as
// ASCII.
bool HoldsNonAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

TEST(ReportMail, PercentEncodesSubjectAndBodyInThePlayersLanguage) {
    // Letters, digits and - _ . ~ stay as they are; each other byte becomes % and two upper-case
    // hex digits. A space gives %20, not +, which a mailto address would keep as a plus sign.
    EXPECT_EQ(kuroha::PercentEncode("a-Z_0.~ :/\n"), "a-Z_0.~%20%3A%2F%0A");
    EXPECT_EQ(kuroha::PercentEncode("："), "%EF%BC%9A");
    kuroha::ReportMailFields fields{"help@example.com", "1.0.0", "PC", "Linux 6", "English"};
    EXPECT_EQ(kuroha::ReportMailSubject(true, "1.0.0"), "【I】不具合報告：脱出ゲーム 黒羽寺(1.0.0)");
    EXPECT_EQ(kuroha::ReportMailSubject(false, "1.0.0"), "[I] Defect report: Kuroha-ji (1.0.0)");
    EXPECT_EQ(kuroha::ReportMailBody(fields),
              "\n\n---------Please keep the lines below as they are---------\n\nDevice   : PC\nOS       : Linux 6\n"
              "Ver      : 1.0.0\nLanguage : English\n"
              "\nIf you play with kuroha --record FILE until the problem happens and attach that file, we can replay your "
              "session exactly.\n");
    // An English mail is English from its subject to its last line.
    EXPECT_FALSE(HoldsNonAscii(kuroha::ReportMailSubject(false, "1.0.0") + kuroha::ReportMailBody(fields)));
    kuroha::ReportMailFields japanese = fields;
    // The body reads its language from languageName, while the subject takes a flag, so a caller
    // has to keep the two in step.
    japanese.languageName = "Japanese";
    EXPECT_EQ(kuroha::ReportMailBody(japanese),
              "\n\n---------以下の内容はそのままで---------\n\nDevice   : PC\nOS       : Linux 6\nVer      : 1.0.0\nLanguage : Japanese\n"
              "\n不具合が起きるまでの操作を kuroha --record ファイル名 で記録し、そのファイルを添付していただけると、"
              "こちらでそのまま再現できます。\n");
    const std::string url = kuroha::BuildReportMailUrl(false, fields);
    // rfind with start 0 can match only at index 0, so this is a starts-with test. The address
    // keeps its @, while the brackets, colon, spaces and parentheses of the subject are encoded.
    EXPECT_EQ(url.rfind("mailto:help@example.com?subject=%5BI%5D%20Defect%20report%3A%20Kuroha-ji%20%281.0.0%29&body=", 0), 0u);
    EXPECT_NE(url.find("&body=%0A%0A---------Please%20keep"), std::string::npos);
    EXPECT_NE(url.find("Language%20%3A%20English%0A"), std::string::npos);
}

TEST(SettingsFile, ReadsStringsAndIgnoresDamage) {
    const std::string folder = ::testing::TempDir() + "/kuroha_settings_test";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/settings.json";
    EXPECT_TRUE(kuroha::LoadSettingsFile(path + ".missing").storePageUrl.empty());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load opens it. The mail address is a number where a string is wanted.
    std::ofstream(path) << R"({"storePageUrl": "https://s/app", "supportMailAddress": 5, "adTestMode": true})";
    bool testMode = false;
    const AppProperty::Settings settings = kuroha::LoadSettingsFile(path, &testMode);
    EXPECT_EQ(settings.storePageUrl, "https://s/app");
    // A value of the wrong type costs only its own field: the address before it and the flag after
    // it are still read.
    EXPECT_TRUE(settings.supportMailAddress.empty());
    EXPECT_TRUE(testMode);
    std::ofstream(path) << "[not an object";
    EXPECT_TRUE(kuroha::LoadSettingsFile(path).storePageUrl.empty());
}

TEST(SettingsFile, EveryNamedSettingLandsInItsOwnField) {
    const std::string folder = ::testing::TempDir() + "/kuroha_settings_names_test";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/settings.json";
    const std::vector<std::string> names = kuroha::SettingNames();
    // This list guards against a setting dropped from SettingNames: the loop further down goes by
    // that list alone and would not miss the name.
    for (const char* name : {"storePageUrl", "supportMailAddress", "rewardedVideoASpotId", "hintVideoAMediaId",
                             "hintVideoBSpotId", "hintVideoBKey", "hintVideoCUnitId", "pushAccessKey", "pushSecretKey",
                             "pushAndroidProductionAppId", "pushAndroidDevelopmentAppId", "pushIosProductionAppId",
                             "pushIosDevelopmentAppId", "pushAndroidProjectNumber", "pushServiceRegion"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // Each setting gets a value of its own: one read into the wrong field shows.
    std::string json = "{";
    // The first entry gets only its opening quote, later ones a comma before it: two names a and b
    // give {"a": "value-a", "b": "value-b".
    for (std::size_t i = 0; i < names.size(); ++i) json += (i ? ", \"" : "\"") + names[i] + "\": \"value-" + names[i] + "\"";
    std::ofstream(path) << json << "}";
    AppProperty::Settings settings = kuroha::LoadSettingsFile(path);
    for (const std::string& name : names) {
        const std::string* field = kuroha::SettingByName(settings, name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(*field, "value-" + name);
    }
    // The push settings by their fields, as the push registration reads them.
    EXPECT_EQ(settings.pushAccessKey, "value-pushAccessKey");
    EXPECT_EQ(settings.pushSecretKey, "value-pushSecretKey");
    EXPECT_EQ(settings.pushAndroidProductionAppId, "value-pushAndroidProductionAppId");
    EXPECT_EQ(settings.pushIosProductionAppId, "value-pushIosProductionAppId");
    EXPECT_EQ(settings.pushAndroidProjectNumber, "value-pushAndroidProjectNumber");
    EXPECT_EQ(settings.pushServiceRegion, "value-pushServiceRegion");
    EXPECT_EQ(settings.hintVideoBKey, "value-hintVideoBKey");
}

TEST(SettingsFile, ValuesNeverReachTheLog) {
    const std::string folder = ::testing::TempDir() + "/kuroha_settings_log_test";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/settings.json";
    std::ofstream(path) << R"({"pushSecretKey": "s3cr3t-value", "pushAccessKey": 42, "adTestMode": "yes"})";
    engine::LogCapture log;
    const AppProperty::Settings settings = kuroha::LoadSettingsFile(path);
    EXPECT_EQ(settings.pushSecretKey, "s3cr3t-value");
    EXPECT_TRUE(log.Contains("pushAccessKey must be a string")) << log.Joined();
    EXPECT_FALSE(log.Contains("s3cr3t-value"));
    EXPECT_FALSE(log.Contains("42"));
}

}  // namespace

// A settings file that is not one (a FIFO nobody writes, a link to a device, a huge sparse file)
// costs one line and leaves every setting empty: the game starts, neither stuck on the open nor
// filling the memory.
TEST(SettingsFile, AFileThatCannotBeASettingsFileLeavesEverySettingEmptyWithOneLine) {
    const std::string folder = ::testing::TempDir() + "/kuroha_settings_refused_test";
    // Leftovers of an aborted run have to go first: mkfifo fails and create_symlink throws when
    // the path already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string fifo = folder + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = folder + "/device.json";
    // /dev/zero can be read without end, so the file type has to be settled before any reading.
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string sparse = folder + "/sparse.json";
    std::ofstream(sparse) << R"({"storePageUrl": "https://s/app"})";
    // 1ull << 30 is 1,073,741,824 bytes. Growing the file fills it with zero bytes, which a file
    // system with sparse files does not store, so the test costs little disk.
    std::filesystem::resize_file(sparse, 1ull << 30);
    const std::string large = folder + "/large.json";
    // 70 * 1024 gives 71,680 characters, above the limit of 65,536 bytes. The JSON itself is
    // valid, so the size alone can be the cause of the refusal.
    std::ofstream(large) << R"({"storePageUrl": ")" << std::string(70 * 1024, 'x') << "\"}";
    struct Case {
        const char* name;
        std::string path;
        const char* line;
    };
    const Case kCases[] = {
        {"a FIFO", fifo, "] is not a regular file; every setting stays empty"},
        {"a link to /dev/zero", device, "] is not a regular file; every setting stays empty"},
        {"a 1 GB sparse file", sparse, "] is larger than 65536 bytes, more than a settings file may hold; every setting stays empty"},
        {"a file over the limit", large, "] is larger than 65536 bytes, more than a settings file may hold; every setting stays empty"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A capture for each case starts with no lines, which the count of one below relies on.
        engine::LogCapture log;
        EXPECT_TRUE(kuroha::LoadSettingsFile(c.path).storePageUrl.empty());
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_TRUE(log.Contains("Settings: [" + c.path + c.line)) << log.Joined();
    }
    std::filesystem::remove_all(folder);
}
