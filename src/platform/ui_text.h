#pragma once
// A text on a canvas: UTF-8, laid out by the front end inside the node's rectangle (wrapped at
// its width when wrap is set), in fontSize canvas pixels.
//
// Texts take no pointer events by default (raycastTarget false): a label over a button or over the
// room never swallows a tap meant for what lies beneath. Set it for a text that is itself a target.
#include <string>

#include "platform/math.h"
#include "platform/ui_graphic.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0, 0.5 or 1: left, centre or right of the anchor.
inline float TextAnchorX(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// 0, 0.5 or 1 measured DOWN from the top: upper, middle or lower.
inline float TextAnchorYFromTop(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

class Text final : public ComponentOf<Text, Graphic> {
public:
    std::string text;
    int fontSize = 28;         // canvas pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;  // multiple of the font's own line height
    bool wrap = true;          // break lines at the rectangle's width
    bool bold = false;
    // Written by the renderer: the size this text was last drawn at, in canvas pixels, after the
    // player's text size and the fit to its rectangle (text_scale.h); 0 before its first drawing.
    mutable int drawnFontSize = 0;

    Text() {
        raycastTarget = false;
        color = {0.196f, 0.196f, 0.196f, 1.0f};
    }

    const char* TypeName() const override { return "Text"; }
};

}  // namespace engine
