/*
 * Pins down, byte by byte, a text format in which a tag follows a line end, a word follows '|',
 * and a form feed separates streams. Literal bytes go through CRhTokenizer to check values and
 * error codes, and calls on CRhUntokenizer are compared with the exact bytes they write. Further
 * cases join the two sides by reading back what was written. The rest hold the fast paths for runs
 * of integers to the results of the one-word calls, with input arriving in pieces of different
 * sizes. Each tokenizer keeps its place in its source, so the order of reads within a case
 * matters.
 */
#include "moldata/archive/RhTokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "moldata/archive/RhTokenizerException.h"
#include "moldata/archive/RhUntokenizer.h"
#include "moldata/archive/RhValueText.h"
#include "platform/ByteStream.h"

namespace {

using platform::MemFile;

// Collects the bytes while the untokenizer is still alive, so a writer that held bytes back until
// its destructor would fail these cases. Exceptions from `write` pass through to the caller, which
// the kind 0 case relies on.
std::string Written(const std::function<void(CRhUntokenizer&)>& write) {
    MemFile file;
    CRhUntokenizer out(file);
    write(out);
    return std::string(file.Data().begin(), file.Data().end());
}

// Runs `read` on a tokenizer over `bytes`; returns the tokenizer error code, or -1.
int ErrorCode(const std::string& bytes, const std::function<void(CRhTokenizer&)>& read) {
    // The length is passed along with the pointer, so input with NUL bytes or without a terminator
    // reaches the tokenizer whole.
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
    // The blank line and the tab before "obj" are skipped. In the last word before the form feed,
    // \3: announces three raw bytes, so the '|' in "a|b" belongs to the word and does not start a
    // new one.
    const std::string bytes = "\r\n\r\n\tobj|Spot|\\3:a|b\f|x\r\nend";
    MemFile file(bytes.data(), bytes.size());
    CRhTokenizer in(file);
    EXPECT_EQ(in.ReadTag(), "obj");
    EXPECT_EQ(in.PeekKind(), CRhTokenizer::kindWord);
    // The second peek must give the same answer as the first: looking at the kind does not consume
    // the word that ReadWord takes next.
    EXPECT_EQ(in.PeekKind(), CRhTokenizer::kindWord);
    EXPECT_EQ(in.ReadWord(), "Spot");
    EXPECT_EQ(in.ReadWord(), "a|b");
    std::string token;
    EXPECT_EQ(in.ReadToken(token), CRhTokenizer::kindStreamSeparator);
    EXPECT_EQ(token, "\f");
    EXPECT_EQ(in.ReadWord(), "x");
    std::string tag;
    // PeekTag hands out the text of the tag but leaves it in place, so the ReadTag after it
    // returns "end" again.
    EXPECT_TRUE(in.PeekTag(tag));
    EXPECT_EQ(tag, "end");
    EXPECT_EQ(in.ReadTag(), "end");
    // The end of the data is reported with the same kind as a form feed. The token text tells them
    // apart: "\f" for a real separator, empty at the end.
    EXPECT_EQ(in.ReadToken(token), CRhTokenizer::kindStreamSeparator);
    EXPECT_EQ(token, "");
}

TEST(RhTokenizer, WordValues) {
    struct Case {
        std::string bytes;
        std::string value;
    };
    // A '|' inside a word is written as \v, since a bare one would start the next word. A raw
    // block may also sit in the middle of a word: in the fourth row 'a' is followed by two raw
    // bytes, CR and LF, and then plain text goes on with 'b'. A bare '|' and a raw block of length
    // 0 both give the empty word.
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
    // The NUL is added as a separate char because a std::string built from a plain literal ends at
    // its first NUL.
    const std::string bytes = std::string("|\\3:a") + '\0' + "b";
    MemFile file(bytes.data(), bytes.size());
    CRhTokenizer in(file);
    EXPECT_EQ(in.PeekKind(), CRhTokenizer::kindWord);
    platform::ByteArray raw;
    // The bytes are read after a peek at the kind, so this also shows that peeking loses nothing
    // of a raw block. The count of 3 covers 'a', the NUL and 'b'.
    in.ReadWordBytes(raw);
    EXPECT_EQ(raw, (platform::ByteArray{'a', 0, 'b'}));

    // The first tokenizer has already consumed the word, so a fresh one reads the same bytes as
    // text. There the value stops at the NUL.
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
    // The readers drop their results, as only the error code counts here.
    const auto tag = [](CRhTokenizer& t) { t.ReadTag(); };
    const auto word = [](CRhTokenizer& t) { t.ReadWord(); };
    const auto integer = [](CRhTokenizer& t) { t.ReadInteger(); };
    const auto number = [](CRhTokenizer& t) { t.ReadNumber(); };
    // Rows with -1 must read without an error: blanks are allowed inside words and tags. Code 2
    // covers malformed characters and escapes, including a raw length too large for a 64-bit count
    // and one that exceeds the bytes left, as in \3: followed by just "a|". Code 3 is a line end
    // with nothing but blanks after it. The typed readers report a token of the wrong kind with
    // their own code: a tag gives 5 to ReadWord, 6 to ReadInteger and 7 to ReadNumber.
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
    // The description is printed on failure because the bytes contain control characters that are
    // hard to tell apart in a log.
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorCode(c.bytes, c.read), c.code) << c.what;
    }
}

