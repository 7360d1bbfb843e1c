#pragma once

// Small tables in an outline: each row is a line whose text holds the cells separated by tabs,
// and all rows of one table share a formatter that knows the columns (alignment and wrap width
// from a format string such as "<Number>% by>"), the table's line style and, once measured, the
// x of every column boundary. On screen each row draws itself with the shared columns; printed
// or written, the table's first row hands the whole table to the formatter.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textview/model/LineParagraphs.h"

namespace textview {

class CTabLinePar;

class CTabLineParFormatter {
public:
    // Row flags given by the builder.
    static constexpr int kHeaderRow = 1;
    static constexpr int kLineAbove = 2;
    // Draw flags computed by the layout.
    static constexpr int kDrawTopLine = 1;
    static constexpr int kDrawBottomLine = 2;
    static constexpr int kDrawHeader = 4;
    static constexpr int kDrawCentred = 0x10;

    CTabLineParFormatter() = default;
    // Style 0 rules every row; any other style rules only where the rows ask.
    CTabLineParFormatter(std::string_view format, int style);

    void Attach(CTabLinePar* row);
    void Detach(CTabLinePar* row);
    bool IsFirstRow(const CTabLinePar* row) const;
    // The x of every column boundary, one more than the columns; measured once for the screen.
    const std::vector<int>& GetColumnPositions(platform::DeviceContext& dc);
    const std::string& Alignments() const { return marks_; }
    const std::vector<std::string>& Templates() const { return templates_; }
    int Style() const { return style_; }
    void Print(CTVPrintContext& context);
    void Write(CTVWriter& writer);

private:
    void ComputeRowFlags();
    void Layout(platform::DeviceContext& dc, std::vector<int>& positions, CTVPrintContext* context);

    std::vector<CTabLinePar*> rows_;
    std::string marks_;
    std::vector<std::string> templates_;
    int style_ = 0;
    std::vector<int> positions_;
};

class CTabLinePar : public CLinePar {
public:
    explicit CTabLinePar(ParagraphResources& resources, std::intptr_t itemData = 0);
    ~CTabLinePar() override;

    bool SetRow(std::string_view text, std::shared_ptr<CTabLineParFormatter> formatter,
                int rowFlags);
    // Each cell's width (0 for an empty one) and the tallest cell's height.
    void MeasureCells(platform::DeviceContext& dc, std::vector<int>& widths, int& height,
                      const CTVPrintContext* context) const;
    // The cached widths and height, measured on first use.
    const std::vector<int>& GetCellWidths(platform::DeviceContext& dc, int& height);
    void ResetCellWidths();
    void PrintRow(const std::vector<int>& positions, CTVPrintContext& context);

    int GetRowFlags() const { return rowFlags_; }
    int GetDrawFlags() const { return drawFlags_; }
    void SetDrawFlags(int flags) { drawFlags_ = flags; }

    bool CustomDraw(int stage, platform::DeviceContext& dc, const CRect& rect) override;
    CSize GetSize(platform::DeviceContext& dc) override;
    void Print(CTVPrintContext& context) override;
    void Write(CTVWriter& writer) override;
    int GetTextLeft() const override { return level_ * kLevelIndent + 3; }

private:
    // Draws the row's non-empty cells, each in the box given for its column.
    void DrawCells(platform::DeviceContext& dc, const std::vector<int>& positions,
                   const std::function<CRect(std::size_t)>& cellBox) const;

    int rowFlags_ = 0;
    int drawFlags_ = -1;
    std::shared_ptr<CTabLineParFormatter> formatter_;
    std::vector<int> cellWidths_;
    int rowHeight_ = 0;
};

}  // namespace textview
