/*
 * Adapts the list window to paragraphs: an item's data pointer is a CParagraph, which measures and
 * draws itself, may take over drawing stages through CustomDraw, and gets the mouse in coordinates
 * relative to its item. Filling hands this list to the root paragraph, and the items added raise
 * widest_, from which the horizontal extent is set at the end. Popup requests and typed characters
 * go to the owner. A tip request finds the paragraph under the point and leaves a callback that
 * shows it whole in a window of its own.
 */
#include "textview/TextBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cstdio>

#include "platform/qt/draw/PainterDc.h"

using uikit::WyvTipRequest;

namespace textview {

namespace {

constexpr int kItemPadding = 4;
constexpr int kExtentPadding = 4;
constexpr int kTipExtraWidth = 3;
constexpr int kTipExtraHeight = 6;
constexpr int kLevelTextOffset = 1;

// Paints a paragraph whole over its clipped item, on the tip's background.
class ParagraphTip final : public QWidget {
public:
    // The tip keeps a plain pointer and does not own the paragraph, which must stay alive as long
    // as the tip can paint.
    ParagraphTip(QWidget* owner, CParagraph& paragraph, int textLeft)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint),
          paragraph_(&paragraph),
          textLeft_(textLeft) {
        // Showing the tip must not take the activation from the list's window, or the list would
        // lose its focus mark.
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        platform::PainterDc dc(painter);
        CRect r{1, 1, width() - 1, height() - 1};
        const COLORREF background = ToColorRef(palette().color(QPalette::ToolTipBase));
        const COLORREF old = dc.SetBkColor(background);
        // CustomDraw returns true when the paragraph has done the stage itself; otherwise the
        // default drawing follows.
        if (!paragraph_->CustomDraw(stageBackground, dc, r))
            dc.FillSolidRect(r, background);
        // Moves the paragraph left by its indent, so that its text starts at the tip's edge: a
        // text offset of 20 puts r.left at -19 and the text at 1.
        r.left -= textLeft_;
        if (!paragraph_->CustomDraw(stageContent, dc, r))
            paragraph_->Draw(dc, r);
        dc.SetBkColor(old);
    }

private:
    CParagraph* paragraph_;
    int textLeft_;
};

// The x of a paragraph's text within its item.
int TextLeftOf(const CParagraph* paragraph) {
    if (paragraph == nullptr)
        return 0;
    const int left = paragraph->GetTextLeft();
    // A negative text left means the paragraph gives none, and the indent of its level is used. A
    // given value of 25 yields 24.
    return left >= 0 ? left - kLevelTextOffset
                     : paragraph->GetLevel() * kLevelIndent + kLevelTextOffset;
}

}  // namespace

CTextBox::CTextBox(ParagraphResources& resources, TextBoxOwner* owner, QWidget* parent)
    : CListWnd(true, parent), resources_(resources), owner_(owner) {}

CTextBox::~CTextBox() {
    // tip_ is a QPointer, so it is already null if the tip was destroyed earlier, and the delete
    // then does nothing.
    delete tip_;
}

bool CTextBox::AddItem(CParagraph* paragraph, int index) {
    List().InsertString(index, paragraph);
    // widest_ holds bare paragraph widths; the paddings are added where item sizes and the extent
    // are set.
    widest_ = std::max(widest_, paragraph->MeasureItem().cx);
    return true;
}

bool CTextBox::AddItemAtEnd(CParagraph* paragraph) {
    return AddItem(paragraph, -1);
}

int CTextBox::FindItemByData(int start, const CParagraph* paragraph) const {
    return List().FindItemByData(start, paragraph);
}

// The mouse and tip code passes HitTest's index straight in and tests the result for null.
CParagraph* CTextBox::GetItemParagraph(int index) const {
    return static_cast<CParagraph*>(List().GetItemData(index));
}

// widest_ keeps its value here; DisplayAllItems starts it again from 0.
void CTextBox::ClearItems() {
    List().SetHorizontalExtent(0);
    List().ResetContent();
}

void CTextBox::DisplayAllItems(CParagraph& root) {
    List().SetHorizontalExtent(0);
    // Adding items can only raise widest_, so without this reset a narrower tree would keep the
    // extent of the one before.
    widest_ = 0;
    root.AppendToList(*this);
    List().SetHorizontalExtent(widest_ + kExtentPadding);
}

// With a root the width is calculated afresh and may shrink; with null the last known width is
// used again.
void CTextBox::UpdateExtent(CParagraph* root) {
    if (root != nullptr)
        widest_ = root->CalcWidth();
    List().SetHorizontalExtent(widest_ + kExtentPadding);
}

