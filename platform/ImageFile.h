#pragma once
// An image file is replaced only by a complete new one: the image is written to a hidden
// temporary file beside the target and renamed over it at the end.

#include "Interrupt.h"

#include <filesystem>
#include <memory>

namespace tarnovix::platform {

class DataImage;

// A temporary file that is removed unless commit() renamed it to its target, also when
// the process is ended by SIGINT, SIGTERM or SIGHUP.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    int fd() const { return fd_; }
    // Flushes, gives the file the usual permissions and renames it to the target.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
    std::unique_ptr<interrupt::RegisteredTemporary> registered_;
};

// Streams the image into fd from offset 0, leaving runs of zeros as holes (a sparse file
// of many gigabytes then costs no disk space in the image either). Prints progress.
void streamImageToFile(DataImage& image, int fd, const std::filesystem::path& shownName);

// hdiutil makehybrid: the ISO 9660/Joliet/Rock Ridge image of folder at target.
void makeHybridImage(const std::filesystem::path& target, const std::filesystem::path& folder);

}  // namespace tarnovix::platform
