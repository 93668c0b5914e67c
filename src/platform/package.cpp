/*
 * Turns a zip file into a Package and serves its contents by asset name. Opening checks the file's
 * signature, mounts the archive through PhysicsFS and builds an index from asset name to kind and
 * archive path; no asset bytes are read yet. Each request then goes through LookUp, which checks
 * that index, and ReadEntry, which copies the bytes out of the mount. Textures and audio clips are
 * also kept in two maps, which are consulted before the index. Close unmounts the archive and
 * empties the index and both maps, after which lookups miss.
 */
#include "platform/package.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include <physfs.h>

#include "platform/log.h"
#include "platform/package_file_io.h"
#include "platform/texture.h"

namespace engine {
namespace {

// Entries claiming more than this are refused rather than allocated (a damaged or hostile archive
// can claim up to 4 GiB per entry).
constexpr PHYSFS_sint64 kMaxEntryBytes = 256 * 1024 * 1024;
// Deeper folders than this are not searched; content packages are flat or nearly so.
constexpr int kMaxFolderDepth = 32;

// " (PhysicsFS: <reason>)" for the last PhysicsFS error; empty when PhysicsFS gave no reason.
std::string PhysfsReason() {
    // Reading the code also clears it in PhysicsFS, so a second call for the same failure would
    // find no reason. Callers therefore call this once per failure, and before any cleanup that
    // touches PhysicsFS.
    PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    const char* text = code == PHYSFS_ERR_OK ? nullptr : PHYSFS_getErrorByCode(code);
    return text ? std::string(" (PhysicsFS: ") + text + ")" : std::string();
}

bool EnsurePhysfs(std::string& error) {
    if (PHYSFS_isInit()) return true;
    if (PHYSFS_init(nullptr)) return true;
    error = "PhysicsFS could not start" + PhysfsReason();
    return false;
}

// Every package gets a mount of its own, under a name of its own: PhysicsFS knows an archive by
// that name and refuses a second mount of the same one, which two registries loading one file
// (a test beside the process-wide registry, say) would otherwise run into.
struct MountNames {
    std::string archiveName;  // what PhysicsFS knows the archive as; ".zip" picks the zip reader first
    std::string mountPoint;   // where its files appear
};

MountNames NextMountNames() {
    // The counter only goes up, so a name is not handed out again after its archive is unmounted.
    // Opening one file twice at the start of a run gives ids 1 and 2, and so two separate mounts.
    static int nextMountId = 1;
    std::string id = std::to_string(nextMountId++);
    return {"kuroha-package-" + id + ".zip", "/kuroha-package-" + id};
}

Result<MountNames> MountArchive(const std::string& path) {
    PHYSFS_Io* io = CreatePackageFileIo(path);
    if (!io) return Error{std::string("could not be opened (") + std::strerror(errno) + ")"};
    MountNames names = NextMountNames();
    // On success PhysicsFS owns io and destroys it when the archive is unmounted. On failure it
    // still belongs to this function, which has to free it.
    if (!PHYSFS_mountIo(io, names.archiveName.c_str(), names.mountPoint.c_str(), 1)) {
        std::string reason = "not a readable zip archive" + PhysfsReason();
        DestroyPackageFileIo(io);
        return Error{reason};
    }
    return names;
}

void UnmountArchive(const std::string& archiveName) {
    if (archiveName.empty()) return;  // an empty package mounts nothing
    // PhysicsFS refuses to unmount an archive while a file in it is open, which is why ReadEntry
    // closes its file on every path.
    if (!PHYSFS_unmount(archiveName.c_str())) {
        Log::Error("Package: [" + archiveName + "] could not be unmounted" + PhysfsReason());
    }
}

// Checks the file before PhysicsFS sees it: PhysicsFS would also mount a folder or an archive of
// another format, and its errors do not tell a missing file from an empty one.
std::optional<std::string> CheckPackageFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "no such file";
    if (!std::filesystem::is_regular_file(path, ec)) return "not a file";
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A file of 1 to 3 bytes also fails the read, but its gcount is not 0, so it goes on to the
    // signature test and is reported as not a zip archive. Only a read that yields nothing is
    // sorted into empty or unreadable here.
    if (!in && in.gcount() == 0) return in.eof() ? "empty file" : "could not be read";
    // A zip starts with a local file header, or with the end record when it holds no files.
    bool zip = in.gcount() == 4 && magic[0] == 'P' && magic[1] == 'K' &&
               ((magic[2] == 3 && magic[3] == 4) || (magic[2] == 5 && magic[3] == 6));
    if (!zip) return "not a zip archive";
    return std::nullopt;
}

// A zip of no files is nothing but its end record; PhysicsFS refuses to mount one, yet it is a
// well-formed (empty) package.
bool IsEmptyZip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char record[22] = {};
    in.read(reinterpret_cast<char*>(record), sizeof record);
    // The end record takes at least 22 bytes, so a shorter file cannot hold one. Bytes 8 to 11 are
    // its two 16-bit entry counts, and both must be zero.
    if (in.gcount() != static_cast<std::streamsize>(sizeof record)) return false;
    bool endRecord = record[0] == 'P' && record[1] == 'K' && record[2] == 5 && record[3] == 6;
    bool noEntries = record[8] == 0 && record[9] == 0 && record[10] == 0 && record[11] == 0;
    return endRecord && noEntries;
}

