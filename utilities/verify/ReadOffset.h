#pragma once
// A drive reads audio shifted by a fixed number of samples, its read offset (up to a few
// thousand either way): what a read gives at sample i was written at sample i + offset. The
// offset is found on the first track: a stretch of it that is not silence is looked for in
// what was read around it, and a shift that aligns the stretch must align the whole track
// (a steady tone aligns at every period; only the track's ends tell those shifts apart).
// One sample: 4 bytes, two 16-bit channels.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnovix::platform {

constexpr std::int64_t kSampleBytes = 4;
constexpr std::int64_t kSamplesPerSector = 588;
// How far a read offset is searched, either way.
constexpr std::int64_t kMaxReadOffsetSearched = 6000;
// The stretch that is looked for: two sectors' worth.
constexpr std::int64_t kAlignSamples = 2 * kSamplesPerSector;

// Where in `written` the first stretch of kAlignSamples that is not silence begins, from
// kMaxReadOffsetSearched on (so that every shift can be read around it) or, failing that,
// before; none when all is silence.
std::optional<std::int64_t> loudStretch(std::string_view written);

// written and read: samples from the same sample of the disc on. Searches the shifts 0, 1,
// -1, 2, ... up to maxShift either way: the first that aligns the stretch at loudAt and all of
// written (where it lies against read) wins; else the first that aligns the stretch; none when
// no shift aligns it.
std::optional<std::int64_t> findReadOffset(std::string_view written, std::string_view read, std::int64_t loudAt,
                                           std::int64_t maxShift = kMaxReadOffsetSearched);

// The first sample at which two runs of samples differ; none when they are equal.
std::optional<std::int64_t> firstDifferingSample(std::string_view a, std::string_view b);

}  // namespace tarnovix::platform
