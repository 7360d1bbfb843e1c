#pragma once

// The editable row of base calls under the traces of a chromatogram window: each letter centred
// under its peak, a caret between bases and an inverted selection band. It takes keys, focus and
// the mouse, scrolls the traces while a drag passes its edges, answers tips, copies and cuts,
// and exports the traces' picture. Its edits, undo and guards are the RowEditor's; it reaches
// the fragment, the scale and the notify windows only through its BaseRowHost.
//
// Its members are defined in:
// - EditableSequence.cpp: the painting, the keys, the caret, the scrolling, copies and export;
// - EditableSequenceMouse.cpp: the mouse, the block drag, the tips and the auto-scroll.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "baserow/BaseRowHost.h"
#include "baserow/model/RowEditView.h"
#include "baserow/model/RowEditor.h"
#include "platform/draw/DeviceContext.h"
#include "platform/qt/draw/FontMeasurer.h"

namespace baserow {

class RowGeometry;

// The key code a base row reads for a Qt key (RowKeyCode); 0 for keys it does not read.
int VirtualKeyOf(int key);

// The system clipboard as a row's copies reach it.
class QtTextClipboard final : public TextClipboard {
public:
    bool PutText(const std::string& letters) override;
};

class CEditableSequence : public QWidget, public RowEditView {
    Q_OBJECT
public:
    // The auto-scroll timer's period.
    static constexpr int kAutoScrollMs = 10;
    // The colour of a letter the user inserted or changed.
    static constexpr COLORREF kEditColor = RGB(0, 128, 128);

    explicit CEditableSequence(BaseRowHost& host);
    ~CEditableSequence() override;

    // Places the row in its parent; true when it was made.
    bool Create(const QRect& rect, QWidget* parent);
    void SetRowRect(const QRect& rect);
    // Repaints the row (the host calls it after scrolling).
    void Draw();
    // The alignment marks of a contig row: two lines at the block selection's columns, or one
    // at the caret column, XOR-drawn on the context; without one the row repaints, drawing the
    // marks its queries answer.
    void DrawRangeOnTraces(platform::DeviceContext* dc, std::int32_t firstVisible,
                           std::int32_t from, std::int32_t to);
    void DrawCaretOnTraces(platform::DeviceContext* dc, std::int32_t firstVisible,
                           std::int32_t column);
    // Pixels per base: the scale × the peak spacing / the point count, halves away from zero.
    std::int32_t GetBaseWidth() const;

    // --- Context, guards and keys -----------------------------------------------------------
    void SetEditContext(std::int32_t flags, std::int32_t contextKind);
    std::int32_t GetEditFlags() const { return m_editor.GetEditFlags(); }
    std::int32_t GetEditContext() const { return m_editor.GetContextKind(); }
    void SetEditPermission(std::int32_t permission, bool lock) {
        m_editor.SetEditPermission(permission, lock);
    }
    void SetOutsideLock(bool locked) { m_editor.SetOutsideLock(locked); }
    std::int32_t GetEditPermission() const { return m_editor.GetEditPermission(); }
    bool IsReadOnly() const { return !m_editor.IsEditAllowed(); }
    bool IsEditAllowed() const { return m_editor.IsEditAllowed(); }
    bool ConfirmEdit() { return m_editor.ConfirmEdit(); }
    void SetOverwriteRun(bool on) { m_editor.SetOverwriteRun(on); }
    // A virtual-key code; 1 when an edit was made or attempted.
    std::int32_t HandleKey(int virtualKey);

    // --- Selection and caret ----------------------------------------------------------------
    RowSelection GetSelection() const override { return m_selection; }
    void SetSelection(std::int32_t anchor, std::int32_t end, bool scroll, bool notify) override;
    void SelectAll();
    std::int32_t GetCaretPos() const override { return m_caret; }
    CaretSide GetCaretSide() const override { return m_caret_side; }
    void SetCaretPos(std::int32_t gap, CaretSide side) override;
    void EnsureBaseVisible(std::int32_t gap) override;
    bool IsBaseVisible(std::int32_t base) const override;
    // Whether the caret is drawn, and at which x.
    bool IsCaretShown() const { return m_caret_shown; }
    int CaretX() const { return m_caret_x; }

