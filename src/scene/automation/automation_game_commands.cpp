/*
 * Implements the script commands that check and drive the running game scene. A handler takes its
 * arguments, usually gets the game through FindGame, and returns nothing on success or a text of
 * the form "expected ..., saw ..." on failure. Some commands call GameManager directly (goto,
 * look-spare, give-item), while select-item and close-popups tap screen positions as a player
 * would. The save commands read the file on disk, not the progress in memory. Handlers that let
 * frames run may find the scene changed afterwards, so Goto and ClosePopups look the game up
 * again.
 */
#include "scene/automation/automation_game_commands.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/app_property.h"
#include "data/content_tables.h"
#include "data/dictionary_extensions.h"
#include "data/save_data_json.h"
#include "data/saver.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/camera.h"
#include "automation/automation.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "scene/automation/automation_language_commands.h"
#include "scene/automation/automation_shell_commands.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/popup_item.h"
#include "scene/popup_text.h"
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

// Accepts just the two lower-case words; on failure out keeps its old value.
Failure ParseBool(const std::string& text, bool& out) {
    if (text != "true" && text != "false") return "expected true or false, saw " + Quote(text);
    out = text == "true";
    return std::nullopt;
}

// The common entry check. When it returns nothing, game is not null and has its progress loaded,
// and so is *rooms when it was asked for; callers dereference both without testing again.
Failure FindGame(GameManager*& game, RoomManager** rooms = nullptr) {
    game = GameManager::FindInstance();
    if (!game || !GameProbe(*game).HasProgress()) return std::string("expected the game scene with its progress loaded, saw none");
    if (rooms) {
        *rooms = game->Rooms();
        if (!*rooms) return std::string("expected the game scene's room manager, saw none");
    }
    return std::nullopt;
}

// A key that is not in the save reads as false, so expecting false passes both for a flag set to
// false and for one never set.
Failure ExpectFlag(AutomationContext&, const ScriptCommand& command) {
    bool want = false;
    if (Failure f = ParseBool(command.args[1], want)) return f;
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    // Read without adding the key: checking a flag must not change the save.
    const bool value = GameProbe(*game).Progress().gameBoolDatas.TryGet(command.args[0]).value_or(false);
    if (value == want) return std::nullopt;
    return "expected " + command.args[0] + " " + command.args[1] + ", saw " + (value ? "true" : "false");
}

Failure SetFlag(AutomationContext&, const ScriptCommand& command) {
    bool value = false;
    if (Failure f = ParseBool(command.args[1], value)) return f;
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    game->SetFlag(command.args[0], value);
    return std::nullopt;
}

// Asks the running game; ExpectSavedRoom asks the file on disk, and the two can differ until the
// game has saved.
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
    // Goto and LookSpare call the game directly and not through a touch, so they ask here first.
    // The touch lock is tested before the popups and the move, so it is the cause reported when
    // several apply.
    if (GameProbe(game).IsTouchRestricted()) return std::string("expected the room to take touches, saw touches locked");
    if (!GameProbe(game).PopupStack().empty()) {
        // The last entry of the stack is the popup in front. Its last custom text is quoted so
        // that the failure tells which popup is in the way; an entry without such texts is quoted
        // as an empty string.
        const PopupItem& front = GameProbe(game).PopupStack().back();
        const std::string shown = front.popupCustomTextList.empty() ? std::string() : front.popupCustomTextList.back();
        return "expected the room to take touches, saw a popup in front showing " + Quote(shown);
    }
    if (GameProbe(game).IsMoveUnderWay()) return std::string("expected the room to take touches, saw a move under way");
    return std::nullopt;
}

