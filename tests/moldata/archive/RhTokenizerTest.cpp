#include "moldata/archive/RhTokenizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "moldata/archive/RhTokenizerException.h"
#include "moldata/archive/RhUntokenizer.h"
#include "moldata/archive/RhValueText.h"
#include "platform/ByteStream.h"

namespace {

using platform::MemFile;

std::string Written(const std::function<void(CRhUntokenizer&)>& write) {
    MemFile file;
    CRhUntokenizer out(file);
    write(out);
    return std::string(file.Data().begin(), file.Data().end());
}

// Runs `read` on a tokenizer over `bytes`; returns the tokenizer error code, or -1.
int ErrorCode(const std::string& bytes, const std::function<void(CRhTokenizer&)>& read) {
    MemFile file(bytes.data(), bytes.size());
    CRhTokenizer in(file);
    try {
        read(in);
    } catch (const CRhTokenizerException& e) {
        return e.code();
    }
    return -1;
}

TEST(RhTokenizer, ReadsTagsWordsAndSeparators) {
    const std::string bytes = "\r\n\r\n\tobj|Spot|\\3:a|b\f|x\r\nend";
    MemFile file(bytes.data(), bytes.size());
    CRhTokenizer in(file);
    EXPECT_EQ(in.ReadTag(), "obj");
    EXPECT_EQ(in.PeekKind(), CRhTokenizer::kindWord);
    EXPECT_EQ(in.PeekKind(), CRhTokenizer::kindWord);
    EXPECT_EQ(in.ReadWord(), "Spot");
    EXPECT_EQ(in.ReadWord(), "a|b");
    std::string token;
    EXPECT_EQ(in.ReadToken(token), CRhTokenizer::kindStreamSeparator);
    EXPECT_EQ(token, "\f");
    EXPECT_EQ(in.ReadWord(), "x");
    std::string tag;
    EXPECT_TRUE(in.PeekTag(tag));
    EXPECT_EQ(tag, "end");
    EXPECT_EQ(in.ReadTag(), "end");
    EXPECT_EQ(in.ReadToken(token), CRhTokenizer::kindStreamSeparator);
    EXPECT_EQ(token, "");
}

TEST(RhTokenizer, WordValues) {
    struct Case {
        std::string bytes;
        std::string value;
    };
    const Case cases[] = {
        {"|\\v", "|"},
        {"|\\n\\r\\f\\\\", "\n\r\f\\"},
        {"|\\3:a|b", "a|b"},
        {"|a\\2:\r\nb", "a\r\nb"},
        {"|tab\there", "tab\there"},
        {"|", ""},
        {"|\\0:", ""},
    };
    for (const Case& c : cases) {
        MemFile file(c.bytes.data(), c.bytes.size());
        CRhTokenizer in(file);
        EXPECT_EQ(in.ReadWord(), c.value) << c.bytes;
    }
}

TEST(RhTokenizer, WordsKeepNulBytesOnlyAsBytes) {
    const std::string bytes = std::string("|\\3:a") + '\0' + "b";
    MemFile file(bytes.data(), bytes.size());
    CRhTokenizer in(file);
    EXPECT_EQ(in.PeekKind(), CRhTokenizer::kindWord);
    platform::ByteArray raw;
    in.ReadWordBytes(raw);
    EXPECT_EQ(raw, (platform::ByteArray{'a', 0, 'b'}));

    MemFile again(bytes.data(), bytes.size());
    CRhTokenizer in2(again);
    EXPECT_EQ(in2.ReadWord(), "a");
}

TEST(RhTokenizer, LexicalErrors) {
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void(CRhTokenizer&)> read;
        int code;
    };
    const auto tag = [](CRhTokenizer& t) { t.ReadTag(); };
    const auto word = [](CRhTokenizer& t) { t.ReadWord(); };
    const auto integer = [](CRhTokenizer& t) { t.ReadInteger(); };
    const auto number = [](CRhTokenizer& t) { t.ReadNumber(); };
    const Case cases[] = {
        {"no line end before the first tag", "obj|Spot", tag, 2},
        {"blank where a token begins", "| x |y",
         [](CRhTokenizer& t) {
             t.ReadWord();
             t.ReadWord();
         },
         -1},
        {"text after a word's end", "|a\r\nobj x",
         [](CRhTokenizer& t) {
             t.ReadWord();
             t.ReadTag();
         },
         -1},
        {"unknown escape", "|\\x", word, 2},
        {"letter after digits", "|\\3n", word, 2},
        {"colon without digits", "|\\:", word, 2},
        {"raw block cut short", "|\\3:a|", word, 2},
        {"raw block longer than the file", "|\\999999999999999999999:abc", word, 2},
        {"backslash at the end", "|abc\\", word, 2},
        {"digits at the end", "|\\12", word, 2},
        {"line end at the end of the data", "\r\n", tag, 3},
        {"blanks at the end of the data", "\r\n \t\r\n", tag, 3},
        {"tag expected", "|obj", tag, 4},
        {"word expected", "\r\nobj", word, 5},
        {"word expected at the end", "", word, 5},
        {"integer with text after", "|12a", integer, 6},
        {"integer of blanks", "| ", integer, 6},
        {"lone sign", "|-", integer, 6},
        {"integer from a tag", "\r\n12", integer, 6},
        {"number with text after", "|2.5x", number, 7},
        {"number from a tag", "\r\n2.5", number, 7},
        {"number with a comma", "|2,5", number, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorCode(c.bytes, c.read), c.code) << c.what;
    }
}

