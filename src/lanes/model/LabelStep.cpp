/*
 * Works out where the ruler's ticks and numbers stand. GetLabelStep turns the column and label
 * widths into a pair of steps, from which ScreenRulerMarks and PrintRulerMarks place their marks.
 * Columns count from 0 in the loops and from 1 in the numbers, hence the tests on i + 1 and j + 1.
 */
#include "lanes/model/LabelStep.h"

#include <algorithm>
#include <cmath>

namespace lanes {

namespace {

// Halves upwards; the ruler passes values of at least 1.
int RoundHalfUp(double x) {
    return static_cast<int>(std::floor(x + 0.5));
}

}  // namespace

RulerSteps GetLabelStep(double columnWidth, int labelWidth, const RulerTicks& ticks) {
    int step = ticks.baseStep;
    // At width 0 the product would never grow, so the loop is skipped.
    while (columnWidth != 0.0 && step * columnWidth < 2.0 * labelWidth) {
        ++step;
    }
    int shortStep =
        ticks.baseStep == 0
            ? ticks.shortTickFactor
            : RoundHalfUp(static_cast<double>(ticks.shortTickFactor) * step / ticks.baseStep);
    // A factor of 0 or below would leave no short-tick step; one column is the least.
    shortStep = std::max(shortStep, 1);
    step = std::max(step, 1);
    // Widens the step until short ticks fall on the numbered ones: width 3, label 21, base 10 and
    // factor 2 give step 14 and short step 3, so the step becomes 15.
    while (step % shortStep != 0) {
        ++step;
    }
    return {step, shortStep};
}

std::vector<RulerMark> ScreenRulerMarks(double columnWidth, int first, int x, int width,
                                        const RulerSteps& steps) {
    std::vector<RulerMark> marks;
    // Width 0 would never move xi towards the right edge, and a step of 0 would divide by zero.
    if (columnWidth == 0.0 || steps.step <= 0 || steps.shortStep <= 0) {
        return marks;
    }
    int previous = 0;
    for (int i = first - steps.step; previous < width; ++i) {
        const int xi = static_cast<int>(x + (i - first) * columnWidth);
        previous = xi;
        // Column 0 is numbered whatever the step, so steps of 10 give 1, 10, 20; columns below 0
        // get no mark.
        if (((i + 1) % steps.step == 0 && i > 0) || i == 0) {
            marks.push_back({xi, i + 1});
        } else if ((i + 1) % steps.shortStep == 0 && i > 0) {
            marks.push_back({xi, 0});
        }
    }
    return marks;
}

PrintedRuler PrintRulerMarks(double columnWidth, int first, int count, int length, int x,
                             const RulerSteps& steps) {
    PrintedRuler ruler;
    const int end = std::min(first + count, length);
    ruler.firstNumber = first + 1;
    ruler.endNumber = end;
    ruler.endX = x + static_cast<int>(std::min(count, length - first) * columnWidth);
    if (steps.step <= 0) {
        return ruler;
    }
    // For columns 0 to 59 and step 10, j runs from 5 to 49 and gives the numbers 10 to 50.
    for (int j = first + steps.step / 2; j < end - steps.step; ++j) {
        if (((j + 1) % steps.step == 0 && j > 0) || j == 0) {
            ruler.marks.push_back({x + static_cast<int>((j - first) * columnWidth), j + 1});
        }
    }
    return ruler;
}

}  // namespace lanes
