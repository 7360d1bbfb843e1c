#pragma once

// The alignment control's printing: the print settings (margins, header, footer and section
// title heights, stored in hundredths of a millimetre and read in tenths), the printed widths
// of the name, number and data columns, the sections the columns fall into, and the pages that
// stack sections or split one section. The control owns one and hands it out as `Print()`.

#include <vector>

#include "lanes/ScrollWnd.h"
#include "lanes/SorlFace.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PrintJob.h"

namespace lanes {

class SorlPrint {
public:
    // Prints with the font given (tenths of a millimetre); the control must outlive its
    // printing.
    SorlPrint(const SorlFace& host, platform::LogFont font);
    SorlPrint(const SorlPrint&) = delete;
    SorlPrint& operator=(const SorlPrint&) = delete;

    // --- Settings ----------------------------------------------------------------------------
    void SetPrintMargins(int left, int top, int right, int bottom);
    void SetHeaderHeight(int height) { settings_.headerHeight = height; }
    void SetFooterHeight(int height) { settings_.footerHeight = height; }
    int GetPrintLeftMargin() const { return PrintSettings::Tenths(settings_.left); }
    int GetPrintRightMargin() const { return PrintSettings::Tenths(settings_.right); }
    int GetPrintTopMargin() const { return PrintSettings::Tenths(settings_.top); }
    int GetPrintBottomMargin() const { return PrintSettings::Tenths(settings_.bottom); }
    int GetHeaderHeight() const { return PrintSettings::Tenths(settings_.headerHeight); }
    int GetFooterHeight() const { return PrintSettings::Tenths(settings_.footerHeight); }
    int GetSectionTitleHeight() const {
        return PrintSettings::Tenths(settings_.sectionTitleHeight);
    }
    // The label font of printed pages (tenths of a millimetre).
    const platform::LogFont& GetPrintFont() const { return font_; }

    // --- Widths, sections and pages ------------------------------------------------------------
    // The widths of the name and number columns: on screen in pixels, printed (`print`) in the
    // units of `dc`, measured in the print font; the printed number column holds the widest
    // number label printed, after a blank that keeps it off the name.
    int GetNameColumnWidth(bool print, platform::DeviceContext* dc) const;
    int GetNumberColumnWidth(bool print, platform::DeviceContext* dc) const;
    // The printed width of one column, at most `limit` unless limit is -1.
    double GetColumnWidth(double limit) const;
    // The columns a section of `width` holds.
    int ColumnsInWidth(int width) const;
    int GetSectionCount(int columnsPerSection) const;
    // The columns of a section in fit mode: the visible ones, or all before the first layout.
    int FittedColumns() const;
    // The printed height of the lanes, each at most `cap` high.
    int GetPrintHeight(int cap) const;
    // The pages one section needs when it is split between pages of `pageHeight`.
    int GetSplitPageCount(int pageHeight) const;
    // One page of sections that share a page, and one page of a section split over pages (page
    // from 1). The page starts below the top margin and the header band.
    void PrintStackedPage(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                          PrintLayout& layout);
    void PrintPagedSection(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                           PrintLayout& layout, int page);
    // The lane that began the last page printed of a split section; null after its last lane.
    CScrollWnd* GetStopLane() const { return stopLane_; }
    void SetStopLane(CScrollWnd* lane) { stopLane_ = lane; }

private:
    // The section title " Section n" at the layout's y; the height it takes.
    int PrintSectionTitle(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                          const PrintLayout& layout) const;
    std::vector<int> PrintedHeights(int cap) const;
    // Which lanes a later page of a split section prints again: the rulers.
    std::vector<bool> RepeatedOnEveryPage() const;
    // The lane that begins each page of a section split over pages of `pageHeight`.
    std::vector<int> SplitPageStarts(int pageHeight) const;

    const SorlFace& host_;
    PrintSettings settings_;
    platform::LogFont font_;
    CScrollWnd* stopLane_ = nullptr;
};

}  // namespace lanes
