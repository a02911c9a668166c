#include "verify/Checksums.h"

#include "drives/BurnApi.h"
#include "common/Failure.h"
#include "drives/Media.h"
#include "common/SafeFiles.h"
#include "common/Text.h"
#include "drives/PseudoDrive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xxhash.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

std::uint64_t blockHash(const void* block) { return XXH3_64bits(block, kBlockBytes); }

namespace {

constexpr std::size_t kLineBytes = 17;  // 16 hex digits and a line break
// What is buffered of the lines of a burn, and read of them at a time by a verify.
constexpr std::size_t kPieceBytes = std::size_t(1) << 20;

void hexLine(std::uint64_t h, char* line)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 15; i >= 0; --i, h >>= 4)
        line[i] = kDigits[h & 15];
    line[16] = '\n';
}

// 8 hex digits (either case), the first in the lowest byte, as their value; false when one
// of them is not a hex digit. Eight at a time: each byte is held to the ranges 0-9, a-f and
// A-F by adding to it so that its top bit tells (no byte carries into the next, as none is
// above 0x7f), and the digits' values are then gathered from the bytes' low halves.
inline bool hexValue8(std::uint64_t x, std::uint32_t& value)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kTops = 0x80 * kOnes;
    const std::uint64_t y = x | (0x20 * kOnes);                                     // A-F as a-f
    const std::uint64_t digit = (x + 0x50 * kOnes) & ~(x + 0x46 * kOnes) & kTops;   // 0x30 to 0x39
    const std::uint64_t letter = (y + 0x1f * kOnes) & ~(y + 0x19 * kOnes) & kTops;  // 0x61 to 0x66
    if ((x & kTops) != 0 || (digit | letter) != kTops)
        return false;
    std::uint64_t v = __builtin_bswap64((x & (0x0f * kOnes)) + (letter >> 7) * 9);
    v = (v | (v >> 4)) & 0x00ff00ff00ff00ff;
    v = (v | (v >> 8)) & 0x0000ffff0000ffff;
    v = (v | (v >> 16)) & 0x00000000ffffffff;
    value = static_cast<std::uint32_t>(v);
    return true;
}

// 16 hex digits (either case); false when one of them is not.
inline bool hexValue(const char* p, std::uint64_t& value)
{
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::memcpy(&first, p, 8);
    std::memcpy(&second, p + 8, 8);
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    if (!hexValue8(first, high) || !hexValue8(second, low))
        return false;
    value = std::uint64_t(high) << 32 | low;
    return true;
}

bool writeAllAt(int fd, const char* p, std::size_t left, std::uint64_t at, int& error)
{
    while (left > 0) {
        const ssize_t w = ::pwrite(fd, p, left, static_cast<off_t>(at));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            error = w < 0 ? errno : EIO;
            return false;
        }
        p += w;
        left -= static_cast<std::size_t>(w);
        at += static_cast<std::uint64_t>(w);
    }
    return true;
}

}  // namespace

void BlockChecksums::take(std::uint64_t hash)
{
    ++m_count;
    if (m_fd < 0) {
        m_hashes.push_back(hash);
        return;
    }
    const std::size_t at = m_lines.size();
    m_lines.resize(at + kLineBytes);
    hexLine(hash, m_lines.data() + at);
    if (m_lines.size() + kLineBytes > kPieceBytes)
        writeLines();
}

void BlockChecksums::writeLines()
{
    if (m_error == 0 && writeAllAt(m_fd, m_lines.data(), m_lines.size(), m_at, m_error))
        m_at += m_lines.size();
    m_lines.clear();
}

void BlockChecksums::add(const unsigned char* data, std::size_t bytes)
{
    if (!m_partial.empty()) {
        const std::size_t n = std::min(bytes, kBlockBytes - m_partial.size());
        m_partial.insert(m_partial.end(), data, data + n);
        data += n;
        bytes -= n;
        if (m_partial.size() < kBlockBytes)
            return;
        take(blockHash(m_partial.data()));
        m_partial.clear();
    }
    for (; bytes >= kBlockBytes; data += kBlockBytes, bytes -= kBlockBytes)
        take(blockHash(data));
    m_partial.assign(data, data + bytes);
}

