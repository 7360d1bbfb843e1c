/*
 * Holds the selection and caret of one row, passes reads and writes of them on to a lent place
 * when there is one, and builds and checks row names. The constructor picks the edit flags by
 * kind, consensus or read. While `m_lent` is set the row's own fields keep their values, and they
 * show again once null is lent. PutCaretAtStart and PutCaretAtEnd go through the same setters, so
 * they reach a lent place too.
 */
#include "contigwin/model/ContigRow.h"

#include <string_view>

#include "sequencing/fragment/KySeqFrag.h"

namespace contigwin {

ContigRow::ContigRow(CKySeqFrag& fragment, std::string name, baserow::EditContextKind kind,
                     platform::MessageSink& workingCopy, ContigEditHost& host)
    : m_fragment(fragment), m_name(std::move(name)), m_working_copy(workingCopy), m_host(host) {
    const bool consensus = kind == baserow::EditContextKind::kContigConsensus;
    m_editor.SetEditContext(consensus ? kConsensusRowFlags : kFragmentRowFlags,
                            static_cast<std::int32_t>(kind));
}

notices::FragmentKey ContigRow::Key() const {
    return m_fragment.m_key;
}

baserow::RowSelection ContigRow::GetSelection() const {
    return m_lent != nullptr ? m_lent->GetSelection() : m_selection;
}

void ContigRow::SetSelection(std::int32_t anchor, std::int32_t end, bool, bool) {
    // One negative end is enough to select nothing: (5, -1) is passed on or kept as -1, -1.
    const bool none = anchor < 0 || end < 0;
    if (m_lent != nullptr) {
        m_lent->SetSelection(none ? -1 : anchor, none ? -1 : end);
        return;
    }
    m_selection = {!none, none ? -1 : anchor, none ? -1 : end};
}

std::int32_t ContigRow::GetCaretPos() const {
    return m_lent != nullptr ? m_lent->GetCaretPos() : m_caret;
}

baserow::CaretSide ContigRow::GetCaretSide() const {
    return m_lent != nullptr ? m_lent->GetCaretSide() : m_side;
}

void ContigRow::SetCaretPos(std::int32_t gap, baserow::CaretSide side) {
    // Only the lower bound is enforced here; a gap past the last base is passed on or kept as
    // given.
    gap = gap < 0 ? 0 : gap;
    if (m_lent != nullptr) {
        m_lent->SetCaretPos(gap, side);
        return;
    }
    m_caret = gap;
    m_side = side;
}

void ContigRow::PutCaretAtStart() {
    SetSelection(-1, -1, false, false);
    SetCaretPos(0, baserow::CaretSide::kBefore);
}

void ContigRow::PutCaretAtEnd() {
    SetSelection(-1, -1, false, false);
    SetCaretPos(m_editor.BaseCount(), baserow::CaretSide::kAfter);
}

namespace {

std::string_view RowNamePrefix(bool reversed) {
    return reversed ? "\xAB " : "\xBB ";
}

}  // namespace

std::string FragmentRowName(const std::string& fragmentName, bool reversed) {
    return std::string(RowNamePrefix(reversed)) + fragmentName;
}

bool IsFragmentRowName(std::string_view rowName, std::string_view fragmentName, bool reversed) {
    const std::string_view prefix = RowNamePrefix(reversed);
    // Compares in place, without building the name as FragmentRowName does, since SyncRows asks
    // this for the rows on each sync.
    return rowName.size() == prefix.size() + fragmentName.size() && rowName.starts_with(prefix) &&
           rowName.substr(prefix.size()) == fragmentName;
}

}  // namespace contigwin
