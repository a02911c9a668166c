#include "common/FileState.h"

#include "common/Failure.h"
#include "common/Text.h"

#include <cerrno>
#include <cstring>

namespace tarnovix::platform {

FileState fileStateOf(const struct stat& st)
{
    FileState s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.bytes = static_cast<std::uint64_t>(st.st_size);
    s.modified = st.st_mtim;
    return s;
}

void requireUnchanged(const std::string& path, const FileState& was)
{
    const std::string changed = path + " changed while it was written: ";
    struct stat st {};
    // Followed as the write followed it: a file reached through a link is what it leads to.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            throw Failure(changed + "it was removed");
        throw Failure(changed + "it cannot be looked at any more (" + std::strerror(errno) + ")");
    }
    if (st.st_dev != was.device || st.st_ino != was.inode)
        throw Failure(changed + "another file took its place");
    const std::uint64_t now = static_cast<std::uint64_t>(st.st_size);
    if (now != was.bytes) {
        std::string before = humanSize(was.bytes);
        std::string after = humanSize(now);
        // A few bytes more or less would read as the same rounded size.
        if (before == after) {
            before = std::to_string(was.bytes) + " bytes";
            after = std::to_string(now) + " bytes";
        }
        throw Failure(changed + "it was " + before + " and is now " + after);
    }
    if (st.st_mtim.tv_sec != was.modified.tv_sec || st.st_mtim.tv_nsec != was.modified.tv_nsec)
        throw Failure(changed + "its contents were modified");
}

}  // namespace tarnovix::platform
