/*
 * Checks the content files against each other and returns the first fault as a message, or nothing
 * when they fit. CheckCompleteness gathers table rows and view names into one Catalogue, then
 * walks the node trees of the templates, where events are checked and mark the items, close-ups
 * and puzzles they reach. The items table and the search for unopened views come later because
 * they rely on those marks. Several checks hold back while the table or the views they compare
 * with are absent from the input.
 */
#include "packer/completeness_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "data/key_event_table.h"
#include "data/touch_rule_table.h"
#include "data/table_reader.h"
#include "scene/code_items.h"
#include "scene/content_ids.h"
#include "scene/fixed_lines.h"

namespace kuroha::packer {
namespace {

using Names = std::set<std::string, std::less<>>;
using Json = nlohmann::json;

// Splits on line feeds and then on tabs, keeping empty cells so that column positions stay fixed:
// "a\t\tb\n" gives "a", "" and "b". An empty line still becomes a row with one empty cell, so a
// row's index matches its line in the file and cells[0] exists for every row returned.
std::vector<std::vector<std::string>> Rows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;  // the piece after the last line feed is never read
        std::vector<std::string> cells;
        std::string_view line = text.substr(start, end - start);
        std::size_t from = 0;
        while (true) {
            std::size_t tab = line.find('\t', from);
            cells.emplace_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        rows.push_back(std::move(cells));
        start = end + 1;
    }
    return rows;
}

// Empty pieces are dropped, so "a,,b," gives "a" and "b", and an empty cell gives an empty list.
// After a trailing comma, from equals the cell size, which substr still accepts. Blanks around an
// id are kept and become part of it.
std::vector<std::string> CommaList(const std::string& cell) {
    std::vector<std::string> ids;
    std::size_t from = 0;
    while (from <= cell.size() && !cell.empty()) {
        std::size_t comma = cell.find(',', from);
        std::string id = cell.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!id.empty()) ids.push_back(id);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return ids;
}

struct ItemRow {
    int row = 0;  // from 1
    std::string icon;
    std::vector<std::string> products;   // keySynthesisItemIdList
    std::vector<std::string> materials;  // keyMaterialItemIdList
};

// What the whole content holds, and what its spots reach.
// A row of a table that names other content, with its place for messages.
struct NamingRow {
    int row = 0;  // from 1
    std::vector<std::string> cells;
};

// The table pointers point into the caller's file list, which must outlive the catalogue. They are
// set while a usable row is read, so null means that the table was not given or had no such row.
// The sets compare with std::less<>, which allows look-ups by string_view without building a
// string.
struct Catalogue {
    const ContentFile* itemsTable = nullptr;
    const ContentFile* keyEventsTable = nullptr;
    const ContentFile* storyItemsTable = nullptr;
    const ContentFile* touchRulesTable = nullptr;
    std::vector<NamingRow> keyEventRows, storyItemRows, touchRuleRows;
    Names objectRows;
    const ContentFile* textsTable = nullptr;
    Names englishLines;  // the Japanese lines texts gives an English form
    std::map<std::string, ItemRow, std::less<>> items;
    std::map<std::string, bool, std::less<>> rooms;  // id -> sub room
    Names spareViews, gimmickViews, itemViews, gimmickRows;
    Names keyEvents, actionCodes;
    // Filled while templates are walked; CheckItemsTable adds to obtainable before it judges the
    // items. Membership says that something names the id, not that the player can really get
    // there.
    Names obtainable, openedSpares, openedGimmicks;
};

// A placeholder keeps an otherwise empty package non-empty; the game never asks for it.
bool IsPlaceholder(const ContentFile& file) { return file.assetName.rfind("placeholder_", 0) == 0; }

void ReadTables(const std::vector<ContentFile>& files, Catalogue& c) {
    for (const ContentFile& file : files) {
        if (file.folder != "tables") continue;
        const auto rows = Rows(file.text);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& cells = rows[i];
            // Rows with an empty first cell are left out, so no table set ever holds an empty id.
            // They still count in i, which keeps the reported row numbers equal to the lines of
            // the file.
            if (cells.empty() || cells[0].empty()) continue;
            // The size test guards the reads of columns 7 and 8 below; a shorter row adds no item.
            // If an id occurs twice, the later row replaces the earlier one.
            if (file.assetName == "items" && cells.size() >= 9) {
                c.itemsTable = &file;
                c.items[cells[0]] = {static_cast<int>(i + 1), cells[1], CommaList(cells[7]), CommaList(cells[8])};
            } else if (file.assetName == "rooms" && cells.size() >= 5) {
                // Only an exact "Y" marks a sub room; any other value makes it a main room.
                c.rooms[cells[0]] = cells[4] == "Y";
            } else if (file.assetName == "gimmicks") {
                c.gimmickRows.insert(cells[0]);
            } else if (file.assetName == "objects") {
                c.objectRows.insert(cells[0]);
            } else if (file.assetName == "keyevents") {
                c.keyEventsTable = &file;
                c.keyEventRows.push_back({static_cast<int>(i + 1), cells});
            } else if (file.assetName == "texts") {
                c.textsTable = &file;
                // A row counts only when its English cell is filled, so a line listed without a
                // translation is still reported as lacking one.
                if (cells.size() >= 2 && !cells[1].empty()) c.englishLines.insert(TableReader::DecodeLineBreaks(cells[0]));
            } else if (file.assetName == "storyitems") {
                c.storyItemsTable = &file;
                c.storyItemRows.push_back({static_cast<int>(i + 1), cells});
            } else if (file.assetName == "touchrules") {
                c.touchRulesTable = &file;
                c.touchRuleRows.push_back({static_cast<int>(i + 1), cells});
            }
        }
    }
}

