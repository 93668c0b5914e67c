#pragma once
// What the app asks of the system around it: open a web or store address, write a mail through a
// "mailto:" address, share a message, quit. The front end installs the desktop implementation;
// tests install a RecordingServices and read what was asked. Until one is installed, a log-only
// implementation answers (it writes one line per call and does nothing else).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
};

enum class ServiceCallKind { OpenUrl, OpenMail, Share, Quit, Social, Push };

struct ServiceCall {
    ServiceCallKind kind;
    std::string text;  // the address or the shared text; empty for Quit
};

// Records every call and does nothing else; every call succeeds unless told to refuse.
class RecordingServices : public PlatformServices {
public:
    bool OpenUrl(std::string_view url) override;
    bool OpenMail(std::string_view mailtoUrl) override;
    bool Share(std::string_view text) override;
    void Quit() override;

    const std::vector<ServiceCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    // Makes the next calls answer false (a system without a browser or mail program).
    void SetRefuse(bool refuse) { m_refuse = refuse; }

private:
    std::vector<ServiceCall> m_calls;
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
