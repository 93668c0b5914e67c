#include "platform/package_file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <physfs.h>

namespace engine {
namespace {

// A page: the zip directory is read in few calls, and the scattered local headers PhysicsFS checks
// cost one small read each rather than a large one.
constexpr std::size_t kBufferBytes = 4 * 1024;

// One open file shared by a stream and its duplicates. They read with pread, which never moves a
// shared file position, so sharing the descriptor is safe; it closes with the last of them.
struct OpenFile {
    int fd = -1;
    std::uint64_t size = 0;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// The PHYSFS_Io lives inside its stream; io.opaque points back at the stream. PhysicsFS is a C
// library, so the stream's lifetime is managed by hand: made by Create/Duplicate, freed by Destroy.
struct Stream {
    PHYSFS_Io io{};
    std::shared_ptr<OpenFile> file;
    std::uint64_t position = 0;
    std::vector<std::uint8_t> buffer;
    std::uint64_t bufferStart = 0;
    std::size_t bufferLength = 0;
};

Stream& StreamOf(PHYSFS_Io* io) { return *static_cast<Stream*>(io->opaque); }

// Reads up to length bytes at offset; the count, 0 at the end, -1 on an error.
PHYSFS_sint64 ReadAt(const OpenFile& file, void* out, std::size_t length, std::uint64_t offset) {
    while (true) {
        ssize_t n = ::pread(file.fd, out, length, static_cast<off_t>(offset));
        if (n >= 0) return n;
        if (errno != EINTR) return -1;
    }
}

PHYSFS_sint64 Read(PHYSFS_Io* io, void* out, PHYSFS_uint64 length) {
    Stream& s = StreamOf(io);
    auto* target = static_cast<std::uint8_t*>(out);
    std::uint64_t done = 0;
    while (done < length && s.position < s.file->size) {
        std::uint64_t wanted = std::min<std::uint64_t>(length - done, s.file->size - s.position);
        bool inBuffer = s.position >= s.bufferStart && s.position < s.bufferStart + s.bufferLength;
        if (!inBuffer && wanted >= kBufferBytes) {
            // Whole entries (a texture, a music track) go straight to the caller.
            PHYSFS_sint64 n = ReadAt(*s.file, target + done, static_cast<std::size_t>(wanted), s.position);
            if (n <= 0) break;
            done += static_cast<std::uint64_t>(n);
            s.position += static_cast<std::uint64_t>(n);
            continue;
        }
        if (!inBuffer) {
            PHYSFS_sint64 n = ReadAt(*s.file, s.buffer.data(), kBufferBytes, s.position);
            if (n <= 0) break;
            s.bufferStart = s.position;
            s.bufferLength = static_cast<std::size_t>(n);
        }
        std::size_t offset = static_cast<std::size_t>(s.position - s.bufferStart);
        std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, s.bufferLength - offset));
        std::memcpy(target + done, s.buffer.data() + offset, take);
        done += take;
        s.position += take;
    }
    if (done == 0 && length > 0 && s.position < s.file->size) {
        PHYSFS_setErrorCode(PHYSFS_ERR_IO);
        return -1;
    }
    return static_cast<PHYSFS_sint64>(done);
}

PHYSFS_sint64 Write(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int Seek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    Stream& s = StreamOf(io);
    if (offset > s.file->size) {
        PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
        return 0;
    }
    s.position = offset;
    return 1;
}

PHYSFS_sint64 Tell(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(StreamOf(io).position); }
PHYSFS_sint64 Length(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(StreamOf(io).file->size); }
int Flush(PHYSFS_Io*) { return 1; }
void Destroy(PHYSFS_Io* io) { delete &StreamOf(io); }

PHYSFS_Io* NewStream(std::shared_ptr<OpenFile> file, std::uint64_t position) {
    auto stream = std::make_unique<Stream>();
    stream->file = std::move(file);
    stream->position = position;
    stream->buffer.resize(kBufferBytes);
    PHYSFS_Io& io = stream->io;
    io.version = 0;
    io.read = &Read;
    io.write = &Write;
    io.seek = &Seek;
    io.tell = &Tell;
    io.length = &Length;
    io.flush = &Flush;
    io.destroy = &Destroy;
    io.duplicate = [](PHYSFS_Io* original) -> PHYSFS_Io* {
        Stream& s = StreamOf(original);
        return NewStream(s.file, s.position);
    };
    // From here PhysicsFS (or DestroyPackageFileIo) owns the stream through io.opaque.
    io.opaque = stream.get();
    return &stream.release()->io;
}

}  // namespace

PHYSFS_Io* CreatePackageFileIo(const std::string& path) {
    auto file = std::make_shared<OpenFile>();
    // Opened without blocking, so a FIFO put where a package should be is refused, not waited on.
    file->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file->fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(file->fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const int status = ::fcntl(file->fd, F_GETFL);
    if (status >= 0) ::fcntl(file->fd, F_SETFL, status & ~O_NONBLOCK);
    file->size = static_cast<std::uint64_t>(st.st_size);
    return NewStream(std::move(file), 0);
}

void DestroyPackageFileIo(PHYSFS_Io* io) {
    if (io) io->destroy(io);
}

}  // namespace engine
