#pragma once
// The two folders the boot works with, set by the front end at start-up:
//   content folder  read-only, holds the content packages under "Android/" (the game ships the
//                   same package layout on every platform);
//   data folder     per-user and writable; the package manager keeps its download cache there.
// Main thread only.
#include <string>

namespace kuroha::BootFolders {

// An absolute form of folder is kept. Until set, the content folder is "content" in the working
// folder.
void SetContentFolder(const std::string& folder);
const std::string& ContentFolder();

// Until set, the data folder is the folder of the installed preferences store (engine::GetPrefs()),
// which is empty for a memory-only store: the download cache then has no place to live.
void SetDataFolder(const std::string& folder);
std::string DataFolder();

// Forgets both settings (tests).
void Reset();

}  // namespace kuroha::BootFolders
