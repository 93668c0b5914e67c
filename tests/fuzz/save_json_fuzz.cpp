// Feeds arbitrary input to the save file reader. The first byte chooses the layer: 0 gives the
// rest as a whole save file's text (Base64 first), anything else gives it as the record's JSON
// text, so the fuzzer need not find valid Base64 to reach the JSON reader. Damage must end as
// an error; a record that reads must write and read back to the same record and the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/save_data_json.h"
#include "data/saver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string jsonText;
    if (data[0] == 0) {
        auto decoded = kuroha::Saver::DecodeFileText(input);
        if (!decoded) {
            return 0;
        }
        jsonText = std::move(*decoded);
    } else {
        jsonText.assign(input);
    }
    const auto record = kuroha::SaveJson<kuroha::SaveData>::Read(jsonText);
    if (!record) {
        return 0;
    }
    const std::string written = kuroha::SaveJson<kuroha::SaveData>::Write(*record);
    const auto again = kuroha::SaveJson<kuroha::SaveData>::Read(written);
    if (!again || kuroha::SaveJson<kuroha::SaveData>::Write(*again) != written) {
        __builtin_trap();
    }
    // The JSON reader refuses text that is not UTF-8, so nothing read is changed by writing.
    if (*again != *record) {
        __builtin_trap();
    }
    return 0;
}
