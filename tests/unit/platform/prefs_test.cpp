/*
 * Checks the store of integers and strings kept in prefs.json: what a save writes, what opening
 * reads back, and what becomes of a file that cannot be used. Most tests change a store, save it,
 * and open a second one on the same folder, because only that shows what reached the disk. Each
 * test has its own temporary folder. The write fault hook and the store behind GetPrefs are shared
 * by the whole process instead, so a test that sets either one puts it back before it ends.
 */
#include "platform/prefs.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/log.h"
#include "unit/platform/zip_writer_test_util.h"

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    std::string PrefsFile() const { return folder.Path() + "/prefs.json"; }

    // Files in the folder whose names start with prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::string name = entry.path().filename().string();
            // rfind from position 0 is a starts-with test. The prefix "prefs.json" therefore also
            // finds the temporary and the damaged copies.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    test_util::TempFolder folder;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReopen) {
    {
        Prefs prefs = Prefs::Open(folder.Path());
        prefs.SetInt("SOUND", 1);
        // The two ends of the 32-bit range are still valid; one step beyond either is treated as
        // damage in the test of damaged files.
        prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
        // This number is 2^32 - 1, too large for SetInt, so it is held as text and must come back
        // as text, not as a number.
        prefs.SetString("qx_assetbundleversioncache_ab_kuroha_text", "4294967295");
        prefs.SetString("japanese", "黒羽の部屋");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    Prefs reopened = Prefs::Open(folder.Path());
    EXPECT_EQ(reopened.GetInt("SOUND"), 1);
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reopened.GetString("qx_assetbundleversioncache_ab_kuroha_text"), "4294967295");
    EXPECT_EQ(reopened.GetString("japanese"), "黒羽の部屋");
    // GetString would answer "" for a missing key too; HoldsString proves that the empty value was
    // really stored.
    EXPECT_TRUE(reopened.HoldsString("empty"));
    EXPECT_EQ(reopened.Keys().size(), 6u);
}

