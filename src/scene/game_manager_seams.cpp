// Operations of areas that later work fills in: touch dispatch, the item list, the message log,
// hints, endings, the menu, sharing, review, report and adverts. Each is the small version the
// game scene needs now; the comment above each says what is still to come. The running object
// actions, the hint and menu dialogs' open and close, the finish question and the back-to-title
// button already behave as in the finished game.
#include <string>

#include "data/app_property.h"
#include "data/content_tables.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"

namespace kuroha {
namespace {

bool IsShown(const engine::Handle<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n && n->IsActiveSelf();
}

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

void SetArrowShown(const engine::Handle<engine::Node>& arrow, bool shown) {
    engine::Node* node = arrow.Get();
    if (engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr) {
        image->color = {1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f};
    }
}

}  // namespace

// ---------------------------------------------------------------- touch dispatch and object actions

// The events of the spots under a touch run here once the touch dispatch lands.
void GameManager::DispatchTouchHits(const std::vector<engine::Node*>&) {}

void GameManager::RemoveActionItemFromId(const std::string& actionId) {
    for (auto it = actionItems.rbegin(); it != actionItems.rend(); ++it) {
        if (it->actionCode != actionId) continue;
        if (it->actionNeedPosition) {
            if (engine::Node* object = it->actionObject.Get()) object->SetPosition(it->actionDefaultObjectPosition);
            if (engine::Node* collider = it->actionCollider.Get()) collider->SetPosition(it->actionDefaultColliderPosition);
        }
        if (!it->actionSoundCode.empty()) StopSoundEffect(it->actionSoundCode);
        actionItems.erase(std::next(it).base());
        return;
    }
}

void GameManager::RemoveAllActionItems() {
    while (!actionItems.empty()) RemoveActionItemFromId(actionItems.back().actionCode);
    popup.removeActionFromRefreshPopup = false;
}

// ---------------------------------------------------------------- item list

// The inventory without its display: the item list's slots, the new-item entry and the log of a
// use come with the item list.
bool GameManager::AddKeyItem(const std::string& eventId, bool, bool) {
    const KeyItem* row = KeyItems::GetKeyItemFromId(eventId);
    if (!row || !saveData) return false;
    for (KeyItem& held : saveData->itemDatas) {
        if (held.keyId == row->keyId) {
            ++held.keyCount;
            return true;
        }
    }
    if (saveData->itemDatas.size() >= 20) return false;
    KeyItem copy = *row;
    copy.keyCount = 1;
    saveData->itemDatas.push_back(copy);
    return true;
}

bool GameManager::RemoveKeyItem(const std::string& keyId) {
    if (!saveData || keyId.empty()) return false;
    auto& items = saveData->itemDatas;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->keyId != keyId || it->keyCount <= 0) continue;
        if (--it->keyCount <= 0) items.erase(it);
        if (inventory.currentSelectedItem && inventory.currentSelectedItem->keyId == keyId) CancelItemSelection();
        return true;
    }
    return false;
}

// Empties every slot once the item list lands; a new game has nothing in it yet.
void GameManager::ResetItemListDisplay() {}

// Redraws the slots from the inventory once the item list lands.
void GameManager::RefreshItemListDisplay(bool) {}

// The two arrows for a list whose first visible slot is pageIndex (20 slots, 5 visible).
void GameManager::OnChangedScrollByScroll(int32_t pageIndex) {
    const int32_t position = pageIndex < 0 ? -pageIndex : pageIndex;
    SetArrowShown(refs.arrowLeft, position > 0);
    SetArrowShown(refs.arrowRight, position < 15);
}

// Scrolls the new item's slot into view and sparkles on it once the item list lands.
void GameManager::AnimationForGetNewItemInItemList(int32_t) {}

// Clears the item list's selection; the frames of the slots follow with the item list.
void GameManager::CancelItemSelection() {
    inventory.currentSelectedItem.reset();
    inventory.chainSelectedItemFlag = false;
}

// ---------------------------------------------------------------- message log

// Appends to the saved message log once the log lands.
void GameManager::CreateNewLog(int32_t, const std::string&) {}

// ---------------------------------------------------------------- hints

