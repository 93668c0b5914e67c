/*
 * Answers questions about the device and the program from one shared record that is filled on
 * demand. Each getter works out a default only while its entry is empty and then keeps it, so
 * detection does not run again until a reset; a setter called first avoids it altogether. System
 * files and uname supply the model and system defaults, with fallbacks when they give nothing. The
 * locale functions leave the record alone, so their result counts only once a caller passes it to
 * SetLanguageName.
 */
#include "platform/device.h"

#include <cstdlib>
#include <optional>
#include <sys/utsname.h>
#include <utility>

#include "platform/file_io.h"
#include "platform/version.h"

namespace engine::Device {
namespace {

// An empty optional means neither set nor detected yet. An empty string is a real value: after
// SetModel("") no detection replaces it.
struct DeviceState {
    std::optional<std::string> languageName;
    std::optional<std::string> model;
    std::optional<std::string> osDescription;
    std::optional<std::string> appVersion;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Cuts line ends and spaces from the back but only spaces from the front. A text of nothing but
// blanks is already empty after the loop, and the result is empty.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string ReadSystemValue(const char* path) { return Trimmed(ReadFile(path).value_or("")); }

std::string MachineName() {
    utsname names{};
    if (::uname(&names) != 0) return {};
    return names.machine;
}

std::string DetectModel() {
    std::string vendor = ReadSystemValue("/sys/class/dmi/id/sys_vendor");
    std::string product = ReadSystemValue("/sys/class/dmi/id/product_name");
    // This trim drops the joining space when one half is missing: "" and "Board" give "Board". Two
    // empty halves give an empty text, which leads to the fallback.
    std::string model = Trimmed(vendor + " " + product);
    if (!model.empty()) return model;
    std::string machine = MachineName();
    return machine.empty() ? "PC" : "PC (" + machine + ")";
}

// PRETTY_NAME of /etc/os-release, without its quotes.
std::string DistributionName() {
    std::string text = ReadFile("/etc/os-release").value_or("");
    std::size_t at = text.find("PRETTY_NAME=");
    // The key counts only at the start of the text or of a line, so a longer key with the same
    // ending is not mistaken for it.
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) return {};
    std::size_t start = at + 12;
    std::size_t end = text.find('\n', start);
    std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Two characters are required so that a lone quote is not taken for both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::string DetectOsDescription() {
    std::string kernel;
    utsname names{};
    if (::uname(&names) == 0) kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
    std::string distribution = DistributionName();
    if (distribution.empty()) return kernel.empty() ? "Unknown" : kernel;
    return kernel.empty() ? distribution : distribution + "; " + kernel;
}

struct LanguageCode {
    const char* code;
    const char* name;
};

// Codes must be lower case, because they are compared with a lowered code. Chinese is absent since
// its name depends on more than the code.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Traditional characters: Taiwan, Hong Kong, Macao, or the script named outright ("zh-Hant-CN").
bool IsTraditionalChinese(std::string_view rest) {
    // The text starts with a separator, so the search begins at 1 to find the next one. For
    // "-hant-cn" end is 5 and part is the 4 characters "hant"; for "_cn.utf-8" the parts "cn",
    // "utf" and "8" all fail.
    while (!rest.empty()) {
        std::size_t end = rest.find_first_of("_-.@", 1);
        std::string_view part = rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        if (part == "tw" || part == "hk" || part == "mo" || part == "hant") return true;
        if (end == std::string_view::npos) break;
        rest = rest.substr(end);
    }
    return false;
}

}  // namespace

const std::string& LanguageName() {
    DeviceState& state = State();
    if (!state.languageName) state.languageName = "English";
    return *state.languageName;
}
void SetLanguageName(std::string name) { State().languageName = std::move(name); }

const std::string& Model() {
    DeviceState& state = State();
    if (!state.model) state.model = DetectModel();
    return *state.model;
}
void SetModel(std::string model) { State().model = std::move(model); }

const std::string& OsDescription() {
    DeviceState& state = State();
    if (!state.osDescription) state.osDescription = DetectOsDescription();
    return *state.osDescription;
}
void SetOsDescription(std::string description) { State().osDescription = std::move(description); }

const std::string& AppVersion() {
    DeviceState& state = State();
    if (!state.appVersion) state.appVersion = kuroha::platform::kAppVersion;
    return *state.appVersion;
}
void SetAppVersion(std::string version) { State().appVersion = std::move(version); }

// Destroys the stored strings, so references obtained from the getters must not be used
// afterwards.
void ResetOverrides() { State() = DeviceState{}; }

std::string LanguageNameFromLocale(std::string_view locale) {
    std::string lowered = Lowered(locale);
    std::size_t end = lowered.find_first_of("_-.@");
    std::string code = lowered.substr(0, end);
    // Keeps its leading separator, as IsTraditionalChinese expects: "zh_TW.UTF-8" splits into "zh"
    // and "_tw.utf-8".
    std::string rest = end == std::string::npos ? std::string() : lowered.substr(end);
    if (code == "zh") return IsTraditionalChinese(rest) ? "ChineseTraditional" : "ChineseSimplified";
    for (const LanguageCode& entry : kLanguages) {
        if (code == entry.code) return entry.name;
    }
    return "Unknown";
}

std::string LanguageNameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset. The first one with a value decides,
        // even if its language turns out "Unknown".
        if (value == nullptr || *value == '\0') continue;
        std::string_view locale = value;
        // Caught here because LanguageNameFromLocale would cut "C.UTF-8" down to "c" and answer
        // "Unknown".
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "English";
        return LanguageNameFromLocale(locale);
    }
    return "English";
}

}  // namespace engine::Device
