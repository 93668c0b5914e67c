/*
 * Turns the game's text assets into static lists of records and answers lookups on them. For the
 * tables defined here, InitProcess empties the list, gets the asset's text through the given
 * source and passes it to Load, which has AppendRows run a Read function on the cells of a row. A
 * Read function either appends one record and returns nothing, or returns the reason the row is
 * refused and leaves the list as it was. Lookups are linear scans through the shared helpers
 * AtIndex, IndexFromId and FromId. The lists have no lock, so a load must not overlap a lookup on
 * another thread.
 */
#include "data/content_tables.h"

#include <string>

#include "data/table_reader.h"
#include "platform/log.h"

namespace kuroha {
namespace {

using Cells = std::vector<std::string_view>;

// The text of one asset; a missing asset reads as an empty table.
std::string FetchText(const TextAssetSource& source, std::string_view assetName) {
    // An empty std::function counts as a missing asset; calling it untested would throw
    // std::bad_function_call.
    std::optional<std::string> text = source ? source(assetName) : std::nullopt;
    if (!text) {
        engine::Log::Info("ContentTables: [" + std::string(assetName) +
                          "] text asset missing; table left empty");
        return {};
    }
    return std::move(*text);
}

// With three rows, indexes 0 to 2 give a record, while -1 and 3 give null. The result points into
// the vector's own storage, so appending to the list can invalidate it too.
template <typename Record>
const Record* AtIndex(const std::vector<Record>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

// Index 0 means either a match in the first row or no match at all, so a caller that must tell
// them apart needs FromId. An empty list also gives 0, which AtIndex then turns into null. idField
// picks the member to compare, so one template serves all record types.
template <typename Record>
int IndexFromId(const std::vector<Record>& list, std::string Record::*idField, std::string_view id) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].*idField == id) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The comparison is exact and case-sensitive, and the first of several rows with the same id wins.
template <typename Record>
const Record* FromId(const std::vector<Record>& list, std::string Record::*idField, std::string_view id) {
    for (const Record& record : list) {
        if (record.*idField == id) {
            return &record;
        }
    }
    return nullptr;
}

// The cells are indexed without a size check, here and in the other Read functions; the column
// count that Load gives to AppendRows must cover the highest index used.
std::optional<std::string> ReadRoom(const Cells& cells, std::vector<RoomItem>& list) {
    RoomItem room;
    room.roomId = cells[0];
    room.leftRoomId = cells[1];
    room.backRoomId = cells[2];
    room.rightRoomId = cells[3];
    room.subRoomFlag = TableReader::ParseFlag(cells[4]);
    room.roomNameJP = cells[5];
    room.roomNameEN = cells[6];
    list.push_back(std::move(room));
    return std::nullopt;
}

std::optional<std::string> ReadKey(const Cells& cells, std::vector<KeyItem>& list) {
    // Parsed before the record is built, so a bad number leaves nothing half-filled in the list.
    const std::optional<int32_t> count = TableReader::ParseInt32(cells[6]);
    if (!count) {
        return "keyCount " + TableReader::QuoteCell(cells[6]) + " is not a 32-bit number";
    }
    KeyItem key;
    key.keyId = cells[0];
    key.keyIconFileName = cells[1];
    key.keyNameJP = cells[2];
    key.keyNameEN = cells[3];
    key.keyDescriptionJP = cells[4];
    key.keyDescriptionEN = cells[5];
    key.keyCount = *count;
    key.keySynthesisItemIdList = TableReader::ParseIdList(cells[7]);
    key.keyMaterialItemIdList = TableReader::ParseIdList(cells[8]);
    list.push_back(std::move(key));
    return std::nullopt;
}

std::optional<std::string> ReadObject(const Cells& cells, std::vector<ObjectItem>& list) {
    // The explicit std::string is required because a string_view does not convert implicitly. It
    // also makes copies that outlive the asset text the cells point into.
    list.push_back(ObjectItem{std::string(cells[0]), std::string(cells[1]), std::string(cells[2]),
                              std::string(cells[3])});
    return std::nullopt;
}

std::optional<std::string> ReadGimmick(const Cells& cells, std::vector<GimmickItem>& list) {
    // Only the first five cells are required. A row of five leaves the last two fields empty, and
    // a row of six fills just the first of them.
    list.push_back(GimmickItem{std::string(cells[0]), std::string(cells[1]), std::string(cells[2]),
                               std::string(cells[3]), std::string(cells[4]),
                               cells.size() > 5 ? std::string(cells[5]) : std::string(),
                               cells.size() > 6 ? std::string(cells[6]) : std::string()});
    return std::nullopt;
}

std::optional<std::string> ReadHint(const Cells& cells, std::vector<HintItem>& list) {
    HintItem hint;
    hint.hintId = cells[0];
    hint.hintTitleJP = cells[1];
    hint.hintTitleEN = cells[2];
    hint.hintDescriptionJP = cells[3];
    hint.hintDescriptionEN = cells[4];
    hint.hintAnswerDescriptionJP = cells[5];
    hint.hintAnswerDescriptionEN = cells[6];
    // These two flags have no column in the table. Loading again therefore discards unlocks that
    // were set on the previous rows.
    hint.unlockHint = false;
    hint.unlockAnswer = false;
    list.push_back(std::move(hint));
    return std::nullopt;
}

std::optional<std::string> ReadSpare(const Cells& cells, std::vector<SpareItem>& list) {
    list.push_back(SpareItem{std::string(cells[0]), std::string(cells[1]), std::string(cells[2])});
    return std::nullopt;
}

std::optional<std::string> ReadStory(const Cells& cells, std::vector<StoryItem>& list) {
    // Zero and negative pages are accepted; page 0 has a special effect in AppendStoryPages.
    const std::optional<int32_t> page = TableReader::ParseInt32(cells[1]);
    if (!page) {
        return "storyPage " + TableReader::QuoteCell(cells[1]) + " is not a 32-bit number";
    }
    list.push_back(StoryItem{std::string(cells[0]), *page, std::string(cells[2]), std::string(cells[3])});
    return std::nullopt;
}

std::optional<std::string> ReadText(const Cells& cells, std::vector<TextItem>& list) {
    // Decoded before the duplicate test, so that the test and later lookups compare the same form
    // of the line. The error text quotes the raw cell instead, as it stands in the asset.
    std::string japanese = TableReader::DecodeLineBreaks(cells[0]);
    if (FromId(list, &TextItem::textJP, japanese)) {
        return "the line " + TableReader::QuoteCell(cells[0]) + " is given again";
    }
    list.push_back(TextItem{std::move(japanese), TableReader::DecodeLineBreaks(cells[1])});
    return std::nullopt;
}

// Appends the rows of text to list with readRow; columnCount is how many cells a row needs.
template <typename Record, typename ReadRecord>
void AppendRows(std::string_view tableName, std::string_view text, size_t columnCount,
                std::vector<Record>& list, ReadRecord readRecord) {
    // The lambda adds the target list to what the reader receives, so ReadRows needs to know
    // nothing of record types. It holds references that are valid only during this call.
    TableReader::ReadRows(tableName, text, columnCount,
                          [&list, &readRecord](const Cells& cells) { return readRecord(cells, list); });
}

// Adds the pages of one story's rows to pages. current is the page lines go to, kept across
// calls so the tutorial can continue the story's last page when its first row has page 0.
void AppendStoryPages(const std::vector<StoryItem>& rows, std::string_view storyId, bool english,
                      std::vector<ScenarioList>& pages, std::optional<size_t>& current) {
    // Restarts at 0 for each call, so leading rows with page 0 open no page. Pages 1, 1, 2 give
    // two pages with two lines and one line; pages 1, 2, 1 give three, since a number that returns
    // is not merged with its earlier page.
    int32_t pageMark = 0;
    for (const StoryItem& row : rows) {
        // Skipped rows leave pageMark alone, so rows of another story in between do not split a
        // page.
        if (row.storyId != storyId) {
            continue;
        }
        if (row.storyPage != pageMark) {
            pages.emplace_back();
            // Kept as an index because emplace_back may move the pages and would leave a pointer
            // dangling.
            current = pages.size() - 1;
        }
        // Without a current page, which happens when the first story starts with page 0, the line
        // is not added.
        if (current) {
            const bool hasEnglish = english && !row.storyDescriptionEN.empty();
            pages[*current].List.push_back(hasEnglish ? row.storyDescriptionEN : row.storyDescriptionJP);
        }
        pageMark = row.storyPage;
    }
}

}  // namespace

