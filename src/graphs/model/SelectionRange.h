#pragma once

// The graph manager's selected range of positions and its highlight: the range (from -1 to -1
// when nothing is selected; `to` may lie before `from`), the style a reversed range is shown in,
// whether selecting is allowed, and the inverted highlight drawn over the strips the graphs
// painted in one paint pass. The manager owns one, hands it itself as its SelectionHost, and
// hands the range out as `Selection()`; its virtual SetSelection selects through `Select`.

#include <memory>
#include <vector>

#include "graphs/model/BandList.h"
#include "graphs/model/GraphMath.h"
#include "graphs/model/GraphTypes.h"
#include "platform/draw/AnisotropicDC.h"

namespace graphs {

class CDatagram;
class HorizontalScroll;
class ManagerWindow;
class ViewSettings;

// What the selected range needs of the graph manager: its window and graph area, the positions
// shown and their scale, the graphs' count, the output the graphs paint for, the horizontal
// scrolling, the context's mapping and the repainting.
class SelectionHost {
public:
    virtual ~SelectionHost() = default;

    virtual bool HasWindow() const = 0;
    // The window the manager is shown in; null without one.
    virtual ManagerWindow* Window() const = 0;
    virtual CRect GetGraphArea() const = 0;
    virtual int GetGraphCount() const = 0;
    virtual int GetFirstVisible() const = 0;
    virtual int GetScale() const = 0;
    virtual int GetPointCount() const = 0;
    virtual int GetDataLeft() const = 0;
    // The data area's width in pixels.
    virtual int GetZoomLevel() const = 0;
    virtual const ViewSettings& Settings() const = 0;
    virtual HorizontalScroll& HorzScroll() = 0;
    // Maps the context for the graph (the graph area for null).
    virtual void PrepareDC(platform::CAnisotropicDC* dc, const CDatagram* graph) = 0;
    virtual void Redraw() = 0;
};

class SelectionRange {
public:
    // The manager must outlive its selection.
    explicit SelectionRange(SelectionHost& manager) : manager_(manager) {}
    SelectionRange(const SelectionRange&) = delete;
    SelectionRange& operator=(const SelectionRange&) = delete;

    // Forgets the range without drawing.
    void Clear() { from_ = to_ = -1; }
    // Forgets the range and puts back the style and the permission a new manager has.
    void Reset();

    // Selects the range: scrolls its moved end into view, or repaints the columns whose
    // highlight changed.
    void Select(int from, int to);
    // Records a selected range without drawing it.
    void RecordSelection(int from, int to) {
        from_ = from;
        to_ = to;
    }
    void GetSelection(int* from, int* to) const;
    int GetSelectionStart() const { return from_; }
    bool HasSelection() const { return from_ != -1 && to_ != -1; }
    bool IsInSelection(int pos) const;
    bool IsSelectionAllowed() const { return allowed_; }
    void EnableSelection(bool allowed);
    void SetSelectionStyle(int style);
    // Scrolls the range's end (else its start) into view: whether it scrolled.
    bool EnsureSelectionEndVisible(bool toEnd);

    // --- The highlight, within the client window's paint pass --------------------------------
    // Starts recording the strips the graphs paint, one slot a graph.
    void BeginPaint(int graphCount) { bands_ = std::make_unique<CBandList>(graphCount); }
    // Records a strip a graph painted, in the coordinates of the graph at `graphRect`, while a
    // screen pass runs.
    void AddInvalidBand(const CRect& graphRect, int top, int bottom);
    // Inverts the highlight over the strips recorded.
    void DrawSelection(platform::CAnisotropicDC* dc);
    void EndPaint() { bands_.reset(); }

private:
    SelectionView View() const;
    void XorBands(platform::CAnisotropicDC* dc, const std::vector<ColumnRun>& runs);
    void InvalidateColumns(int x1, int x2);

    SelectionHost& manager_;
    int from_ = -1;
    int to_ = -1;
    int style_ = 0;
    bool allowed_ = true;
    std::unique_ptr<CBandList> bands_;
};

}  // namespace graphs
