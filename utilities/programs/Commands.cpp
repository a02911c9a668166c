/*
 * Carries out the program's commands on optical drives, from the user's arguments to the closing
 * message. The burns share one order: inputs are checked and the checksum file is set up before a
 * drive is opened, a mounted disc is inspected first, and the medium is checked again once the
 * drive is held for writing. Then the write settings are applied, and the burn's result is told
 * with what became of the disc. Each refusal is thrown as a Failure whose text names the cause, so
 * an early return or a normal end means that nothing was refused. Queries return their text, while
 * commands that act report through say.
 */
#include "programs/Commands.h"

#include "audio/Audio.h"
#include "audio/CdText.h"
#include "audio/CdLayout.h"
#include "verify/Checksums.h"
#include "audio/CueSheet.h"
#include "sessions/DataSession.h"
#include "verify/DiscRead.h"
#include "drives/Drive.h"
#include "drives/DriveRules.h"
#include "common/Failure.h"
#include "sessions/ImageCheck.h"
#include "common/Interrupt.h"
#include "drives/Media.h"
#include "common/Output.h"
#include "common/SafeFiles.h"
#include "common/StatusKeys.h"
#include "common/Text.h"
#include "drives/Unmount.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// "the DVD+R in drive 2"
std::string mediumIn(const MediumInfo& m, const Drive& drive)
{
    // A medium of unknown kind has a null kind and is called just "medium", so this can be used in
    // messages before the kind has been checked.
    return "the " + std::string(m.kind ? m.kind->name : "medium") + " in " + drive.name();
}

// The first link of the medium checks: once it returns, m.kind is not null, and the checks built
// on it read the kind without testing it again. Presence is tested first, so an empty drive is not
// reported as holding an unusable medium.
void requirePresent(const MediumInfo& m, const Drive& drive, const std::string& wanted)
{
    if (!m.present)
        throw Failure("no medium in " + drive.name() + ": insert " + wanted + " and close the tray");
    if (!m.kind)
        throw Failure("the medium in " + drive.name() + " is of a kind that cannot be used here");
}

// Data can be written now; says why not otherwise.
void requireWritable(const MediumInfo& m, const Drive& drive)
{
    requirePresent(m, drive, "a writable disc");
    if (m.kind->recording == Recording::ReadOnly)
        throw Failure(mediumIn(m, drive) + " is a pressed disc: it cannot be written");
    // The hint about erasing is added only for media that can be erased; a write-once disc gets
    // the plain refusal.
    if (!m.writableNow())
        throw Failure(mediumIn(m, drive) + " is closed: nothing more can be written to it" +
                      (m.erasable() ? " until it is erased" : ""));
}

// Stricter than requireWritable: a disc that could still take another session is refused unless it
// can be written from its start. The weaker check runs first, so a pressed or closed disc gets its
// own reason and not the one about a blank disc.
void requireWholeMedium(const MediumInfo& m, const Drive& drive, const std::string& what)
{
    requireWritable(m, drive);
    if (!m.writableFromStart())
        throw Failure(what + " needs a blank disc: " + mediumIn(m, drive) + " already holds data" +
                      (m.erasable() ? " (erase it first)" : ""));
}

// Playing time as minutes and seconds, at the 75 sectors a second of an audio CD. Part seconds are
// dropped and minutes do not roll over into hours: 13,574 sectors are 180 whole seconds, "3:00",
// and 333,000 sectors are "74:00".
std::string duration(std::uint64_t sectors)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%llu:%02llu", static_cast<unsigned long long>(sectors / 75 / 60),
                  static_cast<unsigned long long>(sectors / 75 % 60));
    return buf;
}

