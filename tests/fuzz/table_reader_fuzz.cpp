// Feeds arbitrary bytes to every content table loader and to the lookups that walk the
// loaded rows. Content errors must end as log lines, never as a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/content_tables.h"
#include "data/table_reader.h"
#include "platform/log.h"

namespace {

void ExerciseLookups(const std::string& id) {
    using namespace kuroha;
    (void)RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId(id));
    (void)KeyItems::GetKeyItemFromId(id);
    (void)ObjectItems::GetObjectItemAtIndex(ObjectItems::GetObjectItemIndexFromId(id));
    (void)ObjectItems::GetObjectItemFromId(id);
    (void)GimmickItems::GetGimmickItemFromId(id);
    (void)HintItems::GetHintItemAtIndex(HintItems::GetHintItemIndexFromId(id));
    (void)SpareItems::GetSpareItemFromId(id);
    (void)StoryItems::GetStoryItemAtIndex(StoryItems::GetStoryItemIndexFromId(id));
    (void)StoryItems::GetStoryListFromId(id, true);
    (void)StoryItems::GetStoryListFromId(StoryItems::kFirstStoryId, true);
    (void)key_events::FindRow(id);
    (void)StoryKeyItems::TakenFlagOf(id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    kuroha::RoomItems::Load(text);
    kuroha::KeyItems::Load(text);
    kuroha::ObjectItems::Load(text);
    kuroha::GimmickItems::Load(text);
    kuroha::HintItems::Load(text);
    kuroha::SpareItems::Load(text);
    // The same text as stories and as tutorial, so both walks of the page builder see rows.
    kuroha::StoryItems::Load(text, text);
    kuroha::KeyEventRows::Load(text);
    kuroha::RoomRules::Load(text);
    kuroha::StoryKeyItems::Load(text);
    // Every condition that parsed, asked under flags that follow the input.
    for (const kuroha::RoomRule& rule : kuroha::RoomRules::rules) {
        (void)rule.visibleWhen.Evaluate([&](const std::string& key) { return key.size() % 2 == text.size() % 2; });
    }

    // The first cell of the input, used as the id the lookups search for.
    const std::string id = text.substr(0, text.find_first_of("\t\n"));
    ExerciseLookups(id);
    ExerciseLookups(kuroha::RemoveTitlePrefix(id));
    for (std::string_view row : kuroha::TableReader::SplitRows(text)) {
        for (std::string_view cell : kuroha::TableReader::SplitCells(row)) {
            (void)kuroha::TableReader::ParseInt32(cell);
            (void)kuroha::TableReader::ParseIdList(cell);
            (void)kuroha::TableReader::QuoteCell(cell);
        }
    }
    return 0;
}
