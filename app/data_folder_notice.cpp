/*
 * Turns three sources of save trouble into one error log line and one alert: a write probe at
 * start, failed writes in the saver and problems with the browser's page storage. All three end in
 * Tell, where a shared flag lets only the first through. BeginDataFolderWatch clears the flag,
 * probes, then installs both handlers; EndDataFolderWatch must run before the front end is
 * destroyed, since both handlers hold a reference to it.
 */
#include "data_folder_notice.h"

#include "data/saver.h"
#include "platform/device.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/web_page.h"

namespace app {

std::string DataFolderNoticeText(const std::string& language, const std::string& folder, const std::string& reason) {
    if (language == "Japanese") {
        return "進行状況を保存できません。\nフォルダ " + folder + " に書き込めません（" + reason +
               "）。\nこのまま遊べますが、終了すると進行状況は失われます。\n\nタップで閉じる";
    }
    return "Your progress cannot be saved.\nThe folder " + folder + " cannot be written (" + reason +
           ").\nYou can play on, but your progress will be lost when you quit.\n\nTap to close";
}

std::string DataFolderLogLine(const std::string& folder, const std::string& reason) {
    return "kuroha: the data folder " + folder + " cannot be written (" + reason + "); progress will not be saved";
}

std::string PageStorageReasonText(const std::string& language, const std::string& reason) {
    const bool japanese = language == "Japanese";
    if (reason == "unavailable") {
        return japanese ? "このブラウザではページの保存領域が使えません" : "this browser gives the page no storage";
    }
    if (reason == "full") return japanese ? "ブラウザの保存領域がいっぱいです" : "the browser's storage is full";
    // Any other reason passes through unchanged, so it stays untranslated inside a Japanese
    // notice.
    return reason;
}

namespace {

bool g_told = false;

void Tell(engine::FrontEnd& frontEnd, const std::string& folder, const std::string& reason) {
    if (g_told) return;
    // Set before logging and showing, so a failure reported during either call returns at once
    // instead of nesting.
    g_told = true;
    engine::Log::Error(DataFolderLogLine(folder, reason));
    frontEnd.ShowAlert(DataFolderNoticeText(engine::Device::LanguageName(), folder, reason));
}

}  // namespace

void BeginDataFolderWatch(engine::FrontEnd& frontEnd, const std::string& dataDir) {
    // Cleared before the probe: clearing it afterwards would let a later failed save open a second
    // notice.
    g_told = false;
    if (auto problem = engine::FolderWriteProblem(dataDir)) Tell(frontEnd, dataDir, *problem);
    kuroha::Saver::SetWriteFailureHandler(
        [&frontEnd](const std::string& folder, const std::string& reason) { Tell(frontEnd, folder, reason); });
    // In the browser the folder lives in memory and is kept in the page's storage, which can be
    // missing (private browsing) or full: the player hears it the same way.
    engine::SetPageStorageProblemHandler([&frontEnd, dataDir](const std::string& reason) {
        // The language is read when the problem arrives, not when the handler is installed.
        Tell(frontEnd, dataDir, PageStorageReasonText(engine::Device::LanguageName(), reason));
    });
}

void EndDataFolderWatch() {
    kuroha::Saver::SetWriteFailureHandler({});
    engine::SetPageStorageProblemHandler({});
}

}  // namespace app
