/*
 * Lays out, draws and exports the row of sequence symbols in a ribbon, with a second row of
 * complements in two-line mode. Layout has to come first: it loads the text, gives each symbol its
 * font, colour and edit mark, and measures them into a table of positions. Hit testing, drawing
 * and the text export all read that table and the symbol rows beside it, index by index. Drawing
 * splits the row into runs of like symbols, while export asks the writer about each symbol and
 * writes RTF, numbered text or bare symbols.
 */
#include "seqviewer/SequenceLane.h"

#include <algorithm>
#include <cstdlib>

#include "platform/draw/MulDiv.h"
#include "seqviewer/LaneWriter.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/model/FontCache.h"
#include "seqviewer/model/RibbonText.h"

namespace SequenceViewer {

namespace {

// Pixels the highlight reaches past a run's last symbol (and before the ribbon's first).
constexpr int kRunSpare = 3;
// Width of the number column in the text export.
constexpr std::size_t kNumberColumn = 6;
// The share of a font's height by which an edited symbol is lowered or its mark set off.
constexpr int kMarkNumerator = 4;
constexpr int kMarkDenominator = 5;
// Symbols from this byte on are not shown.
constexpr unsigned char kFirstUnshown = 0x80;
constexpr COLORREF kBlack = 0x2000000;

// The first edit covering the position, or null.
const CSignal* EditAt(const CSignalList& edits, int position) {
    for (const auto& edit : edits) {
        // The range is half open: a start of 10 and a length of 3 cover 10, 11 and 12. Where edits
        // overlap, the earlier one in the list wins. The pointer belongs to the list and is good
        // only while the list lives.
        if (edit->m_start <= position && position < edit->m_start + edit->m_length) {
            return edit.get();
        }
    }
    return nullptr;
}

}  // namespace

// Rebuilds the lane from nothing. The symbols must be there before LoadSymbolParams, which sizes
// the table by them, and the fonts before MeasurePositions. On failure the lane is left empty with
// height 0 and Draw does nothing.
bool CAALane::Layout(platform::DeviceContext& dc) {
    const CSeqManager& viewer = ribbon->Viewer();
    const int start = ribbon->Start();
    const int length = ribbon->Length();
    symbols_.clear();
    complements_.clear();
    positions_.clear();
    height = 0;
    CSignalList edits;
    if (!viewer.GetText(start, start + length, symbols_) ||
        !viewer.GetEdits(start, start + length, edits)) {
        symbols_.clear();
        return false;
    }
    // Padding with spaces gives every place of the ribbon a symbol, so an index in the row is also
    // an offset from the ribbon's start even when the text comes back short.
    symbols_.resize(static_cast<std::size_t>(length), ' ');
    symbols_ = ShownSymbols(std::move(symbols_), viewer.IsRNA());
    for (char& c : symbols_) {
        // The cast matters where char is signed: a byte of 0x80 or more would be negative and pass
        // the test. The byte is replaced and not removed, so the later offsets stay right.
        if (static_cast<unsigned char>(c) >= kFirstUnshown) {
            c = ' ';
        }
    }
    LoadSymbolParams(edits);
    MeasurePositions(dc);
    const bool two = viewer.IsTwoLinesMode();
    height = two ? 2 * cellHeight_ : cellHeight_;
    // The test for an empty list is needed because all_of is true for one.
    const bool allLabelled =
        !edits.empty() && std::all_of(edits.begin(), edits.end(),
                                      [](const auto& edit) { return !edit->m_label.empty(); });
    if (two && allLabelled) {
        // With a font height of 20 and a mark height of 16 a cell is 36 and two rows are 72; if
        // every edit has a label, the lane takes 56.
        height -= markHeight_;
    }
    ribbon->ReportWidth(GetWidth());
    return true;
}

// Fills the table with everything that needs no device context. Fonts are kept as plain pointers
// to the viewer's font cache, so the lane relies on those entries living until its next layout.
void CAALane::LoadSymbolParams(const CSignalList& edits) {
    const CSeqManager& viewer = ribbon->Viewer();
    const int start = ribbon->Start();
    const bool rna = viewer.IsRNA() && !viewer.IsProtein();
    positions_.resize(symbols_.size());
    if (viewer.IsTwoLinesMode()) {
        // Filled in two-line mode only; the other methods test whether this row is empty to know
        // if there is a second one.
        complements_.resize(symbols_.size());
    }
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
        // The viewer's defaults go in first and GetSymbolParams may then change them for this one
        // symbol.
        SymbolParams params{viewer.SequenceFace(), viewer.DefaultSize(), viewer.DefaultStyle(),
                            kBlack};
        viewer.GetSymbolParams(start + static_cast<int>(i), params);
        Position& position = positions_[i];
        position.font = &viewer.Fonts().GetFont(params.face, params.size, params.style);
        position.colour = params.colour;
        if (!complements_.empty()) {
            complements_[i] = ComplementSymbol(symbols_[i], rna);
        }
        const CSignal* edit = EditAt(edits, start + static_cast<int>(i));
        if (edit != nullptr) {
            // Only the direction is stored for now, 1 for lowered and -1 for the rest;
            // MeasurePositions turns it into pixels.
            position.markOffset = edit->m_lower != 0 ? 1 : -1;
            // Finds the symbol's place inside the edit, which may have begun in an earlier ribbon:
            // with a ribbon at 50 and an edit at 48, the first symbol takes label character 2.
            // EditAt ensures that the edit starts no later than the symbol, so the unsigned
            // subtraction cannot wrap. Past the end of the label the mark character is 0 and
            // DrawMarks draws an arrow.
            const std::size_t at =
                static_cast<std::size_t>(start) + i - static_cast<std::size_t>(edit->m_start);
            position.markChar = at < edit->m_label.size() ? edit->m_label[at] : 0;
            position.colour = edit->m_colour;
        }
    }
}

