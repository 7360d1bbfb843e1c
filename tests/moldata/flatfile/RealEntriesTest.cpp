#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moldata/features/FeatureTypeTable.h"
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

namespace {

using flatfile_test::Format;

struct EntryFacts {
    const char* name;
    std::size_t features;
};

struct FileCase {
    const char* path;  // under the test data folder
    std::int32_t type;
    Format format;
    std::vector<EntryFacts> entries;
};

// Every entry of every real GenBank, GenPept, EMBL and SWISS-PROT file. Feature counts are the
// file's own, less the features whose keys the feature-type table does not know (noted) and the
// site lines of the newer SWISS-PROT layout ("FT   CHAIN  1..365"), which carry no end word.
const std::vector<FileCase>& RealFiles() {
    static const std::vector<FileCase> files = {
        {"seqfiles/genbank/1MRR_A.gp", 2, Format::genBank, {{"1MRR_A", 7}}},  // 14 SecStr, 7 Het
        {"seqfiles/genbank/NC_005816.gb", 1, Format::genBank, {{"NC_005816", 41}}},
        {"seqfiles/genbank/addgene-plasmid-39296-sequence-49545.gbk",
         1,
         Format::genBank,
         {{"pFA6a-kanMX6", 19}}},
        {"seqfiles/genbank/arab1.gb", 1, Format::genBank, {{"AC007323", 19}}},
        {"seqfiles/genbank/bad_loc_wrap.gb", 1, Format::genBank, {{"AC007323_part", 1}}},
        // A GenPept CDS key is also a SWISS-PROT key, so its line is taken as a site line.
        {"seqfiles/genbank/blank_seq.gb", 2, Format::genBank, {{"NP_001832", 3}}},
        {"seqfiles/genbank/cor6_6.gb",
         1,
         Format::genBank,
         {{"ATCOR66M", 3},
          {"ATKIN2", 15},
          {"BNAKINI", 6},
          {"ARU237582", 7},
          {"BRRBIF72", 3},
          {"AF297471", 4}}},
        {"seqfiles/genbank/invalid_locus_line_spacing.gb", 1, Format::genBank, {{"AB070938", 1}}},
        {"seqfiles/genbank/iro.gb", 1, Format::genBank, {{"IRO125195", 5}}},
        {"seqfiles/genbank/negative_location.gb", 1, Format::genBank, {{"AB070938", 2}}},
        {"seqfiles/genbank/no_end_marker.gb", 1, Format::genBank, {{"AB070938", 1}}},
        {"seqfiles/genbank/noref.gb", 1, Format::genBank, {{"NM_006141", 3}}},
        {"seqfiles/genbank/one_of.gb", 1, Format::genBank, {{"HSTMPO1", 6}}},
        {"seqfiles/genbank/pBAD30.gb", 1, Format::genBank, {{"pBAD30", 13}}},
        {"seqfiles/genbank/pri1.gb", 1, Format::genBank, {{"HUGLUT1", 5}}},
        {"seqfiles/genbank/protein_refseq.gb", 2, Format::genBank, {{"NP_034640", 6}}},  // CDS
        {"seqfiles/genbank/wrong_sequence_indent.gb", 1, Format::genBank, {{"AB070938", 1}}},
        {"seqfiles/embl/AAA03323.embl", 1, Format::embl, {{"AAA03323", 2}}},
        {"seqfiles/embl/AE017046.embl", 1, Format::embl, {{"AE017046", 29}}},
        {"seqfiles/embl/SC10H5.embl", 1, Format::embl, {{"SC10H5", 17}}},
        {"seqfiles/embl/TRBG361.embl", 1, Format::embl, {{"X56734", 3}}},
        {"seqfiles/embl/U87107.embl", 1, Format::embl, {{"U87107", 6}}},
        {"seqfiles/embl/location_wrap.embl", 1, Format::embl, {{"Tester", 1}}},
        {"mutations/HS14680.embl", 1, Format::embl, {{"HS14680", 26}}},
        {"seqfiles/swissprot/P04439.txt", 2, Format::embl, {{"HLAA_HUMAN", 0}}},   // newer layout
        {"seqfiles/swissprot/Q13454.txt", 2, Format::embl, {{"TUSC3_HUMAN", 0}}},  // newer layout
        {"seqfiles/swissprot/multi_ex.txt",
         2,
         Format::embl,
         {{"TPA_HUMAN", 89},  // 5 VAR_SEQ
          {"CBBQ_CHRVI", 3},
          {"CBBQ_PSEHY", 3},
          {"NIRQ_PSEAE", 4},
          {"CHDH_HUMAN", 9},
          {"IVBKI_DENPO", 17},
          {"GRN_HUMAN", 38},  // 1 VAR_SEQ
          {"CEF_BPT4", 1}}},
        {"seqfiles/swissprot/sp012", 2, Format::embl, {{"Q9Y736", 0}}},
        {"seqfiles/swissprot/sp013", 2, Format::embl, {{"P82909", 0}}},
        {"seqfiles/swissprot/sp015", 2, Format::embl, {{"IPI00383150.2", 0}}},
        {"seqfiles/swissprot/sp016", 2, Format::embl, {{"FOS_HUMAN", 5}}},  // 1 CROSSLNK
    };
    return files;
}

std::string PathOf(const char* relative) {
    return std::string(QV_TESTDATA_DIR) + "/" + relative;
}

TEST(RealEntriesTest, EveryEntryReadsWithItsLengthSequenceAndFeatures) {
    InitFeatureKeyMaps();
    for (const FileCase& file : RealFiles()) {
        SCOPED_TRACE(file.path);
        const auto outcome = flatfile_test::ReadFile(PathOf(file.path), file.type, file.format);
        EXPECT_EQ(outcome.last, seqReadNoMore);
        const auto stated = flatfile_test::StatedEntries(PathOf(file.path), file.format);
        ASSERT_EQ(outcome.molecules.size(), file.entries.size());
        ASSERT_EQ(stated.size(), file.entries.size());
        for (std::size_t i = 0; i < file.entries.size(); ++i) {
            const CKyMol& mol = *outcome.molecules[i];
            SCOPED_TRACE(mol.m_name);
            EXPECT_EQ(mol.m_name, file.entries[i].name);
            EXPECT_EQ(mol.m_length, stated[i].length);
            EXPECT_EQ(mol.m_sequence, stated[i].sequence);
            EXPECT_EQ(mol.m_features.size(), file.entries[i].features);
            EXPECT_EQ(mol.m_author.m_name, "UNKNOWN");
            EXPECT_EQ(mol.m_owner.m_name, "UNKNOWN");
            for (const auto& feature : mol.m_features) {
                EXPECT_NE(GetFeatureCategory(feature->m_feature_type) == -1 &&
                              FindFeatureKeyEntry(feature->m_feature_type) == nullptr,
                          true);
                EXPECT_EQ(feature->m_imported, 1);
                EXPECT_FALSE(feature->m_name.empty());
            }
        }
    }
}

// Written, read and written again: the same bytes, for every entry in its own format.
TEST(RealEntriesTest, WriteReadWriteGivesTheSameBytes) {
    for (const FileCase& file : RealFiles()) {
        SCOPED_TRACE(file.path);
        auto outcome = flatfile_test::ReadFile(PathOf(file.path), file.type, file.format);
        for (auto& mol : outcome.molecules) {
            SCOPED_TRACE(mol->m_name);
            const std::string first = flatfile_test::WriteText(*mol, file.format);
            auto again = flatfile_test::ReadText(first, file.type, file.format);
            ASSERT_EQ(again.molecules.size(), 1u);
            EXPECT_EQ(again.last, seqReadNoMore);
            const CKyMol& back = *again.molecules[0];
            EXPECT_EQ(back.m_name, mol->m_name);
            EXPECT_EQ(back.m_sequence, mol->m_sequence);
            EXPECT_EQ(back.m_features.size(), mol->m_features.size());
            EXPECT_EQ(back.m_description, mol->m_description);
            EXPECT_EQ(back.m_accessions, mol->m_accessions);
            EXPECT_EQ(back.m_keywords, mol->m_keywords);
            EXPECT_EQ(back.m_lineage, mol->m_lineage);
            EXPECT_EQ(back.m_reference_lines, mol->m_reference_lines);
            EXPECT_EQ(back.m_comments, mol->m_comments);
            EXPECT_EQ(back.m_linear, mol->m_linear);
            EXPECT_EQ(back.m_rna, mol->m_rna);
            EXPECT_EQ(back.m_date, mol->m_date);
            for (std::size_t i = 0; i < back.m_features.size() && i < mol->m_features.size(); ++i) {
                EXPECT_EQ(back.m_features[i]->m_feature_type, mol->m_features[i]->m_feature_type);
                // Labels of the types without a category (source, gene) are not written.
                if (GetFeatureCategory(mol->m_features[i]->m_feature_type) != -1) {
                    EXPECT_EQ(back.m_features[i]->m_name, mol->m_features[i]->m_name);
                }
                EXPECT_EQ(back.m_features[i]->m_start, mol->m_features[i]->m_start);
                EXPECT_EQ(back.m_features[i]->m_end, mol->m_features[i]->m_end);
                EXPECT_EQ(back.m_features[i]->m_description, mol->m_features[i]->m_description);
                EXPECT_EQ(back.m_features[i]->m_segments.size(),
                          mol->m_features[i]->m_segments.size());
            }
            EXPECT_EQ(flatfile_test::WriteText(*again.molecules[0], file.format), first);
        }
    }
}

// Written in the other format, an entry keeps its sequence, features and references.
TEST(RealEntriesTest, EntriesCrossBetweenTheFormats) {
    for (const FileCase& file : RealFiles()) {
        SCOPED_TRACE(file.path);
        auto outcome = flatfile_test::ReadFile(PathOf(file.path), file.type, file.format);
        const Format other = file.format == Format::genBank ? Format::embl : Format::genBank;
        for (auto& mol : outcome.molecules) {
            auto back =
                flatfile_test::ReadText(flatfile_test::WriteText(*mol, other), file.type, other);
            ASSERT_EQ(back.molecules.size(), 1u) << mol->m_name;
            const CKyMol& read = *back.molecules[0];
            EXPECT_EQ(read.m_name, mol->m_name);
            EXPECT_EQ(read.m_sequence, mol->m_sequence);
            EXPECT_EQ(read.m_reference_lines, mol->m_reference_lines);
            ASSERT_EQ(read.m_features.size(), mol->m_features.size()) << mol->m_name;
            for (std::size_t i = 0; i < read.m_features.size(); ++i) {
                const CKyFeature& source = *mol->m_features[i];
                EXPECT_EQ(read.m_features[i]->m_feature_type, source.m_feature_type);
                // A site line's unknown end ("?") has no place in a location text.
                if (source.m_start != 0 && source.m_end != 0) {
                    EXPECT_EQ(read.m_features[i]->m_start, source.m_start) << source.m_name;
                    EXPECT_EQ(read.m_features[i]->m_end, source.m_end) << source.m_name;
                }
            }
        }
    }
}

TEST(RealEntriesTest, MalformedFilesAndTheWrongKind) {
    const struct {
        const char* path;
        std::int32_t type;
        Format format;
        std::size_t entries;
        int last;
    } cases[] = {
        // A GenPept entry read as a nucleotide stops at its LOCUS line.
        {"seqfiles/genbank/blank_seq.gb", 1, Format::genBank, 0, seqReadProteinForNucleic},
        {"seqfiles/genbank/1MRR_A.gp", 1, Format::genBank, 0, seqReadProteinForNucleic},
        // A GenBank entry read as a protein.
        {"seqfiles/genbank/cor6_6.gb", 2, Format::genBank, 0, seqReadNucleicForProtein},
        // An EMBL entry read as a protein, a SWISS-PROT entry as a nucleotide.
        {"seqfiles/embl/U87107.embl", 2, Format::embl, 0, seqReadNucleicForProtein},
        {"seqfiles/swissprot/sp012", 1, Format::embl, 0, seqReadProteinForNucleic},
        // The newer SWISS-PROT ID line names no molecule kind: nothing refuses it.
        {"seqfiles/swissprot/sp016", 1, Format::embl, 1, seqReadNoMore},
        // Another format: no entry.
        {"seqfiles/embl/U87107.embl", 1, Format::genBank, 0, seqReadNoMore},
        {"seqfiles/fasta/f002", 1, Format::embl, 0, seqReadNoMore},
        {"abi/fake.ab1", 1, Format::genBank, 0, seqReadNoMore},
    };
    for (const auto& c : cases) {
        const auto outcome = flatfile_test::ReadFile(PathOf(c.path), c.type, c.format);
        EXPECT_EQ(outcome.molecules.size(), c.entries) << c.path;
        EXPECT_EQ(outcome.last, c.last) << c.path;
    }
    // The wrongly indented sequence and the odd LOCUS spacing read whole.
    for (const char* path :
         {"seqfiles/genbank/wrong_sequence_indent.gb",
          "seqfiles/genbank/invalid_locus_line_spacing.gb", "seqfiles/genbank/no_end_marker.gb"}) {
        const auto outcome = flatfile_test::ReadFile(PathOf(path), 1, Format::genBank);
        ASSERT_EQ(outcome.molecules.size(), 1u) << path;
        EXPECT_EQ(outcome.molecules[0]->m_length, 6497);
        EXPECT_EQ(outcome.molecules[0]->m_division, "BCT");
        EXPECT_EQ(outcome.molecules[0]->m_date, "11-OCT-2001");
    }
}

TEST(RealEntriesTest, MoleculesKeepWhatTheEntrySays) {
    auto nc = flatfile_test::ReadFile(PathOf("seqfiles/genbank/NC_005816.gb"), 1, Format::genBank);
    ASSERT_EQ(nc.molecules.size(), 1u);
    const CKyMol& plasmid = *nc.molecules[0];
    EXPECT_EQ(plasmid.m_linear, 0);
    EXPECT_EQ(plasmid.m_division, "BCT");
    EXPECT_EQ(plasmid.m_date, "21-JUL-2008");
    EXPECT_EQ(plasmid.m_origdb, "GenBank");
    EXPECT_EQ(plasmid.m_accessions, std::vector<std::string>{"NC_005816"});
    EXPECT_EQ(plasmid.m_description,
              "Yersinia pestis biovar Microtus str. 91001 plasmid pPCP1, complete sequence.");
    EXPECT_EQ(plasmid.m_organisms,
              std::vector<std::string>{"Yersinia pestis biovar Microtus str. 91001"});
    ASSERT_FALSE(plasmid.m_lineage.empty());
    EXPECT_EQ(plasmid.m_lineage.front(), "Bacteria");
    EXPECT_FALSE(plasmid.m_reference_lines.empty());
    EXPECT_EQ(plasmid.m_reference_lines.front().substr(0, 9), "REFERENCE");
    EXPECT_NE(std::find(plasmid.m_organelles.begin(), plasmid.m_organelles.end(), "Plasmid pPCP1"),
              plasmid.m_organelles.end());
    EXPECT_NE(std::find(plasmid.m_gene_names.begin(), plasmid.m_gene_names.end(), "pim"),
              plasmid.m_gene_names.end());

    auto hs = flatfile_test::ReadFile(PathOf("mutations/HS14680.embl"), 1, Format::embl);
    ASSERT_EQ(hs.molecules.size(), 1u);
    const CKyMol& brca = *hs.molecules[0];
    EXPECT_EQ(brca.m_rna, 1);
    EXPECT_EQ(brca.m_division, "HUM");
    EXPECT_EQ(brca.m_data_class, "standard");
    EXPECT_EQ(brca.m_origdb, "EMBL");
    EXPECT_EQ(brca.m_organisms, std::vector<std::string>{"Homo sapiens"});
    EXPECT_EQ(brca.m_common_names, std::vector<std::string>{"human"});
    EXPECT_EQ(brca.m_db_refs.size(), 2u);
    const CKyFeature* cds = nullptr;
    for (const auto& feature : brca.m_features) {
        if (feature->m_feature_type == 4) {
            cds = feature.get();
        }
    }
    ASSERT_NE(cds, nullptr);
    EXPECT_EQ(cds->m_location, "120..5711");
    EXPECT_EQ(cds->m_start, 120);
    EXPECT_EQ(cds->m_end, 5711);
    EXPECT_EQ(cds->m_usable, 1);
    EXPECT_EQ(cds->m_name, "CDS(BRCA1)_1");
    EXPECT_NE(std::find(brca.m_gene_names.begin(), brca.m_gene_names.end(), "BRCA1"),
              brca.m_gene_names.end());

    // A joined, complementary location gets its segments.
    auto arab = flatfile_test::ReadFile(PathOf("seqfiles/genbank/arab1.gb"), 1, Format::genBank);
    ASSERT_EQ(arab.molecules.size(), 1u);
    std::size_t joined = 0;
    for (const auto& feature : arab.molecules[0]->m_features) {
        if (feature->m_location.starts_with("complement(join(")) {
            ++joined;
            EXPECT_EQ(feature->m_complement, 1);
            EXPECT_GE(feature->m_segments.size(), 2u);
        }
    }
    EXPECT_GT(joined, 0u);

    auto fos = flatfile_test::ReadFile(PathOf("seqfiles/swissprot/sp016"), 2, Format::embl);
    ASSERT_EQ(fos.molecules.size(), 1u);
    const CKyMol& protein = *fos.molecules[0];
    EXPECT_EQ(protein.m_origdb, "SWISS-PROT");
    EXPECT_EQ(protein.m_seq_kind, CKyBioObj::aminoAcids);
    EXPECT_EQ(protein.m_division, "PRT");
    EXPECT_EQ(protein.m_data_class, "");        // "Reviewed" is none of the classic classes
    EXPECT_EQ(protein.m_date, "24-JUL-2007,");  // the latest DT word as written
    EXPECT_EQ(protein.m_organisms, std::vector<std::string>{"Homo sapiens"});
    EXPECT_EQ(protein.m_common_names, std::vector<std::string>{"Human"});
    EXPECT_FALSE(protein.m_gene_lines.empty());
    EXPECT_EQ(protein.m_features[0]->m_feature_type, 203);  // CHAIN
    EXPECT_EQ(protein.m_features[0]->m_start, 1);
    EXPECT_EQ(protein.m_features[0]->m_end, 380);
    auto preliminary = flatfile_test::ReadFile(PathOf("seqfiles/swissprot/sp012"), 2, Format::embl);
    ASSERT_EQ(preliminary.molecules.size(), 1u);
    EXPECT_EQ(preliminary.molecules[0]->m_data_class, "PRELIMINARY");
}

}  // namespace
