#pragma once
// The page around the browser build of the program (the game's page is web/shell.html). In the
// browser the data folder is a folder in memory mounted over the page's IndexedDB storage: every
// file written whole (file_io.h) is then copied to that storage, one copy at a time, so that a
// reload finds the last save. On the desktop every function here does nothing.
#include <functional>
#include <optional>
#include <string>

namespace engine {

// From now on every file written whole is kept in the page's storage.
void KeepWrittenFilesInPageStorage();

// Hears, once, why the page's storage cannot keep the files (private browsing, no room left);
// a problem the page found before the handler was set is told at once.
void SetPageStorageProblemHandler(std::function<void(const std::string& reason)> handler);

// Tells the page how an automation script ended (its failure line, or nothing when it passed):
// the console and the page's result element show it.
void ReportScriptResultToPage(const std::optional<std::string>& failure);

}  // namespace engine
