#pragma once
// What libburn reads of a data track kept in a file: an image's 2048-byte sectors as they are,
// or a raw MODE1 track's 2352-byte sectors (sync, header, 2048 bytes of user data, error
// correction), of which only the user data is handed on; the drive makes the rest anew.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace burn {
struct burn_source;
}  // namespace burn

namespace tarnovix::platform {

// What a read-ahead source reads of its input at once.
constexpr std::size_t kReadAheadBytes = std::size_t{1} << 20;

// The caller holds the one reference it is made with (burn_source_free). trackBytes: the
// track's bytes at the file's start, when more follows it (a mixed-mode image's audio); 0: the
// whole file. Throws Failure when the file cannot be opened.
burn::burn_source* newTrackSource(const std::filesystem::path& file, std::uint64_t fileSectorBytes,
                                  std::uint64_t trackBytes = 0);

// A source that reads inner in pieces of pieceBytes and hands on what is asked of it, as much
// as asked until inner ends: libburn asks a track's source for one sector at a time, which
// from a file is one system call a sector. For a pseudo-drive, which needs no fifo to keep
// pace with a medium. It holds a reference to inner; the caller holds the one it is made
// with (burn_source_free). Null when it cannot be made.
burn::burn_source* newReadAheadSource(burn::burn_source* inner, std::size_t pieceBytes = kReadAheadBytes);

}  // namespace tarnovix::platform
