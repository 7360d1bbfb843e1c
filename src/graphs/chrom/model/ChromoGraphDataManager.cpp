/*
 * Runs the on-screen side of a chromatogram's traces: it builds four graphs chained to the A
 * graph, measures the room they get, and keeps scale, scrolling and blank positions in step. The
 * fragment has to be set before the traces are added, because both the captions and the samples
 * are read through it. Blank counts live in the graphs and are read back from the A graph, while
 * the total of positions lives in the manager, so the blank methods adjust the two together.
 * Alignment markers are asked of the parent window, turned into x positions by the base row's
 * letter width, collected during a paint and drawn last over the client window.
 */
#include "graphs/chrom/model/ChromoGraphDataManager.h"

#include <algorithm>

#include "graphs/chrom/model/ChromoGraph.h"
#include "records/contigwin/DocumentNotices.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace graphs {

using platform::CAnisotropicDC;

namespace {

constexpr int kTitleExtra = 4;
constexpr int kLabelExtra = 6;
// Both marker colours are combined with the pixels beneath by XOR, so the line seen on screen is
// seldom this colour itself.
constexpr COLORREF kRangeMarkerColor = RGB(50, 50, 50);
constexpr COLORREF kCaretMarkerColor = kButtonFaceColor;

platform::Message PaneNotice(int code, std::any value) {
    return {static_cast<platform::MessageId>(notices::kPaneNotify), code, std::move(value)};
}

// Measures in the given font and puts the context's own font back before returning. Where the
// context yields no metrics, the extent of an "M" stands in for the height.
int TextHeightOf(CAnisotropicDC& dc, const platform::LogFont& font) {
    const platform::LogFont old = dc.SelectObject(font);
    platform::TextMetric metrics;
    const int height = dc.GetTextMetrics(metrics) ? metrics.tmHeight : dc.GetTextExtent("M").cy;
    dc.SelectObject(old);
    return height;
}

}  // namespace

const CKyChromData* CChromoGraphDataManager::GetChromData() const {
    if (fragment_ == nullptr || !fragment_->HasChromatogram()) {
        return nullptr;
    }
    return fragment_->GetChromData();
}

void CChromoGraphDataManager::DrawRuler(const CRect& rect, platform::CAnisotropicDC* dc) {
    if (GetChromData() != nullptr) {
        CDataManager::DrawRuler(rect, dc);
    }
}

std::string CChromoGraphDataManager::CaptionOf(const CKySeqFrag& fragment) {
    return "Fragment\n" + fragment.m_name;
}

// The A graph becomes the base graph only after all four were added, so a failure on the way
// leaves the base graph pointer as it was.
bool CChromoGraphDataManager::AddTraces() {
    if (Window() == nullptr || fragment_ == nullptr) {
        return false;
    }
    const std::string caption = CaptionOf(*fragment_);
    std::array<CChromoGraph*, CChromoGraph::kTraceCount> traces{};
    for (int t = 0; t < CChromoGraph::kTraceCount; ++t) {
        auto graph = std::make_unique<CChromoGraph>(caption, t);
        // The manager takes ownership of the graph in AddGraph; this plain pointer stays behind
        // for the setup and the chain.
        CChromoGraph* g = graph.get();
        if (!AddGraph(std::move(graph))) {
            return false;
        }
        // Recalculated only once it is added, since a graph finds its chromatogram through the
        // manager it belongs to.
        g->Recalc();
        g->SetColor(chrom::TraceColor(CChromoGraph::kTraceLetters[t]));
        g->SetType(kTypeLinear);
        traces[static_cast<std::size_t>(t)] = g;
    }
    baseGraph_ = traces[0];
    // Starts at 1 because the A graph is the head; the blank methods later walk this chain from it
    // to reach C, G and T.
    for (std::size_t t = 1; t < traces.size(); ++t) {
        baseGraph_->AttachDepended(traces[t]);
    }
    return true;
}

// Each sink gets its own copy of the value, the first one before the second; a sink set in both
// places is told twice.
void CChromoGraphDataManager::NotifyBoth(int code, std::any value) const {
    for (platform::MessageSink* sink : {notify_, secondNotify_}) {
        if (sink != nullptr) {
            sink->Send(PaneNotice(code, value));
        }
    }
}

