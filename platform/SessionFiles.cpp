/*
 * Finds the file that owns a disc block by loading the session's ISO tree and walking it depth
 * first. fileHoldingBlock loads the image and copies the path while the image still lives, since
 * nodeHolding returns a node the tree owns; holds compares the block with the extents of one file.
 */
#include "SessionFiles.h"

#include "BurnApi.h"
#include "DataImage.h"
#include "LibBurn.h"
#include "Media.h"

#include <cstdlib>
#include <vector>

namespace tarnovix::platform {

namespace {

bool holds(IsoFile* file, std::uint64_t block)
{
    int count = 0;
    iso_file_section* sections = nullptr;
    if (iso_file_get_old_image_sections(file, &count, &sections, 0) != 1)
        return false;
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        const std::uint64_t first = sections[i].block;
        // Rounded up, so a partly filled last block counts: 5000 bytes in 2048-byte blocks take 3,
        // and an empty section takes none and holds nothing.
        const std::uint64_t blocks = (static_cast<std::uint64_t>(sections[i].size) + kBlockBytes - 1) / kBlockBytes;
        found = block >= first && block < first + blocks;
    }
    std::free(sections);
    return found;
}

IsoNode* nodeHolding(IsoDir* dir, std::uint64_t block)
{
    IsoDirIter* it = nullptr;
    if (iso_dir_get_children(dir, &it) < 0)
        return nullptr;
    IsoNode* found = nullptr;
    IsoNode* node = nullptr;
    // The walk ends at the first match, and a folder that cannot be listed counts as holding
    // nothing.
    while (!found && iso_dir_iter_next(it, &node) == 1) {
        if (iso_node_get_type(node) == LIBISO_FILE && holds(reinterpret_cast<IsoFile*>(node), block))
            found = node;
        else if (iso_node_get_type(node) == LIBISO_DIR)
            found = nodeHolding(reinterpret_cast<IsoDir*>(node), block);
    }
    iso_dir_iter_free(it);
    return found;
}

}  // namespace

std::optional<std::string> fileHoldingBlock(burn::burn_drive* drive, std::uint64_t sessionStart, std::uint64_t block)
{
    initIsoLibrary();
    isoburn_read_opts* opts = nullptr;
    if (isoburn_ropt_new(&opts, 0) <= 0)
        return std::nullopt;
    // The names Rock Ridge gives, as the burn put them there.
    isoburn_ropt_set_extensions(opts, isoburn_ropt_noiso1999 | isoburn_ropt_noaaip | isoburn_ropt_noacl |
                                          isoburn_ropt_noea);
    std::string start = std::to_string(sessionStart);
    IsoImage* image = nullptr;
    std::optional<std::string> path;
    // Each step runs only if the one before it succeeded; a failure leaves path empty and still
    // reaches the clean-up below.
    if (isoburn_set_msc1(drive, 3, start.data(), 0) > 0 && isoburn_read_image(drive, opts, &image) > 0 && image) {
        if (IsoNode* node = nodeHolding(iso_image_get_root(image), block)) {
            if (char* text = iso_tree_get_node_path(node)) {
                path = text;
                std::free(text);
            }
        }
    }
    if (image)
        iso_image_unref(image);
    isoburn_ropt_destroy(&opts, 0);
    drainIsoMessages();
    takeLibburnMessages();
    return path;
}

}  // namespace tarnovix::platform