// A missing field and one that is not a string both read as empty. An event without an id
// therefore fails the item and room look-ups instead of raising a JSON type error.
std::string Field(const Json& event, const char* name) {
    auto it = event.find(name);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The fault of one event, or nothing; marks what it reaches.
std::optional<std::string> CheckEvent(const Json& event, const ContentFile& file, Catalogue& c) {
    const std::string type = Field(event, "eventType");
    const std::string id = Field(event, "eventId");
    const std::string required = Field(event, "eventRequirementId");
    // Unlike the check of the same name in CheckRuleTables, this one has no exception for an
    // absent items table: with no items read, every item an event hands out is a fault.
    auto needItem = [&c](const std::string& item, const char* role) -> std::optional<std::string> {
        if (c.items.count(item)) return std::nullopt;
        return std::string(role) + " \"" + item + "\" is no item of the items table";
    };
    if (type == "GET_ITEM") {
        // The mark is set before the id is checked. That is harmless for an unknown id, because
        // the fault returned next ends the whole run.
        c.obtainable.insert(id);
        return needItem(id, "the item");
    }
    if (type == "MOVE_MAIN_ROOM" || type == "MOVE_SUB_ROOM") {
        const bool sub = type == "MOVE_SUB_ROOM";
        auto room = c.rooms.find(id);
        if (room == c.rooms.end()) return "the room \"" + id + "\" is no room of the rooms table";
        // Both kinds of room share one table, so an id can exist and still be wrong for the event.
        // A MOVE_SUB_ROOM to a room stored as false reports that it is a main room, not a sub
        // room.
        if (room->second != sub) return "\"" + id + "\" is a " + (sub ? "main room" : "sub room") + ", not a " + (sub ? "sub room" : "main room");
        return std::nullopt;
    }
    if (type == "LOOK_SPARE") {
        c.openedSpares.insert(id);
        // Close-ups are checked even when no close-up view exists at all, while puzzles below are
        // let through until the first puzzle view is there.
        if (c.spareViews.count(id)) return std::nullopt;
        return "the close-up \"" + id + "\" has no view (templates/spare/" + id + ".json)";
    }
    if (type == "LOOK_GIMMICK") {
        c.openedGimmicks.insert(id);
        // Until the first puzzle view is written, puzzle targets cannot be checked.
        if (c.gimmickViews.empty() || c.gimmickViews.count(id)) return std::nullopt;
        return "the puzzle \"" + id + "\" has no view (templates/gimmick/" + id + ".json)";
    }
    if (type == "KEY_EVENT") {
        if (c.keyEvents.count(id)) return std::nullopt;
        return "the key event \"" + id + "\" is none the game handles";
    }
    if (type == "OBJECT_ACTION") {
        if (c.actionCodes.count(id)) return std::nullopt;
        return "the action code \"" + id + "\" is none the game plays";
    }
    if (type == "ITEM_CHANGE_SELF") {
        // The result of the change counts as handed out, so an item that exists only as another
        // item's changed form passes the later check in CheckItemsTable.
        c.obtainable.insert(id);
        if (auto fault = needItem(id, "the item it changes into")) return fault;
        if (!required.empty()) return needItem(required, "the required item");
        return std::nullopt;
    }
    if (type == "ITEM_DISASSEMBLE") {
        // The event does not name what the item falls apart into; the view's own asset name is the
        // item id, and its row lists the materials. If the row of "a" lists "b,c", this event in
        // the view item/a marks "b" and "c" as obtainable. In any other folder there is no item to
        // look up, so nothing is marked.
        if (file.folder == "item") {
            auto self = c.items.find(file.assetName);
            if (self != c.items.end()) c.obtainable.insert(self->second.materials.begin(), self->second.materials.end());
        }
        if (!required.empty()) return needItem(required, "the required item");
    }
    // Event types not named above pass without a check, so a new type that refers to other content
    // needs its own branch here.
    return std::nullopt;
}

// Walks the tree depth first, a node's own events before its children, and stops at the first
// fault. The path joins the node names with slashes, as in "root/panel/button", so a message leads
// to the exact spot. Components or children that are missing or not arrays are passed over without
// a fault.
std::optional<std::string> CheckNode(const Json& node, const std::string& parentPath, const ContentFile& file, Catalogue& c) {
    if (!node.is_object()) return std::nullopt;
    const std::string name = Field(node, "name");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const Json& component : *components) {
            if (!component.is_object() || Field(component, "type") != "TouchEvent") continue;
            auto events = component.find("eventItemList");
            if (events == component.end() || !events->is_array()) continue;
            for (std::size_t i = 0; i < events->size(); ++i) {
                const Json& event = (*events)[i];
                if (!event.is_object()) continue;
                if (auto fault = CheckEvent(event, file, c)) {
                    // Events are counted from 1 in messages, so the entry at index 0 is shown as
                    // event 1.
                    return file.shownPath + ": " + path + ": event " + std::to_string(i + 1) + " (" + Field(event, "eventType") +
                           "): " + *fault;
                }
            }
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const Json& child : *children) {
            if (auto fault = CheckNode(child, path, file, c)) return fault;
        }
    }
    return std::nullopt;
}

