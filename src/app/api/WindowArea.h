#pragma once

// The main frame's area of child windows (the fragment and contig windows). A new child window
// opens at the size the user last gave one in its normal state (by resizing, tiling or
// cascading), or else filling the area, so that a read's traces open large enough to read; it
// never opens larger than the area. A child window in its normal state stays inside the area
// when the area shrinks (the main frame's toolbars appear) and when it leaves the maximised
// state, so that no part of it hides where the user cannot reach it. The window in use stays in
// front while a dialog or message box of the program disables the area: the focus goes back into
// it when the area is enabled again, and with the focus the front when its frame is active again.

#include <QMdiArea>
#include <QPointer>
#include <QSize>
#include <optional>

class QMdiSubWindow;

namespace app {

class WindowArea final : public QMdiArea {
public:
    explicit WindowArea(QWidget* parent = nullptr);

    // Shows the frame as a new child window, deleted when it closes, at the size for a new one.
    QMdiSubWindow* AddChildWindow(QWidget& frame);
    // The size a new child window opens at; empty while the area has no size.
    QSize NewWindowSize() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Moves and shrinks the child window, in its normal state, into the area.
    void KeepInside(QMdiSubWindow& window);

    std::optional<QSize> lastSize_;
    // While the area moves a window inside, its size is not the user's.
    bool keepingInside_ = false;
    // The widget of a child window that had the focus last. Disabled, the area loses the focus;
    // without this, its frame's next activation gives the focus, and the front, to the first
    // child window.
    QPointer<QWidget> lastFocus_;
};

}  // namespace app
