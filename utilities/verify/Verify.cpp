#include "verify/Verify.h"

#include "audio/Audio.h"
#include "drives/BurnApi.h"
#include "audio/CdLayout.h"
#include "verify/Checksums.h"
#include "audio/CueSheet.h"
#include "verify/DiscRead.h"
#include "drives/Drive.h"
#include "common/Failure.h"
#include "drives/LibBurn.h"
#include "sessions/Md5Tags.h"
#include "drives/Media.h"
#include "common/Output.h"
#include "verify/ReadOffset.h"
#include "sessions/SessionFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

const std::string kDiffers = "The disc does not match what was written: ";
// The copy of the newest session's system area and volume descriptors on emulated media.
constexpr std::uint64_t kCopyBlocks = 32;

std::string mediumIn(const MediumInfo& m, const Drive& drive)
{
    return "the " + std::string(m.kind ? m.kind->name : "medium") + " in " + drive.name();
}

// The drive with a disc that holds something to verify.
MediumInfo requireWritten(Drive& drive)
{
    MediumInfo m = drive.medium();
    if (!m.present)
        throw Failure("no medium in " + drive.name() + ": insert the disc to verify and close the tray");
    if (!m.kind)
        throw Failure("the medium in " + drive.name() + " is of a kind that cannot be used here");
    if (m.state == DiscState::Blank)
        throw Failure(mediumIn(m, drive) + " is blank: nothing was written to verify");
    return m;
}

std::string blocks(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " block" : " blocks"); }

// "block 51", "blocks 32 to 50"
std::string blockSpan(std::uint64_t first, std::uint64_t last)
{
    return first == last ? "block " + std::to_string(first)
                         : "blocks " + std::to_string(first) + " to " + std::to_string(last);
}

// What blocks hold, for a failure line: the files whose data lies in them (a few named), or
// the file system's own records.
std::string holding(const std::vector<std::string>& files)
{
    if (files.empty())
        return "the file system's own records";
    constexpr std::size_t kNamed = 3;
    std::string text = files.front();
    const std::size_t named = std::min(files.size(), kNamed);
    for (std::size_t i = 1; i < named; ++i)
        text += (i + 1 == named && files.size() == named ? " and " : ", ") + files[i];
    if (files.size() > named)
        text += " and " + std::to_string(files.size() - named) + " other files";
    return text;
}

Failure unreadableBlock(burn::burn_drive* d, std::uint64_t sessionStart, std::uint64_t block)
{
    return Failure(kDiffers + "block " + std::to_string(block) + " could not be read, in " +
                   holding(filesWithin(sessionFiles(d, sessionStart), block, block)) + ".");
}

// The disc is read in large pieces, and each is held to as many hashes, read from the file as
// they come: neither is held whole.
void verifyBlockHashes(burn::burn_drive* d, ChecksumFileReader& sums, Progress& progress)
{
    const ChecksumRecord& record = sums.record();
    constexpr std::size_t kWindow = 4096;
    std::vector<std::uint64_t> window(kWindow);
    std::optional<std::uint64_t> differs;
    const std::optional<std::uint64_t> unreadable =
        readDataBlocks(d, record.start, record.blocks, [&](std::uint64_t block, const char* data, std::uint64_t n) {
            for (std::uint64_t i = 0; i < n;) {
                const std::size_t m = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, n - i));
                sums.next(window.data(), m);
                for (std::size_t k = 0; k < m; ++k, ++i) {
                    if (blockHash(data + i * kBlockBytes) != window[k]) {
                        differs = block + i;
                        return false;
                    }
                }
            }
            progress.update((block + n - record.start) * kBlockBytes);
            return true;
        });
    if (unreadable)
        throw unreadableBlock(d, record.start, *unreadable);
    if (differs)
        throw Failure(kDiffers + "block " + std::to_string(*differs) + " differs, in " +
                      holding(filesWithin(sessionFiles(d, record.start), *differs, *differs)) + ".");
}

