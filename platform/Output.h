#pragma once
// What the programs print while they work: notes and progress lines on standard output,
// flushed at once because the application reads them through a pipe.

#include <chrono>
#include <cstdint>
#include <string>

namespace tarnovix::platform {

void say(const std::string& line);

// Progress lines: "Writing: 42% (1.98 GB of 4.70 GB), 11.1 MB/s (8.0x)". At most one line
// per percent and per half second, and always the last one.
class Progress {
public:
    // bytesPerX: the medium's 1x speed in bytes per second (0: no "x" figure). Without
    // amounts, total counts abstract steps and only the percentage is shown.
    Progress(std::string action, std::uint64_t total, double bytesPerX = 0, bool amounts = true);
    void update(std::uint64_t done);
    void finish();
    double secondsElapsed() const;

private:
    std::string action_;
    std::uint64_t total_;
    double bytesPerX_;
    bool amounts_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastLine_;
    int lastPercent_ = -1;
    std::uint64_t lastDone_ = 0;
};

}  // namespace tarnovix::platform
