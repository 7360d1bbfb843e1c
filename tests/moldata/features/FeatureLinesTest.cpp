#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moldata/features/FeatureLines.h"
#include "moldata/features/GBFeatObj.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "tests/moldata/archive/ArchiveTestClasses.h"

namespace {

using archive_test::Crlf;

std::unique_ptr<CKyStream> Input(const std::string& text) {
    return std::make_unique<CKyStream>(std::make_unique<std::string>(text), 0);
}

// Reads a GenBank feature table (the lines after "FEATURES") into the molecule; returns the line
// that ended it.
std::string ReadTable(CKyMol& mol, const std::string& lines, int organismClass = 0) {
    auto stream = Input(lines);
    std::string line;
    int count = 0;
    mol.ReadGenBankFeatures(*stream, line, organismClass, count);
    return line;
}

// Reads an EMBL or SWISS-PROT feature table from its first "FT" line; returns the line that
// ended it.
std::string ReadFtTable(CKyMol& mol, const std::string& lines) {
    auto stream = Input(lines);
    std::string line;
    stream->ReadLine(line);
    int count = 1;
    EXPECT_TRUE(mol.ReadEMBLFeatures(*stream, line, 0, count));
    return line;
}

template <class Write>
std::string Written(Write write) {
    CKyStream out(1024);
    write(out);
    return out.TakeBuffer().value_or("");
}

TEST(FeatureLinesTest, ReadsGenBankFeatureTables) {
    CKyMol mol(1);
    const std::string end = ReadTable(mol,
                                      "     source          1..1000\n"
                                      "                     /organism=\"Escherichia coli\"\n"
                                      "     CDS             join(1..10,\n"
                                      "                     20..30,\n"
                                      "                     40..50)\n"
                                      "                     /gene=\"lacZ\"\n"
                                      "                     /note=\"first part\n"
                                      "                     second \"part\"\"\n"
                                      "                     /translation=\"MKLV\n"
                                      "                     QQQ\"\n"
                                      "                     /product=\"beta-galactosidase\"\n"
                                      "     operon          1..500\n"
                                      "                     /gene=\"lac\"\n"
                                      "     misc_feature    5..6\n"
                                      "                     /orvlfkey=\"240\"\n"
                                      "                     /label=my\\site\n"
                                      "BASE COUNT   1 a\n");
    EXPECT_EQ(end, "BASE COUNT   1 a");
    ASSERT_EQ(mol.m_features.size(), 3u);
    const CKyFeature& source = *mol.m_features[0];
    EXPECT_EQ(source.m_feature_type, 98);
    EXPECT_EQ(source.m_location, "1..1000");
    EXPECT_EQ(source.m_name, "Source_1");
    EXPECT_EQ(source.m_qualifiers, std::vector<std::string>{"/organism=\"Escherichia coli\""});
    EXPECT_EQ(source.m_usable, 0);  // positions come from the location once the entry is read
    EXPECT_EQ(source.m_unplaced, 1);
    EXPECT_EQ(source.m_imported, 1);

    const CKyFeature& cds = *mol.m_features[1];
    EXPECT_EQ(cds.m_feature_type, 4);
    EXPECT_EQ(cds.m_alt_type, 4);
    EXPECT_EQ(cds.m_location, "join(1..10,20..30,40..50)");
    EXPECT_EQ(cds.m_description, "first part second  part");
    EXPECT_EQ(cds.m_name, "CDS(lacZ)_1");
    EXPECT_EQ(cds.m_qualifiers,
              (std::vector<std::string>{"/gene=\"lacZ\"", "/product=\"beta-galactosidase\""}));

    // The operon's key is unknown: no feature, and its lines do not reach the CDS.
    const CKyFeature& misc = *mol.m_features[2];
    EXPECT_EQ(misc.m_feature_type, 240);  // the file's own type, unclassified
    EXPECT_EQ(misc.m_name, "my site");
    EXPECT_TRUE(misc.m_qualifiers.empty());
    EXPECT_EQ(misc.m_unplaced, 1);  // placed when the entry's locations are resolved
}

// A feature table of one misc_feature over 1..10 whose qualifier lines hold the texts (from
// column 22 on), in GenBank or EMBL form.
std::string MiscFeatureTable(bool embl, const std::vector<std::string>& qualifiers) {
    const std::string indent = embl ? "FT" + std::string(19, ' ') : std::string(21, ' ');
    std::string table = std::string(embl ? "FT" : "  ") + "   misc_feature    1..10\n";
    for (const std::string& qualifier : qualifiers) {
        table += indent + qualifier + "\n";
    }
    return table + (embl ? "XX\n" : "ORIGIN\n");
}

// Reads a GenBank or an EMBL feature table into the molecule.
void ReadEitherTable(CKyMol& mol, bool embl, const std::string& table) {
    if (embl) {
        ReadFtTable(mol, table);
    } else {
        ReadTable(mol, table);
    }
}

// Every "/note" of a feature is kept: the notes are joined in their order, "; " between them,
// each with its continuation lines, and a double quote written twice inside one reads as one.
TEST(FeatureLinesTest, AFeatureKeepsEveryNoteInItsOrder) {
    const struct {
        std::vector<std::string> qualifiers;
        const char* note;
    } cases[] = {
        {{"/note=\"primer site\"", "/gene=\"lacZ\"", "/note=\"second note\""},
         "primer site; second note"},
        {{"/note=\"one note over", "two lines\"", "/note=\"the next\""},
         "one note over two lines; the next"},
        {{"/note=\"\"", "/note=\"kept\"", "/note=\"  \""}, "kept"},
        {{"/note=\"the clone \"\"p7\"\"\"", "/note=\"\"\"quoted\"\" from its", "start\""},
         "the clone \"p7\"; \"quoted\" from its start"},
    };
    for (const bool embl : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE((embl ? "EMBL: " : "GenBank: ") + c.qualifiers.front());
            CKyMol mol(1);
            ReadEitherTable(mol, embl, MiscFeatureTable(embl, c.qualifiers));
            ASSERT_EQ(mol.m_features.size(), 1u);
            EXPECT_EQ(mol.m_features[0]->m_description, c.note);
            EXPECT_EQ(mol.m_features[0]->m_feature_type, 21);
        }
    }
    // Each note classifies the feature, not only the last one.
    CKyMol protein(2);
    ReadTable(protein,
              "     Site            5\n"
              "                     /note=\"N-acetylation.\"\n"
              "                     /note=\"by similarity\"\n"
              "ORIGIN\n");
    ASSERT_EQ(protein.m_features.size(), 1u);
    EXPECT_EQ(protein.m_features[0]->m_feature_type, 227);
    EXPECT_EQ(protein.m_features[0]->m_description, "N-acetylation.; by similarity");
}

