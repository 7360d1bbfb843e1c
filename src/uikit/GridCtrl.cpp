/*
 * Shows a CGridModel as a widget: the model keeps the records, layout, selection and edit state,
 * while the widget passes it input, draws it and owns the controls around it. Input goes to the
 * model first, then Sync() copies the model's state into the scroll bars, the record bar and the
 * in-place edit and asks for a repaint. In the other direction the model calls the widget as its
 * host, so a call into the model can open or close the edit before it returns. CGridEdit and
 * CRecBar report to the grid they were made with.
 */
#include "uikit/GridCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/AnsiText.h"
#include "platform/qt/InputTranslation.h"
#include "resources/ProgramImages.h"
#include "uikit/WyvMessages.h"
#include "uikit/model/GridCopy.h"

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace uikit {

namespace {

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The size of a font whose description gives no height.
constexpr int kDefaultFontPixels = 13;

QFont ToQFont(const platform::LogFont& font) {
    QFont f(QString::fromStdString(font.faceName));
    f.setStyleHint(QFont::SansSerif);
    // The logical height in pixels: the characters' height when negative, the cell's when
    // positive (taken as the characters' here).
    f.setPixelSize(font.height != 0 ? std::abs(font.height) : kDefaultFontPixels);
    // Just two weights come out: 600 is drawn as normal, 700 and above as bold.
    f.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    return f;
}

Qt::Alignment ToQtAlign(int align) {
    switch (align) {
        case kAlignLeft:
            return Qt::AlignLeft;
        case kAlignRight:
            return Qt::AlignRight;
        default:
            return Qt::AlignHCenter;
    }
}

// Inverts the pixels of a path or rectangle: what the grid draws over its table (the current
// record marker, the selections, drag lines) and takes away by drawing it again.
void Invert(QPainter& p, const QPainterPath& path) {
    p.save();
    // XOR with white flips each colour channel, 0x30 to 0xCF and back. Where two inverted areas
    // overlap, the table therefore shows unchanged.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillPath(path, Qt::white);
    p.restore();
}

void InvertRect(QPainter& p, const QRect& r) {
    QPainterPath path;
    path.addRect(r);
    Invert(p, path);
}

}  // namespace

// ---- the in-place edit ----------------------------------------------------------------------

CGridEdit::CGridEdit(CGridCtrl& grid, const QString& text, int alignment, bool readOnly)
    : QLineEdit(&grid), grid_(grid) {
    setFrame(false);
    setText(text);
    setAlignment(ToQtAlign(alignment) | Qt::AlignVCenter);
    setReadOnly(readOnly);
    // textEdited is emitted for the user's changes and not for setText(), so putting the old text
    // back in OnEdited() doesn't call it again.
    connect(this, &QLineEdit::textEdited, this, &CGridEdit::OnEdited);
}

// Offers a change to the model, which may refuse it. A refusal puts the model's own text back, so
// control and model agree again afterwards.
void CGridEdit::OnEdited(const QString& text) {
    // An edit that the grid has let go of and that waits for its deletion must not write into the
    // model.
    if (grid_.Edit() != this)
        return;
    if (grid_.Model().OfferEditText(ToAnsi(text))) {
        grid_.update();
        return;
    }
    // Refused: the change is undone.
    const QString previous = FromAnsi(grid_.Model().EditText());
    // Moves the cursor back by as much as the text had grown: "x" typed after the "12" of "123"
    // gives length 4 and cursor 3, so 3 - (4 - 3) = 2 is where it stood before.
    const int cursor =
        cursorPosition() - (static_cast<int>(text.size()) - static_cast<int>(previous.size()));
    setText(previous);
    setCursorPosition(std::clamp(cursor, 0, static_cast<int>(previous.size())));
}

void CGridEdit::keyPressEvent(QKeyEvent* event) {
    const platform::KeyModifiers held = platform::qt::ModifiersOf(event->modifiers());
    const int length = static_cast<int>(text().size());
    // Without a selection both ends are the cursor. They are read before F2 changes the selection,
    // so the test further down uses the positions from before the key.
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    if (event->key() == Qt::Key_F2) {
        if (hasSelectedText() && selectedText().size() == text().size())
            deselect();
        else
            selectAll();
    }
    // The two flags tell whether the cursor or selection touches the start and the end of the
    // text: in "abc" with the cursor at 0 they are true and false, in an empty text both are true.
    const GridKey key =
        EditHandsOn(platform::qt::KeyOf(event->key()), held.ctrl, selStart == 0, selEnd == length);
    if (key != GridKey::none) {
        // Qt reports Shift+Tab as Key_Backtab, which therefore counts as shift. The call may close
        // this edit, so nothing of it is touched afterwards.
        grid_.HandleKey(key, held.shift || event->key() == Qt::Key_Backtab, held.ctrl);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CGridEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup, such as the edit's own context menu, takes the focus only for a while and must not
    // end the edit.
    if (grid_.Edit() == this && event->reason() != Qt::PopupFocusReason)
        grid_.EditLosingFocus(QApplication::focusWidget());
}

// ---- the record bar -------------------------------------------------------------------------

CRecBar::CRecBar(CGridCtrl& grid) : QWidget(&grid), grid_(grid) {
    // The order is a contract with RecordBarCommand(), which gets the index: 0 first, 1 previous,
    // 2 next, 3 last. UpdateCounter() and resizeEvent() use the same numbers.
    const QStyle::StandardPixmap icons[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_ArrowLeft,
                                             QStyle::SP_ArrowRight, QStyle::SP_MediaSkipForward};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QToolButton(this);
        buttons_[i]->setIcon(style()->standardIcon(icons[i]));
        buttons_[i]->setAutoRaise(false);
        // A click on a button leaves the focus in an open edit, and RecordBarCommand() validates
        // that edit itself.
        buttons_[i]->setFocusPolicy(Qt::NoFocus);
        connect(buttons_[i], &QToolButton::clicked, this, [this, i] { grid_.RecordBarCommand(i); });
    }
    counter_ = new QLabel(this);
    counter_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setFocusPolicy(Qt::NoFocus);
    ShowButtons(false);
}

void CRecBar::ShowButtons(bool show) {
    // resizeEvent() reads this to find where the scroll bar starts, so Sync() calls ShowButtons()
    // before it sets the bar's geometry.
    buttonsShown_ = show;
    for (QToolButton* b : buttons_)
        b->setVisible(show);
    counter_->setVisible(show);
}

// `current` counts from 0, with -1 for none. For 4 of 5 records the text is "5/5", with the two
// forward buttons disabled and the two backward ones enabled.
void CRecBar::UpdateCounter(int current, int count) {
    const bool none = current == -1 || count == 0;
    buttons_[2]->setEnabled(!none && current + 1 != count);
    buttons_[3]->setEnabled(!none && current + 1 != count);
    buttons_[0]->setEnabled(!none && current != 0);
    buttons_[1]->setEnabled(!none && current != 0);
    counter_->setText(none ? QString() : QStringLiteral("%1/%2").arg(current + 1).arg(count));
}

QString CRecBar::CounterText() const {
    return counter_->text();
}

void CRecBar::resizeEvent(QResizeEvent*) {
    const int h = height();
    // For a height of 17 a button is 16 + 2 = 18 wide: two buttons end at 36, the counter at 88,
    // the other two at 124, and with the gap of 4 the scroll bar starts at 128. The controls start
    // at y 1 to leave the top line of paintEvent() free.
    const int button = std::max(h - 1, 1) + 2;
    int x = 0;
    buttons_[0]->setGeometry(x, 1, button, h - 1);
    x += button;
    buttons_[1]->setGeometry(x, 1, button, h - 1);
    x += button;
    counter_->setGeometry(x, 1, 52, h - 1);
    x += 52;
    buttons_[2]->setGeometry(x, 1, button, h - 1);
    x += button;
    buttons_[3]->setGeometry(x, 1, button, h - 1);
    x += button + 4;
    const int left = buttonsShown_ ? x : 0;
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scroll_->setGeometry(left, std::max(h - extent, 0), std::max(width() - left, 0),
                         std::min(extent, h));
}

void CRecBar::paintEvent(QPaintEvent*) {
    if (!(grid_.Model().Look().GetStyle() & GS_RECORDBAR))
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(0, 0, width() - 1, 0);
    // Closes the bar on the right when the vertical scroll bar stands beside it and no horizontal
    // one fills it.
    if (grid_.Model().Frame().VScrollNeeded() && !grid_.Model().Frame().HScrollNeeded())
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

// ---- the grid -------------------------------------------------------------------------------

CGridCtrl::CGridCtrl(QWidget* parent, std::unique_ptr<CGridModel> model)
    : QWidget(parent),
      model_(std::move(model)),
      sizeColumnCursor_(resources::MakeCursor(resources::ProgramCursor::sizeColumn)),
      sizeRowCursor_(resources::MakeCursor(resources::ProgramCursor::sizeRow)),
      selectColumnCursor_(resources::MakeCursor(resources::ProgramCursor::selectColumn)),
      selectRowCursor_(resources::MakeCursor(resources::ProgramCursor::selectRow)) {
    // From here on the model can call this object, through the GridHost methods below.
    model_->SetHost(this);
    model_->Look().SetFaceColor(
        RGB(static_cast<std::uint8_t>(palette().color(QPalette::Button).red()),
            static_cast<std::uint8_t>(palette().color(QPalette::Button).green()),
            static_cast<std::uint8_t>(palette().color(QPalette::Button).blue())));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The automatic background fill uses the Window colour, so the space beyond the table gets the
    // colour of an input field.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setFocusPolicy(Qt::NoFocus);
    vbar_->hide();
    recBar_ = new CRecBar(*this);
    recBar_->hide();

    // Connects a bar's user actions to the model. actionTriggered comes after the slider position
    // has moved but before the bar takes it as its value, so Sync() is queued to run once the bar
    // has finished its own step.
    const auto route = [this](QScrollBar* bar, bool vertical) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, vertical](int action) {
            if (syncing_)
                return;
            const GridScroll code =
                platform::qt::ScrollCodeOf(action).value_or(GridScroll::EndScroll);
            if (vertical)
                model_->VScroll(code, bar->sliderPosition());
            else
                model_->HScroll(code, bar->sliderPosition());
            // The bar shows the model's position, not its own step.
            QMetaObject::invokeMethod(
                this, [this] { Sync(); }, Qt::QueuedConnection);
        });
    };
    route(vbar_, true);
    route(recBar_->GetScrollBar(), false);
}