bool CChromoGraphDataManager::SetUpTraces(CKySeqFrag* fragment, int optionFlags) {
    Settings().SetShowTrackers(false);
    if ((optionFlags & kKeepFrame) == 0) {
        Settings().SetShowBand(false);
    }
    Settings().SetLayoutEditable(false);
    // Must come before AddTraces, which fails without a fragment.
    SetMolecule(fragment);
    if (!AddTraces()) {
        return false;
    }
    Selection().EnableSelection(false);
    SetBandStyle(false);
    // The area options go to the graphs that exist at this moment, so both calls have to follow
    // AddTraces.
    if ((optionFlags & kDescriptionAreas) == 0) {
        Layout().ApplyOptionsToAllGraphs(-1, 0);
    }
    if ((optionFlags & kVertScaleAreas) == 0) {
        Layout().ApplyOptionsToAllGraphs(0, -1);
    }
    HorzScroll().SetScrollStep(chrom::kPaneScrollStep);
    SetOptionFlags(optionFlags);
    return true;
}

// --- Geometry and painting --------------------------------------------------------------------

int CChromoGraphDataManager::GetTitleHeight(CAnisotropicDC* dc) const {
    return TextHeightOf(*dc, GetFont()) + kTitleExtra;
}

int CChromoGraphDataManager::GetLabelHeight() const {
    if (Window() == nullptr) {
        return kLabelExtra;
    }
    return TextHeightOf(Window()->MeasuringDc(), GetFont()) + kLabelExtra;
}

CRect CChromoGraphDataManager::GetGraphArea() const {
    if (Window() == nullptr) {
        return {};
    }
    const CSize client = Window()->ClientSize();
    CRect r{0, 0, client.cx, client.cy};
    // In a window lower than the caption line the top stops at the bottom edge, so the height here
    // is 0 and not negative.
    r.top = std::min(GetTitleHeight(&Window()->MeasuringDc()), r.bottom);
    // For a client of 400 by 300 with a title of 20, a band of 30 and a horizontal bar of 17, the
    // area runs from 20 down to 253; with the frame hidden it runs to 300.
    if (Settings().IsFrameShown()) {
        r.bottom -= GetBandHeight();
        if (HorzScroll().HasHorzScrollBar()) {
            r.bottom -= Window()->HorzBarHeight();
        }
        if (VertScroll().HasVertScrollBar()) {
            r.right -= Window()->VertBarWidth();
        }
    }
    return r;
}

void CChromoGraphDataManager::OnScrolled() {
    if (baseRow_ != nullptr) {
        baseRow_->Draw();
    }
}

void CChromoGraphDataManager::SetSelection(int from, int to) {
    Selection().RecordSelection(from, to);
}

// Compares the scale before and after the inherited handling, so a wheel turn that merely scrolls
// leaves the zoom alone. The zoom has to follow a new scale because SetPointCount feeds it into
// the next scale calculation.
void CChromoGraphDataManager::OnWheel(int delta, bool zoomModifier) {
    const int scale = GetScale();
    CDataManager::OnWheel(delta, zoomModifier);
    if (GetScale() == scale) {
        return;
    }
    // The new scale repainted the traces and with them the row.
    zoom_ = chrom::ZoomOfScale(GetScale(), GetPointCount());
}

COLORREF CChromoGraphDataManager::GetBaseColor(int kind, int index) const {
    if (fragment_ == nullptr) {
        return 0;
    }
    return chrom::BaseLetterColor(kind, index, fragment_->m_sequence, fragment_->m_original,
                                  fragment_->GetBaseMap());
}

void CChromoGraphDataManager::DrawBaseCalls(const CRect& rect, CAnisotropicDC* dc) {
    if (baseGraph_ == nullptr) {
        return;
    }
    CGraphDrawContext context;
    context.pDC = dc;
    context.pGraph = baseGraph_;
    context.pManager = this;
    context.rect = rect;
    // First position and scale are those of the window now, so that the numbers stand under the
    // same peaks as the traces.
    context.nFirstPos = GetFirstVisible();
    context.nScale = GetScale();
    context.nHeight = rect.Height();
    context.bYUp = false;
    context.bDrawAll = true;
    baseGraph_->DrawBaseNumbers(context);
}

// Needs the window for measuring, the A graph for the width and the chromatogram for the base
// spacing; if one is absent the smallest fit zoom is the answer.
double CChromoGraphDataManager::GetFitZoom() const {
    const CKyChromData* chrom = GetChromData();
    if (Window() == nullptr || baseGraph_ == nullptr || chrom == nullptr) {
        return chrom::kSmallestFitZoom;
    }
    CAnisotropicDC& dc = Window()->MeasuringDc();
    const platform::LogFont old = dc.SelectObject(GetFont());
    const int letter = dc.GetTextExtent("M").cx;
    dc.SelectObject(old);
    const double width = std::abs(baseGraph_->GetAreaRect(kDataArea).Width());
    return chrom::FitZoom(width, letter, chrom->GetSpacing());
}

