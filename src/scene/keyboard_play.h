#pragma once
// Keyboard play: Tab and Shift+Tab (and the arrow keys) move a focus ring over what a finger could
// touch now in the frontmost layer, and Enter or Space touches the one in focus with a tap at its
// middle, through the same input path as a finger. Esc stays the back key (its own code).
//
// What can be touched now (FocusTargets):
//   - the buttons shown whose middle a tap would reach (nothing of another layer lies over them);
//   - the item slots in view that hold an item, while the item list can be touched;
//   - the live spots of the layer a touch reaches (the same spots the random-touch soak taps),
//     while touches reach the room and a message in front does not keep the touch from them (the
//     touch dispatch's rule: only the message line is up, or the next text is again a message): a
//     spot is live while one of its
//     events is neither spent nor locked and the room does not silently ignore it (the same
//     conditions the packer's touch-target check reasons with, touch_rules.h), and a pick-up's
//     item is still there; a collider without events (a puzzle's button) is always live.
// They are visited in reading order: rows from the top of the screen down, each row from the left;
// targets whose middles lie within half the smaller height of each other share a row. Tab, Right
// go to the next, Shift+Tab, Left to the one before (both wrap round); Down and Up go to the row
// below or above, to the target nearest across. With nothing in focus the first key starts at the
// first target (Shift+Tab, Left, Up at the last).
#include <vector>

#include "platform/component.h"
#include "platform/input_state.h"
#include "platform/screen_targets.h"

namespace engine {
class Node;
}

namespace kuroha {

struct FocusTarget {
    engine::Node* node = nullptr;  // borrowed for the frame
    engine::ScreenQuad quad;
};

// The targets of this frame, in reading order.
std::vector<FocusTarget> FocusTargets();
// Puts targets in reading order (rows from the top, each from the left).
void SortInReadingOrder(std::vector<FocusTarget>& targets);
// The index in targets that key moves the focus to from current (-1: nothing in focus), or -1
// when there is nothing to move to.
int MoveFocus(const std::vector<FocusTarget>& targets, int current, engine::NavKey key);

class KeyboardPlay final : public engine::ComponentOf<KeyboardPlay> {
public:
    static constexpr const char* kTypeName = "KeyboardPlay";
    const char* TypeName() const override { return kTypeName; }
    void Update() override;
};

}  // namespace kuroha
