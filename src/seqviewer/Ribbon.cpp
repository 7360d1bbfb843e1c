#include "seqviewer/Ribbon.h"

#include <algorithm>
#include <array>

#include "seqviewer/LaneWriter.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/SequenceLane.h"
#include "seqviewer/TranslationLane.h"
#include "seqviewer/model/CodonTranslation.h"
#include "seqviewer/model/RibbonText.h"

namespace SequenceViewer {

namespace {

// Height of the separator lane.
constexpr int kBorderHeight = 3;
// Grey of its dotted line.
constexpr COLORREF kBorderColour = 0x2808080;

}  // namespace

void CLane::DrawLane(CDrawParams& params) {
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
    ClearLanes();
    start_ = start;
    length_ = length;
    width_ = 0;
    auto main = std::make_unique<CAALane>();
    mainLane_ = main.get();
    AddLane(std::move(main));
    mainLane_->Layout(dc);
    // Features and sites are collected for the lanes that show them.
    features_ = CSignalList();
    sites_ = CSignalList();
    if (!viewer_.GetFeatures(start, start + length, features_)) {
        features_ = CSignalList();
    }
    if (!viewer_.GetSites(start, start + length, sites_)) {
        sites_ = CSignalList();
    }
    CollectTranslationRanges(start, start + length);
    translationSignals_ = CSignalList();
    if (viewer_.GetTranslationSignals(start, start + length, translationSignals_) &&
        (!translationRanges_.empty() || !translationSignals_.empty())) {
        PlaceTranslations(dc);
    }
    auto border = std::make_unique<CBorderLane>();
    border->Layout(dc);
    AddLane(std::move(border));
    height_ = SumLaneHeights();
    mainLaneTop_ = 0;
    for (const auto& lane : lanes_) {
        if (lane.get() == mainLane_) {
            break;
        }
        mainLaneTop_ += lane->height;
    }
    return true;
}

void CRibbon::CollectTranslationRanges(int from, int to) {
    translationRanges_ = CSignalList();
    for (const auto& item : viewer_.GetPropList().items()) {
        if (item->m_kind != CPropListItem::kindXlat || item->m_from > to || item->m_to < from) {
            continue;
        }
        auto range = std::make_unique<CSignal>();
        const int frame = item->GetValue();
        range->m_frame = frame;
        range->m_lower = IsReverseFrame(frame) ? 1 : 0;
        range->m_start = IsReverseFrame(frame) ? item->m_to : item->m_from;
        range->m_length = item->m_to - item->m_from + 1;
        translationRanges_.Add(std::move(range));
    }
}

void CRibbon::PlaceTranslations(platform::DeviceContext& dc) {
    std::array<CXLATLane*, 6> frameLanes{};
    std::vector<std::unique_ptr<CXLATLane>> made;
    const bool two = viewer_.IsTwoLinesMode();
    for (const auto& range : translationRanges_) {
        const bool reverse = range->m_lower != 0;
        if (reverse && !two) {
            continue;
        }
        const std::vector<int> codons =
            CodonStartsInRibbon({range->m_start, range->m_length, reverse}, start_, length_);
        if (codons.empty()) {
            continue;
        }
        CXLATLane*& slot = frameLanes[static_cast<std::size_t>(FrameIndex(range->m_frame))];
        if (slot == nullptr) {
            made.push_back(std::make_unique<CXLATLane>(range->m_frame));
            slot = made.back().get();
            slot->ribbon = this;
        }
        for (const int codon : codons) {
            slot->AddCodon(codon);
        }
    }
    std::array<bool, 6> used{};
    for (std::size_t i = 0; i < frameLanes.size(); ++i) {
        used[i] = frameLanes[i] != nullptr;
    }
    const auto take = [&](int frame) {
        CXLATLane* lane = frameLanes[static_cast<std::size_t>(FrameIndex(frame))];
        lane->Layout(dc);
        const auto owned =
            std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.get() == lane; });
        return std::move(*owned);
    };
    for (const int frame : TranslationLaneFrames(used, true)) {
        InsertLaneBefore(mainLane_, take(frame));
    }
    for (const int frame : TranslationLaneFrames(used, false)) {
        AddLane(take(frame));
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
    const int at = std::max(IndexOf(existing), 0);
    lanes_.insert(lanes_.begin() + at, std::move(lane));
}

void CRibbon::InsertLaneAfter(const CLane* existing, std::unique_ptr<CLane> lane) {
    lane->ribbon = this;
    const int found = IndexOf(existing);
    const auto at = found < 0 ? lanes_.end() : lanes_.begin() + found + 1;
    lanes_.insert(at, std::move(lane));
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
    mainLaneRect_ = CRect();
    DrawPass(params, true, true);
    DrawPass(params, true, false);
    DrawPass(params, false, false);
}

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
    return SequenceViewer::IntersectsSelection(start_, length_, from, to, viewer_.IsCircular());
}

int CRibbon::GetSymbolExtent(int position, int* width) const {
    if (mainLane_ == nullptr || mainLane_->SymbolCount() == 0) {
        if (width != nullptr) {
            *width = 0;
        }
        return 0;
    }
    const int index = std::clamp(position - start_, 0, mainLane_->SymbolCount() - 1);
    if (width != nullptr) {
        *width = mainLane_->SymbolWidth(index);
    }
    return mainLane_->SymbolX(index);
}

void CRibbon::ReportWidth(int width) {
    width_ = std::max(width_, width);
}

}  // namespace SequenceViewer
