/*
 * Represents one trace of a chromatogram as a graph and draws the base letters and numbers that go
 * with it. Samples, peaks and sequence stay with the data manager's chromatogram and molecule and
 * are looked up at each call. Peaks are counted in samples and the drawing in positions from the
 * first visible one, so a peak gets the leading blanks added and the first position taken off.
 * CDatagram::Draw draws the areas; Draw, when printing, and DrawInRow put the working letters
 * above them, move the top edge past the letters and lay the areas out anew before that call.
 */
#include "graphs/chrom/model/ChromoGraph.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "graphs/chrom/model/ChromMath.h"
#include "graphs/chrom/model/ChromoAreas.h"
#include "graphs/chrom/model/ChromoGraphDataManager.h"
#include "graphs/model/GraphMath.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace graphs {

using platform::CAnisotropicDC;

namespace {

// The peak arrays of the kinds of base letters.
constexpr int kOriginalCalls = 0;
// Both kinds are passed on to FindPeakAtOrAfter and GetPeakCount, so their values must stay those
// that CKyChromData uses.
constexpr int kWorkingBases = 1;
// The ticks of a strip's number line stand one to two pixels above its bottom line.
constexpr int kTickTop = 3;
// The widest base letter, whose half may reach beyond a printed strip, and a digit.
constexpr const char* kWidestLetter = "M";
constexpr const char* kWidestDigit = "0";
// The least room between two base numbers on the screen, in pixels.
constexpr int kScreenNumberGap = 1;

// Half a text's width in the context's font, rounded up.
int HalfTextWidth(CAnisotropicDC& dc, std::string_view text) {
    // A width of 13 gives 7, so half a letter always fits in the result.
    return (dc.GetTextExtent(text).cx + 1) / 2;
}

// Whether a base at `offset` positions from the line's first one, drawn at x, lies past the
// line: past its positions when it counts them, else past the rectangle's right edge.
bool IsPastLine(const CChromoGraph::BaseLine& line, int offset, int x, const CRect& rect) {
    // With a count of 100, offsets 0 to 99 belong to the line and 100 does not, whatever pixel it
    // rounds to. A negative count stands for no count.
    return line.positions >= 0 ? offset >= line.positions : x > rect.right;
}

// Selects font 0 of the manager into a context for a scope.
class ManagerFont {
public:
    // The font is selected on construction and the former one comes back at the end of the scope,
    // on early returns too. The context must outlive this object.
    ManagerFont(CAnisotropicDC& dc, const CDataManager& manager)
        : dc_(dc), old_(dc.SelectObject(manager.GetFont())) {}
    ~ManagerFont() { dc_.SelectObject(old_); }
    // A copy would put the old font back at its own end, while the first object's scope still
    // draws.
    ManagerFont(const ManagerFont&) = delete;
    ManagerFont& operator=(const ManagerFont&) = delete;

private:
    CAnisotropicDC& dc_;
    platform::LogFont old_;
};

}  // namespace

// A trace number out of range is moved to the nearest valid one: -1 becomes 0 and 9 becomes 3.
CChromoGraph::CChromoGraph(std::string caption, int trace)
    : CDatagram(std::move(caption)), trace_(std::clamp(trace, 0, kTraceCount - 1)) {}

// Null without a manager or with one of another class, so callers test the result before use.
CChromoGraphDataManager* CChromoGraph::Chrom() const {
    return dynamic_cast<CChromoGraphDataManager*>(GetManager());
}

// The pointer leads into the chromatogram data itself, not to a copy, so it must not be kept
// beyond that data. Null means there is no data to read.
const std::vector<std::uint16_t>* CChromoGraph::Samples() const {
    const CChromoGraphDataManager* m = Chrom();
    const CKyChromData* chrom = m != nullptr ? m->GetChromData() : nullptr;
    if (chrom == nullptr) {
        return nullptr;
    }
    switch (trace_) {
        case 0:
            return &chrom->GetTraceA();
        case 1:
            return &chrom->GetTraceC();
        case 2:
            return &chrom->GetTraceG();
        default:
            return &chrom->GetTraceT();
    }
}

