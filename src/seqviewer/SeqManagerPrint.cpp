// The viewer's printing, which its ViewerPrinting does, and the header and footer it prints.

#include <ctime>

#include "platform/Time.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/model/ViewerOutput.h"

namespace SequenceViewer {

namespace {

constexpr const char* kBaseHeader = "Task depended header";
constexpr std::size_t kDateBufferSize = 128;

// The local date and time in the locale's long form.
std::string LongDateAndTime() {
    std::tm local{};
    // If the local time cannot be had the result is empty, which DrawFooter allows for.
    if (!platform::CTime::GetCurrentTime().GetLocalTm(local)) {
        return {};
    }
    char buffer[kDateBufferSize] = {};
    // strftime returns 0 when the text and its terminator do not fit in the buffer. The string is
    // built from that count, so it is then empty instead of holding undefined bytes.
    const std::size_t written = std::strftime(buffer, sizeof buffer, "%c", &local);
    return std::string(buffer, written);
}

// One of the viewer's ribbons as its print sees it.
class RibbonInPrint final : public PrintedRibbon {
public:
    // Shares ownership, so the ribbon stays alive for as long as the print holds it, even if the
    // viewer lets go of its own.
    explicit RibbonInPrint(std::shared_ptr<CRibbon> ribbon) : ribbon_(std::move(ribbon)) {}

    int Width() const override { return ribbon_->Width(); }
    int Height() const override { return ribbon_->Height(); }
    void Draw(CDrawParams& params) override { ribbon_->Draw(params); }

private:
    std::shared_ptr<CRibbon> ribbon_;
};

}  // namespace

CSize CSeqManager::ScreenResolution() const {
    return {logicalDpiX(), logicalDpiY()};
}

// Wraps the ribbon the viewer itself holds, with the layout it already has. A missing ribbon stays
// null and is not wrapped.
std::shared_ptr<PrintedRibbon> CSeqManager::ViewerRibbon(int position) {
    std::shared_ptr<CRibbon> ribbon = GetRibbon(position);
    if (!ribbon) {
        return nullptr;
    }
    return std::make_shared<RibbonInPrint>(std::move(ribbon));
}

// Makes a new ribbon for the print alone, so its start and length need not follow the viewer's
// grid. It is measured with MeasuringContext and not with a context passed in.
std::shared_ptr<PrintedRibbon> CSeqManager::BuildRibbon(int start, int length) {
    auto ribbon = std::make_shared<CRibbon>(*this);
    ribbon->Build(start, length, MeasuringContext());
    return std::make_shared<RibbonInPrint>(std::move(ribbon));
}

// Both bands come from the print layout, which therefore has to exist before they are asked for.
CRect CSeqManager::GetHeaderRect() const {
    return GetPrintLayout()->HeaderBand();
}

CRect CSeqManager::GetFooterRect() const {
    return GetPrintLayout()->FooterBand();
}

void CSeqManager::BeginPrinting(platform::DeviceContext& printerDc, platform::CPrintInfo& info) {
    printing_.Begin(printerDc, info);
}

void CSeqManager::PrintPage(platform::DeviceContext& printerDc, const platform::CPrintInfo& info) {
    printing_.PrintPage(printerDc, info);
}

void CSeqManager::EndPrinting() {
    printing_.End();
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
    // The line stands on the bottom of the band: a bottom of 1000 and a text height of 40 give a y
    // of 960. An empty date cannot supply the height, so the page text is measured instead.
    const int y = rect.bottom - dc.GetTextExtent(date.empty() ? page : date).cy;
    // The date and the page number change sides together, as DateOnLeft decides for the page, so
    // the two calls must be given the same page number.
    const std::string& left = DateOnLeft(info.m_nCurPage) ? date : page;
    const std::string& right = DateOnLeft(info.m_nCurPage) ? page : date;
    dc.TextOut(rect.left, y, left);
    // Right-aligned by its own width: a right edge of 2000 and a width of 300 put the text at
    // 1700.
    dc.TextOut(rect.right - dc.GetTextExtent(right).cx, y, right);
}

}  // namespace SequenceViewer
