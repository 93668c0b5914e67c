#include "platform/services.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

bool IsMailtoUrl(std::string_view url) {
    static constexpr std::string_view kScheme = "mailto:";
    if (url.size() < kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

bool RecordingServices::OpenUrl(std::string_view url) {
    Services::Record(ServiceCallKind::OpenUrl, std::string(url));
    m_calls.push_back({ServiceCallKind::OpenUrl, std::string(url)});
    return !m_refuse;
}

bool RecordingServices::OpenMail(std::string_view mailtoUrl) {
    Services::Record(ServiceCallKind::OpenMail, std::string(mailtoUrl));
    m_calls.push_back({ServiceCallKind::OpenMail, std::string(mailtoUrl)});
    return !m_refuse && IsMailtoUrl(mailtoUrl);
}

bool RecordingServices::Share(std::string_view text) {
    Services::Record(ServiceCallKind::Share, std::string(text));
    m_calls.push_back({ServiceCallKind::Share, std::string(text)});
    return !m_refuse;
}

void RecordingServices::Quit() {
    Services::Record(ServiceCallKind::Quit, {});
    m_calls.push_back({ServiceCallKind::Quit, {}});
}

namespace {

// Stands in before the front end installs its services (tools, tests that do not care).
class LogOnlyServices final : public PlatformServices {
public:
    bool OpenUrl(std::string_view url) override {
        Services::Record(ServiceCallKind::OpenUrl, std::string(url));
        Log::Info("Services: [" + std::string(url) + "] no system handler to open it");
        return false;
    }
    bool OpenMail(std::string_view mailtoUrl) override {
        Services::Record(ServiceCallKind::OpenMail, std::string(mailtoUrl));
        Log::Info("Services: [" + std::string(mailtoUrl) + "] no mail handler to open it");
        return false;
    }
    bool Share(std::string_view text) override {
        Services::Record(ServiceCallKind::Share, std::string(text));
        Log::Info("Services: [share] " + std::string(text));
        return false;
    }
    void Quit() override {
        Services::Record(ServiceCallKind::Quit, {});
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
    }
};

std::vector<ServiceCall>& CallLog() {
    static std::vector<ServiceCall> calls;
    return calls;
}

std::unique_ptr<PlatformServices>& ServicesSlot() {
    static std::unique_ptr<PlatformServices> services = std::make_unique<LogOnlyServices>();
    return services;
}

}  // namespace

namespace Services {
void Record(ServiceCallKind kind, std::string text) { CallLog().push_back({kind, std::move(text)}); }
const std::vector<ServiceCall>& RecordedCalls() { return CallLog(); }
void ClearCalls() { CallLog().clear(); }
const char* KindName(ServiceCallKind kind) {
    switch (kind) {
        case ServiceCallKind::OpenUrl: return "url";
        case ServiceCallKind::OpenMail: return "mail";
        case ServiceCallKind::Share: return "share";
        case ServiceCallKind::Quit: return "quit";
        case ServiceCallKind::Social: return "social";
        case ServiceCallKind::Push: return "push";
    }
    return "url";
}

void Set(std::unique_ptr<PlatformServices> services) {
    ServicesSlot() = services ? std::move(services) : std::make_unique<LogOnlyServices>();
}

PlatformServices& Get() { return *ServicesSlot(); }
}  // namespace Services

}  // namespace engine
