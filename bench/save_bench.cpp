// Save storage costs: one regular save and one load of a late-game record (400 flags, 20 items,
// 50 log lines, 20 hints) through the whole path (dictionary strings, JSON, Base64, atomic
// write with its flushes), the flag dictionary's encoding and decoding alone, and, for scale,
// Mono's BinaryFormatter plus Base64 writing and reading the same 400 flags (skipped when Mono
// is missing).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/dictionary_extensions.h"
#include "data/save_data_json.h"
#include "data/saver.h"
#include "platform/file_io.h"
#include "unit/data/realistic_save.h"

namespace {

namespace fs = std::filesystem;
using kuroha::DictionaryExtensions::LoadDict;
using kuroha::DictionaryExtensions::SaveDict;

// A private save folder for the run, removed at exit.
struct BenchFolder {
    fs::path path;
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "kuroha-save-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
        kuroha::Saver::Reset();
        kuroha::Saver::SetPersistentDataPath(path.string());
        kuroha::Saver::Initialize(kuroha::FormatType::JSON);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Iterations of each timed loop on both sides of the Mono comparison.
constexpr int kMonoIterations = 2000;

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

void BM_SaveRecord(benchmark::State& state) {
    Folder();
    kuroha::SaveData data = kuroha::testing::RealisticSaveData();
    for (auto _ : state) {
        // What a regular save does: both dictionaries into their strings, then the record out.
        data.serizlizedGameBoolDatas = SaveDict(data.gameBoolDatas);
        data.serizlizedGameIntDatas = SaveDict(data.gameIntDatas);
        data.saved = true;
        if (!kuroha::Saver::Save(data, "SKUROHA")) {
            state.SkipWithError("the save could not be written");
            break;
        }
    }
    state.counters["file_bytes"] =
        static_cast<double>(engine::ReadFile(kuroha::Saver::GetFilePath("SKUROHA")).value_or("").size());
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    Folder();
    kuroha::Saver::Save(kuroha::testing::RealisticSaveData(), "SKUROHA");
    for (auto _ : state) {
        kuroha::SaveData data = kuroha::Saver::Load<kuroha::SaveData>("SKUROHA");
        auto flags = LoadDict(data.gameBoolDatas, data.serizlizedGameBoolDatas);
        auto values = LoadDict(data.gameIntDatas, data.serizlizedGameIntDatas);
        if (!flags || !values || flags->size() != 400) {
            state.SkipWithError("the save did not load back");
            break;
        }
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

void BM_EncodeFlags400(benchmark::State& state) {
    const auto flags = kuroha::testing::RealisticSaveData().gameBoolDatas;
    for (auto _ : state) {
        std::string text = SaveDict(flags);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_EncodeFlags400)->Unit(benchmark::kMicrosecond);

void BM_DecodeFlags400(benchmark::State& state) {
    const std::string text = SaveDict(kuroha::testing::RealisticSaveData().gameBoolDatas);
    for (auto _ : state) {
        auto flags = LoadDict(kuroha::FlagDictionary<bool>{}, text);
        benchmark::DoNotOptimize(flags);
    }
}
BENCHMARK(BM_DecodeFlags400)->Unit(benchmark::kMicrosecond);

// Nanoseconds per SaveDict of the flags, timed here the same way the C# program times itself.
double OurEncodeNanoseconds(const kuroha::FlagDictionary<bool>& flags, int iterations) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) {
        std::string text = SaveDict(flags);
        benchmark::DoNotOptimize(text);
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / iterations;
}

// Nanoseconds per LoadDict of the flags' text, timed as above.
double OurReadNanoseconds(const std::string& text, int iterations) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) {
        auto flags = LoadDict(kuroha::FlagDictionary<bool>{}, text);
        benchmark::DoNotOptimize(flags);
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / iterations;
}

// What one run of bench/mono/dict_bench.cs measured; error is set when it could not run.
struct MonoFigures {
    std::string error;
    double encodeNanoseconds = 0;
    double readNanoseconds = 0;
    bool sameString = false;
};

// Compiles and runs the C# program once for both Mono benchmarks below.
const MonoFigures& Mono() {
    static const MonoFigures figures = [] {
        MonoFigures result;
        const fs::path source = fs::path(__FILE__).parent_path() / "mono" / "dict_bench.cs";
        const fs::path work = Folder().path;
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) {
            result.error = "mcs or mono is not installed";
            return result;
        }
        const fs::path program = work / "dict_bench.exe";
        const std::string compile =
            "mcs -nologo -out:'" + program.string() + "' '" + source.string() + "' >/dev/null 2>&1";
        if (!fs::exists(program) && std::system(compile.c_str()) != 0) {
            result.error = "bench/mono/dict_bench.cs did not compile";
            return result;
        }
        const auto flags = kuroha::testing::RealisticSaveData().gameBoolDatas;
        {
            std::ofstream keys(work / "keys.txt", std::ios::binary);
            for (const auto& entry : flags) {
                keys << (entry.value ? '1' : '0') << '\t' << entry.key << '\n';
            }
        }
        const std::string run = "mono '" + program.string() + "' '" + (work / "keys.txt").string() + "' " +
                                std::to_string(kMonoIterations) + " '" + (work / "mono.b64.txt").string() + "'";
        FILE* output = ::popen(run.c_str(), "r");
        const bool read = output != nullptr &&
                          std::fscanf(output, "ns_per_iteration %lf read_ns_per_iteration %lf",
                                      &result.encodeNanoseconds, &result.readNanoseconds) == 2;
        if (output != nullptr) {
            ::pclose(output);
        }
        if (!read) {
            result.error = "dict_bench.exe gave no timing";
            return result;
        }
        result.sameString = engine::ReadFile((work / "mono.b64.txt").string()) == SaveDict(flags);
        return result;
    }();
    return figures;
}

// Mono's BinaryFormatter plus Base64 writing the same 400 flags: the reported time per iteration
// is Mono's (bench/mono/dict_bench.cs times itself after a warm-up); the counter
// "ours_faster_by" is Mono's time over ours, and "same_string" says whether Mono wrote our very
// string.
void BM_MonoBinaryFormatter400(benchmark::State& state) {
    const MonoFigures& mono = Mono();
    if (!mono.error.empty()) {
        state.SkipWithError(mono.error.c_str());
        return;
    }
    const auto flags = kuroha::testing::RealisticSaveData().gameBoolDatas;
    for (auto _ : state) {
        state.SetIterationTime(mono.encodeNanoseconds * 1e-9);
        state.counters["ours_faster_by"] = mono.encodeNanoseconds / OurEncodeNanoseconds(flags, kMonoIterations);
    }
    state.counters["same_string"] = mono.sameString;
}
BENCHMARK(BM_MonoBinaryFormatter400)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// Mono reading that string back (Base64, then BinaryFormatter), against LoadDict on our string
// (the same string when "same_string" above is 1): "ours_faster_by" is Mono's time over ours.
void BM_MonoBinaryFormatterRead400(benchmark::State& state) {
    const MonoFigures& mono = Mono();
    if (!mono.error.empty()) {
        state.SkipWithError(mono.error.c_str());
        return;
    }
    const std::string text = SaveDict(kuroha::testing::RealisticSaveData().gameBoolDatas);
    for (auto _ : state) {
        state.SetIterationTime(mono.readNanoseconds * 1e-9);
        state.counters["ours_faster_by"] = mono.readNanoseconds / OurReadNanoseconds(text, kMonoIterations);
    }
}
BENCHMARK(BM_MonoBinaryFormatterRead400)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
