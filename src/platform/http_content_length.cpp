/*
 * Turns a header value into a length once blanks are trimmed, taking digits alone, so "12, 12" and
 * "-1" give nothing.
 */
#include <charconv>
#include <system_error>

#include "platform/http_transfer.h"

namespace QX2 {

std::optional<std::uint64_t> ParseContentLength(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::uint64_t length = 0;
    // Digits beyond 64 bits, such as 18446744073709551616, set an error here and give nothing
    // instead of a wrapped number.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return length;
}

}  // namespace QX2
