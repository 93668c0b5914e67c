/*
 * Checks how BootFolders tidies the folders it is given and what it answers when none was set. The
 * settings and the preferences are process-wide, so the fixture puts both back after each test.
 */
#include "boot/boot_folders.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/prefs.h"
#include "unit/platform/zip_writer_test_util.h"

namespace kuroha {
namespace {

class BootFoldersTest : public ::testing::Test {
protected:
    // A destructor also runs after a failed ASSERT, so a broken test cannot leave its folders to
    // the next one.
    ~BootFoldersTest() override {
        BootFolders::Reset();
        engine::InstallPrefs(engine::Prefs());
    }
    test_util::TempFolder folder;
};

TEST_F(BootFoldersTest, FoldersAreKeptAbsoluteWithoutATrailingSlash) {
    BootFolders::SetContentFolder(folder.Path() + "/content/../content/");
    EXPECT_EQ(BootFolders::ContentFolder(), folder.Path() + "/content");
    BootFolders::SetContentFolder("relative");
    EXPECT_EQ(BootFolders::ContentFolder(), (std::filesystem::current_path() / "relative").string());
}

TEST_F(BootFoldersTest, ContentFolderDefaultsToContentInTheWorkingFolder) {
    BootFolders::Reset();
    EXPECT_EQ(BootFolders::ContentFolder(), (std::filesystem::current_path() / "content").string());
}

TEST_F(BootFoldersTest, DataFolderDefaultsToThePreferencesFolder) {
    BootFolders::Reset();
    engine::InstallPrefs(engine::Prefs());
    EXPECT_EQ(BootFolders::DataFolder(), "");
    // There is no Reset between the two installs, so the default has to be looked up at each
    // query, not remembered from the first.
    engine::InstallPrefs(engine::Prefs::Open(folder.Path()));
    EXPECT_EQ(BootFolders::DataFolder(), folder.Path());
    BootFolders::SetDataFolder(folder.Path() + "/other");
    EXPECT_EQ(BootFolders::DataFolder(), folder.Path() + "/other");
}

}  // namespace
}  // namespace kuroha
