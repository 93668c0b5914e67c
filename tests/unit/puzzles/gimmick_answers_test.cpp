// Every puzzle's answer against the shipped views: the answer solves (the sound at once, the report
// one second later, once), the same input with any one button off does not, and the catalogue
// holds the symbols and answer positions the rooms' clues were drawn for.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "unit/puzzles/puzzle_test_fixture.h"

namespace kuroha::test {
namespace {

// One expected catalogue row. For dials, tiles and switches, answerPositions is compared with
// AnswerClicks, so it holds clicks from the first symbol; for switches that is 1 for on and 0 for
// off. For the sliding blocks it is compared with the stored numbers directly.
struct CatalogueCase {
    int number;
    GimmickKind kind;
    int buttons;
    std::size_t symbols;                 // 0: no symbol list
    std::vector<int> answerPositions;    // positions in the symbol list, or the numbers themselves
};

// The values are written out here and not derived from the table, so a reordered symbol list or a
// changed answer cell shows up as a difference. Puzzle 3, for example, expects its two dials at
// indices 11 and 5 of a list of 15 symbols.
const std::vector<CatalogueCase> kCatalogue = {
    {1, GimmickKind::PressOrder, 9, 0, {}},
    {2, GimmickKind::DigitDials, 5, 0, {3, 1, 2, 2, 3}},
    {3, GimmickKind::SymbolDials, 2, 15, {11, 5}},
    {4, GimmickKind::SymbolDials, 4, 9, {3, 5, 7, 8}},
    {5, GimmickKind::SlidingBlocks, 6, 0, {2, 4, 1, 0, 5, 3}},
    {6, GimmickKind::SymbolDials, 6, 11, {9, 2, 7, 2, 5, 4}},
    {7, GimmickKind::Switches, 23, 0, {0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
    {8, GimmickKind::ColourTiles, 6, 0, {4, 2, 5, 3, 0, 1}},
    {9, GimmickKind::SymbolDials, 5, 11, {4, 0, 8, 0, 6}},
    {10, GimmickKind::Switches, 10, 0, {0, 1, 1, 0, 0, 1, 1, 0, 1, 1}},
    {11, GimmickKind::DigitDials, 4, 0, {2, 4, 3, 2}},
    {12, GimmickKind::PictureDials, 4, 4, {3, 1, 0, 2}},
    {13, GimmickKind::DigitDials, 6, 0, {4, 1, 5, 3, 7, 2}},
    {14, GimmickKind::SymbolDials, 4, 11, {2, 0, 8, 4}},
    {15, GimmickKind::PictureDials, 5, 7, {1, 5, 2, 0, 4}},
    {16, GimmickKind::PictureDials, 6, 14, {7, 5, 8, 11, 13, 3}},
};

TEST(GimmickCatalogue, KindsSymbolsAndAnswerPositions) {
    test_util::LoadShippedGimmicks();
    for (const CatalogueCase& c : kCatalogue) {
        SCOPED_TRACE(GimmickId(c.number));
        const GimmickEntry& entry = GimmickCatalogue(c.number);
        EXPECT_EQ(entry.number, c.number);
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.buttons, c.buttons);
        EXPECT_EQ(entry.symbols.size(), c.symbols);
        // A press-order puzzle has no positions in the table above, and AnswerClicks returns an
        // empty list for it, so only its number, kind and counts are compared.
        if (c.kind == GimmickKind::PressOrder) continue;
        if (c.kind == GimmickKind::SlidingBlocks) {
            // AnswerClicks has no case for sliding blocks and would return an empty list, so the
            // raw numbers are compared, converted from int to the stored integer type.
            EXPECT_EQ(entry.answerNumbers, std::vector<std::int32_t>(c.answerPositions.begin(), c.answerPositions.end()));
            continue;
        }
        // An answer symbol that is absent from the puzzle's list comes back as the list's size,
        // for example 15 for puzzle 3, which matches no expected position and so fails here.
        EXPECT_EQ(AnswerClicks(c.number), c.answerPositions);
    }
}

// The keys are read by the new game's clean-up and by saves of earlier versions: literal texts here.
TEST(GimmickCatalogue, IdsAndSaveKeysCarryTheThreeDigitNumber) {
    const char* ids[] = {"gimmick001", "gimmick002", "gimmick003", "gimmick004", "gimmick005", "gimmick006",
                         "gimmick007", "gimmick008", "gimmick009", "gimmick010", "gimmick011", "gimmick012",
                         "gimmick013", "gimmick014", "gimmick015", "gimmick016"};
    const char* keys[] = {"kurohaSGMK001", "kurohaSGMK002", "kurohaSGMK003", "kurohaSGMK004", "kurohaSGMK005",
                          "kurohaSGMK006", "kurohaSGMK007", "kurohaSGMK008", "kurohaSGMK009", "kurohaSGMK010",
                          "kurohaSGMK011", "kurohaSGMK012", "kurohaSGMK013", "kurohaSGMK014", "kurohaSGMK015",
                          "kurohaSGMK016"};
    // Puzzle n sits at index n - 1, so both lists must have an entry for each number up to
    // kGimmickCount; raising that count means extending them too.
    for (int n = 1; n <= kGimmickCount; ++n) {
        EXPECT_EQ(GimmickId(n), ids[n - 1]);
        EXPECT_EQ(GimmickSaveKey(n), keys[n - 1]);
    }
}

// Each puzzle gets a new fixture with an empty preferences store, so comparing the whole key list
// shows both that the right key was written and that no other was.
TEST(GimmickAnswers, AnOperationSavesUnderThePuzzlesOwnKey) {
    for (int number : ClickedPuzzles()) {
        PuzzleFixture f;
        f.Open(number);
        // One step on button 0 completes none of the answers, each of which needs at least two
        // buttons moved. A solving click would delete the key this test looks for.
        f.Click(0);
        char key[24];
        std::snprintf(key, sizeof key, "kurohaSGMK%03d", number);
        const std::vector<std::string> present = engine::GetPrefs().Keys();
        EXPECT_EQ(present, std::vector<std::string>{key}) << GimmickId(number);
    }
}

TEST(GimmickViews, EachShippedViewHasItsButtonsInOrderAndAResetButton) {
    for (int number = 1; number <= kGimmickCount; ++number) {
        SCOPED_TRACE(GimmickId(number));
        PuzzleFixture f;
        engine::Node* view = f.Open(number);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Name(), GimmickId(number));
        const GimmickEntry& entry = GimmickCatalogue(number);
        // The view has further children besides the puzzle's buttons, such as the frame, so the
        // button count is only a lower bound. The buttons must come first, because the fixture
        // takes a button's index as its child index.
        ASSERT_GE(view->ChildCount(), static_cast<std::size_t>(entry.buttons));
        if (number == 5) continue;  // the stones are listed by the template, and there is no reset
        ASSERT_NE(f.Manager(), nullptr);
        // The manager's list is expected to have one entry per direct child of the view, the frame
        // included, and so can be longer than entry.buttons.
        EXPECT_EQ(f.Manager()->buttonList.size(), view->ChildCount());
        for (int i = 0; i < entry.buttons; ++i) {
            EXPECT_NE(f.ButtonNode(static_cast<std::size_t>(i))->GetComponent<GimmickController>(), nullptr) << i;
        }
        EXPECT_TRUE(f.Manager()->resetButton) << "the reset button is bound";
        // The reset button sits inside the frame, two levels below the view. There it takes no
        // child index of its own among the puzzle's buttons.
        EXPECT_EQ(view->Find("Frame/ResetButton")->Parent()->Parent(), view) << "the reset button is not a direct child";
    }
}

TEST(GimmickAnswers, TheAnswerSolvesWithTheSoundAtOnceAndTheReportOneSecondLater) {
    for (int number : ClickedPuzzles()) {
        SCOPED_TRACE(GimmickId(number));
        PuzzleFixture f;
        f.Open(number);
        const std::vector<int> clicks = AnswerClicks(number);
        // Buttons are set in index order. Every answer in the table ends on a position other than
        // 0, so the puzzle is solved only by the last click on the last button, and no
        // intermediate state can end the input early.
        for (std::size_t i = 0; i < clicks.size(); ++i) f.Click(i, clicks[i]);
        ASSERT_TRUE(f.Manager()->clear);
        EXPECT_EQ(f.host.sounds, std::vector<std::string>{"se_gimmick"});
        EXPECT_FALSE(f.HasSaved(number)) << "solving deletes the half-done input";
        // The report has to fall in a window of three frames: none after 58 frames, one after 61.
        // This leaves room for rounding when frame times are added up to one second.
        f.engine.RunFrames(kFramesPerSecond - 2);
        EXPECT_EQ(f.host.unlocks, 0) << "not before the second is over";
        f.engine.RunFrames(3);
        EXPECT_EQ(f.host.unlocks, 1);
        // Another 180 frames would expose a delay that starts again after it has run out.
        f.RunSeconds(3);
        EXPECT_EQ(f.host.unlocks, 1) << "reported once";
        // A click on an unsolved puzzle would save and might play a sound, so the missing key and
        // the unchanged sound count show that the solved state blocks input.
        f.Click(0);
        f.Reset();
        EXPECT_FALSE(f.HasSaved(number)) << "a solved puzzle ignores clicks and reset";
        EXPECT_EQ(f.host.sounds.size(), 1u);
    }
}

// Button p is set one step past its answer first, so the others never complete the answer.
TEST(GimmickAnswers, AnyOneButtonOffLeavesThePuzzleUnsolvedAndSaved) {
    for (int number : ClickedPuzzles()) {
        const std::vector<int> clicks = AnswerClicks(number);
        for (std::size_t off = 0; off < clicks.size(); ++off) {
            SCOPED_TRACE(GimmickId(number) + " button " + std::to_string(off));
            PuzzleFixture f;
            f.Open(number);
            // One extra click is wrong for every kind. A digit answer of 3 becomes 4, a switch
            // flips to the opposite state, and position 8 of the nine symbols in puzzle 4 wraps to
            // 0. The dial passes its right position on the way, but the other buttons still stand
            // at 0 then.
            f.Click(off, clicks[off] + 1);
            for (std::size_t i = 0; i < clicks.size(); ++i) {
                if (i != off) f.Click(i, clicks[i]);
            }
            EXPECT_FALSE(f.Manager()->clear);
            EXPECT_TRUE(f.host.sounds.empty()) << "a wrong state makes no sound";
            EXPECT_TRUE(f.HasSaved(number));
            // Two seconds are twice the report delay, so a report wrongly started by any of the
            // clicks would have arrived.
            f.RunSeconds(2);
            EXPECT_EQ(f.host.unlocks, 0);
        }
    }
}

TEST(GimmickAnswers, ClosingDuringTheDelayLeavesItUnreportedAndTheNextOpeningFresh) {
    PuzzleFixture f;
    f.Open(2);
    f.Click(0, 3), f.Click(1, 1), f.Click(2, 2), f.Click(3, 2), f.Click(4, 3);
    ASSERT_TRUE(f.Manager()->clear);
    // Half a second is 30 frames, so the view is destroyed in the middle of the delay. The frames
    // run afterwards take the total past one second, and a delay that outlived its view would
    // report then.
    f.RunSeconds(0.5f);
    f.Close();
    f.RunSeconds(1);
    EXPECT_EQ(f.host.unlocks, 0);
    f.Open(2);
    EXPECT_FALSE(f.Manager()->clear);
    // Solving has already deleted the saved input, so the new view finds nothing to restore and
    // shows zeros.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(f.TextOf(i), "0");
}

TEST(GimmickAnswers, GameClearStartsTheDelayWithoutSavingOrSound) {
    PuzzleFixture f;
    f.Open(3);
    // Two clicks are far from the answer of 11 and 5, so the clear status below can come only from
    // the direct call. They also leave a saved key whose survival can be checked.
    f.Click(0, 2);
    f.Manager()->GameClear();
    EXPECT_TRUE(f.Manager()->GetClearStatus());
    EXPECT_TRUE(f.HasSaved(3)) << "the key stays";
    EXPECT_TRUE(f.host.sounds.empty());
    // 1.05 seconds become 63 frames, just past the one-second delay.
    f.RunSeconds(1.05f);
    EXPECT_EQ(f.host.unlocks, 1);
}

}  // namespace
}  // namespace kuroha::test

