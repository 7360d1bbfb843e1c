/*
 * Places signals (labelled shapes spanning positions) on a ribbon, paints them and writes them as
 * text. LayOutSignal clips a signal to the ribbon and stores its box and drawn extent in the
 * signal itself; Append then collects it in a lane, and drawing and text output read those stored
 * values back. The box holds the label and may be wider than the span, while the drawn extent
 * keeps the span for the shape. Units are character cells in a cell layout and pixels otherwise,
 * so a signal has to be laid out in the mode it is output in.
 */
#include "seqviewer/SignalLane.h"

#include <algorithm>
#include <array>

#include "platform/draw/FontSpec.h"
#include "seqviewer/LaneWriter.h"
#include "seqviewer/SeqManager.h"
#include "uikit/model/GridCopy.h"

using uikit::EscapeRtfText;

namespace SequenceViewer {

namespace {

// Height of an empty signal lane.
constexpr int kEmptyLaneHeight = 2;
// Space above a label for the shape under it.
constexpr int kShapeSpace = 6;
// Distance of the shape's line from the box's edge, and the reach of ticks and arrowheads.
constexpr int kLineInset = 3;
constexpr int kTick = 3;
// Brackets and site lines sit this much nearer to a lower label.
constexpr int kBracketLift = 2;
constexpr int kBracketEnd = 2;
// Zigzag step.
constexpr int kZigzagStep = 4;
// Teeth: four pixels wide, two high; the band's offsets from the line.
constexpr int kToothWidth = 4;
constexpr int kTeethUpOffset = 0;
constexpr int kTeethDownOffset = 2;
constexpr COLORREF kEmbossText = 0x2ffffff;
constexpr COLORREF kEmbossShade = 0x2606060;
constexpr COLORREF kTeethColour = 0x2000080;
constexpr int kRtfFontIndex = 4;

// The teeth of kinds 8 (up) and 9 (down) as filled polygons along width pixels from (x, y).
void DrawTeeth(platform::DeviceContext& dc, int x, int y, int width, bool up) {
    // The polygons have a fixed four points, so triangles repeat their first one. A width of 10
    // gives two full teeth and a remainder of 2, drawn as the rising half of a tooth with a
    // vertical cut; a remainder of 3 keeps the peak and part of the falling side.
    const int s = up ? -1 : 1;
    while (width > 0) {
        std::array<CPoint, 4> points{};
        if (width >= kToothWidth) {
            points = {CPoint{0, 0}, CPoint{2, 2 * s}, CPoint{4, 0}, CPoint{0, 0}};
        } else if (width == 1) {
            points = {CPoint{0, 0}, CPoint{1, s}, CPoint{1, 0}, CPoint{0, 0}};
        } else if (width == 2) {
            points = {CPoint{0, 0}, CPoint{2, 2 * s}, CPoint{2, 0}, CPoint{0, 0}};
        } else {
            points = {CPoint{0, 0}, CPoint{2, 2 * s}, CPoint{3, s}, CPoint{3, 0}};
        }
        for (CPoint& p : points) {
            p.x += x;
            p.y += y;
        }
        dc.Polygon(points.data(), static_cast<int>(points.size()));
        x += kToothWidth;
        width -= kToothWidth;
    }
}

}  // namespace

std::optional<SignalBox> LayOutSignal(CSignal& signal, const CRibbon& ribbon,
                                      platform::DeviceContext& dc) {
    // A non-empty m_rect marks a signal as laid out already, and its stored box is returned
    // unchanged. To lay it out afresh, m_rect has to be cleared first.
    if (signal.m_rect != CRect{}) {
        return SignalBox{signal.m_rect.left, signal.m_rect.right, signal.m_rect.Height()};
    }
    const int start = ribbon.Start();
    const int length = ribbon.Length();
    const std::optional<SignalSpan> clipped =
        ClipSignalToRibbon({signal.m_start, signal.m_length}, start, length);
    if (!clipped) {
        return std::nullopt;
    }
    // Clipping overwrites the signal's own start and length, so afterwards it describes just the
    // part on this ribbon. Start 5 and length 3 give last = 7.
    signal.m_start = clipped->start;
    signal.m_length = clipped->length;
    const int last = signal.m_start + signal.m_length - 1;
    const int mark = signal.m_mark_position;
    SignalBox box;
    if (ribbon.CellLayout()) {
        const int group = ribbon.Viewer().GetGroupSize();
        box = {CellsFor(signal.m_start - start, group, length),
               CellsFor(last + 1 - start, group, length), 0};
        // An m_mark_x of 0 means no mark, and DrawSignalShape then leaves out the stem of a site.
        signal.m_mark_x = mark < start ? 0 : CellsFor(mark - start, group, length);
        // The drawn extent is taken before WidenForLabel, so a long label widens the box but not
        // the shape.
        signal.m_drawn_start = box.left;
        signal.m_drawn_end = box.right;
        const int end = CellsFor(length, group, length);
        box = WidenForLabel(box, static_cast<int>(signal.m_label.size()), end, end);
    } else {
        int width = 0;
        box.left = ribbon.GetSymbolExtent(signal.m_start, nullptr);
        // The right edge is the left edge of the last symbol plus its width, so it is exclusive;
        // DrawSignalShape takes 1 off again.
        box.right = ribbon.GetSymbolExtent(last, &width) + width;
        signal.m_mark_x =
            mark < start || mark > start + length ? 0 : ribbon.GetSymbolExtent(mark, nullptr);
        signal.m_drawn_start = box.left;
        signal.m_drawn_end = box.right;
        const CSize extent = dc.GetTextExtent(signal.m_label);
        int lastWidth = 0;
        const int lastRight = ribbon.GetSymbolExtent(start + length - 1, &lastWidth) + lastWidth;
        box = WidenForLabel(box, signal.m_label.empty() ? 0 : extent.cx,
                            ribbon.Width() - ribbon.Viewer().NumberMargin(), lastRight);
        box.height = extent.cy + kShapeSpace;
    }
    signal.m_rect = CRect{box.left, 0, box.right, box.height};
    return box;
}

void CSignalLane::Append(CSignal* signal) {
    signals_.push_back(signal);
    // Boxes of a cell layout have height 0, so the lane height follows the tallest box in pixel
    // layouts only.
    if (!ribbon->CellLayout()) {
        height = std::max(height, signal->m_rect.Height());
    }
}

CRect CSignalLane::BoxOf(const CDrawParams& params, const CSignal& signal, bool fromTop) const {
    const CRect& r = params.rect;
    const int h = signal.m_rect.Height();
    // With fromTop the box hangs from the top of the lane, otherwise it stands on the bottom, so
    // shorter boxes line up on one edge. The right and bottom are then cut to the lane.
    CRect box{r.left + signal.m_rect.left, fromTop ? r.top : r.bottom - h,
              r.left + signal.m_rect.right, fromTop ? r.top + h : r.bottom};
    box.right = std::min(box.right, r.right);
    box.bottom = std::min(box.bottom, std::max(r.top, r.bottom));
    return box;
}

void CSignalLane::DrawSignalShape(CDrawParams& params, const CSignal& signal,
                                  const CRect& box) const {
    platform::DeviceContext& dc = params.dc();
    const bool lower = signal.m_lower != 0;
    // The shape runs along one edge of the box and leaves the rest to the label. For a box from 40
    // to 60, a lower signal has its line at 43 and an upper one at 57.
    int y = lower ? box.top + kLineInset : box.bottom - kLineInset;
    int x1 = params.rect.left + signal.m_drawn_start;
    int x2 = params.rect.left + signal.m_drawn_end - 1;
    const int mx = signal.m_mark_x != 0 ? params.rect.left + signal.m_mark_x : 0;
    if (box.right < x1 || x2 < box.left) {
        return;
    }
    // The box may have been cut to the lane, so the shape is cut to the box. Both ends are
    // inclusive from here on.
    x1 = std::max(x1, box.left);
    x2 = std::min(x2, box.right);
    if (x2 < x1) {
        return;
    }
    const auto line = [&dc](int ax, int ay, int bx, int by) {
        dc.MoveTo(ax, ay);
        dc.LineTo(bx, by);
    };
    const auto tick = [&](int x) { line(x, y + kTick, x, y - kTick); };
    const auto arrow = [&] {
        line(x1, y, x2, y);
        // Arrows of lower signals point left, the others right; the tick of kindArrowWithTick sits
        // at the tail, opposite the head.
        if (lower) {
            const CPoint head[] = {{x1 + kTick, y + kTick}, {x1, y}, {x1 + kTick, y - kTick}};
            dc.Polyline(head, 3);
        } else {
            const CPoint head[] = {{x2 - kTick, y + kTick}, {x2, y}, {x2 - kTick, y - kTick}};
            dc.Polyline(head, 3);
        }
    };
    switch (signal.m_kind) {
        case CSignal::kindLine:
            line(x1, y, x2, y);
            return;
        case CSignal::kindArrow:
            arrow();
            return;
        case CSignal::kindArrowWithTick:
            tick(lower ? x2 : x1);
            arrow();
            return;
        case CSignal::kindZigzag:
            dc.MoveTo(x1, y);
            // From x1 = 10 to x2 = 19 the corners lie at 12 and 16 (y + 2) and at 14 and 18 (y -
            // 1); the last stroke returns to y at 19.
            for (int x = x1 + 2; x <= x2; x += kZigzagStep) {
                dc.LineTo(x, y + 2);
                dc.LineTo(x + 2, y - 1);
            }
            dc.LineTo(x2, y);
            return;
        case CSignal::kindBracket: {
            // For a lower signal with box.top 40 the line moves from 43 to 41 and its ends reach
            // up to 39; for an upper one the ends point down.
            y -= lower ? kBracketLift : 0;
            const int end = lower ? y - kBracketEnd : y + kBracketEnd;
            line(x1, y, x2, y);
            line(x1, y, x1, end);
            line(x2, y, x2, end);
            return;
        }
        case CSignal::kindSite: {
            y -= lower ? kBracketLift : 0;
            line(x1, y, x2, y);
            const CRect& main = ribbon->MainLaneRect();
            if (mx != 0) {
                // The stem runs from the site's line to the middle of the main lane, outside the
                // signal's box. Taking the smaller and larger edge makes the result independent of
                // which way up the rect is.
                line(mx, y, mx,
                     Midpoint(std::min(main.top, main.bottom), std::max(main.top, main.bottom)));
            }
            return;
        }
        case CSignal::kindTickLine:
            tick(lower ? x2 : x1);
            line(x1, y, x2, y);
            return;
        case CSignal::kindTeethUp:
        case CSignal::kindTeethDown: {
            const bool up = signal.m_kind == CSignal::kindTeethUp;
            const platform::LogBrush previous =
                dc.SelectBrush(platform::LogBrush{platform::BS_SOLID, kTeethColour, 0});
            // Teeth pointing up stand on y with peaks at y - 2, while those pointing down hang
            // from y - 2 with peaks at y, so both kinds fill the same band. The width adds 1
            // because both ends are inclusive.
            DrawTeeth(dc, x1, up ? y - kTeethUpOffset : y - kTeethDownOffset, x2 - x1 + 1, up);
            dc.SelectBrush(previous);
            return;
        }
        default:
            return;
    }
}

bool CSignalLane::WriteText(CLaneWriter& writer) {
    const int start = ribbon->Start();
    const int length = ribbon->Length();
    const int group = writer.Viewer().GetGroupSize();
    std::vector<bool> positions(static_cast<std::size_t>(length));
    for (int p = 0; p < length; ++p) {
        // The flags are indexed from the ribbon's start: with start 101, entry 0 stands for
        // position 101.
        positions[static_cast<std::size_t>(p)] = writer.Writes(start + p);
    }
    std::vector<RowSignal> rows;
    for (const CSignal* signal : signals_) {
        // The drawn extents serve as cell columns here, which holds only for signals laid out in
        // cells.
        rows.push_back({signal->m_drawn_start, signal->m_drawn_end, signal->m_lower != 0,
                        signal->m_kind, signal->m_label, signal->m_length});
    }
    const auto [upper, lower] =
        SignalTextRows(rows, SelectedCells(length, group, RowCells(length, group), positions));
    WriteLine(writer, upper);
    WriteLine(writer, lower);
    return true;
}

void CSignalLane::WriteLine(CLaneWriter& writer, const std::string& row) const {
    // Trailing blanks are cut and a blank row writes nothing, not even an empty line. Leading
    // blanks stay, as they put the labels in their columns.
    const std::size_t end = row.find_last_not_of(' ');
    if (end == std::string::npos) {
        return;
    }
    const std::string text = row.substr(0, end + 1);
    switch (writer.GetFormat()) {
        case CLaneWriter::formatRtf:
            // RTF counts font sizes in half points, hence the doubling: size 10 becomes \fs20.
            writer.Write("\\pard\\plain\\cf" + std::to_string(writer.FindColour(kRtfBlack)) +
                         "\\f" + std::to_string(kRtfFontIndex) + "\\fs" +
                         std::to_string(writer.Viewer().DefaultSize() * 2) + " ");
            // A hanging indent of 960 twips with a tab stop at the same place; the tab moves the
            // row to the indent, so wrapped lines start level with it.
            writer.Write("\\fi-960\\li960\\tx960");
            writer.Write("\\tab " + EscapeRtfText(text) + "\\par\n");
            return;
        case CLaneWriter::formatText:
            writer.Write("\t" + text + "\n");
            return;
        default:
            return;
    }
}

bool CFLane::Layout(platform::DeviceContext& /*dc*/) {
    // This resets the height, which Append then raises, so Layout has to run before the signals
    // are appended. A lane that gets none keeps this minimum.
    height = kEmptyLaneHeight;
    return true;
}

void CFLane::Draw(CDrawParams& params) {
    if (signals_.empty()) {
        return;
    }
    platform::DeviceContext& dc = params.dc();
    const CSeqManager& viewer = ribbon->Viewer();
    const std::string& spec =
        kind == kindSiteText ? viewer.SiteFontSpec() : viewer.FeatureFontSpec();
    const platform::LogFont previousFont =
        dc.SelectFont(platform::ParseFontSpec(spec).value_or(platform::DefaultSpecFont()));
    for (const CSignal* signal : signals_) {
        // The box is placed by the lane's kind but the shape by m_lower. Signals with m_lower set
        // therefore belong in a kindBelow lane, or the shape would run through the label.
        const CRect box = BoxOf(params, *signal, kind == kindBelow);
        const CSize extent = dc.GetTextExtent(signal->m_label);
        const bool embossed = signal->m_colour == CSignal::embossed;
        const COLORREF previousColour = dc.SetTextColor(embossed ? kEmbossText : signal->m_colour);
        // The label is centred: a text of 30 in a box of 50 starts at 10. One wider than the box
        // starts at its left edge and is clipped on the right.
        const int tx = std::max(0, (box.Width() - extent.cx) / 2);
        const int ty = kind == kindBelow ? kShapeSpace : 0;
        const CDrawParams boxParams(dc, box);
        if (!embossed &&
            (signal->m_kind == CSignal::kindBracket || signal->m_kind == CSignal::kindSite)) {
            // Brackets and sites first get a copy of the label in the window colour, one pixel up
            // and left. It has to come before the real text, which would otherwise be partly
            // covered.
            const COLORREF text = dc.SetTextColor(viewer.Colours().window);
            boxParams.TextInRect(tx - 1, ty - 1, box, signal->m_label, platform::ETO_CLIPPED,
                                 nullptr);
            dc.SetTextColor(text);
        }
        boxParams.TextInRect(tx, ty, box, signal->m_label, platform::ETO_CLIPPED, nullptr);
        // The shade copy goes on top of the text drawn above, which stays visible as an edge at
        // the lower right.
        if (embossed) {
            dc.SetTextColor(kEmbossShade);
            boxParams.TextInRect(tx - 1, ty - 1, box, signal->m_label, platform::ETO_CLIPPED,
                                 nullptr);
        }
        // DrawSignalShape draws with whatever pen is selected, so the signal's pen is set first.
        // Pen and text colour are put back after each signal, the font once after the loop.
        const platform::LogPen previousPen = dc.SelectPen(
            platform::LogPen{platform::PS_SOLID, 1, embossed ? kEmbossShade : signal->m_colour});
        DrawSignalShape(params, *signal, box);
        dc.SelectPen(previousPen);
        dc.SetTextColor(previousColour);
    }
    dc.SelectFont(previousFont);
}

}  // namespace SequenceViewer
