#pragma once
// Switches (puzzles 007, 010): each button shows the off or the on picture; a click flips it. Every
// button counts as off when it wakes (its template picture is renamed to the off name), and the
// saved states (a boolean array) come back just before the first frame.
#include <vector>

#include "puzzles/gimmick_manager.h"

namespace kuroha {

class SwitchManager : public GimmickManager {
public:
    explicit SwitchManager(const GimmickEntry& entry)
        : GimmickManager(entry),
          inputList(entry.answerSwitches.size(), false),
          buttonOffFileName(entry.offSprite),
          buttonOnFileName(entry.onSprite) {}

    std::vector<bool> inputList;
    std::string buttonOffFileName;
    std::string buttonOnFileName;

    bool CheckAvailable() override;
    void LoadStatusFromSaveData() override;
    void OnButtonReset() override;
    void OperateButton(GimmickController& controller, int operation) override;
    void OnControllerAwake(GimmickController& controller) override;

protected:
    SwitchManager(const SwitchManager&) = default;
    bool RestoresAtCreation() const override { return false; }
};

}  // namespace kuroha
