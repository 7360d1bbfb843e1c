// Names from the file system (UTF-8) as the program's Windows-1252 text, and text back as a
// file's name.

#include "platform/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::FileNameOfText;
using platform::TextOfFileName;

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
