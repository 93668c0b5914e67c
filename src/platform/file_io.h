#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace engine {

// The most ReadFile takes of any file: far above every built-in resource, scene and script.
inline constexpr std::size_t kMaxRunTimeFileBytes = 64u << 20;

// What a bounded read does with a symbolic link as the last part of the path.
enum class FileLinks {
    Follow,  // a link to a regular file reads that file (a settings file set up by hand)
    Refuse,  // a link is refused (files the game itself writes by renaming: saves, prefs)
};

// The one way the game reads a file at run time. The file is opened without blocking (a FIFO or a
// device never stalls the open), refused unless it is a regular file, refused when it holds more
// than maxBytes, and never read past maxBytes + 1 bytes, so neither a huge, a sparse nor a growing
// file costs more memory than the limit. The error text says why: "no such file", "not a regular
// file", "a symbolic link", "larger than N bytes" or "cannot be read" (no log line: callers decide).
Result<std::string> ReadFileAtMost(const std::string& path, std::size_t maxBytes, FileLinks links = FileLinks::Follow);

// ReadFileAtMost with kMaxRunTimeFileBytes; nothing when that refuses the file.
std::optional<std::string> ReadFile(const std::string& path);

// Nothing when a file can be created, written, flushed and removed in the folder; otherwise what
// stops it ("cannot be created", or the system's reason, e.g. "Permission denied").
std::optional<std::string> FolderWriteProblem(const std::string& folder);

// Replaces the file's content so that a crash or a full disk at any moment leaves either the old
// or the new content, never a torn file: writes a fresh temporary file "<path>.tmp-XXXXXX" in the
// same folder (created exclusively, so an existing file, FIFO or symbolic link of that name is
// never followed or truncated), flushes it to the disk, renames it over the path and syncs the
// folder. Temporaries left by an earlier crash are removed first. Returns false (and removes the
// temporary file) on any failure, with one log line naming the path; whyNot, when given, gets the
// system's reason ("Permission denied").
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* whyNot = nullptr);

// Test seam: when set, WriteFileAtomically calls it after each step ("open", "write", "flush",
// "rename") and fails as a real I/O error would when it answers false.
using AtomicWriteFaultHook = bool (*)(std::string_view step);
void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook);

// When set, WriteFileAtomically calls it after each file it replaced whole (renamed and synced):
// a front end whose folders live in memory copies them to lasting storage there.
using FileWrittenHook = void (*)(const std::string& path);
void SetFileWrittenHook(FileWrittenHook hook);

bool FileExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
