#include "uikit/model/TipTracker.h"

#include <algorithm>

namespace uikit {

CSize TipWindowSize(CSize extent, int descent, int averageCharWidth) {
    return CSize{extent.cx + 3 * averageCharWidth, extent.cy + descent / 2 + 1 + descent + 2};
}

namespace {

int PlaceOnAxis(int cursor, int offset, int size, int screen) {
    int at = cursor + offset;
    if (at + size > screen)
        at -= offset + size;
    return std::max(at, 0);
}

}  // namespace

CPoint PlaceTip(CPoint cursor, CPoint offset, CSize size, CSize screen) {
    return CPoint{PlaceOnAxis(cursor.x, offset.x, size.cx, screen.cx),
                  PlaceOnAxis(cursor.y, offset.y, size.cy, screen.cy)};
}

CTipTracker::CTipTracker(TipHost& host, int delayMs) : m_host(host), m_delay(delayMs) {}

bool CTipTracker::GetTipText(CPoint screen, WyvTipRequest& request) const {
    CPoint client;
    TipTarget* target = m_host.TargetAt(screen, client);
    if (target == nullptr)
        return false;
    request = WyvTipRequest{};
    request.point = client;
    if (!target->AnswerTipRequest(request))
        return false;
    if (request.stringId != 0)
        request.text = m_host.LoadString(request.stringId);
    return !request.text.empty();
}

void CTipTracker::OnTick(std::int64_t nowMs) {
    const CPoint cursor = m_host.CursorPosition();
    const bool busy = m_host.IsUserBusy();
    if (!m_shown) {
        if (busy)
            return;
        if (cursor != m_last) {
            m_last = cursor;
            m_asked = false;
            m_moveTick = nowMs;
        } else if (!m_asked && nowMs - m_moveTick >= m_delay) {
            ShowFor(cursor);
            m_asked = true;
        }
        return;
    }
    if (busy) {
        Hide();
        return;
    }
    if (cursor == m_last) {
        // What lies under a cursor at rest may have moved (the wheel scrolled it): a tip shown
        // stays only while the same item is there, and what came under the cursor is asked
        // for its own tip once the delay has passed.
        WyvTipRequest request;
        if (m_visible &&
            !(GetTipText(cursor, request) && request.text == m_text && request.item == m_item)) {
            Hide();
            m_asked = false;
            m_moveTick = nowMs;
        }
        return;
    }
    if (m_follow != 0) {
        WyvTipRequest request;
        if (GetTipText(cursor, request) && request.text == m_text && request.item == m_item) {
            m_last = cursor;
            return;
        }
    }
    Hide();
}

void CTipTracker::ShowNow() {
    const CPoint cursor = m_host.CursorPosition();
    m_last = cursor;
    ShowFor(cursor);
    m_asked = true;
}

void CTipTracker::ShowFor(CPoint screen) {
    // Set even when the control gives no tip, so that it is not asked again until the cursor
    // moves.
    m_shown = true;
    WyvTipRequest request;
    if (!GetTipText(screen, request))
        return;
    m_text = request.text;
    m_item = request.item;
    m_follow = request.follow;
    if (request.show) {
        request.show(screen);
        m_visible = true;
        return;
    }
    const CSize size = m_host.TipSize(m_text);
    m_host.ShowTip(m_text, PlaceTip(screen, request.offset, size, m_host.ScreenSize()));
    m_visible = true;
}

void CTipTracker::Hide() {
    m_shown = false;
    m_text.clear();
    m_item = 0;
    if (m_visible) {
        m_visible = false;
        m_host.HideTip();
    }
}

}  // namespace uikit
