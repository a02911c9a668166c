/*
 * Compares a disc with what was burnt on it and throws a Failure at the first block found to
 * differ. Data blocks are hashed as they are read and held against a checksum record. Both audio
 * commands build a track list and meet in verifyAudioTracks, where WrittenAudio gives the expected
 * samples, DiscAudio the ones on the disc, and a single shift found from the first track lines
 * them up. The track count and starts are checked before any sample is read, and DiscAudio may be
 * used only inside the readAudio callback that supplies its reader.
 */
#include "Verify.h"

#include "Audio.h"
#include "CdLayout.h"
#include "Checksums.h"
#include "CueSheet.h"
#include "DiscRead.h"
#include "Drive.h"
#include "Failure.h"
#include "Media.h"
#include "Output.h"
#include "ReadOffset.h"
#include "SessionFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

const std::string kDiffers = "The disc does not match what was written: ";

std::string mediumIn(const MediumInfo& m, const Drive& drive)
{
    return "the " + std::string(m.kind ? m.kind->name : "medium") + " in " + drive.name();
}

// The drive with a disc that holds something to verify.
MediumInfo requireWritten(Drive& drive)
{
    const MediumInfo m = drive.medium();
    if (!m.present)
        throw Failure("no medium in " + drive.name() + ": insert the disc to verify and close the tray");
    // verifyChecksumsCommand reads m.kind->family without a null check, so a medium of unknown
    // kind must stop here.
    if (!m.kind)
        throw Failure("the medium in " + drive.name() + " is of a kind that cannot be used here");
    if (m.state == DiscState::Blank)
        throw Failure(mediumIn(m, drive) + " is blank: nothing was written to verify");
    return m;
}

std::string blocks(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " block" : " blocks"); }

}  // namespace

void verifyChecksumsCommand(const fs::path& checksums, const std::string& driveText)
{
    // Read before the drive is opened, so trouble with the checksum file shows without the disc
    // being touched.
    const ChecksumRecord record = readChecksumFile(checksums);
    const std::uint64_t count = record.hashes.size();
    const auto drive = openDrive(findDrive(driveText), DriveUse::Read);
    const MediumInfo m = requireWritten(*drive);
    say("Verifying " + blocks(count) + " from block " + std::to_string(record.start) + " of " + mediumIn(m, *drive) +
        " against " + checksums.string());
    drive->readData([&](burn::burn_drive* d) {
        Progress progress("Verifying", count * kBlockBytes, bytesPerX(m.kind->family));
        std::optional<std::uint64_t> differs;
        const std::optional<std::uint64_t> unreadable =
            readDataBlocks(d, record.start, count, [&](std::uint64_t block, const char* data, std::uint64_t n) {
                for (std::uint64_t i = 0; i < n; ++i) {
                    // hashes[0] belongs to block record.start. With start 1000, the sixth block of
                    // a piece that begins at 1032 is checked against hashes[37] and reported as
                    // block 1037.
                    if (blockHash(data + i * kBlockBytes) != record.hashes[block - record.start + i]) {
                        differs = block + i;
                        return false;
                    }
                }
                progress.update((block + n - record.start) * kBlockBytes);
                return true;
            });
        if (differs || unreadable) {
            // A block that differs takes precedence over one that could not be read. Both numbers
            // count as record.start does, not from 0 at the start of the record.
            const std::uint64_t block = differs ? *differs : *unreadable;
            const std::optional<std::string> file = fileHoldingBlock(d, record.start, block);
            throw Failure(kDiffers + "block " + std::to_string(block) + (differs ? " differs" : " could not be read") +
                          ", in " + (file ? *file : std::string("the file system's own records")) + ".");
        }
        progress.finish();
    });
    say("Verified: " + blocks(count) + " match what was written.");
}

