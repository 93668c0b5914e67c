// The content completeness check: a small complete content, each fault made into it once and named
// with its file and spot; and the shipped content read whole passes.
#include "packer/completeness_check.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/file_io.h"

namespace kuroha::packer {
namespace {

// One spot per line of events, as a room, close-up, item or puzzle view holds it.
std::string View(const std::string& name, const std::string& events) {
    // The events text goes into the list as it is, so several events have to be joined by commas,
    // and an empty text gives a spot without events. The nesting sets the spot's path in the
    // faults: for bg_a it is bg_a/EventArea/Event1.
    return R"({"name": ")" + name + R"(", "children": [{"name": "EventArea", "children": [{"name": "Event1",
        "components": [{"type": "TouchEvent", "eventItemList": [)" + events + "]}]}]}]}";
}

std::string Event(const std::string& type, const std::string& id, const std::string& extra = "") {
    // The cases below match on this exact spacing, such as "GET_ITEM", "eventId": "item002", so a
    // change here has to be made there too.
    return R"({"eventType": ")" + type + R"(", "eventId": ")" + id + "\"" + extra + "}";
}

// Two rooms, three items (the third made from the first two), a close-up and a puzzle view.
std::vector<ContentFile> CompleteContent() {
    // The cells between the icon and the product, with the tabs around them. The product and the
    // parts follow: item001 ends in item003 and an empty cell, while item003 has an empty product
    // and the parts item001,item002.
    const std::string item = "\tja\ten\tdja\tden\t1\t";
    // Every reference closes here: the room opens spare001, which opens gimmick001, which leads
    // back to the room. item001 comes from the room, item002 from the close-up and item003 from
    // combining them, so each item has a source. The placeholder is opened by no spot and still
    // counts as no fault.
    return {
        {"tables/rooms.tsv", "tables", "rooms", "bg_a\t\t\t\t\tA\tA\nbg_aa\t\tbg_a\t\tY\tAA\tAA\n"},
        {"tables/items.tsv", "tables", "items",
         "item001\titem001a" + item + "item003\t\nitem002\titem002a" + item + "item003\t\nitem003\titem003a" + item +
             "\titem001,item002\n"},
        {"tables/gimmicks.tsv", "tables", "gimmicks", "gimmick001\tja\ten\tja\ten\n"},
        {"room/bg_a.json", "room", "bg_a",
         View("bg_a", Event("GET_ITEM", "item001") + "," + Event("LOOK_SPARE", "spare001") + "," +
                          Event("MOVE_SUB_ROOM", "bg_aa") + "," + Event("KEY_EVENT", "ke001") + "," +
                          Event("OBJECT_ACTION", "ac001"))},
        {"spare/spare001.json", "spare", "spare001",
         View("spare001", Event("GET_ITEM", "item002") + "," + Event("LOOK_GIMMICK", "gimmick001"))},
        {"gimmick/gimmick001.json", "gimmick", "gimmick001", View("gimmick001", Event("MOVE_MAIN_ROOM", "bg_a"))},
        {"gimmick/placeholder_gimmick.json", "gimmick", "placeholder_gimmick", R"({"name": "placeholder_gimmick"})"},
    };
}

class CompletenessCheck : public ::testing::Test {
protected:
    std::optional<std::string> Check(std::vector<ContentFile> files) {
        CompletenessInput input;
        input.files = std::move(files);
        input.known = &m_known;
        input.keyEvents = {"ke001"};
        input.actionCodes = {"ac001"};
        return CheckCompleteness(input);
    }
    // The check puts kuroha_ before the icon cell, so item001a in the table has to be known as
    // kuroha_item001a.
    KnownNames m_known{{"kuroha_item001a", "kuroha_item002a", "kuroha_item003a"}, {}};
};

// Gives a reference into the vector, so an edit changes the content in place; a later push_back
// may move the files and leave the reference dangling. An unknown name gives the first file, where
// Replace then fails unless the text happens to stand there.
ContentFile& FileNamed(std::vector<ContentFile>& files, const std::string& assetName) {
    for (ContentFile& file : files) {
        if (file.assetName == assetName) return file;
    }
    return files.front();
}

