#pragma once

// A list window of owner-drawn items of varying height, scrolled by pixels in both directions,
// with a caret and a set of selected items in single or multiple selection mode. The items and
// every decision about them are the OwnerDrawList's; this window paints the visible items
// through DrawItem, measures new ones through MeasureItem, keeps the scroll bars in step and
// forwards the mouse and the keys. Changes reach the parent as the `notified` signal with the
// list's notification codes.

#include <QAbstractScrollArea>
#include <memory>

#include "platform/draw/DeviceContext.h"
#include "textview/model/OwnerDrawList.h"

namespace textview {

class CListWnd : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Item states of a drawing request.
    static constexpr unsigned kStateSelected = 1;
    static constexpr unsigned kStateFocus = 0x10;

    struct DrawItemRequest {
        int index = -1;
        bool focusOnly = false;  // only the focus mark changes
        unsigned state = 0;
        platform::DeviceContext* dc = nullptr;
        CRect rect;  // in the context's logical units
        void* data = nullptr;
    };

    explicit CListWnd(bool multipleSelection, QWidget* parent = nullptr);
    ~CListWnd() override;

    OwnerDrawList& List() { return *list_; }
    const OwnerDrawList& List() const { return *list_; }

signals:
    void notified(int code);

protected:
    // Placeholder rows; subclasses draw their items.
    virtual void DrawItem(DrawItemRequest& request);
    // The size of an item about to be inserted; placeholders are 500 by 20.
    virtual CSize MeasureItem(void* item);
    // The colour of the window's background.
    COLORREF WindowColor() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SyncScrollBars();
    void InvalidateItem(int index);

    std::unique_ptr<OwnerDrawList> list_;
    bool syncing_ = false;
};

// A COLORREF of a Qt colour.
COLORREF ToColorRef(const QColor& color);

}  // namespace textview