namespace {

// What was written to an Audio CD, laid out as CdLayout lays it: the samples of each track's
// file and the silence that pads it, from block 0 to the lead-out.
class WrittenAudio {
public:
    explicit WrittenAudio(const std::vector<AudioTrack>& tracks) : tracks_(tracks), layout_(layOutAudioCd(tracks))
    {
        for (const AudioTrack& t : tracks) {
            // Each track gets its own descriptor, even when several share one file, so that
            // fds_[k] goes with tracks_[k].
            const int fd = ::open(t.file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                const int err = errno;
                // A constructor that throws gets no destructor call, so the files opened so far
                // are closed here.
                closeAll();
                throw Failure("cannot read " + t.file.string() + ": " + std::strerror(err));
            }
            fds_.push_back(fd);
        }
    }
    ~WrittenAudio() { closeAll(); }
    WrittenAudio(const WrittenAudio&) = delete;
    WrittenAudio& operator=(const WrittenAudio&) = delete;

    const CdLayout& layout() const { return layout_; }
    std::int64_t samples() const
    {
        return static_cast<std::int64_t>(layout_.programSectors()) * kSamplesPerSector;
    }
    // The track that sample lies in.
    std::size_t trackOf(std::int64_t sample) const
    {
        // sample must not be negative. With 588 samples to a sector and tracks starting at sectors
        // 0, 300 and 900, sample 176400 is in sector 300 and gives index 1; anything past the last
        // start gives the last track.
        const std::uint64_t sector = static_cast<std::uint64_t>(sample / kSamplesPerSector);
        std::size_t k = 0;
        while (k + 1 < layout_.tracks.size() && sector >= layout_.tracks[k + 1].startSector)
            ++k;
        return k;
    }

    // The samples from `from` on, into `into` (count of them).
    void read(std::int64_t from, std::int64_t count, char* into) const
    {
        // Everything is silence until a track's bytes are laid over it, which leaves the padding
        // and any gaps between tracks at zero.
        std::memset(into, 0, static_cast<std::size_t>(count * kSampleBytes));
        const std::uint64_t begin = static_cast<std::uint64_t>(from * kSampleBytes);
        const std::uint64_t end = begin + static_cast<std::uint64_t>(count * kSampleBytes);
        for (std::size_t k = 0; k < tracks_.size(); ++k) {
            const CdTrackPlace& place = layout_.tracks[k];
            const std::uint64_t trackBegin = place.startSector * kAudioSectorBytes;
            const std::uint64_t samplesEnd = trackBegin + place.sampleBytes;
            // a to b is the part of the request this track's file covers; the loop does not run
            // when there is none. At 2352 bytes a sector, a track from sector 10 with 1000 sample
            // bytes spans 23520 to 24520, so a request for 23000 to 25000 takes all 1000 bytes and
            // puts them 520 bytes into the buffer.
            const std::uint64_t a = std::max(begin, trackBegin);
            const std::uint64_t b = std::min(end, samplesEnd);
            for (std::uint64_t at = a; at < b;) {
                const ssize_t r = ::pread(fds_[k], into + (at - begin), static_cast<std::size_t>(b - at),
                                          static_cast<off_t>(tracks_[k].format.dataOffset + (at - trackBegin)));
                if (r < 0 && errno == EINTR)
                    continue;
                // A return of 0 is the end of the file before its stated data; at would not move
                // on, and the loop would never end.
                if (r <= 0)
                    throw Failure("cannot read " + tracks_[k].file.string() + ": " +
                                  (r < 0 ? std::strerror(errno) : "the file is shorter than it says"));
                at += static_cast<std::uint64_t>(r);
            }
        }
    }

private:
    void closeAll()
    {
        for (const int fd : fds_)
            ::close(fd);
        fds_.clear();
    }

    std::vector<AudioTrack> tracks_;
    CdLayout layout_;
    std::vector<int> fds_;
};

// Reads the disc's audio sectors as a copy reads them: a few at a time, and the run-out
// sectors at the ends of tracks one by one.
class DiscAudio {
public:
    // Keeps references only: the plan and the reader must outlive this object.
    DiscAudio(const CopyPlan& plan, const AudioSectorReader& read) : plan_(plan), read_(read) {}