CGridCtrl::~CGridCtrl() {
    // Stops the model from calling a widget that is being destroyed.
    model_->SetHost(nullptr);
    // The edit goes first, while the grid it reports to is whole.
    if (CGridEdit* edit = edit_) {
        // Cleared before the delete, so that a focus loss on the way finds the edit no longer
        // belonging to the grid.
        edit_ = nullptr;
        delete edit;
    }
}

// Lays the table out again for the widget's present size. Needed after a change of sizes, where
// Sync() alone would show the old layout.
void CGridCtrl::ResetContent() {
    model_->RecalcLayout(width(), height());
    Sync();
}

void CGridCtrl::resizeEvent(QResizeEvent*) {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Set before the layout below, so that it is made with the scroll bar thickness of the current
    // style.
    model_->SetChrome({extent, extent});
    ResetContent();
}

// Copies the model's state into the child controls and never back. While syncing_ is set, the
// scroll handlers ignore whatever the bars report. It belongs after a model call that may scroll,
// select, resize or move the current record.
void CGridCtrl::Sync() {
    syncing_ = true;
    const CGridModel& m = *model_;
    const CRect grid = m.Frame().GridArea();
    const CRect dataArea = m.Frame().DataArea();
    vbar_->setVisible(m.Frame().VScrollNeeded());
    if (m.Frame().VScrollNeeded()) {
        const GridScrollInfo& v = m.Frame().VScrollInfo();
        vbar_->setGeometry(grid.right, grid.top, width() - grid.right, grid.Height());
        // The model's `max` is the last position inside the range, while a QScrollBar ends at the
        // last page's start: 0 to 99 with a page of 10 gives 99 - 10 + 1 = 90. A page longer than
        // the range gives an empty range at `min`.
        vbar_->setRange(v.min, std::max(v.min, v.max - v.page + 1));
        vbar_->setPageStep(v.page);
        vbar_->setValue(v.pos);
    }
    const bool withBar = (m.Look().GetStyle() & GS_RECORDBAR) != 0;
    const int barHeight = m.Frame().RecordBarHeight(m.Look().GetStyle());
    // The record bar also carries the horizontal scroll bar, so it appears for either of the two.
    recBar_->setVisible(withBar || m.Frame().HScrollNeeded());
    recBar_->ShowButtons(withBar);
    recBar_->setGeometry(grid.left, height() - barHeight, dataArea.Width(), barHeight);
    recBar_->GetScrollBar()->setVisible(m.Frame().HScrollNeeded());
    if (m.Frame().HScrollNeeded()) {
        const GridScrollInfo& h = m.Frame().HScrollInfo();
        QScrollBar* bar = recBar_->GetScrollBar();
        bar->setRange(h.min, std::max(h.min, h.max - h.page + 1));
        bar->setPageStep(h.page);
        bar->setValue(h.pos);
    }
    recBar_->UpdateCounter(m.GetCurrentRecord(), m.GetRecordCount());
    PlaceEdit();
    syncing_ = false;
    update();
}