// Changes only the first occurrence. On a missing text the assertion fails the test but leaves
// only this function, so the caller goes on with unchanged content.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST_F(CompletenessCheck, EachFaultIsNamedWithItsFileAndSpot) {
    EXPECT_EQ(Check(CompleteContent()), std::nullopt);
    struct Case {
        const char* name;
        const char* asset;  // the file changed
        const char* from;
        const char* to;
        const char* fault;
    };
    // Events and rows count from 1 in file order: in bg_a the key event is the fourth event, hence
    // event 4. A change can cause two faults, and the expected one shows which comes first: naming
    // spare009 also leaves spare001 without an opener, yet the spot's fault is reported.
    const Case kCases[] = {
        {"a missing item", "bg_a", "\"item001\"", "\"item099\"",
         "room/bg_a.json: bg_a/EventArea/Event1: event 1 (GET_ITEM): the item \"item099\" is no item of the items table"},
        {"a missing close-up", "bg_a", "\"spare001\"", "\"spare009\"",
         "room/bg_a.json: bg_a/EventArea/Event1: event 2 (LOOK_SPARE): the close-up \"spare009\" has no view "
         "(templates/spare/spare009.json)"},
        {"a main room moved to as a sub room", "bg_a", "\"bg_aa\"", "\"bg_a\"",
         "room/bg_a.json: bg_a/EventArea/Event1: event 3 (MOVE_SUB_ROOM): \"bg_a\" is a main room, not a sub room"},
        {"a missing room", "gimmick001", "\"bg_a\"", "\"bg_z\"",
         "gimmick/gimmick001.json: gimmick001/EventArea/Event1: event 1 (MOVE_MAIN_ROOM): the room \"bg_z\" is no "
         "room of the rooms table"},
        {"an unknown key event", "bg_a", "\"ke001\"", "\"ke777\"",
         "room/bg_a.json: bg_a/EventArea/Event1: event 4 (KEY_EVENT): the key event \"ke777\" is none the game handles"},
        {"an unknown action code", "bg_a", "\"ac001\"", "\"ac999\"",
         "room/bg_a.json: bg_a/EventArea/Event1: event 5 (OBJECT_ACTION): the action code \"ac999\" is none the game plays"},
        {"a missing puzzle", "spare001", "\"gimmick001\"", "\"gimmick002\"",
         "spare/spare001.json: spare001/EventArea/Event1: event 2 (LOOK_GIMMICK): the puzzle \"gimmick002\" has no view "
         "(templates/gimmick/gimmick002.json)"},
        {"an item nobody hands out", "spare001", "\"GET_ITEM\", \"eventId\": \"item002\"",
         "\"DISPLAY_MESSAGE\", \"eventId\": \"item002\"",
         "tables/items.tsv: row 2 (item002): no spot, combination, take-apart, puzzle or key event hands this item out"},
        {"a missing icon", "items", "item002a", "item002b",
         "tables/items.tsv: row 2 (item002): its list icon kuroha_item002b is no picture the build ships"},
        {"a product that is no item", "items", "\titem003\t\nitem002", "\titem004\t\nitem002",
         "tables/items.tsv: row 1 (item001): \"item004\" is no item of the items table"},
        {"a close-up nobody opens", "bg_a", "\"LOOK_SPARE\"", "\"DISPLAY_MESSAGE\"",
         "spare/spare001.json: spare001: no spot opens this close-up (LOOK_SPARE)"},
        {"a puzzle nobody opens", "spare001", "\"LOOK_GIMMICK\"", "\"DISPLAY_MESSAGE\"",
         "gimmick/gimmick001.json: gimmick001: no spot opens this puzzle (LOOK_GIMMICK)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<ContentFile> files = CompleteContent();
        Replace(FileNamed(files, c.asset).text, c.from, c.to);
        EXPECT_EQ(Check(files), std::optional<std::string>(c.fault));
    }
}

// Until the first puzzle view is written, a spot may name a puzzle that has no view yet.
TEST_F(CompletenessCheck, PuzzleTargetsAreCheckedOnceAPuzzleViewExists) {
    std::vector<ContentFile> files = CompleteContent();
    // The spot in spare001 still names gimmick001. The placeholder stays in the gimmick folder but
    // does not count as a puzzle view, so the target is not checked.
    std::erase_if(files, [](const ContentFile& file) { return file.assetName == "gimmick001"; });
    EXPECT_EQ(Check(files), std::nullopt);
}

