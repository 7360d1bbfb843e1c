#pragma once

// The window a tool window (trimming, secondary peaks) is started from, usually the explorer:
// the tool window is the owner's own window, which the window system keeps above it; while the
// tool window is open the owner is disabled and the tool window covers it less a share of its
// width at each side and of its height at the top and the bottom, or larger where its content
// needs more room; when the tool window goes the owner is enabled, raised and activated again,
// with the focus where it was when the tool window opened.

#include <QPointer>
#include <QWidget>

namespace explorer {

class ToolWindowOwner {
public:
    explicit ToolWindowOwner(QWidget* owner) : m_owner(owner) {}
    ToolWindowOwner(const ToolWindowOwner&) = delete;
    ToolWindowOwner& operator=(const ToolWindowOwner&) = delete;
    // Releases the owner, when the tool window has not.
    ~ToolWindowOwner();

    // Makes `window` the owner's own, places it over the owner, the owner's width divided by
    // `sideShare` left out at each side and its height divided by `endShare` at the top and the
    // bottom, notes the owner's focus and disables the owner. A window that needs more room to
    // show its content (`content`) grows to it about the same centre, within the owner's
    // screen. Nothing without an owner.
    void Cover(QWidget& window, int sideShare, int endShare, QSize content = {});
    // As the tool window closes: enables the owner, brings it to the front and activates it, and
    // gives the focus back to the owner's widget that had it. Once only.
    void Release();
    // Brings the owner's own window that shows (a tool window) to the front.
    static void RaiseOwnWindow(const QWidget& owner);
    // Closes each of the owner's own windows that shows, as its close button does; false when
    // one of them stays open.
    static bool CloseOwnWindows(const QWidget& owner);

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_focus;
    bool m_released = false;
};

}  // namespace explorer
