#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "app/model/SyntaxTree.h"
#include "platform/ArchiveException.h"
#include "tests/app_model/TextLinesTestSupport.h"

using app::CSynNodePtr;
using app::CSynNum;
using app::CSynStr;
using app::CSyntaxTree;

using platform::CArchiveException;

namespace {

// Parses `text`, then writes the tree back with the given width.
std::string Reformat(const std::string& text, int width = 75, const std::string& prefix = {}) {
    StringLineSource source(text);
    CSyntaxTree tree;
    tree.Read(source, prefix, width);
    StringLineSink sink;
    tree.Write(sink, prefix, width);
    return sink.Text();
}

// The cause a parse fails with, or -1 when it succeeds and opens as a document.
int ParseCause(const std::string& text) {
    try {
        StringLineSource source(text);
        CSyntaxTree tree;
        tree.Read(source, {}, 75);
        tree.Begin(true);
        return -1;
    } catch (const CArchiveException& e) {
        return e.cause();
    }
}

// Writes the tree with width 75 into `text` and reads that into `back`, which is then opened.
void WriteAndReadBack(CSyntaxTree& tree, std::string& text, CSyntaxTree& back) {
    StringLineSink sink;
    tree.Write(sink, {}, 75);
    text = sink.Text();
    StringLineSource source(text);
    back.Read(source, {}, 75);
    back.Begin(true);
}

}  // namespace

TEST(SyntaxTree, ReaderCauses) {
    struct Case {
        const char* text;
        int cause;
    };
    const Case cases[] = {
        {"", CArchiveException::generic},
        {"; only a comment\n\n", CArchiveException::generic},
        {"abc (SXF)", CArchiveException::badClass},
        {"12 (SXF)", CArchiveException::badClass},
        {"\"s\"", CArchiveException::badClass},
        {"(sxf)", -1},
        {"(ABC)", CArchiveException::badSchema},
        {"()", CArchiveException::badSchema},
        {"(SXF #0=(Foo #0#))", -1},
        {"(SXF #1#)", CArchiveException::badIndex},
        {"(SXF #0=(a) #0=(b))", CArchiveException::badIndex},
        {"(SXF #0= (a))", CArchiveException::generic},
        {"(SXF #0=\n(a))", CArchiveException::generic},
        {"(SXF #0)", CArchiveException::generic},
        {"(SXF #99999999999=(a))", CArchiveException::badIndex},
        {"(SXF \"\\101\")", -1},
        {"(SXF \"\\8\")", CArchiveException::generic},
        {"(SXF \"\\q\")", CArchiveException::generic},
        {"(SXF \"\\12\")", CArchiveException::generic},
        {"(SXF \"broken\n\")", CArchiveException::generic},
        {"(SXF a", CArchiveException::generic},
        {"(SXF })", CArchiveException::generic},
        {"(SXF) trailing text is not read }", -1},
        {"(SXF 12abc (a)(b))", -1},
        {"; comment\n  (SXF ; comment too\n 1)", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCause(c.text), c.cause) << c.text;

    const std::string longTag = "(SXF " + std::string(127, 'a') + ")";
    EXPECT_EQ(ParseCause(longTag), -1);
    EXPECT_EQ(ParseCause("(SXF " + std::string(128, 'a') + ")"), CArchiveException::generic);
    EXPECT_EQ(ParseCause("(SXF " + std::string(63, '1') + ")"), -1);
    EXPECT_EQ(ParseCause("(SXF " + std::string(64, '1') + ")"), CArchiveException::generic);
}

TEST(SyntaxTree, TokensAndValues) {
    StringLineSource source("(SXF 12abc - 1e5 2.5 -7 4000000000 \"\\101\\777\\\"\\\\\\t\")");
    CSyntaxTree tree;
    tree.Read(source, {}, 75);
    tree.Begin(true);
    EXPECT_EQ(tree.NextNumber().SignedValue(), 12);
    EXPECT_EQ(tree.NextTag().Name(), "abc");
    const CSynNum& lone = tree.NextNumber();  // "-" alone is a number token
    EXPECT_FALSE(lone.IsSigned());
    EXPECT_EQ(lone.DoubleValue(), 0.0);
    const CSynNum& exponent = tree.NextNumber();
    EXPECT_TRUE(exponent.IsInteger());
    EXPECT_EQ(exponent.SignedValue(), 1);
    EXPECT_EQ(exponent.DoubleValue(), 100000.0);
    const CSynNum& floating = tree.NextNumber();
    EXPECT_FALSE(floating.IsInteger());
    EXPECT_EQ(floating.SignedValue(), 2);
    EXPECT_EQ(tree.NextNumber().SignedValue(), -7);
    EXPECT_EQ(tree.NextNumber().UnsignedValue(), 4000000000u);
    EXPECT_EQ(tree.NextString().Text(), "A\xFF\"\\\t");
    EXPECT_EQ(tree.PeekNode(), nullptr);
    EXPECT_THROW(tree.NextNode(), CArchiveException);
}

TEST(SyntaxTree, WriterBreaksLongListsAtTheWidth) {
    const std::string text = "(SXF (Items \"alpha\" \"beta\" \"gamma\" \"delta\") 12 abc)";
    EXPECT_EQ(Reformat(text, 20),
              "(SXF \n"
              " (Items \"alpha\" \n"
              "  \"beta\" \"gamma\" \n"
              "  \"delta\") 12 abc)\n");
    // A list that fits is one line with single blanks.
    EXPECT_EQ(Reformat("(SXF   (a   b)\n  c)"), "(SXF (a b) c)\n");
    // Every line carries the prefix, which the width does not count; the reader wants the
    // prefix on every line.
    EXPECT_EQ(Reformat("// (SXF (Items \"alpha\" \"beta\")\n// 1)", 16, "// "),
              "// (SXF \n//  (Items \"alpha\" \n//   \"beta\") 1)\n");
    EXPECT_THROW(Reformat("// (SXF\n1)", 75, "// "), CArchiveException);
}

TEST(SyntaxTree, WriterEscapesAndReferences) {
    EXPECT_EQ(Reformat("(SXF \"\\351\\n\\001 q\\\"\" #3=(x #3#) 2.5)"),
              "(SXF \"\\351\\n\\001 q\\\"\" #3=(x #3#) 2.5)\n");
}

TEST(SyntaxTree, RoundTripsLongStringsAndDeepNesting) {
    // Every string the writer emits reads back, however long its line.
    std::string all;
    for (int i = 0; i < 10000; ++i)
        all += static_cast<char>(i % 256);
    CSyntaxTree tree;
    tree.Begin(false);
    tree.Append(CSynNodePtr(new CSynStr(all)));
    for (int depth = 0; depth < 200; ++depth)
        tree.BeginList();
    tree.Append(CSynNum::FromSigned(-42));
    for (int depth = 0; depth < 200; ++depth)
        tree.EndList();
    tree.End();
    std::string text;
    CSyntaxTree back;
    WriteAndReadBack(tree, text, back);
    EXPECT_EQ(back.NextString().Text(), all);
    for (int depth = 0; depth < 200; ++depth)
        back.BeginList();
    EXPECT_EQ(back.NextNumber().SignedValue(), -42);
}

// Mutated documents never crash the reader: each is refused with the archive's exception, or
// read; what is read writes text that reads again.
TEST(SyntaxTree, FuzzedTextNeverCrashes) {
    const std::string seeds[] = {
        "(SXF #0=(CStringList \"a\\101\" \"b\") #0# (RECT 1 2 3 4) 2.5e3 -12 tag)",
        "; c\n(SXF (x (y (z \"q\\\"\" #1=(w) #1#))) 12abc)",
    };
    for (const std::string& seed : seeds)
        ASSERT_EQ(ParseCause(seed), -1) << seed;
    std::mt19937 random(7);
    const std::string alphabet = "()#=\";\\ \n\t0123456789.+-eaxSXF\x80\xff";
    int read = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = seeds[round % 2];
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    text.erase(at, 1 + random() % 4);
                    break;
                default:
                    text.insert(at, 1, alphabet[random() % alphabet.size()]);
            }
        }
        if (round % 7 == 0)
            text = text.substr(0, random() % (text.size() + 1));
        std::string written;
        try {
            written = Reformat(text);
        } catch (const CArchiveException&) {
            continue;
        }
        ++read;
        ASSERT_NO_THROW(Reformat(written)) << text << "\nwritten as\n" << written;
    }
    // Many edits keep a document (in a string, a number or a tag), many others break it.
    EXPECT_GT(read, 1000);
    EXPECT_LT(read, 19000);
}