// The data of the session's files, laid out on the disc, read from the files it was made of.
class SourceBlocks {
public:
    SourceBlocks(const std::vector<SessionFile>& onDisc, const std::vector<SourcedFile>& sources, std::uint64_t first,
                 std::uint64_t last)
    {
        std::unordered_map<std::string, const std::string*> sourceOf;
        for (const SourcedFile& s : sources)
            sourceOf.emplace(s.discPath, &s.sourcePath);
        for (const SessionFile& f : onDisc) {
            const auto source = sourceOf.find(f.path);
            std::uint64_t offset = 0;
            for (const FileExtent& e : f.extents) {
                const std::uint64_t blocks = (e.bytes + kBlockBytes - 1) / kBlockBytes;
                if (e.block <= last && e.block + blocks > first) {
                    if (source == sourceOf.end()) {
                        m_complete = false;  // a file the burn did not say it read
                        return;
                    }
                    m_pieces.push_back({e.block, blocks, e.bytes, offset, *source->second, f.path});
                }
                offset += e.bytes;
            }
        }
        std::sort(m_pieces.begin(), m_pieces.end(), [](const Piece& a, const Piece& b) { return a.block < b.block; });
    }
    ~SourceBlocks()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SourceBlocks(const SourceBlocks&) = delete;
    SourceBlocks& operator=(const SourceBlocks&) = delete;

    bool complete() const { return m_complete; }

    bool holds(std::uint64_t block) const { return pieceOf(block) != m_pieces.end(); }

