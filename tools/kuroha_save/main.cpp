// kuroha-save: looks into and writes the game's save files and dictionary strings.
//
//   kuroha-save show FILE                  the whole record as readable JSON, both dictionaries
//                                          decoded into JSON objects (entries in stream order)
//   kuroha-save pack JSON_FILE SAVE_FILE   the reverse: a readable record back into a save file
//   kuroha-save dict-decode                dictionary string on standard input ->
//                                          {"type": "bool"|"int", "entries": [[key, value], ...]}
//   kuroha-save dict-encode bool|int       that JSON on standard input -> the dictionary string
//
// Bad input gives one line on standard error and exit status 1; pack writes its file
// atomically, so it never leaves a partial file.
#include <cstdint>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/dictionary_extensions.h"
#include "data/nrbf_reader.h"
#include "data/save_data_json.h"
#include "data/saver.h"
#include "platform/base64.h"
#include "platform/file_io.h"
#include "platform/log.h"

namespace {

using Json = nlohmann::ordered_json;
using kuroha::FlagDictionary;

constexpr const char* kUsage =
    "usage: kuroha-save show FILE | pack JSON_FILE SAVE_FILE | dict-decode | dict-encode bool|int";
// Both names are looked up letter for letter in the record. A spelling that differs from the save
// format would go unnoticed, because DecodeMember and EncodeMember count an absent member as
// success.
constexpr const char* kBoolMember = "serizlizedGameBoolDatas";
constexpr const char* kIntMember = "serizlizedGameIntDatas";

// What a command answers: its standard output, or the one line that says why it failed.
using Outcome = engine::Result<std::string>;

// Takes the input up to its end as it is, line feeds included; DictDecode trims it afterwards.
std::string ReadStandardInput() {
    std::ostringstream text;
    text << std::cin.rdbuf();
    return text.str();
}

// The result is a view into the argument, so the caller must keep the text alive while using it.
// Text made of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Dump(const Json& json, int indent = -1) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Turns the library's exception into a result, so callers report bad JSON like their other
// failures. The second argument says whose text it was.
engine::Result<Json> ParseJson(std::string_view text, const std::string& what) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        return engine::Error{what + " is not valid JSON: " + error.what()};
    }
}

// Gives nothing for a value outside the 32-bit range or one that is not stored as an integer:
// 2147483647 passes, while 2147483648 and 1.0 do not.
std::optional<std::int32_t> AsInt32(const Json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The unsigned case has to come first, because is_number_integer is true for unsigned values
    // as well. Read as signed, 18446744073709551615 would turn into -1 and pass the range test.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(kMax) ? std::optional(static_cast<std::int32_t>(number)) : std::nullopt;
    }
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    return number >= kMin && number <= kMax ? std::optional(static_cast<std::int32_t>(number)) : std::nullopt;
}

template <typename V>
Json EntriesObject(const std::vector<std::pair<std::string, V>>& pairs) {
    // The ordered JSON type keeps members in the order they are added, so the pairs stay in stream
    // order.
    Json object = Json::object();
    for (const auto& [key, value] : pairs) {
        object[key] = value;
    }
    return object;
}

// A dictionary from [[key, value], ...] or {key: value, ...}, added in the order given.
template <typename V>
engine::Result<FlagDictionary<V>> DictionaryFromJson(const Json& entries, const std::string& what) {
    // The keys are copied but the values are pointers into the caller's JSON, which must stay
    // alive and unchanged until the loop below is done. Both accepted forms are brought to this
    // one list, so types and repeats are checked in one place.
    std::vector<std::pair<std::string, const Json*>> pairs;
    if (entries.is_object()) {
        for (const auto& [key, value] : entries.items()) {
            pairs.emplace_back(key, &value);
        }
    } else if (entries.is_array()) {
        for (const Json& entry : entries) {
            // The tests run from left to right: the size is known to be 2 before the first element
            // is touched.
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
                return engine::Error{what + ": every entry must be [key, value] with a string key"};
            }
            pairs.emplace_back(entry[0].get<std::string>(), &entry[1]);
        }
    } else {
        return engine::Error{what + " must be an array of [key, value] or an object"};
    }
    FlagDictionary<V> dictionary;
    for (const auto& [key, value] : pairs) {
        const std::string where = what + " entry \"" + key + "\"";
        V typed{};
        if constexpr (std::is_same_v<V, bool>) {
            if (!value->is_boolean()) {
                return engine::Error{where + " is not a boolean"};
            }
            typed = *value == true;
        } else {
            // Fractions, booleans and numbers that do not fit end here with an error that names
            // the key; nothing is rounded or cut.
            const std::optional<std::int32_t> number = AsInt32(*value);
            if (!number) {
                return engine::Error{where + " is not a 32-bit integer"};
            }
            typed = *number;
        }
        // Add refuses a key it already has, so [["a", 1], ["a", 2]] fails with an error about
        // \"a\". In the object form the parser has already reduced repeated keys to one member.
        if (!dictionary.Add(key, typed)) {
            return engine::Error{where + " appears twice"};
        }
    }
    return dictionary;
}

