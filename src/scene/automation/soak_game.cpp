// The game's side of the random-touch soak: its targets, the way to the title and back, and the
// invariants (the list is in soak_game.h).
#include "scene/automation/soak_game.h"

#include <cmath>
#include <set>

#include "data/app_property.h"
#include "data/save_data_json.h"
#include "data/saver.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "automation/automation.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/popup_item.h"
#include "scene/room_manager.h"
#include "scene/touch_targets.h"

namespace kuroha {
namespace {

using Broken = std::optional<std::string>;

constexpr const char* kFinishDialogPath = "DialogCanvas/FinishDialog";
constexpr const char* kFinishOkPath = "DialogCanvas/FinishDialog/Container/Button1";
constexpr const char* kMenuButtonPath = "UI/HeaderArea/MenuButton";
constexpr const char* kMenuExitPath = "WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews/MenuView/Exit";
constexpr const char* kMenuBackPath = "WindowCanvas/PopupDialogMenu/Container/Items/BackButton";
constexpr const char* kMenuClosePath = "WindowCanvas/PopupDialogMenu/Container/Items/Close";
constexpr const char* kHintClosePath = "WindowCanvas/PopupDialogHint/Container/Items/Close";
constexpr const char* kEndingFinishPath = "WindowCanvas/PopupDialogEnding/Container/Items/FinishButton";
constexpr const char* kStorySkipPath = "WindowCanvas/PopupDialogStory/Container/SkipButton";
constexpr const char* kMessageDialogPath = "DialogCanvas/MessageDialog";
constexpr const char* kContinuePath = "TopView/Canvas/ContinueButton";
constexpr const char* kStartPath = "TopView/Canvas/StartButton";
// What closes the dialogs that stand in front of everything, the front-most first (a later
// sibling of the dialog canvas lies over an earlier one).
constexpr const char* kDialogClosePaths[] = {"DialogCanvas/HouseVideo/Close",
                                             "DialogCanvas/InterAdArea/HouseInterstitial/Close",
                                             "DialogCanvas/HintUnlockDialog/Container/Button2",
                                             "DialogCanvas/MessageDialog/Container/CloseButton",
                                             "DialogCanvas/ReviewDialogForAndroid/Container/Button2",
                                             "DialogCanvas/FinishDialog/Container/Button2",
                                             "DialogCanvas/InitDialog/Container/Button2"};

bool IsShown(const engine::Node* node) { return node && node->IsActiveInHierarchy(); }
bool IsShown(const engine::Handle<engine::Node>& node) { return IsShown(node.Get()); }

engine::Node* FindShown(const char* path) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Node* node = engine ? engine->Find(path) : nullptr;
    return IsShown(node) ? node : nullptr;
}

// The game scene with its progress loaded, or nullptr (the home scene, or before the first load).
GameManager* LiveGame() {
    GameManager* game = GameManager::FindInstance();
    return game && GameProbe(*game).HasProgress() ? game : nullptr;
}

bool InTransition(const GameManager& game) { return GameProbe(game).PendingTransition() != 0; }

// In play: the title, a story, the ending and the curtain are all out of the way.
bool InPlay(const GameManager& game) {
    return !IsShown(GameProbe(game).Nodes().topView) && !InTransition(game) && !IsShown(GameProbe(game).Nodes().StoryDialog) &&
           !IsShown(GameProbe(game).Nodes().EndingDialog);
}

Broken CheckItems(const GameManager& game) {
    const std::vector<KeyItem>& items = GameProbe(game).Progress().itemDatas;
    if (static_cast<int32_t>(items.size()) > GameManager::kItemSlotCount) {
        return "expected at most " + std::to_string(GameManager::kItemSlotCount) + " item kinds, saw " +
               std::to_string(items.size());
    }
    std::set<std::string> kinds;
    for (const KeyItem& item : items) {
        if (!kinds.insert(item.keyId).second) return "expected each item kind held once, saw " + item.keyId + " twice";
        if (item.keyCount < 1) {
            return "expected every held count at least 1, saw " + item.keyId + " held " + std::to_string(item.keyCount);
        }
    }
    return std::nullopt;
}

// The save on disk reads back whole. Before the game scene first loaded there may be none yet.
Broken CheckSaveOnDisk(bool gameLoaded) {
    const std::string path = Saver::GetFilePath(AppProperty::Define::SAVE_FILE_NAME7);
    if (!Saver::detail::FileExistsAt(path)) {
        if (!gameLoaded) return std::nullopt;
        return "expected the save " + path + " on disk, saw none";
    }
    auto text = Saver::detail::ReadJsonText(path);
    if (!text) return "expected the save " + path + " readable, saw " + text.ErrorText();
    auto record = SaveJson<SaveData>::Read(*text);
    if (!record) return "expected the save " + path + " readable, saw " + record.ErrorText();
    return std::nullopt;
}

const char* DialogName(int number) {
    return number == 1 ? "the item dialog" : number == 2 ? "the close-up dialog" : "the puzzle dialog";
}

// The dialog an entry of this type shows, 0 for a message (it leaves the dialogs as they are).
int DialogOfType(int32_t type) {
    if (type == static_cast<int32_t>(PopupType::Item)) return 1;
    if (type == static_cast<int32_t>(PopupType::Spare)) return 2;
    if (type == static_cast<int32_t>(PopupType::Gimmick)) return 3;
    return 0;
}

// The stack as its entries' types, back to front ("message, item").
std::string StackText(const std::vector<PopupItem>& stack) {
    static const char* const kTypeNames[] = {"message", "item", "close-up", "puzzle", "monologue"};
    std::string text = "the stack [";
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const int32_t type = stack[i].popupType;
        text += (i ? ", " : "") + std::string(type >= 0 && type <= 4 ? kTypeNames[type] : "unknown");
    }
    return text + "]";
}

