// Progress: loading the content tables and the save, rebuilding the scene for the saved position or
// a new game, the regular and first saves, and start over.
#include <string>
#include <string_view>

#include "boot/content_package_manager.h"
#include "data/app_property.h"
#include "data/content_tables.h"
#include "data/dictionary_extensions.h"
#include "data/save_data_json.h"
#include "data/saver.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/ui_text.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"
#include "scene/scene_nodes.h"

namespace kuroha {
namespace {

constexpr const char* kTextPackage = "ab_kuroha_text";
constexpr const char* kFirstRoomId = "bg_game01_01";
constexpr std::string_view kSaveName = AppProperty::Define::SAVE_FILE_NAME7;

// The puzzle states that start over deletes; those of puzzles 002, 007, 008 and 014 survive it.
constexpr const char* kPuzzleKeysWipedAtStartOver[] = {
    "kurohaSGMK001", "kurohaSGMK003", "kurohaSGMK004", "kurohaSGMK005", "kurohaSGMK006", "kurohaSGMK009",
    "kurohaSGMK010", "kurohaSGMK011", "kurohaSGMK012", "kurohaSGMK013", "kurohaSGMK015", "kurohaSGMK016"};

// The tables come from the text package; the tutorial story is the app's own resource.
std::optional<std::string> TableText(std::string_view assetName) {
    if (assetName == StoryItems::kTutorialAssetName) return engine::GetResources().FindText(assetName);
    return QX2::ContentPackageManager::GetText(kTextPackage, assetName);
}

// Rebuilds a dictionary from its saved text and empties the text. The save storage has already
// refused saves whose strings do not decode, so a failure here means a bug; the dictionary then
// stays as it is rather than losing the player's flags.
template <typename V>
void RestoreDictionary(FlagDictionary<V>& dictionary, std::string& serialized, const char* what) {
    if (serialized.empty()) return;
    auto loaded = DictionaryExtensions::LoadDict(dictionary, serialized);
    if (!loaded) {
        engine::Log::Error(std::string("GameManager: [") + what + "] the saved dictionary cannot be read: " +
                           loaded.ErrorText());
        return;
    }
    dictionary = std::move(loaded.Value());
    serialized.clear();
}

void SerializeDictionaries(SaveData& data) {
    data.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(data.gameBoolDatas);
    data.serizlizedGameIntDatas = DictionaryExtensions::SaveDict(data.gameIntDatas);
}

}  // namespace

struct GameManager::ProgressSteps {
    static void SetRoomNameText(GameManager& game, const std::string& text) {
        if (engine::Text* roomName = game.refs.RoomNameText.Get()) roomName->text = text;
    }

    static void DestroyRoomLayouts(RoomManager& rooms) {
        engine::Node* base = rooms.BaseRoom.Get();
        if (!base) return;
        for (std::size_t i = 0; i < base->ChildCount(); ++i) base->Child(i)->Destroy();
    }

    // The first node named name below root (root itself excluded), in hierarchy order.
    static engine::Node* FindDescendant(engine::Node& root, const std::string& name) {
        if (name.empty()) return nullptr;
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            engine::Node* child = root.Child(i);
            if (child->Name() == name) return child;
            if (engine::Node* found = FindDescendant(*child, name)) return found;
        }
        return nullptr;
    }

    static void RefreshMainView(GameManager& game, engine::Node& layout) {
        if (engine::Node* mainView = layout.FindChild(layout.Name())) game.RefreshItemAndObjectInRoom(mainView);
    }

