/*
 * Checks how lane numbers are bracketed, how names are shortened to a width, and which numbers a
 * printed ruler section carries. Each test feeds fixed inputs to a free function and compares the
 * result, so the tests share no state. Text width comes from a function passed in, which lets the
 * cuts be checked without a font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lanes/model/LabelStep.h"
#include "lanes/model/LaneLayouts.h"

namespace {

using lanes::FitTextWithEllipsis;
using lanes::LaneNumberLabel;
using lanes::PrintedRuler;
using lanes::PrintRulerMarks;
using lanes::RulerMark;

TEST(LaneNumberLabel, PrintedAndPicturedForms) {
    struct Case {
        int number;
        bool trailingBlank;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {1, true, "(1) "},
        {12, false, "(12)"},
        {-10, true,
         "(\x95"
         "10) "},
        {-40005, false,
         "(\x95"
         "40005)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaneNumberLabel(c.number, c.trailingBlank), c.expected) << c.number;
    }
}

TEST(FitTextWithEllipsis, CutsToTheLongestPartNarrowerThanTheWidth) {
    // Ten units per character.
    const auto measure = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
    struct Case {
        const char* text;
        int width;
        std::string expected;
    };
    // Whole text may fill the width exactly (30 in 30), but cut text must stay below it: at 60,
    // "Seq..." measures 60 and is refused, so "Se..." at 50 is used. A width of -1 turns cutting
    // off.
    const std::vector<Case> cases = {
        {"Sequence1", -1, "Sequence1"}, {"Seq", 30, "Seq"},       {"Sequence1", 89, "Seque..."},
        {"Sequence1", 60, "Se..."},     {"Sequence1", 40, "..."}, {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitTextWithEllipsis(c.text, c.width, measure), c.expected)
            << c.text << " " << c.width;
    }
}

TEST(PrintRulerMarks, SectionsOfAHundredAndThirtyColumns) {
    const lanes::RulerSteps steps{10, 1};
    struct Case {
        int first;
        PrintedRuler expected;
    };
    // A number stands at the left edge of its column: 10 has index 9, so 500 + 9 * 30 = 770. The
    // end x is the right edge, 500 + 60 * 30 = 2300. 50 stays because it is a full step from 60.
    const std::vector<Case> cases = {
        {0, {1, 60, 2300, {{770, 10}, {1070, 20}, {1370, 30}, {1670, 40}, {1970, 50}}}},
        {60, {61, 120, 2300, {{770, 70}, {1070, 80}, {1370, 90}, {1670, 100}, {1970, 110}}}},
        // The last section holds ten columns: only its end numbers.
        {120, {121, 130, 800, {}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintRulerMarks(30.0, c.first, 60, 130, 500, steps), c.expected) << c.first;
    }
}

TEST(PrintRulerMarks, NumbersCloseToTheEndsAreLeftOut) {
    // Step 10 over columns 0..24: 10 and 20 lie within a step of the end (25), only 10 stays.
    const PrintedRuler ruler = PrintRulerMarks(10.0, 0, 25, 25, 0, {10, 1});
    EXPECT_EQ(ruler.marks, (std::vector<RulerMark>{{90, 10}}));
    EXPECT_EQ(ruler.endNumber, 25);
    EXPECT_EQ(ruler.endX, 250);
}

}  // namespace
