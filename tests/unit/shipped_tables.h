#pragma once
// The game's own rule tables (content/tables/keyevents.tsv, roomrules.tsv, storyitems.tsv,
// touchrules.tsv), for fixtures that run
// key events or rebuild rooms without loading a content package: the tests read the same rows
// the game ships instead of copies of them.
#include <fstream>
#include <sstream>
#include <string>

#include "data/content_tables.h"

namespace test_util {

inline std::string ShippedTable(const std::string& name) {
    std::ifstream in(std::string(KUROHA_SOURCE_DIR) + "/content/tables/" + name + ".tsv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void LoadShippedRuleTables() {
    kuroha::KeyEventRows::Load(ShippedTable("keyevents"));
    kuroha::RoomRules::Load(ShippedTable("roomrules"));
    kuroha::StoryKeyItems::Load(ShippedTable("storyitems"));
    kuroha::TouchRules::Load(ShippedTable("touchrules"));
}

}  // namespace test_util

namespace test_util {

// The puzzles' symbols and answers come from the gimmicks table.
inline void LoadShippedGimmicks() { kuroha::GimmickItems::Load(ShippedTable("gimmicks")); }

}  // namespace test_util
