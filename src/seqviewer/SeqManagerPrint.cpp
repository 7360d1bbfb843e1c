// The viewer's printing: pages of ribbons at the screen's scale between a header and a footer.

#include <ctime>

#include "platform/Time.h"
#include "platform/draw/MulDiv.h"
#include "seqviewer/DrawParams.h"
#include "seqviewer/PrintLayout.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {

namespace {

// Header and footer heights, thousandths of an inch.
constexpr int kHeaderHeight = 400;
constexpr int kFooterHeight = 300;
constexpr int kThousandthsOfInch = 1000;
constexpr COLORREF kPrintTextColour = 0x2000000;
constexpr const char* kBaseHeader = "Task depended header";
constexpr std::size_t kDateBufferSize = 128;

// The local date and time in the locale's long form.
std::string LongDateAndTime() {
    std::tm local{};
    if (!platform::CTime::GetCurrentTime().GetLocalTm(local)) {
        return {};
    }
    char buffer[kDateBufferSize] = {};
    const std::size_t written = std::strftime(buffer, sizeof buffer, "%c", &local);
    return std::string(buffer, written);
}

}  // namespace

CRect CSeqManager::GetHeaderRect() const {
    const CPrintLayout& l = *printLayout_;
    return CRect{l.margins.left, l.margins.top, l.pageSize.cx - l.margins.right,
                 l.margins.top + platform::MulDiv(kHeaderHeight, l.screenY, kThousandthsOfInch)};
}

CRect CSeqManager::GetFooterRect() const {
    const CPrintLayout& l = *printLayout_;
    const int bottom = l.pageSize.cy - l.margins.bottom;
    return CRect{l.margins.left,
                 bottom - platform::MulDiv(kFooterHeight, l.screenY, kThousandthsOfInch),
                 l.pageSize.cx - l.margins.right, bottom};
}

void CSeqManager::BeginPrinting(platform::DeviceContext& printerDc, platform::CPrintInfo& info) {
    printLayout_ = std::make_unique<CPrintLayout>();
    printLayout_->Prepare(printerDc, logicalDpiX(), logicalDpiY(), info.PageSetup());
    const CRect header = GetHeaderRect();
    const CRect footer = GetFooterRect();
    printLayout_->printRect.top += header.Height();
    printLayout_->printRect.bottom -= footer.Height();
    printLayout_->pageStarts = PageStarts(view_.Grid(), printLayout_->printRect.Height(),
                                          [this](int start) { return GetRibbon(start)->Height(); });
    info.SetMaxPage(static_cast<int>(printLayout_->pageStarts.size()));
}

void CSeqManager::EndPrinting() {
    printLayout_.reset();
}

void CSeqManager::WithPrintFont(platform::DeviceContext& dc, const std::function<void()>& draw) {
    const platform::LogFont previous = dc.SelectFont(fonts_.DefaultFont().Font());
    const COLORREF colour = dc.SetTextColor(kPrintTextColour);
    draw();
    dc.SetTextColor(colour);
    dc.SelectFont(previous);
}

void CSeqManager::PrintPage(platform::DeviceContext& printerDc, const platform::CPrintInfo& info) {
    if (!printLayout_) {
        return;
    }
    const CPrintLayout& layout = *printLayout_;
    MeasuringContext();  // the number margin
    const int saved = printerDc.SaveDC();
    printerDc.SetMapMode(platform::MM_ANISOTROPIC);
    printerDc.SetWindowExt(layout.screenX, layout.screenY);
    printerDc.SetViewportExt(layout.printerX, layout.printerY);
    printerDc.SetWindowOrg(0, 0);
    printerDc.SetViewportOrg(0, 0);
    printerDc.SetBkMode(platform::TRANSPARENT);
    WithPrintFont(printerDc, [&] { DrawHeader(printerDc, info, GetHeaderRect()); });

    const int page = info.m_nCurPage;
    const auto& starts = layout.pageStarts;
    if (page >= 1 && page <= static_cast<int>(starts.size())) {
        const int first = starts[static_cast<std::size_t>(page - 1)];
        const int end = page < static_cast<int>(starts.size())
                            ? starts[static_cast<std::size_t>(page)]
                            : GetLength();
        int y = layout.printRect.top;
        for (int s = first; s < end; s += view_.Grid().Width()) {
            const std::shared_ptr<CRibbon> ribbon = GetRibbon(s);
            CDrawParams params(printerDc, CRect{layout.printRect.left, y, layout.printRect.right,
                                                y + ribbon->Height()});
            ribbon->Draw(params);
            y += ribbon->Height();
        }
    }
    WithPrintFont(printerDc, [&] { DrawFooter(printerDc, info, GetFooterRect()); });
    printerDc.RestoreDC(saved);
}

void CSeqManager::DrawHeader(platform::DeviceContext& dc, const platform::CPrintInfo& /*info*/,
                             const CRect& rect) {
    CRect box = rect;
    dc.DrawText(kBaseHeader, box, platform::DT_CENTER);
}

void CSeqManager::DrawFooter(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                             const CRect& rect) {
    const std::string date = LongDateAndTime();
    const std::string page = "Page " + std::to_string(info.m_nCurPage);
    const int y = rect.bottom - dc.GetTextExtent(date.empty() ? page : date).cy;
    const std::string& left = DateOnLeft(info.m_nCurPage) ? date : page;
    const std::string& right = DateOnLeft(info.m_nCurPage) ? page : date;
    dc.TextOut(rect.left, y, left);
    dc.TextOut(rect.right - dc.GetTextExtent(right).cx, y, right);
}

}  // namespace SequenceViewer
