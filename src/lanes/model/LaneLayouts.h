#pragma once

// What printing and the picture copy hand to every lane: the page layout of a printed section
// (tenths of a millimetre, y growing upwards) and the layout of the picture (pixels, y growing
// upwards); the control's print margins; and the label texts a lane prints or draws beside its
// columns (its number and its title cut to a width).

#include <functional>
#include <string>
#include <string_view>

namespace lanes {

// One printed page, filled by the printing host before each page; the control sets y, the first
// column and the section before each lane prints.
struct PrintLayout {
    double columnWidth = 0.0;   // width of one column
    int pageHeight = 0;         // usable height of a page
    int pageWidth = 0;          // usable width for the data
    int pages = 0;              // pages of the job
    int sections = 0;           // sections of the alignment
    int pagesPerSection = 0;    // when a section is taller than a page, else 0
    int sectionsPerPage = 0;    // when a section fits a page, else 0
    int columnsPerSection = 0;  // columns in one section
    int nameRight = 0;          // right edge of the name column
    int labelRight = 0;         // right edge of the number column
    int dataLeft = 0;           // x of the first column
    int y = 0;                  // top of the band being printed
    int firstColumn = 0;        // first column of the section
    int section = 0;            // the section being printed, from 1
};

// The picture copy of the control, in pixels; the control sets the lane top before each lane.
struct CopyLayout {
    int width = 0;             // picture width
    int height = 0;            // sum of the lane heights
    int columns = 0;           // columns drawn
    double columnWidth = 0.0;  // pixels per column
    int nameWidth = 0;         // name column width
    int labelWidth = 0;        // name and number column widths
    int dataLeft = 0;          // x of the first column
    int laneTop = 0;           // y at which the lane is drawn
    int firstColumn = 0;       // first column shown
};

// The control's print margins and bands, kept in hundredths of a millimetre and read in tenths.
struct PrintSettings {
    int headerHeight = 1000;
    int footerHeight = 0;
    int sectionTitleHeight = 500;
    int left = 1000;
    int right = 1000;
    int top = 100;
    int bottom = 500;

    static int Tenths(int hundredths) { return hundredths / 10; }
};

// A lane's position number as printed ("(12) ", with `trailingBlank`) or pictured ("(12)"); a
// number below 0 is shown as its size after a bullet (0x95 in Windows-1252).
std::string LaneNumberLabel(int number, bool trailingBlank);
// What the number column of an alignment of `length` columns is measured on: its widest label
// (a lane that ended before the column shown gives its size, at most the length, after the
// bullet), with a blank before it that keeps the number off the name.
std::string WidestNumberColumnText(int length, bool trailingBlank);

// The text when it fits `width` (or width is -1); otherwise its longest leading part that,
// followed by "...", is narrower than the width, then "...". `measure` gives a text's width.
std::string FitTextWithEllipsis(std::string_view text, int width,
                                const std::function<int(std::string_view)>& measure);

}  // namespace lanes
