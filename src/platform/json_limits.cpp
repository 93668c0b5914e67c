/*
 * Scans the text once with a bracket counter, without recursion or allocation.
 */
#include "platform/json_limits.h"

namespace engine {

bool JsonNestingAtMost(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is consumed here, so an escaped quote does not end
            // the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With maxDepth 2, the third bracket of "[[[" fails here.
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return true;
}

}  // namespace engine
