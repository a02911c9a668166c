#pragma once
// A drive reads audio shifted by a fixed number of samples, its read offset (up to a few
// thousand either way): what a read gives at sample i was written at sample i + offset. The
// offset is found by aligning a stretch of written samples that is not silence with what was
// read around it. One sample: 4 bytes, two 16-bit channels.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnovix::platform {

constexpr std::int64_t kSampleBytes = 4;
constexpr std::int64_t kSamplesPerSector = 588;
// How far a read offset is searched, either way.
constexpr std::int64_t kMaxReadOffsetSearched = 6000;

// written: samples written from sample `writtenAt` on; read: samples read from sample `readFrom`
// on. The shift, searched from 0 outwards up to maxShift either way, for which every written
// sample equals the read sample at its position minus the shift; none when there is no such
// shift among those whose read samples lie within `read`.
std::optional<std::int64_t> findReadOffset(std::string_view written, std::int64_t writtenAt, std::string_view read,
                                           std::int64_t readFrom, std::int64_t maxShift = kMaxReadOffsetSearched);

// The first sample at which two runs of samples differ; none when they are equal.
std::optional<std::int64_t> firstDifferingSample(std::string_view a, std::string_view b);

}  // namespace tarnovix::platform
