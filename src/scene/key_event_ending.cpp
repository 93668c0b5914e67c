// The last door: once the back door is open, walking through it starts the ending. The music
// changes, touches stop, the game's frame goes, the screen fades out slowly and the ending takes
// over.
#include "platform/log.h"
#include "scene/game_manager.h"
#include "scene/key_event_support.h"

namespace kuroha {
namespace {

constexpr float kFadeOutAfter = 3.5f;
constexpr float kEndingAfter = 7.0f;

void Hide(const engine::Handle<engine::Node>& node) {
    if (engine::Node* n = node.Get()) n->SetActive(false);
}

}  // namespace

bool GameManager::CallKeyEvent049(const EventItem&, engine::Node*) {
    if (!GetFlag("ke042")) return false;
    PlayMusic("bgm_game02");
    restrictTouchFlag = true;  // stays set: the ending releases it
    PlaySoundEffect("se_move_main");
    Hide(refs.HeaderArea);
    Hide(refs.FooterArea);
    CloseAllAdView();
    Hide(refs.HeaderAdArea);
    Hide(refs.FooterAdArea);
    CloseAllMoveButtons();
    DelayMethod(kFadeOutAfter, [this] { StartFadeAnimation(FADE_OUT_SL); });
    DelayMethod(kEndingAfter, [this] { GoEnding(); });
    return true;
}

// GoEnding, the hand-over to the endings, is in game_manager_endings.cpp.

}  // namespace kuroha
