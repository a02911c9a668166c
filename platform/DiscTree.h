#pragma once
// What of a folder on disk goes onto a disc. One rule, used by the image builder, the image
// of a folder and the folder sizes the application shows, so that what the user is told is
// what the disc holds:
// - links are followed: the disc carries what the user sees;
// - a link to the root of the file system, to a folder that encloses the link, or into a
//   loop (links that lead to each other, or to a folder already on the way down) is
//   skipped, since following it would never end or would take in the whole system;
// - a link that leads nowhere is skipped;
// - FIFOs, sockets and device nodes are skipped and never opened.
// Plain C++ over POSIX; no library of ours or of the burning libraries is needed here.

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnovix::disctree {

struct Entry {
    std::string path;  // the path as reached from the walked folder (through links)
    std::string name;  // its last component
    struct stat st {};  // of what the entry leads to (links followed)
    bool viaLink = false;
};

class Visitor {
public:
    virtual ~Visitor() = default;
    // A regular file that goes on the disc.
    virtual void file(const Entry& entry) = 0;
    // A folder that goes on the disc: its entries follow, then leaveFolder.
    virtual void enterFolder(const Entry& entry) = 0;
    virtual void leaveFolder(const Entry& entry) = 0;
    // An entry the rule leaves out, with the reason in words ("the symbolic link leads to
    // the root of the file system").
    virtual void skipped(const std::string& path, const std::string& why) = 0;
    // A folder that cannot be listed, or an entry whose attributes cannot be read. The
    // folder's entries are then not walked; the visitor decides whether that is fatal.
    virtual void unreadable(const std::string& path, int error) = 0;
    // Entries never taken (files the program itself is writing), by device and inode.
    virtual bool excluded(dev_t, ino_t) const { return false; }
};

// Walks everything below folder (not folder itself) in the order of the folder listing,
// folders before their own entries. The folder itself is followed when it is a link.
// Returns false when folder cannot be read as a folder (reported through unreadable).
bool walk(const std::string& folder, Visitor& visitor);

// The sum of the sizes of every entry the rule puts on the disc below folder: files and
// folders alike, links counted by what they lead to. Entries that cannot be read count 0.
unsigned long long folderSize(const std::string& folder);

}  // namespace tarnovix::disctree