// Must run after the templates are walked, since obtainable has to hold what their events hand out
// before an item can be called unreachable. Products of combinations and items given by code are
// added here first. A null known skips only the picture check.
std::optional<std::string> CheckItemsTable(Catalogue& c, const KnownNames* known) {
    if (!c.itemsTable) return std::nullopt;
    for (const auto& [id, row] : c.items) c.obtainable.insert(row.products.begin(), row.products.end());
    for (std::string_view given : code_items::ItemsGivenByCode()) c.obtainable.insert(std::string(given));
    // In row order, so the first fault is the first row's.
    std::vector<std::pair<int, std::string>> ordered;
    // The map is sorted by id, where "i10" comes before "i2". Pairs of row number and id sort by
    // row first, which restores the order of the table.
    for (const auto& [id, row] : c.items) ordered.emplace_back(row.row, id);
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [rowNumber, id] : ordered) {
        const ItemRow& row = c.items.find(id)->second;
        const std::string where = c.itemsTable->shownPath + ": row " + std::to_string(rowNumber) + " (" + id + "): ";
        // The table stores the icon without its prefix: "key" in the icon column needs the sprite
        // "kuroha_key" in the known names.
        if (known && !known->sprites.count("kuroha_" + row.icon)) {
            return where + "its list icon kuroha_" + row.icon + " is no picture the build ships";
        }
        for (const auto& list : {row.products, row.materials}) {
            for (const std::string& other : list) {
                if (!c.items.count(other)) return where + "\"" + other + "\" is no item of the items table";
            }
        }
        // Until the first item view is written, items cannot be checked for theirs; after that an
        // item without one would stop the game when it is first given.
        if (!c.itemViews.empty() && !c.itemViews.count(id)) {
            return where + "it has no view (templates/generated/item/" + id + ".json, from templates/item/make_item_views.py)";
        }
        // This comes last for a row, so a broken reference or a missing view is reported before an
        // item that nothing hands out.
        if (!c.obtainable.count(id)) {
            return where + "no spot, combination, take-apart, puzzle or key event hands this item out";
        }
    }
    return std::nullopt;
}

