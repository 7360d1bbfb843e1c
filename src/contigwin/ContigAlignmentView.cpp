/*
 * Builds the lanes over the contig's working copy and carries the user's commands into it. A
 * command changes the working copy first; the record of its last change then decides whether all
 * lanes are laid out again or only the changed rows are painted, and after that the document's
 * flags and the frame follow. Undo and Redo also note the control's selection beforehand, so that
 * they can tell of it afterwards only if it moved. The lanes hold references to the working copy's
 * rows, so a reload has to remove every lane before new ones are made.
 */
#include "contigwin/ContigAlignmentView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <algorithm>
#include <unordered_set>

#include "app/api/TWDialog.h"
#include "baserow/EditableSequence.h"
#include "baserow/PastedSequence.h"
#include "baserow/model/RowKeys.h"
#include "baserow/model/RowText.h"
#include "contigwin/ContigPaneCommands.h"
#include "contigwin/ControlSelectionPlace.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "platform/Message.h"
#include "platform/qt/AnsiText.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/util/Iupac.h"

using app::TwMessageBox;
using app::TwMessageSink;

namespace contigwin {

namespace {

// The ruler's background: no colour of its own, the window's.
constexpr COLORREF kRulerBackground = 0x1000000;
// The control's styles: lanes are not dragged by their labels; a label box is the whole row of
// the name column.
constexpr unsigned kNoLabelDrag = lanes::kStyleNoLaneDrag;
constexpr unsigned kWholeLabel = lanes::kStyleWholeLabel;

}  // namespace

// --- The row lane ------------------------------------------------------------------------------

ContigRowLane::ContigRowLane(contigwin::ContigRow& row)
    : lanes::CTextWnd(row.Name(), row.Columns().first, std::string()), row_(row) {}

ContigRowLane::ContigRowLane(contigwin::ContigRow& row, const ContigRowLane& sameFont)
    : lanes::CTextWnd(row.Name(), row.Columns().first, std::string(), sameFont), row_(row) {}

// The base class was given an empty text because the letters are read from the row's fragment at
// each call, so an edit needs no copying into the lane. The result is a view of that sequence and
// must not be kept across an edit.
std::string_view ContigRowLane::GetText() const {
    return row_.Fragment().m_sequence;
}

int ContigRowLane::GetStart() const {
    return row_.Columns().first;
}

void ContigRowLane::Refresh() {
    SetTitle(row_.Name());
    update();
}

void ContigRowLane::Redraw() {
    // Qt may merge several update() calls into one paint, so this counts requests, not paints.
    ++redraws_;
    update();
}

void ContigRowLane::SetChromatogram(std::unique_ptr<RowChromatogram> chromatogram) {
    chromatogram_ = std::move(chromatogram);
}

COLORREF ContigRowLane::GetTextColorAt(int index) const {
    const CKySeqFrag& fragment = row_.Fragment();
    // The range is tested before the letter is read, so an index outside the row gets the default
    // colour instead of reading past the sequence. Gaps keep the default colour too, before the
    // question of an edit is asked.
    if (row_.Editor().GetContextKind() ==
            static_cast<std::int32_t>(baserow::EditContextKind::kContigConsensus) ||
        index < 0 || static_cast<std::size_t>(index) >= fragment.m_sequence.size() ||
        fragment.m_sequence[static_cast<std::size_t>(index)] == baserow::kGapBase) {
        return lanes::kNoColor;
    }
    return baserow::IsEditedLetter(fragment, index) ? baserow::CEditableSequence::kEditColor
                                                    : lanes::kNoColor;
}

void ContigRowLane::mousePressEvent(QMouseEvent* event) {
    lanes::CSorlCtrl* ctrl = GetAlignmentCtrl();
    // The row is made active before the base class handles the press. Other buttons, a row already
    // active and unselectable lanes go straight to the base class.
    if (ctrl != nullptr && event->button() == Qt::LeftButton &&
        ctrl->Selection().GetActivePane() != this && !HasStyle(lanes::kLaneNotSelectable)) {
        ctrl->SelectPane(this, 0, true);
    }
    lanes::CTextWnd::mousePressEvent(event);
}

// --- The pane ----------------------------------------------------------------------------------

CContigAlignmentView::CContigAlignmentView(CContigDoc& doc, platform::MessageSink* frame,
                                           const app::TopFrames& frames,
                                           RowChromatogramFactory chromatograms, QWidget* parent)
    : CSorlView(parent),
      doc_(doc),
      frame_(frame),
      frames_(frames),
      chromatograms_(std::move(chromatograms)) {
    RegisterContigPaneCommands(commands_, *this);
    doc_.AddObserver(this);
    CreateRows();
}

CContigAlignmentView::~CContigAlignmentView() {
    // Leaving the document's observers first keeps an update from reaching a pane whose lanes are
    // being removed.
    doc_.RemoveObserver(this);
    // The lanes go while the sink that hears their chromatograms is still there.
    RemoveRows();
}

notices::FragmentKey CContigAlignmentView::ContigId() const {
    return doc_.Copy().Contig().m_id;
}

void CContigAlignmentView::CreateRows() {
    lanes::CSorlCtrl* ctrl = GetCtrl();
    ctrl->ModifyStyle(0, kNoLabelDrag);
    auto ruler = std::make_unique<lanes::CRulerWnd>(kRulerBackground, std::string(), 1);
    ruler->SetLaneStyle(kRulerStyle);
    AddPane(std::move(ruler));

    contigwin::ContigWorkingCopy& copy = doc_.Copy();
    // The consensus row measures the rows' font; every read's row takes its height.
    auto consensus = std::make_unique<ContigRowLane>(copy.ConsensusRow());
    const auto& rows = copy.FragmentRows();
    // Walking backwards puts the last placement at the top: rows A, B, C become lanes C, B, A
    // below the ruler, and fragmentLanes_ keeps that same order.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        auto lane = std::make_unique<ContigRowLane>(**it, *consensus);
        lane->SetLaneStyle(kFragmentRowStyle);
        // Ownership passes to the control in AddPane, which leaves the unique_ptr empty. The
        // reference still names the lane, and AddChromatogram needs it after the lane is in the
        // control.
        ContigRowLane& added = *lane;
        fragmentLanes_.push_back(lane.get());
        AddPane(std::move(lane));
        AddChromatogram(added);
    }
    consensus->SetLaneStyle(kConsensusRowStyle);
    // Although made first for its font, the consensus lane is added last and so stands at the
    // bottom. The plain pointer is taken before the move empties the owner.
    consensusLane_ = consensus.get();
    AddPane(std::move(consensus));

