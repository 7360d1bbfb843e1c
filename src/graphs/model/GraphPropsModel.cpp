/*
 * Turns the properties of several graphs into one record, and draws a small sample of what such a
 * record looks like. Gathering visits the graphs and keeps a value on which they agree, using 0,
 * -1 or a cleared flag for type, scale and threshold when they don't. The scale helpers translate
 * between the record's values and the three states of a check box. For the preview, samples are
 * made from a seed and passed in by the caller, so repeated drawings can show the same graph; the
 * geometry is worked out first and the drawing follows it.
 */
#include "graphs/model/GraphPropsModel.h"

#include <cmath>
#include <random>

#include "graphs/model/DataManager.h"
#include "platform/NumberText.h"
#include "platform/draw/MulDiv.h"

namespace graphs {

using platform::MulDiv;

namespace {

// Thresholds closer than this count as equal: 0.5 and 0.50000005 do, 0.5 and 0.501 don't.
constexpr double kThresholdTolerance = 1e-7;

// One property over the visited graphs: its first value, and whether another differed.
template <class T>
struct Tally {
    bool seen = false;
    bool mixed = false;
    T value{};

    // The first call ignores `differs`, because the caller compared against the initial value and
    // not a graph's. Later calls compare with the first graph's value, which is kept: 2, 2, 3
    // leaves value 2 and mixed true.
    void Take(const T& v, bool differs) {
        if (!seen) {
            value = v;
            seen = true;
        } else if (differs) {
            mixed = true;
        }
    }
};

}  // namespace

void GatherGraphProps(CDataManager& manager, CDatagram* graph, CGraphProps& out) {
    // Without graphs the manager's defaults fill the record, and the threshold counts as set.
    if (manager.GetGraphCount() == 0) {
        CGraphProps defaults;
        manager.Settings().ExchangeDefaults(defaults, false);
        out = defaults;
        out.thresholdSet = true;
        return;
    }
    Tally<int> scale;
    Tally<int> type;
    Tally<COLORREF> color;
    Tally<double> threshold;
    // The colour reported when no graph is visited, for instance when none is selected.
    color.value = kWindowColor;
    out.vertAxis = manager.Settings().GetAreaFlag(kVertArea) != 0 ? 1 : 0;
    out.description = manager.Settings().GetAreaFlag(kDescribeArea) != 0 ? 1 : 0;
    manager.ForEachGraph(
        graph,
        [&](CDatagram& g) {
            const int hasScale = g.HasArea(kScaleArea) ? 1 : 0;
            scale.Take(hasScale, hasScale != scale.value);
            type.Take(g.GetType(), g.GetType() != type.value);
            color.Take(g.GetColor(), g.GetColor() != color.value);
            threshold.Take(g.GetThreshold(),
                           std::fabs(g.GetThreshold() - threshold.value) >= kThresholdTolerance);
            return true;
        },
        false);
    out.color = color.value;
    // Type 0 means "leave", and it also results when no graph was visited, since the tally starts
    // at 0.
    out.type = type.mixed ? 0 : type.value;
    out.scaleArea = scale.seen && !scale.mixed ? scale.value : -1;
    if (threshold.seen && !threshold.mixed) {
        out.threshold = threshold.value;
        out.thresholdSet = true;
    } else {
        // Only the flag is cleared; the threshold in `out` keeps its former number.
        out.thresholdSet = false;
    }
}

void ReadThresholdText(std::string_view text, CGraphProps& props) {
    // Cleared first, so text that is refused leaves the threshold unset and its old number
    // untouched. "0.75 x" gives 0.75, while "x" and "0" set nothing.
    props.thresholdSet = false;
    const platform::NumberPrefix number = platform::ReadNumber(text);
    if (number.length == 0 || !number.inRange || !std::isfinite(number.value) ||
        number.value == 0.0) {
        return;
    }
    props.threshold = number.value;
    props.thresholdSet = true;
}

// State 2 goes to 0, so toggling cannot lead back to "leave unchanged".
int ToggleScaleState(int state) {
    return state == 0 ? 1 : 0;
}

// Values other than 0 and 1 become 2, and ScaleAreaOfState turns 2 into -1: a record's 7 comes
// back as -1, with the same meaning.
int ScaleStateOf(int scaleArea) {
    return scaleArea == 0 || scaleArea == 1 ? scaleArea : 2;
}

int ScaleAreaOfState(int state) {
    return state == 0 || state == 1 ? state : -1;
}

PreviewSamples MakePreviewSamples(unsigned seed) {
    std::minstd_rand generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    PreviewSamples samples{};
    for (double& s : samples) {
        s = unit(generator);
    }
    return samples;
}

// A nonzero state, 2 included, reserves room for its part. For a client of 180 by 120 and a frame
// of 2, with every part on, left is 20, right 120 and base 100; with every part off they are 2,
// 178 and 118.
PreviewGeometry LayoutPreview(CSize client, const PreviewProps& props, CSize frame) {
    PreviewGeometry g;
    g.top = frame.cy;
    g.left = props.vertAxis != 0 ? MulDiv(client.cx, 1, 9) : frame.cx;
    g.right = props.description != 0 ? MulDiv(client.cx, 4, 6) : client.cx - frame.cx;
    g.base = props.scale != 0 ? MulDiv(client.cy, 5, 6) : client.cy - frame.cy;
    return g;
}

void DrawGraphPreview(platform::CAnisotropicDC& dc, CSize client, const PreviewProps& props,
                      const PreviewSamples& samples, CSize frame) {
    constexpr COLORREF kGrey = PaletteRgb(128, 128, 128);
    const platform::LogPen black{platform::PS_SOLID, 1, kBlack};
    const platform::LogPen greyDots{platform::PS_DOT, 1, kGrey};
    const auto penOf = [&](int state) { return state == 1 ? black : greyDots; };
    const auto textOf = [&](int state) { return state == 1 ? kBlack : kGrey; };

    platform::LogFont font;
    font.height = 9;
    font.faceName = "Arial";
    const platform::LogFont oldFont = dc.SelectObject(font);
    const platform::LogPen oldPen = dc.SelectObject(black);
    const COLORREF oldText = dc.GetTextColor();
    dc.SetBkMode(platform::TRANSPARENT);
    const PreviewGeometry g = LayoutPreview(client, props, frame);

    if (props.vertAxis != 0) {
        dc.SelectObject(penOf(props.vertAxis));
        dc.MoveTo(g.left, g.base);
        dc.LineTo(g.left, g.top);
    }
    // The base line is drawn even without a scale, and is then black.
    dc.SelectObject(props.scale != 0 ? penOf(props.scale) : black);
    dc.MoveTo(g.left, g.base);
    dc.LineTo(g.right, g.base);
    if (props.scale != 0) {
        dc.SetTextColor(textOf(props.scale));
        // The clip ends at g.right, which keeps the scale's numbers from running into the
        // description.
        const CRect clip{g.left, g.base, g.right, client.cy};
        dc.ExtTextOut(g.left, g.base, platform::ETO_CLIPPED, &clip, "0  10  15  20  25 ...",
                      nullptr);
    }
    if (props.description != 0) {
        dc.SetTextColor(textOf(props.description));
        constexpr int kRightMargin = 2;
        CRect box{g.right, g.top, client.cx - kRightMargin, g.base};
        dc.DrawText("The complete graph description", box,
                    platform::DT_CENTER | platform::DT_WORDBREAK);
    }
    // The "leave unchanged" colour has the top bit set, so it is negative as a signed number and
    // no graph is drawn.
    const auto signedColor = static_cast<std::int32_t>(props.color);
    if (signedColor >= 0) {
        const COLORREF color = props.color | kPaletteFlag;
        const int width = g.right - g.left;
        // Samples are spread over the width: with left 10 and width 90, sample 1 stands at 10 + 1
        // * 90 / 45 = 12. Heights run up from the base: with base 100 and top 10, a value of 0.5
        // gives y = 55.
        const auto x = [&](int i) { return g.left + MulDiv(i, width, kPreviewSamples); };
        const auto y = [&](double v) { return g.base - static_cast<int>((g.base - g.top) * v); };
        constexpr double kBooleanOn = 0.5;
        constexpr double kBooleanHeight = 0.3;
        if (props.type == kTypeBar || props.type == kTypeBoolean) {
            // With a null pen the drawing interface makes a rectangle one pixel smaller at the
            // right and bottom, which the + 1 on both edges below makes up for.
            dc.SelectObject(platform::LogPen{platform::PS_NULL, 0, color});
            const platform::LogBrush oldBrush =
                dc.SelectObject(platform::LogBrush{platform::BS_SOLID, color, 0});
            for (int i = 0; i + 1 < kPreviewSamples; ++i) {
                double v = samples[static_cast<std::size_t>(i)];
                if (props.type == kTypeBoolean) {
                    // A boolean graph has two heights: a sample of 0.7 is drawn at 0.3, one of 0.4
                    // at 0.
                    v = v > kBooleanOn ? kBooleanHeight : 0.0;
                }
                dc.Rectangle(x(i), y(v), x(i + 1) + 1, g.base + 1);
            }
            dc.SelectObject(oldBrush);
        } else if (props.type == kTypeLinear) {
            dc.SelectObject(platform::LogPen{platform::PS_SOLID, 1, color});
            for (int i = 1; i + 1 < kPreviewSamples; ++i) {
                dc.MoveTo(x(i), y(samples[static_cast<std::size_t>(i)]));
                dc.LineTo(x(i + 1), y(samples[static_cast<std::size_t>(i + 1)]));
            }
        }
    }
    dc.SetTextColor(oldText);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

}  // namespace graphs
