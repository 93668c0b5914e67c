#include "platform/file_io.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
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

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

Result<std::string> ReadFileAtMost(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot be read"};
    std::string text;
    std::array<char, 64 * 1024> chunk{};
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (text.size() + got > maxBytes) return Error{"larger than " + std::to_string(maxBytes) + " bytes"};
        text.append(chunk.data(), got);
    }
    if (in.bad()) return Error{"cannot be read"};
    return text;
}

std::optional<std::string> FolderWriteProblem(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return std::string("cannot be created");
    const std::string probe = (std::filesystem::path(folder) / (".write-check-" + std::to_string(::getpid()))).string();
    errno = 0;
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && WriteAll(fd, "k") && ::fsync(fd) == 0;
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    if (ok) return std::nullopt;
    return std::string(err ? std::strerror(err) : "cannot be written");
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* whyNot) {
    const std::string tmp = path + ".tmp";
    auto fail = [&](const char* what, int fd) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        const std::string reason = err ? std::strerror(err) : std::string(what) + " failed";
        if (whyNot) *whyNot = reason;
        Log::Error("File: [" + path + "] " + what + " failed" + (err ? std::string(": ") + std::strerror(err) : ""));
        return false;
    };
    errno = 0;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
