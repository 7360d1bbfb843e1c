/*
 * Measures a page in screen pixels and spreads the manager's graphs over pages of limited height.
 * Initialize comes first, since AddGraph uses the margins, page width and extent it sets.
 * SetPageHeightLimit has to come before Paginate, because the limit starts at 0. Paginate collects
 * the entries through AddGraph, sorted from top to bottom, breaks them into pages and has
 * ClosePage shift each page to start at 0.
 */
#include "graphs/model/PrintLayout.h"

#include <algorithm>

#include "graphs/model/ManagerWindow.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::MulDiv;

CPrintLayout::CPrintLayout(PrintLayoutHost* manager) : manager_(manager) {
    entries_.reserve(static_cast<std::size_t>(manager_->GetGraphCount() + 1));
}

bool CPrintLayout::Initialize(platform::DeviceContext& target,
                              const std::optional<platform::CPageSetupInfo>& setup) {
    entries_.clear();
    if (manager_->Window() == nullptr) {
        manager_->Beep();
        return false;
    }
    platform::CAnisotropicDC& screen = manager_->Window()->MeasuringDc();
    screenDpi_ = {screen.GetDeviceCaps(platform::LOGPIXELSX),
                  screen.GetDeviceCaps(platform::LOGPIXELSY)};
    targetDpi_ = {target.GetDeviceCaps(platform::LOGPIXELSX),
                  target.GetDeviceCaps(platform::LOGPIXELSY)};
    if (target.IsPrinting()) {
        margins_ = platform::MarginsInDots(setup.value_or(platform::DefaultPageSetup()),
                                           screenDpi_.cx, screenDpi_.cy);
        // Converts the printable size to screen pixels: 4800 dots at 600 per inch become 768 on a
        // 96 per inch screen.
        pageSize_ = {MulDiv(target.GetDeviceCaps(platform::HORZRES), screenDpi_.cx, targetDpi_.cx),
                     MulDiv(target.GetDeviceCaps(platform::VERTRES), screenDpi_.cy, targetDpi_.cy)};
    } else {
        margins_ = {};
        pageSize_ = {screen.GetDeviceCaps(platform::HORZRES),
                     screen.GetDeviceCaps(platform::VERTRES)};
    }
    // Top and bottom start at 0 and AddGraph just widens them, so a first graph at 50 still leaves
    // the top at 0.
    extent_ = {margins_.left, 0, pageSize_.cx - margins_.right, 0};
    if (screenDpi_.cx == 0 || targetDpi_.cx == 0) {
        manager_->Beep();
        return false;
    }
    return true;
}

bool CPrintLayout::AddGraph(CDatagram* graph, const CRect& r) {
    PrintEntry entry;
    entry.graph = graph;
    entry.rect = {margins_.left, r.top, pageSize_.cx - margins_.right, r.bottom};
    entry.order = static_cast<int>(entries_.size());
    extent_.top = std::min(extent_.top, r.top);
    extent_.bottom = std::max(extent_.bottom, r.bottom);
    entries_.push_back(entry);
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const PrintEntry& a, const PrintEntry& b) {
                         if (a.rect.top != b.rect.top) {
                             return a.rect.top < b.rect.top;
                         }
                         return a.rect.Width() > b.rect.Width();
                     });
    return true;
}

bool CPrintLayout::Paginate(bool all) {
    entries_.clear();
    const bool added = manager_->ForEachGraphRect(
        all, [this](CDatagram& g, const CRect& rect) { return AddGraph(&g, rect); });
    if (!added) {
        return false;
    }
    int page = 1;
    int pageStart = extent_.top;
    for (PrintEntry& e : entries_) {
        // With a limit of 1000, graphs at 0-400, 400-900 and 900-1300 give 1300 - 0 > 1000 for the
        // third, which opens page 2 at 900.
        if (e.rect.bottom - pageStart > pageHeightLimit_) {
            if (e.rect.Height() > pageHeightLimit_) {
                e.rect.bottom = e.rect.top + pageHeightLimit_;
            }
            // A graph that already starts the page stays on it, so no empty page arises. The page
            // is closed while this entry is still unnumbered, which keeps its top unshifted for
            // pageStart.
            if (e.rect.top != pageStart) {
                ClosePage(page);
                ++page;
                pageStart = e.rect.top;
            }
        }
        e.page = page;
    }
    ClosePage(page);
    pageCount_ = page;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const PrintEntry& a, const PrintEntry& b) {
                         if (a.page != b.page) {
                             return a.page < b.page;
                         }
                         // Within a page the graph added last comes first, as PaintClient orders
                         // overlapped graphs.
                         return a.order > b.order;
                     });
    return true;
}

void CPrintLayout::ClosePage(int page) {
    int top = 0;
    bool found = false;
    for (const PrintEntry& e : entries_) {
        if (e.page == page) {
            // The first entry sets the minimum; comparing with the initial 0 would leave a page
            // with positive tops unshifted.
            top = found ? std::min(top, e.rect.top) : e.rect.top;
            found = true;
        }
    }
    for (PrintEntry& e : entries_) {
        if (e.page == page) {
            e.rect.top -= top;
            e.rect.bottom -= top;
        }
    }
}

}  // namespace graphs
