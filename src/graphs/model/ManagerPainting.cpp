// The graph manager's painting: the client window's pass (graphs, the selection over the
// strips they painted, the drag feedback) and the manager window's frame, band and ruler.

#include <cstdlib>

#include "graphs/model/DataManager.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::MulDiv;

namespace {

// The device mapping: one logical unit per pixel, y down, origin at the top left.
void ResetMapping(CAnisotropicDC& dc) {
    dc.SetMapMode(platform::MM_TEXT);
    dc.SetViewportExt(1, 1);
    dc.SetWindowExt(1, 1);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
}

}  // namespace

// --- Painting ---------------------------------------------------------------------------------

void CDataManager::PrepareDC(CAnisotropicDC* dc, const CDatagram* graph) {
    CRect r;
    if (graph != nullptr) {
        r = graph->GetRect();
    } else if (window_ != nullptr) {
        const CSize client = window_->ClientSize();
        r = {0, 0, client.cx, client.cy};
    }
    // Only screen output switches the mapping mode here; for other output the context keeps the
    // mode it came with.
    if (settings_.IsScreenOutput()) {
        dc->SetMapMode(platform::MM_ANISOTROPIC);
    }
    // The negative viewport height turns y upwards. An empty rectangle keeps the extents the
    // context already had, so a zero extent is not set.
    if (std::abs(r.Width()) > 0 && std::abs(r.Height()) > 0) {
        dc->SetViewportExt(r.Width(), -r.Height());
        dc->SetWindowExt(r.Width(), r.Height());
    }
    dc->SetBkMode(platform::TRANSPARENT);
    // Puts y = 0 on the rectangle's bottom edge: for a graph from top 100 to bottom 300, y = 0
    // lands on pixel row 300 and y = 200 on row 100, as row = 300 - y.
    dc->SetWindowOrg(r.left, r.bottom);
}

void CDataManager::DrawRuler(const CRect& rect, CAnisotropicDC* dc) {
    DrawPositionRuler(*this, rect, *dc, true);
}

void CDataManager::PaintClient(CAnisotropicDC* dc) {
    if (window_ == nullptr || graphs_.empty()) {
        return;
    }
    const CRect area = GetGraphArea();
    const CRect client{0, 0, area.Width(), area.Height()};
    // Recording has to start before the first graph paints: without bands, AddInvalidBand drops
    // the strips and DrawSelection has nothing to invert.
    selection_.BeginPaint(GetGraphCount());
    const auto paint = [&](CDatagram& g) {
        const CRect r = g.GetRect();
        if (r.left < client.right && client.left < r.right && r.top < client.bottom &&
            client.top < r.bottom) {
            g.Paint(dc);
        }
    };
    if (layoutMode_ == 0) {
        for (const auto& g : graphs_) {
            paint(*g);
        }
    } else {
        // Overlapped graphs are painted from the last to the first, so the first in the list ends
        // up on top.
        for (auto it = graphs_.rbegin(); it != graphs_.rend(); ++it) {
            paint(**it);
        }
    }
    // Runs after the graphs, since it inverts what they painted, and before EndPaint, which
    // discards the recorded strips.
    selection_.DrawSelection(dc);
    selection_.EndPaint();
    if (!feedback_.Overlays().empty()) {
        ResetMapping(*dc);
        feedback_.Paint(*dc);
    }
    ResetMapping(*dc);
    PaintClientOverlays(dc);
}

void CDataManager::PaintFrame(CAnisotropicDC* dc) {
    if (window_ == nullptr) {
        return;
    }
    const CSize client = window_->ClientSize();
    ResetMapping(*dc);
    if (graphs_.empty()) {
        dc->FillSolidRect(0, 0, client.cx, client.cy, kWindowColor);
        return;
    }
    // The client window covers the graph area and paints it itself; a derived manager may keep
    // a strip above it.
    const CRect area = GetGraphArea();
    if (area.top > 0) {
        dc->FillSolidRect(0, 0, client.cx, area.top, kWindowColor);
    }
    dc->FillSolidRect(area.right, 0, client.cx - area.right, area.bottom, kWindowColor);
    dc->FillSolidRect(area.left, area.bottom, client.cx - area.left, client.cy - area.bottom,
                      kButtonFaceColor);
    const platform::LogPen shadow{platform::PS_SOLID, 0, kButtonShadowColor};
    const platform::LogPen highlight{platform::PS_SOLID, 0, kButtonHighlightColor};
    platform::LogPen old = dc->SelectObject(shadow);
    // Each LineTo starts where the last one ended, also across the change of pen: shadow runs
    // along the top and right of the bottom strip, highlight along its bottom and left.
    dc->MoveTo(area.left - 1, area.bottom);
    dc->LineTo(client.cx - 1, area.bottom);
    dc->LineTo(client.cx - 1, client.cy - 1);
    dc->SelectObject(highlight);
    dc->LineTo(area.left - 1, client.cy - 1);
    dc->LineTo(area.left - 1, area.bottom);
    dc->SelectObject(platform::LogPen{platform::PS_SOLID, 0, kBlack});
    const CRect b = GetBandRect();
    dc->MoveTo(b.left - 1, client.cy);
    dc->LineTo(b.left - 1, b.top);
    dc->MoveTo(b.right, client.cy);
    dc->LineTo(b.right, b.top);
    dc->SelectObject(old);
    if (mouse_.HasSplitterOverlay()) {
        const CRect s = mouse_.GetSplitterRect();
        dc->SelectObject(kInvertBrush);
        dc->PatBlt(s.left, s.top, s.Width(), s.Height(), platform::PATINVERT);
    }
    if (!settings_.IsFrameShown()) {
        return;
    }
    CRect ruler = b;
    // Flips the band into the y-up coordinates PrepareDC sets, less two sevenths of the band
    // height at the top. For a client 600 high and a band 35 high from 565 to 600, top is 600 -
    // 565 - 10 = 25 and bottom is 1.
    ruler.top = client.cy - b.top - MulDiv(bandHeight_, 2, 7);
    ruler.bottom = client.cy - b.bottom + 1;
    PrepareDC(dc, nullptr);
    DrawRuler(ruler, dc);
}

}  // namespace graphs
