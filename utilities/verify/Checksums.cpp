#include "verify/Checksums.h"

#include "drives/BurnApi.h"
#include "common/Failure.h"
#include "drives/Media.h"
#include "common/SafeFiles.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xxhash.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

std::uint64_t blockHash(const void* block) { return XXH3_64bits(block, kBlockBytes); }

void BlockChecksums::add(const unsigned char* data, std::size_t bytes)
{
    if (!m_partial.empty()) {
        const std::size_t n = std::min(bytes, kBlockBytes - m_partial.size());
        m_partial.insert(m_partial.end(), data, data + n);
        data += n;
        bytes -= n;
        if (m_partial.size() < kBlockBytes)
            return;
        m_hashes.push_back(blockHash(m_partial.data()));
        m_partial.clear();
    }
    for (; bytes >= kBlockBytes; data += kBlockBytes, bytes -= kBlockBytes)
        m_hashes.push_back(blockHash(data));
    m_partial.assign(data, data + bytes);
}

std::vector<std::uint64_t> BlockChecksums::hashes() const
{
    std::vector<std::uint64_t> all = m_hashes;
    if (!m_partial.empty()) {
        std::vector<unsigned char> padded(m_partial);
        padded.resize(kBlockBytes, 0);
        all.push_back(blockHash(padded.data()));
    }
    return all;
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
        record.hashes = burn.hashed->hashes();
        if (record.hashes.size() != burn.blocksGiven)
            throw Failure("the checksums cover " + blocks(record.hashes.size()) + " of the " +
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
    text.reserve(text.size() + record.hashes.size() * 17);
    char line[32];
    for (const std::uint64_t h : record.hashes) {
        std::snprintf(line, sizeof line, "%016llx\n", static_cast<unsigned long long>(h));
        text.append(line, 17);
    }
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

void ChecksumFileOutput::commit(const ChecksumRecord& record)
{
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
