/*
 * Finds a free place for a copy of a folder and copies the tree there, following symbolic links so
 * that the copy holds their contents. copyFolder and copyEntries call each other down the tree,
 * and copyFile hands the bytes of each regular file to copyData. An empty optional means success;
 * the first error text ends the whole run, and what was copied by then stays on disk. The copy
 * runs on the calling thread, which is also where progress is called.
 */
#include "workflows/StagingCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

// Gives the working folder itself while folderName is free in it, otherwise the first unused
// numbered sibling: with "Photos" taken it tries "Photos 1", then "Photos 2". Nothing is created
// here. The extra isSymLink test is needed because exists() follows links and reports a dangling
// one as absent, although its name is occupied.
QString stagingContainerFor(const QString& workingFolder, const QString& folderName)
{
    const QString taken = workingFolder + "/" + folderName;
    if (!QFileInfo::exists(taken) && !QFileInfo(taken).isSymLink())
        return workingFolder;
    for (qint64 k = 1;; ++k) {
        const QString candidate = QStringLiteral("%1 %2").arg(taken).arg(k);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

namespace {

using Identity = std::pair<dev_t, ino_t>;

class TreeCopier {
public:
    TreeCopier(const std::function<void(quint64)>& progress, const std::atomic<bool>* cancelled)
        : m_progress(progress), m_cancelled(cancelled) {}

    // The parent of dst must exist and dst itself must not: mkdir makes one level and fails on an
    // existing name, so a copy is never merged into an older folder.
    std::optional<QString> copyFolder(const QByteArray& src, const QByteArray& dst, const struct stat& st)
    {
        // Owner-only access at first, so that a read-only source folder can still be filled; its
        // real mode is set at the end.
        if (::mkdir(dst.constData(), 0700) != 0)
            return failure("create", dst);
        m_enclosing.push_back({st.st_dev, st.st_ino});
        std::optional<QString> error = copyEntries(src, dst);
        // Popped before the error is looked at, so the stack stays balanced on failure too.
        m_enclosing.pop_back();
        if (error)
            return error;
        // Permissions and times last: the folder was written into until now.
        if (::chmod(dst.constData(), st.st_mode & 07777) != 0)
            return failure("set the permissions of", dst);
        setTimes(dst, st);
        return std::nullopt;
    }

private:
    // Reads all names and closes the folder before descending, so deep trees do not hold one open
    // handle per level.
    std::optional<QString> copyEntries(const QByteArray& src, const QByteArray& dst)
    {
        DIR* dir = ::opendir(src.constData());
        if (!dir)
            return failure("read the folder", src);
        std::vector<QByteArray> names;
        // readdir returns null both at the end and on an error; only errno tells them apart.
        errno = 0;
        while (const dirent* e = ::readdir(dir)) {
            const char* n = e->d_name;
            // Following ".." from the top folder would copy its parent as well.
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            names.emplace_back(n);
        }
        // Kept because closedir may change errno, which failure() reads.
        const int readError = errno;
        ::closedir(dir);
        if (readError != 0) {
            errno = readError;
            return failure("read the folder", src);
        }
        for (const QByteArray& name : names) {
            if (m_cancelled && m_cancelled->load())
                return QStringLiteral("The copy was stopped.");
            const QByteArray from = src + '/' + name, to = dst + '/' + name;
            struct stat st;
            // stat follows links, so a link to a file or folder is copied as what it points to.
            if (::stat(from.constData(), &st) != 0) {
                struct stat link;
                if (::lstat(from.constData(), &link) == 0 && S_ISLNK(link.st_mode))
                    continue;  // a link to nothing: nothing to carry
                return failure("read", from);
            }
            std::optional<QString> error;
            if (S_ISDIR(st.st_mode)) {
                // A link back to an enclosing folder would recurse without end, so it is left out
                // without an error. Only ancestors are compared: a folder reached by two separate
                // links is copied twice. Inode numbers are unique only within one file system,
                // hence the device in the pair.
                bool loops = false;
                for (const Identity& up : m_enclosing)
                    loops = loops || up == Identity{st.st_dev, st.st_ino};
                if (!loops)
                    error = copyFolder(from, to, st);
            } else if (S_ISREG(st.st_mode)) {
                error = copyFile(from, to, st);
            }
            // Devices, pipes and sockets have no place on a disc.
            if (error)
                return error;
        }
        return std::nullopt;
    }

    std::optional<QString> copyFile(const QByteArray& from, const QByteArray& to, const struct stat& st)
    {
        const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0)
            return failure("read", from);
        // O_EXCL refuses a name that already exists instead of overwriting it.
        const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0) {
            const int e = errno;
            ::close(in);
            errno = e;
            return failure("create", to);
        }
        std::optional<QString> error = copyData(in, out, from, to, st.st_size);
        if (!error && ::fchmod(out, st.st_mode & 07777) != 0)
            error = failure("set the permissions of", to);
        // Set after the data, since writing changes the modification time. A failure to set times
        // does not fail the copy.
        if (!error) {
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ::futimens(out, times);
        }
        // Some file systems report a failed write only at close; an earlier error keeps
        // precedence.
        if (::close(out) != 0 && !error)
            error = failure("write", to);
        ::close(in);
        return error;
    }

    // Only the parts of the file that hold data are copied; the holes of a sparse file stay
    // holes, and the kernel moves the bytes without them passing through here.
    std::optional<QString> copyData(int in, int out, const QByteArray& from, const QByteArray& to, off_t size)
    {
        // With 10 MiB of which only 4 to 6 hold data, the first round copies those 2 MiB and moves
        // pos to 6; the next finds no more data and leaves the loop.
        off_t pos = 0;
        while (pos < size) {
            off_t data = ::lseek(in, pos, SEEK_DATA);
            if (data < 0) {
                if (errno == ENXIO)
                    break;  // only a hole remains
                data = pos;  // the file system cannot tell: copy everything
            }
            off_t hole = ::lseek(in, data, SEEK_HOLE);
            if (hole < 0)
                hole = size;
            // Equal offsets on both sides are what keep the holes in place.
            off_t inPos = data, outPos = data;
            while (inPos < hole) {
                if (m_cancelled && m_cancelled->load())
                    return QStringLiteral("The copy was stopped.");
                // At most 16 MiB at a time, so that cancelling and progress get a turn within a
                // large file.
                const size_t chunk = size_t(std::min<off_t>(hole - inPos, 16 << 20));
                ssize_t n = ::copy_file_range(in, &inPos, out, &outPos, chunk, 0);
                // The kernel cannot do this copy itself, for instance across file systems, so this
                // chunk goes through a buffer. Both ways advance the two positions and may move
                // less than asked; the loop carries on from there.
                if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
                    n = copyByReadWrite(in, out, inPos, outPos, chunk);
                if (n < 0)
                    return failure(errno == ENOSPC ? "write (the disk is full)" : "copy", errno == ENOSPC ? to : from);
                if (n == 0)
                    break;  // the file shrank while it was copied
                addProgress(quint64(n));
            }
            pos = hole;
        }
        // Gives the target its full length when the file ends in a hole, which no write has
        // reached.
        if (::ftruncate(out, size) != 0)
            return failure("write", to);
        return std::nullopt;
    }

    // Moves at most 1 MiB and returns like read: the count, 0 at the end, or -1 with errno set.
    // The positions advance only after the whole piece is written.
    static ssize_t copyByReadWrite(int in, int out, off_t& inPos, off_t& outPos, size_t chunk)
    {
        static thread_local std::vector<char> buffer(1 << 20);
        const size_t want = std::min(chunk, buffer.size());
        const ssize_t r = ::pread(in, buffer.data(), want, inPos);
        if (r <= 0)
            return r;
        ssize_t written = 0;
        while (written < r) {
            const ssize_t w = ::pwrite(out, buffer.data() + written, size_t(r - written), outPos + written);
            if (w < 0)
                return -1;
            written += w;
        }
        inPos += r;
        outPos += r;
        return r;
    }

    void addProgress(quint64 bytes)
    {
        m_done += bytes;
        // Reports the running total at steps of at least 4 MiB, so the last call can fall short of
        // the full size.
        if (m_progress && m_done - m_reported >= (4u << 20)) {
            m_reported = m_done;
            m_progress(m_done);
        }
    }

    static void setTimes(const QByteArray& path, const struct stat& st)
    {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, path.constData(), times, 0);
    }

    // Must be called while errno still holds the failed call's value.
    static QString failure(const char* what, const QByteArray& path)
    {
        return QStringLiteral("Could not %1 %2: %3.")
            .arg(QString::fromLatin1(what), QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
    }

    // Held by reference: the caller's function must outlive the copier.
    const std::function<void(quint64)>& m_progress;
    const std::atomic<bool>* m_cancelled;
    // The source folders from the top down to the one being read.
    std::vector<Identity> m_enclosing;
    quint64 m_done = 0;
    quint64 m_reported = 0;
};

}  // namespace

std::optional<QString> copyFolderTree(const QString& source, const QString& target,
                                      const std::function<void(quint64)>& progress, const std::atomic<bool>* cancelled)
{
    const QByteArray src = QFile::encodeName(source), dst = QFile::encodeName(target);
    struct stat st;
    if (::stat(src.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("The folder %1 is no longer there.").arg(source);
    TreeCopier copier(progress, cancelled);
    return copier.copyFolder(src, dst, st);
}