    ctrl->Labels().SetNameLimit(kNameLimit);
    ctrl->ModifyStyle(0, kWholeLabel);
    RelayoutRows(false);
    if (!fragmentLanes_.empty()) {
        ctrl->SelectPane(fragmentLanes_.front(), 0, true);
    }
}

void CContigAlignmentView::AddChromatogram(ContigRowLane& lane) {
    if (!chromatograms_) {
        return;
    }
    contigwin::ContigWorkingCopy& copy = doc_.Copy();
    lane.SetChromatogram(
        chromatograms_(RowChromatogramPlace{lane.Row(), lane, *GetCtrl(), rowNotices_}));
    RowChromatogram* traces = lane.Chromatogram();
    // The contig's stored choice is applied only to a read that has traces; a chromatogram without
    // them stays as the factory made it.
    if (traces != nullptr && traces->HasTraces()) {
        traces->SetShown(copy.Contig().m_view_settings.m_show_as_graph != 0);
    }
}

// Visits the reads' lanes only and skips those without a chromatogram. With fragmentLanes_ empty
// it does nothing, and RemoveRows relies on that while the control clears its selection.
void CContigAlignmentView::ForEachChromatogram(
    const std::function<void(RowChromatogram&)>& step) const {
    for (const ContigRowLane* lane : fragmentLanes_) {
        if (RowChromatogram* traces = lane->Chromatogram()) {
            step(*traces);
        }
    }
}

void CContigAlignmentView::RemoveRows() {
    // The lanes are forgotten first: a reload has made the working copy's rows anew, and the
    // removal clears the selection, whose notice the traces of the old rows would follow.
    fragmentLanes_.clear();
    consensusLane_ = nullptr;
    GetCtrl()->RemoveAllPanes();
}

