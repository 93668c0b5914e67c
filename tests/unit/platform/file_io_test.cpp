#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename(), "save.json");
        }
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

// Each file that is not a plain file of bounded size is refused before it is read (a FIFO would
// block the open for ever, /dev/zero would fill the memory), with the reason in the error text.
TEST(BoundedRead, RefusesWhatIsNotARegularFileOfAtMostTheLimit) {
    const std::string dir = TempFolder("bounded");
    const std::string plain = dir + "/plain.json";
    std::ofstream(plain) << "0123456789";
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir + "/zero";
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string link = dir + "/link";
    std::filesystem::create_symlink(plain, link);
    const std::string sparse = dir + "/sparse";
    std::ofstream(sparse) << "x";
    std::filesystem::resize_file(sparse, 1ull << 30);
    struct Case {
        const char* name;
        std::string path;
        std::size_t limit;
        engine::FileLinks links;
        const char* answer;  // the error text, or the content when it starts with '='
    };
    const Case kCases[] = {
        {"a file within the limit", plain, 10, engine::FileLinks::Follow, "=0123456789"},
        {"a file one byte over", plain, 9, engine::FileLinks::Follow, "larger than 9 bytes"},
        {"a missing file", dir + "/missing", 10, engine::FileLinks::Follow, "no such file"},
        {"a folder", dir, 10, engine::FileLinks::Follow, "not a regular file"},
        {"a FIFO without a writer", fifo, 10, engine::FileLinks::Follow, "not a regular file"},
        {"a link to a device", zero, 10, engine::FileLinks::Follow, "not a regular file"},
        {"a link followed", link, 10, engine::FileLinks::Follow, "=0123456789"},
        {"a link refused", link, 10, engine::FileLinks::Refuse, "a symbolic link"},
        {"a 1 GB sparse file", sparse, 1 << 20, engine::FileLinks::Follow, "larger than 1048576 bytes"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Result<std::string> text = engine::ReadFileAtMost(c.path, c.limit, c.links);
        if (c.answer[0] == '=') {
            ASSERT_TRUE(text) << text.ErrorText();
            EXPECT_EQ(*text, c.answer + 1);
        } else {
            ASSERT_FALSE(text);
            EXPECT_EQ(text.ErrorText(), c.answer);
        }
    }
    EXPECT_FALSE(engine::ReadFile(fifo));
    std::filesystem::remove_all(dir);
}

// The temporary name of an atomic write is fresh each time: whatever already stands at a name
// a write might take (a link to a file elsewhere, a FIFO, a file) is neither followed nor truncated,
// and leftovers of a crash are removed without touching what a link points at.
TEST(AtomicWrite, NeverFollowsOrTruncatesWhatStandsAtATemporaryName) {
    const std::string dir = TempFolder("tmpnames");
    const std::string outside = dir + "/outside.txt";
    std::ofstream(outside) << "not yours";
    const std::string path = dir + "/SKUROHA.json";
    std::filesystem::create_symlink(outside, path + ".tmp");
    ASSERT_EQ(::mkfifo((path + ".tmp-AAAAAA").c_str(), 0600), 0);
    std::filesystem::create_symlink(outside, path + ".tmp-BBBBBB");
    ASSERT_TRUE(engine::WriteFileAtomically(path, "saved"));
    EXPECT_EQ(engine::ReadFile(path).value_or(""), "saved");
    EXPECT_EQ(engine::ReadFile(outside).value_or(""), "not yours");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"SKUROHA.json", "outside.txt"}));
    std::filesystem::remove_all(dir);
}

}  // namespace