int CChromoGraphDataManager::GetSelectedSampleSpan() const {
    const CKyChromData* chrom = GetChromData();
    if (baseRow_ == nullptr || chrom == nullptr) {
        return GetPointCount();
    }
    // Both ends start at -1, so a row that reports no selection falls into the range check below
    // and all positions are returned.
    int from = -1;
    int to = -1;
    baseRow_->GetSelection(&from, &to);
    const auto& peaks = chrom->GetPeaks();
    // The selection may run backwards, so its ends are put in order first. With peaks at samples
    // 100 and 160 the span is 61, both peaks counted.
    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    if (lo < 0 || hi >= static_cast<int>(peaks.size())) {
        return GetPointCount();
    }
    return peaks[static_cast<std::size_t>(hi)] - peaks[static_cast<std::size_t>(lo)] + 1;
}

void CChromoGraphDataManager::InvalidateRange(int firstSample, int lastSample) {
    if (Window() == nullptr) {
        return;
    }
    if (firstSample == -1 || lastSample == -1) {
        Window()->InvalidateClient(nullptr);
        return;
    }
    // Turns a sample into a position on screen: with 10 leading blanks and 20 as the first visible
    // position, sample 50 stands at 50 + 10 - 20 = 40.
    const int shift = GetLeadingBlanks() - GetFirstVisible();
    const int x1 = PosToPixel(firstSample + shift);
    const int x2 = PosToPixel(lastSample + shift);
    // The x values are ordered by min and max, and the right edge is moved one pixel on because a
    // rectangle excludes its right column.
    const CRect columns{std::min(x1, x2), 0, std::max(x1, x2) + 1, GetGraphArea().Height()};
    Window()->InvalidateClient(&columns);
}

// --- Scrolling --------------------------------------------------------------------------------

void CChromoGraphDataManager::ScrollTo(ScrollCode code, int position, bool notify, bool redrawRange,
                                       bool redrawCaret) {
    if (Window() == nullptr || !HorzScroll().HasHorzScrollBar()) {
        return;
    }
    // Raised for the whole scroll, notices and row drawing included, so that code called from here
    // can ask IsScrolling.
    scrolling_ = true;
    HorzScroll().DoScroll(code, position);
    // Sent after the bar has moved, so the position passed on is the new one, which may differ
    // from the one asked for.
    if (notify && secondNotify_ != nullptr) {
        secondNotify_->Send(PaneNotice(notices::kTraceScrolled, GetScrollPos()));
    }
    // The traces' own markers come back with the repaint the scroll asked for, once; the row
    // draws its markers itself.
    int column = 0;
    int offset = 0;
    int count = 0;
    if (redrawRange && baseRow_ != nullptr && QueryAlignmentOffset(&column, &offset, &count)) {
        // The last two arguments are the selection's start and end columns, as
        // QueryAlignmentOffset fills them in. The null context stands for drawing outside a paint.
        baseRow_->DrawRangeOnTraces(nullptr, column, offset, count);
    }
    int caret = 0;
    if (redrawCaret && baseRow_ != nullptr && QueryAlignmentCaret(&column, &caret)) {
        baseRow_->DrawCaretOnTraces(nullptr, column, caret);
    }
    scrolling_ = false;
}

// Passes no notice on to the second notify window, and an unchanged position costs neither a
// scroll nor a repaint.
void CChromoGraphDataManager::ScrollToIfMoved(ScrollCode code, int position) {
    if (position != GetScrollPos()) {
        ScrollTo(code, position, false, true, true);
    }
}

int CChromoGraphDataManager::GetScrollPos() const {
    return HorzScroll().HasHorzScrollBar() ? HorzScroll().HorzBar().pos : 0;
}

// --- Positions and blanks ---------------------------------------------------------------------

void CChromoGraphDataManager::SetPointCount(int n) {
    if (n <= 0) {
        return;
    }
    // Worked out before the count changes, since it needs the old count beside the new one to keep
    // the pixels per position.
    const int scale = chrom::ScaleForPointCount(GetScale(), GetPointCount(), n, zoom_);
    SetPointCountOnly(n);
    SetScale(scale, false);
}

void CChromoGraphDataManager::AddPoints(int delta) {
    if (delta != 0) {
        SetPointCount(GetPointCount() + delta);
    }
}