Failure Goto(AutomationContext& context, const ScriptCommand& command) {
    const std::string& roomId = command.args[0];
    GameManager* game = nullptr;
    RoomManager* rooms = nullptr;
    if (Failure f = FindGame(game, &rooms)) return f;
    const RoomItem* row = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId(roomId));
    // The row's id is compared again, so a lookup that answers an unknown id with some other row
    // leads to a failure and not to a move into the wrong room.
    if (!row || row->roomId != roomId) return "expected a room of the rooms table, saw " + Quote(roomId);
    if (Failure f = RoomRefusesTouch(*game)) return f;
    // No save of the driver's own: each move saves the position it reached, and a script that
    // checks the save must see what the move left.
    if (row->subRoomFlag) {
        game->MoveSubRoom(roomId);
    } else {
        game->MoveMainRoom(roomId);
    }
    // The fallback keeps the loop finite: with a frame time of 0, i * frame would stay at 0 and
    // never reach the timeout. At 1/60 s a frame the limit of 2 s is about 120 frames.
    const float frame = context.FrameSeconds() > 0 ? context.FrameSeconds() : 1.0f / 60.0f;
    for (int i = 0; i * frame < kMoveTimeoutSeconds; ++i) {
        context.RunFrames(1);
        // The instance is fetched again after each frame, because the scene and its manager may
        // have gone while the frame ran.
        game = GameManager::FindInstance();
        if (!game || !GameProbe(*game).IsMoveUnderWay()) break;
    }
    // The loop can end with game null, so both pointers are renewed and tested before anything
    // reads them.
    if (Failure f = FindGame(game, &rooms)) return f;
    if (GameProbe(*game).IsMoveUnderWay()) return "expected the move to " + roomId + " to finish, saw it still under way";
    const std::string& now = rooms->CurrentRoomItem.roomId;
    if (now == roomId) return std::nullopt;
    return "expected to stand in " + roomId + " after the move, saw " + (now.empty() ? std::string("no room") : now);
}

// Opens a close-up the way a spot's LOOK_SPARE event does: the view is loaded into the spare dialog
// and brought to the state of the flags, then its entry is pushed and the popup area opened. A view
// whose spares row is not written yet still opens, with an entry that has no description, so the
// view itself can be looked at.
Failure LookSpare(AutomationContext& context, const ScriptCommand& command) {
    const std::string& spareId = command.args[0];
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    if (Failure f = RoomRefusesTouch(*game)) return f;
    // No spot opened this close-up, so the popup is linked to none before the view is loaded.
    game->LinkPopupToSpot(nullptr);
    game->ChangeItemInPopupDialog2(spareId);
    if (SpareItems::GetSpareItemFromId(spareId)) {
        game->PrepareOpenItemInPopupDialog2(spareId);
    } else {
        // Carries just the id. It is a local and its address is valid only until the end of this
        // block.
        const SpareItem standIn{spareId, {}, {}};
        game->CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Spare), {}, false, false, nullptr, &standIn,
                              nullptr, {});
        game->OpenPopupArea();
    }
    // Gives the dialog one frame to take its new state before the view is looked up by its path.
    context.RunFrames(1);
    engine::Node* dialog = GameProbe(*game).Nodes().popupDialog2.Get();
    engine::Node* view = dialog ? dialog->Find("Container/Spares/" + spareId) : nullptr;
    // Tests the view together with its parents, so a view that is switched on inside a hidden
    // dialog still fails. The message tells a hidden view from one that was not found.
    if (!view || !view->IsActiveInHierarchy()) {
        return "expected the close-up " + spareId + " shown in the spare dialog, saw " +
               (view ? std::string("it hidden") : std::string("no such view (see the log)"));
    }
    return std::nullopt;
}

// Closes what look-spare opened (every popup entry and the spare dialog) and waits for the touch lock to end.
Failure CloseSpare(AutomationContext& context, const ScriptCommand&) {
    // Closes the entries by direct calls, where ClosePopups taps the close button. The wait for
    // the lock ends after 60 frames without failing; a lock that still holds is then reported by
    // the next goto or look-spare.
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    if (!GameProbe(*game).PopupStack().empty()) game->CloseAllPopupItems();
    if (!GameProbe(*game).PopupStack().empty()) return std::string("expected the popups to close, saw entries left");
    // The dialog and its background are switched off here explicitly, even when the popup stack
    // was already empty.
    popup_text::SetActive(GameProbe(*game).Nodes().popupDialog2, false);
    popup_text::SetActive(GameProbe(*game).Nodes().popupBackground, false);
    // Closing starts the short touch lock after the last popup; wait it out so the next command
    // finds the room taking touches again.
    for (int frame = 0; frame < 60 && GameProbe(*game).IsTouchRestricted(); ++frame) context.RunFrames(1);
    context.RunFrames(1);
    return std::nullopt;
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
    // Joins the arguments after the path with line feeds: the arguments "A" "B" give A, a line
    // feed, B. An empty argument stands for an empty line, and the comparison that follows is
    // exact.
    for (std::size_t i = 1; i < command.args.size(); ++i) want += (i > 1 ? "\n" : "") + command.args[i];
    if (text->text == want) return std::nullopt;
    return "expected the lines " + QuotedLines(want) + ", saw " + QuotedLines(text->text);
}

