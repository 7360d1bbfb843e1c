#pragma once

// The graph manager of a chromatogram: the four trace graphs of a fragment (A, C, G, T) stacked
// into one rectangle, over data positions that are the trace's samples with blank positions
// before and after them (so that a read can stand under the columns of an alignment). It keeps
// the pixels per position when positions are added, scrolls in steps, draws the markers of an
// alignment range and caret over the traces, asks the row it stands in for them, keeps an
// editable base row in step with the traces, and prints the traces in strips.
//
// Its members are defined in:
// - ChromoGraphDataManager.cpp: the geometry, the painting, the scrolling and the blank positions;
// - ChromoPrinting.cpp: the printing in strips.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "graphs/chrom/model/ChromBaseRowLink.h"
#include "graphs/chrom/model/ChromMath.h"
#include "graphs/model/DataManager.h"
#include "platform/Message.h"

class CKySeqFrag;
class CKyChromData;

namespace graphs {

class CChromoGraph;

// A vertical line drawn by inversion over the traces' client window.
struct MarkerLine {
    int x = 0;
    COLORREF color = 0;
    bool operator==(const MarkerLine&) const = default;
};

class CChromoGraphDataManager : public CDataManager {
public:
    // Option flags, copied from the pane that creates the manager.
    static constexpr int kKeepFrame = 1;
    static constexpr int kDescriptionAreas = 2;
    static constexpr int kVertScaleAreas = 4;

    CChromoGraphDataManager() = default;

    // --- Overrides of the graph manager ----------------------------------------------------
    bool PreparePrinting(platform::CAnisotropicDC* dc, platform::CPrintInfo* info) override;
    void PrintPage(platform::DeviceContext* dc, platform::CPrintInfo* info) override;
    void EndPrinting(platform::CPrintInfo* info) override;
    void DrawHeader(platform::CAnisotropicDC* dc, const platform::CPrintInfo* info,
                    const CRect& rect) override;
    // The client area less the caption line at the top; the band and the scroll bars only
    // when the frame is shown.
    CRect GetGraphArea() const override;
    // Lets the base row follow the traces.
    void OnScrolled() override;
    // Records the range only: the base row draws the selection.
    void SetSelection(int from, int to) override;
    // The graph manager's wheel; a zoom keeps the manager's zoom in step with the new scale.
    void OnWheel(int delta, bool zoomModifier) override;

    // The base numbers of the working sequence in a rectangle of the client window.
    void DrawBaseCalls(const CRect& rect, platform::CAnisotropicDC* dc);
    // The colour of base letter i of a kind (0 original calls, 1 working bases).
    virtual COLORREF GetBaseColor(int kind, int index) const;

    // --- The fragment, the row and the traces ----------------------------------------------
    CKySeqFrag* GetMolecule() const { return fragment_; }
    void SetMolecule(CKySeqFrag* fragment) { fragment_ = fragment; }
    // The fragment's chromatogram when it has one.
    const CKyChromData* GetChromData() const;
    // The ruler of sample positions under the traces; none for a fragment without them.
    void DrawRuler(const CRect& rect, platform::CAnisotropicDC* dc) override;
    ChromBaseRowLink* GetBaseRow() const { return baseRow_; }
    void SetBaseRow(ChromBaseRowLink* row) { baseRow_ = row; }
    CChromoGraph* GetBaseDatagram() const { return baseGraph_; }
    // The caption of the traces of a fragment: "Fragment\n" and its name.
    static std::string CaptionOf(const CKySeqFrag& fragment);
    // Adds the four trace graphs of the fragment with its caption (CaptionOf),
    // each recalculated, coloured and drawn as a curve, C, G and T chained to A; false when the
    // manager has no window or no fragment.
    bool AddTraces();
    // Sets a new manager up for the traces of a pane: no trackers, the frame only when the
    // option flags keep it, a layout the mouse cannot change, the fragment's four traces, no
    // range selection by the mouse, the plain band, the description and vertical scale areas
    // as the flags say, and the pane's scroll step. False when the traces cannot be added.
    bool SetUpTraces(CKySeqFrag* fragment, int optionFlags);

    // --- Notifications ---------------------------------------------------------------------
    platform::MessageSink* GetNotifyWindow() const { return notify_; }
    void SetNotifyWindow(platform::MessageSink* sink) { notify_ = sink; }
    platform::MessageSink* GetSecondNotifyWindow() const { return secondNotify_; }
    void SetSecondNotifyWindow(platform::MessageSink* sink) { secondNotify_ = sink; }
    // Sends a pane notice to the notify window, then to the second one.
    void NotifyBoth(int code, std::any value) const;
    // The window the manager stands in, which answers the alignment queries.
    void SetParentWindow(platform::MessageSink* sink) { parent_ = sink; }

