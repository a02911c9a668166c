#pragma once
// What the programs print while they work: notes and human progress lines on standard
// output, flushed at once because the application reads them through a pipe, and machine
// progress lines on standard error:
//   progress phase=writing percent=42.1 done=1980000000 total=4700000000 rate=11100000 speed=8.0 buffer=97
// (the README's section on the utilities describes the fields).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarnovix::platform {

void say(const std::string& line);

// The phase words of the machine lines. Starting and Closing have no measure: the drive spins
// up or the write is prepared; the lead-out, the session's closing, the cache's sync.
enum class Phase { Starting, Writing, Closing, Erasing, Formatting, Reading, Verifying, Building };

const char* phaseWord(Phase phase);

// The phase of a human action by its first word(s): "Writing", "Test writing audio",
// "Erasing (full)", "Reading audio", "Verifying", "Building". Anything else is a write.
Phase phaseOfAction(std::string_view action);

// One machine line's figures; what is not known is left out of the line.
struct ProgressFigures {
    Phase phase = Phase::Writing;
    std::optional<double> percent;
    std::optional<std::uint64_t> done;
    std::optional<std::uint64_t> total;
    std::optional<double> bytesPerSecond;
    std::optional<double> speedX;
    std::optional<int> bufferFill;
};

// The line without its end of line.
std::string progressLine(const ProgressFigures& figures);

// The rate of a count that grows in bursts (a drive takes 1 MiB at a time, a reader hands
// over whole extents), over the last few seconds rather than since the last poll, so that it
// reads the same between bursts as at them. Fed the running count at each poll.
class SlidingRate {
public:
    explicit SlidingRate(double spanSeconds = 3.0) : m_span(spanSeconds) {}
    // The count at that time (seconds from any fixed start); counts never go back.
    void add(double seconds, std::uint64_t count);
    // Bytes a second at that time; nothing until a burst came after the first sample. Between
    // bursts it holds; once a gap grows longer than the bursts' own spacing it falls, down to
    // 0 when nothing came for the whole span.
    std::optional<double> rate(double now) const;
    void restart();

private:
    struct Sample {
        double seconds;
        std::uint64_t count;
    };
    double m_span;
    // The first sample, then each one at which the count grew, the oldest dropped once a newer
    // one is older than the span.
    std::vector<Sample> m_samples;
};

// Human lines: "Writing: 42% (1.98 GB of 4.70 GB), 11.10 MB/s (8.0x)", at most one per
// percent and per half second, and always the last one. Both kinds of line tell the rate over
// the last seconds (SlidingRate), never over the stretch since the last line. Machine lines: every 0.4 s from a
// small ticker of its own, whether or not the caller moved on (a drive that spins up, one long
// library call), at once when the phase changes, and percent=100 when the measured phase is
// finished.
class Progress {
public:
    // bytesPerX: the medium's 1x speed in bytes per second (0: no "x" figure). Without
    // amounts, total counts abstract steps and only the percentage is shown. The phase is
    // the action's (phaseOfAction) unless given.
    Progress(const std::string& action, std::uint64_t total, double bytesPerX = 0, bool amounts = true);
    Progress(Phase phase, std::string action, std::uint64_t total, double bytesPerX = 0, bool amounts = true);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void update(std::uint64_t done);
    // A stretch with no measure (Starting, Closing) until the next update.
    void unmeasured(Phase phase);
    // libburn's fifo or drive buffer fill in percent; nothing when it does not say. Only a
    // real drive's buffer is told: a folder drive or a stdio: file writes to the disk, whose
    // buffer says nothing about the burn.
    void setBuffer(std::optional<int> percent);
    // The measured phase is complete: its 100 % lines. Once.
    void finish();
    double secondsElapsed() const;

private:
    using Clock = std::chrono::steady_clock;
    void printMachineLine(Clock::time_point now);  // with m_mutex held
    void tick();

    std::string m_action;
    std::uint64_t m_total;
    double m_bytesPerX;
    bool m_amounts;
    Clock::time_point m_start;
    // The human line's state, kept by the caller's thread only.
    Clock::time_point m_lastLine;
    int m_lastPercent = -1;

    // The machine line's state, shared with the ticker.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    const Phase m_measuredPhase;
    std::optional<Phase> m_unmeasured;
    std::optional<Phase> m_printedPhase;
    bool m_printedComplete = false;  // the last line was the measured phase at 100 %
    bool m_finished = false;
    std::uint64_t m_done = 0;
    std::optional<int> m_buffer;
    Clock::time_point m_lastMachineLine;
    SlidingRate m_rate;
    std::thread m_ticker;
};

}  // namespace tarnovix::platform