// The first pass takes the largest height, ascent and leading over all fonts in the lane, so that
// mixed fonts can share one baseline; the second stores where each symbol stands. It must run once
// after each LoadSymbolParams, because it multiplies the mark directions in place.
void CAALane::MeasurePositions(platform::DeviceContext& dc) {
    const CSeqManager& viewer = ribbon->Viewer();
    CFontPointHolder& plain = viewer.Fonts().DefaultFont();
    groupGap_ = 2 * plain.CharWidth(dc, ' ');
    int fontHeight = 0;
    ascent_ = 0;
    externalLeading_ = 0;
    markHeight_ = 0;
    std::vector<int> widths(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        Position& position = positions_[i];
        const FontMeasures& measures = position.font->Measure(dc);
        fontHeight = std::max(fontHeight, measures.height);
        ascent_ = std::max(ascent_, measures.ascent);
        externalLeading_ = std::max(externalLeading_, measures.externalLeading);
        int width = position.font->CharWidth(dc, static_cast<unsigned char>(symbols_[i]));
        // A column is as wide as the wider of its two symbols, which keeps the complement exactly
        // below its partner.
        if (!complements_.empty()) {
            width = std::max(
                width, position.font->CharWidth(dc, static_cast<unsigned char>(complements_[i])));
        }
        widths[i] = width;
        // Taken before the groups are laid out, so this is the bare width of the character; the
        // width stored further down is read after LayOutSymbols and serves as the step to the next
        // symbol.
        position.glyphWidth = width;
        if (position.markOffset != 0) {
            // A font height of 20 gives 16 pixels, positive for a lowered symbol and negative
            // otherwise. The largest of them is added to the height of every cell.
            position.markOffset *=
                platform::MulDiv(measures.height, kMarkNumerator, kMarkDenominator);
            markHeight_ = std::max(markHeight_, std::abs(position.markOffset));
        }
    }
    std::vector<int> xs;
    LayOutSymbols(widths, viewer.GetGroupSize(), groupGap_, xs);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        positions_[i].x = xs[i];
        positions_[i].width = widths[i];
    }
    cellHeight_ = fontHeight + markHeight_;
}

int CAALane::GetWidth() const {
    if (positions_.empty()) {
        return 0;
    }
    const Position& last = positions_.back();
    // The x values count from the end of the number margin, so the margin is added to get the full
    // width.
    return last.x + last.width + ribbon->Viewer().NumberMargin();
}

int CAALane::PositionFromX(int x) const {
    std::vector<int> xs;
    std::vector<int> widths;
    xs.reserve(positions_.size());
    widths.reserve(positions_.size());
    for (const Position& position : positions_) {
        xs.push_back(position.x);
        widths.push_back(position.width);
    }
    // The qualified name is needed: inside the class, the plain name would find this method and
    // not the free function.
    return SequenceViewer::PositionFromX(x, ribbon->Viewer().NumberMargin(), xs, widths);
}

