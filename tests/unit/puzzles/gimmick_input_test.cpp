// One operation of each kind, the cycle of every symbol list, and the half-done input: saved after
// every operation in its form, shown again when the puzzle is opened again or the program starts
// again on the same preferences file, cleared by reset.
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "unit/puzzles/puzzle_test_fixture.h"

namespace kuroha::test {
namespace {

// What a button shows after k clicks from its first symbol, as Shown() names it.
std::string ExpectedAfter(int number, std::size_t button, int k) {
    const GimmickEntry& entry = GimmickCatalogue(number);
    // Wraps the count to a position: ten clicks on a digit dial give 10 % 10 = 0. The puzzle must
    // be one of the clicked ones, because puzzle 1 has no symbols and its cycle length of 0 would
    // make this a division by zero.
    const int position = k % CycleLength(number);
    switch (entry.kind) {
    case GimmickKind::DigitDials: return std::to_string(position);
    case GimmickKind::ColourTiles:
        // This must match, character for character, the text PuzzleFixture::Shown builds for a
        // tile. The colour name is looked up by the same position as the palette colour.
        return "palette " + std::to_string(position) + ", face kuroha_gimmick008_tile_" +
               kGimmick008ColourNames[static_cast<std::size_t>(position)];
    case GimmickKind::Switches: return position ? entry.onSprite : entry.offSprite;
    // Symbol and picture dials end here. The buttons of one puzzle share a single symbol list, so
    // the button index makes no difference to the result.
    default: (void)button; return entry.symbols[static_cast<std::size_t>(position)];
    }
}

TEST(GimmickInput, EveryButtonStepsThroughItsSymbolsInOrderAndWrapsToTheFirst) {
    for (int number : ClickedPuzzles()) {
        PuzzleFixture f;
        f.Open(number);
        const std::size_t last = static_cast<std::size_t>(GimmickCatalogue(number).buttons - 1);
        // The first and last buttons stand for the rest. The first ends its full cycle at position
        // 0, so the last one starts with all the others at rest. No answer has just one button
        // away from 0, so neither cycle can solve the puzzle and block further clicks.
        for (std::size_t button : {std::size_t{0}, last}) {
            SCOPED_TRACE(GimmickId(number) + " button " + std::to_string(button));
            EXPECT_EQ(f.Shown(number, button), ExpectedAfter(number, button, 0)) << "the template shows the first symbol";
            // The loop includes the full cycle length, so its last click checks the wrap: on a
            // digit dial, click 9 shows "9" and click 10 shows "0".
            for (int k = 1; k <= CycleLength(number); ++k) {
                f.Click(button);
                ASSERT_EQ(f.Shown(number, button), ExpectedAfter(number, button, k)) << "after " << k << " clicks";
            }
        }
        // Switches are stored as booleans and the other kinds as integers, so each has to be read
        // back in its own form. Being back at the start does not remove the key: puzzle 2 keeps
        // five zeros.
        if (GimmickCatalogue(number).kind == GimmickKind::Switches) {
            EXPECT_EQ(f.SavedBools(number), std::vector<bool>(GimmickCatalogue(number).answerSwitches.size(), false));
        } else {
            EXPECT_EQ(f.SavedInts(number), std::vector<std::int32_t>(static_cast<std::size_t>(last + 1), 0))
                << "a full cycle stores position 0 again";
        }
    }
}

// ExpectedAfter and AnswerClicks both take their symbols from the catalogue. The literal
// characters here tie the list's order to what the player actually sees.
TEST(GimmickInput, TheKanjiDialsReachTheirAnswerAfterElevenAndFiveClicks) {
    PuzzleFixture f;
    f.Open(3);
    f.Click(0, 11);
    f.Click(1, 5);
    EXPECT_EQ(f.TextOf(0), "絶");
    EXPECT_EQ(f.TextOf(1), "望");
    EXPECT_TRUE(f.Manager()->clear);
}

TEST(GimmickInput, ThePaletteCyclesWhiteBlackRedYellowGreenBlue) {
    PuzzleFixture f;
    f.Open(8);
    // The list starts at palette position 1, since position 0 is what the tile shows before any
    // click, and ends with 0, which the sixth click brings back.
    const std::vector<engine::Color> expected = {kGimmick008Palette[1], kGimmick008Palette[2], kGimmick008Palette[3],
                                                 kGimmick008Palette[4], kGimmick008Palette[5], kGimmick008Palette[0]};
    EXPECT_EQ(f.ImageOf(2)->color, (engine::Color{1, 1, 1, 1}));
    for (const engine::Color& colour : expected) {
        f.Click(2);
        EXPECT_EQ(f.ImageOf(2)->color, colour);
    }
    // The loop above would pass with any palette values, so these literals pin four of the colours
    // themselves.
    EXPECT_EQ(kGimmick008Palette[2], (engine::Color{0.847f, 0.224f, 0.1533f, 1}));
    EXPECT_EQ(kGimmick008Palette[3], (engine::Color{0.902f, 0.878f, 0.102f, 1}));
    EXPECT_EQ(kGimmick008Palette[4], (engine::Color{0.22f, 0.608f, 0.09f, 1}));
    EXPECT_EQ(kGimmick008Palette[5], (engine::Color{0.071f, 0.541f, 0.929f, 1}));
}

// Half-done inputs per kind, the stored form each leaves, and what each button shows.
struct SavedCase {
    int number;
    // Clicks per button from index 0. Buttons beyond the end of the list get none but are still
    // stored: {3, 1} on puzzle 12 is saved as {3, 1, 0, 0}.
    std::vector<int> clicks;
    std::vector<std::int32_t> ints;  // integer-array form
    // An empty list here makes the tests read the integer form instead, so each case fills exactly
    // one of the two.
    std::vector<bool> bools;         // boolean-array form (switches)
};

// Each case is the beginning of the right answer and stops before it is complete, because a solved
// puzzle would delete the key that these tests read.
const std::vector<SavedCase> kSaved = {
    {2, {3, 1, 0, 0, 0}, {3, 1, 0, 0, 0}, {}},
    {3, {11, 0}, {11, 0}, {}},
    {6, {9, 2, 7, 0, 0, 0}, {9, 2, 7, 0, 0, 0}, {}},
    {7, {0, 1, 0, 0, 1}, {}, {false, true, false, false, true, false, false, false, false, false, false, false,
                              false, false, false, false, false, false, false, false, false, false, false}},
    {8, {4, 2, 0, 0, 0, 0}, {4, 2, 0, 0, 0, 0}, {}},
    {10, {0, 1, 1}, {}, {false, true, true, false, false, false, false, false, false, false}},
    {12, {3, 1}, {3, 1, 0, 0}, {}},
    {15, {1, 5, 2}, {1, 5, 2, 0, 0}, {}},
    {16, {7, 5}, {7, 5, 0, 0, 0, 0}, {}},
};

// Covers only the puzzle's own buttons and leaves out the other children of the view, such as the
// frame. Two results can be compared directly to tell whether two views look the same.
std::vector<std::string> ShownAll(const PuzzleFixture& f, int number) {
    std::vector<std::string> shown;
    for (int i = 0; i < GimmickCatalogue(number).buttons; ++i) shown.push_back(f.Shown(number, static_cast<std::size_t>(i)));
    return shown;
}

TEST(GimmickInput, AHalfDoneInputIsSavedInItsFormAndShownAgainOnTheNextOpening) {
    for (const SavedCase& c : kSaved) {
        SCOPED_TRACE(GimmickId(c.number));
        PuzzleFixture f;
        f.Open(c.number);
        for (std::size_t i = 0; i < c.clicks.size(); ++i) f.Click(i, c.clicks[i]);
        if (c.bools.empty()) {
            EXPECT_EQ(f.SavedInts(c.number), c.ints);
        } else {
            EXPECT_EQ(f.SavedBools(c.number), c.bools);
        }
        // Taken before closing, because the nodes it reads are destroyed with the view.
        const std::vector<std::string> before = ShownAll(f, c.number);
        f.Close();
        f.Open(c.number);
        EXPECT_EQ(ShownAll(f, c.number), before);
        // Restoring an input must not count as solving when the input is incomplete.
        EXPECT_FALSE(f.Manager()->clear);
    }
}

TEST(GimmickInput, TheHalfDoneInputSurvivesARestartThroughThePreferencesFile) {
    // The process number in the folder name keeps test runs at the same time from sharing a
    // preferences file.
    const std::string folder = (std::filesystem::temp_directory_path() / ("kuroha_puzzle_prefs_" + std::to_string(::getpid()))).string();
    // Removes what an interrupted run with the same process number may have left, which would
    // otherwise be loaded as saved input.
    std::filesystem::remove_all(folder);
    std::vector<std::string> before;
    {
        PuzzleFixture f;
        // The fixture's constructor installs an empty memory store, so the file store must replace
        // it afterwards and before the puzzle is opened. The inner block ends this fixture before
        // the next one starts, as only one engine may exist at a time.
        engine::InstallPrefs(engine::Prefs::Open(folder));
        f.Open(13);
        f.Click(0, 4), f.Click(1, 1), f.Click(2, 5);
        before = ShownAll(f, 13);
    }
    PuzzleFixture f;
    engine::InstallPrefs(engine::Prefs::Open(folder));  // a new start reads the file written after each operation
    f.Open(13);
    EXPECT_EQ(ShownAll(f, 13), before);
    // A literal check besides the comparison, which would also hold if both views showed nothing
    // useful: the third dial was clicked five times.
    EXPECT_EQ(f.TextOf(2), "5");
    std::filesystem::remove_all(folder);
}

TEST(GimmickInput, ResetShowsTheFirstSymbolsAndDeletesTheKey) {
    for (const SavedCase& c : kSaved) {
        SCOPED_TRACE(GimmickId(c.number));
        PuzzleFixture f;
        f.Open(c.number);
        const std::vector<std::string> fresh = ShownAll(f, c.number);
        for (std::size_t i = 0; i < c.clicks.size(); ++i) f.Click(i, c.clicks[i]);
        f.Reset();
        EXPECT_EQ(ShownAll(f, c.number), fresh);
        EXPECT_FALSE(f.HasSaved(c.number));
        // Checks that the positions went back along with the display. In the first case this dial
        // of puzzle 2 stood at 1 before the reset, so a position left in place would now show "2"
        // and not "1".
        f.Click(1);
        EXPECT_EQ(f.Shown(c.number, 1), ExpectedAfter(c.number, 1, 1)) << "the input starts again from the first symbol";
    }
}

TEST(GimmickInput, AStoredArrayOfTheWrongLengthOrEmptyStartsAfresh) {
    // Puzzle 2 has five dials, so neither zero nor two values fit. Both fives are within a digit's
    // range, which leaves the length as the only reason to drop the array.
    for (const std::vector<std::int32_t>& stored : {std::vector<std::int32_t>{}, std::vector<std::int32_t>{5, 5}}) {
        PuzzleFixture f;
        // The saved input is read when the view opens, so it has to be stored before that, and
        // after the fixture has installed its empty store.
        engine::PrefsArrays::SetIntArray(engine::GetPrefs(), GimmickSaveKey(2), stored);
        f.Open(2);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(f.TextOf(i), "0");
    }
}

// Only the puzzle writes its key, with values it can show; a stored value outside its range was
// forged or damaged. The whole input is dropped with a line (as a wrong length is), and the puzzle
// shows its first symbols, never the raw value ("-2147483648" on a digit dial).
TEST(GimmickInput, AStoredValueOutsideThePuzzlesRangeIsDroppedWithALine) {
    struct Case {
        int number;
        std::vector<std::int32_t> stored;
        const char* line;
    };
    // Every array has the right length, so only the range can reject it. The upper bound is the
    // cycle length less one: 9 for digits, 8 for the nine symbols of puzzle 4, 5 for the six
    // palette colours and 3 for four pictures.
    const Case kCases[] = {
        {2, {3, 1, -2147483648, 2, 3}, "holds -2147483648 at position 2, outside 0 to 9; starting afresh"},
        {2, {10, 1, 2, 2, 3}, "holds 10 at position 0, outside 0 to 9; starting afresh"},
        {4, {2, -3, 2, 0}, "holds -3 at position 1, outside 0 to 8; starting afresh"},
        {4, {99, 0, 2, 0}, "holds 99 at position 0, outside 0 to 8; starting afresh"},
        {8, {1, 2, 3, 4, 5, 6}, "holds 6 at position 5, outside 0 to 5; starting afresh"},
        {12, {1, 1, 4, 1}, "holds 4 at position 2, outside 0 to 3; starting afresh"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(GimmickId(c.number));
        std::vector<std::string> first;
        {
            PuzzleFixture fresh;  // one engine at a time
            fresh.Open(c.number);
            first = ShownAll(fresh, c.number);
        }
        PuzzleFixture f;
        engine::PrefsArrays::SetIntArray(engine::GetPrefs(), GimmickSaveKey(c.number), c.stored);
        engine::LogCapture log;
        f.Open(c.number);
        // The values that were in range are dropped as well: a partly restored puzzle 2 would show
        // 3 and 1 on its first two dials.
        EXPECT_EQ(ShownAll(f, c.number), first);
        EXPECT_TRUE(log.Contains("Gimmick: [" + GimmickId(c.number) + "] the saved input under " + GimmickSaveKey(c.number) +
                                 " " + c.line))
            << log.Joined();
    }
}

// Small views in the template form, for what the shipped views never show.
std::string OneButtonView(int number, const std::string& image) {
    // Builds a root with the manager and one child with the controller, so button index 0 is that
    // child. The type names need three digits: 7 is padded to "007" and 10 to "010", which works
    // for numbers from 1 to 99.
    return R"({"name": "v", "rect": {"size": [200, 200]}, "components": [{"type": "kurohaGimmickController)" +
           std::string(number < 10 ? "00" : "0") + std::to_string(number) +
           R"(Manager"}], "children": [{"name": "B", "rect": {}, "components": [)" + image +
           R"(, {"type": "Button"}, {"type": "kurohaGimmickController)" + std::string(number < 10 ? "00" : "0") +
           std::to_string(number) + R"(", "buttonImage": "."}]}]})";
}

