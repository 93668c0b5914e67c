// The hint dialog: the header's hint button opens it, its close button closes it; the list on it
// (SelectHintController) reads and unlocks the save's hint records through this controller.
#include <string>
#include <vector>

#include "narrative/select_hint_controller.h"
#include "platform/node.h"
#include "scene/game_controller.h"
#include "scene/game_manager.h"
#include "scene/scene_nodes.h"

namespace kuroha {
namespace {

constexpr const char* kHintListPath = "Container/Items/ScrollViews";

}  // namespace

SelectHintController* GameManager::HintList() {
    if (SelectHintController* list = shell.HintList()) return list;
    engine::Node* dialog = refs.HintDialog.Get();
    engine::Node* holder = dialog ? dialog->Find(kHintListPath) : nullptr;
    SelectHintController* list = holder ? holder->GetComponent<SelectHintController>() : nullptr;
    if (!list) return nullptr;
    engine::Handle<GameManager> self(this);
    list->findHost = [self]() -> HintHost* { return self.Get(); };
    shell.ConnectHintList(list);
    return list;
}

std::vector<HintItem>* GameManager::HintRecords() { return saveData ? &saveData->hintDatas : nullptr; }

// The unlock is written at once, with the flags as they stand now: a save carrying an older flag
// dictionary beside a newer hint list would bring back flags the player has since changed.
void GameManager::SaveHintsNow() { SaveProcessAtFirst(); }

bool GameManager::ShowSharedMessage(const std::string& text) {
    GameController* controller = GameController::FindInstance();
    if (!controller || !controller->messageDialog1) return false;
    controller->DisplayMessage(text);
    return true;
}

void GameManager::ResetHintView() {
    SelectHintController* list = HintList();
    if (!list) return;
    list->ButtonClickForBack();
    list->ResetScrollPositionForParentList();
    list->ResetScrollPositionForParentDetail();
    list->ResetUnlockDataForParentList();
}

void GameManager::CreateSelectHintButtons() {
    if (SelectHintController* list = HintList()) list->createSelectHintButtons();
}

void GameManager::ButtonClickForHint() {
    PlaySoundEffect("se_bt_menu");
    if (AutoSave) SaveProcess(false);
    if (refs.HintDialog && !IsShown(refs.HintDialog)) {
        SetActive(refs.HintDialog, true);
        RefreshAdView();
    }
}

void GameManager::ButtonClickForHintClose() {
    if (IsShown(refs.HintDialog)) {
        PlaySoundEffect("se_button1");
        SetActive(refs.HintDialog, false);
        RefreshAdView();
    }
    if (AutoSave) SaveProcess(false);
}

}  // namespace kuroha