// Replaces a serialized dictionary member by an object of its entries.
template <typename V>
Failure DecodeDictionary(nlohmann::ordered_json& record, const char* member) {
    auto found = record.find(member);
    // A member that is missing, is not a string or is empty stays as it is and counts as success,
    // so a record without flags can still be dumped.
    if (found == record.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) return std::nullopt;
    auto dictionary = DictionaryExtensions::Deserialize<FlagDictionary<V>>(found->get<std::string>());
    if (!dictionary) return std::string("expected ") + member + " to be a saved dictionary, saw " + dictionary.ErrorText();
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    // The outer result tells whether the text could be read, the inner optional whether it held a
    // dictionary. Without one the member becomes an empty object.
    if (dictionary->has_value()) {
        for (const auto& [key, value] : (*dictionary)->Pairs()) entries[key] = value;
    }
    *found = std::move(entries);
    return std::nullopt;
}

// Writes the save on disk as indented JSON, with the two flag dictionaries unpacked from their
// strings into readable objects. Progress that the game has not saved yet does not appear in it.
Failure DumpSave(AutomationContext&, const ScriptCommand& command) {
    std::string jsonText;
    if (Failure f = ReadSavedJsonText(jsonText)) return f;
    // Parsing with exceptions off gives a discarded value for malformed text, so the error is
    // returned like the others and not thrown.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return "expected the save's record to be a JSON object, saw other text";
    // The member names must match the record's own spelling exactly, because DecodeDictionary
    // passes over a name it does not find without a word.
    if (Failure f = DecodeDictionary<bool>(record, "serizlizedGameBoolDatas")) return f;
    if (Failure f = DecodeDictionary<std::int32_t>(record, "serizlizedGameIntDatas")) return f;
    const std::string& out = command.args[0];
    // For a target of out/run/save.json this prepares out/run; a bare file name needs no
    // directory. The result is not looked at here, since a missing directory shows up as a failed
    // write below.
    if (const auto slash = out.find_last_of('/'); slash != std::string::npos) engine::EnsureDirectory(out.substr(0, slash));
    if (engine::WriteFileAtomically(out, record.dump(2) + "\n")) return std::nullopt;
    return "expected the save dump " + out + " to be written, saw it fail (see the log)";
}

// The room the save on disk stands in, as the next start would continue there.
Failure ExpectSavedRoom(AutomationContext&, const ScriptCommand& command) {
    SaveData record;
    if (Failure f = ReadSavedRecord(record)) return f;
    const std::string& saved = record.roomManagerItem.rmCurrentRoomItem.roomId;
    if (saved == command.args[0]) return std::nullopt;
    return "expected the save to stand in " + command.args[0] + ", saw " + (saved.empty() ? std::string("no room") : saved);
}

// Digits only, so a sign or a space is refused. The limit of six characters keeps the largest
// value at 999999, which std::stoi converts without an overflow exception.
Failure ParseCount(const std::string& text, int32_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) {
        return "expected a count (0 or more), saw " + Quote(text);
    }
    out = std::stoi(text);
    return std::nullopt;
}

Failure ExpectItem(AutomationContext&, const ScriptCommand& command) {
    int32_t want = 0;
    if (Failure f = ParseCount(command.args[1], want)) return f;
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    const KeyItem* held = game->FindHeldItem(command.args[0]);
    // An item that is not held counts as 0, so "expect-item ITEM_ID 0" checks that the player does
    // not have it.
    const int32_t count = held ? held->keyCount : 0;
    if (count == want) return std::nullopt;
    return "expected " + command.args[0] + " held " + std::to_string(want) + ", saw " + std::to_string(count);
}