std::uint64_t BlockChecksums::count() const { return m_count + (m_partial.empty() ? 0 : 1); }

namespace {

std::uint64_t paddedHash(const std::vector<unsigned char>& partial)
{
    std::vector<unsigned char> padded(partial);
    padded.resize(kBlockBytes, 0);
    return blockHash(padded.data());
}

}  // namespace

std::vector<std::uint64_t> BlockChecksums::hashes() const
{
    std::vector<std::uint64_t> all = m_hashes;
    if (m_fd < 0 && !m_partial.empty())
        all.push_back(paddedHash(m_partial));
    return all;
}

void BlockChecksums::streamTo(int fd, std::uint64_t offset)
{
    m_fd = fd;
    m_at = offset;
    m_lines.clear();
    if (fd >= 0)
        m_lines.reserve(kPieceBytes);
    else
        m_lines.shrink_to_fit();
}

std::uint64_t BlockChecksums::flush()
{
    if (!m_partial.empty()) {
        take(paddedHash(m_partial));
        m_partial.clear();
    }
    writeLines();
    if (m_error != 0)
        throw Failure(std::strerror(m_error));
    return m_at;
}

namespace {

constexpr const char* kMagic = "tarnovix-checksums 1";
constexpr const char* kMd5Tags = "md5-tags";

bool parseNumber(const std::string& text, std::uint64_t& value, int base)
{
    if (text.empty() || text.size() > (base == 16 ? 16u : 19u))
        return false;
    value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A path on one line: a backslash as \\, a line break as \n.
std::string escaped(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

bool unescape(const std::string& text, std::string& path)
{
    path.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            path += text[i];
            continue;
        }
        if (++i == text.size() || (text[i] != '\\' && text[i] != 'n'))
            return false;
        path += text[i] == 'n' ? '\n' : '\\';
    }
    return !path.empty();
}

std::string blocks(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " block" : " blocks"); }

}  // namespace

ChecksumRecord recordOfBurn(const BurnChecksums& burn, std::uint64_t start)
{
    ChecksumRecord record;
    record.start = start;
    record.blocks = burn.blocksGiven;
    if (burn.md5Tags) {
        record.kind = ChecksumRecord::Kind::Md5Tags;
        record.files = burn.files;
        if (burn.blocksTaken != burn.blocksGiven)
            throw Failure("the image generator gave " + blocks(burn.blocksTaken) + " of the " +
                          blocks(burn.blocksGiven) + " the drive was given");
    } else {
        if (burn.hashed->streamed())
            record.streamed = burn.hashed;
        else
            record.hashes = burn.hashed->hashes();
        if (burn.hashed->count() != burn.blocksGiven)
            throw Failure("the checksums cover " + blocks(burn.hashed->count()) + " of the " +
                          blocks(burn.blocksGiven) + " the drive was given");
    }
    if (record.blocks == 0)
        throw Failure("the drive was given no blocks to write, so there are none to verify");
    return record;
}

std::string checksumFileText(const ChecksumRecord& record)
{
    std::string text = std::string(kMagic) + "\nstart " + std::to_string(record.start) + "\nblocks " +
                       std::to_string(record.blocks) + "\n";
    if (record.kind == ChecksumRecord::Kind::Md5Tags) {
        text += std::string(kMd5Tags) + "\n";
        for (const SourcedFile& f : record.files)
            text += "file " + escaped(f.discPath) + "\nfrom " + escaped(f.sourcePath) + "\n";
        return text;
    }
    const std::size_t header = text.size();
    text.resize(header + record.hashes.size() * kLineBytes);
    for (std::size_t i = 0; i < record.hashes.size(); ++i)
        hexLine(record.hashes[i], text.data() + header + i * kLineBytes);
    return text;
}

