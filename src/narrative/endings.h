#pragma once
// The three endings: which one the player reaches (by how many of the two deciding items she
// carries when the last door opens), their stories and pictures, their records in the preferences
// store (outside the save, so they survive a new game) and the title view's ending buttons.
//
// The game scene drives them through EndingHost; everything here is rules over the inventory and
// the preferences store.
#include <cstdint>
#include <string>
#include <vector>

#include "data/content_records.h"

namespace engine {
class Prefs;
}

namespace kuroha {

// The ending numbers are the replay numbers of the title view (selectedEnding).
enum class Ending : int32_t { True = 1, Normal = 2, Bad = 3 };

struct EndingInfo {
    Ending ending;
    const char* storyId;       // "story002" ...
    const char* pictureId;     // the ending dialog's picture behind the title prefix
    const char* recordKey;     // "kurohaCLR1" ...: set when this ending or a better one is reached
    const char* buttonSprite;  // the title button's built-in picture once unlocked
    const char* lockedMessageJP;
    const char* lockedMessageEN;
    // What the ending dialog calls it, and the line under the name that the story closes on.
    const char* nameJP;
    const char* nameEN;
    const char* captionJP;
    const char* captionEN;
};

inline constexpr const char* kEndingStoryBackground = "bg_ending01";
inline constexpr const char* kAnyEndingRecordKey = "kurohaCLR";
inline constexpr const char* kEndingNeverFlag = "keed1";  // nothing sets it; when set, no ending starts
inline constexpr const char* kDecidingItems[] = {"item040", "item041"};

const EndingInfo& EndingInfoFor(Ending ending);
// The ending of a story id ("story002" true, "story003" normal, "story004" bad); nullptr otherwise.
const EndingInfo* EndingInfoForStory(const std::string& storyId);

// Inventory entries that are one of the two deciding items, in inventory order, counted up to 2.
int32_t CountDecidingItems(const std::vector<KeyItem>& inventory);
// 2 gives the true ending, 1 the normal, 0 the bad.
Ending ChooseEnding(const std::vector<KeyItem>& inventory);

// Sets the record keys of the ending whose story closed (the better endings include the worse:
// the true ending sets CLR1, CLR2 and CLR3), and "kurohaCLR"; writes the store out. Another story
// id changes nothing and answers false.
bool RecordEnding(engine::Prefs& prefs, const std::string& storyId);
// A key counts only when it reads exactly 1.
bool IsEndingRecorded(const engine::Prefs& prefs, Ending ending);
// The endings whose title button shows its picture, best first. Nothing unless "kurohaCLR" reads 1.
std::vector<Ending> UnlockedEndingButtons(const engine::Prefs& prefs);

// What the endings need of the game scene.
class EndingHost {
public:
    virtual ~EndingHost() = default;
    virtual bool ReadFlag(const std::string& key) = 0;
    virtual std::vector<KeyItem> HeldItems() = 0;
    // Opens the story over its background and puts the ending's picture on the ending dialog.
    virtual void OpenEndingStory(const EndingInfo& ending) = 0;
};

// The ending reached in play: nothing when the never-set flag "keed1" is set; otherwise the chosen
// ending's story and picture. Answers the ending started, or nothing.
const EndingInfo* GoEnding(EndingHost& host);

}  // namespace kuroha