TEST(RhTokenizer, IntegersAndNumbers) {
    struct IntCase {
        std::string word;
        std::int32_t value;
    };
    // Leading zeros do not switch to octal, so "-0012" is -12. Values beyond 32 bits are clamped
    // to the nearest limit and raise no error: "99999999999" gives 2147483647. An empty word
    // counts as 0, whereas a word of blanks alone is an error in LexicalErrors.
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
    // The three-digit exponent in "1e-005" is the form the writer produces, so the reader has to
    // accept it. Empty words and leading blanks are treated as they are for integers.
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
    // Left to itself, WriteWord escapes up to 20 characters and switches to a raw block from 21
    // on, which gives the \21: prefix. Passing true forces the raw form even for 4 characters.
    // WriteBytes uses the raw form even for two bytes, but empty input gives a bare '|' in both
    // calls, without \0:. nextToken keeps a word of 26 letters in the escaped form.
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
        // Reached if nextToken accepts kind 0. Without this line a missing exception would let the
        // case pass.
        ADD_FAILURE() << "kind 0 was written";
    } catch (const CRhTokenizerException& e) {
        // The writer reports an unknown kind with the same code 2 that the reader uses for bad
        // characters.
        EXPECT_EQ(e.code(), 2);
        EXPECT_EQ(e.GetErrorMessage(),
                  "Bad character after reading array of bytes. \"|\" or \"\\n\" expected. "
                  "in CRhUntokenizer::nextToken");
    }
}