// The centre of an interface node on the screen, through the camera of its canvas.
Failure ScreenCentreOf(AutomationContext& context, engine::Node& node, engine::Vec2& out) {
    // The layout is brought up to date first; otherwise the corners could be those from before the
    // latest change and the tap would land beside the node.
    context.RefreshLayout();
    if (!node.HasRect()) return "expected " + node.Path() + " to be an interface node, saw none";
    engine::Vec3 corners[4];
    node.WorldCorners(corners);
    const engine::Canvas* canvas = node.GetComponentInParent<engine::Canvas>();
    // A node under a canvas uses that canvas's event camera, and the main camera serves only where
    // there is no canvas. A canvas that has no event camera is therefore reported as a failure.
    const engine::Camera* camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
    if (!camera) return "expected a camera that shows " + node.Path() + ", saw none";
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230) before the projection to the screen.
    out = camera->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    return std::nullopt;
}

// Press and release fall in separate frames, so the game gets a frame with the touch down and
// another with it lifted.
void TapScreen(AutomationContext& context, engine::Vec2 at) {
    context.PressAt(at);
    context.RunFrames(1);
    context.ReleaseAt(at);
    context.RunFrames(1);
}

// Whether the arrow's picture is shown (alpha 1): the list can go further that way.
bool IsArrowShown(const engine::Handle<engine::Node>& arrow) {
    const engine::Node* node = arrow.Get();
    const engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image && image->color.a > 0.5f;
}

// Pages the list until slot index is among the five shown, tapping the arrow's page button the
// way a player does (no drag: every item can be reached by taps alone).
Failure BringSlotIntoView(AutomationContext& context, GameManager& game, int32_t index) {
    // The number of attempts is bounded by the number of slots, so a list that does not move ends
    // in a failure and not in an endless loop.
    for (int attempt = 0; attempt < GameManager::kItemSlotCount; ++attempt) {
        const int32_t first = game.FirstVisibleItemSlot();
        // The visible slots run from first up to, but not including, first + kVisibleItemSlots.
        // With first at 5 and five visible these are 5 to 9: index 12 pages right and index 3
        // pages left.
        if (index >= first && index < first + GameManager::kVisibleItemSlots) return std::nullopt;
        const bool right = index >= first + GameManager::kVisibleItemSlots;
        const engine::Handle<engine::Node>& arrow = right ? GameProbe(game).Nodes().arrowRight : GameProbe(game).Nodes().arrowLeft;
        engine::Node* button = arrow.Get() ? arrow.Get()->FindChild(GameManager::kItemListPageButton) : nullptr;
        // A hidden arrow means the list ends on that side, so more taps could not bring the slot
        // into view.
        if (!IsArrowShown(arrow) || !button || !button->IsActiveInHierarchy()) {
            return std::string("expected the item list to page ") + (right ? "right" : "left") + " to slot " +
                   std::to_string(index) + ", saw its arrow hidden";
        }
        engine::Vec2 at;
        if (Failure f = ScreenCentreOf(context, *button, at)) return f;
        TapScreen(context, at);
    }
    return "expected slot " + std::to_string(index) + " to come into view, saw the list stay at slot " +
           std::to_string(game.FirstVisibleItemSlot());
}

// Pages to the item and taps its slot. It succeeds once the tap is sent and does not look at the
// outcome; ExpectSelected does that.
Failure SelectItem(AutomationContext& context, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    const int32_t index = game->HeldItemIndex(command.args[0]);
    if (index < 0) return "expected " + command.args[0] + " in the item list, saw it not held";
    if (Failure f = BringSlotIntoView(context, *game, index)) return f;
    engine::Node* content = GameProbe(*game).Nodes().content.Get();
    // The slots are the children of the content node in list order, so the held item's index is
    // also the child's index.
    engine::Node* slot = content ? content->Child(static_cast<std::size_t>(index)) : nullptr;
    if (!slot) return "expected slot " + std::to_string(index) + " of the item list, saw none";
    engine::Vec2 at;
    if (Failure f = ScreenCentreOf(context, *slot, at)) return f;
    TapScreen(context, at);
    return std::nullopt;
}

