/*
 * Runs curl transfers without blocking and turns their outcome into a state and an error text.
 * Start sets up an Impl, points curl's callbacks at it and adds its handle to the session's multi
 * handle. While Perform drives curl, OnHeader and OnBody fill that Impl; completed handles then go
 * through Finish, which settles the state. Session and transfer point at each other without
 * owning, so whichever is destroyed first cuts the link in both directions.
 */
#include "platform/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/log.h"
#include "platform/version.h"

namespace QX2 {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

std::string_view TrimLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// The code of a status line ("HTTP/1.1 404 Not Found" -> 404); 0 when there is none.
long ParseStatusCode(std::string_view line) {
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    long code = 0;
    for (std::size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) code = code * 10 + (line[i] - '0');
    return code;
}

bool IsHttpUrl(std::string_view url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("HTTP://", 0) == 0 ||
           url.rfind("HTTPS://", 0) == 0;
}

}  // namespace

// curl keeps raw pointers to this object (callback data, private pointer, error buffer), so it has
// to stay at one address until the easy handle is cleaned up; the unique_ptr in HttpTransfer gives
// it that.
struct HttpTransfer::Impl {
    HttpSession* session = nullptr;  // borrowed; cleared when the session goes first
    CURL* easy = nullptr;
    std::string url;
    State state = State::Running;
    std::string error;
    long status = 0;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> headers;
    bool keepBody = true;
    std::string body;
    FilePtr file;
    std::uint64_t downloaded = 0;
    std::uint64_t maxBodyBytes = 0;
    long totalTimeoutSeconds = 0;
    long stallTimeoutSeconds = 0;
    long stallBytesPerSecond = 0;
    std::string writeError;  // why the write callback stopped the transfer
    char curlError[CURL_ERROR_SIZE] = {};

    void Fail(std::string why) {
        state = State::Failed;
        error = std::move(why);
        file.reset();
    }
};

// ---------------------------------------------------------------- curl callbacks

namespace {

// The length the last response announced, when it is a number.
std::optional<std::uint64_t> AnnouncedLength(const HttpTransfer::Impl& impl) {
    for (const auto& [key, value] : impl.headers) {
        if (EqualsIgnoringCase(key, "Content-Length")) return ParseContentLength(value);
    }
    return std::nullopt;
}

// Runs inside curl_multi_perform, chunk by chunk. Returning a count other than the bytes offered
// makes curl abort, and writeError keeps the reason for FailureText.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& impl = *static_cast<HttpTransfer::Impl*>(user);
    const std::size_t bytes = size * count;
    // Nothing past the limit reaches the disk or the memory, nor past the announced length.
    const std::optional<std::uint64_t> announced = AnnouncedLength(impl);
    // A chunk is refused whole: with a limit of 1048576, 1048000 bytes taken and 1000 more
    // offered, 1049000 is over, so none of the chunk is stored and the count stays 1048000.
    if (impl.downloaded + bytes > impl.maxBodyBytes) {
        impl.writeError = "the response is larger than " + std::to_string(impl.maxBodyBytes) + " bytes, the most it may be";
        return 0;  // curl stops with CURLE_WRITE_ERROR
    }
    if (announced && impl.status < 400 && impl.downloaded + bytes > *announced) {
        impl.writeError = "the response is larger than the " + std::to_string(*announced) + " bytes it announced";
        return 0;
    }
    if (impl.file) {
        if (std::fwrite(data, 1, bytes, impl.file.get()) != bytes) {
            impl.writeError = "the downloaded data could not be written";
            return 0;  // curl stops with CURLE_WRITE_ERROR
        }
    } else if (impl.keepBody) {
        impl.body.append(data, bytes);
    }
    impl.downloaded += bytes;
    return bytes;
}

// curl passes one header line per call; the blank closing line has no colon and is dropped.
// Ignored lines still return their full byte count, since another value would abort the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& impl = *static_cast<HttpTransfer::Impl*>(user);
    const std::size_t bytes = size * count;
    std::string_view line = TrimLine(std::string_view(data, bytes));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or a "100 Continue"): only the last one counts.
        impl.headers.clear();
        impl.statusLine = std::string(line);
        impl.status = ParseStatusCode(line);
        return bytes;
    }
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        impl.headers.emplace_back(std::string(line.substr(0, colon)), std::string(TrimLine(line.substr(colon + 1))));
    }
    return bytes;
}

}  // namespace

// ---------------------------------------------------------------- transfer

