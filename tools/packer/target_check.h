#pragma once
// The touch-target check: every place a finger can press (a spot's touch area, a puzzle's button,
// an interface button, an item slot) must be at least kMinTargetPixels on each side, in pixels of
// the 750 x 1334 design frame (about 9 mm on a phone), and two targets that can be pressed at the
// same time must lie at least kMinGapPixels apart.
//
// What can be pressed at the same time. Targets are compared within one view only (a room view or
// one of its close-ups, a close-up or puzzle view, one state of an item view, one area of the game
// scene), and a spot is pressable while one of its events is neither spent (its id a set flag) nor
// locked (a lock id unset) and the room does not ignore it silently. Two spots whose conditions
// cannot hold together (the cover that is lifted by ke001 and the desk top that ke001 unlocks)
// never compete; a key event's flag is taken to imply the locks it was run under. A spot that lies
// wholly under another spot that is hit first is under a cover: it counts only once the cover is
// gone, so the two never compete either.
//
// Exceptions are a short list in the content, one line each: the place (a target, or a node above
// several) and, after a colon, why the layout cannot hold the rule there:
//
//   # comments and blank lines are skipped
//   spare041/EventArea/Event3: the monitor's buttons are drawn on its bezel
//
// An exception that names no target of the files is a fault too, so the list cannot go stale.
#include <string>
#include <vector>

#include "packer/completeness_check.h"

namespace kuroha::packer {

inline constexpr float kMinTargetPixels = 88.0f;
inline constexpr float kMinGapPixels = 8.0f;

// One place a finger can press, in design pixels (x to the right, y up, from the frame's centre).
struct TouchTarget {
    std::string file;   // shown path
    std::string place;  // node path from the template's root ("bg_game01_01/bg_game01_01/EventArea/Event4")
    std::string group;  // the view it competes in
    float left = 0, bottom = 0, width = 0, height = 0;
    bool excepted = false;
};

struct TargetCheckInput {
    std::vector<ContentFile> files;  // room, spare, gimmick and item templates and scene templates ("Scenes")
    std::string exceptionsShownPath;
    std::string exceptionsText;
};

struct TargetCheckResult {
    std::vector<TouchTarget> targets;  // in file order
    std::vector<std::string> faults;   // "<file>: <place>: <what>", one per target or pair that falls short
};

// Every target of the files and every fault. A file that cannot be built is a fault of its own.
TargetCheckResult CheckTouchTargets(const TargetCheckInput& input);

// The folder a file belongs to for this check ("room", "spare", "gimmick", "item", "Scenes").
std::string TargetFolderOf(const std::string& path);

}  // namespace kuroha::packer
