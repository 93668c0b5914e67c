// Cost of a home-scene visit for one sprite package: load a zip of 200 small textures into the
// registry and unload it again. Textures are decoded lazily, so loading reads the archive's
// directory only; the second case also takes every texture out (bytes read, PNG header checked).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/texture.h"
#include "unit/platform/zip_writer_test_util.h"

namespace {

constexpr int kTextureCount = 200;

// The package file, written once for the whole run.
const std::string& SpritePackagePath() {
    static test_util::TempFolder folder;
    static const std::string path = [] {
        test_util::ZipWriter zip;
        for (int i = 0; i < kTextureCount; ++i) {
            auto shade = static_cast<std::uint8_t>(i);
            zip.Add("sprites/kuroha_sprite" + std::to_string(i) + ".png", test_util::MakePng(32, 32, {shade, 64, 128, 255}));
        }
        std::string file = folder.File("Android/ab_kuroha_sprite");
        test_util::WriteBytes(file, zip.Finish());
        return file;
    }();
    return path;
}

void BM_LoadAndUnloadPackage(benchmark::State& state) {
    const std::string& path = SpritePackagePath();
    engine::PackageRegistry registry;
    for (auto _ : state) {
        std::shared_ptr<engine::Package> package = registry.LoadFromFile(path);
        if (!package || package->AssetNames().size() != kTextureCount) {
            state.SkipWithError("package did not load");
            break;
        }
        registry.UnloadAll(true);
    }
}
BENCHMARK(BM_LoadAndUnloadPackage)->Unit(benchmark::kMillisecond);

void BM_LoadTakeEveryTextureAndUnload(benchmark::State& state) {
    const std::string& path = SpritePackagePath();
    engine::PackageRegistry registry;
    for (auto _ : state) {
        std::shared_ptr<engine::Package> package = registry.LoadFromFile(path);
        if (!package) {
            state.SkipWithError("package did not load");
            break;
        }
        for (int i = 0; i < kTextureCount; ++i) {
            benchmark::DoNotOptimize(package->GetTexture("kuroha_sprite" + std::to_string(i)));
        }
        registry.UnloadAll(true);
    }
}
BENCHMARK(BM_LoadTakeEveryTextureAndUnload)->Unit(benchmark::kMillisecond);

}  // namespace
