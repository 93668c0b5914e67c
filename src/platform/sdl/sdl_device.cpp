/*
 * Asks SDL for the user's language and for the per-user and program folders, and copies each
 * answer into a std::string before the buffer SDL allocated is freed.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL.h>

#include "platform/device.h"
#include "platform/log.h"

namespace engine {

std::string PreferredLanguageName() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name;
    // SDL ends the array with an entry whose language is null; a null array skips the loop and
    // leaves name empty.
    for (const SDL_Locale* l = locales; l && l->language; ++l) {
        std::string code = l->language;
        // Language "pt" with country "BR" is looked up as "pt_BR"; without a country the code
        // stays "pt".
        if (l->country) code += std::string("_") + l->country;
        name = Device::LanguageNameFromLocale(code);
        if (name != "Unknown") break;
    }
    SDL_free(locales);
    return name.empty() || name == "Unknown" ? Device::LanguageNameFromEnvironment() : name;
}

std::string PerUserDataFolder() {
    char* path = SDL_GetPrefPath("", "kuroha");
    if (!path) {
        Log::Error(std::string("Device: [data folder] the system has no per-user folder: ") + SDL_GetError());
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::string ProgramFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return "./";
    std::string folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace engine
