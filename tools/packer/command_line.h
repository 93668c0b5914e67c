#pragma once
// The packer's command line:
//
//   kuroha-pack --package NAME --out FILE [options] FILES...   check FILES and write the package
//   kuroha-pack --check [options] FILES...                      check FILES only
//
//   --known-sprites LIST   sprite names templates may use, one per line (repeatable)
//   --known-clips LIST     audio clip names templates may use, one per line (repeatable)
//   --source-root DIR      show file paths in messages relative to DIR
//   --complete             also check FILES together for completeness (completeness_check.h):
//                          give the tables and the templates of every package at once
//   --targets EXCEPTIONS   also check the touch targets of the templates (target_check.h); the
//                          file lists the accepted exceptions, one per line with its reason
//   --list-targets         with --targets: print every target (file, place, left, bottom, width,
//                          height in design pixels) to standard output
//
// In LIST files blank lines and lines starting with "#" are skipped.
#include <string>
#include <vector>

#include "packer/package_builder.h"
#include "platform/result.h"

namespace kuroha::packer {

inline constexpr const char* kUsage =
    "usage: kuroha-pack (--package NAME --out FILE | --check) [--known-sprites LIST] [--known-clips LIST] "
    "[--source-root DIR] [--complete] [--targets EXCEPTIONS [--list-targets]] FILES...";

// The options the arguments ask for (the program name not included), or why they do not fit.
// Reads the LIST files.
engine::Result<PackOptions> ParseCommandLine(const std::vector<std::string>& args);

// The names in a LIST text: one per line, blanks around a name and "#" lines skipped.
std::vector<std::string> ReadNameList(const std::string& text);

}  // namespace kuroha::packer
