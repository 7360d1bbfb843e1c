/*
 * Measures, paints, prints and writes tables whose rows are separate tree paragraphs sharing one
 * formatter. Each row measures its own cells; the formatter takes the widest cell of each column
 * and turns the widths into positions, which the rows then draw by, so the columns line up. Screen
 * widths and positions are cached, while those for printing are computed afresh. The rows should
 * be attached before the first layout, because the line and header flags depend on a row's place
 * in the table. When printing or writing, the first attached row acts for the whole table.
 */
#include "textview/model/TableParagraphs.h"

#include <algorithm>
#include <cstdlib>

#include "textview/model/TVWriter.h"

namespace textview {

using platform::DeviceContext;
using platform::LogFont;

namespace {

// Twice kScreenCellMargin: a column is its widest cell plus this spacing, and the margin is taken
// off on both sides when drawing. Changing one without the other makes text boxes narrower or
// wider than measured.
constexpr int kScreenColumnSpacing = 16;
constexpr int kScreenCellMargin = 8;
constexpr int kCellTopMargin = 3;
constexpr int kRowExtraHeight = 4;
constexpr int kRowLeftMargin = 2;
constexpr COLORREF kScreenHeaderShade = RGB(192, 192, 192);
constexpr COLORREF kPrintHeaderShade = RGB(204, 204, 204);

// The next cell of a row's text: the text up to the next tab, the rest after it.
std::string_view NextCell(std::string_view& rest) {
    // For "a", tab, "b" the calls give "a", "b" and from then on empty cells, so a short row needs
    // no special case.
    const std::size_t tab = rest.find('\t');
    const std::string_view cell = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return cell;
}

unsigned CellFormat(char mark, bool centred, bool singleLine) {
    unsigned align = platform::DT_LEFT;
    if (centred || mark == '|')
        align = platform::DT_CENTER;
    else if (mark == '>')
        align = platform::DT_RIGHT;
    // DT_NOPREFIX keeps an ampersand as text. Vertical centring works only together with
    // DT_SINGLELINE, so wrapped cells go without it.
    return align | platform::DT_NOPREFIX |
           (singleLine ? platform::DT_SINGLELINE | platform::DT_VCENTER : platform::DT_WORDBREAK);
}

void Line(DeviceContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}  // namespace

// --- CTabLineParFormatter ---------------------------------------------------------------------

CTabLineParFormatter::CTabLineParFormatter(std::string_view format, int style) : style_(style) {
    // Text before a mark is that column's template, so "abc<|" gives the marks "<|" and the
    // templates "abc" and empty. marks_ and templates_ grow together and can share an index; text
    // after the last mark is dropped.
    std::string collected;
    for (const char c : format) {
        if (c == '<' || c == '>' || c == '|') {
            marks_ += c;
            templates_.push_back(std::move(collected));
            collected.clear();
        } else {
            collected += c;
        }
    }
}

// Rows are held by plain pointer and in order of attachment, which is the table's row order. Each
// row shares ownership of the formatter and detaches itself before it dies.
void CTabLineParFormatter::Attach(CTabLinePar* row) {
    rows_.push_back(row);
}

void CTabLineParFormatter::Detach(CTabLinePar* row) {
    rows_.erase(std::remove(rows_.begin(), rows_.end(), row), rows_.end());
}

bool CTabLineParFormatter::IsFirstRow(const CTabLinePar* row) const {
    return !rows_.empty() && rows_.front() == row;
}

const std::vector<int>& CTabLineParFormatter::GetColumnPositions(DeviceContext& dc) {
    if (positions_.empty())
        Layout(dc, positions_, nullptr);
    return positions_;
}

void CTabLineParFormatter::ComputeRowFlags() {
    int previous = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        CTabLinePar& row = *rows_[i];
        // Negative means not yet computed. A row that already has flags ends the pass, so later
        // layouts do not repeat it.
        if (row.GetDrawFlags() >= 0)
            return;
        int f = 0;
        if (i == 0)
            f |= kDrawTopLine;
        if (i + 1 == rows_.size())
            f |= kDrawBottomLine;
        if ((row.GetRowFlags() & kHeaderRow) != 0)
            f |= kDrawTopLine | kDrawBottomLine | kDrawHeader | kDrawCentred;
        else if (style_ == 0)
            f |= kDrawTopLine;
        if ((row.GetRowFlags() & kLineAbove) != 0)
            f |= kDrawTopLine;
        // The header's bottom line already separates the two rows. In style 0 with a header and
        // two plain rows, the first plain row loses its top line here, while the second keeps its
        // own and, being last, also gets the bottom line.
        if (style_ == 0 && (previous & kDrawHeader) != 0)
            f &= ~kDrawTopLine;
        row.SetDrawFlags(f);
        previous = f;
    }
}

void CTabLineParFormatter::Layout(DeviceContext& dc, std::vector<int>& positions,
                                  CTVPrintContext* context) {
    // Must precede the measuring, since the header flag decides whether a row is measured in the
    // header font.
    ComputeRowFlags();
    std::vector<int> widest(marks_.size(), 0);
    for (CTabLinePar* row : rows_) {
        std::vector<int> fresh;
        int height = 0;
        // Points at the row's cache for the screen and at the fresh vector for printing, which
        // leaves the cached screen widths alone.
        const std::vector<int>* widths = &fresh;
        if (context != nullptr)
            row->MeasureCells(dc, fresh, height, context);
        else
            widths = &row->GetCellWidths(dc, height);
        for (std::size_t i = 0; i < widths->size() && i < widest.size(); ++i)
            widest[i] = std::max(widest[i], (*widths)[i]);
    }
    const int spacing = context != nullptr ? context->indent : kScreenColumnSpacing;
    // Widths 40 and 30 with spacing 16 give the positions 0, 56 and 102. There is one more
    // position than columns, the last being the table's right edge, so back() is valid even
    // without columns.
    positions.clear();
    int x = 0;
    for (const int w : widest) {
        positions.push_back(x);
        x += w + spacing;
    }
    positions.push_back(x);
}

void CTabLineParFormatter::Print(CTVPrintContext& context) {
    // Local, because positions measured for the print context must not replace the cached screen
    // positions.
    std::vector<int> positions;
    Layout(*context.dc, positions, &context);
    for (CTabLinePar* row : rows_)
        row->PrintRow(positions, context);
}

void CTabLineParFormatter::Write(CTVWriter& writer) {
    std::vector<std::string> texts;
    std::vector<int> kinds;
    int level = 0;
    for (const CTabLinePar* row : rows_) {
        // Read before the selection test, so the level is known even if that row is left out.
        level = row->GetLevel();
        if (writer.m_selectionOnly != 0 && !row->IsSelected())
            continue;
        texts.push_back(row->GetText());
        kinds.push_back(row->GetRowFlags());
    }
    // Made only after texts is complete: a growing vector moves its strings, and views into them
    // could then dangle.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    writer.WriteTable(marks_, style_ != 0, level, views, kinds);
}

// --- CTabLinePar ------------------------------------------------------------------------------

CTabLinePar::CTabLinePar(ParagraphResources& resources, std::intptr_t itemData)
    : CLinePar(resources, itemData) {}

CTabLinePar::~CTabLinePar() {
    if (formatter_ != nullptr)
        formatter_->Detach(this);
}

bool CTabLinePar::SetRow(std::string_view text, std::shared_ptr<CTabLineParFormatter> formatter,
                         int rowFlags) {
    text_.Set(text, false);
    rowFlags_ = rowFlags;
    // Asks ComputeRowFlags to work out this row's flags again.
    drawFlags_ = -1;
    // Detached before the assignment, which may release the last reference to the old formatter.
    // Setting the same formatter again moves the row to the end of its table.
    if (formatter_ != nullptr)
        formatter_->Detach(this);
    formatter_ = std::move(formatter);
    if (formatter_ != nullptr)
        formatter_->Attach(this);
    state_ = stateOpen;
    ResetCellWidths();
    return true;
}

void CTabLinePar::MeasureCells(DeviceContext& dc, std::vector<int>& widths, int& height,
                               const CTVPrintContext* context) const {
    // The sign test is needed because -1 has every bit set and would pass for a header.
    const bool header = drawFlags_ >= 0 && (drawFlags_ & CTabLineParFormatter::kDrawHeader) != 0;
    const LogFont& font = context != nullptr ? (header ? context->captionFont : context->textFont)
                                             : resources_.FontOf(header ? fontBold : fontText);
    const LogFont previous = dc.SelectFont(font);
    widths.clear();
    height = 0;
    std::string_view rest = text_.Raw();
    if (formatter_ != nullptr) {
        for (const std::string& tmpl : formatter_->Templates()) {
            const std::string_view cell = NextCell(rest);
            if (cell.empty()) {
                // Keeps the widths in step with the columns; without it, later cells would count
                // for the wrong column.
                widths.push_back(0);
                continue;
            }
            const bool single = tmpl.empty();
            // A column with a template wraps its text within the template's width; without one,
            // the cell is measured as a single line of its own width.
            CRect box{0, 0, single ? 0 : dc.GetTextExtent(tmpl).cx, 0};
            dc.DrawText(cell, box,
                        platform::DT_CALCRECT | platform::DT_NOPREFIX |
                            (single ? platform::DT_SINGLELINE : platform::DT_WORDBREAK));
            widths.push_back(box.right);
            // The absolute value is needed for contexts whose y axis points up, where the bottom
            // lies below the top in value.
            height = std::max(height, std::abs(box.bottom - box.top));
        }
    }
    dc.SelectFont(previous);
}

const std::vector<int>& CTabLinePar::GetCellWidths(DeviceContext& dc, int& height) {
    if (cellWidths_.empty())
        MeasureCells(dc, cellWidths_, rowHeight_, nullptr);
    height = rowHeight_;
    return cellWidths_;
}

void CTabLinePar::ResetCellWidths() {
    cellWidths_.clear();
    rowHeight_ = 0;
}

CSize CTabLinePar::GetSize(DeviceContext& dc) {
    if (formatter_ == nullptr)
        return {level_ * kLevelIndent + kRowLeftMargin, kRowExtraHeight};
    // Asked for before GetCellWidths, because the layout behind it sets the row flags. The other
    // way round, a header row could be measured and cached in the text font.
    const std::vector<int>& positions = formatter_->GetColumnPositions(dc);
    int height = 0;
    GetCellWidths(dc, height);
    return {positions.back() + level_ * kLevelIndent + kRowLeftMargin, height + kRowExtraHeight};
}

bool CTabLinePar::CustomDraw(int stage, DeviceContext& dc, const CRect& r) {
    if (formatter_ == nullptr ||
        (stage != stageSelectedContent && stage != stageContent && stage != stageFocusRemoved))
        return false;
    // Taken from the measuring context rather than dc, so the columns match those that GetSize
    // reported.
    const std::vector<int>& p = formatter_->GetColumnPositions(resources_.MeasureDc());
    const int x0 = r.left + 1 + level_ * kLevelIndent + kRowLeftMargin;
    const int xEnd = x0 + p.back();
    const bool top = (drawFlags_ & CTabLineParFormatter::kDrawTopLine) != 0;
    const bool bottom = (drawFlags_ & CTabLineParFormatter::kDrawBottomLine) != 0;

    // Paints over the left, top and bottom edges of the rectangle and then restores the table
    // lines that crossed them. Where a horizontal line is redrawn in full it covers the ends of
    // the column lines; elsewhere each column gets its single pixel back.
    if (stage == stageFocusRemoved) {
        dc.PatBlt(r.left, r.top, 1, r.Height() - 1, platform::PATCOPY);
        dc.PatBlt(r.left, r.top, r.Width() - 1, 1, platform::PATCOPY);
        dc.PatBlt(r.left, r.bottom - 1, r.Width() - 1, 1, platform::PATCOPY);
        for (const int x : p) {
            if (!top)
                Line(dc, x0 + x, r.top, x0 + x, r.top + 1);
            if (!bottom)
                Line(dc, x0 + x, r.bottom - 1, x0 + x, r.bottom);
        }
        if (top)
            Line(dc, x0, r.top, xEnd + 1, r.top);
        if (bottom)
            Line(dc, x0, r.bottom - 1, xEnd + 1, r.bottom - 1);
        return true;
    }

    const bool header = (drawFlags_ & CTabLineParFormatter::kDrawHeader) != 0;
    if (stage == stageContent && header)
        dc.FillSolidRect(CRect{x0, r.top + 1, xEnd, r.bottom - 1}, kScreenHeaderShade);
    const LogFont previous = dc.SelectFont(resources_.FontOf(header ? fontBold : fontText));
    // Lets the header shade or the background already there show behind the text.
    const int bkMode = dc.SetBkMode(platform::TRANSPARENT);
    // With x0 = 3 and positions 0 and 56, the first box runs from 11 to 51, which is the measured
    // width of 40.
    DrawCells(dc, p, [&](std::size_t i) {
        return CRect{x0 + p[i] + kScreenCellMargin, r.top + kCellTopMargin,
                     x0 + p[i + 1] - kScreenCellMargin, r.bottom - kCellTopMargin};
    });
    dc.SetBkMode(bkMode);
    dc.SelectFont(previous);
    // LineTo leaves out its end point, so xEnd + 1 is needed to reach the pixel of the last column
    // line.
    if (top)
        Line(dc, x0, r.top, xEnd + 1, r.top);
    for (const int x : p)
        Line(dc, x0 + x, r.top, x0 + x, r.bottom);
    if (bottom)
        Line(dc, x0, r.bottom - 1, xEnd + 1, r.bottom - 1);
    return true;
}

void CTabLinePar::Print(CTVPrintContext& context) {
    if (formatter_ != nullptr && formatter_->IsFirstRow(this))
        formatter_->Print(context);
}

void CTabLinePar::Write(CTVWriter& writer) {
    // The first row calls this even when it is not selected itself; the formatter tests the
    // selection row by row.
    if (formatter_ != nullptr && formatter_->IsFirstRow(this))
        formatter_->Write(writer);
}

// Shared by screen and print, which differ only in the boxes they supply. Both callers make sure
// that formatter_ is set and that p has one entry more than there are columns.
void CTabLinePar::DrawCells(DeviceContext& dc, const std::vector<int>& p,
                            const std::function<CRect(std::size_t)>& cellBox) const {
    const bool centred = (drawFlags_ & CTabLineParFormatter::kDrawCentred) != 0;
    std::string_view rest = text_.Raw();
    const std::string& marks = formatter_->Alignments();
    for (std::size_t i = 0; i < marks.size() && i + 1 < p.size(); ++i) {
        const std::string_view cell = NextCell(rest);
        if (cell.empty())
            continue;
        CRect box = cellBox(i);
        dc.DrawText(cell, box, CellFormat(marks[i], centred, formatter_->Templates()[i].empty()));
    }
}

void CTabLinePar::PrintRow(const std::vector<int>& p, CTVPrintContext& context) {
    if (formatter_ == nullptr)
        return;
    DeviceContext& dc = *context.dc;
    std::vector<int> widths;
    int h = 0;
    // Measured again for the row height, which the layout does not hand on. The layout must have
    // run before, as the header flag read here comes from it.
    MeasureCells(dc, widths, h, &context);
    const int half = context.indent / 2;
    const int v = context.indent / 6;
    // With an indent of 24 and a text height of 20, half is 12 and v is 4, so the block is 28 high
    // and its text box again 20.
    const int blockHeight = h + 2 * v;
    const int offset = context.PlaceBlock(blockHeight);
    // A negative offset means that the row is not to be drawn.
    if (offset < 0)
        return;
    const int x = context.LeftOf(level_);
    // Here y falls towards the foot of the page, so offsets are subtracted and bottom is less than
    // top.
    const int top = context.printable.top - offset;
    const int bottom = top - blockHeight;
    const int xEnd = x + p.back();
    const bool header = (drawFlags_ & CTabLineParFormatter::kDrawHeader) != 0;
    const LogFont previous = dc.SelectFont(header ? context.captionFont : context.textFont);
    COLORREF background = 0;
    if (header) {
        dc.FillSolidRect(CRect{x, top, xEnd, bottom}, kPrintHeaderShade);
        // The text background takes the shade's colour, so that text drawn opaquely leaves no
        // differently coloured boxes; the old colour is put back after the cells.
        background = dc.SetBkColor(kPrintHeaderShade);
    }
    DrawCells(dc, p, [&](std::size_t i) {
        return CRect{x + p[i] + half, top - v, x + p[i + 1] - half, bottom + v};
    });
    if (header)
        dc.SetBkColor(background);
    dc.SelectFont(previous);
    if ((drawFlags_ & CTabLineParFormatter::kDrawTopLine) != 0)
        Line(dc, x, top, xEnd, top);
    for (const int px : p)
        Line(dc, x + px, top, x + px, bottom);
    if ((drawFlags_ & CTabLineParFormatter::kDrawBottomLine) != 0)
        Line(dc, x, bottom, xEnd, bottom);
}

}  // namespace textview
