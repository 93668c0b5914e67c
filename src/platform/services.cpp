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
    m_calls.push_back({ServiceCallKind::OpenUrl, std::string(url)});
    return !m_refuse;
}

bool RecordingServices::OpenMail(std::string_view mailtoUrl) {
    m_calls.push_back({ServiceCallKind::OpenMail, std::string(mailtoUrl)});
    return !m_refuse && IsMailtoUrl(mailtoUrl);
}

bool RecordingServices::Share(std::string_view text) {
    m_calls.push_back({ServiceCallKind::Share, std::string(text)});
    return !m_refuse;
}

void RecordingServices::Quit() { m_calls.push_back({ServiceCallKind::Quit, {}}); }

namespace {

// Stands in before the front end installs its services (tools, tests that do not care).
class LogOnlyServices final : public PlatformServices {
public:
    bool OpenUrl(std::string_view url) override {
        Log::Info("Services: [" + std::string(url) + "] no system handler to open it");
        return false;
    }
    bool OpenMail(std::string_view mailtoUrl) override {
        Log::Info("Services: [" + std::string(mailtoUrl) + "] no mail handler to open it");
        return false;
    }
    bool Share(std::string_view text) override {
        Log::Info("Services: [share] " + std::string(text));
        return false;
    }
    void Quit() override {
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
    }
};

std::unique_ptr<PlatformServices>& ServicesSlot() {
    static std::unique_ptr<PlatformServices> services = std::make_unique<LogOnlyServices>();
    return services;
}

}  // namespace

namespace Services {
void Set(std::unique_ptr<PlatformServices> services) {
    ServicesSlot() = services ? std::move(services) : std::make_unique<LogOnlyServices>();
}

PlatformServices& Get() { return *ServicesSlot(); }
}  // namespace Services

}  // namespace engine
