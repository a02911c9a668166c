/*
 * Compares runs of audio samples byte for byte, to find the shift between written and read data or
 * the first place where two runs part. Sizes are in bytes, positions and results in samples.
 */
#include "ReadOffset.h"

#include <cstring>

namespace tarnovix::platform {

std::optional<std::int64_t> findReadOffset(std::string_view written, std::int64_t writtenAt, std::string_view read,
                                           std::int64_t readFrom, std::int64_t maxShift)
{
    const std::int64_t samples = static_cast<std::int64_t>(written.size()) / kSampleBytes;
    const std::int64_t readSamples = static_cast<std::int64_t>(read.size()) / kSampleBytes;
    if (samples == 0)
        return std::nullopt;
    for (std::int64_t step = 0; step <= 2 * maxShift; ++step) {
        // 0, 1, -1, 2, -2, ...: the smallest shift that aligns wins.
        const std::int64_t shift = step % 2 ? (step + 1) / 2 : -(step / 2);
        // Written at 1000, read from 900, shift 6: at is 94, which is read sample 994.
        const std::int64_t at = writtenAt - shift - readFrom;  // where the written samples lie in `read`
        if (at < 0 || at + samples > readSamples)
            continue;
        if (std::memcmp(written.data(), read.data() + at * kSampleBytes, static_cast<std::size_t>(samples * kSampleBytes)) == 0)
            return shift;
    }
    return std::nullopt;
}

std::optional<std::int64_t> firstDifferingSample(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    // When one run is the start of the other, they differ where the shorter ends.
    if (std::memcmp(a.data(), b.data(), n) == 0)
        return a.size() == b.size() ? std::nullopt : std::optional<std::int64_t>(static_cast<std::int64_t>(n) / kSampleBytes);
    std::size_t i = 0;
    // Whole samples at a time, then the byte that differs tells the sample.
    while (i + 64 <= n && std::memcmp(a.data() + i, b.data() + i, 64) == 0)
        i += 64;
    // Needs no bound, since memcmp has already found a difference before n. A difference at byte
    // 70 gives sample 17.
    while (a[i] == b[i])
        ++i;
    return static_cast<std::int64_t>(i) / kSampleBytes;
}

}  // namespace tarnovix::platform
