// The device's back key (Esc on the desktop) during the game scene: it closes what is in front as
// its own close or back button would, one thing per press. With nothing open on the title view it
// asks whether to finish (a second press cancels the question, through the question's Cancel);
// with nothing open in a room it does nothing.
#include <array>

#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/node.h"
#include "platform/ui_button.h"
#include "scene/game_manager.h"

namespace kuroha {
namespace {

// The button the back key presses, with the dialog it belongs to: the first row, front-most first,
// whose dialog is shown and whose button can be clicked now wins. The dialog canvas draws over
// the window canvas, which draws over the popup area; inside a canvas later siblings draw in front.
struct BackKeyRow {
    const char* dialogPath;
    const char* buttonPath;  // its close, cancel or back button
};
constexpr std::array kBackKeyRows{
    BackKeyRow{"DialogCanvas/HouseVideo", "DialogCanvas/HouseVideo/Close"},
    BackKeyRow{"DialogCanvas/InterAdArea/HouseInterstitial", "DialogCanvas/InterAdArea/HouseInterstitial/Close"},
    BackKeyRow{"DialogCanvas/HintUnlockDialog", "DialogCanvas/HintUnlockDialog/Container/Button2"},
    BackKeyRow{"DialogCanvas/MessageDialog", "DialogCanvas/MessageDialog/Container/CloseButton"},
    BackKeyRow{"DialogCanvas/ReviewDialogForAndroid", "DialogCanvas/ReviewDialogForAndroid/Container/Button2"},
    BackKeyRow{"DialogCanvas/FinishDialog", "DialogCanvas/FinishDialog/Container/Button2"},
    BackKeyRow{"DialogCanvas/InitDialog", "DialogCanvas/InitDialog/Container/Button2"},
    // The menu's and the hint list's back buttons are shown only on their second pages.
    BackKeyRow{"WindowCanvas/PopupDialogMenu", "WindowCanvas/PopupDialogMenu/Container/Items/BackButton"},
    BackKeyRow{"WindowCanvas/PopupDialogMenu", "WindowCanvas/PopupDialogMenu/Container/Items/Close"},
    BackKeyRow{"WindowCanvas/PopupDialogHint", "WindowCanvas/PopupDialogHint/Container/Items/BackButton"},
    BackKeyRow{"WindowCanvas/PopupDialogHint", "WindowCanvas/PopupDialogHint/Container/Items/Close"},
    // The popup area (a message, an item, a close-up or a puzzle): its close button advances it.
    BackKeyRow{"UI/FooterArea/CloseButton", "UI/FooterArea/CloseButton"},
};

}  // namespace

bool GameManager::PressFrontCloseButton() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return false;
    for (const BackKeyRow& row : kBackKeyRows) {
        const engine::Node* dialog = engine->Find(row.dialogPath);
        if (!dialog || !dialog->IsActiveInHierarchy()) continue;
        engine::Node* node = engine->Find(row.buttonPath);
        engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        if (button && button->Click()) return true;
    }
    return false;
}

void GameManager::RunBackKey() {
    if (!engine::Input::BackPressedThisFrame()) return;
    if (PressFrontCloseButton()) return;
    if (const engine::Node* titleView = refs.topView.Get(); titleView && titleView->IsActiveInHierarchy()) ButtonClickForFinish();
}

}  // namespace kuroha
