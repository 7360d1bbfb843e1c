#pragma once

// The program's one tip window: a small frameless pop-up beside the mouse cursor that never
// takes the focus, showing what the control under the cursor has to say about the point there.
// The decisions (when to ask, what to show, where, when to hide) are the tip tracker's; this is
// its window. Controls answer by implementing TipTarget; the tip finds the widget under the
// cursor and asks it or its nearest parent that does. The application holds one CWyvTipOwner,
// which makes, drives, hides and destroys the tip window.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "uikit/model/TipTracker.h"

namespace uikit {

// What the tip window reads of the world; tests pass their own clock and cursor.
struct TipEnvironment {
    std::function<CPoint()> cursor;       // the cursor's screen position
    std::function<bool()> userBusy;       // the left button, Ctrl, Shift or Alt is down
    std::function<std::int64_t()> nowMs;  // milliseconds from any fixed start
    // The string-table entry of a tip given by number; empty when there is none.
    std::function<std::string(std::uint32_t)> loadString;

    // The real cursor, keyboard and mouse state and a steady clock; no string table.
    static TipEnvironment System();
};

// The control that answers tips for `widget`: the widget itself or its nearest parent that
// implements TipTarget, or null. `answering` gets that widget.
TipTarget* WyvFindTipTarget(QWidget* widget, QWidget** answering = nullptr);

class CTipWnd final : public QWidget, public TipHost {
public:
    // A hidden tip window owned by `mainWindow` (may be null) that asks after `delayMs` of rest.
    CTipWnd(int delayMs, TipEnvironment environment, QWidget* mainWindow);

    CTipTracker& Tracker() { return tracker_; }
    const CTipTracker& Tracker() const { return tracker_; }
    // The text the window shows.
    const QString& Text() const { return text_; }
    // The control the tip shown belongs to, or null.
    QWidget* Control() const { return control_; }
    // Sets the text and resizes the window to it (without moving it).
    void SetText(const QString& text);

    // One tick of the tracker at the environment's time.
    void Tick();
    // Hides the tip, also one that a control's show callback put up.
    void Hide();

    // TipHost
    CPoint CursorPosition() const override;
    bool IsUserBusy() const override;
    TipTarget* TargetAt(CPoint screen, CPoint& client) const override;
    std::string LoadString(std::uint32_t id) const override;
    CSize ScreenSize() const override;
    CSize TipSize(const std::string& text) const override;
    void ShowTip(const std::string& text, CPoint topLeft) override;
    void HideTip() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CSize SizeFor(const QString& text) const;

    TipEnvironment environment_;
    QFont font_;
    int descent_;
    int averageCharWidth_;
    QString text_;
    // The control last asked, and the one whose tip shows.
    mutable QPointer<QWidget> asked_;
    QPointer<QWidget> control_;
    CTipTracker tracker_;
};

// Holds the application's tip window, with the operations the rest of the program calls.
class CWyvTipOwner {
public:
    explicit CWyvTipOwner(TipEnvironment environment = TipEnvironment::System());
    ~CWyvTipOwner();
    CWyvTipOwner(const CWyvTipOwner&) = delete;
    CWyvTipOwner& operator=(const CWyvTipOwner&) = delete;

    // Makes the tip window unless one exists already (a second call keeps the first).
    void WyvCreateTipWindow(int delayMs, QWidget* mainWindow = nullptr);
    // One tick of the tip window; the main frame's timer calls it.
    void WyvTipOnTimer();
    // Hides the tip when the tip window exists; always 1.
    int WyvHideTip();
    // Shows the tip for the control under the cursor at once (after a wheel turn, say).
    void WyvTipOnMouseMessage();
    void WyvDestroyTipWindow();

    // The tip window, or null.
    CTipWnd* TipWindow() const { return tip_.get(); }

private:
    TipEnvironment environment_;
    std::unique_ptr<CTipWnd> tip_;
};

}  // namespace uikit
