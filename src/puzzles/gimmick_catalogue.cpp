/*
 * Turns the item table's two text cells per puzzle, symbols and answer, into typed entries that
 * the puzzles read. GimmickCatalogue rebuilds the entries when the table's generation changes;
 * Derive then resets each one and has ReadGimmickAnswer parse its row. The kind, fixed by the
 * puzzle number, decides how an answer piece is read and which answer list it fills. Parsing
 * functions return a fault text, or nothing on success, and Derive logs the fault with the
 * puzzle's id.
 */
#include "puzzles/gimmick_catalogue.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "platform/log.h"

namespace kuroha {
namespace {

using Names = std::vector<std::string>;

// Indexed by puzzle number minus one, so the order matters: the fifth place makes puzzle 5
// SlidingBlocks. A place left out at the end would silently take the enum's zero value.
constexpr GimmickKind kKinds[kGimmickCount] = {
    GimmickKind::PressOrder,   GimmickKind::DigitDials,    GimmickKind::SymbolDials,  GimmickKind::SymbolDials,
    GimmickKind::SlidingBlocks, GimmickKind::SymbolDials,  GimmickKind::Switches,     GimmickKind::ColourTiles,
    GimmickKind::SymbolDials,  GimmickKind::Switches,      GimmickKind::DigitDials,   GimmickKind::PictureDials,
    GimmickKind::DigitDials,   GimmickKind::SymbolDials,   GimmickKind::PictureDials, GimmickKind::PictureDials,
};

// Keeps empty pieces so that the callers can refuse them: "2,,4" gives "2", "" and "4", and "2,"
// gives "2" and "". Only an empty cell gives no pieces. Spaces stay part of a piece.
Names CommaList(std::string_view cell) {
    Names pieces;
    if (cell.empty()) return pieces;
    while (true) {
        const std::size_t comma = cell.find(',');
        pieces.emplace_back(cell.substr(0, comma));
        if (comma == std::string_view::npos) break;
        cell.remove_prefix(comma + 1);
    }
    return pieces;
}

// Accepts a piece only if all of it is a number within least..most. from_chars takes neither a
// leading space nor a plus sign, so " 3" and "+3" are refused, as are "3x" and a value too big for
// 32 bits.
std::optional<std::int32_t> Number(const std::string& piece, std::int32_t least, std::int32_t most) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

std::string ButtonPrefix(int number) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "kuroha_gimmick%03d_bt_", number);
    return prefix;
}

// The entry of number without its symbols and answer.
GimmickEntry BareEntry(int number) {
    // Number and kind must be set before ReadGimmickAnswer runs, since it chooses the parsing by
    // kind and builds picture names from the number.
    GimmickEntry e;
    e.number = number;
    e.kind = GimmickKindOf(number);
    if (e.kind == GimmickKind::PressOrder || e.kind == GimmickKind::Switches) {
        e.offSprite = ButtonPrefix(number) + "off";
        e.onSprite = ButtonPrefix(number) + "on";
    }
    return e;
}

// Appends values as it goes, so a fault in the third piece leaves two numbers behind;
// ReadGimmickAnswer clears them.
std::optional<std::string> ReadNumbers(const Names& pieces, std::int32_t least, std::int32_t most, GimmickEntry& e) {
    for (const std::string& piece : pieces) {
        const std::optional<std::int32_t> value = Number(piece, least, most);
        if (!value) {
            return "\"" + piece + "\" is no number from " + std::to_string(least) + " to " + std::to_string(most);
        }
        e.answerNumbers.push_back(*value);
    }
    return std::nullopt;
}

