/*
 * Copies a fragment's operations by value together with its applied flag, and puts them back as
 * newly made objects, so pointers to the fragment's former operations do not survive RestoreTo.
 */
#include "sequencing/fragment/EditLog.h"

#include <memory>

#include "sequencing/fragment/KySeqFrag.h"

EditLog EditLog::Of(const CKySeqFrag& fragment) {
    EditLog log;
    log.operations.reserve(fragment.m_operations.size());
    for (const auto& op : fragment.m_operations) {
        log.operations.push_back(*op);
    }
    log.applied = fragment.m_ops_applied;
    return log;
}

void EditLog::RestoreTo(CKySeqFrag& fragment) const {
    fragment.m_operations.clear();
    for (const CFragmentOperation& op : operations) {
        fragment.m_operations.push_back(std::make_unique<CFragmentOperation>(op));
    }
    fragment.m_ops_applied = applied;
}