// "1 audio track", "3 audio tracks"
std::string count(std::size_t n, const std::string& what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The speed and test-write wishes of the command line, checked against what the drive can do.
void applyWriteSettings(Drive& drive, const MediumInfo& m, const WriteSettings& settings)
{
    // Refused before the settings reach the drive: otherwise a user who asked for a harmless trial
    // could be left with a real burn.
    if (settings.simulate && !drive.canSimulate(m))
        throw Failure("a test write (-dummy) needs a CD-R, CD-RW, DVD-R or DVD-RW in a drive that offers test "
                      "writes: " +
                      mediumIn(m, drive) + " cannot take one; nothing was written");
    drive.setWriteSettings(settings);
    // A speed of zero or less means that no speed was asked for, so nothing is said about it; the
    // settings have gone to the drive either way.
    if (settings.speedX > 0)
        say("Asking for " + speedText(settings.speedX) + " (the drive takes the nearest speed it offers)");
}

// The last line of a write: what happened to the disc.
std::string ending(const MediumInfo& m, const WriteSettings& settings, bool leaveOpen)
{
    // The order of the cases matters. A test write changed nothing, so it comes before any word on
    // the disc's state, and an overwritable medium takes more sessions whatever leaveOpen says.
    // Only the remaining media are told apart by leaveOpen.
    if (settings.simulate)
        return ", as a test write: nothing was written, the disc is as it was.";
    if (m.kind->recording == Recording::Overwritable)
        return ", the disc takes more sessions.";
    return leaveOpen ? ", the disc stays open for more sessions." : ", the disc is closed.";
}

WriteSettings hashedIf(const WriteSettings& given, const std::optional<fs::path>& checksums)
{
    // The caller's settings stay untouched. The sums are held by a shared_ptr, so each copy of the
    // returned settings points to the same BurnChecksums, which the commands read back through
    // their own copy after the burn. Without a checksum file the field is left as it was given.
    WriteSettings settings = given;
    if (checksums)
        settings.checksums = std::make_shared<BurnChecksums>();
    return settings;
}

// After a burn that succeeded: the disc holds what was written, whatever becomes of its
// checksums.
void recordChecksums(ChecksumFileOutput& file, std::uint64_t start, const BurnChecksums& burn,
                     const std::string& medium)
{
    // A Failure from building the record or from committing the file is thrown again with the
    // medium named as written, so that the user does not take a missing checksum file for a failed
    // burn. Other exception types pass through unchanged.
    try {
        const ChecksumRecord record = recordOfBurn(burn, start);
        file.commit(record);
        say("Checksums: " + std::to_string(record.blocks) + " blocks from block " + std::to_string(start));
    } catch (const Failure& f) {
        throw Failure(medium + " was written and not verifiable: " + f.what());
    }
}

void requireFolder(const fs::path& folder)
{
    // The error_code overloads return false instead of throwing, so a path that cannot be looked
    // up also ends in a Failure with a readable text.
    std::error_code ec;
    if (!fs::exists(folder, ec))
        throw Failure("the folder " + folder.string() + " does not exist");
    if (!fs::is_directory(folder, ec))
        throw Failure(folder.string() + " is not a folder");
}

// A listed item of a data disc: a folder, or a single file.
void requireListedItem(const fs::path& item)
{
    std::error_code ec;
    if (!fs::exists(item, ec))
        throw Failure(item.string() + " does not exist");
    // Both tests follow symbolic links, so a link to a file or folder passes, while a device,
    // socket or pipe is refused here, before a drive is opened.
    if (!fs::is_directory(item, ec) && !fs::is_regular_file(item, ec))
        throw Failure(item.string() + " is neither a file nor a folder");
}

// A disc the desktop has mounted is unmounted only when it will be used: a burn or an erase
// that the medium refuses says so first, looked at without taking the drive, with the disc
// still mounted.
void refuseWhileMounted(const DriveEntry& entry, const std::function<void(const MediumInfo&, Drive&)>& check)
{
    // Virtual drives, pseudo-drives and discs that are not mounted need no early look: the callers
    // run their own check on the medium after opening the drive for use.
    if (entry.isVirtual || isPseudoDriveAddress(entry.address) || mountPointOf(entry.address).empty())
        return;
    // This handle is local, so the drive is let go when the function returns, before the caller
    // opens it again for writing or erasing.
    const auto look = openDrive(entry, DriveUse::Inspect);
    // When the drive reports that it is in use, its medium is not consulted and the check is left
    // out, so a return from here does not prove that the medium passed.
    if (look->inUse().empty())
        check(look->medium(), *look);
}

// A data session goes onto what the disc holds: an overwritable disc that holds something
// other than an ISO 9660 file system takes none.
void requireSessionRoom(const MediumInfo& m, const Drive& drive)
{
    requireWritable(m, drive);
    // Reached only by a medium that can be written now, so the closed state here is no
    // contradiction: an overwritable disc can be written over but has no file system to which a
    // session could be added.
    if (m.kind->recording == Recording::Overwritable && m.state == DiscState::Closed)
        throw Failure(mediumIn(m, drive) + " takes no more sessions: what it holds is not an ISO 9660 file system "
                                           "that a session could be added to; nothing was written");
}

}  // namespace

std::string listCommand(AnswerFormat format)
{
    const std::vector<DriveEntry> drives = listDrives();
    if (format == AnswerFormat::Human)
        return listingText(drives);
    using namespace statuskeys;
    // The key needs its namespace spelled out, because the local vector drives hides the name. The
    // count comes first and each drive then adds six lines opened by its number, so a listing of
    // two drives is 1 + 12 = 13 key lines.
    std::string text = keyLine(statuskeys::drives, std::to_string(drives.size()));
    for (const DriveEntry& d : drives) {
        text += keyLine(drive, std::to_string(d.number));
        text += keyLine(vendor, d.vendor);
        text += keyLine(product, d.product);
        text += keyLine(revision, d.revision);
        text += keyLine(bus, d.bus);
        text += keyLine(path, d.address);
    }
    return text;
}

