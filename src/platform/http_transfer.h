#pragma once
// Non-blocking HTTP(S) and file:// transfers for the package manager's remote operations, on
// libcurl's multi interface. Nothing here ever waits: HttpSession::Perform moves every running
// transfer as far as it can without blocking and returns, and the manager's per-frame routine calls
// it once a frame. Main thread only; curl stays inside http_transfer.cpp.
//
// A transfer fails on a network error (the text is curl's reason), on an HTTP status of 400 or
// more (the text is the server's status line, "HTTP/1.0 404 File not found"), on a body larger
// than its limit and on a transfer that takes too long or stalls (HttpRequestDef).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QX2 {

enum class HttpMethod { Get, Head };

struct HttpRequestDef {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    // Where the body goes, created or replaced; empty keeps it in memory (at most
    // kMaxMemoryBodyBytes, a larger body fails the transfer).
    std::string bodyFile;
    long connectTimeoutSeconds = 15;
    // The most body bytes a transfer takes: a body announced larger (by its "Content-Length")
    // fails before a byte is written, and one that grows past it fails there. A body that
    // announces its length is held to that length too. 0: kMaxMemoryBodyBytes when the body stays
    // in memory, kMaxFileBodyBytes when it goes to a file.
    std::uint64_t maxBodyBytes = 0;
    // The transfer fails when it takes longer than this in all...
    long totalTimeoutSeconds = 600;
    // ...or moves less than stallBytesPerSecond on average over stallTimeoutSeconds (a server
    // that died, or drips).
    long stallTimeoutSeconds = 30;
    long stallBytesPerSecond = 512;
};

// A "Content-Length" value: decimal digits only (blanks around them allowed), fitting 64 bits.
std::optional<std::uint64_t> ParseContentLength(std::string_view value);

class HttpSession;

class HttpTransfer {
public:
    static constexpr std::size_t kMaxMemoryBodyBytes = 1u << 20;
    // Far above any content package (the largest is a few megabytes).
    static constexpr std::uint64_t kMaxFileBodyBytes = 256u << 20;
    enum class State { Running, Succeeded, Failed };

    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    State GetState() const;
    bool IsDone() const { return GetState() != State::Running; }
    bool Failed() const { return GetState() == State::Failed; }
    const std::string& Url() const;
    // Empty unless Failed().
    const std::string& ErrorText() const;
    // The HTTP status of the last response, known once its headers arrive (0 for file:// and
    // before any response).
    long StatusCode() const;
    // Body bytes received so far.
    std::uint64_t DownloadedBytes() const;
    // A header of the last response (name compared without regard to case); nothing when absent.
    std::optional<std::string> Header(std::string_view name) const;
    // The "Content-Length" header when it parses as an unsigned 64-bit number and the response is
    // not an error (status 400 or more).
    std::optional<std::uint64_t> ContentLength() const;
    // The body when it was kept in memory.
    const std::string& Body() const;

    // The curl side of a transfer, defined in http_transfer.cpp.
    struct Impl;

private:
    friend class HttpSession;
    explicit HttpTransfer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

class HttpSession {
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // The session of this process, made on first use.
    static HttpSession& Shared();
    // Perform() on the shared session when one was made; nothing otherwise.
    static void PerformShared();

    // Starts a transfer; it first moves at the next Perform. A transfer that cannot start (bad
    // address, unwritable body file) comes back Failed at once. The caller owns it; dropping it
    // cancels the transfer.
    std::shared_ptr<HttpTransfer> Start(const HttpRequestDef& def);
    // Moves every running transfer without blocking and marks the finished ones.
    void Perform();
    std::size_t RunningCount() const { return m_running.size(); }

private:
    friend class HttpTransfer;
    void Forget(HttpTransfer::Impl& impl);
    void Finish(HttpTransfer::Impl& impl, int curlResult);

    [[maybe_unused]] void* m_multi = nullptr;  // CURLM*, owned (unused where downloads are left out)
    std::vector<HttpTransfer::Impl*> m_running;  // borrowed: each transfer leaves when it dies
};

}  // namespace QX2
