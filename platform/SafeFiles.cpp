/*
 * Replaces files by writing a temporary beside them and renaming it over the target, opens only
 * regular files, and rolls back an unfinished change to an image. Text goes through writeAll into
 * the ExclusiveTemporary of a PreparedTextFile, is synced, and reaches its target at commit; a
 * temporary destroyed uncommitted is deleted. InPlaceChange works the other way round: it saves
 * the head first and puts it back on destruction unless committed.
 */
#include "SafeFiles.h"

#include "Failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

std::string errorText(int error) { return std::strerror(error); }

void writeAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        // write may take fewer bytes than asked, so p and n move on by what was taken; a call
        // interrupted by a signal is repeated.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            throw Failure(std::string("write error: ") + errorText(errno));
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

}  // namespace

ExclusiveTemporary::ExclusiveTemporary(const fs::path& path) : path_(path), registered_(path)
{
    ::unlink(path_.c_str());
    // With O_EXCL the file is created here or not at all. A folder at that name, which unlink
    // leaves in place, gives EEXIST, and the message then says what stands there.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        const int err = errno;
        throw Failure("cannot write " + path_.string() + ": " +
                      (err == EEXIST ? kindOfEntry(path_) + " is in the way" : errorText(err)));
    }
}

ExclusiveTemporary::~ExclusiveTemporary()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_)
        ::unlink(path_.c_str());
}

void ExclusiveTemporary::commit(const fs::path& target)
{
    const int fd = fd_;
    // Cleared before close, so the destructor does not close the descriptor again if this throws;
    // committed_ is still false then and the temporary gets unlinked.
    fd_ = -1;
    if (::close(fd) != 0)
        throw Failure("cannot write " + target.string() + ": " + errorText(errno));
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw Failure("cannot write " + target.string() + ": " + errorText(errno));
    committed_ = true;
}

PreparedTextFile::PreparedTextFile(const fs::path& file, const std::string& text)
    : file_(file), temp_(file.parent_path() / ("." + file.filename().string() + ".new"))
{
    try {
        writeAll(temp_.fd(), text.data(), text.size());
        // The bytes must be on disk before commit renames the file, or a crash could leave the new
        // name with incomplete contents.
        if (::fsync(temp_.fd()) != 0)
            throw Failure(std::string("write error: ") + errorText(errno));
    } catch (const Failure& f) {
        throw Failure("cannot write " + file_.string() + ": " + f.what());
    }
}

void PreparedTextFile::commit() { temp_.commit(file_); }

void replaceTextFile(const fs::path& file, const std::string& text) { PreparedTextFile(file, text).commit(); }

int openPlainFile(const fs::path& file, int flags)
{
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // O_NOFOLLOW gives ELOOP on a link, writing to a folder EISDIR, and a socket or a FIFO
        // without a reader ENXIO.
        if (err == ELOOP || err == EISDIR || err == ENXIO)
            throw Failure(file.string() + " is not a plain file: it is " + kindOfEntry(file));
        throw Failure("cannot open " + file.string() + ": " + errorText(err));
    }
    struct stat st {};
    // fstat looks at the descriptor just opened, so the check holds even if the name has since
    // come to mean another file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Failure(file.string() + " is not a plain file: it is " + kindOfEntry(file));
    }
    // Opened without blocking so that a FIFO could not hold us; a plain file reads as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string kindOfEntry(const fs::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    if (S_ISLNK(st.st_mode))
        return "a symbolic link";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    return "a file";
}

InPlaceChange::InPlaceChange(int fd, std::size_t headBytes) : fd_(fd)
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw Failure("cannot read the image: " + errorText(errno));
    oldSize_ = st.st_size;
    // A file shorter than headBytes is saved whole: 100 bytes with headBytes 4096 give a head_ of
    // 100.
    head_.resize(static_cast<std::size_t>(std::min<off_t>(oldSize_, static_cast<off_t>(headBytes))));
    std::size_t got = 0;
    while (got < head_.size()) {
        const ssize_t r = ::pread(fd_, head_.data() + got, head_.size() - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            throw Failure("cannot read the image: " + errorText(r < 0 ? errno : EIO));
        got += static_cast<std::size_t>(r);
    }
}

// The old size comes back first, then the saved head; bytes between the head and the old end are
// not restored.
InPlaceChange::~InPlaceChange()
{
    if (committed_)
        return;
    // Best effort: nothing can be reported from here, and each step stands on its own.
    if (::ftruncate(fd_, oldSize_) != 0)
        return;
    std::size_t done = 0;
    while (done < head_.size()) {
        const ssize_t w = ::pwrite(fd_, head_.data() + done, head_.size() - done, static_cast<off_t>(done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        done += static_cast<std::size_t>(w);
    }
}

std::string stdioAddressOf(int fd) { return "stdio:/proc/self/fd/" + std::to_string(fd); }

}  // namespace tarnovix::platform
