/*
 * Renders the grid's copy range as tab-separated text or as an RTF table. Both writers ask the
 * grid for the range once, then walk its inclusive row and column bounds, titles first, appending
 * to one string. The RTF writer declares its fonts and colours up front, since the rows refer to
 * them by index, and passes each text through the escaping function.
 */
#include "uikit/model/GridCopy.h"

#include <cstdio>
#include <cstdlib>

#include "uikit/model/GridModel.h"
#include "uikit/model/KitDrawing.h"

namespace uikit {

std::string WriteGridText(const CGridModel& grid) {
    const CGridModel::CopyRange range = grid.GetCopyRange();
    std::string out;
    for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
        if (const CColumn* column = grid.GetColumn(c))
            out += column->GetTitle();
        // The tab is written even when the column is missing, so later titles keep their position.
        out += '\t';
    }
    out += GetCrLf();
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            if (auto text = grid.GetCellText(r, c)) {
                out += *text;
                out += '\t';
            }
        }
        out += GetCrLf();
    }
    return out;
}

std::string EscapeRtfText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and defeat the
        // range test below.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (ch == '\t') {
            // The space ends the control word, so that letters after it are not read as part of
            // its name. This test must come before the control-byte test, which would also catch a
            // tab.
            out += "\\tab ";
        } else if (byte >= 0x80 || byte < 0x20) {
            // Four characters and the terminator are needed: byte 0xE9 becomes \'e9, and a line
            // feed becomes \'0a.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {

// Returns the keyword without its backslash, which the caller writes. Any other value counts as
// centred.
const char* AlignKeyword(int align) {
    switch (align) {
        case kAlignLeft:
            return "ql";
        case kAlignRight:
            return "qr";
        default:
            return "qc";
    }
}

}  // namespace

std::string WriteGridRtf(const CGridModel& grid, int dpi) {
    const CGridModel::CopyRange range = grid.GetCopyRange();
    std::string out =
        "{\\rtf1\\ansi\n{\\stylesheet\n{\\fs20 \\snext0 Normal;}\n"
        "{\\s255\\li720 \\fs20 \\sbasedon0\\snext255 Normal Indent;}\n}\\deff1\n";
    out += "{\\fonttbl\n";
    // The numbers 0 and 1 are the ones the cells select with \f below: header font for titles,
    // cell font for records.
    out += MakeRtfFontTableEntry(grid.Look().GetHeaderFont(), 0);
    out += MakeRtfFontTableEntry(grid.Look().GetCellFont(), 1);
    out += "}\n";
    out += MakeRtfColorTable(StandardPalette());
    out += "\\f0\\fs20\n";

    // RTF font sizes count half-points, hence the doubling; a height of -10 or 10 gives \fs20.
    const int headerSize = std::abs(grid.Look().GetHeaderFont().height) * 2;
    const int cellSize = std::abs(grid.Look().GetCellFont().height) * 2;
    // The titles go through the same loop as a row just before the first record: records 0 to 2
    // run as -1, 0, 1, 2. This row number must not reach GetCellText.
    const int titleRow = range.firstRow - 1;
    char buffer[64];
    for (int r = titleRow; r <= range.lastRow; ++r) {
        out += "\\trowd\\trgaph20\\trkeep\n";
        int x = 0;
        // RTF wants all cell definitions of a row before its contents, so the columns are walked
        // twice over the same bounds.
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            if (r == titleRow || r == range.firstRow)
                out += "\\clbrdrt\\brdrs";
            if (r == range.lastRow)
                out += "\\clbrdrb\\brdrs\n";
            out += "\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n";
            const CColumn* column = grid.GetColumn(c);
            int width = 1200;
            if (column) {
                const COLORREF back =
                    r == titleRow ? grid.Look().GetFaceColor() : grid.GetColumnBackColor(c);
                std::snprintf(buffer, sizeof buffer, "\\clcbpat%d\n", NearestPaletteIndex(back));
                out += buffer;
                width = static_cast<int>(PixelsToTwips(column->GetWidth(), dpi)) + 170;
            }
            // \cellx takes the cell's right edge, not its width, so widths add up: two columns of
            // 1500 twips, each with the extra 170, end at 1670 and 3340.
            x += width;
            std::snprintf(buffer, sizeof buffer, "\\cellx%d\n", x);
            out += buffer;
        }
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            const CColumn* column = grid.GetColumn(c);
            std::string text;
            int align = kAlignCenter;
            if (r == titleRow) {
                if (column) {
                    text = column->GetTitle();
                    align = column->GetHeaderAlignment();
                }
            } else {
                // A cell without text still writes an empty \cell, keeping the contents in step
                // with the definitions above.
                text = grid.GetCellText(r, c).value_or(std::string());
                if (column)
                    align = column->GetAlignment();
            }
            out += "\\intbl\\";
            out += AlignKeyword(align);
            std::snprintf(buffer, sizeof buffer, "{\\f%d\\fs%d ", r == titleRow ? 0 : 1,
                          r == titleRow ? headerSize : cellSize);
            out += buffer;
            out += EscapeRtfText(text);
            out += "}\\cell\n";
        }
        out += "\\row\n";
    }
    // Resets the paragraph to leave the table; the last brace closes the group opened by \rtf1.
    out += "\\pard\\plain\\sl240\\tx360\\tx720\\tx1080\\tx1440\\tx1800\\tx2160\\tx2520\\tx2880\n";
    out += "\\par\n}\n";
    return out;
}

}  // namespace uikit
