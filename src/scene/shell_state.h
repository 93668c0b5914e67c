#pragma once
// What the app shell's parts on the game scene keep: the interstitial advert's countdown and the
// hint list and menu, connected to GameManager on first use (game_manager_hints.cpp, _shell.cpp,
// _adverts.cpp).
#include "narrative/select_hint_controller.h"
#include "platform/object.h"
#include "shell/ad_placements.h"
#include "shell/menu_controller.h"

namespace kuroha {

class ShellState {
public:
    // The interstitial advert is due when the countdown set here reaches 0.
    void SetInterstitialCountdown(float seconds) { m_interstitial.timeForDisplayInterAd = seconds; }
    // One frame of the countdown; true in the frame it reaches 0.
    bool RunInterstitialCountdown(float deltaSeconds) { return m_interstitial.Step(deltaSeconds); }

    // The hint list and the menu's pages once connected (weak: empty again if their dialog went).
    SelectHintController* HintList() const { return m_hintList.Get(); }
    void ConnectHintList(SelectHintController* list) { m_hintList = list; }
    MenuController* Menu() const { return m_menu.Get(); }
    void ConnectMenu(MenuController* menu) { m_menu = menu; }

private:
    friend struct GameManagerTestAccess;  // the unit tests set up exact states (tests/unit/scene)

    InterstitialCountdown m_interstitial;  // timeForDisplayInterAd
    engine::Handle<SelectHintController> m_hintList;
    engine::Handle<MenuController> m_menu;
};

}  // namespace kuroha