// The key-event ids whose handler runs their row of the keyevents table.
Names RowHandlers() {
    // The included list calls KUROHA_KEY_EVENT(suffix, kind) for its entries, and the kind is
    // pasted onto a macro name to pick what happens. With kind ROW and suffix 034 this becomes
    // ids.insert("ke" "034"), which is "ke034"; CODE and NONE expand to nothing. A new kind in
    // that list needs its own macro here, or this function will not compile.
    Names ids;
#define KUROHA_KEY_EVENT_ROW_ROW(suffix) ids.insert("ke" #suffix);
#define KUROHA_KEY_EVENT_ROW_CODE(suffix)
#define KUROHA_KEY_EVENT_ROW_NONE(suffix)
#define KUROHA_KEY_EVENT(suffix, kind) KUROHA_KEY_EVENT_ROW_##kind(suffix)
#include "data/key_event_names.h"
#undef KUROHA_KEY_EVENT_ROW_ROW
#undef KUROHA_KEY_EVENT_ROW_CODE
#undef KUROHA_KEY_EVENT_ROW_NONE
    return ids;
}

// Each keyevents row belongs to a key event the game runs as a row, and each of those has its row;
// the items and objects a row names are in their tables; so is every story item.
std::optional<std::string> CheckRuleTables(const Catalogue& c) {
    // An empty cell means that the row names no item, and without an items table there is nothing
    // to compare with, so both pass.
    const auto needItem = [&c](const std::string& where, const std::string& item, const char* column) -> std::optional<std::string> {
        if (item.empty() || !c.itemsTable || c.items.count(item)) return std::nullopt;
        return where + column + " \"" + item + "\" is no item of the items table";
    };
    if (c.keyEventsTable) {
        const Names handlers = RowHandlers();
        Names rows;
        for (const NamingRow& row : c.keyEventRows) {
            const std::string& id = row.cells[0];
            const std::string where = c.keyEventsTable->shownPath + ": row " + std::to_string(row.row) + " (" + id + "): ";
            // The id is noted before the column count is tested. A row that is too short is then
            // skipped for its cells but still counts as present in the search for handlers without
            // a row.
            rows.insert(id);
            if (!handlers.count(id)) return where + "no key event of the game runs a row (src/data/key_event_names.h)";
            if (row.cells.size() < key_events::kKeyEventColumns) continue;  // the table check tells
            if (auto fault = needItem(where, row.cells[1], "itemId")) return fault;
            if (auto fault = needItem(where, row.cells[16], "refusalWhenItem")) return fault;
            // A Japanese line without its English pair is looked up in texts, like the program's own.
            for (const auto& [jp, en] : {std::pair{7, 8}, std::pair{14, 15}, std::pair{17, 18}}) {
                // The pairs are column indexes, a Japanese line and its English: 7 with 8, 14 with
                // 15, 17 with 18. Only a line whose English cell is empty needs a row of texts,
                // and one without Japanese script needs none.
                const std::string& line = row.cells[static_cast<std::size_t>(jp)];
                if (!c.textsTable || line.empty() || !row.cells[static_cast<std::size_t>(en)].empty()) continue;
                if (HoldsJapaneseScript(line) && !c.englishLines.count(line)) {
                    return where + std::string(key_events::kKeyEventColumnNames[jp]) + " \"" + line +
                           "\" has no English: give " + std::string(key_events::kKeyEventColumnNames[en]) +
                           " or a row of texts.tsv";
                }
            }
            const std::string& object = row.cells[3];
            if (!object.empty() && !c.objectRows.empty() && !c.objectRows.count(object))
                return where + "objectId \"" + object + "\" is no object of the objects table";
        }
        // The other direction: the loop above finds rows without a handler, this one finds
        // handlers without a row. It runs only when the table was given, so leaving out keyevents
        // is no fault here.
        for (const std::string& id : handlers) {
            if (!rows.count(id)) return c.keyEventsTable->shownPath + ": the key event " + id + " runs its row, and the table has none";
        }
    }
    if (c.storyItemsTable) {
        for (const NamingRow& row : c.storyItemRows) {
            const std::string where = c.storyItemsTable->shownPath + ": row " + std::to_string(row.row) + " (" + row.cells[0] + "): ";
            if (auto fault = needItem(where, row.cells[0], "itemId")) return fault;
        }
    }
    return std::nullopt;
}

