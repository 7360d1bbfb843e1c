#pragma once

// A ribbon of the sequence viewer: the run of positions start .. start + length - 1 drawn as a
// stack of lanes (feature and site lanes, translations of the direct strand, the sequence, site
// and feature lanes below it, translations of the reverse strand, a dotted separator). It builds
// its lanes once, draws them into its rectangle, places symbols under an x and writes its lanes as
// text or RTF. CLane is the base of the lanes and CBorderLane the separator.

#include <memory>
#include <vector>

#include "platform/draw/DeviceContext.h"
#include "records/seqviewer/Signal.h"
#include "seqviewer/DrawParams.h"
#include "seqviewer/model/SignalLayout.h"

namespace SequenceViewer {

class CAALane;
class CLaneWriter;
class CRibbon;
class CSeqManager;

class CLane {
public:
    // The lane's role in its ribbon.
    enum Kind {
        kindBase = 0,
        kindSequence = 1,
        kindAbove = 2,
        kindBelow = 3,
        kindSiteText = 6,
        kindTranslation = 7,
        kindSeparator = 8,
    };

    CLane() = default;
    CLane(const CLane&) = delete;
    CLane& operator=(const CLane&) = delete;
    virtual ~CLane() = default;

    // The right edge of the lane's content, number margin included.
    virtual int GetWidth() const { return 0; }
    // Builds the lane's content for its ribbon and sets its height.
    virtual bool Layout(platform::DeviceContext& /*dc*/) { return true; }
    // Draws the number margin, then the lane's body to its right.
    virtual void DrawLane(CDrawParams& params);
    virtual void DrawMargin(CDrawParams& /*params*/) {}
    virtual void Draw(CDrawParams& params);
    virtual bool WriteText(CLaneWriter& /*writer*/) { return true; }

    int height = 0;
    CRibbon* ribbon = nullptr;
    COLORREF captionColour = 0;
    int kind = kindBase;
};

// The dotted line under every ribbon.
class CBorderLane final : public CLane {
public:
    CBorderLane() { kind = kindSeparator; }
    bool Layout(platform::DeviceContext& dc) override;
    void DrawLane(CDrawParams& params) override;
};

class CRibbon {
public:
    explicit CRibbon(const CSeqManager& viewer) : viewer_(viewer) {}
    CRibbon(const CRibbon&) = delete;
    CRibbon& operator=(const CRibbon&) = delete;
    ~CRibbon();

    // Builds every lane of the range, measuring on the context.
    bool Build(int start, int length, platform::DeviceContext& dc);
    // Draws the lanes into params' rectangle: the sequence first, then the lanes above it
    // downward and those below it upward from the bottom edge.
    void Draw(CDrawParams& params);
    // Writes the lanes from the top; false when one fails. The signal lanes are laid out again
    // in character cells for it, so a written ribbon is not drawn again.
    bool WriteText(CLaneWriter& writer);
    // Whether the signal lanes are being laid out in character cells (while writing text).
    bool CellLayout() const { return cellLayout_; }

    void AddLane(std::unique_ptr<CLane> lane);
    // Inserts the lane directly above `existing`; at the top when it is not one of the ribbon's
    // lanes.
    void InsertLaneBefore(const CLane* existing, std::unique_ptr<CLane> lane);
    void ClearLanes();

    int SumLaneHeights() const;
    // The lane under y (from the ribbon's top); null when none.
    CLane* LaneAtY(int y) const;
    // The x of the symbol at the offset (clamped into the ribbon), plus its width when asked.
    int GetSymbolX(int offset, bool withWidth) const;
    // The symbol nearest to x (in the view, the horizontal shift not yet added); see
    // PositionFromX of the model.
    int PositionFromX(int x) const;
    // Whether the viewer's selection meets this ribbon.
    bool IntersectsSelection() const;
    // The x of the symbol at the position and its width.
    int GetSymbolExtent(int position, int* width) const;

    // Widens the ribbon to a lane's extent.
    void ReportWidth(int width);
    // Where the caret stands in this ribbon, in the view: the left edge of the symbol at the
    // offset (behind the last one for the end), and the sequence lane's top and height.
    CRect CaretRect(int offset) const;

    const CSeqManager& Viewer() const { return viewer_; }
    int Start() const { return start_; }
    int Length() const { return length_; }
    int Height() const { return height_; }
    int Width() const { return width_; }
    int MainLaneTop() const { return mainLaneTop_; }
    const CAALane* MainLane() const { return mainLane_; }
    const std::vector<std::unique_ptr<CLane>>& Lanes() const { return lanes_; }
    const CRect& Rect() const { return rect_; }
    void SetRect(const CRect& rect) { rect_ = rect; }
    const CRect& MainLaneRect() const { return mainLaneRect_; }
    bool HasFeaturesOrSites() const { return !features_.empty() || !sites_.empty(); }

private:
    // Collects a translation range for every translation of the viewer's attributes that meets
    // from..to.
    void CollectTranslationRanges(int from, int to);
    // Builds the lanes of features, sites and translations around the sequence lane, then the
    // separator; the signals are measured in the ribbon's fonts on dc (in cells while writing).
    void PlaceSignalLanes(platform::DeviceContext& dc);
    // Packs one list of signals into lanes of the kinds.
    void PlaceSignals(CSignalList& list, platform::DeviceContext& dc, SignalLanePacker& packer,
                      SignalLanePacker::Group& group, int kindAbove, int kindBelow);
    // Builds the translation lanes of the frames that have codons or ranges in this ribbon.
    void PlaceTranslations(platform::DeviceContext& dc);
    int IndexOf(const CLane* lane) const;
    bool WriteLanes(CLaneWriter& writer);
    void DrawPass(CDrawParams& params, bool downward, bool mainOnly);

    const CSeqManager& viewer_;
    std::vector<std::unique_ptr<CLane>> lanes_;
    CAALane* mainLane_ = nullptr;
    CRect mainLaneRect_;
    int start_ = 0;
    int length_ = 0;
    int height_ = 0;
    int width_ = 0;
    CRect rect_;
    int mainLaneTop_ = 0;
    CSignalList features_;
    CSignalList sites_;
    CSignalList translationRanges_;
    CSignalList translationSignals_;
    std::vector<CSignal*> packed_;  // by packer id
    bool cellLayout_ = false;
};

}  // namespace SequenceViewer
