#pragma once
// What libburn reads of a data track kept in a file: an image's 2048-byte sectors as they are,
// or a raw MODE1 track's 2352-byte sectors (sync, header, 2048 bytes of user data, error
// correction), of which only the user data is handed on; the drive makes the rest anew.

#include <cstdint>
#include <filesystem>

namespace burn {
struct burn_source;
}  // namespace burn

namespace tarnovix::platform {

// The caller holds the one reference it is made with (burn_source_free). trackBytes: the
// track's bytes at the file's start, when more follows it (a mixed-mode image's audio); 0: the
// whole file. Throws Failure when the file cannot be opened.
burn::burn_source* newTrackSource(const std::filesystem::path& file, std::uint64_t fileSectorBytes,
                                  std::uint64_t trackBytes = 0);

}  // namespace tarnovix::platform
