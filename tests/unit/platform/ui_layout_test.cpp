/*
 * Checks the arithmetic that places interface rectangles: anchors against a parent's size, then
 * grid and vertical groups that position and size their children. Each test builds a small node
 * tree, runs the layout either with Rebuild on one group or with UpdateCanvases over the whole
 * engine, and reads the result back with RectFromParentTopLeft. Expected values are therefore in
 * pixels from the parent's upper-left corner with y pointing down, while the anchors, pivots and
 * positions that go in have y pointing up. Layout results are not read until one of the two passes
 * has run.
 */
#include "platform/ui_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/ui_canvas.h"
#include "unit/platform/ui_test_util.h"

using engine::Engine;
using engine::GridAxis;
using engine::GridConstraint;
using engine::GridCorner;
using engine::GridLayout;
using engine::Node;
using engine::Padding;
using engine::Rect;
using engine::TextAnchor;
using engine::Vec2;
using engine::VerticalLayout;
using enginetest::CreateRectNode;
using enginetest::RectFromParentTopLeft;

namespace {

// Absolute tolerance in pixels, because positions pass through several float sums and products
// before they are compared.
constexpr float kTol = 1e-3f;

// Compares each side by itself, so a failure tells which of the four is off.
void ExpectRectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.width, expected.width, kTol);
    EXPECT_NEAR(actual.height, expected.height, kTol);
}

// A layout root: a rectangle with its pivot at the upper-left corner, as scroll contents have.
Node* CreatePanel(Engine& engine, Vec2 size) {
    Node* panel = engine.CreateNode("Panel");
    // With the pivot on the upper-left corner, a panel that is resized keeps that corner in place
    // and grows to the right and downwards.
    panel->Rect().pivot = {0, 1};
    panel->Rect().sizeDelta = size;
    return panel;
}