// Runs of integers are written as decimal words, whatever the number of digits: every sample
// value, the widths around the five-digit limit, signed values and chars, runs longer than one
// write.
TEST(RhUntokenizer, WritesRunsOfIntegersInDecimal) {
    // Builds the expected text independently of the writer. std::to_string widens the 16-bit
    // values to int, so they come out as numbers and not as characters.
    const auto words = [](const auto& values) {
        std::string text;
        for (const auto v : values) {
            text += '|' + std::to_string(v);
        }
        return text;
    };
    std::vector<std::uint16_t> samples(65536);
    // Covers each 16-bit value once, 0 to 65535. The counter wraps to 0 after the last element,
    // which is well defined for an unsigned type and is not stored.
    std::iota(samples.begin(), samples.end(), std::uint16_t{0});
    EXPECT_EQ(Written([&](CRhUntokenizer& o) { o.WriteIntegers(samples.data(), samples.size()); }),
              words(samples));

    // The values sit on both sides of a change in digit count, such as 99999 and 100000. INT32_MIN
    // is included because its magnitude does not fit in an int32_t, so a writer that simply
    // negates it would go wrong.
    const std::vector<std::int32_t> wide = {
        0,  9,   10,     99999,   100000,    100001,    999999, 1000000, -1,
        -9, -10, -99999, -100000, INT32_MAX, INT32_MIN, 65535,  1234567, 2000000000};
    EXPECT_EQ(Written([&](CRhUntokenizer& o) { o.WriteIntegers(wide.data(), wide.size()); }),
              words(wide));
    // Each value gets an untokenizer of its own here. The joined pieces must equal the run, which
    // shows that a word carries its own '|' and depends on nothing written before it.
    std::string single;
    for (const std::int32_t v : wide) {
        single += Written([v](CRhUntokenizer& o) { o.WriteInteger(v); });
    }
    EXPECT_EQ(single, words(wide));

    // The casts are needed where plain char is unsigned. The expected text shows that chars are
    // written as signed values: the byte 0x80 becomes -128, not 128.
    const std::vector<char> chars = {0, 'A', 127, static_cast<char>(-128), static_cast<char>(-1)};
    EXPECT_EQ(Written([&](CRhUntokenizer& o) { o.WriteIntegers(chars.data(), chars.size()); }),
              "|0|65|127|-128|-1");
    // Unsigned values above INT32_MAX are written as the signed number with the same bits, so
    // 4294967295 becomes -1. That is why the expected text is spelled out and not taken from
    // `words`.
    const std::vector<std::uint32_t> unsigned32 = {4294967295u, 100000u, 99999u};
    EXPECT_EQ(
        Written([&](CRhUntokenizer& o) { o.WriteIntegers(unsigned32.data(), unsigned32.size()); }),
        "|-1|100000|99999");
}

TEST(RhUntokenizer, NumbersInPercentGForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Six significant digits, with a switch to exponent form below 1e-4 and from 1e6 up: 0.0001
    // stays plain, 0.00001 becomes 1e-005, and 1234567 is rounded to 1.23457e+006. Exponents have
    // at least three digits, so text from a printf that writes two would not match.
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
        // The formatter and the writer are checked against the same text, so WriteNumber may add
        // nothing but the leading '|'.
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
    // Gathers the characters that have an escape, plus a tab and a NUL. It is 11 bytes long, below
    // the raw limit, so the explicit flags below are what produce one escaped and one raw copy.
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
    // Bytes are read instead of text because ReadWord would stop at the NUL and lose "end".
    in.ReadWordBytes(raw);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), awkward);
    // The same array is used again, so ReadWordBytes has to replace the old contents and not
    // append to them.
    in.ReadWordBytes(raw);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), awkward);
    // The value travels as the word -1. Casting the result back to unsigned restores 4294967295.
    EXPECT_EQ(static_cast<std::uint32_t>(in.ReadInteger()), 4294967295u);
    EXPECT_EQ(in.ReadTag(), "end");
}

