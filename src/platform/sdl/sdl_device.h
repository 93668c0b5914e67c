#pragma once
// Device facts that SDL knows on the desktop.
#include <string>

namespace engine {

// The language name ("Japanese", "English", ...) of the first of the system's preferred locales
// that we have a name for; the process environment's language when SDL reports none.
std::string PreferredLanguageName();

// The per-user folder for saves and settings (created when missing), with a trailing "/"; empty
// (and one log line) when the system has none.
std::string PerUserDataFolder();

// The folder of the running program, with a trailing "/"; "./" when SDL cannot tell.
std::string ProgramFolder();

}  // namespace engine
