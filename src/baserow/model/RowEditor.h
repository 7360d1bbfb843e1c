#pragma once

// The edits of one base row on its fragment: deleting, replacing, inserting, putting a stored
// range back, pasting, the typing run, block moves, the key table's actions, and undo and redo.
// Around each change of the fragment it runs the edit guards, records an undo element, tells the
// host of the change (RowEditNotices), keeps the trace's trailing blanks in step, moves the caret
// and marks the edits unsaved. Base positions count from 0, ranges are inclusive and
// the caret is a gap index 0..n.
//
// Its members are defined in:
// - RowEditor.cpp: the edits, the typing run, block moves, the key table's actions, undo and redo;
// - RowPaste.cpp: pasting, and the insertion of a run of letters as one edit.

#include <cstdint>
#include <string>
#include <vector>

#include "baserow/model/EditGuards.h"
#include "baserow/model/RowEditNotices.h"
#include "baserow/model/RowEditView.h"
#include "baserow/model/RowKeys.h"
#include "baserow/model/UndoRecords.h"
#include "platform/Result.h"
#include "records/contigwin/DocumentNotices.h"

class CKySeqFrag;

namespace baserow {

class RowEditHost;
class RowEditView;

// Edit flags of a row (the host stores the same value in the fragment).
inline constexpr std::int32_t kEditBlanksOnEveryInsert = 0x1;
// The row does not read it: the fragment window sets it in place of kEditBlanksOnEveryInsert
// when an inserted base is squeezed between the peaks rather than opening a gap in the traces.
inline constexpr std::int32_t kEditSqueezeOnInsert = 0x2;
inline constexpr std::int32_t kEditOverwriteRun = 0x4;
inline constexpr std::int32_t kEditGapMode = 0x8;
inline constexpr std::int32_t kEditSpaceTypesGap = 0x10;
inline constexpr std::int32_t kEditBlockMoves = 0x20;
inline constexpr std::int32_t kDefaultRowEditFlags = 0x5;

// The letter of a gap.
inline constexpr char kGapBase = '-';

// What an edit does besides changing the fragment.
struct EditEffects {
    bool record = true;     // record an undo element
    bool moveCaret = true;  // keep the caret on its base
    bool notify = true;     // send the notices
};

// Where copied letters go; false when the clipboard could not take them.
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual bool PutText(const std::string& letters) = 0;
};

// Which keys were held when a key went down.
struct KeyState {
    bool shift = false;
    bool blockMoveMode = false;
};

class RowEditor {
public:
    RowEditor(RowEditHost& host, RowEditView& view) : m_host(host), m_view(view) {}

    // --- Context ---------------------------------------------------------------------------
    void SetEditContext(std::int32_t flags, std::int32_t contextKind);
    std::int32_t GetEditFlags() const { return m_flags; }
    std::int32_t GetContextKind() const { return m_context_kind; }
    // Clears the block-move flag for the rest of the row's life (a refused block drag).
    void DisableBlockMoves() { m_flags &= ~kEditBlockMoves; }
    // The number of bases; 0 without a fragment.
    std::int32_t BaseCount() const;

    // --- Guards ----------------------------------------------------------------------------
    void SetEditPermission(std::int32_t permission, bool lock) {
        m_guards.SetPermission(permission, lock);
    }
    // An action outside the row's window holds it read-only, or lets it go (EditGuards).
    void SetOutsideLock(bool locked) { m_guards.SetOutsideLock(locked); }
    std::int32_t GetEditPermission() const { return m_guards.GetPermission(); }
    bool IsEditAllowed() const { return m_guards.IsEditAllowed(); }
    bool ConfirmEdit();
    // The guards before a block drag; a refusal empties both lists and ends block moves.
    bool ConfirmBlockMove();

    // --- Edits -----------------------------------------------------------------------------
    // Each refuses, changing nothing, for positions outside the row, a refused guard, or an
    // edit that would change nothing.
    bool DeleteRange(std::int32_t a, std::int32_t b, EditEffects effects);
    bool ReplaceRange(std::int32_t a, std::int32_t b, char letter, EditEffects effects);
    bool InsertBaseAfter(std::int32_t anchor, std::int32_t after, char letter, bool firstOfRun,
                         bool moveCaret, bool notify);
    bool RestoreSnapshot(const BaseRangeSnapshot* snapshot, bool notify);
    // Inserts the letters before base `position` as one edit with one undo element and no
    // notices, as a contig carries the letters inserted into its consensus into a read.
    // Refuses as PasteText does, and for a refused guard.
    platform::Status InsertRun(std::int32_t position, const std::string& letters);
    // Pastes the text at the buffer's position, one edit per letter (in gap mode one edit for
    // the letters that go in, after a replaced selection's first), and tells the notify windows
    // of it once: one piece for the letters it inserted and one range for every base it
    // changed; the traces are laid out again once. The reason when the letters do not fit the
    // fragment's kind or the position lies outside the row.
    platform::Status PasteText(const notices::CPasteBuffer& buffer, bool notify);
    // Moves bases a..b by delta across removable inserted gaps, then selects them at their new
    // place; DoMoveBlock moves only.
    bool MoveBlock(std::int32_t a, std::int32_t b, std::int32_t delta, bool record, bool notify);
    bool DoMoveBlock(std::int32_t a, std::int32_t b, std::int32_t delta, bool record, bool notify);
    // A typed letter (or "-"), through the typing run.
    void TypeLetter(char letter);
    // A key of the key table; 1 when an edit was made or attempted.
    std::int32_t HandleKey(int virtualKey, KeyState keys);
    // The same for a key already looked at.
    std::int32_t HandleKey(RowKey key, KeyState keys);
    void SetOverwriteRun(bool on) { m_run.overwrite = on; }
    bool IsOverwriteRun() const { return m_run.overwrite; }