// A source that hands its bytes out a few at a time, so that tokens run across reads.
class PiecemealSource final : public platform::ByteSource {
public:
    // `piece` must be at least 1. With 0, Read would return nothing while Remaining still reported
    // bytes.
    PiecemealSource(std::string bytes, std::size_t piece)
        : bytes_(std::move(bytes)), piece_(piece) {}
    // Returns the smallest of the space asked for, the piece size and what is left. A short count
    // is therefore normal in mid-stream; 0 comes back for a non-empty request once the data is
    // used up.
    std::size_t Read(void* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, piece_, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    // Counts everything not yet handed out, not just the next piece. The subtraction cannot wrap,
    // because Read never moves position_ past the end.
    std::uint64_t Remaining() const override { return bytes_.size() - position_; }

private:
    // The source holds its own string, so a test can pass a temporary built in the constructor
    // call.
    std::string bytes_;
    std::size_t piece_;
    std::size_t position_ = 0;
};

TEST(RhTokenizer, IntegersBetweenTokensReadAlikeHoweverTheInputArrives) {
    struct Case {
        std::string word;
        std::int32_t value;  // or the error code when `error`
        bool error = false;
    };
    // Clamping and signs must not depend on where a read happens to split the digits. A NUL ends
    // the number and the text after it is ignored, so "12", NUL, "x" gives 12. An escape after the
    // digits counts as text and fails just as "1x" does.
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"7", 7},
        {"-65535", -65535},
        {"123456789", 123456789},
        {"-123456789", -123456789},
        {"1234567890", 1234567890},
        {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
        {"", 0},
        {"  7", 7},
        {"+5", 5},
        {std::string("12") + '\0' + "x", 12},
        {"1\\n", CRhTokenizerException::integerExpected, true},
        {"1x", CRhTokenizerException::integerExpected, true},
        {"-", CRhTokenizerException::integerExpected, true},
    };
    // What follows the word: another word, a tag, a stream separator.
    const std::string followers[] = {"|5", "\r\nend", "\f"};
    // Pieces of 1 to 5 bytes split words, escapes and the CR LF pair at different places. 64 KiB
    // is larger than any input here, so the source then imposes no split.
    const std::size_t pieces[] = {1, 2, 3, 5, 64 * 1024};
    for (const Case& c : cases) {
        for (const std::string& next : followers) {
            // ReadInteger may be called with the kind already determined by a peek or straight
            // after the tag. Both starting states must give the same value.
            for (const bool peekFirst : {false, true}) {
                for (const std::size_t piece : pieces) {
                    PiecemealSource source("\r\nobj|" + c.word + next, piece);
                    CRhTokenizer in(source);
                    const std::string what = "word \"" + c.word + "\" then \"" + next +
                                             "\", pieces of " + std::to_string(piece);
                    ASSERT_EQ(in.ReadTag(), "obj") << what;
                    if (peekFirst) {
                        EXPECT_EQ(in.PeekKind(), CRhTokenizer::kindWord) << what;
                    }
                    if (c.error) {
                        try {
                            in.ReadInteger();
                            ADD_FAILURE() << what << ": read";
                        } catch (const CRhTokenizerException& e) {
                            EXPECT_EQ(e.code(), c.value) << what;
                        }
                        // After a failed read the position in the input is not relied on, so the
                        // follower is not checked.
                        continue;
                    }
                    EXPECT_EQ(in.ReadInteger(), c.value) << what;
                    std::string token;
                    // Reading the follower shows that ReadInteger stopped exactly at the end of
                    // its word: a lost byte would damage the "5", the tag or the separator.
                    const int kind = in.ReadToken(token);
                    if (next == "|5") {
                        EXPECT_EQ(kind, CRhTokenizer::kindWord) << what;
                        EXPECT_EQ(token, "5") << what;
                    } else if (next == "\f") {
                        EXPECT_EQ(kind, CRhTokenizer::kindStreamSeparator) << what;
                    } else {
                        EXPECT_EQ(kind, CRhTokenizer::kindTag) << what;
                        EXPECT_EQ(token, "end") << what;
                    }
                }
            }
        }
    }
}