// A flag the story can set: a key event's own, one of a key event's further flags (its id and one
// capital letter: "ke034S", "ke019A"), a puzzle's (solved), a close-up's (shut behind the player) or
// a story item's taken flag.
bool IsKnownFlag(const std::string& flag, const Catalogue& c) {
    if (c.keyEvents.count(flag) || c.gimmickRows.count(flag) || c.spareViews.count(flag)) return true;
    const bool suffixed = flag.size() > 1 && flag.back() >= 'A' && flag.back() <= 'Z';
    // Exactly one letter is cut off and the rest must be a key event: "ke034S" is looked up as
    // "ke034". Puzzles, close-ups and story items get no such suffix and must match in full.
    if (suffixed && c.keyEvents.count(std::string_view(flag).substr(0, flag.size() - 1))) return true;
    for (const NamingRow& row : c.storyItemRows) {
        if (row.cells.size() >= 2 && row.cells[1] == flag) return true;
    }
    return false;
}

// The fault of the event a touch rule names ("*" is any), or nothing.
std::optional<std::string> CheckRuleEvent(const std::string& type, const std::string& id, const Catalogue& c) {
    if (id == "*") return std::nullopt;
    // Close-ups, puzzles and items are compared only when their views or table were given. Key
    // events need no such guard, because CheckCompleteness fills that set from the program's own
    // list when the input brings none. Other event types pass unchecked.
    if (type == "LOOK_SPARE" && !c.spareViews.empty() && !c.spareViews.count(id)) return "eventId \"" + id + "\" is no close-up view";
    if (type == "LOOK_GIMMICK" && !c.gimmickRows.empty() && !c.gimmickRows.count(id)) return "eventId \"" + id + "\" is no puzzle of the gimmicks table";
    if (type == "KEY_EVENT" && !c.keyEvents.count(id)) return "eventId \"" + id + "\" is none the game handles";
    if (type == "GET_ITEM" && c.itemsTable && !c.items.count(id)) return "eventId \"" + id + "\" is no item of the items table";
    return std::nullopt;
}