// With no blanks on that side the number of positions changes by delta. With blanks there, the
// count stays and only a repaint is asked for, as the blanks themselves take up the change.
void CChromoGraphDataManager::ResizeForBlanks(int delta, bool leading) {
    if (delta == 0) {
        return;
    }
    const int blanks = leading ? GetLeadingBlanks() : GetTrailingBlanks();
    if (blanks == 0) {
        AddPoints(delta);
    } else if (Window() != nullptr) {
        Window()->InvalidateClient(nullptr);
    }
}

void CChromoGraphDataManager::SetChainBlanks(bool leading, int n) {
    for (CDatagram* g = baseGraph_; g != nullptr; g = g->GetNextDepended()) {
        // SetBlanks takes both counts at once, so the side that is not meant is handed back with
        // its present value.
        g->SetBlanks(leading ? n : g->GetLeadingBlanks(), leading ? g->GetTrailingBlanks() : n);
    }
}

void CChromoGraphDataManager::MoveChainBlanks(bool leading, int delta) {
    for (CDatagram* g = baseGraph_; g != nullptr; g = g->GetNextDepended()) {
        const int blanks = leading ? g->GetLeadingBlanks() : g->GetTrailingBlanks();
        // A side without blanks stays without them: a count of 0 is never raised here, only by
        // SetChainBlanks.
        if (blanks <= 0) {
            break;
        }
        // Stops at 0: 3 blanks moved by -5 leave 0, not -2.
        const int moved = std::max(blanks + delta, 0);
        g->SetBlanks(leading ? moved : g->GetLeadingBlanks(),
                     leading ? g->GetTrailingBlanks() : moved);
    }
}

void CChromoGraphDataManager::SetLeadingBlanks(int n) {
    SetChainBlanks(true, n);
    SetPointCount(n + GetPointCount());
}

void CChromoGraphDataManager::SetTrailingBlanks(int n) {
    SetChainBlanks(false, n);
    SetPointCount(n + GetPointCount());
}

// Counts the positions afresh from the samples, so repeating the call gives the same total: 1000
// samples with 10 and 5 blanks make 1015 positions. Without a chromatogram the samples count as 0.
void CChromoGraphDataManager::SetBlanks(int leading, int trailing) {
    const CKyChromData* chrom = GetChromData();
    const int samples = chrom != nullptr ? chrom->GetPointCount() : 0;
    SetPointCount(leading + samples + trailing);
    SetChainBlanks(true, leading);
    SetChainBlanks(false, trailing);
}

void CChromoGraphDataManager::ShiftLeadingBlanks(int delta) {
    if (delta != 0) {
        // Must run before the blanks move, because it decides by the present blank count. With 5
        // blanks and a delta of -2, the total stays and the blanks become 3; with 0 blanks and a
        // delta of 2, the total shrinks by 2 and no blanks appear.
        ResizeForBlanks(-delta, true);
        MoveChainBlanks(true, delta);
    }
}

void CChromoGraphDataManager::ShiftTrailingBlanks(int delta) {
    if (delta != 0) {
        ResizeForBlanks(-delta, false);
        MoveChainBlanks(false, delta);
    }
}

// Unlike ShiftLeadingBlanks, changes the total in either case: 5 blanks grown by 2 become 7 and
// the total rises by 2. With 0 blanks the total alone rises.
void CChromoGraphDataManager::GrowLeadingBlanks(int delta) {
    if (delta != 0) {
        AddPoints(delta);
        MoveChainBlanks(true, delta);
    }
}

void CChromoGraphDataManager::GrowTrailingBlanks(int delta) {
    if (delta != 0) {
        AddPoints(delta);
        MoveChainBlanks(false, delta);
    }
}

int CChromoGraphDataManager::GetLeadingBlanks() const {
    // The A graph speaks for the whole chain, as the chain methods give all four graphs their
    // blanks together.
    return baseGraph_ != nullptr ? baseGraph_->GetLeadingBlanks() : 0;
}

int CChromoGraphDataManager::GetTrailingBlanks() const {
    return baseGraph_ != nullptr ? baseGraph_->GetTrailingBlanks() : 0;
}

void CChromoGraphDataManager::UpdateCaption() {
    if (baseGraph_ == nullptr || fragment_ == nullptr) {
        return;
    }
    // The caption the traces were made with, under the fragment's new name.
    baseGraph_->SetTitle(CaptionOf(*fragment_));
    if (Window() != nullptr && baseGraph_->HasArea(kDescribeArea)) {
        const CRect local = baseGraph_->GetAreaRect(kDescribeArea);
        // The area's rectangle is relative to the graph, whereas the window repaints in client
        // coordinates.
        const CRect client = GraphFrameInClient(*baseGraph_, local);
        Window()->InvalidateClient(&client);
    }
}