ContigRowLane* CContigAlignmentView::ActiveLane() const {
    // The cast gives null when no pane is active and also when the active pane is no row lane,
    // such as the ruler, so callers have to test the result.
    return dynamic_cast<ContigRowLane*>(GetActivePane());
}

// --- Operations of the frame -------------------------------------------------------------------

void CContigAlignmentView::SetEditingAllowed(bool editable, bool lock) {
    doc_.Copy().SetEditingAllowed(editable, lock);
}

platform::Status CContigAlignmentView::MoveFragment(notices::FragmentKey key, std::int32_t delta) {
    // The selection names columns, and a move changes which bases stand in them, so it is dropped
    // before the move is tried.
    ClearSelection(true);
    platform::Status moved = doc_.Copy().MoveFragment(key, delta);
    if (moved) {
        // The length is read after the move, which may have changed it. The notice covers the
        // whole alignment with an inclusive end: 1200 letters give 0 to 1199.
        const auto length = static_cast<std::int32_t>(doc_.Copy().Contig().m_consensus.size());
        AfterChange(key, notices::kPlacementChanged, 0, length - 1);
    }
    return moved;
}

platform::Status CContigAlignmentView::ReverseFragment(notices::FragmentKey key) {
    platform::Status reversed = doc_.Copy().ReverseFragment(key);
    if (reversed) {
        // The row is looked up after the reversal so that its present columns are reported; 0 to 0
        // stands in when no row has the key.
        const contigwin::ContigRow* row = doc_.Copy().FindRow(key);
        AfterChange(key, notices::kPlacementChanged, row ? row->Columns().first : 0,
                    row ? row->Columns().last : 0);
    }
    return reversed;
}

// --- Edits ---------------------------------------------------------------------------------------

void CContigAlignmentView::AfterChange(notices::FragmentKey key, std::int32_t kind,
                                       std::int32_t first, std::int32_t last) {
    const contigwin::ContigWorkingCopy::Change& change = doc_.Copy().LastChange();
    if (change.layout) {
        // A change of layout can shift rows that were not edited, so every chromatogram is
        // updated, and this comes before the lanes are laid out around them.
        ForEachChromatogram([](RowChromatogram& traces) { traces.Update(); });
        RefreshRowNames();
        GetCtrl()->Relayout(true);
        GetCtrl()->update();
    } else {
        // Letters changed in place: only the rows that hold them are drawn again.
        RedrawRows(change.rows);
    }
    // The document's flags are brought up to date before the frame hears of the change, so a frame
    // that asks the document on this notice finds them current.
    doc_.SyncModified();
    SendToFrame(notices::kAlignmentChanged,
                notices::AlignmentChangeNotice{0, key, kind, first, last});
}

void CContigAlignmentView::RelayoutRows(bool redraw) {
    // A chromatogram that comes on screen for the first time sets the columns' width to its
    // bases' width: the lanes are laid out again at that width.
    lanes::CSorlCtrl* ctrl = GetCtrl();
    const double scale = ctrl->View().GetScale();
    ctrl->Relayout(redraw);
    // The second pass runs only if the first changed the scale, and there is never a third.
    if (ctrl->View().GetScale() != scale) {
        ctrl->Relayout(redraw);
    }
}

void CContigAlignmentView::RedrawRows(const std::vector<notices::FragmentKey>& keys) {
    const std::unordered_set<notices::FragmentKey> changed(keys.begin(), keys.end());
    for (ContigRowLane* lane : fragmentLanes_) {
        if (changed.contains(lane->Row().Key())) {
            lane->Redraw();
            if (RowChromatogram* traces = lane->Chromatogram()) {
                traces->Update();
            }
        }
    }
    if (consensusLane_ != nullptr && changed.contains(ContigId())) {
        consensusLane_->Redraw();
    }
}

void CContigAlignmentView::RefreshRowNames() {
    for (ContigRowLane* lane : fragmentLanes_) {
        lane->Refresh();
    }
    if (consensusLane_ != nullptr) {
        consensusLane_->Refresh();
    }
}

void CContigAlignmentView::SendToFrame(notices::ObjectChangeCode code, std::any record) {
    if (frame_ != nullptr) {
        // The record travels as std::any, so the receiver must ask for the exact type that goes
        // with the code, such as ColumnRangeNotice for kColumnRange or AlignmentChangeNotice for
        // kAlignmentChanged.
        frame_->Send({notices::kObjectChange, code, std::move(record)});
    }
}

