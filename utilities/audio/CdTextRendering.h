#pragma once
// The bytes CD-TEXT holds for a title or performer given in UTF-8, and how many packs they take.
//
// Block 0 is ISO-8859-1 (character code 0x00), which every player reads. What Latin-1 holds is
// kept as it is. Other letters are written with Latin ones: Cyrillic after the usual English
// romanisation ("Щука" "Shchuka"), Greek after ELOT 743 without its digraph rules ("Ελλάδα"
// "Ellada"), kana as Hepburn romaji ("さくら" "sakura"), Latin Extended-A by its base letters
// ("ł" "l", "ő" "o"), typographic punctuation as ASCII ("…" "...", "–" "-"), combining marks
// dropped; a character none of these reaches (a kanji, say) is written as its code point,
// "[U+6771]", so that different texts stay different. All of it is the program's own tables,
// not iconv's transliteration, which depends on the locale: the window, which counts the packs,
// and the drive utility, which writes them, run under different ones.
// A text with kana or kanji also goes into a Japanese block (block 1, character code 0x80 MS-JIS,
// language 0x69), written as Shift-JIS with two bytes to every character: ASCII in its
// full-width forms, anything Shift-JIS lacks in the full-width letters of its Latin writing.
//
// Header only: the window counts the packs of what it is about to burn with the same code the
// drive utility writes them with.

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tarnovix::platform::cdtext {

inline constexpr int kLatinCharacterCode = 0x00;
inline constexpr int kMsJisCharacterCode = 0x80;
inline constexpr int kEnglish = 0x09;
inline constexpr int kJapanese = 0x69;
// libburn numbers a block's packs in one byte and refuses the 256th; three of them are the
// block's size information (pack type 0x8f).
inline constexpr int kPacksInBlock = 255;
inline constexpr int kTextBytesInPack = 12;

// The code points of UTF-8 text; a byte that starts no valid sequence is U+FFFD.
inline std::u32string codePointsOf(const std::string& utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

inline std::string utf8Of(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

// One character through iconv into the given encoding; empty when it has no such character
// (or iconv only offers its '?').
inline std::string iconvCharacter(char32_t c, const char* encoding)
{
    iconv_t cd = iconv_open(encoding, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr): iconv_open's failure value
        return {};
    std::string in = utf8Of(c);
    char* from = in.data();
    std::size_t left = in.size();
    char buffer[32];
    char* to = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t r = iconv(cd, &from, &left, &to, &room);
    iconv_close(cd);
    std::string out(buffer, static_cast<std::size_t>(to - buffer));
    if (r == static_cast<std::size_t>(-1) || left > 0 || out.empty() || out.find('?') != std::string::npos)
        return {};
    return out;
}

inline const char* cyrillicLatin(char32_t c)
{
    // U+0410..U+042F, А..Я; the lower case letters follow at U+0430.
    static const char* const basic[32] = {"A",  "B",  "V",  "G",    "D", "E", "Zh", "Z", "I",  "Y", "K",
                                          "L",  "M",  "N",  "O",    "P", "R", "S",  "T", "U",  "F", "Kh",
                                          "Ts", "Ch", "Sh", "Shch", "",  "Y", "'",  "E", "Yu", "Ya"};
    // U+0400..U+040F, Ѐ..Џ (Ukrainian, Belarusian, Serbian, Macedonian); lower case at U+0450.
    static const char* const extended[16] = {"E", "Yo", "Dj", "G", "Ye", "Dz", "I", "Yi",
                                             "J", "Lj", "Nj", "C", "K",  "I",  "U", "Dz"};
    static const char* const lowerBasic[32] = {"a",  "b",  "v",  "g",    "d", "e", "zh", "z", "i",  "y", "k",
                                               "l",  "m",  "n",  "o",    "p", "r", "s",  "t", "u",  "f", "kh",
                                               "ts", "ch", "sh", "shch", "",  "y", "'",  "e", "yu", "ya"};
    static const char* const lowerExtended[16] = {"e", "yo", "dj", "g", "ye", "dz", "i", "yi",
                                                  "j", "lj", "nj", "c", "k",  "i",  "u", "dz"};
    if (c >= 0x400 && c <= 0x40F)
        return extended[c - 0x400];
    if (c >= 0x410 && c <= 0x42F)
        return basic[c - 0x410];
    if (c >= 0x430 && c <= 0x44F)
        return lowerBasic[c - 0x430];
    if (c >= 0x450 && c <= 0x45F)
        return lowerExtended[c - 0x450];
    if (c == 0x490)
        return "G";
    if (c == 0x491)
        return "g";
    return nullptr;
}

inline const char* greekLatin(char32_t c)
{
    // U+0391..U+03A9, Α..Ω (U+03A2 is unassigned); the lower case letters follow at U+03B1,
    // with U+03C2 the final sigma.
    static const char* const upper[25] = {"A", "V", "G", "D", "E", "Z", "I", "Th", "I", "K",  "L",  "M", "N",
                                          "X", "O", "P", "R", "",  "S", "T", "Y",  "F", "Ch", "Ps", "O"};
    static const char* const lower[25] = {"a", "v", "g", "d", "e", "z", "i", "th", "i", "k",  "l",  "m", "n",
                                          "x", "o", "p", "r", "s", "s", "t", "y",  "f", "ch", "ps", "o"};
    if (c >= 0x391 && c <= 0x3A9)
        return upper[c - 0x391];
    if (c >= 0x3B1 && c <= 0x3C9)
        return lower[c - 0x3B1];
    switch (c) {
    case 0x386: return "A";
    case 0x388: return "E";
    case 0x389:
    case 0x38A: return "I";
    case 0x38C: return "O";
    case 0x38E: return "Y";
    case 0x38F: return "O";
    case 0x3AA: return "I";
    case 0x3AB: return "Y";
    case 0x390: return "i";
    case 0x3AC: return "a";
    case 0x3AD: return "e";
    case 0x3AE:
    case 0x3AF: return "i";
    case 0x3B0: return "y";
    case 0x3CA: return "i";
    case 0x3CB: return "y";
    case 0x3CC: return "o";
    case 0x3CD: return "y";
    case 0x3CE: return "o";
    default: return nullptr;
    }
}

// Latin Extended-A, U+0100..U+017F, as its base letters ("ł" "l", "ő" "o", "Œ" "OE"); and the
// Romanian comma letters. iconv's transliteration of these depends on the locale, so it is not
// asked.
inline std::string latinExtendedLatin(char32_t c)
{
    static const char letters[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi..JjKkkLlLlLlLlLl"
                                  "NnNnNnnNnOoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
    static_assert(sizeof letters == 0x80 + 1);
    switch (c) {
    case 0x132: return "IJ";
    case 0x133: return "ij";
    case 0x152: return "OE";
    case 0x153: return "oe";
    case 0x218: return "S";
    case 0x219: return "s";
    case 0x21A: return "T";
    case 0x21B: return "t";
    default: break;
    }
    if (c >= 0x100 && c <= 0x17F)
        return std::string(1, letters[c - 0x100]);
    return {};
}

// Punctuation and signs beyond Latin-1 as ASCII, combining marks as nothing; false for others.
inline bool punctuationLatin(char32_t c, std::string& latin)
{
    if ((c >= 0x300 && c <= 0x36F) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF)
        latin.clear();
    else if ((c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F)
        latin = " ";
    else if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212)
        latin = "-";
    else if ((c >= 0x2018 && c <= 0x201B) || c == 0x2032 || c == 0x2039 || c == 0x203A)
        latin = c == 0x2039 ? "<" : c == 0x203A ? ">" : "'";
    else if ((c >= 0x201C && c <= 0x201F) || c == 0x2033)
        latin = "\"";
    else if (c == 0x2022 || c == 0x2027)
        latin = "\xB7";  // the middle dot of Latin-1
    else if (c == 0x2026)
        latin = "...";
    else if (c == 0x20AC)
        latin = "EUR";
    else if (c == 0x2122)
        latin = "TM";
    else
        return false;
    return true;
}

// Hiragana U+3041..U+3096; katakana has the same letters 0x60 higher. The small letters (ぁ, っ,
// ゃ) change the syllable before or after them and are marked "*".
inline const char* kanaLatin(char32_t c)
{
    static const char* const kana[86] = {
        "*a", "a",  "*i",  "i",  "*u",   "u",   "*e",  "e",   "*o",  "o",  "ka",  "ga", "ki", "gi", "ku",
        "gu", "ke", "ge",  "ko", "go",   "sa",  "za",  "shi", "ji",  "su", "zu",  "se", "ze", "so", "zo",
        "ta", "da", "chi", "ji", "*tsu", "tsu", "zu",  "te",  "de",  "to", "do",  "na", "ni", "nu", "ne",
        "no", "ha", "ba",  "pa", "hi",   "bi",  "pi",  "fu",  "bu",  "pu", "he",  "be", "pe", "ho", "bo",
        "po", "ma", "mi",  "mu", "me",   "mo",  "*ya", "ya",  "*yu", "yu", "*yo", "yo", "ra", "ri", "ru",
        "re", "ro", "*wa", "wa", "wi",   "we",  "wo",  "n",   "vu",  "ka", "ke"};
    if (c >= 0x3041 && c <= 0x3096)
        return kana[c - 0x3041];
    if (c >= 0x30A1 && c <= 0x30F6)
        return kana[c - 0x30A1];
    switch (c) {
    case 0x30F7: return "va";
    case 0x30F8: return "vi";
    case 0x30F9: return "ve";
    case 0x30FA: return "vo";
    default: return nullptr;
    }
}

inline bool isVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// Kana written onto the Latin text so far: the small ya, yu, yo join the syllable before
// (きゃ "kya", しゃ "sha"), a small vowel replaces the u before it (ファ "fa"), a small tsu
// doubles the consonant after it (きっと "kitto"), and the long vowel mark repeats the vowel.
inline void appendKana(std::string& out, const char* latin, bool& doubleNext)
{
    std::string syllable = latin;
    if (syllable == "*tsu") {
        doubleNext = true;
        return;
    }
    if (syllable[0] == '*') {
        syllable.erase(0, 1);
        if (syllable.size() == 2 && syllable[0] == 'y' && out.size() >= 2 && out.back() == 'i') {
            const std::string before = out.substr(out.size() >= 3 ? out.size() - 3 : 0);
            out.pop_back();  // ki + ya: kya; shi, chi, ji + ya: sha, cha, ja
            const bool soft = before.size() == 3 && (before == "shi" || before == "chi");
            if (soft || (out.size() >= 1 && out.back() == 'j'))
                syllable.erase(0, 1);
        } else if (syllable.size() == 1 && !out.empty() && out.back() == 'u' && out.size() >= 2 &&
                   !isVowel(out[out.size() - 2])) {
            out.pop_back();
        }
    }
    if (doubleNext && !syllable.empty() && !isVowel(syllable[0]))
        out.push_back(syllable.substr(0, 2) == "ch" ? 't' : syllable[0]);
    doubleNext = false;
    out += syllable;
}

inline std::string codePointText(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The Latin-1 bytes of UTF-8 text.
inline std::string latinRendering(const std::string& utf8)
{
    std::string out;
    bool doubleNext = false;
    bool inCodes = false;  // within "[U+6771 U+4EAC]"
    for (const char32_t c : codePointsOf(utf8)) {
        if (const char* kana = kanaLatin(c)) {
            if (inCodes)
                out += ']';
            inCodes = false;
            appendKana(out, kana, doubleNext);
            continue;
        }
        doubleNext = false;
        std::string piece;
        bool known = true;
        if (c < 0x100)
            piece.push_back(static_cast<char>(c));
        else if (const char* cyrillic = cyrillicLatin(c))
            piece = cyrillic;
        else if (const char* greek = greekLatin(c))
            piece = greek;
        else if (std::string extended = latinExtendedLatin(c); !extended.empty())
            piece = extended;
        else if (c == 0x30FC)  // the long vowel mark
            piece = !out.empty() && isVowel(out.back()) ? std::string(1, out.back()) : std::string();
        else if (c == 0x30FB || c == 0x3000)  // the middle dot and the ideographic space
            piece = " ";
        else if (c == 0x3001)
            piece = ",";
        else if (c == 0x3002)
            piece = ".";
        else if (c >= 0xFF01 && c <= 0xFF5E)  // full-width ASCII
            piece.push_back(static_cast<char>(c - 0xFEE0));
        else
            known = punctuationLatin(c, piece);
        if (!known) {
            out += inCodes ? " " : "[";
            out += codePointText(c);
            inCodes = true;
            continue;
        }
        if (inCodes)
            out += ']';
        inCodes = false;
        out += piece;
    }
    if (inCodes)
        out += ']';
    return out;
}

// Whether the text holds kana or kanji, which the Japanese block writes as they are.
inline bool hasJapanese(const std::string& utf8)
{
    for (const char32_t c : codePointsOf(utf8))
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
            (c >= 0xFF61 && c <= 0xFF9F))
            return true;
    return false;
}

// A Latin-1 character in ASCII letters ("é" "e", "Æ" "AE", "©" "(C)"), for what Shift-JIS lacks
// in the Japanese block; iconv's transliteration to ASCII depends on the locale and mostly gives
// '?'.
inline std::string asciiOfLatin1(unsigned char c)
{
    static const char* const high[96] = {
        " ", "!",  "c", "L", "*", "Y", "|",  "S", "\"", "(C)", "a", "<<", "-",   "-",   "(R)", "-",
        "o", "+-", "2", "3", "'", "u", "P",  ".", ",",  "1",   "o", ">>", "1/4", "1/2", "3/4", "?",
        "A", "A",  "A", "A", "A", "A", "AE", "C", "E",  "E",   "E", "E",  "I",   "I",   "I",   "I",
        "D", "N",  "O", "O", "O", "O", "O",  "x", "O",  "U",   "U", "U",  "U",   "Y",   "Th",  "ss",
        "a", "a",  "a", "a", "a", "a", "ae", "c", "e",  "e",   "e", "e",  "i",   "i",   "i",   "i",
        "d", "n",  "o", "o", "o", "o", "o",  "/", "o",  "u",   "u", "u",  "u",   "y",   "th",  "y"};
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    return c >= 0xA0 ? high[c - 0xA0] : "[" + codePointText(c) + "]";
}

// The Shift-JIS bytes of UTF-8 text, two to every character.
inline std::string msJisRendering(const std::string& utf8)
{
    const auto wide = [](char32_t c) -> char32_t {
        if (c == U' ')
            return 0x3000;
        if (c == 0xA5)  // the yen sign is one byte in Shift-JIS; its full-width form is two
            return 0xFFE5;
        if (c > 0x20 && c < 0x7F)
            return c + 0xFEE0;
        return c;
    };
    const auto twoBytes = [](char32_t c) {
        const std::string bytes = iconvCharacter(c, "CP932");
        return bytes.size() == 2 ? bytes : std::string();
    };
    std::string out;
    for (const char32_t c : codePointsOf(utf8)) {
        if (std::string bytes = twoBytes(wide(c)); !bytes.empty()) {
            out += bytes;
            continue;
        }
        // The character's Latin writing, its letters folded to ASCII ("é" "e"), made wide.
        std::string folded;
        for (const char l : latinRendering(utf8Of(c)))
            folded += asciiOfLatin1(static_cast<unsigned char>(l));
        for (const char ascii : folded)
            out += twoBytes(wide(static_cast<unsigned char>(ascii)));
    }
    return out;
}

// The album's and each track's texts of one pack type, as written in a block.
struct RenderedTexts {
    std::string album;
    std::vector<std::string> tracks;
};

// The texts of one pack type in a block's rendering. A track whose text differs from another
// track's, but would be written the same, gets a number after it (" (2)"), so that a player
// does not show two different titles as one; libburn writes "same as the previous track" (a
// TAB) only where the bytes are equal, so only texts that were equal as given get it.
inline RenderedTexts renderTexts(const std::string& album, const std::vector<std::string>& tracks,
                                 std::string (*render)(const std::string&))
{
    RenderedTexts out;
    out.album = render(album);
    std::vector<std::string> given;
    for (const std::string& text : tracks) {
        std::string written = render(text);
        bool clash = true;
        for (int n = 2; clash; ++n) {
            clash = false;
            for (std::size_t k = 0; k < out.tracks.size() && !clash; ++k)
                clash = out.tracks[k] == written && given[k] != text;
            if (clash)
                written = render(text + " (" + std::to_string(n) + ")");
        }
        out.tracks.push_back(written);
        given.push_back(text);
    }
    return out;
}

struct RenderedBlock {
    int characterCode = kLatinCharacterCode;
    int language = kEnglish;
    bool doubleByte = false;
    RenderedTexts titles;
    RenderedTexts performers;
};

// The blocks the text is written in: block 0 in Latin-1, and block 1 in MS-JIS when any text
// holds kana or kanji.
inline std::vector<RenderedBlock> renderBlocks(const std::string& albumTitle, const std::string& albumPerformer,
                                               const std::vector<std::string>& titles,
                                               const std::vector<std::string>& performers)
{
    std::vector<RenderedBlock> blocks(1);
    blocks[0].titles = renderTexts(albumTitle, titles, latinRendering);
    blocks[0].performers = renderTexts(albumPerformer, performers, latinRendering);
    bool japanese = hasJapanese(albumTitle) || hasJapanese(albumPerformer);
    for (const std::string& t : titles)
        japanese = japanese || hasJapanese(t);
    for (const std::string& p : performers)
        japanese = japanese || hasJapanese(p);
    if (japanese) {
        RenderedBlock& block = blocks.emplace_back();
        block.characterCode = kMsJisCharacterCode;
        block.language = kJapanese;
        block.doubleByte = true;
        block.titles = renderTexts(albumTitle, titles, msJisRendering);
        block.performers = renderTexts(albumPerformer, performers, msJisRendering);
    }
    return blocks;
}

// The packs one pack type takes in a block as libburn fills them: the album's text and then the
// tracks', each with its terminating zero (two for double bytes), a track equal to the one
// before as a TAB; 12 bytes to a pack. None when nothing holds that type.
inline int packsOfTexts(const RenderedTexts& texts, bool doubleByte, bool written)
{
    if (!written)
        return 0;
    const std::size_t zero = doubleByte ? 2 : 1;
    std::size_t bytes = texts.album.size() + zero;
    for (std::size_t i = 0; i < texts.tracks.size(); ++i) {
        const bool tab = i > 0 && !texts.tracks[i].empty() && texts.tracks[i] == texts.tracks[i - 1];
        bytes += (tab ? zero : texts.tracks[i].size()) + zero;
    }
    return static_cast<int>((bytes + kTextBytesInPack - 1) / kTextBytesInPack);
}

// The packs of the block, its three size packs included.
inline int packsOfBlock(const RenderedBlock& block, bool anyTitle, bool anyPerformer)
{
    return packsOfTexts(block.titles, block.doubleByte, anyTitle) +
           packsOfTexts(block.performers, block.doubleByte, anyPerformer) + 3;
}

}  // namespace tarnovix::platform::cdtext