std::string statusCommand(const std::string& driveText, AnswerFormat format)
{
    const DriveEntry entry = findDrive(driveText);
    const auto drive = openDrive(entry, DriveUse::Inspect);
    const bool keys = format == AnswerFormat::Keys;
    // Empty in the human format. In the key format it leads both the busy answer and the full one,
    // so a reader learns which drive is meant in either case.
    const std::string number = keys ? statuskeys::keyLine(statuskeys::drive, std::to_string(entry.number)) : "";
    // A drive in use is answered before its medium is asked for, since the medium is of no use to
    // this command then.
    if (const std::string busy = drive->inUse(); !busy.empty())
        return keys ? number + statuskeys::keyLine(statuskeys::inUse, busy) : "In Use:      " + busy + "\n";
    const MediumInfo& medium = drive->medium();
    // Whether drutil burn -dummy would be taken: the medium and the drive must both allow it.
    const bool testWrite = medium.present && medium.kind && medium.writableNow() && drive->canSimulate(medium);
    // The test-write key appears with a yes or no value for a medium of known kind and is left out
    // otherwise. The human text has the line only when a test write is offered.
    if (keys)
        return number + statusKeys(medium) +
               (medium.present && medium.kind ? statuskeys::keyLine(statuskeys::testWrite, testWrite) : "");
    std::string text = statusText(medium);
    if (testWrite)
        text += "Test Write:  offered\n";
    return text;
}

void burnDataCommand(const DataPlan& plan, const std::string& driveText, const WriteSettings& given,
                     const std::optional<fs::path>& checksums)
{
    // Every listed item is looked at before a drive is touched: a missing one fails the job
    // with the disc as it was.
    if (plan.contentsOf)
        requireFolder(*plan.contentsOf);
    for (const fs::path& f : plan.folders)
        requireListedItem(f);
    // Set up before the drive is looked for: if the checksum file cannot be had, the command fails
    // while the disc is still untouched.
    std::optional<ChecksumFileOutput> output;
    if (checksums)
        output.emplace(*checksums);
    // The same settings object serves the drive and the recording at the end; passing given to the
    // drive instead would leave the burn without the sums that recordChecksums reads.
    const WriteSettings settings = hashedIf(given, checksums);
    const DriveEntry entry = findDrive(driveText);
    refuseWhileMounted(entry, requireSessionRoom);
    const auto drive = openDrive(entry, DriveUse::Write);
    const MediumInfo m = drive->medium();
    // Checked again with the drive held, since the earlier look is skipped for a disc that is not
    // mounted and the medium may have changed since.
    requireWritable(m, *drive);
    applyWriteSettings(*drive, m, settings);

    // The session's figures arrive through the callback of writeData. They are copied here because
    // the closing message and the checksum record need them after that call has returned.
    SessionInfo written;
    drive->writeData(plan, m, [&](const SessionInfo& info) {
        written = info;
        if (output) {
            // The session is held to its MD5 tags; its file names its files and their sources.
            ChecksumRecord shape;
            shape.kind = ChecksumRecord::Kind::Md5Tags;
            // The start block is signed, so it is raised to at least 0 before the cast: -1 cast
            // directly would become 18446744073709551615. The record written after the burn uses
            // the same clamp and so names the same start.
            shape.start = static_cast<std::uint64_t>(std::max(0, info.startBlock));
            shape.blocks = info.bytes / kBlockBytes;
            shape.files = info.added.sources;
            // The shape holds no sums yet, just what the size of the file is worked out from: its
            // kind, its range of blocks and the list of files.
            output->reserve(checksumFileBytes(shape));
        }
        const ImageContents& c = info.added;
        std::string line = "Burning " + count(c.files, "file") + " in " + count(c.folders, "folder") + " (" +
                           humanSize(c.dataBytes) + ") to " + mediumIn(m, *drive) + " as volume " + info.volumeId;
        if (info.keepsEarlierSessions)
            line += ", beside the files of its earlier sessions";
        say(line);
        // placed and plan.folders are matched by index, so both must keep the order of the command
        // line. The loop stops at the shorter list; with no listed items it prints nothing.
        for (std::size_t i = 0; i < info.placed.size() && i < plan.folders.size(); ++i)
            say("  " + plan.folders[i].string() + " as /" + info.placed[i]);
    });
    say("Burnt " + count(written.added.files, "file") + " to " + mediumIn(m, *drive) + ": " + humanSize(written.bytes) +
        " at block " + std::to_string(written.startBlock) + ", volume " + written.volumeId +
        ending(m, settings, plan.leaveOpen));
    if (output)
        recordChecksums(*output, static_cast<std::uint64_t>(std::max(0, written.startBlock)), *settings.checksums,
                        mediumIn(m, *drive));
}

