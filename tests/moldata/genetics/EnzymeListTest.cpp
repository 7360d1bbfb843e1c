/*
 * Reads restriction enzyme entries from short texts and from a real list, and checks the stored
 * site, cuts, comments and suite keys. The entry reader takes one entry per call from the stream
 * and reports whether its end marker was found, so repeated calls walk through a list until one
 * fails. Cuts are stored as the position of the base behind the cut, counted from the first base
 * of the site, with no position 0. The palindrome test then decides whether an enzyme must have a
 * second cut to be valid.
 */
#include "moldata/model/SiteLetters.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "moldata/model/KyEnz.h"
#include "tests/moldata/flatfile/SeqTextTestSupport.h"

namespace {

using seqtext_test::FileStream;
using seqtext_test::TextStream;

// One entry of the given lines, ended by "//".
CKyEnz ReadOne(const std::string& lines, bool* ended = nullptr) {
    CKyEnz enzyme;
    auto stream = TextStream(lines);
    // The result goes back through the optional pointer; a caller that passes none learns of an
    // incomplete entry only from the fields.
    const bool result = enzyme.ReadEnzymeEntry(*stream);
    if (ended != nullptr) {
        *ended = result;
    }
    return enzyme;
}

TEST(EnzymeList, SitesAndCutsOfRecognitionLines) {
    const struct {
        const char* rs;
        const char* site;
        std::int32_t cut;
        std::int32_t cut2;  // 99: left as it was
    } cases[] = {
        {"GAATTC, 1;", "gaattc", 2, 99},
        {"GAAGA, 8; TCTTC, 7;", "gaaga", 9, -2},
        {"CCTTC, 6; GAAGG, 5;", "ccttc", 7, 1},
        {"GGTCTC, 7; GAGACC, -5;", "ggtctc", 8, 12},
        {"ACGT, -3;", "acgt", -3, 99},
        {"ACGT, 0;", "acgt", 1, 99},
        {"GGATCC, ?;", "", 0, 99},      // an unknown cut changes nothing
        {"GAAGA, 8;", "gaaga", 9, 99},  // no complementary cut given
        {"GAAGA, 99999999999; X, -99999999999;", "gaaga", 2147483647, 2147483647},
    };
    // A first cut of 0 or more is raised by one, and a negative one is kept. The second is given
    // on the other strand and is turned round with the site length first: for TCTTC, 7 it is 5 - 7
    // = -2, for GAAGG, 5 it is 5 - 5 = 0, stored as 1, and for GAGACC, -5 it is 6 + 5 = 11, stored
    // as 12. Numbers too large for the field stop at its maximum.
    for (const auto& c : cases) {
        CKyEnz enzyme;
        enzyme.m_cut2 = 99;
        auto stream = TextStream(std::string("ID   Test\nRS   ") + c.rs + "\n//\n");
        ASSERT_TRUE(enzyme.ReadEnzymeEntry(*stream)) << c.rs;
        EXPECT_EQ(enzyme.m_site, c.site) << c.rs;
        EXPECT_EQ(enzyme.m_cut, c.cut) << c.rs;
        EXPECT_EQ(enzyme.m_cut2, c.cut2) << c.rs;
    }
}

TEST(EnzymeList, LinesBeforeTheIdLineAndUnknownCodesChangeNothing) {
    bool ended = false;
    const CKyEnz enzyme = ReadOne(
        "RS   GAATTC, 1;\nCC   before\nOS   nobody\nID   EcoRI \nET   R2\nX\n\nOS    Escherichia "
        "coli RY13  \n//\n",
        &ended);
    EXPECT_TRUE(ended);
    // Nothing counts until the ID line has been read, so the site and comment placed before it are
    // lost. Blank lines and unknown codes inside the entry are skipped, and names and descriptions
    // are trimmed.
    EXPECT_EQ(enzyme.m_name, "EcoRI");
    EXPECT_EQ(enzyme.m_site, "");
    EXPECT_EQ(enzyme.m_description, "Escherichia coli RY13");
    EXPECT_TRUE(enzyme.m_comments.empty());
}

TEST(EnzymeList, SuiteKeysEndTheEntrysPlainComments) {
    const CKyEnz enzyme = ReadOne(
        "ID   X\nCC   first comment  \nCC   ORVDATE|12345|\nCC   after the key\n"
        "CC   ORVAUTHORNAME|Ann|\nCC   ORVAUTHOREML|ann@example.org|\nCC   ORVKW|ATCC 123|\n"
        "CC   ORVKW|ATCC 456|\nCC   ORVKW|plain|\nCC   ORVUDF|Clone|2|A||B|\nCC   ORVUDF|Zero|0|\n"
        "CC   orvdate|1|\n//\n");
    // The first suite key closes the plain comments, so the text after it is dropped. The
    // lower-case orvdate is no key and, coming later, no comment either; the date stays 12345.
    EXPECT_EQ(enzyme.m_comments, (std::vector<std::string>{"first comment"}));
    EXPECT_EQ(enzyme.m_created, 12345);
    EXPECT_EQ(enzyme.m_author.m_name, "Ann");
    EXPECT_EQ(enzyme.m_author.m_email, "ann@example.org");
    // No owner lines: the author is the owner.
    EXPECT_EQ(enzyme.m_owner.m_name, "Ann");
    EXPECT_EQ(enzyme.m_owner.m_email, "ann@example.org");
    EXPECT_EQ(enzyme.m_keywords, (std::vector<std::string>{"ATCC", "plain"}));
    // The field of type 0 is not stored, which leaves Clone alone, and the empty value between A
    // and B is skipped.
    ASSERT_EQ(enzyme.m_user_fields.size(), 1u);
    EXPECT_EQ(enzyme.m_user_fields[0]->m_name, "Clone");
    EXPECT_EQ(enzyme.m_user_fields[0]->m_type, 2);
    EXPECT_EQ(enzyme.m_user_fields[0]->m_values, (std::vector<std::string>{"A", "B"}));
}

TEST(EnzymeList, AnEntryWithoutItsEndIsNotAnEntry) {
    CKyEnz enzyme;
    auto stream = TextStream("ID   A\nRS   GAATTC, 1;\n//\nID   B\nRS   GGATCC, 1;\n");
    EXPECT_TRUE(enzyme.ReadEnzymeEntry(*stream));
    EXPECT_EQ(enzyme.m_name, "A");
    // The first read stops behind its end marker, so this one starts at entry B, meets the end of
    // the text and fails. Reading on at the end keeps failing, which is what lets a loop over a
    // list stop.
    EXPECT_FALSE(enzyme.ReadEnzymeEntry(*stream));
    EXPECT_FALSE(enzyme.ReadEnzymeEntry(*stream));
}

TEST(EnzymeList, PalindromesAndComplements) {
    // A site is palindromic when it equals its own reverse complement. Case is ignored, u counts
    // as t, and ry passes because r and y swap and then change places. The empty site counts as
    // palindromic as well.
    const std::map<std::string, bool> sites = {
        {"", true},       {"gaattc", true},    {"GAATTC", true},  {"gaauuc", true},
        {"ggatcc", true}, {"ccwgg", true},     {"ccsgg", true},   {"gcnngc", true},
        {"ccagg", false}, {"gaaga", false},    {"ggtctc", false}, {"a", false},
        {"n", true},      {"ryrymkmk", false}, {"ry", true},      {"acgt", true},
    };
    for (const auto& [site, palindromic] : sites) {
        EXPECT_EQ(IsPalindromicSite(site), palindromic) << site;
    }
    // The two texts are matched by index and must have equal length. Case is kept, u gives a, and
    // characters that are not base codes come back unchanged.
    const std::string from = "atgcrymkbvdhnswuATGCRYMKBVDHNSWU-x?";
    const std::string to = "tacgyrkmvbhdnswaTACGYRKMVBHDNSWA-x?";
    for (std::size_t i = 0; i < from.size(); ++i) {
        EXPECT_EQ(ComplementBaseLetter(from[i]), to[i]) << from[i];
    }
}

TEST(EnzymeList, ValidEnzymes) {
    const struct {
        const char* name;
        const char* site;
        std::int32_t cut;
        std::int32_t cut2;
        bool valid;
    } cases[] = {
        {"EcoRI", "gaattc", 2, 0, true}, {"BsaI", "ggtctc", 8, 12, true},
        {"BsaI", "ggtctc", 8, 0, false}, {"", "gaattc", 2, 0, false},
        {"EcoRI", "", 2, 0, false},      {"EcoRI", "gaattc", 0, 0, false},
    };
    for (const auto& c : cases) {
        CKyEnz enzyme;
        enzyme.m_name = c.name;
        enzyme.m_site = c.site;
        enzyme.m_cut = c.cut;
        enzyme.m_cut2 = c.cut2;
        EXPECT_EQ(enzyme.IsValid(), c.valid) << c.name << " " << c.site << " " << c.cut2;
    }
}

// The list of the test data: every entry, and hand-checked sites and cuts.
TEST(EnzymeList, RealListReadsEveryEntry) {
    auto stream = FileStream("enzymes/renzyme_bairoch");
    std::map<std::string, std::unique_ptr<CKyEnz>> byName;
    std::size_t entries = 0;
    std::size_t withSite = 0;
    std::size_t asymmetric = 0;
    for (;;) {
        auto enzyme = std::make_unique<CKyEnz>();
        // A failed read ends the loop for a damaged entry just as for the end of the file; the
        // exact count below tells the two apart.
        if (!enzyme->ReadEnzymeEntry(*stream)) {
            break;
        }
        ++entries;
        EXPECT_FALSE(enzyme->m_name.empty());
        EXPECT_FALSE(enzyme->m_description.empty()) << enzyme->m_name;
        if (!enzyme->m_site.empty()) {
            ++withSite;
            EXPECT_TRUE(enzyme->IsValid()) << enzyme->m_name;
            asymmetric += IsPalindromicSite(enzyme->m_site) ? 0 : 1;
        }
        // The checks come first because the entry is given away here. A repeated name would
        // replace the earlier entry, which is why entries are counted apart from the map.
        byName[enzyme->m_name] = std::move(enzyme);
    }
    // The file's counts: 4180 ID lines and "//" lines, 4180 RS lines of which 2927 hold "?".
    EXPECT_EQ(entries, 4180u);
    // That leaves 1253 entries with a site.
    EXPECT_EQ(withSite, 4180u - 2927u);
    EXPECT_GT(asymmetric, 0u);

    const struct {
        const char* name;
        const char* site;
        std::int32_t cut;
        std::int32_t cut2;
        const char* organism;
    } hand[] = {
        // G^AATTC: the first base after the cut is the site's second.
        {"EcoRI", "gaattc", 2, 0, "Escherichia coli RY13"},
        {"BamHI", "ggatcc", 2, 0, "Bacillus amyloliquefaciens H"},
        // GGTCTC(1/5): after base 7 on the top strand, after base 11 on the bottom.
        {"BsaI", "ggtctc", 8, 12, "Bacillus stearothermophilus 6-55"},
        // GACGC(5/10).
        {"HgaI", "gacgc", 11, 16, "Haemophilus gallinarum"},
        // Its RS line holds "?": no site, no cut.
        {"AacI", "", 0, 0, "Acetobacter aceti sub. liquefaciens"},
    };
    for (const auto& h : hand) {
        // The lookup below would insert a null pointer for an absent name, so the test must stop
        // here first.
        ASSERT_TRUE(byName.count(h.name)) << h.name;
        const CKyEnz& enzyme = *byName[h.name];
        EXPECT_EQ(enzyme.m_site, h.site) << h.name;
        // For HgaI the cuts lie 5 and 10 bases behind a site of 5, after bases 10 and 15, which
        // gives 11 and 16.
        EXPECT_EQ(enzyme.m_cut, h.cut) << h.name;
        EXPECT_EQ(enzyme.m_cut2, h.cut2) << h.name;
        EXPECT_EQ(enzyme.m_description, h.organism) << h.name;
    }
    EXPECT_FALSE(byName["AacI"]->IsValid());
}

}  // namespace
