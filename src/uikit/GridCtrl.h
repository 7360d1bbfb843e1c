#pragma once

// The kit's record grid: a table of records under a row of column titles, with a record
// selector column, a vertical scroll bar and a record bar (horizontal scroll bar, navigation
// buttons and record counter). One cell at a time is edited in place. The state and every rule
// live in CGridModel; this widget paints that state and forwards input to it.

#include <QCursor>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "uikit/model/GridModel.h"

class QLabel;
class QScrollBar;
class QToolButton;
namespace uikit {

class CGridCtrl;

// The edit laid over the cell being edited: passes the moving keys to the grid, checks every
// change with the model and commits when the focus leaves it for another control.
class CGridEdit : public QLineEdit {
    Q_OBJECT
public:
    CGridEdit(CGridCtrl& grid, const QString& text, int alignment, bool readOnly);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void OnEdited(const QString& text);
    CGridCtrl& grid_;
};

// The strip under the table: buttons to the first, previous, next and last record, the record
// counter "current/count" and the horizontal scroll bar.
class CRecBar : public QWidget {
    Q_OBJECT
public:
    explicit CRecBar(CGridCtrl& grid);

    QScrollBar* GetScrollBar() const { return scroll_; }
    void ShowButtons(bool show);
    void UpdateCounter(int current, int count);
    QString CounterText() const;
    QToolButton* Button(int index) const { return buttons_[index]; }  // first, prev, next, last

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CGridCtrl& grid_;
    QToolButton* buttons_[4] = {};
    QLabel* counter_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    bool buttonsShown_ = false;
};

class CGridCtrl : public QWidget, private GridHost {
    Q_OBJECT
public:
    explicit CGridCtrl(QWidget* parent = nullptr,
                       std::unique_ptr<CGridModel> model = std::make_unique<CGridModel>());
    ~CGridCtrl() override;

    CGridModel& Model() { return *model_; }
    const CGridModel& Model() const { return *model_; }

    // Lays out and repaints after the owner filled or changed the content.
    void ResetContent();
    // Copies the copy range as text and RTF to the clipboard.
    void CopyToClipboard();
    // How an invalid value is reported; by default a message box owned by the grid's window.
    void SetInvalidValueHandler(std::function<void()> handler) {
        invalidHandler_ = std::move(handler);
    }

    CGridEdit* Edit() const { return edit_; }
    CRecBar* RecordBar() const { return recBar_; }
    QScrollBar* VerticalBar() const { return vbar_; }

    // Forwarded by the in-place edit and the record bar.
    void HandleKey(GridKey key, bool shift, bool ctrl);
    void RecordBarCommand(int button);  // 0 first, 1 previous, 2 next, 3 last
    // The edit's loss of focus to `next`: commit when valid, otherwise the focus returns.
    void EditLosingFocus(QWidget* next);
    void Sync();

signals:
    // The content changes (the owner's change notification).
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // GridHost
    void ShowInvalidValue() override;
    void NotifyParentChange() override;
    void EditOpened(int row, int column, bool selectAll) override;
    void EditClosed() override;
    void CopyRequested() override { CopyToClipboard(); }
    void CurrentRecordChanged(int current) override;

    void PlaceEdit();
    void PaintFaceBox(class QPainter& p, int left, int top, int right, int bottom) const;

    std::unique_ptr<CGridModel> model_;
    // The program's cursors over a column or row boundary, the header and the selector.
    QCursor sizeColumnCursor_;
    QCursor sizeRowCursor_;
    QCursor selectColumnCursor_;
    QCursor selectRowCursor_;
    QScrollBar* vbar_ = nullptr;
    CRecBar* recBar_ = nullptr;
    QPointer<CGridEdit> edit_;
    std::function<void()> invalidHandler_;
    bool syncing_ = false;
    bool inMessage_ = false;

    enum class Drag { None, RowHeight, ColumnWidth, Rows, Columns };
    Drag drag_ = Drag::None;
    int dragColumn_ = -1;
    int dragOffset_ = 0;
    QPoint dragStart_;
    QPoint dragNow_;
};

}  // namespace uikit
