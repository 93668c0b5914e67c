#pragma once
// The unit tests' way into GameManager's private state: a test sets up the exact situation it
// checks (a selection without its flag, a popup stack, a touch lock half run) and reads what an
// operation left, field by field, under the fields' own names. Game code and tools never use
// this; they read through GameProbe and change the game through its operations.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scene/game_manager.h"

namespace kuroha {

struct GameManagerTestAccess {
    struct InventoryFields {
        std::optional<KeyItem>& currentSelectedItem;
        int32_t& selectedItemIndex;
        int32_t& lastSelectedItemIndex;
        bool& selectedItemFlag;
        bool& chainSelectedItemFlag;
    };
    struct TitleFields {
        int32_t& selectButtonIndexForPopup;
        bool& pushForButtonAction;
        float& timeForButtonAction;
        int32_t& selectedEnding;
    };
    struct TouchFields {
        engine::Handle<TouchEvent>& currentTouchEvent;
        int32_t& currentTouchEventIndex;
        engine::Handle<TouchEvent>& currentTouchEventForGimmick;
        int32_t& currentTouchEventIndexForGimmick;
    };

    explicit GameManagerTestAccess(GameManager& game)
        : AutoSave(game.AutoSave),
          refs(game.refs),
          saveData(game.saveData),
          title{game.title.m_selectButtonIndexForPopup, game.title.m_pushForButtonAction,
                game.title.m_timeForButtonAction, game.title.m_selectedEnding},
          restrictTouchFlag(game.restrictTouchFlag),
          spaceFlag(game.spaceFlag),
          spaceTime(game.spaceTime),
          fadeAnimation(game.fadeAnimation),
          popup(game.popup),
          actionItems(game.actionItems),
          touch{game.touch.m_currentTouchEvent, game.touch.m_currentTouchEventIndex,
                game.touch.m_currentTouchEventForGimmick, game.touch.m_currentTouchEventIndexForGimmick},
          inventory{game.inventory.m_currentSelectedItem, game.inventory.m_selectedItemIndex,
                    game.inventory.m_lastSelectedItemIndex, game.inventory.m_selectedItemFlag,
                    game.inventory.m_chainSelectedItemFlag},
          shell(game.shell) {}

    bool& AutoSave;
    GameManager::SceneRefs& refs;
    std::optional<SaveData>& saveData;
    TitleFields title;
    bool& restrictTouchFlag;
    bool& spaceFlag;
    float& spaceTime;
    bool& fadeAnimation;
    GameManager::PopupState& popup;
    std::vector<GameManager::ActionItem>& actionItems;
    TouchFields touch;
    InventoryFields inventory;
    ShellState& shell;
};

inline GameManagerTestAccess Inside(GameManager& game) { return GameManagerTestAccess(game); }
inline GameManagerTestAccess Inside(GameManager* game) { return GameManagerTestAccess(*game); }

}  // namespace kuroha
