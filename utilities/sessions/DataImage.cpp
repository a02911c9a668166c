#include "sessions/DataImage.h"

#include "drives/BurnApi.h"
#include "common/Failure.h"
#include "sessions/ImageTree.h"
#include "drives/LibBurn.h"
#include "common/Output.h"
#include "common/Text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// Ring buffer between the generator thread and the consumer, which writes to a file as fast
// as the kernel takes it: it only has to bridge a slow read of a file. 4 MiB makes images as
// fast as 32 MiB did, and keeps 28 MiB less resident.
constexpr std::size_t kFifoBlocks = 2048;  // 4 MiB
constexpr std::uint64_t kFourGiB = 4ull << 30;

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
    ensureLibburn();  // libisoburn starts libisofs with the other two
    iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
    iso_set_msgs_severities(const_cast<char*>("WARNING"), const_cast<char*>("NEVER"), const_cast<char*>("libisofs: "));
    // A file that cannot be read while the image is written must fail the job, not leave
    // a file of zeros on the disc.
    iso_set_abort_severity(const_cast<char*>("SORRY"));
    done = true;
}

void waitForGenerator(IsoImage* image)
{
    // It ends soon once its fifo is closed; five seconds is plenty.
    for (int waits = 0; image && iso_image_generator_is_running(image) && waits < 500; ++waits)
        usleep(10000);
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
    IsoImage* image = nullptr;
    burn::burn_source* source = nullptr;
    std::string volumeId;
    ImageContents contents;
    std::uint64_t size = 0;

    ~Impl()
    {
        if (source) {
            if (source->cancel)
                source->cancel(source);
            waitForGenerator(image);
            burn::burn_source_free(source);
        }
        if (image)
            iso_image_unref(image);
    }
};

DataImage::DataImage(const fs::path& folder, const ImageOptions& options) : m_d(new Impl)
{
    initIsoLibrary();
    m_d->volumeId = isoVolumeId(ownNameOf(folder));
    int r = iso_image_new(m_d->volumeId.c_str(), &m_d->image);
    if (r < 0)
        throw Failure("cannot create the image: " + isoError(r));
    iso_tree_set_follow_symlinks(m_d->image, 1);
    iso_image_set_application_id(m_d->image, const_cast<char*>("TARNOVIX"));
    iso_image_set_data_preparer_id(m_d->image, const_cast<char*>("TARNOVIX"));
    struct stat rootStat {};
    if (stat(folder.c_str(), &rootStat) == 0)
        iso_node_set_mtime(reinterpret_cast<IsoNode*>(iso_image_get_root(m_d->image)), rootStat.st_mtime);
    ImageTree tree(m_d->image, options.exclude);
    tree.addContentsAtRoot(folder);
    m_d->contents = tree.contents();

    IsoWriteOpts* opts = nullptr;
    r = iso_write_opts_new(&opts, 0);
    if (r < 0)
        throw Failure("cannot create the image: " + isoError(r));
    // Level 1 names for the oldest readers; level 3 only when a file needs several extents.
    iso_write_opts_set_iso_level(opts, largestFileInImage(m_d->image) >= kFourGiB ? 3 : 1);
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
    iso_write_opts_set_ms_block(opts, 0);
    ::burn_source* generated = nullptr;
    r = iso_image_create_burn_source(m_d->image, opts, &generated);
    iso_write_opts_free(opts);
    if (r < 0)
        throw Failure("cannot create the image: " + isoError(r));
    m_d->source = toLibburn(generated);
    m_d->size = static_cast<std::uint64_t>(m_d->source->get_size(m_d->source));
    drainIsoMessages();
}

DataImage::~DataImage() = default;

const std::string& DataImage::volumeId() const { return m_d->volumeId; }
const ImageContents& DataImage::contents() const { return m_d->contents; }
std::uint64_t DataImage::sizeBytes() const { return m_d->size; }

std::size_t DataImage::read(unsigned char* buffer, std::size_t size)
{
    burn::burn_source* s = m_d->source;
    const int n = s->read ? s->read(s, buffer, static_cast<int>(size)) : s->read_xt(s, buffer, static_cast<int>(size));
    if (n < 0) {
        // A file that changed while it was read is what made libisofs give up, if one did.
        requireSourcesUnchanged(m_d->contents);
        const std::string why = drainIsoMessages();
        throw Failure("the image could not be made: " +
                      (why.empty() ? std::string("libisofs reported an error") : why));
    }
    return static_cast<std::size_t>(n);
}

void DataImage::checkGeneratorOutcome()
{
    // The image holds each file as it was when it was added, or the job fails: a file that
    // shrank was read as zeros at its old length, one that grew was cut.
    requireSourcesUnchanged(m_d->contents);
    std::size_t size = 0;
    std::size_t freeBytes = 0;
    const int state = iso_ring_buffer_get_status(toLibisofs(m_d->source), &size, &freeBytes);
    const std::string why = drainIsoMessages();
    if (state == 3 || state == 7 || !why.empty())
        throw Failure("the image could not be made: " +
                      (why.empty() ? std::string("libisofs reported an error") : why));
}

}  // namespace tarnovix::platform
