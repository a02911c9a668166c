/*
 * Hashes a stream in 2048-byte blocks while libburn reads it, and turns the list of hashes into a
 * text file and back. While a HashTrackSources is alive, burn_track_set_source puts a hashing
 * source before the one it is given; each read goes on to that inner source, and the bytes it
 * returned are added to a shared BlockChecksums. Once the stream has passed, hashes() gives the
 * list, which a ChecksumRecord carries to or from the file together with the start block. The
 * parser throws Failure at the first thing that does not fit.
 */
#include "Checksums.h"

#include "BurnApi.h"
#include "Failure.h"
#include "Media.h"
#include "SafeFiles.h"

#include <dlfcn.h>
#include <xxhash.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

// Reads kBlockBytes whatever it is given, so a shorter piece must be padded first, as hashes()
// does.
std::uint64_t blockHash(const void* block) { return XXH3_64bits(block, kBlockBytes); }

// Between calls partial_ holds less than one block. Adding 3000 bytes gives one hash and keeps
// 952; adding 2000 more takes 1096 to fill that block, hashes it and keeps 904.
void BlockChecksums::add(const unsigned char* data, std::size_t bytes)
{
    if (!partial_.empty()) {
        const std::size_t n = std::min(bytes, kBlockBytes - partial_.size());
        partial_.insert(partial_.end(), data, data + n);
        data += n;
        bytes -= n;
        // The new bytes are used up here; going on would let the assign at the end replace
        // partial_ with nothing.
        if (partial_.size() < kBlockBytes)
            return;
        hashes_.push_back(blockHash(partial_.data()));
        partial_.clear();
    }
    for (; bytes >= kBlockBytes; data += kBlockBytes, bytes -= kBlockBytes)
        hashes_.push_back(blockHash(data));
    partial_.assign(data, data + bytes);
}

std::vector<std::uint64_t> BlockChecksums::hashes() const
{
    std::vector<std::uint64_t> all = hashes_;
    if (!partial_.empty()) {
        // Padding a copy leaves partial_ as it is, so add() can still continue the block
        // afterwards.
        std::vector<unsigned char> padded(partial_);
        padded.resize(kBlockBytes, 0);
        all.push_back(blockHash(padded.data()));
    }
    return all;
}

namespace {

constexpr const char* kMagic = "tarnovix-checksums 1";

bool parseNumber(const std::string& text, std::uint64_t& value, int base)
{
    // These lengths cannot overflow 64 bits: 16 hex digits fill them exactly, and 19 decimal
    // digits stay below 2^64. A decimal number of 20 digits is refused even if it would fit.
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
        // Signs, spaces and a carriage return end up here too, so a number is digits only.
        if (digit < 0)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return true;
}

}  // namespace

std::string checksumFileText(const ChecksumRecord& record)
{
    std::string text = std::string(kMagic) + "\nstart " + std::to_string(record.start) + "\nblocks " +
                       std::to_string(record.hashes.size()) + "\n";
    // 17 is 16 digits and the newline.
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
    // The last line counts with or without its newline, and a closing newline starts no further
    // empty line.
    const auto nextLine = [&]() {
        if (at >= text.size())
            return false;
        const std::size_t end = text.find('\n', at);
        line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        ++lineNumber;
        return true;
    };
    const auto wrong = [&](const std::string& what) {
        return Failure(shown + " is not a checksum file of a burn: line " + std::to_string(lineNumber) + " " + what);
    };
    if (!nextLine() || line != kMagic) {
        // An empty text fails before any line is counted, so the number is set by hand.
        lineNumber = 1;
        throw wrong("should be \"" + std::string(kMagic) + "\"");
    }
    std::uint64_t blocks = 0;
    if (!nextLine() || line.rfind("start ", 0) != 0 || !parseNumber(line.substr(6), record.start, 10))
        throw wrong("should be \"start <block>\"");
    if (!nextLine() || line.rfind("blocks ", 0) != 0 || !parseNumber(line.substr(7), blocks, 10))
        throw wrong("should be \"blocks <count>\"");
    // Checked before the reserve, so that a false count cannot ask for huge memory. A hash line
    // takes 17 bytes; the 1 allows for a last line without its newline.
    if (blocks > text.size() / 17 + 1)
        throw wrong("counts more blocks than the file holds");
    record.hashes.reserve(static_cast<std::size_t>(blocks));
    while (nextLine()) {
        std::uint64_t h = 0;
        // parseNumber takes shorter numbers as well, so the length is tested here.
        if (line.size() != 16 || !parseNumber(line, h, 16))
            throw wrong("should be a hash of 16 hex digits");
        record.hashes.push_back(h);
    }
    // Catches a file that ends cleanly between two lines, where each line alone looks right.
    if (record.hashes.size() != blocks)
        throw Failure(shown + " is cut short: it says " + std::to_string(blocks) + " blocks and holds " +
                      std::to_string(record.hashes.size()) + " hashes");
    return record;
}

