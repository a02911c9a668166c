#pragma once
// The ISO 9660 image of a folder (Joliet and Rock Ridge names), built with libisofs and
// streamed by its generator thread. Used alike by the image file writer, the virtual
// drives and the real drives: only the consumer of the stream differs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace burn {
struct burn_source;  // the stream, as libburn declares it; see BurnApi.h
}

namespace tarnovix::platform {

struct ImageOptions {
    // Block at which the image will sit on the medium: non-zero for a new session after
    // earlier ones, so that its addresses are right where it lands.
    std::uint32_t startBlock = 0;
    // Paths never taken into the image (the image being written, when it lies inside).
    std::vector<std::filesystem::path> exclude;
};

struct ImageContents {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t dataBytes = 0;
    std::uint64_t largestFile = 0;
};

class DataImage {
public:
    // Walks the folder (following symbolic links, skipping loops, with a note on standard
    // output for everything skipped) and starts the generator. Throws Failure.
    DataImage(const std::filesystem::path& folder, const ImageOptions& options);
    ~DataImage();
    DataImage(const DataImage&) = delete;
    DataImage& operator=(const DataImage&) = delete;

    const std::string& volumeId() const;
    const ImageContents& contents() const;
    std::uint64_t sizeBytes() const;

    // The stream; reads deliver whole buffers until the end. Owned by this object.
    burn::burn_source* source();
    // Reads up to `size` bytes (a multiple of 2048); returns 0 at the end. Throws Failure.
    std::size_t read(unsigned char* buffer, std::size_t size);
    // Ends the generator early (a refused or failed write).
    void cancel();
    // After the consumer is done: throws Failure when the generator reported an error.
    void checkGeneratorOutcome();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// libisofs set up for names as they are on disk, whatever the locale: call once per process.
void initIsoLibrary();

// Prints libisofs' queued warnings as "Note:" lines (each text once) and returns the text
// of its most recent error, empty when there was none.
std::string drainIsoMessages();

}  // namespace tarnovix::platform
