#pragma once

// The areas a graph is divided into, each drawing one part of it and answering the mouse in
// its rectangle: the data area with the values, the vertical axis with the range labels, the
// scale area with the position ruler and the description with the title. Rectangles are in
// graph-local coordinates (y upward from the graph's lower edge on screen).

#include <string>

#include "graphs/model/GraphDrawContext.h"

namespace graphs {

class CDatagram;

class CArea {
public:
    virtual ~CArea() = default;
    virtual bool Attach(CDatagram* graph);
    virtual void Draw(CGraphDrawContext* context) = 0;
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual void Scroll(int /*delta*/) {}
    virtual void Invalidate() {}
    virtual bool OnLButtonDown(unsigned flags, int x, int y);
    virtual bool OnLButtonUp(unsigned flags, int x, int y);
    virtual bool OnMouseMove(unsigned flags, int x, int y);
    virtual bool GetTipText(std::string& text, int x, int y);
    virtual int HitTest(int x, int y) const;
    CRect GetRect() const { return rect_; }
    CDatagram* GetGraph() const { return graph_; }

protected:
    CRect rect_;
    CDatagram* graph_ = nullptr;
};

// An area in which the mouse selects a range of positions.
class CScrollArea : public CArea {
public:
    bool Attach(CDatagram* graph) override;
    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;

private:
    int PositionAt(int x) const;
    bool selecting_ = false;
};

class CScaleArea : public CScrollArea {
public:
    void Draw(CGraphDrawContext* context) override;
};

class CVertArea : public CArea {
public:
    void Draw(CGraphDrawContext* context) override;
    std::string FormatLimit(bool upper) const;
};

class CDescribeArea final : public CArea {
public:
    void Draw(CGraphDrawContext* context) override;
};

class CDataArea : public CScrollArea {
public:
    void Draw(CGraphDrawContext* context) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void Invalidate() override;
    bool GetTipText(std::string& text, int x, int y) override;
    int HitTest(int x, int y) const override;

protected:
    virtual void DrawBarsFilled(CGraphDrawContext* context);
    virtual void DrawLinear(CGraphDrawContext* context);
    virtual void DrawBars(CGraphDrawContext* context);
    virtual void DrawBoolean(CGraphDrawContext* context);

    int baseline_ = 0;
};

// Where a ruler's labels and ticks stand (window-free, for the ruler and its tests).
struct RulerMark {
    std::string text;
    int labelX = 0;
    int tickX = 0;
};

// Which of the three labels of the vertical axis stay after overlaps are removed.
struct AxisLabelsShown {
    bool upper = true;
    bool zero = true;
    bool lower = true;
    bool operator==(const AxisLabelsShown&) const = default;
};
// y values and heights of the labels; yUp tells the drawing's direction.
AxisLabelsShown ResolveAxisLabels(int upperY, int upperH, int zeroY, int zeroH, bool zeroWanted,
                                  int lowerY, bool yUp);

}  // namespace graphs
