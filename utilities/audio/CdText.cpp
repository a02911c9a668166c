/*
 * Reads titles and performers from a folder's sheet and turns them into CD-TEXT through libburn.
 * The sheet is parsed line by line, then merged into the caller's tracks, and from there the
 * album's text and the tracks are passed along together. Attaching renders them into blocks and
 * sets them on a session, which must already hold its tracks; making the binary packs does the
 * same on a throwaway session. The pack count uses the same rendering but needs no session.
 */
#include "audio/CdText.h"

#include "drives/BurnApi.h"
#include "common/Failure.h"
#include "common/SafeFiles.h"
#include "drives/LibBurn.h"
#include "audio/CdTextRendering.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

constexpr int kTitlePack = 0x80;
constexpr int kPerformerPack = 0x81;

// Strips both ends and keeps blanks inside: "  A B " has its first letter at 2 and its last at 4,
// so 3 characters remain. Text of blanks alone becomes empty.
std::string trimmed(const std::string& text)
{
    const auto b = text.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(" \t\r") - b + 1);
}

// A pack type's text for one holder of a block: its bytes and the terminating zero, two of
// them for double byte characters.
void setPack(burn::burn_session* session, burn::burn_track* track, int block, int packType, std::string bytes,
             bool doubleByte)
{
    bytes.push_back('\0');
    if (doubleByte)
        bytes.push_back('\0');
    // The pointer and the length are taken only after the terminators are in, since push_back may
    // move the buffer and libburn's length must count them: "Ab" is 3 bytes, or 4 in a double byte
    // block.
    auto* payload = reinterpret_cast<unsigned char*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    const int flag = doubleByte ? 1 : 0;
    // Without a track the text is the album's, which the session itself holds.
    const int done = track ? burn::burn_track_set_cdtext(track, block, packType, nullptr, payload, length, flag)
                           : burn::burn_session_set_cdtext(session, block, packType, nullptr, payload, length, flag);
    if (done <= 0)
        throw Failure("cannot attach CD-TEXT: " + takeLibburnMessages());
}

// Parallel lists with one entry a track, empty texts included, so that an index means the same
// track in both. The flags also count the album's own text.
struct Texts {
    std::vector<std::string> titles, performers;
    bool anyTitle = false, anyPerformer = false;
};

Texts textsOf(const CdText& album, const std::vector<AudioTrack>& tracks)
{
    Texts texts;
    texts.anyTitle = !album.title.empty();
    texts.anyPerformer = !album.performer.empty();
    for (const AudioTrack& t : tracks) {
        texts.titles.push_back(t.title);
        texts.performers.push_back(t.performer);
        texts.anyTitle = texts.anyTitle || !t.title.empty();
        texts.anyPerformer = texts.anyPerformer || !t.performer.empty();
    }
    return texts;
}

}  // namespace

std::string latin1Of(const std::string& utf8) { return cdtext::latinRendering(utf8); }

CdTextSheet parseCdTextSheet(const std::string& text, const std::string& shown)
{
    CdTextSheet sheet;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The blank test comes first, so front() is never called on an empty line. A '#' counts
        // only in the first column.
        if (trimmed(line).empty() || line.front() == '#')
            continue;
        if (trimmed(line) == "TRACK") {
            // Tested before the append: the 99th TRACK is accepted and the 100th throws.
            if (sheet.tracks.size() == 99)
                throw Failure(shown + ", line " + std::to_string(number) + ": an Audio CD holds at most 99 tracks");
            sheet.tracks.push_back({});
            continue;
        }
        // Only the first '=' separates, so "TITLE = A=B" gives the title "A=B". A line without one
        // becomes the key as a whole, for the error message to quote.
        const auto equals = line.find('=');
        const std::string key = equals == std::string::npos ? trimmed(line) : trimmed(line.substr(0, equals));
        // Values go to the album until the first TRACK line, then to the newest track. A key given
        // twice keeps its last value.
        CdText& holder = sheet.tracks.empty() ? sheet.album : sheet.tracks.back();
        if (equals != std::string::npos && key == "TITLE")
            holder.title = trimmed(line.substr(equals + 1));
        else if (equals != std::string::npos && key == "PERFORMER")
            holder.performer = trimmed(line.substr(equals + 1));
        else
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, as the parse fails
            throw Failure(shown + ", line " + std::to_string(number) + ": \"" + key +
                          "\" is not a line of a CD-TEXT sheet (TITLE=, PERFORMER= or TRACK)");
    }
    return sheet;
}

CdText applyCdTextSheet(const fs::path& folder, std::vector<AudioTrack>& tracks)
{
    const fs::path file = folder / kCdTextSheetName;
    std::error_code ec;
    // The sheet is read only where it lies: a link out of the folder would print the first
    // line of whatever file it names in an error.
    if (fs::is_symlink(file, ec) && !liesWithin(file, folder))
        throw Failure(file.string() + " is a link out of its folder; the CD-TEXT sheet was not read");
    // A sheet is one line per title and performer; anything much larger is not one.
    const SmallFile text = readSmallFile(file, 1u << 20, "the CD-TEXT sheet " + file.string(), true);
    // A folder without a sheet is no error: the tracks stay as they came and the album's text is
    // empty.
    if (!text.exists)
        return {};
    const CdTextSheet sheet = parseCdTextSheet(text.text, file.filename().string());
    // Compared before any track is changed, so a Failure leaves the tracks untouched and the loop
    // below can use one index for both lists.
    if (sheet.tracks.size() != tracks.size())
        throw Failure(file.filename().string() + " lists " + std::to_string(sheet.tracks.size()) +
                      " tracks; the folder holds " + std::to_string(tracks.size()) + " WAV files");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // An empty title in the sheet keeps the track's present one, while the performer is
        // replaced even by an empty one.
        if (!sheet.tracks[i].title.empty())
            tracks[i].title = sheet.tracks[i].title;
        tracks[i].performer = sheet.tracks[i].performer;
    }
    return sheet.album;
}

