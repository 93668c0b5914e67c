/*
 * Turns the deciding items the player holds into one of three endings, starts that ending's story,
 * and records it once reached. GoEnding counts the items, picks the ending and hands its row of
 * the kEndings table to the host; RecordEnding finds the same row again by story id and sets the
 * preference keys that IsEndingRecorded and UnlockedEndingButtons read back. The table ties
 * ending, story and record key together.
 */
#include "narrative/endings.h"

#include "platform/prefs.h"
#include "platform/prefs_arrays.h"

namespace kuroha {
namespace {

constexpr EndingInfo kEndings[] = {
    {Ending::True, "story002", "bg_ending02", "kurohaCLR1", "bt_end_true", "「解放条件」\nTrue Endでクリア",
     "If you get True Ending this will be unlocked.", "トゥルーエンド", "True Ending", "「ふたりで、帰ろう」",
     "“Home, Together”"},
    {Ending::Normal, "story003", "bg_ending03", "kurohaCLR2", "bt_end_normal", "「解放条件」\nNormal End以上でクリア",
     "If you get Normal Ending this will be unlocked.", "ノーマルエンド", "Normal Ending", "「必ず、迎えに行く」",
     "“I Will Come Back for You”"},
    {Ending::Bad, "story004", "bg_ending04", "kurohaCLR3", "bt_end_bad", "「解放条件」\nBad End以上でクリア",
     "If you get Bad Ending this will be unlocked.", "バッドエンド", "Bad Ending", "「おかえりなさい」", "“Welcome Back”"},
};

bool ReadsOne(const engine::Prefs& prefs, const char* key) { return prefs.HoldsInt(key) && prefs.GetInt(key) == 1; }

}  // namespace

const EndingInfo& EndingInfoFor(Ending ending) {
    for (const EndingInfo& info : kEndings) {
        if (info.ending == ending) return info;
    }
    // An ending value outside the table falls back to the bad ending's row, so kEndings[2] has to
    // stay the bad one if rows are moved or added.
    return kEndings[2];
}

const EndingInfo* EndingInfoForStory(const std::string& storyId) {
    for (const EndingInfo& info : kEndings) {
        if (storyId == info.storyId) return &info;
    }
    return nullptr;
}

int32_t CountDecidingItems(const std::vector<KeyItem>& inventory) {
    int32_t count = 0;
    for (const KeyItem& item : inventory) {
        if (item.keyId == kDecidingItems[0] || item.keyId == kDecidingItems[1]) ++count;
        if (count == 2) break;
    }
    return count;
}

Ending ChooseEnding(const std::vector<KeyItem>& inventory) {
    switch (CountDecidingItems(inventory)) {
        case 2: return Ending::True;
        case 1: return Ending::Normal;
        default: return Ending::Bad;
    }
}

bool RecordEnding(engine::Prefs& prefs, const std::string& storyId) {
    const EndingInfo* reached = EndingInfoForStory(storyId);
    if (!reached) return false;
    // The true ending (1) also counts as normal (2) and bad (3); the normal one as bad.
    for (const EndingInfo& info : kEndings) {
        // A larger number is a worse ending: story003 gives Normal (2), so kurohaCLR2 and
        // kurohaCLR3 are set while kurohaCLR1 keeps its value.
        if (static_cast<int32_t>(info.ending) >= static_cast<int32_t>(reached->ending)) {
            engine::PrefsArrays::SetBool(prefs, info.recordKey, true);
        }
    }
    if (!ReadsOne(prefs, kAnyEndingRecordKey)) engine::PrefsArrays::SetBool(prefs, kAnyEndingRecordKey, true);
    prefs.Save();
    return true;
}

bool IsEndingRecorded(const engine::Prefs& prefs, Ending ending) {
    return ReadsOne(prefs, EndingInfoFor(ending).recordKey);
}

std::vector<Ending> UnlockedEndingButtons(const engine::Prefs& prefs) {
    if (!ReadsOne(prefs, kAnyEndingRecordKey)) return {};
    // Best first, since the first key that reads 1 decides the whole list; testing Bad earlier
    // would hide the better buttons once a true ending has set all three keys.
    if (IsEndingRecorded(prefs, Ending::True)) return {Ending::True, Ending::Normal, Ending::Bad};
    if (IsEndingRecorded(prefs, Ending::Normal)) return {Ending::Normal, Ending::Bad};
    if (IsEndingRecorded(prefs, Ending::Bad)) return {Ending::Bad};
    return {};
}

const EndingInfo* GoEnding(EndingHost& host) {
    if (host.ReadFlag(kEndingNeverFlag)) return nullptr;
    const EndingInfo& info = EndingInfoFor(ChooseEnding(host.HeldItems()));
    host.OpenEndingStory(info);
    return &info;
}

}  // namespace kuroha
