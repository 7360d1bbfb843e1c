/*
 * Turns a molecule's features and restriction sites into zigzag signals for a window of positions,
 * and recorded edits into coloured marks. Features pass the caller's filter first and are then
 * split into runs by FeatureSpans; sites are gathered from the restriction analyses among the
 * molecule's analysis groups. Both kinds are added to the list the caller hands in. No state is
 * kept between calls, so the functions can be called in any order.
 */
#include "seqviewer/model/MoleculeSignals.h"

#include <algorithm>

#include "moldata/model/KyAnalysisGroup.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyFeature.h"
#include "moldata/model/KyMol.h"

namespace SequenceViewer {

namespace {

constexpr int kZigzag = CSignal::kindZigzag;

// The run first..last (0-based, inclusive) when it meets from .. to - 1.
void AddIfMeeting(int first, int last, int from, int to, std::vector<SignalSpan>& spans) {
    // A run that meets the window is taken whole, not clipped, so its signal may begin before from
    // or end past to - 1. The last test drops a reversed run, such as a linear feature whose last
    // lies below its first.
    if (first < to && last >= from && first <= last) {
        spans.push_back({first, last - first + 1});
    }
}

}  // namespace

std::vector<SignalSpan> FeatureSpans(int first, int last, int length, bool circular, int from,
                                     int to) {
    std::vector<SignalSpan> spans;
    if (!circular || last >= first) {
        AddIfMeeting(first - 1, last - 1, from, to, spans);
        return spans;
    }
    // On a circle of 100 symbols, 90..10 gives two 0-based runs: 10 symbols from 0 and 11 symbols
    // from 89.
    AddIfMeeting(0, last - 1, from, to, spans);
    AddIfMeeting(first - 1, length - 1, from, to, spans);
    return spans;
}

void AppendFeatureSignals(const CKyMol& molecule, int from, int to, const FeatureFilter& show,
                          CSignalList& list) {
    const bool circular = molecule.m_linear == 0;
    for (const auto& feature : molecule.m_features) {
        int span = feature->m_end - feature->m_start;
        // For 90..10 on a circle of 100, -80 + 100 gives 20. The filter judges the feature once by
        // this full span, before it is split, not each run by itself.
        if (circular && feature->m_end < feature->m_start) {
            span += molecule.m_length;
        }
        if (!show(*feature, span)) {
            continue;
        }
        for (const SignalSpan& run : FeatureSpans(feature->m_start, feature->m_end,
                                                  molecule.m_length, circular, from, to)) {
            list.Add(std::make_unique<CSignal>(run.start, run.length, feature->m_name, kZigzag, 0,
                                               kFeatureColour, false));
        }
    }
}

void AppendSiteSignals(const CKyMol& molecule, int from, int to, CSignalList& list) {
    for (const auto& group : molecule.m_analysis_groups) {
        const auto* analysis = dynamic_cast<const CKyAnGroup*>(group.get());
        if (analysis == nullptr || analysis->m_an_kind != CKyAnGroup::restrictionAnalysis) {
            continue;
        }
        for (const auto& site : analysis->m_sites) {
            if (site->m_kind != CKySite::kindEnzyme || site->m_object == nullptr) {
                continue;
            }
            const auto* enzyme = dynamic_cast<const CKyEnz*>(site->m_object.get());
            // The signal is as long as the enzyme's m_site text; an empty text, or an object that
            // is not an enzyme, still gets one symbol.
            const int length =
                enzyme != nullptr ? std::max(static_cast<int>(enzyme->m_site.size()), 1) : 1;
            // Positions are numbered from 1 here, so the loop includes the count itself.
            for (int n = 1; n <= site->GetPositionCount(); ++n) {
                const int p = site->GetPosition(n);
                if (from <= p && p < to) {
                    list.Add(std::make_unique<CSignal>(p, length, site->m_object->m_name, kZigzag,
                                                       0, kFeatureColour, false));
                }
            }
        }
    }
}

std::optional<EditMark> MarkForEdit(EditKind kind, int first, int last, const std::string& replaced,
                                    char current) {
    const SignalSpan span{first, last - first + 1};
    switch (kind) {
        case EditKind::replacement:
            // Just the first base is compared: replaced text "AC" with 'A' now at first gives no
            // mark, whatever follows.
            if (!replaced.empty() && replaced.front() == current) {
                return std::nullopt;
            }
            return EditMark{span, replaced, false, kReplacementMarkColour};
        case EditKind::deletion:
            return EditMark{span, {}, true, kDeletionMarkColour};
        case EditKind::insertion:
            return EditMark{span, {}, false, kInsertionMarkColour};
    }
    return std::nullopt;
}

bool SelectionDiffers(int currentFrom, int currentTo, int from, int to) {
    // Each pair is put in order first, so 3..8 and 8..3 count as the same selection.
    return std::minmax(currentFrom, currentTo) != std::minmax(from, to);
}

}  // namespace SequenceViewer
