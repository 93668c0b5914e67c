// The app shell on the game scene: the menu dialog with its log page, leaving play (to the title
// view or the home scene), the quit question, sharing, the store review and its question, the
// defect-report mail and the links to the maker's page and the promotion page.
#include <string>

#include "data/app_property.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/scene_nodes.h"
#include "shell/ad_placements.h"
#include "shell/app_links.h"
#include "shell/menu_controller.h"

namespace kuroha {
namespace {

// Answers the app-level buttons around play. Menu handlers reach the log page through Menu(),
// which finds the controller inside the dialog and gives it a way back to this manager. The two
// ways home only queue a transition; the per-frame code closes the curtain first and then carries
// it out. Share, review, mail and link buttons collect settings and device data and hand them to
// engine::Services. The review question runs in steps: RequestReview waits, ReviewPromptStep
// decides, and the Ok and Cancel handlers close the dialog.
constexpr const char* kMenuPagesPath = "Container/Items/ScrollViews";
constexpr float kReviewQuestionDelaySeconds = 2.0f;
constexpr float kLogScrollResetDelaySeconds = 0.1f;

// Tests for one exact language name; every other language gets the English texts.
bool IsJapanese() { return engine::Device::LanguageName() == "Japanese"; }

}  // namespace

// Returns the kept controller while its handle still resolves, otherwise searches the dialog
// again. Null when the dialog, the page holder or its component is missing, so callers must check.
MenuController* GameManager::Menu() {
    if (MenuController* menu = shell.menu.Get()) return menu;
    engine::Node* dialog = refs.MenuDialog.Get();
    engine::Node* holder = dialog ? dialog->Find(kMenuPagesPath) : nullptr;
    MenuController* menu = holder ? holder->GetComponent<MenuController>() : nullptr;
    if (!menu) return nullptr;
    // The callback holds a handle instead of a raw pointer, so it yields null rather than a
    // dangling host once this manager is gone.
    engine::Handle<GameManager> self(this);
    menu->findHost = [self]() -> MenuHost* { return self.Get(); };
    shell.menu = menu;
    return menu;
}

// Points into saveData, so the result is good only as long as that object; null means no save data
// exists yet.
const std::vector<LogItem>* GameManager::LogRecords() { return saveData ? &saveData->logDatas : nullptr; }

// ---------------------------------------------------------------- the menu dialog

void GameManager::ButtonClickForMenu() {
    PlaySoundEffect("se_bt_menu");
    // Saving comes before the check below, so a tap saves even when the menu is missing or already
    // open.
    if (AutoSave) SaveProcess(false);
    if (!refs.MenuDialog || IsShown(refs.MenuDialog)) return;
    if (MenuController* menu = Menu()) menu->UpdateLogList();
    // The scroll reset waits 0.1 s, until after the dialog has been activated below. The
    // controller is looked up again inside the callback because it may have changed by then.
    DelayMethod(kLogScrollResetDelaySeconds, [this] {
        if (MenuController* menu = Menu()) menu->ResetScrollPositionForLogListView();
    });
    SetActive(refs.MenuDialog, true);
    RefreshAdView();
}

void GameManager::ButtonClickForMenuClose() {
    // Sound and advert refresh belong to a real close only; the save at the end runs either way.
    if (IsShown(refs.MenuDialog)) {
        PlaySoundEffect("se_button1");
        SetActive(refs.MenuDialog, false);
        RefreshAdView();
    }
    if (AutoSave) SaveProcess(false);
}

void GameManager::ButtonClickForLog() {
    PlaySoundEffect("se_button1");
    MenuController* menu = Menu();
    if (!menu) return;
    menu->UpdateLogList();
    menu->RefreshLogListView();
    // At once (the scroll view settles the rows just filled before it measures) and again once
    // the page has been laid out and drawn, so the newest lines are what the page opens on.
    menu->ResetScrollPositionForLogListView();
    DelayMethod(kLogScrollResetDelaySeconds, [this] {
        if (MenuController* later = Menu()) later->ResetScrollPositionForLogListView();
    });
    RefreshAdView();
}

// ---------------------------------------------------------------- leaving play and quitting

void GameManager::ButtonClickForHome() {
    PlaySoundEffect("se_button1");
    if (title.PendingTransition() != 0) return;
    CloseAllPopupItems();
    CancelItemSelection();
    RequestTransition(2);
    engine::Time::SetTimeScale(1.0f);
    CloseAllAdView();
}

void GameManager::ButtonClickForGameHome() {
    PlaySoundEffect("se_button1");
    if (title.PendingTransition() != 0) return;
    CloseAllPopupItems();
    CancelItemSelection();
    RequestTransition(3);
    engine::Time::SetTimeScale(1.0f);
    CloseAllAdView();
}

void GameManager::ButtonClickForFinish() {
    engine::Node* dialog = refs.finishDialog.Get();
    if (!dialog) return;
    engine::Node* label = dialog->Find("Container/ConstFinishLabel");
    // A missing label does not stop the question; the dialog opens with whatever text it has. The
    // text is chosen at each opening.
    if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) {
        text->text = IsJapanese() ? "アプリを終了しますか？" : "Do you want to finish?";
    }
    dialog->SetActive(true);
}

