#pragma once

// Records one edit of a fragment in its list of operations: a deletion, an insertion or a
// replacement at the operation positions of the edit, cutting, splitting and moving the
// operations already there so that the list always tells what the bases show. Every editing
// operation of the fragment records itself through it; recording leaves the fragment in the
// unapplied state.

#include <cstdint>

#include "sequencing/fragment/FragmentOperation.h"

class CKySeqFrag;

class OperationRecorder {
public:
    explicit OperationRecorder(CKySeqFrag& fragment) : fragment_(fragment) {}

    // Records an edit of the kind that the caller is making at working positions a to b (either
    // order).
    void Record(CFragmentOperation::Kind kind, std::int32_t a, std::int32_t b);
    // Records the n letters inserted at working positions a.. as n insertions of one letter
    // each, the record Record leaves for them one after another.
    void RecordInsertedRun(std::int32_t a, std::int32_t n);

private:
    // The operation positions a to b of the edit, each with its working position.
    struct Range;

    void RecordDeletion(const Range& range);
    void RecordInsertion(const Range& range);
    void RecordReplacement(const Range& range);
    // Cuts from an operation the part inside [a, b], as its overlap with the range says.
    void CutOperation(CFragmentOperation* op, std::int32_t overlap, std::int32_t a, std::int32_t b);
    // Removes one operation from the list (deleting it).
    void RemoveOperation(const CFragmentOperation* op);

    CKySeqFrag& fragment_;
};
