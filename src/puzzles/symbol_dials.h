#pragma once
// Symbol dials (puzzles 003, 004, 006, 009, 014): each button's text shows one symbol of selectList;
// a click moves to the next one, after the last back to the first. The input is the position of
// each button's symbol, saved as an integer array; the check compares the symbols themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzles/gimmick_manager.h"

namespace kuroha {

class SymbolDialManager : public GimmickManager {
public:
    explicit SymbolDialManager(const GimmickEntry& entry)
        : GimmickManager(entry), selectList(entry.symbols), inputList(entry.answerSymbols.size(), 0) {}

    std::vector<std::string> selectList;
    std::vector<std::int32_t> inputList;

    // The position of the first symbol equal to text; 0 when none is.
    std::int32_t GetSelectListIndexFromString(const std::string& text) const;
    bool CheckAvailable() override;
    void LoadStatusFromSaveData() override;
    void OnButtonReset() override;
    void OperateButton(GimmickController& controller, int operation) override;

protected:
    SymbolDialManager(const SymbolDialManager&) = default;

private:
    const std::string& SymbolAt(std::int32_t position) const;
};

}  // namespace kuroha
