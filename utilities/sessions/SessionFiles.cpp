/*
 * Loads one session's ISO tree from the drive and finds the files that lie in a range of blocks.
 * sessionFiles walks the image from its root with collect, which gets each file's sections from
 * extentsOf; paths and extents are copied out, so filesWithin needs neither drive nor image.
 */
#include "sessions/SessionFiles.h"

#include "drives/BurnApi.h"
#include "sessions/DataImage.h"
#include "drives/LibBurn.h"
#include "drives/Media.h"

#include <cstdlib>

namespace tarnovix::platform {

namespace {

std::vector<FileExtent> extentsOf(IsoFile* file)
{
    int count = 0;
    iso_file_section* sections = nullptr;
    std::vector<FileExtent> extents;
    // A result of 1 means the file comes from a loaded image; any other leaves the list empty. The
    // array is ours to free.
    if (iso_file_get_old_image_sections(file, &count, &sections, 0) != 1)
        return extents;
    for (int i = 0; i < count; ++i)
        if (sections[i].size > 0)
            extents.push_back({sections[i].block, sections[i].size});
    std::free(sections);
    return extents;
}

void collect(IsoDir* dir, std::vector<SessionFile>& into)
{
    IsoDirIter* it = nullptr;
    // A folder that cannot be listed is left out silently, so the list may be partial.
    if (iso_dir_get_children(dir, &it) < 0)
        return;
    IsoNode* node = nullptr;
    while (iso_dir_iter_next(it, &node) == 1) {
        if (iso_node_get_type(node) == LIBISO_DIR) {
            collect(reinterpret_cast<IsoDir*>(node), into);
            continue;
        }
        if (iso_node_get_type(node) != LIBISO_FILE)
            continue;
        std::vector<FileExtent> extents = extentsOf(reinterpret_cast<IsoFile*>(node));
        if (extents.empty())
            continue;
        if (char* text = iso_tree_get_node_path(node)) {
            into.push_back({text, std::move(extents)});
            std::free(text);
        }
    }
    iso_dir_iter_free(it);
}

}  // namespace

std::vector<SessionFile> sessionFiles(burn::burn_drive* drive, std::uint64_t sessionStart)
{
    initIsoLibrary();
    std::vector<SessionFile> files;
    isoburn_read_opts* opts = nullptr;
    if (isoburn_ropt_new(&opts, 0) <= 0)
        return files;
    // The names Rock Ridge gives, as the burn put them there.
    isoburn_ropt_set_extensions(opts, isoburn_ropt_noiso1999 | isoburn_ropt_noaaip | isoburn_ropt_noacl |
                                          isoburn_ropt_noea | isoburn_ropt_nomd5);
    std::string start = std::to_string(sessionStart);
    IsoImage* image = nullptr;
    // Mode 3 takes the string as a block address, so the session starting there is loaded and not
    // simply the newest.
    if (isoburn_set_msc1(drive, 3, start.data(), 0) > 0 && isoburn_read_image(drive, opts, &image) > 0 && image)
        collect(iso_image_get_root(image), files);
    if (image)
        iso_image_unref(image);
    isoburn_ropt_destroy(&opts, 0);
    drainIsoMessages();
    takeLibburnMessages();
    return files;
}

std::vector<std::string> filesWithin(const std::vector<SessionFile>& files, std::uint64_t first, std::uint64_t last)
{
    std::vector<std::string> paths;
    for (const SessionFile& f : files) {
        for (const FileExtent& e : f.extents) {
            // One past the last block, a part block counted whole: with 2048-byte blocks, 2049
            // bytes at block 100 give 102, which meets a range from 101 but not one from 102.
            const std::uint64_t end = e.block + (e.bytes + kBlockBytes - 1) / kBlockBytes;
            if (e.block <= last && end > first) {
                paths.push_back(f.path);
                break;
            }
        }
    }
    return paths;
}

}  // namespace tarnovix::platform