// The hint view's back, scroll and unlock resets, once the hint view lands.
void GameManager::ResetHintView() {}

// Builds the hint rows from hintDatas once the hint view lands.
void GameManager::CreateSelectHintButtons() {}

// Fills the menu's log page once the log lands.
void GameManager::InitializeLogViewList() {}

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

// ---------------------------------------------------------------- menu and the title view's small buttons

// The menu opens its log page and scroll reset once the menu lands.
void GameManager::ButtonClickForMenu() {
    PlaySoundEffect("se_bt_menu");
    if (AutoSave) SaveProcess(false);
    if (refs.MenuDialog && !IsShown(refs.MenuDialog)) {
        SetActive(refs.MenuDialog, true);
        RefreshAdView();
    }
}

void GameManager::ButtonClickForMenuClose() {
    if (IsShown(refs.MenuDialog)) {
        PlaySoundEffect("se_button1");
        SetActive(refs.MenuDialog, false);
        RefreshAdView();
    }
    if (AutoSave) SaveProcess(false);
}

// The promotion page, the share sheet, the store page, the report mail and the developer page
// open here once the app shell lands.
void GameManager::ButtonClickForPR() { PlaySoundEffect("se_button1"); }
void GameManager::ButtonClickForShare() { PlaySoundEffect("se_button1"); }
void GameManager::ButtonClickForReview() { PlaySoundEffect("se_button1"); }
void GameManager::ButtonClickForReport() { PlaySoundEffect("se_button1"); }
void GameManager::ButtonClickForMoreApps() { PlaySoundEffect("se_button1"); }

void GameManager::ButtonClickForHome() {
    PlaySoundEffect("se_button1");
    if (title.selectButtonIndexForPopup != 0) return;
    CloseAllPopupItems();
    CancelItemSelection();
    RequestTransition(2);
    engine::Time::SetTimeScale(1.0f);
    CloseAllAdView();
}

// Opens the menu's log page once the log lands.
void GameManager::ButtonClickForLog() { PlaySoundEffect("se_button1"); }

void GameManager::ButtonClickForFinish() {
    engine::Node* dialog = refs.finishDialog.Get();
    if (!dialog) return;
    engine::Node* label = dialog->Find("Container/ConstFinishLabel");
    if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) {
        text->text = engine::Device::LanguageName() == "Japanese" ? "アプリを終了しますか？" : "Do you want to finish?";
    }
    dialog->SetActive(true);
}

void GameManager::ButtonClickForFinishOk() {
    if (engine::Engine* engine = engine::Engine::Current()) engine->RequestQuit();
}

void GameManager::ButtonClickForFinishCancel() { SetActive(refs.finishDialog, false); }

// The store's review page opens here once the app shell lands.
void GameManager::ButtonClickForReviewOk() { SetActive(refs.reviewDialog, false); }
void GameManager::ButtonClickForReviewCancel() { SetActive(refs.reviewDialog, false); }

// ---------------------------------------------------------------- endings

// The ending replays (with their rewarded-video gate) open here once the endings land.
void GameManager::ButtonClickForTrueEnd() { PlaySoundEffect("se_button1"); }
void GameManager::ButtonClickForNormalEnd() { PlaySoundEffect("se_button1"); }
void GameManager::ButtonClickForBadEnd() { PlaySoundEffect("se_button1"); }

// Unlocks the ending buttons' pictures once the endings land; they show the locked look till then.
void GameManager::RefreshEndingButtonImages() {}

// Records the ending in the preferences once the endings land.
void GameManager::RecordEnding(const std::string&) {}

// The review question two seconds after an ending, once the app shell lands.
void GameManager::RequestReview() {}

// ---------------------------------------------------------------- adverts

// Banners, the rectangle and the interstitial come with the house-advert work; the areas stay
// as the scene shows them.
void GameManager::CloseAllAdView() {}
void GameManager::RefreshAdView() {}
void GameManager::SetupBannerAdverts() {
    if (!DebugMode) return;
    SetActive(refs.HeaderAdArea, false);
    SetActive(refs.FooterAdArea, false);
    SetActive(refs.MenuAdArea, false);
}
void GameManager::DestroyAdverts() {}

}  // namespace kuroha
