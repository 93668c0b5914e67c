#pragma once
// Points the save storage and the preferences store at a temporary folder for the whole test
// program, so no test ever writes a save into the folder the tests run in. Fixtures that need a
// fresh folder of their own still set one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/saver.h"
#include "platform/prefs.h"

namespace test_util {

class SaveFolderEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kuroha-saves-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) m_folder = made;
        kuroha::Saver::SetPersistentDataPath(m_folder);
        engine::InstallPrefs(engine::Prefs::Open(m_folder));
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
    }

private:
    std::string m_folder;
};

inline ::testing::Environment* const kSaveFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new SaveFolderEnvironment);

}  // namespace test_util