TEST(RhTokenizer, IntegersAndNumbers) {
    struct IntCase {
        std::string word;
        std::int32_t value;
    };
    const IntCase ints[] = {
        {"12", 12},
        {"-0012", -12},
        {"", 0},
        {"  7", 7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"99999999999", 2147483647},
        {"-99999999999", INT32_MIN},
        {"-1", -1},
    };
    for (const IntCase& c : ints) {
        const std::string bytes = "|" + c.word;
        MemFile file(bytes.data(), bytes.size());
        CRhTokenizer in(file);
        EXPECT_EQ(in.ReadInteger(), c.value) << c.word;
    }
    struct NumberCase {
        std::string word;
        double value;
    };
    const NumberCase numbers[] = {
        {"", 0}, {"2.5", 2.5}, {"1e-005", 1e-5}, {"-3", -3}, {"0.123457", 0.123457}, {" 4", 4},
    };
    for (const NumberCase& c : numbers) {
        const std::string bytes = "|" + c.word;
        MemFile file(bytes.data(), bytes.size());
        CRhTokenizer in(file);
        EXPECT_DOUBLE_EQ(in.ReadNumber(), c.value) << c.word;
    }
}

TEST(RhUntokenizer, WritesWordsEscapedOrRaw) {
    struct Case {
        const char* what;
        std::function<void(CRhUntokenizer&)> write;
        std::string bytes;
    };
    const Case cases[] = {
        {"tag", [](CRhUntokenizer& o) { o.WriteTag("obj"); }, "\r\nobj"},
        {"20 characters escaped", [](CRhUntokenizer& o) { o.WriteWord("ABCDEFGHIJKLMNOPQRST"); },
         "|ABCDEFGHIJKLMNOPQRST"},
        {"21 characters raw", [](CRhUntokenizer& o) { o.WriteWord("ABCDEFGHIJKLMNOPQRSTU"); },
         "|\\21:ABCDEFGHIJKLMNOPQRSTU"},
        {"escapes", [](CRhUntokenizer& o) { o.WriteWord("a\\b|c\n\r\f"); }, "|a\\\\b\\vc\\n\\r\\f"},
        {"raw block keeps line ends", [](CRhUntokenizer& o) { o.WriteWord("a\r\n|", true); },
         "|\\4:a\r\n|"},
        {"empty string", [](CRhUntokenizer& o) { o.WriteWord(""); }, "|"},
        {"empty bytes", [](CRhUntokenizer& o) { o.WriteBytes({}); }, "|"},
        {"short bytes are raw",
         [](CRhUntokenizer& o) {
             o.WriteBytes({'x', 0});
         },
         std::string("|\\2:x") + '\0'},
        {"integer", [](CRhUntokenizer& o) { o.WriteInteger(-42); }, "|-42"},
        {"largest unsigned",
         [](CRhUntokenizer& o) { o.WriteInteger(static_cast<std::int32_t>(4294967295u)); }, "|-1"},
        {"nextToken word never raw",
         [](CRhUntokenizer& o) {
             o.nextToken(CRhTokenizer::kindWord, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
         },
         "|ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"nextToken tag", [](CRhUntokenizer& o) { o.nextToken(CRhTokenizer::kindTag, "end"); },
         "\r\nend"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.write), c.bytes) << c.what;
    }
    try {
        Written([](CRhUntokenizer& o) { o.nextToken(0, "x"); });
        ADD_FAILURE() << "kind 0 was written";
    } catch (const CRhTokenizerException& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_EQ(e.GetErrorMessage(),
                  "Bad character after reading array of bytes. \"|\" or \"\\n\" expected. "
                  "in CRhUntokenizer::nextToken");
    }
}

TEST(RhUntokenizer, NumbersInPercentGForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {9.0, "9"},
        {2.5, "2.5"},
        {0.1234567, "0.123457"},
        {0.00001, "1e-005"},
        {0.0001, "0.0001"},
        {123456, "123456"},
        {1234567, "1.23457e+006"},
        {1e100, "1e+100"},
        {-1.5e-300, "-1.5e-300"},
        {0, "0"},
        {-0.5, "-0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rh_text::FormatNumber(c.value), c.text) << c.value;
        EXPECT_EQ(Written([&](CRhUntokenizer& o) { o.WriteNumber(c.value); }),
                  std::string("|") + c.text);
    }
    // Written numbers keep six significant digits.
    const std::string bytes = Written([](CRhUntokenizer& o) { o.WriteNumber(0.1234567); });
    MemFile file(bytes.data(), bytes.size());
    CRhTokenizer in(file);
    EXPECT_DOUBLE_EQ(in.ReadNumber(), 0.123457);
}

TEST(RhTokenizer, ReadsBackWhatIsWritten) {
    const std::string awkward = std::string("x|\\\r\n\f\t") + '\0' + "end";
    const std::string bytes = Written([&](CRhUntokenizer& o) {
        o.WriteTag("obj");
        o.WriteWord(awkward, false);
        o.WriteWord(awkward, true);
        o.WriteInteger(static_cast<std::int32_t>(4294967295u));
        o.WriteTag("end");
    });
    MemFile file(bytes.data(), bytes.size());
    CRhTokenizer in(file);
    EXPECT_EQ(in.ReadTag(), "obj");
    platform::ByteArray raw;
    in.ReadWordBytes(raw);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), awkward);
    in.ReadWordBytes(raw);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), awkward);
    EXPECT_EQ(static_cast<std::uint32_t>(in.ReadInteger()), 4294967295u);
    EXPECT_EQ(in.ReadTag(), "end");
}

TEST(RhTokenizerException, Messages) {
    EXPECT_EQ(CRhTokenizerException(3).GetErrorMessage(), "Bad text tag.");
    EXPECT_EQ(CRhTokenizerException(5, "x").GetErrorMessage(),
              "Unexpected input. Word was Expected. x");
    EXPECT_EQ(CRhTokenizerException(0).GetErrorMessage(), "No error message available.");
}

}  // namespace
