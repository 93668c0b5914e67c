#include "platform/sdl/sdl_services.h"

#include <SDL.h>

#include "platform/engine.h"
#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Links open in a new tab; a mailto: address goes to the page itself, which hands it to the mail
// program without leaving the game.
EM_JS(int, kuroha_page_open, (const char* address), {
    const url = UTF8ToString(address);
    if (/^mailto:/i.test(url)) {
        window.location.href = url;
        return 1;
    }
    return window.open(url, "_blank", "noopener") ? 1 : 0;
});

// The Web Share API where the browser has it, else the clipboard; 2 when the clipboard took it.
EM_JS(int, kuroha_page_share, (const char* message), {
    const text = UTF8ToString(message);
    if (navigator.share) {
        navigator.share({text: text}).catch(function(e) { console.log("share: " + e); });
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function(e) { console.log("share: " + e); });
        return 2;
    }
    return 0;
});
#endif

namespace engine {

namespace {

class DesktopServices final : public PlatformServices {
public:
    DesktopServices(std::function<void(const std::string&)> showNotice, bool japanese, bool handToSystem)
        : m_showNotice(std::move(showNotice)), m_japanese(japanese), m_handToSystem(handToSystem) {}

    bool OpenUrl(std::string_view url) override {
        // Recorded before the address is tried, so one that is empty or cannot be opened is on
        // record too. Choosing the kind here lets OpenMail forward to this method without
        // recording the call twice.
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
#ifdef __EMSCRIPTEN__
        if (kuroha_page_open(address.c_str()) == 0) {
            Log::Error(kind + "the browser blocked the new tab");
            return false;
        }
#else
        if (SDL_OpenURL(address.c_str()) != 0) {
            Log::Error(kind + "the system could not open the address");
            return false;
        }
#endif
        Log::Info(kind + "handed to the system");
        return true;
    }

    bool Share(std::string_view text) override {
        std::string message(text);
        Services::Record(ServiceCallKind::Share, message);
#ifdef __EMSCRIPTEN__
        const int shared = m_handToSystem ? kuroha_page_share(message.c_str()) : 0;
        if (shared == 1) {
            Log::Info("Services: [share] " + std::to_string(message.size()) + " bytes handed to the browser's share sheet");
            return true;
        }
        if (shared == 0) {
            Log::Info("Services: [share] " + std::to_string(message.size()) + " bytes: the browser has no share sheet and no clipboard");
            return false;
        }
#else
        if (SDL_SetClipboardText(message.c_str()) != 0) {
            // The dummy video driver of headless runs has no clipboard; the text still reaches the log.
            // The message carries the store page's address, a setting: its size is logged, not its text.
            Log::Error(std::string("Services: [share] the clipboard refused the text: ") + SDL_GetError());
            return false;
        }
#endif
        Log::Info("Services: [share] " + std::to_string(message.size()) + " bytes copied to the clipboard");
        if (m_showNotice) m_showNotice(ShareNoticeText(m_japanese));
        return true;
    }

    void Quit() override {
        Services::Record(ServiceCallKind::Quit, {});
        Log::Info("Services: [quit] requested");
#ifdef __EMSCRIPTEN__
        // A page cannot close its own tab: the player is told how to finish instead.
        Log::Info("Services: [quit] a page cannot close its tab; the player is told to close it");
        if (m_showNotice) m_showNotice(m_japanese ? "終えるときはこのタブを閉じてください" : "To finish, close this tab");
#else
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
#endif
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
