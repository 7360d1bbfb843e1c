/*
 * Turns lines and tables into bytes for a sink, either as plain text or as RTF. Control words and
 * plain text go through Write, while callers' text in RTF goes through WriteEscaped so that its
 * braces and backslashes cannot disturb the group structure; both end in Put, the one place that
 * touches the sink. In RTF, Begin must come first and End last, because Begin leaves open the
 * brace that End closes.
 */
#include "textview/model/TVWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace textview {

namespace {

// The outermost group stays open at the end of this text. The font numbers f0, f3 and f4 used
// further down must stay defined in its font table.
constexpr std::string_view kHeader =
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
    "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\n"
    "\\red0\\green255\\blue0;\\red255\\green255\\blue0;\n"
    "\\red0\\green0\\blue255;\\red255\\green0\\blue255;\n"
    "\\red0\\green255\\blue255;\\red255\\green255\\blue255;\n"
    "}\n"
    "\\margl1440\\margr1440\\widowctrl\\ftnbj\\ftnrestart "
    "\\sectd \\sbknone\\endnhere\n";
// Resets paragraph and character formatting and sets tab stops every 360 twips, a quarter inch, so
// that each tab word written by Indent moves the text one stop further.
constexpr std::string_view kPlainParagraph =
    "\\pard\\plain\\sl240\\tx360\\tx720\\tx1080\\tx1440\\tx1800\\tx2160\\tx2520\\tx2880\n";

// The text up to its first zero byte.
std::string_view UpToNul(std::string_view text) {
    // Without a zero byte, find gives npos, the largest value, so the minimum is the whole length.
    return text.substr(0, std::min(text.size(), text.find('\0')));
}

}  // namespace

void CTVWriter::Put(std::string_view bytes) {
    if (m_file != nullptr && !bytes.empty())
        m_file->Write(bytes.data(), bytes.size());
}

// For "a", CR, LF, "b", the line feed at index 2 follows a CR, so only "a" is put, then one CR LF,
// and "b" after the loop. The test i > start also keeps a line feed at index 0 from looking at a
// byte before the text.
void CTVWriter::Write(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n')
            continue;
        // A CR that already stands before the line feed is part of the line end.
        const std::size_t end = i > start && text[i - 1] == '\r' ? i - 1 : i;
        Put(text.substr(start, end - start));
        Put("\r\n");
        start = i + 1;
    }
    Put(text.substr(start));
}

void CTVWriter::WriteEscaped(std::string_view text) {
    text = UpToNul(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // written with the line feed
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        if (c == '\n')
            out += '\r';
        out += c;
    }
    Put(out);
}

void CTVWriter::Indent(std::string_view unit, int level) {
    for (int i = 0; i < level; ++i)
        Put(unit);
}

void CTVWriter::Begin() {
    if (IsRtf()) {
        Write(kHeader);
        Write(kPlainParagraph);
    }
}

void CTVWriter::End() {
    if (IsRtf())
        Write("}\n");
}

void CTVWriter::Line(std::string_view text, int level) {
    if (IsPlain()) {
        Indent("  ", level);
        Write(text);
        Write("\n");
    } else if (IsRtf()) {
        // RTF gives font sizes in half points, so fs20 is 10 points.
        Write("\\sl360\\f3\\fs20\n");
        Indent("\\tab ", level);
        WriteEscaped(text);
        Write("\\par\n");
    }
}

void CTVWriter::FixedLine(std::string_view text, int level, bool fixed) {
    if (IsPlain()) {
        Indent("  ", level);
        Write(text);
        Write("\n");
    } else if (IsRtf()) {
        Write(fixed ? "\\sl240\\f4\\fs20\n" : "\\sl240\\f0\\fs20\n");
        Indent("\\tab ", level);
        WriteEscaped(text);
        Write("\\par\n");
    }
}

void CTVWriter::WriteTable(std::string_view columnFormat, bool gridStyle, int level,
                           const std::vector<std::string_view>& rows,
                           const std::vector<int>& kinds) {
    if (IsPlain()) {
        for (const std::string_view row : rows) {
            Indent("\t", level);
            Write(row);
            Write("\n");
        }
        return;
    }
    if (!IsRtf())
        return;
    // A table without columns is written as one column.
    const int columns = std::max<int>(1, static_cast<int>(columnFormat.size()));
    // The width in twips, kept between 360 and 2160. At level 1, three columns give 9000 / 3 =
    // 3000, cut to 2160, and six give 1500. At level 0, thirty give 312, raised to 360, so that
    // table becomes wider than 9360.
    const int cellWidth = std::clamp((9360 - level * 360) / columns, 360, 2160);
    char text[96];
    // Stops at the shorter vector, so neither is indexed past its end.
    const std::size_t rowCount = std::min(rows.size(), kinds.size());
    for (std::size_t r = 0; r < rowCount; ++r) {
        const int kind = kinds[r];
        std::snprintf(text, sizeof text, "\\trowd\\trgaph108\\trleft%d\n", level * 360);
        Write(text);
        Write(
            "\\trbrdrt\\brdrs\\trbrdrb\\brdrs\\trbrdrl\\brdrs\\trbrdrr\\brdrs\\trbrdrh\\brdrs"
            "\\trbrdrv\\brdrs\n");
        // RTF needs a row's cell definitions before its contents. Each cellx closes one definition
        // and gives its right edge, so borders and shading must precede it; at level 1 with width
        // 1500 the edges are 1860, 3360 and so on.
        for (int c = 0; c < columns; ++c) {
            if (r == 0 || !gridStyle || kind == headerRow || kind == blockRow)
                Write("\\clbrdrt\\brdrs");
            if (r + 1 == rowCount || !gridStyle || kind == headerRow)
                Write("\\clbrdrb\\brdrs\n");
            Write("\\clbrdrl\\brdrs\\clbrdrr\\brdrs\n");
            if (kind == headerRow)
                Write("\\clshdng500");
            std::snprintf(text, sizeof text, "\\cellx%d\n", level * 360 + (c + 1) * cellWidth);
            Write(text);
        }
        std::string_view rest = rows[r];
        // Set once the last cell is taken, so that missing cells come out empty instead of
        // repeating it. With three columns, "a", tab, "b" gives a, b and an empty cell; cells
        // beyond the columns are dropped.
        bool used = false;
        for (int c = 0; c < columns; ++c) {
            std::string_view cell;
            if (!used) {
                const std::size_t tab = rest.find('\t');
                cell = rest.substr(0, tab);
                if (tab == std::string_view::npos)
                    used = true;
                else
                    rest.remove_prefix(tab + 1);
            }
            Write("\\pard\\intbl");
            const char align = c < static_cast<int>(columnFormat.size())
                                   ? columnFormat[static_cast<std::size_t>(c)]
                                   : '<';
            if (kind == headerRow || align == '|')
                Write("\\qc");
            else if (align == '>')
                Write("\\qr");
            else
                Write("\\ql");
            // Clears the bold of a preceding header cell before it is decided anew.
            Write("\\plain");
            if (kind == headerRow)
                Write("\\b");
            Write("\\f3\\fs20\n");
            WriteEscaped(cell);
            Write("\\cell\n");
        }
        Write("\\row\n");
    }
    // The pard in this text ends the in-table state, so that later lines stand outside the table.
    Write(kPlainParagraph);
    Write("\\par\n");
}

}  // namespace textview
