#pragma once
// The language commands of the automation script language:
//   expect-no-japanese   no text the player can read holds Japanese script (kana or kanji): every
//                        Text shown in the live scene and every line of the message log. The title
//                        logo ("黒羽寺", a picture in the game's eyes) and the Japanese-only lead
//                        lines of the new-item message are left out, as is the writing on an item
//                        view (part of the item's picture; the item's text says it in English).
//                        A failure names the node or log line and its text.
//   expect-log-in-english  no platform log line written since the program started holds Japanese
//                        script: diagnostics are English in every language. A failure quotes the line.
//                        (A replay that keeps no log, such as the solver's, has none to check.)
namespace engine {
class AutomationCommands;
}

namespace kuroha {

void RegisterLanguageAutomationCommands(engine::AutomationCommands& commands);

}  // namespace kuroha
