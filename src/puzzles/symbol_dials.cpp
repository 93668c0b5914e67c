/*
 * Runs the dials on which each button's text steps through selectList. A click finds the shown
 * symbol in the list, advances it, and writes the new position to inputList and the new symbol to
 * the text before the check runs. inputList is what gets saved and compared; loading and resetting
 * write it back out to the button texts, so the two stay in step.
 */
#include "puzzles/symbol_dials.h"

#include <string>

#include "platform/ui_text.h"

namespace kuroha {
namespace {

engine::Text* ButtonText(const engine::Node* button) {
    if (!button) return nullptr;
    if (const auto* controller = button->GetComponent<GimmickController>()) return controller->buttonText.Get();
    return nullptr;
}

}  // namespace

// The symbols have to differ from one another: in A, B, A, C a click on the second A would find
// position 0 and go to B, never reaching C.
std::int32_t SymbolDialManager::GetSelectListIndexFromString(const std::string& text) const {
    for (std::size_t i = 0; i < selectList.size(); ++i) {
        if (selectList[i] == text) return static_cast<std::int32_t>(i);
    }
    return 0;
}

// A saved position outside the list (a damaged store) shows and compares as the first symbol.
const std::string& SymbolDialManager::SymbolAt(std::int32_t position) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string none;
    if (selectList.empty()) return none;
    if (position < 0 || static_cast<std::size_t>(position) >= selectList.size()) return selectList.front();
    return selectList[static_cast<std::size_t>(position)];
}

bool SymbolDialManager::CheckAvailable() {
    const std::vector<std::string>& answer = Entry().answerSymbols;
    bool equal = true;
    for (std::size_t p = 0; p < inputList.size() && p < answer.size(); ++p) {
        if (SymbolAt(inputList[p]) != answer[p]) {
            equal = false;
            break;
        }
    }
    // Saved whether or not the answer is right, so a half-finished setting comes back later.
    SaveInts(inputList);
    return equal;
}

void SymbolDialManager::LoadStatusFromSaveData() {
    const auto most = static_cast<std::int32_t>(selectList.empty() ? 0 : selectList.size() - 1);
    std::vector<std::int32_t> saved = LoadInts(inputList.size(), [most](std::size_t) { return most; });
    // With nothing saved the positions stay as they are, and the loop below still writes their
    // symbols to the buttons.
    if (!saved.empty()) inputList = std::move(saved);
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        if (engine::Text* text = ButtonText(buttonList[p].Get())) text->text = SymbolAt(inputList[p]);
    }
}

void SymbolDialManager::OnButtonReset() {
    // A solved puzzle keeps its setting and its saved input.
    if (clear) return;
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        inputList[p] = 0;
        if (engine::Text* text = ButtonText(buttonList[p].Get())) text->text = SymbolAt(0);
    }
    DeleteSavedInput();
}

void SymbolDialManager::OperateButton(GimmickController& controller, int) {
    if (clear || selectList.empty()) return;
    engine::Text* text = controller.buttonText.Get();
    if (!text) return;
    std::int32_t next = GetSelectListIndexFromString(text->text) + 1;
    // With three symbols, position 2 gives 3, which wraps to 0.
    if (static_cast<std::size_t>(next) >= selectList.size()) next = 0;
    // The button is taken to be the direct parent of the text's node. A negative index would turn
    // into a huge number in the cast and fail the bounds test below.
    const std::size_t p = static_cast<std::size_t>(GetButtonIndex(text->Owner().Parent()));
    if (p < inputList.size()) inputList[p] = next;
    text->text = selectList[static_cast<std::size_t>(next)];
    CheckAfterOperation();
}

}  // namespace kuroha