namespace kuroha::test {
namespace {

// The shipped gimmicks table with puzzle 002's answer cell replaced.
std::string GimmicksWith002Answer(const std::string& answer) {
    std::string table = test_util::ShippedTable("gimmicks");
    // The answer is the last cell of its row, so the tab before it and the line end after it mark
    // the whole cell. Both are put back around the new text, which keeps the column count; an
    // empty answer leaves an empty last cell.
    const std::string shipped = "\t3,1,2,2,3\n";
    const std::size_t at = table.find(shipped);
    // An ASSERT macro cannot be used in a function that returns a value, so a missing cell is
    // recorded as a failure and the table is returned unchanged.
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) table.replace(at, shipped.size(), "\t" + answer + "\n");
    return table;
}

// A row without a good answer would leave the puzzle with no dials to compare, which matches any
// input: such a puzzle is logged once at the load and never counts as solved.
TEST(GimmickAnswers, APuzzleWhoseRowGivesNoGoodAnswerNeverCountsAsSolved) {
    // The first answer is empty. The second has two good numbers before a bad one, and a single
    // bad part is enough to discard the whole answer.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "GimmickCatalogue: [gimmick002] gimmickAnswer: no answer; the puzzle cannot be solved"},
        {"3,1,x", "GimmickCatalogue: [gimmick002] gimmickAnswer: \"x\" is no number from 0 to 9; the puzzle cannot be solved"},
    };
    for (const auto& [answer, logged] : cases) {
        SCOPED_TRACE(answer);
        PuzzleFixture f;
        engine::LogCapture log;
        // The fixture's constructor loads the shipped table, so the changed table must be loaded
        // after it, and with the log capture already in place.
        GimmickItems::Load(GimmicksWith002Answer(answer));
        EXPECT_FALSE(GimmickCatalogue(2).hasAnswer);
        EXPECT_TRUE(log.Contains(logged)) << log.Joined();
        EXPECT_TRUE(GimmickCatalogue(3).hasAnswer) << "the other puzzles keep theirs";
        f.Open(2);
        // Zero clicks press nothing; the call only checks that each of the five buttons exists.
        // The single click on the next line is the operation after which the puzzle is compared.
        for (std::size_t i = 0; i < 5; ++i) f.Click(i, 0);
        f.Click(0, 1);
        EXPECT_FALSE(f.Manager()->clear);
        EXPECT_TRUE(f.host.sounds.empty());
    }
    // The catalogue outlives the fixtures, so the shipped table is loaded again to undo the last
    // changed one.
    GimmickItems::Load(test_util::ShippedTable("gimmicks"));
    EXPECT_TRUE(GimmickCatalogue(2).hasAnswer) << "a new load reads the answer again";
    EXPECT_EQ(GimmickCatalogue(2).answerNumbers, (std::vector<std::int32_t>{3, 1, 2, 2, 3}));
}

}  // namespace
}  // namespace kuroha::test
