#pragma once

// The graph manager: an ordered list of graphs over one shared range of data positions, laid
// out one under another (stacked) or freely (overlapped), scrolled horizontally in positions
// and vertically in pixels, with a selected range of positions shown as an inverted highlight,
// a position ruler in a band under the graphs, the layout editing of the graphs with its undo
// list, and the view settings with the graph property defaults. It is the window-free heart of
// the graph manager window: the window it is shown in (ManagerWindow) does the painting and the
// input. The jobs of their own are classes the manager owns: the view settings, the horizontal
// and the vertical scrolling, the selected range, the mouse, the drag feedback, the layout
// editing with its undo list, and the pictures.
//
// Its members are defined in:
// - DataManager.cpp: the settings, the list of graphs and the selection;
// - ViewLayout.cpp: the graph area, the layout, the scale and the wheel;
// - ManagerPainting.cpp: the painting of the client and the frame;
// - GraphPrinting.cpp: the printing, and the graphs drawn for a picture.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphs/model/BandList.h"
#include "graphs/model/Datagram.h"
#include "graphs/model/DragFeedback.h"
#include "graphs/model/GraphMath.h"
#include "graphs/model/GraphMouse.h"
#include "graphs/model/GraphPicture.h"
#include "graphs/model/GraphTypes.h"
#include "graphs/model/HorzScroll.h"
#include "graphs/model/LayoutEditor.h"
#include "graphs/model/ManagerWindow.h"
#include "graphs/model/PrintLayout.h"
#include "graphs/model/SelectionRange.h"
#include "graphs/model/VertScroll.h"
#include "graphs/model/ViewSettings.h"
#include "platform/Result.h"
#include "platform/draw/FontSpec.h"
#include "platform/draw/Metafile.h"
#include "platform/print/PageSetup.h"
#include "platform/print/PrintJob.h"

