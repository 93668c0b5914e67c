// Places where an item is put and taken back (the hook of the dark basement and the six spots for
// the stepladder), and the tree whose red sap is caught in a cup: the handlers that hand items out.
#include <string>

#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/key_event_support.h"
#include "scene/code_items.h"

namespace kuroha {
namespace {

using key_events::Text;

// The item list's slot count when the scene has no list content (headless runs).
constexpr std::size_t kDefaultItemSlots = 20;

// Whether AddKeyItem(keyId) will find room, counting the slot that using up `usedItem` frees.
bool ItemWillFit(const GameManager& game, const std::string& keyId, const std::string& usedItem) {
    if (!GameProbe(game).HasProgress()) return false;
    std::size_t kinds = 0;
    for (const KeyItem& held : GameProbe(game).Progress().itemDatas) {
        if (held.keyId == keyId) return true;  // one more piece of a held item
        const bool freedByUse = held.keyId == usedItem && held.keyCount <= 1;
        if (!freedByUse) ++kinds;
    }
    const engine::Node* content = GameProbe(game).Nodes().content.Get();
    const std::size_t slots = content ? content->ChildCount() : kDefaultItemSlots;
    return kinds < slots;
}

// Takes the placed item back into the inventory with its new-item entry; false when the list
// cannot take it (the item then stays where it is).
bool TakeBack(GameManager& game, const char* flag, const char* item) {
    if (!game.AddKeyItem(item, false, false)) return false;
    game.OpenPopupArea();
    game.SetFlag(flag, false);
    return true;
}

// Puts the selected item down; false when it is not the item or cannot be used up.
bool PutDown(GameManager& game, const char* item) {
    return key_events::IsSelected(game, item) && game.RemoveKeyItem(item);
}

constexpr Text kHookHint{"天井にフックがぶらさがっているようだ。照明でもあれば……"};
constexpr Text kFirstLight{"なんて酷い……。目もあてられないほどの光景だ。ここでは何が行われているのだろう"};
constexpr Text kSapRefusal{"真赤な樹液が流れている……"};

// One stepladder spot: its own placed flag; the ladder is "item036".
bool Stepladder(GameManager& game, const char* flag) {
    constexpr const char* kLadder = code_items::kStepladder;
    if (game.GetFlag(flag)) {
        if (!TakeBack(game, flag, kLadder)) return false;
    } else {
        if (!PutDown(game, kLadder)) return false;
        game.PlaySoundEffect("se_putstep");
        game.SetFlag(flag, true);
    }
    key_events::RefreshMainRoom(game);
    return true;
}

}  // namespace

// The tree's sap: the empty cup is used and comes back filled. The list is checked before the cup
// goes, so that a full list refuses instead of losing the cup.
bool GameManager::CallKeyEvent028(const EventItem&, engine::Node*) {
    constexpr const char* kCup = code_items::kCup;
    constexpr const char* kSap = code_items::kSap;
    const bool ready = !GetFlag("ke028") && key_events::IsSelected(*this, kCup) && ItemWillFit(*this, kSap, kCup);
    if (!ready || !RemoveKeyItem(kCup)) {
        key_events::ShowMessage(*this, kSapRefusal);
        return false;
    }
    if (!AddKeyItem(kSap, false, false)) {
        // ItemWillFit said yes: only an inventory that changed its rules gets here.
        key_events::ShowMessage(*this, kSapRefusal);
        return false;
    }
    OpenPopupArea();
    SetFlag("ke028", true);
    return true;
}

// The hook lights the basement: hanging the lantern shows the room (the first time with its one
// monologue); touching it again takes the lantern back.
bool GameManager::CallKeyEvent034(const EventItem&, engine::Node*) {
    constexpr const char* kLantern = code_items::kLantern;
    if (GetFlag("ke034S")) {
        if (!TakeBack(*this, "ke034S", kLantern)) return false;
    } else {
        if (!PutDown(*this, kLantern)) {
            key_events::ShowMessage(*this, kHookHint);
            return false;
        }
        PlaySoundEffect("se_hook");
        if (!GetFlag("ke034X")) {
            PlaySoundEffect("se_horror");
            key_events::ShowMessage(*this, kFirstLight);
            SetFlag("ke034X", true);
        }
        SetFlag("ke034S", true);
    }
    key_events::RefreshMainRoom(*this);
    return true;
}

bool GameManager::CallKeyEvent043(const EventItem&, engine::Node*) { return Stepladder(*this, "ke043S"); }
bool GameManager::CallKeyEvent044(const EventItem&, engine::Node*) { return Stepladder(*this, "ke044S"); }
bool GameManager::CallKeyEvent045(const EventItem&, engine::Node*) { return Stepladder(*this, "ke045S"); }
bool GameManager::CallKeyEvent046(const EventItem&, engine::Node*) { return Stepladder(*this, "ke046S"); }
bool GameManager::CallKeyEvent047(const EventItem&, engine::Node*) { return Stepladder(*this, "ke047S"); }
bool GameManager::CallKeyEvent048(const EventItem&, engine::Node*) { return Stepladder(*this, "ke048S"); }

}  // namespace kuroha
