/*
 * Stores the hits of one search in a flat table whose first record is a header, and answers
 * questions about them. Queries about a single hit go through Hit, which turns a hit number into a
 * table index and gives null for what the table cannot back; the getters turn that null into -1 or
 * false. The tests on the searched sequence go through SearchedText in the same way. Exchange can
 * load any header numbers, so they are checked at each query, not at loading.
 */
#include "moldata/model/KySite.h"

#include <cctype>
#include <string_view>

#include "moldata/model/ArchiveHelpers.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/SiteLetters.h"

using model_archive::XOwnedObject;

void KySitePos::Exchange(CRhArchive& ar) {
    ar.XMember(m_pos).XMember(m_pos_info).XMember(m_pos_extra);
    // Older files end here; the record then has no attachment.
    if (ar.IsLoading()) {
        // Cleared first, so that an object loaded a second time does not keep its earlier
        // attachment when the record ends here.
        m_attachment.reset();
    }
    if (!ar.IsEndOfObject()) {
        ar.XObjectPtr(m_attachment);
    }
}

CKySite::CKySite() {
    m_positions.emplace_back(0, 1, 0);
}

void CKySite::Exchange(CRhArchive& ar) {
    ar.XMember(m_kind).XMember(m_site_number);
    XOwnedObject(ar, m_object);
    // The position table: an object list of "SitePosition" records, header included. It is
    // written as held (n * s + 1 records for every table this program makes) and read record
    // by record, so a damaged count cannot make it allocate more than the file holds.
    int count = static_cast<int>(m_positions.size());
    ar.XObjectListHeader(count);
    if (ar.IsLoading()) {
        if (count < 0) {
            ar.Fail(CRhArchiveException::badArchive);
        }
        // Filled apart and moved in at the end, so an exception from a record leaves the old table
        // whole.
        std::vector<KySitePos> table;
        for (int i = 0; i < count; ++i) {
            ar.XObjectByClass(&KySitePos::Runtime(), table.emplace_back());
        }
        // A table keeps at least its header: an empty one reads as "no hits".
        if (table.empty()) {
            table.emplace_back(0, 1, 0);
        }
        m_positions = std::move(table);
    } else {
        for (KySitePos& record : m_positions) {
            ar.XObjectByClass(&KySitePos::Runtime(), record);
        }
    }
    ar.XListEnd();
    // Older files end here; the site then has no attachment.
    if (ar.IsLoading()) {
        m_attachment.reset();
    }
    if (!ar.IsEndOfObject()) {
        ar.XObjectPtr(m_attachment);
    }
}

namespace {

// A new copy of a searched enzyme, oligo or pattern of the given kind; null for any other.
std::unique_ptr<CKyBioObj> CopySearchedObject(std::int32_t kind, const CKyBioObj* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // Class and kind must agree. An object that does not fit its kind gives null, so a copied site
    // can have kind 2 and no object.
    if (const auto* enz = dynamic_cast<const CKyEnz*>(object);
        enz != nullptr && kind == CKySite::kindEnzyme) {
        return std::make_unique<CKyEnz>(*enz);
    }
    if (const auto* oligo = dynamic_cast<const CKyOligo*>(object);
        oligo != nullptr && kind == CKySite::kindOligo) {
        return std::make_unique<CKyOligo>(*oligo);
    }
    if (const auto* pattern = dynamic_cast<const CKyPattern*>(object);
        pattern != nullptr && kind == CKySite::kindPattern) {
        return std::make_unique<CKyPattern>(*pattern);
    }
    return nullptr;
}

}  // namespace

CKySite::CKySite(const CKySite& other)
    : CObject(),
      m_kind(other.m_kind),
      m_site_number(other.m_site_number),
      m_object(CopySearchedObject(other.m_kind, other.m_object.get())) {
    for (const KySitePos& record : other.m_positions) {
        m_positions.emplace_back(record.m_pos, record.m_pos_info, record.m_pos_extra);
    }
    if (m_positions.empty()) {
        m_positions.emplace_back(0, 1, 0);
    }
}

const KySitePos* CKySite::Hit(std::int32_t i) const {
    const std::int32_t count = GetPositionCount();
    const std::int32_t step = GetStep();
    if (i < 1 || i > count || step <= 0) {
        return nullptr;
    }
    // With step 3, hit 1 is record 2 and hit 2 is record 5. The product is formed in 64 bits
    // because a loaded hit number and step can exceed 32 bits when multiplied.
    const std::int64_t index = step == 1 ? std::int64_t{i} : std::int64_t{i} * step - 1;
    // The header may promise more hits than there are records, so the real size decides.
    if (index < 0 || static_cast<std::uint64_t>(index) >= m_positions.size()) {
        return nullptr;
    }
    return &m_positions[static_cast<std::size_t>(index)];
}

std::int32_t CKySite::GetPosition(std::int32_t i) const {
    const KySitePos* hit = Hit(i);
    return hit == nullptr ? -1 : hit->m_pos;
}

std::int32_t CKySite::GetHitInfoQuotient(std::int32_t i) const {
    const KySitePos* hit = Hit(i);
    // Integer division drops the remainder: 7 gives 2. A stored -3 gives -1, the same answer as a
    // missing hit.
    return hit == nullptr ? -1 : hit->m_pos_info / 3;
}

std::int32_t CKySite::GetHitExtra(std::int32_t i) const {
    const KySitePos* hit = Hit(i);
    return hit == nullptr ? -1 : hit->m_pos_extra;
}

bool CKySite::IsHitInfoRemainderOne(std::int32_t i) const {
    const KySitePos* hit = Hit(i);
    // A remainder takes the sign of the dividend in C++, so a negative number never leaves 1 here.
    return hit != nullptr && hit->m_pos_info % 3 == 1;
}

// The object's class picks the field; the kind is only compared with kindNone. On false the text
// is left as it was.
bool CKySite::SearchedText(std::string& text) const {
    if (m_kind == kindNone || m_object == nullptr || m_object->IsProtein()) {
        return false;
    }
    if (const auto* enz = dynamic_cast<const CKyEnz*>(m_object.get())) {
        text = enz->m_site;
    } else if (const auto* oligo = dynamic_cast<const CKyOligo*>(m_object.get())) {
        text = oligo->m_oligo_sequence;
    } else if (const auto* pattern = dynamic_cast<const CKyPattern*>(m_object.get())) {
        text = pattern->m_pattern;
    } else {
        return false;
    }
    return true;
}

bool CKySite::IsAmbiguous() const {
    std::string text;
    return SearchedText(text) && text.find_first_not_of("actgACTG") != std::string::npos;
}

bool CKySite::IsPalindromic() const {
    std::string text;
    if (!SearchedText(text)) {
        return false;
    }
    for (char& c : text) {
        // Case and u are folded first because the complement of a is t, which would not match a u.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == 'u') {
            c = 't';
        }
    }
    const std::size_t n = text.size();
    // Each letter is held against its mirror letter, and the middle one of an odd length against
    // itself: gantc passes because n is its own complement, gac fails. Empty text passes.
    for (std::size_t i = 0; i < n; ++i) {
        if (ComplementBaseLetter(text[i]) != text[n - 1 - i]) {
            return false;
        }
    }
    return true;
}
