#pragma once
// A desktop mounts every disc it sees, and a mounted disc keeps its device busy. Before a
// drive is used alone (a burn, an erase, a read of the whole disc, an eject), what was mounted
// from its device is unmounted, the way the desktop user's own file manager does it. Listing
// drives and looking at a disc never unmount anything.

#include <filesystem>

namespace tarnovix::platform {

// Unmounts everything mounted from the block device, as /proc/self/mountinfo tells, matched
// by device number or by the real path of the mount's source, so that /dev/sr0 and a link to
// it are one device; a pseudo-drive on a plain file has nothing mounted. Through UDisks2 on
// the system bus first, which needs no root, then with umount2 when this program runs as
// root. Says on standard output what it unmounted. Throws Failure naming a mount point that
// stays: "The disc is in use at /media/u/DISC; close what uses it and try again".
void unmountWhatIsMountedFrom(const std::filesystem::path& device);

// Where the block device is mounted now (the first mount point), as /proc/self/mountinfo
// tells; empty when nothing is mounted from it or it is no block device.
std::filesystem::path mountPointOf(const std::filesystem::path& device);

}  // namespace tarnovix::platform
