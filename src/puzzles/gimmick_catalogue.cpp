/*
 * Builds the table of all sixteen puzzles at the first request and afterwards hands out references
 * into it. Small builders fill just the fields their kind of puzzle uses and take the number of
 * buttons from the answer, except for switches and the press order, where it is given. The id,
 * save key and sprite names share one pattern, the puzzle number padded to three digits.
 */
#include "puzzles/gimmick_catalogue.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kuroha {
namespace {

using Names = std::vector<std::string>;

Names Prefixed(const std::string& prefix, const Names& suffixes) {
    Names names;
    for (const std::string& suffix : suffixes) names.push_back(prefix + suffix);
    return names;
}

// Pressed from 6 first to 8 last. PressOrderManager compares these strings with the names of the
// button nodes, so renaming a node in the template makes the puzzle unsolvable.
Names PressOrderAnswer() {
    Names names;
    for (int button : {6, 4, 3, 1, 9, 7, 2, 5, 8}) names.push_back("Gimmick001Button" + std::to_string(button));
    return names;
}

GimmickEntry Dials(int number, GimmickKind kind, Names symbols, Names answer) {
    GimmickEntry e;
    e.number = number;
    e.kind = kind;
    // The count comes from the answer, not the symbols: puzzle 3 has fifteen symbols but two
    // dials. It must be read before the answer is moved away below.
    e.buttons = static_cast<int>(answer.size());
    e.symbols = std::move(symbols);
    e.answerSymbols = std::move(answer);
    return e;
}

GimmickEntry Numbers(int number, GimmickKind kind, std::vector<std::int32_t> answer) {
    GimmickEntry e;
    e.number = number;
    e.kind = kind;
    e.buttons = static_cast<int>(answer.size());
    e.answerNumbers = std::move(answer);
    return e;
}

// Takes the positions of the switches that must be on; the rest stay off. For puzzle 7, position 2
// sets index 1 of 23. Each position must lie between 1 and buttons, since the index isn't checked.
GimmickEntry Switches(int number, std::vector<int> onPositions, int buttons) {
    GimmickEntry e;
    e.number = number;
    e.kind = GimmickKind::Switches;
    e.buttons = buttons;
    e.answerSwitches.assign(static_cast<std::size_t>(buttons), false);
    for (int on : onPositions) e.answerSwitches[static_cast<std::size_t>(on - 1)] = true;  // counted from 1
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "kuroha_gimmick%03d_bt_", number);
    e.offSprite = std::string(prefix) + "off";
    e.onSprite = std::string(prefix) + "on";
    return e;
}

std::vector<GimmickEntry> BuildCatalogue() {
    using K = GimmickKind;
    const Names kanji = {"紅", "拉", "織", "緊", "脂", "望", "現", "気", "盲", "理", "暗", "絶", "明", "致", "国"};
    const Names kana = {"ま", "つ", "り", "お", "せ", "は", "わ", "ら", "い"};
    const Names vision = {"A", "E", "I", "L", "N", "O", "P", "S", "T", "V", "X"};
    const Names japan = {"A", "B", "G", "H", "J", "M", "N", "O", "P", "S", "W"};
    const Names dark = {"A", "B", "D", "I", "K", "L", "O", "Q", "R", "T", "U"};
    const std::string jizo = "kuroha_gimmick012_bt_";
    const std::string mask = "kuroha_gimmick015_bt_";
    const std::string animal = "kuroha_gimmick016_bt_";
    const Names animals = {"cat",  "bat",    "bear",    "bird",   "crocodile", "deer",   "dog",
                           "fish", "horse", "lizard", "mammoth", "monkey", "rabbit",    "snake"};

    // The entries must be added in number order without gaps, because GimmickCatalogue finds them
    // by place and not by their number field.
    std::vector<GimmickEntry> all;
    GimmickEntry pressOrder;
    pressOrder.number = 1;
    pressOrder.kind = K::PressOrder;
    pressOrder.buttons = 9;
    pressOrder.answerSymbols = PressOrderAnswer();
    pressOrder.offSprite = "kuroha_gimmick001_bt_off";
    pressOrder.onSprite = "kuroha_gimmick001_bt_on";
    all.push_back(pressOrder);
    all.push_back(Numbers(2, K::DigitDials, {3, 1, 2, 2, 3}));
    all.push_back(Dials(3, K::SymbolDials, kanji, {"絶", "望"}));
    all.push_back(Dials(4, K::SymbolDials, kana, {"お", "は", "ら", "い"}));
    // SlidingBlocks copies these heights and holds six of its own, so there must be six, each from
    // 0 to 5.
    all.push_back(Numbers(5, K::SlidingBlocks, {2, 4, 1, 0, 5, 3}));
    all.push_back(Dials(6, K::SymbolDials, vision, {"V", "I", "S", "I", "O", "N"}));
    all.push_back(Switches(7, {2, 5, 7, 8, 10, 13, 15, 17, 19, 21, 23}, 23));
    // Positions in kGimmick008Palette: 4, 2, 5, 3, 0, 1 stand for green, red, blue, yellow, white,
    // black. Reordering the palette changes this answer.
    all.push_back(Numbers(8, K::ColourTiles, {4, 2, 5, 3, 0, 1}));
    // A symbol may serve several dials, as A does here, but each answer symbol must also be in the
    // list its dial cycles through.
    all.push_back(Dials(9, K::SymbolDials, japan, {"J", "A", "P", "A", "N"}));
    all.push_back(Switches(10, {2, 3, 6, 7, 9, 10}, 10));
    all.push_back(Numbers(11, K::DigitDials, {2, 4, 3, 2}));
    // "front" becomes "kuroha_gimmick012_bt_front". As the first entry it is also the initial
    // picture, while the first dial's answer is "right".
    all.push_back(Dials(12, K::PictureDials, Prefixed(jizo, {"front", "left", "back", "right"}),
                        Prefixed(jizo, {"right", "left", "front", "back"})));
    all.push_back(Numbers(13, K::DigitDials, {4, 1, 5, 3, 7, 2}));
    all.push_back(Dials(14, K::SymbolDials, dark, {"D", "A", "R", "K"}));
    all.push_back(Dials(15, K::PictureDials, Prefixed(mask, {"g", "a", "b", "c", "d", "e", "f"}),
                        Prefixed(mask, {"a", "e", "b", "g", "d"})));
    all.push_back(Dials(16, K::PictureDials, Prefixed(animal, animals),
                        Prefixed(animal, {"fish", "deer", "horse", "monkey", "snake", "bird"})));
    return all;
}

}  // namespace

const GimmickEntry& GimmickCatalogue(int number) {
    // Built once and never changed, so the returned references stay valid while the program runs.
    static const std::vector<GimmickEntry> catalogue = BuildCatalogue();
    // Without this, number 0 would turn into index -1, which wraps to a huge unsigned value.
    if (number < 1 || number > kGimmickCount) number = 1;
    return catalogue[static_cast<std::size_t>(number - 1)];
}

std::string GimmickId(int number) {
    char id[16];
    std::snprintf(id, sizeof id, "gimmick%03d", number);
    return id;
}

// Puzzle 16 gives "kurohaSGMK016". Stored input is found by this exact text, so a change of format
// leaves existing saves unread.
std::string GimmickSaveKey(int number) {
    char key[24];
    std::snprintf(key, sizeof key, "kurohaSGMK%03d", number);
    return key;
}

bool ColoursMatch(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // The limit applies to the squared distance, so colours may lie about 0.00001 apart. One
    // channel off by 0.000005 gives 2.5e-11 and matches; off by 0.001 gives 1e-6 and doesn't.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

}  // namespace kuroha
