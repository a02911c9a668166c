/*
 * Writes CUE sheets as text, and reads them back into the byte range each track takes up in its
 * raw image file. Reading runs in stages: the text is parsed into a CueSheet, the files it names
 * are located and measured beside the sheet, and the INDEX 01 points are turned into extents with
 * those sizes. The audio tracks are then described as headerless PCM lying at those extents. Each
 * stage relies on what the one before has checked, so trackExtents expects a sheet with the order
 * and starts that parseCueSheet enforces. Problems are thrown as Failure, with the sheet's name
 * passed along for the message.
 */
#include "audio/CueSheet.h"

#include "common/Failure.h"
#include "common/SafeFiles.h"
#include "drives/Media.h"
#include "common/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// The inverse of parseMsf, at 75 sectors a second. Sector 12345 is 164 seconds and 45 sectors, so
// it gives 02:44:45. Minutes are not wrapped into hours; past 99 they simply take a third digit.
std::string msf(std::uint64_t sector)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(sector / 75 / 60),
                  static_cast<unsigned long long>(sector / 75 % 60), static_cast<unsigned long long>(sector % 75));
    return buf;
}

// Keeps a value on one line and inside its quotes: a line break in a title would otherwise start a
// new line of the sheet. The cast to unsigned char matters where char is signed, since the bytes
// of UTF-8 letters would be negative there and turn into spaces.
std::string cueQuoted(const std::string& text)
{
    std::string out;
    for (char c : text)
        out.push_back(c == '"' ? '\'' : (static_cast<unsigned char>(c) < 0x20 ? ' ' : c));
    return "\"" + out + "\"";
}

// One line of a sheet, split into its keyword and the rest; a quoted value keeps its spaces.
struct CueLine {
    std::string keyword;  // upper case
    std::vector<std::string> values;
};

// Splits at spaces, tabs and the carriage return that getline leaves from CRLF files. FILE "a
// b.bin" BINARY gives the keyword FILE and the values a b.bin and BINARY. A blank line gives an
// empty keyword, which parseCueSheet skips.
CueLine splitLine(const std::string& line)
{
    CueLine out;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    std::vector<std::string> words;
    // Both branches move i forward by at least one character, so the loop ends.
    for (skipSpace(); i < line.size(); skipSpace()) {
        std::string word;
        if (line[i] == '"') {
            // Without a closing quote the value runs to the end of the line, and i is set there
            // too, so nothing is read past it.
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? line.size() : close;
            word = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word.push_back(line[i++]);
        }
        words.push_back(word);
    }
    if (words.empty())
        return out;
    // Only the keyword changes case, and only its ASCII letters; the values keep theirs because
    // they hold file names and titles.
    for (char c : words.front())
        out.keyword.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    out.values.assign(words.begin() + 1, words.end());
    return out;
}

// Accepts plain digits only, with no sign or space. The limit of six digits keeps the value at
// 999999 or less, so the sector arithmetic in parseMsf cannot overflow. On false, value may hold a
// partial result.
bool parseNumber(const std::string& text, std::uint64_t& value)
{
    if (text.empty() || text.size() > 6)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// "mm:ss:ff" in sectors (75 a second).
bool parseMsf(const std::string& text, std::uint64_t& sector)
{
    // When the first colon is missing, second becomes npos as well, so a single test covers both.
    // A third colon ends up in the last part and makes parseNumber refuse it.
    const auto first = text.find(':');
    const auto second = first == std::string::npos ? first : text.find(':', first + 1);
    std::uint64_t m = 0;
    std::uint64_t s = 0;
    std::uint64_t f = 0;
    if (second == std::string::npos || !parseNumber(text.substr(0, first), m) ||
        !parseNumber(text.substr(first + 1, second - first - 1), s) || !parseNumber(text.substr(second + 1), f) ||
        s >= 60 || f >= 75)
        return false;
    // 00:02:00 becomes (0 * 60 + 2) * 75 + 0 = 150. The result is stored only once all three parts
    // have passed.
    sector = (m * 60 + s) * 75 + f;
    return true;
}

std::string readText(const fs::path& file)
{
    // A sheet is a few lines per track; anything much larger is not one.
    const SmallFile sheet = readSmallFile(file, 1u << 20, "the CUE sheet " + file.string(), true);
    if (!sheet.exists)
        throw Failure("the CUE sheet " + file.string() + " does not exist");
    return sheet.text;
}

}  // namespace

