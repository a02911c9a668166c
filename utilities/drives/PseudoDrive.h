#pragma once
// libburn's stdio pseudo-drive on a file of a virtual drive's folder, which we open first:
// without following a link, and only when it is a plain file with no other name, so that
// nothing outside the folder can be written through a link planted in it. libburn is given
// the open file ("stdio:/dev/fd/N", which it duplicates), never the path, so a file put in
// its place after the check is not written either.

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace burn {
struct burn_drive;
struct burn_drive_info;
}  // namespace burn

namespace tarnovix::platform {

// What a directory entry is, for a message: "a symbolic link", "a folder", "a FIFO", "a
// socket", "a character device", "a block device", "not a file"; empty for a plain file.
std::string fileTypeName(const struct stat& st);

// What is at path when it is not a plain file ("a folder", "a symbolic link", "a FIFO" ...);
// empty for a plain file and for nothing at all.
std::string notAPlainFile(const std::filesystem::path& path);

class PlainFile {
public:
    // flags: O_RDONLY, O_WRONLY or O_RDWR. Throws Failure saying what is there instead.
    PlainFile(const std::filesystem::path& path, int flags);
    // The same file once more with other flags; throws Failure if its path now names another.
    PlainFile(const PlainFile& sameFile, int flags);
    ~PlainFile();
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    int fd() const { return m_fd; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// The access the file was opened with decides what libburn sees: read-write is a random
// access drive (libburn's role 2), read-only one it only reads (role 4), write-only one it
// blanks by truncating the file (role 5).
class PseudoDrive {
public:
    // Data sessions need libisoburn's view of the drive (the last session's tree, sessions
    // emulated on a file); blanking and raw writes need libburn's alone.
    enum class Through { Libburn, Isoburn };
    explicit PseudoDrive(const PlainFile& file, Through through = Through::Libburn);
    // A file we made ourselves and hold open (a new image): shown is its path, for messages.
    PseudoDrive(int fd, const std::filesystem::path& shown, Through through = Through::Libburn);
    ~PseudoDrive();
    PseudoDrive(const PseudoDrive&) = delete;
    PseudoDrive& operator=(const PseudoDrive&) = delete;

    burn::burn_drive* drive() const;

private:
    burn::burn_drive_info* m_infos = nullptr;
    Through m_through = Through::Libburn;
};

}  // namespace tarnovix::platform
