#include "drives/DeviceLock.h"

#include "common/Failure.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tarnovix::platform {

namespace {

// Opening an optical device without O_NONBLOCK makes the kernel wait for a disc and lock
// the tray; this opening only names the inode that carries the lock.
int openForLock(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); }

int lockOnce(int fd, int operation)
{
    int r = 0;
    do
        r = ::flock(fd, operation | LOCK_NB);
    while (r != 0 && errno == EINTR);
    return r;
}

}  // namespace

DeviceLock::DeviceLock(const std::string& path, const std::string& who)
{
    const int fd = openForLock(path);
    if (fd < 0)
        return;
    if (lockOnce(fd, LOCK_EX) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            throw Failure(who + " is in use: another drutil or hdiutil is working with it; try again when it is done");
        return;  // a file system without flock: nothing to coordinate with
    }
    m_fd = fd;
}

DeviceLock::~DeviceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DeviceLock::DeviceLock(DeviceLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DeviceLock& DeviceLock::operator=(DeviceLock&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool DeviceLock::heldElsewhere(const std::string& path)
{
    const int fd = openForLock(path);
    if (fd < 0)
        return false;
    const bool held = lockOnce(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace tarnovix::platform
