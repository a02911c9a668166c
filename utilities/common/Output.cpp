#include "common/Output.h"

#include "common/Text.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>

namespace tarnovix::platform {

namespace {

constexpr auto kMachineInterval = std::chrono::milliseconds(400);
constexpr auto kTickerWake = std::chrono::milliseconds(50);

const struct {
    Phase phase;
    const char* word;
} kPhaseWords[] = {
    {Phase::Starting, "starting"}, {Phase::Writing, "writing"},     {Phase::Closing, "closing"},
    {Phase::Erasing, "erasing"},   {Phase::Formatting, "formatting"}, {Phase::Reading, "reading"},
    {Phase::Verifying, "verifying"}, {Phase::Building, "building"},
};

// The human actions' first words, longest first where one begins another.
const struct {
    const char* prefix;
    Phase phase;
} kActionPhases[] = {
    {"Test writing", Phase::Writing}, {"Writing", Phase::Writing},     {"Erasing", Phase::Erasing},
    {"Formatting", Phase::Formatting}, {"Reading", Phase::Reading},
    {"Verifying", Phase::Verifying},  {"Building", Phase::Building},
};

void append(std::string& line, const char* key, const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    line += ' ';
    line += key;
    line += '=';
    line += text;
}

void append(std::string& line, const char* key, std::uint64_t value)
{
    line += ' ';
    line += key;
    line += '=';
    line += std::to_string(value);
}

// One decimal, never rounded up to a figure not yet reached (99.96 % is not 100.0 %).
double percentOf(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return 100.0;
    const long double tenths = static_cast<long double>(std::min(done, total)) * 1000.0L / total;
    return static_cast<double>(static_cast<std::uint64_t>(tenths)) / 10.0;
}

}  // namespace

void say(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

const char* phaseWord(Phase phase)
{
    for (const auto& p : kPhaseWords)
        if (p.phase == phase)
            return p.word;
    return "writing";
}

Phase phaseOfAction(std::string_view action)
{
    for (const auto& a : kActionPhases)
        if (action.substr(0, std::string_view(a.prefix).size()) == a.prefix)
            return a.phase;
    return Phase::Writing;
}

std::string progressLine(const ProgressFigures& f)
{
    std::string line = "progress phase=";
    line += phaseWord(f.phase);
    if (f.percent)
        append(line, "percent", "%.1f", std::clamp(*f.percent, 0.0, 100.0));
    if (f.done)
        append(line, "done", *f.done);
    if (f.total)
        append(line, "total", *f.total);
    if (f.bytesPerSecond)
        append(line, "rate", static_cast<std::uint64_t>(std::max(0.0, *f.bytesPerSecond) + 0.5));
    if (f.speedX)
        append(line, "speed", "%.1f", std::max(0.0, *f.speedX));
    if (f.bufferFill)
        append(line, "buffer", static_cast<std::uint64_t>(std::clamp(*f.bufferFill, 0, 100)));
    return line;
}

void SlidingRate::add(double seconds, std::uint64_t count)
{
    if (!samples_.empty() && count <= samples_.back().count)
        return;
    samples_.push_back({seconds, count});
    // One sample at or before the span's start stays, so that the rate covers the whole span.
    std::size_t drop = 0;
    while (drop + 2 < samples_.size() && samples_[drop + 1].seconds <= seconds - span_)
        ++drop;
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
}

std::optional<double> SlidingRate::rate(double now) const
{
    if (samples_.size() < 2)
        return std::nullopt;
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const double bytes = static_cast<double>(last.count - first.count);
    const double between = last.seconds - first.seconds;
    if (!(between > 0))
        return std::nullopt;
    // A gap no longer than the bursts' mean spacing is one more wait for the next burst; a
    // longer one counts, as time in which nothing came.
    const double spacing = between / static_cast<double>(samples_.size() - 1);
    const double since = now - last.seconds;
    if (since <= spacing)
        return bytes / between;
    if (since >= span_)
        return 0.0;
    return bytes / (now - first.seconds);
}

void SlidingRate::restart() { samples_.clear(); }

Progress::Progress(std::string action, std::uint64_t total, double bytesPerX, bool amounts)
    : Progress(phaseOfAction(action), action, total, bytesPerX, amounts)
{
}

Progress::Progress(Phase phase, std::string action, std::uint64_t total, double bytesPerX, bool amounts)
    : action_(std::move(action)), total_(total), bytesPerX_(bytesPerX), amounts_(amounts),
      start_(Clock::now()), lastLine_(start_), measuredPhase_(phase), lastMachineLine_(start_)
{
    // The ticker takes no signal: they stay with the threads that handle them (ours and
    // libburn's), which cancel the work.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    ticker_ = std::thread([this] { tick(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

Progress::~Progress()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    ticker_.join();
}

double Progress::secondsElapsed() const
{
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

void Progress::tick()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kTickerWake);
        const auto now = Clock::now();
        if (!stopping_ && now - lastMachineLine_ >= kMachineInterval)
            printMachineLine(now);
    }
}