namespace graphs {

class CDataManager : public HorzScrollHost,
                     public VertScrollHost,
                     public DragFeedbackHost,
                     public SelectionHost,
                     public GraphMouseHost,
                     public GraphPictureHost,
                     public LayoutEditorHost {
public:
    static constexpr int kNewGraphHeight = 200;
    static constexpr int kAutoScrollPeriodMs = 30;

    CDataManager();
    ~CDataManager() override;
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    // Binds the manager to its window and sets the view's defaults; the window must outlive the
    // manager or be detached with Detach.
    bool Create(ManagerWindow* window, int pointCount, int bandHeight);
    void Detach() { window_ = nullptr; }
    bool HasWindow() const override { return window_ != nullptr; }

    // --- Virtual operations ----------------------------------------------------------------
    void PrepareDC(platform::CAnisotropicDC* dc, const CDatagram* graph) override;
    virtual void DrawRuler(const CRect& rect, platform::CAnisotropicDC* dc);
    CRect GetGraphArea() const override;
    virtual void OnScrolled() {}
    virtual int PosToPixel(int n) const;
    int PixelToPos(int px) const override;
    virtual const platform::LogFont& GetFont() const { return currentFont_; }
    // Replaces font 0 (a picture export points it at a copy); answers the previous one.
    virtual platform::LogFont SetFont(const platform::LogFont& font);
    virtual void SetSelection(int from, int to);

    // --- Settings and accessors ------------------------------------------------------------
    ViewSettings& Settings() override { return settings_; }
    const ViewSettings& Settings() const override { return settings_; }
    int GetScale() const override { return scale_; }
    int GetFirstVisible() const override { return firstVisible_; }
    void SetFirstVisible(int first) override { firstVisible_ = first; }
    int GetPointCount() const override { return pointCount_; }
    int GetVertScroll() const override { return vertOffset_; }
    void GetSelection(int* from, int* to) const { selection_.GetSelection(from, to); }
    int GetZoomLevel() const override { return dataWidth_; }
    void SetZoomLevel(int width) { dataWidth_ = width; }
    int GetDataLeft() const override { return dataLeft_; }
    void SetDataLeft(int left) { dataLeft_ = left; }
    int GetLayoutMode() const { return layoutMode_; }
    int GetAutoFit() const { return autoFit_; }
    void SetAutoFit(int autoFit);
    bool IsSplitterEnabled() const override { return splitterEnabled_; }
    void SetBandStyle(bool splitter);
    int GetBandHeight() const { return bandHeight_; }
    char GetPositionChar(int pos) const;

    // --- Graph list ------------------------------------------------------------------------
    bool AddGraph(std::unique_ptr<CDatagram> graph);
    // Takes the graph (and the graphs chained to it) out; answers it unless it is deleted.
    std::unique_ptr<CDatagram> RemoveGraph(CDatagram* graph, bool deleteIt, bool* found = nullptr);
    int GetGraphCount() const override { return static_cast<int>(graphs_.size()); }
    CDatagram* GetGraph(int i) const { return graphs_[static_cast<std::size_t>(i)].get(); }
    CDatagram* FindGraphByID(int id) const;
    bool ForEachGraph(CDatagram* graph, const std::function<bool(CDatagram&)>& callback, bool all);
    int GetMinTop() const;
    int GetStackHeight() const override;
    CDatagram* GraphAt(int x, int y, const CDatagram* after = nullptr) const;
    CDatagram* GraphAtPreferSelected(int x, int y, const CDatagram* after = nullptr) const;
    void DeselectAll() override;
    int GetSelectedCount() const override;
    std::vector<CRect> SelectedGraphRects() const override;
    void SelectOnClick(MouseGraph* graph, unsigned flags) override;

    // --- Layout, scrolling and painting ----------------------------------------------------
    void RecalcLayout() override;
    void UpdateLayout(bool laysOutGraphs);
    // Takes a vertical offset without moving the graphs (they were placed already).
    void AdoptVertOffset(int offset) override { vertOffset_ = offset; }
    void MoveGraphsBy(int dy) override;
    int SetScale(int scale, bool scrollToSelection);
    CRect GetBandRect() const;
    CRect GetBandRow() const override;
    void Redraw() override;
    // The client window's paint pass: graphs, then the selection over their strips, then the
    // trackers and the drag feedback.
    void PaintClient(platform::CAnisotropicDC* dc);
    // The manager's own painting: the frame under the graphs, the band and the ruler.
    void PaintFrame(platform::CAnisotropicDC* dc);

    // --- Selection, scrolling, mouse, drag feedback and layout editing, each a class -------
    SelectionRange& Selection() { return selection_; }
    const SelectionRange& Selection() const { return selection_; }
    HorizontalScroll& HorzScroll() override { return horzScroll_; }
    const HorizontalScroll& HorzScroll() const { return horzScroll_; }
    GraphMouse& Mouse() { return mouse_; }
    const GraphMouse& Mouse() const { return mouse_; }
    DragFeedback& Feedback() { return feedback_; }
    LayoutEditor& Layout() override { return layout_; }
    VerticalScroll& VertScroll() { return vertScroll_; }
    const VerticalScroll& VertScroll() const { return vertScroll_; }
    // The wheel: zoom with Shift or the middle button, else scroll a line.
    virtual void OnWheel(int delta, bool zoomModifier);
    // Replaces the graph list (the old graphs go to detached, or are deleted) and clears the
    // undo list.
    bool SetGraphs(std::vector<std::unique_ptr<CDatagram>> graphs,
                   std::vector<std::unique_ptr<CDatagram>>* detached);
    // Marks the band row and what lies under it for repainting.
    void InvalidateBottomStrip() override;
    // Places the window's two scroll bars beside the graph area, each shown when it is needed
    // and the frame is shown.
    void PlaceScrollBars() override;

    // --- Printing (GraphPrinting.cpp) -------------------------------------------------------
    // The print job's steps: PreparePrinting once (it makes the layout and sets the page count),
    // PrintPage for each page, EndPrinting at the end. The layout lives in the manager between
    // the first and the last step; its margins are those of the print's page setup (the
    // default margins without one).
    virtual bool PreparePrinting(platform::CAnisotropicDC* dc, platform::CPrintInfo* info);
    virtual void PrintPage(platform::DeviceContext* dc, platform::CPrintInfo* info);
    virtual void EndPrinting(platform::CPrintInfo* info);
    // The header (0.4 inch) and footer (0.3 inch) of a page of the current layout.
    virtual CRect GetHeaderRect(const platform::CPrintInfo* info) const;
    virtual CRect GetFooterRect(const platform::CPrintInfo* info) const;
    virtual void DrawHeader(platform::CAnisotropicDC* dc, const platform::CPrintInfo* info,
                            const CRect& rect);
    virtual void DrawFooter(platform::CAnisotropicDC* dc, const platform::CPrintInfo* info,
                            const CRect& rect);
    CPrintLayout* GetPrintLayout() const { return printLayout_.get(); }

    // --- Pictures (GraphPicture.cpp) -------------------------------------------------------
    GraphPicture& Picture() { return picture_; }
    // Draws a graph for a printer or a picture: laid out in the rectangle on the output, at the
    // scale that the screen's and the output's data-area widths give, then laid out on the
    // screen again.
    void DrawGraphForOutput(platform::CAnisotropicDC& dc, CDatagram& graph, const CRect& rect,
                            const std::function<int(int screenWidth, int outputWidth)>& scale,
                            std::optional<int> first = std::nullopt);

    void Beep() override;
    ManagerWindow* Window() const override { return window_; }

protected:
    void SetPrintLayout(std::unique_ptr<CPrintLayout> layout) { printLayout_ = std::move(layout); }
    // Lays a graph out again on the screen in its own rectangle after it was laid out for an
    // output, with the data area's width as it was.
    void RestoreScreenLayout(CDatagram& graph, int dataWidth);
    // Changes the number of positions alone (the scale is the caller's to keep in step).
    void SetPointCountOnly(int count) { pointCount_ = count > 0 ? count : 0; }
    // Runs `draw` (graphs drawn into an output in contexts of their own) with the graphs at the
    // scale of that output, then puts back the screen's scale; nothing is laid out, repainted
    // or recorded for undo on the way.
    void DrawAtOutputScale(int scale, const std::function<void()>& draw);
    // Hook painted last over the client window, after the selection and the drag feedback.
    virtual void PaintClientOverlays(platform::CAnisotropicDC* /*dc*/) {}

private:
    void ResetView();
    // The graph at a point, as the mouse asks for it.
    MouseGraph* MouseGraphAt(int x, int y, bool preferSelected) const override;
    // The graphs and the drawing, as a picture and its layout ask for them.
    bool ForEachGraphRect(bool all,
                          const std::function<bool(CDatagram&, const CRect&)>& callback) override;
    void DrawGraphForPicture(platform::CAnisotropicDC& dc, CDatagram& graph, const CRect& rect,
                             int first, const std::function<int(int, int)>& scale) override;

    // The list and the layout mode, as the layout editing reorders and sets them.
    std::vector<std::unique_ptr<CDatagram>>& Graphs() override { return graphs_; }
    int IndexOf(const CDatagram* graph) const override;
    void StoreLayoutMode(int mode) override { layoutMode_ = mode; }
    void LayoutGraphsTo(int width);

    ManagerWindow* window_ = nullptr;
    int nextGraphId_ = 0;
    platform::LogFont currentFont_;
    platform::LogFont descriptionFont_;
    std::vector<std::unique_ptr<CDatagram>> graphs_;
    int scale_ = 1000;
    int firstVisible_ = 0;
    int vertOffset_ = 0;
    int pointCount_ = 0;
    int dataWidth_ = 0;
    int dataLeft_ = 0;
    std::string letters_;
    int bandHeight_ = 0;
    int layoutMode_ = 1;
    int autoFit_ = 0;
    bool splitterEnabled_ = true;
    ViewSettings settings_;
    std::unique_ptr<CPrintLayout> printLayout_;
    SelectionRange selection_{*this};
    HorizontalScroll horzScroll_{*this};
    GraphMouse mouse_{*this};
    DragFeedback feedback_{*this};
    LayoutEditor layout_{*this, *this};
    GraphPicture picture_{*this};
    VerticalScroll vertScroll_{*this};
};

}  // namespace graphs
