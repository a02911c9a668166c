#pragma once
// The CD-TEXT of an Audio CD: the album's title and performer and each track's, read from the
// sheet an Audio CD folder holds, attached to libburn's session for the lead-in of a real disc,
// and made into the binary packs a folder drive keeps beside disc.cue.

#include "audio/Audio.h"

#include <filesystem>
#include <string>
#include <vector>

namespace burn {
struct burn_session;
}

namespace tarnovix::platform {

// The sheet's name in an Audio CD folder.
inline constexpr const char* kCdTextSheetName = "CD-TEXT.txt";

struct CdTextSheet {
    CdText album;
    std::vector<CdText> tracks;  // in track order
};

// UTF-8 lines KEY=value: TITLE and PERFORMER of the album, then a line TRACK before each
// track's TITLE and PERFORMER. Empty lines and lines starting with '#' are passed over.
// Throws Failure naming the line for anything else.
CdTextSheet parseCdTextSheet(const std::string& text, const std::string& shown);

// Reads the folder's sheet, when it has one, into the tracks (a title given replaces the one
// from the file name) and gives the album's text. Throws Failure when the sheet cannot be read
// or lists another number of tracks than the folder holds.
CdText applyCdTextSheet(const std::filesystem::path& folder, std::vector<AudioTrack>& tracks);

// Whether there is any text to write at all.
bool hasCdText(const CdText& album, const std::vector<AudioTrack>& tracks);

// Attaches the text to the session (whose tracks are the given ones, in order), pack types 0x80
// TITLE and 0x81 PERFORMER: block 0 in ISO-8859-1 (character code 0x00), other letters written
// with Latin ones, and a text with kana or kanji also in block 1, MS-JIS (CdTextRendering.h).
void attachCdText(burn::burn_session* session, const CdText& album, const std::vector<AudioTrack>& tracks);

// The binary CD-TEXT packs (18 bytes each) that libburn makes of the text, as a .cdt file
// holds them; empty when there is no text. Throws Failure when libburn cannot make them.
std::string cdTextPacks(const CdText& album, const std::vector<AudioTrack>& tracks);

// UTF-8 as ISO-8859-1, for the packs' character code 0x00 (CdTextRendering.h).
std::string latin1Of(const std::string& utf8);

// The packs the text takes in its fullest block, its size packs included; libburn writes at
// most cdtext::kPacksInBlock into a block.
int cdTextPacksInFullestBlock(const CdText& album, const std::vector<AudioTrack>& tracks);

}  // namespace tarnovix::platform
