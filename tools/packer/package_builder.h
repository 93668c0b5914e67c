#pragma once
// Builds one content package: reads the source files, checks each by its kind (tables by the
// game's reading rules, templates with the engine's loader, PNG and Ogg/WAV headers), writes the
// zip archive atomically and reads it back through the engine's package loader to make sure the
// game will see exactly these assets. Stops at the first fault.
#include <cstddef>
#include <string>
#include <vector>

#include "packer/template_check.h"
#include "platform/result.h"

namespace kuroha::packer {

struct PackOptions {
    std::string packageName;         // the archive's file name must give this package name
    std::string outPath;             // empty: check the files, write nothing
    std::vector<std::string> files;  // one asset each, named by its file name without extension
    std::string sourceRoot;          // messages show file paths relative to it; empty: as given
    KnownNames known;                // sprite and clip names that templates may use
    // Also check the files together for completeness (completeness_check.h): the tables and the
    // templates of every package, given at once.
    bool checkComplete = false;
    // Also check the touch targets of the templates (target_check.h) against this exceptions
    // list; empty: not checked.
    std::string targetExceptionsPath;
    // Print every touch target with its size (design pixels) to standard output.
    bool listTargets = false;
};

struct PackSummary {
    std::size_t assetCount = 0;
    std::size_t archiveBytes = 0;  // 0 when only checking
};

// The summary, or "<file>: <place>: <what>" of the first fault (file shown relative to the source
// root). On a fault nothing is written and an existing package file is left as it was.
engine::Result<PackSummary> BuildPackage(const PackOptions& options);

}  // namespace kuroha::packer
