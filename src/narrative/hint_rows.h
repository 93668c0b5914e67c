#pragma once
// How one row of the hint dialog looks for a hint record: its title, which of the two entries
// (hint, answer) have a button, which lock pictures are drawn, and whether the single answer entry
// moves to the middle. Kept apart from the scene so the rules can be checked on a table alone.
#include <string>

#include "data/content_records.h"

namespace kuroha {

struct HintRowLayout {
    std::string title;
    bool hintButtonShown = false;
    bool hintLockDrawn = false;
    bool answerButtonShown = false;
    bool answerLockDrawn = false;
    bool answerCentred = false;  // answer button at x = 0, its lock at x = -120
};

inline constexpr float kCentredAnswerButtonX = 0.0f;
inline constexpr float kCentredAnswerLockX = -120.0f;

// The Japanese title on a Japanese device or when the English one is empty. The buttons follow the
// Japanese texts only.
HintRowLayout DescribeHintRow(const HintItem& hint, bool japanese);

// The detail text of an entry in the player's language, every backslash-n turned into a line feed.
std::string HintDetailText(const HintItem& hint, bool answer, bool japanese);

}  // namespace kuroha
