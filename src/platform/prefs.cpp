/*
 * Keeps a sorted map of integer and string values in memory and moves it to and from one JSON
 * file. Open reads the file under a size limit, and ParsePrefsText turns the text into the map or
 * an error, in which case the file is renamed aside and the store starts empty. Setters and
 * deleters change only the map and raise m_unsaved when the content really changes; Save writes
 * the whole map when that flag is up and lowers it after a successful write. A single static store
 * serves the whole process.
 */
#include "platform/prefs.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/file_io.h"
#include "platform/json_limits.h"
#include "platform/log.h"
#include "platform/result.h"

namespace engine {
namespace {

using Values = std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>>;

// Parses the file's text; an error text says what is wrong with it.
Result<Values> ParsePrefsText(const std::string& text) {
    // Depth is checked on the raw text, before a document is built from it.
    if (!JsonNestingAtMost(text, kMaxPrefsJsonNesting)) return Error{"nested deeper than a prefs file can be"};
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return Error{"not valid JSON"};
    if (!doc.is_object()) return Error{"not a JSON object"};
    Values values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_string()) {
            // The two kinds are told apart only by JSON type: "5" in quotes stays a string, a bare
            // 5 becomes an integer.
            values.emplace(it.key(), v.get<std::string>());
        } else if (v.is_number_integer()) {
            // Unsigned numbers come out as number_unsigned but also answer is_number_integer.
            bool fits = v.is_number_unsigned()
                            ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                            : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                  v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            // One bad value rejects the whole file, not just its key. 2147483648 arrives unsigned
            // and exceeds the maximum of 2147483647, so it ends here; -2147483648 takes the signed
            // branch and fits.
            if (!fits) return Error{"value of \"" + it.key() + "\" is out of the 32-bit range"};
            values.emplace(it.key(), static_cast<std::int32_t>(v.get<std::int64_t>()));
        } else {
            // Reached by booleans, null, arrays, nested objects and floating-point numbers, so 3.0
            // is refused although its value is whole.
            return Error{"value of \"" + it.key() + "\" is neither an integer nor a string"};
        }
    }
    return values;
}

// A free name beside path for keeping a damaged file: "<path>.damaged-<unix time>", with "-2",
// "-3", ... added when an earlier one of the same second is still there.
std::string DamagedFileName(const std::string& path) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::string base = path + ".damaged-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::string name = base;
    std::error_code ec;
    // With an error code, exists answers false on failure instead of throwing, so the loop ends
    // with the name it has.
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the damaged file out of the way and writes the one log line about it.
void KeepDamagedFileAside(const std::string& path, const std::string& reason) {
    std::string aside = DamagedFileName(path);
    std::error_code ec;
    // The new name is in the same folder, so this is a plain rename. A failure is reported through
    // ec and only changes the log line; Open goes on with an empty store either way.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("Prefs: [" + path + "] damaged (" + reason + "); could not keep it aside (" + ec.message() +
                   "); starting empty");
        return;
    }
    Log::Error("Prefs: [" + path + "] damaged (" + reason + "); kept as " +
               std::filesystem::path(aside).filename().string() + "; starting empty");
}

}  // namespace

Prefs Prefs::Open(const std::string& folder) {
    // m_unsaved starts true and the early returns below leave it so: after a missing or damaged
    // file, the first Save writes a file even if no key was set.
    Prefs prefs;
    prefs.m_folder = folder;
    prefs.m_filePath = (std::filesystem::path(folder) / kPrefsFileName).string();
    // The store writes itself by renaming a fresh file over the old one, so a link there was put by
    // hand; it is kept aside like any file that is not a prefs file.
    Result<std::string> text = ReadFileAtMost(prefs.m_filePath, kMaxPrefsFileBytes, FileLinks::Refuse);
    if (!text) {
        // The match is on the exact error text of ReadFileAtMost. If that wording changed, an
        // ordinary first start would be treated as damage and logged as an error.
        if (text.ErrorText() == "no such file") return prefs;
        KeepDamagedFileAside(prefs.m_filePath, text.ErrorText() == "cannot be read" ? "could not be read" : text.ErrorText());
        return prefs;
    }
    Result<Values> parsed = ParsePrefsText(*text);
    if (!parsed) {
        KeepDamagedFileAside(prefs.m_filePath, parsed.ErrorText());
        return prefs;
    }
    prefs.m_values = std::move(parsed.Value());
    // Only here do map and file agree, so a Save right after a good load writes nothing.
    prefs.m_unsaved = false;
    return prefs;
}

bool Prefs::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

bool Prefs::HoldsInt(std::string_view key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && std::holds_alternative<std::int32_t>(it->second);
}

bool Prefs::HoldsString(std::string_view key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && std::holds_alternative<std::string>(it->second);
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    // Deleting a missing key leaves m_unsaved alone, so it causes no write.
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_unsaved = true;
}

void Prefs::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    m_unsaved = true;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const std::int32_t* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    auto it = m_values.find(key);
    // Variants holding different kinds compare unequal, so setting 5 over the string "5" still
    // replaces it and marks the store unsaved.
    if (it != m_values.end() && it->second == Value(value)) return;
    m_values.insert_or_assign(std::string(key), value);
    m_unsaved = true;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string value) {
    auto it = m_values.find(key);
    // Value(value) compares a copy, which leaves value intact for the move below.
    if (it != m_values.end() && it->second == Value(value)) return;
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_unsaved = true;
}

bool Prefs::Save() const {
    if (m_filePath.empty() || !m_unsaved) return true;
    if (!EnsureDirectory(m_folder)) {
        Log::Error("Prefs: [" + m_filePath + "] could not create the data folder; not saved");
        return false;
    }
    // Starting from an explicit object makes an empty store save as {}; a default json value would
    // be written as null, which ParsePrefsText rejects.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
            doc[key] = *i;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Replacing invalid UTF-8 keeps dump from throwing on a string that game code built badly.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // On failure m_unsaved stays true, so a later Save tries again.
    if (!WriteFileAtomically(m_filePath, text)) return false;
    m_unsaved = false;
    return true;
}

std::vector<std::string> Prefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

namespace {
Prefs& ProcessPrefs() {
    static Prefs prefs;
    return prefs;
}
}  // namespace

Prefs& GetPrefs() { return ProcessPrefs(); }

Prefs& InstallPrefs(Prefs prefs) {
    // Assigns into the existing static object, so references obtained earlier from GetPrefs stay
    // valid and see the new store. Unsaved changes in the replaced store are dropped, not written.
    ProcessPrefs() = std::move(prefs);
    return ProcessPrefs();
}

}  // namespace engine