HttpTransfer::HttpTransfer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Leaves the session before the cleanup, because libcurl wants an easy handle out of its multi
// handle before it is freed.
HttpTransfer::~HttpTransfer() {
    if (m_impl->session) m_impl->session->Forget(*m_impl);
    if (m_impl->easy) curl_easy_cleanup(m_impl->easy);
}

HttpTransfer::State HttpTransfer::GetState() const { return m_impl->state; }
const std::string& HttpTransfer::Url() const { return m_impl->url; }
const std::string& HttpTransfer::ErrorText() const { return m_impl->error; }
long HttpTransfer::StatusCode() const { return m_impl->status; }
std::uint64_t HttpTransfer::DownloadedBytes() const { return m_impl->downloaded; }
const std::string& HttpTransfer::Body() const { return m_impl->body; }

std::optional<std::string> HttpTransfer::Header(std::string_view name) const {
    for (const auto& [key, value] : m_impl->headers) {
        if (EqualsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> HttpTransfer::ContentLength() const {
    // The length of an error page says nothing about the file that was asked for.
    if (m_impl->status >= 400) return std::nullopt;
    std::optional<std::string> value = Header("Content-Length");
    if (!value) return std::nullopt;
    return ParseContentLength(*value);
}

// ---------------------------------------------------------------- session

HttpSession::HttpSession() {
    // If the multi handle comes out null, the session still exists: Start returns failed transfers
    // and Perform does nothing.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    if (!m_multi) engine::Log::Error("Http: [session] libcurl could not be started; remote requests will fail");
}

HttpSession::~HttpSession() {
    // Callers may still hold these transfers. Clearing the pointer keeps their destructors from
    // calling Forget on a dead session, and Fail lets anyone polling them see an end.
    for (HttpTransfer::Impl* impl : m_running) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), impl->easy);
        impl->session = nullptr;
        impl->Fail("the session ended");
    }
    m_running.clear();
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    curl_global_cleanup();
}

HttpSession& HttpSession::Shared() {
    static HttpSession session;
    return session;
}

namespace {
// Set by Start rather than by Shared, so a per-frame PerformShared does not set up libcurl in a
// process that has started no transfer.
bool g_sharedMade = false;
}

void HttpSession::PerformShared() {
    if (g_sharedMade) Shared().Perform();
}

std::shared_ptr<HttpTransfer> HttpSession::Start(const HttpRequestDef& def) {
    if (this == &Shared()) g_sharedMade = true;
    auto impl = std::make_unique<HttpTransfer::Impl>();
    impl->url = def.url;
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(impl)));
    HttpTransfer::Impl& t = *transfer->m_impl;
    if (!m_multi) {
        t.Fail("libcurl is not available");
        return transfer;
    }
    if (!def.bodyFile.empty()) {
        // Opening empties an existing file at once, before the request is known to work.
        t.file.reset(std::fopen(def.bodyFile.c_str(), "wb"));
        if (!t.file) {
            t.Fail("the file " + def.bodyFile + " cannot be written");
            return transfer;
        }
    }
    t.keepBody = def.bodyFile.empty();
    // With no limit given, a body in memory gets 1048576 bytes and one in a file 268435456. A
    // limit of 5000000 is cut to 1048576 in memory by the next statement but stands for a file.
    t.maxBodyBytes = def.maxBodyBytes > 0 ? def.maxBodyBytes
                     : t.keepBody         ? HttpTransfer::kMaxMemoryBodyBytes
                                          : HttpTransfer::kMaxFileBodyBytes;
    if (t.keepBody) t.maxBodyBytes = std::min<std::uint64_t>(t.maxBodyBytes, HttpTransfer::kMaxMemoryBodyBytes);
    t.totalTimeoutSeconds = def.totalTimeoutSeconds;
    t.stallTimeoutSeconds = def.stallTimeoutSeconds;
    t.stallBytesPerSecond = def.stallBytesPerSecond;
    t.easy = curl_easy_init();
    if (!t.easy) {
        t.Fail("libcurl could not make a request");
        return transfer;
    }
    CURL* easy = t.easy;
    // libcurl copies string options, so def and the temporary user agent text below may go away
    // after their calls. The error buffer and the data pointers are not copied and rely on t
    // staying put.
    curl_easy_setopt(easy, CURLOPT_URL, def.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.curlError);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // The address asked for may be a file, but a redirect may not lead to one, so a server's
    // answer cannot turn a download into a read from the local disk.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, def.connectTimeoutSeconds);
    // A limit of 0 would switch the stall check off in curl, so it is raised to 1. A stall time of
    // 0 still switches it off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, def.stallBytesPerSecond));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, def.stallTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, def.totalTimeoutSeconds);
    // A body announced larger than the limit is refused before any of it arrives (a header-only
    // request asks for the length of a body it never takes).
    if (def.method == HttpMethod::Get) {
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));
    }
    curl_easy_setopt(easy, CURLOPT_USERAGENT, (std::string("kuroha/") + kuroha::platform::kAppVersion).c_str());
    if (def.method == HttpMethod::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);

    CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy);
    if (added != CURLM_OK) {
        t.Fail(curl_multi_strerror(added));
        return transfer;
    }
    // The pointer and the list entry are set together once curl has taken the handle; the
    // destructors rely on both agreeing.
    t.session = this;
    m_running.push_back(&t);
    return transfer;
}

