/*
 * Checks that an atomic file write either replaces the whole content or leaves the old file as it
 * was, by forcing a failure at each named step through a hook.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log.h"

namespace {

std::string TempFolder(const char* name) {
    // The process id keeps parallel runs apart, and the folder is removed first in case an earlier
    // run left something behind.
    auto dir = std::filesystem::temp_directory_path() / ("kuroha_fileio_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string g_failAt;
// Returning false makes the write fail at that step. The hook receives just the step's name, so
// the step to fail comes from the global.
bool FailAtStep(std::string_view step) { return step != g_failAt; }

TEST(AtomicWrite, AFailureAtAnyStepLeavesTheOldContentAndNoTemporaryFile) {
    const std::string dir = TempFolder("atomic");
    const std::string path = dir + "/save.json";
    ASSERT_TRUE(engine::WriteFileAtomically(path, "old"));
    for (const char* step : {"open", "write", "flush", "rename"}) {
        SCOPED_TRACE(step);
        g_failAt = step;
        engine::SetAtomicWriteFaultHook(&FailAtStep);
        engine::LogCapture log;
        EXPECT_FALSE(engine::WriteFileAtomically(path, "new"));
        engine::SetAtomicWriteFaultHook(nullptr);
        EXPECT_EQ(engine::ReadFile(path).value_or(""), "old");
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        EXPECT_TRUE(log.Contains(path));
    }
    EXPECT_TRUE(engine::WriteFileAtomically(path, "new"));
    EXPECT_EQ(engine::ReadFile(path).value_or(""), "new");
    std::filesystem::remove_all(dir);
}

TEST(AtomicWrite, AMissingFolderIsAFailureWithALogLine) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteFileAtomically("/nonexistent-folder-kuroha/x.json", "data"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
