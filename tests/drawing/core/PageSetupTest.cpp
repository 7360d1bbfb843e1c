// The page setup in the profile, its metric sizes, and the header and footer banners with their
// ampersand codes.

#include "platform/print/PageSetup.h"

#include <gtest/gtest.h>

#include "platform/draw/RecordingDc.h"
#include "platform/print/Banner.h"

namespace {

using namespace platform;

TEST(PageSetup, AnEmptyProfileGivesTheDefaults) {
    MemoryProfile profile;
    CPageSetupInfo info;
    ASSERT_TRUE(WyvLoadPageSetup(&profile, info));
    EXPECT_EQ(info.marginLeft, 750);
    EXPECT_EQ(info.marginRight, 750);
    EXPECT_EQ(info.marginTop, 500);
    EXPECT_EQ(info.marginBottom, 500);
    EXPECT_EQ(info.orientation, 1);
    EXPECT_EQ(info.paperWidth, 0);
    EXPECT_EQ(info.header, "&D&c");
    EXPECT_EQ(info.footer, "&s Page &p&l");
    EXPECT_EQ(info.metric, 0);
    CPageSetupInfo untouched;
    untouched.marginLeft = 7;
    // Without a profile the load fails and must leave the caller's record alone, not fill in the
    // defaults.
    EXPECT_FALSE(WyvLoadPageSetup(nullptr, untouched));
    EXPECT_EQ(untouched.marginLeft, 7);
}

TEST(PageSetup, MetricSizesAreConvertedToThousandthsOfAnInch) {
    MemoryProfile profile;
    profile.WriteInt("PageSetup", "IsMetric", 1);
    // The section is spelled in lower case here, so its lookup must ignore case. The value is in
    // hundredths of a millimetre: 1905 / 2.54 = 750 thousandths of an inch.
    profile.WriteInt("pagesetup", "MarginL", 1905);  // 19.05 mm
    profile.WriteInt("PageSetup", "MarginT", 1000);
    profile.WriteInt("PageSetup", "PageSizeX", 21000);  // A4
    profile.WriteInt("PageSetup", "PageSizeY", 29700);
    profile.WriteString("PageSetup", "Header", "&f&r");
    CPageSetupInfo info;
    ASSERT_TRUE(WyvLoadPageSetup(&profile, info));
    EXPECT_EQ(info.marginLeft, 750);
    EXPECT_EQ(info.marginTop, 394);      // 393.7
    EXPECT_EQ(info.marginRight, 295);    // the default 750 read as hundredths of a mm
    EXPECT_EQ(info.paperWidth, 8268);    // 8267.7
    EXPECT_EQ(info.paperHeight, 11693);  // 11692.9
    EXPECT_EQ(info.header, "&f&r");
    // Stored as read, the sizes stay metric.
    CPageSetupInfo stored;
    ASSERT_TRUE(WyvReadStoredPageSetup(&profile, stored));
    EXPECT_EQ(stored.marginLeft, 1905);
    // Conversions both ways, to the nearest.
    struct Case {
        std::int32_t metric, inch;
    };
    // These pairs convert without a remainder, so both directions can be checked. Others lose by
    // rounding: 1000 gives 394, which goes back to 1001.
    for (const Case c : {Case{1905, 750}, Case{2540, 1000}, Case{127, 50}, Case{-254, -100}}) {
        EXPECT_EQ(MetricToInch(c.metric), c.inch);
        EXPECT_EQ(InchToMetric(c.inch), c.metric);
    }
    // Written and read back, with the printer chosen for it.
    EXPECT_EQ(stored.printerName, "");
    stored.printerName = "Office laser";
    MemoryProfile other;
    WyvWritePageSetup(other, stored);
    CPageSetupInfo again;
    ASSERT_TRUE(WyvReadStoredPageSetup(&other, again));
    // Compares the whole record, so the printer name has to survive the profile along with the
    // sizes and banners.
    EXPECT_EQ(again, stored);
}

// Each value is judged by itself: a refused one takes its own default, while the valid top margin
// of 1000 beside it is kept.
TEST(PageSetup, SizesNoPaperHasTakeTheirDefaults) {
    MemoryProfile profile;
    profile.WriteInt("PageSetup", "MarginL", -40);
    profile.WriteInt("PageSetup", "MarginB", 2147483647);
    profile.WriteInt("PageSetup", "PageSizeX", 999999999);
    profile.WriteInt("PageSetup", "MarginT", 1000);
    profile.WriteInt("PageSetup", "Orientation", 7);
    CPageSetupInfo info;
    ASSERT_TRUE(WyvLoadPageSetup(&profile, info));
    EXPECT_EQ(info.marginLeft, 750);
    EXPECT_EQ(info.marginBottom, 500);
    EXPECT_EQ(info.paperWidth, 0);
    EXPECT_EQ(info.marginTop, 1000);
    EXPECT_EQ(info.orientation, 1);
    // Metric values are checked once converted.
    profile.WriteInt("PageSetup", "IsMetric", 1);
    // The limit applies to the converted 100000, not to the 254000 stored.
    profile.WriteInt("PageSetup", "MarginR", 254000);  // 100 inches: still a size
    ASSERT_TRUE(WyvLoadPageSetup(&profile, info));
    EXPECT_EQ(info.marginRight, 100000);
}

struct BannerCase {
    const char* name;
    const char* banner;
    // The texts drawn with their left edges, and the lines drawn, as the recording shows them.
    std::vector<std::string> log;
};

// A banner rectangle of 400 by 40 units; the font is 16 units high and 8 wide per character.
class BannerTable : public ::testing::TestWithParam<BannerCase> {};

// The expected positions follow from the rectangle and the 8-unit characters. One centred
// character starts at (400 - 8) / 2 = 196 and one at the right at 400 - 8 = 392. The seven
// characters of "first 3" start at 400 - 56 = 344.
TEST_P(BannerTable, CodesPlaceTextsAndDrawRules) {
    const BannerCase& c = GetParam();
    RecordingDc dc;
    const CTime when(2026, 12, 14, 9, 5, 7);
    CBannerParser parser(c.banner, "first", "second", 3, when);
    EXPECT_TRUE(WyvDrawBanner(dc, {0, 100, 400, 140}, parser));
    std::vector<std::string> log;
    for (const std::string& line : dc.Log()) {
        log.push_back(line);
    }
    EXPECT_EQ(log, c.log);
}

// A position code (&l, &c or &r) places the text gathered before it, and text left without one
// goes to the left. Parts for the same position join into one text, as "ab" shows. &u discards the
// text gathered so far and draws a line along the top, &L draws a line under the text at 100 + 16
// = 116, and &b frames the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Codes, BannerTable,
    ::testing::Values(
        BannerCase{"threeParts",
                   "A&lB&cC&r",
                   {"text 0,100 \"A\" h=0", "text 196,100 \"B\" h=0", "text 392,100 \"C\" h=0"}},
        BannerCase{"noCodesGoLeft", "Plain", {"text 0,100 \"Plain\" h=0"}},
        BannerCase{"topRuleDropsItsText", "A&uB", {"line 0,100 400,100", "text 0,100 \"B\" h=0"}},
        BannerCase{"underlinedSecondCentred",
                   "&L&D&c",
                   {"text 176,100 \"second\" h=0", "line 0,116 400,116"}},
        BannerCase{"frame", "&bX&r", {"rectangle 0,100 400,140", "text 392,100 \"X\" h=0"}},
        BannerCase{"literalAmpersand", "&&p", {"text 0,100 \"&p\" h=0"}},
        BannerCase{"trailingAmpersandDropped", "ab&", {"text 0,100 \"ab\" h=0"}},
        BannerCase{"unknownCodeStandsForItself", "&x", {"text 0,100 \"x\" h=0"}},
        BannerCase{"firstTextAndPage", "&f &p&r", {"text 344,100 \"first 3\" h=0"}},
        BannerCase{"partsGather", "a&lb&l", {"text 0,100 \"ab\" h=0"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Banner, DatesAndTimesComeFromTheClockGiven) {
    const CTime when(2026, 12, 14, 9, 5, 7);
    // The bars are plain text between the codes, so one segment holds all three results. With no
    // position code it comes back as the left part, and the next call reports the end.
    CBannerParser parser("&d|&t|&s", "", "", 1, when);
    std::string text;
    ASSERT_EQ(parser.NextSegment(text), CBannerParser::kLeft);
    // The C locale's short date and time, and the long date without leading zeros.
    EXPECT_EQ(text, "12/14/26|09:05:07|Monday, December 14, 2026 09:05:07");
    EXPECT_EQ(parser.NextSegment(text), CBannerParser::kEnd);
}

TEST(Banner, AnUpwardRectangleUnderlinesAboveItsTop) {
    RecordingDc dc;
    CBannerParser parser("&LT", "", "", 1, CTime(0));
    // The top, 500, is greater than the bottom, 460, so y grows upward and the text height is
    // subtracted: the line lies at 500 - 16 = 484. In a downward rectangle it is added instead.
    WyvDrawBanner(dc, {0, 500, 100, 460}, parser);
    // The text is recorded first and its line second; the size is asserted before the second entry
    // is read.
    ASSERT_EQ(dc.Log().size(), 2u);
    EXPECT_EQ(dc.Log()[1], "line 0,484 100,484");
}

TEST(Banner, HeaderAndFooterComeFromTheRecordOrTheProfile) {
    CPageSetupInfo record;
    record.header = "&D&c";
    record.footer = "Page &p&r";
    RecordingDc dc;
    // The record's header uses only &D, so the second text is drawn and the first one never
    // appears.
    ASSERT_TRUE(WyvDrawHeader(dc, {0, 0, 400, 20}, "unused", "Project", 1, &record));
    ASSERT_TRUE(WyvDrawFooter(dc, {0, 0, 400, 20}, "", "", 12, &record));
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"Project", "Page 12"}));
    // Without a record: the profile's, or nothing at all.
    MemoryProfile profile;
    profile.WriteString("PageSetup", "Footer", "&f");
    RecordingDc other;
    // A null record makes the footer come from the profile, where &f stands for the first text.
    ASSERT_TRUE(WyvDrawFooter(other, {0, 0, 400, 20}, "from profile", "", 1, nullptr, &profile));
    EXPECT_EQ(other.Texts(), (std::vector<std::string>{"from profile"}));
    // With neither a record nor a profile there is no banner to draw, and the call returns false.
    EXPECT_FALSE(WyvDrawHeader(other, {0, 0, 400, 20}, "", "", 1, nullptr, nullptr));
}

}  // namespace
