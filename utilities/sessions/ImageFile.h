#pragma once
// An image file is replaced only by a complete new one: the image is written to a hidden
// temporary file beside the target, ".name.iso.part", and renamed over it at the end. The name
// is fixed, as the drives' temporaries are: one left by a program that was killed outright
// (SIGKILL, a power cut) is taken over and removed by the next run instead of staying forever.

#include <filesystem>

namespace tarnovix::platform {

class DataImage;

// Streams the image into fd from offset 0, leaving runs of zeros as holes (a sparse file
// of many gigabytes then costs no disk space in the image either). Prints progress.
void streamImageToFile(DataImage& image, int fd, const std::filesystem::path& shownName);

// hdiutil makehybrid: the ISO 9660/Joliet/Rock Ridge image of folder at target.
void makeHybridImage(const std::filesystem::path& target, const std::filesystem::path& folder);

}  // namespace tarnovix::platform
