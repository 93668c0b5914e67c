/*
 * Stores records as Base64 text files, one per save name, and tells listeners about saves and
 * loads. All settings sit in one process-wide State, which the first Initialize fixes; building a
 * path triggers that step if nobody did it before, so the data path must be set earlier. A save
 * passes from JSON text through Base64 to an atomic file write. A load goes the opposite way, and
 * a file that fails on it is renamed out of the way. The Save and Load templates in the header
 * drive the detail functions in that order.
 */
#include "data/saver.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/base64.h"
#include "platform/file_io.h"
#include "platform/log.h"

namespace kuroha::Saver {
namespace {

// Function objects cannot be compared with each other, so the id is what identifies a listener for
// removal.
struct ListenerEntry {
    int id = 0;
    Listener listener;
};

// The storage settings live for the whole process; the first Initialize fixes them.
struct State {
    bool initialized = false;
    FormatType format = FormatType::JSON;
    std::string extension = ".json";
    std::string persistentDataPath;  // as set by the front end
    // Empty until Initialize has run, which is why GetFilePath makes sure of that first.
    std::filesystem::path folder;    // absolute, fixed at Initialize
    std::vector<ListenerEntry> onSaved;
    std::vector<ListenerEntry> onLoaded;
    // Shared by both lists, so an id from one never matches an entry of the other.
    int nextListenerId = 1;
    WriteFailureHandler onWriteFailure;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
State& GetState() {
    static State state;
    return state;
}

const char* FormatName(FormatType format) {
    switch (format) {
        case FormatType::Binary:
            return "Binary";
        case FormatType::XML:
            return "XML";
        case FormatType::JSON:
            return "JSON";
    }
    return "?";
}

// Falls back to the path as given when the system cannot resolve it. Normalizing works on the text
// alone: "/a/b/../c" becomes "/a/c" without a look at the disk.
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

int Add(std::vector<ListenerEntry>& list, Listener listener) {
    const int id = GetState().nextListenerId++;
    list.push_back({id, std::move(listener)});
    return id;
}

// An id that is not in the list, such as one removed already, changes nothing.
void Remove(std::vector<ListenerEntry>& list, int id) {
    std::erase_if(list, [id](const ListenerEntry& entry) { return entry.id == id; });
}

void Raise(const std::vector<ListenerEntry>& list, const std::any& record) {
    // A copy, so a listener may add or remove listeners while it runs.
    const std::vector<ListenerEntry> listeners = list;
    // Because the copy is walked, a listener removed during this round is still called in it, and
    // one added is first called in the next.
    for (const ListenerEntry& entry : listeners) {
        if (entry.listener) {
            entry.listener(record);
        }
    }
}

// Text of nothing but white space gives an empty view. For "QUJD\r\n" the first kept index is 0
// and the last is 3, so 3 - 0 + 1 = 4 characters remain.
std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// "<path>.damaged-20240101T120000Z", with "-2", "-3", ... when that name is taken already.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code error;
    // A rename replaces a file already at its target, so a free name is sought first; two files
    // set aside within the same second thus both survive. An error from exists counts as "not
    // there" and ends the loop.
    for (int suffix = 2; std::filesystem::exists(name, error); ++suffix) {
        name = base + "-" + std::to_string(suffix);
    }
    return name;
}

}  // namespace

void SetPersistentDataPath(std::string folder) { GetState().persistentDataPath = std::move(folder); }

void Initialize(FormatType format) {
    State& state = GetState();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    if (format != FormatType::JSON) {
        engine::Log::Error(std::string("Saver: [") + FormatName(format) + "] format not available; saves are stored as JSON");
    }
    state.format = FormatType::JSON;
    state.extension = ".json";
    // Made absolute once, so a later change of the working folder does not move the saves. A data
    // path set after this point has no effect until Reset.
    state.folder = Absolute(state.persistentDataPath.empty() ? std::filesystem::path(".")
                                                             : std::filesystem::path(state.persistentDataPath));
}

bool IsInitialized() { return GetState().initialized; }

std::string GetFilePath(std::string_view fileName) {
    detail::EnsureInitialized();
    const State& state = GetState();
    // The extension is appended as text, not swapped in, so a name with a dot keeps it: "slot.1"
    // becomes "slot.1.json".
    return (state.folder / (std::string(fileName) + state.extension)).string();
}

int AddOnSaved(Listener listener) { return Add(GetState().onSaved, std::move(listener)); }
void RemoveOnSaved(int id) { Remove(GetState().onSaved, id); }
int AddOnLoaded(Listener listener) { return Add(GetState().onLoaded, std::move(listener)); }
void RemoveOnLoaded(int id) { Remove(GetState().onLoaded, id); }

std::string EncodeFileText(std::string_view jsonText) { return engine::Base64::Encode(jsonText); }

engine::Result<std::string> DecodeFileText(std::string_view fileText) {
    const auto bytes = engine::Base64::Decode(TrimWhiteSpace(fileText));
    if (!bytes) {
        return engine::Error{"not valid Base64"};
    }
    return std::string(bytes->begin(), bytes->end());
}

void SetWriteFailureHandler(WriteFailureHandler handler) { GetState().onWriteFailure = std::move(handler); }

// Touches memory only; the save files stay. Ids start at 1 again, so an id kept from before may
// name a new listener.
void Reset() { GetState() = State{}; }

namespace detail {

void EnsureInitialized() {
    if (!IsInitialized()) {
        Initialize(FormatType::JSON);
    }
}

// The folder is created on demand before each write. Both kinds of failure reach the handler with
// the folder, not the file path, and return false.
bool WriteJsonText(std::string_view fileName, std::string_view jsonText) {
    const std::string path = GetFilePath(fileName);
    const std::string folder = GetState().folder.string();
    const WriteFailureHandler& failed = GetState().onWriteFailure;
    if (!engine::EnsureDirectory(folder)) {
        engine::Log::Error("Saver: [" + folder + "] cannot create the save folder; not saved");
        // Calling an empty std::function throws, so the handler is tested first.
        if (failed) failed(folder, "cannot be created");
        return false;
    }
    std::string reason;
    if (engine::WriteFileAtomically(path, EncodeFileText(jsonText), &reason)) return true;
    if (failed) failed(folder, reason);
    return false;
}

// Anything at the path counts, a FIFO or a link too: the reader refuses it and it is set aside,
// rather than silently replaced by a new record.
bool FileExistsAt(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

engine::Result<std::string> ReadJsonText(const std::string& path) {
    // The game writes its save by renaming a fresh file over it, so a link there was put by hand.
    const engine::Result<std::string> fileText = engine::ReadFileAtMost(path, kMaxSaveFileBytes, engine::FileLinks::Refuse);
    if (!fileText) {
        const std::string& why = fileText.ErrorText();
        // The reasons are matched by their exact wording, which must stay in step with
        // ReadFileAtMost. The last return puts "the file is " before the reason, which would not
        // read as a sentence with these two.
        if (why == "cannot be read") return engine::Error{"cannot read the file"};
        if (why == "no such file") return engine::Error{"the file is gone"};
        return engine::Error{"the file is " + why};
    }
    return DecodeFileText(*fileText);
}

// Load calls this before it answers a default record, so the path is free for the next save. When
// the rename fails, the file stays where it is and only the log line differs.
void SetAside(const std::string& path, std::string_view reason) {
    const std::string aside = AsideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        engine::Log::Error("Saver: [" + path + "] unreadable save (" + std::string(reason) +
                           "); could not keep it aside (" + error.message() + "); starting from a new record");
        return;
    }
    engine::Log::Error("Saver: [" + path + "] unreadable save (" + std::string(reason) + "); kept as " + aside +
                       "; starting from a new record");
}

void RaiseSaved(const std::any& record) { Raise(GetState().onSaved, record); }
void RaiseLoaded(const std::any& record) { Raise(GetState().onLoaded, record); }

}  // namespace detail
}  // namespace kuroha::Saver
