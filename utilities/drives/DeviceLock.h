#pragma once
// One of our utilities at a time on a drive. A burn, an erase, a read or a tray move takes
// the drive's lock for as long as it uses the drive; a status of a drive whose lock another of
// our utilities holds answers that the drive is in use instead of sending it anything. The lock
// is an advisory flock(2) on the device node itself (or on the file of a stdio: pseudo-drive),
// so it needs no folder of its own, holds across users who may open the device, and goes with
// the process however it ends.

#include <string>

namespace tarnovix::platform {

class DeviceLock {
public:
    DeviceLock() = default;
    // Takes the lock of the device or file at path. A path that cannot be opened here takes
    // nothing: what the drive code does next says why it cannot be used. Throws Failure, naming
    // `who`, when another of our utilities holds it.
    DeviceLock(const std::string& path, const std::string& who);
    ~DeviceLock();
    DeviceLock(DeviceLock&& other) noexcept;
    DeviceLock& operator=(DeviceLock&& other) noexcept;
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    bool held() const { return m_fd >= 0; }

    // Whether another process holds the lock of path now; takes nothing and sends nothing to
    // the drive.
    static bool heldElsewhere(const std::string& path);

private:
    int m_fd = -1;
};

}  // namespace tarnovix::platform
