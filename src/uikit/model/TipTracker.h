#pragma once

// The tip that comes up next to the mouse cursor when it rests over a control with something to
// say about the point under it. The tracker is the tip's logic, driven by a timer tick with the
// time passed in: it decides when to ask the control under the cursor, what to show where, and
// when to hide. The window system is reached through TipHost; controls answer through
// TipTarget.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Geometry.h"

namespace uikit {

// What a control is asked, and fills in, for the point under the cursor.
struct WyvTipRequest {
    CPoint point;                // the cursor in the control's client coordinates
    std::string text;            // the tip text
    std::uint32_t stringId = 0;  // when set, the string-table entry is shown instead of the text
    std::int32_t item = 0;       // the item under the cursor, as the control counts them
    CPoint offset{0, 19};        // the tip's top-left corner relative to the cursor
    std::uint32_t background = 0x0080FFFF;  // RGB(255, 255, 128), kept for the callbacks
    std::int32_t follow = 1;  // 1: the tip stays while the cursor moves over the same item
    std::uintptr_t itemData = 0;
    // When set, called instead of sizing, placing and showing the tip (with the cursor's
    // screen point).
    std::function<void(CPoint screen)> show;
};

// A control that answers tip requests.
class TipTarget {
public:
    virtual ~TipTarget() = default;
    // False when the control has no tip to give.
    virtual bool AnswerTipRequest(WyvTipRequest& request) = 0;
};

// What the tip needs of the window system.
class TipHost {
public:
    virtual ~TipHost() = default;
    virtual CPoint CursorPosition() const = 0;
    // The left mouse button, Ctrl, Shift or Alt is down.
    virtual bool IsUserBusy() const = 0;
    // The control of this program under the screen point, with the point in its client
    // coordinates; null when there is none.
    virtual TipTarget* TargetAt(CPoint screen, CPoint& client) const = 0;
    virtual std::string LoadString(std::uint32_t id) const = 0;
    // The size of the full screen that windows may use.
    virtual CSize ScreenSize() const = 0;
    // The size of the tip window for the text (see TipWindowSize).
    virtual CSize TipSize(const std::string& text) const = 0;
    virtual void ShowTip(const std::string& text, CPoint topLeft) = 0;
    virtual void HideTip() = 0;
};

// The tip window's size for a text whose extent is `extent`, in a font with the descent and
// average character width given.
CSize TipWindowSize(CSize extent, int descent, int averageCharWidth);
// Where a tip of `size` goes for the cursor at `cursor`: beside it by `offset`, flipped to the
// other side where it would leave the screen, never at a negative coordinate.
CPoint PlaceTip(CPoint cursor, CPoint offset, CSize size, CSize screen);

class CTipTracker {
public:
    CTipTracker(TipHost& host, int delayMs);

    // One timer tick at the time `nowMs` (milliseconds, from any fixed start).
    void OnTick(std::int64_t nowMs);
    // Shows the tip for the control under the cursor at once.
    void ShowNow();
    void Hide();

    bool IsShown() const { return m_shown; }
    const std::string& Text() const { return m_text; }
    std::int32_t Item() const { return m_item; }

private:
    // Asks the control under the point; false when it gives no text.
    bool GetTipText(CPoint screen, WyvTipRequest& request) const;
    void ShowFor(CPoint screen);

    TipHost& m_host;
    int m_delay;
    bool m_shown = false;
    bool m_asked = false;
    bool m_visible = false;
    std::int64_t m_moveTick = 0;
    CPoint m_last{-1, -1};
    std::string m_text;
    std::int32_t m_item = 0;
    std::int32_t m_follow = 1;
};

}  // namespace uikit