// Text is removed anywhere in the id, not just at its start: "door_kuroha_a" becomes "door_a". The
// result is not searched again, so "kukuroha_roha_x" becomes "kuroha_x".
std::string RemoveTitlePrefix(std::string_view id) {
    std::string result;
    result.reserve(id.size());
    size_t start = 0;
    while (true) {
        const size_t found = id.find(kTablesTitlePrefix, start);
        if (found == std::string_view::npos) {
            // When the id ends in the prefix, start equals id.size(); substr allows that position
            // and gives an empty piece.
            result.append(id.substr(start));
            return result;
        }
        result.append(id.substr(start, found - start));
        start = found + kTablesTitlePrefix.size();
    }
}

// ---- rooms

void RoomItems::InitProcess(std::string_view titleId, const TextAssetSource& source) {
    // Emptied before the source is called, so if the source throws, no rows of the previous load
    // remain.
    roomItems = {};
    LoadRoomItemsData(titleId, source);
}

// The title id is ignored: the asset name alone decides what is read.
void RoomItems::LoadRoomItemsData(std::string_view, const TextAssetSource& source) {
    Load(FetchText(source, kAssetName));
}

void RoomItems::Load(const std::string& text) {
    roomItems.clear();
    // The 7 matches cells[0] to cells[6] in ReadRoom; change the two together.
    AppendRows(kAssetName, text, 7, roomItems, ReadRoom);
}

