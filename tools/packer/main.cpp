// kuroha-pack: checks content sources and packs them into a content package (see command_line.h
// and content/README.md). A fault prints "<file>: <place>: <what>" on standard error and exits
// with 1, so the content build stops there; a bad command line exits with 2.
#include <iostream>
#include <string>
#include <vector>

#include "packer/command_line.h"
#include "packer/package_builder.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Result<kuroha::packer::PackOptions> options = kuroha::packer::ParseCommandLine(args);
    if (!options) {
        std::cerr << "kuroha-pack: " << options.ErrorText() << "\n" << kuroha::packer::kUsage << "\n";
        return 2;
    }
    engine::Result<kuroha::packer::PackSummary> summary = kuroha::packer::BuildPackage(*options);
    if (!summary) {
        std::cerr << summary.ErrorText() << "\n";
        return 1;
    }
    if (!options->outPath.empty()) {
        std::cout << "kuroha-pack: " << options->packageName << ": " << summary->assetCount << " asset(s), "
                  << summary->archiveBytes << " bytes\n";
    }
    return 0;
}
