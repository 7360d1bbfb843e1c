/*
 * Compares what CTVWriter writes, byte for byte, in its plain text and RTF formats. Output ties a
 * writer to a string sink and a format; a test then calls Begin, writes lines or tables, calls End
 * and reads the sink. Crlf lets the longer RTF expectations be written with bare line feeds. The
 * last test looks only at the first column's edge, to pin down how table widths are limited.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/StringSink.h"
#include "textview/model/TVWriter.h"

using textview::CTVWriter;

namespace {

// The writer keeps a pointer to the sink in the same object, so an Output must not be copied or
// moved: the copy would still write to the first one's sink. The sink is declared first and so
// outlives the writer.
struct Output {
    platform::StringSink sink;
    CTVWriter writer;
    explicit Output(std::int16_t format) {
        writer.m_file = &sink;
        writer.m_format = format;
    }
};

// The text with each LF turned into CR LF, for writing expected output readably.
std::string Crlf(std::string_view text) {
    // Expects bare line feeds. A text that already held CR LF would come out with two carriage
    // returns.
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

TEST(TVWriter, PlainTextLinesAndTables) {
    Output out(CTVWriter::plainText);
    out.writer.Begin();
    // Plain text needs no escapes, so braces and backslashes pass through unchanged. Lines are
    // indented by two blanks a level, which makes four for level 2, while table rows get one tab a
    // level.
    out.writer.Line("Folder {a}", 0);
    out.writer.FixedLine("back\\slash", 2, true);
    out.writer.WriteTable("<>", true, 1, {"Name\tLength", "a\tb"}, {1, 0});
    // An existing CR LF stays a single line end and a lone LF gains its CR. Only the first of the
    // three lines gets the indent.
    out.writer.Line("two\r\nlines\nhere", 1);
    out.writer.End();
    EXPECT_EQ(out.sink.text,
              "Folder {a}\r\n"
              "    back\\slash\r\n"
              "\tName\tLength\r\n"
              "\ta\tb\r\n"
              "  two\r\nlines\r\nhere\r\n");
}

TEST(TVWriter, RtfHeaderLinesAndEscapes) {
    Output out(CTVWriter::rtf);
    out.writer.Begin();
    // The header's length is remembered so that later checks can skip it and compare only what
    // follows.
    const std::size_t header = out.sink.text.size();
    // Twenty lines, 571 bytes with their line feeds, each line feed written as CR LF.
    EXPECT_EQ(header, 571u + 20u);
    EXPECT_EQ(out.sink.text.substr(0, 13), "{\\rtf1\\ansi\r\n");
    // In RTF a level becomes a \tab, and backslashes and braces are escaped so that they cannot
    // act as markup. Switching between Line and FixedLine writes a new spacing and font prefix.
    out.writer.Line("a\\b{c}", 1);
    out.writer.FixedLine("x\r\ny", 0, false);
    out.writer.End();
    EXPECT_EQ(out.sink.text.substr(header), Crlf("\\sl360\\f3\\fs20\n"
                                                 "\\tab a\\\\b\\{c\\}\\par\n"
                                                 "\\sl240\\f0\\fs20\n"
                                                 "x\ny\\par\n"
                                                 "}\n"));

    Output empty(CTVWriter::rtf);
    empty.writer.Begin();
    empty.writer.End();
    // End adds only the closing brace and its CR LF, which makes three bytes.
    EXPECT_EQ(empty.sink.text.size(), header + 3);

    // With a format that is neither of the two tested above, the same calls write nothing at all,
    // not even a header.
    Output none(3);
    none.writer.Begin();
    none.writer.Line("text", 0);
    none.writer.End();
    EXPECT_EQ(none.sink.text, "");
}

TEST(TVWriter, RtfTable) {
    Output out(CTVWriter::rtf);
    // The format holds one character a column: ">" aligns body cells right and "|" centres them,
    // while the heading cells are centred in both columns. The last row has one field for two
    // columns, so its second cell is written empty. The row marked 2 gets top and bottom cell
    // borders that the row marked 0 lacks.
    out.writer.WriteTable(">|", true, 0, {"Name\tLen", "a{\t1\\", "b"}, {1, 0, 2});
    const std::string expected = Crlf(
        "\\trowd\\trgaph108\\trleft0\n"
        "\\trbrdrt\\brdrs\\trbrdrb\\brdrs\\trbrdrl\\brdrs\\trbrdrr\\brdrs\\trbrdrh\\brdrs\\trbrdrv"
        "\\brdrs\n"
        "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\n\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n\\clshdng500\\cellx216"
        "0\n"
        "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\n\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n\\clshdng500\\cellx432"
        "0\n"
        "\\pard\\intbl\\qc\\plain\\b\\f3\\fs20\nName\\cell\n"
        "\\pard\\intbl\\qc\\plain\\b\\f3\\fs20\nLen\\cell\n"
        "\\row\n"
        "\\trowd\\trgaph108\\trleft0\n"
        "\\trbrdrt\\brdrs\\trbrdrb\\brdrs\\trbrdrl\\brdrs\\trbrdrr\\brdrs\\trbrdrh\\brdrs\\trbrdrv"
        "\\brdrs\n"
        "\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n\\cellx2160\n"
        "\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n\\cellx4320\n"
        "\\pard\\intbl\\qr\\plain\\f3\\fs20\na\\{\\cell\n"
        "\\pard\\intbl\\qc\\plain\\f3\\fs20\n1\\\\\\cell\n"
        "\\row\n"
        "\\trowd\\trgaph108\\trleft0\n"
        "\\trbrdrt\\brdrs\\trbrdrb\\brdrs\\trbrdrl\\brdrs\\trbrdrr\\brdrs\\trbrdrh\\brdrs\\trbrdrv"
        "\\brdrs\n"
        "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\n\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n\\cellx2160\n"
        "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\n\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n\\cellx4320\n"
        "\\pard\\intbl\\qr\\plain\\f3\\fs20\nb\\cell\n"
        "\\pard\\intbl\\qc\\plain\\f3\\fs20\n\\cell\n"
        "\\row\n"
        "\\pard\\plain\\sl240\\tx360\\tx720\\tx1080\\tx1440\\tx1800\\tx2160\\tx2520\\tx2880\n"
        "\\par\n");
    EXPECT_EQ(out.sink.text, expected);
}

TEST(TVWriter, CellWidthsAreClamped) {
    struct Case {
        std::string format;
        int level;
        const char* firstCell;
    };
    // The width shared by the columns is 9360 less 360 for each level, and a column is kept
    // between 360 and 2160. Two columns would get 4680 each and are cut to 2160; thirty would get
    // 312 and are raised to 360. At level 2 the first edge is the indent of 720 plus 8640 / 5 =
    // 1728, which is 2448.
    const Case cases[] = {
        {"<<", 0, "\\cellx2160"},                 // 4680 clamped
        {std::string(30, '<'), 0, "\\cellx360"},  // 312 raised
        {"<<<<<", 2, "\\cellx2448"},              // 720 + 8640 / 5
        {"", 0, "\\cellx2160"},                   // no columns: one
    };
    for (const Case& c : cases) {
        Output out(CTVWriter::rtf);
        out.writer.WriteTable(c.format, false, c.level, {"x"}, {0});
        // The line end is part of the search, so that "\cellx360" cannot match the start of a
        // longer number such as 3600.
        EXPECT_NE(out.sink.text.find(std::string(c.firstCell) + "\r\n"), std::string::npos)
            << c.format << " " << c.level;
    }
}