Broken CheckPopups(const GameManager& game) {
    const std::vector<PopupItem>& stack = GameProbe(game).PopupStack();
    const GameManager::SceneRefs& refs = GameProbe(game).Nodes();
    const bool dialogShown[4] = {false, IsShown(refs.popupDialog1), IsShown(refs.popupDialog2), IsShown(refs.popupDialog3)};
    const int shownCount = dialogShown[1] + dialogShown[2] + dialogShown[3];
    if (shownCount > 1) return std::string("expected at most one popup dialog shown, saw ") + std::to_string(shownCount);
    if (stack.empty()) {
        for (int d = 1; d <= 3; ++d) {
            if (dialogShown[d]) return std::string("expected no dialog with an empty popup stack, saw ") + DialogName(d);
        }
        if (IsShown(refs.MessageArea)) return std::string("expected the message line closed with an empty popup stack, saw it shown");
        return std::nullopt;
    }
    // Entries made while a story or the title is in front (the opening's monologues) wait for it
    // to close before the message line opens.
    if (!IsShown(refs.MessageArea) && InPlay(game)) {
        return "expected the message line shown with " + std::to_string(stack.size()) + " popup entries, saw it closed";
    }
    for (int d = 1; d <= 3; ++d) {
        if (!dialogShown[d]) continue;
        bool owned = false;
        for (const PopupItem& entry : stack) owned |= DialogOfType(entry.popupType) == d;
        if (!owned) return std::string("expected an entry of the stack for ") + DialogName(d) + ", saw " + StackText(stack);
    }
    const int front = DialogOfType(stack.back().popupType);
    if (front != 0 && !dialogShown[front]) {
        return std::string("expected ") + DialogName(front) + " shown for the entry in front, saw it hidden";
    }
    return std::nullopt;
}

