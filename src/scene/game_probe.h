#pragma once
// A read-only view of the live game scene for the tools that drive it from outside (the solver,
// the benches, the soak, the automation commands' checks, keyboard play's targets, and the free
// helpers of the scene's own files that only look): the current
// progress, the touch lock, the transitions, the popup stack, the item selection, the running
// object actions and the scene nodes they look at. Nothing here changes the game; a tool that
// must change it calls one of GameManager's operations. Borrowed for as long as the game lives.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/game_manager.h"

namespace kuroha {

class GameProbe {
public:
    explicit GameProbe(const GameManager& game) : m_game(game) {}

    // ---------------------------------------------------------------- progress
    // False only before the first LoadProcess; the progress readers below need it true.
    bool HasProgress() const { return m_game.saveData.has_value(); }
    const SaveData& Progress() const { return *m_game.saveData; }
    // A flag's saved value; an absent flag reads false and, unlike GameManager::GetFlag, is not added.
    bool Flag(std::string_view key) const {
        return HasProgress() && m_game.saveData->gameBoolDatas.TryGet(std::string(key)).value_or(false);
    }
    const std::vector<KeyItem>& HeldItems() const { return m_game.saveData->itemDatas; }
    const std::vector<LogItem>& Log() const { return m_game.saveData->logDatas; }

    // ---------------------------------------------------------------- touch lock and transitions
    bool IsTouchRestricted() const { return m_game.restrictTouchFlag; }  // touches on the room ignored
    bool IsTouchLockRunning() const { return m_game.spaceFlag; }          // the lock after the last popup
    float TouchLockSeconds() const { return m_game.spaceTime; }
    bool IsMoveUnderWay() const { return m_game.fadeAnimation; }
    // The pending curtain transition (0 none, 1 play, 2 title, 3 home, 4 ending) and whether its
    // curtain has started.
    int32_t PendingTransition() const { return m_game.title.PendingTransition(); }
    bool IsCurtainStarted() const { return m_game.title.IsCurtainStarted(); }
    int32_t SelectedEnding() const { return m_game.title.SelectedEnding(); }

    // ---------------------------------------------------------------- popups, selection, actions
    const std::vector<PopupItem>& PopupStack() const { return m_game.popup.popupItems; }
    const std::optional<KeyItem>& ItemInPopup() const { return m_game.popup.currentItemInPopup; }
    const engine::Handle<engine::Node>& LinkedObjectForPopup() const { return m_game.popup.linkedBackgroundObjectForPopup; }
    const engine::Handle<engine::Node>& LinkedItemForPopup() const { return m_game.popup.linkedBackgroundItemForPopup; }
    const InventoryState& Selection() const { return m_game.inventory; }
    // The selected item's record when an item is selected (opened or not), else nullptr.
    const KeyItem* SelectedItem() const {
        const InventoryState& selection = m_game.inventory;
        return selection.IsSelected() && selection.SelectedItem() ? &*selection.SelectedItem() : nullptr;
    }
    const std::vector<GameManager::ActionItem>& RunningActions() const { return m_game.actionItems; }
    TouchEvent* PuzzleOpener() const { return m_game.touch.PuzzleOpener(); }
    int32_t PuzzleOpenerIndex() const { return m_game.touch.PuzzleOpenerIndex(); }

    // ---------------------------------------------------------------- scene nodes
    const SceneRefs& Nodes() const { return m_game.refs; }

private:
    const GameManager& m_game;
};

}  // namespace kuroha