std::string sizeDataCommand(const DataPlan& plan, const std::string& driveText)
{
    // The same checks of the listed items as before a data burn, so a size is not given for a plan
    // that the burn would refuse for a missing item.
    if (plan.contentsOf)
        requireFolder(*plan.contentsOf);
    for (const fs::path& f : plan.folders)
        requireListedItem(f);
    const DriveEntry entry = findDrive(driveText);
    // Looked at as a copy would look: shared, and what is mounted stays mounted.
    const auto drive = openDrive(entry, DriveUse::Peek);
    const std::string busy = drive->inUse();
    // A busy drive is not asked for its medium; the default MediumInfo stands in for it. In the
    // next line busy is tested first, and kind before writableNow, so the later tests run only on
    // a medium that is known.
    const MediumInfo m = busy.empty() ? drive->medium() : MediumInfo{};
    const bool onDisc = busy.empty() && m.present && m.kind && m.writableNow();
    SessionInfo info;
    if (onDisc) {
        info = drive->measureData(plan, m);
    } else {
        // With no usable disc the session is measured as the first of a new one. The answer then
        // gives the size and the reason, but no free space, as there is no disc to count it on.
        SessionTarget target;
        target.mediumName = "a new disc";
        info = measureNewSession(plan, target);
    }
    const std::uint64_t blocks = info.bytes / kBlockBytes;
    std::string text = "Size: " + std::to_string(blocks) + " blocks";
    if (!onDisc) {
        // The reasons are tried in the same order as the tests that make up onDisc, each one
        // relying on those before it. The last therefore has a present medium of known kind, and
        // being unwritable is the one cause left.
        const std::string why = !busy.empty() ? busy
                                : !m.present  ? "no medium in " + drive->name()
                                : !m.kind     ? "the medium in " + drive->name() + " cannot be used here"
                                              : mediumIn(m, *drive) + " cannot be written now";
        return text + "\nThe session takes " + humanSize(info.bytes) + " as the first of a new disc (" + why + ").\n";
    }
    text += " of " + std::to_string(info.freeBlocks) + " free\n";
    // A session that exactly fills the disc fits: 1,000 blocks against 1,000 free pass, 1,001 do
    // not. Too large a session is an answer here and not a Failure.
    text += "The session takes " + humanSize(info.bytes) +
            (info.keepsEarlierSessions ? " beside the earlier ones" : "") + "; " + mediumIn(m, *drive) + " has " +
            humanSize(info.freeBlocks * kBlockBytes) +
            " free: " + (blocks <= info.freeBlocks ? "it fits.\n" : "it does not fit.\n");
    return text;
}

namespace {

// The tracks as an Audio CD on the drive's blank CD, laid out as CdLayout says.
void burnAudioTracks(const std::vector<AudioTrack>& tracks, const CdText& album, const DriveEntry& entry,
                     const WriteSettings& settings)
{
    // One check for two moments: on a mounted disc before it is unmounted, and on the medium once
    // the drive is held. The kind is tested before blankness, so a DVD with data on it is refused
    // for not being a CD and the user is not told to erase it.
    const auto audioChecks = [](const MediumInfo& m, const Drive& drive) {
        requirePresent(m, drive, "a blank CD-R or CD-RW");
        if (!m.isCD())
            throw Failure("an Audio CD needs a CD-R or CD-RW: " + mediumIn(m, drive) + " is not a CD");
        requireWholeMedium(m, drive, "an Audio CD");
    };
    refuseWhileMounted(entry, audioChecks);
    const auto drive = openDrive(entry, DriveUse::Write);
    const MediumInfo m = drive->medium();
    audioChecks(m, *drive);
    applyWriteSettings(*drive, m, settings);

    // The layout is worked out before the first message, as the fit test and the playing times in
    // the track list are both taken from it.
    const CdLayout layout = layOutAudioCd(tracks);
    const std::uint64_t sectors = layout.programSectors();
    // The first track's pregap is on the disc too.
    if (layout.discSectors() > m.freeBlocks) {
        // The pregap is what discSectors counts beyond programSectors, and it is taken off the
        // free space so that both times in the message mean music. With 333,000 free blocks and a
        // pregap of 150 the disc holds 332,850 sectors, "73:58". The comparison keeps the unsigned
        // subtraction from wrapping when less than a pregap is free.
        const std::uint64_t pregap = layout.discSectors() - sectors;
        throw Failure("the tracks do not fit: they play " + duration(sectors) + ", " + mediumIn(m, *drive) + " holds " +
                      duration(m.freeBlocks > pregap ? m.freeBlocks - pregap : 0));
    }
    say("Burning " + count(tracks.size(), "audio track") + " (" + duration(sectors) + ") to " + mediumIn(m, *drive));
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // A track without a title is listed by its file name, so each line still names something
        // the user can recognise.
        const std::string name = tracks[i].title.empty() ? tracks[i].file.filename().string() : tracks[i].title;
        say("  Track " + std::to_string(i + 1) + ": " + name + " (" + duration(layout.tracks[i].sectors) + ")");
    }
    drive->writeAudio(tracks, album, m);
    // leaveOpen is passed as false: no option to keep an audio disc open reaches this function.
    say("Burnt " + count(tracks.size(), "audio track") + " (" + duration(sectors) + ") to " + mediumIn(m, *drive) +
        ending(m, settings, false));
}

}  // namespace

void burnAudioCommand(const fs::path& folder, const std::string& driveText, const WriteSettings& settings)
{
    requireFolder(folder);
    const DriveEntry entry = findDrive(driveText);
    std::vector<AudioTrack> tracks = collectAudioTracks(folder);
    // The sheet is applied to the collected tracks, so this must follow collectAudioTracks. It
    // must also come before burnAudioTracks, which takes both the tracks and the album's text.
    const CdText album = applyCdTextSheet(folder, tracks);
    burnAudioTracks(tracks, album, entry, settings);
}

