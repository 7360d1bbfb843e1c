#pragma once

// Reads made up for the chromatogram's tests: every base's peak `spacing` samples after the
// previous one, the trace of its letter rising to a peak there, the other traces low.

#include <memory>
#include <string>
#include <vector>

#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "sequencing/fragment/KySeqFrag.h"

#include "tests/graphs_model/GraphTestSupport.h"

namespace chrom_testing {

struct SyntheticRead {
    std::string bases = "ACGTACGTAC";
    int spacing = 10;
    // Samples that have no signal in any trace.
    std::vector<int> blankSamples;
    // Samples inserted (flagged) after the traces were made: `insertedCount` samples at
    // `insertedAt`.
    int insertedAt = -1;
    int insertedCount = 0;
    bool gapMode = false;
};

inline constexpr int kPeakHeight = 1000;
inline constexpr int kLowSignal = 50;

std::unique_ptr<CKySeqFrag> MakeRead(const SyntheticRead& read);

// A chromatogram manager on a fake window showing the read's four traces in a graph area of
// 600 by 300 pixels, at `zoom` pixels per position, without frame and side areas; a plain
// chromatogram manager unless another kind is given.
struct TracesFixture {
    explicit TracesFixture(const SyntheticRead& read = {}, double zoom = 2.0,
                           CSize client = {600, 300},
                           std::unique_ptr<graphs::CChromoGraphDataManager> kind = nullptr);
    // Draws the client window into the recording context.
    void Paint();

    std::unique_ptr<CKySeqFrag> fragment;
    graphs::testing::FakeManagerWindow window;
    std::unique_ptr<graphs::CChromoGraphDataManager> owned;
    graphs::CChromoGraphDataManager& manager;
    platform::RecordingDc dc;
};

}  // namespace chrom_testing