// --- Alignment queries and markers ------------------------------------------------------------

bool CChromoGraphDataManager::QueryAlignmentOffset(int* column, int* offset, int* count) const {
    if (parent_ == nullptr) {
        return false;
    }
    // The notice carries a pointer to this local, so whoever answers must fill it in before Send
    // returns and must not keep the pointer. Unanswered, the caller's variables stay untouched.
    notices::AlignmentOffsetQuery query;
    parent_->Send(PaneNotice(notices::kAlignmentOffset, &query));
    if (!query.answered) {
        return false;
    }
    *column = query.firstVisibleColumn;
    *offset = query.selectionStart;
    *count = query.selectionEnd;
    return true;
}

bool CChromoGraphDataManager::QueryAlignmentCaret(int* column, int* caret) const {
    if (parent_ == nullptr) {
        return false;
    }
    notices::AlignmentCaretQuery query;
    parent_->Send(PaneNotice(notices::kAlignmentCaret, &query));
    if (!query.answered) {
        return false;
    }
    *column = query.firstVisibleColumn;
    *caret = query.caretColumn;
    return true;
}

// Guards the marker methods: those that pass it may use the base row's letter width and the window
// without checking again.
bool CChromoGraphDataManager::CanDrawMarkers() const {
    const CKyChromData* chrom = GetChromData();
    return Window() != nullptr && baseRow_ != nullptr && chrom != nullptr && chrom->IsGapMode();
}

void CChromoGraphDataManager::PlaceMarkers(CAnisotropicDC* dc,
                                           const std::vector<MarkerLine>& lines) {
    if (dc != nullptr) {
        // Appended, not replaced, so the range and the caret of one paint stand side by side until
        // the overlays are drawn.
        paintMarkers_.insert(paintMarkers_.end(), lines.begin(), lines.end());
        return;
    }
    // Outside painting the traces paint again: each paint draws the marks of the alignment's
    // selection and caret as they are then, where their columns stand then, and none that went.
    Window()->InvalidateClient(nullptr);
}

void CChromoGraphDataManager::DrawAlignmentRange(CAnisotropicDC* dc, int firstColumn, int from,
                                                 int to) {
    if (!CanDrawMarkers() || from < 0 || to < 0) {
        return;
    }
    const auto xs = chrom::RangeMarkerXs(firstColumn, from, to, baseRow_->GetBaseWidth());
    // An empty range (where a click put the insertion point) is one mark: a second one over it
    // would take it away again.
    if (from == to) {
        PlaceMarkers(dc, {{xs[0], kRangeMarkerColor}});
        return;
    }
    PlaceMarkers(dc, {{xs[0], kRangeMarkerColor}, {xs[1], kRangeMarkerColor}});
}

void CChromoGraphDataManager::DrawAlignmentCaret(CAnisotropicDC* dc, int firstColumn, int caret) {
    if (!CanDrawMarkers() || caret < 0) {
        return;
    }
    // Counted from the first visible column: with 8 pixels a base, caret 12 and first column 10
    // give x = 16. A caret to the left of the view gives a negative x.
    const int x = (caret - firstColumn) * baseRow_->GetBaseWidth();
    PlaceMarkers(dc, {{x, kCaretMarkerColor}});
}

bool CChromoGraphDataManager::IsLastGraph(const CDatagram* graph) const {
    // The count is checked first so that an empty list is not asked for graph -1.
    return GetGraphCount() > 0 && GetGraph(GetGraphCount() - 1) == graph;
}

void CChromoGraphDataManager::PaintClientOverlays(CAnisotropicDC* dc) {
    const std::vector<MarkerLine>& shown = ShownMarkers();
    if (shown.empty()) {
        return;
    }
    const int height = GetGraphArea().Height();
    // XOR drawing inverts what lies beneath, and a second line of the same colour at the same x
    // would undo the first.
    const int oldRop = dc->SetROP2(platform::R2_XORPEN);
    // This pen draws nothing; selecting it yields the context's own pen, which is put back after
    // the loop.
    const platform::LogPen oldPen = dc->SelectObject(platform::LogPen{platform::PS_SOLID, 1, 0});
    for (const MarkerLine& line : shown) {
        dc->SelectObject(platform::LogPen{platform::PS_SOLID, 1, line.color});
        dc->MoveTo(line.x, 0);
        dc->LineTo(line.x, height);
    }
    dc->SelectObject(oldPen);
    dc->SetROP2(oldRop);
}

}  // namespace graphs