Failure ExpectSelected(AutomationContext&, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    const auto& selected = GameProbe(*game).Selection().SelectedItem();
    // The word none stands for no selection, so a script can check for that too. Both the selected
    // state and the item must be present for an id to be reported.
    const std::string saw = GameProbe(*game).Selection().IsSelected() && selected ? selected->keyId : std::string("none");
    if (saw == command.args[0]) return std::nullopt;
    return "expected the selected item " + command.args[0] + ", saw " + saw;
}

Failure ExpectMessage(AutomationContext&, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    engine::Node* area = GameProbe(*game).Nodes().MessageArea.Get();
    // The line must be visible as well as hold the right text, so a message left in a hidden area
    // does not pass.
    if (!area || !area->IsActiveInHierarchy()) return "expected the message " + Quote(command.args[0]) + ", saw no message line";
    engine::Node* textNode = area->FindChild("Text");
    const engine::Text* text = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
    // A message area without a Text compares as an empty string.
    const std::string shown = text ? text->text : std::string();
    if (shown == command.args[0]) return std::nullopt;
    return "expected the message " + Quote(command.args[0]) + ", saw " + Quote(shown);
}

Failure ExpectLogEntry(AutomationContext&, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    const std::vector<LogItem>& log = GameProbe(*game).Progress().logDatas;
    // Any position in the log will do, so a script can check for an entry after later ones were
    // added. The failure text quotes the last entry, as new ones stand at the end.
    for (const LogItem& entry : log) {
        if (entry.logText == command.args[0]) return std::nullopt;
    }
    return "expected a log entry " + Quote(command.args[0]) + ", saw " + std::to_string(log.size()) + " entries" +
           (log.empty() ? std::string() : ", the newest " + Quote(log.back().logText));
}

// A few frames between touches, so every touch is its own press.
constexpr int kFramesBetweenCloseTouches = 3;
// An upper bound that ends the command when popups keep coming or the button has no effect.
constexpr int kMaxCloseTouches = 30;

// Needs both an empty stack and a message area that is switched off. IsActiveSelf asks for the
// area's own switch, whatever its parents are set to; an area that does not exist counts as
// closed.
bool IsPopupAreaClosed(const GameManager& game) {
    const engine::Node* area = GameProbe(game).Nodes().MessageArea.Get();
    return GameProbe(game).PopupStack().empty() && (!area || !area->IsActiveSelf());
}

Failure ClosePopups(AutomationContext& context, const ScriptCommand&) {
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    // The loop makes one pass more than there are touches, so the state after the thirtieth touch
    // is still examined before the command gives up.
    for (int touches = 0; touches <= kMaxCloseTouches; ++touches) {
        if (IsPopupAreaClosed(*game)) {
            // The touch lock after the last entry: wait it out.
            for (int i = 0; i < 60 && GameProbe(*game).IsTouchRestricted(); ++i) context.RunFrames(1);
            // Reaching 60 frames with the lock still on is a failure here, so on success the next
            // command finds touches unlocked.
            if (!GameProbe(*game).IsTouchRestricted()) return std::nullopt;
            return std::string("expected touches unlocked after the popups closed, saw them locked");
        }
        if (touches == kMaxCloseTouches) break;
        engine::Node* button = GameProbe(*game).Nodes().CloseButton.Get();
        if (!button || !button->IsActiveInHierarchy()) return std::string("expected the footer's close button, saw it hidden");
        engine::Vec2 at;
        if (Failure f = ScreenCentreOf(context, *button, at)) return f;
        TapScreen(context, at);
        context.RunFrames(kFramesBetweenCloseTouches);
        // Frames have run since game was fetched, so it is looked up again before the next pass
        // uses it.
        if (Failure f = FindGame(game)) return f;
    }
    return "expected the popup area closed after " + std::to_string(kMaxCloseTouches) + " touches, saw " +
           std::to_string(GameProbe(*game).PopupStack().size()) + " entries left";
}

