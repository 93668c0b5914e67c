#pragma once
// Colour tiles (puzzle 008): each button is an image in one colour of the palette (white,
// black, red, yellow, green, blue); a click paints it the next one. The input is the palette
// position per tile, saved as an integer array. The image's colour is the tile's state; a tile
// that names a face image (`tileFace`) also shows the colour's own picture there, the colour
// with its symbol, so the tiles can be told apart without colour vision.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "puzzles/gimmick_manager.h"

namespace kuroha {

class ColourTileManager : public GimmickManager {
public:
    explicit ColourTileManager(const GimmickEntry& entry)
        : GimmickManager(entry),
          selectList(kGimmick008Palette.begin(), kGimmick008Palette.end()),
          inputList(entry.answerNumbers.size(), 0) {}

    std::vector<engine::Color> selectList;
    std::vector<std::int32_t> inputList;

    // The position of the first palette colour matching colour; 0 when none does.
    std::int32_t GetSelectListIndexFromColor(engine::Color colour) const;
    bool CheckAvailable() override;
    void LoadStatusFromSaveData() override;
    void OnButtonReset() override;
    void OperateButton(GimmickController& controller, int operation) override;

protected:
    ColourTileManager(const ColourTileManager&) = default;

private:
    engine::Color ColourAt(std::int32_t position) const;
    // Sets the tile's state colour and its face picture to palette position `position`.
    void ShowColour(engine::Node* button, std::int32_t position) const;
};

// The tiles' extra fields: buttonIndex (set in the template, read by nothing) and the optional
// face image that shows the colour's picture.
class ColourTileController : public GimmickController {
public:
    std::int32_t buttonIndex = 0;
    engine::Handle<engine::Image> tileFace;

    void VisitReferences(engine::ReferenceVisitor& visitor) override;

protected:
    ColourTileController() = default;
    ColourTileController(const ColourTileController&) = default;
};

}  // namespace kuroha
