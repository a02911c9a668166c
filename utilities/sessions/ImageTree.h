#pragma once
// Puts folders and files from disk into the tree of an ISO image (libisofs), by the rule of
// DiscTree: either a folder's entries straight at the root (a folder burnt as the disc itself),
// or a folder or a single file under its own name at the root. A name the root already holds, from an earlier
// session of the disc or from a folder placed before, is never replaced: the new entry goes
// into a container of the next free name "Name 1", "Name 2", ... (Photos, Photos 1/Photos).

#include "verify/Checksums.h"
#include "common/FileState.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

struct Iso_Image;
struct Iso_Dir;

namespace tarnovix::platform {

struct ImageContents {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t dataBytes = 0;       // the files' contents, each file (device, inode) once, as the image stores them
    std::vector<SourcedFile> sources;  // each file added, and the file on disk it is read from
    std::vector<FileState> states;     // each of sources as it was when it was added, in order
    bool keepsSources = true;          // false: sources and states stay empty (a measurement)
};

// Once the image was made of them: throws Failure naming the first added file that is no
// longer as it was when it was added (FileState.h), whose bytes on the disc cannot be its own.
void requireSourcesUnchanged(const ImageContents& contents);

class ImageTree {
public:
    // The image stays the caller's; paths in exclude (and what they lead to) are never taken.
    ImageTree(Iso_Image* image, const std::vector<std::filesystem::path>& exclude);
    // A tree made only to be measured keeps no list of its files' sources and states.
    void keepNoSources() { m_contents.keepsSources = false; }

    void addContentsAtRoot(const std::filesystem::path& folder);
    // A folder, or a single file, under its own name at the root. Returns where it went on
    // the disc ("Photos", "Photos 1/Photos", "notes.txt", "notes.txt 1/notes.txt").
    std::string addUnderOwnName(const std::filesystem::path& item);

    // What was added by this object (not what earlier sessions hold).
    const ImageContents& contents() const { return m_contents; }

private:
    Iso_Image* m_image;
    std::set<std::pair<dev_t, ino_t>> m_excluded;
    std::set<std::pair<dev_t, ino_t>> m_counted;  // the files dataBytes counts already
    ImageContents m_contents;
};

// The name a folder goes under: its real last component ("." and links give the real name);
// the root of the file system, which has none, goes as "root".
std::string ownNameOf(const std::filesystem::path& folder);

// The largest file anywhere in the image's tree, earlier sessions' files included.
std::uint64_t largestFileInImage(Iso_Image* image);

// A free name at the root for an entry called name: name itself, or "name 1", "name 2", ...
std::string freeRootName(Iso_Image* image, const std::string& name);

}  // namespace tarnovix::platform
