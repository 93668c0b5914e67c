#pragma once
// The sixteen puzzles of the temple: each one's kind, buttons, symbols in cycle order, answer,
// pictures and save key. The kinds are code (each kind is a component of its own); the symbols
// and the answers are the columns gimmickSymbols and gimmickAnswer of the content table
// "gimmicks", read again whenever that table is loaded.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "platform/math.h"

namespace kuroha {

enum class GimmickKind {
    PressOrder,     // 001: nine buttons, each lit once, in one order
    DigitDials,     // 002, 011, 013: 0..9
    SymbolDials,    // 003, 004, 006, 009, 014: one text list for every dial
    SlidingBlocks,  // 005: six blocks raised 0..5 steps
    Switches,       // 007, 010: off / on pictures
    ColourTiles,    // 008: the six-colour palette
    PictureDials,   // 012, 015, 016: one picture list per dial (all alike)
};

struct GimmickEntry {
    int number = 0;  // 1..16
    GimmickKind kind = GimmickKind::DigitDials;
    int buttons = 0;
    // Symbol dials: the texts; picture dials: the sprite names. First entry = initial symbol.
    std::vector<std::string> symbols;
    // Symbol and picture dials: the answer's symbols. Press order: the button names in order.
    std::vector<std::string> answerSymbols;
    // Digit dials: the digits; blocks: the heights; colour tiles: palette positions.
    std::vector<std::int32_t> answerNumbers;
    std::vector<bool> answerSwitches;  // switches
    std::string offSprite, onSprite;   // press order and switches
    // The gimmicks table gave a good answer. Without one the puzzle never counts as solved.
    bool hasAnswer = false;
};

inline constexpr int kGimmickCount = 16;

// The entry of puzzle number (1..16); number 0 or out of range gives puzzle 1's.
const GimmickEntry& GimmickCatalogue(int number);
// Reads a puzzle's symbols and answer cells (gimmickSymbols, gimmickAnswer) into entry; the fault
// when they do not fit the puzzle's kind, with entry's answer left empty. The answer, a comma
// list, by kind: press order the button numbers in order; digit dials the digits; symbol and
// picture dials symbols of the dial's list (pictures by the part after "kuroha_gimmickNNN_bt_");
// blocks the heights 0..5; switches 0 (off) or 1 (on) for every switch; colour tiles the palette
// positions 0..5.
std::optional<std::string> ReadGimmickAnswer(std::string_view symbols, std::string_view answer, GimmickEntry& entry);
// The kind of puzzle number (1..16).
GimmickKind GimmickKindOf(int number);

// "gimmick003": the id, the template's name and the solution flag.
std::string GimmickId(int number);
// "kurohaSGMK003": where the half-done input is kept.
std::string GimmickSaveKey(int number);

// Puzzle 008's palette in cycle order: white, black, red, yellow, green, blue.
inline constexpr std::array<engine::Color, 6> kGimmick008Palette = {{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {0.847f, 0.224f, 0.1533f, 1.0f},
    {0.902f, 0.878f, 0.102f, 1.0f},
    {0.22f, 0.608f, 0.09f, 1.0f},
    {0.071f, 0.541f, 0.929f, 1.0f},
}};
// The palette's colours by name, in the same order: a tile with a face picture shows
// "kuroha_gimmick008_tile_<name>" (its colour drawn with the colour's own symbol).
inline constexpr std::array<const char*, 6> kGimmick008ColourNames = {
    {"white", "black", "red", "yellow", "green", "blue"}};

// Colour equality as the engine's colour comparison of the tiles takes it: equal within a tiny
// distance, so a colour read back from a template or a save matches its palette entry.
bool ColoursMatch(engine::Color a, engine::Color b);

}  // namespace kuroha
