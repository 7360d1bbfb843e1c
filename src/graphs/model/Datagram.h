#pragma once

// One graph of a graph manager: a row of values, one per data position of its manager, drawn
// in one of three types within its own rectangle, with up to four areas. Graphs may be chained
// so that several share one value range and one rectangle (a head and the graphs that depend
// on it). The graph lays out and draws its areas, shows tracker marks and a size bar while the
// manager lets the user move and resize graphs, and turns mouse input into resizing, moving,
// range selection or the areas' own handling; the manager's mouse reaches it as a MouseGraph.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphs/model/Areas.h"
#include "graphs/model/GraphMouse.h"
#include "graphs/model/GraphTypes.h"

namespace graphs {

class CDataManager;

class CDatagram : public MouseGraph {
public:
    explicit CDatagram(std::string title);
    ~CDatagram() override;
    CDatagram(const CDatagram&) = delete;
    CDatagram& operator=(const CDatagram&) = delete;

    virtual double GetValue(int index) const;
    virtual bool Init(const CRect& rect);
    virtual bool CreateAreas(const std::array<int, kAreaSlots>& flags);
    virtual void DeleteAreas();
    virtual bool Recalc();
    virtual void PrepareDC(platform::CAnisotropicDC* dc);
    virtual bool GetValueText(std::string& text, int x, int y);
    virtual bool SetEmpty();
    virtual void ClearEmpty() { empty_ = false; }
    virtual void Layout(platform::CAnisotropicDC* dc, const CRect& rect, bool yUp);
    virtual void Scroll(int delta);
    virtual void Paint(platform::CAnisotropicDC* dc);
    virtual void Draw(CGraphDrawContext* context);
    virtual void InvalidateAreas();
    virtual void OnSize(int cx, int cy);
    bool OnLButtonDown(CArea* area, unsigned flags, int x, int y) override;
    bool OnLButtonUp(CArea* area, unsigned flags, int x, int y) override;
    bool OnMouseMove(CArea* area, unsigned flags, int x, int y) override;
    bool OnToolTip(std::string& text, int x, int y) override;

    void ResetData();
    // Sets the values (one per position of the manager) and recomputes the range.
    void SetValues(std::vector<double> values);
    double* Values() { return values_.empty() ? nullptr : values_.data(); }
    // Whether Init or SetValues gave the graph values for its manager's positions.
    bool HasValues() const { return hasValues_; }
    void ComputeLimits();
    void SetLimits(double minimum, double maximum);
    double GetMax() const;
    double GetMin() const;

    // Geometry: the rectangle in client coordinates of the client window (y down).
    void SetRect(const CRect& rect);
    void SetRect(int x, int y, int cx, int cy);
    const CRect& GetRect() const final { return rect_; }
    bool PtInRect(int x, int y) const;
    CArea* AreaAt(int x, int y) const;
    bool HasArea(int i) const;
    CArea* GetArea(int i) const;

    // Chains: false, changing nothing, when this graph is itself depended on, or when g is
    // this graph, is already in a chain or heads one.
    bool AttachDepended(CDatagram* g);
    // Takes this graph out of the chain it depends on (the graphs after it stay chained).
    void LeaveChain();
    bool IsSuppressed() const { return dependedOn_ != nullptr; }
    CDatagram* GetDependedOn() const { return dependedOn_; }
    CDatagram* GetNextDepended() const { return nextDepended_; }

    void SetSelected(bool selected) final;
    bool IsSelected() const final { return selected_; }

    // Trackers and size bar, in graph-local coordinates.
    void ComputeTrackers();
    const std::array<CRect, 6>& Trackers() const { return trackers_; }
    bool ShouldShowTrackers(bool force) const;
    void DrawTrackers(const CGraphDrawContext& context);
    CRect GetSizeBarRect() const;
    int TrackerHit(int x, int y, bool noCursor);
    int SelectionEdgeHit(int x, int y) const;
    bool IsOnSizeBar(int x, int y, int* edge);
    int GetMouseMode() const { return mouseMode_; }
    void SetMouseMode(int mode) { mouseMode_ = mode; }

    int GetId() const { return id_; }
    void SetId(int id) { id_ = id; }
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    int GetType() const { return type_; }
    int SetType(int type);
    COLORREF GetColor() const { return color_; }
    void SetColor(COLORREF color);
    double GetThreshold() const { return threshold_; }
    void SetThreshold(double threshold) { threshold_ = threshold; }
    int GetLeadingBlanks() const { return leading_; }
    int GetTrailingBlanks() const { return trailing_; }
    void SetBlanks(int leading, int trailing);
    int GetPointCount() const;
    CDataManager* GetManager() const { return manager_; }
    void SetManager(CDataManager* manager) { manager_ = manager; }
    bool IsEmpty() const { return empty_; }
    int GetHorzFactor() const { return factor_; }
    void SetHorzFactor(int factor) { factor_ = factor; }

protected:
    // Whether the graph keeps a value of its own per position; a graph that reads its values
    // where they stand (GetValue) keeps none, and Init spares it a row the size of its manager.
    virtual bool KeepsValues() const { return true; }
    // The area of a slot that CreateAreas makes: a derived graph makes its own kinds.
    virtual std::unique_ptr<CArea> MakeArea(int slot) const;
    // Stacked and free layout mouse handling.
    bool StackedButtonDown(unsigned flags, int x, int y);
    bool StackedMouseMove(unsigned flags, int x, int y);
    bool StackedButtonUp(unsigned flags, int x, int y);
    bool FreeButtonDown(unsigned flags, int x, int y);
    bool FreeMouseMove(unsigned flags, int x, int y);
    bool FreeButtonUp(unsigned flags, int x, int y);
    bool ToAreaDown(unsigned flags, int x, int y);
    bool ToAreaUp(unsigned flags, int x, int y);
    bool ToAreaMove(unsigned flags, int x, int y);
    CDatagram* GraphUnderPoint(int x, int y) const;
    int ClampResizeY(int y) const;
    int ClampTrackY(int y, int mode) const;
    CRect EdgeFrame(int y) const;

private:
    int PositionAt(int x, int y) const final;

    double threshold_ = 0.5;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    int minIndex_ = -1;
    int maxIndex_ = -1;
    bool empty_ = false;
    int factor_ = 1;
    int id_ = 0;
    std::string title_;
    std::vector<double> values_;
    bool hasValues_ = false;
    int leading_ = 0;
    int trailing_ = 0;
    int type_ = kTypeBar;
    COLORREF color_ = 0;
    CDataManager* manager_ = nullptr;
    std::array<std::unique_ptr<CArea>, kAreaSlots> areas_;
    CRect rect_;
    bool selected_ = false;
    std::array<CRect, 6> trackers_{};
    int mouseMode_ = -1;
    CPoint press_;
    int moveStartY_ = 0;
    CDatagram* dependedOn_ = nullptr;
    CDatagram* nextDepended_ = nullptr;
};

// A graph-local rectangle (y upward) in client coordinates.
CRect GraphFrameInClient(const CDatagram& graph, const CRect& local);

}  // namespace graphs
