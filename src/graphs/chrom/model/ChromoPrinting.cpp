// A chromatogram printed in strips: each strip holds the traces of a stretch of positions with
// the working bases above them and a line of base numbers above those, as many strips a page
// as fit between the header "Chromatogram" and the footer, the stretches continuing one
// another from page to page.

#include "graphs/chrom/model/ChromoGraph.h"
#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "graphs/chrom/model/ChromoPrintLayout.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::CAnisotropicDC;
using platform::MulDiv;

namespace {

constexpr int kRulerHeight = 100;  // thousandths of an inch
constexpr int kThousandthsPerInch = 1000;
// The header's line stands a fifth of its height above its bottom.
constexpr int kHeaderLineFraction = 5;

// Maps a printer context so that one logical unit is one screen pixel, for a scope.
class ScreenPixelMapping {
public:
    ScreenPixelMapping(platform::DeviceContext& dc, const CPrintLayout& layout)
        : dc_(dc), oldMode_(dc.SetMapMode(platform::MM_ANISOTROPIC)) {
        dc_.SetWindowExt(layout.GetScreenResolution().cx, layout.GetScreenResolution().cy);
        dc_.SetViewportExt(layout.GetTargetResolution().cx, layout.GetTargetResolution().cy);
    }
    ~ScreenPixelMapping() { dc_.SetMapMode(oldMode_); }
    ScreenPixelMapping(const ScreenPixelMapping&) = delete;
    ScreenPixelMapping& operator=(const ScreenPixelMapping&) = delete;

private:
    platform::DeviceContext& dc_;
    int oldMode_;
};

}  // namespace

bool CChromoGraphDataManager::PreparePrinting(CAnisotropicDC* dc, platform::CPrintInfo* info) {
    printing_ = true;
    auto owned = std::make_unique<CChromoPrintLayout>(this);
    CChromoPrintLayout* layout = owned.get();
    if (baseGraph_ == nullptr || !layout->Initialize(*dc->GetSafeHdc(), info->PageSetup())) {
        SetPrintLayout(nullptr);
        return false;
    }
    SetPrintLayout(std::move(owned));
    const CRect h = GetHeaderRect(info);
    const CRect f = GetFooterRect(info);
    const int usable = layout->GetPageSize().cy - h.Height() - f.Height() -
                       layout->GetMargins().top - layout->GetMargins().bottom;
    layout->SetPageHeightLimit(usable);
    if (!layout->Paginate(true) || layout->Entries().empty()) {
        SetPrintLayout(nullptr);
        return false;
    }
    // The printed data area's width: the traces laid out on the printer in their rectangle.
    const CRect item = layout->Entries().front().rect;
    const int screenWidth = GetZoomLevel();
    int printedWidth = 0;
    {
        const ScreenPixelMapping mapping(*dc->GetSafeHdc(), *layout);
        CAnisotropicDC print(dc->GetSafeHdc(), true);
        baseGraph_->Layout(&print, item, false);
        printedWidth = GetZoomLevel();
        RestoreScreenLayout(*baseGraph_, screenWidth);
    }
    const int ruler = MulDiv(kRulerHeight, layout->GetScreenResolution().cy, kThousandthsPerInch);
    const int strip = item.Height() + GetLabelHeight() + ruler;
    const chrom::StripPlan plan =
        chrom::PlanStrips(GetPointCount(), PixelToPos(printedWidth), usable, strip);
    layout->SetStrips(plan, strip);
    info->SetMaxPage(plan.pages);
    return true;
}

int CChromoGraphDataManager::GetStripPositions() const {
    const auto* layout = dynamic_cast<const CChromoPrintLayout*>(GetPrintLayout());
    return printing_ && layout != nullptr ? layout->GetPlan().positionsPerStrip : -1;
}

void CChromoGraphDataManager::EndPrinting(platform::CPrintInfo* info) {
    CDataManager::EndPrinting(info);
    printing_ = false;
}

void CChromoGraphDataManager::DrawHeader(CAnisotropicDC* dc, const platform::CPrintInfo*,
                                         const CRect& rect) {
    CRect r = rect;
    dc->DrawText("Chromatogram", r, platform::DT_CENTER);
    const int y = rect.bottom - rect.Height() / kHeaderLineFraction;
    dc->MoveTo(rect.left, y);
    dc->LineTo(rect.right, y);
}

void CChromoGraphDataManager::PrintStrip(CAnisotropicDC& print, platform::CPrintInfo& info,
                                         int strip, int top) {
    const auto& layout = static_cast<const CChromoPrintLayout&>(*GetPrintLayout());
    const int label = GetLabelHeight();
    for (const PrintEntry& e : layout.Entries()) {
        if (e.page != 1) {
            continue;
        }
        auto& graph = static_cast<CChromoGraph&>(*e.graph);
        const int screenWidth = GetZoomLevel();
        CGraphDrawContext context;
        context.pDC = &print;
        context.pGraph = &graph;
        context.pManager = this;
        context.rect = {e.rect.left, e.rect.top + top + label, e.rect.right,
                        e.rect.bottom + top + label};
        context.nHeight = context.rect.Height();
        context.nFirstPos = chrom::StripFirstPosition(layout.GetPlan(), info.m_nCurPage, strip);
        context.nScale = GetScale();
        context.bYUp = false;
        context.bDrawAll = false;
        graph.Layout(&print, context.rect, false);
        if (!graph.IsSuppressed()) {
            const CRect data = graph.GetAreaRect(kDataArea);
            const CRect numbers{data.left, context.rect.top - label, data.right, context.rect.top};
            const platform::LogFont old = print.SelectObject(GetFont());
            graph.DrawStripNumbers(context, numbers, layout.GetPlan().positionsPerStrip);
            print.SelectObject(old);
        }
        graph.Draw(&context);
        RestoreScreenLayout(graph, screenWidth);
    }
}

void CChromoGraphDataManager::PrintPage(platform::DeviceContext* pDC, platform::CPrintInfo* info) {
    const auto* layout = dynamic_cast<const CChromoPrintLayout*>(GetPrintLayout());
    if (layout == nullptr) {
        return;
    }
    const ScreenPixelMapping mapping(*pDC, *layout);
    CAnisotropicDC print(pDC, true);
    print.SetBkMode(platform::TRANSPARENT);
    const platform::LogFont oldFont = print.SelectObject(GetFont());
    const CRect h = GetHeaderRect(info);
    const CRect f = GetFooterRect(info);
    DrawHeader(&print, info, h);
    Settings().SetScreenOutput(false);
    // The last page holds the strips that remain: none is printed past the data's end.
    int top = h.bottom;
    for (int s = 0;
         s < layout->GetPlan().stripsPerPage &&
         chrom::StripFirstPosition(layout->GetPlan(), info->m_nCurPage, s) < GetPointCount();
         ++s) {
        PrintStrip(print, *info, s, top);
        top += layout->GetStripHeight();
    }
    DrawFooter(&print, info, f);
    Settings().SetScreenOutput(true);
    print.SelectObject(oldFont);
}

}  // namespace graphs
