/*
 * Builds a fragment with a made-up chromatogram from a short description and sets up a manager on
 * a fake window to show it. MakeRead turns the letters into four traces and a peak list, applies
 * blanks and insertions, and gives the finished chromatogram to the fragment. The fixture owns
 * that fragment while its manager works with a raw pointer to it, and Paint records one drawing of
 * the current state.
 */
#include "SyntheticReadTestSupport.h"

#include <algorithm>
#include <cstdlib>

#include "graphs/chrom/model/ChromoGraph.h"

namespace chrom_testing {

std::unique_ptr<CKySeqFrag> MakeRead(const SyntheticRead& read) {
    auto frag = std::make_unique<CKySeqFrag>(0, read.bases, "1", "synthetic");
    frag->m_original = read.bases;
    const int n = static_cast<int>(read.bases.size());
    const auto samples = static_cast<std::size_t>(n * read.spacing);
    std::array<CKyChromData::Trace, 4> traces;
    for (auto& t : traces) {
        t.assign(samples, kLowSignal);
    }
    CKyChromData::Peaks peaks;
    for (int i = 0; i < n; ++i) {
        // The peak sits in the middle of its base's samples: with a spacing of 10, bases 0 and 1
        // peak at samples 5 and 15.
        const int peak = i * read.spacing + read.spacing / 2;
        peaks.push_back(peak);
        // The index into "ACGT" must match the order in which SetTraces takes the traces. Another
        // letter keeps its peak but raises no trace.
        const std::size_t trace = std::string("ACGT").find(read.bases[static_cast<std::size_t>(i)]);
        if (trace == std::string::npos) {
            continue;
        }
        // The slope falls from 1000 to 400 at three samples either side, so the spacing must be at
        // least 7 for both ends to stay inside the traces.
        for (int d = -3; d <= 3; ++d) {
            traces[trace][static_cast<std::size_t>(peak + d)] =
                static_cast<std::uint16_t>(kPeakHeight - 200 * std::abs(d));
        }
    }
    // Blanking follows the slopes so that it overrides them; the indexes count samples before any
    // insertion.
    for (const int s : read.blankSamples) {
        for (auto& t : traces) {
            t[static_cast<std::size_t>(s)] = SAMPLE_NO_SIGNAL;
        }
    }
    auto chrom = std::make_unique<CKyChromData>();
    chrom->SetTraces(traces[0], traces[1], traces[2], traces[3]);
    chrom->SetPeaks(peaks, peaks);
    chrom->SetSpacing(static_cast<float>(read.spacing));
    if (read.insertedAt >= 0) {
        const CKyChromData::Trace inserted(static_cast<std::size_t>(read.insertedCount), 300);
        const platform::ByteArray flags(static_cast<std::size_t>(read.insertedCount), 1);
        chrom->InsertSampleRange(read.insertedAt, inserted, inserted, inserted, inserted, flags);
    }
    if (read.gapMode) {
        chrom->MapToPeaks(read.spacing, std::vector<std::int32_t>(static_cast<std::size_t>(n), 0));
    }
    chrom->SetOwner(frag.get());
    frag->m_chrom = std::move(chrom);
    frag->m_has_chrom = 1;
    frag->BuildBaseMap();
    return frag;
}

TracesFixture::TracesFixture(const SyntheticRead& read, double zoom, CSize client,
                             std::unique_ptr<graphs::CChromoGraphDataManager> kind)
    : fragment(MakeRead(read)),
      window(client),
      owned(kind != nullptr ? std::move(kind)
                            : std::make_unique<graphs::CChromoGraphDataManager>()),
      manager(*owned) {
    constexpr int kBandHeight = 16;
    manager.Create(&window, fragment->GetChromData()->GetPointCount(), kBandHeight);
    manager.Settings().SetShowBand(false);
    manager.Settings().SetShowTrackers(false);
    manager.SetMolecule(fragment.get());
    manager.AddTraces();
    manager.Layout().ApplyOptionsToAllGraphs(0, 0);
    const CRect area = manager.GetGraphArea();
    manager.GetBaseDatagram()->SetRect(0, 0, area.Width(), area.Height());
    manager.SetScale(graphs::chrom::ScaleForZoom(manager.GetPointCount(), zoom), false);
    manager.SetZoom(zoom);
}

void TracesFixture::Paint() {
    // Clearing first leaves only the latest drawing in the record.
    dc.Clear();
    platform::CAnisotropicDC wrapper(&dc);
    manager.PaintClient(&wrapper);
}

}  // namespace chrom_testing
