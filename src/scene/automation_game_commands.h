#pragma once
// The game's commands of the automation script language (the built-in ones are in
// platform/sdl/automation.h):
//   expect-flag KEY true|false   the progress flag (an absent flag reads false; reading adds nothing)
//   set-flag KEY true|false      stores the flag as the game would
//   expect-room ROOM_ID          the room view the player stands in
//   goto ROOM_ID                 moves as a touch on a move spot would: MoveMainRoom for a main room,
//                                MoveSubRoom for a close-up, then runs frames until the move is done
//                                and fails unless the player stands in ROOM_ID
//   expect-text-lines PATH "LINE" ["LINE" ...]
//                                the Text at PATH is exactly these lines joined by line feeds
//   dump-save FILE               the save on disk as readable JSON, both dictionaries decoded
//   open-gimmick, expect-gimmick-input   the puzzles' commands (automation_puzzle_commands.cpp)
namespace engine {
class AutomationCommands;
}

namespace kuroha {

// Adds the commands above to the table; a name already taken keeps its first command.
void RegisterGameAutomationCommands(engine::AutomationCommands& commands);
// The puzzles' commands; called by RegisterGameAutomationCommands.
void RegisterPuzzleAutomationCommands(engine::AutomationCommands& commands);

}  // namespace kuroha
