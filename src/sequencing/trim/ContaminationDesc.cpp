/*
 * Keeps a vector's site marks and, derived from them, the sorted insertion positions at which its
 * sequence can be split. AddMark and AddEnzymeSites change only the marks, so RebuildPositions has
 * to run after the checked marks change and before GetInsertionSides or GetPositions is used.
 * Exchange carries the positions and the marks separately and rebuilds neither from the other.
 */
#include "sequencing/trim/ContaminationDesc.h"

#include <algorithm>
#include <cctype>

#include "moldata/archive/RhArchive.h"
#include "moldata/model/KyEnz.h"
#include "moldata/stream/KyStream.h"
#include "sequencing/util/Iupac.h"

CContaminationDesc::CContaminationDesc(const CKyMol& molecule) : CKyMol(molecule) {}

CContaminationDesc::CContaminationDesc(const CContaminationDesc& other)
    : CKyMol(other),
      m_marks(other.m_marks),
      m_positions(other.m_positions),
      m_used(other.m_used),
      m_sequence_edited(other.m_sequence_edited),
      file_(other.file_) {}

void CContaminationDesc::AddMark(std::int32_t start, std::int32_t length, std::int32_t insertion,
                                 const std::string& label, bool checked) {
    m_marks.AddUnique(std::make_unique<SequenceViewer::CSignal>(start, length, insertion, 0, label,
                                                                checked ? 1u : 0u, markColour));
}

void CContaminationDesc::RebuildPositions() {
    m_positions.clear();
    for (const auto& mark : m_marks) {
        if (mark->m_user_value != 0)
            AddPosition(mark->m_mark_position);
    }
}

bool CContaminationDesc::AddPosition(std::int32_t position) {
    // The binary search relies on the list being sorted already; inserting at the place it finds
    // keeps it so. With 10 and 30 present, 20 goes between them and a second 30 is refused.
    const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), position);
    if (at != m_positions.end() && *at == position)
        return false;
    m_positions.insert(at, position);
    return true;
}

bool CContaminationDesc::AddEnzymeSites(const std::string& enzymeListPath) {
    CKyStream stream;
    if (!stream.Open(enzymeListPath, CKyFile::modeRead | CKyFile::shareDenyWrite))
        return false;
    for (;;) {
        CKyEnz entry;
        if (!entry.ReadEnzymeEntry(stream))
            break;
        std::string site = entry.m_site;
        for (char& c : site)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (site.empty())
            continue;
        std::int32_t from = 0;
        for (;;) {
            std::int32_t start = from;
            std::int32_t end = 0;
            if (!FindSequencePattern(m_sequence, site, start, end, true, false, true, true))
                break;
            // A site found at 10 with a cut of 3 gets insertion position 12. The mark starts
            // unchecked, so RebuildPositions passes over it.
            AddMark(start, static_cast<std::int32_t>(site.size()), start + entry.m_cut - 1,
                    entry.m_name, false);
            // Going on one base after the hit, not after the whole site, lets overlapping sites be
            // found too.
            from = start + 1;
        }
    }
    return true;
}

std::pair<std::string, std::string> CContaminationDesc::GetInsertionSides(std::size_t index) const {
    if (index >= m_positions.size())
        return {};
    // A position outside the sequence is pulled to its nearest end, since substr throws for a
    // start past the end: 120 in a vector of 100 bases gives the whole sequence and an empty
    // second side.
    const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(
        m_positions[index], 0, static_cast<std::int64_t>(m_sequence.size())));
    return {m_sequence.substr(0, at), m_sequence.substr(at)};
}

void CContaminationDesc::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyMol::Runtime(), *this);
    // The archive takes unsigned 32-bit values, so the signed positions pass through a copy, which
    // is emptied before loading.
    std::vector<std::uint32_t> positions(m_positions.begin(), m_positions.end());
    if (ar.IsLoading())
        positions.clear();
    ar.XDWordArray(positions);
    if (ar.IsLoading())
        m_positions.assign(positions.begin(), positions.end());
    m_marks.Exchange(ar);
    ar.XMember(m_used);
}
