// The row's pastes: letters pasted at a position, and runs of letters that a contig carries into
// a read.

#include <string>
#include <utility>

#include "baserow/model/RowEditor.h"
#include "baserow/model/RowText.h"
#include "sequencing/chrom/ChromSamples.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

// Holds back the notices and the blanks' shift of the edits made while it lives, and lets them
// go when it goes.
class RowEditor::EffectHold {
public:
    explicit EffectHold(RowEditor& editor) : editor_(editor) {
        editor_.m_notices.Hold();
        editor_.m_paste_logged = false;
    }
    ~EffectHold() { editor_.m_notices.Release(); }
    EffectHold(const EffectHold&) = delete;
    EffectHold& operator=(const EffectHold&) = delete;

private:
    RowEditor& editor_;
};

void RowEditor::InsertLetterRun(std::int32_t anchor, std::int32_t position,
                                const std::string& letters, bool notify) {
    CKySeqFrag& fragment = *Fragment();
    const auto length = static_cast<std::int32_t>(letters.size());
    const std::int32_t last = position + length - 1;
    // Undone as one deletion of the run, after which the record of edits is put back whole.
    UndoHistory::Element element = NewElement(UndoKind::kAdd, position, last, 0);
    // The letters that grow the row at its end give the trailing blanks their samples, as
    // InsertBaseAfter's do one by one.
    const bool atEnd = position >= static_cast<std::int32_t>(fragment.m_sequence.size());
    const std::int32_t growing = (m_flags & kEditBlanksOnEveryInsert) != 0 || atEnd ? length
                                 : position == 0                                    ? 1
                                                                                    : 0;
    fragment.InsertBaseRun(anchor, position - 1, letters);
    m_notices.ShiftTrailingBlanks(-growing * kSamplesPerBase);
    RecordEdit(std::move(element));
    if (notify) {
        m_notices.SendPiece(m_notices.Piece(notices::kEditInsert, position, last, letters));
        m_notices.SendRange(position, last);
    }
    MarkModified();
    m_view.InvalidateRow();
}

platform::Status RowEditor::InsertRun(std::int32_t position, const std::string& letters) {
    const CKySeqFrag* fragment = Fragment();
    if (fragment == nullptr || letters.empty()) {
        return platform::Done{};
    }
    if (position < 0 || position > BaseCount()) {
        return platform::Failure{"The paste position lies outside the sequence."};
    }
    platform::Result<std::string> checked = CheckPastedLetters(*fragment, letters);
    if (!checked) {
        return platform::Failure{checked.reason()};
    }
    if (!PassGuards()) {
        return platform::Failure{""};
    }
    const std::string& text = checked.value();
    const std::int32_t anchor = fragment->HasOriginalBaseBefore(position) ? position - 1 : -1;
    InsertLetterRun(anchor, position, text, false);
    const std::int32_t caret = m_view.GetCaretPos();
    if (caret >= position) {
        m_view.SetCaretPos(caret + static_cast<std::int32_t>(text.size()), m_view.GetCaretSide());
    }
    return platform::Done{};
}

bool RowEditor::InsertPastedLetters(std::int32_t anchor, std::int32_t position,
                                    const std::string& letters, bool notify) {
    if (letters.empty()) {
        return true;
    }
    if ((m_flags & kEditGapMode) != 0) {
        // A contig's row: the contig takes back the whole paste at once, so one undo element
        // with one copy of the record of edits serves all its letters, and they go in as one
        // run, however long.
        if (position > BaseCount() || !PassGuards()) {
            return false;
        }
        InsertLetterRun(anchor, position, letters, notify);
        return true;
    }
    // Stops at the first edit a guard refused.
    const auto refused = [this](bool done) { return !done && GetEditPermission() != 1; };
    const auto length = static_cast<std::int32_t>(letters.size());
    for (std::int32_t i = 0; i < length; ++i) {
        if (refused(InsertBaseAfter(anchor, position + i - 1, letters[static_cast<std::size_t>(i)],
                                    i == 0, false, notify))) {
            return false;
        }
    }
    return true;
}

platform::Status RowEditor::PasteText(const notices::CPasteBuffer& buffer, bool notify) {
    const CKySeqFrag* fragment = Fragment();
    if (fragment == nullptr || buffer.text.empty()) {
        return platform::Done{};
    }
    const std::int32_t p = buffer.position;
    if (p < 0 || p > BaseCount()) {
        return platform::Failure{"The paste position lies outside the sequence."};
    }
    platform::Result<std::string> checked = CheckPastedLetters(*fragment, buffer.text);
    if (!checked) {
        return platform::Failure{checked.reason()};
    }
    const std::string& text = checked.value();
    const auto length = static_cast<std::int32_t>(text.size());
    // One edit for the notify windows and the traces: the letters go in before they hear of
    // them.
    const EffectHold hold(*this);
    const std::int32_t caret = m_view.GetCaretPos();
    const RowSelection selection = m_view.GetSelection();
    const bool fromRead = fragment->HasOriginalBaseBefore(p);
    if (selection.Holds(p)) {
        // A letter equal to its base changes nothing; a refused guard ends the paste.
        const EditEffects noCaret{true, false, notify};
        if (!ReplaceRange(selection.anchor, selection.end, text[0], noCaret) &&
            GetEditPermission() != 1) {
            return platform::Done{};
        }
        if (!InsertPastedLetters(fromRead ? p : -1, p + 1, text.substr(1), notify)) {
            return platform::Done{};
        }
        if (caret >= p) {
            m_view.SetCaretPos(p + length, m_view.GetCaretSide());
        }
        return platform::Done{};
    }
    if (!InsertPastedLetters(fromRead ? p - 1 : -1, p, text, notify)) {
        return platform::Done{};
    }
    if (caret >= p) {
        m_view.SetCaretPos(caret + length, m_view.GetCaretSide());
    }
    return platform::Done{};
}

}  // namespace baserow
