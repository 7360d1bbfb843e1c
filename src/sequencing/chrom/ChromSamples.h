#pragma once

// The samples of a chromatogram as plain values: the four dye traces, one value per sample
// each, and the flag byte of every sample beside them, with the changes made to them in place
// (one sample read or written, copies of one sample inserted, the strands swapped, the samples
// of a gap or of a run of gaps inserted after a peak). The chromatogram (KyChromData.h) keeps
// its samples so, and the resampling onto the contig's grid (ChromGrid.h) works its samples out
// so.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ByteStream.h"

// A blank sample: no signal. Every operation writes all four traces at once, so a sample is
// blank exactly when its A value is.
inline constexpr std::uint16_t SAMPLE_NO_SIGNAL = 0x8000;

// The samples one inserted base or gap occupies.
inline constexpr std::int32_t kSamplesPerBase = 9;

// Samples inserted after a peak go in this many samples past it.
inline constexpr std::int64_t kPointPastPeak = 5;

// A sample value from a wider one, clamped to the sample range.
inline std::uint16_t ToSample(std::int64_t value) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 0xFFFF));
}

// The four values of one sample.
struct ChromSample {
    std::uint16_t a, c, g, t;
};

inline constexpr ChromSample kBlankSample{SAMPLE_NO_SIGNAL, SAMPLE_NO_SIGNAL, SAMPLE_NO_SIGNAL,
                                          SAMPLE_NO_SIGNAL};

// The four traces, one value per sample each.
struct ChromTraces {
    using Trace = std::vector<std::uint16_t>;

    Trace a;
    Trace c;
    Trace g;
    Trace t;

    ChromSample At(std::size_t s) const { return {a[s], c[s], g[s], t[s]}; }
    void Set(std::size_t s, const ChromSample& v) {
        a[s] = v.a;
        c[s] = v.c;
        g[s] = v.g;
        t[s] = v.t;
    }
    bool IsBlankAt(std::size_t s) const { return a[s] == SAMPLE_NO_SIGNAL; }
};

// The traces with their flags.
struct ChromSampleSet {
    ChromTraces traces;
    platform::ByteArray flags;
};

// Inserts `count` copies of one sample with one flag at s (s <= sample count).
void InsertChromSamples(ChromTraces& traces, platform::ByteArray& flags, std::size_t s,
                        std::size_t count, const ChromSample& v, std::uint8_t flag);
// Swaps the strands in place: each trace and the flags read backwards, A with T, C with G.
void ReverseChromStrands(ChromTraces& traces, platform::ByteArray& flags);
// Inserts the flagged samples of a gap after the peak p (kPointPastPeak past it, at most at the
// end; p < 0: at the start): copies of the sample beside them where one side is blank, a ramp
// between the samples on either side otherwise.
void InsertChromGapSamples(ChromTraces& traces, platform::ByteArray& flags, std::int32_t p);
// Inserts the samples of a run of `gaps` gaps after the peak p in one step, as many gaps
// inserted one after another would go in (each after the last sample of the one before it).
void InsertChromGapRun(ChromTraces& traces, platform::ByteArray& flags, std::int32_t p,
                       std::size_t gaps);
