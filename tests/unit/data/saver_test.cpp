/*
 * Drives Saver against real files in a temporary folder: first launch, round trips, listeners,
 * damaged or oversized saves, failed writes and processes killed in mid-save. A save travels from
 * SaveData to JSON text to Base64 on disk, and the checks walk that path back, either through
 * Saver::Load or through the fixture's own ReadSaveFile. Saver, the log switch and the
 * atomic-write hook are process-wide state, so the fixture resets them around each test, and the
 * folder has to be set before Initialize. Write failures are provoked through the hook, which
 * either refuses a named step or kills a forked child there.
 */
#include "data/saver.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/dictionary_extensions.h"
#include "data/save_data_json.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "unit/data/realistic_save.h"

namespace kuroha {
namespace {

namespace fs = std::filesystem;

// The bare record name. Saver adds the folder and the .json ending, which SavePath spells out
// separately so that the naming itself is checked.
constexpr const char* kSaveName = "SKUROHA";

// Gives each test its own folder and a Saver that has forgotten the previous test's folder and
// listeners.
class SaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "kuroha-saver-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // Reset has to come first: once initialized, Saver ignores a new folder, and the test
        // would write into the one left by an earlier test.
        Saver::Reset();
        Saver::SetPersistentDataPath(m_folder.string());
        Saver::Initialize(FormatType::JSON);
        // Many tests provoke log lines on purpose. This only quiets stderr; LogCapture still
        // receives the lines.
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        // The hook outlives a test that stops early, so it is cleared here as well, before it can
        // make a later test's writes fail.
        engine::SetAtomicWriteFaultHook(nullptr);
        engine::Log::SetStderrEnabled(true);
        Saver::Reset();
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string SavePath() const { return (m_folder / "SKUROHA.json").string(); }

    // A file that cannot be read gives the same result as an empty one, so tests that care about
    // existence ask FileExists.
    static std::string FileText(const std::string& path) { return engine::ReadFile(path).value_or(""); }

