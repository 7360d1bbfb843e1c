#pragma once

// The arithmetic of the chromatogram display: zoom and scale, the fit zoom, the scale kept in
// step with a changed number of positions, the printed strips and their pages, the colours of
// base letters, where base numbers and markers stand, and the tip text of a trace sample.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/DrawTypes.h"

namespace graphs::chrom {

// The value of a trace sample that has no signal; blank positions read it too.
inline constexpr double kNoSignal = 32768.0;
// The horizontal scroll step of a chromatogram pane, in positions.
inline constexpr int kPaneScrollStep = 9;
// The smallest zoom the fit zoom gives: one pixel per position.
inline constexpr double kSmallestFitZoom = 1.0;

// Halves away from zero, as the display rounds every pixel and position.
int RoundHalfAway(double v);

// The scale (pixels of the whole range) at a zoom (pixels per position), truncated.
int ScaleForZoom(int pointCount, double zoom);

// The zoom at which a base spans about two letter widths: n = W / letter × spacing / 2 bases
// across the data width W, and W / n pixels per position. With no room, no letter width or no
// spacing (n rounds to 0), the smallest fit zoom.
double FitZoom(double dataWidth, int letterWidth, double spacing);

// The scale after the number of positions changed from oldCount to newCount, keeping the
// pixels per position: scale × newCount / oldCount, or zoom × newCount when there were none.
int ScaleForPointCount(int scale, int oldCount, int newCount, double zoom);

// A print job's strips: each holds `positionsPerStrip` positions (at least 1); as many strips
// as cover every position, as many a page as fit (at least one), and pages for all of them (at
// least one).
struct StripPlan {
    int positionsPerStrip = 1;
    int strips = 0;
    int stripsPerPage = 1;
    int pages = 1;
    bool operator==(const StripPlan&) const = default;
};
StripPlan PlanStrips(int pointCount, int positionsPerStrip, int usableHeight, int stripHeight);
// The first position of strip s (from 0) of a page (from 1).
int StripFirstPosition(const StripPlan& plan, int page, int strip);

// The colour of a base letter. Kind 0, an original call: A, C, G, T and N in their colours,
// anything else black. Kind 1, a working base: black when it is the original base it maps to,
// the edited-base colour when edited, inserted or unmapped; black outside the map. Other kinds
// black.
COLORREF BaseLetterColor(int kind, int index, const std::string& working,
                         const std::string& original, const std::vector<std::int32_t>& baseMap);
// The colour of a letter in the traces' palette: A green, C blue, N light blue, T red, others
// (G among them) black.
COLORREF TraceColor(char letter);
// The colour of edited bases.
COLORREF EditedBaseColor();

// Whether a base number at x is drawn: the first one always, the others only more than a
// label's width right of the last number drawn.
bool NumberFits(bool first, int x, int lastX, int labelWidth);

// The x of the two lines of an alignment range marker (columns, from the first visible one).
std::array<int, 2> RangeMarkerXs(int firstColumn, int from, int to, int baseWidth);

// The tip of a sample: the working base at or after it with the sample in parentheses, then
// the four traces' values.
std::string TraceTipText(char letter, int sample, const std::array<double, 4>& values);

// --- Zoom and wheel ----------------------------------------------------------------------------

// A zoom step of the zoom notices, and the largest zoom they step to, in pixels per position.
inline constexpr double kZoomStep = 1.5;
inline constexpr double kLargestZoom = 100.0;
// The zoom a pane's owner sets on a zoom notice: half again while below the largest zoom, a
// step back while above the fit zoom but never below it (where the letters would overlap);
// nothing when the zoom is already at that end.
std::optional<double> ZoomOnNotice(bool zoomIn, double zoom, double fitZoom);
// The zoom that a scale stands for over a number of positions; 1 without positions.
double ZoomOfScale(int scale, int pointCount);

// What an alignment row's wheel does.
enum class RowWheel { kNothing, kZoomInNotice, kZoomOutNotice, kLineBack, kLineForward };
// With Shift or the middle button a zoom notice (in for a delta above 0) unless the scale is
// fitted automatically; else a line back (delta above 0) or forward when there is a scroll bar.
RowWheel RowWheelAction(int delta, bool zoomModifier, bool autoFit, bool hasScrollBar);

// --- The rows of an alignment ------------------------------------------------------------------

// Trace positions of one alignment column.
inline constexpr int kPositionsPerColumn = 9;
// The position of a column's centre.
int ColumnCentrePosition(int column);

// The bases of a row that the alignment's column selection [start, end) selects (the ends may
// come in either order). The row covers columns first .. end, counted from 1. Nothing when the
// selection misses the row; (-1, -1) for an empty selection.
struct BaseSelection {
    int from = -1;
    int to = -1;
    bool operator==(const BaseSelection&) const = default;
};
std::optional<BaseSelection> RowSelectionOfColumns(int laneFirst, int laneEnd, int start, int end);

// The part of a row's text that the lane's selection [start, end) covers (0-based columns, in
// either order; -1 for none): the whole text without a selection, clipped to the text.
struct TextSpan {
    std::size_t offset = 0;
    std::size_t count = 0;
    bool operator==(const TextSpan&) const = default;
};
TextSpan SelectedTextSpan(int laneFirst, int start, int end, std::size_t textLength);

// The scale that a printed strip of a row draws its traces at: the screen scale in the ratio of
// the printed column width to the screen's pixels per base; nothing without a base width.
std::optional<int> RowPrintScale(int screenScale, int columnWidth, int pixelsPerBase);

// The scroll position that keeps the last page of a row full after a resize; nothing when it
// is already full or there is no page.
std::optional<int> LastPageFullPosition(int pointCount, int firstVisible, int page);

}  // namespace graphs::chrom
