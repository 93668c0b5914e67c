/*
 * Keeps one process-wide text scale, starting at 1, which the setter holds within the header's
 * limits.
 */
#include "platform/text_scale.h"

#include <algorithm>

namespace engine {
namespace {

float& Scale() {
    static float scale = 1.0f;
    return scale;
}

}  // namespace

float TextScale() { return Scale(); }

void SetTextScale(float scale) { Scale() = std::clamp(scale, kMinTextScale, kMaxTextScale); }

}  // namespace engine