// The raw data mode shares the audio sector size; only the cooked mode stores bare 2048-byte
// blocks.
std::uint64_t sectorBytesOf(CueMode mode) { return mode == CueMode::Mode1Cooked ? kBlockBytes : kAudioSectorBytes; }

// One title or performer anywhere, on the album or on a single track, is enough.
bool CueSheet::hasCdText() const
{
    return namesCdTextFile || !album.title.empty() || !album.performer.empty() ||
           std::any_of(tracks.begin(), tracks.end(),
                       [](const CueTrack& t) { return !t.title.empty() || !t.performer.empty(); });
}

std::string cueSheetText(const std::string& binFileName, const std::vector<CueTrack>& tracks, const CdText& album,
                         const std::string& cdTextFile)
{
    std::string cue;
    if (!cdTextFile.empty())
        cue += "CDTEXTFILE " + cueQuoted(cdTextFile) + "\n";
    // The album's lines must come before the first TRACK, because parseCueSheet assigns TITLE and
    // PERFORMER by whether a track is open.
    if (!album.title.empty())
        cue += "TITLE " + cueQuoted(album.title) + "\n";
    if (!album.performer.empty())
        cue += "PERFORMER " + cueQuoted(album.performer) + "\n";
    cue += "FILE " + cueQuoted(binFileName) + " BINARY\n";
    // Every track is written as AUDIO in the one file; the mode and file fields of CueTrack are
    // not consulted. parseCueSheet takes the sheet back only if the first start is 0 and the later
    // ones rise.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%02zu", i + 1);
        cue += std::string("  TRACK ") + number + " AUDIO\n";
        if (!tracks[i].title.empty())
            cue += "    TITLE " + cueQuoted(tracks[i].title) + "\n";
        if (!tracks[i].performer.empty())
            cue += "    PERFORMER " + cueQuoted(tracks[i].performer) + "\n";
        cue += "    INDEX 01 " + msf(tracks[i].startSector) + "\n";
    }
    return cue;
}

std::string mixedCueSheetText(const std::string& dataFileName, const std::string& binFileName,
                              const std::vector<CueTrack>& audioTracks)
{
    std::string cue = "FILE " + cueQuoted(dataFileName) + " BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n";
    cue += "FILE " + cueQuoted(binFileName) + " BINARY\n";
    // Numbering starts at 02 because the data track took 01. The starts count from the beginning
    // of the audio file, not of the disc, so the first one has to be 0 for the sheet to be read
    // back.
    for (std::size_t i = 0; i < audioTracks.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%02zu", i + 2);
        cue += std::string("  TRACK ") + number + " AUDIO\n";
        cue += "    INDEX 01 " + msf(audioTracks[i].startSector) + "\n";
    }
    return cue;
}

