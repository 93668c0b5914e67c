#pragma once
// Telling the player that progress cannot be saved: at start when the data folder cannot be
// written, and at the first save that fails later in play. Once per run, in the player's language.
#include <string>

namespace engine {
class FrontEnd;
}

namespace app {

// The notice's text (language "Japanese" or any other for English) and its log line.
std::string DataFolderNoticeText(const std::string& language, const std::string& folder, const std::string& reason);
std::string DataFolderLogLine(const std::string& folder, const std::string& reason);

// Checks that dataDir can be written and hooks the save storage's write failures; either problem
// writes one log line (standard error, also headless) and opens the notice once. frontEnd is
// borrowed and must outlive the run (the hook is removed by EndDataFolderWatch).
// The reason the notice gives when the browser's storage fails ("unavailable", "full" or the
// browser's own words), in the player's language where the game knows it.
std::string PageStorageReasonText(const std::string& language, const std::string& reason);

void BeginDataFolderWatch(engine::FrontEnd& frontEnd, const std::string& dataDir);
void EndDataFolderWatch();

}  // namespace app
