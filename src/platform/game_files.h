#pragma once
// Where the game's read-only files are: the built content ("content/") and the built-in resources
// ("resources/"). A build folder keeps them beside the program; an installed copy keeps them in the
// data folder of its prefix (PREFIX/share/kuroha beside PREFIX/games/kuroha), found from the
// program's own location so that a copy installed or unpacked under any prefix runs as it is.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The places a program in `programFolder` looks for its files, in order: the program's own folder
// (a build tree), then `installedFromProgram` taken from it (an installed copy).
std::vector<std::filesystem::path> GameFilesCandidates(const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& installedFromProgram);

// The first candidate that holds a "resources" folder; nothing when none does.
std::optional<std::filesystem::path> FindGameFiles(const std::filesystem::path& programFolder,
                                                   const std::filesystem::path& installedFromProgram);

// The folder of the running program (the target of /proc/self/exe, so a link to the program finds
// the real one); empty when the system cannot tell.
std::filesystem::path RunningProgramFolder();

// FindGameFiles for the running program with the install layout it was built for (from the
// working folder when the program's own folder is not known).
std::optional<std::filesystem::path> FindRunningGameFiles();

// The running program's candidates joined for a log line ("A or B").
std::string RunningGameFilesCandidatesText();

// The running program's game files folder; the program's own folder when no candidate holds the
// files (every lookup under it then fails by name), "." when that is not known either.
std::filesystem::path RunningGameFilesFolder();

}  // namespace engine
