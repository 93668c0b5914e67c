#include "platform/file_io.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log.h"

namespace engine {
namespace {

AtomicWriteFaultHook g_faultHook = nullptr;
FileWrittenHook g_writtenHook = nullptr;

bool StepAllowed(std::string_view step) { return g_faultHook == nullptr || g_faultHook(step); }

bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, p moves on by 4 and the
        // loop tries the other 6. A signal that arrives before anything is written gives EINTR,
        // and the same bytes are tried again.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Closes the descriptor when the read ends, whichever way.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() { ::close(fd); }
};

// The temporaries of an atomic write are "<file>.tmp-XXXXXX"; "<file>.tmp" is the fixed name
// older versions used.
constexpr std::string_view kTemporaryInfix = ".tmp-";

// Removes what a write cut short by a crash left beside the file: the entries themselves, never
// what a symbolic link points at (unlink does not follow).
void RemoveLeftoverTemporaries(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string base = file.filename().string();
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool fixed = name == base + ".tmp";
        const bool fresh = name.size() == base.size() + kTemporaryInfix.size() + 6 && name.starts_with(base) &&
                           std::string_view(name).substr(base.size(), kTemporaryInfix.size()) == kTemporaryInfix;
        if (!fixed && !fresh) continue;
        if (it->symlink_status(ec).type() == std::filesystem::file_type::directory) continue;
        ::unlink(it->path().c_str());
    }
}

void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace

Result<std::string> ReadFileAtMost(const std::string& path, std::size_t maxBytes, FileLinks links) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == FileLinks::Refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Error{"no such file"};
        if (errno == ELOOP && links == FileLinks::Refuse) return Error{"a symbolic link"};
        return Error{"cannot be read"};
    }
    FileDescriptor file{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Error{"cannot be read"};
    if (!S_ISREG(st.st_mode)) return Error{"not a regular file"};
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // The size tells a large (or sparse) file at once; the reads below still stop at the limit
    // for a file that grows while it is read.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) return Error{tooLarge};
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);

    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        const std::size_t want = std::min(chunk.size(), maxBytes - text.size() + 1);
        const ssize_t got = ::read(fd, chunk.data(), want);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Error{"cannot be read"};
        }
        if (got == 0) break;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) return Error{tooLarge};
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return text;
}

std::optional<std::string> ReadFile(const std::string& path) {
    Result<std::string> text = ReadFileAtMost(path, kMaxRunTimeFileBytes);
    if (!text) return std::nullopt;
    return std::move(text.Value());
}

std::optional<std::string> FolderWriteProblem(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return std::string("cannot be created");
    const std::string probe = (std::filesystem::path(folder) / (".write-check-" + std::to_string(::getpid()))).string();
    errno = 0;
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // No flush: the probe is removed at once, and a folder that refuses writes (read-only, no
    // room, no permission) refuses the open or the write already.
    bool ok = fd >= 0 && WriteAll(fd, "k");
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    if (ok) return std::nullopt;
    return std::string(err ? std::strerror(err) : "cannot be written");
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* whyNot) {
    RemoveLeftoverTemporaries(path);
    // mkostemp opens with O_CREAT | O_EXCL: a name that exists in any form (a file, a FIFO, a
    // symbolic link to anywhere) is never opened, and a fresh one is tried instead.
    std::string tmp = path + std::string(kTemporaryInfix) + "XXXXXX";
    bool created = false;
    auto fail = [&](const char* what, int fd) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        if (created) ::unlink(tmp.c_str());
        const std::string reason = err ? std::strerror(err) : std::string(what) + " failed";
        if (whyNot) *whyNot = reason;
        Log::Error("File: [" + path + "] " + what + " failed" + (err ? std::string(": ") + std::strerror(err) : ""));
        return false;
    };
    errno = 0;
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    created = fd >= 0;
    if (created) ::fchmod(fd, 0644);
    if (fd < 0 || !StepAllowed("open")) return fail("open", fd);
    if (!WriteAll(fd, content) || !StepAllowed("write")) return fail("write", fd);
    if (::fsync(fd) != 0 || !StepAllowed("flush")) return fail("flush", fd);
    if (::close(fd) != 0) return fail("close", -1);
    if (!StepAllowed("rename") || ::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", -1);
    SyncFolderOf(path);
    if (g_writtenHook) g_writtenHook(path);
    return true;
}

void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook) { g_faultHook = hook; }

void SetFileWrittenHook(FileWrittenHook hook) { g_writtenHook = hook; }

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A folder that already existed counts as success; a plain file at the path does not.
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