const RoomItem* RoomItems::GetRoomItemAtIndex(int index) {
    return AtIndex(roomItems, index);
}

int RoomItems::GetRoomItemIndexFromId(std::string_view id) {
    return IndexFromId(roomItems, &RoomItem::roomId, id);
}

// ---- items

void KeyItems::InitProcess(std::string_view titleId, const TextAssetSource& source) {
    keyItems = {};
    LoadKeyItemsData(titleId, source);
}

void KeyItems::LoadKeyItemsData(std::string_view, const TextAssetSource& source) {
    Load(FetchText(source, kAssetName));
}

void KeyItems::Load(const std::string& text) {
    keyItems.clear();
    AppendRows(kAssetName, text, 9, keyItems, ReadKey);
}

// The prefix is stripped from the argument only, so a row whose own id contains it cannot be found
// here. The stripped string is a temporary, but the returned pointer refers to the list and not to
// it.
const KeyItem* KeyItems::GetKeyItemFromId(std::string_view id) {
    return FromId(keyItems, &KeyItem::keyId, RemoveTitlePrefix(id));
}

// ---- objects

void ObjectItems::InitProcess(std::string_view titleId, const TextAssetSource& source) {
    objectItems = {};
    LoadObjectItemsData(titleId, source);
}

void ObjectItems::LoadObjectItemsData(std::string_view, const TextAssetSource& source) {
    Load(FetchText(source, kAssetName));
}

void ObjectItems::Load(const std::string& text) {
    objectItems.clear();
    AppendRows(kAssetName, text, 4, objectItems, ReadObject);
}

const ObjectItem* ObjectItems::GetObjectItemAtIndex(int index) {
    return AtIndex(objectItems, index);
}

// The id is compared as given, unlike in GetObjectItemFromId: for a row "door", "kuroha_door"
// finds the record there but gives index 0 here.
int ObjectItems::GetObjectItemIndexFromId(std::string_view id) {
    return IndexFromId(objectItems, &ObjectItem::objectId, id);
}

