/*
 * Checks how fragment view settings are read from and written to an in-memory file. One test feeds
 * handwritten records to the reader and looks at acceptance, layout and refusal reason; the other
 * writes settings, reads them back and tries the layout fallback by itself.
 */
#include <gtest/gtest.h>

#include "fragwin/model/FragViewFile.h"
#include "platform/ByteStream.h"
#include "tests/support/ArchiveText.h"

namespace {

using test_support::Crlf;

platform::Result<FragViewSettings> ReadText(const std::string& text) {
    // The converted text is a named local, so its buffer outlives the file reading from it.
    const std::string bytes = Crlf(text);
    platform::MemFile file(bytes.data(), bytes.size());
    return fragwin::ReadFragViewFile(file);
}

TEST(FragViewFile, TakesOnlyRecordsWhoseLayoutTheWindowCanUse) {
    struct Case {
        const char* text;
        bool taken;
        const char* layout;
    };
    // The second record stops after six fields, before the layout. Refused cases leave the layout
    // empty because it is not compared.
    const Case cases[] = {
        {"\nobj|FragViewSettings|3|16|1|0|0|1|0|{[0,1],2}|0\nend", true, "{[0,1],2}"},
        // An older file: the layout takes its default.
        {"\nobj|FragViewSettings|5|10|0|0|0|1\nend", true, "{(0,1),2}"},
        // Layouts that would keep the window from opening.
        {"\nobj|FragViewSettings|5|10|0|0|0|1|0|{(0,1),2\nend", false, ""},
        {"\nobj|FragViewSettings|5|10|0|0|0|1|0|{(0,7),2}\nend", false, ""},
        {"\nobj|FragViewSettings|5|10|0|0|0|1|0|nonsense\nend", false, ""},
        // No setup file at all.
        {"\nobj|AssemblySettings|1\nend", false, ""},
        {"plain text", false, ""},
    };
    for (const Case& c : cases) {
        const auto read = ReadText(c.text);
        // Stops the test on a mismatch, so value() is reached only after a successful read.
        ASSERT_EQ(read.ok(), c.taken) << c.text << ": " << read.reason();
        if (c.taken) {
            EXPECT_EQ(read.value().m_layout, c.layout) << c.text;
        } else {
            EXPECT_FALSE(read.reason().empty()) << c.text;
        }
    }
}

TEST(FragViewFile, WritesWhatItReadsAndFallsBackToTheDefaultLayout) {
    FragViewSettings s = FragViewSettings::Defaults();
    s.m_block_length = 3;
    // Differs from the default layout, so a layout lost on the way would show.
    s.m_layout = "[1,(0,2)]";
    platform::MemFile file;
    fragwin::WriteFragViewFile(file, s);
    platform::MemFile back(file.Data().data(), file.Data().size());
    const auto read = fragwin::ReadFragViewFile(back);
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(read.value(), s);

    // Here an unclosed layout is replaced by the default, while a record holding the same text is
    // refused above.
    EXPECT_EQ(fragwin::UsableFragmentLayout("{(0,1),2"), "{(0,1),2}");
    EXPECT_EQ(fragwin::UsableFragmentLayout(""), "{(0,1),2}");
    EXPECT_EQ(fragwin::UsableFragmentLayout("{[0,1],2}"), "{[0,1],2}");
}

}  // namespace