void HttpSession::Perform() {
    if (!m_multi || m_running.empty()) return;
    int stillRunning = 0;
    CURLMcode performed = curl_multi_perform(static_cast<CURLM*>(m_multi), &stillRunning);
    if (performed != CURLM_OK) engine::Log::Error(std::string("Http: [session] ") + curl_multi_strerror(performed));
    int left = 0;
    // The loop walks curl's message queue, not m_running, so Finish may erase from the list. The
    // result is passed by value because removing the handle invalidates the message.
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer::Impl* impl = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &impl);
        if (impl) Finish(*impl, message->data.result);
    }
}

namespace {

// Why a transfer failed, in our words where the limits stopped it.
std::string FailureText(const HttpTransfer::Impl& impl, CURLcode result) {
    // curl reports just a generic write error when OnBody stops it, so the recorded reason goes
    // first.
    if (!impl.writeError.empty()) return impl.writeError;
    if (result == CURLE_FILESIZE_EXCEEDED) {
        return "the response announces more than " + std::to_string(impl.maxBodyBytes) + " bytes, the most it may be";
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
        double seconds = 0;
        curl_easy_getinfo(impl.easy, CURLINFO_TOTAL_TIME, &seconds);
        // curl uses one code for total, stall and connect timeouts, so elapsed time tells them
        // apart, with half a second of slack: for a limit of 600, 599.6 s counts as the total
        // timeout, while 45 s with data received counts as a stall. With nothing received, curl's
        // own text is used.
        if (impl.totalTimeoutSeconds > 0 && seconds >= static_cast<double>(impl.totalTimeoutSeconds) - 0.5) {
            return "the transfer took longer than " + std::to_string(impl.totalTimeoutSeconds) + " s, the most it may take";
        }
        if (impl.downloaded > 0 || impl.status > 0) {
            return "the transfer stalled: less than " + std::to_string(impl.stallBytesPerSecond) + " bytes a second for " +
                   std::to_string(impl.stallTimeoutSeconds) + " s";
        }
    }
    if (impl.curlError[0] != '\0') return std::string(TrimLine(impl.curlError));
    return curl_easy_strerror(result);
}

}  // namespace

// Settles one completed transfer. The easy handle stays alive for the queries here and in
// FailureText, and is freed by the transfer's destructor.
void HttpSession::Finish(HttpTransfer::Impl& impl, int curlResult) {
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), impl.easy);
    std::erase(m_running, &impl);
    impl.session = nullptr;
    curl_easy_getinfo(impl.easy, CURLINFO_RESPONSE_CODE, &impl.status);
    // fwrite may leave data in the buffer, so a full disk can first show here. The result is taken
    // before reset closes the file, as the closer reports nothing.
    bool flushed = !impl.file || std::fflush(impl.file.get()) == 0;
    impl.file.reset();
    auto result = static_cast<CURLcode>(curlResult);
    // The order decides which reason is told: curl's error, then the status, then the flush. curl
    // counts a 404 as a completed transfer here, so the status needs its own check.
    if (result != CURLE_OK) {
        impl.Fail(FailureText(impl, result));
    } else if (IsHttpUrl(impl.url) && impl.status >= 400) {
        impl.Fail(impl.statusLine.empty() ? "HTTP " + std::to_string(impl.status) : impl.statusLine);
    } else if (!flushed) {
        impl.Fail("the downloaded data could not be written");
    } else {
        impl.state = HttpTransfer::State::Succeeded;
    }
}

// Called by a transfer that is being destroyed; without it m_running and curl would keep pointers
// to freed memory.
void HttpSession::Forget(HttpTransfer::Impl& impl) {
    if (std::find(m_running.begin(), m_running.end(), &impl) == m_running.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), impl.easy);
    std::erase(m_running, &impl);
    impl.session = nullptr;
}

}  // namespace QX2