    // --- Edits, undo and the clipboard ------------------------------------------------------
    RowEditor& Editor() { return m_editor; }
    bool DeleteRange(std::int32_t a, std::int32_t b, EditEffects effects) {
        return m_editor.DeleteRange(a, b, effects);
    }
    bool ReplaceRange(std::int32_t a, std::int32_t b, char letter, EditEffects effects) {
        return m_editor.ReplaceRange(a, b, letter, effects);
    }
    platform::Status PasteText(const notices::CPasteBuffer& buffer, bool notify) {
        return m_editor.PasteText(buffer, notify);
    }
    bool MoveBlock(std::int32_t a, std::int32_t b, std::int32_t delta, bool record, bool notify) {
        return m_editor.MoveBlock(a, b, delta, record, notify);
    }
    void Undo(bool notify) { m_editor.Undo(notify); }
    void Redo(bool notify) { m_editor.Redo(notify); }
    bool CanUndo() const { return m_editor.CanUndo(); }
    bool CanRedo() const { return m_editor.CanRedo(); }
    std::string GetUndoName() const { return m_editor.GetUndoName(); }
    std::string GetRedoName() const { return m_editor.GetRedoName(); }
    UndoKind GetUndoType() const { return m_editor.GetUndoType(); }
    UndoKind GetRedoType() const { return m_editor.GetRedoType(); }
    const UndoClock::time_point* GetUndoTarget() const { return m_editor.GetUndoTarget(); }
    const UndoClock::time_point* GetRedoTarget() const { return m_editor.GetRedoTarget(); }
    void ClearUndoRedo() { m_editor.ClearUndoRedo(); }
    void AddGenericUndo() { m_editor.AddGenericUndo(); }
    // Copies the selected letters as text; false without a selection or a clipboard.
    bool CopyToClipboard();
    // Copies, then deletes the selection; nothing is deleted when the copy failed.
    bool Cut();
    // The traces' picture, of the selection only when asked: to the clipboard, or into a
    // Windows metafile the user names.
    platform::Status ExportMetafile(bool selectionOnly, bool toFile);
    // The same into the named file.
    platform::Status ExportMetafileTo(bool selectionOnly, const std::string& path);

    // --- Mouse ------------------------------------------------------------------------------
    void SelectAtPoint(Qt::KeyboardModifiers keys, QPoint point);
    void HandleMouseMove(QPoint point);
    void EndMouseDrag();
    void SelectBlockAtPoint(QPoint point);
    // The tip for the base under the point: "%d bp" with its 1-based number; none between
    // letters.
    std::optional<std::string> TipAt(QPoint point) const;
    std::int32_t BaseAtPoint(QPoint point, bool extend) const;
    std::int32_t GapAtPoint(QPoint point) const;
    bool IsPointOnSelection(QPoint point) const;
    bool IsAutoScrolling() const { return m_auto_scroll != 0; }
    bool IsBlockMoveMode() const { return m_block_mode; }
    void SetBlockMoveMode(bool on);

    // --- RowEditView ------------------------------------------------------------------------
    void ScrollOneBase() override;
    void SetDragRightwards(bool rightwards) override { m_drag_rightwards = rightwards; }
    void InvalidateRow() override;
    void InvalidateBase(std::int32_t base) override;
    void InvalidateMovedRange(std::int32_t first, std::int32_t last, std::int32_t delta) override;
    void LeaveMouseModes() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    RowGeometry Geometry() const;
    CKySeqFrag* Fragment() const { return m_host.GetMolecule(); }
    std::int32_t BaseCount() const { return m_editor.BaseCount(); }
    void SendBoth(notices::PaneNotifyCode code, std::any record) const;
    void ReportSelection() const;
    void ScrollBy(std::int32_t amount);
    void HideCaret();
    void PaintRow(platform::DeviceContext& dc) const;
    void DrawAlignmentMarks(platform::DeviceContext& dc);
    void DrawMarkLines(platform::DeviceContext& dc, std::initializer_list<int> xs,
                       COLORREF color) const;
    void StartAutoScroll(int direction);
    void StopAutoScroll();
    void OnAutoScrollTimer();
    void AutoScrollSelection();
    void AutoScrollBlock();
    void ExtendSelectionToPoint(QPoint point);
    void DragBlock(QPoint point);
    void EnterBlockDrag(QPoint point);
    void UpdateCursor(QPoint point);

    BaseRowHost& m_host;
    RowEditor m_editor;
    platform::QtFontMeasurer m_measurer;
    RowSelection m_selection;
    std::int32_t m_caret = 0;
    CaretSide m_caret_side = CaretSide::kBefore;
    bool m_caret_shown = false;
    bool m_caret_created = false;
    int m_caret_x = 0;
    int m_auto_scroll = 0;  // 0 none, 1 right, -1 left
    QTimer m_timer;
    bool m_button_down = false;
    bool m_captured = false;
    bool m_shift_down = false;
    bool m_drag_rightwards = true;
    QPoint m_last_mouse{-1, -1};
    bool m_block_mode = false;
    QPoint m_last_block_point{-1, -1};
    std::int32_t m_last_block_base = -1;
};

}  // namespace baserow
