#pragma once
// The ISO 9660 image of a folder (Joliet and Rock Ridge names), built with libisofs and
// streamed by its generator thread into an image file. Discs get their sessions through
// DataSession, which grows what the disc already holds.

#include "sessions/ImageTree.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarnovix::platform {

struct ImageOptions {
    // Paths never taken into the image (the image being written, when it lies inside).
    std::vector<std::filesystem::path> exclude;
};

class DataImage {
public:
    // Walks the folder by the rule of DiscTree (with a note on standard output for
    // everything skipped) and starts the generator. Throws Failure.
    DataImage(const std::filesystem::path& folder, const ImageOptions& options);
    ~DataImage();
    DataImage(const DataImage&) = delete;
    DataImage& operator=(const DataImage&) = delete;

    const std::string& volumeId() const;
    const ImageContents& contents() const;
    std::uint64_t sizeBytes() const;

    // Reads up to `size` bytes (a multiple of 2048); returns 0 at the end. Throws Failure.
    std::size_t read(unsigned char* buffer, std::size_t size);
    // After the consumer is done: throws Failure when the generator reported an error, or when
    // a file of the image changed while it was read (requireSourcesUnchanged).
    void checkGeneratorOutcome();

private:
    struct Impl;
    std::unique_ptr<Impl> m_d;
};

// libisofs set up for names as they are on disk, whatever the locale: call once per process.
void initIsoLibrary();

// Waits for the image generator thread of libisofs to end, after its burn source was cancelled
// or read to its end: a thread left running meets the libraries' shutdown at exit.
void waitForGenerator(Iso_Image* image);

// Prints libisofs' queued warnings as "Note:" lines (each text once) and returns the text
// of its most recent error, empty when there was none.
std::string drainIsoMessages();

}  // namespace tarnovix::platform