    // --- Flags -----------------------------------------------------------------------------
    void SetPrinting(bool printing) { printing_ = printing; }
    bool IsPrinting() const { return printing_; }
    // While the traces print in strips: the positions one strip shows; -1 otherwise.
    int GetStripPositions() const;
    bool IsScrolling() const { return scrolling_; }
    void SetShowTraces(bool show) { showTraces_ = show; }
    bool IsShowTraces() const { return showTraces_; }
    void SetLettersAtTop(bool atTop) { lettersAtTop_ = atTop; }
    bool IsLettersAtTop() const { return lettersAtTop_; }
    void SetOptionFlags(int flags) { optionFlags_ = flags; }
    int GetOptionFlags() const { return optionFlags_; }
    void SetZoom(double zoom) { zoom_ = zoom; }
    double GetZoom() const { return zoom_; }

    // --- Measures --------------------------------------------------------------------------
    // The caption line: the height of font 0's text in the context, + 4.
    int GetTitleHeight(platform::CAnisotropicDC* dc) const;
    // The base-number line of a printed strip: the height of font 0's text, + 6.
    int GetLabelHeight() const;
    // The zoom at which the base letters fit the base spacing in the A graph's data area.
    double GetFitZoom() const;
    // The samples from the peak of the first selected base of the row to that of the last,
    // without a row or selection all positions.
    int GetSelectedSampleSpan() const;

    // --- Repainting and scrolling ----------------------------------------------------------
    // Repaints the client columns of samples first to last (the whole client area when either
    // is -1).
    void InvalidateRange(int firstSample, int lastSample);
    // Scrolls, tells the second notify window of the new position when asked, and has the
    // row's markers drawn again.
    void ScrollTo(ScrollCode code, int position, bool notify, bool redrawRange, bool redrawCaret);
    // Scrolls, when the position differs from the bar's, and draws both markers again.
    void ScrollToIfMoved(ScrollCode code, int position);
    // The horizontal scroll bar's position; 0 when it is not shown.
    int GetScrollPos() const;

    // --- Positions and blanks --------------------------------------------------------------
    // Changes the number of positions keeping the pixels per position; ignored for n <= 0.
    void SetPointCount(int n);
    void AddPoints(int delta);
    void ResizeForBlanks(int delta, bool leading);
    void SetLeadingBlanks(int n);
    void SetTrailingBlanks(int n);
    void SetBlanks(int leading, int trailing);
    void ShiftLeadingBlanks(int delta);
    void ShiftTrailingBlanks(int delta);
    void GrowLeadingBlanks(int delta);
    void GrowTrailingBlanks(int delta);
    int GetLeadingBlanks() const;
    int GetTrailingBlanks() const;
    // Gives the base graph the caption of the fragment as it is named now.
    void UpdateCaption();

    // --- The row the traces stand in, and the markers --------------------------------------
    // Asks the parent window for the alignment's first visible column and selected columns,
    // and for its caret; false when nobody answers.
    bool QueryAlignmentOffset(int* column, int* offset, int* count) const;
    bool QueryAlignmentCaret(int* column, int* caret) const;
    // The markers over the traces; with a null context (outside painting) the traces paint
    // again, with the markers of the alignment as it is then.
    void DrawAlignmentRange(platform::CAnisotropicDC* dc, int firstColumn, int from, int to);
    void DrawAlignmentCaret(platform::CAnisotropicDC* dc, int firstColumn, int caret);
    bool IsLastGraph(const CDatagram* graph) const;
    // The markers shown now: those of the last paint.
    const std::vector<MarkerLine>& ShownMarkers() const { return paintMarkers_; }

protected:
    void PaintClientOverlays(platform::CAnisotropicDC* dc) override;

private:
    friend class CChromoGraph;

    // Whether markers can stand over the traces: a window, a chromatogram in gap mode.
    bool CanDrawMarkers() const;
    // Adds marker lines to the paint's set (with a context), or asks for a paint.
    void PlaceMarkers(platform::CAnisotropicDC* dc, const std::vector<MarkerLine>& lines);
    // Sets a blank count of every graph of the chain.
    void SetChainBlanks(bool leading, int n);
    // Moves a blank count of the chain by delta while it is above 0.
    void MoveChainBlanks(bool leading, int delta);
    void PrintStrip(platform::CAnisotropicDC& print, platform::CPrintInfo& info, int strip,
                    int top);

    CKySeqFrag* fragment_ = nullptr;       // not owned
    ChromBaseRowLink* baseRow_ = nullptr;  // not owned
    bool printing_ = false;
    bool scrolling_ = false;
    int optionFlags_ = 0;
    CChromoGraph* baseGraph_ = nullptr;  // owned by the graph list
    platform::MessageSink* notify_ = nullptr;
    platform::MessageSink* secondNotify_ = nullptr;
    platform::MessageSink* parent_ = nullptr;
    bool lettersAtTop_ = false;
    bool showTraces_ = true;
    double zoom_ = 1.0;
    std::vector<MarkerLine> paintMarkers_;
};

}  // namespace graphs
