// The printed listing of the project tree.

#include <algorithm>
#include <map>

#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"

using platform::DeviceContext;
using platform::LogFont;

namespace {

// Lays the project tree out on printed pages, one framed box per node, in the pre-order sequence
// of AllNodes. Pagination measures a row with the print font and stores how many rows fit.
// Printing then uses that count to cut the node list into pages, so both must measure with the
// same font and spacing. Connectors rely on a parent coming before its children in the walk: its
// box is either already drawn on the page or belongs to an earlier one.
std::string PrintedName(const CAssemblyTree& node) {
    if (const CAssembly* assembly = node.GetAssembly(); assembly != nullptr) {
        return assembly->m_name;
    }
    return CAssemblyTree::kPrintedRootName;
}

std::int32_t Depth(const CAssemblyTree& node) {
    std::int32_t depth = 0;
    for (const CAssemblyTree* n = &node; n->GetParentNode() != nullptr; n = n->GetParentNode()) {
        ++depth;
    }
    return depth;
}

}  // namespace

LogFont CAssemblyTree::PrintFont(const DeviceContext& dc) const {
    if (m_print_font.HasFont()) {
        return m_print_font.GetLogFont();
    }
    LogFont font;
    // A negative height asks for character height rather than cell height; at 600 dpi this gives
    // -(12 * 600 / 72) = -100.
    font.height = -(12 * dc.GetDeviceCaps(platform::LOGPIXELSY) / 72);
    font.weight = platform::FW_NORMAL;
    font.charSet = platform::ANSI_CHARSET;
    font.pitchAndFamily = platform::FF_SWISS;
    font.faceName = "Arial";
    return font;
}

void CAssemblyTree::CreatePrintFont(const DeviceContext& dc) {
    // Deleted first because PrintFont returns an existing font as it is, which would keep the
    // height computed for an earlier device.
    m_print_font.DeleteObject();
    m_print_font.CreateFontIndirect(PrintFont(dc));
}

void CAssemblyTree::DeletePrintFont() {
    m_print_font.DeleteObject();
}

CAssemblyTree::RowMetrics CAssemblyTree::MeasureRows(DeviceContext& dc) const {
    // Measured on a fixed text, so the pitch doesn't depend on node names; the caller must have
    // selected the print font.
    const std::int32_t textHeight = dc.GetTextExtent(kPrintedRootName).cy;
    RowMetrics rows;
    rows.boxHeight = textHeight + 10;
    // Rows are placed one box and two row gaps apart, and pagination counts them the same way.
    rows.pitch = rows.boxHeight + 2 * m_row_gap;
    return rows;
}

std::int32_t CAssemblyTree::PaginateForPrint(DeviceContext& dc, const CRect& page) {
    const LogFont previous = dc.SelectFont(PrintFont(dc));
    const RowMetrics rows = MeasureRows(dc);
    dc.SelectFont(previous);
    // The first row of a page may start two row gaps down; every row must end on the page.
    const std::int32_t room = page.Height() - 2 * m_row_gap - rows.boxHeight;
    // With a box of 100, gaps of 50 and a page height of 1000, room is 800 and pitch 200, giving
    // 800 / 200 + 1 = 5 rows. A page too short for one row still gets one, which keeps the
    // division below valid.
    m_rows_per_page = std::max<std::int32_t>(1, room < 0 ? 1 : room / rows.pitch + 1);
    const std::int32_t nodes = GetRootNode()->GetDescendantCount();
    return std::max<std::int32_t>(1, (nodes + m_rows_per_page - 1) / m_rows_per_page);
}

void CAssemblyTree::PrintPage(DeviceContext& dc, const CRect& page, std::int32_t pageNumber) {
    if (m_rows_per_page <= 0) {
        PaginateForPrint(dc, page);
    }
    const NodeList nodes = GetRootNode()->AllNodes();
    // Widened before multiplying so that a large page number can't overflow; with 5 rows per page,
    // page 2 starts at index 5.
    const std::int64_t first = static_cast<std::int64_t>(pageNumber - 1) * m_rows_per_page;
    if (pageNumber < 1 || first >= static_cast<std::int64_t>(nodes.size())) {
        return;
    }
    const std::size_t begin = static_cast<std::size_t>(first);
    const std::size_t end =
        std::min(nodes.size(), begin + static_cast<std::size_t>(m_rows_per_page));

    const int saved = dc.SaveDC();
    dc.SelectFont(PrintFont(dc));
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc.SetBkMode(platform::TRANSPARENT);

    const RowMetrics rows = MeasureRows(dc);
    std::map<const CAssemblyTree*, CRect> shown;  // the boxes of this page
    std::int32_t firstTop = page.top;
    for (std::size_t i = begin; i < end; ++i) {
        CAssemblyTree& node = *nodes[i];
        const std::string text = PrintedName(node);
        const CSize extent = dc.GetTextExtent(text);
        const std::int32_t depth = Depth(node);
        const std::int32_t left = page.left + depth * 2 * m_indent;
        const std::int32_t r = static_cast<std::int32_t>(i - begin);
        std::int32_t top = page.top;
        if (r == 0) {
            // A page opening below the root has no parent box to join, so the connector enters
            // from the page top.
            if (depth > 0) {
                top = page.top + 2 * m_row_gap;
                const std::int32_t middle = top + rows.boxHeight / 2;
                dc.MoveTo(left - m_indent, page.top);
                dc.LineTo(left - m_indent, middle);
                dc.LineTo(left, middle);
            }
            firstTop = top;
        } else {
            const auto parentBox = shown.find(node.GetParentNode());
            // For later rows y is the middle of the box, where the connector meets it.
            const std::int32_t y = firstTop + r * rows.pitch;
            const std::int32_t x = left - m_indent;
            dc.MoveTo(x, parentBox != shown.end() ? parentBox->second.bottom : page.top);
            dc.LineTo(x, y);
            dc.LineTo(left, y);
            top = y - rows.boxHeight / 2;
        }
        // The 10 extra units leave 5 on each side of the text and match the box height in
        // MeasureRows.
        const CRect box{left, top, left + extent.cx + 10, top + extent.cy + 10};
        dc.MoveTo(box.left, box.top);
        dc.LineTo(box.right, box.top);
        dc.LineTo(box.right, box.bottom);
        dc.LineTo(box.left, box.bottom);
        dc.LineTo(box.left, box.top);
        dc.TextOut(box.left + 5, box.top + 5, text);
        node.m_box = box;
        shown[&node] = box;
    }
    dc.RestoreDC(saved);
}
