#pragma once

// The column steps of the ruler lane: how many columns lie between two numbered ticks so that
// the numbers stand at least two label widths apart, and how many between two short ticks.

#include <vector>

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

// One tick of the ruler on screen: a numbered tick shows the 1-based column number.
struct RulerMark {
    int x = 0;
    int number = 0;  // 0 for a short tick
    bool operator==(const RulerMark&) const = default;
};

// The ticks of a screen ruler `width` pixels wide whose column `first` starts at x, `columnWidth`
// pixels per column: from one step before the first column until a tick passes the width.
std::vector<RulerMark> ScreenRulerMarks(double columnWidth, int first, int x, int width,
                                        const RulerSteps& steps);

// The numbers of a ruler printed or pictured for the columns first..first + count - 1 of an
// alignment `length` columns long, starting at x: the first column's number at x, the last
// column's number right-aligned at endX, and between them the numbered ticks, leaving out those
// closer than a step to the last number or half a step to the first. No short ticks.
struct PrintedRuler {
    int firstNumber = 0;
    int endNumber = 0;
    int endX = 0;
    std::vector<RulerMark> marks;
    bool operator==(const PrintedRuler&) const = default;
};
PrintedRuler PrintRulerMarks(double columnWidth, int first, int count, int length, int x,
                             const RulerSteps& steps);

}  // namespace lanes