// Works line by line with two flags: inTrack says a TRACK is open, haveStart that it has its INDEX
// 01. On return every file has at least one track, the tracks are numbered from 1 without gaps,
// and the starts rise within each file from 0.
CueSheet parseCueSheet(const std::string& text, const std::string& shown)
{
    CueSheet sheet;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    bool inTrack = false;
    bool haveStart = false;
    int fileLine = 0;  // the last FILE line's number
    // Returns the Failure for the caller to throw. lineNumber is captured by reference, so the
    // message names the line being read at that moment.
    auto fail = [&](const std::string& why) -> Failure {
        return Failure(shown + ", line " + std::to_string(lineNumber) + ": " + why);
    };
    // Has to run wherever a track can end: at the next TRACK, at the next FILE and after the last
    // line.
    auto endTrack = [&] {
        if (inTrack && !haveStart)
            throw fail("track " + std::to_string(sheet.tracks.size()) + " has no INDEX 01");
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        const CueLine line = splitLine(raw);
        const std::string& k = line.keyword;
        sheet.namesCdTextFile = sheet.namesCdTextFile || k == "CDTEXTFILE";
        if (k.empty() || k == "REM" || k == "SONGWRITER" || k == "CATALOG" || k == "ISRC" || k == "FLAGS" ||
            k == "CDTEXTFILE")
            continue;
        if (k == "FILE") {
            endTrack();
            // The previous FILE has a track exactly when the last track points at the last file.
            // The message uses fileLine, as the faulty line is the earlier FILE and not the one
            // being read.
            if (!sheet.files.empty() && (sheet.tracks.empty() || sheet.tracks.back().file + 1 != sheet.files.size()))
                throw Failure(shown + ", line " + std::to_string(fileLine) + ": a FILE without a TRACK after it");
            // Closes the track, so an INDEX that follows before the next TRACK is refused instead
            // of moving the start of a track in the earlier file.
            inTrack = false;
            fileLine = lineNumber;
            if (line.values.size() != 2 || line.values[0].empty())
                throw fail("FILE needs a file name and its type");
            const std::string type = asciiLower(line.values[1]);
            if (type == "motorola")
                throw fail("the samples are big-endian (MOTOROLA); a raw image holds them little-endian (BINARY)");
            if (type != "binary")
                throw fail("the file is " + line.values[1] + "; only raw BINARY images of whole sectors are burnt");
            sheet.files.push_back(line.values[0]);
        } else if (k == "TRACK") {
            endTrack();
            if (sheet.files.empty())
                throw fail("TRACK before FILE");
            std::uint64_t number = 0;
            if (line.values.size() != 2 || !parseNumber(line.values[0], number))
                throw fail("TRACK needs a number and a mode");
            const std::string modeName = asciiLower(line.values[1]);
            CueMode mode = CueMode::Audio;
            if (modeName == "mode1/2048")
                mode = CueMode::Mode1Cooked;
            else if (modeName == "mode1/2352")
                mode = CueMode::Mode1Raw;
            else if (modeName != "audio")
                throw fail("track " + line.values[0] + " is " + line.values[1] +
                           "; the tracks burnt are AUDIO, MODE1/2048 and MODE1/2352");
            // A mixed-mode CD holds its one data track first, the audio tracks after it.
            if (!sheet.tracks.empty() && mode != CueMode::Audio)
                throw fail(sheet.holdsData() && sheet.tracks.size() == 1
                               ? "track " + line.values[0] + " is a second data track; a disc is burnt with one"
                               : "track " + line.values[0] + " is " + line.values[1] +
                                     " after audio tracks; a data track is burnt as the first track, the audio "
                                     "tracks after it");
            // Compares numbers and not text, so 1 and 01 are both the first track.
            if (number != sheet.tracks.size() + 1)
                throw fail("track " + line.values[0] + " should be track " + std::to_string(sheet.tracks.size() + 1));
            // A track numbered 100 passes the order check above when 99 are stored, and is stopped
            // here.
            if (sheet.tracks.size() == 99)
                throw fail("an Audio CD holds at most 99 tracks");
            sheet.tracks.push_back({});
            sheet.tracks.back().mode = mode;
            sheet.tracks.back().file = sheet.files.size() - 1;
            inTrack = true;
            haveStart = false;
        } else if (k == "TITLE" || k == "PERFORMER") {
            // The lines before the first track are the album's.
            const std::string value = line.values.empty() ? std::string() : line.values[0];
            // A line without a value stores an empty string, which hasCdText and cueSheetText
            // treat as absent.
            if (inTrack)
                (k == "TITLE" ? sheet.tracks.back().title : sheet.tracks.back().performer) = value;
            else
                (k == "TITLE" ? sheet.album.title : sheet.album.performer) = value;
        } else if (k == "INDEX") {
            std::uint64_t number = 0;
            std::uint64_t sector = 0;
            if (!inTrack || line.values.size() != 2 || !parseNumber(line.values[0], number) ||
                !parseMsf(line.values[1], sector))
                throw fail("INDEX needs a track, a number and a time mm:ss:ff");
            // Other indexes only mark places inside a track (INDEX 00: a gap, which stays with
            // the track before, as the disc's table of contents counts it).
            if (number != 1)
                continue;
            const std::size_t n = sheet.tracks.size();
            // Testing n == 1 first keeps n - 2 from wrapping around when there is no earlier
            // track.
            const bool firstOfFile = n == 1 || sheet.tracks[n - 2].file != sheet.tracks.back().file;
            if (firstOfFile && sector != 0)
                throw fail(
                    std::string(n == 1 ? "the first track"
                                       : "track " + std::to_string(n) + ", the first of " + sheet.files.back() + ",") +
                    " starts at " + line.values[1] + "; it must start at 00:00:00");
            // Equal starts are refused too, as the earlier track would be empty. Strictly rising
            // starts also keep the unsigned subtraction in trackExtents from wrapping.
            if (!firstOfFile && sector <= sheet.tracks[n - 2].startSector)
                throw fail("track " + std::to_string(n) + " starts before the end of the one before");
            sheet.tracks.back().startSector = sector;
            haveStart = true;
        } else if (k == "PREGAP" || k == "POSTGAP") {
            throw fail(k + " asks for silence the file does not hold; the tracks of an Audio CD are burnt as the "
                           "file holds them");
        } else {
            throw fail("\"" + k + "\" is not a line of a CUE sheet");
        }
    }
    // The last track has no following line to close it, and the last FILE is likewise checked only
    // below.
    endTrack();
    if (sheet.tracks.empty())
        throw Failure(shown + " lists no track");
    if (sheet.tracks.back().file + 1 != sheet.files.size())
        throw Failure(shown + ", line " + std::to_string(fileLine) + ": a FILE without a TRACK after it");
    return sheet;
}

