/*
 * Walks a folder depth first, hands what it finds to a Visitor, and adds up the bytes that files
 * and folders take on a disc. walk checks the start folder and puts it on the ancestor stack;
 * Walker then lists one folder at a time and sorts its entries into files, folders, skipped and
 * unreadable ones. The size functions run the same walk with a visitor that only collects, then
 * sort the files by device and inode so that one reached by several names counts once.
 */
#include "sessions/DiscTree.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tarnovix::disctree {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// Empty when the path cannot be resolved. realpath allocates its result with malloc, hence the
// copy and the free.
std::string realPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// Adds no second slash after the root: "/" and "etc" give "/etc", while "/a" and "b" give "/a/b".
std::string joined(const std::string& folder, const std::string& name)
{
    return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + name;
}

class Walker {
public:
    explicit Walker(Visitor& v) : m_visitor(v) {}

    void walkFolder(const std::string& folder)
    {
        std::vector<std::string> names;
        if (!listFolder(folder, names))
            return;
        std::string realFolder;  // the folder's own real path, once a link needs it
        for (const std::string& name : names) {
            Entry e;
            e.path = joined(folder, name);
            e.name = name;
            struct stat own {};
            // lstat sees the link itself, which viaLink needs; the stat further down sees what the
            // link leads to.
            if (::lstat(e.path.c_str(), &own) != 0) {
                // Gone since the listing: nothing to put on the disc.
                if (errno != ENOENT)
                    m_visitor.unreadable(e.path, errno);
                continue;
            }
            e.viaLink = S_ISLNK(own.st_mode);
            if (!e.viaLink) {
                e.st = own;
            } else if (::stat(e.path.c_str(), &e.st) != 0) {
                m_visitor.skipped(e.path, errno == ELOOP ? "the symbolic link leads into a loop of links"
                                                         : "the symbolic link leads nowhere");
                continue;
            }
            // Judged by what a link leads to, so a link to an excluded file is left out as well.
            // No visitor method is told of it.
            if (m_visitor.excluded(e.st.st_dev, e.st.st_ino))
                continue;

            if (S_ISREG(e.st.st_mode)) {
                m_visitor.file(e);
            } else if (S_ISDIR(e.st.st_mode)) {
                // ancestors holds the folders on the way down from the start. Entering one of them
                // again would never end. A folder reached twice side by side is not among them and
                // is walked twice.
                const FileId id{e.st.st_dev, e.st.st_ino};
                bool loop = false;
                for (const FileId& a : ancestors)
                    loop = loop || a == id;
                if (loop) {
                    m_visitor.skipped(e.path, "it leads back to a folder that encloses it (a loop)");
                    continue;
                }
                if (e.viaLink) {
                    const std::string target = realPath(e.path);
                    // The root needs its own test, since the prefix built from it below would be
                    // "//", which matches no real path.
                    if (target == "/") {
                        m_visitor.skipped(e.path, "the symbolic link leads to the root of the file system");
                        continue;
                    }
                    if (realFolder.empty())
                        realFolder = realPath(folder);
                    // Folders above the start are not among the ancestors, so they are found by
                    // path. Walking /home/a/b, a link to /home/a is caught because /home/a/b
                    // begins with "/home/a/". The added slash keeps /home/ab from matching
                    // /home/a.
                    if (!target.empty() && !realFolder.empty() &&
                        (realFolder == target || realFolder.rfind(target + "/", 0) == 0)) {
                        m_visitor.skipped(e.path, "the symbolic link leads to a folder that encloses it (a loop)");
                        continue;
                    }
                }
                m_visitor.enterFolder(e);
                // On the stack only while its own entries are walked; siblings that come later
                // must not see it as an ancestor.
                ancestors.push_back(id);
                walkFolder(e.path);
                ancestors.pop_back();
                m_visitor.leaveFolder(e);
            } else {
                // FIFOs, sockets and devices: a stat never opens them, and nothing here does.
                m_visitor.skipped(e.path, "it is not a file or a folder");
            }
        }
    }