// The index counts samples, not positions: a caller with a position takes the leading blanks off
// first, as GetValueText does.
double CChromoGraph::GetValue(int index) const {
    const std::vector<std::uint16_t>* samples = Samples();
    if (samples == nullptr || index < 0 || index >= static_cast<int>(samples->size())) {
        return chrom::kNoSignal;
    }
    return (*samples)[static_cast<std::size_t>(index)];
}

std::unique_ptr<CArea> CChromoGraph::MakeArea(int slot) const {
    switch (slot) {
        case kVertArea:
            return std::make_unique<CChromoVertScaleArea>();
        case kDataArea:
            return std::make_unique<CChromoDataArea>();
        case kScaleArea:
            return std::make_unique<CChromoScaleArea>();
        default:
            return CDatagram::MakeArea(slot);
    }
}

// The flag any lets the first sample with signal set both limits. Samples 120, 80 and 400 give 80
// to 400; without the flag the minimum would stay at the starting 0. No-signal samples are passed
// over, or their 32768 would become the maximum.
bool CChromoGraph::Recalc() {
    double min = 0.0;
    double max = 0.0;
    bool any = false;
    // Positions past the trace read as no signal: only the trace's own samples count.
    const std::vector<std::uint16_t>* samples = Samples();
    const int count =
        samples != nullptr ? std::min(GetPointCount(), static_cast<int>(samples->size())) : 0;
    for (int i = 0; i < count; ++i) {
        const double v = (*samples)[static_cast<std::size_t>(i)];
        if (v == chrom::kNoSignal) {
            continue;
        }
        if (!any || v < min) {
            min = v;
        }
        if (!any || v > max) {
            max = v;
        }
        any = true;
    }
    // A trace without signal, or without data, gets the limits 0 and 0.
    SetLimits(min, max);
    return true;
}

// Turns the pixel into a sample: position 12 from the left, first visible 100 and 9 leading blanks
// give sample 103. The text is emptied first, so it is empty whenever the result is false.
bool CChromoGraph::GetValueText(std::string& text, int x, int) {
    text.clear();
    const CChromoGraphDataManager* m = Chrom();
    const CKyChromData* chrom = m != nullptr ? m->GetChromData() : nullptr;
    if (chrom == nullptr) {
        return false;
    }
    const int s = m->PixelToPos(x) + m->GetFirstVisible() - GetLeadingBlanks();
    if (s < 0 || s >= GetPointCount() - GetTrailingBlanks() || GetValue(s) == chrom::kNoSignal) {
        return false;
    }
    const int k = chrom->FindPeakAtOrAfter(kWorkingBases, s);
    const std::string& working = m->GetMolecule()->m_sequence;
    const char letter =
        k >= 0 && k < static_cast<int>(working.size()) ? working[static_cast<std::size_t>(k)] : ' ';
    std::array<double, kTraceCount> values{};
    // The values follow the chain of dependent graphs from this one on, so this graph's value
    // comes first. Once the chain ends, the remaining places read as no signal.
    const CDatagram* g = this;
    for (double& v : values) {
        v = g != nullptr ? g->GetValue(s) : chrom::kNoSignal;
        g = g != nullptr ? g->GetNextDepended() : nullptr;
    }
    text = chrom::TraceTipText(letter, s, values);
    return true;
}

