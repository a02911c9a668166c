#include "drives/TrackSource.h"

#include "drives/BurnApi.h"
#include "drives/LibBurn.h"
#include "drives/Media.h"
#include "common/Failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tarnovix::platform {

namespace {

// Where the user data lies in a raw MODE1 sector: after 12 bytes of sync and 4 of header.
constexpr std::size_t kRawUserDataOffset = 16;

struct RawTrack {
    int fd = -1;
    off_t fixedSize = 0;                // the user data's bytes, as libburn was told
    std::vector<unsigned char> sector;  // one raw sector read
    std::size_t pending = 0;            // user data of `sector` not yet handed on
    off_t handed = 0;                   // user data handed on so far: never beyond the track
};

RawTrack* rawOf(burn::burn_source* s) { return static_cast<RawTrack*>(s->data); }

bool readSector(RawTrack& t)
{
    std::size_t got = 0;
    while (got < t.sector.size()) {
        const ssize_t n = ::read(t.fd, t.sector.data() + got, t.sector.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    t.pending = kBlockBytes;
    return true;
}

// Fills the buffer whole, or up to the file's end: only the last read is short.
int rawRead(burn::burn_source* s, unsigned char* buffer, int size)
{
    RawTrack& t = *rawOf(s);
    int filled = 0;
    while (filled < size && t.handed < t.fixedSize) {
        if (t.pending == 0 && !readSector(t))
            break;
        const std::size_t from = kRawUserDataOffset + kBlockBytes - t.pending;
        const std::size_t n = std::min<std::size_t>(t.pending, static_cast<std::size_t>(size - filled));
        t.handed += static_cast<off_t>(n);
        std::memcpy(buffer + filled, t.sector.data() + from, n);
        t.pending -= n;
        filled += static_cast<int>(n);
    }
    return filled;
}

off_t rawGetSize(burn::burn_source* s) { return rawOf(s)->fixedSize; }

int rawSetSize(burn::burn_source* s, off_t size)
{
    rawOf(s)->fixedSize = size;
    return 1;
}

void rawFree(burn::burn_source* s)
{
    RawTrack* t = rawOf(s);
    if (t->fd >= 0)
        ::close(t->fd);
    delete t;
}

// What a read-ahead source holds: a piece of its input, of which [at, end) is not handed on yet.
struct ReadAhead {
    burn::burn_source* inner = nullptr;  // a reference of ours
    std::vector<unsigned char> piece;
    std::size_t at = 0;
    std::size_t end = 0;
    bool ended = false;   // inner gave its last byte
    bool failed = false;  // inner failed: said once the bytes before are handed on
};

ReadAhead* readAheadOf(burn::burn_source* s) { return static_cast<ReadAhead*>(s->data); }

int readInner(burn::burn_source* inner, unsigned char* buffer, int size)
{
    return inner->read ? inner->read(inner, buffer, size) : inner->read_xt(inner, buffer, size);
}

// Fills the buffer whole, or up to the input's end: libburn takes a short read for the end.
int readAheadRead(burn::burn_source* s, unsigned char* buffer, int size)
{
    ReadAhead& r = *readAheadOf(s);
    int filled = 0;
    while (filled < size) {
        if (r.at == r.end) {
            if (r.ended)
                break;
            const int n = readInner(r.inner, r.piece.data(), static_cast<int>(r.piece.size()));
            if (n < 0)
                r.failed = true;
            if (n <= 0) {
                r.ended = true;
                continue;
            }
            r.at = 0;
            r.end = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(r.end - r.at, static_cast<std::size_t>(size - filled));
        std::memcpy(buffer + filled, r.piece.data() + r.at, n);
        r.at += n;
        filled += static_cast<int>(n);
    }
    return filled == 0 && r.failed ? -1 : filled;
}

off_t readAheadGetSize(burn::burn_source* s) { return readAheadOf(s)->inner->get_size(readAheadOf(s)->inner); }

int readAheadSetSize(burn::burn_source* s, off_t size)
{
    burn::burn_source* inner = readAheadOf(s)->inner;
    return inner->set_size ? inner->set_size(inner, size) : 0;
}

void readAheadFree(burn::burn_source* s)
{
    ReadAhead* r = readAheadOf(s);
    burn::burn_source_free(r->inner);
    delete r;
}

}  // namespace

burn::burn_source* newReadAheadSource(burn::burn_source* inner, std::size_t pieceBytes)
{
    auto* outer = static_cast<burn::burn_source*>(std::calloc(1, sizeof(burn::burn_source)));
    if (!outer)
        return nullptr;
    auto* r = new ReadAhead;
    r->piece.resize(std::max<std::size_t>(pieceBytes, kBlockBytes));
    r->inner = inner;
    ++inner->refcount;  // held for as long as ours lives
    outer->refcount = 1;
    outer->read = readAheadRead;
    outer->get_size = readAheadGetSize;
    outer->set_size = readAheadSetSize;
    outer->free_data = readAheadFree;
    outer->data = r;
    return outer;
}

burn::burn_source* newTrackSource(const std::filesystem::path& file, std::uint64_t fileSectorBytes,
                                  std::uint64_t trackBytes)
{
    if (fileSectorBytes == kBlockBytes && trackBytes == 0) {
        burn::burn_source* source = burn::burn_file_source_new(file.c_str(), nullptr);
        if (!source)
            throw Failure("cannot read " + file.string() + ": " + takeLibburnMessages());
        return source;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failure("cannot read " + file.string() + ": " + std::strerror(errno));
    const off_t fileBytes = ::lseek(fd, 0, SEEK_END);
    if (fileBytes < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        const int why = errno;
        ::close(fd);
        throw Failure("cannot read " + file.string() + ": " + std::strerror(why));
    }
    const std::uint64_t bytes = trackBytes != 0 ? trackBytes : static_cast<std::uint64_t>(fileBytes);
    if (fileSectorBytes == kBlockBytes) {
        // Reads from the fd's start, the track's bytes only; closes it when freed.
        burn::burn_source* source = burn::burn_fd_source_new(fd, -1, static_cast<off_t>(bytes));
        if (!source) {
            ::close(fd);
            throw Failure("cannot read " + file.string() + ": " + takeLibburnMessages());
        }
        return source;
    }
    // libburn frees a source with free(): it is allocated as libburn allocates its own.
    auto* source = static_cast<burn::burn_source*>(std::calloc(1, sizeof(burn::burn_source)));
    if (!source) {
        ::close(fd);
        throw Failure("out of memory");
    }
    auto* track = new RawTrack;
    track->fd = fd;
    track->fixedSize = static_cast<off_t>(bytes / fileSectorBytes * kBlockBytes);
    track->sector.resize(fileSectorBytes);
    source->refcount = 1;
    source->read = rawRead;
    source->get_size = rawGetSize;
    source->set_size = rawSetSize;
    source->free_data = rawFree;
    source->data = track;
    return source;
}

}  // namespace tarnovix::platform