TEST(FeatureLinesTest, HowATableEnds) {
    const struct {
        const char* tail;
        std::size_t features;
        const char* line;
    } cases[] = {
        {"ORIGIN\n", 2, "ORIGIN"},
        {"BASE COUNT    1 a\n", 2, "BASE COUNT    1 a"},
        {"//\n", 1, "//"},
        {"", 1, ""},
        {"short\n     gene            1..2\n//\n", 2, "//"},  // a short line is skipped
    };
    for (const auto& c : cases) {
        CKyMol mol(1);
        const std::string end = ReadTable(mol, std::string("     gene            1..5\n"
                                                           "     gene            2..5\n"
                                                           "                     /gene=\"x\"\n") +
                                                   c.tail);
        EXPECT_EQ(mol.m_features.size(), c.features) << c.tail;
        EXPECT_EQ(end, c.line);
    }
}

TEST(FeatureLinesTest, DefaultLabelsCountFeaturesOfTheSameName) {
    CKyMol mol(1);
    ReadTable(mol,
              "     CDS             1..10\n"
              "     CDS             11..20\n"
              "                     /gene=\"lacZ\"\n"
              "     CDS             21..30\n"
              "                     /number=7\n"
              "     CDS             31..40\n"
              "                     /note=\"x #label   named rest\"\n"
              "     CDS             41..50\n"
              "                     /standard_name=\"std\\name\"\n"
              "ORIGIN\n");
    ASSERT_EQ(mol.m_features.size(), 5u);
    EXPECT_EQ(mol.m_features[0]->m_name, "CDS_1");
    EXPECT_EQ(mol.m_features[1]->m_name, "CDS(lacZ)_2");
    EXPECT_EQ(mol.m_features[2]->m_name, "CDS_7");
    EXPECT_EQ(mol.m_features[3]->m_name, "named");
    EXPECT_EQ(mol.m_features[4]->m_name, "std name");
    // A protein molecule gets no gene in its default labels.
    CKyMol protein(2);
    ReadTable(protein,
              "     Site            5\n"
              "                     /site_type=\"phosphorylation\"\n"
              "                     /gene=\"kin\"\n"
              "ORIGIN\n");
    ASSERT_EQ(protein.m_features.size(), 1u);
    EXPECT_EQ(protein.m_features[0]->m_feature_type, 235);
    EXPECT_EQ(protein.m_features[0]->m_name, "Phosphorylation_1");
}

