#pragma once
// The seven content tables: class-wide lists of records read from the text tables of the
// content package "ab_kuroha_text" (the stories also from the app's own "Text/tutorial").
// The lists are rebuilt at every game-scene start and read-only otherwise. Lookups never
// fail: they answer null, or index 0 for an unknown id, so an unknown room is the first room.
// Pointers handed out by lookups are borrowed: valid until that table is loaded again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_records.h"
#include "data/key_event_table.h"
#include "data/room_rule_table.h"
#include "data/touch_rule_table.h"

namespace kuroha {

// The text of a named text asset, or nothing when it is missing. Asked for "rooms", "items",
// "objects", "gimmicks", "hints", "spares", "stories" (content package assets) and for
// "Text/tutorial" (the app's own resource); the caller routes each name to its place.
using TextAssetSource = std::function<std::optional<std::string>(std::string_view assetName)>;

// The title prefix of the game's sprite and node names ("kuroha_"), removed by the
// prefix-stripping lookups.
inline constexpr std::string_view kTablesTitlePrefix = "kuroha_";
// id with every occurrence of the title prefix removed (one left-to-right pass).
std::string RemoveTitlePrefix(std::string_view id);

class RoomItems {
public:
    static constexpr std::string_view kAssetName = "rooms";
    static inline std::vector<RoomItem> roomItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    static void LoadRoomItemsData(std::string_view titleId, const TextAssetSource& source);
    // Replaces the list by the rows of text; malformed rows are logged and skipped.
    static void Load(const std::string& text);

    static const RoomItem* GetRoomItemAtIndex(int index);
    static int GetRoomItemIndexFromId(std::string_view id);
};

class KeyItems {
public:
    static constexpr std::string_view kAssetName = "items";
    static inline std::vector<KeyItem> keyItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    static void LoadKeyItemsData(std::string_view titleId, const TextAssetSource& source);
    static void Load(const std::string& text);

    // Finds a bare id and a title-prefixed node name alike.
    static const KeyItem* GetKeyItemFromId(std::string_view id);
};

class ObjectItems {
public:
    static constexpr std::string_view kAssetName = "objects";
    static inline std::vector<ObjectItem> objectItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    static void LoadObjectItemsData(std::string_view titleId, const TextAssetSource& source);
    static void Load(const std::string& text);

    static const ObjectItem* GetObjectItemAtIndex(int index);
    static int GetObjectItemIndexFromId(std::string_view id);
    // Finds a bare id and a title-prefixed node name alike.
    static const ObjectItem* GetObjectItemFromId(std::string_view id);
};

class GimmickItems {
public:
    static constexpr std::string_view kAssetName = "gimmicks";
    static inline std::vector<GimmickItem> gimmickItems;
    // Counts the loads, so readers that derive from the rows know when to derive again.
    static inline unsigned generation = 0;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    static void LoadGimmickItemsData(std::string_view titleId, const TextAssetSource& source);
    static void Load(const std::string& text);

    static const GimmickItem* GetGimmickItemAtIndex(int index);
    static int GetGimmickItemIndexFromId(std::string_view id);
    static const GimmickItem* GetGimmickItemFromId(std::string_view id);
};

class HintItems {
public:
    static constexpr std::string_view kAssetName = "hints";
    static inline std::vector<HintItem> hintItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    static void LoadHintItemsData(std::string_view titleId, const TextAssetSource& source);
    // Every loaded row starts locked (both unlock flags false).
    static void Load(const std::string& text);

    static const HintItem* GetHintItemAtIndex(int index);
    static int GetHintItemIndexFromId(std::string_view id);
    static const HintItem* GetHintItemFromId(std::string_view id);
};

class SpareItems {
public:
    static constexpr std::string_view kAssetName = "spares";
    static inline std::vector<SpareItem> spareItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    static void LoadSpareItemsData(std::string_view titleId, const TextAssetSource& source);
    static void Load(const std::string& text);

    static const SpareItem* GetSpareItemAtIndex(int index);
    static int GetSpareItemIndexFromId(std::string_view id);
    static const SpareItem* GetSpareItemFromId(std::string_view id);
};

class StoryItems {
public:
    static constexpr std::string_view kAssetName = "stories";
    static constexpr std::string_view kTutorialAssetName = "Text/tutorial";
    static constexpr std::string_view kTutorialStoryId = "tutorial001";
    static constexpr std::string_view kFirstStoryId = "story001";
    static inline std::vector<StoryItem> storyItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    // Reads "stories", then appends the rows of "Text/tutorial". The caller releases unused
    // assets afterwards.
    static void LoadStoryItemsData(std::string_view titleId, const TextAssetSource& source);
    // Replaces the list by the rows of the stories text followed by those of the tutorial text.
    static void Load(const std::string& storiesText, const std::string& tutorialText = {});

    static const StoryItem* GetStoryItemAtIndex(int index);
    static int GetStoryItemIndexFromId(std::string_view id);
    static const StoryItem* GetStoryItemFromId(std::string_view id);

    // The pages of a story: a new page wherever the page number changes from the row before.
    // With needTutorial set (the home scene's first-play flag), "story001" is followed by the
    // pages of "tutorial001". Returns a new list owned by the caller.
    // With english set every line is the row's storyDescriptionEN (the Japanese line where a row
    // has no English one).
    static std::vector<ScenarioList> GetStoryListFromId(std::string_view storyId, bool needTutorial,
                                                        bool english = false);
};

// The English forms of the program's fixed Japanese lines (asset "texts": textJP, textEN). The
// Japanese lines stay as they are in the code, in saves and in the log; a line is turned into
// English where it is shown, by looking the whole Japanese line up here.
class TextItems {
public:
    static constexpr std::string_view kAssetName = "texts";
    static inline std::vector<TextItem> textItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    // Replaces the list by the rows of text; malformed rows are logged and skipped. A row whose
    // Japanese line was given before is skipped with a log line (the first row counts).
    static void Load(const std::string& text);

    // The English form of a fixed Japanese line, or nullptr when the table has none (or only an
    // empty one).
    static const std::string* EnglishFor(std::string_view japanese);
    // The line as a player of this language reads it: the English form when english is set and the
    // table has one, the line itself otherwise (texts that are English already, table texts).
    static const std::string& ForPlayer(const std::string& line, bool english);
};

// The story's items ("storyitems": itemId, takenFlag).
class StoryKeyItems {
public:
    static constexpr std::string_view kAssetName = "storyitems";
    static inline std::vector<StoryKeyItem> storyKeyItems;

    static void InitProcess(std::string_view titleId, const TextAssetSource& source);
    static void Load(const std::string& text);

    // The flag set when itemId is taken; null for the other items.
    static const std::string* TakenFlagOf(std::string_view itemId);
};

// Loads all twelve tables in the order of the game-scene start: stories, items, rooms,
// spares, gimmicks, objects, hints, texts, keyevents, roomrules, storyitems, touchrules. A missing asset
// leaves its table empty.
void LoadContentTables(const TextAssetSource& source);

// The text assets of the tables, all in the text package; the game cannot be played without any
// of them (the boot checks them like the packages).
inline constexpr std::string_view kContentTableNames[] = {
    StoryItems::kAssetName, KeyItems::kAssetName,     RoomItems::kAssetName,  SpareItems::kAssetName,
    GimmickItems::kAssetName, ObjectItems::kAssetName, HintItems::kAssetName, TextItems::kAssetName,
    KeyEventRows::kAssetName, RoomRules::kAssetName, StoryKeyItems::kAssetName, TouchRules::kAssetName,
};

}  // namespace kuroha
