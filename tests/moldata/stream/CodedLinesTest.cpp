/*
 * Checks how numbers, texts and lists become lines of a code and its values parted by bars, and
 * how such lines are read back. The writers exist for a stream and for a list of strings, and one
 * table of cases runs both and expects the same lines, apart from the separator. The reading tests
 * build a stream from literal text in which a line with the code 50 ends a record. They check what
 * is skipped, where the stream stands after a call, and how malformed lines and numbers are
 * treated. The last test joins both halves by reading back what was written.
 */
#include "moldata/stream/CodedLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "moldata/stream/KyStream.h"
#include "tests/support/Chars.h"

namespace {

using Lines = std::vector<std::string>;

// What the writers put into a stream, cut at the line ends (which must all be CR LF).
Lines StreamLines(const std::function<void(CKyStream&)>& write) {
    CKyStream stream(1024);
    write(stream);
    const std::string text = stream.TakeBuffer().value();
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // The expectation does not stop the function, so the loop is left by hand. Otherwise end +
        // 2 would wrap around from npos to 1 and the loop would start over without end.
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

using test_support::Chars;

// The code, then `count` times "|" and the value.
std::string Repeated(const std::string& code, const std::string& value, int count) {
    std::string line = code;
    for (int i = 0; i < count; ++i) {
        line += "|" + value;
    }
    return line;
}

TEST(FormatDecimal, RoundsAsTheFixedPointConversion) {
    // Halves are rounded away from zero: 2.5 gives "3." and -0.25 gives "-0.3". What counts is the
    // binary value, which for 1.005 lies just below the half and gives "1.00", while for 12.345 it
    // lies just above and gives "12.35". With no decimals the point remains, and a negative count
    // is treated as 0.
    const struct {
        double value;
        std::int32_t decimals;
        const char* text;
    } cases[] = {
        {12.5, 2, "12.50"},
        {0.05, 2, "0.05"},
        {-3, 0, "-3."},
        {0.0, 2, "0.00"},
        {0.0, 0, "0.0"},
        {1234.5678, 1, "1234.6"},
        {0.5, 0, "1."},
        {2.5, 0, "3."},
        {9.999, 2, "10.00"},
        {0.009, 2, "0.01"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},
        {12.345, 2, "12.35"},
        {-0.25, 1, "-0.3"},
        // No digit within the decimals: up to three decimals are tried.
        {0.001, 2, "0.001"},
        {-0.001, 2, "-0.001"},
        {0.0004, 2, "0.000"},
        {0.04, 0, "0.04"},
        {1e-9, 5, "0.00000000"},
        {1e20, 1, "100000000000000000000.0"},
        {7, -2, "7."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.text)
            << c.value << " with " << c.decimals << " decimals";
    }
    // Values that are not finite have no digits to round and come out as plain words.
    EXPECT_EQ(FormatDecimal(std::numeric_limits<double>::infinity(), 2), "inf");
    EXPECT_EQ(FormatDecimal(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
}

// A writer call made once into a stream and once into a string list.
struct WriterCase {
    const char* name;
    std::function<void(CKyStream&)> toStream;
    std::function<void(Lines&)> toList;
    Lines lines;  // as written to a stream; the list has "@" in place of "|"
};

template <class F>
WriterCase Both(const char* name, F write, Lines lines) {
    // The generic lambda is compiled once for the stream and once for the list, which lets one
    // case drive both overloads. Each function keeps its own copy of it, but locals that a case
    // captures by reference must outlive the table.
    return {name, [write](CKyStream& s) { write(s); }, [write](Lines& l) { write(l); },
            std::move(lines)};
}

TEST(CodedLines, WritersOfBothFamilies) {
    // For the three-digit code 224 a piece holds 79 - 3 = 76 characters, so 200 split into 76, 76
    // and 48. A different letter for each piece shows a cut in the wrong place.
    const std::string text200 = Chars(76, 'a') + Chars(76, 'b') + Chars(48, 'c');
    // Ten values of nine letters each. With the bar a value adds 10 to the line, so after code 44
    // seven values make 72 characters and the eighth makes 82. That reaches 80, and the last two
    // go on a new line.
    const Lines nine(10, "abcdefghi");
    // Seven values stop at 72 characters, below the limit, so the value of 20 characters still
    // goes on the same line and takes it to 93. The length is tested before a value is added,
    // without looking at the size of the value.
    Lines oneLongLine(7, "abcdefghi");
    oneLongLine.push_back(Chars(20));
    const std::vector<WriterCase> cases = {
        Both("marker", [](auto& out) { WriteCodedMarker(out, 255); }, {"255"}),
        Both("int", [](auto& out) { WriteCodedInt(out, 2, 1); }, {"2|1"}),
        Both("long", [](auto& out) { WriteCodedLong(out, 236, -5); }, {"236|-5"}),
        Both("double", [](auto& out) { WriteCodedDouble(out, 7, 12.5, 2); }, {"7|12.50"}),
        Both("string", [](auto& out) { WriteCodedString(out, 4, "pUC18", false); }, {"4|pUC18"}),
        Both("empty string written", [](auto& out) { WriteCodedString(out, 224, "", true); },
             {"224|"}),
        Both("empty string skipped", [](auto& out) { WriteCodedString(out, 224, "", false); }, {}),
        Both("text in pieces of 79 minus the code's digits",
             [&](auto& out) { WriteCodedText(out, 224, text200, false); },
             {"224|" + Chars(76, 'a'), "224|" + Chars(76, 'b'), "224|" + Chars(48, 'c')}),
        Both("text of exactly one line", [](auto& out) { WriteCodedText(out, 9, Chars(77), true); },
             {"9|" + Chars(77)}),
        Both("empty text, whatever the flag", [](auto& out) { WriteCodedText(out, 9, "", true); },
             {}),
        Both("empty list", [](auto& out) { WriteCodedStringList(out, 44, {}, true); }, {}),
        Both("list with empty strings written",
             [](auto& out) {
                 WriteCodedStringList(out, 44, {"a", "", "b"}, true);
             },
             {"44|a||b"}),
        Both("list with empty strings skipped",
             [](auto& out) {
                 WriteCodedStringList(out, 44, {"a", "", "b", ""}, false);
             },
             {"44|a|b"}),
        Both("list of empty strings only, skipped",
             [](auto& out) {
                 WriteCodedStringList(out, 44, {"", ""}, false);
             },
             {}),
        Both("list wrapped once a line reaches 80 and more values follow",
             [&](auto& out) { WriteCodedStringList(out, 44, nine, false); },
             {Repeated("44", "abcdefghi", 8), Repeated("44", "abcdefghi", 2)}),
        Both("the last value may take a line past 80",
             [&](auto& out) { WriteCodedStringList(out, 44, oneLongLine, false); },
             {Repeated("44", "abcdefghi", 7) + "|" + Chars(20)}),
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StreamLines(c.toStream), c.lines);
        Lines expected = c.lines;
        for (std::string& line : expected) {
            // Turns the expected stream lines into the list form. It would also change a bar
            // inside a value, so the cases must not use one.
            std::replace(line.begin(), line.end(), '|', '@');
        }
        // An entry that is there beforehand shows that the writers append to the list and do not
        // replace it.
        Lines list = {"kept"};
        c.toList(list);
        expected.insert(expected.begin(), "kept");
        EXPECT_EQ(list, expected) << "appended to the list";
    }
}

TEST(CodedLines, NumberArraysWrapLikeLists) {
    std::vector<std::int32_t> ints;
    // Each number takes 7 characters with its bar. After code 30, eleven numbers make 79
    // characters, so the twelfth still fits the rule and takes the line to 86. The thirteenth
    // starts a new line with the code repeated.
    for (std::int32_t i = 0; i < 13; ++i) {
        ints.push_back(100000 + i);
    }
    std::string first = "30";
    for (int i = 0; i < 12; ++i) {
        first += "|" + std::to_string(100000 + i);
    }
    EXPECT_EQ(first.size(), 86u);
    EXPECT_EQ(StreamLines([&](CKyStream& s) { WriteCodedIntArray(s, 30, ints); }),
              (Lines{first, "30|100012"}));
    EXPECT_EQ(StreamLines([](CKyStream& s) { WriteCodedIntArray(s, 30, {}); }), Lines{});

    const double values[] = {0.5, -3, 12.345};
    EXPECT_EQ(StreamLines([&](CKyStream& s) { WriteCodedDoubleArray(s, 31, values, 2); }),
              (Lines{"31|0.50|-3.00|12.35"}));
}

TEST(CodedLines, ReadCodedStringsTakesOneRecord) {
    // The lines between the first keywords and the 50 are the awkward ones: an empty line, the
    // code without a value, bars alone, empty values around "k3", and a leading blank with a bare
    // LF. None of them ends the record or adds an empty string.
    CKyStream stream(std::make_unique<std::string>("511\r\n"
                                                   "4|name\r\n"
                                                   "44|k1|k2\r\n"
                                                   "\r\n"
                                                   "44\r\n"
                                                   "||\r\n"
                                                   "44||k3|\r\n"
                                                   " 44|k4\n"
                                                   "9|comment\r\n"
                                                   "50\r\n"
                                                   "44|next record\r\n"
                                                   "50\r\n"),
                     0);
    // The old entry has to stay in front, since values are appended.
    Lines keywords = {"old"};
    ReadCodedStrings(44, keywords, stream);
    EXPECT_EQ(keywords, (Lines{"old", "k1", "k2", "k3", "k4"}));

    Lines next;
    ReadCodedStrings(44, next, stream);
    EXPECT_EQ(next, (Lines{"next record"})) << "the first read stopped after its 50";

    Lines none;
    ReadCodedStrings(44, none, stream);
    EXPECT_TRUE(none.empty());
}

TEST(CodedLines, ReadCodedIntStopsAtTheFirstRecordEnd) {
    std::int32_t value = -1;
    // The first call stops at 12 and ignores the 13. The search for code 7 then runs up to the 50
    // and uses it up, which is why the next call already looks at the second record and finds 99.
    CKyStream stream(std::make_unique<std::string>("3\r\n3|12|13\r\n50\r\n3|99\r\n"), 0);
    EXPECT_TRUE(ReadCodedInt(stream, 3, value)) << "a line without a value is passed over";
    EXPECT_EQ(value, 12);
    value = -1;
    EXPECT_FALSE(ReadCodedInt(stream, 7, value)) << "code 7 is not in the record";
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(ReadCodedInt(stream, 3, value));
    EXPECT_EQ(value, 99);
    EXPECT_FALSE(ReadCodedInt(stream, 3, value)) << "the end of the stream";

    CKyStream ended(std::make_unique<std::string>("50\r\n2|1\r\n"), 0);
    EXPECT_FALSE(ReadCodedInt(ended, 2, value)) << "a line of the code after the 50";

    // Leading blanks and trailing letters are ignored, text without digits gives 0, and numbers
    // too large for 32 bits are held at the nearest limit. The code is read as a number as well,
    // so "+2" matches 2. The lowest value is written as a subtraction because 2147483648 does not
    // fit an int.
    const struct {
        const char* line;
        std::int32_t value;
    } numbers[] = {
        {"2|  -12abc", -12},
        {"2|abc", 0},
        {"2|99999999999", 2147483647},
        {"2|-99999999999", -2147483647 - 1},
        {"+2|5", 5},
    };
    for (const auto& n : numbers) {
        CKyStream one(std::make_unique<std::string>(n.line), 0);
        ASSERT_TRUE(ReadCodedInt(one, 2, value)) << n.line;
        EXPECT_EQ(value, n.value) << n.line;
    }
}

TEST(CodedLines, ALineEndsAtANulLikeTheCTokenizer) {
    // The length is given explicitly, because a string built from the bare literal would stop at
    // the NUL after "44|a". Reading drops "b" and "c" behind the NUL but goes on with the next
    // line, where the form feed after 44 does not spoil the code.
    CKyStream stream(
        std::make_unique<std::string>(std::string("44|a\0b|c\r\n44\f|d\r\n50\r\n", 22)), 0);
    Lines values;
    ReadCodedStrings(44, values, stream);
    EXPECT_EQ(values, (Lines{"a", "d"}));
}

TEST(CodedLines, WrittenListsReadBack) {
    Lines keywords;
    for (int i = 0; i < 30; ++i) {
        keywords.push_back("keyword" + std::to_string(i));
    }
    // The empty keyword is written because the flag is true, but reading skips empty values. It is
    // therefore taken out of the expected list again before the comparison.
    keywords.insert(keywords.begin() + 5, "");
    CKyStream stream(1024);
    WriteCodedMarker(stream, 511);
    // Thirty keywords are too long for one line, so they spread over several lines with code 44,
    // and reading has to join them in order.
    WriteCodedStringList(stream, 44, keywords, true);
    WriteCodedInt(stream, 2, 1);
    WriteCodedMarker(stream, 50);
    // Writing leaves the stream at its end, so without this step reading would find nothing.
    stream.SeekToBegin();

    Lines read;
    ReadCodedStrings(44, read, stream);
    keywords.erase(keywords.begin() + 5);
    EXPECT_EQ(read, keywords);
}

}  // namespace