// The question closes once answered: where the system cannot end the app (a browser tab), the
// player is told how to finish and the game goes on under no dialog.
void GameManager::ButtonClickForFinishOk() {
    SetActive(refs.finishDialog, false);
    engine::Services::Get().Quit();
}

void GameManager::ButtonClickForFinishCancel() { SetActive(refs.finishDialog, false); }

// ---------------------------------------------------------------- share, review, report, links

void GameManager::ButtonClickForShare() {
    PlaySoundEffect("se_button1");
    const ShareMessage message = BuildShareMessage(IsJapanese(), AppProperty::GetSettings().storePageUrl);
    // The desktop has no share sheet and so no chooser title; the message goes to the clipboard.
    engine::Services::Get().Share(message.text);
    title.RestartCurtain();
}

void GameManager::ButtonClickForReview() {
    PlaySoundEffect("se_button1");
    // Opens the plain store page; the Ok button of the review question uses storeReviewUrl
    // instead.
    engine::Services::Get().OpenUrl(AppProperty::GetSettings().storePageUrl);
}

void GameManager::ButtonClickForMoreApps() {
    PlaySoundEffect("se_button1");
    engine::Services::Get().OpenUrl(AppProperty::GetSettings().developerPageUrl);
}

void GameManager::ButtonClickForPR() {
    PlaySoundEffect("se_button1");
    engine::Services::Get().OpenUrl(AppProperty::GetSettings().promotionPageUrl);
}

void GameManager::ButtonClickForReport() {
    PlaySoundEffect("se_button1");
    ReportMailFields fields;
    fields.supportMailAddress = AppProperty::GetSettings().supportMailAddress;
    fields.appVersion = engine::Device::AppVersion();
    fields.deviceModel = engine::Device::Model();
    fields.osDescription = engine::Device::OsDescription();
    // The raw device language goes into the report, while the language of the mail itself follows
    // IsJapanese().
    fields.languageName = engine::Device::LanguageName();
    engine::Services::Get().OpenMail(BuildReportMailUrl(IsJapanese(), fields));
}

void GameManager::RequestReview() {
    // Called when an ending's story closes; the delay lets the ending dialog stand for two seconds
    // before the question can cover it.
    DelayMethod(kReviewQuestionDelaySeconds, [this] { ReviewPromptStep(); });
}

void GameManager::ReviewPromptStep() {
    // The cycle advances on each call, even when the dialog is missing or already shown. The
    // question appears only when the cycle returns 0.
    const int32_t n = AdvanceSharedAdCycle(engine::GetPrefs());
    if (n == 0 && refs.reviewDialog && !IsShown(refs.reviewDialog)) SetActive(refs.reviewDialog, true);
}

void GameManager::ButtonClickForReviewOk() {
    engine::Services::Get().OpenUrl(AppProperty::GetSettings().storeReviewUrl);
    if (IsShown(refs.reviewDialog)) SetActive(refs.reviewDialog, false);
}

void GameManager::ButtonClickForReviewCancel() {
    if (IsShown(refs.reviewDialog)) SetActive(refs.reviewDialog, false);
}

}  // namespace kuroha