void Progress::printMachineLine(Clock::time_point now)
{
    ProgressFigures f;
    f.phase = unmeasured_.value_or(measuredPhase_);
    f.bufferFill = buffer_;
    if (!unmeasured_) {
        f.percent = percentOf(done_, total_);
        if (amounts_) {
            f.done = std::min(done_, total_);
            if (total_)
                f.total = total_;
            f.bytesPerSecond = rate_.rate(std::chrono::duration<double>(now - start_).count());
            if (f.bytesPerSecond && bytesPerX_ > 0)
                f.speedX = *f.bytesPerSecond / bytesPerX_;
        }
    }
    std::string line = progressLine(f);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    printedPhase_ = f.phase;
    printedComplete_ = !unmeasured_ && done_ >= total_;
    lastMachineLine_ = now;
}

void Progress::update(std::uint64_t done)
{
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::optional<double> rate;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (unmeasured_) {
            // The measure starts again: no rate over the stretch without one.
            unmeasured_.reset();
            rate_.restart();
        }
        // The figures only rise, also after a 100 % line that came before the caller's last poll.
        done_ = std::max(done_, std::min(done, total_));
        rate_.add(seconds, done_);
        rate = rate_.rate(seconds);
        if (printedPhase_ != measuredPhase_)
            printMachineLine(now);
    }

    const int percent = total_ ? static_cast<int>(done * 100 / total_) : 100;
    const double sinceLine = std::chrono::duration<double>(now - lastLine_).count();
    if (percent == lastPercent_ || (sinceLine < 0.5 && percent < 100))
        return;
    std::string line = action_ + ": " + std::to_string(percent) + "%";
    if (total_ && amounts_)
        line += " (" + sizeInUnit(done, sizeUnitOf(total_)) + " of " + humanSize(total_) + ")";
    if (amounts_ && rate && lastPercent_ >= 0) {
        line += ", " + humanRate(*rate);
        if (bytesPerX_ > 0) {
            char x[64];
            std::snprintf(x, sizeof x, " (%.1fx)", *rate / bytesPerX_);
            line += x;
        }
    }
    say(line);
    lastPercent_ = percent;
    lastLine_ = now;
}

void Progress::unmeasured(Phase phase)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool changed = unmeasured_ != phase;
    unmeasured_ = phase;
    if (changed)
        printMachineLine(Clock::now());
}

void Progress::setBuffer(std::optional<int> percent)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    buffer_ = percent;
}

void Progress::finish()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!finished_) {
            finished_ = true;
            unmeasured_.reset();
            done_ = total_;
            rate_.add(secondsElapsed(), done_);
            if (!printedComplete_)
                printMachineLine(Clock::now());
        }
    }
    if (lastPercent_ < 100)
        update(total_);
}

}  // namespace tarnovix::platform