// --- ContigPaneView ------------------------------------------------------------------------------

contigwin::ActiveRowState CContigAlignmentView::ActiveRow() const {
    contigwin::ActiveRowState state;
    state.editingAllowed = IsEditingAllowed();
    ContigRowLane* lane = ActiveLane();
    if (lane == nullptr) {
        return state;
    }
    contigwin::ContigRow& row = lane->Row();
    const ControlSelectionPlace place(*GetCtrl(), row);
    state.hasRow = true;
    state.selection = row.GetSelection();
    // Where the insertion point offers the row no place to edit, the caret is reported as
    // kNoCaret, whatever position the row itself would give.
    state.caret = place.HoldsEditPlace() ? row.GetCaretPos() : contigwin::kNoCaret;
    state.baseCount = row.Editor().BaseCount();
    return state;
}

// No value means that no placed read is active, which differs from false, a read lying forward.
// ReverseActiveFragment and CanAskFragmentMove use the presence of a value as their test for an
// active read.
std::optional<bool> CContigAlignmentView::ActiveFragmentReversed() const {
    const ContigRowLane* lane = ActiveLane();
    if (lane == nullptr || lane == consensusLane_) {
        return std::nullopt;
    }
    const CKySeqFragPos* p = doc_.Copy().Contig().FindPlacementByKey(lane->Row().Key());
    if (p == nullptr) {
        return std::nullopt;
    }
    return p->IsReversed();
}

bool CContigAlignmentView::IsEditingAllowed() const {
    return doc_.Copy().IsEditingAllowed();
}

std::string CContigAlignmentView::UndoName() const {
    return doc_.Copy().UndoName();
}

std::string CContigAlignmentView::RedoName() const {
    return doc_.Copy().RedoName();
}

void CContigAlignmentView::Undo() {
    StepHistory(false);
}

void CContigAlignmentView::Redo() {
    StepHistory(true);
}

void CContigAlignmentView::StepHistory(bool redo) {
    contigwin::ContigWorkingCopy& copy = doc_.Copy();
    if (!(redo ? copy.CanRedo() : copy.CanUndo())) {
        return;
    }
    ContigRowLane* lane = ActiveLane();
    const lanes::HalfOpenRange before = GetSelection();
    if (lane != nullptr) {
        // The active row's edits taken back or made again move its insertion point as they
        // move its bases: back to where an undone change began.
        ControlSelectionPlace place(*GetCtrl(), lane->Row());
        redo ? copy.Redo() : copy.Undo();
        place.FollowRow();
    } else {
        redo ? copy.Redo() : copy.Undo();
    }
    // The lanes follow the change first, so that the selection is then shown on the new layout.
    // Scrolling is left to KeepInsertionPointInView, hence the false passed to
    // ShowSelectionChange.
    AfterLastChange();
    ShowSelectionChange(before, false);
    KeepInsertionPointInView();
}

void CContigAlignmentView::KeepInsertionPointInView() {
    ContigRowLane* lane = ActiveLane();
    lanes::CSorlCtrl& ctrl = *GetCtrl();
    int column = ControlSelectionPlace::InsertionColumn(ctrl);
    if (lane == nullptr || column == lanes::kNoColumn) {
        return;
    }
    const int length = static_cast<int>(doc_.Copy().Contig().m_consensus.size());
    // A column equal to the length is valid: it is the place after the last letter. If an undo
    // shortens the consensus from 1200 to 1195 letters, an insertion point at 1198 goes to 1195,
    // while one at 1195 stays.
    if (column > length) {
        const lanes::HalfOpenRange before = GetSelection();
        column = length;
        ctrl.Selection().RemoveCaret();
        ctrl.Selection().SetSelectionRange(column, column);
        ShowSelectionChange(before, false);
    }
    ShowInsertionPoint(*lane, column);
}