// On paper the working letters come first, then the areas below them; on the screen the
// alignment's marks come last, over the traces.
void CChromoGraph::Draw(CGraphDrawContext* context) {
    CChromoGraphDataManager* m = Chrom();
    if (m != nullptr && m->IsPrinting()) {
        if (!IsSuppressed()) {
            // Only the copy is narrowed to the data area's left and right, so the layout below
            // still gets the full width. The data area must already have its place from an earlier
            // layout.
            CGraphDrawContext letters = *context;
            const CRect data = GetAreaRect(kDataArea);
            letters.rect.left = data.left;
            letters.rect.right = data.right;
            // The font has to be selected before StripLetterLine measures the widest letter for
            // the overhang.
            const ManagerFont font(*context->pDC, *m);
            DrawBaseRuler(letters, kWorkingBases, StripLetterLine(*context->pDC));
        }
        // Subtracting DirY moves the edge down into the rectangle whichever way y runs. The change
        // is made in the caller's context and is not taken back here, unlike in DrawInRow.
        context->rect.top -= context->DirY(m->GetTitleHeight(context->pDC));
        Layout(context->pDC, context->rect, context->bYUp);
    }
    CDatagram::Draw(context);
    // Every paint on the screen, also one that a scroll brings about, draws the marks where the
    // alignment has them then.
    if (m == nullptr || !m->Settings().IsScreenOutput() || !m->IsLastGraph(this)) {
        return;
    }
    // Only the last graph gets here, so the markers gathered in a paint are not cleared again by
    // the other traces.
    m->paintMarkers_.clear();
    // Both queries fill the same column, so each drawing has to follow its own query directly.
    int column = 0;
    int offset = 0;
    int count = 0;
    if (m->QueryAlignmentOffset(&column, &offset, &count)) {
        m->DrawAlignmentRange(context->pDC, column, offset, count);
    }
    int caret = 0;
    if (m->QueryAlignmentCaret(&column, &caret)) {
        m->DrawAlignmentCaret(context->pDC, column, caret);
    }
}

// The base row does the selecting; false without one tells the caller that the click was not used.
bool CChromoGraph::OnLButtonDown(CArea*, unsigned, int x, int y) {
    const CChromoGraphDataManager* m = Chrom();
    if (m == nullptr || m->GetBaseRow() == nullptr) {
        return false;
    }
    m->GetBaseRow()->SelectAtPoint(x, y);
    return true;
}

CRect CChromoGraph::GetAreaRect(int i) const {
    const CArea* area = GetArea(i);
    return area != nullptr ? area->GetRect() : CRect{};
}

// Only a line with a strip count gets an overhang: a letter centred on the strip's edge then keeps
// its outer half instead of being clipped.
CChromoGraph::BaseLine CChromoGraph::StripLetterLine(CAnisotropicDC& dc) const {
    const CChromoGraphDataManager* m = Chrom();
    BaseLine line;
    line.positions = m != nullptr ? m->GetStripPositions() : -1;
    if (line.positions >= 0) {
        line.overhang = HalfTextWidth(dc, kWidestLetter);
    }
    return line;
}

