#pragma once

// The window a tool window (trimming, secondary peaks) is started from, usually the explorer:
// while the tool window is open the owner is disabled and the tool window covers it less a
// share of its width at each side and of its height at the top and the bottom, or larger where
// its content needs more room; when the tool window goes the owner is enabled, raised and
// activated again.

#include <QPointer>
#include <QWidget>

namespace explorer {

class ToolWindowOwner {
public:
    explicit ToolWindowOwner(QWidget* owner) : m_owner(owner) {}
    ToolWindowOwner(const ToolWindowOwner&) = delete;
    ToolWindowOwner& operator=(const ToolWindowOwner&) = delete;
    // Enables the owner again and hands it the foreground.
    ~ToolWindowOwner();

    // Places `window` over the owner, the owner's width divided by `sideShare` left out at each
    // side and its height divided by `endShare` at the top and the bottom, and disables the
    // owner. A window that needs more room to show its content (`content`) grows to it about
    // the same centre, within the owner's screen. Nothing without an owner.
    void Cover(QWidget& window, int sideShare, int endShare, QSize content = {});
    // Brings the owner to the front (as the tool window closes).
    void Raise();

private:
    QPointer<QWidget> m_owner;
};

}  // namespace explorer
