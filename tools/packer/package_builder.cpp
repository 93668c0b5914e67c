/*
 * Turns a list of source files into one archive, or only checks them when no output path is given.
 * BuildPackage loads the sources into memory, checks them one by one, then runs the optional
 * checks that look at them together, and writes last, so a content fault is reported before
 * anything on disk changes. The vector of SourceFile is what the steps share: ReadSources fills it
 * and the later steps only read it. A check returns a fault text or nothing, and BuildPackage
 * stops at the first text it gets. The archive is written under a temporary name, loaded again and
 * compared, and only then renamed onto the target.
 */
#include "packer/package_builder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <span>

#include "packer/completeness_check.h"
#include "packer/table_check.h"
#include "packer/target_check.h"
#include "packer/zip_writer.h"
#include "platform/assets.h"
#include "platform/file_io.h"
#include "platform/package.h"
#include "platform/package_registry.h"
#include "platform/texture.h"

namespace kuroha::packer {
namespace {

namespace fs = std::filesystem;

// One input file, held whole in memory until the build ends. The archive entry is the bare file
// name, so the folder a source lies in does not reach the package; assetName must therefore be
// unique across all folders.
struct SourceFile {
    std::string path;       // as given
    std::string shownPath;  // for messages
    std::string fileName;   // the archive entry ("rooms.tsv")
    std::string assetName;  // "rooms"
    engine::AssetKind kind = engine::AssetKind::Text;
    std::string bytes;
};

// Works on the path text after making both sides absolute, so links are not followed. With root
// "/w/content", "/w/content/room/../tables/rooms.tsv" shows as "tables/rooms.tsv"; a file outside
// the root would start with ".." and is shown as given.
std::string ShownPath(const std::string& path, const std::string& sourceRoot) {
    if (sourceRoot.empty()) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    fs::path root = fs::absolute(sourceRoot, ec);
    fs::path relative = absolute.lexically_normal().lexically_relative(root.lexically_normal());
    if (ec || relative.empty() || *relative.begin() == "..") return path;
    return relative.generic_string();
}

// A view, not a copy: the string must outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

engine::Result<std::vector<SourceFile>> ReadSources(const PackOptions& options) {
    std::vector<SourceFile> sources;
    std::map<std::string, std::string> firstFileOfAsset;
    for (const std::string& path : options.files) {
        SourceFile source;
        source.path = path;
        source.shownPath = ShownPath(path, options.sourceRoot);
        source.fileName = fs::path(path).filename().string();
        source.assetName = engine::AssetNameFromPath(source.fileName);
        // The kind comes from the file name alone, so an unsupported extension is refused before
        // the file is opened.
        std::optional<engine::AssetKind> kind = engine::AssetKindFromFileName(source.fileName);
        if (!kind) return engine::Error{source.shownPath + ": not a package asset (.tsv, .txt, .png, .json, .ogg, .wav)"};
        source.kind = *kind;
        std::optional<std::string> bytes = engine::ReadFile(path);
        if (!bytes) return engine::Error{source.shownPath + ": cannot be read"};
        source.bytes = std::move(*bytes);
        // emplace leaves an existing entry alone, so on a clash it->second is still the earlier
        // file and the message can name both. "rooms.tsv" and "rooms.txt" clash, because the asset
        // name drops the extension.
        auto [it, added] = firstFileOfAsset.emplace(source.assetName, source.shownPath);
        if (!added)
            return engine::Error{source.shownPath + ": asset \"" + source.assetName + "\" comes from " + it->second + " already"};
        sources.push_back(std::move(source));
    }
    return sources;
}

std::optional<std::string> CheckText(const SourceFile& source) {
    if (IsTableName(source.assetName)) {
        return CheckTable(source.assetName, engine::TextFromBytes(AsBytes(source.bytes)));
    }
    if (fs::path(source.fileName).extension() == ".tsv") {
        std::string names;
        for (const std::string& name : TableNames()) names += (names.empty() ? "" : ", ") + name;
        return "\"" + source.assetName + "\" is not a table the game reads (" + names + ")";
    }
    return std::nullopt;
}

// Looks only at the container's signature; the sound data is not decoded. A WAV file has "RIFF" at
// byte 0, four size bytes, then "WAVE" at byte 8, hence the 12 bytes needed. The length is tested
// first because compare throws when its start lies past the end.
std::optional<std::string> CheckAudio(const SourceFile& source) {
    const std::string& b = source.bytes;
    if (engine::AudioFormatFromFileName(source.fileName) == engine::AudioFormat::Wav) {
        if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return "not a WAV file";
        return std::nullopt;
    }
    if (b.size() < 4 || b.compare(0, 4, "OggS") != 0) return "not an Ogg file";
    return std::nullopt;
}

// The fault comes back without the file name; BuildPackage puts the shown path in front. Templates
// leave the switch because they need the other sources as well, to resolve their includes.
std::optional<std::string> CheckSource(const SourceFile& source, const std::vector<SourceFile>& all, const KnownNames& known) {
    switch (source.kind) {
        case engine::AssetKind::Text: return CheckText(source);
        case engine::AssetKind::Texture:
            if (!engine::ReadPngSize(AsBytes(source.bytes))) return "not a readable PNG (broken header)";
            return std::nullopt;
        case engine::AssetKind::AudioClip: return CheckAudio(source);
        case engine::AssetKind::Template: break;
    }
    TemplateCheckOptions options;
    options.known = &known;
    // Includes name other templates of the same package.
    options.includes = [&all](std::string_view name) -> std::optional<std::string> {
        // Only a template can answer an include; the name of a text or picture counts as not
        // found. The lambda holds a reference to the source list, which outlives this check.
        for (const SourceFile& other : all) {
            if (other.kind == engine::AssetKind::Template && other.assetName == name) return other.bytes;
        }
        return std::nullopt;
    };
    return CheckTemplate(source.assetName, source.bytes, options);
}

// Loads the written archive as the game does and compares every asset with its source.
std::optional<std::string> ReadBack(const std::string& path, const std::vector<SourceFile>& sources) {
    engine::PackageRegistry registry;
    std::shared_ptr<engine::Package> package = registry.LoadFromFile(path);
    if (!package) return "the package loader cannot open it";
    std::vector<std::string> expected;
    for (const SourceFile& source : sources) expected.push_back(source.assetName);
    // The lists are compared position by position, so the expected names are sorted to match the
    // order the loader gives them in.
    std::sort(expected.begin(), expected.end());
    if (package->AssetNames() != expected) return "the package loader lists other assets than were packed";
    for (const SourceFile& source : sources) {
        // Kind and bytes are both compared, so an entry that kept its data but would load as
        // another kind of asset is caught as well.
        std::optional<engine::RawAsset> asset = package->FindAsset(source.assetName);
        if (!asset || asset->kind != source.kind || asset->bytes != std::vector<std::uint8_t>(source.bytes.begin(), source.bytes.end()))
            return "asset \"" + source.assetName + "\" reads back differently";
    }
    registry.UnloadAll(true);
    return std::nullopt;
}

engine::Result<std::size_t> WritePackage(const PackOptions& options, const std::vector<SourceFile>& sources) {
    std::vector<ZipEntry> entries;
    for (const SourceFile& source : sources) entries.push_back({source.fileName, source.bytes});
    engine::Result<std::string> archive = BuildZip(std::move(entries));
    if (!archive) return engine::Error{options.outPath + ": " + archive.ErrorText()};

    // A bare file name such as "main.zip" has an empty parent, and then there is no folder to
    // make.
    fs::path parent = fs::path(options.outPath).parent_path();
    if (!parent.empty() && !engine::EnsureDirectory(parent.string()))
        return engine::Error{options.outPath + ": cannot make the folder " + parent.string()};
    // Written beside the package and checked there, so a package that would not read back never
    // replaces a good one.
    const std::string checkPath = options.outPath + ".new";
    if (!engine::WriteFileAtomically(checkPath, *archive)) return engine::Error{options.outPath + ": cannot be written"};
    if (std::optional<std::string> fault = ReadBack(checkPath, sources)) {
        std::error_code ec;
        fs::remove(checkPath, ec);
        return engine::Error{options.outPath + ": " + *fault};
    }
    std::error_code ec;
    // The temporary file lies in the same folder as the target, so this is a plain rename that
    // replaces an existing package in one step instead of copying over it.
    fs::rename(checkPath, options.outPath, ec);
    if (ec) {
        fs::remove(checkPath, ec);
        return engine::Error{options.outPath + ": cannot be written (" + ec.message() + ")"};
    }
    return archive->size();
}

// All the faults, one per line, so a content author sees every target that falls short at once.
std::optional<std::string> CheckTargets(const PackOptions& options, const std::vector<SourceFile>& sources) {
    TargetCheckInput input;
    input.exceptionsShownPath = ShownPath(options.targetExceptionsPath, options.sourceRoot);
    std::optional<std::string> exceptions = engine::ReadFile(options.targetExceptionsPath);
    if (!exceptions) return input.exceptionsShownPath + ": cannot be read";
    input.exceptionsText = std::move(*exceptions);
    for (const SourceFile& source : sources) {
        if (source.kind != engine::AssetKind::Template) continue;
        input.files.push_back({source.shownPath, TargetFolderOf(source.path), source.assetName, source.bytes});
    }
    TargetCheckResult result = CheckTouchTargets(input);
    // Printed before the faults are looked at, so the list comes out even when the check then
    // fails. Fields are separated by tabs and sizes rounded to whole units; an excepted target
    // gets one more field.
    if (options.listTargets) {
        for (const TouchTarget& t : result.targets) {
            std::printf("%s\t%s\t%.0f\t%.0f\t%.0f\t%.0f%s\n", t.file.c_str(), t.place.c_str(), t.left, t.bottom, t.width,
                        t.height, t.excepted ? "\texcepted" : "");
        }
    }
    if (result.faults.empty()) return std::nullopt;
    std::string text;
    // The line break goes between faults only, and the count follows on a line of its own: two
    // faults give three lines.
    for (const std::string& fault : result.faults) text += (text.empty() ? "" : "\n") + fault;
    return text + "\n" + std::to_string(result.faults.size()) + " touch target fault(s); enlarge or move the targets, or list an exception with its reason in " +
           input.exceptionsShownPath;
}

}  // namespace

engine::Result<PackSummary> BuildPackage(const PackOptions& options) {
    // The game derives a package's name from its file name, so a mismatch would pack well and then
    // be looked up under another name. It is tested before any source is read.
    if (!options.outPath.empty() && engine::PackageNameFromPath(options.outPath) != options.packageName)
        return engine::Error{options.outPath + ": the game would know this file as package \"" +
                             engine::PackageNameFromPath(options.outPath) + "\", not \"" + options.packageName + "\""};
    engine::Result<std::vector<SourceFile>> sources = ReadSources(options);
    if (!sources) return engine::Error{sources.ErrorText()};
    // Each file must pass on its own first, so the checks across files below work on tables and
    // templates already known to parse.
    for (const SourceFile& source : *sources) {
        if (std::optional<std::string> fault = CheckSource(source, *sources, options.known))
            return engine::Error{source.shownPath + ": " + *fault};
    }
    if (options.checkComplete) {
        CompletenessInput input;
        // With no sprite names given, the picture check is turned off; an empty list would
        // otherwise make each icon a table names look missing.
        input.known = options.known.sprites.empty() ? nullptr : &options.known;
        for (const SourceFile& source : *sources) {
            if (source.kind != engine::AssetKind::Text && source.kind != engine::AssetKind::Template) continue;
            input.files.push_back({source.shownPath, ContentFolderOf(source.path), source.assetName, source.bytes});
        }
        if (std::optional<std::string> fault = CheckCompleteness(input)) return engine::Error{*fault};
    }
    if (!options.targetExceptionsPath.empty()) {
        if (std::optional<std::string> fault = CheckTargets(options, *sources)) return engine::Error{*fault};
    }
    PackSummary summary;
    summary.assetCount = sources->size();
    // A check-only run ends here, after the same checks as a real build.
    if (options.outPath.empty()) return summary;
    engine::Result<std::size_t> written = WritePackage(options, *sources);
    if (!written) return engine::Error{written.ErrorText()};
    summary.archiveBytes = *written;
    return summary;
}

}  // namespace kuroha::packer