// Walks the tracks with a running byte offset instead of multiplying startSector, because sector
// sizes can differ within a file. Take a MODE1/2048 track and an audio track starting at sector
// 100, in a file of 228320 bytes: the first extent is offset 0 with 204800 bytes, the second
// offset 204800 with 23520 bytes, or 10 audio sectors. fileBytes needs one entry for each of the
// sheet's files, in the same order.
std::vector<ByteExtent> trackExtents(const CueSheet& sheet, const std::vector<std::uint64_t>& fileBytes,
                                     const std::string& shown)
{
    std::vector<ByteExtent> extents;
    // A track's sectors are of its own mode: in a file of a MODE1/2048 track and audio tracks,
    // the audio starts after the data track's 2048-byte sectors.
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < sheet.tracks.size(); ++i) {
        const CueTrack& t = sheet.tracks[i];
        const std::string& name = sheet.files[t.file];
        const std::uint64_t bytes = fileBytes[t.file];
        const std::uint64_t sectorBytes = sectorBytesOf(t.mode);
        const bool lastOfFile = i + 1 == sheet.tracks.size() || sheet.tracks[i + 1].file != t.file;
        if (i == 0 || sheet.tracks[i - 1].file != t.file)
            start = 0;
        // Only a file's last track is tested, since its length comes from the file size; the
        // earlier ones end at an INDEX 01 and so span whole sectors.
        if (lastOfFile && bytes > start && (bytes - start) % sectorBytes != 0)
            throw Failure(std::string(shown)
                              .append(": ")
                              .append(name)
                              .append(" holds ")
                              .append(std::to_string(bytes))
                              .append(" bytes, not a whole number of the track's ")
                              .append(std::to_string(sectorBytes))
                              .append("-byte sectors"));
        // Capping at the file size keeps the extent inside the file. A capped track leaves start
        // equal to bytes, which the check below then reports.
        const std::uint64_t end =
            lastOfFile ? bytes
                       : std::min(start + (sheet.tracks[i + 1].startSector - t.startSector) * sectorBytes, bytes);
        extents.push_back({start, end - start});
        start = end;
        // A next track starting exactly at the end of the file is refused as well, since it would
        // have no sectors. Its number is i + 2, as i counts from 0.
        if (!lastOfFile && start >= bytes)
            throw Failure(std::string(shown)
                              .append(": track ")
                              .append(std::to_string(i + 2))
                              .append(" starts beyond the end of ")
                              .append(name)
                              .append(" (")
                              .append(std::to_string(bytes / sectorBytes))
                              .append(" sectors)"));
    }
    return extents;
}

