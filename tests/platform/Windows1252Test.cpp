// Names from the file system (UTF-8) as the program's Windows-1252 text, and text back as a
// file's name. A letter written as its base and a combining mark, as some systems write names,
// is the same text as the letter written whole.

#include "platform/Windows1252.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using platform::FileNameOfText;
using platform::TextOfFileName;

// A name as the file system gives it, written with the characters' numbers.
std::string Utf8(std::u8string_view name) {
    return {name.begin(), name.end()};
}

TEST(Windows1252, FileNamesBecomeTheProgramsTextWithAQuestionMarkForWhatItCannotHold) {
    struct Case {
        const char* what;
        std::string name;  // UTF-8, as the file system gives it
        std::string text;  // Windows-1252
    };
    const Case cases[] = {
        {"plain letters", "/data/000256_11cF.scf", "/data/000256_11cF.scf"},
        {"accented letters", "J\xC3\xBCrgen \xC3\xA9 \xC3\xB6.scf", "J\xFCrgen \xE9 \xF6.scf"},
        {"the high row", "\xE2\x82\xAC \xC5\xA0 \xC5\xB8 \xE2\x80\x94", "\x80 \x8A \x9F \x97"},
        {"no-break space and y with diaeresis", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
        {"a C1 character Windows-1252 puts elsewhere", "a\xC2\x80z", "a?z"},
        {"letters the text cannot hold", "\xCE\xB1\xE4\xB8\xAD.abi", "??.abi"},
        {"a character outside the basic plane", "a\xF0\x9F\x98\x80z", "a?z"},
        {"a byte that is no UTF-8", "J\xFCrgen", "J?rgen"},
        {"a character cut short at the end", "read\xC3", "read?"},
        {"a character cut short before a letter", "\xE2\x82z", "?z"},
        {"an overlong form", "\xC0\xAF", "??"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"a stray continuation byte", "a\x80z", "a?z"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextOfFileName(c.name), c.text);
    }
}

// Each letter with an accent that Windows-1252 holds, written as its base letter and the
// combining mark, is the letter's byte, as the letter written whole is.
TEST(Windows1252, EveryAccentedLetterOfTheTextReadsTheSameWrittenAsLetterAndMark) {
    const struct {
        std::u8string_view mark;
        std::string_view letters;
        std::string_view text;
    } rows[] = {
        {u8"\u0300", "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
        {u8"\u0301", "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
        {u8"\u0302", "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
        {u8"\u0303", "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
        {u8"\u0308", "YAEIOUaeiouy", "\x9F\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},
        {u8"\u030A", "Aa", "\xC5\xE5"},
        {u8"\u030C", "SZsz", "\x8A\x8E\x9A\x9E"},
        {u8"\u0327", "Cc", "\xC7\xE7"},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(row.letters.size(), row.text.size());
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            const std::string name = row.letters[i] + Utf8(row.mark);
            const std::string whole = FileNameOfText(row.text.substr(i, 1));
            SCOPED_TRACE(whole);
            EXPECT_EQ(TextOfFileName(name), row.text.substr(i, 1));
            EXPECT_EQ(TextOfFileName(whole), row.text.substr(i, 1));
        }
    }
}

// Names written with letters and combining marks: a mark joins its letter where they make a
// character of the text, by the rules of canonical composition; a mark that makes none stays a
// "?" after its letter. Written back as a file's name, the text is the name written whole.
TEST(Windows1252, NamesWithCombiningMarksReadAsTheNamesWrittenWhole) {
    const struct {
        const char* what;
        std::u8string_view name;  // as the file system gives it
        std::string text;         // Windows-1252
    } cases[] = {
        {"a letter and its mark", u8"re\u0301sult.scf", "r\xE9sult.scf"},
        {"the same letter written whole", u8"r\u00E9sult.scf", "r\xE9sult.scf"},
        {"a capital letter", u8"E\u0301tude.ab1", "\xC9tude.ab1"},
        {"two letters with marks", u8"Ju\u0308rgen re\u0301sume\u0301", "J\xFCrgen r\xE9sum\xE9"},
        {"marks and letters written whole", u8"\u00E9te\u0301 \u00E7o", "\xE9t\xE9 \xE7o"},
        {"the caron and the diaeresis of the high row", u8"S\u030Ckoda Y\u0308", "\x8Akoda \x9F"},
        {"a cedilla", u8"garc\u0327on", "gar\xE7on"},
        {"a mark that makes no character of the text", u8"e\u0304 a\u0327 x\u0301", "e? a? x?"},
        {"a mark at the very start", u8"\u0301read.scf", "?read.scf"},
        {"a mark after a letter the text cannot hold", u8"\u03B1\u0301", "??"},
        {"two marks on one letter", u8"e\u0301\u0308", "\xE9?"},
        {"the same mark twice", u8"e\u0301\u0301", "\xE9?"},
        {"a cedilla after an acute, which it goes before", u8"c\u0301\u0327", "\xE7?"},
        {"a dot below before the acute", u8"e\u0323\u0301", "\xE9?"},
        {"a grapheme joiner between letter and mark", u8"e\u034F\u0301", "e??"},
        {"the Angstrom and Kelvin signs", u8"\u212Bngstr\u00F6m \u212A", "\xC5ngstr\xF6m K"},
        {"the acute tone mark", u8"e\u0341", "\xE9"},
        {"the dialytika tonos", u8"e\u0344", "\xEB?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextOfFileName(Utf8(c.name)), c.text);
    }
    // A mark after a byte that is no UTF-8 has no letter to join.
    EXPECT_EQ(TextOfFileName("\xFF" + Utf8(u8"\u0301")), "??");
    // The text goes back as the name written whole.
    EXPECT_EQ(FileNameOfText(TextOfFileName(Utf8(u8"Ju\u0308rgen re\u0301sult.scf"))),
              Utf8(u8"J\u00FCrgen r\u00E9sult.scf"));
}

TEST(Windows1252, EveryByteOfTheTextNamesAFileThatReadsBackAsIt) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string name = FileNameOfText(all);
    EXPECT_EQ(TextOfFileName(name), all);
    EXPECT_EQ(FileNameOfText("J\xFCrgen \xE9.twp"), "J\xC3\xBCrgen \xC3\xA9.twp");
    EXPECT_EQ(FileNameOfText("\x80.gb"), "\xE2\x82\xAC.gb");
}

}  // namespace
