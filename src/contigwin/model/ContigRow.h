#pragma once

// One row of a contig's working copy without a window: a base row on a placed copy (or on the
// consensus fragment) with the columns it covers, the blank trace samples around its own trace,
// and the selection and caret the row's edits look at, which the row keeps itself unless a
// window lends it the place where they live. Its edits report to the working copy, which
// carries them through the contig.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "baserow/model/RowEditHost.h"
#include "baserow/model/RowEditView.h"
#include "baserow/model/RowEditor.h"
#include "records/contigwin/DocumentNotices.h"

class CKySeqFrag;

namespace contigwin {

// Trace samples of one consensus column.
inline constexpr std::int32_t kSamplesPerColumn = 9;
// The edit flags of a fragment row (gap mode, "-" from Space, block moves) and of the
// consensus row (gap mode, blanks on every insertion).
inline constexpr std::int32_t kFragmentRowFlags = 0x39;
inline constexpr std::int32_t kConsensusRowFlags = 0x9;

// What the rows ask of the window: the edit guards' questions and the warning beep, and what
// the window hears of their answers.
class ContigEditHost {
public:
    virtual ~ContigEditHost() = default;
    virtual baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                                    const std::string& objectWord) = 0;
    virtual bool AskFeatureMapEdit(const std::string& text) = 0;
    virtual void Beep() = 0;
    // An answer to an edit question made the whole contig editable (Yes) or read-only (No with
    // its read-only box checked); every row already follows it.
    virtual void EditPermissionAnswered(bool editable) = 0;
};

// Where a row's selection and insertion point live. A row keeps its own until a window lends it
// another: the Alignment pane lends its active row the alignment control's columns while it
// edits the row or asks for its selection, so that the row reads and writes the control's
// selection rather than a copy of it. Bases count from the row's first; -1, -1 selects none.
class RowSelectionPlace {
public:
    virtual ~RowSelectionPlace() = default;
    virtual baserow::RowSelection GetSelection() const = 0;
    virtual void SetSelection(std::int32_t anchor, std::int32_t end) = 0;
    virtual std::int32_t GetCaretPos() const = 0;
    virtual baserow::CaretSide GetCaretSide() const = 0;
    virtual void SetCaretPos(std::int32_t gap, baserow::CaretSide side) = 0;
};

// The columns of a row and the blank samples before and after its trace.
struct RowColumns {
    std::int32_t first = 0;  // 0-based consensus columns, inclusive
    std::int32_t last = -1;
    std::int32_t leadingBlanks = 0;
    std::int32_t trailingBlanks = 0;
    bool operator==(const RowColumns&) const = default;
};

class ContigRow final : public baserow::RowEditHost, public baserow::RowEditView {
public:
    // `workingCopy` is the working copy that holds the row, which hears the row's edits as its
    // editor's notices (kEditPiece, kBlockMoved) and carries them through the contig; the
    // fragment is the working copy's and outlives the row.
    ContigRow(CKySeqFrag& fragment, std::string name, baserow::EditContextKind kind,
              platform::MessageSink& workingCopy, ContigEditHost& host);

    baserow::RowEditor& Editor() { return m_editor; }
    const baserow::RowEditor& Editor() const { return m_editor; }
    CKySeqFrag& Fragment() const { return m_fragment; }
    notices::FragmentKey Key() const;
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const RowColumns& Columns() const { return m_columns; }
    void SetColumns(const RowColumns& columns) { m_columns = columns; }
    // Home and End: no base selected, the insertion point before the first base or after the
    // last.
    void PutCaretAtStart();
    void PutCaretAtEnd();
    // The row's selection and caret live in `place` until another is lent (null: the row's
    // own, which are neither read nor written meanwhile); answers the place lent before.
    RowSelectionPlace* LendSelectionPlace(RowSelectionPlace* place) {
        return std::exchange(m_lent, place);
    }

    // --- RowEditHost ------------------------------------------------------------------------
    CKySeqFrag* GetMolecule() const override { return &m_fragment; }
    platform::MessageSink* GetNotifyWindow() const override { return nullptr; }
    platform::MessageSink* GetSecondNotifyWindow() const override { return &m_working_copy; }
    notices::WindowId GetSenderId() const override { return Key(); }
    // The working copy carries the pieces and no window hears the range: the contig window
    // redraws the rows its working copy's last change names.
    void BasesEdited(const notices::BaseRangeNotice&) override {}
    // The working copy gives every row its blanks from its columns once an edit is carried
    // through the contig.
    void ShiftTrailingBlanks(std::int32_t) override {}
    void SetEditsModified(bool) override {}
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string& question,
                                            const std::string& objectWord) override {
        return m_host.AskAssemblyEdit(question, objectWord);
    }
    bool AskFeatureMapEdit(const std::string& text) override {
        return m_host.AskFeatureMapEdit(text);
    }
    void Beep() override { m_host.Beep(); }
    // The rows keep every element: the working copy's history of user actions is the one that
    // the "Undo level" setting bounds, and a row forgets the elements of an action it drops.
    std::int32_t GetUndoLevel() const override { return 0; }

    // --- RowEditView ------------------------------------------------------------------------
    // The selection and caret of the place lent, or the row's own. The window of a lent place
    // scrolls and tells of the selection once the edit is over.
    baserow::RowSelection GetSelection() const override;
    void SetSelection(std::int32_t anchor, std::int32_t end, bool scroll, bool notify) override;
    std::int32_t GetCaretPos() const override;
    baserow::CaretSide GetCaretSide() const override;
    void SetCaretPos(std::int32_t gap, baserow::CaretSide side) override;
    void EnsureBaseVisible(std::int32_t) override {}
    bool IsBaseVisible(std::int32_t) const override { return true; }
    void ScrollOneBase() override {}
    void SetDragRightwards(bool) override {}
    void InvalidateRow() override {}
    void InvalidateBase(std::int32_t) override {}
    void InvalidateMovedRange(std::int32_t, std::int32_t, std::int32_t) override {}
    void LeaveMouseModes() override {}

private:
    CKySeqFrag& m_fragment;
    std::string m_name;
    platform::MessageSink& m_working_copy;
    ContigEditHost& m_host;
    RowColumns m_columns;
    baserow::RowSelection m_selection;
    std::int32_t m_caret = 0;
    baserow::CaretSide m_side = baserow::CaretSide::kBefore;
    RowSelectionPlace* m_lent = nullptr;
    baserow::RowEditor m_editor{*this, *this};
};

// A fragment row's name: "» " or "« " (forward or reversed placement) and the fragment's name,
// in the program's text bytes (Windows-1252), as every other name is kept.
std::string FragmentRowName(const std::string& fragmentName, bool reversed);
// Whether a row's name is that of the fragment so placed.
bool IsFragmentRowName(std::string_view rowName, std::string_view fragmentName, bool reversed);

}  // namespace contigwin