// Lists the files below folder. PhysicsFS refuses to list a folder that holds a damaged entry
// (a broken local header, say), so a false answer means the archive is damaged.
bool CollectFiles(const std::string& packageName, const std::string& mountPoint, const std::string& folder, int depth,
                  std::vector<std::string>& out) {
    // The mount root is depth 0, so folders down to depth 32 are listed. A folder at depth 33
    // counts as success with nothing added: its files are missing from the package, but the
    // package still opens.
    if (depth > kMaxFolderDepth) return true;
    std::string virtualFolder = folder.empty() ? mountPoint : mountPoint + "/" + folder;
    char** list = PHYSFS_enumerateFiles(virtualFolder.c_str());
    if (!list) return false;
    bool ok = true;
    // A subfolder that cannot be listed ends the loop through ok rather than a return, so that the
    // list is still freed below.
    for (char** item = list; *item && ok; ++item) {
        std::string relative = folder.empty() ? std::string(*item) : folder + "/" + *item;
        PHYSFS_Stat stat{};
        // A failed stat costs only this item and leaves ok true, unlike a folder that cannot be
        // listed, which fails the whole archive.
        if (!PHYSFS_stat((mountPoint + "/" + relative).c_str(), &stat)) {
            Log::Error("Package: [" + packageName + "] skipped " + relative + " (damaged entry" + PhysfsReason() + ")");
            continue;
        }
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            ok = CollectFiles(packageName, mountPoint, relative, depth + 1, out);
        } else if (stat.filetype == PHYSFS_FILETYPE_REGULAR) {
            // Paths are collected relative to the mount point, such as "ui/button.png"; ReadEntry
            // puts the mount point back in front. Items that are neither folder nor regular file
            // are dropped without a log line.
            out.push_back(std::move(relative));
        }
    }
    PHYSFS_freeList(list);
    return ok;
}

// Names every file of the archive; skipped and shadowed files are logged. Nothing when the
// archive cannot be listed.
std::optional<std::map<std::string, Package::Entry, std::less<>>> IndexArchive(const std::string& packageName,
                                                                                const std::string& mountPoint) {
    std::vector<std::string> paths;
    if (!CollectFiles(packageName, mountPoint, "", 0, paths)) return std::nullopt;
    // try_emplace below keeps the first path for a name, so sorting makes the winner independent
    // of the order PhysicsFS lists files in. With "a/hero.png" and "b/hero.png", both named hero,
    // the one in "a" is used. Names are shared across kinds, so "hero.png" and "hero.txt" collide
    // as well.
    std::sort(paths.begin(), paths.end());
    std::map<std::string, Package::Entry, std::less<>> entries;
    for (const std::string& path : paths) {
        std::optional<AssetKind> kind = AssetKindFromFileName(path);
        if (!kind) {
            Log::Info("Package: [" + packageName + "] skipped " + path + " (unknown kind of file)");
            continue;
        }
        std::string assetName = AssetNameFromPath(path);
        // When the name is taken, the stored entry stays as it was and it points at that entry,
        // which lets the message name the path in use.
        auto [it, inserted] = entries.try_emplace(assetName, Package::Entry{*kind, path});
        if (!inserted) {
            Log::Error("Package: [" + packageName + "] two files are named " + assetName + " (" + it->second.archivePath +
                       ", " + path + "); using " + it->second.archivePath);
        }
    }
    return entries;
}

}  // namespace

