/*
 * Turns a running count into two streams of progress: human lines on standard output from the
 * caller's thread, and machine lines on standard error from either the caller or a ticker thread.
 * update feeds the count to SlidingRate, and both kinds of line take their rate from there.
 * m_mutex guards what the ticker reads, while the state of the human line is left to the calling
 * thread and needs no lock. finish closes the measured phase, and the destructor stops and joins
 * the ticker.
 */
#include "common/Output.h"

#include "common/Text.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarnovix::platform {

namespace {

constexpr auto kMachineInterval = std::chrono::milliseconds(400);
// Much shorter than the interval, because a line printed on a phase change restarts the 400 ms.
// The ticker checks every 50 ms, so a line is late by about that much at most.
constexpr auto kTickerWake = std::chrono::milliseconds(50);

const struct {
    Phase phase;
    const char* word;
} kPhaseWords[] = {
    {Phase::Starting, "starting"},   {Phase::Writing, "writing"},       {Phase::Closing, "closing"},
    {Phase::Erasing, "erasing"},     {Phase::Formatting, "formatting"}, {Phase::Reading, "reading"},
    {Phase::Verifying, "verifying"}, {Phase::Building, "building"},
};

// The human actions' first words, longest first where one begins another.
const struct {
    const char* prefix;
    Phase phase;
} kActionPhases[] = {
    {"Test writing", Phase::Writing},  {"Writing", Phase::Writing}, {"Erasing", Phase::Erasing},
    {"Formatting", Phase::Formatting}, {"Reading", Phase::Reading}, {"Verifying", Phase::Verifying},
    {"Building", Phase::Building},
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
    // Cut to whole tenths, not rounded: 9996 of 10000 gives 999.6, then 999, then 99.9. An empty
    // total counts as complete above, which also avoids dividing by zero.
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
        append(line, "rate", static_cast<std::uint64_t>(std::llround(std::max(0.0, *f.bytesPerSecond))));
    if (f.speedX)
        append(line, "speed", "%.1f", std::max(0.0, *f.speedX));
    if (f.bufferFill)
        append(line, "buffer", static_cast<std::uint64_t>(std::clamp(*f.bufferFill, 0, 100)));
    return line;
}

void SlidingRate::add(double seconds, std::uint64_t count)
{
    // A poll without growth adds no sample, so the last sample marks when the count last rose.
    // rate measures the current gap from it, and its subtraction of counts cannot go below zero.
    if (!m_samples.empty() && count <= m_samples.back().count)
        return;
    m_samples.push_back({seconds, count});
    // One sample at or before the span's start stays, so that the rate covers the whole span.
    std::size_t drop = 0;
    // With a span of 3 and samples at 0, 1, 2, 3 and 4 s, the one at 0 is dropped, since the one
    // at 1 already reaches the start of the span. Two samples are kept however old the first is,
    // or a long gap would leave no rate.
    while (drop + 2 < m_samples.size() && m_samples[drop + 1].seconds <= seconds - m_span)
        ++drop;
    m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(drop));
}

std::optional<double> SlidingRate::rate(double now) const
{
    if (m_samples.size() < 2)
        return std::nullopt;
    const Sample& first = m_samples.front();
    const Sample& last = m_samples.back();
    const double bytes = static_cast<double>(last.count - first.count);
    const double between = last.seconds - first.seconds;
    if (!(between > 0))
        return std::nullopt;
    // A gap no longer than the bursts' mean spacing is one more wait for the next burst; a
    // longer one counts, as time in which nothing came.
    const double spacing = between / static_cast<double>(m_samples.size() - 1);
    // Take samples of 0, 1 and 2 MB at 0, 1 and 2 s with a span of 3, so the spacing is 1 s. Up to
    // 3 s the rate holds at 1 MB/s, at 4 s it is 2 MB over 4 s, or 0.5 MB/s, and from 5 s it is 0.
    const double since = now - last.seconds;
    if (since <= spacing)
        return bytes / between;
    if (since >= m_span)
        return 0.0;
    return bytes / (now - first.seconds);
}

void SlidingRate::restart() { m_samples.clear(); }

Progress::Progress(const std::string& action, std::uint64_t total, double bytesPerX, bool amounts)
    : Progress(phaseOfAction(action), action, total, bytesPerX, amounts)
{
}