namespace {

// Written track at once, a track's gap before it: two seconds.
constexpr std::uint64_t kTrackAtOnceGap = 150;

// "a CUE sheet's data track" and the like: a blank CD, checked before and after the drive is taken.
void requireBlankCd(const MediumInfo& m, const Drive& drive, const std::string& what)
{
    // Presence and a known kind come first, because the test for a CD and the wording of the
    // refusals rest on them. Blankness is last, for the same reason as with an audio CD.
    requirePresent(m, drive, "a blank CD-R or CD-RW");
    if (!m.isCD())
        throw Failure(what + " needs a CD-R or CD-RW: " + mediumIn(m, drive) + " is not a CD");
    requireWholeMedium(m, drive, "a CUE sheet's track");
}

// A mixed-mode CD: the sheet's data track, then its audio tracks, track at once as libburn
// writes such a disc: without CD-TEXT, with the drive's own gaps before the tracks.
void burnMixedCueSheet(const fs::path& cue, const CueImage& image, const std::string& driveText,
                       const WriteSettings& given, const std::optional<fs::path>& checksums)
{
    // The sector size in the file and the data on the disc are counted apart. A track of 1,000
    // sectors in MODE1/2352 takes 2,352,000 bytes of the file but gives 1,000 x 2,048 = 2,048,000
    // bytes of user data, which is the size shown in the messages.
    const std::uint64_t fileSectorBytes = sectorBytesOf(image.sheet.tracks.front().mode);
    const std::uint64_t dataSectors = image.sectorsOf(0);
    const std::uint64_t dataBytes = dataSectors * kBlockBytes;
    // A null album is passed because the sheet's CD-TEXT is not written to a mixed-mode disc; the
    // message before the burn says so when the sheet has any.
    const std::vector<AudioTrack> tracks = audioTracksOfCueImage(image, nullptr, true);
    const CdLayout layout = layOutAudioCd(tracks);
    std::optional<ChecksumFileOutput> output;
    if (checksums)
        output.emplace(*checksums);
    const WriteSettings settings = hashedIf(given, checksums);
    const DriveEntry entry = findDrive(driveText);
    const auto cdChecks = [](const MediumInfo& m, const Drive& drive) { requireBlankCd(m, drive, "a mixed-mode CD"); };
    refuseWhileMounted(entry, cdChecks);
    const auto drive = openDrive(entry, DriveUse::Write);
    const MediumInfo m = drive->medium();
    cdChecks(m, *drive);
    applyWriteSettings(*drive, m, settings);
    // The padding is turned from bytes into blocks to be added to the sector counts. Virtual
    // drives get none, so their space is not reduced by it.
    const std::uint64_t padding = drive->entry().isVirtual ? 0 : dataTailPaddingBytes(m.kind->family) / kBlockBytes;
    // Each audio track is charged its own gap on top of the layout. With 10,000 data sectors, no
    // padding, two audio tracks and 30,000 programme sectors the disc needs 10,000 + 2 x 150 +
    // 30,000 = 40,300 sectors. A disc with exactly that many free is accepted.
    const std::uint64_t sectors = dataSectors + padding + tracks.size() * kTrackAtOnceGap + layout.programSectors();
    if (sectors > m.freeBlocks)
        throw Failure("the tracks do not fit: they take " + std::to_string(sectors) + " sectors, " +
                      mediumIn(m, *drive) + " has " + std::to_string(m.freeBlocks));
    // The record covers the data track alone, without padding or audio. The settings were handed
    // to the drive earlier, but the sums behind them are shared, so connecting the file to their
    // hashed member now still concerns the same object.
    if (output) {
        ChecksumRecord shape;
        shape.blocks = dataSectors;
        output->reserve(checksumFileBytes(shape));
        output->streamHashes(shape, settings.checksums->hashed);
    }
    const std::string audio = count(tracks.size(), "audio track") + " (" + duration(layout.programSectors()) + ")";
    say("Burning the data track (" + humanSize(dataBytes) + ", " +
        (fileSectorBytes == kBlockBytes ? "MODE1/2048" : "MODE1/2352") + ") and " + audio + " of " +
        cue.filename().string() + " to " + mediumIn(m, *drive) + " as a mixed-mode CD, track at once" +
        (image.sheet.hasCdText() ? ", without the sheet's CD-TEXT (it goes only on a disc written at once)" : ""));
    // The data track is track 1, so the audio track at index 0 is listed as track 2.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string name = tracks[i].title.empty() ? tracks[i].file.filename().string() : tracks[i].title;
        say("  Track " + std::to_string(i + 2) + ": " + name + " (" + duration(layout.tracks[i].sectors) + ")");
    }
    // The extent's own byte count goes with the file's sector size here; dataBytes serves the
    // messages only.
    drive->writeMixed(image.fileOf(0), image.extents[0].bytes, fileSectorBytes, tracks, m);
    say("Burnt the data track (" + humanSize(dataBytes) + ") and " + audio + " of " + cue.filename().string() + " to " +
        mediumIn(m, *drive) + ending(m, settings, false));
    // The data track comes first on the disc, hence the record's start at block 0.
    if (output)
        recordChecksums(*output, 0, *settings.checksums, mediumIn(m, *drive));
}

}  // namespace

