#pragma once
// Save storage: whole records in files of the persistent data folder, one file per save name.
// A file holds one line of Base64 whose bytes are the record's compact JSON text (UTF-8).
//
// Saving replaces the file atomically (engine::WriteFileAtomically): a crash or a full disk at any
// moment leaves the previous save whole. A file that exists but cannot be read back (I/O error,
// bad Base64, bad JSON, a field of the wrong type, a damaged dictionary string) is logged and
// renamed to "<file>.damaged-<UTC time>" before Load answers a new record, so the player's data
// survives for recovery (kuroha-save show) instead of being overwritten by the next save.
//
// All calls run on the main thread and finish their file work before they return.
#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/result.h"

namespace kuroha {

// The storage formats a save could use; this game only stores JSON.
enum class FormatType { Binary, XML, JSON };

// The JSON form of a record type T. Specialise with
//   static std::string Write(const T& record);                  compact JSON text
//   static engine::Result<T> Read(std::string_view jsonText);  the fault named in the error
// (data/save_data_json.h does so for SaveData; include it where SaveData is saved or loaded).
template <typename T>
struct SaveJson;

namespace Saver {

// Listeners of OnSaved and OnLoaded receive the record as a `const T*` inside the std::any,
// borrowed for the call.
using Listener = std::function<void(const std::any& record)>;

// The folder the saves live in; the front end sets it (--data-dir or the platform's per-user
// folder) before the first Initialize. Without it the saves go to the working folder.
void SetPersistentDataPath(std::string folder);

// The first call fixes the format and the folder; later calls do nothing. Only JSON is built:
// another format logs one line and stores JSON.
void Initialize(FormatType format);
bool IsInitialized();

// The absolute path of a save name: folder / (name + ".json").
std::string GetFilePath(std::string_view fileName);

// A save file holds one record of a few dozen kilobytes; a file larger than this is damaged and is
// set aside without being read whole.
inline constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;

// Hears every failed write: the save folder and the system's reason ("Permission denied").
// One handler; an empty one removes it. The front end tells the player (see app/main.cpp).
using WriteFailureHandler = std::function<void(const std::string& folder, const std::string& reason)>;
void SetWriteFailureHandler(WriteFailureHandler handler);

// Listener lists; Add answers an id for Remove.
int AddOnSaved(Listener listener);
void RemoveOnSaved(int id);
int AddOnLoaded(Listener listener);
void RemoveOnLoaded(int id);

// The text of a save file for a record's JSON text: its Base64, one line.
std::string EncodeFileText(std::string_view jsonText);
// The JSON text inside a save file's text; surrounding white space is ignored. Fails on text
// that is not Base64. No log line.
engine::Result<std::string> DecodeFileText(std::string_view fileText);

// Forgets settings and listeners, as at process start. For tests and tools; the game never
// calls it.
void Reset();

namespace detail {
void EnsureInitialized();
bool WriteJsonText(std::string_view fileName, std::string_view jsonText);
bool FileExistsAt(const std::string& path);
engine::Result<std::string> ReadJsonText(const std::string& path);
void SetAside(const std::string& path, std::string_view reason);
void RaiseSaved(const std::any& record);
void RaiseLoaded(const std::any& record);
}  // namespace detail

// Writes the record under the name, then raises OnSaved (also when the write failed). False
// when the file could not be written: one log line, the previous save is left whole, and the
// game goes on with its state in memory.
template <typename T>
bool Save(const T& record, std::string_view fileName) {
    detail::EnsureInitialized();
    const bool written = detail::WriteJsonText(fileName, SaveJson<T>::Write(record));
    detail::RaiseSaved(std::any(&record));
    return written;
}

// Always answers a record. No file: a default record, saved at once so the file exists from the
// first launch on (OnLoaded is not raised). A file that cannot be read: one log line, the file
// set aside (see above) and a default record. Otherwise the saved record. OnLoaded is raised
// with the record answered in both of the last two cases.
template <typename T>
T Load(std::string_view fileName) {
    const std::string path = GetFilePath(fileName);
    if (!detail::FileExistsAt(path)) {
        T fresh{};
        Save(fresh, fileName);
        return fresh;
    }
    auto text = detail::ReadJsonText(path);
    std::string fault = text ? std::string() : text.ErrorText();
    if (text) {
        engine::Result<T> record = SaveJson<T>::Read(*text);
        if (record) {
            detail::RaiseLoaded(std::any(static_cast<const T*>(&*record)));
            return std::move(*record);
        }
        fault = record.ErrorText();
    }
    detail::SetAside(path, fault);
    T fresh{};
    detail::RaiseLoaded(std::any(static_cast<const T*>(&fresh)));
    return fresh;
}

}  // namespace Saver
}  // namespace kuroha