// Lays the open edit over its cell; Sync() calls it again whenever the table may have moved.
void CGridCtrl::PlaceEdit() {
    if (!edit_)
        return;
    const CRect cell = model_->CellRect(model_->GetEditRow(), model_->GetEditColumn());
    // The cell has no place on the screen: the edit is hidden but stays open, and a later call
    // shows it again.
    if (cell.IsRectNull()) {
        edit_->hide();
        return;
    }
    // Stops at the data area, so that the edit of a cell cut off on the right doesn't cover the
    // scroll bar. A cell from 100 to 180 gets an edit at 102 with 179 - 102 + 1 = 78 pixels.
    const int right = std::min(cell.right - 1, model_->Frame().DataArea().right);
    edit_->setGeometry(cell.left + 2, cell.top + 1, std::max(right - (cell.left + 2) + 1, 0),
                       cell.bottom - cell.top);
    edit_->show();
}

// Shared by the grid and its edit, so a key has the same effect whichever of them has the focus.
void CGridCtrl::HandleKey(GridKey key, bool shift, bool ctrl) {
    model_->HandleKey(key, shift, ctrl, false);
    Sync();
}

void CGridCtrl::RecordBarCommand(int button) {
    CGridModel& m = *model_;
    if (button != 0 && m.GetRecordCount() == 0)
        return;
    // The open value has to be valid before the current record may change; otherwise the user is
    // sent back to it.
    if (!m.ValidateCurrentEdit(true)) {
        if (edit_)
            edit_->setFocus();
        return;
    }
    switch (button) {
        case 0:
        case 3: {
            m.Selection().ClearSelection(GridSelection::kNone);
            // Keeps the column being edited. Without an edit the column is negative, and 0 is
            // used.
            const int column = m.GetEditColumn() >= 0 ? m.GetEditColumn() : 0;
            m.GoToCell(button == 0 ? 0 : m.GetRecordCount() - 1, column);
            break;
        }
        case 1:
            m.MoveUp();
            break;
        case 2:
            m.MoveDown();
            break;
        default:
            break;
    }
    Sync();
}

