#pragma once
// What the app asks of the system around it: open a web or store address, write a mail through a
// "mailto:" address, share a message, quit; and the platform's social service (player sign-in,
// leaderboards, achievements) and push-notification client, which the desktop does not have. The
// front end installs the desktop implementation; tests install a RecordingServices and read what
// was asked. Until one is installed, a log-only implementation answers (it writes one line per
// call and does nothing else).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ServiceCallKind { OpenUrl, OpenMail, Share, Quit, Social, Push };

struct ServiceCall {
    ServiceCallKind kind;
    std::string text;  // the address or the shared text; empty for Quit; for social and push
                       // calls what was asked ("score ID 120")
};

// What the push-notification client is started with. Credentials and ids are settings: services
// never write them to the log.
struct PushClientSettings {
    std::string accessKey;
    std::string secretKey;
    std::string applicationIdAndroid;  // the ids in use
    std::string applicationIdIos;
    std::string androidProjectNumber;
    std::string region;
};

// A social or push completion: whether the service did it.
using ServiceCompletion = std::function<void(bool)>;

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // Hands url to the system's handler (browser, store). Returns false, with one log line, when
    // the system refuses it.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Hands a "mailto:" address (with its subject and body parameters) to the system's mail
    // handler. An address of another scheme is refused with one log line.
    virtual bool OpenMail(std::string_view mailtoUrl) = 0;
    // Offers text to other apps. On the desktop the text goes to the clipboard and a short notice
    // says so.
    virtual bool Share(std::string_view text) = 0;
    // Ends the app after the current frame (the quit notifications still run).
    virtual void Quit() = 0;

    // The social service. Each call is recorded (kind Social) and logged without its ids; the
    // defaults here stand for a system without the service: the completion runs at once with false.
    virtual void AuthenticatePlayer(ServiceCompletion done);
    virtual void ShowLeaderboards();
    virtual void ReportScore(std::string_view leaderboardId, int64_t score, ServiceCompletion done);
    virtual void ShowAchievements();
    virtual void ReportAchievementProgress(std::string_view achievementKey, double percent, ServiceCompletion done);
    // The push client (kind Push), logged without credentials or ids: started once with its
    // settings; an endpoint deleted asynchronously. Without the client the deletion completes with false.
    virtual void StartPushClient(const PushClientSettings& settings);
    virtual void DeletePushEndpoint(std::string_view endpointId, ServiceCompletion done);

protected:
    // Records and logs one social or push call; the log line never holds the recorded ids.
    static void RecordPlatformCall(ServiceCallKind kind, std::string recorded, const std::string& logged);
};


// Records every call and does nothing else; every call succeeds unless told to refuse.
class RecordingServices : public PlatformServices {
public:
    bool OpenUrl(std::string_view url) override;
    bool OpenMail(std::string_view mailtoUrl) override;
    bool Share(std::string_view text) override;
    void Quit() override;
    // Social and push calls complete at once: true, or false while told to refuse.
    void AuthenticatePlayer(ServiceCompletion done) override;
    void ShowLeaderboards() override;
    void ReportScore(std::string_view leaderboardId, int64_t score, ServiceCompletion done) override;
    void ShowAchievements() override;
    void ReportAchievementProgress(std::string_view achievementKey, double percent, ServiceCompletion done) override;
    void StartPushClient(const PushClientSettings& settings) override;
    void DeletePushEndpoint(std::string_view endpointId, ServiceCompletion done) override;

    const std::vector<ServiceCall>& Calls() const { return m_calls; }
    // The settings of the last StartPushClient.
    const PushClientSettings& PushSettings() const { return m_pushSettings; }
    void Clear() { m_calls.clear(); }
    // Makes the next calls answer false (a system without a browser or mail program).
    void SetRefuse(bool refuse) { m_refuse = refuse; }

private:
    void Complete(const ServiceCompletion& done);
    std::vector<ServiceCall> m_calls;
    PushClientSettings m_pushSettings;
    bool m_refuse = false;
};

// True for "mailto:" addresses (scheme compared without regard to case).
bool IsMailtoUrl(std::string_view url);

namespace Services {
// Every call any installed services took since the start (or the last ClearCalls), for tests and
// the automation driver. The recording and log-only services and the desktop's record here too.
void Record(ServiceCallKind kind, std::string text);
const std::vector<ServiceCall>& RecordedCalls();
void ClearCalls();
const char* KindName(ServiceCallKind kind);
// Installs the process-wide services; nullptr puts the log-only implementation back.
void Set(std::unique_ptr<PlatformServices> services);
// The installed services. Borrowed.
PlatformServices& Get();
}  // namespace Services

}  // namespace engine
