/*
 * Replaces, reads and alters files so that a failure leaves the earlier state as far as possible.
 * New text goes into a temporary beside its target, is synced and is then renamed over it; until
 * that rename succeeds, the destructor of ExclusiveTemporary removes the temporary. InPlaceChange
 * covers files altered directly, by saving their size and first bytes and putting them back unless
 * the change was committed. The remaining functions check what a path names before it is read or
 * replaced.
 */
#include "common/SafeFiles.h"

#include "common/Failure.h"
#include "drives/PseudoDrive.h"
#include "common/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

std::string errorText(int error) { return std::strerror(error); }

void writeAll(int fd, const char* p, std::size_t n)
{
    // A write may take less than asked: if 4096 of 10000 bytes go out, the loop continues with the
    // other 5904.
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            throw Failure(std::string("write error: ") + errorText(errno));
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

std::string nameInTheWay(const fs::path& path)
{
    const std::string what = notAPlainFile(path);
    return (what.empty() ? std::string("a file") : what) + " is in the way";
}

}  // namespace

// The path is registered before the file exists, so a signal right after the open still finds it
// in the table.
ExclusiveTemporary::ExclusiveTemporary(const fs::path& path) : m_path(path), m_registered(path)
{
    ::unlink(m_path.c_str());
    // O_EXCL refuses whatever still holds the name after the unlink, a link included. When this
    // throws, the destructor does not run, so the thing in the way is not removed.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        // Saved first, since building the message makes calls that may change errno.
        const int err = errno;
        throw Failure("cannot write " + m_path.string() + ": " +
                      (err == EEXIST ? nameInTheWay(m_path) : errorText(err)));
    }
}

ExclusiveTemporary::~ExclusiveTemporary()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed)
        ::unlink(m_path.c_str());
}

void ExclusiveTemporary::commit(const fs::path& target)
{
    const int fd = m_fd;
    // Given up before the close, so that a failed close is not followed by a second one in the
    // destructor, when the number may already belong to another file.
    m_fd = -1;
    if (::close(fd) != 0)
        throw Failure("cannot write " + target.string() + ": " + errorText(errno));
    if (::rename(m_path.c_str(), target.c_str()) != 0)
        throw Failure("cannot write " + target.string() + ": " + errorText(errno));
    // Set last: if the close or the rename fails, the destructor still removes the temporary.
    m_committed = true;
}

// The temporary shares the target's folder because a rename cannot cross file systems:
// notes/list.txt is prepared as notes/.list.txt.new.
PreparedTextFile::PreparedTextFile(const fs::path& file, const std::string& text)
    : m_file(file), m_temp(file.parent_path() / ("." + file.filename().string() + ".new"))
{
    try {
        writeAll(m_temp.fd(), text.data(), text.size());
        // The text must be on disk before commit renames it, or a crash could leave the target's
        // name on an empty or partial file.
        if (::fsync(m_temp.fd()) != 0)
            throw Failure(std::string("write error: ") + errorText(errno));
    } catch (const Failure& f) {
        throw Failure("cannot write " + m_file.string() + ": " + f.what());
    }
}

void PreparedTextFile::commit() { m_temp.commit(m_file); }

void replaceTextFile(const fs::path& file, const std::string& text) { PreparedTextFile(file, text).commit(); }

SmallFile readSmallFile(const fs::path& path, std::size_t maxBytes, const std::string& shown, bool followLinks)
{
    SmallFile file;
    // O_NONBLOCK keeps the open from hanging on a pipe with no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. Both matter because the type is checked on the
    // open descriptor, so that the file checked is the file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int err = errno;
        // A missing file is no failure: the result has exists false and empty text.
        if (err == ENOENT)
            return file;
        struct stat st {};
        if (err == ELOOP && ::lstat(path.c_str(), &st) == 0)
            throw Failure(shown + " is a symbolic link, not a file; it was not read");
        throw Failure("cannot read " + shown + ": " + errorText(err));
    }
    file.exists = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw Failure("cannot read " + shown + ": " + errorText(err));
    }
    if (const std::string kind = fileTypeName(st); !kind.empty()) {
        ::close(fd);
        throw Failure(shown + " is " + kind + ", not a file; it was not read");
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        throw Failure(shown + " is " + humanSize(static_cast<std::uint64_t>(st.st_size)) +
                      ", more than such a file can hold (" + humanSize(maxBytes) + "); it was not read");
    }
    file.text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // A file that grows while it is read is read only as far as the bound.
    for (;;) {
        // A full buffer must grow before the next read, as a read of zero bytes would look like
        // the end. Say 100 bytes were reported: they are read, the buffer grows to 4196, the next
        // read returns 0 and the text is cut back to 100. Growth stops at maxBytes + 1, and that
        // one extra byte proves the file too long.
        if (got == file.text.size()) {
            if (file.text.size() > maxBytes)
                break;
            file.text.resize(std::min(maxBytes + 1, file.text.size() + 4096));
        }
        const ssize_t r = ::read(fd, file.text.data() + got, file.text.size() - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            const int err = errno;
            ::close(fd);
            throw Failure("cannot read " + shown + ": " + errorText(err));
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    file.text.resize(got);
    if (got > maxBytes)
        throw Failure(shown + " grew beyond what such a file can hold (" + humanSize(maxBytes) + ") while it was read");
    return file;
}

bool liesWithin(const fs::path& path, const fs::path& folder)
{
    std::error_code ec;
    const fs::path realPath = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    const fs::path realFolder = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    // Compared name by name, not as text, so /a/bc is not within /a/b. The folder itself counts as
    // within, and a path that cannot be resolved does not.
    return std::mismatch(realFolder.begin(), realFolder.end(), realPath.begin(), realPath.end()).first ==
           realFolder.end();
}

void requireReplaceableOutput(const fs::path& path, const std::string& shown)
{
    struct stat st {};
    // lstat looks at the name itself, so a link is not judged by the file it leads to.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return;
        throw Failure("cannot write " + shown + ": " + errorText(errno));
    }
    if (const std::string kind = fileTypeName(st); !kind.empty())
        throw Failure(shown + " is " + kind + ": only a plain file is replaced by an output; nothing was written");
}

InPlaceChange::InPlaceChange(int fd, std::size_t headBytes) : m_fd(fd)
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw Failure("cannot read the image: " + errorText(errno));
    m_oldSize = st.st_size;
    // A file shorter than headBytes is saved whole. Changes past the saved head but inside the old
    // size are not undone, so headBytes has to cover what the caller overwrites.
    m_head.resize(static_cast<std::size_t>(std::min<off_t>(m_oldSize, static_cast<off_t>(headBytes))));
    std::size_t got = 0;
    while (got < m_head.size()) {
        const ssize_t r = ::pread(m_fd, m_head.data() + got, m_head.size() - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR)
            continue;
        // A read of 0 means the file is shorter than fstat said; errno is not set then, so EIO
        // stands in.
        if (r <= 0)
            throw Failure("cannot read the image: " + errorText(r < 0 ? errno : EIO));
        got += static_cast<std::size_t>(r);
    }
}

InPlaceChange::~InPlaceChange()
{
    if (m_committed)
        return;
    // Best effort: nothing can be reported from here, and each step stands on its own.
    if (::ftruncate(m_fd, m_oldSize) != 0)
        return;
    std::size_t done = 0;
    while (done < m_head.size()) {
        const ssize_t w = ::pwrite(m_fd, m_head.data() + done, m_head.size() - done, static_cast<off_t>(done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        done += static_cast<std::size_t>(w);
    }
}

}  // namespace tarnovix::platform
