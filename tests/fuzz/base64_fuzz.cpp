// Feeds arbitrary text to the strict Base64 decoder and arbitrary bytes to the encoder: no
// crash or sanitizer report, every encoding decodes back to its bytes, and whatever decodes
// encodes to text of the same length that decodes to the same bytes again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto back = engine::Base64::Decode(engine::Base64::Encode(bytes));
    if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) {
        __builtin_trap();
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = engine::Base64::Decode(text)) {
        const std::string again = engine::Base64::Encode(*decoded);
        if (again.size() != text.size() || engine::Base64::Decode(again) != decoded) {
            __builtin_trap();
        }
    }
    return 0;
}
