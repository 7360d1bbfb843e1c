// The graph manager's printing: pages of graphs between a header and a footer.

#include <cstdio>
#include <ctime>

#include "graphs/model/DataManager.h"
#include "platform/Time.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::MulDiv;

namespace {

constexpr int kThousandthsPerInch = 1000;
constexpr int kHeaderHeight = 400;  // thousandths of an inch
constexpr int kFooterHeight = 300;

// An empty string comes back when the local time can't be had. strftime returns 0 when the text
// doesn't fit, which also gives an empty string, so the buffer's unspecified contents are not
// read.
std::string CurrentDateText() {
    std::tm tm{};
    if (!platform::CTime::GetCurrentTime().GetLocalTm(tm)) {
        return std::string();
    }
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%c", &tm);
    return std::string(buffer, n);
}

}  // namespace

// Builds the page layout for a print job. A failure at either step leaves printLayout_ null, and
// PrintPage then draws nothing.
bool CDataManager::PreparePrinting(CAnisotropicDC* dc, platform::CPrintInfo* info) {
    auto layout = std::make_unique<CPrintLayout>(this);
    if (!layout->Initialize(*dc->GetSafeHdc(), info->PageSetup())) {
        printLayout_.reset();
        return false;
    }
    // The layout must be stored before the two rectangles are asked for: they read printLayout_
    // and come back empty while it is null.
    printLayout_ = std::move(layout);
    const CRect h = GetHeaderRect(info);
    const CRect f = GetFooterRect(info);
    CPrintLayout& l = *printLayout_;
    // What is left for graphs on a page: with a page 1000 high, margins of 100, a header of 40 and
    // a footer of 30, the limit is 1000 - 40 - 30 - 100 - 100 = 730. Paginate needs the limit
    // first, and the page count is read after it.
    l.SetPageHeightLimit(l.GetPageSize().cy - h.Height() - f.Height() - l.GetMargins().top -
                         l.GetMargins().bottom);
    if (!l.Paginate(true)) {
        printLayout_.reset();
        return false;
    }
    info->SetMaxPage(l.GetPageCount());
    return true;
}

// The band hangs from the top margin. Its height follows the screen's vertical resolution: at 96
// per inch, 400 thousandths give 400 * 96 / 1000, about 38 units.
CRect CDataManager::GetHeaderRect(const platform::CPrintInfo*) const {
    if (printLayout_ == nullptr) {
        return {};
    }
    const CPrintLayout& l = *printLayout_;
    const CRect& m = l.GetMargins();
    return {m.left, m.top, l.GetPageSize().cx - m.right,
            m.top + MulDiv(kHeaderHeight, l.GetScreenResolution().cy, kThousandthsPerInch)};
}

// Measured upwards from the bottom margin, so the footer ends where the margin begins.
CRect CDataManager::GetFooterRect(const platform::CPrintInfo*) const {
    if (printLayout_ == nullptr) {
        return {};
    }
    const CPrintLayout& l = *printLayout_;
    const CRect& m = l.GetMargins();
    const int bottom = l.GetPageSize().cy - m.bottom;
    return {m.left, bottom - MulDiv(kFooterHeight, l.GetScreenResolution().cy, kThousandthsPerInch),
            l.GetPageSize().cx - m.right, bottom};
}

void CDataManager::DrawHeader(CAnisotropicDC* dc, const platform::CPrintInfo*, const CRect& rect) {
    CRect r = rect;
    dc->DrawText("Task depended header", r, platform::DT_CENTER);
}

// Odd pages carry the date on the left and the page number on the right; even pages swap them.
void CDataManager::DrawFooter(CAnisotropicDC* dc, const platform::CPrintInfo* info,
                              const CRect& rect) {
    const std::string date = CurrentDateText();
    const std::string page = "Page " + std::to_string(info->m_nCurPage);
    const CSize dateSize = dc->GetTextExtent(date);
    const CSize pageSize = dc->GetTextExtent(page);
    // The date's height sets the line for both texts, which keeps them level.
    const int y = rect.bottom - dateSize.cy;
    const bool odd = info->m_nCurPage % 2 == 1;
    const std::string& left = odd ? date : page;
    const std::string& right = odd ? page : date;
    const int rightWidth = odd ? pageSize.cx : dateSize.cx;
    dc->TextOut(rect.left, y, left);
    dc->TextOut(rect.right - rightWidth, y, right);
}

// The graph is sized again to its own rectangle. The data width is written last, so the caller's
// saved value stands whatever OnSize does to it.
void CDataManager::RestoreScreenLayout(CDatagram& graph, int dataWidth) {
    const CRect s = graph.GetRect();
    graph.OnSize(s.Width(), s.Height());
    dataWidth_ = dataWidth;
}

