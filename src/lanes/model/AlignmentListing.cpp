/*
 * Builds the alignment's text listing as one string, which the RTF form wraps in a header, a
 * colour table and a closing brace. WriteAlignmentText fixes the name and number widths once for
 * the whole listing, then writes for each block a position line and one FormatLaneLine per lane.
 * The indent of the position line comes from those same widths. Numbers and letters are asked of
 * each lane's two callbacks, so both must be set.
 */
#include "lanes/model/AlignmentListing.h"

#include <algorithm>

#include "lanes/model/LaneLayouts.h"
#include "uikit/model/KitDrawing.h"

namespace lanes {

namespace {

constexpr int kOneNumberOnly = 10;  // blocks this narrow show only their first position
// RTF readers ignore raw line breaks, so the CR LF after a line ends nothing there; the paragraph
// mark does.
constexpr const char* kRtfLineEnd = "\\par\n";
constexpr const char* kNameCut = "...";

constexpr const char* kRtfHeader =
    "{\\rtf1\\ansi\n"
    "{\\stylesheet\n"
    "{\\fs20 \\snext0 Normal;}\n"
    "{\\s255\\li720 \\fs20 \\sbasedon0\\snext255 Normal Indent;}\n"
    "}\\deff1\n"
    "{\\fonttbl\n"
    "{\\f0\\froman Tms Rmn;}\n"
    "{\\f1\\froman Symbol;}\n"
    "{\\f2\\fswiss Helv;}\n"
    "{\\f3\\fswiss Arial;}\n"
    "{\\f4\\fmodern Courier New;}\n"
    "}\n";
constexpr const char* kRtfFont = "\\f4\\fs20\n";
constexpr const char* kRtfEnd = "\\par\n}\n";

std::string Spaces(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

int Digits(int n) {
    return static_cast<int>(std::to_string(n).size());
}

// The position of the block's first column, and above its last column the block's end.
std::string PositionLine(int lead, int p, int e, bool rtf) {
    std::string line = Spaces(lead) + std::to_string(p + 1);
    if (e - p > kOneNumberOnly) {
        // The padding puts the end's last digit above the last column: for p = 50 and e = 100,
        // "51", 45 blanks and "100" fill exactly the block's 50 columns.
        const std::string end = std::to_string(e);
        line += Spaces(e - p - Digits(p + 1) - static_cast<int>(end.size())) + end;
    }
    if (rtf) {
        line += kRtfLineEnd;
    }
    return line + uikit::GetCrLf();
}

}  // namespace

int MaxNameLength(const std::vector<ListingLane>& lanes) {
    std::size_t longest = 0;
    for (const ListingLane& lane : lanes) {
        longest = std::max(longest, lane.title.size());
    }
    return static_cast<int>(longest);
}

std::string FormatLaneLine(const ListingLane& lane, int nameWidth, int numberWidth, int position,
                           int count, int nameLimit, bool rtf) {
    const std::string label = " " + LaneNumberLabel(lane.number(position), false);
    std::string name = lane.title;
    if (nameLimit >= 0 && static_cast<int>(name.size()) > nameLimit) {
        name = name.substr(0, static_cast<std::size_t>(nameLimit)) + kNameCut;
    }
    std::string line = Spaces(nameWidth - static_cast<int>(name.size())) + name;
    line += Spaces(numberWidth - static_cast<int>(label.size())) + label + " ";
    line += lane.letters(position, count, rtf);
    if (rtf) {
        line += kRtfLineEnd;
    }
    return line;
}

std::string WriteAlignmentText(const std::vector<ListingLane>& lanes, const ListingOptions& options,
                               bool rtf) {
    const int start = options.start;
    const int end = options.end;
    const int total = end - start;
    const int nameWidth = MaxNameLength(lanes);
    // Measured with a blank on both sides, though the label carries only the leading one: for end
    // 100 that is 7 places, so " (100)" leaves one spare, which the bullet of a negative number
    // fills.
    const int numberWidth = static_cast<int>((" (" + std::to_string(end) + ") ").size());
    const int lead = nameWidth + numberWidth + 1;
    const int n = options.blockLength;
    std::string out;
    const auto laneLines = [&](int p, int count) {
        for (const ListingLane& lane : lanes) {
            out += FormatLaneLine(lane, nameWidth, numberWidth, p, count, options.nameLimit, rtf);
            out += uikit::GetCrLf();
        }
    };
    // This also keeps a block length of 0 out of the division below.
    if (!options.wrap || n <= 0) {
        out += PositionLine(lead, start, end, rtf);
        laneLines(start, total);
        return out;
    }
    // Rounds up so that a short last block is written: 120 columns in blocks of 50 give (120 + 49)
    // / 50 = 3, the last with 20 columns.
    const int blocks = total <= 0 ? 0 : (total + n - 1) / n;
    for (int block = 0; block < blocks; ++block) {
        const int p = start + block * n;
        const int e = std::min(p + n, end);
        out += PositionLine(lead, p, e, rtf);
        laneLines(p, std::min(n, end - p));
        out += uikit::GetCrLf();
    }
    return out;
}

std::string WriteAlignmentRtf(const std::vector<ListingLane>& lanes,
                              const ListingOptions& options) {
    // The header opens the document group that kRtfEnd closes, and declares font 4 before kRtfFont
    // selects it.
    std::string out = kRtfHeader;
    out += uikit::MakeRtfColorTable(uikit::StandardPalette());
    out += kRtfFont;
    out += WriteAlignmentText(lanes, options, true);
    out += kRtfEnd;
    return out;
}

}  // namespace lanes
