/*
 * Script commands that check and set story flags, walk between rooms, compare on-screen text and
 * dump the save file as readable JSON. Handlers share one shape: check the arguments, find what
 * they work on, then return an empty optional for success or an "expected ..., saw ..." text. Flag
 * and room commands work on the live GameManager and its RoomManager, found anew for each command.
 * Goto is the one handler here that runs frames, since a move takes time to finish. DumpSave works
 * from the file on disk instead, so progress not yet saved does not show in it.
 */
#include "scene/automation_game_commands.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/app_property.h"
#include "data/content_tables.h"
#include "data/dictionary_extensions.h"
#include "data/saver.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/node.h"
#include "platform/sdl/automation.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"

namespace kuroha {
namespace {

using engine::AutomationContext;
using engine::ScriptCommand;
using Failure = std::optional<std::string>;

// A move is done within 0.1 s; this is far more than any move needs and keeps a stuck move from
// hanging the script.
constexpr float kMoveTimeoutSeconds = 2.0f;

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Takes exactly "true" or "false", in lower case, and leaves out unchanged on failure. As with the
// other helpers, a non-empty result is the failure, which callers pass straight on.
Failure ParseBool(const std::string& text, bool& out) {
    if (text != "true" && text != "false") return "expected true or false, saw " + Quote(text);
    out = text == "true";
    return std::nullopt;
}

// Callers that need rooms pass a second pointer and get a failure if there is no room manager; the
// flag commands leave it out and so work without one. Both outputs may be null after a failure.
Failure FindGame(GameManager*& game, RoomManager** rooms = nullptr) {
    game = GameManager::FindInstance();
    if (!game || !game->saveData) return std::string("expected the game scene with its progress loaded, saw none");
    if (rooms) {
        *rooms = game->Rooms();
        if (!*rooms) return std::string("expected the game scene's room manager, saw none");
    }
    return std::nullopt;
}

// A key the save does not hold counts as false, so "expect-flag KEY false" passes for a flag that
// was never set as well as for one set to false.
Failure ExpectFlag(AutomationContext&, const ScriptCommand& command) {
    bool want = false;
    if (Failure f = ParseBool(command.args[1], want)) return f;
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    // Read without adding the key: checking a flag must not change the save.
    const bool value = game->saveData->gameBoolDatas.TryGet(command.args[0]).value_or(false);
    if (value == want) return std::nullopt;
    return "expected " + command.args[0] + " " + command.args[1] + ", saw " + (value ? "true" : "false");
}

Failure SetFlag(AutomationContext&, const ScriptCommand& command) {
    bool value = false;
    if (Failure f = ParseBool(command.args[1], value)) return f;
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    // The change goes through GameManager::SetFlag rather than straight into the dictionary. This
    // command asks for no save itself, unlike Goto.
    game->SetFlag(command.args[0], value);
    return std::nullopt;
}

Failure ExpectRoom(AutomationContext&, const ScriptCommand& command) {
    GameManager* game = nullptr;
    RoomManager* rooms = nullptr;
    if (Failure f = FindGame(game, &rooms)) return f;
    const std::string& roomId = rooms->CurrentRoomItem.roomId;
    if (roomId == command.args[0]) return std::nullopt;
    return "expected room " + command.args[0] + ", saw " + (roomId.empty() ? std::string("no room") : roomId);
}

// Why the room would not take a touch now, or nothing when it would.
Failure RoomRefusesTouch(const GameManager& game) {
    // The reasons are tested in a fixed order and the first one found is reported: locked touches,
    // then an open popup, then a running move. The last popup entry is the one in front.
    if (game.restrictTouchFlag) return std::string("expected the room to take touches, saw touches locked");
    if (!game.popup.popupItems.empty()) {
        const PopupItem& front = game.popup.popupItems.back();
        const std::string shown = front.popupCustomTextList.empty() ? std::string() : front.popupCustomTextList.back();
        return "expected the room to take touches, saw a popup in front showing " + Quote(shown);
    }
    if (game.fadeAnimation) return std::string("expected the room to take touches, saw a move under way");
    return std::nullopt;
}

Failure Goto(AutomationContext& context, const ScriptCommand& command) {
    const std::string& roomId = command.args[0];
    GameManager* game = nullptr;
    RoomManager* rooms = nullptr;
    if (Failure f = FindGame(game, &rooms)) return f;
    // The row's own id is compared with the one asked for, so a row that the index lookup returns
    // for some other id is not accepted.
    const RoomItem* row = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId(roomId));
    if (!row || row->roomId != roomId) return "expected a room of the rooms table, saw " + Quote(roomId);
    // Tested before the move starts, so a script can't walk where a player's touch would be turned
    // away at that moment.
    if (Failure f = RoomRefusesTouch(*game)) return f;
    // The table row, not the script, decides between a close-up and a main room, so one command
    // serves both.
    if (row->subRoomFlag) {
        game->MoveSubRoom(roomId);
    } else {
        game->MoveMainRoom(roomId);
    }
    // The touch that asked for the move ends in a save, as every handled touch does.
    if (game->AutoSave) game->SaveProcess(false);
    // The fallback keeps the step above zero. With a zero step, i * frame would stay at 0 and the
    // loop below could run on for as long as the move is stuck.
    const float frame = context.FrameSeconds() > 0 ? context.FrameSeconds() : 1.0f / 60.0f;
    // The limit is counted in game time, not wall-clock time: at 1/60 s a frame, 2 s is about 120
    // frames. At least one frame runs, even if the move ends at once.
    for (int i = 0; i * frame < kMoveTimeoutSeconds; ++i) {
        context.RunFrames(1);
        // Fetched again after each frame, because running a frame may end the scene and leave the
        // old pointer dangling.
        game = GameManager::FindInstance();
        if (!game || !game->fadeAnimation) break;
    }
    // The loop ends on a finished move, a vanished scene or the timeout. This call refreshes both
    // pointers and reports a vanished scene; the next test reports the timeout.
    if (Failure f = FindGame(game, &rooms)) return f;
    if (game->fadeAnimation) return "expected the move to " + roomId + " to finish, saw it still under way";
    // The end of the animation does not prove arrival, so the room id has the last word. A move
    // that never started also ends up here, with the old room's id.
    const std::string& now = rooms->CurrentRoomItem.roomId;
    if (now == roomId) return std::nullopt;
    return "expected to stand in " + roomId + " after the move, saw " + (now.empty() ? std::string("no room") : now);
}

// "A" "B" for the text "A\nB": the lines as a script writes them.
std::string QuotedLines(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\" \"") : std::string(1, c);
    return out + "\"";
}

