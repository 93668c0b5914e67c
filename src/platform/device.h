#pragma once
// What the game knows of the device: the system language's name (the game shows Japanese texts
// when it is "Japanese" and English ones otherwise), the device model, the operating system and
// the app version (the last three go into the defect-report mail). Every value can be set: the
// front end sets the language from the preferred locales or --lang, tests set what they need.
// Main thread only.
#include <string>
#include <string_view>

namespace engine::Device {

// "Japanese", "English", "French", ... ; "English" until something sets it, so headless runs do
// not depend on the machine's locale.
const std::string& LanguageName();
void SetLanguageName(std::string name);

// "<vendor> <product>" from the firmware tables when the system exposes them, else "PC (<machine>)".
const std::string& Model();
void SetModel(std::string model);

// For example "Debian GNU/Linux 12 (bookworm); Linux 6.1.0-18-amd64 x86_64".
const std::string& OsDescription();
void SetOsDescription(std::string description);

// The project version the program was built as ("1.0.0").
const std::string& AppVersion();
void SetAppVersion(std::string version);

// Drops every value that was set; the next reads give the defaults again.
void ResetOverrides();

// The language name of a locale or language code: "ja", "ja_JP.UTF-8", "ja-JP" -> "Japanese",
// "en_GB" -> "English", "zh_TW" / "zh-Hant" -> "ChineseTraditional", "zh" -> "ChineseSimplified";
// "Unknown" for a code we have no name for or an empty text.
std::string LanguageNameFromLocale(std::string_view locale);

// The language of the process environment (LC_ALL, then LC_MESSAGES, then LANG); "English" when
// none is set or it is "C"/"POSIX".
std::string LanguageNameFromEnvironment();

}  // namespace engine::Device