// Takes the width from the items now in the list and leaves widest_ unchanged.
void CTextBox::FitExtentToItems() {
    List().SetHorizontalExtent(List().GetMaxItemWidth() + kExtentPadding);
}

void CTextBox::SelItemRange(int first, int last) {
    List().SelItemRange(first, last, true);
}

void CTextBox::SetRedraw(bool on) {
    viewport()->setUpdatesEnabled(on);
    // Paints at once instead of waiting for the event loop.
    if (on)
        viewport()->repaint();
}

// Reached through the list's measure hook. A paragraph of 120 by 16 gives an item of 124 by 20.
CSize CTextBox::MeasureItem(void* item) {
    auto* paragraph = static_cast<CParagraph*>(item);
    const CSize size = paragraph->MeasureItem();
    widest_ = std::max(widest_, size.cx);
    return {size.cx + kItemPadding, size.cy + kItemPadding};
}

void CTextBox::DrawItem(DrawItemRequest& request) {
    platform::DeviceContext& dc = *request.dc;
    // DrawFocusMark selects a brush into the context; the saved state takes it out again before
    // the next item is drawn.
    const int saved = dc.SaveDC();
    auto* paragraph = static_cast<CParagraph*>(request.data);
    const bool selected = (request.state & kStateSelected) != 0;
    const COLORREF background =
        selected ? ToColorRef(palette().color(QPalette::Highlight)) : WindowColor();
    // A request for the focus mark alone skips background and content and goes straight to
    // DrawFocusMark.
    if (request.index != -1 && !request.focusOnly && paragraph != nullptr) {
        paragraph->SetSelected(selected);
        const COLORREF text =
            ToColorRef(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        const COLORREF oldBackground = dc.SetBkColor(background);
        const COLORREF oldText = dc.SetTextColor(text);
        if (!paragraph->CustomDraw(selected ? stageSelectedBackground : stageBackground, dc,
                                   request.rect))
            dc.FillSolidRect(request.rect, background);
        // The default content stays one pixel inside the left, top and bottom edges, where the
        // focus mark is drawn. A paragraph that draws its own content gets the full rectangle.
        CRect content = request.rect;
        content.left += 1;
        content.top += 1;
        content.bottom -= 1;
        if (!paragraph->CustomDraw(selected ? stageSelectedContent : stageContent, dc,
                                   request.rect))
            paragraph->Draw(dc, content);
        // The colours go back before the focus mark is drawn, so its ink is the text colour the
        // context came with.
        dc.SetBkColor(oldBackground);
        dc.SetTextColor(oldText);
    }
    DrawFocusMark(request, background);
    dc.RestoreDC(saved);
}

void CTextBox::DrawFocusMark(const DrawItemRequest& request, COLORREF background) {
    platform::DeviceContext& dc = *request.dc;
    auto* paragraph = static_cast<CParagraph*>(request.data);
    const CRect& r = request.rect;
    const bool focus = (request.state & kStateFocus) != 0;
    dc.SelectBrush(platform::LogBrush{platform::BS_SOLID, background, 0});
    if (paragraph != nullptr &&
        paragraph->CustomDraw(focus ? stageFocus : stageFocusRemoved, dc, r))
        return;
    // The left, top and bottom edges; the right edge gets no line.
    const CRect edges[] = {{r.left, r.top, r.left + 1, r.bottom - 1},
                           {r.left, r.top, r.right - 1, r.top + 1},
                           {r.left, r.bottom - 1, r.right - 1, r.bottom}};
    for (const CRect& e : edges) {
        dc.FillSolidRect(e, background);
        // Without focus the edges get the background alone, which wipes out an earlier mark.
        if (!focus)
            continue;
        // A one-pixel checkerboard in the text colour over the background.
        const COLORREF ink = dc.GetTextColor();
        for (int y = e.top; y < e.bottom; ++y) {
            const CPoint device = dc.LPtoDP({e.left, y});
            // The parity comes from device coordinates, so the pattern fits together wherever the
            // item is scrolled. A row starting at device (10, 5) has the odd sum 15 and begins one
            // pixel to the right; the row at (10, 6) begins at its first pixel.
            for (int x = e.left + ((device.x + device.y) & 1); x < e.right; x += 2)
                dc.FillSolidRect(x, y, 1, 1, ink);
        }
    }
}

void CTextBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    CPoint relative;
    const int index = List().HitTest(p.x(), p.y(), &relative);
    CParagraph* paragraph = GetItemParagraph(index);
    // A right press leaves the selection alone and passes on the index, even when no item was hit.
    if (event->button() == Qt::RightButton) {
        if (owner_ != nullptr)
            owner_->TrackPopupForItem(index, {p.x(), p.y()});
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    bool followed = false;
    if (paragraph != nullptr) {
        // A press in the zoom box acts as a double click. When it is handled the base class never
        // sees the press, so neither selection nor drag starts.
        if (paragraph->PtInZoomBox(relative.x, relative.y) &&
            paragraph->OnDoubleClick(index, owner_))
            return;
        followed = paragraph->OnClick(0, relative.x, relative.y);
    }
    // The press goes on to the list even after a followed link, so the item is still treated as
    // clicked.
    CListWnd::mousePressEvent(event);
    // A followed link ends the press at once, so no drag selection follows it.
    if (followed)
        List().LButtonUp();
}

void CTextBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    CPoint relative;
    const int index = List().HitTest(p.x(), p.y(), &relative);
    CParagraph* paragraph = GetItemParagraph(index);
    bool link = false;
    if (paragraph != nullptr) {
        paragraph->OnMouseOver(0, relative.x, relative.y);
        link = paragraph->OnSetCursor(relative.x, relative.y);
    }
    viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    CListWnd::mouseMoveEvent(event);
}

void CTextBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys without text, such as the arrows, and control characters other than carriage return are
    // not offered to the owner.
    const bool character = text.size() == 1 && (text[0].isPrint() || text[0] == QChar('\r'));
    leftKey_ = nullptr;
    if (character && owner_ != nullptr &&
        owner_->OnKeyCommand(text[0].unicode(), static_cast<unsigned>(event->modifiers())))
        return;
    CListWnd::keyPressEvent(event);
    // An ignored event travels up to the parent widgets as the same object, so its address is
    // enough for TakeLeftKey to recognise it there.
    if (!event->isAccepted())
        leftKey_ = event;
}

bool CTextBox::TakeLeftKey(const QKeyEvent* event) {
    const bool left = event != nullptr && event == leftKey_;
    // A later event may reuse the address, so a remembered one is good for a single question.
    leftKey_ = nullptr;
    return left;
}

bool CTextBox::AnswerTipRequest(WyvTipRequest& request) {
    const int index = List().HitTest(request.point.x, request.point.y, nullptr);
    CParagraph* paragraph = GetItemParagraph(index);
    if (paragraph == nullptr)
        return false;
    request.item = index;
    request.itemData = reinterpret_cast<std::uintptr_t>(paragraph);
    // Two hex digits per byte and the terminator: 17 characters for an 8-byte pointer. The address
    // serves as a text that differs between paragraphs; what the user sees is drawn by ShowTip.
    char address[2 * sizeof(void*) + 1];
    std::snprintf(address, sizeof address, "%llX",
                  static_cast<unsigned long long>(request.itemData));
    request.text = address;
    request.show = [this, index](CPoint) { ShowTip(index); };
    CRect bounds;
    List().GetItemBounds(index, bounds);
    // Measures from the text, so an indent scrolled out of view does not count as cut off: an item
    // at -20 with its text at 30 starts at 10.
    bounds.left += TextLeftOf(paragraph);
    const CSize client = List().Client();
    return bounds.left < 0 || bounds.top < 0 || bounds.right > client.cx ||
           bounds.bottom > client.cy;
}

void CTextBox::ShowTip(int index) {
    CParagraph* paragraph = GetItemParagraph(index);
    // The old tip goes first, so a missing paragraph leaves no tip at all.
    delete tip_;
    if (paragraph == nullptr)
        return;
    CRect bounds;
    List().GetItemBounds(index, bounds);
    const int textLeft = TextLeftOf(paragraph);
    const CSize size = paragraph->MeasureItem();
    auto* tip = new ParagraphTip(this, *paragraph, textLeft);
    // Text scrolled off to the left or top gets its tip at the viewport's edge.
    const QPoint topLeft = viewport()->mapToGlobal(
        QPoint(std::max(0, bounds.left + textLeft), std::max(0, bounds.top)));
    // The indent is left out of the width: a paragraph 300 by 16 with its text at 40 gets a tip of
    // 263 by 22.
    tip->setGeometry(topLeft.x(), topLeft.y(), size.cx - textLeft + kTipExtraWidth,
                     size.cy + kTipExtraHeight);
    tip->show();
    tip_ = tip;
}

}  // namespace textview