    std::vector<FileId> ancestors;

private:
    // The names are read whole and the folder closed before anything below it is walked, so
    // a deep tree does not hold one open folder per level.
    bool listFolder(const std::string& folder, std::vector<std::string>& names)
    {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) {
            m_visitor.unreadable(folder, errno);
            return false;
        }
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared before each call.
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const char* n = entry->d_name;
            if (!(n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))))
                names.emplace_back(n);
            errno = 0;
        }
        // Saved before closedir, which may change errno.
        const int readError = errno;
        ::closedir(dir);
        if (readError) {
            m_visitor.unreadable(folder, readError);
            return false;
        }
        return true;
    }

    Visitor& m_visitor;
};

// before and same compare the same pair of fields: std::unique drops only neighbours, so equal
// files must be sorted next to each other.
bool before(const CarriedFile& a, const CarriedFile& b) { return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino; }
bool same(const CarriedFile& a, const CarriedFile& b) { return a.dev == b.dev && a.ino == b.ino; }

// Sorts the files and keeps one of each.
void keepEachOnce(std::vector<CarriedFile>& files)
{
    std::sort(files.begin(), files.end(), before);
    files.erase(std::unique(files.begin(), files.end(), same), files.end());
}

unsigned long long sumOf(const std::vector<CarriedFile>& files)
{
    unsigned long long sum = 0;
    for (const CarriedFile& f : files)
        sum += f.bytes;
    return sum;
}

CarriedFile carriedFile(const struct stat& st)
{
    return {st.st_dev, st.st_ino, static_cast<unsigned long long>(st.st_size)};
}

class CarriedVisitor final : public Visitor {
public:
    Carried carried;
    void file(const Entry& e) override { carried.files.push_back(carriedFile(e.st)); }
    void enterFolder(const Entry& e) override { carried.folderBytes += static_cast<unsigned long long>(e.st.st_size); }
    void leaveFolder(const Entry&) override {}
    void skipped(const std::string&, const std::string&) override {}
    void unreadable(const std::string&, int) override {}
};

}  // namespace

bool walk(const std::string& folder, Visitor& visitor)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        visitor.unreadable(folder, errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        // The stat succeeded and left no error to report, so the code is supplied here.
        visitor.unreadable(folder, ENOTDIR);
        return false;
    }
    Walker w(visitor);
    // The walk reports no entry for the start folder, so it is put on the stack here; otherwise a
    // link back to it would not be found among the ancestors.
    w.ancestors.push_back({st.st_dev, st.st_ino});
    w.walkFolder(folder);
    return true;
}

unsigned long long Carried::bytes() const { return sumOf(files) + folderBytes; }

Carried carriedBy(const std::string& item)
{
    struct stat st {};
    if (::stat(item.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        Carried one;
        one.files.push_back(carriedFile(st));
        return one;
    }
    // For an item that is missing or of another kind, walk only calls unreadable, which this
    // visitor ignores, and the result stays empty.
    CarriedVisitor v;
    walk(item, v);
    keepEachOnce(v.carried.files);
    return std::move(v.carried);
}

unsigned long long carriedTogether(const std::vector<const Carried*>& items)
{
    std::vector<CarriedFile> files;
    unsigned long long folderBytes = 0;
    for (const Carried* c : items) {
        files.insert(files.end(), c->files.begin(), c->files.end());
        folderBytes += c->folderBytes;
    }
    // Each list is already free of duplicates, but two items may share a file: two that both hold
    // the same 100-byte file add 100 bytes, not 200.
    keepEachOnce(files);
    return sumOf(files) + folderBytes;
}

unsigned long long folderSize(const std::string& folder)
{
    struct stat st {};
    // A regular file gives 0 here, whereas carriedBy would count its contents.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    return carriedBy(folder).bytes();
}

}  // namespace tarnovix::disctree