// Each touch rule names a room of the rooms table, an event that exists, flags the story sets and
// an item of the items table; its refusal line has its English in texts.
std::optional<std::string> CheckTouchRules(const Catalogue& c) {
    if (!c.touchRulesTable) return std::nullopt;
    for (const NamingRow& row : c.touchRuleRows) {
        if (row.cells.size() < TouchRules::kColumns) continue;  // the table check tells
        const std::vector<std::string>& cells = row.cells;
        const std::string where = c.touchRulesTable->shownPath + ": row " + std::to_string(row.row) + " (" + cells[0] + "): ";
        if (!c.rooms.empty() && !c.rooms.count(cells[0])) return where + "roomId \"" + cells[0] + "\" is no room of the rooms table";
        if (auto fault = CheckRuleEvent(cells[1], cells[2], c)) return where + *fault;
        // The cell may list several flags separated by commas, and each must be known. An empty
        // cell gives an empty list, so a rule without required flags passes.
        for (const std::string& flag : CommaList(cells[3])) {
            if (!IsKnownFlag(flag, c)) return where + "requiredFlags \"" + flag + "\" is no flag the story sets";
        }
        const std::string& refusal = cells[4];
        if (c.textsTable && refusal != TouchRules::kSilent && HoldsJapaneseScript(refusal) && !c.englishLines.count(refusal))
            return where + "refusal \"" + refusal + "\" has no English: give it a row of texts.tsv";
        if (!cells[5].empty() && c.itemsTable && !c.items.count(cells[5]))
            return where + "passedWith \"" + cells[5] + "\" is no item of the items table";
    }
    return std::nullopt;
}

// Looks for views that no event opens, so it must run after all templates have been walked.
// Placeholders are skipped because they are never opened. Item views are not covered here;
// CheckItemsTable judges the items themselves.
std::optional<std::string> CheckOpened(const std::vector<ContentFile>& files, const Catalogue& c) {
    for (const ContentFile& file : files) {
        if (IsPlaceholder(file)) continue;
        if (file.folder == "spare" && !c.openedSpares.count(file.assetName)) {
            return file.shownPath + ": " + file.assetName + ": no spot opens this close-up (LOOK_SPARE)";
        }
        if (file.folder == "gimmick" && !c.openedGimmicks.count(file.assetName)) {
            return file.shownPath + ": " + file.assetName + ": no spot opens this puzzle (LOOK_GIMMICK)";
        }
    }
    return std::nullopt;
}

}  // namespace

// A table is recognised by its extension alone, wherever it lies; any other file takes the name of
// its direct parent folder. So "templates/generated/item/a.json" gives "item", and a bare "a.json"
// gives an empty name.
std::string ContentFolderOf(const std::string& path) {
    const std::filesystem::path p(path);
    if (p.extension() == ".tsv") return "tables";
    return p.parent_path().filename().string();
}

std::optional<std::string> CheckCompleteness(const CompletenessInput& input) {
    Catalogue c;
    for (const std::string& id : input.keyEvents) c.keyEvents.insert(id);
    // An empty list in the input stands for the ids built into the program, not for having none. A
    // caller that passes its own list replaces the built-in one completely.
    if (input.keyEvents.empty()) {
        for (std::string_view id : KeyEventIds()) c.keyEvents.insert(std::string(id));
    }
    for (const std::string& code : input.actionCodes) c.actionCodes.insert(code);
    if (input.actionCodes.empty()) {
        for (std::string_view code : ObjectActionCodes()) c.actionCodes.insert(std::string(code));
    }
    ReadTables(input.files, c);
    // All view names are gathered before any template is walked, since an event may open a view
    // that comes later in the file list. Placeholders stay out, so they do not switch on the
    // checks that wait for a first view.
    for (const ContentFile& file : input.files) {
        if (IsPlaceholder(file)) continue;
        if (file.folder == "spare") c.spareViews.insert(file.assetName);
        if (file.folder == "gimmick") c.gimmickViews.insert(file.assetName);
        if (file.folder == "item") c.itemViews.insert(file.assetName);
    }
    for (const ContentFile& file : input.files) {
        if (file.folder == "tables" || IsPlaceholder(file)) continue;
        // The last argument turns exceptions off, so broken JSON comes back as a discarded value
        // and can be reported with the file's path.
        const Json tree = Json::parse(file.text, nullptr, false);
        if (tree.is_discarded()) return file.shownPath + ": not readable JSON";
        if (auto fault = CheckNode(tree, "", file, c)) return fault;
    }
    if (auto fault = CheckItemsTable(c, input.known)) return fault;
    if (auto fault = CheckRuleTables(c)) return fault;
    if (auto fault = CheckTouchRules(c)) return fault;
    return CheckOpened(input.files, c);
}

}  // namespace kuroha::packer
