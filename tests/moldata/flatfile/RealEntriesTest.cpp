/*
 * Runs the readers and writers over real sample files and holds the results against two sources: a
 * table of lengths, checksums and feature counts, and what each file states in its own lines. The
 * table drives the first four tests, which check that it is complete, read the entries, write them
 * back in their own format and cross them into another. Entries are paired by position, so the
 * table, the stated entries and the molecules read must keep the same order. The last two tests
 * name their files themselves and cover refused or odd input and single fields of chosen entries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "moldata/features/FeatureTypeTable.h"
#include "moldata/stream/LineText.h"
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

namespace {

using flatfile_test::Format;

// Expected figures of one entry. The unknown kinds are part of the feature count and not added to
// it: 1MRR_A has 28 entries in its table, 21 of them unknown, so 7 become features of the
// molecule.
struct EntryFacts {
    const char* name;
    std::int32_t length;
    std::uint32_t crc;     // CRC-32 of the lower-case sequence
    std::size_t features;  // the feature-table entries the file holds
    int unknown;           // of them, those of kinds the feature-type table does not know
};

// One file with the molecule type to read it as, 1 for nucleotides and 2 for proteins, and its
// entries in file order. SWISS-PROT files go through the EMBL format with type 2.
struct FileCase {
    const char* path;  // under the test data folder
    std::int32_t type;
    Format format;
    std::vector<EntryFacts> entries;
};

// Every file of seqfiles/ (and the EMBL entry of the mutations), every entry as the file holds
// it: lengths, checksums and feature counts were taken from the files' own lines.
const std::vector<FileCase>& RealFiles() {
    // Built on the first call and then shared by reference among the tests. Entries are listed in
    // file order, and a name may come twice: dups.fasta holds alpha at both the first and the
    // fourth place, and both are expected to be read.
    static const std::vector<FileCase> files = {
        // 14 SecStr and 7 Het entries.
        {"seqfiles/genbank/1MRR_A.gp", 2, Format::genBank, {{"1MRR_A", 375, 0x92b54d0cu, 28, 21}}},
        {"seqfiles/genbank/NC_005816.gb",
         1,
         Format::genBank,
         {{"NC_005816", 9609, 0x7d518827u, 41, 0}}},
        {"seqfiles/genbank/addgene-plasmid-39296-sequence-49545.gbk",
         1,
         Format::genBank,
         {{"pFA6a-kanMX6", 3938, 0xd6b4d557u, 19, 0}}},
        {"seqfiles/genbank/arab1.gb",
         1,
         Format::genBank,
         {{"AC007323", 86436, 0x95a449eeu, 19, 0}}},
        {"seqfiles/genbank/bad_loc_wrap.gb",
         1,
         Format::genBank,
         {{"AC007323_part", 6000, 0x920e601eu, 1, 0}}},
        // A GenPept CDS line in GenBank form.
        {"seqfiles/genbank/blank_seq.gb",
         2,
         Format::genBank,
         {{"NP_001832", 360, 0xba070711u, 4, 0}}},
        {"seqfiles/genbank/cor6_6.gb",
         1,
         Format::genBank,
         {{"ATCOR66M", 513, 0x9529fbccu, 3, 0},
          {"ATKIN2", 880, 0x6c1d2295u, 15, 0},
          {"BNAKINI", 441, 0xf55ba5c0u, 6, 0},
          {"ARU237582", 206, 0xed05563bu, 7, 0},
          {"BRRBIF72", 282, 0x9e039b91u, 3, 0},
          {"AF297471", 497, 0x789a3628u, 4, 0}}},
        {"seqfiles/genbank/invalid_locus_line_spacing.gb",
         1,
         Format::genBank,
         {{"AB070938", 6497, 0xc0e18c91u, 1, 0}}},
        {"seqfiles/genbank/iro.gb", 1, Format::genBank, {{"IRO125195", 1326, 0xd82def70u, 5, 0}}},
        {"seqfiles/genbank/negative_location.gb",
         1,
         Format::genBank,
         {{"AB070938", 6497, 0xc0e18c91u, 2, 0}}},
        {"seqfiles/genbank/no_end_marker.gb",
         1,
         Format::genBank,
         {{"AB070938", 6497, 0xc0e18c91u, 1, 0}}},
        {"seqfiles/genbank/noref.gb", 1, Format::genBank, {{"NM_006141", 1622, 0x2e27db50u, 3, 0}}},
        {"seqfiles/genbank/one_of.gb", 1, Format::genBank, {{"HSTMPO1", 2509, 0x6f4d0d3bu, 6, 0}}},
        {"seqfiles/genbank/pBAD30.gb", 1, Format::genBank, {{"pBAD30", 4923, 0x3e4280fcu, 13, 0}}},
        {"seqfiles/genbank/pri1.gb", 1, Format::genBank, {{"HUGLUT1", 741, 0xa4d0032bu, 5, 0}}},
        {"seqfiles/genbank/protein_refseq.gb",
         2,
         Format::genBank,
         {{"NP_034640", 182, 0x89defb04u, 7, 0}}},
        {"seqfiles/genbank/wrong_sequence_indent.gb",
         1,
         Format::genBank,
         {{"AB070938", 6497, 0xc0e18c91u, 1, 0}}},
        {"seqfiles/embl/AAA03323.embl", 1, Format::embl, {{"AAA03323", 1545, 0x8405ce32u, 2, 0}}},
        {"seqfiles/embl/AE017046.embl", 1, Format::embl, {{"AE017046", 9609, 0x7d518827u, 29, 0}}},
        {"seqfiles/embl/SC10H5.embl", 1, Format::embl, {{"SC10H5", 4870, 0x2f5c4160u, 17, 0}}},
        {"seqfiles/embl/TRBG361.embl", 1, Format::embl, {{"X56734", 1859, 0xa6e1553eu, 3, 0}}},
        {"seqfiles/embl/U87107.embl", 1, Format::embl, {{"U87107", 8840, 0x53b229fdu, 6, 0}}},
        {"seqfiles/embl/location_wrap.embl", 1, Format::embl, {{"Tester", 120, 0x3c8282bfu, 1, 0}}},
        {"mutations/HS14680.embl", 1, Format::embl, {{"HS14680", 5711, 0x69e88f8bu, 26, 0}}},
        // The current layout ("FT   CHAIN   25..365"); TOPO_DOM, COMPBIAS and VAR_SEQ entries.
        {"seqfiles/swissprot/P04439.txt",
         2,
         Format::embl,
         {{"HLAA_HUMAN", 365, 0x2c686adfu, 161, 5}}},
        {"seqfiles/swissprot/Q13454.txt",
         2,
         Format::embl,
         {{"TUSC3_HUMAN", 348, 0xc2d556deu, 32, 6}}},
        {"seqfiles/swissprot/multi_ex.txt",
         2,
         Format::embl,
         {{"TPA_HUMAN", 562, 0x53430fc7u, 94, 5},  // VAR_SEQ
          {"CBBQ_CHRVI", 74, 0x2a316d79u, 3, 0},
          {"CBBQ_PSEHY", 267, 0x6189f286u, 3, 0},
          {"NIRQ_PSEAE", 260, 0x68253b92u, 4, 0},
          {"CHDH_HUMAN", 594, 0x400e6bb1u, 9, 0},
          {"IVBKI_DENPO", 79, 0x66b3249bu, 17, 0},
          {"GRN_HUMAN", 593, 0x96eb9d38u, 39, 1},  // VAR_SEQ
          {"CEF_BPT4", 71, 0x1a9ff86du, 1, 0}}},
        {"seqfiles/swissprot/sp012", 2, Format::embl, {{"Q9Y736", 153, 0x10ec559cu, 0, 0}}},
        {"seqfiles/swissprot/sp013", 2, Format::embl, {{"P82909", 102, 0x3fa9bc7bu, 0, 0}}},
        {"seqfiles/swissprot/sp015", 2, Format::embl, {{"IPI00383150.2", 457, 0xaa73f45du, 0, 0}}},
        {"seqfiles/swissprot/sp016", 2, Format::embl, {{"FOS_HUMAN", 380, 0xf0f996c0u, 6, 1}}},
        {"seqfiles/fasta/centaurea.nu",
         1,
         Format::fasta,
         {{"gi_4104054_gb_AH007193.1_SEG_CVIGS", 1002, 0x0b5510f7u, 0, 0}}},
        {"seqfiles/fasta/dups.fasta",
         1,
         Format::fasta,
         {{"alpha", 5, 0x779dc194u, 0, 0},
          {"beta", 4, 0xdaa7d644u, 0, 0},
          {"gamma", 5, 0xe6d0774eu, 0, 0},
          {"alpha", 5, 0x779dc194u, 0, 0},
          {"delta", 5, 0x0ad78dc1u, 0, 0}}},
        {"seqfiles/fasta/f001",
         2,
         Format::fasta,
         {{"gi_3318709_pdb_1A91_", 79, 0xb37e50abu, 0, 0}}},
        {"seqfiles/fasta/f002",
         1,
         Format::fasta,
         {{"gi_1348912_gb_G26680_G26680", 633, 0xf183c2d1u, 0, 0},
          {"gi_1348917_gb_G26685_G26685", 413, 0x97e4c678u, 0, 0},
          {"gi_1592936_gb_G29385_G29385", 471, 0x8d83a4b2u, 0, 0}}},
        {"seqfiles/fasta/f003.fa",
         2,
         Format::fasta,
         {{"gi_3318709_pdb_1A91_", 79, 0xb37e50abu, 0, 0},
          {"gi_whatever_whatever", 33, 0x657d2d66u, 0, 0}}},
        {"seqfiles/fasta/fa01",
         2,
         Format::fasta,
         {{"AK1H_ECOLI/1-378", 378, 0x39b6ad1au, 0, 0},
          {"AKH_HAEIN/1-382", 382, 0x8677d1fau, 0, 0}}},
        {"seqfiles/fasta/lupine.nu",
         1,
         Format::fasta,
         {{"gi_5049839_gb_AI730987.1_AI730987", 655, 0x861b69cfu, 0, 0}}},
        {"seqfiles/fasta/rose.pro",
         2,
         Format::fasta,
         {{"gi_4959044_gb_AAD34209.1_AF069992_1", 600, 0xe53a99ecu, 0, 0}}},
    };
    return files;
}

std::string PathOf(const char* relative) {
    // QV_TESTDATA_DIR has to be defined by the build as a string, without a slash at its end being
    // needed.
    return std::string(QV_TESTDATA_DIR) + "/" + relative;
}

// What the file states of its entries; nothing for FASTA, which states none of it.
std::vector<flatfile_test::StatedEntry> StatedEntriesOf(const FileCase& file) {
    // For FASTA the list holds blank records, as many as the table has entries, so that the tests
    // can check sizes and index it the same way for all three formats. Its zero length is no
    // expectation, and the tests must not compare it with the molecule.
    return file.format == Format::fasta
               ? std::vector<flatfile_test::StatedEntry>(file.entries.size())
               : flatfile_test::StatedEntries(PathOf(file.path), file.format);
}

// CRC-32 (the polynomial of zip files) of the text.
std::uint32_t Crc32(std::string_view text) {
    // Starting from all ones and inverting at the end is part of this checksum; leaving out either
    // would change each value in the table. Empty text gives 0.
    std::uint32_t crc = 0xffffffffu;
    for (const char c : text) {
        // The cast keeps a character above 127 from being sign-extended, which would flip the
        // upper 24 bits as well.
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the lowest bit is set and 0 when it is not, so the
            // polynomial is mixed in only for a set bit, without a branch. The bit is read before
            // the shift drops it.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

TEST(RealEntriesTest, TheTableHoldsEveryFileOfTheSequenceFiles) {
    // The check goes one way: a file on disk without a row fails here, while a row whose file is
    // gone does not. The entry from mutations/ lies outside the folder walked and is simply never
    // asked for.
    std::set<std::string> listed;
    for (const FileCase& file : RealFiles()) {
        listed.insert(file.path);
    }
    const std::filesystem::path root = std::filesystem::path(QV_TESTDATA_DIR) / "seqfiles";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The generic form has forward slashes on each platform, as the table's paths do, so the
        // set lookup works on Windows too.
        const std::string relative =
            "seqfiles/" + entry.path().lexically_relative(root).generic_string();
        // Folders and the licence files at the top of seqfiles/ are left out; any other file added
        // there fails the test until it gets a row in RealFiles.
        if (entry.is_regular_file() && !relative.starts_with("seqfiles/LICENSE")) {
            EXPECT_EQ(listed.count(relative), 1u) << relative;
        }
    }
}

TEST(RealEntriesTest, EveryEntryReadsWithItsLengthSequenceAndFeatures) {
    // Called ahead of the reading and of the FindFeatureKeyEntry lookups below; the other tests of
    // the table do without it.
    InitFeatureKeyMaps();
    for (const FileCase& file : RealFiles()) {
        SCOPED_TRACE(file.path);
        const auto outcome = flatfile_test::ReadFile(PathOf(file.path), file.type, file.format);
        // Shows that the reading ran to the end of the file. A refused entry would stop it with
        // another result, and the entries after it would be missing.
        EXPECT_EQ(outcome.last, seqReadNoMore);
        // The loop below indexes both lists, so a difference in size has to stop here. ASSERT
        // leaves the whole test, so the files further down the table are then not checked in that
        // run.
        ASSERT_EQ(outcome.molecules.size(), file.entries.size());
        const auto stated = StatedEntriesOf(file);
        ASSERT_EQ(stated.size(), file.entries.size());
        for (std::size_t i = 0; i < file.entries.size(); ++i) {
            const CKyMol& mol = *outcome.molecules[i];
            const EntryFacts& facts = file.entries[i];
            SCOPED_TRACE(mol.m_name);
            EXPECT_EQ(mol.m_name, facts.name);
            EXPECT_EQ(mol.m_length, facts.length);
            // The checksum is taken over the molecule's letters as they are, so letters kept in
            // upper case would fail here even with the right sequence.
            EXPECT_EQ(Crc32(mol.m_sequence), facts.crc);
            // Entries of unknown kinds are counted in m_features_left_out and not dropped
            // silently, so kept and left out together must give the number in the file. For P04439
            // that is 156 + 5 = 161.
            EXPECT_EQ(mol.m_features.size() + static_cast<std::size_t>(mol.m_features_left_out),
                      facts.features);
            EXPECT_EQ(mol.m_features_left_out, facts.unknown);
            if (file.format == Format::fasta) {
                // A FASTA header states no length in this sense, which is marked by -1 and not by
                // 0. The remaining checks need the file's own statements, so the loop goes on to
                // the next entry.
                EXPECT_EQ(mol.m_stated_length, -1);
                continue;
            }
            // The length read is checked against the file's own header line as well as the table,
            // so a slip in the table cannot pass unnoticed along with the same slip in the reader.
            EXPECT_EQ(mol.m_length, stated[i].length);
            EXPECT_EQ(mol.m_stated_length, stated[i].length);
            EXPECT_EQ(mol.m_sequence, stated[i].sequence);
            // Authors of cited papers do not become the author of the molecule: NC_005816 has
            // reference lines and still expects this placeholder, for author and owner alike.
            EXPECT_EQ(mol.m_author.m_name, "UNKNOWN");
            EXPECT_EQ(mol.m_owner.m_name, "UNKNOWN");
            for (const auto& feature : mol.m_features) {
                // A feature that was kept must have a type the table can look up; the others are
                // in the left-out count.
                EXPECT_NE(FindFeatureKeyEntry(feature->m_feature_type), nullptr);
                EXPECT_EQ(feature->m_imported, 1);
                EXPECT_FALSE(feature->m_name.empty());
            }
        }
    }
}

// The line of `text` that begins with `prefix`, without its line end; empty when none does.
std::string LineOf(const std::string& text, std::string_view prefix) {
    // A prefix at the very start has no "\n" before it and needs its own test. Elsewhere the
    // search includes the "\n", so that the prefix cannot match in the middle of a line.
    const std::size_t at = text.starts_with(prefix) ? 0 : text.find("\n" + std::string(prefix));
    if (at == std::string::npos) {
        return {};
    }
    // Steps over the "\n" that was found. In "AB\r\nOS   x" with the prefix "OS", at is 3 and the
    // line starts at 4.
    const std::size_t start = text.starts_with(prefix) ? 0 : at + 1;
    // The line ends at the first CR or LF, or with the text when there is neither: the count is
    // then huge and substr cuts it. Of several matching lines only the first is returned, so
    // continuation lines are not seen.
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// Written, read and written again: the same bytes, for every entry in its own format; the
// organism line as the file has it; and in FASTA the name and sequence.
TEST(RealEntriesTest, WriteReadWriteGivesTheSameBytes) {
    for (const FileCase& file : RealFiles()) {
        SCOPED_TRACE(file.path);
        auto outcome = flatfile_test::ReadFile(PathOf(file.path), file.type, file.format);
        const auto stated = StatedEntriesOf(file);
        ASSERT_EQ(stated.size(), outcome.molecules.size());
        for (std::size_t entry = 0; entry < outcome.molecules.size(); ++entry) {
            auto& mol = outcome.molecules[entry];
            SCOPED_TRACE(mol->m_name);
            // Writing may complete fields of the molecule, such as the full stop of a GenBank
            // description. The comparisons below therefore use mol as this write left it, and
            // would not hold against a copy taken before.
            const std::string first = flatfile_test::WriteText(*mol, file.format);
            auto again = flatfile_test::ReadText(first, file.type, file.format);
            ASSERT_EQ(again.molecules.size(), 1u);
            // One entry and then the end: the written text must leave nothing behind that looks
            // like a further entry or a broken one.
            EXPECT_EQ(again.last, seqReadNoMore);
            const CKyMol& back = *again.molecules[0];
            EXPECT_EQ(back.m_name, mol->m_name);
            EXPECT_EQ(back.m_sequence, mol->m_sequence);
            EXPECT_EQ(back.m_features.size(), mol->m_features.size());
            EXPECT_EQ(back.m_description, mol->m_description);
            EXPECT_EQ(back.m_accessions, mol->m_accessions);
            EXPECT_EQ(back.m_keywords, mol->m_keywords);
            EXPECT_EQ(back.m_lineage, mol->m_lineage);
            EXPECT_EQ(back.m_organisms, mol->m_organisms);
            EXPECT_EQ(back.m_common_names, mol->m_common_names);
            EXPECT_EQ(back.m_reference_lines, mol->m_reference_lines);
            EXPECT_EQ(back.m_comments, mol->m_comments);
            EXPECT_EQ(back.m_linear, mol->m_linear);
            EXPECT_EQ(back.m_rna, mol->m_rna);
            EXPECT_EQ(back.m_date, mol->m_date);
            // Bounded by both sizes because the size check above is an EXPECT and lets the test go
            // on after a difference.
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
            // Writes the molecule that was read back, not the original. Equal bytes cover what the
            // field checks above do not name, such as the order of lines and the layout.
            EXPECT_EQ(flatfile_test::WriteText(*again.molecules[0], file.format), first);
            // The organism line as the file has it ("subsp." and "str." keep their full stops).
            if (file.format == Format::genBank) {
                const std::string statedLine = "  ORGANISM  " + stated[entry].organism;
                // Both sides are trimmed because an entry without an organism leaves blanks after
                // the keyword. The prefix is given without those blanks so that it is found in
                // either case.
                EXPECT_EQ(line_text::TrimRight(LineOf(first, "  ORGANISM")),
                          line_text::TrimRight(statedLine));
            } else if (file.format == Format::embl && !stated[entry].organism.empty()) {
                // Checked only where the file has OS lines, and untrimmed, so the full stop that
                // ends a SWISS-PROT line has to be written again.
                EXPECT_EQ(LineOf(first, "OS   "), "OS   " + stated[entry].organism);
            }
            // Done for each entry whatever its own format. Only name and sequence are compared,
            // since the rest of a flat-file entry is not expected to survive in FASTA.
            const std::string fasta = flatfile_test::WriteText(*mol, Format::fasta);
            auto fromFasta = flatfile_test::ReadText(fasta, file.type, Format::fasta);
            ASSERT_EQ(fromFasta.molecules.size(), 1u);
            EXPECT_EQ(fromFasta.molecules[0]->m_name, mol->m_name);
            EXPECT_EQ(fromFasta.molecules[0]->m_sequence, mol->m_sequence);
        }
    }
}

// Written in the other format, an entry keeps its sequence, features and references.
TEST(RealEntriesTest, EntriesCrossBetweenTheFormats) {
    for (const FileCase& file : RealFiles()) {
        SCOPED_TRACE(file.path);
        auto outcome = flatfile_test::ReadFile(PathOf(file.path), file.type, file.format);
        // GenBank goes to EMBL, while EMBL and FASTA both go to GenBank, so FASTA entries take
        // part in this test as well.
        const Format other = file.format == Format::genBank ? Format::embl : Format::genBank;
        const auto stated = StatedEntriesOf(file);
        ASSERT_EQ(stated.size(), outcome.molecules.size());
        for (std::size_t entry = 0; entry < outcome.molecules.size(); ++entry) {
            auto& mol = outcome.molecules[entry];
            // The other writer gets a molecule filled by this format's reader, so it has to cope
            // with fields its own reader might fill differently.
            const std::string written = flatfile_test::WriteText(*mol, other);
            // The organism line says all that the file's own says ("str. 91001" included); the
            // full stop that ends a SWISS-PROT line is no part of a GenBank one.
            if (other == Format::genBank) {
                std::string organism = stated[entry].organism;
                // Only protein entries lose the full stop, and only one. A nucleotide's organism
                // is compared as it stands, since there a closing stop can belong to the name.
                if (file.type == 2 && organism.ends_with('.')) {
                    organism.pop_back();
                }
                // Compared without trimming: for a FASTA entry the stated organism is empty, and
                // the line is still expected, with its keyword and two blanks.
                EXPECT_EQ(LineOf(written, "  ORGANISM"), "  ORGANISM  " + organism);
            }
            auto back = flatfile_test::ReadText(written, file.type, other);
            ASSERT_EQ(back.molecules.size(), 1u) << mol->m_name;
            const CKyMol& read = *back.molecules[0];
            EXPECT_EQ(read.m_name, mol->m_name);
            EXPECT_EQ(read.m_sequence, mol->m_sequence);
            // Reference lines are carried over as they are held, not translated into the other
            // format's keywords, so the lists must match line for line.
            EXPECT_EQ(read.m_reference_lines, mol->m_reference_lines);
            // Stops the test on a difference, because the loop below uses one index for both
            // lists.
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
        // The newer SWISS-PROT ID line names its kind only with the line's full stop ("AA.").
        {"seqfiles/swissprot/sp016", 1, Format::embl, 0, seqReadProteinForNucleic},
        {"seqfiles/swissprot/P04439.txt", 1, Format::embl, 0, seqReadProteinForNucleic},
        // Another format: no entry.
        {"seqfiles/embl/U87107.embl", 1, Format::genBank, 0, seqReadNoMore},
        {"seqfiles/fasta/f002", 1, Format::embl, 0, seqReadNoMore},
        {"abi/fake.ab1", 1, Format::genBank, 0, seqReadNoMore},
    };
    // The wrong kind of molecule is refused at the first entry: cor6_6.gb holds six, and none
    // comes back. A file of another format is no error at all, it merely yields no entry and ends
    // like an empty one, so a caller has to look at the count as well as the result.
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
        // The three files hold the same record, AB070938, in different states, hence one set of
        // expected values. Division and date must be found even where the LOCUS spacing is off.
        EXPECT_EQ(outcome.molecules[0]->m_length, 6497);
        EXPECT_EQ(outcome.molecules[0]->m_division, "BCT");
        EXPECT_EQ(outcome.molecules[0]->m_date, "11-OCT-2001");
    }
}

TEST(RealEntriesTest, MoleculesKeepWhatTheEntrySays) {
    auto nc = flatfile_test::ReadFile(PathOf("seqfiles/genbank/NC_005816.gb"), 1, Format::genBank);
    ASSERT_EQ(nc.molecules.size(), 1u);
    const CKyMol& plasmid = *nc.molecules[0];
    // 0 means circular, the value for which the writer puts "circular" on the LOCUS line.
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
    // Looked up with find and not compared as a whole list, because the entry may give further
    // names; neither their number nor their order is fixed here.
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
    // The organism line gives two fields: the scientific name here, and the common name, without
    // its brackets, in m_common_names below.
    EXPECT_EQ(brca.m_organisms, std::vector<std::string>{"Homo sapiens"});
    EXPECT_EQ(brca.m_common_names, std::vector<std::string>{"human"});
    EXPECT_EQ(brca.m_db_refs.size(), 2u);
    const CKyFeature* cds = nullptr;
    for (const auto& feature : brca.m_features) {
        // Type 4 is the coding region. The loop keeps the last one it meets, and the pointer
        // belongs to the molecule, so it is good only as long as hs is.
        if (feature->m_feature_type == 4) {
            cds = feature.get();
        }
    }
    ASSERT_NE(cds, nullptr);
    EXPECT_EQ(cds->m_location, "120..5711");
    EXPECT_EQ(cds->m_start, 120);
    // The region ends on the last base of the 5711 in the table. From 120 on that makes 5592
    // bases, or 1864 whole codons.
    EXPECT_EQ(cds->m_end, 5711);
    EXPECT_EQ(cds->m_usable, 1);
    // The entry's features carry names built on reading, here from the key, the gene and a number.
    EXPECT_EQ(cds->m_name, "CDS(BRCA1)_1");
    EXPECT_NE(std::find(brca.m_gene_names.begin(), brca.m_gene_names.end(), "BRCA1"),
              brca.m_gene_names.end());

    // Keywords keep the full stops inside them.
    auto cor = flatfile_test::ReadFile(PathOf("seqfiles/genbank/cor6_6.gb"), 1, Format::genBank);
    ASSERT_FALSE(cor.molecules.empty());
    EXPECT_EQ(cor.molecules[0]->m_keywords,
              (std::vector<std::string>{"antifreeze protein homology", "cold-regulated gene",
                                        "cor6.6 gene", "KIN1 homology"}));

    // A joined, complementary location gets its segments.
    auto arab = flatfile_test::ReadFile(PathOf("seqfiles/genbank/arab1.gb"), 1, Format::genBank);
    ASSERT_EQ(arab.molecules.size(), 1u);
    // Counted so that the checks in the loop cannot pass by never running; without the check after
    // the loop, a reader that altered the location text would go unnoticed.
    std::size_t joined = 0;
    for (const auto& feature : arab.molecules[0]->m_features) {
        if (feature->m_location.starts_with("complement(join(")) {
            ++joined;
            EXPECT_EQ(feature->m_complement, 1);
            // A join has at least two parts, and a feature read as one span from first to last
            // base would lack them.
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
    // With its comma this is not a date for IsFlatFileDate, whereas IsLaterFlatFileDate accepts
    // the form. Code that uses m_date of a protein has to allow for it.
    EXPECT_EQ(protein.m_date, "24-JUL-2007,");  // the latest DT word as written
    EXPECT_EQ(protein.m_organisms, std::vector<std::string>{"Homo sapiens"});
    EXPECT_EQ(protein.m_common_names, std::vector<std::string>{"Human"});
    EXPECT_FALSE(protein.m_gene_lines.empty());
    EXPECT_EQ(protein.m_features[0]->m_feature_type, 203);  // CHAIN
    EXPECT_EQ(protein.m_features[0]->m_start, 1);
    // The chain covers the whole protein, 380 residues as in the table. It is the first feature
    // because the list keeps known kinds only, in the order read.
    EXPECT_EQ(protein.m_features[0]->m_end, 380);
    auto preliminary = flatfile_test::ReadFile(PathOf("seqfiles/swissprot/sp012"), 2, Format::embl);
    ASSERT_EQ(preliminary.molecules.size(), 1u);
    // The counterpart to the empty class above: a word that is one of the known classes is kept,
    // in the case the file has it.
    EXPECT_EQ(preliminary.molecules[0]->m_data_class, "PRELIMINARY");
}

}  // namespace
