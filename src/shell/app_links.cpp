/*
 * Builds the texts and links that lead out of the game, and loads the settings that supply their
 * addresses. The report link is assembled from a subject and a body, each percent-encoded on its
 * own before being joined. One table ties every string setting's JSON name to its field, and the
 * loader, the name list and the lookup by name all run over it. Loading does not throw on
 * malformed JSON: whatever cannot be used is logged and left empty.
 */
#include "shell/app_links.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/file_io.h"
#include "platform/log.h"

namespace kuroha {

// Both name this game, 黒羽寺 (Kuroha-ji), and carry tags of its own.
ShareMessage BuildShareMessage(bool japanese, std::string_view storePageUrl) {
    // The address sits on a line of its own between the slogan and the tags in both languages; an
    // empty one leaves a blank line there.
    const std::string url(storePageUrl);
    if (japanese) return {"アプリをシェアする", "二人で一緒に逃げ出そう！『脱出ゲーム 黒羽寺』\n" + url + "\n#脱出ゲーム #黒羽寺"};
    return {"App Share", "Let's escape the dark temple together! Kuroha-ji, an escape game\n" + url + "\n#EscapeGame #KurohaJi"};
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, when every byte is escaped, so the string never
    // has to grow in the loop.
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Plain char may be signed, and a UTF-8 byte such as 0xE9 would then be negative: the
        // shift below would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High half first, then low half: a line break, 0x0A, gives kHex[0] and kHex[10], so
            // "%0A".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

// For version "1.2" the English subject reads "[I] Defect report: Kuroha-ji (1.2)". The text is
// still unencoded here.
std::string ReportMailSubject(bool japanese, std::string_view appVersion) {
    const std::string version(appVersion);
    return japanese ? "【I】不具合報告：脱出ゲーム 黒羽寺(" + version + ")" : "[I] Defect report: Kuroha-ji (" + version + ")";
}

// The body is in the player's language from its first line to its last: the line that asks to keep
// the device details as they are, and how to attach a recording of the session.
std::string ReportMailBody(const ReportMailFields& fields) {
    // Only the exact name "Japanese" selects the Japanese text; any other name, including an empty
    // one, gets English.
    const bool japanese = fields.languageName == "Japanese";
    const char* keep = japanese ? "---------以下の内容はそのままで---------" : "---------Please keep the lines below as they are---------";
    const char* recording = japanese
                                ? "不具合が起きるまでの操作を kuroha --record ファイル名 で記録し、そのファイルを添付していただけると、"
                                  "こちらでそのまま再現できます。"
                                : "If you play with kuroha --record FILE until the problem happens and attach that file, "
                                  "we can replay your session exactly.";
    // The two leading line breaks leave room above the marker line for the player's own
    // description.
    return "\n\n" + std::string(keep) + "\n\nDevice   : " + fields.deviceModel + "\nOS       : " + fields.osDescription +
           "\nVer      : " + fields.appVersion + "\nLanguage : " + fields.languageName + "\n\n" + recording + "\n";
}

// The subject follows the japanese argument while the body follows fields.languageName, so the
// caller has to pass matching values for a mail in one language. Only subject and body are
// encoded: the "?", "&" and "=" between the parts must stay raw to work as separators, and
// encoding keeps any such character inside the texts from splitting the link.
std::string BuildReportMailUrl(bool japanese, const ReportMailFields& fields) {
    return "mailto:" + fields.supportMailAddress + "?subject=" + PercentEncode(ReportMailSubject(japanese, fields.appVersion)) +
           "&body=" + PercentEncode(ReportMailBody(fields));
}

namespace {

// Pairs a JSON name with a pointer to member, so one loop can reach any string field of whichever
// Settings object it is given.
struct SettingField {
    const char* name;
    std::string AppProperty::Settings::*field;
};

// A string field of Settings can be loaded, listed or looked up only if it has a row here, so a
// new setting needs one too.
constexpr SettingField kSettingFields[] = {
    {"storePageUrl", &AppProperty::Settings::storePageUrl},
    {"storeReviewUrl", &AppProperty::Settings::storeReviewUrl},
    {"developerPageUrl", &AppProperty::Settings::developerPageUrl},
    {"promotionPageUrl", &AppProperty::Settings::promotionPageUrl},
    {"supportMailAddress", &AppProperty::Settings::supportMailAddress},
    {"applicationIdAndroid", &AppProperty::Settings::applicationIdAndroid},
    {"applicationIdIos", &AppProperty::Settings::applicationIdIos},
    {"appNameJP", &AppProperty::Settings::appNameJP},
    {"appNameEN", &AppProperty::Settings::appNameEN},
    {"bannerTopUnitId", &AppProperty::Settings::bannerTopUnitId},
    {"bannerBottomUnitId", &AppProperty::Settings::bannerBottomUnitId},
    {"rectangleBannerUnitId", &AppProperty::Settings::rectangleBannerUnitId},
    {"interstitialUnitId", &AppProperty::Settings::interstitialUnitId},
    {"interstitialMenuBannerUnitId", &AppProperty::Settings::interstitialMenuBannerUnitId},
    {"rewardedVideoASpotId", &AppProperty::Settings::rewardedVideoASpotId},
    {"rewardedVideoAKey", &AppProperty::Settings::rewardedVideoAKey},
    {"rewardedVideoBUnitId", &AppProperty::Settings::rewardedVideoBUnitId},
    {"hintVideoAMediaId", &AppProperty::Settings::hintVideoAMediaId},
    {"hintVideoBSpotId", &AppProperty::Settings::hintVideoBSpotId},
    {"hintVideoBKey", &AppProperty::Settings::hintVideoBKey},
    {"hintVideoCUnitId", &AppProperty::Settings::hintVideoCUnitId},
    {"pushAccessKey", &AppProperty::Settings::pushAccessKey},
    {"pushSecretKey", &AppProperty::Settings::pushSecretKey},
    {"pushAndroidProductionAppId", &AppProperty::Settings::pushAndroidProductionAppId},
    {"pushAndroidDevelopmentAppId", &AppProperty::Settings::pushAndroidDevelopmentAppId},
    {"pushIosProductionAppId", &AppProperty::Settings::pushIosProductionAppId},
    {"pushIosDevelopmentAppId", &AppProperty::Settings::pushIosDevelopmentAppId},
    {"pushAndroidProjectNumber", &AppProperty::Settings::pushAndroidProjectNumber},
    {"pushServiceRegion", &AppProperty::Settings::pushServiceRegion},
};

// A settings file holds a few dozen short strings; anything larger is not one.
constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

}  // namespace

// Names come in table order. "adTestMode" is not among them, since it is a boolean kept outside
// Settings.
std::vector<std::string> SettingNames() {
    std::vector<std::string> names;
    for (const SettingField& field : kSettingFields) names.emplace_back(field.name);
    return names;
}

// The pointer leads into the caller's settings object, so it can be written through and is valid
// only as long as that object. An unknown name gives null.
std::string* SettingByName(AppProperty::Settings& settings, std::string_view name) {
    for (const SettingField& field : kSettingFields) {
        if (name == field.name) return &(settings.*field.field);
    }
    return nullptr;
}

// The flag behind adTestMode is written only when the file holds a boolean for it; on every other
// path it keeps the caller's value, so the caller must initialise it.
AppProperty::Settings LoadSettingsFile(const std::string& path, bool* adTestMode) {
    AppProperty::Settings settings;
    // A settings file set up by hand may be a link; a FIFO or a device behind any name is refused
    // before a byte is read, and a large file after at most the limit.
    engine::Result<std::string> text = engine::ReadFileAtMost(path, kMaxSettingsFileBytes);
    if (!text) {
        const std::string& why = text.ErrorText();
        // The branches here compare the reader's error wording, so a change to those texts changes
        // what is logged, and a missing file would no longer pass silently.
        if (why == "no such file") return settings;
        // Each error text is fitted into one sentence: "larger than" gets "is" in front and the
        // explanation behind, "cannot be read" stands as it is, and the rest get only "is".
        const std::string reason = why.starts_with("larger than") ? "is " + why + ", more than a settings file may hold"
                                   : why == "cannot be read"      ? std::string("cannot be read")
                                                                  : "is " + why;
        engine::Log::Error("Settings: [" + path + "] " + reason + "; every setting stays empty");
        return settings;
    }
    // The false argument turns exceptions off; malformed text comes back as a discarded value,
    // which the next check catches together with valid JSON that is not an object.
    nlohmann::json tree = nlohmann::json::parse(*text, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) {
        engine::Log::Error("Settings: [" + path + "] is not a JSON object; every setting stays empty");
        return settings;
    }
    // The loop goes over the known names and not over the file's members, so an unknown member is
    // ignored without a log line.
    for (const SettingField& field : kSettingFields) {
        auto found = tree.find(field.name);
        if (found == tree.end()) continue;
        // The type is checked first because get<std::string>() throws on any other JSON type. A
        // wrong member costs only itself; the remaining settings are still read.
        if (!found->is_string()) {
            engine::Log::Error("Settings: [" + path + "] " + field.name + " must be a string; it stays empty");
            continue;
        }
        settings.*field.field = found->get<std::string>();
    }
    // With a null adTestMode the member is skipped altogether, even when its type is wrong.
    if (auto found = tree.find("adTestMode"); found != tree.end() && adTestMode) {
        if (found->is_boolean()) {
            *adTestMode = found->get<bool>();
        } else {
            engine::Log::Error("Settings: [" + path + "] adTestMode must be true or false; it stays off");
        }
    }
    return settings;
}

}  // namespace kuroha