void burnCueSheetCommand(const fs::path& cue, const std::string& driveText, const WriteSettings& given,
                         const std::optional<fs::path>& checksums)
{
    // The sheet and its files are checked whole before any drive is looked at.
    const CueImage image = readCueImage(cue);
    // The sheet decides the path: data with audio goes to the mixed burn, audio alone to the same
    // burn as a folder of tracks, and what is left is written like a data CD.
    if (image.sheet.mixed()) {
        burnMixedCueSheet(cue, image, driveText, given, checksums);
        return;
    }
    if (!image.sheet.holdsData()) {
        // Refused before a drive is looked for. Past this point no checksum file is wanted, which
        // is why the settings can go on as given, without hashedIf.
        if (checksums)
            throw Failure("-checksums goes with a data track; the audio tracks of " + cue.filename().string() +
                          " are verified with verify -cue");
        const DriveEntry entry = findDrive(driveText);
        CdText album;
        // This call also takes the address of album, so it has to run before burnAudioTracks is
        // given the album's text.
        const std::vector<AudioTrack> tracks = audioTracksOfCueImage(image, &album);
        burnAudioTracks(tracks, album, entry, given);
        return;
    }

    // One data track: its 2048 bytes of user data a sector, written as a data CD is.
    const std::uint64_t fileSectorBytes = sectorBytesOf(image.sheet.tracks.front().mode);
    // Counted in sectors and not taken from the size of the file, since a 2352-byte sector in the
    // file still fills one block of 2048 bytes on the disc.
    const std::uint64_t sectors = image.sectorsOf(0);
    const std::uint64_t bytes = sectors * kBlockBytes;
    std::optional<ChecksumFileOutput> output;
    if (checksums)
        output.emplace(*checksums);
    const WriteSettings settings = hashedIf(given, checksums);
    const DriveEntry entry = findDrive(driveText);
    const auto cdChecks = [](const MediumInfo& m, const Drive& drive) {
        requireBlankCd(m, drive, "a CUE sheet's data track");
    };
    refuseWhileMounted(entry, cdChecks);
    const auto drive = openDrive(entry, DriveUse::Write);
    const MediumInfo m = drive->medium();
    cdChecks(m, *drive);
    applyWriteSettings(*drive, m, settings);
    const std::uint64_t padding = drive->entry().isVirtual ? 0 : dataTailPaddingBytes(m.kind->family) / kBlockBytes;
    // Sectors and padding are both in blocks of the disc, so they can be added and compared with
    // freeBlocks. The test comes before the checksum file is reserved and before anything is
    // written.
    if (sectors + padding > m.freeBlocks)
        throw Failure("the data track does not fit: it takes " + humanSize(bytes) + ", " + mediumIn(m, *drive) +
                      " has " + humanSize(m.freeBlocks * kBlockBytes) + " free");
    if (output) {
        ChecksumRecord shape;
        shape.blocks = sectors;
        output->reserve(checksumFileBytes(shape));
        output->streamHashes(shape, settings.checksums->hashed);
    }
    say("Burning the data track of " + cue.filename().string() + " (" + humanSize(bytes) + ", " +
        (fileSectorBytes == kBlockBytes ? "MODE1/2048" : "MODE1/2352") + ") to " + mediumIn(m, *drive));
    // bytes is the amount of user data, while fileSectorBytes tells how large the sectors in the
    // file are. The two must be passed together, or a MODE1/2352 file would be taken for plain
    // 2048-byte blocks.
    drive->writeImageFile(image.fileOf(0), bytes, m, fileSectorBytes);
    say("Burnt the data track of " + cue.filename().string() + " to " + mediumIn(m, *drive) + ": " + humanSize(bytes) +
        ending(m, settings, false));
    if (output)
        recordChecksums(*output, 0, *settings.checksums, mediumIn(m, *drive));
}

namespace {

// The medium to copy, and what a copy of it reads.
CopyPlan planCopy(Drive& drive, const MediumInfo& m)
{
    requirePresent(m, drive, "the disc to copy");
    // A blank disc gets a plan here without the drive being asked for one. Callers look at whyNot
    // only when the kind is Unreadable, so a newly made CopyPlan must have that kind. The text is
    // a predicate, to follow a subject: "it is blank".
    if (m.state == DiscState::Blank) {
        CopyPlan plan;
        plan.whyNot = "is blank";
        return plan;
    }
    return drive.copyPlan(m);
}

}  // namespace

