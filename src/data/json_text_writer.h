#pragma once
// Writes compact JSON text straight into a string, for records that are saved often: several
// times faster than building a document tree and dumping it, and the same text (the escapes of
// nlohmann::json's dump: \" \\ \b \f \n \r \t, \u00xx for other control characters, every other
// character as UTF-8). Bytes that are not UTF-8 are written as U+FFFD, so the text is always
// valid JSON. Commas and nesting are the caller's: one writer per object or array level.
#include <cstdint>
#include <string>
#include <string_view>

namespace kuroha {

// Appends text as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);

class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::string& out) : m_out(out) { m_out += '{'; }
    void String(std::string_view name, std::string_view value);
    void Int(std::string_view name, std::int32_t value);
    void Bool(std::string_view name, bool value);
    // Writes the member's name; the caller then appends its value to Out().
    void Key(std::string_view name);
    void End() { m_out += '}'; }
    std::string& Out() { return m_out; }

private:
    std::string& m_out;
    bool m_first = true;
};

class JsonArrayWriter {
public:
    explicit JsonArrayWriter(std::string& out) : m_out(out) { m_out += '['; }
    // Starts the next element; the caller then appends it to Out().
    void Next() {
        if (!m_first) {
            m_out += ',';
        }
        m_first = false;
    }
    void End() { m_out += ']'; }
    std::string& Out() { return m_out; }

private:
    std::string& m_out;
    bool m_first = true;
};

}  // namespace kuroha
