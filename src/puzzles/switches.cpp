/*
 * Keeps a row of on/off buttons in step with inputList, which is what gets saved and compared with
 * the answer. A click takes the button's present state from the name of its sprite, not from
 * inputList, so picture and list have to be changed together. That is also why waking, loading and
 * resetting all deal with sprites.
 */
#include "puzzles/switches.h"

#include <memory>

#include "platform/sprite.h"
#include "platform/ui_image.h"
#include "puzzles/puzzle_host.h"

namespace kuroha {
namespace {

// A button with a controller yields that controller's buttonImage, even when it is null; the
// node's own Image is used only without a controller.
engine::Image* ButtonImage(const engine::Node* button) {
    if (!button) return nullptr;
    if (const auto* controller = button->GetComponent<GimmickController>()) return controller->buttonImage.Get();
    return button->GetComponent<engine::Image>();
}

}  // namespace

bool SwitchManager::CheckAvailable() {
    const std::vector<bool>& answer = Entry().answerSwitches;
    bool equal = true;
    for (std::size_t p = 0; p < inputList.size() && p < answer.size(); ++p) {
        if (inputList[p] != answer[p]) {
            equal = false;
            break;
        }
    }
    // The input is saved whether or not it matches, so a half-done puzzle can be restored later.
    SaveBools(inputList);
    return equal;
}

void SwitchManager::LoadStatusFromSaveData() {
    std::vector<bool> saved = LoadBools(inputList.size());
    if (!saved.empty()) inputList = std::move(saved);
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        // Buttons that are off are skipped because OnControllerAwake has already given them the
        // off name.
        if (!inputList[p]) continue;
        if (engine::Image* image = ButtonImage(buttonList[p].Get())) image->SetSprite(LoadPuzzleSprite(buttonOnFileName));
    }
}

void SwitchManager::OnButtonReset() {
    if (clear) return;
    for (std::size_t p = 0; p < buttonList.size(); ++p) {
        if (engine::Image* image = ButtonImage(buttonList[p].Get())) image->SetSprite(LoadPuzzleSprite(buttonOffFileName));
        if (p < inputList.size()) inputList[p] = false;
    }
    DeleteSavedInput();
}

// The template's picture, whatever its name, counts as off. The picture is renamed on a copy of
// its sprite, so other images sharing that sprite keep their names.
void SwitchManager::OnControllerAwake(GimmickController& controller) {
    engine::Image* image = controller.buttonImage.Get();
    if (!image) return;
    auto renamed = image->sprite ? std::make_shared<engine::Sprite>(*image->sprite) : std::make_shared<engine::Sprite>();
    renamed->name = buttonOffFileName;
    image->SetSprite(std::move(renamed));
}

void SwitchManager::OperateButton(GimmickController& controller, int) {
    if (clear) return;
    engine::Image* image = controller.buttonImage.Get();
    if (!image) return;
    // on is the new state: a picture with the off name turns on, and one with another name turns
    // off.
    const bool on = image->SpriteName() == buttonOffFileName;
    image->SetSprite(LoadPuzzleSprite(on ? buttonOnFileName : buttonOffFileName));
    // A negative index becomes a huge value in this cast and fails the range check below.
    const std::size_t p = static_cast<std::size_t>(GetButtonIndex(&image->Owner()));
    if (p < inputList.size()) inputList[p] = on;
    CheckAfterOperation();
}

}  // namespace kuroha
