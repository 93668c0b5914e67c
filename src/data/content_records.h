#pragma once
// The records of the seven content tables. Plain data, fields in the order the tables and the
// save file use them; a default-made record has empty strings, null lists, false and 0.
// KeyItem and HintItem double as the saved inventory and hint state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kuroha {

// A comma list cell: null when the cell was empty, otherwise every piece, empty pieces kept.
using IdList = std::optional<std::vector<std::string>>;

// One room view, main room or close-up sub-room.
struct RoomItem {
    std::string roomId;
    std::string leftRoomId;   // empty: no left button
    std::string backRoomId;   // empty: no back button
    std::string rightRoomId;  // empty: no right button
    bool subRoomFlag = false;
    std::string roomNameJP;
    std::string roomNameEN;

    bool operator==(const RoomItem&) const = default;
};

// One inventory item kind; in the saved inventory keyCount is the number held.
struct KeyItem {
    std::string keyId;
    std::string keyIconFileName;  // sprite name without the title prefix
    std::string keyNameJP;
    std::string keyNameEN;
    std::string keyDescriptionJP;
    std::string keyDescriptionEN;
    int32_t keyCount = 0;
    IdList keySynthesisItemIdList;  // items this one combines into
    IdList keyMaterialItemIdList;   // items this one is made of

    bool operator==(const KeyItem&) const = default;
};

// One touchable room object with a message or a related picture.
struct ObjectItem {
    std::string objectId;
    std::string objectDescriptionJP;
    std::string objectDescriptionEN;
    std::string objectRelationalId;  // empty: no related picture

    bool operator==(const ObjectItem&) const = default;
};

// One puzzle.
struct GimmickItem {
    std::string gimmickId;
    std::string gimmickDescriptionJP;
    std::string gimmickDescriptionEN;
    std::string gimmickUnlockMessageJP;
    std::string gimmickUnlockMessageEN;
    // The puzzle's dial symbols in cycle order and its answer, as comma lists read by the puzzle
    // catalogue (puzzles/gimmick_catalogue.h); empty on a row without them.
    std::string gimmickSymbols;
    std::string gimmickAnswer;

    bool operator==(const GimmickItem&) const = default;
};

// An item whose taking the story remembers in a flag of its own (the candles, the yellow
// chrysanthemum): the flag is set when a spot hands the item out.
struct StoryKeyItem {
    std::string itemId;
    std::string takenFlag;

    bool operator==(const StoryKeyItem&) const = default;
};

// One hint stage; the two unlock flags are the player's state, false on every loaded row.
struct HintItem {
    std::string hintId;
    std::string hintTitleJP;
    std::string hintTitleEN;
    std::string hintDescriptionJP;
    std::string hintDescriptionEN;
    std::string hintAnswerDescriptionJP;
    std::string hintAnswerDescriptionEN;
    bool unlockHint = false;
    bool unlockAnswer = false;

    bool operator==(const HintItem&) const = default;
};

// One special close-up view.
struct SpareItem {
    std::string spareId;
    std::string spareDescriptionJP;
    std::string spareDescriptionEN;

    bool operator==(const SpareItem&) const = default;
};

// One line of a story scene; pages count from 1.
struct StoryItem {
    std::string storyId;
    int32_t storyPage = 0;
    std::string storyDescriptionJP;
    std::string storyDescriptionEN;  // shown to every player whose language is not Japanese

    bool operator==(const StoryItem&) const = default;
};

// The English form of one fixed Japanese line of the program (a monologue, a key-event message,
// a refusal): the program keeps its lines in Japanese and looks the English up by the whole line.
struct TextItem {
    std::string textJP;
    std::string textEN;

    bool operator==(const TextItem&) const = default;
};

}  // namespace kuroha

namespace kuroha {

// One page of a story scene as the story viewer shows it: its lines in order.
struct ScenarioList {
    std::vector<std::string> List;

    bool operator==(const ScenarioList&) const = default;
};

}  // namespace kuroha
