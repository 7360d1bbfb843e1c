#pragma once

// One row of a contig's working copy without a window: a base row on a placed copy (or on the
// consensus fragment) with the columns it covers, the blank trace samples around its own trace,
// and the selection and caret the row's edits look at. Its edits report to the working copy,
// which carries them through the contig.

#include <cstdint>
#include <string>
#include <string_view>

#include "baserow/model/RowEditHost.h"
#include "baserow/model/RowEditView.h"
#include "baserow/model/RowEditor.h"
#include "records/contigwin/DocumentNotices.h"

class CKySeqFrag;

namespace contigmodel {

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

    // --- RowEditHost ------------------------------------------------------------------------
    CKySeqFrag* GetMolecule() const override { return &m_fragment; }
    platform::MessageSink* GetNotifyWindow() const override { return nullptr; }
    platform::MessageSink* GetSecondNotifyWindow() const override { return &m_working_copy; }
    notices::WindowId GetSenderId() const override { return Key(); }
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
    baserow::RowSelection GetSelection() const override { return m_selection; }
    void SetSelection(std::int32_t anchor, std::int32_t end, bool scroll, bool notify) override;
    std::int32_t GetCaretPos() const override { return m_caret; }
    baserow::CaretSide GetCaretSide() const override { return m_side; }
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
    baserow::RowEditor m_editor{*this, *this};
};

// A fragment row's name: "» " or "« " (forward or reversed placement) and the fragment's name,
// in the program's text bytes (Windows-1252), as every other name is kept.
std::string FragmentRowName(const std::string& fragmentName, bool reversed);
// Whether a row's name is that of the fragment so placed.
bool IsFragmentRowName(std::string_view rowName, std::string_view fragmentName, bool reversed);

}  // namespace contigmodel