// Once item views are written, every item of the table needs its own: the game stops on a missing
// view when the item is first given.
TEST_F(CompletenessCheck, EveryItemHasItsViewOnceItemViewsExist) {
    std::vector<ContentFile> files = CompleteContent();
    for (const char* id : {"item001", "item003"}) files.push_back({std::string("item/") + id + ".json", "item", id, View(id, "")});
    EXPECT_EQ(Check(files), "tables/items.tsv: row 2 (item002): it has no view (templates/generated/item/item002.json, from "
                            "templates/item/make_item_views.py)");
    files.push_back({"item/item002.json", "item", "item002", View("item002", "")});
    EXPECT_EQ(Check(files), std::nullopt);
}

TEST_F(CompletenessCheck, TakeApartPartsAndChangedItemsCanBeHad) {
    std::vector<ContentFile> files = CompleteContent();
    // No spot hands out item001 or item002 any more; they come apart from item003 once its view says so.
    Replace(FileNamed(files, "bg_a").text, "\"GET_ITEM\", \"eventId\": \"item001\"", "\"DISPLAY_MESSAGE\", \"eventId\": \"x\"");
    // item002 loses its spot to an event that names item003 instead. Neither part has a source
    // now, and the fault names the first, row 1.
    Replace(FileNamed(files, "spare001").text, "\"GET_ITEM\", \"eventId\": \"item002\"",
            "\"ITEM_CHANGE_SELF\", \"eventId\": \"item003\", \"eventRequirementId\": \"item001\"");
    EXPECT_EQ(Check(files), "tables/items.tsv: row 1 (item001): no spot, combination, take-apart, puzzle or key event "
                            "hands this item out");
    // The take-apart event in the view of item003 gives a source to both parts named in its table
    // row, item001 and item002.
    files.push_back({"item/item003.json", "item", "item003", View("item003", Event("ITEM_DISASSEMBLE", ""))});
    // With one item view in place the others are required as well, so they are added before the
    // check.
    for (const char* id : {"item001", "item002"}) files.push_back({std::string("item/") + id + ".json", "item", id, View(id, "")});
    EXPECT_EQ(Check(files), std::nullopt);
}

// The shipped content, read as the build reads it.
CompletenessInput ShippedContent() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(KUROHA_SOURCE_DIR) / "content";
    CompletenessInput input;
    std::vector<fs::path> paths;
    for (const char* folder : {"tables", "templates/generated/room", "templates/generated/spare", "templates/generated/item",
                               "templates/generated/gimmick"}) {
        // A missing folder makes directory_iterator throw, so the generated views have to exist
        // before these tests run.
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".tsv" || ext == ".json") paths.push_back(entry.path());
        }
    }
    // The iterator gives files in no fixed order. Sorting makes the order the same on every
    // system, and with it the fault that is found first.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::optional<std::string> text = engine::ReadFile(path.string());
        // An ASSERT needs a function that returns nothing, so a file that cannot be read fails the
        // test here and goes in as empty text.
        EXPECT_TRUE(text) << path;
        // The path relative to content, with forward slashes, is the name a fault gives, such as
        // tables/keyevents.tsv; the asset name is the stem, keyevents.
        input.files.push_back({fs::relative(path, root).generic_string(), ContentFolderOf(path.string()),
                               path.stem().string(), text.value_or("")});
    }
    return input;
}

// One cell of a shipped table changed, and the fault the check must name for it.
struct ShippedTableCase {
    const char* name;
    const char* table;  // the table changed
    const char* from;
    const char* to;
    const char* fault;
};

void ExpectEachShippedTableFault(const std::vector<ShippedTableCase>& cases) {
    for (const ShippedTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompletenessInput input = ShippedContent();
        bool replaced = false;
        for (ContentFile& file : input.files) {
            if (file.folder != "tables" || file.assetName != c.table) continue;
            // The first match in the whole table is changed, so a case needs a text that meets the
            // wanted row first; the tabs in it help pin the match to a whole cell.
            const std::size_t at = file.text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            file.text.replace(at, std::string_view(c.from).size(), c.to);
            replaced = true;
        }
        // Without this a misspelt table name would run the check on unchanged content and give a
        // puzzling failure.
        ASSERT_TRUE(replaced);
        EXPECT_EQ(CheckCompleteness(input), std::optional<std::string>(c.fault));
    }
}

TEST(CompletenessCheckShipped, TheShippedContentIsComplete) {
    CompletenessInput input = ShippedContent();
    // With few or no files read, the check could pass for want of anything to find fault with.
    ASSERT_GT(input.files.size(), 50u);
    EXPECT_EQ(CheckCompleteness(input), std::nullopt);
}

