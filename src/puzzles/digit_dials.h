#pragma once
// Digit dials (puzzles 002, 011, 013): each button's text shows 0..9; a click counts on, 9 goes to 0.
// The input is the digit per button, saved as an integer array.
#include <cstdint>
#include <vector>

#include "puzzles/gimmick_manager.h"

namespace kuroha {

class DigitDialManager : public GimmickManager {
public:
    explicit DigitDialManager(const GimmickEntry& entry)
        : GimmickManager(entry), inputList(entry.answerNumbers.size(), 0) {}

    std::vector<std::int32_t> inputList;

    bool CheckAvailable() override;
    void LoadStatusFromSaveData() override;
    void OnButtonReset() override;
    void OperateButton(GimmickController& controller, int operation) override;

protected:
    DigitDialManager(const DigitDialManager&) = default;
};

}  // namespace kuroha