TEST_F(PrefsTest, ChangesWithoutSaveDoNotReachTheFile) {
    Prefs prefs = Prefs::Open(folder.Path());
    prefs.SetInt("kept", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("lost", 2);
    // The first store is still alive and holds the unsaved value, so the second one can only know
    // what the file says.
    Prefs reopened = Prefs::Open(folder.Path());
    EXPECT_TRUE(reopened.HasKey("kept"));
    EXPECT_FALSE(reopened.HasKey("lost"));
}

// The file is written only when the store differs from it: a marker put into the file by hand
// stays until a value really changes (a value set again to what it holds is no change), and a
// save that failed is tried again by the next one.
TEST_F(PrefsTest, SaveWritesOnlyWhenAValueChanged) {
    // Valid JSON that no store in this test would write, so finding it unchanged after a save
    // means the save did not touch the file.
    const std::string marker = "{\"outside\": 1}\n";
    struct Case {
        const char* name;
        void (*change)(Prefs&);
        bool writes;
    };
    // Each change is applied to a store holding count = 3 and name = "kuro". The text "3" in place
    // of the number 3 counts as a change, because the kind of a value is part of it.
    const Case cases[] = {
        {"nothing", [](Prefs&) {}, false},
        {"an integer set to what it holds", [](Prefs& p) { p.SetInt("count", 3); }, false},
        {"a string set to what it holds", [](Prefs& p) { p.SetString("name", "kuro"); }, false},
        {"a missing key deleted", [](Prefs& p) { p.DeleteKey("absent"); }, false},
        {"an integer changed", [](Prefs& p) { p.SetInt("count", 4); }, true},
        {"an integer turned into a string", [](Prefs& p) { p.SetString("count", "3"); }, true},
        {"a string changed", [](Prefs& p) { p.SetString("name", "ha"); }, true},
        {"a key added", [](Prefs& p) { p.SetInt("new", 0); }, true},
        {"a key deleted", [](Prefs& p) { p.DeleteKey("name"); }, true},
        {"all deleted", [](Prefs& p) { p.DeleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A store learns what the file holds in two ways, by reading it or by saving it, and both
        // must lead to the same decision.
        for (bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "store opened from the file" : "store just saved");
            {
                Prefs seed = Prefs::Open(folder.Path());
                // The file may still hold the marker or the previous round's change, so the seed
                // starts from nothing.
                seed.DeleteAll();
                seed.SetInt("count", 3);
                seed.SetString("name", "kuro");
                ASSERT_TRUE(seed.Save());
            }
            Prefs prefs = Prefs::Open(folder.Path());
            // Two real changes, 3 to 9 and back to 3, make this store write the file itself and
            // end with the seed's values. The comparison then rests on its last save, not on what
            // it read when opened.
            if (!reopened) {
                prefs.SetInt("count", 9);
                ASSERT_TRUE(prefs.Save());
                prefs.SetInt("count", 3);
                ASSERT_TRUE(prefs.Save());
            }
            // The marker goes in behind the open store's back. It has to follow the last save
            // above, which would overwrite it, and precede the change under test.
            ASSERT_TRUE(WriteFileAtomically(PrefsFile(), marker));
            c.change(prefs);
            ASSERT_TRUE(prefs.Save());
            // The marker survives exactly when nothing was written, so the check fails both for a
            // needless write and for a skipped one.
            EXPECT_EQ(ReadFile(PrefsFile()).value_or("") == marker, !c.writes);
        }
    }
}

TEST_F(PrefsTest, ASaveThatFailedIsTriedAgain) {
    Prefs prefs = Prefs::Open(folder.Path());
    prefs.SetInt("generation", 2);
    // The hook answers whether a step may go on; false for "rename" makes the write fail at that
    // step.
    SetAtomicWriteFaultHook([](std::string_view step) { return step != "rename"; });
    {
        LogCapture log;
        EXPECT_FALSE(prefs.Save());
    }
    SetAtomicWriteFaultHook(nullptr);
    // No value has changed since the failed save. If that save had marked the store as written,
    // this one would answer true and leave generation 2 out of the file.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs::Open(folder.Path()).GetInt("generation"), 2);
}

TEST_F(PrefsTest, SettingOneKindReplacesTheOther) {
    // A store made without Open has no file, which is enough for checks that concern memory alone.
    Prefs prefs;
    prefs.SetInt("key", 7);
    prefs.SetString("key", "text");
    EXPECT_TRUE(prefs.HoldsString("key"));
    EXPECT_FALSE(prefs.HoldsInt("key"));
    // Asking for the wrong kind gives the caller's default; the text is not converted to a number.
    EXPECT_EQ(prefs.GetInt("key", -5), -5);
    EXPECT_EQ(prefs.GetString("key"), "text");

    prefs.SetInt("key", 9);
    EXPECT_EQ(prefs.GetString("key", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("key"), 9);
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
    Prefs prefs;
    EXPECT_FALSE(prefs.HasKey("none"));
    EXPECT_EQ(prefs.GetInt("none"), 0);
    EXPECT_EQ(prefs.GetInt("none", 42), 42);
    EXPECT_EQ(prefs.GetString("none"), "");
    EXPECT_EQ(prefs.GetString("none", "x"), "x");
}

TEST_F(PrefsTest, DeletedKeysStayDeletedAfterReopen) {
    Prefs prefs = Prefs::Open(folder.Path());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetString("c", "3");
    prefs.DeleteKey("a");
    prefs.DeleteKey("not there");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs::Open(folder.Path()).Keys(), (std::vector<std::string>{"b", "c"}));

    prefs.DeleteAll();
    // An emptied store has to be written as well, or "b" and "c" would be back at the next
    // opening.
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(Prefs::Open(folder.Path()).Keys().empty());
}

// No file is the normal state of a first start, not damage, so it is not worth a log line.
TEST_F(PrefsTest, MissingFileOpensEmptyWithoutALogLine) {
    LogCapture log;
    Prefs prefs = Prefs::Open(folder.Path());
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(prefs.FilePath(), PrefsFile());
}

TEST_F(PrefsTest, SaveCreatesTheDataFolder) {
    // Neither "user" nor "data" exists yet, so more than one level has to be made.
    std::string nested = folder.Path() + "/user/data";
    Prefs prefs = Prefs::Open(nested);
    prefs.SetInt("x", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(FileExists(nested + "/prefs.json"));
}

TEST_F(PrefsTest, SaveIntoAnImpossibleFolderFailsWithALogLine) {
    // A regular file stands where a folder is needed, so the data folder cannot be made below it.
    std::string blocker = folder.File("blocker");
    ASSERT_TRUE(WriteFileAtomically(blocker, "a file, not a folder"));
    Prefs prefs = Prefs::Open(blocker + "/data");
    prefs.SetInt("x", 1);
    // Capturing starts after Open, so the single line counted below is the one from Save.
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Prefs: [" + blocker + "/data/prefs.json]")) << log.Joined();
}

TEST_F(PrefsTest, MemoryOnlyStoreSavesNothing) {
    Prefs prefs;
    prefs.SetInt("x", 1);
    // With no file to write there is nothing that can fail, so callers need no special case for a
    // memory-only store.
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.FilePath().empty());
}

// The step at which the fault hook makes the atomic write fail; empty lets every step pass.
std::string g_failingStep;
// True lets the step go on. With "flush" chosen, "open" is answered true and "flush" false.
bool FailAtChosenStep(std::string_view step) { return step != g_failingStep; }

// A crash or an I/O error at any step of a save must leave the previous file complete.
TEST_F(PrefsTest, FailedWriteAtAnyStepLeavesTheOldFile) {
    for (const char* step : {"open", "write", "flush", "rename"}) {
        SCOPED_TRACE(step);
        Prefs prefs = Prefs::Open(folder.Path());
        // Every round must start from generation 1 alone, whatever the round before it left.
        prefs.DeleteAll();
        prefs.SetInt("generation", 1);
        ASSERT_TRUE(prefs.Save());
        std::string before = ReadFile(PrefsFile()).value_or("");

        prefs.SetInt("generation", 2);
        prefs.SetString("extra", "new");
        g_failingStep = step;
        SetAtomicWriteFaultHook(&FailAtChosenStep);
        LogCapture log;
        bool saved = prefs.Save();
        // The hook is removed before the first check, so the reads and openings below, and later
        // tests, run without it.
        SetAtomicWriteFaultHook(nullptr);
        g_failingStep.clear();

        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.Contains(PrefsFile())) << log.Joined();
        EXPECT_EQ(ReadFile(PrefsFile()).value_or(""), before);
        // The unfinished copy must be gone too, even when the failure came at the rename.
        EXPECT_TRUE(FilesStartingWith("prefs.json.tmp").empty());
        Prefs reopened = Prefs::Open(folder.Path());
        EXPECT_EQ(reopened.GetInt("generation"), 1);
        EXPECT_FALSE(reopened.HasKey("extra"));
    }
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* content;
        const char* reason;
    };
    // Files too large or too deeply nested are refused before the parser builds anything from them.
    const std::string oversized = "{\"SOUND\": \"" + std::string(kMaxPrefsFileBytes, 'x') + "\"}";
    // This text is exactly as long as the limit allows, so it gets past the size check and has to
    // be stopped by the nesting check. The oversized one is 13 bytes longer than the limit, from
    // the key, quotes and braces around its x characters.
    const std::string nested(kMaxPrefsFileBytes, '[');
    // One bad value condemns the whole file; the store does not keep the good ones. The last two
    // numbers lie one step outside the 32-bit range: 2147483647 and -2147483648 would still be
    // accepted.
    const Case kCases[] = {
        {"larger than the limit", oversized.c_str(), "larger than 1048576 bytes"},
        {"nested without end", nested.c_str(), "nested deeper than a prefs file can be"},
        {"bad JSON", "{\"SOUND\": 1,", "not valid JSON"},
        {"empty file", "", "not valid JSON"},
        {"array instead of object", "[1, 2]", "not a JSON object"},
        {"fraction", "{\"SOUND\": 1.5}", "value of \"SOUND\" is neither an integer nor a string"},
        {"boolean", "{\"SOUND\": true}", "value of \"SOUND\" is neither an integer nor a string"},
        {"null", "{\"SOUND\": null}", "value of \"SOUND\" is neither an integer nor a string"},
        {"nested object", "{\"SOUND\": {}}", "value of \"SOUND\" is neither an integer nor a string"},
        {"above 32 bits", "{\"SOUND\": 2147483648}", "value of \"SOUND\" is out of the 32-bit range"},
        {"below 32 bits", "{\"SOUND\": -2147483649}", "value of \"SOUND\" is out of the 32-bit range"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Removes both the last case's saved file and its kept copy, since the prefix covers both
        // names. A leftover copy would break the count of one below.
        for (const std::string& old : FilesStartingWith("prefs.json")) std::filesystem::remove(folder.Path() + "/" + old);
        ASSERT_TRUE(WriteFileAtomically(PrefsFile(), c.content));

        LogCapture log;
        Prefs prefs = Prefs::Open(folder.Path());
        EXPECT_TRUE(prefs.Keys().empty());
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("Prefs: [" + PrefsFile() + "] damaged (" + c.reason + "); kept as prefs.json.damaged-"))
            << log.Joined();

        std::vector<std::string> aside = FilesStartingWith("prefs.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy must match byte for byte. The fallback is "?" because the empty-file case
        // expects "", and an unreadable copy would pass for it.
        EXPECT_EQ(ReadFile(folder.Path() + "/" + aside[0]).value_or("?"), c.content);
        // The damaged file is moved, not copied, so the next opening does not find the same damage
        // again.
        EXPECT_FALSE(FileExists(PrefsFile()));

        // The next save starts a fresh file and leaves the kept copy alone.
        prefs.SetInt("SOUND", 0);
        ASSERT_TRUE(prefs.Save());
        // The default 9 tells a stored 0 from a missing key.
        EXPECT_EQ(Prefs::Open(folder.Path()).GetInt("SOUND", 9), 0);
        EXPECT_EQ(FilesStartingWith("prefs.json.damaged-").size(), 1u);
    }
}

// Two damaged files within one second must not overwrite each other's kept copy.
TEST_F(PrefsTest, SecondDamagedFileGetsItsOwnName) {
    ASSERT_TRUE(WriteFileAtomically(PrefsFile(), "first damage"));
    LogCapture log;
    // The store itself is not needed: opening is what sets the damaged file aside.
    Prefs::Open(folder.Path());
    ASSERT_TRUE(WriteFileAtomically(PrefsFile(), "second damage"));
    Prefs::Open(folder.Path());
    std::vector<std::string> aside = FilesStartingWith("prefs.json.damaged-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const std::string& name : aside) contents.push_back(ReadFile(folder.Path() + "/" + name).value_or(""));
    // A directory listing has no fixed order, and the test does not care which copy got which
    // name.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PrefsTest, UnreadablePrefsPathIsKeptAside) {
    // A folder where the file should be: it is not a prefs file, and a save must not fail on it forever.
    std::filesystem::create_directory(PrefsFile());
    LogCapture log;
    Prefs prefs = Prefs::Open(folder.Path());
    EXPECT_TRUE(log.Contains("damaged (not a regular file)")) << log.Joined();
    prefs.SetInt("x", 1);
    // This works only because opening moved the folder out of the way; a file cannot be renamed
    // over a folder.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs::Open(folder.Path()).GetInt("x"), 1);
}

TEST_F(PrefsTest, ProcessWideStoreIsTheInstalledOne) {
    InstallPrefs(Prefs::Open(folder.Path()));
    GetPrefs().SetInt("kurohaPLY", 1);
    EXPECT_TRUE(GetPrefs().Save());
    EXPECT_EQ(GetPrefs().Folder(), folder.Path());
    EXPECT_EQ(Prefs::Open(folder.Path()).GetInt("kurohaPLY"), 1);

    // Puts a memory-only store back, so that later code using GetPrefs does not write into a
    // temporary folder that is gone.
    InstallPrefs(Prefs());
    EXPECT_FALSE(GetPrefs().HasKey("kurohaPLY"));
    EXPECT_TRUE(GetPrefs().FilePath().empty());
}

}  // namespace
}  // namespace engine