Progress::Progress(Phase phase, std::string action, std::uint64_t total, double bytesPerX, bool amounts)
    : m_action(std::move(action)), m_total(total), m_bytesPerX(bytesPerX), m_amounts(amounts), m_start(Clock::now()),
      m_lastLine(m_start), m_measuredPhase(phase), m_lastMachineLine(m_start)
{
    // The ticker takes no signal: they stay with the threads that handle them (ours and
    // libburn's), which cancel the work.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    // A new thread inherits the mask of its creator, so everything is blocked just while the
    // ticker is created and the caller's own mask is put back afterwards.
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    m_ticker = std::thread([this] { tick(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

Progress::~Progress()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The join must come before the members go, since the ticker uses the mutex and the figures
    // until it returns.
    m_ticker.join();
}

double Progress::secondsElapsed() const { return std::chrono::duration<double>(Clock::now() - m_start).count(); }

void Progress::tick()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        // The wait releases the mutex, which lets update and the others in. m_stopping is tested
        // again after it, so that no line is printed once the destructor has set it.
        m_wake.wait_for(lock, kTickerWake);
        const auto now = Clock::now();
        if (!m_stopping && now - m_lastMachineLine >= kMachineInterval)
            printMachineLine(now);
    }
}

void Progress::printMachineLine(Clock::time_point now)
{
    ProgressFigures f;
    f.phase = m_unmeasured.value_or(m_measuredPhase);
    f.bufferFill = m_buffer;
    // Without a measure the line carries just the phase and, when known, the buffer.
    if (!m_unmeasured) {
        f.percent = percentOf(m_done, m_total);
        if (m_amounts) {
            f.done = std::min(m_done, m_total);
            if (m_total)
                f.total = m_total;
            f.bytesPerSecond = m_rate.rate(std::chrono::duration<double>(now - m_start).count());
            if (f.bytesPerSecond && m_bytesPerX > 0)
                f.speedX = *f.bytesPerSecond / m_bytesPerX;
        }
    }
    std::string line = progressLine(f);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Remembered for the callers: update prints at once when the phase differs from the one last
    // shown, and finish skips a complete line that is already out.
    m_printedPhase = f.phase;
    m_printedComplete = !m_unmeasured && m_done >= m_total;
    m_lastMachineLine = now;
}

void Progress::update(std::uint64_t done)
{
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    std::optional<double> rate;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_unmeasured) {
            // The measure starts again: no rate over the stretch without one.
            m_unmeasured.reset();
            m_rate.restart();
        }
        // The figures only rise, also after a 100 % line that came before the caller's last poll.
        m_done = std::max(m_done, std::min(done, m_total));
        m_rate.add(seconds, m_done);
        rate = m_rate.rate(seconds);
        // Also true on the first update, when nothing has been printed yet.
        if (m_printedPhase != m_measuredPhase)
            printMachineLine(now);
    }

    const int percent = m_total ? static_cast<int>(done * 100 / m_total) : 100;
    const double sinceLine = std::chrono::duration<double>(now - m_lastLine).count();
    // A percent reached too soon is skipped, not queued: 42 % coming 0.2 s after the 41 % line is
    // not shown unless it still holds at a poll after the half second. 100 % does not wait.
    if (percent == m_lastPercent || (sinceLine < 0.5 && percent < 100))
        return;
    std::string line = m_action + ": " + std::to_string(percent) + "%";
    if (m_total && m_amounts)
        line += " (" + sizeInUnit(done, sizeUnitOf(m_total)) + " of " + humanSize(m_total) + ")";
    if (m_amounts && rate && m_lastPercent >= 0) {
        line += ", " + humanRate(*rate);
        if (m_bytesPerX > 0) {
            char x[64];
            std::snprintf(x, sizeof x, " (%.1fx)", *rate / m_bytesPerX);
            line += x;
        }
    }
    // Written with the mutex released, so a slow reader of standard output holds up the caller but
    // not the ticker.
    say(line);
    m_lastPercent = percent;
    m_lastLine = now;
}

void Progress::unmeasured(Phase phase)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // An empty optional differs from any phase, so entering the stretch prints at once. Repeating
    // the call with the same phase leaves the lines to the ticker.
    const bool changed = m_unmeasured != phase;
    m_unmeasured = phase;
    if (changed)
        printMachineLine(Clock::now());
}

void Progress::setBuffer(std::optional<int> percent)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_buffer = percent;
}

void Progress::finish()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_finished) {
            m_finished = true;
            m_unmeasured.reset();
            m_done = m_total;
            m_rate.add(secondsElapsed(), m_done);
            if (!m_printedComplete)
                printMachineLine(Clock::now());
        }
    }
    // Outside the lock, because update takes the same mutex. The measured phase is the last one
    // printed by now, so update adds the human line without a second machine line.
    if (m_lastPercent < 100)
        update(m_total);
}

}  // namespace tarnovix::platform
