/*
 * Fills a libisofs image with files and folders from disk and keeps the counts, sizes and source
 * records that go with it. ImageTree takes either a folder's contents or one item under its own
 * name, and has disctree::walk drive a Grafter, which turns each visited entry into a node below
 * the folder on top of its stack. The sets of excluded and of already counted files belong to
 * ImageTree and are shared by its Grafters, so a file that several items reach adds its bytes
 * once. Names already taken at the image's root are kept apart in numbered folders.
 */
#include "sessions/ImageTree.h"

#include "drives/BurnApi.h"
#include "sessions/DataImage.h"
#include "sessions/DiscTree.h"
#include "common/Failure.h"
#include "common/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// Messages queued by the library are preferred to the general text for the code. Reading them
// empties the queue, so they do not turn up in a later error.
std::string isoError(int code)
{
    const std::string queued = drainIsoMessages();
    return queued.empty() ? std::string(iso_error_to_msg(code)) : queued;
}

// Only 1 means found; a lookup that fails counts as absent, like a name that is not there.
bool rootHas(IsoImage* image, const std::string& name)
{
    IsoNode* node = nullptr;
    return iso_dir_get_node(iso_image_get_root(image), name.c_str(), &node) == 1;
}

// st: the file as the walk found it; the image takes as many bytes as libisofs found.
void noteSource(IsoNode* node, const std::string& source, const struct stat& st, ImageContents& contents)
{
    // The library allocates the path and the caller frees it. Without a path neither list grows,
    // which keeps sources and states in step: requireSourcesUnchanged pairs them by index.
    if (char* path = iso_tree_get_node_path(node)) {
        contents.sources.push_back({path, source});
        std::free(path);
        FileState state = fileStateOf(st);
        if (ISO_NODE_IS_FILE(node))
            state.bytes = static_cast<std::uint64_t>(iso_file_get_size(reinterpret_cast<IsoFile*>(node)));
        contents.states.push_back(state);
    }
}

// A folder made by us to hold an entry whose name was taken: readable by everyone, dated now.
IsoDir* newContainer(IsoImage* image, const std::string& name)
{
    IsoDir* dir = nullptr;
    const int r = iso_tree_add_new_dir(iso_image_get_root(image), name.c_str(), &dir);
    if (r < 0)
        throw Failure("cannot add the folder " + name + " to the image: " + isoError(r));
    // The new folder has no counterpart on disk to take its mode and time from.
    iso_node_set_permissions(reinterpret_cast<IsoNode*>(dir), S_IFDIR | 0555);
    iso_node_set_mtime(reinterpret_cast<IsoNode*>(dir), std::time(nullptr));
    return dir;
}

// Builds the image's nodes as the walk goes. At the top level, an entry whose name the
// root already holds goes into a numbered container instead.
class Grafter final : public disctree::Visitor {
public:
    // Keeps references to the sets and the contents, so they must outlive the Grafter. top is the
    // image folder that receives the entries of the walked folder, and it stays at the bottom of
    // the stack.
    Grafter(IsoImage* image, IsoDir* top, std::string shownRoot, const std::set<std::pair<dev_t, ino_t>>& excluded,
            std::set<std::pair<dev_t, ino_t>>& counted, ImageContents& contents, bool numberTakenNames)
        : m_image(image), m_shownRoot(std::move(shownRoot)), m_prefix(), m_excluded(excluded), m_counted(counted),
          m_contents(contents), m_numberTakenNames(numberTakenNames)
    {
        m_stack.push_back(top);
    }

    // Used only to shorten the paths in messages; the walk gets its folder separately.
    void setWalkedFolder(const std::string& folder) { m_prefix = folder; }

    void file(const disctree::Entry& e) override
    {
        // Found out now, while the image is being built, so that the message names the file and
        // the reason.
        if (::access(e.path.c_str(), R_OK) != 0)
            throw Failure("cannot read " + e.path + ": " + std::strerror(errno));
        IsoNode* node = nullptr;
        const int r = iso_tree_add_new_node(m_image, parentFor(e.name), e.name.c_str(), e.path.c_str(), &node);
        if (r < 0)
            throw Failure("cannot add " + e.path + " to the image: " + isoError(r));
        if (m_contents.keepsSources)
            noteSource(node, e.path, e.st, m_contents);
        // files counts every name, dataBytes each file once: two hard links to 100 bytes make 2
        // files and 100 bytes.
        ++m_contents.files;
        // libisofs writes one copy of a file that several names reach (links, hard links).
        if (m_counted.insert({e.st.st_dev, e.st.st_ino}).second)
            m_contents.dataBytes += static_cast<std::uint64_t>(e.st.st_size);
    }