TEST(FeatureLinesTest, PromotersFollowTheOrganism) {
    for (const int organism : {0, 1, 2}) {
        CKyMol mol(1);
        ReadTable(mol, "     promoter        1..10\nORIGIN\n", organism);
        ASSERT_EQ(mol.m_features.size(), 1u);
        EXPECT_EQ(mol.m_features[0]->m_feature_type, organism == 1 ? 29 : 30);
    }
}

// A current-layout SWISS-PROT table of one helical transmembrane site at the location.
std::string HelicalSite(const std::string& location, const std::string& evidence) {
    return "FT   TRANSMEM        " + location +
           "\n"
           "FT                   /note=\"Helical\"\n"
           "FT                   /evidence=\"" +
           evidence + "\"\nSQ   SEQUENCE\n";
}

TEST(FeatureLinesTest, ReadsSwissProtSiteLines) {
    CKyMol mol(2);
    const std::string end =
        ReadFtTable(mol,
                    "FT   DOMAIN     <1     20       CYTOPLASMIC (POTENTIAL).\n"
                    "FT   MOD_RES      5      5       PHOSPHORYLATION\n"
                    "FT                                (BY PKC).\n"
                    "FT   CHAIN        1\n"
                    "FT   CARBOHYD     7     ?8       ORVLFKEY:238; ORVLNAME:my glyc\n"
                    "FT   CHAIN           1..365\n"
                    "FT                   /note=\"modern layout\"\n"
                    "SQ   SEQUENCE\n");
    EXPECT_EQ(end, "SQ   SEQUENCE");
    ASSERT_EQ(mol.m_features.size(), 4u);
    EXPECT_EQ(mol.m_features[0]->m_feature_type, 1004);
    EXPECT_EQ(mol.m_features[0]->m_start, 1);
    EXPECT_EQ(mol.m_features[0]->m_start_exact, 0);
    EXPECT_EQ(mol.m_features[0]->m_end, 20);
    EXPECT_EQ(mol.m_features[0]->m_description, "CYTOPLASMIC (POTENTIAL).");
    EXPECT_EQ(mol.m_features[1]->m_feature_type, 235);
    EXPECT_EQ(mol.m_features[1]->m_description, "PHOSPHORYLATION (BY PKC).");
    // "CHAIN 1" lacks its end word: no feature, and counted as left out.
    EXPECT_EQ(mol.m_features[2]->m_feature_type, 238);
    EXPECT_EQ(mol.m_features[2]->m_name, "my");
    EXPECT_EQ(mol.m_features[2]->m_end_exact, 0);
    EXPECT_EQ(mol.m_features[2]->m_description, "");
    EXPECT_EQ(mol.m_features[3]->m_feature_type, 203);
    EXPECT_EQ(mol.m_features[3]->m_description, "modern layout");
    EXPECT_EQ(mol.m_features_left_out, 1);
}