ChecksumRecord parseChecksumFile(const std::string& text, const std::string& shown)
{
    ChecksumRecord record;
    std::size_t at = 0;
    std::size_t lineNumber = 0;
    std::string line;
    // Counts the line it looks for, there or not: a missing line is named as the one wrong.
    const auto nextLine = [&]() {
        ++lineNumber;
        if (at >= text.size())
            return false;
        const std::size_t end = text.find('\n', at);
        line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        return true;
    };
    const auto wrong = [&](const std::string& what) {
        return Failure(shown + " is not a checksum file of a burn: line " + std::to_string(lineNumber) + " " + what);
    };
    if (!nextLine() || line != kMagic) {
        lineNumber = 1;
        throw wrong("should be \"" + std::string(kMagic) + "\"");
    }
    if (!nextLine() || line.rfind("start ", 0) != 0 || !parseNumber(line.substr(6), record.start, 10))
        throw wrong("should be \"start <block>\"");
    if (!nextLine() || line.rfind("blocks ", 0) != 0 || !parseNumber(line.substr(7), record.blocks, 10))
        throw wrong("should be \"blocks <count>\"");
    // A burn records what it wrote: a record of nothing would verify anything.
    const auto noBlocks = [&] { return Failure(shown + " holds no blocks: nothing to verify"); };
    if (record.blocks == 0)
        throw noBlocks();
    // The header alone, whatever count it gives, lists nothing to hold a disc to.
    if (at >= text.size())
        throw noBlocks();
    const std::size_t hashesAt = at;
    const std::size_t hashesLine = lineNumber;
    if (nextLine() && line == kMd5Tags) {
        record.kind = ChecksumRecord::Kind::Md5Tags;
        while (nextLine()) {
            SourcedFile f;
            if (line.rfind("file ", 0) != 0 || !unescape(line.substr(5), f.discPath))
                throw wrong("should be \"file <path on the disc>\"");
            if (!nextLine() || line.rfind("from ", 0) != 0 || !unescape(line.substr(5), f.sourcePath))
                throw wrong("should be \"from <path of the file it was made of>\"");
            record.files.push_back(std::move(f));
        }
        return record;
    }
    at = hashesAt;
    lineNumber = hashesLine;
    if (record.blocks > text.size() / 17 + 1)
        throw wrong("counts more blocks than the file holds");
    record.hashes.reserve(static_cast<std::size_t>(record.blocks));
    while (nextLine()) {
        std::uint64_t h = 0;
        if (line.size() != 16 || !parseNumber(line, h, 16))
            throw wrong("should be a hash of 16 hex digits");
        record.hashes.push_back(h);
    }
    if (record.hashes.size() != record.blocks)
        throw Failure(shown + " is cut short: it says " + std::to_string(record.blocks) + " blocks and holds " +
                      std::to_string(record.hashes.size()) + " hashes");
    return record;
}

namespace {

// The largest checksum file a burn writes: 17 bytes a block of the largest disc (a 128 GB
// BD-R XL holds fewer than 2^26 blocks), or the names of a data session's files.
constexpr std::size_t kMaxChecksumFileBytes = std::size_t(17) << 26;

}  // namespace

ChecksumRecord readChecksumFile(const fs::path& file)
{
    const SmallFile text = readSmallFile(file, kMaxChecksumFileBytes, "the checksum file " + file.string(), true);
    if (!text.exists)
        throw Failure("cannot read the checksum file " + file.string() + ": " + std::strerror(ENOENT));
    return parseChecksumFile(text.text, file.string());
}

namespace {

Failure notAChecksumFile(const std::string& shown, std::uint64_t line, const std::string& what)
{
    return Failure(shown + " is not a checksum file of a burn: line " + std::to_string(line) + " " + what);
}

const char* const kNotAHash = "should be a hash of 16 hex digits";

}  // namespace

