/*
 * Locks windows fragment by fragment, all or nothing: a fragment is listed once its own window and
 * those of its contigs are held. Locks granted are pushed on held_ in order, so undoing a failed
 * fragment means popping back to an earlier size. The two contig sets spare later fragments a
 * second request for a contig already locked or refused.
 */
#include "explorer/peaks/model/PeakCallLocks.h"

#include "explorer/model/TrimStrips.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"

namespace explorer {

std::vector<CObjInfo> PeakCallLocks::LockFragments(const std::vector<CObjInfo>& descriptors,
                                                   const CKySeqProject& project) {
    std::vector<CObjInfo> listed;
    for (const CObjInfo& descriptor : descriptors) {
        if (IsContigType(descriptor.m_type) || project.FindFragmentByInfo(descriptor) == nullptr) {
            continue;
        }
        if (LockFragment(descriptor, project)) {
            listed.push_back(descriptor);
        }
    }
    return listed;
}

bool PeakCallLocks::LockFragment(const CObjInfo& descriptor, const CKySeqProject& project) {
    const CKySeqFrag* fragment = project.FindFragmentByInfo(descriptor);
    if (fragment == nullptr) {
        return false;
    }
    // Keys only: a lock's question may save a window, which may dismiss assemblies and free the
    // contigs that held the read. Each contig is looked up again after the answers.
    const std::int32_t key = fragment->m_key;
    // Checked before any lock is taken, so a fragment in a refused contig raises no question about
    // its own window.
    for (const std::int32_t id : ContigsShowingFragment(project, key)) {
        if (refusedContigs_.contains(id)) {
            return false;
        }
    }
    // Marks where this fragment's locks begin. With 3 held before, then the fragment and one
    // contig, a refused second contig shrinks held_ from 5 to 3; contigs locked for earlier
    // fragments stay.
    const std::size_t before = held_.size();
    if (!Take(LockedWindowKind::fragment, key)) {
        return false;
    }
    for (const std::int32_t id : ContigsShowingFragment(project, key)) {
        if (lockedContigs_.contains(id)) {
            continue;
        }
        if (refusedContigs_.contains(id) || !Take(LockedWindowKind::contig, id)) {
            refusedContigs_.insert(id);
            ReleaseFrom(before);
            return false;
        }
        lockedContigs_.insert(id);
    }
    return true;
}

bool PeakCallLocks::Take(LockedWindowKind kind, std::int32_t key) {
    if (!windows_.Lock(kind, key)) {
        return false;
    }
    held_.push_back({kind, key});
    return true;
}

void PeakCallLocks::ReleaseFrom(std::size_t count) {
    while (held_.size() > count) {
        const Held held = held_.back();
        held_.pop_back();
        if (held.kind == LockedWindowKind::contig) {
            // Forgotten here so that a later fragment in this contig locks it anew.
            lockedContigs_.erase(held.key);
        }
        windows_.Release(held.kind, held.key);
    }
}

void PeakCallLocks::ReleaseAll() {
    ReleaseFrom(0);
}

}  // namespace explorer
