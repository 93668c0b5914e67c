#pragma once
// Whether what the player is meant to read is really on the screen: judged on the draw list the
// renderer draws from (draw_list.h), the places it puts items at (draw_geometry.h) and the line
// layout it draws texts with (text_layout.h), so a check and the pixels cannot disagree. Free of
// SDL: tests give it a TextMeasure of their own.
//
// A node is visible when it is active and each thing it draws (its Image, Text or sprite):
//   - is drawn at all: enabled, under an enabled canvas, shown by a camera;
//   - has an alpha that is not 0 once rounded to the byte the renderer draws with (its colour's
//     alpha times its button's tint alpha: the only alphas the renderer multiplies in);
//   - lies on screen (inside its camera's pixel rectangle) and inside every scroll view viewport
//     above it (the only other clip the renderer applies);
//   - for a Text: every laid-out line lies inside the text's own box (the renderer does not cut a
//     text at its box, so a line past it overflows onto whatever lies there);
//   - is not covered, wholly or in part, by an opaque picture drawn after it (an Image or sprite at
//     full alpha whose picture has no transparent pixel, or a plain colour rectangle).
// A Text is measured by its lines (what is drawn), not by its box; other graphics by their quads.
//
// Every shown text (CheckShownTexts) is held to the same with allowances that are all things a
// player expects: a text inside a scroll view's content may lie outside the viewport as long as
// scrolling can bring it in (it lies within the content the view scrolls over); a text wholly
// hidden behind one opaque picture, or lying under a backdrop that covers the whole view (the
// dimmed screen behind a dialog, at any alpha but 0), belongs to a view a dialog covers (the room
// behind a dialog) and is left out. Partly covered by anything else is a fault.
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

class Engine;
class Node;
class TextMeasure;

// Pixels by which a line may pass an edge (the renderer puts a text's block on whole pixels).
inline constexpr float kVisibilityTolerancePixels = 1.0f;

struct TextNotVisible {
    std::string path;
    std::string text;                  // the text as it stands
    std::vector<std::string> reasons;  // "clipped by viewport ...", "overflowing its box ...", ...
};

// Why node is not fully visible now; empty when it is. measure is borrowed for the call.
std::vector<std::string> CheckNodeVisible(Engine& engine, TextMeasure& measure, const Node& node);

// Every active, enabled, non-blank Text of the canvases drawn now that is not fully visible, in
// draw order.
std::vector<TextNotVisible> CheckShownTexts(Engine& engine, TextMeasure& measure);

// The failure line of an automation command for these texts: each named with its path, the start
// of its text and the reasons.
std::string DescribeTextsNotVisible(const std::vector<TextNotVisible>& texts);

}  // namespace engine
