#include "DataImage.h"

#include "BurnApi.h"
#include "Failure.h"
#include "Output.h"
#include "Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

constexpr std::uint64_t kFourGiB = 4ull << 30;
// Ring buffer between the generator thread and the consumer: large enough that neither
// waits on the other for long, small enough to stay out of the way.
constexpr std::size_t kFifoBlocks = 16384;  // 32 MiB

using FileId = std::pair<dev_t, ino_t>;

bool isSymlink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string realPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::string isoError(int code)
{
    const std::string queued = drainIsoMessages();
    return queued.empty() ? std::string(iso_error_to_msg(code)) : queued;
}

}  // namespace

void initIsoLibrary()
{
    static bool done = false;
    if (done)
        return;
    // Names go into the image as the bytes on disk; the C locale of a desktop launcher or a
    // test must not turn them into question marks, so the local charset is fixed to UTF-8.
    if (iso_init_with_flag(1) < 0)
        throw Failure("cannot start libisofs");
    iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
    iso_set_msgs_severities(const_cast<char*>("WARNING"), const_cast<char*>("NEVER"),
                            const_cast<char*>("libisofs: "));
    // A file that cannot be read while the image is written must fail the job, not leave
    // a file of zeros on the disc.
    iso_set_abort_severity(const_cast<char*>("SORRY"));
    done = true;
}

std::string drainIsoMessages()
{
    static std::set<std::string> printed;
    std::string lastError;
    int code = 0;
    int imageId = 0;
    char text[ISO_MSGS_MESSAGE_LEN];
    char severity[80];
    while (iso_obtain_msgs(const_cast<char*>("ALL"), &code, &imageId, text, severity) == 1) {
        const std::string sev(severity);
        if (sev == "WARNING" || sev == "HINT" || sev == "NOTE") {
            if (printed.insert(text).second && printed.size() <= 20)
                say(std::string("Note: ") + text);
        } else if (sev != "UPDATE" && sev != "DEBUG" && sev != "ALL") {
            lastError = text;
        }
    }
    return lastError;
}

struct DataImage::Impl {
    fs::path root;
    ImageOptions options;
    std::set<FileId> excluded;
    std::vector<FileId> ancestors;  // folders on the way down, to see loops
    IsoImage* image = nullptr;
    burn::burn_source* source = nullptr;
    std::string volumeId;
    ImageContents contents;
    std::uint64_t size = 0;
    bool cancelled = false;

    ~Impl()
    {
        if (source) {
            if (!cancelled && source->cancel)
                source->cancel(source);
            burn::burn_source_free(source);
        }
        if (image)
            iso_image_unref(image);
    }

    std::string shown(const std::string& path) const
    {
        const std::string base = root.string();
        if (path.size() > base.size() && path.compare(0, base.size(), base) == 0)
            return path.substr(base.size() + (base.back() == '/' ? 0 : 1));
        return path;
    }

    void addFolder(IsoDir* parent, const std::string& path);
};