// Replaces a serialized dictionary member by its entries as a JSON object.
template <typename V>
engine::Result<bool> DecodeMember(Json& record, const char* member) {
    auto found = record.find(member);
    // An absent member, one that is not a string and an empty string are left as they are and
    // count as success. The true that is returned carries no other meaning.
    if (found == record.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        return true;
    }
    // There are two layers to unwrap: the result says whether the string could be read, and the
    // optional inside it is empty when the saved root is null. A null root is shown as an empty
    // object.
    auto dictionary = kuroha::DictionaryExtensions::Deserialize<FlagDictionary<V>>(found->get<std::string>());
    if (!dictionary) {
        return engine::Error{std::string(member) + " is not a saved dictionary: " + dictionary.ErrorText()};
    }
    *found = dictionary->has_value() ? EntriesObject((*dictionary)->Pairs()) : Json::object();
    return true;
}

// Turns a readable dictionary member (an object or entry list) back into its string.
template <typename V>
engine::Result<bool> EncodeMember(Json& record, const char* member) {
    auto found = record.find(member);
    // A string is taken to be in serialized form already and is passed on unchanged, as is null. A
    // record can therefore be packed with one dictionary readable and the other still encoded.
    if (found == record.end() || found->is_string() || found->is_null()) {
        return true;
    }
    // The dictionary is complete before the member is overwritten, so a bad entry leaves the
    // record untouched. The member's name goes along as the start of the error text.
    auto dictionary = DictionaryFromJson<V>(*found, member);
    if (!dictionary) {
        return engine::Error{dictionary.ErrorText()};
    }
    *found = kuroha::DictionaryExtensions::SaveDict(*dictionary);
    return true;
}

// Goes from file text to JSON text to a parsed record, then replaces the two dictionary strings
// inside that record before printing it. Each step has its own message, so the user can tell an
// unreadable file from a bad record.
Outcome Show(const std::string& path) {
    const std::optional<std::string> fileText = engine::ReadFile(path);
    if (!fileText) {
        return engine::Error{"cannot read " + path};
    }
    auto jsonText = kuroha::Saver::DecodeFileText(*fileText);
    if (!jsonText) {
        return engine::Error{path + " is not a save file: " + jsonText.ErrorText()};
    }
    auto record = ParseJson(*jsonText, path + "'s record");
    if (!record) {
        return engine::Error{record.ErrorText()};
    }
    // A lookup by name in a JSON array or number simply finds nothing, so without this test such a
    // record would be printed as if it were good.
    if (!record->is_object()) {
        return engine::Error{path + "'s record is not a JSON object"};
    }
    auto flags = DecodeMember<bool>(*record, kBoolMember);
    // When the first member fails, its error is handed on and the second is not tried, so the one
    // test below covers both.
    auto values = flags ? DecodeMember<std::int32_t>(*record, kIntMember) : flags;
    if (!values) {
        return engine::Error{path + ": " + values.ErrorText()};
    }
    return Dump(*record, 2) + "\n";
}

// Runs Show's steps backwards. Reading, parsing, encoding and conversion to SaveData come before
// the write, so bad input leaves an existing save file as it was.
Outcome Pack(const std::string& jsonPath, const std::string& savePath) {
    const std::optional<std::string> text = engine::ReadFile(jsonPath);
    if (!text) {
        return engine::Error{"cannot read " + jsonPath};
    }
    auto record = ParseJson(*text, jsonPath);
    if (!record) {
        return engine::Error{record.ErrorText()};
    }
    if (!record->is_object()) {
        return engine::Error{jsonPath + " is not a JSON object"};
    }
    auto flags = EncodeMember<bool>(*record, kBoolMember);
    auto values = flags ? EncodeMember<std::int32_t>(*record, kIntMember) : flags;
    if (!values) {
        return engine::Error{jsonPath + ": " + values.ErrorText()};
    }
    // The generic JSON is turned into the game's own SaveData and written out again from there, so
    // the file holds what SaveJson makes of the record and not the user's own layout.
    auto data = kuroha::SaveDataFromJson(*record);
    if (!data) {
        return engine::Error{jsonPath + ": " + data.ErrorText()};
    }
    const std::string fileText =
        kuroha::Saver::EncodeFileText(kuroha::SaveJson<kuroha::SaveData>::Write(*data));
    // Must exist before the write, so that it catches the line logged when the write fails. The
    // last captured line becomes the reason in the error; if nothing was logged, the path is used.
    engine::LogCapture log;
    if (!engine::WriteFileAtomically(savePath, fileText)) {
        return engine::Error{"cannot write the save file: " + (log.Lines().empty() ? savePath : log.Lines().back().text)};
    }
    // Success prints nothing; the file is the result.
    return std::string();
}

