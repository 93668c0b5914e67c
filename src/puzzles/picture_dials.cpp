/*
 * Turns picture dials: a click replaces the button's sprite with the next name in its list,
 * records the position in inputList and has the base class check and save it. inputList and
 * selectLists share one index, the button's place in buttonList, so the three must stay aligned.
 * Positions are what gets saved, while the comparison with the answer goes by name.
 */
#include "puzzles/picture_dials.h"

#include <string>

#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/ui_image.h"
#include "puzzles/puzzle_host.h"

namespace kuroha {
namespace {

// A child without a controller, such as a panel, yields null and so is never redrawn.
engine::Image* ButtonImage(const engine::Node* button) {
    if (!button) return nullptr;
    if (const auto* controller = button->GetComponent<GimmickController>()) return controller->buttonImage.Get();
    return nullptr;
}

void ShowPicture(engine::Image* image, const std::string& name) {
    if (image) image->SetSprite(LoadPuzzleSprite(name));
}

}  // namespace

// A name that no list holds counts as position 0, so a click on such a picture moves on as if from
// the first.
std::int32_t PictureDialManager::GetSelectListIndexFromString(const std::string& name) const {
    for (const std::vector<std::string>& list : selectLists) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == name) return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

const std::string& PictureDialManager::NameAt(std::size_t list, std::int32_t position) const {
    // Gives the returned reference something lasting to refer to when the list is missing or
    // empty.
    static const std::string none;
    if (list >= selectLists.size() || selectLists[list].empty()) return none;
    const std::vector<std::string>& names = selectLists[list];
    if (position < 0 || static_cast<std::size_t>(position) >= names.size()) return names.front();
    return names[static_cast<std::size_t>(position)];
}

bool PictureDialManager::CheckAvailable() {
    const std::vector<std::string>& answer = Entry().answerSymbols;
    bool equal = true;
    for (std::size_t p = 0; p < inputList.size() && p < answer.size(); ++p) {
        if (NameAt(p, inputList[p]) != answer[p]) {
            equal = false;
            break;
        }
    }
    SaveInts(inputList);
    if (equal) engine::Log::Info("Gimmick: [" + GimmickId(Number()) + "] solved");
    return equal;
}

void PictureDialManager::OnReported() { engine::Log::Info("Gimmick: [" + GimmickId(Number()) + "] reported"); }

void PictureDialManager::LoadStatusFromSaveData() {
    // Position p turns through the pictures of list p.
    std::vector<std::int32_t> saved = LoadInts(inputList.size(), [this](std::size_t p) {
        // The highest valid position is one below the list's size: six pictures allow 0 to 5.
        return static_cast<std::int32_t>(p < selectLists.size() && !selectLists[p].empty() ? selectLists[p].size() - 1 : 0);
    });
    if (!saved.empty()) inputList = std::move(saved);
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        // Position 0 is not redrawn; the template's own picture stays.
        if (inputList[p] != 0) ShowPicture(ButtonImage(buttonList[p].Get()), NameAt(p, inputList[p]));
    }
}

void PictureDialManager::OnButtonReset() {
    if (clear) return;
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        inputList[p] = 0;
        // Unlike a restore, a reset redraws position 0 too, since the button may be showing a
        // later picture.
        ShowPicture(ButtonImage(buttonList[p].Get()), NameAt(p, 0));
    }
    DeleteSavedInput();
}

void PictureDialManager::OperateButton(GimmickController& controller, int operation) {
    if (clear || !AcceptsOperation(operation)) return;
    engine::Image* image = controller.buttonImage.Get();
    if (!image) return;
    // AcceptsOperation has limited the operation to 1 up to the number of lists, so operation 1
    // reads list 0 and the index stays in range.
    const std::vector<std::string>& list = selectLists[static_cast<std::size_t>(operation - 1)];
    // The step starts from the sprite on show, not from inputList: in a list of six, position 2
    // becomes 3, and 5 becomes 6, which wraps to 0.
    std::int32_t next = GetSelectListIndexFromString(image->SpriteName()) + 1;
    if (static_cast<std::size_t>(next) >= list.size()) next = 0;
    const std::size_t p = static_cast<std::size_t>(GetButtonIndex(&image->Owner()));
    if (p < inputList.size()) inputList[p] = next;
    ShowPicture(image, list[static_cast<std::size_t>(next)]);
    // The check reads inputList, so it has to follow the update.
    CheckAfterOperation();
}

}  // namespace kuroha
