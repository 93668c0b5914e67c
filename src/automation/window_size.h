#pragma once
// A window size as the command line (--size) and session recordings write it: "WxH".
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

// "WxH" with both sides 1..16384 (the largest texture side); nothing for anything else.
std::optional<std::pair<int, int>> ParseSize(std::string_view text);

}  // namespace engine