Outcome DictDecode() {
    const std::string input = ReadStandardInput();
    // Piped text often ends with a line feed, which is not part of the Base64 string.
    const auto bytes = engine::Base64::Decode(Trim(input));
    if (!bytes) {
        return engine::Error{"the dictionary string is not valid Base64"};
    }
    // The value type is not known beforehand, so the reader returns whichever kind of dictionary
    // the stream holds and the visit below handles both.
    auto dictionary = kuroha::nrbf::ReadAnyDictionary(*bytes);
    if (!dictionary) {
        return engine::Error{"not a saved dictionary: " + dictionary.ErrorText()};
    }
    // Here a null root is an error, while show prints it as an empty object: this command has to
    // state a value type, and a null root has none to offer.
    if (!dictionary->has_value()) {
        return engine::Error{"the dictionary string holds a null root"};
    }
    // One entry per line, like the test vectors' own files, so outputs compare with diff.
    std::string out;
    // The value type is worked out from the pairs without evaluating the expression, so asking for
    // element 0 is fine even when the list is empty. One int entry a with value 1 comes out as the
    // line [\"a\", 1], indented by four blanks.
    std::visit(
        [&](const auto& saved) {
            using V = std::decay_t<decltype(saved.pairs[0].second)>;
            out = "{\n  \"type\": \"" + std::string(kuroha::nrbf::ValueTraits<V>::kShortName) + "\",\n";
            // Handled apart so that an empty list is written as [] on one line; the loop's form
            // would leave the brackets on separate lines.
            if (saved.pairs.empty()) {
                out += "  \"entries\": []\n}\n";
                return;
            }
            out += "  \"entries\": [\n";
            for (std::size_t i = 0; i < saved.pairs.size(); ++i) {
                // Keys go through Dump as well, so quotes and control characters in them are
                // escaped.
                out += "    [" + Dump(Json(saved.pairs[i].first)) + ", " + Dump(Json(saved.pairs[i].second)) + "]";
                out += i + 1 < saved.pairs.size() ? ",\n" : "\n";
            }
            out += "  ]\n}\n";
        },
        **dictionary);
    return out;
}

Outcome DictEncode(std::string_view type) {
    // Tested before standard input is read, so a mistyped type is reported at once and does not
    // wait for input.
    if (type != "bool" && type != "int") {
        return engine::Error{"dict-encode takes bool or int, not " + std::string(type)};
    }
    auto input = ParseJson(ReadStandardInput(), "standard input");
    if (!input) {
        return engine::Error{input.ErrorText()};
    }
    if (!input->is_object() || !input->contains("entries")) {
        return engine::Error{"standard input must be {\"type\": ..., \"entries\": [[key, value], ...]}"};
    }
    // The type member may be left out, but when it is there it must agree with the argument. This
    // catches the output of dict-decode being encoded as the other type.
    if (input->contains("type") && (*input)["type"] != std::string(type)) {
        return engine::Error{"standard input holds type " + Dump((*input)["type"]) + ", not \"" +
                                     std::string(type) + "\""};
    }
    const Json& entries = (*input)["entries"];
    // The type is known only at run time while the dictionary is a template, hence two
    // near-identical branches. With int, the entry [\"a\", true] fails because a boolean is not a
    // 32-bit integer.
    if (type == "bool") {
        auto dictionary = DictionaryFromJson<bool>(entries, "entries");
        if (!dictionary) {
            return engine::Error{dictionary.ErrorText()};
        }
        return kuroha::DictionaryExtensions::SaveDict(*dictionary) + "\n";
    }
    auto dictionary = DictionaryFromJson<std::int32_t>(entries, "entries");
    if (!dictionary) {
        return engine::Error{dictionary.ErrorText()};
    }
    return kuroha::DictionaryExtensions::SaveDict(*dictionary) + "\n";
}

// The number of arguments is part of the match, so a known command with too few or too many gets
// the usage line as its error, just like an unknown one.
Outcome Run(const std::vector<std::string>& args) {
    const std::string command = args.empty() ? "" : args[0];
    if (command == "show" && args.size() == 2) {
        return Show(args[1]);
    }
    if (command == "pack" && args.size() == 3) {
        return Pack(args[1], args[2]);
    }
    if (command == "dict-decode" && args.size() == 1) {
        return DictDecode();
    }
    if (command == "dict-encode" && args.size() == 2) {
        return DictEncode(args[1]);
    }
    return engine::Error{kUsage};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Asking for help is a success and goes to standard output; the same usage text after a wrong
    // call goes to standard error with status 1.
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        std::cout << kUsage << "\n";
        return 0;
    }
    // The library's own log lines would add to the one line this tool prints on failure.
    engine::Log::SetStderrEnabled(false);
    const Outcome outcome = Run(args);
    if (!outcome) {
        std::cerr << "kuroha-save: " << outcome.ErrorText() << "\n";
        return 1;
    }
    std::cout << *outcome;
    // Output may still be waiting in a buffer. Flushing first lets a failed write, such as one to
    // a full disk, show in the stream's state and so in the exit status.
    std::cout.flush();
    return std::cout ? 0 : 1;
}