    static void WriteText(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the next call reads them. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Lists the copies Saver set aside, in whatever order the directory yields them. The paths are
    // gathered first, so callers can delete the files while looping over the result.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            // rfind with start position 0 can match only at the front, which makes this a "starts
            // with" test.
            if (entry.path().filename().string().rfind("SKUROHA.json.damaged-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // The record in the save file as the game would load it, or an error.
    engine::Result<SaveData> ReadSaveFile() const {
        // Decodes without Saver::Load, so looking at the file raises no Loaded event and moves no
        // damaged file aside.
        auto json = Saver::DecodeFileText(FileText(SavePath()));
        if (!json) {
            return engine::Error{json.ErrorText()};
        }
        return SaveJson<SaveData>::Read(*json);
    }

    fs::path m_folder;
};

TEST_F(SaverTest, FirstLaunchWritesANewGameAtOnceWithoutRaisingLoaded) {
    // Both listeners are attached before Load because a first launch saves from inside that call:
    // Saved must count 1 and Loaded 0.
    int saved = 0;
    int loaded = 0;
    Saver::AddOnSaved([&](const std::any&) { ++saved; });
    Saver::AddOnLoaded([&](const std::any&) { ++loaded; });

    const SaveData data = Saver::Load<SaveData>(kSaveName);

    EXPECT_EQ(data, SaveData{});
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(loaded, 0);
    ASSERT_TRUE(engine::FileExists(SavePath()));
    auto json = Saver::DecodeFileText(FileText(SavePath()));
    ASSERT_TRUE(json.Ok());
    const auto parsed = nlohmann::ordered_json::parse(*json);
    // Empty lists have to be written as []; null would compare unequal.
    EXPECT_EQ(parsed["itemDatas"], nlohmann::ordered_json::array());
    EXPECT_EQ(parsed["hintDatas"], nlohmann::ordered_json::array());
    EXPECT_EQ(parsed["logDatas"], nlohmann::ordered_json::array());
    EXPECT_EQ(parsed["serizlizedGameBoolDatas"], "");
    EXPECT_EQ(parsed["serizlizedGameIntDatas"], "");
    EXPECT_EQ(parsed["saved"], false);
}

TEST_F(SaverTest, TheFileIsOneLineOfBase64OfTheCompactJson) {
    const SaveData data = testing::RealisticSaveData();
    ASSERT_TRUE(Saver::Save(data, kSaveName));
    const std::string text = FileText(SavePath());
    // Line breaks and spaces are outside this alphabet too, so finding no other character also
    // proves the text is a single line.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    auto json = Saver::DecodeFileText(text);
    ASSERT_TRUE(json.Ok());
    // Compares the text itself, not parsed values, so a change in spacing or member order fails
    // here.
    EXPECT_EQ(*json, SaveJson<SaveData>::Write(data));
}

TEST_F(SaverTest, ASavedRecordLoadsBackAndLoadedCarriesIt) {
    SaveData data = testing::RealisticSaveData();
    ASSERT_TRUE(Saver::Save(data, kSaveName));
    const SaveData* seen = nullptr;
    SaveData copy;
    // The event carries a pointer to the record inside the std::any, and any_cast throws if the
    // type differs. The record is copied during the callback so the check does not depend on it
    // outliving Load.
    Saver::AddOnLoaded([&](const std::any& record) {
        seen = std::any_cast<const SaveData*>(record);
        copy = *seen;
    });

    const SaveData loaded = Saver::Load<SaveData>(kSaveName);

    // The live dictionaries are not filled by Load; their content comes back only as the
    // serialized strings. They are emptied in the expected record, and the flags are then rebuilt
    // with LoadDict and compared with the original ones.
    data.gameBoolDatas = {};
    data.gameIntDatas = {};
    EXPECT_EQ(loaded, data);
    EXPECT_EQ(copy, data);
    auto flags = DictionaryExtensions::LoadDict(loaded.gameBoolDatas, loaded.serizlizedGameBoolDatas);
    ASSERT_TRUE(flags.Ok()) << flags.ErrorText();
    EXPECT_EQ(*flags, testing::RealisticSaveData().gameBoolDatas);
}

TEST_F(SaverTest, ListenersCanBeRemoved) {
    int calls = 0;
    const int id = Saver::AddOnSaved([&](const std::any&) { ++calls; });
    Saver::Save(SaveData{}, kSaveName);
    // The id returned by AddOnSaved is the handle for removal. Two saves with the removal between
    // them must give exactly one call.
    Saver::RemoveOnSaved(id);
    Saver::Save(SaveData{}, kSaveName);
    EXPECT_EQ(calls, 1);
}

TEST_F(SaverTest, TheFirstInitializeFixesTheFolderForGood) {
    EXPECT_EQ(Saver::GetFilePath(kSaveName), SavePath());
    // Neither the new path nor the second Initialize may change the answer; only Reset lets
    // another folder take effect.
    Saver::SetPersistentDataPath("/elsewhere");
    Saver::Initialize(FormatType::JSON);
    EXPECT_EQ(Saver::GetFilePath(kSaveName), SavePath());
}

TEST_F(SaverTest, ARelativeFolderBecomesAbsoluteAndOtherFormatsStoreJson) {
    // SetUp has already initialized Saver, so without this Reset the relative path below would be
    // ignored.
    Saver::Reset();
    // Covers two steps at once: "relative/.." cancels out, leaving "saves", which is then placed
    // under the current directory.
    Saver::SetPersistentDataPath("relative/../saves");
    engine::LogCapture log;
    Saver::Initialize(FormatType::Binary);
    EXPECT_TRUE(log.Contains("Saver: [Binary] format not available; saves are stored as JSON"));
    EXPECT_EQ(Saver::GetFilePath(kSaveName), (fs::current_path() / "saves" / "SKUROHA.json").string());
}

// The text of a new game's save with one member replaced by json (or removed when json is empty):
// a save the game could have written but for that member.
// One held item as the game writes it.
std::string HeldItem(const std::string& keyId, int count) {
    KeyItem item;
    item.keyId = keyId;
    item.keyCount = count;
    // Goes through a whole record and cuts the item back out, so the text has the writer's own
    // member names and layout even for values the reader rejects, such as a count of 0.
    SaveData data;
    data.itemDatas.push_back(item);
    return nlohmann::ordered_json::parse(SaveJson<SaveData>::Write(data))["itemDatas"][0].dump();
}

// The json argument is parsed, so it must be valid JSON by itself: "1" stores a number, while a
// string value has to bring its own quotes. Bad text throws here, before Saver sees it.
std::string NewGameWith(const char* member, const std::string& json) {
    nlohmann::ordered_json save = nlohmann::ordered_json::parse(SaveJson<SaveData>::Write(SaveData{}));
    if (json.empty()) {
        save.erase(member);
    } else {
        save[member] = nlohmann::ordered_json::parse(json);
    }
    return save.dump();
}

TEST_F(SaverTest, AnUnreadableFileIsKeptAsideAndANewRecordAnswered) {
    // One case cuts this genuine dictionary string to 200 characters. That counts as damage only
    // while the full string is longer than that.
    const std::string goodFlags = DictionaryExtensions::SaveDict(FlagDictionary<bool>{});
    // The reason is matched as a substring of the log line. Some stop after a colon, leaving the
    // parser's own detail unchecked.
    struct Case {
        const char* name;
        std::string fileText;
        const char* reason;
    };
    const Case cases[] = {
        {"bad Base64", "not*base64", "(not valid Base64)"},
        {"empty file", "", "(not valid JSON: "},
        {"bad JSON", Saver::EncodeFileText("{\"saved\":tru"), "(not valid JSON: "},
        {"wrong member type", Saver::EncodeFileText(NewGameWith("saved", "1")), "(saved is not a boolean)"},
        {"damaged flag string",
         Saver::EncodeFileText(NewGameWith("serizlizedGameBoolDatas", "\"" + goodFlags.substr(0, 200) + "\"")),
         "(serizlizedGameBoolDatas is not a saved dictionary: "},
        // Saves that break the game's own rules, which would load and then break play.
        {"a held count of 0", Saver::EncodeFileText(NewGameWith("itemDatas", "[" + HeldItem("item001", 0) + "]")),
         "(itemDatas[0].keyCount is 0, outside the 1 to 99 pieces of one kind a player holds)"},
        {"the same item twice",
         Saver::EncodeFileText(NewGameWith("itemDatas", "[" + HeldItem("item001", 1) + "," + HeldItem("item001", 1) + "]")),
         "(itemDatas[1].keyId \"item001\" is held twice (also itemDatas[0]); each kind is held once)"},
        {"a whole member missing", Saver::EncodeFileText(NewGameWith("roomManagerItem", "")), "(roomManagerItem is missing)"},
        {"nothing but braces", Saver::EncodeFileText("{}"), "(itemDatas is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so the previous case's copy has to go or the count of one
        // below would fail.
        for (const fs::path& old : AsideFiles()) {
            fs::remove(old);
        }
        WriteText(SavePath(), c.fileText);
        int loadedCalls = 0;
        const int id = Saver::AddOnLoaded([&](const std::any&) { ++loadedCalls; });
        engine::LogCapture log;

        const SaveData data = Saver::Load<SaveData>(kSaveName);

        // The listener refers to loadedCalls, which ends with this pass of the loop, so it must
        // not survive into the next case.
        Saver::RemoveOnLoaded(id);
        EXPECT_EQ(data, SaveData{});
        // Unlike a first launch, a damaged save does raise Loaded, with the new record.
        EXPECT_EQ(loadedCalls, 1);
        ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
        EXPECT_NE(log.Lines()[0].text.find("Saver: [" + SavePath() + "] unreadable save " + c.reason), std::string::npos)
            << log.Joined();
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("kept as " + aside[0].string()), std::string::npos);
        EXPECT_EQ(FileText(aside[0].string()), c.fileText);  // the player's bytes, untouched
        EXPECT_FALSE(engine::FileExists(SavePath()));         // the next save writes a fresh one
    }
}

TEST_F(SaverTest, RepeatedDamageNeverOverwritesAnEarlierAsideCopy) {
    // The space makes this invalid Base64, so Load moves the file away and the path is free for
    // the second damaged file.
    WriteText(SavePath(), "first damage");
    Saver::Load<SaveData>(kSaveName);
    WriteText(SavePath(), "second damage");
    Saver::Load<SaveData>(kSaveName);
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // Directory order is not defined, so the two copies are compared with each other instead of
    // with a particular text.
    EXPECT_NE(FileText(aside[0].string()), FileText(aside[1].string()));
}

TEST_F(SaverTest, SurroundingWhiteSpaceInTheFileIsAccepted) {
    WriteText(SavePath(), "\n" + Saver::EncodeFileText(NewGameWith("saved", "true")) + "\r\n");
    // A new record has saved set to false, so true proves the file was really read and not
    // replaced.
    EXPECT_TRUE(Saver::Load<SaveData>(kSaveName).saved);
    EXPECT_TRUE(AsideFiles().empty());
}

// Fails the atomic write at one named step.
const char* g_failingStep = "";
// The hook's answer decides the step: true lets it go ahead, false makes it fail. The comparison
// is by content, not by pointer.
bool FailAt(std::string_view step) { return step != g_failingStep; }

TEST_F(SaverTest, AFailedWriteAtAnyStepKeepsThePreviousSaveWhole) {
    SaveData before;
    // Marks the old record, so the file can be told apart from both a new game and the record
    // whose writes fail.
    before.logDatas.push_back(LogItem{0, "before"});
    ASSERT_TRUE(Saver::Save(before, kSaveName));
    SaveData after = testing::RealisticSaveData();
    for (const char* step : {"open", "write", "flush", "rename"}) {
        SCOPED_TRACE(step);
        g_failingStep = step;
        engine::SetAtomicWriteFaultHook(&FailAt);
        int savedCalls = 0;
        const int id = Saver::AddOnSaved([&](const std::any&) { ++savedCalls; });
        engine::LogCapture log;

        EXPECT_FALSE(Saver::Save(after, kSaveName));

        engine::SetAtomicWriteFaultHook(nullptr);
        Saver::RemoveOnSaved(id);
        EXPECT_EQ(savedCalls, 1);  // the notification still goes out
        EXPECT_TRUE(log.Contains("File: [" + SavePath() + "] " + step + " failed")) << log.Joined();
        auto onDisk = ReadSaveFile();
        ASSERT_TRUE(onDisk.Ok()) << onDisk.ErrorText();
        EXPECT_EQ(*onDisk, before);
        // A write that fails but returns must also remove its temporary file. A killed process
        // cannot, which the fork tests below allow for.
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(SaverTest, AFolderThatCannotBeMadeIsLoggedAndNothingIsSaved) {
    const std::string blocker = (m_folder / "blocker").string();
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions are.
    WriteText(blocker, "a file where the folder should be");
    Saver::Reset();
    Saver::SetPersistentDataPath(blocker + "/saves");
    engine::LogCapture log;
    // Initialize is not called after Reset, so Save itself has to discover that the folder cannot
    // be made.
    EXPECT_FALSE(Saver::Save(SaveData{}, kSaveName));
    EXPECT_TRUE(log.Contains("Saver: [" + blocker + "/saves] cannot create the save folder; not saved"));
}

// Saves that are too large, nest too deep or hold more than the game can produce are set aside
// untouched, and reading them costs far less memory than their size would (the limits are checked
// before anything is built from them).
TEST_F(SaverTest, OversizedOrOverfullSavesAreKeptAsideByteForByte) {
    const std::string manyFlags = [] {
        FlagDictionary<bool> flags;
        // The bound is inclusive on purpose: 0 to 4096 gives 4097 flags, one over the limit and
        // the number named in the expected reason.
        for (std::size_t i = 0; i <= kMaxSavedFlags; ++i) flags.AddOrReplace("f" + std::to_string(i), true);
        return DictionaryExtensions::SaveDict(flags);
    }();
    // Joins copies with the separator between them only: "{}" three times gives "{},{},{}". These
    // objects lack their members, so a reason that names the count shows it is checked before any
    // entry is read.
    auto repeated = [](const std::string& piece, std::size_t times, const std::string& sep = ",") {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) out += (i ? sep : "") + piece;
        return out;
    };
    struct Case {
        const char* name;
        std::string fileText;
        const char* reason;
    };
    // Each input must trip its own limit and no earlier one. The 614400 brackets become 819200
    // characters in Base64, still below the 1048576-byte file limit, so the nesting check is what
    // rejects them.
    const Case cases[] = {
        {"file over the size limit", std::string(Saver::kMaxSaveFileBytes + 1, 'A'), "(the file is larger than 1048576 bytes)"},
        {"brackets nested without end", Saver::EncodeFileText(std::string(600 * 1024, '[')),
         "(nested deeper than a save can be)"},
        {"more item records than slots",
         Saver::EncodeFileText(NewGameWith("itemDatas", "[" + repeated("{}", kMaxSavedItemRecords + 1) + "]")),
         "(itemDatas holds 21 entries, more than the game keeps (20))"},
        {"more log entries than the log keeps",
         Saver::EncodeFileText(NewGameWith("logDatas", "[" + repeated("{}", kMaxSavedLogEntries + 1) + "]")),
         "(logDatas holds 51 entries, more than the game keeps (50))"},
        {"more hint rows than a table could have",
         Saver::EncodeFileText(NewGameWith("hintDatas", "[" + repeated("{}", kMaxSavedHintRows + 1) + "]")),
         "(hintDatas holds 257 entries"},
        {"more flags than the game sets",
         Saver::EncodeFileText(NewGameWith("serizlizedGameBoolDatas", "\"" + manyFlags + "\"")),
         "(serizlizedGameBoolDatas holds 4097 flags, more than the game sets (4096))"},
        {"a dictionary string longer than any save's",
         Saver::EncodeFileText(NewGameWith("serizlizedGameBoolDatas", "\"" + std::string(kMaxSavedDictionaryTextBytes + 4, 'A') + "\"")),
         "(serizlizedGameBoolDatas is longer than a saved dictionary can be)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& old : AsideFiles()) fs::remove(old);
        WriteText(SavePath(), c.fileText);
        engine::LogCapture log;

        EXPECT_EQ(Saver::Load<SaveData>(kSaveName), SaveData{});

        EXPECT_TRUE(log.Contains("unreadable save " + std::string(c.reason))) << log.Joined();
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileText(aside[0].string()), c.fileText);
    }
}

TEST_F(SaverTest, ASaveAtTheLimitsOfWhatTheGameProducesStillLoads) {
    SaveData full;
    full.itemDatas.resize(kMaxSavedItemRecords);
    for (std::size_t i = 0; i < full.itemDatas.size(); ++i) {
        // Ids must differ, because a save that holds the same kind twice is refused.
        full.itemDatas[i].keyId = "item" + std::to_string(i);
        full.itemDatas[i].keyCount = kMaxHeldPieces;
    }
    full.logDatas.resize(kMaxSavedLogEntries);
    FlagDictionary<bool> flags;
    // Here the bound is exclusive, giving exactly the permitted number of flags. The long names
    // make the string large, so the text and file size limits are tried as well.
    for (std::size_t i = 0; i < kMaxSavedFlags; ++i) flags.AddOrReplace("ke" + std::to_string(i) + " bg_game01_01 Event1 Object", true);
    // Set directly as a string, with gameBoolDatas left empty, so the loaded record can equal this
    // one without clearing anything.
    full.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(flags);
    ASSERT_TRUE(Saver::Save(full, kSaveName));
    EXPECT_EQ(Saver::Load<SaveData>(kSaveName), full);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SaverTest, EveryFailedWriteIsToldWithTheFolderAndTheReason) {
    std::vector<std::string> told;
    Saver::SetWriteFailureHandler([&](const std::string& folder, const std::string& reason) { told.push_back(folder + ": " + reason); });
    ASSERT_TRUE(Saver::Save(SaveData{}, kSaveName));
    EXPECT_TRUE(told.empty());

    g_failingStep = "open";
    engine::SetAtomicWriteFaultHook(&FailAt);
    EXPECT_FALSE(Saver::Save(SaveData{}, kSaveName));
    engine::SetAtomicWriteFaultHook(nullptr);

    const std::string blocker = (m_folder / "blocker").string();
    WriteText(blocker, "a file where the folder should be");
    Saver::Reset();
    // Installed again so the second failure is reported whether or not Reset keeps a handler.
    Saver::SetWriteFailureHandler([&](const std::string& folder, const std::string& reason) { told.push_back(folder + ": " + reason); });
    Saver::SetPersistentDataPath(blocker + "/saves");
    EXPECT_FALSE(Saver::Save(SaveData{}, kSaveName));
    // The handler refers to the local list, so it is taken out before that list goes away.
    Saver::SetWriteFailureHandler({});

    // One report per failed save and none for the successful one. The first names the failed write
    // step, the second the folder that could not be made.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], m_folder.string() + ": open failed");
    EXPECT_EQ(told[1], blocker + "/saves: cannot be created");
}

// Counterpart of FailAt that ends the process at the chosen step. SIGKILL cannot be caught, so no
// destructor or clean-up code runs, much as in a sudden crash.
bool KillAt(std::string_view step) {
    if (step == g_failingStep) {
        ::raise(SIGKILL);
    }
    return true;
}

TEST_F(SaverTest, DyingAtAnyStepOfASaveLeavesTheOldSave) {
    SaveData before;
    before.logDatas.push_back(LogItem{0, "before"});
    ASSERT_TRUE(Saver::Save(before, kSaveName));
    for (const char* step : {"open", "write", "flush", "rename"}) {
        SCOPED_TRACE(step);
        g_failingStep = step;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The hook is set in the child only; after fork the parent has its own memory and keeps
        // writing normally. If the child survives Save it leaves through _exit, so it never
        // reaches TearDown, which would delete the shared folder.
        if (child == 0) {
            engine::SetAtomicWriteFaultHook(&KillAt);
            Saver::Save(testing::RealisticSaveData(), kSaveName);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Proves the child died from the signal. A normal exit would mean the named step was never
        // reached and the round tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status));
        auto onDisk = ReadSaveFile();
        ASSERT_TRUE(onDisk.Ok()) << onDisk.ErrorText();
        EXPECT_EQ(*onDisk, before);
    }
    // The temporary file a dead save leaves behind does not disturb the next save.
    ASSERT_TRUE(Saver::Save(testing::RealisticSaveData(), kSaveName));
    EXPECT_TRUE(ReadSaveFile().Ok());
}

// A child process saves over and over and is killed at a different moment each round; the
// save it leaves must always read back whole, as one of the records it was writing.
TEST_F(SaverTest, KillingTheProcessMidSaveAlwaysLeavesAReadableSave) {
    SaveData data = testing::RealisticSaveData();
    // The first log text identifies which save is on disk. This seed covers a first child killed
    // before it completes any save.
    data.logDatas[0].logText = "round -1";
    ASSERT_TRUE(Saver::Save(data, kSaveName));
    constexpr int kRounds = 60;
    // The wait before the kill is 200 + (round * 397) % 6000 microseconds: 200 in round 0, 597 in
    // round 1, 6155 in round 15, then 552 in round 16. The kills thus spread over different points
    // of a save.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has no exit: the child leaves this loop only by being killed, so it never runs the
            // parent's checks.
            for (int i = 0;; ++i) {
                data.logDatas[0].logText = "round " + std::to_string(round) + " save " + std::to_string(i);
                Saver::Save(data, kSaveName);
            }
        }
        ::usleep(static_cast<useconds_t>(200 + (round * 397) % 6000));
        ::kill(child, SIGKILL);
        // Waiting for the child's end also ensures that nothing is still writing when the file is
        // read.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto onDisk = ReadSaveFile();
        ASSERT_TRUE(onDisk.Ok()) << onDisk.ErrorText();
        // Either this round's child got a save through or the file is still an earlier one.
        const std::string text = onDisk->logDatas[0].logText;
        // Stays -1 for the seed text, since the comparison below succeeds first and sscanf is
        // skipped. The seed therefore also passes the upper bound check.
        int savedRound = -1;
        int savedIndex = 0;
        const bool wellFormed =
            text == "round -1" || std::sscanf(text.c_str(), "round %d save %d", &savedRound, &savedIndex) == 2;
        EXPECT_TRUE(wellFormed) << text;
        // An earlier round is acceptable, because the child may die before finishing its first
        // save; a later one is impossible.
        EXPECT_LE(savedRound, round);
        // The child changed only its own copy of data, so the parent's still has the seed text and
        // just needs the text found on disk put in.
        SaveData expected = data;
        expected.gameBoolDatas = {};
        expected.logDatas[0].logText = text;
        EXPECT_EQ(*onDisk, expected);
    }
}

}  // namespace
}  // namespace kuroha
