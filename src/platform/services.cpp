#include "platform/services.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

// Looks at the scheme alone, in any ASCII case: "MAILTO:" passes with nothing after it. The size
// test must come first, because the loop reads seven characters without checking.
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

namespace {

constexpr const char* kNoSocialService = ": no social service on this system";

std::string SetOrEmpty(const std::string& value) { return value.empty() ? "empty" : "set"; }

// What a push start records: which settings are there, never their values, but for the region
// (the tests check which one was chosen). The log line names the region as set or not, too.
std::string PushStartText(const PushClientSettings& settings, bool forTheLog = false) {
    // One key alone is not enough to start with, so it reads as empty, just like none.
    const bool keys = !settings.accessKey.empty() && !settings.secretKey.empty();
    const std::string region = settings.region.empty() ? std::string("default") : forTheLog ? "set" : settings.region;
    return std::string("start keys ") + (keys ? "set" : "empty") + ", android id " +
           SetOrEmpty(settings.applicationIdAndroid) + ", ios id " + SetOrEmpty(settings.applicationIdIos) +
           ", project number " + SetOrEmpty(settings.androidProjectNumber) + ", region " + region;
}

// std::to_string writes six decimals, so 12.5 arrives as 12.500000 and leaves as 12.5. For
// 100.000000 the loop stops at the point, which keeps the zeros before it, and the point is then
// dropped to give 100.
std::string PercentText(double percent) {
    std::string text = std::to_string(percent);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// A caller that does not care for the outcome may pass an empty completion.
void CompleteWith(const ServiceCompletion& done, bool ok) {
    if (done) done(ok);
}

}  // namespace

// Takes two texts because they may differ: recorded is the full form that RecordedCalls gives
// back, logged the one fit for the log.
void PlatformServices::RecordPlatformCall(ServiceCallKind kind, std::string recorded, const std::string& logged) {
    Services::Record(kind, std::move(recorded));
    Log::Info(std::string("Services: [") + Services::KindName(kind) + "] " + logged);
}

// The completion runs before this returns, so the caller must be ready for its answer inside the
// call. The other base methods that take one do the same.
void PlatformServices::AuthenticatePlayer(ServiceCompletion done) {
    RecordPlatformCall(ServiceCallKind::Social, "auth", std::string("authenticate the player") + kNoSocialService);
    CompleteWith(done, false);
}

void PlatformServices::ShowLeaderboards() {
    RecordPlatformCall(ServiceCallKind::Social, "leaderboards", std::string("show the leaderboards") + kNoSocialService);
}

// For the id "main" and 120 points the record reads "score main 120", while the log line has the
// score without the id.
void PlatformServices::ReportScore(std::string_view leaderboardId, int64_t score, ServiceCompletion done) {
    RecordPlatformCall(ServiceCallKind::Social, "score " + std::string(leaderboardId) + " " + std::to_string(score),
                       "report the score " + std::to_string(score) + " to a leaderboard" + kNoSocialService);
    CompleteWith(done, false);
}

void PlatformServices::ShowAchievements() {
    RecordPlatformCall(ServiceCallKind::Social, "achievements", std::string("show the achievements") + kNoSocialService);
}

void PlatformServices::ReportAchievementProgress(std::string_view achievementKey, double percent, ServiceCompletion done) {
    RecordPlatformCall(ServiceCallKind::Social, "progress " + std::string(achievementKey) + " " + PercentText(percent),
                       "report " + PercentText(percent) + " % of an achievement" + kNoSocialService);
    CompleteWith(done, false);
}

// There is no completion to call, so a caller learns of the missing service only from the log.
void PlatformServices::StartPushClient(const PushClientSettings& settings) {
    RecordPlatformCall(ServiceCallKind::Push, PushStartText(settings),
                       "client " + PushStartText(settings, true) + ": no push service on this system");
}

// The id is left out of the record as well as the log, whereas RecordingServices does record it.
void PlatformServices::DeletePushEndpoint(std::string_view, ServiceCompletion done) {
    RecordPlatformCall(ServiceCallKind::Push, "delete endpoint", "delete an endpoint: no push service on this system");
    CompleteWith(done, false);
}

// Each call is written twice: to the shared record, which Services::ClearCalls empties, and to
// this object's m_calls, which that leaves alone. Nothing is opened; the answer depends on
// m_refuse alone.
bool RecordingServices::OpenUrl(std::string_view url) {
    Services::Record(ServiceCallKind::OpenUrl, std::string(url));
    m_calls.push_back({ServiceCallKind::OpenUrl, std::string(url)});
    return !m_refuse;
}

// Recorded before it is judged, so an address without the mailto scheme still shows up in both
// lists although the answer is false.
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

// Only noted: unlike LogOnlyServices, this does not ask the engine to stop.
void RecordingServices::Quit() {
    Services::Record(ServiceCallKind::Quit, {});
    m_calls.push_back({ServiceCallKind::Quit, {}});
}

// Answers at once, inside the call, by the same switch that decides the bool results.
void RecordingServices::Complete(const ServiceCompletion& done) {
    if (done) done(!m_refuse);
}

void RecordingServices::AuthenticatePlayer(ServiceCompletion done) {
    Services::Record(ServiceCallKind::Social, "auth");
    m_calls.push_back({ServiceCallKind::Social, "auth"});
    Complete(done);
}

void RecordingServices::ShowLeaderboards() {
    Services::Record(ServiceCallKind::Social, "leaderboards");
    m_calls.push_back({ServiceCallKind::Social, "leaderboards"});
}

void RecordingServices::ReportScore(std::string_view leaderboardId, int64_t score, ServiceCompletion done) {
    std::string text = "score " + std::string(leaderboardId) + " " + std::to_string(score);
    // Copied here and moved into m_calls afterwards; the other way round, the shared record would
    // get a moved-from string.
    Services::Record(ServiceCallKind::Social, text);
    m_calls.push_back({ServiceCallKind::Social, std::move(text)});
    Complete(done);
}

void RecordingServices::ShowAchievements() {
    Services::Record(ServiceCallKind::Social, "achievements");
    m_calls.push_back({ServiceCallKind::Social, "achievements"});
}

void RecordingServices::ReportAchievementProgress(std::string_view achievementKey, double percent, ServiceCompletion done) {
    std::string text = "progress " + std::string(achievementKey) + " " + PercentText(percent);
    Services::Record(ServiceCallKind::Social, text);
    m_calls.push_back({ServiceCallKind::Social, std::move(text)});
    Complete(done);
}

void RecordingServices::StartPushClient(const PushClientSettings& settings) {
    std::string text = PushStartText(settings);
    Services::Record(ServiceCallKind::Push, text);
    m_calls.push_back({ServiceCallKind::Push, std::move(text)});
    // Keeps the settings themselves, with the values that the recorded text reduces to set or
    // empty. A later start replaces them.
    m_pushSettings = settings;
}

void RecordingServices::DeletePushEndpoint(std::string_view endpointId, ServiceCompletion done) {
    std::string text = "delete endpoint " + std::string(endpointId);
    Services::Record(ServiceCallKind::Push, text);
    m_calls.push_back({ServiceCallKind::Push, std::move(text)});
    Complete(done);
}

namespace {

// Stands in before the front end installs its services (tools, tests that do not care).
class LogOnlyServices final : public PlatformServices {
public:
    // False tells the caller that nothing was opened, though the record still holds the whole
    // address.
    bool OpenUrl(std::string_view url) override {
        Services::Record(ServiceCallKind::OpenUrl, std::string(url));
        Log::Info(std::string("Services: [url] ") + (url.empty() ? "empty" : "set") + "; no system handler to open it");
        return false;
    }
    bool OpenMail(std::string_view mailtoUrl) override {
        Services::Record(ServiceCallKind::OpenMail, std::string(mailtoUrl));
        Log::Info(std::string("Services: [mail] ") + (mailtoUrl.empty() ? "empty" : "set") + "; no mail handler to open it");
        return false;
    }
    bool Share(std::string_view text) override {
        Services::Record(ServiceCallKind::Share, std::string(text));
        Log::Info("Services: [share] " + std::to_string(text.size()) + " bytes; nothing to share them with");
        return false;
    }
    void Quit() override {
        Services::Record(ServiceCallKind::Quit, {});
        // Without a current engine the request is recorded and nothing else happens.
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
    }
};

// A static inside a function is built on first use, so calls made while other globals are being
// initialised can be recorded too. It grows until ClearCalls.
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
// Hands out the live list, not a copy: a later Record may move its elements and ClearCalls removes
// them.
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
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new kind is not handled.
    return "url";
}

// Takes ownership and destroys the previous object, so a reference obtained from Get before this
// call must not be used after it.
void Set(std::unique_ptr<PlatformServices> services) {
    ServicesSlot() = services ? std::move(services) : std::make_unique<LogOnlyServices>();
}

PlatformServices& Get() { return *ServicesSlot(); }
}  // namespace Services

}  // namespace engine