// The script language has no line-feed escape, so texts of several lines are given line by line.
Failure ExpectTextLines(AutomationContext& context, const ScriptCommand& command) {
    engine::Node* node = context.GetEngine().Find(command.args[0]);
    if (!node) return "expected a node at " + command.args[0] + ", saw none";
    const engine::Text* text = node->GetComponent<engine::Text>();
    if (!text) return "expected a Text on " + command.args[0] + ", saw none";
    std::string want;
    // Joins from args[1] on, as args[0] is the node's path: A and B give "A\nB". The comparison is
    // exact, so a text that ends in a line feed needs an empty last line.
    for (std::size_t i = 1; i < command.args.size(); ++i) want += (i > 1 ? "\n" : "") + command.args[i];
    if (text->text == want) return std::nullopt;
    return "expected the lines " + QuotedLines(want) + ", saw " + QuotedLines(text->text);
}

// Replaces a serialized dictionary member by an object of its entries.
template <typename V>
Failure DecodeDictionary(nlohmann::ordered_json& record, const char* member) {
    auto found = record.find(member);
    // A member that is absent, not a string or empty is left as it is and counts as success. The
    // type test must stand before get_ref, which throws on a value of another type.
    if (found == record.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) return std::nullopt;
    auto dictionary = DictionaryExtensions::Deserialize<FlagDictionary<V>>(found->get<std::string>());
    if (!dictionary) return std::string("expected ") + member + " to be a saved dictionary, saw " + dictionary.ErrorText();
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    // The result has two layers: the outer one tells whether the text could be read, the inner one
    // whether it held a dictionary. Without one, the member becomes an empty object.
    if (dictionary->has_value()) {
        for (const auto& [key, value] : (*dictionary)->Pairs()) entries[key] = value;
    }
    *found = std::move(entries);
    return std::nullopt;
}

Failure DumpSave(AutomationContext&, const ScriptCommand& command) {
    const std::string path = Saver::GetFilePath(AppProperty::Define::SAVE_FILE_NAME7);
    std::optional<std::string> fileText = engine::ReadFile(path);
    if (!fileText) return "expected a save file at " + path + ", saw none";
    auto jsonText = Saver::DecodeFileText(*fileText);
    if (!jsonText) return "expected a save file at " + path + ", saw " + jsonText.ErrorText();
    // The false turns exceptions off, so broken JSON comes back as a discarded value, which the
    // next line turns into an ordinary failure. The ordered type keeps members in the order of the
    // save.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(*jsonText, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return "expected the save's record to be a JSON object, saw other text";
    // Both dictionaries are stored as strings inside the record; unpacking them makes their
    // entries readable in the dump. This changes the parsed copy, and a failure returns before the
    // output is written.
    if (Failure f = DecodeDictionary<bool>(record, "serizlizedGameBoolDatas")) return f;
    if (Failure f = DecodeDictionary<std::int32_t>(record, "serizlizedGameIntDatas")) return f;
    const std::string& out = command.args[0];
    // Creates the folder part of the path first: "out/a/save.json" needs "out/a". A bare file name
    // has no slash and skips this.
    if (const auto slash = out.find_last_of('/'); slash != std::string::npos) engine::EnsureDirectory(out.substr(0, slash));
    if (engine::WriteFileAtomically(out, record.dump(2) + "\n")) return std::nullopt;
    return "expected the save dump " + out + " to be written, saw it fail (see the log)";
}

}  // namespace

// The counts guard the handlers' unchecked indexing, so they must change along with it. The 64 of
// expect-text-lines stands for the path and up to 63 lines. The puzzle commands are added to the
// same set by the last call, so registering through this function brings them in too.
void RegisterGameAutomationCommands(engine::AutomationCommands& commands) {
    commands.Add("expect-flag", {"expect-flag KEY true|false", 2, 2, ExpectFlag});
    commands.Add("set-flag", {"set-flag KEY true|false", 2, 2, SetFlag});
    commands.Add("expect-room", {"expect-room ROOM_ID", 1, 1, ExpectRoom});
    commands.Add("goto", {"goto ROOM_ID", 1, 1, Goto});
    commands.Add("expect-text-lines", {"expect-text-lines PATH \"LINE\" [\"LINE\" ...]", 2, 64, ExpectTextLines});
    commands.Add("dump-save", {"dump-save FILE", 1, 1, DumpSave});
    RegisterPuzzleAutomationCommands(commands);
}

}  // namespace kuroha
