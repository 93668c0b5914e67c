#pragma once
// The automation commands of hints, endings and the app shell (see README.md, "Automation
// scripts"):
//   next-video earned|closed|none     how the next rewarded video ends ("none" stays until changed)
//   expect-service KIND "LINE" ...    a platform service call of KIND (url, mail, share, quit) with
//                                     exactly these lines (joined by line feeds) was made
//   expect-advert "TEXT"              an advert call containing TEXT was made ("video hintA started")
//   expect-banner top|bottom|rectangle shown|hidden
//   expect-pref KEY VALUE | missing   the integer preference (or its absence)
//   set-pref KEY VALUE | missing      stores (or deletes) an integer preference and writes the store
//   give-item ITEM_ID                 one piece of the item table's ITEM_ID into the inventory
//   key-event KEY_EVENT_ID            runs the key event as a touch on its spot would
//   add-log TYPE "TEXT"               one record at the end of the saved message log
//   expect-saved-hint HINT_ID hint|answer true|false
//                                     the unlock as the save file on disk holds it
namespace engine {
class AutomationCommands;
}

namespace kuroha {

void RegisterShellAutomationCommands(engine::AutomationCommands& commands);

}  // namespace kuroha
