#pragma once
// The preferences store: small values that survive restarts (sound setting, first-run markers,
// ending flags, counters, puzzle input). String keys; each key holds either a 32-bit integer or a
// string, and setting one kind replaces the other. Changes stay in memory until Save().
//
// On disk it is "prefs.json" in the per-user data folder: one JSON object whose members are the
// keys, integers as JSON numbers and strings as JSON strings. Save replaces the file atomically,
// so a crash at any moment leaves the old or the new file, never a torn one.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.json";
// A prefs file holds a few dozen short values (a few kilobytes); one larger than this is damaged
// and is kept aside without being read.
inline constexpr std::size_t kMaxPrefsFileBytes = 1024 * 1024;
// Prefs are one flat object; deeper nesting is damage.
inline constexpr int kMaxPrefsJsonNesting = 8;

class Prefs {
public:
    // A store in memory only (tests, tools): Save writes nothing and answers true.
    Prefs() = default;

    // Opens the store of folder/"prefs.json". A missing file gives an empty store. A damaged file
    // (unreadable, bad JSON, not an object, a value that is neither a 32-bit integer nor a string)
    // gives an empty store and one log line; the file is kept aside as
    // "prefs.json.damaged-<unix time>" so the next Save does not destroy what is left of it.
    static Prefs Open(const std::string& folder);

    bool HasKey(std::string_view key) const;
    // Which kind a present key holds; both false for a missing key.
    bool HoldsInt(std::string_view key) const;
    bool HoldsString(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The integer under key; defaultValue when the key is missing or holds a string.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    // The string under key; defaultValue when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // The text should be UTF-8; invalid sequences are written to the file as U+FFFD.
    void SetString(std::string_view key, std::string value);

    // Writes the whole store to its file (creating the folder when needed). False, with one log
    // line, when writing failed; the previous file is then still in place. A store that holds
    // what its file holds (nothing set to a different value since it was read or last saved) is
    // not written again: every write ends with a flush to the disk, a cost a start-up and an
    // unchanged puzzle operation need not pay.
    bool Save() const;

    // All keys in byte order.
    std::vector<std::string> Keys() const;
    // The file this store is written to; empty for a memory-only store.
    const std::string& FilePath() const { return m_filePath; }
    const std::string& Folder() const { return m_folder; }

private:
    using Value = std::variant<std::int32_t, std::string>;
    std::map<std::string, Value, std::less<>> m_values;
    std::string m_folder;
    std::string m_filePath;
    // False while the file holds exactly m_values.
    mutable bool m_unsaved = true;
};

// The process-wide store that game code uses. Until one is installed it is a memory-only store.
Prefs& GetPrefs();
// Replaces the process-wide store (the app at start-up with the data folder, tests with a
// temporary folder) and returns it.
Prefs& InstallPrefs(Prefs prefs);

}  // namespace engine
