// The message log: what the game told the player (messages, items obtained and used up,
// monologues), oldest first, saved with the progress. The menu's log page reads it.
#include <string>

#include "data/app_property.h"
#include "scene/game_manager.h"
#include "shell/menu_controller.h"

namespace kuroha {
namespace {

bool IsLoggedType(int32_t type) { return type == 0 || type == 1 || type == 4 || type == 5; }

}  // namespace

void GameManager::CreateNewLog(int32_t type, const std::string& message) {
    if (!IsLoggedType(type) || !saveData) return;
    std::vector<LogItem>& log = saveData->logDatas;
    // The same text twice in a row (the same object touched again) is kept once, whatever its kind.
    if (!log.empty() && log.back().logText == message) return;
    const bool full = static_cast<int32_t>(log.size()) >= AppProperty::Define::MAX_COUNT_FOR_LOGS;
    if (full) log.erase(log.begin());
    log.push_back(LogItem{type, message});
    // A full log lost its oldest line: the page is rebuilt whenever it opens, so only a log that
    // grew tells the page to add a row.
    if (full) return;
    if (MenuController* menu = Menu()) menu->AddNewLog();
}

void GameManager::InitializeLogViewList() {
    if (MenuController* menu = Menu()) menu->InitializeLogViewList();
}

void GameManager::AddLogRecord(const LogItem& record) {
    if (saveData) saveData->logDatas.push_back(record);
}

}  // namespace kuroha