    // The saved layout and close-up become the current view. False when the layout cannot be built.
    static bool RestoreSavedPosition(GameManager& game, RoomManager& rooms) {
        if (game.GetFlag("ke025") && !game.GetFlag("ke025S")) {
            // A selection is never restored, so the held-up state of "item021" is undone.
            game.SetFlag("ke025", false);
            game.SetFlag("ke025S", true);
        }
        const RoomManagerItem& position = game.saveData->roomManagerItem;
        DestroyRoomLayouts(rooms);
        engine::Node* layout = game.CreateRoom(position.rmCurrentParentRoomName);
        if (!layout) return false;
        engine::Node* subRoom = FindDescendant(*layout, position.rmCurrentSubRoomRectName);
        if (engine::Node* previous = rooms.CurrentSubRoomRect.Get()) previous->SetActive(false);
        rooms.CurrentParentRoom = layout;
        if (subRoom) rooms.CurrentSubRoomRect = subRoom;
        rooms.LastRoomItem = position.rmLastRoomItem;
        rooms.CurrentRoomItem = position.rmCurrentRoomItem;
        SetRoomNameText(game, game.RoomName(rooms.CurrentRoomItem));
        RefreshMainView(game, *layout);
        layout->SetActive(true);
        if (rooms.CurrentRoomItem.subRoomFlag && subRoom) {
            game.RefreshItemAndObjectInRoom(subRoom);
            subRoom->SetActive(true);
        }
        return true;
    }

    // The first room as the current main view, nothing selected, no popup and no action running.
    static void BuildFirstRoom(GameManager& game, RoomManager& rooms) {
        DestroyRoomLayouts(rooms);
        RoomItem& last = rooms.LastRoomItem;
        last.roomId.clear();
        last.leftRoomId.clear();
        last.backRoomId.clear();
        last.rightRoomId.clear();
        last.subRoomFlag = false;
        rooms.RefreshCurrentRoomItem(kFirstRoomId);
        SetRoomNameText(game, game.RoomName(rooms.CurrentRoomItem));
        rooms.CurrentParentRoom = game.CreateRoom(kFirstRoomId);
        rooms.CurrentSubRoomRect.Reset();

        game.CancelItemSelection();
        game.inventory = {};
        for (auto* dialog : {&game.refs.popupDialog1, &game.refs.popupDialog2, &game.refs.popupDialog3}) SetActive(*dialog, false);
        game.popup.popupItems.clear();
        game.actionItems.clear();
        // With the stack gone the message line would stand for nothing and keep the move buttons away.
        for (auto* node : {&game.refs.MessageArea, &game.refs.CloseButton, &game.refs.popupBackground}) SetActive(*node, false);

        rooms.LastParentRoom = rooms.CurrentParentRoom;
        if (engine::Node* layout = rooms.CurrentParentRoom.Get()) {
            RefreshMainView(game, *layout);
            layout->SetActive(true);
        }
    }

    // Saved hints take the current table's texts; the unlocks stay. A saved hint the table no longer
    // has keeps its saved texts (the list is not grown while it is walked).
    static void RefreshSavedHints(SaveData& data) {
        for (HintItem& saved : data.hintDatas) {
            for (const HintItem& row : HintItems::hintItems) {
                if (row.hintId != saved.hintId) continue;
                saved.hintTitleJP = row.hintTitleJP;
                saved.hintTitleEN = row.hintTitleEN;
                saved.hintDescriptionJP = row.hintDescriptionJP;
                saved.hintDescriptionEN = row.hintDescriptionEN;
                saved.hintAnswerDescriptionJP = row.hintAnswerDescriptionJP;
                saved.hintAnswerDescriptionEN = row.hintAnswerDescriptionEN;
                break;
            }
        }
    }
};

void GameManager::Saver_OnSaved(const std::any&) {}
void GameManager::Saver_OnLoaded(const std::any&) {}