    // The block as the file it belongs to holds it, into `into` (2048 bytes), and that file's
    // path on the disc; null when it is no file's, or its file cannot be read.
    const std::string* read(std::uint64_t block, char* into)
    {
        const auto p = pieceOf(block);
        if (p == m_pieces.end())
            return nullptr;
        if (p->source != m_open) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_open = p->source;
            m_fd = ::open(m_open.c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (m_fd < 0)
            return nullptr;
        const std::uint64_t at = (block - p->block) * kBlockBytes;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, p->bytes - at));
        std::memset(into, 0, kBlockBytes);
        std::size_t got = 0;
        while (got < want) {
            const ssize_t r = ::pread(m_fd, into + got, want - got, static_cast<off_t>(p->offset + at + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return nullptr;
            got += static_cast<std::size_t>(r);
        }
        return &p->path;
    }

private:
    struct Piece {
        std::uint64_t block;
        std::uint64_t blocks;
        std::uint64_t bytes;
        std::uint64_t offset;  // of the extent's first byte in the file
        std::string source;
        std::string path;
    };
    // Extents do not overlap (files of the same data share one): the last that starts at
    // the block or before is the only one that may hold it.
    std::vector<Piece>::const_iterator pieceOf(std::uint64_t block) const
    {
        auto p = std::upper_bound(m_pieces.begin(), m_pieces.end(), block,
                                  [](std::uint64_t b, const Piece& piece) { return b < piece.block; });
        if (p == m_pieces.begin())
            return m_pieces.end();
        --p;
        return block < p->block + p->blocks ? p : m_pieces.end();
    }

    std::vector<Piece> m_pieces;
    bool m_complete = true;
    std::string m_open;
    int m_fd = -1;
};

// Where in a run of the files' data that fails its MD5 tag the damage lies, as far as the
// files the session was made of tell.
struct Damage {
    std::optional<std::uint64_t> block;  // the block that went bad
    std::string file;                    // the file it belongs to
    bool filesIntact = false;            // every block of the files' data reads as they hold it
};

// The MD5 tags tell that a run of the session does not match, not where. The files the
// session was made of may still be on disk: what was written is rebuilt from them, and taken
// for it only if the MD5 of the session up to the tag comes out as the tag holds it. Then the
// first block where the disc differs from it is the one that went bad. When instead every
// file's blocks read as the file holds them, what went bad is among the file system's own
// records in the run.
Damage locateInFiles(burn::burn_drive* d, const ChecksumRecord& record, const Md5Verdict& v,
                     const std::vector<SessionFile>& onDisc)
{
    Damage damage;
    if (!v.tag || v.tagType != 1 || record.files.empty())
        return damage;
    SourceBlocks sources(onDisc, record.files, v.first, v.last);
    if (!sources.complete())
        return damage;
    void* md5 = nullptr;
    if (iso_md5_start(&md5) < 0)
        return damage;
    bool sourcesRead = true;
    std::optional<std::uint64_t> differs;
    std::string differing;
    std::vector<char> rebuilt(kBlockBytes);
    const std::optional<std::uint64_t> unreadable = readDataBlocks(
        d, v.rangeStart, *v.tag - v.rangeStart, [&](std::uint64_t block, const char* data, std::uint64_t n) {
            for (std::uint64_t i = 0; i < n; ++i) {
                const char* discBlock = data + i * kBlockBytes;
                const char* written = discBlock;
                if (block + i >= v.first && sources.holds(block + i)) {
                    const std::string* file = sources.read(block + i, rebuilt.data());
                    if (!file)
                        return sourcesRead = false;
                    written = rebuilt.data();
                    if (!differs && std::memcmp(discBlock, written, kBlockBytes) != 0) {
                        differs = block + i;
                        differing = *file;
                    }
                }
                iso_md5_compute(md5, const_cast<char*>(written), static_cast<int>(kBlockBytes));
            }
            return true;
        });
    char md5OfRebuilt[16];
    iso_md5_end(&md5, md5OfRebuilt);
    if (unreadable || !sourcesRead)
        return damage;
    std::string tagged = v.md5;
    if (differs && iso_md5_match(md5OfRebuilt, tagged.data())) {
        damage.block = differs;
        damage.file = differing;
    }
    damage.filesIntact = !differs;
    return damage;
}

Failure tagMismatch(const Md5Verdict& v, const std::vector<std::string>& files)
{
    const std::string span = blockSpan(v.first, v.last);
    const std::string where = ", in " + holding(files) + ".";
    if (v.tag)
        return Failure(kDiffers + span + (v.first == v.last ? " differs from its" : " differ from their") +
                       " MD5 tag in block " + std::to_string(*v.tag) + where);
    if (v.first == v.last)
        return Failure(kDiffers + span + " differs" + where);
    return Failure(kDiffers + "no MD5 tag covers " + span + where);
}

// Another session was written after the recorded one: its volume descriptors lie where
// libisoburn puts the next session on emulated media, at the next multiple of 32 blocks.
bool sessionFollows(burn::burn_drive* d, const ChecksumRecord& record)
{
    const std::uint64_t next = (record.start + record.blocks + kCopyBlocks - 1) / kCopyBlocks * kCopyBlocks;
    bool found = false;
    readDataBlocks(d, next + 16, 1, [&](std::uint64_t, const char* pvd, std::uint64_t) {
        found = pvd[0] == 1 && std::memcmp(pvd + 1, "CD001", 5) == 0;
        return false;
    });
    takeLibburnMessages();
    return found;
}

void verifyMd5Tags(burn::burn_drive* d, const ChecksumRecord& record, bool copyAtZero, Progress& progress)
{
    std::uint64_t done = 0;
    const auto walk = [&](Md5TagWalk& w, std::uint64_t from, std::uint64_t count) {
        const std::optional<std::uint64_t> unreadable =
            readDataBlocks(d, from, count, [&](std::uint64_t block, const char* data, std::uint64_t n) {
                const bool more = w.take(block, data, n);
                done += n;
                progress.update(done * kBlockBytes);
                return more;
            });
        if (unreadable)
            throw unreadableBlock(d, record.start, *unreadable);
        return w.verdict();
    };
    if (copyAtZero) {
        Md5TagWalk copy(Md5TagWalk::Area::CopyAtZero, 0, kCopyBlocks);
        const Md5Verdict v = walk(copy, 0, kCopyBlocks);
        // A later burn that took no checksums leaves a copy without tags; this burn's was
        // written with them.
        if (!v.matches && !(v.tagless && sessionFollows(d, record)))
            throw tagMismatch(v, {});
        // The copy shows this session, or one written after it.
        if (v.matches && v.shows < record.start)
            throw Failure(kDiffers + "blocks 0 to 31 show the session at block " + std::to_string(v.shows) +
                          ", not the one written at block " + std::to_string(record.start) + ".");
    }
    Md5TagWalk session(Md5TagWalk::Area::Session, record.start, record.blocks);
    const Md5Verdict v = walk(session, record.start, record.blocks);
    if (v.matches)
        return;
    const std::vector<SessionFile> files = sessionFiles(d, record.start);
    const Damage damage = locateInFiles(d, record, v, files);
    if (damage.block)
        throw Failure(kDiffers + "block " + std::to_string(*damage.block) + " differs, in " + damage.file + ".");
    throw tagMismatch(v, damage.filesIntact ? std::vector<std::string>() : filesWithin(files, v.first, v.last));
}

}  // namespace

