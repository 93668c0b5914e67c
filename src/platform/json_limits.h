#pragma once
// A cheap guard to run before handing outside JSON to the parser, whose memory grows with the
// depth of nesting: a file of nothing but "[" a few megabytes long would cost gigabytes.
#include <string_view>

namespace engine {

// True when no array or object in text nests deeper than maxDepth (brackets inside strings do not
// count). It does not check that the text is JSON; the parser does that afterwards.
bool JsonNestingAtMost(std::string_view text, int maxDepth);

}  // namespace engine
