/*
 * Builds a ribbon's stack of lanes, then draws it or writes it as text. Build comes first: it lays
 * out the sequence lane, pulls the signals of the range from the viewer, packs them into lanes
 * around the sequence and works out the ribbon's height and the sequence lane's top. The order of
 * lanes_ is the order from top to bottom. mainLane_ is a plain pointer to a lane that lanes_ owns,
 * so code that rebuilds the list has to carry that lane over or clear the pointer.
 */
#include "seqviewer/Ribbon.h"

#include <algorithm>
#include <array>

#include "platform/draw/FontSpec.h"
#include "seqviewer/LaneWriter.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/SequenceLane.h"
#include "seqviewer/SignalLane.h"
#include "seqviewer/TranslationLane.h"
#include "seqviewer/model/CodonTranslation.h"
#include "seqviewer/model/RibbonText.h"

namespace SequenceViewer {

namespace {

// Height of the separator lane.
constexpr int kBorderHeight = 3;
// Grey of its dotted line.
constexpr COLORREF kBorderColour = 0x2808080;
// Width of the caret.
constexpr int kCaretWidth = 2;

}  // namespace

void CLane::DrawLane(CDrawParams& params) {
    // The rectangle is split on copies, so the caller's params stay whole for the next lane; the
    // body begins exactly where the number margin ends.
    CDrawParams margin = params;
    margin.rect.right = margin.rect.left + ribbon->Viewer().NumberMargin();
    DrawMargin(margin);
    CDrawParams body = params;
    body.rect.left = margin.rect.right;
    Draw(body);
}

void CLane::Draw(CDrawParams& params) {
    params.dc().TextOut(params.rect.left, params.rect.top, "CLane::Draw");
}

bool CBorderLane::Layout(platform::DeviceContext& /*dc*/) {
    height = kBorderHeight;
    return true;
}

// Overrides DrawLane rather than Draw, so the line also runs across the number margin. The
// previous pen is selected again because the context is shared with the other lanes.
void CBorderLane::DrawLane(CDrawParams& params) {
    platform::DeviceContext& dc = params.dc();
    const platform::LogPen previous =
        dc.SelectPen(platform::LogPen{platform::PS_DOT, 1, kBorderColour});
    const int y = Midpoint(params.rect.top, params.rect.bottom);
    dc.MoveTo(params.rect.left, y);
    dc.LineTo(params.rect.right, y);
    dc.SelectPen(previous);
}

CRibbon::~CRibbon() = default;

bool CRibbon::Build(int start, int length, platform::DeviceContext& dc) {
    // The old lanes go before the signal lists are replaced, since signal lanes were given
    // pointers to signals those lists own.
    ClearLanes();
    start_ = start;
    length_ = length;
    // ReportWidth can only widen the ribbon, so the width has to start from 0 on a rebuild.
    width_ = 0;
    auto main = std::make_unique<CAALane>();
    mainLane_ = main.get();
    // AddLane sets the lane's ribbon pointer and so comes before Layout. The sequence is laid out
    // before the signals because they are measured against this ribbon, whose GetSymbolX and
    // GetSymbolExtent answer 0 while the lane has no symbols.
    AddLane(std::move(main));
    mainLane_->Layout(dc);
    features_ = CSignalList();
    sites_ = CSignalList();
    // A query that fails may have added some signals already, so its list is replaced by an empty
    // one.
    if (!viewer_.GetFeatures(start, start + length, features_)) {
        features_ = CSignalList();
    }
    if (!viewer_.GetSites(start, start + length, sites_)) {
        sites_ = CSignalList();
    }
    CollectTranslationRanges(start, start + length);
    translationSignals_ = CSignalList();
    if (!viewer_.GetTranslationSignals(start, start + length, translationSignals_)) {
        translationSignals_ = CSignalList();
        // When the viewer refuses translation signals, the collected ranges are dropped too, and
        // the ribbon gets no translation lanes.
        translationRanges_ = CSignalList();
    }
    PlaceSignalLanes(dc);
    height_ = SumLaneHeights();
    // The heights above the sequence add up to its top: lanes of 20 and 15 put it at 35. CaretRect
    // relies on this value.
    mainLaneTop_ = 0;
    for (const auto& lane : lanes_) {
        if (lane.get() == mainLane_) {
            break;
        }
        mainLaneTop_ += lane->height;
    }
    return true;
}

void CRibbon::PlaceSignalLanes(platform::DeviceContext& dc) {
    // Only the sequence lane stays; the others are made again.
    std::unique_ptr<CLane> main;
    // The sequence lane is moved out before the list is cleared; otherwise it would be destroyed
    // and mainLane_ would dangle. This matters because WriteText runs this method a second time on
    // a built ribbon.
    for (auto& lane : lanes_) {
        if (lane.get() == mainLane_) {
            main = std::move(lane);
        }
    }
    lanes_.clear();
    lanes_.push_back(std::move(main));
    packed_.clear();
    SignalLanePacker packer(CLane::kindSequence);
    const auto place = [&](CSignalList& list, const std::string& fontSpec,
                           SignalLanePacker::Group& group, int kindAbove, int kindBelow) {
        if (list.empty()) {
            return;
        }
        // In cell layout the context's font is left alone. Otherwise the list's own font is
        // selected for measuring, with the default for a spec that does not parse, and the
        // previous one is put back afterwards.
        const platform::LogFont previous =
            cellLayout_ ? dc.GetCurrentFont()
                        : dc.SelectFont(platform::ParseFontSpec(fontSpec).value_or(
                              platform::DefaultSpecFont()));
        PlaceSignals(list, dc, packer, group, kindAbove, kindBelow);
        if (!cellLayout_) {
            dc.SelectFont(previous);
        }
    };
    SignalLanePacker::Group featureGroup;
    SignalLanePacker::Group siteGroup;
    place(features_, viewer_.FeatureFontSpec(), featureGroup, CLane::kindAbove, CLane::kindBelow);
    // Written as text, upper sites get lanes of their own; on screen they share feature lanes.
    place(sites_, viewer_.SiteFontSpec(), siteGroup,
          cellLayout_ ? CLane::kindSiteText : CLane::kindAbove,
          cellLayout_ ? CLane::kindBase : CLane::kindBelow);
    std::vector<std::unique_ptr<CLane>> ordered;
    for (const SignalLanePacker::Lane& packed : packer.Lanes()) {
        // The packer's list has an entry standing for the sequence, and the saved lane takes that
        // place in the new order. The other entries become signal lanes; their ribbon is set by
        // hand because they do not pass through AddLane.
        if (packed.id == packer.MainId()) {
            ordered.push_back(std::move(lanes_.front()));
            continue;
        }
        auto lane = std::make_unique<CFLane>(packed.kind);
        lane->ribbon = this;
        lane->Layout(dc);
        for (const int member : packed.members) {
            lane->Append(packed_[static_cast<std::size_t>(member)]);
        }
        ordered.push_back(std::move(lane));
    }
    lanes_ = std::move(ordered);
    // Runs after lanes_ holds the new order, because translations are placed relative to it:
    // direct ones right above the sequence, reverse ones at the end. The separator is added last
    // so that it stays at the bottom.
    if (!translationRanges_.empty() || !translationSignals_.empty()) {
        PlaceTranslations(dc);
    }
    auto border = std::make_unique<CBorderLane>();
    border->Layout(dc);
    AddLane(std::move(border));
}

void CRibbon::PlaceSignals(CSignalList& list, platform::DeviceContext& dc, SignalLanePacker& packer,
                           SignalLanePacker::Group& group, int kindAbove, int kindBelow) {
    std::vector<SignalLanePacker::Item> items;
    for (auto& signal : list) {
        // The id is the signal's index in packed_ and runs on from one list to the next: after 3
        // features the first site gets id 3. The lanes are later filled by looking signals up by
        // this id.
        const int id = static_cast<int>(packed_.size());
        packed_.push_back(signal.get());
        items.push_back(
            {id, LayOutSignal(*signal, *this, dc), signal->m_lower != 0, signal->m_fixed_side});
    }
    packer.Place(items, kindAbove, kindBelow, group);
    // The side each item has after packing is copied back, so signal and lane agree on it.
    for (const SignalLanePacker::Item& item : items) {
        packed_[static_cast<std::size_t>(item.id)]->m_lower = item.lower ? 1 : 0;
    }
}

void CRibbon::CollectTranslationRanges(int from, int to) {
    translationRanges_ = CSignalList();
    for (const auto& item : viewer_.GetPropList().items()) {
        // Both ends of the test are inclusive while to is one past the ribbon, so an item starting
        // right behind the ribbon is still collected. It adds no lane by itself: PlaceTranslations
        // makes one when CodonStartsInRibbon returns a codon.
        if (item->m_kind != CPropListItem::kindXlat || item->m_from > to || item->m_to < from) {
            continue;
        }
        auto range = std::make_unique<CSignal>();
        const int frame = item->GetValue();
        range->m_frame = frame;
        range->m_lower = IsReverseFrame(frame) ? 1 : 0;
        // A reverse range starts at its high end: an item from 10 to 18 is stored with start 18
        // and length 9, a direct one with start 10 and length 9.
        range->m_start = IsReverseFrame(frame) ? item->m_to : item->m_from;
        range->m_length = item->m_to - item->m_from + 1;
        translationRanges_.Add(std::move(range));
    }
}

void CRibbon::PlaceTranslations(platform::DeviceContext& dc) {
    std::array<std::unique_ptr<CXLATLane>, 6> frameLanes;
    const bool two = viewer_.IsTwoLinesMode();
    // Makes a frame's lane on first use, so frames without codons or signals here take up no
    // height. Reverse translations are skipped unless both strands are shown.
    const auto laneFor = [&](int frame) {
        auto& slot = frameLanes[static_cast<std::size_t>(FrameIndex(frame))];
        if (!slot) {
            slot = std::make_unique<CXLATLane>(frame);
            slot->ribbon = this;
            slot->Layout(dc);
        }
        return slot.get();
    };
    for (const auto& range : translationRanges_) {
        const bool reverse = range->m_lower != 0;
        if (reverse && !two) {
            continue;
        }
        for (const int codon :
             CodonStartsInRibbon({range->m_start, range->m_length, reverse}, start_, length_)) {
            laneFor(range->m_frame)->Add(codon, reverse, dc);
        }
    }
    for (const auto& signal : translationSignals_) {
        if (signal->m_lower != 0 && !two) {
            continue;
        }
        laneFor(signal->m_frame)
            ->AddRange(std::make_unique<CSignal>(signal->m_start, signal->m_length, signal->m_lower,
                                                 CXLATLane::kTranslationColour),
                       dc);
    }
    // Notes the filled slots before any lane is moved out. The frames returned below must be
    // filled ones, since InsertLaneBefore and AddLane dereference the lane they get.
    std::array<bool, 6> used{};
    for (std::size_t i = 0; i < frameLanes.size(); ++i) {
        used[i] = frameLanes[i] != nullptr;
    }
    // Each lane goes directly above the sequence and so below those inserted before it, which
    // keeps the returned frame order from top to bottom.
    for (const int frame : TranslationLaneFrames(used, true)) {
        InsertLaneBefore(mainLane_,
                         std::move(frameLanes[static_cast<std::size_t>(FrameIndex(frame))]));
    }
    for (const int frame : TranslationLaneFrames(used, false)) {
        AddLane(std::move(frameLanes[static_cast<std::size_t>(FrameIndex(frame))]));
    }
}

void CRibbon::AddLane(std::unique_ptr<CLane> lane) {
    lane->ribbon = this;
    lanes_.push_back(std::move(lane));
}

int CRibbon::IndexOf(const CLane* lane) const {
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        if (lanes_[i].get() == lane) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CRibbon::InsertLaneBefore(const CLane* existing, std::unique_ptr<CLane> lane) {
    lane->ribbon = this;
    // IndexOf gives -1 for a lane that is not in the list, and the clamp turns that into the top.
    const int at = std::max(IndexOf(existing), 0);
    lanes_.insert(lanes_.begin() + at, std::move(lane));
}

void CRibbon::ClearLanes() {
    lanes_.clear();
    mainLane_ = nullptr;
}

int CRibbon::SumLaneHeights() const {
    int sum = 0;
    for (const auto& lane : lanes_) {
        sum += lane->height;
    }
    return sum;
}

CLane* CRibbon::LaneAtY(int y) const {
    int bottom = 0;
    for (const auto& lane : lanes_) {
        bottom += lane->height;
        // A lane's bottom edge belongs to the next lane: with heights 20 and 15, y 19 is in the
        // first, y 20 in the second, and y 35 is below both.
        if (bottom > y) {
            return lane.get();
        }
    }
    return nullptr;
}

void CRibbon::Draw(CDrawParams& params) {
    if (lanes_.empty()) {
        return;
    }
    // Cleared first because the pass that sets it can stop before reaching the sequence when the
    // rectangle is too short.
    mainLaneRect_ = CRect{};
    DrawPass(params, true, true);
    DrawPass(params, true, false);
    DrawPass(params, false, false);
}

// Downward, lanes are stacked from the top edge as far as the sequence; with mainOnly the lanes
// above it are stepped over without drawing, just to find its place. Upward, lanes are stacked
// from the bottom edge until the sequence is met: in a rectangle ending at 100, a separator of 3
// takes 97 to 100 and a lane of 15 above it 82 to 97. Signed adapts heights to the direction of
// the context's y axis.
void CRibbon::DrawPass(CDrawParams& params, bool downward, bool mainOnly) {
    CDrawParams lane = params;
    if (downward) {
        int y = params.rect.top;
        for (const auto& each : lanes_) {
            lane.rect.top = y;
            lane.rect.bottom = y + params.Signed(each->height);
            const bool isMain = each.get() == mainLane_;
            if (!mainOnly && isMain) {
                return;  // the lanes above the sequence are done
            }
            if (!mainOnly || isMain) {
                each->DrawLane(lane);
            }
            if (isMain) {
                mainLaneRect_ = lane.rect;
                return;
            }
            y = lane.rect.bottom;
            if (!params.IsInside(y, params.rect)) {
                return;
            }
        }
        return;
    }
    int y = params.rect.bottom;
    for (auto it = lanes_.rbegin(); it != lanes_.rend(); ++it) {
        if (it->get() == mainLane_) {
            return;
        }
        lane.rect.bottom = y;
        lane.rect.top = y - params.Signed((*it)->height);
        (*it)->DrawLane(lane);
        y = lane.rect.top;
    }
}

bool CRibbon::WriteText(CLaneWriter& writer) {
    // Signal lanes are laid out again in character cells: widths are character counts.
    features_.ClearLayouts();
    sites_.ClearLayouts();
    cellLayout_ = true;
    PlaceSignalLanes(viewer_.MeasuringContext());
    const bool written = WriteLanes(writer);
    cellLayout_ = false;
    return written;
}

bool CRibbon::WriteLanes(CLaneWriter& writer) {
    for (const auto& lane : lanes_) {
        if (!lane->WriteText(writer)) {
            return false;
        }
    }
    return true;
}

int CRibbon::GetSymbolX(int offset, bool withWidth) const {
    if (mainLane_ == nullptr || mainLane_->SymbolCount() == 0) {
        return 0;
    }
    // An offset past the end means the last symbol: with 60 symbols, offset 75 is read as 59.
    // Adding the width then gives the right edge of the text.
    const int index = std::clamp(offset, 0, mainLane_->SymbolCount() - 1);
    return mainLane_->SymbolX(index) + (withWidth ? mainLane_->SymbolWidth(index) : 0);
}

int CRibbon::PositionFromX(int x) const {
    return mainLane_ == nullptr ? 0 : mainLane_->PositionFromX(x + viewer_.GetHorzShift());
}

bool CRibbon::IntersectsSelection() const {
    int from = -1;
    int to = -1;
    viewer_.GetSelection(from, to);
    // The qualified name reaches the free function, which this member of the same name would
    // otherwise hide.
    return SequenceViewer::IntersectsSelection(start_, length_, from, to, viewer_.IsCircular());
}

int CRibbon::GetSymbolExtent(int position, int* width) const {
    if (mainLane_ == nullptr || mainLane_->SymbolCount() == 0) {
        if (width != nullptr) {
            *width = 0;
        }
        return 0;
    }
    // Takes a position in the whole sequence, unlike GetSymbolX, so the ribbon's start is
    // subtracted before clamping. The width may be null when the caller does not need it.
    const int index = std::clamp(position - start_, 0, mainLane_->SymbolCount() - 1);
    if (width != nullptr) {
        *width = mainLane_->SymbolWidth(index);
    }
    return mainLane_->SymbolX(index);
}

void CRibbon::ReportWidth(int width) {
    width_ = std::max(width_, width);
}

CRect CRibbon::CaretRect(int offset) const {
    const int count = mainLane_ == nullptr ? 0 : mainLane_->SymbolCount();
    // Symbol x values count from the right of the number margin, so the margin is added and the
    // scroll shift taken off. With margin 50, shift 10 and a last symbol at 590 of width 10, the
    // caret behind the end stands at 40 + 590 + 10 = 640. A ribbon without symbols has it at the
    // margin.
    int x = viewer_.NumberMargin() - viewer_.GetHorzShift();
    if (count > 0) {
        const int index = std::clamp(offset, 0, count - 1);
        x += mainLane_->SymbolX(index) + (offset >= count ? mainLane_->SymbolWidth(index) : 0);
    }
    const int top = rect_.top + mainLaneTop_;
    return CRect{x, top, x + kCaretWidth, top + (mainLane_ == nullptr ? 0 : mainLane_->height)};
}

}  // namespace SequenceViewer
