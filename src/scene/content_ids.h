#pragma once
// The ids the game's code answers to, so the content packer can check that every spot of the
// content names one that exists.
#include <string_view>
#include <vector>

namespace kuroha {

// Every key-event id a spot may name (KEY_EVENT), in catalogue order (key_event_dispatch.cpp).
std::vector<std::string_view> KeyEventIds();
// Every object-action code a spot may name (OBJECT_ACTION) (game_manager_object_actions.cpp).
std::vector<std::string_view> ObjectActionCodes();

}  // namespace kuroha