void CContigAlignmentView::AfterLastChange() {
    const contigwin::ContigWorkingCopy& copy = doc_.Copy();
    const contigwin::ContigWorkingCopy::Change& change = copy.LastChange();
    if (change.layout) {
        const auto length = static_cast<std::int32_t>(copy.Contig().m_consensus.size());
        // The contig's id serves as the key because the last change may name several rows, not one
        // read.
        AfterChange(ContigId(), notices::kPlacementChanged, 0, length - 1);
    } else {
        // Letters changed in place: the columns the changed rows reach, as a replacement.
        AfterChange(ContigId(), notices::kEditReplace, change.firstColumn, change.lastColumn);
    }
}

void CContigAlignmentView::DeleteBases() {
    // The command takes the same path as the Delete key, so both obey the same rules about the
    // selection and the insertion point.
    TypeIntoActiveRow({baserow::RowKeyAction::kDelete});
}

void CContigAlignmentView::CutBases() {
    baserow::QtTextClipboard clipboard;
    // The clipboard is captured by reference, so it has to outlive the edit; it does, as
    // EditActiveRow returns before this method ends.
    EditActiveRow([&clipboard](baserow::RowEditor& e) { e.Cut(clipboard); });
}

void CContigAlignmentView::Copy() {
    EditCopy();
}

bool CContigAlignmentView::ClipboardHasText() const {
    return !QGuiApplication::clipboard()->text().isEmpty();
}

void CContigAlignmentView::Paste() {
    ContigRowLane* lane = ActiveLane();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    if (lane == nullptr || text.empty()) {
        return;
    }
    // The text is read as a whole before the row is touched, so text that is refused brings a
    // message and changes no bases.
    const platform::Result<std::string> bases = ReadPastedSequence(text);
    if (!bases) {
        TwMessageBox(frames_, bases.reason(),
                     {platform::MessageButtons::Ok, platform::MessageIcon::Stop});
        return;
    }
    const contigwin::ContigRow& row = lane->Row();
    const std::string& letters = bases.value();
    EditActiveRow([&row, &letters](baserow::RowEditor& e) {
        // At the selection's first base, or at the insertion point.
        const baserow::RowSelection s = row.GetSelection();
        // The place is worked out inside the edit, where the row reads the control's selection,
        // and not before it.
        const std::int32_t at = s.active ? s.Low() : row.GetCaretPos();
        platform::IgnoreFailure(e.PasteText({0, letters, at}, true));
    });
}

void CContigAlignmentView::SelectAll() {
    // The end is exclusive, so a consensus of 1200 letters is selected as 0..1200.
    SelectColumns(0, static_cast<int>(doc_.Copy().Contig().m_consensus.size()));
}

void CContigAlignmentView::FindAmbiguous(bool forward) {
    const lanes::HalfOpenRange s = GetSelection();
    std::int32_t start = 0;
    if (s.start != s.end) {
        // The search goes on from the edge of the selection that faces its direction. With a find
        // at column 41 selected as 41..42, the next search starts from 42 going forward and from
        // 41 going back.
        start = forward ? std::max(s.start, s.end) : std::min(s.start, s.end);
    }
    if (FindNextAmbiguity(doc_.Copy().Contig().m_consensus, start, forward)) {
        SelectColumns(start, start + 1);
        return;
    }
    TwMessageBox(frames_, "No more ambigous symbols in this direction");
}

void CContigAlignmentView::ReverseActiveFragment() {
    if (ActiveFragmentReversed().has_value()) {
        // A reversal state exists only for an active read's lane, so the pointer from ActiveLane()
        // is not null here.
        ShowRefusal(ReverseFragment(ActiveLane()->Row().Key()));
    }
}

