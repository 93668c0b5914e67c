#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads the whole file; nothing when it cannot be opened or read (no log line: callers decide).
std::optional<std::string> ReadFile(const std::string& path);

// Replaces the file's content so that a crash or a full disk at any moment leaves either the old
// or the new content, never a torn file: writes "<path>.tmp" in the same folder, flushes it to the
// disk, renames it over the path and syncs the folder. Returns false (and removes the temporary
// file) on any failure, with one log line naming the path.
bool WriteFileAtomically(const std::string& path, std::string_view content);

// Test seam: when set, WriteFileAtomically calls it after each step ("open", "write", "flush",
// "rename") and fails as a real I/O error would when it answers false.
using AtomicWriteFaultHook = bool (*)(std::string_view step);
void SetAtomicWriteFaultHook(AtomicWriteFaultHook hook);

bool FileExists(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