Result<std::shared_ptr<Package>> Package::Open(const std::string& path, const std::string& name) {
    if (std::optional<std::string> problem = CheckPackageFile(path)) return Error{*problem};
    if (IsEmptyZip(path)) {
        // The empty archive name tells UnmountArchive there is nothing to undo. With no entries
        // LookUp never succeeds, so the empty mount point is never used for reading.
        return std::make_shared<Package>(CreateTag{}, name, path, "", "", std::map<std::string, Entry, std::less<>>{});
    }
    std::string error;
    if (!EnsurePhysfs(error)) return Error{error};
    Result<MountNames> mount = MountArchive(path);
    if (!mount) return Error{mount.ErrorText()};
    auto entries = IndexArchive(name, mount->mountPoint);
    if (!entries) {
        // The reason is taken before unmounting, which could replace the last PhysicsFS error. No
        // Package exists yet to undo the mount in its destructor, so it is undone by hand.
        std::string reason = "damaged zip archive" + PhysfsReason();
        UnmountArchive(mount->archiveName);
        return Error{reason};
    }
    return std::make_shared<Package>(CreateTag{}, name, path, std::move(mount->archiveName),
                                     std::move(mount->mountPoint), std::move(*entries));
}

// make_shared needs a public constructor; the private CreateTag keeps outside code from calling it
// by naming the tag.
Package::Package(CreateTag, std::string name, std::string filePath, std::string archiveName, std::string mountPoint,
                 std::map<std::string, Entry, std::less<>> entries)
    : m_name(std::move(name)),
      m_filePath(std::move(filePath)),
      m_archiveName(std::move(archiveName)),
      m_mountPoint(std::move(mountPoint)),
      m_entries(std::move(entries)) {}

// Textures and clips that others still hold are not released here; the package only drops its own
// references.
Package::~Package() { Close(false); }

void Package::Close(bool releaseObjects) {
    // Makes a second call do nothing, so the destructor of a package that was already closed does
    // not unmount again.
    if (!m_loaded) return;
    m_loaded = false;
    UnmountArchive(m_archiveName);
    // Release reaches every object in the two maps, including those still held elsewhere. It has
    // to run before the maps are cleared, as they are the package's only way to those objects.
    if (releaseObjects) {
        for (auto& [assetName, texture] : m_textures) texture->Release();
        for (auto& [assetName, clip] : m_audioClips) clip->Release();
    }
    m_textures.clear();
    m_audioClips.clear();
    m_entries.clear();
}

bool Package::HasAsset(std::string_view assetName) const { return m_entries.find(assetName) != m_entries.end(); }

std::optional<AssetKind> Package::FindAssetKind(std::string_view assetName) const {
    auto it = m_entries.find(assetName);
    if (it == m_entries.end()) return std::nullopt;
    return it->second.kind;
}

std::vector<std::string> Package::AssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries) names.push_back(entry.first);
    return names;
}

// An empty kind accepts any asset. The returned pointer points into m_entries, so it holds only
// until Close clears the map.
const Package::Entry* Package::LookUp(std::string_view assetName, std::optional<AssetKind> kind, bool logMissing) const {
    auto it = m_entries.find(assetName);
    if (it != m_entries.end() && (!kind || it->second.kind == *kind)) return &it->second;
    if (!logMissing) return nullptr;
    std::string subject = "Package: [" + m_name + "] ";
    // Tested first because Close empties the index: an unloaded package would otherwise report
    // each asset as one it never had.
    if (!m_loaded) {
        Log::Error(subject + "has been unloaded; no " + std::string(assetName));
    } else if (it == m_entries.end()) {
        Log::Error(subject + "has no asset " + std::string(assetName));
    } else {
        Log::Error(subject + std::string(assetName) + " is a " + AssetKindName(it->second.kind) + ", not a " +
                   AssetKindName(*kind));
    }
    return nullptr;
}