TEST(RectTransformAnchors, ChildRectanglesFollowTheParentsSizeThroughTheirAnchors) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect inSmallParent;  // parent 200 x 100
        Rect inLargeParent;  // parent 400 x 300
    };
    // Size is the parent's size times the anchor span plus sizeDelta: the first case gives 200 * 1
    // - 20 = 180 wide, or 380 in the large parent. For the lower-right box the pivot lands 5 left
    // of and 5 above the corner, so its left edge is 200 - 5 - 40 = 155 and its top is 100 - 5 -
    // 20 = 75 from above.
    const Case kCases[] = {
        {"stretched with 10 px margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 180, 80}, {10, 10, 380, 280}},
        {"strip along the top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 0, 200, 30}, {0, 0, 400, 30}},
        {"fixed box at the lower-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 20}, {155, 75, 40, 20}, {355, 275, 40, 20}},
        {"fixed box off the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -10}, {50, 50}, {85, 35, 50, 50}, {185, 135, 50, 50}},
        {"column stretched on the left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 100, 100}, {0, 0, 200, 300}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* parent = engine.CreateNode("Parent");
        parent->Rect().sizeDelta = {200, 100};
        Node* child = parent->CreateChild("Child");
        // The values are given by position, so their order here must match the member order of the
        // rectangle type.
        child->SetRect({c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta});
        ExpectRectNear(RectFromParentTopLeft(*child), c.inSmallParent);
        // Only the parent is changed; the child's rectangle must follow from its anchors without
        // being set again.
        parent->SetRectSize({400, 300});
        ExpectRectNear(RectFromParentTopLeft(*child), c.inLargeParent);
    }
}

TEST(GridLayout, PlacesCellsByCornerAxisConstraintAndAlignment) {
    struct Case {
        const char* name;
        Vec2 panelSize;
        GridCorner corner;
        GridAxis axis;
        GridConstraint constraint;
        int constraintCount;
        Vec2 spacing;
        Padding padding;
        TextAnchor alignment;
        std::vector<Vec2> topLefts;  // expected, one per child, from the panel's upper-left, y down
    };
    // Each case has three cells of 100 x 100. Mirrored corners turn the order around inside the
    // block, not the panel: two columns with a gap of 10 put the first cell at 110, although the
    // panel is 1000 wide. The centred row is 3 * 100 + 2 * 10 = 320 wide, so it starts at (1000 -
    // 320) / 2 = 340 and, vertically, at (200 - 100) / 2 = 50. In the flexible case two cells need
    // 210 of the 250 px and three would need 320, so the third wraps.
    const Case kCases[] = {
        {"one row from the upper-left", {1000, 200}, GridCorner::UpperLeft, GridAxis::Horizontal,
         GridConstraint::FixedRowCount, 1, {10, 0}, {}, TextAnchor::UpperLeft, {{0, 0}, {110, 0}, {220, 0}}},
        {"padding moves the whole block", {1000, 200}, GridCorner::UpperLeft, GridAxis::Horizontal,
         GridConstraint::FixedRowCount, 1, {10, 0}, {5, 0, 7, 0}, TextAnchor::UpperLeft, {{5, 7}, {115, 7}, {225, 7}}},
        {"two columns wrap to a second row", {1000, 400}, GridCorner::UpperLeft, GridAxis::Horizontal,
         GridConstraint::FixedColumnCount, 2, {10, 20}, {}, TextAnchor::UpperLeft, {{0, 0}, {110, 0}, {0, 120}}},
        {"upper-right start mirrors the columns", {1000, 400}, GridCorner::UpperRight, GridAxis::Horizontal,
         GridConstraint::FixedColumnCount, 2, {10, 20}, {}, TextAnchor::UpperLeft, {{110, 0}, {0, 0}, {110, 120}}},
        {"lower-left start mirrors the rows", {1000, 400}, GridCorner::LowerLeft, GridAxis::Horizontal,
         GridConstraint::FixedColumnCount, 2, {10, 20}, {}, TextAnchor::UpperLeft, {{0, 120}, {110, 120}, {0, 0}}},
        {"vertical start axis fills columns first", {1000, 400}, GridCorner::UpperLeft, GridAxis::Vertical,
         GridConstraint::FixedRowCount, 2, {10, 20}, {}, TextAnchor::UpperLeft, {{0, 0}, {0, 120}, {110, 0}}},
        {"centred block in a wide panel", {1000, 200}, GridCorner::UpperLeft, GridAxis::Horizontal,
         GridConstraint::FixedRowCount, 1, {10, 0}, {}, TextAnchor::MiddleCenter, {{340, 50}, {450, 50}, {560, 50}}},
        {"flexible fits two cells in 250 px", {250, 400}, GridCorner::UpperLeft, GridAxis::Horizontal,
         GridConstraint::Flexible, 0, {10, 0}, {}, TextAnchor::UpperLeft, {{0, 0}, {110, 0}, {0, 100}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* panel = CreatePanel(engine, c.panelSize);
        auto* grid = panel->AddComponent<GridLayout>();
        grid->cellSize = {100, 100};
        grid->spacing = c.spacing;
        grid->padding = c.padding;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.constraintCount;
        grid->childAlignment = c.alignment;
        std::vector<Node*> cells;
        // The children start at 30 x 40, so finding them at 100 x 100 later proves that the grid
        // sets their size as well as their place. The number of expected corners decides how many
        // are made.
        for (std::size_t i = 0; i < c.topLefts.size(); ++i) cells.push_back(CreateRectNode(*panel, "Cell", {30, 40}));
        grid->Rebuild();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRectNear(RectFromParentTopLeft(*cells[i]), {c.topLefts[i].x, c.topLefts[i].y, 100, 100});
        }
    }
}

TEST(GridLayout, InactiveChildrenAndPlainNodesTakeNoCell) {
    Engine engine;
    Node* panel = CreatePanel(engine, {1000, 100});
    // Cell size and spacing stay at their defaults, which the expected values below take to be 100
    // x 100 and zero.
    auto* grid = panel->AddComponent<GridLayout>();
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    Node* a = CreateRectNode(*panel, "A", {10, 10});
    Node* hidden = CreateRectNode(*panel, "Hidden", {10, 10});
    // Made without touching Rect(), so it is a plain node. It and the hidden one stand between A
    // and B: if both took a cell, B would land at x = 300 instead of 100.
    panel->CreateChild("NoRect");
    Node* b = CreateRectNode(*panel, "B", {10, 10});
    hidden->SetActive(false);
    grid->Rebuild();
    ExpectRectNear(RectFromParentTopLeft(*a), {0, 0, 100, 100});
    ExpectRectNear(RectFromParentTopLeft(*b), {100, 0, 100, 100});
    // The preferred width counts the same two cells, 2 * 100, so skipped children must be left out
    // of measuring too.
    EXPECT_NEAR(grid->PreferredSize().x, 200, kTol);
}

// The item list: one row of 20 slots whose content grows to hold them all.
TEST(GridLayout, FittedItemRowIsAsWideAsItsTwentyCells) {
    Engine engine;
    // The width starts at 0, so the final width can only come from fitting.
    Node* content = CreatePanel(engine, {0, 120});
    auto* grid = content->AddComponent<GridLayout>();
    grid->cellSize = {120, 120};
    grid->spacing = {10, 0};
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->fitWidthToChildren = true;
    std::vector<Node*> slots;
    for (int i = 0; i < 20; ++i) slots.push_back(CreateRectNode(*content, "Slot", {1, 1}));
    // Runs the layout through the engine-wide pass instead of calling Rebuild on the grid.
    UpdateCanvases(engine);
    // Each slot takes 120 plus a gap of 10, but the last has no gap after it: 20 * 130 - 10 =
    // 2590. The last slot starts at 19 * 130 = 2470 and ends exactly at that width.
    EXPECT_NEAR(content->RectSize().x, 20 * 130 - 10, kTol);
    EXPECT_NEAR(content->RectSize().y, 120, kTol) << "the height was not asked to fit";
    EXPECT_FLOAT_EQ(grid->StepWidth(), 130);
    ExpectRectNear(RectFromParentTopLeft(*slots[19]), {19 * 130, 0, 120, 120});
}

TEST(VerticalLayout, StacksChildrenWithSpacingPaddingAndAlignment) {
    struct Case {
        const char* name;
        Padding padding;
        TextAnchor alignment;
        bool controlWidth;
        std::vector<Rect> expected;  // children of heights 50, 30, 20 and width 100, panel 300 x 400
    };
    // Tops add up height and spacing: 0, then 50 + 10 = 60, then 60 + 30 + 10 = 100. Side padding
    // of 10 leaves 280 px, so a centred child starts at 10 + (280 - 100) / 2 = 100. For the middle
    // alignment the block is 50 + 30 + 20 + 2 * 10 = 120 high and starts at (400 - 120) / 2 = 140.
    const Case kCases[] = {
        {"stacked from the top", {}, TextAnchor::UpperLeft, false, {{0, 0, 100, 50}, {0, 60, 100, 30}, {0, 100, 100, 20}}},
        {"padding and centred across", {10, 10, 5, 0}, TextAnchor::UpperCenter, false,
         {{100, 5, 100, 50}, {100, 65, 100, 30}, {100, 105, 100, 20}}},
        {"controlled width fills the inner width", {10, 10, 5, 0}, TextAnchor::UpperCenter, true,
         {{10, 5, 280, 50}, {10, 65, 280, 30}, {10, 105, 280, 20}}},
        {"middle alignment centres the block", {}, TextAnchor::MiddleRight, false,
         {{200, 140, 100, 50}, {200, 200, 100, 30}, {200, 240, 100, 20}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* panel = CreatePanel(engine, {300, 400});
        auto* layout = panel->AddComponent<VerticalLayout>();
        layout->spacing = 10;
        layout->padding = c.padding;
        layout->childAlignment = c.alignment;
        // When on, the group overrides the children's width of 100; their heights stay their own
        // in all the cases.
        layout->controlChildWidth = c.controlWidth;
        std::vector<Node*> rows{CreateRectNode(*panel, "R0", {100, 50}), CreateRectNode(*panel, "R1", {100, 30}),
                                CreateRectNode(*panel, "R2", {100, 20})};
        layout->Rebuild();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectRectNear(RectFromParentTopLeft(*rows[i]), c.expected[i]);
        }
    }
}

TEST(VerticalLayout, FittedContentGrowsDownwardsFromItsTopEdge) {
    Engine engine;
    Node* viewport = engine.CreateNode("Viewport");
    viewport->Rect().sizeDelta = {300, 400};
    Node* content = viewport->CreateChild("Content");
    // Anchored along the viewport's top edge with the pivot on that edge, so a greater height
    // moves only the bottom. The width comes from the anchors: the full 300 of the viewport plus a
    // sizeDelta of 0.
    content->SetRect({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = content->AddComponent<VerticalLayout>();
    layout->spacing = 10;
    layout->padding = {0, 0, 5, 5};
    layout->fitHeightToChildren = true;
    for (int i = 0; i < 6; ++i) CreateRectNode(*content, "Row", {100, 100});
    // The content may outgrow the 400 px viewport; fitting does not stop at the parent's size.
    layout->Rebuild();
    // 6 rows of 100 with 5 gaps of 10 and 5 + 5 padding.
    ExpectRectNear(RectFromParentTopLeft(*content), {0, 0, 300, 660});
}

// Inner groups settle before the group that stacks them: a list of grid rows whose heights come
// from their cells is right after a single pass.
TEST(UpdateCanvases, NestedLayoutsSettleInOnePass) {
    Engine engine;
    Node* list = CreatePanel(engine, {300, 0});
    auto* stack = list->AddComponent<VerticalLayout>();
    stack->fitHeightToChildren = true;
    const int cellsPerRow[] = {1, 5, 3};  // 1, 3 and 2 rows of two cells
    std::vector<Node*> rows;
    for (int cells : cellsPerRow) {
        // Rows begin with no height. If the list were stacked before its grids had settled, the
        // rows would all lie at y = 0 and the list would have no height.
        Node* row = CreateRectNode(*list, "Row", {300, 0});
        auto* grid = row->AddComponent<GridLayout>();
        grid->cellSize = {50, 50};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 2;
        grid->fitHeightToChildren = true;
        for (int i = 0; i < cells; ++i) CreateRectNode(*row, "Cell", {1, 1});
        rows.push_back(row);
    }
    UpdateCanvases(engine);
    EXPECT_NEAR(list->RectSize().y, 50 + 150 + 100, kTol);
    // The third row starts below the first two, at 50 + 150 = 200, which holds only if their new
    // heights were known when the list was stacked.
    ExpectRectNear(RectFromParentTopLeft(*rows[2]), {0, 200, 300, 100});
}

}  // namespace