std::string readCheckCommand(const std::string& driveText, AnswerFormat format)
{
    const DriveEntry entry = findDrive(driveText);
    // Only looked at: a mounted disc stays mounted.
    const auto drive = openDrive(entry, DriveUse::Peek);
    if (const std::string busy = drive->inUse(); !busy.empty())
        throw Failure(busy);
    const MediumInfo m = drive->medium();
    const CopyPlan plan = planCopy(*drive, m);
    // As in the listing, the drive key is written with its namespace because the local variable
    // drive hides it.
    if (format == AnswerFormat::Keys) {
        using namespace statuskeys;
        const bool data = plan.kind == CopyPlan::Kind::Data;
        const bool mixed = plan.kind == CopyPlan::Kind::Mixed;
        std::string text = keyLine(statuskeys::drive, std::to_string(entry.number));
        text += keyLine(readable, plan.kind != CopyPlan::Kind::Unreadable);
        text += keyLine(type, m.kind ? m.kind->name : "unknown medium");
        // An unreadable disc ends with the reason; the copy form, the counts and the summary are
        // left out, as they would describe a copy that cannot be made.
        if (plan.kind == CopyPlan::Kind::Unreadable)
            return text + keyLine(reason, plan.whyNot);
        text += keyLine(copy, data ? copyData : mixed ? copyMixed : copyAudio);
        if (data) {
            text += keyLine(sessions, std::to_string(plan.sessions));
            text += keyLine(blocks, std::to_string(plan.blocks));
        } else {
            // For a mixed disc the extents leave out the data track, so one is added: three
            // extents give 4 tracks, while on an audio disc three give 3. A data disc reports
            // sessions and blocks instead.
            text += keyLine(tracks, std::to_string(plan.extents.size() + (mixed ? 1 : 0)));
        }
        return text + keyLine(summary, plan.describe());
    }
    if (plan.kind == CopyPlan::Kind::Unreadable)
        return "Not readable sector by sector: " + mediumIn(m, *drive) + " " + plan.whyNot + ".\n";
    return "Readable sector by sector: " + mediumIn(m, *drive) + " holds " + plan.describe() + ".\n";
}

void readCommand(const fs::path& image, const std::string& driveText)
{
    // A bare name such as copy.iso has no parent path, and an empty path would fail the folder
    // check, so the current folder is used for it.
    const fs::path folder = image.has_parent_path() ? image.parent_path() : fs::path(".");
    requireFolder(folder);
    if (!image.has_filename())
        throw Failure(image.string() + " names a folder, not an image file");
    // Whichever form the copy takes, it replaces only plain files of those names.
    const CopyImage names(image);
    // A mixed-mode CD's data track goes into the image's name with .iso.
    for (const fs::path& out : {names.iso, names.cue, names.bin, fs::path(image).replace_extension(".iso")})
        requireReplaceableOutput(out, "the copy's file " + out.string());
    // The drive is looked for only after all possible output names have been checked. Which of
    // them the copy uses is known only once the disc has been looked at, and a name that cannot be
    // replaced should not turn up after that.
    const DriveEntry entry = findDrive(driveText);
    const auto drive = openDrive(entry, DriveUse::Read);
    const MediumInfo m = drive->medium();
    const CopyPlan plan = planCopy(*drive, m);
    // The reason is tested before any message or read, so a disc that cannot be copied leaves the
    // output files alone.
    if (plan.kind == CopyPlan::Kind::Unreadable)
        throw Failure(mediumIn(m, *drive) + " cannot be read sector by sector: it " + plan.whyNot);
    const CopyImage files(image);
    say("Reading " + plan.describe() + " from " + mediumIn(m, *drive) + ", sector by sector");
    drive->readCopy(plan, files, m);
    // A mixed copy is reported with three files, an audio copy with two and a data copy with one.
    // For an image named music/disc.img, replace_extension gives music/disc.iso, of which the
    // message shows just disc.iso.
    if (plan.kind == CopyPlan::Kind::Mixed)
        say("Read " + plan.describe() + " from " + mediumIn(m, *drive) + " into " + files.cue.string() + ", " +
            fs::path(image).replace_extension(".iso").filename().string() + " and " + files.bin.filename().string() +
            ".");
    else if (plan.kind == CopyPlan::Kind::Audio)
        say("Read " + plan.describe() + " from " + mediumIn(m, *drive) + " into " + files.cue.string() + " and " +
            files.bin.filename().string() + ".");
    else
        say("Read " + plan.describe() + " from " + mediumIn(m, *drive) + " into " + files.iso.string() + ".");
}

void eraseCommand(bool full, const std::string& driveText)
{
    // An erase cannot be taken back half way: a signal at any point of it is held, and the line
    // that ends the program says what the disc is then.
    const interrupt::DeferSignals defer;
    const DriveEntry entry = findDrive(driveText);
    // Being writable is not asked for here: a closed rewritable disc is an ordinary thing to
    // erase, and requireWritable would refuse it.
    const auto eraseChecks = [](const MediumInfo& m, const Drive& drive) {
        requirePresent(m, drive, "a rewritable disc");
        if (!m.erasable())
            throw Failure(mediumIn(m, drive) +
                          " cannot be erased: only CD-RW, DVD-RW, DVD+RW, DVD-RAM and BD-RE discs can");
    };
    refuseWhileMounted(entry, eraseChecks);
    const auto drive = openDrive(entry, DriveUse::Erase);
    const MediumInfo m = drive->medium();
    eraseChecks(m, *drive);
    // The last point at which stopping leaves the disc unchanged. A signal held since the start of
    // the command is acted on here; one that comes later waits until the erase has returned.
    if (interrupt::requested())
        throw Failure(interrupt::stoppedBy() + " before the erase began: " + mediumIn(m, *drive) + " is as it was");
    say(std::string(full ? "Erasing " : "Quickly erasing ") + mediumIn(m, *drive));
    drive->erase(full, m);
    say("Erased " + mediumIn(m, *drive) + (full ? " (full erase)." : " (quick erase)."));
    // The erase has succeeded, but a signal held during it must still end the command, so it is
    // reported as a Failure that gives the disc's new state. If the erase itself throws, that
    // error goes out and this test is not reached.
    if (interrupt::requested())
        throw Failure(interrupt::stoppedBy() + " once the erase was done: " + mediumIn(m, *drive) + " is blank");
}

