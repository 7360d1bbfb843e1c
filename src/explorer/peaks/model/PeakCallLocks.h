#pragma once

// The locks a secondary-peak run takes on the windows of the fragments it may change: each
// listed fragment's own window and the window of every contig that holds it (writing the
// fragment back reloads those contigs' windows). A locked window is read-only until the run's
// window closes; a window with unsaved changes first asks its user to save, drop or skip. The
// locks taken are released, and only those, when the run ends.

#include <cstdint>
#include <set>
#include <vector>

#include "records/explorer/ObjInfo.h"

class CKySeqProject;

namespace explorer {

enum class LockedWindowKind { fragment, contig };

// The main frame's locks of the open windows of project objects.
class ObjectWindowLocks {
public:
    virtual ~ObjectWindowLocks() = default;
    // Makes the open window of the fragment key or contig id read-only; false when the user
    // chose to skip the object (the window then stays as it was). True without an open window.
    virtual bool Lock(LockedWindowKind kind, std::int32_t key) = 0;
    // Ends a lock that Lock granted.
    virtual void Release(LockedWindowKind kind, std::int32_t key) = 0;
};

class PeakCallLocks {
public:
    explicit PeakCallLocks(ObjectWindowLocks& windows) : windows_(windows) {}
    PeakCallLocks(const PeakCallLocks&) = delete;
    PeakCallLocks& operator=(const PeakCallLocks&) = delete;
    ~PeakCallLocks() { ReleaseAll(); }

    // The lock pass over the explorer's descriptors, in their order: contigs and descriptors of
    // no project fragment are passed over; a fragment is listed when its window and the windows
    // of all contigs holding it are locked. A contig whose lock the user refused is not asked
    // again, and every fragment it holds is left out; the locks taken for a fragment left out
    // are released at once. Answers the descriptors listed.
    std::vector<CObjInfo> LockFragments(const std::vector<CObjInfo>& descriptors,
                                        const CKySeqProject& project);
    // Releases every lock taken, the newest first.
    void ReleaseAll();

private:
    struct Held {
        LockedWindowKind kind;
        std::int32_t key;
    };

    bool LockFragment(const CObjInfo& descriptor, const CKySeqProject& project);
    bool Take(LockedWindowKind kind, std::int32_t key);
    void ReleaseFrom(std::size_t count);

    ObjectWindowLocks& windows_;
    std::vector<Held> held_;
    std::set<std::int32_t> lockedContigs_;
    std::set<std::int32_t> refusedContigs_;
};

}  // namespace explorer
