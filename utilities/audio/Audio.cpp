/*
 * Finds the WAV files of a folder and turns them into an ordered, checked track list.
 * collectAudioTracks filters the directory entries, sorts them by time and name, and only then has
 * readWavFormat parse each header. The parser records where the samples lie but does not load
 * them, so a later reader has to open the file again at dataOffset. Unusable names are skipped
 * with a message, while a WAV file of the wrong kind ends the whole collection with a Failure.
 */
#include "audio/Audio.h"

#include "common/Failure.h"
#include "common/Output.h"
#include "drives/PseudoDrive.h"
#include "common/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// Assembled byte by byte, so the result does not depend on the host's byte order: 44 AC 00 00
// gives 44100. The top byte is widened to unsigned first, because shifting 0x80 or more by 24
// would overflow an int.
std::uint32_t le32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The GUID tail shared by the KSDATAFORMAT_SUBTYPE_* values of WAVE_FORMAT_EXTENSIBLE.
const unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

std::string WavFormat::describe() const
{
    std::string text = std::to_string(sampleRate) + " Hz, " + std::to_string(bitsPerSample) + "-bit, " +
                       std::to_string(channels) + (channels == 1 ? " channel" : " channels");
    // A formatTag of 3, for example, reads ", not PCM (format 3)".
    text += formatTag == 1 ? ", PCM" : ", not PCM (format " + std::to_string(formatTag) + ")";
    return text;
}

WavFormat readWavFormat(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Failure("cannot read " + file.string() + ": " + std::strerror(errno));
    std::error_code ec;
    const std::uint64_t fileSize = fs::file_size(file, ec);
    unsigned char header[12];
    // The size field in bytes 4 to 7 is not consulted; the file's real size bounds the walk below.
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        throw Failure(file.filename().string() + " is not a WAV file (no RIFF/WAVE header)");

    WavFormat f;
    bool haveFormat = false;
    std::uint64_t pos = 12;
    // A chunk header needs 8 whole bytes. Positions are 64-bit, so adding a 32-bit chunk size
    // cannot wrap round.
    while (pos + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(chunk), 8))
            break;
        const std::uint64_t size = le32(chunk + 4);
        const std::uint64_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {0};
            // Reads no more than the buffer holds. A plain 16-byte chunk fills only the start and
            // leaves the rest zero.
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof fmt));
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), static_cast<std::streamsize>(n)))
                throw Failure(file.filename().string() + " has a damaged format chunk");
            f.formatTag = le16(fmt);
            f.channels = le16(fmt + 2);
            f.sampleRate = static_cast<int>(le32(fmt + 4));
            f.bitsPerSample = le16(fmt + 14);
            // The sub-format tag sits at bytes 24 and 25 and its GUID tail at 26 to 39, hence the
            // demand for 40 bytes. With sub-format 1 the tag becomes 1, and isCdAudio can accept
            // the file.
            if (f.formatTag == 0xFFFE && size >= 40 && std::memcmp(fmt + 26, kGuidTail, 14) == 0)
                f.formatTag = le16(fmt + 24);  // the sub-format says what the samples are
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The walk ends at the data chunk, so a format chunk behind it would never be seen.
            if (!haveFormat)
                throw Failure(file.filename().string() + " has its samples before their format");
            // A size running past the end is cut to what is there: with the body at 44 in a file
            // of 1044 bytes, a claimed 5000 becomes 1000.
            f.dataOffset = body;
            // Writers that stream may leave the size open (0 or 0xFFFFFFFF): take the rest.
            f.dataBytes = (size == 0 || size == 0xFFFFFFFFu || body + size > fileSize) ? fileSize - body : size;
            return f;
        }
        // A chunk at 12 with size 25 has its body at 20 and one pad byte, so the next chunk starts
        // at 46.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw Failure(file.filename().string() + " holds no samples (no data chunk)");
}

std::vector<AudioTrack> collectAudioTracks(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Failure("the folder " + folder.string() + " does not exist");
    // Carries the modification time only as far as the sort; the finished track does not need it.
    struct Found {
        AudioTrack track;
        struct timespec mtime;
    };
    std::vector<Found> found;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const fs::path& p = e.path();
        if (asciiLower(p.extension().string()) != ".wav")
            continue;
        // A name that is no file (a FIFO would hang the burn, a device would be burnt as
        // sound) is left out and said, as the folders of a data disc say it.
        struct stat st {};
        // stat follows symbolic links, so a link is judged and dated by its target, and a dangling
        // one is skipped here.
        if (stat(p.c_str(), &st) != 0) {
            say("Skipped " + p.filename().string() + ": " + std::strerror(errno));
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            say("Skipped " + p.filename().string() + ": it is " + fileTypeName(st) + ", not a file of sound");
            continue;
        }
        Found f;
        f.track.file = p;
        f.track.title = p.stem().string();
        f.mtime = st.st_mtim;
        found.push_back(std::move(f));
    }
    // Set when the folder could not be opened, in which case the loop ran over nothing. Tested
    // before the empty check, which would otherwise blame missing WAV files.
    if (ec)
        throw Failure("cannot read the folder " + folder.string() + ": " + ec.message());
    if (found.empty())
        throw Failure("no WAV file in " + folder.string() + ": an Audio CD is made of WAV files");
    // Nanoseconds separate files written within the same second. Names settle equal times by plain
    // character order, so "track10.wav" comes before "track2.wav".
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.mtime.tv_sec != b.mtime.tv_sec)
            return a.mtime.tv_sec < b.mtime.tv_sec;
        if (a.mtime.tv_nsec != b.mtime.tv_nsec)
            return a.mtime.tv_nsec < b.mtime.tv_nsec;
        return a.track.file.filename().string() < b.track.file.filename().string();
    });
    std::vector<AudioTrack> tracks;
    for (Found& f : found) {
        // Parsed after sorting, so the first file complained about is the first in track order.
        f.track.format = readWavFormat(f.track.file);
        if (!f.track.format.isCdAudio())
            throw Failure(f.track.file.filename().string() + " is " + f.track.format.describe() +
                          "; an Audio CD takes 44100 Hz, 16-bit stereo PCM");
        if (f.track.format.dataBytes == 0)
            throw Failure(f.track.file.filename().string() + " holds no samples");
        tracks.push_back(std::move(f.track));
    }
    if (tracks.size() > 99)
        throw Failure("an Audio CD holds at most 99 tracks; the folder has " + std::to_string(tracks.size()));
    return tracks;
}

}  // namespace tarnovix::platform
