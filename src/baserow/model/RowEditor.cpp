/*
 * Carries out the edits of the row on the host's fragment and keeps them undoable. A delete or a
 * replace checks its positions, passes the guards, takes the snapshot and the notice data while
 * the old bases are still there, changes the fragment, records the undo element and then informs
 * the windows, the trailing blanks, the caret and the view. Undo and redo pop an element, apply it
 * through the same edit methods without recording, and push a partner onto the other list. Keys
 * lead into these methods, and m_run carries an overwriting run from one typed letter to the next.
 */
#include "baserow/model/RowEditor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "baserow/model/RowEditHost.h"
#include "baserow/model/RowEditView.h"
#include "baserow/model/RowKeys.h"
#include "baserow/model/RowText.h"
#include "sequencing/chrom/EditModeFlags.h"
#include "sequencing/fragment/EditLog.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

namespace {

// The samples of one inserted base, which the trailing blanks give back or take.
constexpr std::int32_t kBaseSamples = kSamplesPerBase;

std::int32_t SequenceLength(const CKySeqFrag& fragment) {
    return static_cast<std::int32_t>(fragment.m_sequence.size());
}

}  // namespace

// --- Context and guards ----------------------------------------------------------------------

void RowEditor::SetEditContext(std::int32_t flags, std::int32_t contextKind) {
    m_flags = flags;
    m_context_kind = contextKind;
}

CKySeqFrag* RowEditor::Fragment() const {
    return m_host.GetMolecule();
}

// With a trace, the smaller of peak count and letter count, so that an index below it has both a
// letter and a peak. SequenceLength can therefore be larger than this count.
std::int32_t RowEditor::BaseCount() const {
    const CKySeqFrag* fragment = Fragment();
    if (fragment == nullptr) {
        return 0;
    }
    const std::int32_t length = SequenceLength(*fragment);
    const CKyChromData* chrom = fragment->GetChromData();
    return chrom != nullptr ? std::min(chrom->GetPeakCount(1), length) : length;
}

// Reads the fragment's own edit flags, whereas the kEditGapMode tests elsewhere in this class read
// the flags given to SetEditContext.
bool RowEditor::IsGapMode() const {
    const CKySeqFrag* fragment = Fragment();
    return fragment != nullptr && (fragment->GetEditFlags() & kEditApplied) != 0;
}

bool RowEditor::ConfirmEdit() {
    const CKySeqFrag* fragment = Fragment();
    const bool hasFeatures = fragment != nullptr && !fragment->m_features.empty();
    return m_guards.ConfirmEdit(m_host, m_view, m_context_kind, hasFeatures);
}

// A refusal also empties the undo and redo lists. An element being applied at that moment has
// already been popped and is owned by Undo or Redo, so it survives.
bool RowEditor::PassGuards() {
    if (ConfirmEdit()) {
        return true;
    }
    ClearUndoRedo();
    return false;
}

// A refusal here additionally switches block moves off.
bool RowEditor::ConfirmBlockMove() {
    if (PassGuards()) {
        return true;
    }
    DisableBlockMoves();
    return false;
}

// --- Notices ---------------------------------------------------------------------------------

std::vector<notices::CEditSnapshot> RowEditor::CollectDeleteNotices(std::int32_t a,
                                                                    std::int32_t b) const {
    // Must run before the edit, as it asks the fragment which bases have no trace position.
    std::vector<notices::CEditSnapshot> pieces;
    const CKySeqFrag& fragment = *Fragment();
    const std::int32_t last = SequenceLength(fragment) - 1;
    if (last < 0 || a > b) {
        return pieces;
    }
    // In this mode the whole range is reported as one piece, with both ends cut back to the last
    // letter.
    if ((m_flags & kEditGapMode) != 0) {
        pieces.push_back(
            m_notices.Piece(notices::kEditDelete, std::min(a, last), std::min(b, last), {}));
        return pieces;
    }
    // Otherwise only runs of bases without a trace position are reported. In a range 4..8 where 4,
    // 6 and 7 are such bases, the pieces are 4..4 and 6..7; the bases that have a trace position
    // are left out.
    for (std::int32_t p = a; p <= std::min(b, last); ++p) {
        if (!fragment.HasNoTracePosition(p)) {
            continue;
        }
        const std::int32_t start = p;
        while (p + 1 <= std::min(b, last) && fragment.HasNoTracePosition(p + 1)) {
            ++p;
        }
        pieces.push_back(m_notices.Piece(notices::kEditDelete, start, p, {}));
    }
    return pieces;
}

// --- The common frame ------------------------------------------------------------------------

