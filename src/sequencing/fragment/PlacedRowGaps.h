#pragma once

// Readies a contig row's copy of a read for carrying its edits into the read: the placement's
// gaps, recorded in the row as insertions of one "-", leave the row, and every replacement of
// one base takes the row's letter (and becomes an insertion where it was typed over a gap
// column of the placement). The row edits in the applied state and holds no chromatogram.
//
// One gap after another, each gap is deleted from the row as an edit, which costs a pass over
// the row's operations; a long paste leaves thousands of them. Where the row's operations lie
// in order, one after another without overlapping, and each gap is a base the user inserted,
// the same result comes from one sweep over the list.

#include <cstdint>

class CKySeqFrag;
class CKySeqFragPos;

class PlacedRowGaps {
public:
    PlacedRowGaps(CKySeqFrag& row, const CKySeqFragPos& placement)
        : row_(row), placement_(placement) {}

    // The sweep where the row allows it, the gaps one after another otherwise.
    void TakeOut();
    // The sweep; false, with the row unchanged, where the row does not allow it.
    bool TakeOutInOneSweep();
    // One gap after another, each deleted as an edit.
    void TakeOutOneByOne();

private:
    // Whether the sweep gives what the gaps one after another give.
    bool AllowsSweep() const;

    CKySeqFrag& row_;
    const CKySeqFragPos& placement_;
};