const ObjectItem* ObjectItems::GetObjectItemFromId(std::string_view id) {
    return FromId(objectItems, &ObjectItem::objectId, RemoveTitlePrefix(id));
}

// ---- gimmicks

void GimmickItems::InitProcess(std::string_view titleId, const TextAssetSource& source) {
    gimmickItems = {};
    LoadGimmickItemsData(titleId, source);
}

void GimmickItems::LoadGimmickItemsData(std::string_view, const TextAssetSource& source) {
    Load(FetchText(source, kAssetName));
}

void GimmickItems::Load(const std::string& text) {
    gimmickItems.clear();
    AppendRows(kAssetName, text, 5, gimmickItems, ReadGimmick);
    // Raised after the rows are in place, and also when the text was empty. Readers should test
    // for a different number, not a larger one, because an unsigned counter wraps.
    ++generation;
}

const GimmickItem* GimmickItems::GetGimmickItemAtIndex(int index) {
    return AtIndex(gimmickItems, index);
}

int GimmickItems::GetGimmickItemIndexFromId(std::string_view id) {
    return IndexFromId(gimmickItems, &GimmickItem::gimmickId, id);
}

const GimmickItem* GimmickItems::GetGimmickItemFromId(std::string_view id) {
    return FromId(gimmickItems, &GimmickItem::gimmickId, id);
}

// ---- hints

void HintItems::InitProcess(std::string_view titleId, const TextAssetSource& source) {
    hintItems = {};
    LoadHintItemsData(titleId, source);
}

void HintItems::LoadHintItemsData(std::string_view, const TextAssetSource& source) {
    Load(FetchText(source, kAssetName));
}

void HintItems::Load(const std::string& text) {
    hintItems.clear();
    AppendRows(kAssetName, text, 7, hintItems, ReadHint);
}

const HintItem* HintItems::GetHintItemAtIndex(int index) {
    return AtIndex(hintItems, index);
}

int HintItems::GetHintItemIndexFromId(std::string_view id) {
    return IndexFromId(hintItems, &HintItem::hintId, id);
}

const HintItem* HintItems::GetHintItemFromId(std::string_view id) {
    return FromId(hintItems, &HintItem::hintId, id);
}

// ---- spares

void SpareItems::InitProcess(std::string_view titleId, const TextAssetSource& source) {
    spareItems = {};
    LoadSpareItemsData(titleId, source);
}

void SpareItems::LoadSpareItemsData(std::string_view, const TextAssetSource& source) {
    Load(FetchText(source, kAssetName));
}

void SpareItems::Load(const std::string& text) {
    spareItems.clear();
    AppendRows(kAssetName, text, 3, spareItems, ReadSpare);
}

const SpareItem* SpareItems::GetSpareItemAtIndex(int index) {
    return AtIndex(spareItems, index);
}

int SpareItems::GetSpareItemIndexFromId(std::string_view id) {
    return IndexFromId(spareItems, &SpareItem::spareId, id);
}

const SpareItem* SpareItems::GetSpareItemFromId(std::string_view id) {
    return FromId(spareItems, &SpareItem::spareId, id);
}

// ---- stories

void StoryItems::InitProcess(std::string_view titleId, const TextAssetSource& source) {
    storyItems = {};
    LoadStoryItemsData(titleId, source);
}

void StoryItems::LoadStoryItemsData(std::string_view, const TextAssetSource& source) {
    // Fetched into a local first because C++ leaves the evaluation order of arguments open; two
    // fetches inside the call could reach the source in either order.
    const std::string stories = FetchText(source, kAssetName);
    Load(stories, FetchText(source, kTutorialAssetName));
}

void StoryItems::Load(const std::string& storiesText, const std::string& tutorialText) {
    storyItems.clear();
    AppendRows(kAssetName, storiesText, 4, storyItems, ReadStory);
    // Tutorial rows share the list, so their indexes start after the last story row.
    AppendRows(kTutorialAssetName, tutorialText, 4, storyItems, ReadStory);
}

const StoryItem* StoryItems::GetStoryItemAtIndex(int index) {
    return AtIndex(storyItems, index);
}