ChecksumRecord readChecksumFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Failure("cannot read the checksum file " + file.string() + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw Failure("cannot read the checksum file " + file.string());
    return parseChecksumFile(text.str(), file.string());
}

void writeChecksumFile(const fs::path& file, const ChecksumRecord& record)
{
    PreparedTextFile prepared(file, checksumFileText(record));
    prepared.commit();
}

namespace {

// The source that stands before a track's own: what libburn reads passes through and is hashed.
struct HashingSource {
    burn::burn_source* inner = nullptr;  // holds the reference the track held
    // Shared, so the collector lives as long as the source, even after HashTrackSources is gone.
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
    // Only the bytes delivered are hashed; the end (0) and errors (negative) pass through
    // unhashed.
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
    // In libburn's interface version and cancel count only when read is null, so read is tested
    // first.
    if (!inner->read && inner->version > 0 && inner->cancel)
        return inner->cancel(inner);
    return 1;
}

// Called by libburn when the last reference goes; libburn frees the burn_source itself, so only
// the inner reference and our data are released here.
void hashingFree(burn::burn_source* s)
{
    HashingSource* h = hashingOf(s);
    burn::burn_source_free(h->inner);
    delete h;
}

// libisoburn gives the track of a session it prepares its source itself, and neither it nor
// libburn hands a track's source out again. So the program defines libburn's
// burn_track_set_source over libburn's own (the dynamic linker finds the program's definition
// first, for libisoburn's calls too) and passes every call on to libburn's, with our source
// put before the given one while a HashTrackSources is alive.
std::shared_ptr<BlockChecksums>& armed()
{
    static std::shared_ptr<BlockChecksums> into;
    return into;
}

using SetSource = burn::burn_source_status (*)(burn::burn_track*, burn::burn_source*);

SetSource libburnSetSource()
{
    // RTLD_NEXT searches after the object this code is in; an ordinary lookup would find our own
    // definition and call it without end.
    static const SetSource real = reinterpret_cast<SetSource>(dlsym(RTLD_NEXT, "burn_track_set_source"));
    return real;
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
    // calloc left read null, which together with version 1 makes libburn use read_xt and cancel.
    outer->read_xt = hashingRead;
    outer->cancel = hashingCancel;
    ++inner->refcount;  // held by ours for as long as it lives
    outer->data = new HashingSource{inner, std::move(into)};
    return outer;
}

HashTrackSources::HashTrackSources(std::shared_ptr<BlockChecksums> into) { armed() = std::move(into); }
// Clears rather than restores what was armed before, hence only one at a time. Sources already
// made keep their own pointer and go on hashing.
HashTrackSources::~HashTrackSources() { armed().reset(); }

}  // namespace tarnovix::platform

namespace burn {

// C linkage gives the plain symbol name despite the namespace; without it libisoburn's calls would
// not arrive here.
extern "C" burn_source_status burn_track_set_source(burn_track* t, burn_source* s)
{
    using namespace tarnovix::platform;
    const SetSource real = libburnSetSource();
    if (!real)
        return BURN_SOURCE_FAILED;
    // A null source clears the track's source and has nothing to wrap; newHashingSource would
    // dereference it.
    if (!armed() || !s)
        return real(t, s);
    burn_source* outer = newHashingSource(s, armed());
    if (!outer)
        return BURN_SOURCE_FAILED;
    // On success the count of outer goes from 1 to 2 and back to 1 below; on failure it drops from
    // 1 to 0, which also gives back the reference to s.
    const burn_source_status status = real(t, outer);
    burn_source_free(outer);  // the track holds it now, or nobody does
    return status;
}

}  // namespace burn