void GameManager::LoadProcess() {
    LoadContentTables(&TableText);
    if (saverListenerIds[0] == 0) saverListenerIds[0] = Saver::AddOnSaved(&GameManager::Saver_OnSaved);
    if (saverListenerIds[1] == 0) saverListenerIds[1] = Saver::AddOnLoaded(&GameManager::Saver_OnLoaded);
    Saver::Initialize(FormatType::JSON);
    saveData = Saver::Load<SaveData>(kSaveName);
    RestoreDictionary(saveData->gameBoolDatas, saveData->serizlizedGameBoolDatas, "gameBoolDatas");
    RestoreDictionary(saveData->gameIntDatas, saveData->serizlizedGameIntDatas, "gameIntDatas");
    RefreshItemInfo();
    if (DebugAllInit) AllInitProcess();

    RoomManager* rooms = Rooms();
    if (!rooms) return;
    const RoomManagerItem& position = saveData->roomManagerItem;
    bool builtSavedRoom = false;
    if (!position.rmCurrentParentRoomName.empty()) {
        builtSavedRoom = ProgressSteps::RestoreSavedPosition(*this, *rooms);
        if (!builtSavedRoom) {
            engine::Log::Error("GameManager: [" + position.rmCurrentParentRoomName +
                               "] the saved room cannot be built; play goes on from " + kFirstRoomId);
        }
    }
    const bool continues = saveData->saved && !position.rmCurrentRoomItem.roomId.empty();
    if (continues) {
        // A saved room that cannot be built must not leave the player without a room.
        if (!builtSavedRoom) ProgressSteps::BuildFirstRoom(*this, *rooms);
        ProgressSteps::RefreshSavedHints(*saveData);
    } else {
        ProgressSteps::BuildFirstRoom(*this, *rooms);
        saveData->hintDatas = HintItems::hintItems;
        ResetHintView();
        if (AutoSave) SaveProcessAtFirst();
    }

    if (!createHintButtonOnceFlag) {
        createHintButtonOnceFlag = true;
        CreateSelectHintButtons();
    }
    RefreshItemListDisplay(true, false, nullptr);
    CancelSelectedItemInList(inventory.LastSlot());
    InitializeLogViewList();
    RefreshMoveButtons();
}

void GameManager::SaveProcess(bool allInitProcess) {
    if (!saveData) return;
    if (!allInitProcess) {
        SerializeDictionaries(*saveData);
        saveData->saved = true;
        // The position is otherwise written only by a move. A player who has not left the first
        // room yet would be saved without one, and a save without a position loads as a new game:
        // everything done in that room would be lost at the next start.
        if (saveData->roomManagerItem.rmCurrentRoomItem.roomId.empty()) SaveRoomManagerItem();
    }
    Saver::Save(*saveData, kSaveName);
}

void GameManager::SaveProcessAtFirst() {
    if (!saveData) return;
    SerializeDictionaries(*saveData);
    Saver::Save(*saveData, kSaveName);
}

void GameManager::AllInitProcess() {
    engine::Prefs& prefs = engine::GetPrefs();
    for (const char* key : kPuzzleKeysWipedAtStartOver) prefs.DeleteKey(key);
    prefs.Save();
    if (!saveData) saveData.emplace();
    SaveData& data = *saveData;
    data.itemDatas.clear();
    data.roomManagerItem = RoomManagerItem{};
    data.gameBoolDatas.Clear();
    data.gameIntDatas.Clear();
    data.hintDatas.clear();
    data.logDatas.clear();
    data.serizlizedGameBoolDatas.clear();
    data.serizlizedGameIntDatas.clear();
    data.saved = false;
    SaveProcess(true);
}

bool GameManager::CheckSaveDataExist() const { return saveData && saveData->saved; }

void GameManager::RefreshItemInfo() {
    if (!saveData) return;
    for (KeyItem& held : saveData->itemDatas) {
        for (const KeyItem& row : KeyItems::keyItems) {
            if (row.keyId != held.keyId) continue;
            held.keyIconFileName = row.keyIconFileName;
            held.keyNameJP = row.keyNameJP;
            held.keyNameEN = row.keyNameEN;
            held.keyDescriptionJP = row.keyDescriptionJP;
            held.keyDescriptionEN = row.keyDescriptionEN;
            held.keySynthesisItemIdList = row.keySynthesisItemIdList;
            held.keyMaterialItemIdList = row.keyMaterialItemIdList;
            break;
        }
    }
}

bool GameManager::GetFlag(std::string_view key) {
    if (!saveData) return false;
    return DictionaryExtensions::TryGetValueEx(saveData->gameBoolDatas, key, false);
}

void GameManager::SetFlag(std::string_view key, bool value) {
    if (!saveData) return;
    DictionaryExtensions::AddOrReplace(saveData->gameBoolDatas, key, value);
}

}  // namespace kuroha
