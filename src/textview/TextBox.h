#pragma once

// The list window of the outline text view: one item per visible paragraph. It measures and
// draws the items through their paragraphs, passes the mouse to the paragraph under it (folder
// boxes, links), answers title tips for lines that the window cuts off, and hands typed
// characters and popup requests to its view.

#include <QPointer>
#include <QWidget>

#include "textview/ListWnd.h"
#include "textview/model/OutlineList.h"
#include "textview/model/Paragraph.h"
#include "uikit/model/TipTracker.h"

namespace textview {

// What the text box asks of the view that owns it.
class TextBoxOwner : public OutlineView {
public:
    // Shows the popup menu of the item (-1: below the last item) at the client point.
    virtual void TrackPopupForItem(int index, CPoint point) = 0;
    // True when the view took the typed character.
    virtual bool OnKeyCommand(int character, unsigned flags) = 0;
};

class CTextBox : public CListWnd, public OutlineList, public uikit::TipTarget {
    Q_OBJECT

public:
    CTextBox(ParagraphResources& resources, TextBoxOwner* owner, QWidget* parent = nullptr);
    ~CTextBox() override;

    // ParagraphList
    bool AddItem(CParagraph* paragraph, int index) override;
    bool AddItemAtEnd(CParagraph* paragraph) override;
    int GetCount() const override { return List().GetCount(); }
    int FindItemByData(int start, const CParagraph* paragraph) const override;
    int GetSel(int index) const override { return List().GetSel(index); }
    void SetCurSel(int index, bool selected) override { List().SetCurSel(index, selected); }
    int DeleteItem(int index) override { return List().DeleteItem(index); }

    // OutlineList
    CParagraph* GetItemParagraph(int index) const override;
    // Empties the list, its extent fixed at 0.
    void ClearItems() override;
    // Fills the list from the tree with one scroll and paint update.
    void DisplayAllItems(CParagraph& root) override;
    void UpdateExtent(CParagraph* root) override;
    void FitExtentToItems() override;
    int GetCaretIndex() const override { return List().GetCaretIndex(); }
    int GetTopIndex() const override { return List().GetTopIndex(); }
    void SetTopIndex(int index) override { List().SetTopIndex(index); }
    int GetSelCount() const override { return List().GetSelCount(); }
    void SelItemRange(int first, int last) override;
    void ClearSelection() override { List().ClearSelection(); }
    void SetRedraw(bool on) override;
    int WidestParagraph() const { return widest_; }

    // TipTarget
    bool AnswerTipRequest(uikit::WyvTipRequest& request) override;
    // The window that shows a clipped paragraph whole over its item, or null.
    QWidget* TipWindow() const { return tip_; }

    // Whether the key is the one the box just left untaken (on its way up to the windows around
    // it); asking forgets it.
    bool TakeLeftKey(const QKeyEvent* event);

protected:
    void DrawItem(DrawItemRequest& request) override;
    CSize MeasureItem(void* item) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawFocusMark(const DrawItemRequest& request, COLORREF background);
    void ShowTip(int index);

    ParagraphResources& resources_;
    TextBoxOwner* owner_;
    int widest_ = 0;
    QPointer<QWidget> tip_;
    const QKeyEvent* leftKey_ = nullptr;  // compared, never read
};

}  // namespace textview
