/*
 * Steps tiles through the colours of a palette and keeps each tile's palette position in inputList
 * for the answer check. A click works out the present position from the image's colour, so the
 * painted colour is the state and inputList follows it. Loading and reset go the other way, from a
 * position to the picture through ShowColour. inputList and buttonList run in parallel, and the
 * loops stop at the shorter one.
 */
#include "puzzles/colour_tiles.h"

#include <string>

#include "platform/ui_image.h"
#include "puzzles/puzzle_host.h"

namespace kuroha {
namespace {

engine::Image* ButtonImage(const engine::Node* button) {
    if (!button) return nullptr;
    if (const auto* controller = button->GetComponent<GimmickController>()) return controller->buttonImage.Get();
    return nullptr;
}

}  // namespace

std::int32_t ColourTileManager::GetSelectListIndexFromColor(engine::Color colour) const {
    for (std::size_t i = 0; i < selectList.size(); ++i) {
        if (ColoursMatch(selectList[i], colour)) return static_cast<std::int32_t>(i);
    }
    return 0;
}

void ColourTileManager::ShowColour(engine::Node* button, std::int32_t position) const {
    if (engine::Image* image = ButtonImage(button)) image->color = ColourAt(position);
    const auto* tile = button ? button->GetComponent<ColourTileController>() : nullptr;
    engine::Image* face = tile ? tile->tileFace.Get() : nullptr;
    if (!face) return;
    // An out-of-range position falls back to name 0, as ColourAt falls back to the first colour,
    // so colour and picture stay in step.
    const std::size_t named = position >= 0 && static_cast<std::size_t>(position) < kGimmick008ColourNames.size()
                                  ? static_cast<std::size_t>(position)
                                  : 0;
    face->SetSprite(LoadPuzzleSprite(std::string("kuroha_gimmick008_tile_") + kGimmick008ColourNames[named]));
}

engine::Color ColourTileManager::ColourAt(std::int32_t position) const {
    if (selectList.empty()) return {};
    if (position < 0 || static_cast<std::size_t>(position) >= selectList.size()) return selectList.front();
    return selectList[static_cast<std::size_t>(position)];
}

bool ColourTileManager::CheckAvailable() {
    return SaveIntsAndMatchAnswer(inputList);
}

void ColourTileManager::LoadStatusFromSaveData() {
    // The highest valid position, used as the limit for each saved value: 5 for a palette of six.
    const auto most = static_cast<std::int32_t>(selectList.empty() ? 0 : selectList.size() - 1);
    std::vector<std::int32_t> saved = LoadInts(inputList.size(), [most](std::size_t) { return most; });
    if (!saved.empty()) inputList = std::move(saved);
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        // Position 0 is not painted, which relies on the tile already showing the first colour.
        if (inputList[p] == 0) continue;
        ShowColour(buttonList[p].Get(), inputList[p]);
    }
}

void ColourTileManager::OnButtonReset() {
    if (clear) return;
    for (std::size_t p = 0; p < inputList.size() && p < buttonList.size(); ++p) {
        inputList[p] = 0;
        ShowColour(buttonList[p].Get(), 0);
    }
    DeleteSavedInput();
}

void ColourTileManager::OperateButton(GimmickController& controller, int) {
    if (clear || selectList.empty()) return;
    engine::Image* image = controller.buttonImage.Get();
    if (!image) return;
    // A colour outside the palette counts as 0, so the click leads to 1. With six colours, 5 + 1 =
    // 6 wraps to 0.
    std::int32_t next = GetSelectListIndexFromColor(image->color) + 1;
    if (static_cast<std::size_t>(next) >= selectList.size()) next = 0;
    // The cast turns a negative index into a huge one, so the single bound check below covers it
    // too.
    const std::size_t p = static_cast<std::size_t>(GetButtonIndex(&image->Owner()));
    if (p < inputList.size()) inputList[p] = next;
    ShowColour(&image->Owner(), next);
    CheckAfterOperation();
}

void ColourTileController::VisitReferences(engine::ReferenceVisitor& visitor) {
    GimmickController::VisitReferences(visitor);
    visitor.Visit(tileFace);
}

}  // namespace kuroha