// Writes the user's number for the ribbon's first symbol, right-aligned in the margin, then puts
// back the colour and the font.
void CAALane::DrawMargin(CDrawParams& params) {
    const CSeqManager& viewer = ribbon->Viewer();
    platform::DeviceContext& dc = params.dc();
    CFontPointHolder& font = viewer.Fonts().DefaultFont();
    const FontMeasures& measures = font.Measure(dc);
    const platform::LogFont previous = dc.SelectFont(font.Font());
    const std::string number = std::to_string(viewer.ToUserPosition(ribbon->Start()));
    // The number ends at four fifths of the margin, which leaves a gap before the symbols: a
    // margin of 50 gives a right edge of 40, and a number 18 wide starts at 22.
    const int right = platform::MulDiv(viewer.NumberMargin(), kMarkNumerator, kMarkDenominator);
    const int width = dc.GetTextExtent(number).cx;
    const COLORREF previousColour = dc.SetTextColor(captionColour);
    // Lowering by the difference of the ascents sets the number on the symbols' baseline: 16 for
    // the lane and 12 for this font give an offset of 4.
    params.TextInRect(right - width, ascent_ - measures.ascent, params.rect, number, 0, nullptr);
    dc.SetTextColor(previousColour);
    dc.SelectFont(previous);
}

// Fonts are compared by address, so two symbols match only if they share a cache entry. Mark
// characters may differ within a run, because DrawMarks draws them one by one.
bool CAALane::SameRun(int a, int b) const {
    const Position& p = positions_[static_cast<std::size_t>(a)];
    const Position& q = positions_[static_cast<std::size_t>(b)];
    return p.colour == q.colour && p.font == q.font && p.markOffset == q.markOffset;
}

// Draws the row in as few pieces as its looks allow. If 3 to 5 of ten plain symbols are selected,
// the runs are 0 to 2, 3 to 5 and 6 to 9. A run is drawn when the next one begins, so the last is
// drawn after the loop.
void CAALane::Draw(CDrawParams& params) {
    if (positions_.empty()) {
        return;
    }
    const CSeqManager& viewer = ribbon->Viewer();
    const int start = ribbon->Start();
    std::vector<std::int32_t> widths(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        widths[i] = positions_[i].width;
    }
    // DrawRow selects fonts without putting the old one back, so it is saved here and restored
    // once at the end.
    const platform::LogFont previous = params.dc().GetCurrentFont();
    Run run{0, 0, viewer.IsInSelection(start)};
    const int count = static_cast<int>(positions_.size());
    for (int i = 1; i < count; ++i) {
        const bool selected = viewer.IsInSelection(start + i);
        if (selected != run.selected || !SameRun(run.first, i)) {
            run.last = i - 1;
            DrawRun(params, run, widths);
            run = Run{i, i, selected};
        }
    }
    run.last = count - 1;
    DrawRun(params, run, widths);
    params.dc().SelectFont(previous);
}

void CAALane::DrawRun(CDrawParams& params, const Run& run,
                      const std::vector<std::int32_t>& widths) {
    if (run.last < run.first) {
        return;
    }
    const Position& first = positions_[static_cast<std::size_t>(run.first)];
    const Position& last = positions_[static_cast<std::size_t>(run.last)];
    // The first run's rectangle starts a little further left; DrawRow and DrawMarks add the same
    // lead to x, so the symbols themselves do not move. All three must agree.
    const int lead = run.first == 0 ? kRunSpare : 0;
    // A run that ends a group stops at its last symbol: the gap after it belongs to no symbol.
    CRect rect{params.rect.left + first.x - lead, params.rect.top,
               params.rect.left + last.x + last.glyphWidth + kRunSpare,
               params.rect.top + cellHeight_};
    // In print, the spare pixels and the full cell height must not reach beyond the rectangle
    // given for the lane.
    if (params.dc().IsPrinting()) {
        rect.right = std::min(rect.right, params.rect.right);
        rect.bottom = std::min(rect.bottom, params.rect.bottom);
    }
    // A lowered symbol moves down by its offset; a negative offset gives 0, since there the mark
    // goes below and the symbol stays in place.
    const int lift = std::max(0, first.markOffset);
    DrawRow(params, run, rect, symbols_, widths, lift);
    if (first.markOffset != 0) {
        // Drawn after the row, because on screen the row fills its whole rectangle with the
        // background and would cover the marks. The second row starts below that rectangle and
        // leaves them alone.
        DrawMarks(params, run, rect);
    }
    if (!complements_.empty()) {
        const CRect second{rect.left, rect.bottom, rect.right, params.rect.bottom};
        DrawRow(params, run, second, complements_, widths, lift);
    }
}