std::optional<std::string> ReadPieces(const Names& pieces, GimmickEntry& e) {
    switch (e.kind) {
        case GimmickKind::PressOrder:
            for (const std::string& piece : pieces) {
                // The number is only checked; the name is built from the piece as written, so "7"
                // gives "Gimmick001Button7".
                if (!Number(piece, 1, 99)) return "\"" + piece + "\" is no button number";
                e.answerSymbols.push_back("Gimmick001Button" + piece);
            }
            return std::nullopt;
        case GimmickKind::DigitDials: return ReadNumbers(pieces, 0, 9, e);
        case GimmickKind::SlidingBlocks:
        case GimmickKind::ColourTiles: return ReadNumbers(pieces, 0, 5, e);
        case GimmickKind::Switches:
            for (const std::string& piece : pieces) {
                if (piece != "0" && piece != "1") return "\"" + piece + "\" is neither 0 (off) nor 1 (on)";
                e.answerSwitches.push_back(piece == "1");
            }
            return std::nullopt;
        case GimmickKind::SymbolDials:
        case GimmickKind::PictureDials: {
            // Picture symbols were stored with this prefix, so the answer's pieces need it too
            // before they can be compared.
            const std::string prefix = e.kind == GimmickKind::PictureDials ? ButtonPrefix(e.number) : std::string();
            for (const std::string& piece : pieces) {
                const std::string symbol = prefix + piece;
                bool known = false;
                for (const std::string& s : e.symbols) known = known || s == symbol;
                if (!known) return "\"" + piece + "\" is none of the dial's symbols";
                e.answerSymbols.push_back(symbol);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void Derive(std::vector<GimmickEntry>& catalogue) {
    for (int number = 1; number <= kGimmickCount; ++number) {
        GimmickEntry& entry = catalogue[static_cast<std::size_t>(number - 1)];
        // Starts from a fresh entry so that nothing from an earlier table survives, even when the
        // row is gone or faulty.
        entry = BareEntry(number);
        const GimmickItem* row = GimmickItems::GetGimmickItemFromId(GimmickId(number));
        if (!row) continue;  // a table without the puzzle: it cannot be opened either
        if (std::optional<std::string> fault = ReadGimmickAnswer(row->gimmickSymbols, row->gimmickAnswer, entry)) {
            engine::Log::Error("GimmickCatalogue: [" + GimmickId(number) + "] " + *fault +
                               "; the puzzle cannot be solved");
        }
    }
}

}  // namespace

// A number outside the range is treated as puzzle 1, as in GimmickCatalogue, so the array is not
// read out of bounds.
GimmickKind GimmickKindOf(int number) {
    if (number < 1 || number > kGimmickCount) number = 1;
    return kKinds[number - 1];
}

// Fills e from the two cells and returns the fault, if there is one. The symbols are read first
// because a dial's answer is checked against them. Answer pieces are appended, so e must arrive
// with empty answer lists, as BareEntry leaves them.
std::optional<std::string> ReadGimmickAnswer(std::string_view symbols, std::string_view answer, GimmickEntry& e) {
    const bool dials = e.kind == GimmickKind::SymbolDials || e.kind == GimmickKind::PictureDials;
    e.symbols.clear();
    if (dials) {
        const std::string prefix = e.kind == GimmickKind::PictureDials ? ButtonPrefix(e.number) : std::string();
        for (const std::string& symbol : CommaList(symbols)) {
            if (symbol.empty()) return std::string("gimmickSymbols: an empty symbol");
            e.symbols.push_back(prefix + symbol);
        }
        if (e.symbols.empty()) return std::string("gimmickSymbols: the dials have no symbols");
    } else if (!symbols.empty()) {
        return std::string("gimmickSymbols: only dials of symbols or pictures have symbols");
    }
    const Names pieces = CommaList(answer);
    std::optional<std::string> fault =
        pieces.empty() ? std::optional<std::string>("no answer") : ReadPieces(pieces, e);
    // Drops the pieces read before the fault, so a half-read answer can't pass for a shorter one.
    if (fault) {
        e.answerSymbols.clear();
        e.answerNumbers.clear();
        e.answerSwitches.clear();
        e.buttons = 0;
        e.hasAnswer = false;
        return "gimmickAnswer: " + *fault;
    }
    // One button per answer piece: "2,4,1,0,5,3" gives 6.
    e.buttons = static_cast<int>(pieces.size());
    e.hasAnswer = true;
    return std::nullopt;
}

// The vector keeps its size, so a returned reference stays valid, but its contents change when a
// later call finds a new generation. Values copied from an entry, such as a manager's inputList
// size, don't follow. derivedFrom starts empty, so the first call derives whatever the generation
// is.
const GimmickEntry& GimmickCatalogue(int number) {
    static std::vector<GimmickEntry> catalogue(kGimmickCount);
    static std::optional<unsigned> derivedFrom;
    // Entries are rewritten in place, so an entry a puzzle holds stays where it is.
    if (derivedFrom != GimmickItems::generation) {
        derivedFrom = GimmickItems::generation;
        Derive(catalogue);
    }
    if (number < 1 || number > kGimmickCount) number = 1;
    return catalogue[static_cast<std::size_t>(number - 1)];
}

// Zero-padded to three digits, as in "gimmick008"; the table lookup in Derive depends on this
// exact form.
std::string GimmickId(int number) {
    char id[16];
    std::snprintf(id, sizeof id, "gimmick%03d", number);
    return id;
}

std::string GimmickSaveKey(int number) {
    char key[24];
    std::snprintf(key, sizeof key, "kurohaSGMK%03d", number);
    return key;
}

// Compares the squared distance over all four channels, alpha included, so colours match when they
// lie less than about 0.00001 apart. That absorbs float rounding but not one 8-bit step: 1/255
// squared is about 0.000015, far above the limit.
bool ColoursMatch(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

}  // namespace kuroha