// Runs of Integer Words of every length and form, read as the archive reads arrays (runs, each
// Word a run leaves read alone), give what reading them one by one gives.
TEST(RhTokenizer, IntegerRunsReadAsWordsReadOneByOne) {
    // Plain Words of every length, then forms only the general parser reads (a sign, spaces,
    // text after a NUL: the bytes beside the digits, digits with the high bit set), and digits
    // longer than the blocks the runs scan at once.
    const std::string plain =
        "0 7 -7 007 65535 -32768 1234567 12345678 -1234567 123456789 "
        "1234567890 -2147483648 4294967295 99999999 00000001";
    // Forms with a NUL inside are given an explicit length, since the literal would otherwise be
    // cut at that NUL. The '/' and ':' are the characters just below '0' and just above '9', and
    // 0xb0 and 0xb9 are '0' and '9' with the high bit set.
    std::vector<std::string> forms = {"+5",
                                      "",
                                      "  7",
                                      std::string("12\0\xff", 4),
                                      std::string("7\0", 2) + "9",
                                      std::string("3\0/", 3),
                                      std::string("4\0:", 3),
                                      std::string("5\0\xb0\xb9", 4),
                                      std::string(150, '0') + "6"};
    // The stream reaches its end while extracting the last word because `plain` has no trailing
    // space. A trailing space would cause one more round and add an extra empty form.
    for (std::istringstream words(plain); !words.eof();) {
        words >> forms.emplace_back();
    }
    // The fixed seed makes a failing mix of words come up again on the next run with the same
    // standard library.
    std::mt19937 random(20261216u);
    std::uniform_int_distribution<std::size_t> pick(0, forms.size() - 1);
    std::string words;
    std::size_t count = 0;
    for (; count < 400; ++count) {
        words += "|" + forms[pick(random)];
    }
    const std::string bytes = "\r\nobj" + words + "\r\nend";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{13},
                                    std::size_t{100}, std::size_t{64 * 1024}}) {
        PiecemealSource single(bytes, piece);
        CRhTokenizer one(single);
        ASSERT_EQ(one.ReadTag(), "obj");
        // The one-word reader supplies the expected values, so this case checks agreement between
        // the two paths. The values themselves are checked against literals in the cases above.
        std::vector<std::int32_t> expected;
        for (std::size_t i = 0; i < count; ++i) {
            expected.push_back(one.ReadInteger());
        }
        // Runs of any value, and runs that leave the values out of a narrower range alone.
        const std::pair<std::int32_t, std::int32_t> ranges[] = {
            {INT32_MIN, INT32_MAX}, {-32768, 32767}, {0, 255}};
        for (const auto& [low, high] : ranges) {
            const std::string what =
                "pieces of " + std::to_string(piece) + ", range up to " + std::to_string(high);
            PiecemealSource runs(bytes, piece);
            CRhTokenizer in(runs);
            ASSERT_EQ(in.ReadTag(), "obj");
            std::vector<std::int32_t> read;
            std::int32_t run[16];
            while (read.size() < count) {
                // The request is capped both by the buffer of 16 and by the words still due, so
                // the run can neither overflow `run` nor ask for more words than the input has.
                const std::size_t got = in.ReadPlainIntegers(
                    run, std::min<std::size_t>(16, count - read.size()), low, high);
                // A count of 0 means the next word is not plain or lies outside the range, and it
                // is still unread. ReadInteger takes it so that the loop moves on; without this
                // step the loop would not end.
                if (got == 0) {
                    read.push_back(in.ReadInteger());
                }
                for (std::size_t i = 0; i < got; ++i) {
                    // With the range 0 to 255, for instance, 65535 must not turn up in a run but
                    // has to arrive through ReadInteger.
                    EXPECT_TRUE(run[i] >= low && run[i] <= high) << what << ": " << run[i];
                }
                read.insert(read.end(), run, run + got);
            }
            EXPECT_EQ(read, expected) << what;
            // The closing tag must still be intact, which shows that no run read past the last
            // word.
            EXPECT_EQ(in.ReadTag(), "end") << what;
        }
    }
}