void CAALane::DrawRow(CDrawParams& params, const Run& run, const CRect& rect,
                      const std::string& row, const std::vector<std::int32_t>& widths, int lift) {
    platform::DeviceContext& dc = params.dc();
    const CSeqManager& viewer = ribbon->Viewer();
    const Position& first = positions_[static_cast<std::size_t>(run.first)];
    const bool printing = dc.IsPrinting();
    // A selection is a matter of the screen: in print the run keeps its own colour.
    const bool highlighted = run.selected && !printing;
    const ViewerColours colours = viewer.Colours();
    const COLORREF text = highlighted ? colours.highlightText : first.colour;
    const COLORREF back = highlighted ? colours.highlight : colours.window;
    const FontMeasures& measures = first.font->Measure(dc);
    dc.SelectFont(first.font->Font());
    const COLORREF previousText = dc.SetTextColor(text);
    const COLORREF previousBack = dc.SetBkColor(back);
    // Clipping applies in both cases, but the background is filled on screen only, so print puts
    // down just the symbols.
    const unsigned options =
        platform::ETO_CLIPPED | (printing ? 0u : static_cast<unsigned>(platform::ETO_OPAQUE));
    const int lead = run.first == 0 ? kRunSpare : 0;
    const std::size_t count = static_cast<std::size_t>(run.last - run.first + 1);
    // The y aligns baselines and adds the lift: a lane ascent of 16, a font ascent of 12 and a
    // lift of 16 give 20. The text and the widths must both begin at the run's first symbol, or
    // each symbol would get another one's step.
    params.TextInRect(lead, ascent_ + lift - measures.ascent, rect,
                      std::string_view(row).substr(static_cast<std::size_t>(run.first), count),
                      options, widths.data() + run.first);
    if ((first.font->Style() & kStyleUnderline) != 0) {
        const platform::LogPen previousPen =
            dc.SelectPen(platform::LogPen{platform::PS_SOLID, 1, text});
        // Built from the lane's largest measures and not from this run's font, so underlines of
        // neighbouring runs meet at one height.
        const int y = rect.top + ascent_ + externalLeading_ + markHeight_ + 1;
        dc.MoveTo(rect.left, y);
        dc.LineTo(rect.right, y);
        dc.SelectPen(previousPen);
    }
    dc.SetBkColor(previousBack);
    dc.SetTextColor(previousText);
}

void CAALane::DrawMarks(CDrawParams& params, const Run& run, const CRect& rect) {
    // A lowered symbol gets a small arrow above it; another edited one its mark character, or
    // an arrow, below.
    platform::DeviceContext& dc = params.dc();
    const platform::LogPen previousPen =
        dc.SelectPen(platform::LogPen{platform::PS_SOLID, 1, run.selected ? 0u : kBlack});
    // Starts at the first symbol itself, past the lead, and then moves on by the full width, so a
    // gap between groups is counted as well.
    int x = rect.left + (run.first == 0 ? kRunSpare : 0);
    for (int i = run.first; i <= run.last; ++i) {
        const Position& position = positions_[static_cast<std::size_t>(i)];
        const int mid = x + position.glyphWidth / 2;
        if (position.markOffset > 0) {
            // The arrow fills the space the lowered symbol left free: with an offset of 16 its tip
            // is 15 below the top.
            const int bottom = rect.top + position.markOffset - 1;
            dc.MoveTo(mid, rect.top);
            dc.LineTo(mid, bottom);
            dc.MoveTo(mid - 2, bottom - 2);
            dc.LineTo(mid, bottom);
            dc.LineTo(mid + 3, bottom - 3);
        } else if (position.markChar != 0) {
            // The mark goes into the strip at the foot of the cell: a cell of 36 with a mark
            // height of 16 puts it 20 below the top. It uses the font DrawRow left selected for
            // this run.
            dc.TextOut(x, rect.top + cellHeight_ - markHeight_, std::string(1, position.markChar));
        } else {
            const int top = rect.top + cellHeight_ - markHeight_ + 1;
            dc.MoveTo(mid, rect.top + cellHeight_ - 1);
            dc.LineTo(mid, top);
            dc.MoveTo(mid - 2, top + 2);
            dc.LineTo(mid, top);
            dc.LineTo(mid + 3, top + 3);
        }
        x += position.width;
    }
    dc.SelectPen(previousPen);
}