TEST(GimmickInput, ASwitchWhosePictureIsNamedOtherwiseStartsOff) {
    PuzzleFixture f;
    // The sprite name is neither the on nor the off picture of puzzle 7. Opening the view already
    // replaces it with the off picture, and the first click then turns the switch on.
    f.OpenText(OneButtonView(7, R"({"type": "Image", "sprite": "some_other_picture"})"), "v");
    EXPECT_EQ(f.SpriteOf(0), "kuroha_gimmick007_bt_off");
    f.Click(0);
    EXPECT_EQ(f.SpriteOf(0), "kuroha_gimmick007_bt_on");
}

TEST(GimmickInput, ATileWhoseColourIsNotInThePaletteTurnsBlackFirst) {
    PuzzleFixture f;
    // Grey matches no palette entry and counts as position 0, so one click leads to position 1.
    f.OpenText(OneButtonView(8, R"({"type": "Image", "color": [0.5, 0.5, 0.5, 1]})"), "v");
    f.Click(0);
    EXPECT_EQ(f.ImageOf(0)->color, kGimmick008Palette[1]);
}

TEST(GimmickInput, APictureNotInTheListCountsAsTheFirstAndMovesToTheSecond) {
    PuzzleFixture f;
    engine::Node* view = f.Open(15);
    // The name is changed after the view has opened, so it is the click, not the start, that meets
    // a picture missing from the list.
    view->Child(2)->GetComponent<engine::Image>()->sprite->name = "kuroha_unknown";
    f.Click(2);
    EXPECT_EQ(f.SpriteOf(2), "kuroha_gimmick015_bt_a");
    // The list has seven pictures. Six clicks from position 0 reach the last one, f, and the
    // seventh wraps to the first, g.
    f.Click(3, 6);
    EXPECT_EQ(f.SpriteOf(3), "kuroha_gimmick015_bt_f");
    f.Click(3);
    EXPECT_EQ(f.SpriteOf(3), "kuroha_gimmick015_bt_g") << "after f comes g again";
}

}  // namespace
}  // namespace kuroha::test
