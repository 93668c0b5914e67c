#pragma once
// The desktop's platform services (see platform/services.h): addresses and mail go to the system's
// handler through SDL_OpenURL, share copies the text to the clipboard and shows a notice.
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"

namespace engine {

// showNotice puts a short message on the screen (the front end's notice line); it may be empty.
// japanese picks the language of that message. Without handToSystem (headless runs) addresses and
// mail are recorded and logged but not handed to the system's handler.
std::unique_ptr<PlatformServices> CreateDesktopServices(std::function<void(const std::string&)> showNotice,
                                                        bool japanese, bool handToSystem = true);

// The notice that share shows.
std::string ShareNoticeText(bool japanese);

}  // namespace engine
