/*
 * Sizes and places the child rectangles of interface nodes, and keeps the list of enabled groups
 * that a layout pass walks. OnEnable and OnDisable maintain that shared list, and ActiveGroups
 * returns it sorted with deeper groups first. Rebuild does the work for one group: it may resize
 * the group's own rectangle from PreferredSize, and only afterwards calls PlaceChildren, which
 * measures from the new size. The grid and linear layouts compute top-left positions with y down
 * and hand them to PlaceChild, which turns them into anchored positions. TextHeightFit uses only
 * the fitting half and places nothing.
 */
#include "platform/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui_text.h"

namespace engine {
namespace {

// The list sits inside a function so it is built on first use, whatever the order in which other
// statics start. It holds handles, so an entry whose group is gone reads as empty instead of
// dangling.
std::vector<Handle<LayoutGroup>>& EnabledGroups() {
    static std::vector<Handle<LayoutGroup>> groups;
    return groups;
}

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.Parent(); n; n = n->Parent()) ++depth;
    return depth;
}

// Empty until SetTextHeightMeasure fills it; an empty std::function tests false, which sends
// TextHeightFit to the estimate.
TextHeightMeasure& InstalledTextHeightMeasure() {
    static TextHeightMeasure measure;
    return measure;
}

// A rough height for runs without a font: wide characters take about fontSize each, narrow ones
// about half of it.
float EstimatedTextHeight(const Text& text, float width) {
    const float lineHeight = static_cast<float>(text.fontSize) * text.lineSpacing * 1.25f;
    int lines = 0;
    float lineWidth = 0;
    // The loop runs one step past the last character so that the end of the text closes the last
    // line as a newline does. An empty text therefore counts one line.
    for (std::size_t i = 0; i <= text.text.size(); ++i) {
        if (i == text.text.size() || text.text[i] == '\n') {
            ++lines;
            lineWidth = 0;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text.text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character
        // once, at its lead byte. A lead byte of 0xE0 or more starts a sequence of three or four
        // bytes, which is taken as a wide character.
        if ((c & 0xC0) == 0x80) continue;
        lineWidth += static_cast<float>(text.fontSize) * (c >= 0xE0 ? 1.0f : 0.55f);
        if (text.wrap && width > 0 && lineWidth > width) {
            ++lines;
            lineWidth = 0;
        }
    }
    return static_cast<float>(lines) * lineHeight;
}

// Rounds up: 7 cells in rows of 3 give (7 + 2) / 3 = 3 rows. Zero cells give 0, so callers raise
// the result to at least 1.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

// ---------------------------------------------------------------- LayoutGroup

LayoutGroup::~LayoutGroup() { std::erase(EnabledGroups(), Handle<LayoutGroup>(this)); }

void LayoutGroup::OnEnable() {
    auto& groups = EnabledGroups();
    // Entries of groups that no longer exist are dropped here, and the search below keeps a group
    // from being listed, and so rebuilt, twice.
    std::erase_if(groups, [](const Handle<LayoutGroup>& h) { return !h; });
    if (std::find(groups.begin(), groups.end(), Handle<LayoutGroup>(this)) == groups.end()) groups.emplace_back(this);
}

void LayoutGroup::OnDisable() { std::erase(EnabledGroups(), Handle<LayoutGroup>(this)); }

// Depth is computed afresh on each call because a node can move to another parent while its group
// stays enabled. The stable sort leaves groups of equal depth in list order. The result is a
// separate vector, so groups that are enabled or disabled while the caller walks it do not disturb
// the walk.
std::vector<LayoutGroup*> LayoutGroup::ActiveGroups() {
    std::vector<std::pair<int, LayoutGroup*>> byDepth;
    for (const Handle<LayoutGroup>& h : EnabledGroups()) {
        LayoutGroup* g = h.Get();
        if (g && g->IsActiveAndEnabled()) byDepth.emplace_back(Depth(g->Owner()), g);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<LayoutGroup*> out;
    out.reserve(byDepth.size());
    for (const auto& entry : byDepth) out.push_back(entry.second);
    return out;
}

void LayoutGroup::Rebuild() {
    Node* owner = OwnerOrNull();
    if (!owner || !owner->HasRect()) return;
    if (fitWidthToChildren || fitHeightToChildren) {
        Vec2 size = owner->RectSize();
        Vec2 preferred = PreferredSize();
        if (fitWidthToChildren) size.x = preferred.x;
        if (fitHeightToChildren) size.y = preferred.y;
        // An unchanged size is not written, so a fitted group that has settled leaves its own
        // transform alone.
        if (!(size == owner->RectSize())) owner->SetRectSize(size);
    }
    PlaceChildren();
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    const Node& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        Node* child = owner.Child(i);
        // A child already being destroyed is left out, so its siblings close the gap at once.
        if (child->IsActiveSelf() && !child->IsDestroying() && child->HasRect()) out.push_back(child);
    }
    return out;
}

void LayoutGroup::PlaceChild(Node& child, Vec2 topLeft, Vec2 size) {
    // The rectangle is dereferenced directly, so child must have one; LayoutChildren returns only
    // such nodes.
    const RectTransform& current = *child.FindRect();
    RectTransform next = current;
    next.anchorMin = {0, 1};
    next.anchorMax = {0, 1};
    // With both anchors at one point the size is the sizeDelta itself.
    Vec2 oldSize = child.RectSize();
    next.sizeDelta = {size.x >= 0 ? size.x : oldSize.x, size.y >= 0 ? size.y : oldSize.y};
    // The anchored position locates the pivot relative to the group's upper-left corner with y up,
    // hence the sign change. A 100 x 50 child with its pivot at (0.5, 0.5) and topLeft (10, 20)
    // gets x = 10 + 50 = 60 and y = -20 - 25 = -45.
    next.anchoredPosition = {topLeft.x + next.sizeDelta.x * next.pivot.x,
                             -topLeft.y - next.sizeDelta.y * (1.0f - next.pivot.y)};
    bool same = current.anchorMin == next.anchorMin && current.anchorMax == next.anchorMax &&
                current.sizeDelta == next.sizeDelta && current.anchoredPosition == next.anchoredPosition;
    if (!same) child.SetRect(next);
}

float LayoutGroup::StartOffset(int axis, float requiredSize) const {
    Vec2 size = Owner().RectSize();
    float available = axis == 0 ? size.x : size.y;
    float needed = requiredSize + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    float alignment = axis == 0 ? TextAnchorX(childAlignment) : TextAnchorYFromTop(childAlignment);
    // The alignment is the share of the free space put before the block. For a width of 500,
    // paddings of 10 and a block of 300, 180 pixels are free, so an alignment of 0.5 starts the
    // block at 10 + 90 = 100. A block larger than the group makes the free space negative and then
    // sticks out on both sides at 0.5.
    return (axis == 0 ? padding.left : padding.top) + (available - needed) * alignment;
}

// ---------------------------------------------------------------- GridLayout

GridLayout::Cells GridLayout::CellCounts(int childCount) const {
    int fixed = std::max(1, constraintCount);
    Cells cells;
    if (constraint == GridConstraint::FixedColumnCount) {
        cells.columns = fixed;
        cells.rows = std::max(1, CeilDiv(childCount, fixed));
    } else if (constraint == GridConstraint::FixedRowCount) {
        cells.rows = fixed;
        cells.columns = std::max(1, CeilDiv(childCount, fixed));
    } else {
        Vec2 size = OwnerOrNull() ? Owner().RectSize() : Vec2{};
        auto fit = [](float space, float cell, float gap) {
            // A step of zero or less cannot be divided by meaningfully, so it counts as one cell.
            if (cell + gap <= 0) return 1;
            // One gap is added to the space because the last cell has none after it: 320 pixels
            // with cells of 100 and gaps of 10 hold (320 + 10) / 110 = 3. The 0.001 keeps float
            // rounding from turning such an exact fit into 2.
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        int perRow = fit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
        int perColumn = fit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
        // The axis that fills first takes its count from the group's size; the other grows with
        // the number of children.
        if (startAxis == GridAxis::Horizontal) {
            cells.columns = perRow;
            cells.rows = std::max(1, CeilDiv(childCount, perRow));
        } else {
            cells.rows = perColumn;
            cells.columns = std::max(1, CeilDiv(childCount, perColumn));
        }
    }
    return cells;
}

Vec2 GridLayout::PreferredSize() const {
    int count = static_cast<int>(LayoutChildren().size());
    Cells cells = CellCounts(count);
    // The block actually used: a short last row or column does not widen the block.
    int columns = cells.columns, rows = cells.rows;
    if (startAxis == GridAxis::Horizontal) {
        columns = std::clamp(count, 1, cells.columns);
    } else {
        rows = std::clamp(count, 1, cells.rows);
    }
    // There is one gap fewer than cells: 20 columns of 100 with a spacing of 10 take 2000 + 190 =
    // 2190 plus padding. Both counts are at least 1, so an empty group still asks for a cell and
    // the gap term cannot go negative through a count of zero.
    float width = padding.left + padding.right + cellSize.x * columns + spacing.x * (columns - 1);
    float height = padding.top + padding.bottom + cellSize.y * rows + spacing.y * (rows - 1);
    return {width, height};
}

void GridLayout::PlaceChildren() {
    std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    int count = static_cast<int>(children.size());
    Cells cells = CellCounts(count);
    int perMainAxis = startAxis == GridAxis::Horizontal ? cells.columns : cells.rows;
    // The block is sized by the cells in use, so alignment and mirrored corners work from its real
    // edges. Two children in a grid of 3 fixed columns filled by rows use 2 columns, and starting
    // from the right puts the first one in column 1.
    int usedColumns = startAxis == GridAxis::Horizontal ? std::clamp(count, 1, cells.columns)
                                                        : std::clamp(CeilDiv(count, perMainAxis), 1, cells.columns);
    int usedRows = startAxis == GridAxis::Horizontal ? std::clamp(CeilDiv(count, perMainAxis), 1, cells.rows)
                                                     : std::clamp(count, 1, cells.rows);
    Vec2 required{cellSize.x * usedColumns + spacing.x * (usedColumns - 1),
                  cellSize.y * usedRows + spacing.y * (usedRows - 1)};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // The remainder is the position along the fill axis and the quotient is the line. With 3
        // columns filled by rows, child 3 (counting from 0) lands in column 0 of row 1; starting
        // from the right mirrors that to column 2.
        int column = startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        Vec2 topLeft{start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                     start.y + (cellSize.y + spacing.y) * static_cast<float>(row)};
        PlaceChild(*children[static_cast<std::size_t>(i)], topLeft, cellSize);
    }
}

// ---------------------------------------------------------------- LinearLayout

Vec2 LinearLayout::PreferredSize() const {
    std::vector<Node*> children = LayoutChildren();
    float along = 0, across = 0;
    for (const Node* child : children) {
        Vec2 size = child->RectSize();
        along += m_vertical ? size.y : size.x;
        across = std::max(across, m_vertical ? size.x : size.y);
    }
    // The test matters for an empty group: size() is unsigned, so size() - 1 would wrap to a huge
    // value.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    if (m_vertical) return {padding.left + padding.right + across, padding.top + padding.bottom + along};
    return {padding.left + padding.right + along, padding.top + padding.bottom + across};
}

void LinearLayout::PlaceChildren() {
    std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    Vec2 groupSize = Owner().RectSize();
    Vec2 inner{groupSize.x - padding.left - padding.right, groupSize.y - padding.top - padding.bottom};
    int alongAxis = m_vertical ? 1 : 0;
    Vec2 preferred = PreferredSize();
    // StartOffset adds the padding itself, so it is taken off here; otherwise it would count
    // twice.
    float total = m_vertical ? preferred.y - padding.top - padding.bottom : preferred.x - padding.left - padding.right;
    float cursor = StartOffset(alongAxis, total);
    bool stretchAcross = m_vertical ? controlChildWidth : controlChildHeight;
    for (Node* child : children) {
        Vec2 size = child->RectSize();
        if (stretchAcross) {
            if (m_vertical) size.x = inner.x;
            else size.y = inner.y;
        }
        Vec2 topLeft;
        if (m_vertical) {
            // Space left over across the stack is divided by the alignment: a child of 120 in an
            // inner width of 200 at 0.5 starts 40 after the left padding. A child stretched to the
            // inner width leaves nothing over, so alignment does not shift it.
            topLeft = {padding.left + (inner.x - size.x) * TextAnchorX(childAlignment), cursor};
            cursor += size.y + spacing;
        } else {
            topLeft = {cursor, padding.top + (inner.y - size.y) * TextAnchorYFromTop(childAlignment)};
            cursor += size.x + spacing;
        }
        PlaceChild(*child, topLeft, size);
    }
}

// ---------------------------------------------------------------- TextHeightFit

void SetTextHeightMeasure(TextHeightMeasure measure) { InstalledTextHeightMeasure() = std::move(measure); }

// The width is returned as it stands, because the line breaks depend on it. Without a Text the
// present size comes back, so fitting changes nothing.
Vec2 TextHeightFit::PreferredSize() const {
    const Node* owner = OwnerOrNull();
    if (!owner || !owner->HasRect()) return {};
    const Vec2 size = owner->RectSize();
    const Text* text = owner->GetComponent<Text>();
    if (!text) return size;
    std::optional<float> height;
    // A missing measure and one that answers nothing both lead to the estimate. The height is then
    // rounded up so the fitted rectangle is not a fraction of a pixel short.
    if (const TextHeightMeasure& measure = InstalledTextHeightMeasure()) height = measure(*text);
    if (!height) height = EstimatedTextHeight(*text, size.x);
    return {size.x, std::ceil(*height) + padding.top + padding.bottom};
}

}  // namespace engine
