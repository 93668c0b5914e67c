// Operations of areas that later work fills in: key events, hints, endings, the menu, sharing,
// review, report and adverts. Each is the small version the game scene needs now; the comment
// above each says what is still to come. The hint and menu dialogs' open and close, the finish
// question and the back-to-title button already behave as in the finished game.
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

}  // namespace


// ---------------------------------------------------------------- hints

// The hint view's back, scroll and unlock resets, once the hint view lands.
void GameManager::ResetHintView() {}

// Builds the hint rows from hintDatas once the hint view lands.
void GameManager::CreateSelectHintButtons() {}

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