void RowEditor::ClearSelectionTouching(std::int32_t a, std::int32_t b) {
    const RowSelection selection = m_view.GetSelection();
    if (selection.Holds(a) || selection.Holds(b)) {
        m_view.SetSelection(-1, -1, true, true);
    }
}

void RowEditor::MarkModified() {
    Fragment()->SetModified(true);
    m_host.SetEditsModified(true);
}

// Captures the bases as they are now, so it has to be called before the change it describes. A
// generic element takes neither snapshot nor log and therefore needs no fragment; the other kinds
// dereference it.
UndoHistory::Element RowEditor::NewElement(UndoKind kind, std::int32_t start, std::int32_t end,
                                           std::int32_t value, bool withLog) const {
    auto element = std::make_unique<UndoElement>();
    element->kind = kind;
    if (kind != UndoKind::kGeneric) {
        element->snapshot = CaptureSnapshot(*Fragment(), start, end, value);
        if (withLog) {
            element->editLog = EditLog::Of(*Fragment());
        }
    }
    return element;
}

void RowEditor::RecordEdit(UndoHistory::Element element) {
    // A new edit makes the redo list's positions stale.
    m_history.ClearRedo();
    // The new state number lets the history tell later whether the row is back at its clean point.
    // The bound is read from the host at each push, so a changed setting applies from the next
    // edit on.
    element->stateAfter = m_history.NewState();
    m_history.PushUndo(std::move(element), m_host.GetUndoLevel());
}

// Outside gap mode a base that has a trace position and already shows the gap letter would stay as
// it is, so a range made up of such bases is no edit. Expects a sorted range inside the row.
bool RowEditor::WouldDeleteChange(std::int32_t a, std::int32_t b) const {
    if (IsGapMode()) {
        return true;
    }
    const CKySeqFrag& fragment = *Fragment();
    for (std::int32_t p = a; p <= b; ++p) {
        if (fragment.HasNoTracePosition(p) ||
            fragment.m_sequence[static_cast<std::size_t>(p)] != kGapBase) {
            return true;
        }
    }
    return false;
}

// --- Deleting --------------------------------------------------------------------------------

bool RowEditor::DeleteRange(std::int32_t a, std::int32_t b, EditEffects effects) {
    if (!InRow(a) || !InRow(b)) {
        return false;
    }
    if (a > b) {
        std::swap(a, b);
    }
    // The test for a real change comes first, so the user is not questioned about a deletion that
    // would do nothing.
    if (!WouldDeleteChange(a, b) || !PassGuards()) {
        return false;
    }
    // The selection is given up while its indices still fit the sequence.
    ClearSelectionTouching(a, b);
    CKySeqFrag& fragment = *Fragment();
    const std::int32_t n = BaseCount();
    const std::int32_t count = b - a + 1;
    UndoHistory::Element element =
        effects.record ? NewElement(UndoKind::kDelete, a, b, 0) : nullptr;
    const std::vector<notices::CEditSnapshot> pieces = CollectDeleteNotices(a, b);
    // Measured before the deletion, because afterwards the same positions would cover other bases
    // or none.
    const std::int32_t samples = fragment.GetSampleCountForRange(a, b);
    const std::int32_t lengthBefore = SequenceLength(fragment);
    bool done = false;
    // A range that touches an end of the row is trimmed from that end. A range covering the whole
    // row takes the first branch.
    if (a == 0) {
        done = fragment.TrimLeft(count, 1, 1);
    } else if (b + 1 == n) {
        done = fragment.TrimRight(count, 1, 1);
    } else {
        done = fragment.DeleteRange(a, b, 1, 1);
    }
    if (!done) {
        return false;
    }
    // The element is recorded only after the fragment has accepted the deletion; a failed one
    // leaves the history untouched.
    if (element != nullptr) {
        RecordEdit(std::move(element));
    }
    if (effects.notify) {
        m_notices.SendPieces(pieces);
        m_notices.SendRange(a, b);
    }
    // The samples of the removed bases go back to the trailing blanks, the reverse of what
    // InsertLetter does.
    if (samples != 0) {
        m_notices.ShiftTrailingBlanks(samples);
    }
    if (effects.moveCaret) {
        const std::int32_t caret = m_view.GetCaretPos();
        // The loss is taken from the sequence length and not from `count`. When deleting 5..7
        // removes 3 letters, a caret at 10 moves to 7 and one at 6 goes to 5.
        const std::int32_t removed = lengthBefore - SequenceLength(fragment);
        m_view.SetCaretPos(caret <= b ? a : caret - removed, m_view.GetCaretSide());
    }
    MarkModified();
    m_view.InvalidateRow();
    return true;
}

// --- Replacing -------------------------------------------------------------------------------

