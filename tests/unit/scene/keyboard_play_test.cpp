// Keyboard play's order and moves over hand-placed targets (screen pixels, top-left origin).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/keyboard_play.h"

namespace {

using engine::NavKey;
using kuroha::FocusTarget;

// A target of w x h at (x, y); node stays null, the tests follow the targets by their boxes.
FocusTarget Box(float x, float y, float w, float h) {
    FocusTarget t;
    t.quad.corner[0] = {x, y};
    t.quad.corner[1] = {x + w, y};
    t.quad.corner[2] = {x + w, y + h};
    t.quad.corner[3] = {x, y + h};
    return t;
}

std::vector<std::string> Order(std::vector<FocusTarget> targets) {
    kuroha::SortInReadingOrder(targets);
    std::vector<std::string> out;
    for (const FocusTarget& t : targets) {
        const engine::Rect r = t.quad.Bounds();
        out.push_back(std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)));
    }
    return out;
}

TEST(KeyboardPlayOrder, ReadsRowsFromTheTopEachFromTheLeft) {
    // The header's two buttons, five slots a little lower, a spot on the left below them lying
    // slightly higher than one on the right: rows, not raw heights, decide.
    const std::vector<FocusTarget> targets = {Box(600, 100, 120, 40), Box(40, 100, 120, 40), Box(330, 160, 88, 88),
                                              Box(120, 160, 88, 88),  Box(225, 162, 88, 88), Box(500, 420, 200, 200),
                                              Box(60, 400, 200, 200)};
    EXPECT_EQ(Order(targets), (std::vector<std::string>{"40,100", "600,100", "120,160", "225,162", "330,160", "60,400", "500,420"}));
}

TEST(KeyboardPlayOrder, TargetsFarApartInHeightAreRowsOfTheirOwn) {
    EXPECT_EQ(Order({Box(400, 300, 100, 100), Box(100, 420, 100, 100)}), (std::vector<std::string>{"400,300", "100,420"}));
}

TEST(KeyboardPlayMoves, TabWrapsRoundAndArrowsGoByRow) {
    // Row 0: a b; row 1: c d e (reading order already).
    std::vector<FocusTarget> t = {Box(0, 0, 100, 100), Box(400, 0, 100, 100), Box(0, 300, 100, 100),
                                  Box(200, 300, 100, 100), Box(420, 300, 100, 100)};
    kuroha::SortInReadingOrder(t);
    struct Case {
        int from;
        NavKey key;
        int to;
    };
    const Case cases[] = {
        {-1, NavKey::Next, 0},     {-1, NavKey::Previous, 4}, {-1, NavKey::Up, 4},   {-1, NavKey::Down, 0},
        {0, NavKey::Next, 1},      {4, NavKey::Next, 0},      {0, NavKey::Previous, 4}, {2, NavKey::Left, 1},
        {1, NavKey::Right, 2},     {1, NavKey::Down, 4},      {0, NavKey::Down, 2},  {3, NavKey::Up, 0},
        {4, NavKey::Up, 1},        {3, NavKey::Down, 3},      {0, NavKey::Up, 0},    {2, NavKey::Activate, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(static_cast<int>(c.key)));
        EXPECT_EQ(kuroha::MoveFocus(t, c.from, c.key), c.to);
    }
    EXPECT_EQ(kuroha::MoveFocus({}, -1, NavKey::Next), -1);
}

}  // namespace