Broken CheckRoomShown(const GameManager& game) {
    if (!InPlay(game) || GameProbe(game).IsMoveUnderWay()) return std::nullopt;
    const RoomManager* rooms = game.Rooms();
    if (!rooms) return std::string("expected the room manager during play, saw none");
    const engine::Node* layout = rooms->CurrentParentRoom.Get();
    if (!IsShown(layout)) {
        return "expected a room shown during play, saw " +
               (layout ? layout->Name() + " hidden" : std::string("no main layout")) + " (room " +
               rooms->CurrentRoomItem.roomId + ")";
    }
    if (rooms->CurrentRoomItem.subRoomFlag && !IsShown(rooms->CurrentSubRoomRect.Get())) {
        return "expected the close-up " + rooms->CurrentRoomItem.roomId + " shown, saw it hidden";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckGameInvariants() {
    GameManager* game = LiveGame();
    if (Broken b = CheckSaveOnDisk(game != nullptr)) return b;
    if (!game) return std::nullopt;
    if (Broken b = CheckItems(*game)) return b;
    if (Broken b = CheckPopups(*game)) return b;
    return CheckRoomShown(*game);
}

void GameSoakSubject::CollectSpots(std::vector<engine::Node*>& out) {
    if (GameManager* game = LiveGame()) CollectLayerSpots(*game, out);
}

void GameSoakSubject::CollectItemSlots(std::vector<engine::Node*>& out) {
    if (GameManager* game = LiveGame()) CollectItemSlotsInView(*game, out);
}

// The finish question's OK leaves the app. While the question is still opening (its box not yet
// at full size) OK may lie anywhere it will grow over, so the whole question is out of bounds
// until it stands still.
void GameSoakSubject::CollectOffLimits(std::vector<engine::Node*>& out) {
    engine::Node* dialog = FindShown(kFinishDialogPath);
    if (!dialog) return;
    // The box's size against its canvas's: an opening scales the dialog or its box.
    const engine::Node* box = dialog->Find("Container");
    const engine::Node* canvas = dialog->Parent();
    bool opening = !box || !canvas;
    if (!opening) {
        const engine::Vec3 boxScale = box->LossyScale(), canvasScale = canvas->LossyScale();
        opening = canvasScale.x == 0 || canvasScale.y == 0 || std::abs(boxScale.x / canvasScale.x - 1.0f) > 0.01f ||
                  std::abs(boxScale.y / canvasScale.y - 1.0f) > 0.01f;
    }
    if (opening) {
        out.push_back(dialog);
    } else if (engine::Node* ok = FindShown(kFinishOkPath)) {
        out.push_back(ok);
    }
}

engine::Node* GameSoakSubject::NextRestartTap(bool toTitle) {
    GameManager* game = LiveGame();
    if (!game || InTransition(*game)) return nullptr;
    for (const char* close : kDialogClosePaths) {
        if (engine::Node* button = FindShown(close)) return button;
    }
    if (IsShown(GameProbe(*game).Nodes().StoryDialog)) return FindShown(kStorySkipPath);
    if (IsShown(GameProbe(*game).Nodes().EndingDialog)) return FindShown(kEndingFinishPath);
    if (IsShown(GameProbe(*game).Nodes().topView)) {
        if (toTitle) return nullptr;
        engine::Node* next = FindShown(kContinuePath);
        return next ? next : FindShown(kStartPath);
    }
    if (!toTitle) return nullptr;
    if (IsShown(GameProbe(*game).Nodes().HintDialog)) return FindShown(kHintClosePath);
    if (IsShown(GameProbe(*game).Nodes().MenuDialog)) {
        // On the log page the back button leads to the menu page and its exit.
        if (engine::Node* exit = FindShown(kMenuExitPath)) return exit;
        if (engine::Node* back = FindShown(kMenuBackPath)) return back;
        return FindShown(kMenuClosePath);
    }
    if (IsShown(GameProbe(*game).Nodes().MessageArea)) return FindShown("UI/FooterArea/CloseButton");
    return FindShown(kMenuButtonPath);
}

bool GameSoakSubject::Arrived(bool toTitle) {
    GameManager* game = LiveGame();
    if (!game || InTransition(*game)) return false;
    if (toTitle) return IsShown(GameProbe(*game).Nodes().topView) && !FindShown(kMessageDialogPath);
    return InPlay(*game);
}

std::optional<std::string> GameSoakSubject::CheckInvariants() { return CheckGameInvariants(); }

std::string GameSoakSubject::StateKey() {
    GameManager* game = LiveGame();
    if (!game) return "outside the game";
    std::string key = IsShown(GameProbe(*game).Nodes().topView) ? "title|" : "play|";
    if (const RoomManager* rooms = game->Rooms()) key += rooms->CurrentRoomItem.roomId;
    key += '|';
    for (const PopupItem& entry : GameProbe(*game).PopupStack()) key += std::to_string(entry.popupType);
    key += '|';
    if (const KeyItem* selected = GameProbe(*game).SelectedItem()) key += selected->keyId;
    key += '|';
    for (const KeyItem& item : GameProbe(*game).Progress().itemDatas) key += item.keyId + ":" + std::to_string(item.keyCount) + ",";
    key += '|';
    for (const auto& [flag, value] : GameProbe(*game).Progress().gameBoolDatas.Pairs()) {
        if (value) key += flag + ",";
    }
    return key;
}

void RegisterSoakAutomationCommands(engine::AutomationCommands& commands) {
    static GameSoakSubject s_subject;  // keeps no state of its own
    engine::AddSoakEventCommand(commands, s_subject);
    commands.Add("expect-soak-invariants",
                 {"expect-soak-invariants", 0, 0, [](engine::AutomationContext&, const engine::ScriptCommand&) {
                      return CheckGameInvariants();
                  }});
}

}  // namespace kuroha