// Ends the edit when the focus moves to another control of the same window. It stays open when the
// focus leaves the window or goes to the grid itself, and while the message about an invalid value
// is up.
void CGridCtrl::EditLosingFocus(QWidget* next) {
    if (inMessage_ || next == nullptr || next == this || next->window() != window())
        return;
    if (model_->ValidateCurrentEdit(true)) {
        model_->EndEdit();
        Sync();
    } else if (edit_) {
        edit_->setFocus();
    }
}

void CGridCtrl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The grid takes the focus on a mouse press, for one; an open edit has to get it back for
    // typing to go on.
    if (edit_)
        edit_->setFocus();
}

// ---- GridHost -------------------------------------------------------------------------------

void CGridCtrl::ShowInvalidValue() {
    // One message at a time: a second request that comes while the first is up is dropped.
    if (inMessage_)
        return;
    // Showing the message takes the focus from the edit. EditLosingFocus() tests this flag, or it
    // would validate the same value again and ask for another message.
    inMessage_ = true;
    if (invalidHandler_)
        invalidHandler_();
    else
        WyvMessageBoxEx(this, CGridModel::kInvalidValueText, std::nullopt, {});
    inMessage_ = false;
    if (edit_)
        edit_->setFocus();
}

void CGridCtrl::NotifyParentChange() {
    emit changed();
}