    // The samples from `from` on (count of them, within the disc).
    void read(std::int64_t from, std::int64_t count, char* into) const
    {
        // The whole sectors around the request are read. With 588 samples to a sector, from 600
        // and count 1000 need sectors 1 and 2, and the copy at the end starts 12 samples into
        // them.
        const std::int64_t firstSector = from / kSamplesPerSector;
        const std::int64_t endSector = (from + count + kSamplesPerSector - 1) / kSamplesPerSector;
        std::vector<char> sectors(static_cast<std::size_t>((endSector - firstSector) * kAudioSectorBytes));
        for (std::int64_t s = firstSector; s < endSector;) {
            const bool runOut = atRunOut(static_cast<std::uint64_t>(s));
            const std::int64_t n = runOut ? 1 : std::min<std::int64_t>(32, endSector - s);
            std::int64_t solid = n;
            // A normal read stops short of the next run-out sector. With run-out at 98 and 99, a
            // read from 70 that could take 32 sectors takes 28, then 98 and 99 go singly with
            // runOut set.
            for (std::int64_t i = 1; !runOut && i < n; ++i)
                if (atRunOut(static_cast<std::uint64_t>(s + i))) {
                    solid = i;
                    break;
                }
            read_(static_cast<std::uint64_t>(s), static_cast<std::uint64_t>(solid),
                  sectors.data() + (s - firstSector) * kAudioSectorBytes, runOut);
            s += solid;
        }
        std::memcpy(into, sectors.data() + (from - firstSector * kSamplesPerSector) * kSampleBytes,
                    static_cast<std::size_t>(count * kSampleBytes));
    }

private:
    bool atRunOut(std::uint64_t sector) const
    {
        if (!plan_.runOutAtTrackEnds)
            return false;
        // The last two sectors of an extent count, or its only one; the test against e.start keeps
        // out the sector before a one-sector extent.
        for (const CopyExtent& e : plan_.extents)
            if (sector < e.start + e.sectors && sector + 2 >= e.start + e.sectors && sector >= e.start)
                return true;
        return false;
    }

