#include "data/json_text_writer.h"

#include <array>
#include <charconv>

namespace kuroha {
namespace {

// Length of the valid UTF-8 sequence that starts text[at] (a byte of 0x80 or above), or 0 when
// it is not one: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Bytes that a JSON string cannot hold as they stand: quote, backslash, control characters,
// and every byte of 0x80 or above (which must be checked for UTF-8).
constexpr std::array<bool, 256> MakeSpecial() {
    std::array<bool, 256> special{};
    for (int c = 0; c < 256; ++c) {
        special[static_cast<std::size_t>(c)] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    }
    return special;
}
constexpr std::array<bool, 256> kSpecial = MakeSpecial();

void AppendEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            break;
    }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Plain runs (all of a Base64 text, most of any other) go out in one piece.
        const std::size_t plainFrom = i;
        while (i < size && !kSpecial[static_cast<unsigned char>(text[i])]) {
            ++i;
        }
        out.append(text.data() + plainFrom, i - plainFrom);
        if (i == size) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            AppendEscape(out, c);
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text.data() + i, length);
        i += length;
    }
    out += '"';
}

void JsonObjectWriter::Key(std::string_view name) {
    if (!m_first) {
        m_out += ',';
    }
    m_first = false;
    AppendJsonString(m_out, name);
    m_out += ':';
}

void JsonObjectWriter::String(std::string_view name, std::string_view value) {
    Key(name);
    AppendJsonString(m_out, value);
}

void JsonObjectWriter::Int(std::string_view name, std::int32_t value) {
    Key(name);
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_out.append(digits, result.ptr);
}

void JsonObjectWriter::Bool(std::string_view name, bool value) {
    Key(name);
    m_out += value ? "true" : "false";
}

}  // namespace kuroha
