// The alignment as a text listing for the clipboard, byte for byte: position lines, lane lines
// with names and numbers, wrapped blocks, and the RTF document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lanes/model/AlignmentListing.h"
#include "lanes/model/LaneMath.h"

namespace {

using lanes::ListingLane;
using lanes::ListingOptions;

// Builds a run of n blanks, so expected lines show column widths as counts. n must not be
// negative, because the cast would turn it into a huge size.
std::string Sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A text lane of the listing; with rtf its A's are red.
ListingLane Lane(std::string title, int start, std::string text) {
    // The end is exclusive: 20 letters from column 28 fill columns 28 to 47.
    const lanes::LaneContent content{start, start + static_cast<int>(text.size())};
    ListingLane lane;
    lane.title = std::move(title);
    lane.number = [content](int column) { return lanes::ResidueNumber(content, column); };
    // Captures content and text by value, because the callback runs after this function has
    // returned and its parameters are gone. The row is laid out before it is coloured, so the
    // markup takes no part in counting columns.
    lane.letters = [content, text](int first, int count, bool rtf) {
        std::string out = lanes::FormatLaneText(content, text, first, count, nullptr);
        if (!rtf) {
            return out;
        }
        std::string coloured;
        // The blank after cf2 ends the control word and is not printed. The braces limit the red
        // to this one letter.
        for (const char c : out) {
            coloured += c == 'A' ? std::string("{\\cf2 A}") : std::string(1, c);
        }
        return coloured;
    };
    return lane;
}

TEST(AlignmentListingTest, TextListingsByteForByte) {
    // In columns 30 to 44, Read1 starts at its third letter, Late begins ten columns in, and Early
    // has already ended. Early therefore gives a row of blanks and the number -2, with byte 0x95
    // in place of the minus sign. Its literal is split after that byte because the hex escape
    // would otherwise swallow the digit 2.
    const std::vector<ListingLane> selection = {Lane("Read1", 28, "ACGTACGTACGTACGTACGT"),
                                                Lane("Late", 40, "TTTTTTTTTT"),
                                                Lane("Early", 0, "AC")};
    // Columns 30 to 44, positions 31 to 45; the number column is " (45) " wide.
    const std::string selectionLines = Sp(12) + "31" + Sp(11) + "45\r\n" +
                                       "Read1   (3) GTACGTACGTACGTA\r\n" +  //
                                       " Late   (1) " + Sp(10) + "TTTTT\r\n" +
                                       "Early  (\x95"
                                       "2) " +
                                       Sp(15) + "\r\n";
    struct Case {
        const char* name;
        std::vector<ListingLane> lanes;
        ListingOptions options;
        std::string expected;
    };
    // Options are first column, exclusive end column, wrapping, block length and name limit, where
    // -1 leaves names whole. Without lanes the prefix up to 120 is 8 blanks: one, plus the 7
    // characters of " (120) ". A cut name still takes the 9 characters of its full title, so that
    // prefix is 9 + 6 = 15.
    const Case cases[] = {
        {"a selection in one block", selection, {30, 45, true, 50, -1}, selectionLines + "\r\n"},
        {"unwrapped: no empty line at the end", selection, {30, 45, false, 50, -1}, selectionLines},
        {"a block length of 0 does not wrap", selection, {30, 45, true, 0, -1}, selectionLines},
        {"three blocks; the last position stands above the last column",
         {},
         {0, 120, true, 50, -1},
         Sp(8) + "1" + Sp(47) + "50\r\n\r\n" + Sp(8) + "51" + Sp(45) + "100\r\n\r\n" + Sp(8) +
             "101" + Sp(14) + "120\r\n\r\n"},
        {"a block of ten columns or fewer shows only its first position",
         {},
         {0, 105, true, 50, -1},
         Sp(8) + "1" + Sp(47) + "50\r\n\r\n" + Sp(8) + "51" + Sp(45) + "100\r\n\r\n" + Sp(8) +
             "101\r\n\r\n"},
        {"a name cut to the limit",
         {Lane("Consensus", 0, "ACGTA")},
         {0, 5, true, 50, 4},
         Sp(15) + "1\r\n" + "  Cons...  (1) ACGTA\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes::WriteAlignmentText(c.lanes, c.options, false), c.expected) << c.name;
    }
}

TEST(AlignmentListingTest, RtfDocumentByteForByte) {
    // Colour indexes count from 0, so cf2 picks the third entry, pure red. Font 4 is Courier New,
    // whose fixed pitch keeps letters under their positions.
    const std::string expected =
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
        "}\n"
        "{\\colortbl\n"
        "\\red0\\green0\\blue0;\n"
        "\\red255\\green255\\blue255;\n"
        "\\red255\\green0\\blue0;\n"
        "\\red0\\green255\\blue0;\n"
        "\\red0\\green0\\blue255;\n"
        "\\red255\\green255\\blue0;\n"
        "\\red255\\green0\\blue255;\n"
        "\\red0\\green255\\blue255;\n"
        "\\red128\\green128\\blue128;\n"
        "\\red192\\green192\\blue192;\n"
        "\\red128\\green0\\blue0;\n"
        "\\red0\\green128\\blue0;\n"
        "\\red0\\green0\\blue128;\n"
        "\\red128\\green128\\blue0;\n"
        "\\red128\\green0\\blue128;\n"
        "\\red0\\green128\\blue128;\n"
        "}\n"
        "\\f4\\fs20\n" +
        Sp(10) + "1\\par\n\r\n" +  //
        "Read  (1) {\\cf2 A}CG\\par\n\r\n" +
        "\r\n"
        "\\par\n}\n";
    EXPECT_EQ(lanes::WriteAlignmentRtf({Lane("Read", 0, "ACG")}, {0, 3, true, 50, -1}), expected);
}

}  // namespace