// The format decides the shape of the row. Both numbered forms write a line for each row, with a
// number on the first only.
bool CAALane::WriteText(CLaneWriter& writer) {
    const CSeqManager& viewer = writer.Viewer();
    switch (writer.GetFormat()) {
        case CLaneWriter::formatRtf:
            WriteRtfLineStart(writer);
            writer.Write(PaddedNumber(viewer.ToUserPosition(ribbon->Start()), kNumberColumn) +
                         "\\tab");
            WriteSymbols(writer, symbols_, true);
            if (!complements_.empty()) {
                WriteRtfLineStart(writer);
                writer.Write("\\tab");
                WriteSymbols(writer, complements_, true);
            }
            return true;
        case CLaneWriter::formatText:
            writer.Write(PaddedNumber(viewer.ToUserPosition(ribbon->Start()), kNumberColumn) +
                         "\t");
            WriteSymbols(writer, symbols_, false);
            if (!complements_.empty()) {
                writer.Write("\t");
                WriteSymbols(writer, complements_, false);
            }
            return true;
        default:
            // Bare symbols are written without number, complement or line end. Those outside the
            // writer's range are left out entirely, where WriteSymbols would put a space: if the
            // middle two of ACGT are selected, this gives CG.
            for (std::size_t i = 0; i < symbols_.size(); ++i) {
                if (writer.Writes(ribbon->Start() + static_cast<int>(i))) {
                    writer.Write(std::string_view(symbols_).substr(i, 1));
                }
            }
            return true;
    }
}

// Resets paragraph and character formatting, so nothing carries over from the line before and
// WriteSymbols can assume plain style. The first line hangs 960 twips to the left with a tab stop
// at 960, which lines up the symbols of both rows after the number column.
void CAALane::WriteRtfLineStart(CLaneWriter& writer) const {
    const CSeqManager& viewer = writer.Viewer();
    writer.Write("\\pard\\plain\\cf" + std::to_string(writer.FindColour(kNumberColour)) +
                 "\\f4\\fs" + std::to_string(viewer.DefaultSize() * 2) + " ");
    writer.Write("\\fi-960\\li960\\tx960");
}

// Builds the row as one string. In RTF it remembers the last colour, size and style and writes a
// control word only where one of them changes.
void CAALane::WriteSymbols(CLaneWriter& writer, const std::string& row, bool rtf) {
    const int start = ribbon->Start();
    const int count = static_cast<int>(row.size());
    // Sizes are left out next to feature and site labels, whose rows keep their own size.
    const bool sizes = !ribbon->HasFeaturesOrSites();
    COLORREF colour = 0;
    int size = 0;
    int style = 0;
    std::string text;
    for (int i = 0; i < count; ++i) {
        const Position& position = positions_[static_cast<std::size_t>(i)];
        if (rtf) {
            std::string controls;
            // The first symbol must state its colour: the remembered value starts at 0, which
            // could equal the symbol's own, while the line start has set the number's colour.
            if (i == 0 || position.colour != colour) {
                controls += "\\cf" + std::to_string(writer.FindColour(position.colour));
                colour = position.colour;
            }
            if (sizes && position.font->Size() != size) {
                size = position.font->Size();
                controls += "\\fs" + std::to_string(size * 2);
            }
            const int fontStyle = position.font->Style();
            for (const auto& [bit, word] :
                 {std::pair{kStyleBold, "\\b"}, std::pair{kStyleItalic, "\\i"},
                  std::pair{kStyleUnderline, "\\ul"}}) {
                // Each style bit is switched by itself: going from bold to bold italic writes just
                // \i1, and going back to plain writes \b0\i0.
                if ((fontStyle & bit) != (style & bit)) {
                    controls += std::string(word) + ((fontStyle & bit) != 0 ? "1" : "0");
                }
            }
            style = fontStyle;
            if (!controls.empty()) {
                // A reader takes one space as the end of a control word. Without this one, a blank
                // symbol right after the controls would be swallowed and the row would shift.
                text += controls + " ";
            }
        }
        // A symbol outside the writer's range becomes a space, so the selected ones keep their
        // columns.
        text += writer.Writes(start + i) ? row[static_cast<std::size_t>(i)] : ' ';
        if (IsGroupEnd(i, ribbon->Viewer().GetGroupSize(), count)) {
            text += ' ';
        }
    }
    text += rtf ? "\\par\n" : "\n";
    writer.Write(text);
}

}  // namespace SequenceViewer
