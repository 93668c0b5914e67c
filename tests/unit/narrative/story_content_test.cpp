// The shipped opening and tutorial as the story viewer will type them: the page sizes the writers
// keep to, and no line that would stall the viewer.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/content_tables.h"
#include "narrative/typing_text.h"
#include "platform/file_io.h"

namespace kuroha {
namespace {

std::string ReadSource(const std::string& relative) {
    std::optional<std::string> text = engine::ReadFile(std::string(KUROHA_SOURCE_DIR) + "/" + relative);
    EXPECT_TRUE(text) << relative;
    return text.value_or("");
}

TEST(StoryContentTest, TheFirstPlayPagesFitTheStoryDialog) {
    StoryItems::Load(ReadSource("content/tables/stories.tsv"), ReadSource("resources/Text/tutorial.txt"));
    const std::vector<ScenarioList> pages = StoryItems::GetStoryListFromId("story001", true);
    StoryItems::storyItems.clear();
    ASSERT_EQ(pages.size(), 7u + 3u);
    std::size_t lines = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // The writers give every page two to four lines.
        EXPECT_GE(pages[p].List.size(), 2u);
        EXPECT_LE(pages[p].List.size(), 4u);
        for (const std::string& line : pages[p].List) {
            SCOPED_TRACE(line);
            // An empty line never finishes typing; the writers keep a line to 33 characters.
            EXPECT_GT(Utf16Length(line), 0);
            EXPECT_LE(Utf16Length(line), 33);
        }
        lines += pages[p].List.size();
    }
    EXPECT_EQ(lines, 23u + 11u);
}

}  // namespace
}  // namespace kuroha
