#pragma once
// What the app shell's parts on the game scene keep: the interstitial advert's countdown and the
// hint list and menu, connected to GameManager on first use (game_manager_hints.cpp, _shell.cpp).
#include "narrative/select_hint_controller.h"
#include "platform/object.h"
#include "shell/ad_placements.h"
#include "shell/menu_controller.h"

namespace kuroha {

struct ShellState {
    InterstitialCountdown interstitial;  // timeForDisplayInterAd
    engine::Handle<SelectHintController> hintList;
    engine::Handle<MenuController> menu;
};

}  // namespace kuroha