bool RowEditor::ReplaceRange(std::int32_t a, std::int32_t b, char letter, EditEffects effects) {
    if (!InRow(a) || !InRow(b)) {
        return false;
    }
    CKySeqFrag& fragment = *Fragment();
    // Typing the letter a base already holds is no edit: no question, no undo element and no
    // notice.
    if (a == b && fragment.m_sequence[static_cast<std::size_t>(a)] == letter) {
        return false;
    }
    if (!PassGuards()) {
        return false;
    }
    if (a != b) {
        ClearSelectionTouching(a, b);
    }
    if (a > b) {
        std::swap(a, b);
    }
    const std::int32_t n = BaseCount();
    const std::int32_t count = b - a + 1;
    UndoHistory::Element element =
        effects.record ? NewElement(UndoKind::kReplace, a, b, 0) : nullptr;
    // Read before the replacement, since the sample correction below depends on what stood at a.
    const bool firstInserted = fragment.HasNoTracePosition(a);
    // The first base is reported as a replacement, so deletions are collected from a + 1 on.
    const std::vector<notices::CEditSnapshot> pieces =
        a < b ? CollectDeleteNotices(a + 1, b) : std::vector<notices::CEditSnapshot>{};
    std::int32_t samples = fragment.GetSampleCountForRange(a, b);
    const std::int32_t lengthBefore = SequenceLength(fragment);
    // As in DeleteRange, the fragment has a separate call for a range at either end, and the start
    // takes precedence when both apply.
    if (a == 0) {
        fragment.ReplaceRangeAtStart(count, letter);
    } else if (b + 1 == n) {
        fragment.ReplaceRangeAtEnd(count, letter);
    } else {
        fragment.ReplaceRange(a, b, letter);
    }
    if (element != nullptr) {
        RecordEdit(std::move(element));
    }
    if (effects.notify) {
        m_notices.SendPieces(pieces);
        m_notices.SendPiece(m_notices.Piece(notices::kEditReplace, a, a, std::string(1, letter)));
        m_notices.SendRange(a, a);
    }
    if (samples != 0) {
        // The one base that remains keeps its samples when it has no trace position of its own, or
        // when the sample total amounts to a full base for each one replaced. Three such bases
        // replaced by one letter give back the samples of two.
        if (samples / kBaseSamples == count || firstInserted) {
            samples -= kBaseSamples;
        }
        m_notices.ShiftTrailingBlanks(samples);
    }
    if (effects.moveCaret) {
        const std::int32_t caret = m_view.GetCaretPos();
        // A caret before the range stays. One past it moves back by the letters lost, and one
        // inside goes to a.
        if (caret >= a) {
            const std::int32_t removed = lengthBefore - SequenceLength(fragment);
            m_view.SetCaretPos(caret > b ? caret - removed : a, m_view.GetCaretSide());
        }
    }
    MarkModified();
    // A single replaced base shifts nothing, so repainting that base is enough.
    if (a == b) {
        m_view.InvalidateBase(a);
    } else {
        m_view.InvalidateRow();
    }
    return true;
}

// --- Inserting and restoring -----------------------------------------------------------------

void RowEditor::InsertLetter(std::int32_t anchor, std::int32_t after, char letter,
                             bool firstOfRun) {
    CKySeqFrag& fragment = *Fragment();
    // Worked out before the insertion, which changes the length. The blanks pay for a letter put
    // before the first base or after the last, and with kEditBlanksOnEveryInsert for a letter
    // anywhere.
    const bool growsAtEnd = (m_flags & kEditBlanksOnEveryInsert) != 0 || after < 0 ||
                            after >= SequenceLength(fragment) - 1;
    fragment.InsertBases(anchor, after, letter, firstOfRun ? 1 : 0);
    if (growsAtEnd) {
        m_notices.ShiftTrailingBlanks(-kBaseSamples);
    }
}

