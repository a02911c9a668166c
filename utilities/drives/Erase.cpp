#include "drives/Erase.h"

#include "drives/Drive.h"
#include "drives/DriveRules.h"
#include "common/Failure.h"
#include "sessions/ImageCheck.h"
#include "common/Interrupt.h"
#include "drives/LibBurn.h"
#include "common/Output.h"
#include "drives/PseudoDrive.h"

#include <fcntl.h>

#include <algorithm>
#include <vector>

namespace tarnovix::platform {

namespace {

// 64 KiB: the system area and the volume descriptors from block 16 on.
constexpr std::uint64_t kQuickEraseBlocks = 32;
constexpr std::uint64_t kCheckedBlocks = 32;
// Large writes in whole 32 KiB units, as DVD and BD media want them.
constexpr std::uint64_t kChunkBytes = 1 << 20;

constexpr int kRealDrive = 1;  // libburn's drive roles
constexpr int kWriteOnlyPseudoDrive = 5;

std::string libburnSays(const std::string& fallback)
{
    const std::string message = takeLibburnMessages();
    return message.empty() ? fallback : message;
}

bool isReal(burn::burn_drive* d) { return burn::burn_drive_get_drive_role(d) == kRealDrive; }

// Everything the medium can read back: on a disc at least its formatted capacity, on a
// pseudo-drive its file's length.
std::uint64_t readableBlocks(burn::burn_drive* d)
{
    int capacity = 0;
    std::uint64_t blocks =
        burn::burn_get_read_capacity(d, &capacity, 0) == 1 && capacity > 0 ? static_cast<std::uint64_t>(capacity) : 0;
    if (isReal(d)) {
        int status = 0;
        off_t size = 0;
        unsigned blockLength = 0;
        int formats = 0;
        if (burn::burn_disc_get_formats(d, &status, &size, &blockLength, &formats) > 0 &&
            status == BURN_FORMAT_IS_FORMATTED && size > 0)
            blocks = std::max(blocks, static_cast<std::uint64_t>(size) / kBlockBytes);
    }
    return blocks;
}

// What could be read of count blocks from first on; shorter where reading stopped.
std::string readBlocks(burn::burn_drive* d, std::uint64_t first, std::uint64_t count)
{
    if (count == 0)
        return {};
    std::string data(count * kBlockBytes, '\0');
    off_t got = 0;
    // Quietly and without block-by-block retries: an unreadable block is an answer here
    // (a blanked CD-RW has none to read).
    if (burn::burn_read_data(d, static_cast<off_t>(first * kBlockBytes), data.data(), static_cast<off_t>(data.size()),
                             &got, 2 | 4) != 1)
        takeLibburnMessages();
    data.resize(static_cast<std::size_t>(std::clamp<off_t>(got, 0, static_cast<off_t>(data.size()))));
    return data;
}

// A signal held while the drive worked: the program stops now, with the drive done.
void stopIfRequested(burn::burn_drive* d, const char* done, const MediumInfo& medium)
{
    if (!interrupt::requested())
        return;
    const bool wroteWell = burn::burn_drive_wrote_well(d);
    takeLibburnMessages();
    throw Failure(interrupt::stoppedBy() + " once the drive had " + (wroteWell ? "" : "tried and failed to have ") +
                  done + " the " + std::string(medium.kind->name) + ": " +
                  (wroteWell ? "the disc is " + std::string(done) + " and holds nothing now"
                             : "what the disc holds now is not known; erase it again"));
}

// CD-RW and DVD-RW: the drive blanks them (a write-only pseudo-drive: libburn empties the file).
void blank(burn::burn_drive* d, const MediumInfo& medium, bool full, const std::string& action)
{
    const bool real = isReal(d);
    if (real && medium.state == DiscState::Blank && !full && profileOf(d) != kDvdRwRestrictedOverwrite) {
        say("The " + std::string(medium.kind->name) + " is blank already.");
        return;
    }
    // libburn blanks only media that it sees as written; a formatted DVD-RW (and a blank
    // disc to be blanked fully) is written as far as the drive is concerned.
    if (real && medium.state == DiscState::Blank)
        burn::burn_disc_pretend_full_uncond(d);
    {
        // Blanking cannot be stopped half way: a signal waits for the drive to finish.
        interrupt::DeferSignals defer;
        burn::burn_disc_erase(d, full ? 0 : 1);
        waitForDrive(d, action);
    }
    stopIfRequested(d, "blanked", medium);
    if (!burn::burn_drive_wrote_well(d))
        throw Failure("erase failed: " + libburnSays("the drive reported a failure"));
    if (real) {
        burn::burn_drive_re_assess(d, 0);
        if (burn::burn_disc_get_status(d) != burn::BURN_DISC_BLANK)
            throw Failure("erase failed: " + libburnSays("the medium is not blank afterwards"));
    }
}

// An unformatted overwritable disc holds nothing yet; formatting makes it usable.
void format(burn::burn_drive* d, const MediumInfo& medium)
{
    try {
        formatMedium(d, "Formatting");
    } catch (const Failure& f) {
        if (interrupt::requested())
            throw;
        throw Failure(std::string("erase failed: ") + f.what());
    }
    stopIfRequested(d, "formatted", medium);
}

void writeZeros(burn::burn_drive* d, std::uint64_t blocks, const std::string& action, double bytesPerX)
{
    const std::uint64_t total = blocks * kBlockBytes;
    std::vector<char> zeros(static_cast<std::size_t>(std::min(kChunkBytes, total)), 0);
    Progress progress(action, total, bytesPerX);
    const interrupt::DeferSignals defer;
    for (std::uint64_t done = 0; done < total;) {
        if (interrupt::requested() && done == 0)
            throw Failure(interrupt::stoppedBy() + " before the erase wrote anything: the disc is as it was");
        // The first write covers the volume descriptors: from then on nothing can be read.
        if (interrupt::requested())
            throw Failure(interrupt::stoppedBy() + " during the erase, at block " + std::to_string(done / kBlockBytes) +
                          ": the disc's first blocks are zeros, so it holds no file system any more and is blank; "
                          "erase it again to clear the rest");
        const std::uint64_t n = std::min(kChunkBytes, total - done);
        // The last write flushes the drive's cache, so that the read-back sees the medium.
        const int flush = done + n == total ? 1 : 0;
        const int written =
            burn::burn_random_access_write(d, static_cast<off_t>(done), zeros.data(), static_cast<off_t>(n), flush);
        if (written != 1) {
            // On failure libburn tells how far it got, as a negative count of bytes.
            const std::uint64_t reached = done + (written < 0 ? static_cast<std::uint64_t>(-written) : 0);
            throw Failure("erase failed at block " + std::to_string(reached / kBlockBytes) + ": " +
                          libburnSays("the drive did not write"));
        }
        done += n;
        progress.update(done);
    }
    progress.finish();
}

bool isFileSystem(Content c)
{
    return c == Content::Iso9660 || c == Content::Udf || c == Content::DamagedIso9660 || c == Content::DamagedUdf ||
           c == Content::OtherFileSystem;
}

// After zeros were written, the first blocks (and the last one written) must read back as
// zeros. After the drive blanked or formatted the medium, they must hold no file system;
// a blanked CD-RW has no readable block at all.
void requireNothingLeft(burn::burn_drive* d, bool wroteZeros, std::uint64_t zeroedBlocks)
{
    const std::uint64_t readable = readableBlocks(d);
    const std::uint64_t wanted = std::min(kCheckedBlocks, readable);
    const std::string head = readBlocks(d, 0, wanted);
    if (wroteZeros && head.size() < wanted * kBlockBytes)
        throw Failure("erase could not be checked: block " + std::to_string(head.size() / kBlockBytes) +
                      " of the medium cannot be read back");
    if (head.empty())
        return;  // nothing readable is left
    const BlockReader read = [&](std::uint64_t block) {
        return block < wanted
                   ? (block * kBlockBytes < head.size() ? head.substr(block * kBlockBytes, kBlockBytes) : std::string())
                   : readBlocks(d, block, 1);
    };
    const FileSystemFound found = findFileSystem(read, readable);
    if (isFileSystem(found.content))
        throw Failure("erase failed: the medium still holds " + found.what + " after the erase");
    if (!wroteZeros)
        return;
    const auto data = head.find_first_not_of('\0');
    if (data != std::string::npos)
        throw Failure("erase failed: block " + std::to_string(data / kBlockBytes) +
                      " does not read back as the zeros written over it");
    if (zeroedBlocks > wanted) {
        const std::string last = readBlocks(d, zeroedBlocks - 1, 1);
        if (last.size() != kBlockBytes || last.find_first_not_of('\0') != std::string::npos)
            throw Failure("erase failed: block " + std::to_string(zeroedBlocks - 1) +
                          ", the last one written, does not read back as zeros");
    }
}

}  // namespace

void eraseMedium(burn::burn_drive* drive, const MediumInfo& medium, bool full, burn::burn_drive* readBack)
{
    const std::string action = full ? "Erasing (full)" : "Erasing (quick)";
    bool wroteZeros = false;
    std::uint64_t zeroed = 0;
    const int profile = isReal(drive) ? profileOf(drive) : 0;
    // A DVD-RW formatted to restricted overwrite stays formatted: blanking it would turn it
    // back into a sequential one.
    if (medium.kind->recording == Recording::Rewritable && profile != kDvdRwRestrictedOverwrite) {
        if (profile == kDvdRwSequential)
            say(full ? "A full erase leaves the DVD-RW open to several sessions."
                     : "A quick erase leaves the DVD-RW taking one session, written at once; a full erase keeps it "
                       "open to several sessions.");
        blank(drive, medium, full, action);
    } else if (isReal(drive) && !medium.formatted) {
        format(drive, medium);
    } else {
        const std::uint64_t readable = readableBlocks(drive);
        if (readable == 0 && isReal(drive))
            throw Failure("erase failed: the drive does not tell how large the medium is: " +
                          libburnSays("no capacity reported"));
        zeroed = full ? readable : std::min(kQuickEraseBlocks, readable);
        writeZeros(drive, zeroed, action, bytesPerX(medium.kind->family));
        wroteZeros = true;
    }
    if (!readBack && burn::burn_drive_get_drive_role(drive) == kWriteOnlyPseudoDrive)
        throw Failure("erase could not be checked: the pseudo-drive cannot be read");
    requireNothingLeft(readBack ? readBack : drive, wroteZeros, zeroed);
}

void formatMedium(burn::burn_drive* drive, const std::string& action)
{
    const FormatRequest request = formatRequestFor(profileOf(drive)).value_or(FormatRequest{0, 3 << 1});
    {
        // Formatting cannot be stopped half way: a signal waits for the drive to finish.
        interrupt::DeferSignals defer;
        burn::burn_disc_format(drive, static_cast<off_t>(request.size), request.flag);
        waitForDrive(drive, action);
    }
    if (!burn::burn_drive_wrote_well(drive))
        throw Failure("formatting did not succeed: " + libburnSays("the drive reported a failure"));
    burn::burn_drive_re_assess(drive, 0);
}

void eraseImageFile(const std::filesystem::path& file, const MediumInfo& medium, bool full)
{
    if (medium.kind->recording != Recording::Rewritable) {
        const PlainFile image(file, O_RDWR);
        const PseudoDrive drive(image);
        eraseMedium(drive.drive(), medium, full);
        return;
    }
    // libburn blanks a pseudo-drive only when it is write-only, and cannot read that one:
    // the result is read back through a read-only one on the same file.
    const PlainFile image(file, O_WRONLY);
    const PlainFile sameImage(image, O_RDONLY);
    const PseudoDrive writer(image);
    const PseudoDrive reader(sameImage);
    eraseMedium(writer.drive(), medium, full, reader.drive());
}

}  // namespace tarnovix::platform