// A run ends before a Word whose digits are followed by a byte that ends no token, wherever the
// Word lies among the bytes read at once, and with every such byte: the Words before it are read
// with their values, the Word itself is left to the reader of single Words.
TEST(RhTokenizer, IntegerRunsStopBeforeAWordWithAByteAfterItsDigits) {
    constexpr int kWordsBefore = 40;
    constexpr int kWordsAfter = 60;  // enough bytes after the Word for the run's block reads
    // Produces words of different lengths, such as 0, 7919 and 15838 for the first three. The odd
    // word thus starts at many different offsets as `before` grows.
    const auto value = [](int i) { return (i * 7919) % 65536; };
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        // A further digit would only lengthen the number, and the other four characters start or
        // separate tokens. Everything else is tried, including NUL: ReadInteger accepts text after
        // a NUL, but a run still has to leave such a word alone.
        if ((c >= '0' && c <= '9') || c == '|' || c == '\r' || c == '\n' || c == '\f') {
            continue;
        }
        for (int before = 0; before <= kWordsBefore; ++before) {
            std::string bytes = "\r\nobj";
            for (int i = 0; i < before; ++i) {
                bytes += "|" + std::to_string(value(i));
            }
            bytes += std::string("|12") + c;
            for (int i = 0; i < kWordsAfter; ++i) {
                bytes += "|77";
            }
            bytes += "\r\nend";
            MemFile file(bytes.data(), bytes.size());
            CRhTokenizer in(file);
            ASSERT_EQ(in.ReadTag(), "obj");
            // Has room for all the words, the odd one included, so a run that failed to stop would
            // show up as a wrong count and not write past the array.
            std::int32_t run[kWordsBefore + kWordsAfter + 1];
            const std::size_t got = in.ReadPlainIntegers(run, std::size(run));
            // The exact count is required from a single call: stopping early is a failure here,
            // though the previous case tolerates it. With no words before the odd one the count is
            // 0.
            ASSERT_EQ(got, static_cast<std::size_t>(before)) << "byte " << byte;
            for (int i = 0; i < before; ++i) {
                EXPECT_EQ(run[i], value(i)) << "byte " << byte << ", word " << i;
            }
        }
    }
}

TEST(RhUntokenizer, IntegerRunsAsWrittenOneByOne) {
    // Reference output for a run. Each char goes through signed char first, so that it is widened
    // with its sign, while uint8_t keeps 255 as 255. An unsigned 4294967295 becomes -1 in the last
    // cast, matching what the run writes.
    const auto oneByOne = [](const auto& values) {
        return Written([&](CRhUntokenizer& o) {
            for (const auto v : values) {
                using T = std::decay_t<decltype(v)>;
                using Stored = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
                o.WriteInteger(static_cast<std::int32_t>(static_cast<Stored>(v)));
            }
        });
    };
    const auto asRun = [](const auto& values) {
        return Written([&](CRhUntokenizer& o) { o.WriteIntegers(values.data(), values.size()); });
    };
    const std::vector<char> chars = {0, -128, 127, 'A', -1};
    const std::vector<std::uint8_t> bytes = {0, 255, 128};
    const std::vector<std::int16_t> shorts = {-32768, 32767, 0, -1};
    const std::vector<std::uint16_t> words = {0, 65535, 1000};
    const std::vector<std::int32_t> ints = {INT32_MIN, INT32_MAX, 0, -7};
    const std::vector<std::uint32_t> dwords = {0, 4294967295u, 2147483648u, 17};
    EXPECT_EQ(asRun(chars), oneByOne(chars));
    EXPECT_EQ(asRun(bytes), oneByOne(bytes));
    EXPECT_EQ(asRun(shorts), oneByOne(shorts));
    EXPECT_EQ(asRun(words), oneByOne(words));
    EXPECT_EQ(asRun(ints), oneByOne(ints));
    EXPECT_EQ(asRun(dwords), oneByOne(dwords));
    // An empty run writes nothing at all, not even a '|', unlike an empty word. The vector's data
    // pointer may be null here.
    EXPECT_EQ(asRun(std::vector<std::int32_t>{}), "");
    // A run longer than one write, of the widest words.
    const std::vector<std::int32_t> many(5000, INT32_MIN);
    const std::string written = asRun(many);
    EXPECT_EQ(written, oneByOne(many));
    // INT32_MIN takes 11 characters plus the '|', so 5000 words come to 60000 bytes. The size
    // check does not depend on either way of writing.
    EXPECT_EQ(written.size(), many.size() * 12);
}

TEST(RhTokenizerException, Messages) {
    EXPECT_EQ(CRhTokenizerException(3).GetErrorMessage(), "Bad text tag.");
    // The detail text follows the message for the code after one space. Without a detail, as in
    // the line above, nothing is appended.
    EXPECT_EQ(CRhTokenizerException(5, "x").GetErrorMessage(),
              "Unexpected input. Word was Expected. x");
    // Code 0 has no message of its own and falls back to a general text.
    EXPECT_EQ(CRhTokenizerException(0).GetErrorMessage(), "No error message available.");
}

}  // namespace
