#include "sequencing/chrom/ChromSamples.h"

#include <utility>

#include "sequencing/util/Utilities.h"

void InsertChromSamples(ChromTraces& traces, platform::ByteArray& flags, std::size_t s,
                        std::size_t count, const ChromSample& v, std::uint8_t flag) {
    const auto at = static_cast<std::ptrdiff_t>(s);
    traces.a.insert(traces.a.begin() + at, count, v.a);
    traces.c.insert(traces.c.begin() + at, count, v.c);
    traces.g.insert(traces.g.begin() + at, count, v.g);
    traces.t.insert(traces.t.begin() + at, count, v.t);
    flags.insert(flags.begin() + at, count, flag);
}

void ReverseChromStrands(ChromTraces& traces, platform::ByteArray& flags) {
    for (ChromTraces::Trace* trace : {&traces.a, &traces.c, &traces.g, &traces.t}) {
        std::reverse(trace->begin(), trace->end());
    }
    std::swap(traces.a, traces.t);
    std::swap(traces.c, traces.g);
    std::reverse(flags.begin(), flags.end());
}

void InsertChromGapSamples(ChromTraces& traces, platform::ByteArray& flags, std::int32_t p) {
    const std::size_t count = traces.a.size();
    // After the peak, as the chromatogram places inserted samples, without growing the traces.
    const std::size_t q = p < 0 ? 0
                                : static_cast<std::size_t>(std::min<std::int64_t>(
                                      std::int64_t{p} + kPointPastPeak, count));
    auto insert = [&traces, &flags](std::size_t s, const ChromSample& v) {
        InsertChromSamples(traces, flags, s, kSamplesPerBase, v, 1);
    };
    if (count == 0) {
        insert(0, kBlankSample);
        return;
    }
    if (q == 0 || q == count) {
        insert(q, traces.At(q == 0 ? 0 : q - 1));
        return;
    }
    const bool blankHere = traces.IsBlankAt(q);
    const bool blankBefore = traces.IsBlankAt(q - 1);
    if (blankHere && !blankBefore) {
        insert(q, traces.At(q - 1));
    } else if (!blankHere && blankBefore) {
        insert(q, traces.At(q));
    } else if (blankHere && blankBefore) {
        insert(q, kBlankSample);
    } else {
        // A ramp from the sample before the point to the sample at it.
        const ChromSample from = traces.At(q - 1);
        const ChromSample to = traces.At(q);
        insert(q, kBlankSample);
        for (int j = 1; j <= kSamplesPerBase; ++j) {
            auto step = [j](std::uint16_t v0, std::uint16_t v1) {
                return ToSample(v0 + RoundToInt(j * (static_cast<double>(v1) - v0) / 10.0));
            };
            traces.Set(
                q - 1 + static_cast<std::size_t>(j),
                {step(from.a, to.a), step(from.c, to.c), step(from.g, to.g), step(from.t, to.t)});
        }
    }
}