bool hasCdText(const CdText& album, const std::vector<AudioTrack>& tracks)
{
    if (!album.empty())
        return true;
    for (const AudioTrack& t : tracks)
        if (!t.title.empty() || !t.performer.empty())
            return true;
    return false;
}

void attachCdText(burn::burn_session* session, const CdText& album, const std::vector<AudioTrack>& tracks)
{
    int count = 0;
    burn::burn_track** held = burn::burn_session_get_tracks(session, &count);
    // The loop below pairs held[i] with the i-th rendered text, so both lists must have the same
    // length.
    if (count != static_cast<int>(tracks.size()))
        throw Failure("cannot attach CD-TEXT: the session holds " + std::to_string(count) + " tracks, not " +
                      std::to_string(tracks.size()));
    const Texts texts = textsOf(album, tracks);
    const std::vector<cdtext::RenderedBlock> blocks =
        cdtext::renderBlocks(album.title, album.performer, texts.titles, texts.performers);
    // Not copyrighted; the blocks' character codes and languages as rendered (block 0 Latin-1
    // and English, libburn's default language).
    int charCodes[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int copyrights[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int languages[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // renderBlocks gives one or two blocks, well within the eight slots; the slots of unused
    // blocks stay at -1.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        charCodes[b] = blocks[b].characterCode;
        copyrights[b] = 0x00;
        languages[b] = blocks[b].language;
    }
    burn::burn_session_set_cdtext_par(session, charCodes, copyrights, languages, 0);
    // A pack type is written for the album and every track once anything holds it.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const cdtext::RenderedBlock& block = blocks[b];
        const int number = static_cast<int>(b);
        // A type that nothing holds is marked 0 and skipped. If a single track has a performer,
        // the album and the other tracks still get theirs, as empty texts made of terminators
        // alone.
        const std::pair<int, const cdtext::RenderedTexts*> types[] = {
            {texts.anyTitle ? kTitlePack : 0, &block.titles},
            {texts.anyPerformer ? kPerformerPack : 0, &block.performers}};
        for (const auto& [packType, rendered] : types) {
            if (packType == 0)
                continue;
            setPack(session, nullptr, number, packType, rendered->album, block.doubleByte);
            for (int i = 0; i < count; ++i)
                setPack(session, held[i], number, packType, rendered->tracks[static_cast<std::size_t>(i)],
                        block.doubleByte);
        }
    }
}

// Takes the largest block and not the sum, because the limit applies to each block. An album "Abc"
// with tracks "One" and "Two" and no performers needs 4 + 4 + 4 = 12 bytes, one pack, and with the
// three size packs the result is 4. Without any text it is still 3.
int cdTextPacksInFullestBlock(const CdText& album, const std::vector<AudioTrack>& tracks)
{
    const Texts texts = textsOf(album, tracks);
    int most = 0;
    for (const cdtext::RenderedBlock& block :
         cdtext::renderBlocks(album.title, album.performer, texts.titles, texts.performers))
        most = std::max(most, cdtext::packsOfBlock(block, texts.anyTitle, texts.anyPerformer));
    return most;
}

std::string cdTextPacks(const CdText& album, const std::vector<AudioTrack>& tracks)
{
    // With no text the answer is known without starting libburn.
    if (!hasCdText(album, tracks))
        return {};
    ensureLibburn();
    burn::burn_session* session = burn::burn_session_create();
    std::string packs;
    try {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            burn::burn_track* track = burn::burn_track_create();
            // These tracks are given no source: they exist only so that the session has as many
            // tracks as attachCdText expects and can carry their text.
            burn::burn_track_define_data(track, 0, 0, 1, BURN_AUDIO);
            burn::burn_session_add_track(session, track, BURN_POS_END);
            burn::burn_track_free(track);  // the session holds its own reference
        }
        attachCdText(session, album, tracks);
        unsigned char* bytes = nullptr;
        int count = 0;
        if (burn::burn_cdtext_from_session(session, &bytes, &count, 0) <= 0 || !bytes)
            throw Failure("cannot make the CD-TEXT packs: " + takeLibburnMessages());
        // libburn counts in packs of 18 bytes, so 10 packs are 180 bytes. They are copied into the
        // string because the buffer is the caller's to free.
        packs.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count) * 18);
        std::free(bytes);
    } catch (...) {
        // The session is a plain pointer that no destructor frees, so it is released here before
        // the exception goes on to the caller.
        burn::burn_session_free(session);
        throw;
    }
    burn::burn_session_free(session);
    return packs;
}

}  // namespace tarnovix::platform