    const CopyPlan& plan_;
    const AudioSectorReader& read_;
};

std::string trackName(const std::vector<AudioTrack>& tracks, std::size_t k)
{
    // Tracks cut from one file would all show the same file name, so there the title is used if it
    // is not empty; a lone track goes by its file.
    const bool oneFile = tracks.size() > 1 && std::all_of(tracks.begin(), tracks.end(), [&](const AudioTrack& t) {
                             return t.file == tracks.front().file;
                         });
    if (oneFile && !tracks[k].title.empty())
        return tracks[k].title;
    return tracks[k].file.filename().string();
}

void verifyAudioTracks(const std::vector<AudioTrack>& tracks, const std::string& driveText)
{
    // Opening the files first lets a missing one fail before the drive is opened.
    const WrittenAudio written(tracks);
    const CdLayout& layout = written.layout();
    const auto drive = openDrive(findDrive(driveText), DriveUse::Read);
    const MediumInfo m = requireWritten(*drive);
    if (!m.isCD())
        throw Failure(mediumIn(m, *drive) + " is not a CD: it holds no Audio CD to verify");
    const CopyPlan plan = drive->copyPlan(m);
    if (plan.kind != CopyPlan::Kind::Audio)
        throw Failure(mediumIn(m, *drive) + " holds no Audio CD to verify" +
                      (plan.whyNot.empty() ? std::string() : ": it " + plan.whyNot));
    const auto mismatch = [&](std::size_t k, std::uint64_t block) {
        return Failure("Track " + std::to_string(k + 1) + " (" + trackName(tracks, k) +
                       ") does not match what was written: block " + std::to_string(block) + " differs.");
    };
    if (plan.extents.size() != tracks.size())
        throw Failure(kDiffers + "it holds " + std::to_string(plan.extents.size()) + " tracks, " +
                      std::to_string(tracks.size()) + " were written.");
    // The earlier of the two starts is the first block where disc and layout disagree: 5000 on the
    // disc against 5150 written is reported as block 5000.
    for (std::size_t k = 0; k < tracks.size(); ++k)
        if (plan.extents[k].start != layout.tracks[k].startSector)
            throw mismatch(k, std::min(plan.extents[k].start, layout.tracks[k].startSector));
    say("Verifying " + std::to_string(tracks.size()) + (tracks.size() == 1 ? " audio track" : " audio tracks") +
        " on " + mediumIn(m, *drive));

    const std::int64_t total = written.samples();
    drive->readAudio([&](const AudioSectorReader& reader) {
        const DiscAudio disc(plan, reader);
        // The one shift that aligns the first track (its first minute at most), held for every
        // track; a silent first track aligns at 0.
        std::int64_t shift = 0;
        {
            // At most 2646000 samples, a minute at 44100 a second, or the whole first track if
            // that is shorter.
            const std::int64_t first = std::min<std::int64_t>(
                static_cast<std::int64_t>(layout.tracks.front().sectors) * kSamplesPerSector, 60 * 44100);
            std::string want(static_cast<std::size_t>(first * kSampleBytes), '\0');
            written.read(0, first, want.data());
            if (const std::optional<std::int64_t> at = loudStretch(want)) {
                // Reading goes further than the wanted part by the largest offset searched, so a
                // stretch the drive returns late is still in the buffer; the end of the written
                // audio limits it.
                const std::int64_t readable = std::min(total, first + kMaxReadOffsetSearched);
                std::string got(static_cast<std::size_t>(readable * kSampleBytes), '\0');
                disc.read(0, readable, got.data());
                const std::optional<std::int64_t> found = findReadOffset(want, got, *at);
                if (!found)
                    throw mismatch(0, static_cast<std::uint64_t>(*at / kSamplesPerSector));
                shift = *found;
            }
        }
        Progress progress("Verifying", static_cast<std::uint64_t>(total * kSampleBytes), bytesPerX(Family::CD));
        constexpr std::int64_t kChunk = 32 * kSamplesPerSector;
        std::string got(static_cast<std::size_t>(kChunk * kSampleBytes), '\0');
        std::string want(got.size(), '\0');
        for (std::int64_t i = 0; i < total; i += kChunk) {
            const std::int64_t n = std::min(kChunk, total - i);
            disc.read(i, n, got.data());
            // What was read at i was written at i + shift; what lies off the disc is not compared.
            const std::int64_t a = std::max<std::int64_t>(i, -shift);
            // a and b keep the written position within 0 to total. With shift -30 the first chunk
            // compares from read sample 30, which is written sample 0; with shift 30 the last 30
            // samples read have no partner.
            const std::int64_t b = std::min(i + n, total - shift);
            if (a < b) {
                written.read(a + shift, b - a, want.data());
                const std::string_view readPart(got.data() + (a - i) * kSampleBytes, static_cast<std::size_t>((b - a) * kSampleBytes));
                if (const auto d = firstDifferingSample(std::string_view(want.data(), readPart.size()), readPart)) {
                    // Back in written positions: with shift 30, a difference 10 samples into the
                    // chunk that starts at 18816 is written sample 18856, so block 32 at 588
                    // samples to a sector.
                    const std::int64_t sample = a + shift + *d;
                    throw mismatch(written.trackOf(sample), static_cast<std::uint64_t>(sample / kSamplesPerSector));
                }
            }
            progress.update(static_cast<std::uint64_t>((i + n) * kSampleBytes));
        }
        progress.finish();
        say("Verified: " + std::to_string(tracks.size()) + (tracks.size() == 1 ? " track matches" : " tracks match") +
            " what was written (read offset " + std::to_string(shift) + " samples).");
    });
}

}  // namespace

void verifyAudioCommand(const fs::path& folder, const std::string& driveText)
{
    std::error_code ec;
    // With ec, neither call throws a filesystem_error; a bad path ends as a Failure with its own
    // message.
    if (!fs::is_directory(folder, ec))
        throw Failure(fs::exists(folder, ec) ? folder.string() + " is not a folder"
                                             : "the folder " + folder.string() + " does not exist");
    verifyAudioTracks(collectAudioTracks(folder), driveText);
}

void verifyCueSheetCommand(const fs::path& cue, const std::string& driveText)
{
    verifyAudioTracks(audioTracksOfCueSheet(cue), driveText);
}

}  // namespace tarnovix::platform
