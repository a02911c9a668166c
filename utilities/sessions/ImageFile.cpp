#include "sessions/ImageFile.h"

#include "sessions/DataImage.h"
#include "common/Failure.h"
#include "common/Output.h"
#include "common/SafeFiles.h"
#include "common/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

bool allZero(const unsigned char* p, std::size_t n)
{
    return n == 0 || (p[0] == 0 && std::memcmp(p, p + 1, n - 1) == 0);
}

void writeAll(int fd, const unsigned char* p, std::size_t n, off_t at)
{
    while (n > 0) {
        const ssize_t w = pwrite(fd, p, n, at);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            throw Failure(std::string("write error: ") + std::strerror(errno));
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        at += w;
    }
}

// Hands what was written to the disk as it goes, a window at a time, instead of leaving it all
// dirty in the page cache until the kernel's thresholds or a sync: the disk writes while the
// image is still being made, and the sync or the close that follows has little left to do.
// The write-back is only started, never waited for, so an image to a fast cache is not slowed.
class WriteBehind {
public:
    explicit WriteBehind(int fd) : m_fd(fd) {}

    void wrote(std::uint64_t end)
    {
        for (; end - m_started >= kWindow; m_started += kWindow)
            ::sync_file_range(m_fd, static_cast<off_t>(m_started), static_cast<off_t>(kWindow), SYNC_FILE_RANGE_WRITE);
    }

private:
    static constexpr std::uint64_t kWindow = 32 << 20;
    int m_fd;
    std::uint64_t m_started = 0;
};

}  // namespace

void streamImageToFile(DataImage& image, int fd, const fs::path& shownName)
{
    constexpr std::size_t kChunk = 2 << 20;
    constexpr std::size_t kHoleGrain = 64 << 10;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kChunk]);
    const std::uint64_t total = image.sizeBytes();
    Progress progress(Phase::Building, "Writing " + shownName.filename().string(), total);
    std::uint64_t done = 0;
    WriteBehind writeBehind(fd);
    while (done < total) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, total - done));
        const std::size_t got = image.read(buffer.get(), want);
        if (got == 0)
            break;
        // Write the non-zero runs; zero runs of 64 KiB and more stay holes.
        std::size_t runStart = 0;
        std::size_t pos = 0;
        bool inRun = false;
        while (pos < got) {
            const std::size_t n = std::min(kHoleGrain, got - pos);
            const bool zero = allZero(buffer.get() + pos, n);
            if (zero && inRun) {
                writeAll(fd, buffer.get() + runStart, pos - runStart, static_cast<off_t>(done + runStart));
                inRun = false;
            } else if (!zero && !inRun) {
                runStart = pos;
                inRun = true;
            }
            pos += n;
        }
        if (inRun)
            writeAll(fd, buffer.get() + runStart, got - runStart, static_cast<off_t>(done + runStart));
        done += got;
        writeBehind.wrote(done);
        progress.update(done);
    }
    image.checkGeneratorOutcome();
    if (done != total)
        throw Failure("the image ended after " + humanSize(done) + " of " + humanSize(total));
    if (ftruncate(fd, static_cast<off_t>(total)) != 0)
        throw Failure(std::string("write error: ") + std::strerror(errno));
    progress.finish();
}

void makeHybridImage(const fs::path& target, const fs::path& folder)
{
    std::error_code ec;
    const fs::path out = fs::absolute(target, ec);
    if (ec || out.filename().empty())
        throw Failure("no usable image path: " + target.string());
    if (!fs::is_directory(out.parent_path(), ec))
        throw Failure("the folder " + out.parent_path().string() + " for the image does not exist");
    if (!fs::exists(folder, ec))
        throw Failure("the folder " + folder.string() + " does not exist");
    if (fs::is_directory(out, ec))
        throw Failure(out.string() + " is a folder; name a file for the image");

    ExclusiveTemporary temp(out.parent_path() / ("." + out.filename().string() + ".part"));
    ImageOptions options;
    options.exclude = {out, temp.path()};  // the image never contains itself
    // A large tree takes a while to walk: building, with no measure yet (there is no drive
    // to prepare).
    std::optional<Progress> walking(std::in_place, Phase::Building, "Building", 0);
    walking->unmeasured(Phase::Building);
    DataImage image(folder, options);
    walking.reset();
    const ImageContents& c = image.contents();
    say("Image of " + folder.string() + ": " + std::to_string(c.files) + (c.files == 1 ? " file in " : " files in ") +
        std::to_string(c.folders) + (c.folders == 1 ? " folder, " : " folders, ") + humanSize(image.sizeBytes()) +
        ", volume " + image.volumeId());
    streamImageToFile(image, temp.fd(), out);
    temp.commit(out);
    say("Created " + out.string() + " (" + humanSize(image.sizeBytes()) + ")");
}

}  // namespace tarnovix::platform