// The header is read from the file's first bytes (its lines are short), with the checks of
// parseChecksumFile in its order; a data session's file (names of files, no hashes) is read
// whole as readChecksumFile reads it. An image's hash lines are then checked, a piece at a
// time, and read again as next() wants them.
ChecksumFileReader::ChecksumFileReader(const fs::path& file) : m_shown(file.string()), m_buffer(kPieceBytes)
{
    const std::string shown = "the checksum file " + m_shown;
    m_fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        throw Failure("cannot read " + shown + ": " + std::strerror(errno));
    try {
        readHeader(file);
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

void ChecksumFileReader::readHeader(const fs::path& file)
{
    const std::string shown = "the checksum file " + m_shown;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw Failure("cannot read " + shown + ": " + std::strerror(errno));
    if (const std::string kind = fileTypeName(st); !kind.empty())
        throw Failure(shown + " is " + kind + ", not a file; it was not read");
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    if (size > kMaxChecksumFileBytes)
        throw Failure(shown + " is " + humanSize(size) + ", more than such a file can hold (" +
                      humanSize(kMaxChecksumFileBytes) + "); it was not read");
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    refill();
    const std::string head(m_buffer.data(), m_end);
    std::size_t at = 0;
    std::uint64_t lineNumber = 0;
    std::string line;
    // As parseChecksumFile: counts the line it looks for; a line that runs past what was read
    // of the file is longer than any header line.
    const auto nextLine = [&]() {
        ++lineNumber;
        if (at >= head.size())
            return false;
        const std::size_t end = head.find('\n', at);
        line = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? head.size() : end + 1;
        return end != std::string::npos || m_eof;
    };
    const auto wrong = [&](const std::string& what) { return notAChecksumFile(m_shown, lineNumber, what); };
    if (!nextLine() || line != kMagic) {
        lineNumber = 1;
        throw wrong("should be \"" + std::string(kMagic) + "\"");
    }
    if (!nextLine() || line.rfind("start ", 0) != 0 || !parseNumber(line.substr(6), m_record.start, 10))
        throw wrong("should be \"start <block>\"");
    if (!nextLine() || line.rfind("blocks ", 0) != 0 || !parseNumber(line.substr(7), m_record.blocks, 10))
        throw wrong("should be \"blocks <count>\"");
    const auto noBlocks = [&] { return Failure(m_shown + " holds no blocks: nothing to verify"); };
    if (m_record.blocks == 0 || at >= size)
        throw noBlocks();
    m_hashesAt = at;
    m_line = lineNumber;
    if (nextLine() && line == kMd5Tags) {
        m_record = readChecksumFile(file);
        return;
    }
    lineNumber = m_line;
    if (m_record.blocks > size / kLineBytes + 1)
        throw wrong("counts more blocks than the file holds");
    rewind();
    std::uint64_t hashes = 0;
    std::uint64_t hash = 0;
    for (Line l; (l = hashLine(hash)) != Line::End; ++hashes)
        if (l == Line::Wrong)
            throw notAChecksumFile(m_shown, m_line, kNotAHash);
    if (hashes != m_record.blocks)
        throw Failure(m_shown + " is cut short: it says " + std::to_string(m_record.blocks) + " blocks and holds " +
                      std::to_string(hashes) + " hashes");
    rewind();
}

ChecksumFileReader::~ChecksumFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void ChecksumFileReader::rewind()
{
    if (::lseek(m_fd, static_cast<off_t>(m_hashesAt), SEEK_SET) < 0)
        throw Failure("cannot read " + m_shown + ": " + std::strerror(errno));
    m_begin = m_end = 0;
    m_eof = false;
    m_line = 3;
}

// Moves what is left to the front and reads after it to fill the buffer, or to the end.
bool ChecksumFileReader::refill()
{
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    while (!m_eof && m_end < m_buffer.size()) {
        const ssize_t r = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            throw Failure("cannot read " + m_shown + ": " + std::strerror(errno));
        if (r == 0)
            m_eof = true;
        m_end += static_cast<std::size_t>(r);
    }
    return m_end > m_begin;
}

// A line is a hash when it is 16 hex digits, ended by a line break or by the file's end.
inline ChecksumFileReader::Line ChecksumFileReader::hashLine(std::uint64_t& hash)
{
    if (m_end - m_begin < kLineBytes && !m_eof)
        refill();
    const std::size_t left = m_end - m_begin;
    if (left == 0)
        return Line::End;
    ++m_line;
    const char* p = m_buffer.data() + m_begin;
    if (left >= kLineBytes ? p[16] != '\n' : left != 16)
        return Line::Wrong;
    if (!hexValue(p, hash))
        return Line::Wrong;
    m_begin += std::min(left, kLineBytes);
    return Line::Hash;
}

void ChecksumFileReader::next(std::uint64_t* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (hashLine(out[i]) != Line::Hash)
            throw notAChecksumFile(m_shown, m_line, kNotAHash);
}

std::uint64_t checksumFileBytes(const ChecksumRecord& shape)
{
    ChecksumRecord header = shape;
    header.hashes.clear();
    const std::uint64_t text = checksumFileText(header).size();
    return shape.kind == ChecksumRecord::Kind::Blocks ? text + shape.blocks * 17 : text;
}

namespace {

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

std::string bytesText(std::uint64_t n)
{
    return n >= (1u << 20) ? std::to_string((n + (1u << 20) - 1) >> 20) + " MiB" : std::to_string(n) + " bytes";
}

}  // namespace

ChecksumFileOutput::ChecksumFileOutput(const fs::path& file) : m_file(file)
{
    std::error_code ec;
    const fs::path folder = folderOf(file);
    if (!file.has_filename())
        throw Failure(file.string() + " names a folder, not a checksum file");
    requireReplaceableOutput(file, "the checksum file " + file.string());
    if (!fs::is_directory(folder, ec))
        throw Failure("the folder " + folder.string() + " for the checksum file does not exist");
    try {
        m_temp = std::make_unique<ExclusiveTemporary>(folder / ("." + file.filename().string() + ".new"));
    } catch (const Failure& f) {
        throw Failure(std::string(f.what()) + "; the checksum file cannot be written there, so nothing was written");
    }
}

void ChecksumFileOutput::reserve(std::uint64_t bytes)
{
    // Allocated now, so that a full file system is found out before the disc is written.
    int r = ::posix_fallocate(m_temp->fd(), 0, static_cast<off_t>(bytes));
    if (r == EOPNOTSUPP || r == ENOSYS || r == EINVAL) {
        struct statvfs fs {};
        r = ::fstatvfs(m_temp->fd(), &fs) == 0 && std::uint64_t(fs.f_bavail) * fs.f_frsize < bytes ? ENOSPC : 0;
    }
    if (r == ENOSPC || r == EDQUOT || r == EFBIG)
        throw Failure("there is no room for the checksum file " + m_file.string() + ": it takes " + bytesText(bytes) +
                      "; nothing was written");
    if (r != 0)
        throw Failure("cannot write the checksum file " + m_file.string() + ": " + std::strerror(r) +
                      "; nothing was written");
}

void ChecksumFileOutput::streamHashes(const ChecksumRecord& shape, std::shared_ptr<BlockChecksums> hashes)
{
    ChecksumRecord header = shape;
    header.kind = ChecksumRecord::Kind::Blocks;
    header.hashes.clear();
    m_hashesAt = checksumFileText(header).size();
    m_streamed = std::move(hashes);
    m_streamed->streamTo(m_temp->fd(), m_hashesAt);
}

ChecksumFileOutput::~ChecksumFileOutput()
{
    // The file goes with this; hashes that come after it go nowhere.
    if (m_streamed)
        m_streamed->streamTo(-1, 0);
}

namespace {

// Moves bytes [from, from + bytes) of a file to `to`, a piece at a time, from the end when
// they move up so that none is overwritten before it has moved.
void moveWithin(int fd, std::uint64_t from, std::uint64_t to, std::uint64_t bytes, int& error)
{
    std::vector<char> piece(std::min<std::uint64_t>(bytes, kPieceBytes));
    for (std::uint64_t done = 0; done < bytes && error == 0;) {
        const std::uint64_t n = std::min<std::uint64_t>(piece.size(), bytes - done);
        const std::uint64_t at = to > from ? bytes - done - n : done;
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::pread(fd, piece.data() + got, n - got, static_cast<off_t>(from + at + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                error = r < 0 ? errno : EIO;
                return;
            }
            got += static_cast<std::size_t>(r);
        }
        writeAllAt(fd, piece.data(), n, to + at, error);
        done += n;
    }
}

}  // namespace

// The hashes are in the file already, after the header the burn was expected to have; the
// header is written before them, and they are moved when the record's header turned out
// to be of another length.
void ChecksumFileOutput::commitStreamed(const ChecksumRecord& record)
{
    ChecksumRecord shape = record;
    shape.streamed.reset();
    const std::string header = checksumFileText(shape);
    std::uint64_t end = 0;
    try {
        end = record.streamed->flush();
    } catch (const Failure& f) {
        throw Failure("cannot write " + m_file.string() + ": " + f.what());
    }
    m_streamed->streamTo(-1, 0);
    m_streamed.reset();
    int error = 0;
    if (header.size() != m_hashesAt)
        moveWithin(m_temp->fd(), m_hashesAt, header.size(), end - m_hashesAt, error);
    const std::uint64_t size = header.size() + (end - m_hashesAt);
    if (error == 0)
        writeAllAt(m_temp->fd(), header.data(), header.size(), 0, error);
    if (error == 0 && (::ftruncate(m_temp->fd(), static_cast<off_t>(size)) != 0 || ::fsync(m_temp->fd()) != 0))
        error = errno;
    if (error != 0)
        throw Failure("cannot write " + m_file.string() + ": " + std::strerror(error));
    requireReplaceableOutput(m_file, "the checksum file " + m_file.string());
    m_temp->commit(m_file);
}

void ChecksumFileOutput::commit(const ChecksumRecord& record)
{
    if (record.kind == ChecksumRecord::Kind::Blocks && record.streamed) {
        if (record.streamed != m_streamed)
            throw Failure("cannot write " + m_file.string() + ": its hashes went to another file");
        commitStreamed(record);
        return;
    }
    const std::string text = checksumFileText(record);
    const char* p = text.data();
    std::size_t left = text.size();
    off_t at = 0;
    while (left > 0) {
        const ssize_t w = ::pwrite(m_temp->fd(), p, left, at);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            throw Failure("cannot write " + m_file.string() + ": " + std::strerror(errno));
        p += w;
        left -= static_cast<std::size_t>(w);
        at += w;
    }
    if (::ftruncate(m_temp->fd(), at) != 0 || ::fsync(m_temp->fd()) != 0)
        throw Failure("cannot write " + m_file.string() + ": " + std::strerror(errno));
    // Replaced at the last moment as well: the name may have become something else meanwhile.
    requireReplaceableOutput(m_file, "the checksum file " + m_file.string());
    m_temp->commit(m_file);
}

namespace {

// What libburn reads from the source passes through and is hashed.
struct HashingSource {
    burn::burn_source* inner = nullptr;  // a reference of ours
    std::shared_ptr<BlockChecksums> into;
};

HashingSource* hashingOf(burn::burn_source* s) { return static_cast<HashingSource*>(s->data); }

int readInner(burn::burn_source* inner, unsigned char* buffer, int size)
{
    return inner->read ? inner->read(inner, buffer, size) : inner->read_xt(inner, buffer, size);
}

int hashingRead(burn::burn_source* s, unsigned char* buffer, int size)
{
    HashingSource* h = hashingOf(s);
    const int n = readInner(h->inner, buffer, size);
    if (n > 0)
        h->into->add(buffer, static_cast<std::size_t>(n));
    return n;
}

off_t hashingGetSize(burn::burn_source* s) { return hashingOf(s)->inner->get_size(hashingOf(s)->inner); }

int hashingSetSize(burn::burn_source* s, off_t size)
{
    burn::burn_source* inner = hashingOf(s)->inner;
    return inner->set_size ? inner->set_size(inner, size) : 0;
}

int hashingCancel(burn::burn_source* s)
{
    burn::burn_source* inner = hashingOf(s)->inner;
    if (!inner->read && inner->version > 0 && inner->cancel)
        return inner->cancel(inner);
    return 1;
}

void hashingFree(burn::burn_source* s)
{
    HashingSource* h = hashingOf(s);
    burn::burn_source_free(h->inner);
    delete h;
}

}  // namespace

burn::burn_source* newHashingSource(burn::burn_source* inner, std::shared_ptr<BlockChecksums> into)
{
    // libburn frees a source with free(): it is allocated as libburn allocates its own.
    auto* outer = static_cast<burn::burn_source*>(std::calloc(1, sizeof(burn::burn_source)));
    if (!outer)
        return nullptr;
    outer->refcount = 1;
    outer->get_size = hashingGetSize;
    outer->set_size = hashingSetSize;
    outer->free_data = hashingFree;
    outer->version = 1;
    outer->read_xt = hashingRead;
    outer->cancel = hashingCancel;
    ++inner->refcount;  // held by ours for as long as it lives
    outer->data = new HashingSource{inner, std::move(into)};
    return outer;
}

}  // namespace tarnovix::platform
