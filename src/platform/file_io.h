#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace engine {

// Reads the whole file; nothing when it cannot be opened or read (no log line: callers decide).
std::optional<std::string> ReadFile(const std::string& path);

// Reads the whole file when it holds at most maxBytes, never more than maxBytes + 1 bytes of it,
// so an oversized or growing file costs no more memory than the limit. The error text is
// "larger than N bytes" or "cannot be read" (no log line: callers decide).
Result<std::string> ReadFileAtMost(const std::string& path, std::size_t maxBytes);

// Nothing when a file can be created, written, flushed and removed in the folder; otherwise what
// stops it ("cannot be created", or the system's reason, e.g. "Permission denied").
std::optional<std::string> FolderWriteProblem(const std::string& folder);

// Replaces the file's content so that a crash or a full disk at any moment leaves either the old
// or the new content, never a torn file: writes "<path>.tmp" in the same folder, flushes it to the
// disk, renames it over the path and syncs the folder. Returns false (and removes the temporary
// file) on any failure, with one log line naming the path; whyNot, when given, gets the system's
// reason ("Permission denied").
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
