/*
 * Loads the fixture files of one dictionary case into an NrbfVector, so that tests can compare a
 * writer's output with known bytes and feed the same bytes to a reader. LoadNrbfVector takes the
 * entries and the buffer length from NAME.json, then the stream and the Base64 text from the files
 * beside it. NrbfVectorNames gives the cases to loop over.
 */
#pragma once
// The dictionary vectors in tests/fixtures/nrbf, written by Mono's BinaryFormatter: for each
// case the entries in enumeration order, the exact stream and the Base64 of its whole buffer.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace kuroha::testing {

struct NrbfVector {
    std::string name;
    std::string type;  // "bool" or "int"
    // The list that matches type is filled and the other stays empty. A vector of pairs keeps the
    // enumeration order, which a map would lose.
    std::vector<std::pair<std::string, bool>> boolEntries;
    std::vector<std::pair<std::string, std::int32_t>> intEntries;
    std::vector<std::uint8_t> stream;  // NAME.bin
    std::string base64;                // NAME.b64.txt
    std::size_t bufferLength = 0;
};

inline std::string NrbfFixturePath(const std::string& file) {
    return std::string(KUROHA_SOURCE_DIR) + "/tests/fixtures/nrbf/" + file;
}

// A file that cannot be opened gives an empty string: the JSON parse then throws, while a lost
// .bin or .b64.txt shows up as a failed comparison.
inline std::string ReadFixtureFile(const std::string& file) {
    std::ifstream in(NrbfFixturePath(file), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline NrbfVector LoadNrbfVector(const std::string& name) {
    NrbfVector vector;
    vector.name = name;
    const auto json = nlohmann::ordered_json::parse(ReadFixtureFile(name + ".json"));
    vector.type = json.at("type").get<std::string>();
    for (const auto& entry : json.at("entries")) {
        if (vector.type == "bool") {
            vector.boolEntries.emplace_back(entry.at(0).get<std::string>(), entry.at(1).get<bool>());
        } else {
            vector.intEntries.emplace_back(entry.at(0).get<std::string>(), entry.at(1).get<std::int32_t>());
        }
    }
    vector.bufferLength = json.at("buffer_length").get<std::size_t>();
    const std::string stream = ReadFixtureFile(name + ".bin");
    vector.stream.assign(stream.begin(), stream.end());
    vector.base64 = ReadFixtureFile(name + ".b64.txt");
    return vector;
}

inline const std::vector<std::string>& NrbfVectorNames() {
    static const std::vector<std::string> names = {"empty_bool", "flags_small", "flags_unicode",
                                                   "ints_small", "flags_many",  "flags_300"};
    return names;
}

}  // namespace kuroha::testing
