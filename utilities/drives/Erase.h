#pragma once
// Erasing a medium, the same routine for a real drive and for a virtual one (libburn's stdio
// pseudo-drive on its image file), and reading the result back: an erase that left a file
// system readable is a failure, never reported as done.
//
// CD-RW and sequential DVD-RW are blanked by the drive; a quickly blanked DVD-RW takes one
// session written at once afterwards, a fully blanked one several. Overwritable media (DVD+RW,
// DVD-RAM, BD-RE, and a DVD-RW formatted to restricted overwrite) are never blank to libburn's
// eye whatever they hold, and re-formatting a formatted one leaves its data, so they are
// written over with zeros and stay formatted: a quick erase the first 64 KiB, where the volume
// descriptors are (as libisoburn's isoburn_disc_erase invalidates them); a full erase
// everything the medium can read back, which on a disc is its whole formatted capacity and on
// a virtual drive all that was written. An unformatted one is formatted, to its default size.
//
// The drive blanks and formats on its own once told to: a termination signal meanwhile is
// held until the drive is done (as libburn's programs hold it), and the program then ends
// with the drive released, saying what state the medium was left in.

#include "drives/Media.h"

#include <filesystem>
#include <string>

namespace burn {
struct burn_drive;
}

namespace tarnovix::platform {

// Erases the medium in the grabbed drive, then reads back its first blocks and throws
// Failure if anything but zeros (or nothing) is there. A write-only pseudo-drive cannot be
// read: readBack is then a read-only one on the same file.
void eraseMedium(burn::burn_drive* drive, const MediumInfo& medium, bool full, burn::burn_drive* readBack = nullptr);

// A virtual drive's image file erased through the pseudo-drive, as its medium would be:
// written over for an overwritable kind, blanked (emptied by libburn) for CD-RW and DVD-RW.
// The file must be a plain file (see PseudoDrive.h); the caller removes it afterwards.
void eraseImageFile(const std::filesystem::path& file, const MediumInfo& medium, bool full);

// Formats the medium in the grabbed drive (the request of formatRequestFor(), else the default
// size) and waits for the drive, with progress as `action`; signals are held meanwhile. Throws
// Failure when the drive reports a failure; the drive is re-assessed by libburn afterwards.
void formatMedium(burn::burn_drive* drive, const std::string& action);

}  // namespace tarnovix::platform
