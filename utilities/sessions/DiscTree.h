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
    std::string path;   // the path as reached from the walked folder (through links)
    std::string name;   // its last component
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

// What an item of a data disc carries. The image stores a file's contents once however many
// names reach it (hard links, links followed, a folder reached twice): the file system keeps
// one copy per device and inode. So each file is counted once, by its size; every folder
// entry is counted as often as the walk enters it, by the size its file system reports, since
// the disc holds a folder record each time.
struct CarriedFile {
    dev_t dev;
    ino_t ino;
    unsigned long long bytes;
};
struct Carried {
    std::vector<CarriedFile> files;      // each file once, in (device, inode) order
    unsigned long long folderBytes = 0;  // the folder entries below the item, every time entered
    unsigned long long bytes() const;    // all the above
};

// What a listed item carries: a file (a link by what it leads to) or a folder's entries below
// it, by the rule above. What cannot be read carries nothing.
Carried carriedBy(const std::string& item);

// What several items carry together on one disc: the files any of them reach, each once, and
// all their folder entries.
unsigned long long carriedTogether(const std::vector<const Carried*>& items);

// What the rule puts on the disc below folder, as carriedBy(folder).bytes(): the folder's own
// entry is not counted. Entries that cannot be read count 0.
unsigned long long folderSize(const std::string& folder);

}  // namespace tarnovix::disctree