void CDataManager::DrawAtOutputScale(int scale, const std::function<void()>& draw) {
    const int screenScale = scale_;
    settings_.SetScreenOutput(false);
    scale_ = scale;
    draw();
    scale_ = screenScale;
    settings_.SetScreenOutput(true);
}

// Lays the graph out for the output device, draws it and puts the screen's state back. The
// screen's width and scale are saved first because Layout may replace dataWidth_.
void CDataManager::DrawGraphForOutput(CAnisotropicDC& dc, CDatagram& graph, const CRect& rect,
                                      const std::function<int(int, int)>& outputScale,
                                      std::optional<int> first) {
    const int screenWidth = dataWidth_;
    const int screenScale = scale_;
    CGraphDrawContext context;
    context.pDC = &dc;
    context.pGraph = &graph;
    context.pManager = this;
    context.rect = rect;
    context.nHeight = rect.Height();
    context.nFirstPos = first.value_or(firstVisible_);
    context.nScale = scale_;
    context.bYUp = false;
    context.bDrawAll = false;
    settings_.SetScreenOutput(false);
    graph.Layout(&dc, rect, false);
    // The scale is adapted from the two data widths; with either of them 0 the screen's scale
    // stays, which also keeps a zero divisor from outputScale.
    if (dataWidth_ != 0 && screenWidth != 0) {
        context.nScale = outputScale(screenWidth, dataWidth_);
    }
    // The manager's scale must equal the context's while Draw runs. It is put back before the
    // graph is laid out for the screen again.
    scale_ = context.nScale;
    graph.Draw(&context);
    scale_ = screenScale;
    RestoreScreenLayout(graph, screenWidth);
    settings_.SetScreenOutput(true);
}

void CDataManager::DrawGraphForPicture(CAnisotropicDC& dc, CDatagram& graph, const CRect& rect,
                                       int first, const std::function<int(int, int)>& scale) {
    graph.SetHorzFactor(1);
    DrawGraphForOutput(dc, graph, rect, scale, first);
    graph.SetHorzFactor(1);
}

void CDataManager::PrintPage(platform::DeviceContext* pDC, platform::CPrintInfo* info) {
    if (printLayout_ == nullptr) {
        return;
    }
    const CPrintLayout& l = *printLayout_;
    // The mode comes before the extents, since the drawing interface ignores extents in its fixed
    // modes. With a screen resolution of 96 and a target of 600, 96 logical units cover 600 device
    // units, which is one inch on both.
    const int oldMode = pDC->SetMapMode(platform::MM_ANISOTROPIC);
    pDC->SetWindowExt(l.GetScreenResolution().cx, l.GetScreenResolution().cy);
    pDC->SetViewportExt(l.GetTargetResolution().cx, l.GetTargetResolution().cy);
    CAnisotropicDC print(pDC, true);
    const platform::LogFont oldFont = print.SelectObject(GetFont());
    print.SetBkMode(platform::TRANSPARENT);
    const CRect h = GetHeaderRect(info);
    const CRect f = GetFooterRect(info);
    DrawHeader(&print, info, h);

    // One logical unit is one screen pixel: the page's width over the window's.
    int scale = scale_;
    // Without a window, or with a graph area of no width, the screen scale is kept and nothing is
    // divided by 0. Otherwise a scale of 10 with a page 800 wide and an area 400 wide becomes 20.
    const int clientWidth = window_ != nullptr ? GetGraphArea().Width() : 0;
    if (clientWidth > 0) {
        scale = MulDiv(scale_, l.GetPageSize().cx, clientWidth);
    }
    for (const PrintEntry& e : l.Entries()) {
        if (e.page == info->m_nCurPage) {
            // Entry rectangles count from the top of the graph space, so they are moved down by
            // the header's bottom edge.
            const CRect r{e.rect.left, e.rect.top + h.bottom, e.rect.right,
                          e.rect.bottom + h.bottom};
            // Corrects the page scale by the graph's data widths: scale 20 with 300 on screen and
            // 600 on output gives 20 * 300 / 600 = 10.
            DrawGraphForOutput(print, *e.graph, r, [scale](int screenWidth, int outputWidth) {
                return MulDiv(scale, screenWidth, outputWidth);
            });
        }
    }
    DrawFooter(&print, info, f);
    print.SelectObject(oldFont);
    pDC->SetMapMode(oldMode);
}

// Dropping the layout makes the header and footer rectangles empty again and turns further
// PrintPage calls into no-ops.
void CDataManager::EndPrinting(platform::CPrintInfo*) {
    printLayout_.reset();
    RecalcLayout();
}

}  // namespace graphs