void DataImage::Impl::addFolder(IsoDir* parent, const std::string& path)
{
    DIR* dir = opendir(path.c_str());
    if (!dir)
        throw Failure("cannot read the folder " + path + ": " + std::strerror(errno));
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    const int readError = errno;
    closedir(dir);
    if (readError)
        throw Failure("cannot read the folder " + path + ": " + std::strerror(readError));

    std::string realFolder;  // the folder's own real path, once a link needs it
    for (const std::string& name : names) {
        const std::string full = path + (path.back() == '/' ? "" : "/") + name;
        struct stat st {};
        if (stat(full.c_str(), &st) != 0) {
            struct stat link {};
            if (lstat(full.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
                say("Skipped " + shown(full) + ": the symbolic link leads nowhere (" +
                    std::strerror(errno) + ")");
                continue;
            }
            throw Failure("cannot read " + full + ": " + std::strerror(errno));
        }
        const FileId id{st.st_dev, st.st_ino};
        if (excluded.count(id))
            continue;
        if (S_ISDIR(st.st_mode)) {
            // A link to a folder that physically encloses the link would repeat the tree
            // for ever; so would any folder already on the way down (links that lead to
            // each other's parents).
            bool loop = false;
            for (const FileId& a : ancestors)
                loop = loop || a == id;
            if (!loop && isSymlink(full)) {
                if (realFolder.empty())
                    realFolder = realPath(path);
                const std::string target = realPath(full);
                loop = !target.empty() && (realFolder == target || target == "/" ||
                                           realFolder.rfind(target + "/", 0) == 0);
            }
            if (loop) {
                say("Skipped " + shown(full) +
                    ": the symbolic link leads to a folder that encloses it (a loop)");
                continue;
            }
            if (access(full.c_str(), R_OK | X_OK) != 0)
                throw Failure("cannot read the folder " + full + ": " + std::strerror(errno));
            IsoNode* node = nullptr;
            const int r = iso_tree_add_new_node(image, parent, name.c_str(), full.c_str(), &node);
            if (r < 0)
                throw Failure("cannot add " + full + " to the image: " + isoError(r));
            ++contents.folders;
            ancestors.push_back(id);
            addFolder(reinterpret_cast<IsoDir*>(node), full);
            ancestors.pop_back();
        } else if (S_ISREG(st.st_mode)) {
            if (access(full.c_str(), R_OK) != 0)
                throw Failure("cannot read " + full + ": " + std::strerror(errno));
            const int r = iso_tree_add_new_node(image, parent, name.c_str(), full.c_str(), nullptr);
            if (r < 0)
                throw Failure("cannot add " + full + " to the image: " + isoError(r));
            ++contents.files;
            contents.dataBytes += static_cast<std::uint64_t>(st.st_size);
            if (static_cast<std::uint64_t>(st.st_size) > contents.largestFile)
                contents.largestFile = static_cast<std::uint64_t>(st.st_size);
        } else {
            say("Skipped " + shown(full) + ": not a file or a folder");
        }
    }
}

DataImage::DataImage(const fs::path& folder, const ImageOptions& options) : d_(new Impl)
{
    initIsoLibrary();
    d_->options = options;
    std::error_code ec;
    d_->root = fs::absolute(folder, ec);
    if (ec)
        d_->root = folder;
    struct stat rootStat {};
    if (stat(d_->root.c_str(), &rootStat) != 0)
        throw Failure("the folder " + folder.string() + " does not exist");
    if (!S_ISDIR(rootStat.st_mode))
        throw Failure(folder.string() + " is not a folder");
    for (const fs::path& p : options.exclude) {
        struct stat st {};
        if (stat(p.c_str(), &st) == 0)
            d_->excluded.insert({st.st_dev, st.st_ino});
    }

    fs::path named = d_->root.lexically_normal();
    if (!named.has_filename())
        named = named.parent_path();
    // The canonical name, so that "." or a link to the folder still gives its real name.
    const fs::path canonical = fs::canonical(d_->root, ec);
    d_->volumeId = isoVolumeId((ec ? named : canonical).filename().string());

    int r = iso_image_new(d_->volumeId.c_str(), &d_->image);
    if (r < 0)
        throw Failure("cannot create the image: " + isoError(r));
    iso_tree_set_follow_symlinks(d_->image, 1);
    iso_image_set_application_id(d_->image, "TARNOVIX");
    iso_image_set_data_preparer_id(d_->image, "TARNOVIX");
    IsoDir* top = iso_image_get_root(d_->image);
    iso_node_set_mtime(reinterpret_cast<IsoNode*>(top), rootStat.st_mtime);

    d_->ancestors.push_back({rootStat.st_dev, rootStat.st_ino});
    d_->addFolder(top, d_->root.string());
    d_->ancestors.clear();

    IsoWriteOpts* opts = nullptr;
    r = iso_write_opts_new(&opts, 0);
    if (r < 0)
        throw Failure("cannot create the image: " + isoError(r));
    // Level 1 names for the oldest readers; level 3 only when a file needs several extents.
    iso_write_opts_set_iso_level(opts, d_->contents.largestFile >= kFourGiB ? 3 : 1);
    iso_write_opts_set_rockridge(opts, 1);
    iso_write_opts_set_joliet(opts, 1);
    // Joliet names stay at the standard 64 characters (libisofs keeps the extension, does
    // not count its dot, and numbers names apart that become equal), which every Joliet
    // reader takes; the 103 of "long" Joliet is no standard. Linux and macOS read the
    // whole name from Rock Ridge. UTF-16 keeps characters beyond the BMP, and deep trees
    // keep paths longer than 240 characters.
    iso_write_opts_set_joliet_utf16(opts, 1);
    iso_write_opts_set_joliet_longer_paths(opts, 1);
    iso_write_opts_set_output_charset(opts, "UTF-8");
    // A disc is for other people and machines: readable by everyone, owned by nobody in
    // particular, times kept.
    iso_write_opts_set_replace_mode(opts, 1, 1, 1, 1);
    iso_write_opts_set_fifo_size(opts, kFifoBlocks);
    iso_write_opts_set_appendable(opts, 0);
    iso_write_opts_set_ms_block(opts, options.startBlock);
    ::burn_source* generated = nullptr;
    r = iso_image_create_burn_source(d_->image, opts, &generated);
    iso_write_opts_free(opts);
    if (r < 0)
        throw Failure("cannot create the image: " + isoError(r));
    d_->source = toLibburn(generated);
    d_->size = static_cast<std::uint64_t>(d_->source->get_size(d_->source));
    drainIsoMessages();
}

DataImage::~DataImage() = default;

const std::string& DataImage::volumeId() const { return d_->volumeId; }
const ImageContents& DataImage::contents() const { return d_->contents; }
std::uint64_t DataImage::sizeBytes() const { return d_->size; }
burn::burn_source* DataImage::source() { return d_->source; }

std::size_t DataImage::read(unsigned char* buffer, std::size_t size)
{
    burn::burn_source* s = d_->source;
    const int n = s->read ? s->read(s, buffer, static_cast<int>(size))
                          : s->read_xt(s, buffer, static_cast<int>(size));
    if (n < 0) {
        const std::string why = drainIsoMessages();
        throw Failure("the image could not be made: " +
                      (why.empty() ? std::string("libisofs reported an error") : why));
    }
    return static_cast<std::size_t>(n);
}

void DataImage::cancel()
{
    if (d_->source && !d_->cancelled && d_->source->cancel) {
        d_->source->cancel(d_->source);
        d_->cancelled = true;
    }
}

void DataImage::checkGeneratorOutcome()
{
    std::size_t size = 0;
    std::size_t freeBytes = 0;
    const int state = iso_ring_buffer_get_status(toLibisofs(d_->source), &size, &freeBytes);
    const std::string why = drainIsoMessages();
    if (state == 3 || state == 7)
        throw Failure("the image could not be made: " +
                      (why.empty() ? std::string("libisofs reported an error") : why));
}

}  // namespace tarnovix::platform
