// The transfer side of http_transfer.h for builds without libcurl (the browser build): every
// transfer fails at once with one reason. The shipped game loads its packages from its content
// folder and downloads nothing, so only the remote package operations see this.
#include "platform/http_transfer.h"

#include "platform/log.h"

namespace QX2 {

struct HttpTransfer::Impl {
    std::string url;
    std::string error;
    std::string body;
};

HttpTransfer::HttpTransfer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
HttpTransfer::~HttpTransfer() = default;

HttpTransfer::State HttpTransfer::GetState() const { return State::Failed; }
const std::string& HttpTransfer::Url() const { return m_impl->url; }
const std::string& HttpTransfer::ErrorText() const { return m_impl->error; }
long HttpTransfer::StatusCode() const { return 0; }
std::uint64_t HttpTransfer::DownloadedBytes() const { return 0; }
const std::string& HttpTransfer::Body() const { return m_impl->body; }
std::optional<std::string> HttpTransfer::Header(std::string_view) const { return std::nullopt; }
std::optional<std::uint64_t> HttpTransfer::ContentLength() const { return std::nullopt; }

HttpSession::HttpSession() = default;
HttpSession::~HttpSession() = default;

HttpSession& HttpSession::Shared() {
    static HttpSession session;
    return session;
}

void HttpSession::PerformShared() {}

std::shared_ptr<HttpTransfer> HttpSession::Start(const HttpRequestDef& def) {
    auto impl = std::make_unique<HttpTransfer::Impl>();
    impl->url = def.url;
    impl->error = "remote downloads are not part of this build";
    engine::Log::Error("Http: [" + def.url + "] " + impl->error);
    return std::shared_ptr<HttpTransfer>(new HttpTransfer(std::move(impl)));
}

void HttpSession::Perform() {}
void HttpSession::Forget(HttpTransfer::Impl&) {}
void HttpSession::Finish(HttpTransfer::Impl&, int) {}

}  // namespace QX2
