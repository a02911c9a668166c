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

// The caller holds the one reference it is made with (burn_source_free). Throws Failure when
// the file cannot be opened.
burn::burn_source* newTrackSource(const std::filesystem::path& file, std::uint64_t fileSectorBytes);

}  // namespace tarnovix::platform