// The rule tables against the game: a keyevents row for a key event that is code, a row-run key
// event without its row, and rows naming items or objects that do not exist.
TEST(CompletenessCheckShipped, KeyEventAndStoryItemRowsFitTheGameAndTheOtherTables) {
    // Turning ke002 into ke001 leaves two rows for ke001 and none for ke002. The fault then gives
    // no row number, as there is no row to point at; the faults about a cell name the row, its
    // first cell and the column.
    ExpectEachShippedTableFault({
        {"a row for a key event that is code", "keyevents", "ke001\t", "ke019\t",
         "tables/keyevents.tsv: row 1 (ke019): no key event of the game runs a row (src/data/key_event_names.h)"},
        {"a row-run key event without its row", "keyevents", "ke002\t", "ke001\t",
         "tables/keyevents.tsv: the key event ke002 runs its row, and the table has none"},
        {"an item that is none", "keyevents", "ke002\titem001\t", "ke002\titem099\t",
         "tables/keyevents.tsv: row 2 (ke002): itemId \"item099\" is no item of the items table"},
        {"a refusal's item that is none", "keyevents", "\titem029\t", "\titem098\t",
         "tables/keyevents.tsv: row 29 (ke030): refusalWhenItem \"item098\" is no item of the items table"},
        {"an object that is none", "keyevents", "\tobject009\t", "\tobject999\t",
         "tables/keyevents.tsv: row 1 (ke001): objectId \"object999\" is no object of the objects table"},
        {"a Japanese message without English", "keyevents", "経机掛け（きょうづくえかけ）をめくった", "まだ訳のない行",
         "tables/keyevents.tsv: row 1 (ke001): messageJP \"まだ訳のない行\" has no English: give messageEN or a row of texts.tsv"},
        {"a story item that is none", "storyitems", "item029\t", "item097\t",
         "tables/storyitems.tsv: row 3 (item097): itemId \"item097\" is no item of the items table"},
    });
}

// The touch rules against the game and the other tables: each row's room, event, flags, refusal line
// and item must exist (the shipped rows, one cell changed).
TEST(CompletenessCheckShipped, TouchRuleRowsFitTheGameAndTheOtherTables) {
    // Flags are a comma list, and the fault names only the bad one: kee018 out of kee018,ke019A.
    // The characters around a value choose the column: ke034 between tabs is the event of row 9,
    // ke034S before silent a flag of row 10, and item005 before the line break the last cell of
    // row 1.
    ExpectEachShippedTableFault({
        {"a room that is none", "touchrules", "bg_game01_05\t", "bg_game01_55\t",
         "tables/touchrules.tsv: row 2 (bg_game01_55): roomId \"bg_game01_55\" is no room of the rooms table"},
        {"a close-up that is none", "touchrules", "\tspare043\t", "\tspare943\t",
         "tables/touchrules.tsv: row 3 (bg_game02_01): eventId \"spare943\" is no close-up view"},
        {"a puzzle that is none", "touchrules", "\tgimmick008\t", "\tgimmick099\t",
         "tables/touchrules.tsv: row 2 (bg_game01_05): eventId \"gimmick099\" is no puzzle of the gimmicks table"},
        {"a key event that is none", "touchrules", "\tke034\t\t", "\tke934\t\t",
         "tables/touchrules.tsv: row 9 (bg_game03_01): eventId \"ke934\" is none the game handles"},
        {"a flag the story never sets", "touchrules", "ke018,ke019A", "kee018,ke019A",
         "tables/touchrules.tsv: row 2 (bg_game01_05): requiredFlags \"kee018\" is no flag the story sets"},
        {"a further flag of no key event", "touchrules", "\tke034S\tsilent", "\tke934S\tsilent",
         "tables/touchrules.tsv: row 10 (bg_game03_01): requiredFlags \"ke934S\" is no flag the story sets"},
        {"a refusal without English", "touchrules", "扉の解除装置は起動していない", "まだ訳のない行",
         "tables/touchrules.tsv: row 2 (bg_game01_05): refusal \"まだ訳のない行\" has no English: give it a row of texts.tsv"},
        {"an item that is none", "touchrules", "\titem005\n", "\titem095\n",
         "tables/touchrules.tsv: row 1 (bg_game01_01): passedWith \"item095\" is no item of the items table"},
    });
}

}  // namespace
}  // namespace kuroha::packer