bool RowEditor::InsertBaseAfter(std::int32_t anchor, std::int32_t after, char letter,
                                bool firstOfRun, bool moveCaret, bool notify) {
    // `after` is the base the letter follows, with -1 meaning before the first base; the new base
    // gets index after + 1. The guards come last, so an impossible position raises no question.
    if (Fragment() == nullptr || after < -1 || after >= BaseCount() || !PassGuards()) {
        return false;
    }
    // Of a paste's letters only the first keeps the record of edits: undoing a later one
    // deletes it again, which takes it out of the record as well, while a copy of the record
    // for every letter would cost the square of the paste's length. A row in gap mode orders
    // the record otherwise once a letter is deleted, and keeps it for every letter it inserts
    // one by one (its pastes go in as one run).
    const bool withLog = !m_notices.IsHolding() || !m_paste_logged || (m_flags & kEditGapMode) != 0;
    // Updated after withLog has read it, so that within a paste the flag tells whether an earlier
    // letter was inserted under the hold.
    m_paste_logged = m_notices.IsHolding();
    UndoHistory::Element element = NewElement(UndoKind::kInsert, after + 1, after + 1, 0, withLog);
    InsertLetter(anchor, after, letter, firstOfRun);
    RecordEdit(std::move(element));
    if (notify) {
        m_notices.SendPiece(
            m_notices.Piece(notices::kEditInsert, after + 1, after + 1, std::string(1, letter)));
        m_notices.SendRange(after + 1, after + 1);
    }
    // Only a caret standing at the insertion gap steps over the new letter: after base 4 that is a
    // caret at 5, which goes to 6.
    if (moveCaret && m_view.GetCaretPos() == after + 1) {
        m_view.SetCaretPos(after + 2, m_view.GetCaretSide());
    }
    MarkModified();
    m_view.InvalidateRow();
    return true;
}

bool RowEditor::RestoreSnapshot(const BaseRangeSnapshot* snapshot, bool notify) {
    // Start may equal the base count, which puts bases back at the very end. Nothing is recorded
    // here; the history methods that lead here push the partner themselves.
    if (snapshot == nullptr || Fragment() == nullptr || snapshot->Start() < 0 ||
        snapshot->Start() > BaseCount() || !PassGuards()) {
        return false;
    }
    CKySeqFrag& fragment = *Fragment();
    const std::int32_t start = snapshot->Start();
    const std::int32_t end = snapshot->End();
    fragment.RestoreBlock(&snapshot->block);
    // Counted after the block is back, as is the sample total below, because both look at the
    // restored bases.
    const std::int32_t inserted = fragment.CountInsertedBases(start, end);
    const std::int32_t caret = m_view.GetCaretPos();
    if (caret >= start) {
        // The caret moves by the inserted bases in the range and not by its full length.
        m_view.SetCaretPos(caret + inserted, m_view.GetCaretSide());
    }
    if (notify) {
        m_notices.SendPiece(
            m_notices.Piece(notices::kEditInsert, start, end, snapshot->block.m_bases));
        m_notices.SendRange(start, end);
    }
    const std::int32_t samples = fragment.GetSampleCountForRange(start, end);
    if (samples != 0) {
        // Negative, because the restored bases take these samples out of the trailing blanks
        // again.
        m_notices.ShiftTrailingBlanks(-samples);
    }
    MarkModified();
    m_view.InvalidateRow();
    return true;
}

// --- Block moves -----------------------------------------------------------------------------

bool RowEditor::DoMoveBlock(std::int32_t a, std::int32_t b, std::int32_t delta, bool record,
                            bool notify) {
    if (Fragment() == nullptr || BaseCount() == 0) {
        return false;
    }
    if (a > b) {
        std::swap(a, b);
    }
    if (!InRow(a) || !InRow(b)) {
        return false;
    }
    // Taken before the move, so the snapshot holds the block at its old place, with delta as its
    // value.
    UndoHistory::Element element = record ? NewElement(UndoKind::kMove, a, b, delta) : nullptr;
    CKySeqFrag& fragment = *Fragment();
    if (!fragment.MoveRange(a, b, delta)) {
        return false;
    }
    if (element != nullptr) {
        RecordEdit(std::move(element));
    }
    if (notify) {
        // The changed stretch covers the block's old and new places: 5..7 moved by 2 changes 5..9,
        // moved by -2 it changes 3..7. It goes out as a replacement, with the letters read after
        // the move.
        const std::int32_t first = delta >= 0 ? a : a + delta;
        const std::int32_t last = delta >= 0 ? b + delta : b;
        m_notices.SendPiece(m_notices.Piece(notices::kEditReplace, first, last,
                                            SelectedLetters(fragment, first, last)));
        m_notices.SendRange(first, last);
        // Only the second window hears of the move itself, with a and b as the positions before
        // it.
        if (platform::MessageSink* second = m_host.GetSecondNotifyWindow()) {
            second->Send({notices::kPaneNotify, notices::kBlockMoved,
                          notices::BlockMoveNotice{a, b, delta, fragment.m_key}});
        }
    }
    MarkModified();
    return true;
}

