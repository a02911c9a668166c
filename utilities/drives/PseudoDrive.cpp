/*
 * Opens a file that must be plain and lends its descriptor to libburn as a stdio drive. PlainFile
 * opens first and then examines the open descriptor, so the check and the later use concern the
 * same file even if the path changes meanwhile. PseudoDrive puts the descriptor's number into the
 * address, grabs the drive through libburn or libisoburn and lets go of it the same way. It does
 * not close the descriptor it was given.
 */
#include "drives/PseudoDrive.h"

#include "common/Failure.h"
#include "drives/LibBurn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarnovix::platform {

namespace {

// An empty result means the file is accepted; other text completes refuse's sentence "path is
// ...".
std::string kindOf(const struct stat& st)
{
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    if (std::string type = fileTypeName(st); !type.empty())
        return type;
    // Written through one name, a file with several would change under the others too.
    if (st.st_nlink > 1)
        return "a file with other names (hard links)";
    return {};
}

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& what)
{
    throw Failure(path.string() + " is " + what + ", not a plain file; it was left as it is");
}

}  // namespace

std::string fileTypeName(const struct stat& st)
{
    // Only a stat filled by lstat can show a link, since stat follows it.
    if (S_ISLNK(st.st_mode))
        return "a symbolic link";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    if (S_ISCHR(st.st_mode))
        return "a character device";
    if (S_ISBLK(st.st_mode))
        return "a block device";
    return S_ISREG(st.st_mode) ? std::string() : std::string("not a file");
}

std::string notAPlainFile(const std::filesystem::path& path)
{
    struct stat st {};
    // lstat describes a link itself, not its target. A missing path counts as no obstacle, while
    // another error, such as a folder that may not be searched, is reported as unreadable.
    if (lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : "unreadable (" + std::string(std::strerror(errno)) + ")";
    return kindOf(st);
}

PlainFile::PlainFile(const std::filesystem::path& path, int flags) : m_path(path)
{
    // O_NONBLOCK: a FIFO would otherwise wait for a writer before we could look at it.
    m_fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        // Saved first, because the lstat in notAPlainFile can overwrite errno. A link fails the
        // open through O_NOFOLLOW and is then named as a link; a missing file gets the plain
        // "cannot open" message.
        const int err = errno;
        const std::string what = notAPlainFile(path);
        if (!what.empty())
            refuse(path, what);
        throw Failure("cannot open " + path.string() + ": " + std::strerror(err));
    }
    struct stat st {};
    if (fstat(m_fd, &st) != 0 || !kindOf(st).empty()) {
        const std::string what = kindOf(st);
        // The destructor does not run when this constructor throws, so the descriptor is closed
        // here.
        close(m_fd);
        m_fd = -1;
        refuse(path, what.empty() ? "unreadable" : what);
    }
    // Only the opening had to be non-blocking; the other status flags are kept.
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    m_device = st.st_dev;
    m_inode = st.st_ino;
}

PlainFile::PlainFile(const PlainFile& sameFile, int flags) : PlainFile(sameFile.m_path, flags)
{
    // An inode number is unique only within its device, so both are compared. The delegated
    // constructor has finished by now, so the throw runs the destructor, which closes the new
    // descriptor.
    if (m_device != sameFile.m_device || m_inode != sameFile.m_inode)
        throw Failure(m_path.string() + " was replaced by another file while in use; it was left as it is");
}

PlainFile::~PlainFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

PseudoDrive::PseudoDrive(const PlainFile& file, Through through) : PseudoDrive(file.fd(), file.path(), through) {}

PseudoDrive::PseudoDrive(int fd, const std::filesystem::path& shown, Through through) : m_through(through)
{
    ensureLibburn();
    // Lets libburn see a read-only or write-only descriptor as what it is. Only "/dev/fd/N"
    // addresses are judged by their access; a path given to libburn elsewhere is not.
    burn::burn_allow_drive_role_4(1);
    // Descriptor 7 gives "stdio:/dev/fd/7".
    std::string address = "stdio:/dev/fd/" + std::to_string(fd);
    const int grabbed = through == Through::Isoburn ? isoburn_drive_aquire(&m_infos, address.data(), 0)
                                                    : burn::burn_drive_scan_and_grab(&m_infos, address.data(), 0);
    if (grabbed != 1) {
        m_infos = nullptr;
        // Taking the messages also empties the queue, so they cannot turn up in a later failure.
        const std::string why = takeLibburnMessages();
        throw Failure("cannot use " + shown.string() +
                      " as a pseudo-drive: " + (why.empty() ? std::string("libburn could not grab it") : why));
    }
}

PseudoDrive::~PseudoDrive()
{
    if (!m_infos)
        return;
    // Released through the library that grabbed it, and before the info list that holds the drive
    // pointer is freed.
    if (m_through == Through::Isoburn)
        isoburn_drive_release(m_infos[0].drive, 0);
    else
        burn::burn_drive_release(m_infos[0].drive, 0);
    burn::burn_drive_info_free(m_infos);
}

// Borrowed: the pointer is good only while this object lives.
burn::burn_drive* PseudoDrive::drive() const { return m_infos[0].drive; }

}  // namespace tarnovix::platform
