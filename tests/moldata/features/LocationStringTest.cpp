/*
 * Checks the location parser from text to ranges, from ranges to feature segments and from a
 * feature back to text. Hand-made tables fix the expected ranges and flags, including those left
 * after broken texts, and a few direct calls fix the segment arithmetic and the eight-byte binary
 * form. The last tests take the locations of real files through the whole path: parse, fill a
 * feature, format, parse again and compare. A parser object is reused for several texts in places,
 * so a new Parse must replace what the one before it left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "moldata/features/LocationString.h"
#include "moldata/model/KyFeature.h"
#include "tests/moldata/features/FeatureTestSupport.h"

namespace {

// Comparable copy of a parsed range. The exact flags default to true, so a table row can write {1,
// 100} and name the flags only where the text has <, > or ?.
struct Range {
    std::int32_t start, end;
    bool startExact = true, endExact = true;
    bool operator==(const Range&) const = default;
};

std::vector<Range> RangesOf(const COrigLocStr& parser) {
    std::vector<Range> out;
    for (const COrigLocPair& pair : parser.Ranges()) {
        out.push_back({pair.start, pair.end, pair.start_exact, pair.end_exact});
    }
    return out;
}

TEST(LocationStringTest, HandMadeTextsGiveTheirRanges) {
    // The three answers are separate: a text can parse and still be inconsistent, as when ranges
    // overlap, start at 0 or end after the sequence length. The ranges 200..300 and 1..100 in this
    // order are consistent on a linear molecule but not on a circular one. The complement flag can
    // also be set when no range was read, as with complement(-2..492).
    const struct {
        const char* text;
        bool circular;
        bool parsed;
        std::vector<Range> ranges;
        bool consistent;
        bool complement;
    } cases[] = {
        {"join(1..100,200..300)", false, true, {{1, 100}, {200, 300}}, true, false},
        {"complement(join(<1..100,200..>300))",
         false,
         true,
         {{1, 100, false, true}, {200, 300, true, false}},
         true,
         true},
        {"JOIN(5..10)", false, true, {{5, 10}}, true, false},
        {"  join ( 5 .. 10 ,\r\n 20..30 )", false, true, {{5, 10}, {20, 30}}, true, false},
        {"order(1..100,200..300)", false, false, {}, false, false},
        {"complement(order(1..100))", false, true, {{1, 100}}, true, true},
        {"group(1..2)", false, false, {}, false, false},
        {"bond(3..4)", false, true, {{3, 4}}, true, false},
        {"467", false, false, {}, false, false},
        {"1..10,abc", false, true, {{1, 10}}, true, false},
        {"1.5", false, false, {}, false, false},
        {"?1..?9", false, true, {{1, 9, false, false}}, true, false},
        {"join(200..300,1..100)", true, true, {{200, 300}, {1, 100}}, false, false},
        {"join(200..300,1..100)", false, true, {{200, 300}, {1, 100}}, true, false},
        {"join(1..600,500..900)", false, true, {{1, 600}, {500, 900}}, false, false},
        {"join(1..600,700..1200)", false, true, {{1, 600}, {700, 1200}}, false, false},
        {"900..100", true, true, {{900, 100}}, true, false},  // over the origin
        {"0..10", false, true, {{0, 10}}, false, false},
        {"1..1001", false, true, {{1, 1001}}, false, false},
        // Broken texts end with what was stored before the fault.
        {"join(1..10,complement(20..x),30..40),50..60",
         false,
         true,
         {{1, 10}, {30, 40}, {50, 60}},
         true,
         true},
        {"join(1..10((,20..30)", false, true, {{1, 10}}, true, false},
        {"join(467,1..10)", false, false, {}, false, false},
        {"join(1..10", false, true, {{1, 10}}, true, false},
        {"1..10)", false, true, {{1, 10}}, true, false},
        {"complement(-2..492)", false, false, {}, false, true},
        {"one-of(1888,1901)..2479", false, false, {}, false, false},
        {"join(1888..2509,U18267.1:1..270,U18268.1:1..309)",
         false,
         true,
         {{1888, 2509}},
         false,
         false},
        {"123^124", false, false, {}, false, false},
        {"99999999999..5", false, false, {}, false, false},  // beyond a 32-bit position
        {"2147483647..2147483647", false, true, {{2147483647, 2147483647}}, false, false},
        {"", false, false, {}, false, false},
        {"))))((((", false, false, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every row is read against a length of 1000, which is why 1..1001 parses but is not
        // consistent.
        COrigLocStr parser(1000, c.circular);
        EXPECT_EQ(parser.Parse(c.text), c.parsed);
        // The ranges and flags are checked after a refused parse too, since they must then hold
        // the values given in the row.
        EXPECT_EQ(RangesOf(parser), c.ranges);
        EXPECT_EQ(parser.IsConsistent(), c.consistent);
        EXPECT_EQ(parser.IsComplement(), c.complement);
    }
}

TEST(LocationStringTest, DeepNestingEndsAsAnError) {
    std::string text;
    // The missing closing brackets are not what makes this text fail, because "join(1..10" in the
    // table above parses. The refusal comes from the depth of 100000 levels, which must end as an
    // error and not exhaust the stack.
    for (int i = 0; i < 100000; ++i) {
        text += "join(";
    }
    text += "1..2";
    COrigLocStr parser(1000, false);
    EXPECT_FALSE(parser.Parse(text));
    std::string shallow = "join(join(complement(1..2)))";
    // The same parser must work again after the refusal, and three levels are still within its
    // limit.
    EXPECT_TRUE(parser.Parse(shallow));
    EXPECT_TRUE(parser.IsComplement());
}

TEST(LocationStringTest, SegmentsFromRangesAndBack) {
    COrigLocStr parser(1000, false);
    ASSERT_TRUE(parser.Parse("join(1..100,200..300)"));
    // Starts as false so that the check below proves GetFirstStart wrote to it.
    bool exact = false;
    EXPECT_EQ(parser.GetFirstStart(&exact), 1);
    EXPECT_TRUE(exact);
    EXPECT_EQ(parser.GetLastEnd(&exact), 300);
    EXPECT_TRUE(parser.SpansExactly(1, 300));
    EXPECT_FALSE(parser.SpansExactly(1, 299));

    std::vector<std::unique_ptr<CLocSeg>> segments;
    segments.push_back(std::make_unique<CLocSeg>(7, 7));  // replaced
    // A segment holds its start relative to the feature's start, and its length is end minus
    // start, one less than the number of bases. With feature start 1, 200..300 becomes start 200 -
    // 1 = 199 and length 300 - 200 = 100.
    parser.ToSegments(segments, 1);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->m_start, 0);
    EXPECT_EQ(segments[0]->m_length, 99);
    EXPECT_EQ(segments[1]->m_start, 199);
    EXPECT_EQ(segments[1]->m_length, 100);
    EXPECT_TRUE(parser.MatchesSegments(segments, 1));
    // Segments match only together with the start they were measured from; with 2 as the start,
    // the first one would begin at 2 instead of 1.
    EXPECT_FALSE(parser.MatchesSegments(segments, 2));
    segments[1]->m_length = 101;
    EXPECT_FALSE(parser.MatchesSegments(segments, 1));
    segments.pop_back();
    EXPECT_FALSE(parser.MatchesSegments(segments, 1));

    // One range gives no segments.
    ASSERT_TRUE(parser.Parse("5..10"));
    parser.ToSegments(segments, 5);
    EXPECT_TRUE(segments.empty());

    // A circular location over the origin measures its segments forward.
    COrigLocStr circular(1000, true);
    ASSERT_TRUE(circular.Parse("join(900..1000,1..50)"));
    EXPECT_TRUE(circular.IsConsistent() == false);  // the second start lies before the first
    // Here the second range itself crosses the origin, and its start still lies after the first
    // one's. Its offset is 960 - 900 = 60 and its length is 1000 - 960 + 50 = 90.
    ASSERT_TRUE(circular.Parse("join(900..950,960..50)"));
    EXPECT_TRUE(circular.IsConsistent());
    circular.ToSegments(segments, 900);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1]->m_start, 60);
    EXPECT_EQ(segments[1]->m_length, 90);
    EXPECT_TRUE(circular.MatchesSegments(segments, 900));

    // No ranges.
    EXPECT_FALSE(parser.Parse("order(1..2)"));
    // The failed parse has dropped the range 5..10 read earlier, and -1 stands for no position.
    EXPECT_EQ(parser.GetFirstStart(nullptr), -1);
    EXPECT_EQ(parser.GetLastEnd(nullptr), -1);
    // Asking for -1 and -1 must not count as a match just because both ends answer -1.
    EXPECT_FALSE(parser.SpansExactly(-1, -1));
}

TEST(LocationStringTest, FormatsFromTheFeature) {
    // Each segment is added to the feature's start: with start 100, {200, 50} gives 300..350. A
    // cleared exact flag puts < before the first start or > before the last end. In the last row
    // 950 + 30 = 980 and 980 + 40 = 1020, which passes the length of 1000 and is written as 20.
    const struct {
        std::int32_t start, end;
        int complement, startExact, endExact;
        std::vector<CLocSeg> segments;
        const char* text;
    } cases[] = {
        {1, 200, 1, 0, 1, {}, "complement(join(<1..200))"},
        {1, 200, 0, 1, 0, {}, "1..>200"},
        {100, 350, 0, 1, 0, {{0, 99}, {200, 50}}, "join(100..199,300..>350)"},
        {100, 350, 1, 0, 1, {{0, 99}, {200, 50}}, "complement(join(<100..199,300..350))"},
        {10, 30, 0, 1, 1, {{5, 0}}, "10..30"},  // one segment: the feature's own range
        {950, 20, 0, 1, 1, {{0, 10}, {30, 40}}, "join(950..960,980..20)"},  // over the origin
    };
    for (const auto& c : cases) {
        CKyFeature feature;
        feature.m_start = c.start;
        feature.m_end = c.end;
        feature.m_complement = c.complement;
        feature.m_start_exact = c.startExact;
        feature.m_end_exact = c.endExact;
        for (const CLocSeg& segment : c.segments) {
            feature.m_segments.push_back(std::make_unique<CLocSeg>(segment));
        }
        // No text is parsed here: the output comes from the feature, and the length of 1000 serves
        // to wrap positions. The wrap happens even though the parser is not set up as circular.
        COrigLocStr parser(1000, false);
        EXPECT_EQ(parser.FormatLocation(feature), c.text);
    }
}

TEST(LocationStringTest, SegmentBinaryFormIsTwoLittleEndianIntegers) {
    platform::MemFile file;
    CLocSeg(199, -2).Serialize(file);
    ASSERT_EQ(file.Data(), (platform::ByteArray{199, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}));
    // Writing leaves the position at the end of the data, so it must go back before the read.
    file.SeekToBegin();
    CLocSeg read;
    ASSERT_TRUE(read.Deserialize(file));
    EXPECT_EQ(read.m_start, 199);
    EXPECT_EQ(read.m_length, -2);
    // Too few bytes leave the segment as it was.
    platform::MemFile shortFile(file.Data().data(), 7);
    // Seven bytes hold a complete start but not a complete length, so even the start must not be
    // stored.
    CLocSeg untouched(3, 4);
    EXPECT_FALSE(untouched.Deserialize(shortFile));
    EXPECT_EQ(untouched.m_start, 3);
    EXPECT_EQ(untouched.m_length, 4);
}

// Every location of the real GenBank and EMBL files parses into ranges or refuses; one that is
// consistent, turned into a feature and formatted, parses back into the same ranges, and a
// joined one is written as read.
TEST(LocationStringTest, RealFilesLocationsParseAndFormatBack) {
    int consistent = 0;
    int refused = 0;
    for (const feature_test::FileLocation& entry : feature_test::RealFileLocations()) {
        SCOPED_TRACE(entry.file + ": " + entry.text);
        COrigLocStr parser(entry.length, entry.circular);
        // Counts as refused both what does not parse and what parses into inconsistent ranges;
        // neither can be turned into a feature.
        if (!parser.Parse(entry.text) || !parser.IsConsistent()) {
            ++refused;
            continue;
        }
        ++consistent;
        CKyFeature feature;
        bool startExact = true;
        bool endExact = true;
        feature.m_start = parser.GetFirstStart(&startExact);
        feature.m_end = parser.GetLastEnd(&endExact);
        // The feature keeps these flags as integers. They must be set before formatting, or the <
        // and > marks would be lost and the comparison of ranges, which includes exactness, would
        // fail.
        feature.m_start_exact = startExact ? 1 : 0;
        feature.m_end_exact = endExact ? 1 : 0;
        feature.m_complement = parser.IsComplement() ? 1 : 0;
        parser.ToSegments(feature.m_segments, feature.m_start);
        // The list is empty when the location has a single range; then the feature's own start and
        // end describe it.
        EXPECT_TRUE(feature.m_segments.empty() ||
                    parser.MatchesSegments(feature.m_segments, feature.m_start));
        const std::string formatted = parser.FormatLocation(feature);
        COrigLocStr again(entry.length, entry.circular);
        ASSERT_TRUE(again.Parse(formatted)) << formatted;
        EXPECT_EQ(RangesOf(again), RangesOf(parser)) << formatted;
        EXPECT_EQ(again.IsComplement(), parser.IsComplement());
    }
    // Guards against the loop passing because nearly every location was skipped.
    EXPECT_GT(consistent, 150);
    // one_of.gb's one-of and remote locations, negative_location.gb's -2..492.
    EXPECT_GE(refused, 3);
}

TEST(LocationStringTest, WrappedLocationsOfTheTestFilesJoinTheirLines) {
    const auto locations = feature_test::RealFileLocations();
    // Returns the first location of the file that begins with the given text, or an empty string
    // if there is none, which then fails the comparison or the parse.
    const auto find = [&](const std::string& file, const std::string& start) {
        for (const auto& entry : locations) {
            if (entry.file == file && entry.text.starts_with(start)) {
                return entry.text;
            }
        }
        return std::string();
    };
    EXPECT_EQ(find("location_wrap.embl", "join"), "join(1..100,101..110)");
    EXPECT_EQ(find("bad_loc_wrap.gb", "join(3462"),
              "join(3462..3615,3698..3978,4077..4307,4408..4797,4876..5028,5141..5332)");
    // The length has to reach past the last end, 5332, or the ranges would not be consistent.
    COrigLocStr parser(6000, false);
    ASSERT_TRUE(parser.Parse(find("bad_loc_wrap.gb", "join(3462")));
    EXPECT_EQ(parser.Ranges().size(), 6u);
    EXPECT_EQ(parser.Ranges()[4].end, 5028);
    EXPECT_TRUE(parser.IsConsistent());
}

}  // namespace