// Draws from the first base in view up to the line's end. Leaving the loop at the first base past
// the line relies on peaks in ascending order.
void CChromoGraph::DrawBaseRuler(CGraphDrawContext& context, int kind, BaseLine line) {
    if (kind != kOriginalCalls && kind != kWorkingBases) {
        return;
    }
    const CChromoGraphDataManager* m = Chrom();
    const CKyChromData* chrom = m != nullptr ? m->GetChromData() : nullptr;
    if (chrom == nullptr) {
        return;
    }
    CAnisotropicDC& dc = *context.pDC;
    const CRect& r = context.rect;
    const int first = context.nFirstPos;
    const int lead = GetLeadingBlanks();
    // One position more than fits, so that a base partly in view at the right edge still counts.
    const int across = context.ScalePos(std::abs(r.Width())) + 1;
    if (first + across <= lead) {
        return;
    }
    const int k0 = chrom->FindPeakAtOrAfter(kind, first - lead);
    if (k0 < 0) {
        return;
    }
    const int count = chrom->GetPeakCount(kind);
    const std::string& text =
        kind == kWorkingBases ? m->GetMolecule()->m_sequence : m->GetMolecule()->m_original;
    const std::vector<std::int32_t>& peaks =
        kind == kWorkingBases ? chrom->GetPeaks() : chrom->GetOrigPeaks();
    // Unless letters stand at the top, they start a quarter of their height below it: 4 pixels for
    // a height of 16.
    const int h = dc.GetTextExtent("M").cy;
    const int y = m->IsLettersAtTop() ? r.top : r.top - context.DirY(h / 4);
    const CRect clip{r.left - line.overhang, r.top, r.right + line.overhang, r.bottom};
    // Centring puts the middle of each letter on its peak. It must be undone at the end, since the
    // number drawing works out left edges itself and would be shifted by half a width.
    const unsigned oldAlign = dc.SetTextAlign(platform::TA_CENTER);
    const COLORREF oldColor = dc.GetTextColor();
    const int last = std::min(count, static_cast<int>(peaks.size()));
    for (int k = k0; k < last; ++k) {
        // A peak at sample 250 with 10 leading blanks and first position 200 stands 60 positions
        // from the left edge.
        const int offset = peaks[static_cast<std::size_t>(k)] + lead - first;
        const int x = r.left + context.PosToX(offset);
        if (IsPastLine(line, offset, x, r)) {
            break;
        }
        // The sequence may be shorter than the peak array; peaks beyond its end are passed over
        // without a letter.
        if (r.left <= x && k < static_cast<int>(text.size())) {
            dc.SetTextColor(m->GetBaseColor(kind, k));
            dc.ExtTextOut(x, y, platform::ETO_CLIPPED, &clip,
                          std::string_view(text).substr(static_cast<std::size_t>(k), 1), nullptr);
        }
    }
    dc.SetTextColor(oldColor);
    dc.SetTextAlign(oldAlign);
}

// Offers base numbers to draw with their x and the right edge of the last number drawn. draw
// returns the new right edge, or nothing when it leaves the number out; then the last place stays
// as it was and the next base is tried.
template <class DrawNumber>
void CChromoGraph::WalkNumbers(CGraphDrawContext& context, const CRect& rect, int positions,
                               int gap, DrawNumber draw) {
    const CChromoGraphDataManager* m = Chrom();
    const CKyChromData* chrom = m != nullptr ? m->GetChromData() : nullptr;
    if (chrom == nullptr) {
        return;
    }
    const int first = context.nFirstPos;
    const int lead = GetLeadingBlanks();
    if (first + context.ScalePos(std::abs(rect.Width())) + 1 <= lead) {
        return;
    }
    const int k0 = chrom->FindPeakAtOrAfter(kWorkingBases, first - lead);
    if (k0 < 0) {
        return;
    }
    const std::vector<std::int32_t>& peaks = chrom->GetPeaks();
    const int count = std::min(chrom->GetPeakCount(kWorkingBases), static_cast<int>(peaks.size()));
    // The length of the sequence is its highest number, so one width serves for the spacing of all
    // labels.
    const std::string widest = std::to_string(m->GetMolecule()->m_sequence.size());
    const int labelWidth = context.pDC->GetTextExtent(widest).cx + gap;
    const BaseLine line{positions, 0};
    int lastX = rect.left;
    std::optional<int> lastRight;  // of the last number drawn
    for (int k = k0; k < count; ++k) {
        const int offset = peaks[static_cast<std::size_t>(k)] + lead - first;
        const int x = rect.left + context.PosToX(offset);
        if (IsPastLine(line, offset, x, rect)) {
            break;
        }
        // With a label width of 28 and a gap of 1, a number drawn at x 100 lets the next one
        // through only beyond 129. The number is k + 1 because bases are counted from 1.
        if (rect.left <= x && chrom::NumberFits(k == k0, x, lastX, labelWidth)) {
            if (const std::optional<int> right = draw(std::to_string(k + 1), x, lastRight)) {
                lastX = x;
                lastRight = right;
            }
        }
    }
}