// Creates the control for an edit the model has just opened. An earlier edit must have gone
// through EditClosed() before, as edit_ is overwritten here.
void CGridCtrl::EditOpened(int /*row*/, int column, bool selectAll) {
    const CColumn* col = model_->GetColumn(column);
    auto* edit = new CGridEdit(*this, FromAnsi(model_->EditText()), col ? col->GetAlignment() : 0,
                               col && col->IsReadOnly());
    edit->setFont(ToQFont(model_->Look().GetCellFont()));
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, ToQColor(model_->GetColumnBackColor(column)));
    edit->setPalette(pal);
    // Stored before the calls below: PlaceEdit() works on edit_, and the edit's own handlers
    // ignore events unless it is the grid's current one.
    edit_ = edit;
    PlaceEdit();
    if (selectAll)
        edit->selectAll();
    else
        edit->end(false);
    edit->setFocus();
}

void CGridCtrl::EditClosed() {
    if (!edit_)
        return;
    CGridEdit* old = edit_;
    // Cleared before hide(), which takes the focus away: the edit's focusOutEvent() would
    // otherwise validate and end the edit a second time.
    edit_ = nullptr;
    // Read before hide(), after which the answer would be false.
    const bool hadFocus = old->hasFocus();
    old->hide();
    // The call may come from inside the edit's own key handler, so the object has to outlive it.
    old->deleteLater();
    if (hadFocus)
        setFocus();
    update();
}

void CGridCtrl::CurrentRecordChanged(int current) {
    recBar_->UpdateCounter(current, model_->GetRecordCount());
    update();
}

// Offers the table as plain text and as RTF in one clipboard entry, so that the program pasting it
// can take the form it handles.
void CGridCtrl::CopyToClipboard() {
    auto mime = std::make_unique<QMimeData>();
    mime->setText(FromAnsi(WriteGridText(*model_)));
    // Falls back to 96 dots an inch if the widget reports no resolution.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const std::string rtf = WriteGridRtf(*model_, dpi);
    mime->setData(QStringLiteral("text/rtf"),
                  QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

// ---- painting -------------------------------------------------------------------------------

void CGridCtrl::PaintFaceBox(QPainter& p, int left, int top, int right, int bottom) const {
    // Draws a raised box, light at the top and left and dark at the bottom and right. `right` and
    // `bottom` lie just outside it. The lines start at x 0 and not at `left`, which fits callers
    // that pass 0.
    const QColor face = ToQColor(model_->Look().GetFaceColor());
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), face);
    p.setPen(Qt::white);
    p.drawLine(0, bottom - 2, 0, top);
    p.drawLine(0, top, right - 2, top);
    p.setPen(Qt::black);
    p.drawLine(0, bottom - 1, right - 2, bottom - 1);
    p.drawLine(right - 1, bottom - 1, right - 1, top);
}