    void enterFolder(const disctree::Entry& e) override
    {
        if (::access(e.path.c_str(), R_OK | X_OK) != 0)
            throw Failure("cannot read the folder " + e.path + ": " + std::strerror(errno));
        // Adds the folder's node alone; its entries come through the walk, so that the rules for
        // links, loops and exclusions apply to them.
        IsoNode* node = nullptr;
        const int r = iso_tree_add_new_node(m_image, parentFor(e.name), e.name.c_str(), e.path.c_str(), &node);
        if (r < 0)
            throw Failure("cannot add " + e.path + " to the image: " + isoError(r));
        ++m_contents.folders;
        // From here to leaveFolder, new nodes go below this folder.
        m_stack.push_back(reinterpret_cast<IsoDir*>(node));
    }

    void leaveFolder(const disctree::Entry&) override { m_stack.pop_back(); }

    // An entry left out by rule is only reported, whereas an unreadable one ends the build, since
    // the image would lack something the user expects on it.
    void skipped(const std::string& path, const std::string& why) override
    {
        say("Skipped " + shown(path) + ": " + why);
    }

    void unreadable(const std::string& path, int error) override
    {
        throw Failure("cannot read " + path + ": " + std::strerror(error));
    }

    bool excluded(dev_t dev, ino_t ino) const override { return m_excluded.count({dev, ino}) != 0; }

private:
    bool atTop() const { return m_stack.size() == 1; }

    // Top-level entries whose name is taken go into "name k"; the entry keeps its name.
    IsoDir* parentFor(const std::string& name)
    {
        // A fresh container holds just this entry, so its name cannot clash there. Below the top
        // level names come from one folder on disk and are distinct already.
        if (!atTop() || !m_numberTakenNames || !rootHas(m_image, name))
            return m_stack.back();
        return newContainer(m_image, freeRootName(m_image, name));
    }

    std::string shown(const std::string& path) const
    {
        // With the prefix /data/src and the shown root src, /data/src/a/b becomes src/a/b. The
        // separating slash is dropped too, unless the prefix is "/", which already ends in it.
        if (!m_prefix.empty() && path.size() > m_prefix.size() && path.compare(0, m_prefix.size(), m_prefix) == 0) {
            const std::string rest = path.substr(m_prefix.size() + (m_prefix.back() == '/' ? 0 : 1));
            return m_shownRoot.empty() ? rest : m_shownRoot + "/" + rest;
        }
        return path;
    }

    IsoImage* m_image;
    std::string m_shownRoot;
    std::string m_prefix;
    const std::set<std::pair<dev_t, ino_t>>& m_excluded;
    std::set<std::pair<dev_t, ino_t>>& m_counted;
    ImageContents& m_contents;
    bool m_numberTakenNames;
    std::vector<IsoDir*> m_stack;
};

// Gives a path without a trailing slash, which joining names and cutting the prefix rely on:
// /data/img/ becomes /data/img. The size test leaves "/" as it is. Links are not resolved.
std::string absoluteOf(const fs::path& folder)
{
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    if (ec)
        p = folder;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

void requireFolder(const std::string& folder, const fs::path& given)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        throw Failure("the folder " + given.string() + " does not exist");
    if (!S_ISDIR(st.st_mode))
        throw Failure(given.string() + " is not a folder");
    // Listing the names needs read permission, and reaching the entries needs search permission.
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        throw Failure("cannot read the folder " + given.string() + ": " + std::strerror(errno));
}

// Goes down into each subfolder and compares file sizes only. An image without files gives 0, as
// does a folder whose children cannot be had.
std::uint64_t largestBelow(IsoDir* dir)
{
    std::uint64_t largest = 0;
    IsoDirIter* iter = nullptr;
    if (iso_dir_get_children(dir, &iter) != 1)
        return 0;
    IsoNode* node = nullptr;
    while (iso_dir_iter_next(iter, &node) == 1) {
        if (ISO_NODE_IS_FILE(node))
            largest = std::max<std::uint64_t>(
                largest, static_cast<std::uint64_t>(iso_file_get_size(reinterpret_cast<IsoFile*>(node))));
        else if (ISO_NODE_IS_DIR(node))
            largest = std::max(largest, largestBelow(reinterpret_cast<IsoDir*>(node)));
    }
    iso_dir_iter_free(iter);
    return largest;
}

}  // namespace

