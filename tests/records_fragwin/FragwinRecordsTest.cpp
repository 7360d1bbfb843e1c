/*
 * Pins the archive text of the fragment view settings and the call peaks settings, then reads the
 * text back through the same exchange functions that wrote it. The two records differ in how they
 * take short text: the first fills in its later members with defaults, the second refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhTokenizerException.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/FragViewSettings.h"
#include "tests/support/ArchiveText.h"

namespace {

using test_support::Crlf;
using test_support::LoadText;
using test_support::StoreText;

TEST(FragViewSettings, WritesItsRecordAndReadsOlderOnes) {
    FragViewSettings s = FragViewSettings::Defaults();
    s.m_two_strands = 1;
    s.m_layout = "{0,(1,2)}";
    s.m_gap_chromatogram = 0;
    const std::string bytes = StoreText([&](CRhArchive& ar) { ExchangeFragViewSettings(ar, s); });
    EXPECT_EQ(bytes, Crlf("\nobj|FragViewSettings|5|10|0|0|0|1|1|{0,(1,2)}|0\nend"));
    FragViewSettings read;
    LoadText(bytes, [&](CRhArchive& ar) { ExchangeFragViewSettings(ar, read); });
    EXPECT_EQ(read, s);

    struct Case {
        std::string text;
        std::int32_t twoStrands;
        std::string layout;
        std::int32_t gapChromatogram;
    };
    // Each text stops one member later than the one before. What is missing becomes 0 for the two
    // strands, "{(0,1),2}" for the layout and 1 for the gap chromatogram.
    const Case older[] = {
        {"\nobj|FragViewSettings|5|10|0|0|0|1\nend", 0, "{(0,1),2}", 1},
        {"\nobj|FragViewSettings|5|10|0|0|0|1|1\nend", 1, "{(0,1),2}", 1},
        {"\nobj|FragViewSettings|5|10|0|0|0|1|1|{0,1}\nend", 1, "{0,1}", 1},
    };
    for (const Case& c : older) {
        // Starts from s, whose last three members all differ from those defaults, so a missing
        // member that was merely left alone would fail the checks.
        FragViewSettings r = s;
        LoadText(Crlf(c.text), [&](CRhArchive& ar) { ExchangeFragViewSettings(ar, r); });
        EXPECT_EQ(r.m_two_strands, c.twoStrands) << c.text;
        EXPECT_EQ(r.m_layout, c.layout) << c.text;
        EXPECT_EQ(r.m_gap_chromatogram, c.gapChromatogram) << c.text;
    }
    // The first six members are required.
    FragViewSettings r;
    // Five members only: the sixth has no default, so the read throws.
    EXPECT_THROW(LoadText(Crlf("\nobj|FragViewSettings|5|10|0|0|0\nend"),
                          [&](CRhArchive& ar) { ExchangeFragViewSettings(ar, r); }),
                 CRhTokenizerException);
}

TEST(CallPeaksSettings, RecordForm) {
    CallPeaksSettings s;
    EXPECT_EQ(s.m_min_percent, 70);
    s.m_replace_ns = 1;
    const std::string bytes = StoreText([&](CRhArchive& ar) { ExchangeCallPeaksSettings(ar, s); });
    EXPECT_EQ(bytes, Crlf("\nobj|\\23:CallSecondPeaksSettings|70|1|0\nend"));
    CallPeaksSettings read;
    LoadText(bytes, [&](CRhArchive& ar) { ExchangeCallPeaksSettings(ar, read); });
    EXPECT_EQ(read, s);
    // There is no optional tail here: text that ends after the second of three members throws
    // instead of getting a default for the last.
    EXPECT_THROW(LoadText(Crlf("\nobj|CallSecondPeaksSettings|70|1\nend"),
                          [&](CRhArchive& ar) { ExchangeCallPeaksSettings(ar, read); }),
                 CRhTokenizerException);
}

}  // namespace
