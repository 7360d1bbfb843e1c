#include "sequencing/fragment/EditPositions.h"

#include <algorithm>
#include <limits>

EditPositions::EditPositions(const COperationObList& sortedOperations) {
    std::int32_t last = std::numeric_limits<std::int32_t>::min();
    std::int32_t workingFirst = std::numeric_limits<std::int32_t>::min();
    for (const auto& op : sortedOperations) {
        if (op->m_kind != CFragmentOperation::kindDelete) {
            continue;
        }
        last = std::max(last, op->m_last);
        workingFirst = std::max(workingFirst, op->m_first - deletedTotal_);
        deletedBefore_.push_back(deletedTotal_);
        reachedLast_.push_back(last);
        reachedWorkingFirst_.push_back(workingFirst);
        deletedTotal_ += op->GetLength();
    }
}

std::int32_t EditPositions::ToEdit(std::int32_t p) const {
    // Every deletion counts up to the first one whose first position, in working positions,
    // lies beyond p.
    const auto stop = std::upper_bound(reachedWorkingFirst_.begin(), reachedWorkingFirst_.end(), p);
    const auto k = static_cast<std::size_t>(stop - reachedWorkingFirst_.begin());
    return p + (k < deletedBefore_.size() ? deletedBefore_[k] : deletedTotal_);
}

std::int32_t EditPositions::FromEdit(std::int32_t p) const {
    // Every deletion counts up to the first one that reaches p.
    const auto stop = std::lower_bound(reachedLast_.begin(), reachedLast_.end(), p);
    const auto k = static_cast<std::size_t>(stop - reachedLast_.begin());
    return p - (k < deletedBefore_.size() ? deletedBefore_[k] : deletedTotal_);
}
