#pragma once

// Lanes that show text and a ruler: the text lane draws one character per alignment column
// from its start column on (the control's filler lane is a text lane with no text); the ruler
// lane draws a base line, ticks and 1-based column numbers.

#include "contigwin/lanes/ScrollWnd.h"
#include "contigwin/lanes/model/LabelStep.h"

namespace lanes {

class CTextWnd : public CScrollWnd {
    Q_OBJECT
public:
    CTextWnd(std::string title, int start, std::string text, QWidget* parent = nullptr);

    int GetEnd() const override { return GetStart() + static_cast<int>(GetText().size()); }
    std::string_view GetText() const override { return text_; }
    void SetFont(const platform::LogFont& font) override;

protected:
    void PaintContent(platform::DeviceContext& dc, QPainter& painter) override;

private:
    std::string text_;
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

protected:
    void PaintContent(platform::DeviceContext& dc, QPainter& painter) override;

private:
    COLORREF textColor_ = RGB(0, 0, 127);
    COLORREF tickColor_ = RGB(0, 127, 0);
    COLORREF background_;
    RulerTicks ticks_;
    int longTick_ = 2;
    int shortTick_ = 1;
};

}  // namespace lanes
