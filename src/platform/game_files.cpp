#include "platform/game_files.h"

#include <system_error>

// The installed data folder seen from the installed program's folder, from the install layout
// CMake was given; builds outside CMake (the fuzzers) take the default layout.
#ifndef KUROHA_INSTALLED_DATA_FROM_PROGRAM
#define KUROHA_INSTALLED_DATA_FROM_PROGRAM "../share/kuroha"
#endif

namespace engine {

namespace fs = std::filesystem;

constexpr const char* kInstalledDataFromProgram = KUROHA_INSTALLED_DATA_FROM_PROGRAM;

std::vector<fs::path> GameFilesCandidates(const fs::path& programFolder, const fs::path& installedFromProgram) {
    std::vector<fs::path> candidates{programFolder};
    if (!installedFromProgram.empty()) candidates.push_back((programFolder / installedFromProgram).lexically_normal());
    return candidates;
}

std::optional<fs::path> FindGameFiles(const fs::path& programFolder, const fs::path& installedFromProgram) {
    for (const fs::path& candidate : GameFilesCandidates(programFolder, installedFromProgram)) {
        std::error_code ec;
        if (fs::is_directory(candidate / "resources", ec)) return candidate;
    }
    return std::nullopt;
}

namespace {

// Where a system without /proc (a browser's file system) keeps the program's files: the
// working folder, as relative paths always did.
fs::path RunningProgramFolderOrWorkingFolder() {
    const fs::path program = RunningProgramFolder();
    return program.empty() ? fs::path(".") : program;
}

}  // namespace

fs::path RunningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path();
}

std::optional<fs::path> FindRunningGameFiles() {
    return FindGameFiles(RunningProgramFolderOrWorkingFolder(), kInstalledDataFromProgram);
}

std::string RunningGameFilesCandidatesText() {
    std::string text;
    for (const fs::path& candidate :
         GameFilesCandidates(RunningProgramFolderOrWorkingFolder(), kInstalledDataFromProgram)) {
        if (!text.empty()) text += " or ";
        text += candidate.string();
    }
    return text;
}

fs::path RunningGameFilesFolder() {
    if (auto found = FindRunningGameFiles()) return *found;
    return RunningProgramFolderOrWorkingFolder();
}

}  // namespace engine