ImageTree::ImageTree(IsoImage* image, const std::vector<fs::path>& exclude) : m_image(image)
{
    // Kept by device and inode, so the same file is recognised under another name or through a
    // link. A path that does not exist now has no inode and is passed over: the files must be
    // there before the tree is made.
    for (const fs::path& p : exclude) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0)
            m_excluded.insert({st.st_dev, st.st_ino});
    }
}

void ImageTree::addContentsAtRoot(const fs::path& folder)
{
    const std::string path = absoluteOf(folder);
    requireFolder(path, folder);
    // Numbering is on because earlier additions may have filled the root already.
    Grafter g(m_image, iso_image_get_root(m_image), std::string(), m_excluded, m_counted, m_contents, true);
    g.setWalkedFolder(path);
    disctree::walk(path, g);
}

// Returns the place of the item in the image, relative to the root.
std::string ImageTree::addUnderOwnName(const fs::path& item)
{
    const std::string path = absoluteOf(item);
    struct stat st {};
    const bool isFile = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (isFile) {
        // A single file does not pass through the walk, so what Grafter checks for files is done
        // here. An excluded file is an error and not left out silently, as the user named it.
        if (::access(path.c_str(), R_OK) != 0)
            throw Failure("cannot read the file " + item.string() + ": " + std::strerror(errno));
        // What the drive itself writes would be read while it is being written.
        if (m_excluded.count({st.st_dev, st.st_ino}) != 0)
            throw Failure(item.string() + " is what the drive writes; it cannot go onto its own disc");
    } else {
        requireFolder(path, item);
    }
    // A taken name: the entry goes into "Name 1" under its own name, a file as a folder, so
    // the file's own name stays whole on the disc (notes.txt, notes.txt 1/notes.txt).
    const std::string name = ownNameOf(path);
    IsoDir* parent = iso_image_get_root(m_image);
    std::string where = name;
    if (rootHas(m_image, name)) {
        const std::string container = freeRootName(m_image, name);
        parent = newContainer(m_image, container);
        where = container + "/" + name;
    }
    IsoNode* node = nullptr;
    // For a folder this makes an empty node, which the walk below fills.
    const int r = iso_tree_add_new_node(m_image, parent, name.c_str(), path.c_str(), &node);
    if (r < 0)
        throw Failure("cannot add " + path + " to the image: " + isoError(r));
    if (isFile) {
        noteSource(node, path, st, m_contents);
        ++m_contents.files;
        if (m_counted.insert({st.st_dev, st.st_ino}).second)
            m_contents.dataBytes += static_cast<std::uint64_t>(st.st_size);
        return where;
    }
    // The walk does not report the folder it starts from, so it is counted here.
    ++m_contents.folders;
    // Numbering is off: the folder is new and its names are distinct. With it on, each name would
    // be looked up in the image's root and an entry could land there by mistake.
    Grafter g(m_image, reinterpret_cast<IsoDir*>(node), name, m_excluded, m_counted, m_contents, false);
    g.setWalkedFolder(path);
    disctree::walk(path, g);
    return where;
}

void requireSourcesUnchanged(const ImageContents& contents)
{
    // Stops at the shorter of the two lists.
    for (std::size_t i = 0; i < contents.sources.size() && i < contents.states.size(); ++i)
        requireUnchanged(contents.sources[i].sourcePath, contents.states[i]);
}

// Takes the name of the real folder or file, so "." gives the current folder's name and a link
// gives that of its target. If the path cannot be resolved, its cleaned-up text is used.
std::string ownNameOf(const fs::path& folder)
{
    std::error_code ec;
    const fs::path canonical = fs::canonical(folder, ec);
    fs::path named = ec ? folder.lexically_normal() : canonical;
    // A path ending in a slash has an empty last component: photos/ goes back to photos. For "/"
    // even the parent has none, and the name becomes "root".
    if (!named.has_filename())
        named = named.parent_path();
    const std::string name = named.filename().string();
    return name.empty() || name == "/" ? std::string("root") : name;
}

std::uint64_t largestFileInImage(IsoImage* image) { return largestBelow(iso_image_get_root(image)); }

// The name itself if free, else the first free number: with a and a 1 taken, the result is "a 2".
// Nothing is reserved, so the caller must add the node before asking again.
std::string freeRootName(IsoImage* image, const std::string& name)
{
    if (!rootHas(image, name))
        return name;
    for (long k = 1;; ++k) {
        std::string candidate = name + " " + std::to_string(k);
        if (!rootHas(image, candidate))
            return candidate;
    }
}

}  // namespace tarnovix::platform
