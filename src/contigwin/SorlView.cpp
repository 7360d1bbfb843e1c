/*
 * Hosts one alignment control as a child that fills the widget, and turns the control's signals
 * into virtual calls that a derived pane overrides. The signals name a lane by its id, so the
 * connections look the lane up and pass its pointer on. Calls in the other direction go straight
 * to the control or to its selection, copy and tip parts, and the view keeps no selection state of
 * its own. The camera and picture copies first let the derived pane bring its lanes up to date,
 * then have the control do the copying.
 */
#include "contigwin/SorlView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "platform/qt/AnsiText.h"

using uikit::WyvMessageSink;

namespace contigwin {

// The control is a Qt child of the view, so Qt deletes it with the view and ctrl_ must not be
// deleted by hand. ConnectControl comes last because it needs ctrl_ to be set.
CSorlView::CSorlView(QWidget* parent) : QWidget(parent) {
    ctrl_ = new lanes::CSorlCtrl(this);
    ctrl_->setObjectName(QStringLiteral("SorlCtrl"));
    ctrl_->setProperty("controlId", kControlId);
    ctrl_->setGeometry(rect());
    // Strong focus lets the view take the focus by Tab and by click, so that keyPressEvent gets
    // keys to hand to the control.
    setFocusPolicy(Qt::StrongFocus);
    ConnectControl();
}

CSorlView::~CSorlView() = default;

void CSorlView::ConnectControl() {
    using lanes::CSorlCtrl;
    // The lookup runs when a signal arrives, not when it is connected, so no lane pointer is
    // stored that could outlive its lane. Except for the delete request, the result is passed on
    // without a null check, so an override must check it before use.
    const auto lane = [this](int id) { return ctrl_->FindPaneById(id); };
    connect(ctrl_, &CSorlCtrl::paneSelected, this,
            [this, lane](int id, bool selected) { OnPaneSelected(lane(id), selected); });
    connect(ctrl_, &CSorlCtrl::selectionChanged, this, [this, lane](int id, int first, int second) {
        OnSelectionChanged(lane(id), first, second);
    });
    connect(ctrl_, &CSorlCtrl::caretSet, this, [this](int column) { OnCaretSet(column); });
    connect(ctrl_, &CSorlCtrl::rangeSelectStarted, this,
            [this, lane](int start, int end, int id) { OnRangeSelectStart(start, end, lane(id)); });
    connect(ctrl_, &CSorlCtrl::selectionCleared, this, [this] { OnSelectionCleared(); });
    connect(ctrl_, &CSorlCtrl::doubleClicked, this,
            [this, lane](int id, int x, int y) { OnLaneDoubleClick(lane(id), x, y); });
    connect(ctrl_, &CSorlCtrl::mouseMoved, this, [this, lane](int id, int x, int y, int column) {
        OnLaneMouseMove(lane(id), x, y, column);
    });
    connect(ctrl_, &CSorlCtrl::scrolled, this,
            [this](int code, int position) { OnScrolled(code, position); });
    connect(ctrl_, &CSorlCtrl::deleteCurrentLane, this, [this, lane](int id) {
        // A lane with the keeping style, or an id that finds no lane, ends the request here.
        // Otherwise the request is only passed on: taking the lane out is left to the override of
        // OnDeletePane.
        lanes::CScrollWnd* target = lane(id);
        if (target != nullptr && target->HasStyle(lanes::kLaneKeepsOnDelete) == 0) {
            OnDeletePane(target);
        }
    });
    connect(ctrl_, &CSorlCtrl::dragEnded, this, [this](bool band) { OnDragEnd(band); });
    connect(ctrl_, &CSorlCtrl::paneMoved, this, [this, lane](int id) { OnPaneMoved(lane(id)); });
    // A tip needs an answer, so the control gets a function to call instead of a signal to emit.
    ctrl_->Tips().SetProvider([this, lane](int id, int column, int x, int y) {
        return OnGetPaneText(lane(id), column, x, y);
    });
}

// --- Forwarders ----------------------------------------------------------------------------------

void CSorlView::AddPane(std::unique_ptr<lanes::CScrollWnd> lane) {
    // Ownership moves to the control; a null lane is dropped here and never reaches it.
    if (lane != nullptr) {
        ctrl_->AddPane(std::move(lane));
    }
}

lanes::CScrollWnd* CSorlView::GetActivePane() const {
    return ctrl_->Selection().GetActivePane();
}

void CSorlView::SelectLaneAt(QPoint point, unsigned keyFlags) {
    ctrl_->Selection().SelectLaneAt(point, keyFlags);
}

lanes::HalfOpenRange CSorlView::GetSelection() const {
    return ctrl_->Selection().GetSelection();
}

void CSorlView::SelectPaneByName(const std::string& name, bool notify) {
    ctrl_->Selection().SelectPaneByName(name, notify);
}

void CSorlView::SetSelection(int start, int end, bool centreEnd) {
    ctrl_->Selection().SetSelection(start, end, centreEnd);
}

void CSorlView::SetSelectionEx(int start, int end, int mode) {
    ctrl_->Selection().SetSelectionEx(start, end, mode);
}

lanes::CScrollWnd* CSorlView::FindPaneByName(const std::string& name) const {
    return ctrl_->FindPaneByName(name);
}

void CSorlView::ClearSelection(bool notify) {
    ctrl_->Selection().ClearSelection(notify);
}

// --- Edit Copy -----------------------------------------------------------------------------------

bool CSorlView::CanEditCopy() const {
    // Makes the same selection and lane tests as EditCopy but does not fetch the text, so EditCopy
    // can still return false when the lane's text turns out empty.
    return ctrl_->Selection().HasSelection() && ctrl_->Selection().GetCurrentPane() != nullptr;
}

bool CSorlView::EditCopy() {
    const lanes::CScrollWnd* lane = ctrl_->Selection().GetCurrentPane();
    QClipboard* clipboard = QApplication::clipboard();
    if (!ctrl_->Selection().HasSelection() || lane == nullptr || clipboard == nullptr) {
        return false;
    }
    const std::string text = lane->GetSelectedText();
    // Returns before the clipboard is touched, so an empty text does not wipe what it held.
    if (text.empty()) {
        return false;
    }
    clipboard->setText(platform::qt::FromAnsi(text));
    return true;
}

// --- Input and layout ------------------------------------------------------------------------

void CSorlView::keyPressEvent(QKeyEvent* event) {
    ctrl_->OnKey(event->key(), event->modifiers());
    // QWidget's handler ignores the event, which lets the key travel on to the parent widget even
    // after the control has acted on it.
    QWidget::keyPressEvent(event);
}

void CSorlView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the control, so it follows the view's size only through this call.
    ctrl_->setGeometry(rect());
}

