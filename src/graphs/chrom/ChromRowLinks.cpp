/*
 * Joins the letter row and the traces through two adapters, so that neither has to know the
 * other's class. EditableRowLink carries the traces' drawing requests, clicks and selection
 * queries to the row; ChromRowHost carries the row's questions about layout, scrolling and
 * redrawing to the graph manager. Questions about editing go to the row owner when one is set, and
 * otherwise get a dialog or a default answer here.
 */
#include "graphs/chrom/ChromRowLinks.h"

#include <QGuiApplication>

#include "baserow/EditableSequence.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "graphs/chrom/model/ChromoGraph.h"
#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "graphs/framework/GraphOutput.h"
#include "uikit/WyvMessages.h"

using uikit::WyvMessageBoxEx;

namespace graphs {

// --- The row as the traces see it --------------------------------------------------------------

void EditableRowLink::Draw() {
    // The caret stands between two letters, which moved with the traces.
    row_.SetCaretPos(row_.GetCaretPos(), row_.GetCaretSide());
    row_.Draw();
}

int EditableRowLink::GetBaseWidth() const {
    return row_.GetBaseWidth();
}

// The traces' device context is not passed on: the row gets null in its place and cannot count on
// being handed a surface. DrawCaretOnTraces does the same.
void EditableRowLink::DrawRangeOnTraces(platform::CAnisotropicDC*, int firstColumn, int from,
                                        int to) {
    row_.DrawRangeOnTraces(nullptr, firstColumn, from, to);
}

void EditableRowLink::DrawCaretOnTraces(platform::CAnisotropicDC*, int firstColumn, int caret) {
    row_.DrawCaretOnTraces(nullptr, firstColumn, caret);
}

// The point is relative to the traces' rectangle, so its corner is added first: x 100 with the
// rectangle's left at 40 is 140 in the client window. Only the horizontal place matters to the
// row, since the height is replaced by the row's middle. Without traces or a client window the
// click is ignored.
void EditableRowLink::SelectAtPoint(int x, int y) {
    const CChromoGraph* traces = manager_.GetBaseDatagram();
    if (traces == nullptr || client_ == nullptr) {
        return;
    }
    const CRect graph = traces->GetRect();
    const QPoint inClient(x + graph.left, y + graph.top);
    // The letter row stands above the traces: the click counts at the row's middle.
    // The row and the traces' client window are siblings: map through the screen.
    const QPoint inRow(row_.mapFromGlobal(client_->mapToGlobal(inClient)).x(), row_.height() / 2);
    // The link receives coordinates only, so the modifier keys are read from the application at
    // the moment of the call.
    row_.SelectAtPoint(QGuiApplication::keyboardModifiers(), inRow);
    // The click is complete in this one call, so the drag is ended at once and later mouse moves
    // do not stretch the selection.
    row_.EndMouseDrag();
}

// Gives -1 for both ends when no selection is active. Otherwise the anchor comes first and the
// ends are not sorted, so from can be greater than to.
void EditableRowLink::GetSelection(int* from, int* to) const {
    const baserow::RowSelection selection = row_.GetSelection();
    *from = selection.active ? selection.anchor : -1;
    *to = selection.active ? selection.end : -1;
}

// --- The traces as the row's host ----------------------------------------------------------------

CKySeqFrag* ChromRowHost::GetMolecule() const {
    return manager_.GetMolecule();
}

platform::MessageSink* ChromRowHost::GetNotifyWindow() const {
    return manager_.GetNotifyWindow();
}

platform::MessageSink* ChromRowHost::GetSecondNotifyWindow() const {
    return manager_.GetSecondNotifyWindow();
}

void ChromRowHost::ShiftTrailingBlanks(std::int32_t delta) {
    manager_.ShiftTrailingBlanks(delta);
}

// Without an owner there is nobody to keep the modified state, and the report is dropped.
void ChromRowHost::SetEditsModified(bool modified) {
    if (owner_ != nullptr) {
        owner_->SetEditsModified(modified);
    }
}

// The owner's answer takes precedence; the dialog appears only when no owner is set, so the user
// is asked once.
baserow::AssemblyAnswer ChromRowHost::AskAssemblyEdit(const std::string& question,
                                                      const std::string& objectWord) {
    if (owner_ != nullptr) {
        return owner_->AskAssemblyEdit(question, objectWord);
    }
    return baserow::AskAssemblyQuestion(dialogParent_.data(), question, objectWord);
}

bool ChromRowHost::AskFeatureMapEdit(const std::string& text) {
    if (owner_ != nullptr) {
        return owner_->AskFeatureMapEdit(text);
    }
    const platform::MessageBoxType type{platform::MessageButtons::YesNo,
                                        platform::MessageIcon::Exclamation, 0};
    // Only Yes allows the edit; any other way out of the box refuses it.
    return WyvMessageBoxEx(dialogParent_.data(), text, std::nullopt, type) ==
           platform::MessageAnswer::Yes;
}

void ChromRowHost::Beep() {
    manager_.Beep();
}

// Without an owner the level is 0.
std::int32_t ChromRowHost::GetUndoLevel() const {
    return owner_ != nullptr ? owner_->GetUndoLevel() : 0;
}

std::int32_t ChromRowHost::GetPointCount() const {
    return manager_.GetPointCount();
}

std::int32_t ChromRowHost::GetFirstVisible() const {
    return manager_.GetFirstVisible();
}

std::int32_t ChromRowHost::GetLeadingBlanks() const {
    return manager_.GetLeadingBlanks();
}

std::int32_t ChromRowHost::GetScale() const {
    return manager_.GetScale();
}

std::int32_t ChromRowHost::PosToPixel(std::int32_t position) const {
    return manager_.PosToPixel(position);
}

std::int32_t ChromRowHost::PixelToPos(std::int32_t pixel) const {
    return manager_.PixelToPos(pixel);
}

std::int32_t ChromRowHost::GetScrollStep() const {
    return manager_.HorzScroll().GetScrollStep();
}

void ChromRowHost::SetScrollStep(std::int32_t step) {
    manager_.HorzScroll().SetScrollStep(step);
}

bool ChromRowHost::HasHorzScrollBar() const {
    return manager_.HorzScroll().HasHorzScrollBar();
}

std::int32_t ChromRowHost::GetScrollPos() const {
    return manager_.GetScrollPos();
}

void ChromRowHost::ScrollTo(baserow::RowScroll code, std::int32_t position) {
    // The row asks for a line either way or a position; anything else is a position.
    const ScrollCode scroll = code == ScrollCode::LineUp || code == ScrollCode::LineDown
                                  ? code
                                  : ScrollCode::ThumbPosition;
    manager_.ScrollTo(scroll, position, true, true, true);
}

void ChromRowHost::InvalidateRange(std::int32_t from, std::int32_t to) {
    manager_.InvalidateRange(from, to);
}

// Only the band's rectangle is invalidated, which leaves the rest of the window as it is. Before
// the manager has a window there is nothing to redraw.
void ChromRowHost::RedrawBand() {
    if (manager_.Window() != nullptr) {
        const CRect band = manager_.GetBandRect();
        manager_.Window()->InvalidateManager(&band);
    }
}

platform::LogFont ChromRowHost::GetFont0() const {
    return manager_.GetFont();
}

// The manager's verdict goes both into the query and to the caller, so either may be tested. The
// column and the selection ends mean something only when it is true. QueryAlignmentCaret follows
// the same rule.
bool ChromRowHost::QueryAlignmentOffset(notices::AlignmentOffsetQuery& query) {
    query.answered = manager_.QueryAlignmentOffset(&query.firstVisibleColumn, &query.selectionStart,
                                                   &query.selectionEnd);
    return query.answered;
}

bool ChromRowHost::QueryAlignmentCaret(notices::AlignmentCaretQuery& query) {
    query.answered = manager_.QueryAlignmentCaret(&query.firstVisibleColumn, &query.caretColumn);
    return query.answered;
}

// Export shares the manager's printing state and has no flag of its own, so whoever turns it on
// must turn it off again.
void ChromRowHost::SetExportFlag(bool on) {
    manager_.SetPrinting(on);
}

void ChromRowHost::SetDataSelection(std::int32_t from, std::int32_t to) {
    manager_.SetSelection(from, to);
}

// Gives the range a picture is cut to, or nothing for the whole picture. A selection of 20 to 35
// limits it to those positions, and 20 to 20 to a single one. There is no limit when none is asked
// for, when nothing is selected, or when the end lies below the start.
std::optional<PicturePositions> ChromRowHost::PictureLimit(bool limited) const {
    int from = -1;
    int to = -1;
    manager_.GetSelection(&from, &to);
    if (!limited || from < 0 || to < from) {
        return std::nullopt;
    }
    return PicturePositions{from, to};
}

// The limit is taken from the manager's selection at the moment of the call, so a limited save
// with nothing selected writes the whole picture. The clipboard copy works the same way.
platform::Status ChromRowHost::SaveToFile(const std::string& path, bool limited) {
    return manager_.Picture().SaveToFile(path, false, PictureLimit(limited));
}

platform::Status ChromRowHost::CopyPictureToClipboard(bool limited) {
    return CopyGraphsToClipboard(manager_, false, PictureLimit(limited));
}

}  // namespace graphs
