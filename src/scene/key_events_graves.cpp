// The graves' stone switch: after both flowers and the red sap it moves the central grave and the
// graves' close-up closes for good. The three offerings before it are rows of the catalogue.
#include "scene/game_manager.h"
#include "scene/key_event_support.h"
#include "scene/code_items.h"

namespace kuroha {
namespace {

constexpr key_events::Text kSwitchDead{"スイッチを押しても反応がない。何か足りないようだ……"};
constexpr key_events::Text kGraveMoved{"中央のお墓が動いた……"};
constexpr float kBreakWallDelay = 0.5f;
constexpr float kCloseAfterSeconds = 3.0f;

}  // namespace

bool GameManager::CallKeyEvent033(const EventItem& e, engine::Node*) {
    if (GetFlag("ke033")) return false;
    // The switch clicks whether or not the graves are ready.
    PlaySoundEffect("se_switch2");
    if (!GetFlag("ke030") || !GetFlag("ke031") || !GetFlag("ke032")) {
        key_events::ShowMessage(*this, kSwitchDead);
        return false;
    }
    key_events::ShowMessage(*this, kGraveMoved);
    SetFlag("ke033", true);
    SetFlag("spare036", true);
    // The lantern's light is spent on the grave; it goes whether or not it is still held.
    RemoveKeyItem(code_items::kMemorialTag);
    const engine::Handle<engine::Node> lamp = e.eventLinkedObject1;
    DelayMethod(kBreakWallDelay, [this, lamp] {
        PlaySoundEffect("se_breakwall");
        if (key_events::IsSpareDialogOpen(*this)) key_events::FadeOut(lamp.Get());
        AutoClosePopupDialog2("spare036", kCloseAfterSeconds);
    });
    key_events::RefreshMainRoom(*this);
    return true;
}

}  // namespace kuroha
