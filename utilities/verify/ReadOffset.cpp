/*
 * Finds the shift between audio as written and as read back by comparing raw sample bytes. A
 * caller first picks a non-silent stretch of the written track, then passes its position to the
 * shift search, and can use the difference search to locate mismatches once the shift is applied.
 * The functions share no state; positions are in samples, not bytes.
 */
#include "verify/ReadOffset.h"

#include <algorithm>
#include <cstring>

namespace tarnovix::platform {

namespace {

std::int64_t samplesIn(std::string_view s) { return static_cast<std::int64_t>(s.size()) / kSampleBytes; }

// written[from, to) against read at those positions minus shift.
bool aligns(std::string_view written, std::string_view read, std::int64_t shift, std::int64_t from, std::int64_t to)
{
    return std::memcmp(written.data() + from * kSampleBytes, read.data() + (from - shift) * kSampleBytes,
                       static_cast<std::size_t>((to - from) * kSampleBytes)) == 0;
}

}  // namespace

std::optional<std::int64_t> loudStretch(std::string_view written)
{
    const std::int64_t end = samplesIn(written);
    const auto loud = [&](std::int64_t at) {
        const std::string_view w = written.substr(static_cast<std::size_t>(at * kSampleBytes),
                                                  static_cast<std::size_t>(kAlignSamples * kSampleBytes));
        return std::any_of(w.begin(), w.end(), [](char c) { return c != 0; });
    };
    const std::int64_t margin = std::min(kMaxReadOffsetSearched, end);
    for (std::int64_t at = margin; at + kAlignSamples <= end; at += kAlignSamples)
        if (loud(at))
            return at;
    // Windows here may start up to margin itself, so the last one can overlap the first loop's
    // range: with margin 6000 it starts at 5880, leaving no gap before 6000.
    for (std::int64_t at = 0; at + kAlignSamples <= std::min(margin + kAlignSamples, end); at += kAlignSamples)
        if (loud(at))
            return at;
    return std::nullopt;
}

std::optional<std::int64_t> findReadOffset(std::string_view written, std::string_view read, std::int64_t loudAt,
                                           std::int64_t maxShift)
{
    const std::int64_t writtenSamples = samplesIn(written);
    const std::int64_t readSamples = samplesIn(read);
    std::optional<std::int64_t> firstAligned;
    for (std::int64_t step = 0; step <= 2 * maxShift; ++step) {
        // Steps 0, 1, 2, 3, 4 give shifts 0, 1, -1, 2, -2.
        const std::int64_t shift = step % 2 ? (step + 1) / 2 : -(step / 2);
        // The stretch must lie within what was read, at its shifted place.
        if (loudAt - shift < 0 || loudAt + kAlignSamples - shift > readSamples ||
            !aligns(written, read, shift, loudAt, loudAt + kAlignSamples))
            continue;
        // Kept as the fallback, so a track damaged elsewhere still yields a shift and its damage
        // can then be located.
        if (!firstAligned)
            firstAligned = shift;
        // Only the overlap is compared: at shift 2, written samples 0 and 1 precede the read data.
        // The check above keeps this range from being empty.
        const std::int64_t from = std::max<std::int64_t>(0, shift);
        const std::int64_t to = std::min(writtenSamples, readSamples + shift);
        if (aligns(written, read, shift, from, to))
            return shift;
    }
    return firstAligned;
}

std::optional<std::int64_t> firstDifferingSample(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    if (std::memcmp(a.data(), b.data(), n) == 0)
        return a.size() == b.size() ? std::nullopt
                                    : std::optional<std::int64_t>(static_cast<std::int64_t>(n) / kSampleBytes);
    std::size_t i = 0;
    while (i + 64 <= n && std::memcmp(a.data() + i, b.data() + i, 64) == 0)
        i += 64;
    // Needs no bound, since memcmp found a difference within n. A difference at byte 6 gives
    // sample 1.
    while (a[i] == b[i])
        ++i;
    return static_cast<std::int64_t>(i) / kSampleBytes;
}

}  // namespace tarnovix::platform
