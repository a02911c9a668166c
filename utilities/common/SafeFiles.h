#pragma once
// Writing inside a folder that others may write to as well (a virtual drive's folder) without
// being led elsewhere: temporary files are made fresh and exclusively, never through a link
// planted under their name; files are replaced by a rename, which replaces a link itself,
// never what it points to.

#include "common/Interrupt.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnovix::platform {

// A new, empty file at path, made by us alone: whatever was at path before (a stale file or
// a planted link) is removed first, and the file is created with O_EXCL | O_NOFOLLOW, so a
// link made in between makes this fail instead of being written through. It is removed
// unless committed, also when the program is ended by a signal.
class ExclusiveTemporary {
public:
    explicit ExclusiveTemporary(const std::filesystem::path& path);
    ~ExclusiveTemporary();
    ExclusiveTemporary(const ExclusiveTemporary&) = delete;
    ExclusiveTemporary& operator=(const ExclusiveTemporary&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    int fd() const { return m_fd; }
    // Closes the file (its write errors are reported) and renames it to target.
    void commit(const std::filesystem::path& target);

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_committed = false;
    interrupt::RegisteredTemporary m_registered;
};

// The new content of a small text file, written whole (and flushed) beside it first, so that
// a full disk is found out before anything is replaced. commit() renames it into place.
class PreparedTextFile {
public:
    PreparedTextFile(const std::filesystem::path& file, const std::string& text);
    void commit();

private:
    std::filesystem::path m_file;
    ExclusiveTemporary m_temp;
};

// Replaces a small text file (prepare and commit in one).
void replaceTextFile(const std::filesystem::path& file, const std::string& text);

// A small file that describes something (a folder drive's medium, tray or read offset, a
// CUE or CD-TEXT sheet, a checksum file), read so that it cannot hang or flood us: opened
// without blocking (a FIFO would wait for a writer), checked to be a plain file (not a device
// such as /dev/zero, a FIFO, a socket or a folder) and read up to maxBytes, the most such a file
// can hold. followLinks: a link at the path is read through (a file the user named), else it is
// refused (a file inside a folder that others may write to).
struct SmallFile {
    bool exists = false;  // false: nothing at the path
    std::string text;
};
// Throws Failure, one line naming `shown` and what is there instead.
SmallFile readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, const std::string& shown,
                        bool followLinks);

// Whether path, links followed, lies in folder (or is it).
bool liesWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

// An output named on a command line replaces only a plain file (as cp and mkisofs replace
// one, without asking): a device node, a FIFO, a socket, a folder or a link at that name is
// refused before anything is written. Throws Failure naming `shown` and what is there.
void requireReplaceableOutput(const std::filesystem::path& path, const std::string& shown);

// A file changed in place (a session appended to an image) that is put back as it was,
// length and first blocks, unless the change is committed.
class InPlaceChange {
public:
    InPlaceChange(int fd, std::size_t headBytes);
    ~InPlaceChange();
    InPlaceChange(const InPlaceChange&) = delete;
    InPlaceChange& operator=(const InPlaceChange&) = delete;
    void commit() { m_committed = true; }

private:
    int m_fd;
    off_t m_oldSize = 0;
    std::vector<char> m_head;
    bool m_committed = false;
};

}  // namespace tarnovix::platform