    // --- Clipboard -------------------------------------------------------------------------
    // Copies the selected letters; false without a selection or when the clipboard failed.
    bool CopyToClipboard(TextClipboard& clipboard) const;
    // Copies, then deletes the selection; nothing is deleted when the copy failed.
    bool Cut(TextClipboard& clipboard);

    // --- Undo and redo ---------------------------------------------------------------------
    void Undo(bool notify);
    void Redo(bool notify);
    void ClearUndoRedo() { m_history.Clear(); }
    // Empties the redo list (a newer action made its positions stale).
    void ClearRedo() { m_history.ClearRedo(); }
    // Forgets the oldest undo elements (an outer history dropped the action they belonged to).
    void DropOldestUndo(std::size_t count) { m_history.DropOldestUndo(count); }
    void AddGenericUndo();
    // The lists hold an element that is not a marker.
    bool CanUndo() const { return NewestEdit(m_history.UndoList()) != nullptr; }
    bool CanRedo() const { return NewestEdit(m_history.RedoList()) != nullptr; }
    UndoKind GetUndoType() const;
    UndoKind GetRedoType() const;
    std::string GetUndoName() const;
    // The action redoing performs: "Add" for a Delete element, "Delete" for an Add element.
    std::string GetRedoName() const;
    // The age of the newest element that is not a marker; null when there is none.
    const UndoClock::time_point* GetUndoTarget() const;
    const UndoClock::time_point* GetRedoTarget() const;
    // The fragment as it stands is saved (or freshly loaded).
    void MarkClean() { m_history.MarkClean(); }
    const UndoHistory& History() const { return m_history; }

private:
    // The typing run: a replaced selection retyped letter by letter (edit flag 0x4).
    struct TypingRun {
        bool overwrite = false;
        std::int32_t anchor = -1;
        std::int32_t insertAfter = -1;
        std::int32_t firstInsert = -1;
        std::int32_t allowed = 0;
        std::int32_t done = 0;
        std::int32_t next = 0;
    };

    // Holds back the notices of a paste while its letters go in.
    class EffectHold;

    CKySeqFrag* Fragment() const;
    bool PassGuards();
    bool IsGapMode() const;
    bool InRow(std::int32_t base) const { return base >= 0 && base < BaseCount(); }
    // Puts the letter into the fragment after base `after`, keeping the trailing blanks in
    // step; no guard, undo element or notice.
    void InsertLetter(std::int32_t anchor, std::int32_t after, char letter, bool firstOfRun);
    // Puts the letters into the fragment before base `position` as one edit with one undo
    // element, keeping the trailing blanks in step, with the notices when `notify`; no guard or
    // caret move.
    void InsertLetterRun(std::int32_t anchor, std::int32_t position, const std::string& letters,
                         bool notify);
    // A paste's letters before base `position`: one edit per letter, or, in gap mode, one edit
    // for them all; false when a guard refused them.
    bool InsertPastedLetters(std::int32_t anchor, std::int32_t position, const std::string& letters,
                             bool notify);
    bool WouldDeleteChange(std::int32_t a, std::int32_t b) const;
    std::vector<notices::CEditSnapshot> CollectDeleteNotices(std::int32_t a, std::int32_t b) const;
    void ClearSelectionTouching(std::int32_t a, std::int32_t b);
    void MarkModified();
    void RecordEdit(UndoHistory::Element element);
    // `withLog`: the element keeps the fragment's record of edits, which its undo puts back.
    UndoHistory::Element NewElement(UndoKind kind, std::int32_t start, std::int32_t end,
                                    std::int32_t value, bool withLog = true) const;
    bool Apply(UndoElement& element, bool notify);
    // Apply, then the record of edits the element keeps.
    bool ApplyWithLog(UndoElement& element, bool notify);
    // The element that reverses `head` once it is applied, by undo or by redo.
    UndoHistory::Element MakePartner(const UndoElement& head, bool undoing) const;
    void AfterHistoryStep();

    void TypeIntoSelection(char letter, const RowSelection& selection);
    void ScrollIfHidden(std::int32_t base);
    std::int32_t MoveLeft(KeyState keys);
    std::int32_t MoveRight(KeyState keys);

    RowEditHost& m_host;
    RowEditView& m_view;
    std::int32_t m_flags = kDefaultRowEditFlags;
    std::int32_t m_context_kind = 0;
    EditGuards m_guards;
    UndoHistory m_history;
    TypingRun m_run;
    RowEditNotices m_notices{m_host};
    // While a paste holds the notices: a letter's undo element keeps the record of edits.
    bool m_paste_logged = false;
};

}  // namespace baserow
