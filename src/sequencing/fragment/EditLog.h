#pragma once

// The record of a fragment's edits at one moment: its operations and whether they are applied.
// An undo of the bases puts it back with them, so that the record always tells what the bases
// show.

#include <cstdint>
#include <vector>

#include "sequencing/fragment/FragmentOperation.h"

class CKySeqFrag;

struct EditLog {
    // The record the fragment holds now.
    static EditLog Of(const CKySeqFrag& fragment);
    // Gives the fragment this record in place of its own.
    void RestoreTo(CKySeqFrag& fragment) const;

    std::vector<CFragmentOperation> operations;
    std::int32_t applied = 1;
};