// Where a file lies is checked before its size is asked for, and the extents come last because
// they need all the sizes.
CueImage readCueImage(const fs::path& cue)
{
    const std::string shown = cue.filename().string();
    CueImage image;
    image.sheet = parseCueSheet(readText(cue), shown);
    const CueSheet& sheet = image.sheet;
    // The sectors are read only where the sheet lies: a FILE elsewhere (an absolute path, a way
    // up with "..", a link out of the folder) would burn whatever file it names.
    const fs::path folder = cue.has_parent_path() ? cue.parent_path() : fs::path(".");
    for (const std::string& file : sheet.files) {
        // Joining an absolute path to a folder drops the folder, hence the separate test. Any ".."
        // part is refused, even in a name such as a/../b.bin that would end up back in the folder;
        // a name in a subfolder passes this test.
        const fs::path named(file);
        bool climbs = named.is_absolute() || file.empty();
        for (const fs::path& part : named)
            climbs = climbs || part == "..";
        const fs::path bin = folder / named;
        if (climbs || !liesWithin(bin, folder))
            throw Failure(std::string(shown)
                              .append(" names the file ")
                              .append(file)
                              .append(", which is not beside the sheet; only files in the sheet's folder are read"));
        struct stat st {};
        if (::stat(bin.c_str(), &st) != 0)
            throw Failure(shown + " names " + bin.string() + ": " + std::strerror(errno));
        // Folders and devices are refused, as they have no usable size, and so are empty files,
        // which would give a track without sectors.
        if (!S_ISREG(st.st_mode) || st.st_size == 0)
            throw Failure(shown + " names " + bin.string() + ", which is not a file of sectors");
        // Both lists grow together in the order of the FILE lines, so the file index of a track
        // fits either one; fileOf and trackExtents depend on that.
        image.files.push_back(bin);
        image.fileBytes.push_back(static_cast<std::uint64_t>(st.st_size));
    }
    image.extents = trackExtents(sheet, image.fileBytes, shown);
    return image;
}

std::vector<AudioTrack> audioTracksOfCueImage(const CueImage& image, CdText* album, bool afterDataTrack)
{
    const CueSheet& sheet = image.sheet;
    // A sheet with only a data track is refused even with afterDataTrack, because no audio would
    // be left. album is filled in only after this check, so it stays untouched when the call
    // throws.
    if (sheet.holdsData() && !(afterDataTrack && sheet.mixed()))
        throw Failure(image.fileOf(0).filename().string() + " holds a data track, not audio tracks");
    if (album)
        *album = sheet.album;
    std::vector<AudioTrack> tracks;
    // Starts at 1 to step over the data track, which can only be the first.
    for (std::size_t i = sheet.holdsData() ? 1 : 0; i < image.extents.size(); ++i) {
        AudioTrack t;
        t.file = image.fileOf(i);
        t.title = sheet.tracks[i].title;
        t.performer = sheet.tracks[i].performer;
        // A raw image has no header to read the format from, so it is set here: PCM, 16-bit stereo
        // at 44100 Hz. That is 176400 bytes a second, or 75 sectors of 2352 bytes, which matches
        // the sector size used for the extents.
        t.format.formatTag = 1;
        t.format.channels = 2;
        t.format.sampleRate = 44100;
        t.format.bitsPerSample = 16;
        t.format.dataOffset = image.extents[i].offset;
        t.format.dataBytes = image.extents[i].bytes;
        tracks.push_back(std::move(t));
    }
    return tracks;
}

// Leaves afterDataTrack at its default of false, so a mixed sheet fails here; callers wanting its
// audio tracks go through audioTracksOfCueImage.
std::vector<AudioTrack> audioTracksOfCueSheet(const fs::path& cue, CdText* album)
{
    return audioTracksOfCueImage(readCueImage(cue), album);
}

}  // namespace tarnovix::platform
