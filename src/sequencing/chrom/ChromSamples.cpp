#include "sequencing/chrom/ChromSamples.h"

#include <array>
#include <optional>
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

namespace {

// The samples of one gap going in between the sample before its point and the sample at it
// (null where the traces end there): copies of the one beside them where the other is missing
// or blank, blank where both are, a ramp from the one before to the one at the point otherwise.
std::array<ChromSample, kSamplesPerBase> GapSamplesBetween(const ChromSample* before,
                                                           const ChromSample* after) {
    std::array<ChromSample, kSamplesPerBase> gap{};
    const auto fill = [&gap](const ChromSample& v) { gap.fill(v); };
    const bool blankBefore = before != nullptr && before->a == SAMPLE_NO_SIGNAL;
    const bool blankAfter = after != nullptr && after->a == SAMPLE_NO_SIGNAL;
    if (before == nullptr && after == nullptr) {
        fill(kBlankSample);
    } else if (before == nullptr) {
        fill(*after);
    } else if (after == nullptr) {
        fill(*before);
    } else if (blankAfter && !blankBefore) {
        fill(*before);
    } else if (!blankAfter && blankBefore) {
        fill(*after);
    } else if (blankAfter && blankBefore) {
        fill(kBlankSample);
    } else {
        const ChromSample from = *before;
        const ChromSample to = *after;
        for (int j = 1; j <= kSamplesPerBase; ++j) {
            auto step = [j](std::uint16_t v0, std::uint16_t v1) {
                return ToSample(v0 + RoundToInt(j * (static_cast<double>(v1) - v0) / 10.0));
            };
            gap[static_cast<std::size_t>(j - 1)] = {step(from.a, to.a), step(from.c, to.c),
                                                    step(from.g, to.g), step(from.t, to.t)};
        }
    }
    return gap;
}

}  // namespace

void InsertChromGapSamples(ChromTraces& traces, platform::ByteArray& flags, std::int32_t p) {
    InsertChromGapRun(traces, flags, p, 1);
}

void InsertChromGapRun(ChromTraces& traces, platform::ByteArray& flags, std::int32_t p,
                       std::size_t gaps) {
    if (gaps == 0) {
        return;
    }
    const std::size_t count = traces.a.size();
    // After the peak, as the chromatogram places inserted samples, without growing the traces.
    const std::size_t q = p < 0 ? 0
                                : static_cast<std::size_t>(std::min<std::int64_t>(
                                      std::int64_t{p} + kPointPastPeak, count));
    // Each gap goes in after the one before it, between its last sample and the sample that
    // stood at the point, which every gap of the run pushes on.
    std::optional<ChromSample> before;
    if (q > 0) {
        before = traces.At(q - 1);
    }
    std::optional<ChromSample> after;
    if (q < count) {
        after = traces.At(q);
    }
    ChromTraces run;
    const std::size_t samples = gaps * static_cast<std::size_t>(kSamplesPerBase);
    for (ChromTraces::Trace* trace : {&run.a, &run.c, &run.g, &run.t}) {
        trace->reserve(samples);
    }
    for (std::size_t k = 0; k < gaps; ++k) {
        const auto gap = GapSamplesBetween(before ? &*before : nullptr, after ? &*after : nullptr);
        for (const ChromSample& v : gap) {
            run.a.push_back(v.a);
            run.c.push_back(v.c);
            run.g.push_back(v.g);
            run.t.push_back(v.t);
        }
        before = gap.back();
    }
    const auto at = static_cast<std::ptrdiff_t>(q);
    traces.a.insert(traces.a.begin() + at, run.a.begin(), run.a.end());
    traces.c.insert(traces.c.begin() + at, run.c.begin(), run.c.end());
    traces.g.insert(traces.g.begin() + at, run.g.begin(), run.g.end());
    traces.t.insert(traces.t.begin() + at, run.t.begin(), run.t.end());
    flags.insert(flags.begin() + at, samples, 1);
}