// The current SWISS-PROT layout: one location word in column 22, qualifier lines after it.
TEST(FeatureLinesTest, ReadsTheCurrentSwissProtLayout) {
    const struct {
        const char* location;
        std::int32_t start, end;
        int startExact, endExact;
    } cases[] = {
        {"25..365", 25, 365, 1, 1}, {"31", 31, 31, 1, 1},   {"<1..>50", 1, 50, 0, 0},
        {"?..20", 0, 20, 0, 1},     {"?7..?9", 7, 9, 0, 0}, {"1..", -1, 0, 1, 1},
        {"a..b", -1, 0, 1, 1},      {"12x", -1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        CKyMol mol(2);
        ReadFtTable(mol, HelicalSite(c.location, "ECO:0000255"));
        if (c.start < 0) {
            EXPECT_TRUE(mol.m_features.empty());
            continue;
        }
        ASSERT_EQ(mol.m_features.size(), 1u);
        const CKyFeature& feature = *mol.m_features[0];
        EXPECT_EQ(feature.m_feature_type, 210);
        EXPECT_EQ(feature.m_start, c.start);
        EXPECT_EQ(feature.m_end, c.end);
        EXPECT_EQ(feature.m_start_exact, c.startExact);
        EXPECT_EQ(feature.m_end_exact, c.endExact);
        EXPECT_EQ(feature.m_description, "Helical");
        EXPECT_EQ(feature.m_qualifiers, std::vector<std::string>{"/evidence=\"ECO:0000255\""});
        EXPECT_EQ(feature.m_location, c.location);
    }
    // The description classifies the site as it does in the older layout; a single position
    // word elsewhere than column 22 is a site line without its end.
    CKyMol mol(2);
    ReadFtTable(mol,
                "FT   DOMAIN          5..40\n"
                "FT                   /note=\"Ig-like C1-type\"\n"
                "FT   MOD_RES        31\n"
                "FT   BINDING         97\n"
                "FT                   /ligand=\"heme\"\n"
                "SQ   SEQUENCE\n");
    ASSERT_EQ(mol.m_features.size(), 2u);
    EXPECT_EQ(mol.m_features[0]->m_feature_type, 1019);
    EXPECT_EQ(mol.m_features[1]->m_feature_type, 1007);
    EXPECT_EQ(mol.m_features[1]->m_start, 97);
    EXPECT_EQ(mol.m_features[1]->m_end, 97);
}

// In a GenPept table a key that is also a SWISS-PROT key ("CDS") but stands as a GenBank feature
// line reads as one.
TEST(FeatureLinesTest, GenPeptFeaturesOfSwissProtKeys) {
    CKyMol mol(2);
    ReadTable(mol,
              "     CDS             1..367\n"
              "                     /gene=\"Tcf7\"\n"
              "                     /coded_by=\"NM_009331.4:140..1243\"\n"
              "     CDS             1      367   a site line of the older form\n"
              "     CDS             join(1..20,30..40)\n"
              "ORIGIN\n");
    ASSERT_EQ(mol.m_features.size(), 3u);
    const CKyFeature& cds = *mol.m_features[0];
    EXPECT_EQ(cds.m_feature_type, 271);
    EXPECT_EQ(cds.m_location, "1..367");
    EXPECT_EQ(cds.m_qualifiers,
              (std::vector<std::string>{"/gene=\"Tcf7\"", "/coded_by=\"NM_009331.4:140..1243\""}));
    EXPECT_EQ(mol.m_features[1]->m_location, "");
    EXPECT_EQ(mol.m_features[1]->m_start, 1);
    EXPECT_EQ(mol.m_features[1]->m_end, 367);
    EXPECT_EQ(mol.m_features[1]->m_description, "a site line of the older form");
    EXPECT_EQ(mol.m_features[2]->m_location, "join(1..20,30..40)");
    // A GenPept table knows no one-word site positions: "BINDING 97" is no feature there.
    CKyMol binding(2);
    ReadTable(binding, "     BINDING         97\nORIGIN\n");
    EXPECT_TRUE(binding.m_features.empty());
}

// Entries of kinds the feature-type table does not know become no feature, and are counted.
TEST(FeatureLinesTest, CountsTheFeaturesOfUnknownKinds) {
    const struct {
        int type;
        const char* table;
        std::size_t features;
        int leftOut;
    } cases[] = {
        // Unknown keys, with qualifiers that do not reach the next feature.
        {1,
         "     ncRNA           1..50\n"
         "                     /ncRNA_class=\"miRNA\"\n"
         "     gene            1..50\n"
         "     operon          1..90\n"
         "ORIGIN\n",
         1, 2},
        // A key of the protein rows has no row for a nucleotide molecule.
        {1, "     Region          1..50\nORIGIN\n", 0, 1},
        {2,
         "     SecStr          35..46\n"
         "                     /sec_str_type=\"helix\"\n"
         "     Het             join(bond(84),bond(115))\n"
         "     Site            37\n"
         "ORIGIN\n",
         1, 2},
        // A line without a location, and a feature that "//" cuts off, are no unknown kinds.
        {1, "     gene\n     CDS             1..9\n//\n", 0, 0},
        // A key line whose location stands on the next line: the feature of a nucleotide, a
        // kind a GenPept protein does not know, and a key line whose location never comes.
        {1,
         "     misc_feature\n"
         "                     87..959\n"
         "                     /note=\"next line\"\n"
         "ORIGIN\n",
         1, 0},
        {2,
         "     misc_feature\n"
         "                     order(41..43,45..47)\n"
         "                     /note=\"propagated from UniProtKB\"\n"
         "     Region          1..50\n"
         "ORIGIN\n",
         1, 1},
        {1,
         "     misc_feature\n"
         "                     /note=\"no location\"\n"
         "     CDS             1..9\n"
         "ORIGIN\n",
         1, 1},
        // A SWISS-PROT key that stands in a GenPept table in no form a feature line has.
        {2, "     CHAIN           1..50\n     Region          1..50\nORIGIN\n", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CKyMol mol(c.type);
        ReadTable(mol, c.table);
        EXPECT_EQ(mol.m_features.size(), c.features);
        EXPECT_EQ(mol.m_features_left_out, c.leftOut);
    }
    // SWISS-PROT keys that the table does not know; Clear forgets the count.
    CKyMol protein(2);
    ReadFtTable(protein,
                "FT   TOPO_DOM        25..308\n"
                "FT                   /note=\"Extracellular\"\n"
                "FT   VAR_SEQ         1..20\n"
                "FT   CHAIN           1..365\n"
                "SQ   SEQUENCE\n");
    EXPECT_EQ(protein.m_features.size(), 1u);
    EXPECT_EQ(protein.m_features_left_out, 2);
    protein.Clear();
    EXPECT_EQ(protein.m_features_left_out, 0);
}

TEST(FeatureLinesTest, WritesGenBankAndEmblEntries) {
    CKyMol mol(1);
    mol.m_length = 1000;
    mol.m_linear = 1;
    CKyFeature feature;
    feature.m_feature_type = 21;
    feature.m_name = "my site";
    feature.m_description = "x";
    feature.m_start = 10;
    feature.m_end = 20;
    feature.m_qualifiers = {"/gene=\"abc\""};
    EXPECT_EQ(Written([&](CKyStream& out) { WriteFeatureLines(out, "  ", feature, mol); }),
              Crlf("     misc_feature    10..20\n"
                   "                     /gene=\"abc\"\n"
                   "                     /orvlfkey=\"21\"\n"
                   "                     /label=my\\site\n"
                   "                     /note=\"x\"\n"));
    // EMBL; a gene (no category) gets no label; a location text that still fits is kept.
    feature.m_feature_type = 60;
    feature.m_location = "complement(10..20)";
    feature.m_qualifiers.clear();
    feature.m_description.clear();
    EXPECT_EQ(Written([&](CKyStream& out) { WriteFeatureLines(out, "FT", feature, mol); }),
              Crlf("FT   gene            complement(10..20)\n"
                   "FT                   /orvlfkey=\"60\"\n"));
    // A text that no longer fits is made from the feature.
    feature.m_end = 25;
    EXPECT_EQ(Written([&](CKyStream& out) { WriteFeatureLines(out, "FT", feature, mol); }),
              Crlf("FT   gene            10..25\n"
                   "FT                   /orvlfkey=\"60\"\n"));
    // An unknown type writes nothing.
    feature.m_feature_type = 5000;
    EXPECT_EQ(Written([&](CKyStream& out) { WriteFeatureLines(out, "FT", feature, mol); }), "");
}

TEST(FeatureLinesTest, WrittenTextsStayOnTheirLines) {
    CKyMol mol(1);
    mol.m_length = 1000;
    CKyFeature feature;
    feature.m_feature_type = 21;
    feature.m_name = "a\r\nb";
    feature.m_description = "line one\nline two\r";
    feature.m_qualifiers = {"/gene=\"x\ny\""};
    feature.m_start = 1;
    feature.m_end = 2;
    const std::string text =
        Written([&](CKyStream& out) { WriteFeatureLines(out, "  ", feature, mol); });
    EXPECT_EQ(text, Crlf("     misc_feature    1..2\n"
                         "                     /gene=\"x y\"\n"
                         "                     /orvlfkey=\"21\"\n"
                         "                     /label=a\\\\b\n"
                         "                     /note=\"line one line two \"\n"));
    const std::string protein =
        Written([&](CKyStream& out) { WriteProteinFeatureLine(out, feature); });
    EXPECT_EQ(std::count(protein.begin(), protein.end(), '\n'), 2);
}

// A note is written on one line between double quotes, a double quote inside it written twice,
// and reads back as it was, in GenBank and EMBL.
TEST(FeatureLinesTest, NotesAreWrittenQuotedAndReadBackAsTheyWere) {
    CKyMol mol(1);
    mol.m_length = 1000;
    mol.m_linear = 1;
    CKyFeature feature;
    feature.m_feature_type = 21;
    feature.m_start = 1;
    feature.m_end = 10;
    const struct {
        const char* note;
        const char* written;
    } cases[] = {
        {"the clone \"p7\"", "/note=\"the clone \"\"p7\"\"\""},
        {"\"quoted\"; and joined", "/note=\"\"\"quoted\"\"; and joined\""},
        {"\"", "/note=\"\"\"\""},
    };
    for (const bool embl : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE((embl ? "EMBL: " : "GenBank: ") + std::string(c.note));
            feature.m_description = c.note;
            const std::string text = Written(
                [&](CKyStream& out) { WriteFeatureLines(out, embl ? "FT" : "  ", feature, mol); });
            EXPECT_NE(text.find(std::string(19, ' ') + c.written + "\r\n"), std::string::npos)
                << text;
            CKyMol back(1);
            ReadEitherTable(back, embl, text + (embl ? "XX\r\n" : "ORIGIN\r\n"));
            ASSERT_EQ(back.m_features.size(), 1u);
            EXPECT_EQ(back.m_features[0]->m_description, c.note);
        }
    }
}

TEST(FeatureLinesTest, LongLocationsAreOneLineAndReadBack) {
    CKyMol mol(1);
    mol.m_length = 100000;
    mol.m_linear = 1;
    CKyFeature feature;
    feature.m_feature_type = 4;
    feature.m_start = 1;
    feature.m_end = 99990;
    for (int i = 0; i < 500; ++i) {
        feature.m_segments.push_back(std::make_unique<CLocSeg>(i * 200, 99));
    }
    feature.m_segments.back()->m_length = 89;
    const std::string text =
        Written([&](CKyStream& out) { WriteFeatureLines(out, "  ", feature, mol); });
    const std::string first = text.substr(0, text.find("\r\n"));
    EXPECT_GT(first.size(), 5000u);
    CKyMol back(1);
    ReadTable(back, text + "ORIGIN\r\n");
    ASSERT_EQ(back.m_features.size(), 1u);
    EXPECT_EQ(back.m_features[0]->m_location, first.substr(21));
}

// A site read in the current layout is written back in it, with its qualifier lines; the
// positions come from the feature.
TEST(FeatureLinesTest, WritesTheCurrentSwissProtLayoutBack) {
    const struct {
        const char* location;
        const char* written;
    } cases[] = {
        {"309..332", "309..332"}, {"31", "31"},  {"<1..>50", "<1..>50"},
        {"?..20", "?..20"},       {"7..7", "7"}, {"?", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        CKyMol mol(2);
        ReadFtTable(mol, HelicalSite(c.location, "ECO:0000269|PubMed:92029"));
        ASSERT_EQ(mol.m_features.size(), 1u);
        const std::string written =
            Written([&](CKyStream& out) { WriteProteinFeatureLine(out, *mol.m_features[0]); });
        EXPECT_EQ(written, Crlf(std::string("FT   TRANSMEM        ") + c.written +
                                "\n"
                                "FT                   /evidence=\"ECO:0000269|PubMed:92029\"\n"
                                "FT                   /orvlfkey=\"210\"\n"
                                "FT                   /label=Transmem_1\n"
                                "FT                   /note=\"Helical\"\n"));
        CKyMol back(2);
        ReadFtTable(back, written + "SQ   SEQUENCE\n");
        ASSERT_EQ(back.m_features.size(), 1u);
        const CKyFeature& feature = *back.m_features[0];
        EXPECT_EQ(feature.m_feature_type, 210);
        EXPECT_EQ(feature.m_start, mol.m_features[0]->m_start);
        EXPECT_EQ(feature.m_end, mol.m_features[0]->m_end);
        EXPECT_EQ(feature.m_start_exact, mol.m_features[0]->m_start_exact);
        EXPECT_EQ(feature.m_end_exact, mol.m_features[0]->m_end_exact);
        EXPECT_EQ(feature.m_name, "Transmem_1");
        EXPECT_EQ(feature.m_description, "Helical");
        EXPECT_EQ(feature.m_qualifiers, mol.m_features[0]->m_qualifiers);
    }
}

TEST(FeatureLinesTest, WritesSwissProtLines) {
    const struct {
        int type;
        std::int32_t start, end;
        int startExact, endExact;
        const char* name;
        const char* note;
        const char* lines;
    } cases[] = {
        {246, 0, 0, 1, 1, "", "", "FT   INIT_MET      0      0       ORVLFKEY:246\n"},
        {235, 0, 0, 1, 1, "", "", "FT   MOD_RES       ?      ?       ORVLFKEY:235\n"},
        {210, 5, 30, 0, 0, "tm 1", "",
         "FT   TRANSMEM     <5    >30       ORVLFKEY:210; ORVLNAME:tm 1\n"},
        {220, 12, 12, 1, 1, "", "catalytic",
         "FT   ACT_SITE     12     12       catalytic\n"
         "FT                                ORVLFKEY:220\n"},
        {269, 1, 100, 1, 1, "src", "", "FT   SOURCE        1    100       ORVLFKEY:269\n"},
        {1022, 12345, 23456, 1, 1, "", "", "FT   DOMAIN    12345  23456       ORVLFKEY:1022\n"},
    };
    for (const auto& c : cases) {
        CKyFeature feature;
        feature.m_feature_type = c.type;
        feature.m_start = c.start;
        feature.m_end = c.end;
        feature.m_start_exact = c.startExact;
        feature.m_end_exact = c.endExact;
        feature.m_name = c.name;
        feature.m_description = c.note;
        EXPECT_EQ(Written([&](CKyStream& out) { WriteProteinFeatureLine(out, feature); }),
                  Crlf(c.lines));
    }
}

}  // namespace