bool RowEditor::MoveBlock(std::int32_t a, std::int32_t b, std::int32_t delta, bool record,
                          bool notify) {
    // Sorted here as well, because DoMoveBlock sorts its own copies and the view calls below need
    // the low end first.
    if (a > b) {
        std::swap(a, b);
    }
    if (!DoMoveBlock(a, b, delta, record, notify)) {
        return false;
    }
    m_view.InvalidateMovedRange(a, b, delta);
    // The selection travels with the block, and the caret goes to the side the block moved
    // towards. The selection is not scrolled into view.
    m_view.SetSelection(a + delta, b + delta, false, true);
    if (delta <= 0) {
        m_view.SetCaretPos(a + delta, CaretSide::kBefore);
    } else {
        m_view.SetCaretPos(b + delta + 1, CaretSide::kAfter);
    }
    return true;
}

// --- Typing ----------------------------------------------------------------------------------

void RowEditor::ScrollIfHidden(std::int32_t base) {
    if (!m_view.IsBaseVisible(base)) {
        m_view.ScrollOneBase();
    }
}

void RowEditor::TypeIntoSelection(char letter, const RowSelection& selection) {
    if (selection.anchor == selection.end) {
        // One selected base stays selected: each letter typed replaces it, and a letter it
        // already holds changes nothing.
        ReplaceRange(selection.anchor, selection.end, letter, EditEffects{});
        return;
    }
    const std::int32_t lo = selection.Low();
    const std::int32_t hi = selection.High();
    m_run.overwrite = (m_flags & kEditOverwriteRun) != 0;
    // Counts the bases after the first that will still be there once the replacement has removed
    // the inserted ones; these can be overwritten. Selecting 10..14 with one inserted base among
    // 11..14 gives allowed 3, next 11 and insertAfter 13, so the following three letters overwrite
    // 11 to 13 and later ones are inserted after 13. The count has to precede the replacement.
    m_run.allowed = (hi - lo) - Fragment()->CountInsertedBases(lo + 1, hi);
    m_run.next = lo + 1;
    m_run.anchor = lo + m_run.allowed + 1;
    m_run.insertAfter = lo + m_run.allowed;
    m_run.firstInsert = m_run.insertAfter;
    m_run.done = 0;
    // The replace takes the selection; the next letter follows this one, as after an insertion.
    if (ReplaceRange(selection.anchor, selection.end, letter, EditEffects{})) {
        m_view.SetCaretPos(lo + 1, CaretSide::kAfter);
    }
}

void RowEditor::TypeLetter(char letter) {
    // An active selection takes precedence over a run in progress. Without either, the letter is
    // inserted at the caret.
    const RowSelection selection = m_view.GetSelection();
    if (selection.active) {
        TypeIntoSelection(letter, selection);
        return;
    }
    if (!m_run.overwrite) {
        const std::int32_t caret = m_view.GetCaretPos();
        m_run.anchor = caret - 1;
        m_run.firstInsert = caret - 1;
        // Each letter outside an overwriting run counts as the first of its own run, as the caret
        // may have moved since the last one.
        InsertBaseAfter(caret - 1, caret - 1, letter, true, true, true);
        ScrollIfHidden(m_view.GetCaretPos());
        return;
    }
    if (m_run.done < m_run.allowed) {
        const std::int32_t p = m_run.next;
        // The caret is left out of the replacement's effects and set directly afterwards, so it
        // follows the typed letter even when that base already held it.
        ReplaceRange(p, p, letter, EditEffects{true, false, true});
        m_view.SetCaretPos(p + 1, CaretSide::kAfter);
        ++m_run.done;
        ++m_run.next;
        ScrollIfHidden(p);
        return;
    }
    // The overwritable bases are used up, so the run goes on by inserting. Just the first of these
    // letters finds insertAfter still equal to firstInsert.
    InsertBaseAfter(m_run.anchor, m_run.insertAfter, letter, m_run.firstInsert == m_run.insertAfter,
                    true, true);
    ++m_run.insertAfter;
    ScrollIfHidden(m_run.insertAfter);
}

// --- Keys ------------------------------------------------------------------------------------