// --- Default callbacks -----------------------------------------------------------------------

void CSorlView::OnPaneSelected(lanes::CScrollWnd*, bool) {}
void CSorlView::OnSelectionChanged(lanes::CScrollWnd*, int, int) {}
void CSorlView::OnCaretSet(int) {}
void CSorlView::OnRangeSelectStart(int, int, lanes::CScrollWnd*) {}
void CSorlView::OnLaneDoubleClick(lanes::CScrollWnd*, int, int) {}
void CSorlView::OnLaneMouseMove(lanes::CScrollWnd*, int, int, int) {}
void CSorlView::OnDeletePane(lanes::CScrollWnd*) {}
std::string CSorlView::OnGetPaneText(lanes::CScrollWnd*, int, int, int) {
    return {};
}
void CSorlView::OnScrolled(int, int) {}
void CSorlView::OnDragEnd(bool) {}
void CSorlView::OnSelectionCleared() {}
void CSorlView::OnPaneMoved(lanes::CScrollWnd*) {}

// --- The camera copy -----------------------------------------------------------------------------

bool CSorlView::CopyCamera(WyvMessageSink& messages) {
    // Runs before the control asks anything, so the lanes are brought up to date even when the
    // user then cancels.
    PrepareLanesForOutput();
    return ctrl_->Copy().CopyCamera(true, true, messages);
}

bool CSorlView::CopyPicture() {
    PrepareLanesForOutput();
    return ctrl_->Copy().CopyAsMetafile();
}

}  // namespace contigwin