void verifyChecksumsCommand(const fs::path& checksums, const std::string& driveText)
{
    ChecksumFileReader sums(checksums);
    const ChecksumRecord& record = sums.record();
    const auto drive = openDrive(findDrive(driveText), DriveUse::Read);
    const MediumInfo m = requireWritten(*drive);
    drive->readData([&](burn::burn_drive* d) {
        if (record.kind == ChecksumRecord::Kind::Blocks) {
            say("Verifying " + blocks(record.blocks) + " from block " + std::to_string(record.start) + " of " +
                mediumIn(m, *drive) + " against " + checksums.string());
            Progress progress("Verifying", record.blocks * kBlockBytes, bytesPerX(m.kind->family));
            verifyBlockHashes(d, sums, progress);
            progress.finish();
            return;
        }
        // On media that libisoburn grows by emulation the burn also wrote the copy of the
        // session's volume descriptors at block 0, which readers take the disc's tree from.
        const bool copyAtZero = sessionsEmulated(d) && record.start >= kCopyBlocks;
        say("Verifying " + blocks(record.blocks) + " from block " + std::to_string(record.start) + " of " +
            mediumIn(m, *drive) + " by their MD5 tags" +
            (copyAtZero ? ", and the copy of the newest session's volume descriptors at blocks 0 to 31" : "") +
            ", against " + checksums.string());
        Progress progress("Verifying", (record.blocks + (copyAtZero ? kCopyBlocks : 0)) * kBlockBytes,
                          bytesPerX(m.kind->family));
        verifyMd5Tags(d, record, copyAtZero, progress);
        progress.finish();
    });
    say("Verified: " + blocks(record.blocks) + " match what was written.");
}

namespace {

// What was written to an Audio CD, laid out as CdLayout lays it: the samples of each track's
// file and the silence that pads it, from block 0 to the lead-out.
class WrittenAudio {
public:
    explicit WrittenAudio(const std::vector<AudioTrack>& tracks) : m_tracks(tracks), m_layout(layOutAudioCd(tracks))
    {
        for (const AudioTrack& t : tracks) {
            const int fd = ::open(t.file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                const int err = errno;
                closeAll();
                throw Failure("cannot read " + t.file.string() + ": " + std::strerror(err));
            }
            m_fds.push_back(fd);
        }
    }
    ~WrittenAudio() { closeAll(); }
    WrittenAudio(const WrittenAudio&) = delete;
    WrittenAudio& operator=(const WrittenAudio&) = delete;

    const CdLayout& layout() const { return m_layout; }
    std::int64_t samples() const { return static_cast<std::int64_t>(m_layout.programSectors()) * kSamplesPerSector; }
    // The track that sample lies in.
    std::size_t trackOf(std::int64_t sample) const
    {
        const std::uint64_t sector = static_cast<std::uint64_t>(sample / kSamplesPerSector);
        std::size_t k = 0;
        while (k + 1 < m_layout.tracks.size() && sector >= m_layout.tracks[k + 1].startSector)
            ++k;
        return k;
    }

    // The samples from `from` on, into `into` (count of them).
    void read(std::int64_t from, std::int64_t count, char* into) const
    {
        std::memset(into, 0, static_cast<std::size_t>(count * kSampleBytes));
        const std::uint64_t begin = static_cast<std::uint64_t>(from * kSampleBytes);
        const std::uint64_t end = begin + static_cast<std::uint64_t>(count * kSampleBytes);
        for (std::size_t k = 0; k < m_tracks.size(); ++k) {
            const CdTrackPlace& place = m_layout.tracks[k];
            const std::uint64_t trackBegin = place.startSector * kAudioSectorBytes;
            const std::uint64_t samplesEnd = trackBegin + place.sampleBytes;
            const std::uint64_t a = std::max(begin, trackBegin);
            const std::uint64_t b = std::min(end, samplesEnd);
            for (std::uint64_t at = a; at < b;) {
                const ssize_t r = ::pread(m_fds[k], into + (at - begin), static_cast<std::size_t>(b - at),
                                          static_cast<off_t>(m_tracks[k].format.dataOffset + (at - trackBegin)));
                if (r < 0 && errno == EINTR)
                    continue;
                if (r <= 0)
                    throw Failure("cannot read " + m_tracks[k].file.string() + ": " +
                                  (r < 0 ? std::strerror(errno) : "the file is shorter than it says"));
                at += static_cast<std::uint64_t>(r);
            }
        }
    }

private:
    void closeAll()
    {
        for (const int fd : m_fds)
            ::close(fd);
        m_fds.clear();
    }

    std::vector<AudioTrack> m_tracks;
    CdLayout m_layout;
    std::vector<int> m_fds;
};

// Reads the disc's audio sectors as a copy reads them: a few at a time, and the run-out
// sectors at the ends of tracks one by one.
class DiscAudio {
public:
    DiscAudio(const CopyPlan& plan, const AudioSectorReader& read) : m_plan(plan), m_read(read) {}

