#pragma once
// The game's commands of the automation script language (the built-in ones are in
// automation/automation.h):
//   expect-flag KEY true|false   the progress flag (an absent flag reads false; reading adds nothing)
//   set-flag KEY true|false      stores the flag as the game would
//   expect-room ROOM_ID          the room view the player stands in
//   goto ROOM_ID                 moves as a touch on a move spot would: MoveMainRoom for a main room,
//                                MoveSubRoom for a close-up (the move saves by itself), then runs
//                                frames until the move is done and fails unless the player stands
//                                in ROOM_ID
//   look-spare SPARE_ID          opens that close-up in the spare dialog as a LOOK_SPARE spot does
//                                (without a spares row: with an empty description); fails unless the
//                                view is then shown
//   expect-text-lines PATH "LINE" ["LINE" ...]
//                                the Text at PATH is exactly these lines joined by line feeds
//   dump-save FILE               the save on disk as readable JSON, both dictionaries decoded
//   expect-saved-room ROOM_ID    the room view the save on disk stands in
//   expect-item ITEM_ID COUNT    the number held (0 = not held)
//   select-item ITEM_ID          touches the item's slot through the real input, first dragging the
//                                list page by page (the arrows tell the way) when it is out of view
//   expect-selected ITEM_ID|none the item list's selection
//   expect-message "TEXT"        the message line is shown with exactly TEXT
//   expect-log-entry "TEXT"      the message log holds an entry with exactly TEXT
//   close-popups                 touches the footer's close button until the popup area is closed
//                                and touches are unlocked; fails after 30 touches
//   give-item ITEM_ID            adds one piece through AddKeyItem and shows it (fixtures only)
//   open-gimmick, expect-gimmick-input   the puzzles' commands (automation_puzzle_commands.cpp)
#include <optional>
#include <string>

namespace engine {
class AutomationCommands;
}

namespace kuroha {

struct SaveData;

// The save on disk for the commands that read it: its decoded JSON text into jsonText, or the
// failure text (no file, or a file that does not decode).
std::optional<std::string> ReadSavedJsonText(std::string& jsonText);
// The save on disk read whole into record, or the failure text.
std::optional<std::string> ReadSavedRecord(SaveData& record);

// Adds the commands above to the table; a name already taken keeps its first command.
void RegisterGameAutomationCommands(engine::AutomationCommands& commands);
// The puzzles' commands; called by RegisterGameAutomationCommands.
void RegisterPuzzleAutomationCommands(engine::AutomationCommands& commands);
// The key-walk planner's commands (automation_keyboard_commands.cpp); called by RegisterGameAutomationCommands.
void RegisterKeyboardAutomationCommands(engine::AutomationCommands& commands);

}  // namespace kuroha