// Paints from back to front: header, rows, the closing lines at the table's edge, then the
// inverted overlay. The overlay has to come last because it works on the pixels already there.
void CGridCtrl::paintEvent(QPaintEvent*) {
    const CGridModel& m = *model_;
    QPainter p(this);
    const CRect grid = m.Frame().GridArea();
    p.setClipRect(QRect(grid.left, grid.top, grid.Width(), std::max(grid.Height() - 1, 0)));
    const int H = m.Look().HeaderHeight(), S = m.Look().SelectorWidth(),
              R = m.Look().GetRowHeight();
    const QColor face = ToQColor(m.Look().GetFaceColor());

    if (H > 0) {
        PaintFaceBox(p, 0, 0, grid.right, H);
        p.save();
        p.setClipRect(QRect(0, 0, grid.right - 1, H), Qt::IntersectClip);
        p.setFont(ToQFont(m.Look().GetHeaderFont()));
        int x = S;
        // Draws a groove at a column boundary: the dark line on the last pixel of the column
        // before, the light one on the first of the next.
        const auto separate = [&](int at) {
            p.setPen(Qt::black);
            p.drawLine(at - 1, H - 1, at - 1, 0);
            p.setPen(Qt::white);
            p.drawLine(at, H - 2, at, 0);
        };
        for (int c = 0; c < m.GetColumnCount(); ++c) {
            // A column that isn't shown takes no width, so the next one moves up to its place. The
            // rows below use the same test, which keeps titles and cells in line.
            if (!m.IsColumnShown(c))
                continue;
            const CColumn& col = *m.GetColumn(c);
            p.setPen(Qt::black);
            p.drawText(QRect(QPoint(x + 1, 1), QPoint(x + col.GetWidth() - 2, H - 1)),
                       ToQtAlign(col.GetHeaderAlignment()) | Qt::AlignTop,
                       FromAnsi(col.GetTitle()));
            separate(x);
            x += col.GetWidth();
        }
        separate(x);
        p.restore();
    }

    p.setFont(ToQFont(m.Look().GetCellFont()));
    // Goes one row past VisibleRows(), for a row cut off at the bottom: with 10 visible rows up to
    // 11 are painted, fewer if the records end first.
    for (int i = 0; m.GetTopRow() + i < m.GetRecordCount() && i <= m.Frame().VisibleRows(); ++i) {
        const int row = m.GetTopRow() + i;
        const int y = H + i * R;
        if (S > 0)
            PaintFaceBox(p, 0, y, S, y + R);
        const CGridRecord& record = *m.GetRecord(row);
        int x = S;
        for (int c = 0; c < m.GetColumnCount(); ++c) {
            if (!m.IsColumnShown(c))
                continue;
            const CColumn& col = *m.GetColumn(c);
            const int left = x, right = x + col.GetWidth(), top = y, bottom = y + R - 1;
            // Moved on before the tests below, so that a column without a field still takes its
            // width and later cells stay under their titles.
            x = right;
            const CField* field = record.GetField(c);
            if (!field || col.GetWidth() == 0)
                continue;
            // The lines use the cell's last pixel row and column, which the fill below leaves out:
            // a column at 50 with width 80 is filled from 50 to 128 and has its line at 129.
            if (m.Look().ShowsGridLines()) {
                p.setPen(col.IsFixed() ? QColor(Qt::black) : face);
                p.drawLine(left, bottom, right - 1, bottom);
                p.drawLine(right - 1, top, right - 1, bottom - 1);
            }
            const QRect cell(QPoint(left, top), QPoint(right - 2, bottom - 1));
            p.fillRect(cell, ToQColor(m.GetColumnBackColor(c)));
            // The edit control lies over this cell and shows the text, so only the background is
            // painted.
            if (edit_ && row == m.GetEditRow() && c == m.GetEditColumn())
                continue;
            p.setPen(palette().color(QPalette::Text));
            p.drawText(cell.adjusted(2, 1, -2, 0), ToQtAlign(col.GetAlignment()) | Qt::AlignTop,
                       FromAnsi(field->GetText()));
        }
    }

    const int h = m.HeightFrom(m.GetTopRow());
    const int r = S + m.WidthFrom(m.GetFirstScrolledColumn()) - 1;
    p.setPen(face);
    // The bottom line is needed only where the records end above the lower edge of the data area.
    if (h < m.Frame().DataArea().Height())
        p.drawLine(0, H + h - 1, r, H + h - 1);
    p.drawLine(r, H + h - 1, r, 0);

    // Overlay, painted last: the current record's marker, the selections and a drag line.
    const int current = m.GetCurrentRecord();
    // With a header of 20, rows of 16 and top row 3, record 5 starts at y 52 and its marker points
    // at (10, 59). A current record above the top row has no marker.
    if (current >= m.GetTopRow() && S > 0) {
        const int y = H + (current - m.GetTopRow()) * R;
        QPainterPath marker;
        marker.moveTo(5, y + 2);
        marker.lineTo(5, y + 12);
        marker.lineTo(10, y + 7);
        marker.closeSubpath();
        p.save();
        p.setClipRect(QRect(0, y, S, R - 1), Qt::IntersectClip);
        Invert(p, marker);
        p.restore();
    }
    const CRect dataArea = m.Frame().DataArea();
    int first = 0, last = 0;
    if (m.Selection().GetSelectionRange(&first, &last, GridSelection::kRows)) {
        const CRect a = m.RowRect(first), b = m.RowRect(last);
        // The first selected row may lie above the visible part and the last below it, so the band
        // is cut to the data area.
        QRect band(QPoint(0, std::max(a.top, dataArea.top)),
                   QPoint(std::max(a.right, b.right), b.bottom - 1));
        band &= QRect(dataArea.left, dataArea.top, dataArea.Width(), dataArea.Height());
        if (!band.isEmpty())
            InvertRect(p, band);
    }
    if (m.Selection().GetSelectionRange(&first, &last, GridSelection::kColumns)) {
        // Either end of the selection may be out of view, so the band runs from the first to the
        // last column shown: for columns 1 to 5 with 1 and 5 not shown, from 2 to 4.
        int lo = -1, hi = -1;
        for (int c = first; c <= last; ++c)
            if (m.IsColumnShown(c)) {
                if (lo < 0)
                    lo = c;
                hi = c;
            }
        if (lo >= 0) {
            const CRect a = m.ColumnRect(lo), b = m.ColumnRect(hi);
            QRect band(QPoint(a.left, a.top),
                       QPoint(b.right - 1, std::max(a.bottom, b.bottom) - 1));
            band &= QRect(grid.left, grid.top, grid.Width(), grid.Height());
            if (!band.isEmpty())
                InvertRect(p, band);
        }
    }
    // The drag line is painted afresh on every repaint, so a move of the mouse only has to change
    // dragNow_ and call update().
    if (drag_ == Drag::RowHeight) {
        const int right = std::min(dataArea.right, S + m.WidthFrom(m.GetFirstScrolledColumn()) - 1);
        InvertRect(p, QRect(dataArea.left, dragNow_.y(), right - dataArea.left, 1));
    } else if (drag_ == Drag::ColumnWidth) {
        InvertRect(p, QRect(dragNow_.x(), 0, 1, H + m.HeightFrom(m.GetTopRow())));
    }
}