    // The samples from `from` on (count of them, within the disc).
    void read(std::int64_t from, std::int64_t count, char* into) const
    {
        const std::int64_t firstSector = from / kSamplesPerSector;
        const std::int64_t endSector = (from + count + kSamplesPerSector - 1) / kSamplesPerSector;
        std::vector<char> sectors(static_cast<std::size_t>(endSector - firstSector) * kAudioSectorBytes);
        for (std::int64_t s = firstSector; s < endSector;) {
            const bool runOut = atRunOut(static_cast<std::uint64_t>(s));
            const std::int64_t n = runOut ? 1 : std::min<std::int64_t>(32, endSector - s);
            std::int64_t solid = n;
            for (std::int64_t i = 1; !runOut && i < n; ++i)
                if (atRunOut(static_cast<std::uint64_t>(s + i))) {
                    solid = i;
                    break;
                }
            m_read(static_cast<std::uint64_t>(s), static_cast<std::uint64_t>(solid),
                   sectors.data() + static_cast<std::size_t>(s - firstSector) * kAudioSectorBytes, runOut);
            s += solid;
        }
        std::memcpy(into, sectors.data() + (from - firstSector * kSamplesPerSector) * kSampleBytes,
                    static_cast<std::size_t>(count * kSampleBytes));
    }

private:
    bool atRunOut(std::uint64_t sector) const
    {
        if (!m_plan.runOutAtTrackEnds)
            return false;
        for (const CopyExtent& e : m_plan.extents)
            if (sector < e.start + e.sectors && sector + 2 >= e.start + e.sectors && sector >= e.start)
                return true;
        return false;
    }

    const CopyPlan& m_plan;
    const AudioSectorReader& m_read;
};

std::string trackName(const std::vector<AudioTrack>& tracks, std::size_t k)
{
    const bool oneFile = tracks.size() > 1 && std::all_of(tracks.begin(), tracks.end(), [&](const AudioTrack& t) {
                             return t.file == tracks.front().file;
                         });
    if (oneFile && !tracks[k].title.empty())
        return tracks[k].title;
    return tracks[k].file.filename().string();
}

void verifyAudioTracks(const std::vector<AudioTrack>& tracks, const std::string& driveText)
{
    const WrittenAudio written(tracks);
    const CdLayout& layout = written.layout();
    const auto drive = openDrive(findDrive(driveText), DriveUse::Read);
    const MediumInfo m = requireWritten(*drive);
    if (!m.isCD())
        throw Failure(mediumIn(m, *drive) + " is not a CD: it holds no Audio CD to verify");
    const CopyPlan plan = drive->copyPlan(m);
    // A mixed-mode CD's audio tracks are verified as an Audio CD's; its data track by checksums.
    if (plan.kind != CopyPlan::Kind::Audio && plan.kind != CopyPlan::Kind::Mixed)
        throw Failure(mediumIn(m, *drive) + " holds no Audio CD to verify" +
                      (plan.whyNot.empty() ? std::string() : ": it " + plan.whyNot));
    const auto mismatch = [&](std::size_t k, std::uint64_t block) {
        return Failure("Track " + std::to_string(k + 1) + " (" + trackName(tracks, k) +
                       ") does not match what was written: block " + std::to_string(block) + " differs.");
    };
    if (plan.extents.size() != tracks.size())
        throw Failure(kDiffers + "it holds " + std::to_string(plan.extents.size()) + " tracks, " +
                      std::to_string(tracks.size()) + " were written.");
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
            const std::int64_t first = std::min<std::int64_t>(
                static_cast<std::int64_t>(layout.tracks.front().sectors) * kSamplesPerSector, std::int64_t{60} * 44100);
            std::string want(static_cast<std::size_t>(first * kSampleBytes), '\0');
            written.read(0, first, want.data());
            if (const std::optional<std::int64_t> at = loudStretch(want)) {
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
            const std::int64_t b = std::min(i + n, total - shift);
            if (a < b) {
                written.read(a + shift, b - a, want.data());
                const std::string_view readPart(got.data() + (a - i) * kSampleBytes,
                                                static_cast<std::size_t>((b - a) * kSampleBytes));
                if (const auto d = firstDifferingSample(std::string_view(want.data(), readPart.size()), readPart)) {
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
    if (!fs::is_directory(folder, ec))
        throw Failure(fs::exists(folder, ec) ? folder.string() + " is not a folder"
                                             : "the folder " + folder.string() + " does not exist");
    verifyAudioTracks(collectAudioTracks(folder), driveText);
}

void verifyCueSheetCommand(const fs::path& cue, const std::string& driveText)
{
    verifyAudioTracks(audioTracksOfCueImage(readCueImage(cue), nullptr, true), driveText);
}

}  // namespace tarnovix::platform
