/*
 * Compares, joins, clips and archives a single recorded edit. Ranges are closed: an edit of 3-5
 * has length 3, and the next adjacent one starts at 6. Saving and loading share one function, so
 * the order of its calls is also the order of the stored fields.
 */
#include "sequencing/fragment/FragmentOperation.h"

#include <algorithm>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"

namespace {

// The kind a stored number names; an archive with any other number is bad.
CFragmentOperation::Kind StoredKind(CRhArchive& ar, std::int32_t stored) {
    switch (stored) {
        case CFragmentOperation::kindDelete:
        case CFragmentOperation::kindInsert:
        case CFragmentOperation::kindReplace:
            return static_cast<CFragmentOperation::Kind>(stored);
        default:
            ar.Fail(CRhArchiveException::badArchive,
                    "an operation of kind " + std::to_string(stored));
    }
}

}  // namespace

CFragmentOperation::CFragmentOperation(Kind kind, std::int32_t first, std::int32_t last,
                                       std::string bases, std::vector<std::int32_t> mapPart)
    : m_kind(kind),
      m_first(first),
      m_last(last),
      m_bases(std::move(bases)),
      m_map_part(std::move(mapPart)) {}

// Original letters, map entries, peaks and samples are not compared, so operations differing only
// there count as equal.
bool CFragmentOperation::IsEqual(const CFragmentOperation& other) const {
    return m_kind == other.m_kind && m_first == other.m_first && m_last == other.m_last &&
           m_bases == other.m_bases;
}

void CFragmentOperation::MergeAdjacent(const CFragmentOperation& other) {
    // Anything but a direct continuation leaves this operation as it was, without a signal to the
    // caller.
    if (other.m_kind != m_kind || other.m_first != m_last + 1) {
        return;
    }
    const auto append = [](auto& to, const auto& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    append(m_bases, other.m_bases);
    append(m_orig_bases, other.m_orig_bases);
    // Joining 6-7 onto 3-5 gives 5 + 2 = 7, the new last position.
    m_last += other.GetLength();
    append(m_map_part, other.m_map_part);
    append(m_peaks, other.m_peaks);
    append(m_orig_peaks, other.m_orig_peaks);
    append(m_samples_a, other.m_samples_a);
    append(m_samples_c, other.m_samples_c);
    append(m_samples_g, other.m_samples_g);
    append(m_samples_t, other.m_samples_t);
    append(m_sample_flags, other.m_sample_flags);
}

bool CFragmentOperation::Overlap(std::int32_t a, std::int32_t b, std::int32_t& first,
                                 std::int32_t& last) const {
    // The outputs are written only when the ranges meet: 4-9 against [6, 12] gives 6-9, while 4-5
    // leaves them alone.
    if (m_last < a || m_first > b) {
        return false;
    }
    first = std::max(m_first, a);
    last = std::min(m_last, b);
    return true;
}

void CFragmentOperation::Exchange(CRhArchive& ar) {
    // The number passes through a plain integer, so it is checked before it becomes a Kind.
    std::int32_t kind = m_kind;
    ar.XMember(kind);
    if (ar.IsLoading()) {
        m_kind = StoredKind(ar, kind);
    }
    ar.XMember(m_bases).XMember(m_orig_bases).XMember(m_first).XMember(m_last);
    ar.XArray(m_map_part);
    ar.XWordArray(m_samples_a).XWordArray(m_samples_c).XWordArray(m_samples_g);
    ar.XWordArray(m_samples_t);
    ar.XArray(m_peaks).XArray(m_orig_peaks);
    // The flags of the saved samples were added later: older files get one 0 per sample.
    if (ar.IsEndOfObject()) {
        m_sample_flags.assign(m_samples_a.size(), 0);
    } else {
        ar.XByteArray(m_sample_flags);
    }
}