void trayCommand(bool open, const std::string& driveText)
{
    const DriveEntry entry = findDrive(driveText);
    const auto drive = openDrive(entry, DriveUse::Tray);
    // A pseudo-drive without a tray is no error: the user is told that nothing moved and the
    // command ends normally.
    if (!drive->hasTray()) {
        say(drive->name() + " is a pseudo-drive on " + entry.address + ": it has no tray, nothing was moved.");
        return;
    }
    drive->setTray(open);
    say(std::string(open ? "Opened" : "Closed") + " the tray of " + drive->name() + ".");
}

void burnImageCommand(const fs::path& image, const std::optional<std::string>& driveText, const WriteSettings& given,
                      const std::optional<fs::path>& checksums)
{
    std::optional<ChecksumFileOutput> output;
    if (checksums)
        output.emplace(*checksums);
    const WriteSettings settings = hashedIf(given, checksums);
    std::error_code ec;
    // The lookup does not throw, and the message tells a path that exists but is no regular file,
    // such as a folder, from one that is not there.
    if (!fs::is_regular_file(image, ec))
        throw Failure(fs::exists(image, ec) ? image.string() + " is not an image file"
                                            : "the image " + image.string() + " does not exist");
    // On an error file_size returns the largest value of its type, which would pass as a huge
    // image, so ec is tested along with the zero size.
    const std::uint64_t bytes = fs::file_size(image, ec);
    if (ec || bytes == 0)
        throw Failure("the image " + image.string() + " is empty");
    // Before any drive is grabbed: a write-once disc must never be closed over garbage.
    requireMountableImage(image, bytes);

    std::unique_ptr<Drive> drive;
    MediumInfo m;
    // A named drive is the only one tried, and its failure ends the command. Without a name the
    // listed drives are searched in order and the first with a suitable disc is taken.
    if (driveText) {
        const DriveEntry entry = findDrive(*driveText);
        refuseWhileMounted(entry,
                           [](const MediumInfo& looked, const Drive& d) { requireWholeMedium(looked, d, "an image"); });
        drive = openDrive(entry, DriveUse::Write);
        m = drive->medium();
    } else {
        // Looked at without loading: asking must not close every tray on the way.
        for (const DriveEntry& e : listDrives()) {
            // The try block is inside the loop so that one drive that cannot be opened does not
            // end the search.
            try {
                // The inspecting handle is a temporary and is gone when the condition has been
                // evaluated, so it no longer holds the drive when the next statement opens it for
                // writing.
                if (!openDrive(e, DriveUse::Inspect)->medium().writableFromStart())
                    continue;
                drive = openDrive(e, DriveUse::Write);
                m = drive->medium();
                break;
            } catch (const Failure&) {
                // busy or unusable: the next drive may do
            }
        }
        // Reached with no drive when each one was passed over or failed; the reasons of the single
        // drives are not repeated.
        if (!drive)
            throw Failure("no drive holds a blank or overwritable disc: insert one and try again");
    }
    // Both ways of finding a drive meet here. The check is made on the medium read through the
    // writing handle, as an earlier look may be out of date or may not have taken place.
    requireWholeMedium(m, *drive, "an image");
    applyWriteSettings(*drive, m, settings);
    // A real CD gets its padding after the image (dataTailPaddingBytes), which must fit too.
    const std::uint64_t padding = drive->entry().isVirtual ? 0 : dataTailPaddingBytes(m.kind->family) / kBlockBytes;
    // The image's size is rounded up to whole blocks, since a part block takes a full one: 4,097
    // bytes give (4,097 + 2,047) / 2,048 = 3 blocks. The padding is added after the rounding, as
    // it is already in blocks.
    const std::uint64_t blocks = (bytes + kBlockBytes - 1) / kBlockBytes + padding;
    if (blocks > m.freeBlocks)
        throw Failure("the image does not fit: it takes " + humanSize(bytes) + ", " + mediumIn(m, *drive) + " has " +
                      humanSize(m.freeBlocks * kBlockBytes) + " free");
    if (output) {
        ChecksumRecord shape;
        // The same rounding without the padding: the record describes the image's blocks and not
        // what follows them on the disc.
        shape.blocks = (bytes + kBlockBytes - 1) / kBlockBytes;
        output->reserve(checksumFileBytes(shape));
        output->streamHashes(shape, settings.checksums->hashed);
    }
    say("Burning " + image.string() + " (" + humanSize(bytes) + ") to " + mediumIn(m, *drive));
    // An image file is read as plain blocks of kBlockBytes, unlike a CUE sheet's track, whose
    // sectors in the file may be larger.
    drive->writeImageFile(image, bytes, m, kBlockBytes);
    say("Burnt " + image.filename().string() + " to " + mediumIn(m, *drive) + ": " + humanSize(bytes) +
        ending(m, settings, false));
    // An image is written from the medium's start.
    if (output)
        recordChecksums(*output, 0, *settings.checksums, mediumIn(m, *drive));
}

}  // namespace tarnovix::platform
