#pragma once

// Lanes that show text and a ruler: the text lane draws one character per alignment column
// from its start column on (the control's filler lane is a text lane with no text); the ruler
// lane draws a base line, ticks and 1-based column numbers.

#include "lanes/ScrollWnd.h"
#include "lanes/model/LabelStep.h"

namespace lanes {

class CTextWnd : public CScrollWnd {
    Q_OBJECT
public:
    CTextWnd(std::string title, int start, std::string text, QWidget* parent = nullptr);
    // A text lane in the font of `sameFont`, whose height it takes without measuring the font
    // again: a control of thousands of rows measures its font once.
    CTextWnd(std::string title, int start, std::string text, const CTextWnd& sameFont);

    int GetEnd() const override { return GetStart() + static_cast<int>(GetText().size()); }
    std::string_view GetText() const override { return text_; }
    void SetFont(const platform::LogFont& font, bool alsoPrint) override;

    int PrintLane(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                  const PrintLayout& layout) override;
    int DrawForPicture(platform::DeviceContext& dc, const CopyLayout& layout) override;
    // Draws the letters of the columns first..first + count - 1 (one more on screen), the first
    // column's cell at x, `columnWidth` per column (whole units), the cells `height` high from
    // y (downwards on screen, upwards on pages and pictures).
    virtual void DrawText(platform::DeviceContext& dc, double columnWidth, int first, int count,
                          int x, int y, int height, LaneDrawMode mode);

protected:
    void PaintContent(platform::DeviceContext& dc, QPainter& painter) override;

private:
    // The colours of a content index as the mode draws them.
    COLORREF LetterColor(int index, LaneDrawMode mode) const;
    COLORREF LetterBackground(int index, LaneDrawMode mode, COLORREF pageBackground) const;

    std::string text_;
    // The height of a line of the lane's font.
    int lineHeight_ = 0;
};

class CRulerWnd : public CScrollWnd {
    Q_OBJECT
public:
    // Lane style bits of the ruler.
    static constexpr unsigned kBaseLine = 0x10000000;
    static constexpr unsigned kNumbers = 0x20000000;
    static constexpr unsigned kLongTicks = 0x40000000;
    static constexpr int kRulerHeight = 16;

    CRulerWnd(COLORREF background, std::string title, int start, QWidget* parent = nullptr);

    int GetStart() const override { return 1; }
    int GetResidueNumber(int column) const override { return column + 1; }
    int GetLeftMargin() const override { return 0; }
    HalfOpenRange GetLaneSelection() const override { return {}; }

    int PrintLane(platform::DeviceContext& dc, const platform::CPrintInfo& info,
                  const PrintLayout& layout) override;
    int DrawForPicture(platform::DeviceContext& dc, const CopyLayout& layout) override;
    // Draws the ruler of a printed page or the picture: base line, the first and last column's
    // numbers and the numbered ticks between them, for the columns first..first + count - 1
    // starting at x, the ruler `height` high upwards from y.
    void DrawRuler(platform::DeviceContext& dc, double columnWidth, int first, int count, int x,
                   int y, int height, LaneDrawMode mode);

protected:
    void PaintContent(platform::DeviceContext& dc, QPainter& painter) override;

private:
    COLORREF textColor_ = RGB(0, 0, 127);
    COLORREF tickColor_ = RGB(0, 127, 0);
    COLORREF background_;
    RulerTicks ticks_;
    unsigned textAlign_ = 0;
    int longTick_ = 2;
    int shortTick_ = 1;
};

}  // namespace lanes
