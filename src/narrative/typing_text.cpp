#include "narrative/typing_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kuroha {
namespace {

struct Utf8Step {
    std::size_t bytes;  // bytes of this character (1 for a malformed byte)
    int units;          // its UTF-16 units
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The character at the start of text, validated as far as the cut needs: the lead byte's length and
// its continuation bytes. Overlong forms are not rejected; they still count as one character.
Utf8Step StepAt(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    int units = 1;
    if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        units = 2;
    } else if (lead >= 0xE0u) {
        length = lead <= 0xEFu ? 3 : 1;
    } else if (lead >= 0xC2u) {
        length = 2;
    }
    if (length == 1 || length > text.size()) return {1, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) return {1, 1};
    }
    return {length, units};
}

}  // namespace

int Utf16Length(std::string_view utf8) {
    int units = 0;
    while (!utf8.empty()) {
        const Utf8Step step = StepAt(utf8);
        units += step.units;
        utf8.remove_prefix(step.bytes);
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, int units) {
    std::size_t bytes = 0;
    int taken = 0;
    while (bytes < utf8.size()) {
        const Utf8Step step = StepAt(utf8.substr(bytes));
        if (taken + step.units > units) break;
        taken += step.units;
        bytes += step.bytes;
    }
    return utf8.substr(0, bytes);
}

int TypedUnitCount(int lengthUnits, double elapsedSeconds, float typingSeconds) {
    double share = 1.0;
    if (typingSeconds > 0.0f) share = std::clamp(elapsedSeconds / static_cast<double>(typingSeconds), 0.0, 1.0);
    return static_cast<int>(static_cast<double>(lengthUnits) * share);
}

}  // namespace kuroha
