#pragma once

// The two numberings of a fragment's bases worked out once for many positions: the working
// position of the applied state and the operation position, which also counts every recorded
// deletion. Made from the fragment's sorted list of operations, it answers each conversion in
// logarithmic time, as the fragment's own ToEditPosition and FromEditPosition answer it after
// a pass over the list; it holds while the recorded deletions stay as they are.

#include <cstdint>
#include <vector>

#include "sequencing/fragment/FragmentOperation.h"

class EditPositions {
public:
    explicit EditPositions(const COperationObList& sortedOperations);

    // Working position of the applied state to operation position, and back.
    std::int32_t ToEdit(std::int32_t p) const;
    std::int32_t FromEdit(std::int32_t p) const;

private:
    // Per recorded deletion, in list order: the lengths of the deletions before it, and the
    // largest of its own and the earlier deletions' last position and first working position.
    std::vector<std::int32_t> deletedBefore_;
    std::vector<std::int32_t> reachedLast_;
    std::vector<std::int32_t> reachedWorkingFirst_;
    std::int32_t deletedTotal_ = 0;
};