std::optional<std::vector<std::uint8_t>> Package::ReadEntry(std::string_view assetName, const Entry& entry) const {
    // Returns nullopt so that each failure can log and leave in one statement. It logs for Find...
    // and Get... alike, because the entry is known to exist by now.
    auto fail = [&](const std::string& what) {
        Log::Error("Package: [" + m_name + "] " + std::string(assetName) + " (" + entry.archivePath + ") " + what);
        return std::nullopt;
    };
    PHYSFS_File* file = PHYSFS_openRead((m_mountPoint + "/" + entry.archivePath).c_str());
    if (!file) return fail("could not be opened" + PhysfsReason());
    PHYSFS_sint64 length = PHYSFS_fileLength(file);
    // The length comes from the archive, so it is checked before it sizes the buffer. A negative
    // length means PhysicsFS cannot tell; exactly 256 MiB is still accepted.
    if (length < 0 || length > kMaxEntryBytes) {
        PHYSFS_close(file);
        return fail(length < 0 ? "has no known length" : "is too large");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    // An empty entry skips the read and yields an empty vector, which callers can tell from the
    // nullopt of a failure.
    PHYSFS_sint64 read = length == 0 ? 0 : PHYSFS_readBytes(file, bytes.data(), static_cast<PHYSFS_uint64>(length));
    // A short read counts as a failure just like -1. The reason is fetched before PHYSFS_close,
    // which could replace it.
    std::string readError = read != length ? PhysfsReason() : "";
    PHYSFS_close(file);
    if (read != length) return fail("could not be read" + readError);
    return bytes;
}

std::optional<RawAsset> Package::ReadAsset(std::string_view assetName, bool logMissing) const {
    const Entry* entry = LookUp(assetName, std::nullopt, logMissing);
    if (!entry) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = ReadEntry(assetName, *entry);
    if (!bytes) return std::nullopt;
    return RawAsset{std::string(assetName), entry->kind, std::move(*bytes)};
}

std::optional<RawAsset> Package::FindAsset(std::string_view assetName) const { return ReadAsset(assetName, false); }
std::optional<RawAsset> Package::GetAsset(std::string_view assetName) const { return ReadAsset(assetName, true); }

std::optional<std::string> Package::ReadText(std::string_view assetName, AssetKind kind, bool logMissing) const {
    const Entry* entry = LookUp(assetName, kind, logMissing);
    if (!entry) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = ReadEntry(assetName, *entry);
    if (!bytes) return std::nullopt;
    return TextFromBytes(*bytes);
}

std::optional<std::string> Package::FindText(std::string_view assetName) const {
    return ReadText(assetName, AssetKind::Text, false);
}
std::optional<std::string> Package::GetText(std::string_view assetName) const {
    return ReadText(assetName, AssetKind::Text, true);
}
std::optional<std::string> Package::FindTemplate(std::string_view assetName) const {
    return ReadText(assetName, AssetKind::Template, false);
}
std::optional<std::string> Package::GetTemplate(std::string_view assetName) const {
    return ReadText(assetName, AssetKind::Template, true);
}

std::shared_ptr<Texture> Package::TakeTexture(std::string_view assetName, bool logMissing) {
    // A texture made earlier is returned without touching the index or the archive.
    if (auto it = m_textures.find(assetName); it != m_textures.end()) return it->second;
    const Entry* entry = LookUp(assetName, AssetKind::Texture, logMissing);
    if (!entry) return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes = ReadEntry(assetName, *entry);
    if (!bytes) return nullptr;
    std::shared_ptr<Texture> texture = Texture::CreateFromPng(std::string(assetName), std::move(*bytes));
    // Only a texture that was made is kept, so a broken PNG is read, and its failure met, again on
    // each request.
    if (texture) m_textures.emplace(std::string(assetName), texture);
    return texture;
}

std::shared_ptr<Texture> Package::FindTexture(std::string_view assetName) { return TakeTexture(assetName, false); }
std::shared_ptr<Texture> Package::GetTexture(std::string_view assetName) { return TakeTexture(assetName, true); }

std::shared_ptr<AudioClip> Package::TakeAudioClip(std::string_view assetName, bool logMissing) {
    if (auto it = m_audioClips.find(assetName); it != m_audioClips.end()) return it->second;
    const Entry* entry = LookUp(assetName, AssetKind::AudioClip, logMissing);
    if (!entry) return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes = ReadEntry(assetName, *entry);
    if (!bytes) return nullptr;
    // The format is taken from the archive path because the asset name no longer has its
    // extension.
    auto clip = std::make_shared<AudioClip>(std::string(assetName), AudioFormatFromFileName(entry->archivePath),
                                            std::move(*bytes));
    m_audioClips.emplace(std::string(assetName), clip);
    return clip;
}

std::shared_ptr<AudioClip> Package::FindAudioClip(std::string_view assetName) { return TakeAudioClip(assetName, false); }
std::shared_ptr<AudioClip> Package::GetAudioClip(std::string_view assetName) { return TakeAudioClip(assetName, true); }

void Package::UnloadUnusedObjects() {
    // A count of 1 is the map's own reference. A texture that one caller still holds has a count
    // of 2 and stays, so later requests keep sharing it. The index is untouched, so a dropped
    // asset can be read again.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(m_audioClips, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
