#include "data/key_event.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/action_event.h"

namespace kuroha {
namespace {

// Pads with zeros on the left, so 7 becomes "007". The number must print in at most three
// characters, or the unsigned subtraction wraps.
std::string ThreeDigits(int number) {
    std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), '0') + digits;
}

// Every id once; every id the layouts dispatch on (key_event_names.h) among them; and every id
// of the form the room layouts and saves use ("ke" and three digits with an optional state letter,
// the opening's, the ending's and the monologues' own).
TEST(KeyEvent, CatalogueHoldsEveryIdOnce) {
    const std::set<std::string> actual(KeyEvent::kAll.begin(), KeyEvent::kAll.end());
    EXPECT_EQ(actual.size(), KeyEvent::kAll.size());
    std::vector<std::string> dispatched;
#define KUROHA_KEY_EVENT(suffix, kind) dispatched.push_back("ke" #suffix);
#include "data/key_event_names.h"
    EXPECT_EQ(dispatched.size(), 54u);
    for (const std::string& id : dispatched) EXPECT_TRUE(actual.count(id)) << id;
    const std::regex form("ke[0-9]{3}[SABCDX]?|keop1|keed1|keM[0-9]{2}");
    for (const std::string& id : actual) EXPECT_TRUE(std::regex_match(id, form)) << id;
    for (int i = 1; i <= 49; ++i) EXPECT_TRUE(actual.count("ke" + ThreeDigits(i))) << i;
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