std::int32_t RowEditor::MoveLeft(KeyState keys) {
    // The cases are tried in this order: Shift extends a selection, block-move mode shifts it, a
    // plain arrow replaces it with the base left of the anchor, and without a selection the caret
    // moves.
    const RowSelection s = m_view.GetSelection();
    if (s.active && keys.shift) {
        if (s.end > 0) {
            m_view.SetDragRightwards(false);
            const std::int32_t e = s.end - 1;
            m_view.SetSelection(s.anchor, e, true, true);
            // The caret sits on the outer side of the moving end. With anchor 5, an end going from
            // 7 to 6 puts it at 7, after base 6; an end going from 5 to 4 puts it at 4, before
            // base 4.
            m_view.SetCaretPos(e < s.anchor ? e : e + 1,
                               e < s.anchor ? CaretSide::kBefore : CaretSide::kAfter);
        }
    } else if (s.active && keys.blockMoveMode && (m_flags & kEditBlockMoves) != 0) {
        if (s.Low() > 0) {
            MoveBlock(s.Low(), s.High(), -1, true, true);
        }
    } else if (s.active) {
        if (s.anchor > 0) {
            m_view.SetDragRightwards(false);
            m_view.SetSelection(s.anchor - 1, s.anchor - 1, true, true);
            m_view.SetCaretPos(s.anchor - 1, CaretSide::kBefore);
        }
    } else {
        const std::int32_t c = m_view.GetCaretPos();
        if (c > 0) {
            // With Shift the base the caret crosses becomes the selection: from 5 the caret goes
            // to 4 and base 4 is selected.
            if (keys.shift) {
                m_view.SetDragRightwards(false);
                m_view.SetSelection(c - 1, c - 1, true, true);
            } else {
                m_view.EnsureBaseVisible(c - 1);
            }
            m_view.SetCaretPos(c - 1, CaretSide::kBefore);
        }
    }
    return 0;
}

std::int32_t RowEditor::MoveRight(KeyState keys) {
    const std::int32_t n = BaseCount();
    const RowSelection s = m_view.GetSelection();
    // The mirror of MoveLeft: from 5 with Shift, base 5 is selected and the caret goes to 6.
    if (!s.active) {
        const std::int32_t c = m_view.GetCaretPos();
        if (c < n) {
            if (keys.shift) {
                m_view.SetDragRightwards(true);
                m_view.SetSelection(c, c, true, true);
            } else {
                m_view.EnsureBaseVisible(c + 1);
            }
            m_view.SetCaretPos(c + 1, CaretSide::kAfter);
        }
    } else if (keys.shift) {
        if (s.end < n - 1) {
            m_view.SetDragRightwards(true);
            const std::int32_t e = s.end + 1;
            m_view.SetSelection(s.anchor, e, true, true);
            m_view.SetCaretPos(e < s.anchor ? e : e + 1,
                               e < s.anchor ? CaretSide::kBefore : CaretSide::kAfter);
        }
    } else if (keys.blockMoveMode && (m_flags & kEditBlockMoves) != 0) {
        // The block needs a free place on its right, so one that reaches the last base stays put.
        if (s.High() < n - 1) {
            MoveBlock(s.Low(), s.High(), 1, true, true);
        }
    } else if (s.end < n - 1) {
        // The selection collapses to the base after its end: with end 7, base 8 is selected and
        // the caret stands at 9, after it.
        m_view.SetDragRightwards(true);
        m_view.SetSelection(s.end + 1, s.end + 1, true, true);
        m_view.SetCaretPos(s.end + 2, CaretSide::kAfter);
    }
    return 0;
}

std::int32_t RowEditor::HandleKey(int virtualKey, KeyState keys) {
    return HandleKey(RowKeyOf(virtualKey), keys);
}

// Returns 1 for a key taken as an edit, even when the edit itself was refused or changed nothing,
// and 0 for arrows, zoom keys and keys that do not apply. With no bases in the row no key has an
// effect. Deleting and the arrows end an overwriting run; letters and an accepted space leave it
// running.
std::int32_t RowEditor::HandleKey(RowKey key, KeyState keys) {
    if (BaseCount() == 0) {
        return 0;
    }
    const RowSelection s = m_view.GetSelection();
    const std::int32_t c = m_view.GetCaretPos();
    switch (key.action) {
        case RowKeyAction::kBackspace:
            m_run.overwrite = false;
            if (s.active) {
                DeleteRange(s.anchor, s.end, EditEffects{});
            } else if (c > 0) {
                // Backspace takes the base before the caret's gap, Delete the one after it.
                DeleteRange(c - 1, c - 1, EditEffects{});
            } else {
                return 0;
            }
            return 1;
        case RowKeyAction::kDelete:
            m_run.overwrite = false;
            if (s.active) {
                DeleteRange(s.anchor, s.end, EditEffects{});
            } else if (c < SequenceLength(*Fragment())) {
                DeleteRange(c, c, EditEffects{});
            } else {
                return 0;
            }
            return 1;
        case RowKeyAction::kSpace:
            // A space is typed as the gap letter only where the flag allows it, and over a
            // selection only when that is one single inserted blank.
            if ((m_flags & kEditSpaceTypesGap) == 0 ||
                (s.active && (s.anchor != s.end || !Fragment()->IsInsertedBlank(s.anchor)))) {
                return 0;
            }
            TypeLetter(kGapBase);
            return 1;
        case RowKeyAction::kLetter:
            TypeLetter(key.letter);
            return 1;
        case RowKeyAction::kLeft:
            m_run.overwrite = false;
            return MoveLeft(keys);
        case RowKeyAction::kRight:
            m_run.overwrite = false;
            return MoveRight(keys);
        case RowKeyAction::kZoomIn:
            m_notices.Send(notices::kZoomIn, std::int32_t{0});
            return 0;
        case RowKeyAction::kZoomOut:
            m_notices.Send(notices::kZoomOut, std::int32_t{0});
            return 0;
        case RowKeyAction::kNone:
            break;
    }
    return 0;
}

