#pragma once
// The machine form of drutil's answers (`-format keys`): one fact a line, "key=value", the
// value plain (numbers without units, 1 and 0 for yes and no) and running to the end of the
// line. The drive utility writes these keys and the application reads them; both take the
// names from here, so that neither side spells one on its own. A reader skips keys it does
// not know, so facts can be added without breaking it.

#include <string>
#include <string_view>

namespace statuskeys {

// The option and its one value: `drutil status -format keys`.
inline constexpr char formatOption[] = "-format";
inline constexpr char formatKeys[] = "keys";

// drutil status: the drive's number, then whether it holds a medium. A drive that another
// program holds says only in_use (no present line): nothing is known of its medium.
inline constexpr char drive[] = "drive";
inline constexpr char inUse[] = "in_use";     // the sentence that says who holds it
inline constexpr char present[] = "present";  // 1: a medium is in and the tray closed
inline constexpr char kind[] = "kind";        // kindCD, kindDVD, kindBD, kindOther, kindNone
inline constexpr char type[] = "type";        // the medium's name: "DVD+R", "CD-RW", "unknown medium"
inline constexpr char state[] = "state";      // stateBlank ... statePressed
inline constexpr char sessions[] = "sessions";
inline constexpr char tracks[] = "tracks";
inline constexpr char usedBlocks[] = "used_blocks";    // 2048-byte blocks
inline constexpr char freeBlocks[] = "free_blocks";    // 0 unless something can be written now
inline constexpr char writableNow[] = "writable_now";  // a burn can write to it now
inline constexpr char erasable[] = "erasable";         // it can be blanked or formatted
inline constexpr char speeds[] = "speeds";             // write speeds in x, fastest first: "16,8,4"
inline constexpr char testWrite[] = "test_write";      // medium and drive take burn -dummy

inline constexpr char kindCD[] = "CD";
inline constexpr char kindDVD[] = "DVD";
inline constexpr char kindBD[] = "BD";
inline constexpr char kindOther[] = "other";  // a medium of a kind we do not know
inline constexpr char kindNone[] = "none";    // no medium

inline constexpr char stateBlank[] = "blank";
inline constexpr char stateAppendable[] = "appendable";
inline constexpr char stateClosed[] = "closed";
inline constexpr char stateUnformatted[] = "unformatted";  // an overwritable disc never formatted
inline constexpr char statePressed[] = "pressed";          // a ROM

// drutil list: first the count, then per drive a record that begins with its drive line and
// holds the lines after it up to the next drive line.
inline constexpr char drives[] = "drives";
// drive (above), then:
inline constexpr char vendor[] = "vendor";
inline constexpr char product[] = "product";
inline constexpr char revision[] = "revision";
inline constexpr char bus[] = "bus";
inline constexpr char path[] = "path";  // the device file, "stdio:/path", or the folder

// drutil read -check: drive (above), readable, then type and either what a copy reads or why
// it cannot read the disc.
inline constexpr char readable[] = "readable";
inline constexpr char copy[] = "copy";        // copyData, copyAudio or copyMixed
inline constexpr char blocks[] = "blocks";    // data: the image's length in blocks
inline constexpr char reason[] = "reason";    // not readable: "is blank", "holds both audio and data tracks"
inline constexpr char summary[] = "summary";  // what the human line says a copy reads: "2 data sessions (524.29 KB)"
// sessions and tracks (above) as a copy counts them.

inline constexpr char copyData[] = "data";
inline constexpr char copyAudio[] = "audio";
inline constexpr char copyMixed[] = "mixed";  // a data track and audio tracks

// "key=value\n". A line break in the value would start another line, so it becomes a space.
inline std::string keyLine(std::string_view key, std::string_view value);
inline std::string keyLine(std::string_view key, bool value)
{
    return keyLine(key, std::string_view(value ? "1" : "0"));
}
inline std::string keyLine(std::string_view key, const char* value) { return keyLine(key, std::string_view(value)); }
inline std::string keyLine(std::string_view key, const std::string& value)
{
    return keyLine(key, std::string_view(value));
}

inline std::string keyLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    for (char c : value)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';
    return line;
}

}  // namespace statuskeys
