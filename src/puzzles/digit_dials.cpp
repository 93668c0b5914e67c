/*
 * Counts a dial's digit up on each click. The click reads the digit from the shown text, then
 * writes the new one to inputList and to the text; the answer check saves and compares the list.
 * Loading and reset also write both, so list and text stay in step.
 */
#include "puzzles/digit_dials.h"

#include <charconv>
#include <string>

#include "platform/log.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

engine::Text* ButtonText(const engine::Node* button) {
    if (!button) return nullptr;
    if (const auto* controller = button->GetComponent<GimmickController>()) return controller->buttonText.Get();
    return nullptr;
}

}  // namespace

bool DigitDialManager::CheckAvailable() {
    return SaveIntsAndMatchAnswer(inputList);
}

void DigitDialManager::LoadStatusFromSaveData() {
    // 9 is the limit for each position; an empty result keeps the present digits.
    std::vector<std::int32_t> saved = LoadInts(inputList.size(), [](std::size_t) { return 9; });
    if (!saved.empty()) inputList = std::move(saved);
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        if (engine::Text* text = ButtonText(buttonList[p].Get())) text->text = std::to_string(inputList[p]);
    }
}

void DigitDialManager::OnButtonReset() {
    if (clear) return;
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        inputList[p] = 0;
        if (engine::Text* text = ButtonText(buttonList[p].Get())) text->text = "0";
    }
    DeleteSavedInput();
}

void DigitDialManager::OperateButton(GimmickController& controller, int) {
    if (clear) return;
    engine::Text* text = controller.buttonText.Get();
    if (!text) return;
    int shown = 0;
    const char* first = text->text.data();
    const char* last = first + text->text.size();
    auto [end, error] = std::from_chars(first, last, shown);
    // The whole text must be a number: "7a" stops early and an empty text parses nothing, so both
    // count as 0.
    if (error != std::errc() || end != last) {
        engine::Log::Error("Gimmick: [" + GimmickId(Number()) + "] a digit dial shows \"" + text->text +
                           "\", not a number; it counts as 0");
        shown = 0;
    }
    // 8 gives 9 and 9 gives 0; a number above 9 also goes to 0.
    const std::int32_t next = shown >= 9 ? 0 : shown + 1;
    // The text sits on a child of the button, so the index is looked up by its parent.
    const std::size_t p = static_cast<std::size_t>(GetButtonIndex(text->Owner().Parent()));
    if (p < inputList.size()) inputList[p] = next;
    text->text = std::to_string(next);
    CheckAfterOperation();
}

}  // namespace kuroha
