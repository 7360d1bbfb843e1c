/*
 * Clips the codons and translated ranges of one reading frame to a ribbon, gives each a box and
 * paints it. Layout has to come first: it sets the font that Add and AddRange measure with and
 * resets the lane height, which appended signals then enlarge in a pixel layout. Both adders
 * complete a signal before Own stores it, the object in owned_ and its bare pointer in the base
 * lane's list. For painting, DrawLane selects the font, while Draw and DrawMargin measure with
 * whatever font the context holds.
 */
#include "seqviewer/TranslationLane.h"

#include <algorithm>
#include <cctype>

#include "platform/draw/FontSpec.h"
#include "platform/draw/MulDiv.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/model/CodonTranslation.h"

namespace SequenceViewer {

namespace {

constexpr int kCodonLength = 3;
constexpr int kEmptyXlatHeight = 2;
constexpr int kLabelSpace = 6;
constexpr COLORREF kCodonPen = 0x2808080;

char LowerSymbol(char c) {
    // Goes through unsigned char because tolower is undefined for negative values other than EOF,
    // which a signed char of 0x80 or above would give.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The amino acid of the three symbols at the position; empty when one is a blank or a
// control character, or the sequence ends first.
std::string CodonText(const CSeqManager& viewer, int position, bool lower) {
    std::string symbols;
    if (viewer.GetSymbols(position, kCodonLength, symbols) < kCodonLength) {
        return {};
    }
    // Compared as unsigned, so that a byte of 0x80 or above does not pass for a control character
    // where char is signed.
    if (std::any_of(symbols.begin(), symbols.end(),
                    [](char c) { return static_cast<unsigned char>(c) < '!'; })) {
        return {};
    }
    // Both strands hand over the symbols in ascending sequence order; only the flag !lower tells
    // them apart.
    return TranslateCodonText(LowerSymbol(symbols[0]), LowerSymbol(symbols[1]),
                              LowerSymbol(symbols[2]), !lower, viewer.GetTranslateMode());
}

}  // namespace

bool CXLATLane::Layout(platform::DeviceContext& /*dc*/) {
    // A font specification that cannot be parsed falls back to the default font, so font_ is
    // usable either way.
    font_ = platform::ParseFontSpec(ribbon->Viewer().TranslationFontSpec())
                .value_or(platform::DefaultSpecFont());
    height = kEmptyXlatHeight;
    return true;
}

void CXLATLane::Own(std::unique_ptr<CSignal> signal) {
    // The pointer is taken before the move, which leaves signal null. The signal's box must be set
    // by now, since Append grows a pixel lane to it.
    CSignal* kept = signal.get();
    owned_.Add(std::move(signal));
    Append(kept);
}

bool CXLATLane::Add(int position, bool lower, platform::DeviceContext& dc) {
    const CSeqManager& viewer = ribbon->Viewer();
    const int start = ribbon->Start();
    const int length = ribbon->Length();
    auto signal =
        std::make_unique<CSignal>(position, kCodonLength, lower ? 1 : 0, kTranslationColour);
    const CodonCut cut = ClipCodon(position, start, length);
    // Nothing of the codon lies in this ribbon; the unfinished signal is freed on return and the
    // lane stays unchanged.
    if (cut.span.length <= 0) {
        return false;
    }
    signal->m_frame = frame_;
    signal->m_start = cut.span.start;
    signal->m_length = cut.span.length;
    // Translates from the unclipped position: a codon cut by the ribbon's edge still needs all
    // three symbols, including those on the neighbouring ribbon.
    signal->m_label = CodonLabel(CodonText(viewer, position, lower), cut);
    const bool atStart = signal->m_start == start;
    // The last symbol, inclusive. If the cut keeps 58 and 59, this is 58 + 2 - 1 = 59, and last +
    // 1 = 60 gives the right edge in cells.
    const int last = signal->m_start + signal->m_length - 1;
    if (ribbon->CellLayout()) {
        const int group = viewer.GetGroupSize();
        const SignalBox box{CellsFor(signal->m_start - start, group, length),
                            CellsFor(last + 1 - start, group, length), 0};
        // The drawn start and end keep the codon's own edges, while m_rect below takes the box
        // widened for the label.
        signal->m_drawn_start = box.left;
        signal->m_drawn_end = box.right;
        const SignalBox wide = WidenCodon(box, static_cast<int>(signal->m_label.size()), atStart);
        signal->m_rect = CRect{wide.left, 0, wide.right, 0};
    } else {
        int width = 0;
        const SignalBox box{ribbon->GetSymbolExtent(signal->m_start, nullptr),
                            ribbon->GetSymbolExtent(last, &width) + width, 0};
        signal->m_drawn_start = box.left;
        signal->m_drawn_end = box.right;
        // The context is borrowed for measuring only, so its former font goes back at once.
        const platform::LogFont previous = dc.SelectFont(font_);
        const CSize extent = dc.GetTextExtent(signal->m_label);
        dc.SelectFont(previous);
        const SignalBox wide = WidenCodon(box, extent.cx, atStart);
        if (!atStart) {
            ribbon->ReportWidth(viewer.NumberMargin() + wide.right);
        }
        // The box is the label's height plus the space for the shape: a text height of 14 gives
        // 20.
        signal->m_rect = CRect{wide.left, 0, wide.right, extent.cy + kLabelSpace};
    }
    Own(std::move(signal));
    return true;
}

// Works like Add, but on a signal the caller made, and without label or widening. The range is
// taken over in either case: one that misses the ribbon is destroyed on return.
bool CXLATLane::AddRange(std::unique_ptr<CSignal> range, platform::DeviceContext& dc) {
    const int start = ribbon->Start();
    const int length = ribbon->Length();
    const RangeCut cut =
        ClipTranslationRange({range->m_start, range->m_length}, range->m_lower != 0, start, length);
    range->m_kind = cut.kind;
    if (cut.span.length <= 0) {
        return false;
    }
    // The range's own extent is overwritten by the part in this ribbon, so a range that spans
    // several ribbons needs a separate signal for each.
    range->m_start = cut.span.start;
    range->m_length = cut.span.length;
    const int last = range->m_start + range->m_length - 1;
    if (ribbon->CellLayout()) {
        const int group = ribbon->Viewer().GetGroupSize();
        range->m_drawn_start = CellsFor(range->m_start - start, group, length);
        range->m_drawn_end = CellsFor(last + 1 - start, group, length);
        range->m_rect = CRect{range->m_drawn_start, 0, range->m_drawn_end, 0};
    } else {
        int width = 0;
        range->m_drawn_start = ribbon->GetSymbolExtent(range->m_start, nullptr);
        range->m_drawn_end = ribbon->GetSymbolExtent(last, &width) + width;
        const platform::LogFont previous = dc.SelectFont(font_);
        // The digit merely stands in for a line of text: the height is wanted, not the width.
        const int textHeight = dc.GetTextExtent("1").cy;
        dc.SelectFont(previous);
        range->m_rect =
            CRect{range->m_drawn_start, 0, range->m_drawn_end, textHeight + kLabelSpace};
    }
    Own(std::move(range));
    return true;
}

void CXLATLane::DrawLane(CDrawParams& params) {
    if (signals_.empty()) {
        return;
    }
    platform::DeviceContext& dc = params.dc();
    const platform::LogFont previous = dc.SelectFont(font_);
    CLane::DrawLane(params);
    dc.SelectFont(previous);
}

void CXLATLane::DrawMargin(CDrawParams& params) {
    platform::DeviceContext& dc = params.dc();
    // std::to_string writes the minus itself, so only positive frames need a sign: 1 becomes "+1",
    // -3 stays "-3".
    const std::string text = (frame_ > 0 ? "+" : "") + std::to_string(frame_);
    // The caption ends at four fifths of the number margin: with a margin of 50 its right edge is
    // 40, and a text 12 wide starts at 28.
    const int right = platform::MulDiv(ribbon->Viewer().NumberMargin(), 4, 5);
    // The first signal decides the strand for the whole lane; on the lower strand the caption
    // moves down as far as the labels do in Draw.
    const int y = !signals_.empty() && signals_.front()->m_lower != 0 ? kLabelSpace : 0;
    const COLORREF previousColour = dc.SetTextColor(captionColour);
    params.TextInRect(right - dc.GetTextExtent(text).cx, y, params.rect, text, 0, nullptr);
    dc.SetTextColor(previousColour);
}

void CXLATLane::Draw(CDrawParams& params) {
    platform::DeviceContext& dc = params.dc();
    for (const CSignal* signal : signals_) {
        const bool lower = signal->m_lower != 0;
        // Lower-strand boxes hang from the lane's top and the others stand against its bottom. The
        // label space thus lies above a lower label and below an upper one.
        const CRect box = BoxOf(params, *signal, lower);
        const CSize extent = dc.GetTextExtent(signal->m_label);
        const COLORREF previousColour = dc.SetTextColor(signal->m_colour);
        const CDrawParams boxParams(dc, box);
        // Centres the label: 25 wide in a box of 40, it starts at 7. One wider than the box starts
        // at 0 and is clipped on the right.
        boxParams.TextInRect(std::max(0, (box.Width() - extent.cx) / 2), lower ? kLabelSpace : 0,
                             box, signal->m_label, platform::ETO_CLIPPED, nullptr);
        const platform::LogPen previousPen = dc.SelectPen(platform::LogPen{
            platform::PS_SOLID, 1,
            signal->m_kind == CSignal::kindBracket ? kCodonPen : signal->m_colour});
        DrawSignalShape(params, *signal, box);
        // Pen and colour are put back for each signal, so that nothing carries over to the next
        // one or to the caller.
        dc.SelectPen(previousPen);
        dc.SetTextColor(previousColour);
    }
}

}  // namespace SequenceViewer
