/*
 * Does the arithmetic and makes the choices behind the traces: zoom and scale, print strips,
 * letter colours, marker positions, tip text, wheel actions and the mapping of alignment columns
 * to a row's bases. The functions keep no state between calls and work from their arguments alone,
 * so a manager gathers the values, asks here and carries out the answer. An empty optional tells
 * the caller that there is nothing to do. Products that could pass the int range are formed in
 * double and clamped.
 */
#include "graphs/chrom/model/ChromMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/NumberText.h"
#include "records/fragwin/BaseColors.h"

namespace graphs::chrom {

namespace {

constexpr double kLettersPerBase = 2.0;

// Clamps before the cast, since converting a double outside the int range is undefined behaviour.
int ClampToInt(double v) {
    constexpr double kLargest = std::numeric_limits<int>::max();
    constexpr double kSmallest = std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(v, kSmallest, kLargest));
}

// Rounds up for a positive b: 7 over 3 gives 3. Zero or negative a gives 0.
int CeilDiv(int a, int b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

// A value as the tip shows it: whole numbers without a fraction.
std::string ValueText(double v) {
    // The bound keeps the cast to long long in range and sends infinities to the other branch.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    std::string text = platform::FormatNumber(v, {platform::NumberStyle::fixed});
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

}  // namespace

int RoundHalfAway(double v) {
    return ClampToInt(std::round(v));
}

int ScaleForZoom(int pointCount, double zoom) {
    return ClampToInt(std::trunc(static_cast<double>(pointCount) * zoom));
}

// Example: width 1000, letter width 10 and spacing 1.0 give 1000 / 10 * 1.0 / 2 = 50 bases, hence
// 1000 / 50 = 20, raised to kSmallestFitZoom if that is larger. The negated comparisons also turn
// NaN away.
double FitZoom(double dataWidth, int letterWidth, double spacing) {
    if (letterWidth <= 0 || !(spacing > 0.0) || !(dataWidth > 0.0)) {
        return kSmallestFitZoom;
    }
    const int bases = RoundHalfAway(dataWidth / letterWidth * spacing / kLettersPerBase);
    // A narrow width can round to no bases, which would make the division below one by zero.
    if (bases <= 0) {
        return kSmallestFitZoom;
    }
    return std::max(static_cast<double>(RoundHalfAway(dataWidth / bases)), kSmallestFitZoom);
}

// Keeps the scale per point: 3000 over 1000 points becomes 3030 for 1010. The zoom counts only
// when there was no old count to take a ratio from.
int ScaleForPointCount(int scale, int oldCount, int newCount, double zoom) {
    if (oldCount <= 0) {
        return ScaleForZoom(newCount, zoom);
    }
    return ClampToInt(std::trunc(static_cast<double>(scale) * newCount / oldCount));
}

// Example: 2500 points at 1000 per strip make 3 strips; a usable height of 700 holds two strips of
// 300, so 2 pages. No points still give one page, with no strips.
StripPlan PlanStrips(int pointCount, int positionsPerStrip, int usableHeight, int stripHeight) {
    StripPlan plan;
    plan.positionsPerStrip = std::max(positionsPerStrip, 1);
    plan.strips = CeilDiv(pointCount, plan.positionsPerStrip);
    plan.stripsPerPage = stripHeight > 0 ? std::max(usableHeight / stripHeight, 1) : 1;
    plan.pages = std::max(CeilDiv(plan.strips, plan.stripsPerPage), 1);
    return plan;
}

// Pages count from 1 and strips from 0: in a plan of 2 strips per page and 1000 positions per
// strip, page 2, strip 0 starts at 2000. An unused place on the last page can give a position past
// the points.
int StripFirstPosition(const StripPlan& plan, int page, int strip) {
    return ((page - 1) * plan.stripsPerPage + strip) * plan.positionsPerStrip;
}

COLORREF TraceColor(char letter) {
    return BaseDisplayColor(letter);
}

COLORREF EditedBaseColor() {
    return TrimDisplayColor();
}

// Kind 0 colours the original letter by its base. Kind 1 follows baseMap from the working base
// back to the original: black if the letters agree, the edit colour if they differ or the entry
// points at no original base.
COLORREF BaseLetterColor(int kind, int index, const std::string& working,
                         const std::string& original, const std::vector<std::int32_t>& baseMap) {
    constexpr COLORREF kBlack = 0;
    if (index < 0) {
        return kBlack;
    }
    const auto i = static_cast<std::size_t>(index);
    if (kind == 0) {
        if (i >= original.size()) {
            return kBlack;
        }
        const char letter = original[i];
        const bool called =
            letter == 'A' || letter == 'C' || letter == 'G' || letter == 'T' || letter == 'N';
        return called ? TraceColor(letter) : kBlack;
    }
    if (kind != 1 || i >= baseMap.size()) {
        return kBlack;
    }
    const std::int32_t d = baseMap[i];
    const bool mapped = d >= 0 && static_cast<std::size_t>(d) < original.size();
    if (mapped && i < working.size() && working[i] == original[static_cast<std::size_t>(d)]) {
        return kBlack;
    }
    return EditedBaseColor();
}

bool NumberFits(bool first, int x, int lastX, int labelWidth) {
    return first || x - lastX > labelWidth;
}

// The ends may come in either order; the smaller comes out first. Columns 15 to 12 with first
// column 10 and width 8 give 16 and 40.
std::array<int, 2> RangeMarkerXs(int firstColumn, int from, int to, int baseWidth) {
    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    return {(lo - firstColumn) * baseWidth, (hi - firstColumn) * baseWidth};
}

std::string TraceTipText(char letter, int sample, const std::array<double, 4>& values) {
    static constexpr std::array<const char*, 4> kNames{
        "A-trace: ", "C-trace: ", "G-trace: ", "T-trace: "};
    std::string text(1, letter);
    text.append("(").append(std::to_string(sample)).append(")\r\n");
    for (std::size_t t = 0; t < values.size(); ++t) {
        text.append(kNames[t]).append(ValueText(values[t]));
        if (t + 1 < values.size()) {
            text += "\r\n";
        }
    }
    return text;
}

// --- Zoom and wheel ----------------------------------------------------------------------------

std::optional<double> ZoomOnNotice(bool zoomIn, double zoom, double fitZoom) {
    if (zoomIn) {
        if (zoom >= kLargestZoom) {
            return std::nullopt;
        }
        return zoom * kZoomStep;
    }
    if (zoom <= fitZoom) {
        return std::nullopt;
    }
    // The last step out lands on the fit zoom instead of passing below it.
    return std::max(zoom / kZoomStep, fitZoom);
}

double ZoomOfScale(int scale, int pointCount) {
    if (pointCount <= 0) {
        return kSmallestFitZoom;
    }
    return static_cast<double>(scale) / static_cast<double>(pointCount);
}

RowWheel RowWheelAction(int delta, bool zoomModifier, bool autoFit, bool hasScrollBar) {
    // The modifier is tested first, so a zoom notice does not depend on a scroll bar.
    if (zoomModifier) {
        if (autoFit) {
            return RowWheel::kNothing;
        }
        return delta > 0 ? RowWheel::kZoomInNotice : RowWheel::kZoomOutNotice;
    }
    if (!hasScrollBar) {
        return RowWheel::kNothing;
    }
    return delta > 0 ? RowWheel::kLineBack : RowWheel::kLineForward;
}

// --- The rows of an alignment ------------------------------------------------------------------

int ColumnCentrePosition(int column) {
    return kPositionsPerColumn * column + kPositionsPerColumn / 2;
}

// Start and end are column boundaries counted from 0, the lane's ends are columns counted from 1,
// both included. For lane 5 to 14, boundaries 6 and 10 give bases 2 to 5; given as 10 and 6 they
// give 5 to 2, so the direction survives. Equal ends give a default selection, not the empty
// answer of a range that misses the row.
std::optional<BaseSelection> RowSelectionOfColumns(int laneFirst, int laneEnd, int start, int end) {
    if (start == end) {
        return BaseSelection{};
    }
    // The selection touches the row when its columns overlap the row's, also when it runs
    // past both of the row's ends.
    const int lo = std::min(start, end);
    const int hi = std::max(start, end);
    if (hi - 1 < laneFirst - 1 || lo > laneEnd - 1) {
        return std::nullopt;
    }
    const int n = laneEnd - laneFirst + 1;
    int s = start - (laneFirst - 1);
    int e = end - (laneFirst - 1);
    if (e < s) {
        s = std::min(s, n) - 1;
        e = std::max(e, 0);
    } else {
        s = std::max(s, 0);
        e = std::min(e, n) - 1;
    }
    return BaseSelection{s, e};
}

TextSpan SelectedTextSpan(int laneFirst, int start, int end, std::size_t textLength) {
    // Lane 5 with boundaries 6 and 10 gives offsets 2 and 6, so four letters from 2. No selection
    // means the whole text, while one beside the lane clamps to length 0.
    const long long lo = static_cast<long long>(std::min(start, end)) + 1 - laneFirst;
    const long long hi = static_cast<long long>(std::max(start, end)) + 1 - laneFirst;
    if (textLength == 0 || lo == hi) {
        return {0, textLength};
    }
    const auto length = static_cast<long long>(textLength);
    const long long from = std::clamp(lo, 0LL, length);
    const long long to = std::clamp(hi, 0LL, length);
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)};
}

std::optional<int> RowPrintScale(int screenScale, int columnWidth, int pixelsPerBase) {
    if (pixelsPerBase <= 0 || columnWidth <= 0) {
        return std::nullopt;
    }
    // Scale 3000 with 10 pixels per base and a column width of 30 becomes 9000.
    return RoundHalfAway(static_cast<double>(screenScale) * columnWidth / pixelsPerBase);
}

std::optional<int> LastPageFullPosition(int pointCount, int firstVisible, int page) {
    if (page == 0 || pointCount - firstVisible >= page) {
        return std::nullopt;
    }
    // With 1000 points, first visible 900 and a page of 200, only 100 remain, so the answer is
    // 800; fewer points than a page give 0.
    return std::max(pointCount - page, 0);
}

}  // namespace graphs::chrom
