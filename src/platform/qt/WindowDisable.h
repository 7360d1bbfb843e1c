#pragma once

// Disabling a top-level window for a while, from several places at once: a tool window that
// keeps the explorer disabled for its whole life, a dialog or message box that disables it for
// its modal run. Each holds a `ScopedWindowDisable`; the window counts them and is enabled again
// only when the last one goes, and then only if it was enabled before the first one came.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform::qt {

class ScopedWindowDisable {
public:
    // Disables `window`; a null window is left alone.
    explicit ScopedWindowDisable(QWidget* window);
    ScopedWindowDisable(const ScopedWindowDisable&) = delete;
    ScopedWindowDisable& operator=(const ScopedWindowDisable&) = delete;
    ~ScopedWindowDisable();

    // How many guards hold the window now (0 for a null window).
    static int HoldCount(const QWidget* window);

private:
    QPointer<QWidget> window_;
};

namespace detail {

// The count kept on the window, as a child object of it.
class DisableCount final : public QObject {
    Q_OBJECT

public:
    DisableCount(QWidget* window, bool wasEnabled) : QObject(window), enabledBefore(wasEnabled) {}

    int holds = 0;
    const bool enabledBefore;
};

}  // namespace detail

}  // namespace platform::qt