// --- Clipboard -------------------------------------------------------------------------------

bool RowEditor::CopyToClipboard(TextClipboard& clipboard) const {
    const RowSelection s = m_view.GetSelection();
    const CKySeqFrag* fragment = Fragment();
    if (!s.active || fragment == nullptr) {
        return false;
    }
    const std::string letters = SelectedLetters(*fragment, s.anchor, s.end);
    // An empty result leaves the clipboard as it is and counts as failure, which also stops Cut.
    return !letters.empty() && clipboard.PutText(letters);
}

bool RowEditor::Cut(TextClipboard& clipboard) {
    // Nothing is deleted unless the clipboard has taken the letters, so a failed copy loses no
    // bases.
    if (!CopyToClipboard(clipboard)) {
        return false;
    }
    const RowSelection s = m_view.GetSelection();
    return DeleteRange(s.anchor, s.end, EditEffects{});
}

// --- Undo and redo ---------------------------------------------------------------------------

bool RowEditor::Apply(UndoElement& element, bool notify) {
    BaseRangeSnapshot& snapshot = element.snapshot;
    const std::int32_t start = snapshot.Start();
    const std::int32_t end = snapshot.End();
    // Applying an element never records: Undo and Redo push the partner themselves, and RecordEdit
    // would clear the redo list in the middle of a step.
    const EditEffects noRecord{false, true, notify};
    const EditEffects noRecordNoCaret{false, false, notify};
    const char first = snapshot.block.m_bases.empty() ? kGapBase : snapshot.block.m_bases[0];
    switch (element.kind) {
        case UndoKind::kNone:
        case UndoKind::kGeneric:
            return true;
        case UndoKind::kDelete:
            return RestoreSnapshot(&snapshot, notify);
        case UndoKind::kAdd:
            return DeleteRange(start, end, noRecord);
        case UndoKind::kInsert:
            return DeleteRange(start, start, noRecord);
        case UndoKind::kMove:
            // The snapshot names the block's place before the move. A block 5..7 moved by 2 now
            // lies at 7..9 and is moved back by -2.
            return MoveBlock(start + snapshot.value, end + snapshot.value, -snapshot.value, false,
                             notify);
        case UndoKind::kReplace:
            break;
    }
    // One base for one base needs no deletion; its former letter is put back in place.
    if (start == end) {
        return ReplaceRange(start, start, first, noRecord);
    }
    if (!element.redoReplace) {
        // Undoing a longer replacement removes the one letter that stands for the range and
        // restores the captured bases. The deletion leaves the caret alone because RestoreSnapshot
        // adjusts it.
        return DeleteRange(start, start, noRecordNoCaret) && RestoreSnapshot(&snapshot, notify);
    }
    // Redoing it goes the other way: the range is deleted and the snapshot, cut to the replacing
    // letter, is restored. The cut alters the element, so its partner must be made from it
    // beforehand.
    snapshot.CutToFirstBase();
    return DeleteRange(start, end, noRecordNoCaret) && RestoreSnapshot(&snapshot, notify);
}

void RowEditor::AfterHistoryStep() {
    // The edit methods have just marked the row as modified, so this must follow them to take the
    // mark back at the clean point.
    if (m_history.IsClean()) {
        m_host.SetEditsModified(false);
    }
}

// Builds the element that reverses `head` on the other list. It captures the current bases, so
// except for an undone deletion it is made before `head` is applied.
UndoHistory::Element RowEditor::MakePartner(const UndoElement& head, bool undoing) const {
    const std::int32_t start = head.snapshot.Start();
    const std::int32_t end = head.snapshot.End();
    const std::int32_t value = head.snapshot.value;
    UndoHistory::Element partner;
    switch (head.kind) {
        case UndoKind::kNone:
        case UndoKind::kGeneric:
            partner = NewElement(UndoKind::kGeneric, 0, 0, 0);
            break;
        case UndoKind::kDelete:
            partner = NewElement(UndoKind::kAdd, start, end, 0);
            break;
        case UndoKind::kAdd:
            partner = NewElement(UndoKind::kDelete, start, end, 0);
            break;
        case UndoKind::kInsert:
            // Undoing an insertion leaves a delete element holding the letter, so that redo can
            // restore it.
            partner = NewElement(undoing ? UndoKind::kDelete : UndoKind::kInsert, start, end, 0);
            break;
        case UndoKind::kReplace:
            partner = NewElement(UndoKind::kReplace, start, end, 0);
            partner->redoReplace = undoing;
            break;
        case UndoKind::kMove:
            // The partner describes the block where it lies now. For 5..7 moved by 2 it is 7..9
            // with value -2, which Apply turns into a move of 5..7 by 2.
            partner = NewElement(UndoKind::kMove, start + value, end + value, -value);
            break;
    }
    // The partner stands for the same edit, so it keeps that edit's state number and the clean
    // point can still be recognised.
    partner->stateAfter = head.stateAfter;
    return partner;
}