// A double written reads back as a floating number with the same value, whatever its size,
// also where its shortest text would have neither a point nor an exponent or only an exponent
// ("2e-12" alone reads as the integer 2).
TEST(SyntaxTree, DoublesReadBackAsTheSameDouble) {
    const double values[] = {2e-12,
                             0.1,
                             1.0 / 3.0,
                             100.0,
                             -0.0,
                             -7.25,
                             1e300,
                             5e-324,
                             123456789012.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    CSyntaxTree tree;
    tree.Begin(false);
    for (const double value : values)
        tree.Append(CSynNum::FromDouble(value));
    tree.End();
    std::string text;
    CSyntaxTree back;
    WriteAndReadBack(tree, text, back);
    for (const double value : values) {
        const CSynNum& number = back.NextNumber();
        EXPECT_FALSE(number.IsInteger()) << value << " written as " << text;
        EXPECT_EQ(number.DoubleValue(), value) << text;
        EXPECT_EQ(std::signbit(number.DoubleValue()), std::signbit(value)) << value;
    }
    // The shortest text that reads back, not six digits.
    EXPECT_TRUE(text.starts_with("(SXF 2.0e-12 0.1 0.3333333333333333 100.0 -0.0 -7.25 1.0e+300"))
        << text;
}

TEST(SyntaxTree, RefusesNestingDeeperThanAnyDocument) {
    EXPECT_EQ(ParseCause("(SXF " + std::string(900, '(') + std::string(901, ')')), -1);
    EXPECT_EQ(ParseCause("(SXF " + std::string(100000, '(')), CArchiveException::generic);
}
