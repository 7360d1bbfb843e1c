#include "contigwin/model/ContigRow.h"

#include <string_view>

#include "sequencing/fragment/KySeqFrag.h"

namespace contigmodel {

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

void ContigRow::SetSelection(std::int32_t anchor, std::int32_t end, bool, bool) {
    const bool none = anchor < 0 || end < 0;
    m_selection = {!none, none ? -1 : anchor, none ? -1 : end};
}

void ContigRow::SetCaretPos(std::int32_t gap, baserow::CaretSide side) {
    m_caret = gap < 0 ? 0 : gap;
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
    return rowName.size() == prefix.size() + fragmentName.size() && rowName.starts_with(prefix) &&
           rowName.substr(prefix.size()) == fragmentName;
}

}  // namespace contigmodel
