#pragma once
// Layout groups: they place the active children of their node (children without an interface
// rectangle are left alone) when UpdateCanvases runs or Rebuild() is called.
//
// Positions are measured inside the group's rectangle from its upper-left corner, x to the right
// and y DOWN, after the padding. Every placed child gets its anchors set to the upper-left corner
// of the group (anchorMin = anchorMax = (0, 1)); its pivot is kept and its anchored position set
// so the child's rectangle lands where the layout says.
//
// Fitting: with fitWidthToChildren / fitHeightToChildren the group first resizes its own
// rectangle to what its children need (padding included), keeping its anchored position and pivot,
// so a scroll view's content grows with its rows (a content with its pivot at the top grows down).
//
// A group writes a child only when a value changes, so a settled layout costs no transform updates.
#include <functional>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui_text.h"

namespace engine {

class Node;
class Text;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(Padding a, Padding b) = default;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the block of children sits
    bool fitWidthToChildren = false;
    bool fitHeightToChildren = false;

    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    ~LayoutGroup() override;

    void OnEnable() override;
    void OnDisable() override;

    // Fits (when asked) and places the children now. Does nothing without an interface rectangle.
    void Rebuild();
    // The size the children need, padding included, in canvas pixels.
    virtual Vec2 PreferredSize() const = 0;

    // Every active, enabled layout group, deepest nodes first (so an inner group is settled before
    // the group that places it). Borrowed for the current call.
    static std::vector<LayoutGroup*> ActiveGroups();

protected:
    virtual void PlaceChildren() = 0;
    // The children a group lays out: active, with an interface rectangle, in sibling order.
    std::vector<Node*> LayoutChildren() const;
    // Puts child's rectangle at (x, y) from the group's upper-left corner (y down) with the given
    // size; a negative size keeps the child's own size on that axis.
    static void PlaceChild(Node& child, Vec2 topLeft, Vec2 size);
    // The offset on an axis of a block of requiredSize inside the group (padding and alignment).
    float StartOffset(int axis, float requiredSize) const;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };  // which way cells fill first
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size in rows and columns. With startAxis Horizontal the cells fill a row first;
// FixedRowCount 1 makes a single row as long as the children need (the item list: 20 cells, of
// which the viewport shows 5). Flexible fits as many cells per row as the group's width holds.
class GridLayout final : public ComponentOf<GridLayout, LayoutGroup> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)

    const char* TypeName() const override { return "GridLayout"; }
    Vec2 PreferredSize() const override;
    // Width of one step along a row: cell width plus horizontal spacing.
    float StepWidth() const { return cellSize.x + spacing.x; }

    // Columns and rows the current children occupy.
    struct Cells {
        int columns = 1;
        int rows = 1;
    };
    Cells CellCounts(int childCount) const;

protected:
    void PlaceChildren() override;
};

// Children one under the other (VerticalLayout) or side by side (HorizontalLayout), each keeping
// its own size along the stacking axis. With controlChildWidth (vertical) / controlChildHeight
// (horizontal) every child is stretched across the group's inner size; otherwise it keeps its
// size and childAlignment places it across.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    Vec2 PreferredSize() const override;

protected:
    explicit LinearLayout(bool vertical) : m_vertical(vertical) {}
    LinearLayout(const LinearLayout&) = default;
    void PlaceChildren() override;

private:
    bool m_vertical;
};

class VerticalLayout final : public ComponentOf<VerticalLayout, LinearLayout> {
public:
    VerticalLayout() : ComponentOf(true) {}
    const char* TypeName() const override { return "VerticalLayout"; }
};

class HorizontalLayout final : public ComponentOf<HorizontalLayout, LinearLayout> {
public:
    HorizontalLayout() : ComponentOf(false) {}
    const char* TypeName() const override { return "HorizontalLayout"; }
};

// Sizes its node's height to the Text on the same node as the front end lays it out (its lines at
// the rectangle's width), plus the padding's top and bottom, so a scroll view's content can grow
// with a text of any length. It is a layout group so the canvases' pass settles it before the
// group that places its node. Without a measure installed (tests without a front end) it
// estimates: a line per fontSize x lineSpacing x 1.25 pixels, wrapped at about fontSize per wide
// character.
class TextHeightFit final : public ComponentOf<TextHeightFit, LayoutGroup> {
public:
    TextHeightFit() { fitHeightToChildren = true; }
    const char* TypeName() const override { return "TextHeightFit"; }
    Vec2 PreferredSize() const override;

protected:
    void PlaceChildren() override {}
};

// The height in canvas pixels that a Text's lines take at its rectangle's width; nothing when it
// cannot be measured now. Installed by the front end, which owns the font.
using TextHeightMeasure = std::function<std::optional<float>(const Text& text)>;
void SetTextHeightMeasure(TextHeightMeasure measure);

}  // namespace engine
