#pragma once
// libburn, libisofs and libisoburn for this process: started once, messages queued for our
// failure lines, and the routines that watch a write to its end. Used by the real drives and
// by the virtual drives (libburn's stdio pseudo-drives).

#include "drives/BurnApi.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarnovix::platform {

struct BurnChecksums;

// The versions of the three libraries this process runs on, as they report them:
// "libburn 1.5.4\nlibisofs 1.5.4\nlibisoburn 1.5.4\n". Needs no start.
std::string libraryVersions();

// Starts the three libraries on first use (libisoburn starts the other two); they are shut
// down at exit.
void ensureLibburn();

// The MMC profile of the medium in a grabbed drive (libburn's 0xffff for a pseudo-drive).
int profileOf(burn::burn_drive* drive);

// The most severe queued libburn message since the last call ("" when none). The queue
// is emptied.
std::string takeLibburnMessages();

struct TrackToWrite {
    burn::burn_source* source = nullptr;  // a reference is taken; the caller keeps its own
    int mode = BURN_MODE1;                // BURN_MODE1 (2048-byte blocks) or BURN_AUDIO
    std::uint64_t bytes = 0;
    std::uint64_t tailPadding = 0;  // zeros after the source, whole blocks (dataTailPaddingBytes)
    // The file the source reads, if it is one (an image), of `bytes` bytes: the write fails
    // naming it when it is not the same file of that size, unmodified, from start to end.
    std::filesystem::path file;
    // The file's own size when the source hands on less of it (a raw track's user data); 0: bytes.
    std::uint64_t fileBytes = 0;
};

struct SessionOptions {
    bool leaveOpen = false;  // a data disc stays appendable after this session
    double bytesPerX = 0;    // 1x speed of the medium, for the progress lines and -speed
    std::string action = "Writing";
    double speedX = 0;                         // 0: the fastest the drive and medium allow
    bool simulate = false;                     // a test write: nothing reaches the medium
    std::shared_ptr<BurnChecksums> checksums;  // when set, what the verify needs of the write goes into it
    // Written track at once instead of the write type libburn picks: a CD of a data track and
    // audio tracks, which libburn writes no other way.
    bool trackAtOnce = false;
};

// Asks the drive for the write speed (in x of bytesPerX; 0 for its fastest), as the drive's own
// speed descriptor of that speed (driveWriteSpeed), so that a speed picked from the status's
// list is the one the drive gets.
void setWriteSpeed(burn::burn_drive* drive, double speedX, double bytesPerX);

// The buffer between what is read and the drive: at least a second of the drive's top speed
// for the medium, 128 MB at most; pseudo-drives (files, block devices) get the most. A track
// that writeSession writes onto a pseudo-drive has no fifo at all.
std::size_t fifoBytesFor(burn::burn_drive* drive);

// Write options for one session on the drive: the disc is closed unless leaveOpen, buffer
// underruns are survived, pseudo-drives are left to the kernel to flush; simulate makes it a
// test write.
burn::burn_write_opts* newWriteOptions(burn::burn_drive* drive, bool leaveOpen, bool simulate = false);

// Lets libburn pick the write type for a data disc; throws Failure with libburn's reasons when
// the medium cannot be written that way. (Audio CDs choose theirs in AudioSession.)
void chooseWriteType(burn::burn_write_opts* opts, burn::burn_disc* disc);

// Watches a write that has been started to its end, printing progress (phase starting
// until the first bytes go, closing for the lead-out and the session's end). A termination signal
// (see Interrupt.h) cancels the drive. Throws Failure when the drive did not write well or
// the write was cancelled. generator: the image whose libisofs thread feeds the write, if any.
// fifos: the tracks' fifos (burn_fifo_source_new), in order, whose fill is the progress lines'
// buffer figure; without them libisoburn's fifo (with a generator) or the drive's buffer.
void watchWrite(burn::burn_drive* drive, std::uint64_t total, const SessionOptions& options,
                IsoImage* generator = nullptr, const std::vector<burn::burn_source*>& fifos = {});

// Writes the tracks (files) as one session. Prints progress; throws Failure with
// libburn's message when the drive did not write well, or naming a track's file that changed. With checksums, the data
// track (one at most) is hashed as the drive takes it, and the blocks it was given are counted.
// A real drive takes each track through a fifo of fifoBytesFor; a pseudo-drive (a file, a
// block device) through a read-ahead of kReadAheadBytes (TrackSource.h), no fifo.
void writeSession(burn::burn_drive* drive, const std::vector<TrackToWrite>& tracks, const SessionOptions& options);

// Waits while the drive is busy (erasing, formatting), printing progress.
void waitForDrive(burn::burn_drive* drive, const std::string& action);

}  // namespace tarnovix::platform
