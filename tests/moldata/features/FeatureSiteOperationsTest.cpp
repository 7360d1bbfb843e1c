/*
 * Checks how a feature is built from a record, how a site answers questions about its hits and its
 * sequence, and how feature names are counted by prefix. The site tests share one layout: the
 * first entry of m_positions is a header holding the hit count and the step, and the hits lie
 * behind it at places that follow from the step. SiteWith builds such a table by hand, so the
 * queries are checked against values worked out from the hit number. Later tests damage the
 * header, copy the site or swap its object to see which answers survive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "moldata/features/GBFeatObj.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyFeature.h"
#include "moldata/model/KySite.h"

namespace {

// Fills each field the constructor test compares with a distinct text, so a mix-up between label,
// note and location would show. Only the start flag is set to 0; the end flag keeps its default.
CGBFeatObj Record(int type, std::int32_t start, std::int32_t end) {
    CGBFeatObj record;
    record.m_feature_text = "key";
    record.m_mode = CGBFeatObj::modeSite;
    record.m_resolved_type = type;
    record.m_start = start;
    record.m_end = end;
    record.m_label = "label";
    record.m_note = "note";
    record.m_location = "loc";
    record.m_start_exact = 0;
    record.m_qualifiers = {"/gene=\"a\""};
    return record;
}

// Usable and unplaced are separate answers. A zero start or end makes the feature unplaced and
// also unusable, while an unknown type or a partial single position makes it unusable but leaves
// unplaced at 0. Type, names and qualifiers must be taken over in all these cases, even for type
// 5000.
TEST(FeatureSiteOperationsTest, FeatureFromARecord) {
    const struct {
        int type;
        std::int32_t start, end;
        const char* qualifier;
        int usable, unplaced;
    } cases[] = {
        {21, 5, 10, "", 1, 0},           {21, 0, 10, "", 0, 1}, {21, 5, 0, "", 0, 1},
        {5000, 5, 10, "", 0, 0},       // a type the table does not know
        {60, 5, 10, "", 0, 0},         // a type of no category counts as unknown
        {21, 7, 7, "/partial", 0, 0},  // one position, partial
        {21, 7, 8, "/partial", 1, 0},  // longer: still usable
        {21, 7, 7, "/note=\"x\"", 1, 0},
    };
    for (const auto& c : cases) {
        CGBFeatObj record = Record(c.type, c.start, c.end);
        // The extra qualifier goes behind /gene, so "/partial" has to be found although it is not
        // the first entry, and front() still gives /gene below.
        if (*c.qualifier != '\0') {
            record.m_qualifiers.push_back(c.qualifier);
        }
        const CKyFeature feature(record);
        EXPECT_EQ(feature.m_usable, c.usable) << c.type << " " << c.start << " " << c.qualifier;
        EXPECT_EQ(feature.m_unplaced, c.unplaced);
        EXPECT_EQ(feature.m_feature_type, c.type);
        EXPECT_EQ(feature.m_alt_type, c.type);
        EXPECT_EQ(feature.m_imported, 1);
        EXPECT_EQ(feature.m_name, "label");
        EXPECT_EQ(feature.m_description, "note");
        EXPECT_EQ(feature.m_location, "loc");
        EXPECT_EQ(feature.m_start_exact, 0);
        // Record leaves the end flag alone, so the expected 1 is the default, in contrast to the 0
        // set for the start.
        EXPECT_EQ(feature.m_end_exact, 1);
        EXPECT_EQ(feature.m_qualifiers.front(), "/gene=\"a\"");
        // A copy is never unplaced.
        EXPECT_EQ(CKyFeature(feature).m_unplaced, 0);
    }
}

// The text is the start, then in brackets a letter for the strand and the auxiliary number: d
// while m_complement is unset, c once it is 1. A negative start keeps its sign.
TEST(FeatureSiteOperationsTest, FormatPosition) {
    CKyFeature feature;
    feature.m_start = 120;
    feature.m_aux_number = 3;
    EXPECT_EQ(feature.FormatPosition(), "120(d3)");
    feature.m_complement = 1;
    feature.m_start = -4;
    EXPECT_EQ(feature.FormatPosition(), "-4(c3)");
}

// A site with `hits` hits at a step, the hits at 10, 20, 30 ... with info 3 * i + 1.
std::unique_ptr<CKySite> SiteWith(int hits, int step) {
    auto site = std::make_unique<CKySite>();
    // The header reuses the fields of a hit: m_pos holds the number of hits and m_pos_info the
    // step. Writing to front() relies on a new site already having this first entry.
    site->m_positions.front() = KySitePos(hits, step, 0);
    // Adds hits * step blank entries behind the header, so 3 hits at step 2 give 7 entries in all,
    // of which only three are filled below.
    for (int record = 1; record <= hits * step; ++record) {
        site->m_positions.emplace_back(0, 0, 0);
    }
    for (int i = 1; i <= hits; ++i) {
        // With a step above 1, hit i lies at i * step - 1: step 2 gives 1, 3, 5 and step 3 gives
        // 2, 5, 8. At step 1 that formula would give 0 for the first hit and overwrite the header,
        // so the index is i itself.
        KySitePos& hit = site->m_positions[step == 1 ? i : i * step - 1];
        hit = KySitePos(10 * i, 3 * i + 1, -i);
    }
    return site;
}

// Hit numbers start at 1. The same answers are expected for each step, so callers need not know
// how the entries are spaced.
TEST(FeatureSiteOperationsTest, HitQueriesOnManyOneAndNoHits) {
    for (const int step : {1, 2, 3}) {
        const auto site = SiteWith(3, step);
        SCOPED_TRACE(step);
        EXPECT_EQ(site->m_positions.size(), static_cast<std::size_t>(3 * step + 1));
        EXPECT_EQ(site->GetPositionCount(), 3);
        EXPECT_EQ(site->GetStep(), step);
        EXPECT_FALSE(site->IsSingleHit());
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(site->GetPosition(i), 10 * i);
            // The info 3 * i + 1 divided by 3 gives i with remainder 1; hit 2 has 7, which is 2 *
            // 3 + 1.
            EXPECT_EQ(site->GetHitInfoQuotient(i), i);
            EXPECT_EQ(site->GetHitExtra(i), -i);
            EXPECT_TRUE(site->IsHitInfoRemainderOne(i));
        }
        // Zero, one past the last hit and a negative number are all refused with -1. For the extra
        // value -1 is no proof of a miss, since hit 1 really carries -1.
        for (const int outside : {0, 4, -1}) {
            EXPECT_EQ(site->GetPosition(outside), -1);
            EXPECT_EQ(site->GetHitInfoQuotient(outside), -1);
            EXPECT_EQ(site->GetHitExtra(outside), -1);
            EXPECT_FALSE(site->IsHitInfoRemainderOne(outside));
        }
    }
    const auto one = SiteWith(1, 1);
    EXPECT_TRUE(one->IsSingleHit());
    EXPECT_EQ(one->GetPosition(1), 10);
    // A new site reports no hits, and having none does not count as a single hit.
    const CKySite none;
    EXPECT_EQ(none.GetPositionCount(), 0);
    EXPECT_FALSE(none.IsSingleHit());
    EXPECT_EQ(none.GetPosition(1), -1);
}

// The header cannot be relied on for bounds, so a query has to check the computed index against
// the real size of m_positions as well as the claimed count.
TEST(FeatureSiteOperationsTest, DamagedTablesAreNeverReadOutside) {
    auto site = SiteWith(2, 1);
    site->m_positions.front().m_pos = 1000;  // a header that claims more hits than there are
    // Two hits at step 1 make three entries, so hit 2 at index 2 is still there, while hit 3 would
    // need index 3 and gives -1 despite the claimed 1000.
    EXPECT_EQ(site->GetPosition(2), 20);
    EXPECT_EQ(site->GetPosition(3), -1);
    EXPECT_EQ(site->GetPosition(1000), -1);
    // A step of 0 would turn hit 1 into index 1 * 0 - 1 = -1, and a step of -5 into -6, so a step
    // below 1 must yield no hit.
    site->m_positions.front().m_pos_info = 0;
    EXPECT_EQ(site->GetPosition(1), -1);
    site->m_positions.front().m_pos_info = -5;
    EXPECT_EQ(site->GetPosition(1), -1);
    // Hit number times step no longer fits into 32 bits here, and neither does 100000 times this
    // step, so a wrapped product must not pass for a valid index.
    site->m_positions.front() = KySitePos(2147483647, 2147483647, 0);
    EXPECT_EQ(site->GetPosition(2147483647), -1);
    EXPECT_EQ(site->GetHitExtra(100000), -1);
    site->m_positions.clear();  // not even a header
    EXPECT_EQ(site->GetPositionCount(), 0);
    EXPECT_EQ(site->GetPosition(1), -1);
    EXPECT_FALSE(site->IsSingleHit());
}

TEST(FeatureSiteOperationsTest, CopiesAndSequenceTests) {
    auto site = SiteWith(2, 2);
    site->m_kind = CKySite::kindEnzyme;
    site->m_site_number = 9;
    auto enzyme = std::make_unique<CKyEnz>();
    enzyme->m_name = "EcoRI";
    enzyme->m_site = "gaattc";
    enzyme->m_cut = 1;
    site->m_object = std::move(enzyme);
    // Entry 1 is hit 1 at step 2. One attachment hangs on a hit and one on the site itself,
    // because the copy has to drop both.
    site->m_positions[1].m_attachment = std::make_unique<CLocSeg>(1, 2);
    site->m_attachment = std::make_unique<CLocSeg>(3, 4);

    const CKySite copy(*site);
    EXPECT_EQ(copy.m_kind, CKySite::kindEnzyme);
    EXPECT_EQ(copy.m_site_number, 9);
    ASSERT_EQ(copy.m_positions.size(), site->m_positions.size());
    EXPECT_EQ(copy.GetPosition(2), 20);
    EXPECT_EQ(copy.m_positions[1].m_attachment, nullptr);
    EXPECT_EQ(copy.m_attachment, nullptr);
    const auto* copied = dynamic_cast<const CKyEnz*>(copy.m_object.get());
    ASSERT_NE(copied, nullptr);
    // The copy owns an enzyme of its own: same contents, different address. Sharing the pointer
    // would leave two owners for one object.
    EXPECT_NE(copied, site->m_object.get());
    EXPECT_EQ(copied->m_name, "EcoRI");
    EXPECT_EQ(copied->m_site, "gaattc");
    EXPECT_EQ(copied->m_cut, 1);
    EXPECT_TRUE(copy.IsPalindromic());
    EXPECT_FALSE(copy.IsAmbiguous());

    // The text is palindromic when it equals its reverse complement, with ambiguity codes
    // complemented too: rgcgcy reversed is ycgcgr, whose complement is rgcgcy again. Upper and
    // lower case count alike, and an empty pattern is palindromic but not ambiguous. A protein
    // object or kindNone answers false to both questions.
    const struct {
        int kind;
        const char* text;
        bool protein;
        bool ambiguous, palindromic;
    } cases[] = {
        {CKySite::kindEnzyme, "GAATTC", false, false, true},
        {CKySite::kindEnzyme, "ggtctc", false, false, false},
        {CKySite::kindEnzyme, "gantc", false, true, true},
        {CKySite::kindEnzyme, "gaauuc", false, true, true},  // u counts as t, but is ambiguous
        {CKySite::kindOligo, "acgt", false, false, true},
        {CKySite::kindPattern, "rgcgcy", false, true, true},
        {CKySite::kindPattern, "", false, false, true},
        {CKySite::kindOligo, "aaaa", true, false, false},  // a protein object
        {CKySite::kindNone, "acgn", false, false, false},
    };
    for (const auto& c : cases) {
        CKySite test;
        test.m_kind = c.kind;
        std::unique_ptr<CKyBioObj> object;
        // Each kind keeps its text in a different class and field. kindNone is given an oligo too,
        // so its false answers come from the kind and not from a lacking object.
        if (c.kind == CKySite::kindOligo || c.kind == CKySite::kindNone) {
            auto oligo = std::make_unique<CKyOligo>();
            oligo->m_oligo_sequence = c.text;
            object = std::move(oligo);
        } else if (c.kind == CKySite::kindPattern) {
            auto pattern = std::make_unique<CKyPattern>();
            pattern->m_pattern = c.text;
            object = std::move(pattern);
        } else {
            auto enz = std::make_unique<CKyEnz>();
            enz->m_site = c.text;
            object = std::move(enz);
        }
        if (c.protein) {
            object->m_seq_kind = CKyBioObj::aminoAcids;
        }
        test.m_object = std::move(object);
        EXPECT_EQ(test.IsAmbiguous(), c.ambiguous) << c.text;
        EXPECT_EQ(test.IsPalindromic(), c.palindromic) << c.text;
        // The copy of a kind-1 site drops its object.
        EXPECT_EQ(CKySite(test).m_object == nullptr, c.kind == CKySite::kindNone);
    }
    // Without an object both questions must be answered with false.
    const CKySite empty;
    EXPECT_FALSE(empty.IsAmbiguous());
    EXPECT_FALSE(empty.IsPalindromic());
}

}  // namespace

namespace {

// One counter serves all the calls, so the test covers a list that grows between calls, a change
// of prefix and back, and a list that shrinks. The prefix must stand at the start of the name:
// "CDSx" counts, "xCDS" does not.
TEST(FeatureSiteOperationsTest, NameCounterFollowsAGrowingList) {
    std::vector<std::unique_ptr<CKyFeature>> features;
    const auto add = [&](const char* name) {
        features.push_back(std::make_unique<CKyFeature>());
        features.back()->m_name = name;
    };
    CFeatureNameCounter counter;
    EXPECT_EQ(counter.CountWithPrefix(features, "CDS"), 0);
    add("CDS_1");
    add("Gene_1");
    add("CDS(lacZ)_2");
    EXPECT_EQ(counter.CountWithPrefix(features, "CDS"), 2);
    EXPECT_EQ(counter.CountWithPrefix(features, "Gene"), 1);
    add("CDSx");
    add("xCDS");
    EXPECT_EQ(counter.CountWithPrefix(features, "CDS"), 3);
    // A list shorter than the one counted before is counted again.
    features.resize(1);
    EXPECT_EQ(counter.CountWithPrefix(features, "CDS"), 1);
}

}  // namespace
