#pragma once
// The app's ways out of the game: the share message, the defect-report mail and the settings file
// that holds the store, promotion and mail addresses and the advert and service identifiers.
#include <string>
#include <string_view>
#include <vector>

#include "data/app_property.h"

namespace kuroha {

struct ShareMessage {
    std::string chooserTitle;
    std::string text;
};

ShareMessage BuildShareMessage(bool japanese, std::string_view storePageUrl);

// RFC 3986 data-string encoding: every byte of the UTF-8 text outside A-Z a-z 0-9 - . _ ~ becomes %XX.
std::string PercentEncode(std::string_view text);

struct ReportMailFields {
    std::string supportMailAddress;
    std::string appVersion;
    std::string deviceModel;
    std::string osDescription;
    std::string languageName;  // as the platform reports it, for example "Japanese"
};

std::string ReportMailSubject(bool japanese, std::string_view appVersion);
std::string ReportMailBody(const ReportMailFields& fields);
// "mailto:" + address + "?subject=" + encoded subject + "&body=" + encoded body.
std::string BuildReportMailUrl(bool japanese, const ReportMailFields& fields);

// Reads the settings file (a JSON object of strings named like the fields of AppProperty::Settings,
// plus "adTestMode": true|false). A missing file leaves every setting empty without a word; a
// damaged one, or a member of the wrong type, gives one log line naming the file (never a value)
// and the settings it could read. The values themselves are never logged.
AppProperty::Settings LoadSettingsFile(const std::string& path, bool* adTestMode = nullptr);
// The names the settings file knows (every string setting), and the field of one by its name.
std::vector<std::string> SettingNames();
std::string* SettingByName(AppProperty::Settings& settings, std::string_view name);

}  // namespace kuroha