int StoryItems::GetStoryItemIndexFromId(std::string_view id) {
    return IndexFromId(storyItems, &StoryItem::storyId, id);
}

// A story usually spans several rows with the same id; this gives just the first, and
// GetStoryListFromId gathers them all.
const StoryItem* StoryItems::GetStoryItemFromId(std::string_view id) {
    return FromId(storyItems, &StoryItem::storyId, id);
}

std::vector<ScenarioList> StoryItems::GetStoryListFromId(std::string_view storyId, bool needTutorial,
                                                         bool english) {
    std::vector<ScenarioList> pages;
    // Shared by both calls below. If story001 has pages 1, 1, 2 and tutorial001 has 0, 1, the
    // tutorial's first line joins the story's second page and its next line opens a third, giving
    // pages of 2, 2 and 1 lines. An unknown id gives an empty list.
    std::optional<size_t> current;
    AppendStoryPages(storyItems, storyId, english, pages, current);
    if (needTutorial && storyId == kFirstStoryId) {
        AppendStoryPages(storyItems, kTutorialStoryId, english, pages, current);
    }
    return pages;
}

// ---- texts

void TextItems::InitProcess(std::string_view, const TextAssetSource& source) {
    textItems = {};
    Load(FetchText(source, kAssetName));
}

void TextItems::Load(const std::string& text) {
    textItems.clear();
    AppendRows(kAssetName, text, 2, textItems, ReadText);
}

const std::string* TextItems::EnglishFor(std::string_view japanese) {
    const TextItem* row = FromId(textItems, &TextItem::textJP, japanese);
    // An empty translation counts as none, so a non-null result has text to show.
    return row && !row->textEN.empty() ? &row->textEN : nullptr;
}

// Returns a reference to either the table's string or line itself, so line must outlive the
// result: binding the result of a call with a temporary string would leave it dangling. A
// reference into the table ends with the next load.
const std::string& TextItems::ForPlayer(const std::string& line, bool english) {
    const std::string* found = english ? EnglishFor(line) : nullptr;
    return found ? *found : line;
}

// ---- story items

void StoryKeyItems::InitProcess(std::string_view, const TextAssetSource& source) {
    storyKeyItems = {};
    Load(FetchText(source, kAssetName));
}

void StoryKeyItems::Load(const std::string& text) {
    storyKeyItems.clear();
    AppendRows(kAssetName, text, 2, storyKeyItems, [](const Cells& cells, std::vector<StoryKeyItem>& list) {
        // Refusing an empty flag means that TakenFlagOf never points to an empty string. Both
        // returns spell out the optional type because a lambda's deduced return type must be the
        // same in each.
        if (cells[1].empty()) return std::optional<std::string>("takenFlag is empty");
        list.push_back({std::string(cells[0]), std::string(cells[1])});
        return std::optional<std::string>();
    });
}

const std::string* StoryKeyItems::TakenFlagOf(std::string_view itemId) {
    const StoryKeyItem* row = FromId(storyKeyItems, &StoryKeyItem::itemId, itemId);
    return row ? &row->takenFlag : nullptr;
}

// The tables load one after another. If the source throws, the exception leaves this function with
// earlier tables already replaced and later ones not yet touched.
void LoadContentTables(const TextAssetSource& source) {
    constexpr std::string_view kTitleId = "kuroha";
    StoryItems::InitProcess(kTitleId, source);
    KeyItems::InitProcess(kTitleId, source);
    RoomItems::InitProcess(kTitleId, source);
    SpareItems::InitProcess(kTitleId, source);
    GimmickItems::InitProcess(kTitleId, source);
    ObjectItems::InitProcess(kTitleId, source);
    HintItems::InitProcess(kTitleId, source);
    TextItems::InitProcess(kTitleId, source);
    KeyEventRows::InitProcess(kTitleId, source);
    RoomRules::InitProcess(kTitleId, source);
    StoryKeyItems::InitProcess(kTitleId, source);
    TouchRules::InitProcess(kTitleId, source);
}

}  // namespace kuroha