// ---- input ----------------------------------------------------------------------------------

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Insert copies the table through the key handling; Ctrl+C is not the grid's.
    const GridKey key = platform::qt::KeyOf(event->key());
    // Keys the grid has no use for go to the base class, which lets the parent widget have them.
    if (!IsGridKey(key)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const platform::KeyModifiers held = platform::qt::ModifiersOf(event->modifiers());
    HandleKey(key, held.shift || event->key() == Qt::Key_Backtab, held.ctrl);
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus();
    CGridModel& m = *model_;
    const QPoint pos = event->position().toPoint();
    // Tested before Press(), which may change the table; the column boundary case below needs the
    // column as it was hit.
    const CGridModel::HitResult hit = m.HitTest(pos.x(), pos.y());
    const GridHit result = m.Press(pos.x(), pos.y(), event->modifiers() & Qt::ShiftModifier);
    switch (result) {
        case GridHit::RowBoundary: {
            const int R = m.Look().GetRowHeight();
            int d = (pos.y() - m.Look().HeaderHeight()) % std::max(R, 1);
            d = d < 3 ? -d : R - d;
            dragOffset_ = d - 1;
            drag_ = Drag::RowHeight;
            dragStart_ = dragNow_ = QPoint(pos.x(), pos.y() + dragOffset_);
            break;
        }
        case GridHit::ColumnBoundary: {
            const CColumn* col = m.GetColumn(hit.column);
            const int boundary = m.ColumnLeft(hit.column) + (col ? col->GetWidth() : 0);
            // The same for a column: a press at 148 near a boundary at 150 gives the offset 1 and
            // the line at 149.
            dragOffset_ = boundary - pos.x() - 1;
            dragColumn_ = hit.column;
            drag_ = Drag::ColumnWidth;
            dragStart_ = dragNow_ = QPoint(pos.x() + dragOffset_, pos.y());
            break;
        }
        case GridHit::Selector:
            drag_ = Drag::Rows;
            break;
        case GridHit::Header:
            drag_ = Drag::Columns;
            break;
        case GridHit::Cells:
            // After a press in the row being edited, the text from the character clicked to the
            // end is selected: a click before the "c" of "abcdef" selects 4 characters from
            // position 2.
            if (edit_ && m.GetEditRow() == m.RowFromPoint(pos.y())) {
                const QPoint inEdit = edit_->mapFrom(this, pos);
                const int at = edit_->cursorPositionAt(inEdit);
                edit_->setSelection(at, static_cast<int>(edit_->text().size()) - at);
            }
            break;
        default:
            break;
    }
    Sync();
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    CGridModel& m = *model_;
    const QPoint pos = event->position().toPoint();
    // A running drag takes the move for itself; without one the move only picks the cursor shape
    // for what lies under the mouse.
    switch (drag_) {
        case Drag::Rows:
            m.ExtendRowSelectionTo(pos.y());
            Sync();
            return;
        case Drag::Columns:
            m.ExtendColumnSelectionTo(pos.x());
            Sync();
            return;
        case Drag::RowHeight:
            // The line may go up by at most one row height, where the row would have no height
            // left: from 51 with rows of 16, no higher than 35.
            dragNow_.setY(
                std::max(pos.y() + dragOffset_, dragStart_.y() - m.Look().GetRowHeight()));
            update();
            return;
        case Drag::ColumnWidth: {
            const CColumn* col = m.GetColumn(dragColumn_);
            const int width = col ? col->GetWidth() : 0;
            // Keeps the line between the column's left side and the right edge of the grid. The
            // inner std::max keeps the upper limit from falling below the lower one, which
            // std::clamp requires.
            dragNow_.setX(std::clamp(pos.x() + dragOffset_, dragStart_.x() - width,
                                     std::max(m.Frame().GridArea().right, dragStart_.x() - width)));
            update();
            return;
        }
        case Drag::None:
            break;
    }
    switch (m.HitTest(pos.x(), pos.y()).hit) {
        case GridHit::ColumnBoundary:
            setCursor(sizeColumnCursor_);
            break;
        case GridHit::RowBoundary:
            setCursor(sizeRowCursor_);
            break;
        case GridHit::Header:
            setCursor(selectColumnCursor_);
            break;
        case GridHit::Selector:
            setCursor(selectRowCursor_);
            break;
        case GridHit::Cells:
            setCursor(Qt::IBeamCursor);
            break;
        case GridHit::None:
            setCursor(Qt::ArrowCursor);
            break;
    }
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
    CGridModel& m = *model_;
    const Drag ended = drag_;
    // Reset before Sync(), so that the repaint it asks for draws no drag line.
    drag_ = Drag::None;
    if (ended == Drag::RowHeight)
        m.FinishRowHeightDrag(dragStart_.y(), event->position().toPoint().y() + dragOffset_);
    else if (ended == Drag::ColumnWidth)
        m.FinishColumnWidthDrag(dragColumn_, dragStart_.x(), dragNow_.x());
    Sync();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    CGridModel& m = *model_;
    const QPoint pos = event->position().toPoint();
    const CGridModel::HitResult hit = m.HitTest(pos.x(), pos.y());
    // Qt sends a double click in place of the second press, so away from a column boundary it is
    // handled as a press.
    if (hit.hit != GridHit::ColumnBoundary) {
        mousePressEvent(event);
        return;
    }
    const QFontMetrics cells(ToQFont(m.Look().GetCellFont())),
        header(ToQFont(m.Look().GetHeaderFont()));
    // Gives the model the width of a text in pixels, since the fonts are made on the widget's
    // side.
    const auto measure = [&](const std::string& text, bool isHeader) {
        return (isHeader ? header : cells).horizontalAdvance(FromAnsi(text));
    };
    int first = 0, last = 0;
    // A boundary inside the column selection sizes all the selected columns, any other just its
    // own column.
    if (m.Selection().GetSelectionRange(&first, &last, GridSelection::kColumns) &&
        first <= hit.column && hit.column <= last) {
        for (int c = first; c <= last; ++c)
            m.AutoSizeColumn(c, measure);
    } else {
        m.AutoSizeColumn(hit.column, measure);
    }
    drag_ = Drag::None;
    // The widths have changed, so the layout has to be computed again and not only shown.
    ResetContent();
}

void CGridCtrl::wheelEvent(QWheelEvent* event) {
    // The angle comes in eighths of a degree, 120 for one notch of a common wheel, positive when
    // turned away from the user.
    model_->MouseWheel(event->angleDelta().y());
    Sync();
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event) {
    if (!(model_->Look().GetStyle() & GS_CONTEXTMENU))
        return;
    QMenu menu(this);
    menu.addAction(tr("&Copy"), this, &CGridCtrl::CopyToClipboard);
    menu.exec(event->globalPos());
}

}  // namespace uikit
