#include "platform/sdl/sdl_services.h"

#include <SDL.h>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

namespace {

class DesktopServices final : public PlatformServices {
public:
    DesktopServices(std::function<void(const std::string&)> showNotice, bool japanese, bool handToSystem)
        : m_showNotice(std::move(showNotice)), m_japanese(japanese), m_handToSystem(handToSystem) {}

    bool OpenUrl(std::string_view url) override {
        Services::Record(IsMailtoUrl(url) ? ServiceCallKind::OpenMail : ServiceCallKind::OpenUrl, std::string(url));
        return HandToSystem(url);
    }

    bool OpenMail(std::string_view mailtoUrl) override {
        if (!IsMailtoUrl(mailtoUrl)) {
            Log::Error("Services: [mail] the address is not a mailto: address");
            return false;
        }
        return OpenUrl(mailtoUrl);
    }

    // The addresses come from the settings, whose values never reach the log: the lines name the
    // kind of call only.
    bool HandToSystem(std::string_view url) {
        std::string address(url);
        const std::string kind = IsMailtoUrl(address) ? "Services: [mail] " : "Services: [url] ";
        if (address.empty()) {
            Log::Error(kind + "empty address not opened");
            return false;
        }
        if (!m_handToSystem) {
            // Headless runs (tests, CI) never start a browser or a mail program.
            Log::Info(kind + "not handed to the system in a headless run");
            return true;
        }
        if (SDL_OpenURL(address.c_str()) != 0) {
            Log::Error(kind + "the system could not open the address");
            return false;
        }
        Log::Info(kind + "handed to the system");
        return true;
    }

    bool Share(std::string_view text) override {
        std::string message(text);
        Services::Record(ServiceCallKind::Share, message);
        if (SDL_SetClipboardText(message.c_str()) != 0) {
            // The dummy video driver of headless runs has no clipboard; the text still reaches the log.
            // The message carries the store page's address, a setting: its size is logged, not its text.
            Log::Error(std::string("Services: [share] the clipboard refused the text: ") + SDL_GetError());
            return false;
        }
        Log::Info("Services: [share] " + std::to_string(message.size()) + " bytes copied to the clipboard");
        if (m_showNotice) m_showNotice(ShareNoticeText(m_japanese));
        return true;
    }

    void Quit() override {
        Services::Record(ServiceCallKind::Quit, {});
        Log::Info("Services: [quit] requested");
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
    }

private:
    std::function<void(const std::string&)> m_showNotice;
    bool m_japanese;
    bool m_handToSystem;
};

}  // namespace

std::string ShareNoticeText(bool japanese) {
    return japanese ? "クリップボードにコピーしました" : "Copied to the clipboard";
}

std::unique_ptr<PlatformServices> CreateDesktopServices(std::function<void(const std::string&)> showNotice,
                                                        bool japanese, bool handToSystem) {
    return std::make_unique<DesktopServices>(std::move(showNotice), japanese, handToSystem);
}

}  // namespace engine
