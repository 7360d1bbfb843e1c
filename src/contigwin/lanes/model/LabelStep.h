#pragma once

// The column steps of the ruler lane: how many columns lie between two numbered ticks so that
// the numbers stand at least two label widths apart, and how many between two short ticks.

namespace lanes {

struct RulerSteps {
    int step = 0;       // columns between numbered ticks
    int shortStep = 0;  // columns between short ticks; step is a multiple of it
    bool operator==(const RulerSteps&) const = default;
};

struct RulerTicks {
    int baseStep = 10;        // the smallest step between numbered ticks
    int shortTickFactor = 1;  // short ticks every factor x step / base step columns
};

// `labelWidth` is the pixel width of the widest number (that of the last column).
RulerSteps GetLabelStep(double columnWidth, int labelWidth, const RulerTicks& ticks = {});

}  // namespace lanes