void CChromoGraph::DrawBaseNumbers(CGraphDrawContext& context) {
    CChromoGraphDataManager* m = Chrom();
    if (m == nullptr) {
        return;
    }
    CAnisotropicDC& dc = *context.pDC;
    // The font must stay selected through the whole walk, as WalkNumbers measures its label width
    // in it too.
    const ManagerFont font(dc, *m);
    const CRect& r = context.rect;
    WalkNumbers(
        context, r, -1, kScreenNumberGap,
        [&](const std::string& number, int x, std::optional<int> lastRight) -> std::optional<int> {
            const CSize size = dc.GetTextExtent(number);
            const int left = x - size.cx / 2;
            // At least a pixel stays free: a number 24 wide at x 112 starts at 100 and is left out
            // when the last one ended at 100 or later.
            if (lastRight && left <= *lastRight) {
                return std::nullopt;
            }
            const int y = r.top - context.DirY(size.cy / 4);
            dc.ExtTextOut(left, y, platform::ETO_CLIPPED, &r, number, nullptr);
            return left + size.cx;
        });
}

// Measures and draws in the font the context already holds, so the caller has to select it first;
// DrawBaseNumbers does that itself.
void CChromoGraph::DrawStripNumbers(CGraphDrawContext& context, const CRect& label, int positions) {
    CAnisotropicDC& dc = *context.pDC;
    const int line = label.bottom - 1;
    dc.MoveTo(label.left, line);
    dc.LineTo(label.right, line);
    // A number at the strip's edge moves inside it rather than lose its outer digits; a
    // printer may draw it a dot or two wider than it measures, which the clip leaves to it.
    const int halfDigit = HalfTextWidth(dc, kWidestDigit);
    const CRect clip{label.left - halfDigit, label.top, label.right + halfDigit, label.bottom};
    // Numbers stand half a digit apart at least: one that would come nearer (a number moved
    // inside comes nearer the next one) is left out rather than run into the one before.
    const int gap = halfDigit;
    WalkNumbers(
        context, label, positions, gap,
        [&](const std::string& number, int x, std::optional<int> lastRight) -> std::optional<int> {
            const CSize size = dc.GetTextExtent(number);
            const std::optional<int> left =
                WholeLabelLeft(x - size.cx / 2, size.cx, label.left, label.right);
            // In a strip from 0 to 600, a number 20 wide at x 4 would start at -6 and is moved to
            // 0. It then ends at 20, and with a gap of 4 the next one must start at 24 or later.
            if (!left || (lastRight && *left < *lastRight + gap)) {
                return std::nullopt;
            }
            // The tick stays at the base's own x even when its number was moved inside, so it
            // still marks the right place.
            dc.MoveTo(x, line);
            dc.LineTo(x, label.bottom - kTickTop);
            dc.ExtTextOut(*left, label.top, platform::ETO_CLIPPED, &clip, number, nullptr);
            return *left + size.cx;
        });
}

// Draws the graph within an alignment row. The working letters depend only on suppression, so they
// are there even when the traces are hidden.
void CChromoGraph::DrawInRow(CGraphDrawContext& context) {
    CChromoGraphDataManager* m = Chrom();
    if (m == nullptr) {
        return;
    }
    const int caption = m->GetTitleHeight(context.pDC);
    if (!IsSuppressed()) {
        const ManagerFont font(*context.pDC, *m);
        DrawBaseRuler(context, kWorkingBases);
    }
    if (!m->IsShowTraces()) {
        return;
    }
    const int top = context.rect.top;
    context.rect.top -= context.DirY(caption);
    Layout(context.pDC, context.rect, context.bYUp);
    // The base class is called directly: this class's Draw would, when printing, draw the letters
    // and move the top a second time, and on the screen add the alignment's marks.
    CDatagram::Draw(&context);
    // The caller gets its rectangle back as it was, so another graph drawn with the same context
    // starts at the same top.
    context.rect.top = top;
}

}  // namespace graphs