bool RowEditor::ApplyWithLog(UndoElement& element, bool notify) {
    if (!Apply(element, notify)) {
        return false;
    }
    // The bases are as they were: so is the record of their edits.
    if (element.editLog && Fragment() != nullptr) {
        element.editLog->RestoreTo(*Fragment());
    }
    return true;
}

void RowEditor::Undo(bool notify) {
    UndoHistory::Element head = m_history.PopUndo();
    if (head != nullptr) {
        UndoHistory::Element partner;
        bool applied = false;
        if (head->kind == UndoKind::kDelete) {
            // The bases to delete again are captured once they are back, with the record of
            // edits they had before.
            std::optional<EditLog> log;
            if (Fragment() != nullptr) {
                log = EditLog::Of(*Fragment());
            }
            applied = ApplyWithLog(*head, notify);
            partner = applied ? MakePartner(*head, true) : nullptr;
            if (partner != nullptr) {
                partner->editLog = std::move(log);
            }
        } else {
            partner = MakePartner(*head, true);
            applied = ApplyWithLog(*head, notify);
        }
        if (applied) {
            m_history.PushRedo(std::move(partner), m_host.GetUndoLevel());
        } else {
            // The edit stays made while the list no longer holds it.
            m_history.ForgetClean();
        }
    }
    AfterHistoryStep();
}

void RowEditor::Redo(bool notify) {
    UndoHistory::Element head = m_history.PopRedo();
    if (head == nullptr) {
        return;
    }
    // Made before applying, since Apply may cut the head's snapshot and changes the bases the
    // partner has to capture.
    UndoHistory::Element partner = MakePartner(*head, false);
    if (!ApplyWithLog(*head, notify)) {
        m_history.ForgetClean();
        return;
    }
    m_history.PushUndo(std::move(partner), m_host.GetUndoLevel());
    AfterHistoryStep();
}

// Puts a marker without bases on the undo list; applying it succeeds without touching the row.
void RowEditor::AddGenericUndo() {
    auto marker = std::make_unique<UndoElement>();
    marker->kind = UndoKind::kGeneric;
    m_history.ClearRedo();
    // The marker takes the current state and not a new one, as the bases have not changed.
    marker->stateAfter = m_history.CurrentState();
    m_history.PushUndo(std::move(marker), m_host.GetUndoLevel());
}

UndoKind RowEditor::GetUndoType() const {
    const auto& list = m_history.UndoList();
    return list.empty() ? UndoKind::kNone : list.front()->kind;
}

UndoKind RowEditor::GetRedoType() const {
    const auto& list = m_history.RedoList();
    return list.empty() ? UndoKind::kNone : list.front()->kind;
}

std::string RowEditor::GetUndoName() const {
    const auto& list = m_history.UndoList();
    return list.empty() ? std::string() : list.front()->GetName();
}

std::string RowEditor::GetRedoName() const {
    const auto& list = m_history.RedoList();
    if (list.empty()) {
        return {};
    }
    // The kinds on the redo list name what applying them reverses, so they are swapped for
    // display: a kDelete element puts bases back and a kAdd element removes them.
    switch (list.front()->kind) {
        case UndoKind::kDelete:
            return "Add";
        case UndoKind::kAdd:
            return "Delete";
        default:
            return list.front()->GetName();
    }
}

// The pointer leads into an element owned by the list, so it must not be kept across a change of
// the history; null when there is no such edit.
const UndoClock::time_point* RowEditor::GetUndoTarget() const {
    const UndoElement* newest = NewestEdit(m_history.UndoList());
    return newest != nullptr ? &newest->time : nullptr;
}

const UndoClock::time_point* RowEditor::GetRedoTarget() const {
    const UndoElement* newest = NewestEdit(m_history.RedoList());
    return newest != nullptr ? &newest->time : nullptr;
}

}  // namespace baserow
