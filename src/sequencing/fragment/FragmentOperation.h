#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"
#include "platform/ByteStream.h"

class CRhArchive;

// One recorded edit of a fragment (a deletion, insertion or replacement of a run of positions
// counted in the fragment's unapplied state), with what a deletion removed in the applied
// state: letters of the original read, map entries, peaks and trace samples.
class CFragmentOperation : public CObject {
    RH_OBJECT(CFragmentOperation, CObject)

public:
    // The kinds, with the numbers the archive stores; loading refuses any other number.
    enum Kind : std::int32_t { kindDelete = 0, kindInsert = 1, kindReplace = 2 };

    CFragmentOperation() = default;
    CFragmentOperation(Kind kind, std::int32_t first, std::int32_t last, std::string bases,
                       std::vector<std::int32_t> mapPart);
    CFragmentOperation(const CFragmentOperation& other) = default;
    CFragmentOperation& operator=(const CFragmentOperation& other) = default;

    void CopyFrom(const CFragmentOperation& other) { *this = other; }
    // Kind, range and letters equal.
    bool IsEqual(const CFragmentOperation& other) const;
    // Takes over `other` when it is of the same kind and starts right after this one ends.
    void MergeAdjacent(const CFragmentOperation& other);
    // Whether the operation meets [a, b]; the covered positions clipped to [a, b].
    bool Overlap(std::int32_t a, std::int32_t b, std::int32_t& first, std::int32_t& last) const;
    std::int32_t GetLength() const { return m_last - m_first + 1; }

    void Exchange(CRhArchive& ar);

    Kind m_kind = kindDelete;
    std::int32_t m_first = 0;
    std::int32_t m_last = 0;
    std::string m_bases;
    std::string m_orig_bases;
    std::vector<std::int32_t> m_map_part;
    std::vector<std::int32_t> m_peaks;
    std::vector<std::int32_t> m_orig_peaks;
    std::vector<std::uint16_t> m_samples_a;
    std::vector<std::uint16_t> m_samples_c;
    std::vector<std::uint16_t> m_samples_g;
    std::vector<std::uint16_t> m_samples_t;
    platform::ByteArray m_sample_flags;
};

// Calls the handler of the kind. This is the one place that tells the kinds apart: a kind added
// to the enum gets a handler here (the compiler names the switch that misses it), and so at
// every caller.
template <class OnDelete, class OnInsert, class OnReplace>
void ForOperationKind(CFragmentOperation::Kind kind, OnDelete&& onDelete, OnInsert&& onInsert,
                      OnReplace&& onReplace) {
    switch (kind) {
        case CFragmentOperation::kindDelete:
            onDelete();
            return;
        case CFragmentOperation::kindInsert:
            onInsert();
            return;
        case CFragmentOperation::kindReplace:
            onReplace();
            return;
    }
}

// A fragment's recorded edits, owned, in list order.
using COperationObList = std::vector<std::unique_ptr<CFragmentOperation>>;

// How one operation meets a range of positions [a, b].
struct COperationOffset {
    // m_overlap values.
    static constexpr std::int32_t inside = 0;          // first >= a and last <= b
    static constexpr std::int32_t startsBefore = 1;    // first < a and last <= b
    static constexpr std::int32_t endsAfter = 2;       // first >= a and last > b
    static constexpr std::int32_t coversBothEnds = 3;  // first < a and last > b

    CFragmentOperation* m_operation = nullptr;  // not owned
    CFragmentOperation::Kind m_kind = CFragmentOperation::kindDelete;
    std::int32_t m_first = 0;  // the covered positions clipped to the range
    std::int32_t m_last = 0;
    std::int32_t m_overlap = inside;
};
