/*
 * Reads a size such as "640x480" by cutting the text at the first x or X and parsing each half on
 * its own.
 */
#include "automation/window_size.h"

#include <charconv>
#include <system_error>

#include "platform/texture.h"

namespace engine {

namespace {

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so end must reach the text's end: "480x2" from
    // "640x480x2" is refused.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto width = ParseSide(text.substr(0, x));
    auto height = ParseSide(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
    if (*width > kMaxTextureSide || *height > kMaxTextureSide) return std::nullopt;
    return std::pair{*width, *height};
}

}  // namespace engine
