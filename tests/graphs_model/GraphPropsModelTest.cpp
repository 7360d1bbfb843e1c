// The property page's window-free side: gathering properties from graphs, reading the
// threshold text, the scale box's states and the preview's drawing.

#include "graphs/model/GraphPropsModel.h"

#include <gtest/gtest.h>

#include "GraphTestSupport.h"
#include "platform/draw/RecordingDc.h"

namespace graphs {
namespace {

using testing::ManagerFixture;

// The flag is written by hand before the call, so the comparison with a fresh CGraphProps also
// covers a field the caller had touched, and not merely an object left alone.
TEST(GraphPropsModel, GatherWithoutGraphsGivesTheDefaults) {
    ManagerFixture f;
    CGraphProps out;
    out.thresholdSet = false;
    GatherGraphProps(f.manager, nullptr, out);
    EXPECT_EQ(out, CGraphProps{});
}

// A field the graphs disagree on ends as open: type 0, or thresholdSet off. In the mixed rows the
// third graph equals the first, so comparing only the first and last, or letting the last graph
// overwrite the verdict, would give type 2 instead of 0.
TEST(GraphPropsModel, GatherMarksWhatTheGraphsDisagreeOn) {
    struct Case {
        const char* name;
        std::vector<int> types;
        std::vector<double> thresholds;
        int type;
        bool thresholdSet;
    };
    const Case cases[] = {
        {"alike", {2, 2}, {0.5, 0.5}, 2, true},
        {"types 2, 3, 2", {2, 3, 2}, {0.5, 0.5, 0.5}, 0, true},
        {"thresholds 0.5, 0.7, 0.5", {1, 1, 1}, {0.5, 0.7, 0.5}, 1, false},
        {"closer than 1e-7", {1, 1}, {0.5, 0.5 + 5e-8}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture f;
        // The two lists of a case are read by the same index, so thresholds must be at least as
        // long as types.
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            CDatagram* g = f.Add("g");
            g->SetType(c.types[i]);
            g->SetThreshold(c.thresholds[i]);
            // With a null graph the gathering goes by the selection, so each graph is selected to
            // take part in the comparison.
            g->SetSelected(true);
        }
        CGraphProps out;
        GatherGraphProps(f.manager, nullptr, out);
        EXPECT_EQ(out.type, c.type);
        EXPECT_EQ(out.thresholdSet, c.thresholdSet);
        EXPECT_EQ(out.scaleArea, 1);
    }
}

// A manager that has graphs but no selected one differs from an empty one: the result is the open
// values, not the defaults.
TEST(GraphPropsModel, GatherWithNothingSelectedLeavesEverythingOpen) {
    ManagerFixture f;
    f.Add("a");
    f.manager.DeselectAll();
    CGraphProps out;
    GatherGraphProps(f.manager, nullptr, out);
    EXPECT_EQ(out.type, 0);
    EXPECT_EQ(out.scaleArea, -1);
    EXPECT_EQ(out.color, kWindowColor);
    EXPECT_FALSE(out.thresholdSet);
}

// Leading blanks and trailing characters are tolerated, so " 2e-1x" reads as 0.2. Zero, NaN and an
// overflowing number are refused just like text without a number.
TEST(GraphPropsModel, ThresholdTextSetsOnlyAUsableNumber) {
    struct Case {
        const char* text;
        bool set;
        double value;
    };
    const Case cases[] = {
        {"0.25", true, 0.25}, {" 2e-1x", true, 0.2}, {"", false, 0},    {"abc", false, 0},
        {"0", false, 0},      {"0.0", false, 0},     {"nan", false, 0}, {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CGraphProps props;
        // No row yields 7, so finding it afterwards proves that refused text leaves the old
        // threshold in place and only the flag is off.
        props.threshold = 7;
        ReadThresholdText(c.text, props);
        EXPECT_EQ(props.thresholdSet, c.set);
        EXPECT_EQ(props.threshold, c.set ? c.value : 7);
    }
}

// The box counts its states 0, 1 and 2, while the properties write the open state as -1. Toggling
// does not lead to 2: the indeterminate box goes to 0.
TEST(GraphPropsModel, ScaleBoxStates) {
    EXPECT_EQ(ToggleScaleState(0), 1);
    EXPECT_EQ(ToggleScaleState(1), 0);
    EXPECT_EQ(ToggleScaleState(2), 0);
    EXPECT_EQ(ScaleStateOf(-1), 2);
    EXPECT_EQ(ScaleAreaOfState(2), -1);
}

TEST(GraphPropsModel, PreviewDrawsTheChosenParts) {
    const PreviewSamples samples = MakePreviewSamples(1);
    for (const double s : samples) {
        EXPECT_GE(s, 0.0);
        EXPECT_LE(s, 1.0);
    }
    // Each call draws on a new recording with the same samples, so two results differ only through
    // their properties. The lambda returns the operations by value, so they outlive the recording.
    const auto draw = [&](const PreviewProps& props) {
        platform::RecordingDc recording;
        platform::CAnisotropicDC dc(&recording);
        DrawGraphPreview(dc, {180, 120}, props, samples, {4, 4});
        return recording.ops();
    };
    const auto countOf = [](const auto& ops, platform::RecordingDc::Op::Kind kind) {
        return std::count_if(ops.begin(), ops.end(),
                             [&](const auto& op) { return op.kind == kind; });
    };
    using Kind = platform::RecordingDc::Op::Kind;
    PreviewProps bars;
    EXPECT_EQ(countOf(draw(bars), Kind::rectangle), kPreviewSamples - 1);
    PreviewProps none = bars;
    // Type -1 and, below, the unchanged colour each suppress the bars on their own.
    none.type = -1;
    EXPECT_EQ(countOf(draw(none), Kind::rectangle), 0);
    PreviewProps unchanged = bars;
    unchanged.color = kUnchangedColor;
    EXPECT_EQ(countOf(draw(unchanged), Kind::rectangle), 0);
    // An indeterminate scale: grey dots and its text; unchecked: a black line, no text.
    PreviewProps grey = bars;
    grey.scale = 2;
    const auto greyOps = draw(grey);
    EXPECT_TRUE(std::any_of(greyOps.begin(), greyOps.end(), [](const auto& op) {
        return op.kind == Kind::polyline && op.pen.style == platform::PS_DOT;
    }));
    PreviewProps off = bars;
    off.scale = 0;
    const auto offOps = draw(off);
    EXPECT_FALSE(std::any_of(offOps.begin(), offOps.end(), [](const auto& op) {
        return op.kind == Kind::polyline && op.pen.style == platform::PS_DOT;
    }));
    // The count is compared with the grey drawing's, not with zero, so texts that both drawings
    // share do not matter.
    EXPECT_EQ(countOf(offOps, Kind::text) + 1, countOf(greyOps, Kind::text));
}

}  // namespace
}  // namespace graphs