// Puts the item straight into the list without any puzzle or spot. It opens the popup area at the
// end, so a script may need close-popups before goto or look-spare will accept the room.
Failure GiveItem(AutomationContext&, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    if (!game->AddKeyItem(command.args[0], false, false)) {
        return "expected " + command.args[0] + " to go into the item list, saw it refused (not in the items table, or the list full)";
    }
    game->OpenPopupArea();
    return std::nullopt;
}

}  // namespace

// Reads the save file and undoes its encoding, giving the JSON text that DumpSave and
// ReadSavedRecord both start from. A missing file and one that cannot be decoded give different
// messages, and jsonText changes only on success.
std::optional<std::string> ReadSavedJsonText(std::string& jsonText) {
    const std::string path = Saver::GetFilePath(AppProperty::Define::SAVE_FILE_NAME7);
    std::optional<std::string> fileText = engine::ReadFile(path);
    if (!fileText) return "expected a save file at " + path + ", saw none";
    auto decoded = Saver::DecodeFileText(*fileText);
    if (!decoded) return "expected a save file at " + path + ", saw " + decoded.ErrorText();
    jsonText = std::move(*decoded);
    return std::nullopt;
}

std::optional<std::string> ReadSavedRecord(SaveData& record) {
    std::string jsonText;
    if (auto failure = ReadSavedJsonText(jsonText)) return failure;
    // Malformed text becomes a discarded JSON value here and not an exception; SaveDataFromJson's
    // result then decides whether the record is readable.
    engine::Result<SaveData> read = SaveDataFromJson(nlohmann::ordered_json::parse(jsonText, nullptr, false));
    if (!read) return "expected a readable save, saw " + read.ErrorText();
    record = std::move(*read);
    return std::nullopt;
}

// Each entry gives the usage line, the smallest and largest number of arguments, and the handler.
// The handlers index command.args without checking its size, so these counts have to cover the
// arguments they read.
void RegisterGameAutomationCommands(engine::AutomationCommands& commands) {
    commands.Add("expect-flag", {"expect-flag KEY true|false", 2, 2, ExpectFlag});
    commands.Add("set-flag", {"set-flag KEY true|false", 2, 2, SetFlag});
    commands.Add("expect-room", {"expect-room ROOM_ID", 1, 1, ExpectRoom});
    commands.Add("goto", {"goto ROOM_ID", 1, 1, Goto});
    commands.Add("look-spare", {"look-spare SPARE_ID", 1, 1, LookSpare});
    commands.Add("close-spare", {"close-spare", 0, 0, CloseSpare});
    // The path and at least one line are required; the upper count leaves room for 63 lines.
    commands.Add("expect-text-lines", {"expect-text-lines PATH \"LINE\" [\"LINE\" ...]", 2, 64, ExpectTextLines});
    commands.Add("dump-save", {"dump-save FILE", 1, 1, DumpSave});
    commands.Add("expect-saved-room", {"expect-saved-room ROOM_ID", 1, 1, ExpectSavedRoom});
    commands.Add("expect-item", {"expect-item ITEM_ID COUNT", 2, 2, ExpectItem});
    commands.Add("select-item", {"select-item ITEM_ID", 1, 1, SelectItem});
    commands.Add("expect-selected", {"expect-selected ITEM_ID|none", 1, 1, ExpectSelected});
    commands.Add("expect-message", {"expect-message \"TEXT\"", 1, 1, ExpectMessage});
    commands.Add("expect-log-entry", {"expect-log-entry \"TEXT\"", 1, 1, ExpectLogEntry});
    commands.Add("close-popups", {"close-popups", 0, 0, ClosePopups});
    commands.Add("give-item", {"give-item ITEM_ID", 1, 1, GiveItem});
    // Adds the shell, puzzle, language and keyboard commands to the same table, so this one call
    // sets up those groups too.
    RegisterShellAutomationCommands(commands);
    RegisterPuzzleAutomationCommands(commands);
    RegisterLanguageAutomationCommands(commands);
    RegisterKeyboardAutomationCommands(commands);
}

}  // namespace kuroha
