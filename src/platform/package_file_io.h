#pragma once
// The stream PhysicsFS reads a package archive through: a read-only file with a read buffer.
// PhysicsFS's own file stream reads the zip directory a few bytes per system call (about 80 calls
// per entry), which makes loading a package of a few hundred files cost milliseconds; this one
// reads a page at a time and hands large reads (whole entries) straight through.
#include <string>

struct PHYSFS_Io;

namespace engine {

// A stream over the file at path; nullptr when it cannot be opened. Mounting it with
// PHYSFS_mountIo hands it to PhysicsFS, which destroys it at unmount; when the mount fails it is
// still the caller's, to be given to DestroyPackageFileIo.
PHYSFS_Io* CreatePackageFileIo(const std::string& path);
void DestroyPackageFileIo(PHYSFS_Io* io);

}  // namespace engine
