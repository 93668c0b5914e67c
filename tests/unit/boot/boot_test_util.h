#pragma once
// Shared set-up of the boot tests: a clean process state (package registry, manager, preferences,
// folders, clock, language) around every test, a temporary content and data folder, and writers of
// small package files.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/boot_components.h"
#include "boot/boot_folders.h"
#include "boot/content_package_manager.h"
#include "boot/home_manager.h"
#include "boot/local_clock.h"
#include "data/content_tables.h"
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/package_registry.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "unit/platform/zip_writer_test_util.h"

namespace boot_test {

inline const std::vector<std::string> kSevenPackages = {"ab_kuroha_text", "ab_kuroha_sprite", "ab_kuroha_item",
                                                        "ab_kuroha_gimmick", "ab_kuroha_room", "ab_kuroha_spare",
                                                        "ab_kuroha_bgm"};

// Everything process-wide the boot touches, put back to its start state.
inline void ResetBootState() {
    QX2::ContentPackageManager::ResetForTests();
    engine::GetPackageRegistry().UnloadAll(false);
    engine::InstallPrefs(engine::Prefs());
    kuroha::BootFolders::Reset();
    kuroha::LocalClock::SetOverride(std::nullopt);
    kuroha::HomeManager::needTutorial = false;
    kuroha::HomeManager::damagedContent.clear();
    kuroha::HomeManager::onDamagedContent = nullptr;
    engine::Device::ResetOverrides();
}

// A zip with one text asset named after the package, so a test can tell packages apart; the text package also holds the tables the boot looks for (empty).
inline std::vector<std::uint8_t> SmallPackage(const std::string& name, bool withTables = true) {
    test_util::ZipWriter zip;
    zip.Add(name + "_note.txt", "content of " + name);
    if (name == "ab_kuroha_text" && withTables) {
        for (std::string_view table : kuroha::kContentTableNames) zip.Add(std::string(table) + ".tsv", "");
    }
    return zip.Finish();
}

class BootTest : public ::testing::Test {
protected:
    BootTest() {
        ResetBootState();
        std::filesystem::create_directories(folder.Path() + "/content/Android");
        kuroha::BootFolders::SetContentFolder(folder.Path() + "/content");
        kuroha::BootFolders::SetDataFolder(folder.Path() + "/data");
    }
    ~BootTest() override {
        engine.reset();
        ResetBootState();
    }

    // Writes a package file under the content folder's "Android/" and answers its path.
    std::string WriteContentPackage(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = folder.File("content/Android/" + name);
        EXPECT_TRUE(test_util::WriteBytes(path, bytes));
        return path;
    }
    void WriteSevenPackages() {
        for (const std::string& name : kSevenPackages) WriteContentPackage(name, SmallPackage(name));
    }

    test_util::TempFolder folder;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

// The shipped "Home" scene and a stand-in "Game" (tests/fixtures/boot; the real game scene needs
// the game's own components) on the test's engine, with the engine's and the boot's component
// types registered.
class HomeSceneTest : public BootTest {
protected:
    HomeSceneTest() : resources(MakeSceneResources(folder.Path() + "/scene_resources")) {
        engine::RegisterBuiltinComponents();
        kuroha::RegisterBootComponents();
        engine->SetSceneBuilder(
            [this](std::string_view name, engine::Node& root) { return kuroha::BuildResourceScene(resources, name, root); });
    }

    // Builds "Home" now, outside a frame, as the app does at start-up; its loading runs in frame 1.
    kuroha::HomeManager* OpenHome() {
        EXPECT_TRUE(engine->LoadSceneNow("Home"));
        return kuroha::HomeManager::FindInstance();
    }

    static std::string MakeSceneResources(const std::string& root) {
        namespace fs = std::filesystem;
        fs::create_directories(root + "/Scenes");
        fs::copy_file(std::string(KUROHA_SOURCE_DIR) + "/resources/Scenes/Home.json", root + "/Scenes/Home.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(std::string(KUROHA_SOURCE_DIR) + "/tests/fixtures/boot/Scenes/Game.json",
                      root + "/Scenes/Game.json", fs::copy_options::overwrite_existing);
        return root;
    }

    engine::Resources resources;
};

}  // namespace boot_test
