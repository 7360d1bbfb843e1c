#pragma once

// A hook on a window: an object that is not the window sees and handles the window's events
// without deriving from the window's class. Several hooks may sit on one window; they form a
// chain in which the newest sees each event first and what a hook does not handle goes on to
// the older hooks and then to the window itself. A hook leaves its window when it is detached,
// when it goes, or when the window goes; it may then be attached again.

#include <memory>

class QEvent;
class QWidget;

namespace platform::qt {

class CSubclassWnd {
public:
    CSubclassWnd();
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // Makes this the newest hook of the window (leaving the window it hooked before); null
    // detaches. Detaching a hook that is not attached does nothing.
    void Attach(QWidget* window);
    // The hooked window, or null.
    QWidget* Window() const;

protected:
    // An event of the hooked window; true when the hook consumed it, and then neither the older
    // hooks nor the window see it. The default passes every event on.
    virtual bool WindowProc(QEvent& event);

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

}  // namespace platform::qt
