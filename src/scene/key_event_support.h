#pragma once
// What the key-event handlers share: reading the touched object, the selected item, messages and
// refusals, place keys, the scene changes and the rebuild of the main room. Used by the row
// routine (key_event_patterns.cpp) and by the handlers written as code (key_events_*.cpp).
#include <string>
#include <string_view>

#include "data/content_records.h"
#include "platform/node.h"
#include "scene/game_manager.h"
#include "scene/key_event_rows.h"

namespace kuroha::key_events {

// The touched object's id without the title prefix: the whole sprite name of a room object (sprite
// component), the UI image's sprite name without its state letter in close-ups; empty without one.
std::string ObjectIdOf(const engine::Node* objectNode);
// Its row in the objects table, or nullptr.
const ObjectItem* ObjectRowOf(const engine::Node* objectNode);

// The keyId of the selected item, or empty when nothing is selected.
std::string SelectedKeyId(const GameManager& game);
bool IsSelected(const GameManager& game, std::string_view keyId);

// A plain message in the player's language (Japanese-only texts in every language), area opened.
void ShowMessage(GameManager& game, const Text& text);
// The object's description in the player's language when it has one; nothing otherwise.
void ShowDescription(GameManager& game, const ObjectItem* row);
// Plays the refusal's sound and shows what it says. Always answers false.
bool Refuse(GameManager& game, const Refusal& refusal, const engine::Node* objectNode);

// "view spot node kuroha_<objectId>", the view being three levels above the node; set when not set.
void WritePlaceKey(GameManager& game, const engine::Node* objectNode, std::string_view objectId);

// The scene changes; a missing node is left alone.
void FadeOut(engine::Node* node);  // the node's event fader, made when it has none
void FadeIn(engine::Node* node);
void SetAlpha(GameManager& game, engine::Node* node, bool opaque);
// The current main room's main view rebuilt from the flags.
void RefreshMainRoom(GameManager& game);
bool IsSpareDialogOpen(const GameManager& game);

// Runs the row's handler on the touch; true when it did its work.
bool RunRow(GameManager& game, const KeyEventRow& row, const EventItem& event, engine::Node* objectNode);
// The same by id; a missing row (a fault of the catalogue) logs and refuses silently.
bool RunRow(GameManager& game, std::string_view id, const EventItem& event, engine::Node* objectNode);

}  // namespace kuroha::key_events
