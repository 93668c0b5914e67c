/*
 * Turns a hint record into what the dialog shows: the row's title, buttons and locks, and the text
 * of an opened entry. Both functions only read the record and return new values, so they can be
 * called again whenever an unlock flag changes.
 */
#include "narrative/hint_rows.h"

namespace kuroha {

HintRowLayout DescribeHintRow(const HintItem& hint, bool japanese) {
    HintRowLayout row;
    row.title = japanese || hint.hintTitleEN.empty() ? hint.hintTitleJP : hint.hintTitleEN;
    row.hintButtonShown = !hint.hintDescriptionJP.empty();
    // A lock needs a button to sit on: an entry without Japanese text has neither, whatever its
    // unlock flag says.
    row.hintLockDrawn = row.hintButtonShown && !hint.unlockHint;
    row.answerButtonShown = !hint.hintAnswerDescriptionJP.empty();
    row.answerLockDrawn = row.answerButtonShown && !hint.unlockAnswer;
    // True only for a row with an answer but no hint.
    row.answerCentred = row.answerButtonShown && !row.hintButtonShown;
    return row;
}

std::string HintDetailText(const HintItem& hint, bool answer, bool japanese) {
    const std::string& source = answer ? (japanese ? hint.hintAnswerDescriptionJP : hint.hintAnswerDescriptionEN)
                                       : (japanese ? hint.hintDescriptionJP : hint.hintDescriptionEN);
    std::string text;
    text.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The record holds a backslash and an 'n' as two characters. The size check keeps a lone
        // backslash at the very end as it is.
        if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
            text += '\n';
            // Steps over the 'n', so four characters such as a\nb come out as three.
            ++i;
        } else {
            text += source[i];
        }
    }
    return text;
}

}  // namespace kuroha
