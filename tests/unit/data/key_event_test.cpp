/*
 * Pins the catalogues of key event and action event ids. The expected ids are rebuilt from number
 * ranges plus a few irregular ones, then compared with the kAll lists, and some named constants
 * are checked against their text.
 */
#include "data/key_event.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/action_event.h"

namespace kuroha {
namespace {

// Pads with zeros on the left, so 7 becomes "007". The number must print in at most three
// characters, or the unsigned subtraction wraps.
std::string ThreeDigits(int number) {
    std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), '0') + digits;
}

TEST(KeyEvent, CatalogueHoldsEveryIdOnce) {
    std::set<std::string> expected = {"keop1", "keed1", "ke012A", "ke012B", "ke012C", "ke012D",
                                      "ke019A", "ke019B", "ke019C", "ke020A", "ke020B", "ke020C", "ke034X"};
    for (int i = 1; i <= 49; ++i) {
        expected.insert("ke" + ThreeDigits(i));
    }
    for (int i : {3, 4, 5, 6, 18, 19, 20, 21, 23, 24, 25, 29, 34, 43, 44, 45, 46, 47, 48}) {
        expected.insert("ke" + ThreeDigits(i) + "S");
    }
    for (int i = 1; i <= 13; ++i) {
        expected.insert(std::string("keM") + (i < 10 ? "0" : "") + std::to_string(i));
    }
    const std::set<std::string> actual(KeyEvent::kAll.begin(), KeyEvent::kAll.end());
    // The set hides duplicates, so the list's own size is checked too: 13 irregular + 49 plain +
    // 19 with S + 13 with M = 94.
    EXPECT_EQ(KeyEvent::kAll.size(), 94u);
    EXPECT_EQ(actual, expected);
}

TEST(KeyEvent, NamesFollowTheIds) {
    EXPECT_EQ(KeyEvent::KEY_EVENT_OP1, "keop1");
    EXPECT_EQ(KeyEvent::KEY_EVENT_ED1, "keed1");
    EXPECT_EQ(KeyEvent::KEY_EVENT_001, "ke001");
    EXPECT_EQ(KeyEvent::KEY_EVENT_049, "ke049");
    EXPECT_EQ(KeyEvent::KEY_EVENT_012A, "ke012A");
    EXPECT_EQ(KeyEvent::KEY_EVENT_025S, "ke025S");
    EXPECT_EQ(KeyEvent::KEY_EVENT_034X, "ke034X");
    EXPECT_EQ(KeyEvent::KEY_EVENT_M13, "keM13");
}

TEST(ActionEvent, CodesRunFrom001To023) {
    ASSERT_EQ(ActionEvent::kAll.size(), 23u);
    // Index 0 must be "ac001", so order and gaps are checked as well.
    for (size_t i = 0; i < ActionEvent::kAll.size(); ++i) {
        EXPECT_EQ(ActionEvent::kAll[i], "ac" + ThreeDigits(static_cast<int>(i) + 1));
    }
    EXPECT_EQ(ActionEvent::ACT_EVENT_023, "ac023");
}

}  // namespace
}  // namespace kuroha
