#pragma once

// The page layout of printed or exported graphs: the graphs to output with their rectangles,
// distributed over pages, in screen pixels. A layout is made for one print job or one picture
// and measures the page and its margins from the page setup and the output's resolution. The
// graph manager hands itself as the layout's PrintLayoutHost.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "graphs/model/GraphTypes.h"
#include "platform/draw/DeviceContext.h"
#include "platform/print/PageSetup.h"

namespace graphs {

class CDatagram;
class ManagerWindow;

// One graph of a layout: its output rectangle, the order it was added in, and its page (-1
// until paginated, then 1, 2, ...).
struct PrintEntry {
    CDatagram* graph = nullptr;
    CRect rect;
    int order = 0;
    int page = -1;
};

// What a layout needs of the graph manager: its window (whose context measures the screen), a
// beep, and its graphs with their rectangles.
class PrintLayoutHost {
public:
    virtual ~PrintLayoutHost() = default;

    // The window the manager is shown in; null without one.
    virtual ManagerWindow* Window() const = 0;
    virtual void Beep() = 0;
    virtual int GetGraphCount() const = 0;
    // Calls back with every graph, or the selected ones, and its rectangle, in list order;
    // false as soon as a call answers false.
    virtual bool ForEachGraphRect(
        bool all, const std::function<bool(CDatagram&, const CRect&)>& callback) = 0;
};

class CPrintLayout {
public:
    // The manager must outlive the layout.
    explicit CPrintLayout(PrintLayoutHost* manager);
    virtual ~CPrintLayout() = default;
    CPrintLayout(const CPrintLayout&) = delete;
    CPrintLayout& operator=(const CPrintLayout&) = delete;

    // Reads the resolutions of the screen and of `target`, and the margins and page size: from
    // the page setup (or the default margins) on a printer, none and the screen on a picture.
    // False, with a beep, when a resolution is 0.
    bool Initialize(platform::DeviceContext& target,
                    const std::optional<platform::CPageSetupInfo>& setup);
    // Appends the graph in its rectangle with the page's width and the rectangle's top and
    // bottom; always true.
    bool AddGraph(CDatagram* graph, const CRect& rect);
    // Adds every graph (or the selected ones) and gives each a page; false when adding fails.
    bool Paginate(bool all);

    const std::vector<PrintEntry>& Entries() const { return entries_; }
    int GetPageCount() const { return pageCount_; }
    const CRect& GetExtent() const { return extent_; }
    void SetExtent(const CRect& extent) { extent_ = extent; }
    const CRect& GetMargins() const { return margins_; }
    CSize GetScreenResolution() const { return screenDpi_; }
    CSize GetTargetResolution() const { return targetDpi_; }
    void SetPageHeightLimit(int limit) { pageHeightLimit_ = limit; }
    CSize GetPageSize() const { return pageSize_; }
    void SetPageSize(CSize size) { pageSize_ = size; }

private:
    void ClosePage(int page);

    std::vector<PrintEntry> entries_;
    int pageCount_ = 0;
    CRect extent_;
    CRect margins_;
    PrintLayoutHost* manager_;  // not owned
    CSize targetDpi_;
    CSize screenDpi_;
    int pageHeightLimit_ = 0;
    CSize pageSize_;
};

}  // namespace graphs
