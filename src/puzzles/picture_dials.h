#pragma once
// Picture dials (puzzles 012, 015, 016): each button shows a picture whose sprite name is one of its
// own list (selectList1, selectList2, ...; all hold the same names). Button K's click is
// OnButtonClickK and moves on in list K. The input is the position per button, saved as an integer
// array; the check compares the names with the answer.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzles/gimmick_manager.h"

namespace kuroha {

class PictureDialManager : public GimmickManager {
public:
    explicit PictureDialManager(const GimmickEntry& entry)
        : GimmickManager(entry),
          selectLists(entry.answerSymbols.size(), entry.symbols),
          inputList(entry.answerSymbols.size(), 0) {}

    std::vector<std::vector<std::string>> selectLists;  // selectList1 ... one per button
    std::vector<std::int32_t> inputList;

    // The position of name in the first list (in list order) that holds it; 0 when none does.
    std::int32_t GetSelectListIndexFromString(const std::string& name) const;
    bool CheckAvailable() override;
    void LoadStatusFromSaveData() override;
    void OnButtonReset() override;
    void OperateButton(GimmickController& controller, int operation) override;
    bool AcceptsOperation(int operation) const override {
        return operation >= 1 && static_cast<std::size_t>(operation) <= selectLists.size();
    }

protected:
    PictureDialManager(const PictureDialManager&) = default;
    void OnReported() override;

private:
    // Name at position in list p; the first name for a position outside the list.
    const std::string& NameAt(std::size_t list, std::int32_t position) const;
};

}  // namespace kuroha
