/*
 * Checks how features and sites pass through the archive text, with most attention to older texts
 * that lack their last members and to position tables whose counts do not fit. Two builder
 * functions assemble a record from parts, so a test can leave out or replace just the part it is
 * about. The results are read into both new and used objects, because a missing part is treated
 * differently: a feature keeps the segments it had, while a site loses its attachment. The first
 * record of a site's table is a header holding the number of hits and the records per hit.
 */
#include <gtest/gtest.h>

#include "moldata/model/KyEnz.h"
#include "moldata/model/KyFeature.h"
#include "moldata/model/KySite.h"
#include "tests/moldata/model/ModelTestSupport.h"

namespace {

using namespace model_test;

class KyFeatureSiteTest : public ModelTest {};

// The name and note go into the nested DBObj record, the older pair into the feature's own values.
// An empty tail gives the older form without a segment list. The parts use bare line feeds, since
// Crlf is applied once to the joined text.
std::string FeatureText(const std::string& name, const std::string& note,
                        const std::string& oldLabel, const std::string& oldNote,
                        const std::string& tail) {
    return Crlf(
        "\nobj|Feature"
        "\nobj|DBObj||" +
        name + "|||||0|0|" + note + "\nend|3|3|" + oldLabel + "|" + oldNote +
        "|0|10|20|1|1|1|1|10..20"
        "\nobj|String*|0"
        "\nend|0||" +
        tail + "\nend");
}

const std::string noSegments =
    "\nobj|Object*|0"
    "\nend";

// The older values only fill gaps, and label and note are decided separately: with a label but no
// note, the label stays and the old note is taken over. The old label itself is kept as read in
// each case.
TEST_F(KyFeatureSiteTest, OlderLabelAndNoteFillEmptyOnes) {
    const struct {
        const char* name;
        const char* note;
        const char* expectedName;
        const char* expectedNote;
    } cases[] = {
        {"", "", "old label", "old note"},
        {"label", "", "label", "old note"},
        {"", "note", "old label", "note"},
        {"label", "note", "label", "note"},
    };
    for (const auto& c : cases) {
        CKyFeature feature;
        Read(FeatureText(c.name, c.note, "old label", "old note", noSegments), feature);
        EXPECT_EQ(feature.m_name, c.expectedName);
        EXPECT_EQ(feature.m_description, c.expectedNote);
        EXPECT_EQ(feature.m_old_label, "old label");
    }
}

TEST_F(KyFeatureSiteTest, OlderFeatureKeepsItsSegments) {
    CKyFeature feature;
    Read(FeatureText("f", "", "", "", ""), feature);
    EXPECT_TRUE(feature.m_segments.empty());
    EXPECT_EQ(feature.m_start, 10);
    EXPECT_EQ(feature.m_location, "10..20");
    // Written back with its (empty) segment list.
    EXPECT_EQ(Write(feature), FeatureText("f", "", "", "", noSegments));

    // Now the object already holds a segment. A text without a segment list says nothing about
    // segments, so reading it must leave this one in place.
    feature.m_segments.push_back(std::make_unique<CLocSeg>(0, 3));
    Read(FeatureText("f", "", "", "", ""), feature);
    ASSERT_EQ(feature.m_segments.size(), 1u);
    EXPECT_EQ(feature.m_segments[0]->m_length, 3);

    // A file that holds segments replaces them.
    const std::string two =
        "\nobj|Object*|2"
        "\nobj|CLocSeg|0|4"
        "\nend"
        "\nobj|CLocSeg|10|5"
        "\nend"
        "\nend";
    // A list in the text replaces the held segment instead of adding to it, which gives two
    // segments and not three.
    Read(FeatureText("f", "", "", "", two), feature);
    ASSERT_EQ(feature.m_segments.size(), 2u);
    EXPECT_EQ(feature.m_segments[1]->m_start, 10);
}

// The copy takes the feature's description of itself but not its identity: id, alternative id,
// free text, times and the older label and note start afresh. All of these are set in the source,
// so their empty values in the copy are a real result.
TEST_F(KyFeatureSiteTest, FeatureCopy) {
    CKyFeature source;
    source.m_id = "id";
    source.m_alt_id = "alt";
    source.m_text1 = "free";
    source.m_created = 5;
    source.m_modified = 6;
    source.m_old_label = "old";
    source.m_old_note = "older";
    source.m_name = "label";
    source.m_description = "note";
    source.m_feature_type = 7;
    source.m_alt_type = 8;
    source.m_complement = 1;
    // The start lies after the end, as the joined location below has it. Copying must not put the
    // two in order.
    source.m_start = 100;
    source.m_end = 50;
    source.m_imported = 1;
    source.m_usable = 0;
    source.m_unplaced = 1;
    source.m_start_exact = 0;
    source.m_end_exact = 0;
    source.m_location = "join(100..120,1..50)";
    source.m_qualifiers = {"/a", "/b"};
    // The lengths are last minus first position of each part of the location: 120 - 100 = 20 and
    // 50 - 1 = 49.
    source.m_segments.push_back(std::make_unique<CLocSeg>(0, 20));
    source.m_segments.push_back(std::make_unique<CLocSeg>(900, 49));
    source.m_aux_number = 3;
    source.m_aux_text1 = "x1";
    source.m_aux_text2 = "x2";

    const CKyFeature copy(source);
    EXPECT_EQ(copy.m_name, "label");
    EXPECT_EQ(copy.m_description, "note");
    EXPECT_EQ(copy.m_feature_type, 7);
    EXPECT_EQ(copy.m_alt_type, 8);
    EXPECT_EQ(copy.m_complement, 1);
    EXPECT_EQ(copy.m_start, 100);
    EXPECT_EQ(copy.m_end, 50);
    EXPECT_EQ(copy.m_imported, 1);
    EXPECT_EQ(copy.m_usable, 0);
    EXPECT_EQ(copy.m_start_exact, 0);
    EXPECT_EQ(copy.m_end_exact, 0);
    EXPECT_EQ(copy.m_location, source.m_location);
    EXPECT_EQ(copy.m_qualifiers, source.m_qualifiers);
    EXPECT_EQ(copy.m_aux_number, 3);
    EXPECT_EQ(copy.m_aux_text1, "x1");
    EXPECT_EQ(copy.m_aux_text2, "x2");
    ASSERT_EQ(copy.m_segments.size(), 2u);
    // The segments are duplicated, so the copy has its own objects with equal values.
    EXPECT_NE(copy.m_segments[1].get(), source.m_segments[1].get());
    EXPECT_EQ(copy.m_segments[1]->m_start, 900);
    EXPECT_EQ(copy.m_segments[1]->m_length, 49);
    // Not copied.
    EXPECT_EQ(copy.m_unplaced, 0);
    EXPECT_EQ(copy.m_id, "");
    EXPECT_EQ(copy.m_alt_id, "");
    EXPECT_EQ(copy.m_text1, "");
    EXPECT_EQ(copy.m_created, 0);
    EXPECT_EQ(copy.m_modified, 0);
    EXPECT_EQ(copy.m_old_label, "");
    EXPECT_EQ(copy.m_old_note, "");

    // The unplaced flag is not stored.
    EXPECT_EQ(RoundTrip(source)->m_unplaced, 0);
}

// A site of three hits with step 2: the table holds 7 records, hit 2 is record 3.
TEST_F(KyFeatureSiteTest, SiteTableRoundTrip) {
    // The table size follows from the header: 1 + 3 hits * 2 records = 7. Hit 2 starts at 1 + (2 -
    // 1) * 2 = 3.
    CKySite site;
    site.m_kind = CKySite::kindOligo;
    site.m_site_number = 4;
    auto oligo = std::make_unique<CKyOligo>();
    oligo->m_oligo_sequence = "acgtt";
    site.m_object = std::move(oligo);
    // A new site already has a header record. Without this it would stay at index 0 and push each
    // record added below one place on.
    site.m_positions.clear();
    site.m_positions.emplace_back(3, 2, 0);
    // Each record gets values made from its index, so record 3 has position 30 and record 6 has -6
    // as its extra value, and a shifted table would be noticed.
    for (int record = 1; record < 7; ++record) {
        site.m_positions.emplace_back(record * 10, record, -record);
    }
    std::string written;
    auto read = RoundTrip(site, &written);
    // The header record is followed by "null" because it has no attachment.
    EXPECT_NE(written.find("\r\nobj|Object*|7\r\nobj|SitePosition|3|2|0\r\nnull\r\nend"),
              std::string::npos);
    EXPECT_EQ(read->m_kind, 3);
    EXPECT_EQ(read->m_site_number, 4);
    // The site holds its object through a more general type, so the cast shows that the stored
    // class was restored.
    ASSERT_NE(dynamic_cast<CKyOligo*>(read->m_object.get()), nullptr);
    ASSERT_EQ(read->m_positions.size(), 7u);
    EXPECT_EQ(read->m_positions[3].m_pos, 30);
    EXPECT_EQ(read->m_positions[6].m_pos_extra, -6);
    EXPECT_EQ(Write(*read), written);
}

// The site has no object here, which is the "null" after its first line. The tail is the site's
// attachment, and leaving it empty gives the older form.
std::string SiteText(const std::string& table, const std::string& tail) {
    return Crlf(
        "\nobj|Site|2|-1"
        "\nnull" +
        table + tail + "\nend");
}

TEST_F(KyFeatureSiteTest, SiteTableCounts) {
    // An older site: no attachment after the table, no attachment in its records.
    CKySite site;
    // Set beforehand so that the null checked below shows that reading an older site removes an
    // attachment.
    site.m_attachment = std::make_unique<CLocSeg>();
    // The header announces one hit of one record, so the two records match it.
    Read(SiteText("\nobj|Object*|2"
                  "\nobj|SitePosition|1|1|0"
                  "\nend"
                  "\nobj|SitePosition|77|1|0"
                  "\nend"
                  "\nend",
                  ""),
         site);
    ASSERT_EQ(site.m_positions.size(), 2u);
    EXPECT_EQ(site.m_positions[1].m_pos, 77);
    EXPECT_EQ(site.m_positions[1].m_attachment, nullptr);
    EXPECT_EQ(site.m_attachment, nullptr);

    // An empty table reads as a header without hits.
    Read(SiteText("\nobj|Object*|0\nend", "\nnull"), site);
    // The table never ends up without a header: one is put in with 0 hits and 1 record per hit,
    // and the two records held before are gone.
    ASSERT_EQ(site.m_positions.size(), 1u);
    EXPECT_EQ(site.m_positions[0].m_pos, 0);
    EXPECT_EQ(site.m_positions[0].m_pos_info, 1);

    // Counts that do not match the records, or are negative, are errors.
    CKySite other;
    ExpectArchiveError([&] { Read(SiteText("\nobj|Object*|-1\nend", ""), other); },
                       CRhArchiveException::badArchive);
    // The count promises far more records than follow. The error arises where the second record
    // should begin, so a huge count ends as an archive error.
    ExpectArchiveError(
        [&] {
            Read(SiteText("\nobj|Object*|2000000000"
                          "\nobj|SitePosition|1|1|0"
                          "\nend"
                          "\nend",
                          ""),
                 other);
        },
        CRhArchiveException::badObjectTag);
    // The opposite case: one record is announced, and a second stands where the table should end.
    ExpectArchiveError(
        [&] {
            Read(SiteText("\nobj|Object*|1"
                          "\nobj|SitePosition|1|1|0"
                          "\nend"
                          "\nobj|SitePosition|1|1|0"
                          "\nend"
                          "\nend",
                          ""),
                 other);
        },
        CRhArchiveException::badArchive);
}

TEST_F(KyFeatureSiteTest, SiteTableIsWrittenAsHeld) {
    // The header claims more hits than the table holds: only the records held are written.
    CKySite site;
    // With one record per hit, 5 hits would need 6 records, but the table gets only 2. The written
    // count comes from the table, and the header's 5 is neither corrected when writing nor when
    // reading.
    site.m_positions[0].m_pos = 5;
    site.m_positions.emplace_back(12, 1, 0);
    std::string written;
    auto read = RoundTrip(site, &written);
    EXPECT_NE(written.find("obj|Object*|2\r\n"), std::string::npos);
    EXPECT_EQ(read->m_positions.size(), 2u);
    EXPECT_EQ(read->m_positions[0].m_pos, 5);
}

// The rest of the text is well formed, and CLocSeg is a class the archive can read elsewhere. Only
// its place as the site's object is wrong, and that alone must raise the error.
TEST_F(KyFeatureSiteTest, SiteObjectMustBeABiologicalObject) {
    const std::string text = Crlf(
        "\nobj|Site|2|-1"
        "\nobj|CLocSeg|1|2"
        "\nend"
        "\nobj|Object*|1"
        "\nobj|SitePosition|0|1|0"
        "\nnull"
        "\nend"
        "\nend"
        "\nnull"
        "\nend");
    CKySite site;
    ExpectArchiveError([&] { Read(text, site); }, CRhArchiveException::noCurrentClass);
}

}  // namespace
