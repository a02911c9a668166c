/*
 * Prints whole lines and turns a running count into throttled progress lines. Progress remembers
 * the percentage, time and count of its last printed line; update() uses them to decide whether to
 * print again and to work out the rate.
 */
#include "Output.h"

#include "Text.h"

#include <cstdio>

namespace tarnovix::platform {

void say(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

Progress::Progress(std::string action, std::uint64_t total, double bytesPerX, bool amounts)
    : action_(std::move(action)), total_(total), bytesPerX_(bytesPerX), amounts_(amounts),
      start_(std::chrono::steady_clock::now()), lastLine_(start_)
{
}

double Progress::secondsElapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Progress::update(std::uint64_t done)
{
    const auto now = std::chrono::steady_clock::now();
    // A total of 0 counts as complete, which also avoids dividing by it.
    const int percent = total_ ? static_cast<int>(done * 100 / total_) : 100;
    const double sinceLine = std::chrono::duration<double>(now - lastLine_).count();
    if (percent == lastPercent_ || (sinceLine < 0.5 && percent < 100))
        return;
    std::string line = action_ + ": " + std::to_string(percent) + "%";
    if (total_ && amounts_)
        line += " (" + humanSize(done) + " of " + humanSize(total_) + ")";
    // The rate covers the time since the last line, not the whole run: 1,000,000 bytes in 0.5 s is
    // 2,000,000 per second. The first line has none.
    if (amounts_ && sinceLine > 0 && done >= lastDone_ && lastPercent_ >= 0) {
        const double rate = static_cast<double>(done - lastDone_) / sinceLine;
        line += ", " + humanRate(rate);
        if (bytesPerX_ > 0) {
            char x[64];
            std::snprintf(x, sizeof x, " (%.1fx)", rate / bytesPerX_);
            line += x;
        }
    }
    say(line);
    lastPercent_ = percent;
    lastLine_ = now;
    lastDone_ = done;
}

void Progress::finish()
{
    // Reaching 100 bypasses the half-second wait.
    if (lastPercent_ < 100)
        update(total_);
}

}  // namespace tarnovix::platform
