#pragma once

// Moves a fragment's recorded deletions between its two states. Applying takes the deleted
// positions out of the working bases, the base map, the peaks and the samples, and the letters
// and peaks of their read bases out of the original read, keeping in each deletion what it
// removed; reverting puts it all back, the deleted positions as "-". The fragment decides when
// to switch and keeps the state flag.

#include <cstdint>
#include <vector>

#include "sequencing/chrom/KyChromData.h"
#include "sequencing/fragment/FragmentOperation.h"

class CKySeqFrag;

class RecordedDeletions {
public:
    // The deletions of the fragment's list, in list order (the order Apply and Revert walk).
    explicit RecordedDeletions(CKySeqFrag& fragment);

    // From the unapplied state to the applied state; the list is sorted.
    void Apply();
    // From the applied state back to the unapplied state.
    void Revert();

private:
    // The samples one deletion removes.
    struct Span {
        std::int32_t first = 0;
        std::int32_t count = 0;
    };

    // The steps of Apply.
    void SaveDeletedParts();
    void ShiftPeaksAfterDeletions();
    void DropDeletedPositions();
    void CompactMapAndPeaks();
    // The steps of Revert.
    void RestoreMapAndPeaks();
    void RestoreLetters();
    void RestoreSamples();

    CKySeqFrag& fragment_;
    std::vector<CFragmentOperation*> deletions_;
    CKyChromData* chrom_ = nullptr;
    // The peaks and original peaks as they are moved, set back into the chromatogram at the end.
    CKyChromData::Peaks peaks_;
    CKyChromData::Peaks orig_;
    std::int32_t positions_ = 0;  // working positions before Apply
    std::vector<Span> spans_;     // the samples each deletion removes, for Apply
};