void CContigAlignmentView::ShowRefusal(const platform::Status& status) {
    // A refusal without a reason is the user's own (the edit question) or was heard (a beep).
    if (!status && !status.reason().empty()) {
        TwMessageBox(frames_, status.reason(),
                     {platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
    }
}

contigwin::ContigRow* CContigAlignmentView::ActiveFragmentRow() const {
    ContigRowLane* lane = ActiveLane();
    if (lane == nullptr || lane == consensusLane_) {
        return nullptr;
    }
    return &lane->Row();
}

bool CContigAlignmentView::CanMoveBlock(int delta) const {
    contigwin::ContigRow* row = ActiveFragmentRow();
    if (row == nullptr || !IsEditingAllowed()) {
        return false;
    }
    const baserow::RowSelection s = ControlSelectionPlace(*GetCtrl(), *row).GetSelection();
    return s.active && doc_.Copy().CanMoveBlock(row->Key(), s.Low(), s.High(), delta);
}

void CContigAlignmentView::MoveBlock(int delta) {
    if (!CanMoveBlock(delta)) {
        return;
    }
    // CanMoveBlock has just refused the case without an active read, so the pointer can be
    // followed.
    contigwin::ContigRow& row = *ActiveFragmentRow();
    const baserow::RowSelection s = ControlSelectionPlace(*GetCtrl(), row).GetSelection();
    // The range told to the frame spans the block's old and new places: bases 10 to 14 moved by -2
    // give 8 to 14, moved by 2 they give 10 to 16.
    const std::int32_t first = delta < 0 ? s.Low() + delta : s.Low();
    const std::int32_t last = delta < 0 ? s.High() : s.High() + delta;
    if (doc_.Copy().MoveBlock(row.Key(), s.Low(), s.High(), delta)) {
        // The row's first column is read after the move, in case the move changed it. For a row at
        // column 100, bases 10 to 14 moved by 2 are then selected as 112..117, the end exclusive.
        const int column = row.Columns().first;
        SetSelection(column + s.Low() + delta, column + s.High() + delta + 1, false);
        AfterChange(row.Key(), notices::kEditReplace, first, last);
    }
}

bool CContigAlignmentView::CanMoveChosenFragment(int delta) const {
    // An empty std::function throws when called, so each callback is tested first; until
    // SetGraphMoves supplies them the answer is no.
    return graphMoves_.canStep && graphMoves_.canStep(delta);
}

void CContigAlignmentView::MoveChosenFragment(int delta) {
    if (CanMoveChosenFragment(delta) && graphMoves_.step) {
        graphMoves_.step(delta);
    }
}

bool CContigAlignmentView::CanAskFragmentMove() const {
    return graphMoves_.dialog && IsEditingAllowed() && ActiveFragmentReversed().has_value();
}

void CContigAlignmentView::AskFragmentMove() {
    if (!CanAskFragmentMove()) {
        return;
    }
    const CKySeqFragPos* p = doc_.Copy().Contig().FindPlacementByKey(ActiveLane()->Row().Key());
    // The placement was found a moment ago by ActiveFragmentReversed, inside CanAskFragmentMove,
    // so p is not null.
    graphMoves_.dialog(p->m_item_id);
}

// --- The document's and the control's notices ------------------------------------------------

void CContigAlignmentView::OnDocumentUpdate(ContigDocHint hint) {
    if (hint == ContigDocHint::kReloaded) {
        // The working copy made its rows anew.
        RemoveRows();
        CreateRows();
        return;
    }
    // Other hints leave the rows in place, so the lanes, their chromatograms and the selection are
    // kept and only names and painting are renewed.
    RefreshRowNames();
    GetCtrl()->update();
}

void CContigAlignmentView::OnScrolled(int code, int position) {
    ForEachChromatogram(
        [code, position](RowChromatogram& traces) { traces.FollowScroll(code, position); });
}

void CContigAlignmentView::PrepareLanesForOutput() {
    ForEachChromatogram([](RowChromatogram& traces) { traces.PrepareForOutput(); });
}

void CContigAlignmentView::Camera() {
    TwMessageSink messages(frames_);
    CopyCamera(messages);
}

void CContigAlignmentView::contextMenuEvent(QContextMenuEvent* event) {
    // The event's position is relative to this pane, while LaneFromPoint expects the control's own
    // coordinates. The lane found is made active before the signal, so the menu's commands act on
    // the row under the pointer.
    lanes::CScrollWnd* lane = GetCtrl()->LaneFromPoint(GetCtrl()->mapFrom(this, event->pos()).y());
    if (lane != nullptr && lane != GetActivePane() && !lane->HasStyle(lanes::kLaneNotSelectable)) {
        GetCtrl()->SelectPane(lane, 0, true);
    }
    emit contextMenuRequested(event->globalPos());
    // Accepting the event keeps Qt from passing it on to the parent widget, which could open a
    // menu of its own.
    event->accept();
}

}  // namespace contigwin
