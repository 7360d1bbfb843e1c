/*
 * Checks how CKyMol writes and reads EMBL entries, nucleotide (type 1) and protein (type 2). The
 * tests build a molecule or a literal entry, send it through WriteText and ReadText, and compare
 * exact text on the way out and single fields on the way back. Written text uses CRLF line ends,
 * while the entries typed into the tests use a bare LF, so the reader is held to both. The tests
 * share no state, so a failure in one says nothing about another.
 */
#include <gtest/gtest.h>

#include <string>

#include "moldata/stream/KyStream.h"
#include "tests/moldata/archive/ArchiveTestClasses.h"
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

namespace {

using archive_test::Crlf;
using flatfile_test::Format;
using flatfile_test::ReadText;
using flatfile_test::WriteText;

// Without a CRLF, find gives npos and substr then returns the whole text, so a writer that used
// bare LF would show up as a mismatch in the comparison.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}

TEST(EmblFormatTest, IdLineColumnsAndReadingThemBack) {
    // The two kinds lay out the line differently: a nucleotide name is padded to 10 characters and
    // the data class is lower case, a protein name to 15 with the class in upper case. An empty
    // data class comes out as standard, and an empty division as three blanks, which must read
    // back as empty.
    const struct {
        std::int32_t type;
        const char* dataClass;
        int linear, rna;
        const char* division;
        const char* line;
    } cases[] = {
        {1, "STANDARD", 1, 0, "SYN", "ID   PUC19C    standard; DNA; SYN; 2686 BP."},
        {1, "", 0, 0, "", "ID   PUC19C    standard; circular DNA;    ; 2686 BP."},
        {1, "Unannotated", 1, 1, "UNC", "ID   PUC19C    unannotated; RNA; UNC; 2686 BP."},
        {2, "", 1, 0, "PRT", "ID   PUC19C         STANDARD;      PRT;   2686 AA."},
        {2, "PRELIMINARY", 1, 0, "PRT", "ID   PUC19C         PRELIMINARY;   PRT;   2686 AA."},
    };
    for (const auto& c : cases) {
        // The length in the ID line is that of the sequence, so 2686 letters are needed to get
        // "2686 BP." and "2686 AA.".
        CKyMol mol(c.type, std::string(2686, 'a'), "", "PUC19C");
        mol.m_data_class = c.dataClass;
        mol.m_linear = c.linear;
        mol.m_rna = c.rna;
        mol.m_division = c.division;
        const std::string text = WriteText(mol, Format::embl);
        EXPECT_EQ(FirstLine(text), c.line);
        auto back = ReadText(text, c.type, Format::embl);
        ASSERT_EQ(back.molecules.size(), 1u) << c.line;
        EXPECT_EQ(back.molecules[0]->m_linear, c.linear);
        EXPECT_EQ(back.molecules[0]->m_rna, c.rna);
        // A protein has the fixed word PRT where a nucleotide entry has its division.
        EXPECT_EQ(back.molecules[0]->m_division, c.type == 2 ? "PRT" : c.division);
        EXPECT_EQ(back.molecules[0]->m_length, 2686);
    }
    // The protein columns: the data class from 21, "PRT;" from 36.
    EXPECT_EQ(std::string(cases[3].line).substr(20, 9), "STANDARD;");
    EXPECT_EQ(std::string(cases[3].line).substr(35, 4), "PRT;");
}

// The whole text is compared, so the order of the line types is fixed here along with their
// contents.
TEST(EmblFormatTest, WholeNucleotideEntry) {
    // 118 a and 2 n make 120 bases: the SQ line must count the n under "other", and the sequence
    // must fill exactly two lines of 60.
    CKyMol mol(1, std::string(118, 'a') + "nn", "", "TEST1");
    mol.m_linear = 1;
    mol.m_division = "SYN";
    mol.m_accessions = {"X1", "X2"};
    mol.m_nid = "g42";
    mol.m_date = "15-MAR-1995";
    // The two trailing blanks must be gone from the DE line, and so from the description read
    // back.
    mol.m_description = "test entry  ";
    mol.m_keywords = {"k1", "k2"};
    mol.m_organisms = {"Escherichia coli", "Homo sapiens"};
    // This list runs parallel to m_organisms. The empty first name holds the place of Escherichia
    // coli, which is therefore written without brackets, and keeps "human" with the second
    // organism.
    mol.m_common_names = {"", "human"};
    mol.m_lineage = {"Bacteria", "Proteobacteria"};
    mol.m_organelles = {"Plasmid pX"};
    mol.m_comments = {"a comment"};
    mol.m_db_refs = {"DB; 1; X."};
    // EMBL has its own reference layout, so these GenBank lines travel as comments behind the
    // GBRFLN key, with their leading blanks intact.
    mol.m_reference_lines = {"REFERENCE   1", "  AUTHORS   Someone"};
    EXPECT_EQ(
        WriteText(mol, Format::embl),
        Crlf("ID   TEST1     standard; DNA; SYN; 120 BP.\n"
             "AC   X1; X2;\n"
             "NI   g42\n"
             "DT   15-MAR-1995\n"
             "DE   test entry\n"
             "KW   k1; k2.\n"
             "OS   Escherichia coli, Homo sapiens (human)\n"
             "OC   Bacteria; Proteobacteria.\n"
             "OG   Plasmid pX\n"
             "CC   a comment\n"
             "CC   GBRFLN|REFERENCE   1\n"
             "CC   GBRFLN|  AUTHORS   Someone\n"
             "CC   This file is created by Orrinvale suite\n"
             "DR   DB; 1; X.\n"
             "SQ   Sequence 120 BP; 118 A; 0 C; 0 G; 0 T; 2 other;\n"
             "     aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa        60\n"
             "     aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaann       120\n"
             "//\n"));
    auto back = ReadText(WriteText(mol, Format::embl), 1, Format::embl);
    ASSERT_EQ(back.molecules.size(), 1u);
    const CKyMol& read = *back.molecules[0];
    EXPECT_EQ(read.m_organisms, mol.m_organisms);
    EXPECT_EQ(read.m_common_names, mol.m_common_names);
    EXPECT_EQ(read.m_reference_lines, mol.m_reference_lines);  // kept through the GBRFLN keys
    // Neither the GBRFLN lines nor the suite's own "created by" line may come back as comments, or
    // the list would grow with each write and read.
    EXPECT_EQ(read.m_comments, mol.m_comments);
    EXPECT_EQ(read.m_organelles, mol.m_organelles);
    EXPECT_EQ(read.m_db_refs, mol.m_db_refs);
    EXPECT_EQ(read.m_nid, "g42");
    EXPECT_EQ(read.m_description, "test entry");
}

// Protein entries follow other rules than nucleotide ones: description, organism and organelle end
// in a dot, the reference lines go out unchanged without GBRFLN, and the sequence is written in
// upper case.
TEST(EmblFormatTest, ProteinEntry) {
    CKyMol mol(2, "mklv", "", "P1");
    mol.m_description = "a protein";
    mol.m_gene_lines = {"ABC OR XYZ."};
    mol.m_organisms = {"Homo sapiens"};
    mol.m_common_names = {"Human"};
    mol.m_organelles = {"Mitochondrion"};
    mol.m_reference_lines = {"RN   [1]"};
    auto feature = std::make_unique<CKyFeature>();
    feature->m_feature_type = 210;
    feature->m_start = 2;
    feature->m_end = 3;
    feature->m_name = "tm";
    // The molecule takes ownership, so the feature's fields have to be filled in before this move;
    // afterwards the local pointer is null.
    mol.m_features.push_back(std::move(feature));
    const std::string text = WriteText(mol, Format::embl);
    EXPECT_EQ(
        text,
        Crlf("ID   P1             STANDARD;      PRT;   4 AA.\n"
             "DE   a protein.\n"
             "GN   ABC OR XYZ.\n"
             "OS   Homo sapiens (Human).\n"
             "OG   Mitochondrion.\n"
             "RN   [1]\n"
             "CC   This file is created by Orrinvale suite\n"
             "FT   TRANSMEM      2      3       ORVLFKEY:210; ORVLNAME:tm\n"
             "SQ   SEQUENCE   4 AA;\n"
             "     MKLV                                                                      4\n"
             "//\n"));
    auto back = ReadText(text, 2, Format::embl);
    ASSERT_EQ(back.molecules.size(), 1u);
    const CKyMol& read = *back.molecules[0];
    // The gene line is written as it stands but also read into single names: "ABC OR XYZ." is cut
    // at OR and loses its final dot.
    EXPECT_EQ(read.m_gene_names, (std::vector<std::string>{"ABC", "XYZ"}));
    EXPECT_EQ(read.m_organelles, std::vector<std::string>{"Mitochondrion"});
    EXPECT_EQ(read.m_sequence, "mklv");
    ASSERT_EQ(read.m_features.size(), 1u);
    // The suite's numeric type and the name come back from the ORVLFKEY and ORVLNAME parts of the
    // FT line.
    EXPECT_EQ(read.m_features[0]->m_feature_type, 210);
    EXPECT_EQ(read.m_features[0]->m_name, "tm");
    // A nucleotide molecule refuses it; a nucleotide entry is refused by a protein.
    EXPECT_EQ(ReadText(text, 1, Format::embl).last, seqReadProteinForNucleic);
    EXPECT_EQ(ReadText("ID   X  standard; DNA; SYN; 4 BP.\nSQ\n aaaa\n//\n", 2, Format::embl).last,
              seqReadNucleicForProtein);
}

TEST(EmblFormatTest, ReadingRules) {
    // One entry that packs in the special cases: XX lines before and after the ID, dates out of
    // order, a GN line in a nucleotide entry, free comments on both sides of the suite's lines,
    // and user fields with an empty value, a zero type and no type.
    const std::string text =
        "XX\n"
        "ID   E1 standard; DNA; SYN; 8 BP.\n"
        "XX\n"
        "DT   01-JAN-1990\n"
        "DT   15-MAR-1995 (Rel. 43)\n"
        "DT   02-FEB-1993\n"
        "DE   first\n"
        "DE   second\n"
        "GN   IGNORED\n"
        "OS   Mus musculus AND Rattus norvegicus (rat).\n"
        "CC   free before\n"
        "CC   ORVKW|special|\n"
        "CC   ORVOAUTHORNAME|Owner|\n"
        "CC   free after\n"
        "CC   SSBMSPEC|ID1|NONE|db|7\n"
        "CC   ORVUDF|Clone|2|A||B|\n"
        "CC   ORVUDF|Zero|0|x|\n"
        "CC   ORVUDF|NoType|\n"
        "KW   kw1; kw2.\n"
        "SQ   Sequence 8 BP;\n"
        "     acgtacgt    8\n"
        "//\n";
    auto outcome = ReadText(text, 1, Format::embl);
    ASSERT_EQ(outcome.molecules.size(), 1u);
    const CKyMol& mol = *outcome.molecules[0];
    // The latest of the three dates wins, not the first or the last one read, and the release note
    // behind it is cut off.
    EXPECT_EQ(mol.m_date, "15-MAR-1995");
    EXPECT_EQ(mol.m_description, "first second");
    EXPECT_TRUE(mol.m_gene_lines.empty());
    EXPECT_EQ(mol.m_organisms, (std::vector<std::string>{"Mus musculus", "Rattus norvegicus"}));
    EXPECT_EQ(mol.m_common_names, (std::vector<std::string>{"", "rat"}));
    // "free after" is missing because a free comment that follows the suite's own CC lines is not
    // kept.
    EXPECT_EQ(mol.m_comments, std::vector<std::string>{"free before"});
    // ORVKW and KW feed the same list, in the order in which the lines stand in the text.
    EXPECT_EQ(mol.m_keywords, (std::vector<std::string>{"special", "kw1", "kw2"}));
    EXPECT_EQ(mol.m_owner.m_name, "Owner");
    EXPECT_EQ(mol.m_author.m_name, "UNKNOWN");
    EXPECT_EQ(mol.m_id, "ID1");
    // NONE in the SSBMSPEC line stands for an empty value.
    EXPECT_EQ(mol.m_alt_id, "");
    EXPECT_EQ(mol.m_origdb, "db");
    EXPECT_EQ(mol.m_ssbm_value, 7);
    // Of the three ORVUDF lines just Clone survives: Zero has type 0 and NoType has no type at
    // all.
    ASSERT_EQ(mol.m_user_fields.size(), 1u);
    EXPECT_EQ(mol.m_user_fields[0]->m_name, "Clone");
    EXPECT_EQ(mol.m_user_fields[0]->m_type, 2);
    // The empty value between A and B is dropped, so the values close up.
    EXPECT_EQ(mol.m_user_fields[0]->m_values, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(mol.m_sequence, "acgtacgt");

    // The date of an earlier entry stays when it is later than every new one.
    CKyMol again(1);
    again.m_date = "01-JAN-2020";
    // ReadEMBL is called directly because ReadText creates its own molecules and could not be
    // given one that already has a date.
    CKyStream stream(std::make_unique<std::string>(text), 0);
    int lines = 0;
    EXPECT_EQ(again.ReadEMBL(stream, lines), seqReadMolecule);
    EXPECT_EQ(again.m_date, "01-JAN-2020");
    // All 22 lines of the text count, including the XX lines and the closing "//".
    EXPECT_EQ(lines, 22);

    // An entry starts with its ID line. Without one, a lone FT line counts as no entry at all,
    // whereas an ID line followed by no sequence is an entry that failed. An ID line without a
    // usable name fails even though a sequence follows.
    const struct {
        const char* text;
        int last;
    } cases[] = {
        {"", seqReadNoMore},
        {"ID   E1 standard; DNA; SYN; 8 BP.\n//\n", seqReadNoSequence},
        {"ID   ;;;\nSQ\n acgt\n", seqReadNoName},
        {"FT   CDS   1..2\n", seqReadNoMore},
        {"ID   E1 standard; DNA;\nFT   CDS             1..2\n", seqReadNoSequence},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadText(c.text, 1, Format::embl).last, c.last) << c.text;
    }
}

// The OS line is written as it was read: the pieces the reader cuts it into ("." and "," alike)
// do not say which stood between them. Organisms changed since are written from the lists.
TEST(EmblFormatTest, OrganismLinesAsTheyWereRead) {
    const struct {
        std::int32_t type;
        const char* os;
        // The number of pieces the reader cuts, not of species: "Oryza sativa subsp. japonica" is
        // one plant but gives 2, because the dot after "subsp" separates.
        std::size_t organisms;
        const char* written;
    } cases[] = {
        {2, "Oryza sativa subsp. japonica (Rice).", 2, "OS   Oryza sativa subsp. japonica (Rice)."},
        {1, "Yersinia pestis biovar Microtus str. 91001", 2,
         "OS   Yersinia pestis biovar Microtus str. 91001"},
        {2, "Trichophyton mentagrophytes, and Microsporum canis.", 2,
         "OS   Trichophyton mentagrophytes, and Microsporum canis."},
        {1, "Mus musculus AND Rattus norvegicus (rat)", 2,
         "OS   Mus musculus AND Rattus norvegicus (rat)"},
        // A protein's line ends in "." even when the text read had none.
        {2, "Homo sapiens (Human)", 1, "OS   Homo sapiens (Human)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        const std::string kind = c.type == 2 ? "PRT; 4 AA." : "DNA; SYN; 4 BP.";
        // The letters acgt are valid both as bases and as amino acids, so one sequence serves both
        // kinds.
        const std::string entry =
            "ID   E1 standard; " + kind + "\nOS   " + c.os + "\nSQ\n     acgt\n//\n";
        auto outcome = ReadText(entry, c.type, Format::embl);
        ASSERT_EQ(outcome.molecules.size(), 1u);
        CKyMol& mol = *outcome.molecules[0];
        EXPECT_EQ(mol.m_organisms.size(), c.organisms);
        const std::string text = WriteText(mol, Format::embl);
        EXPECT_NE(text.find(std::string(c.written) + "\r\n"), std::string::npos) << text;
        // Changed organisms: the lists decide.
        mol.m_organisms = {"Bos taurus"};
        // Replaced together with m_organisms, so that the two parallel lists stay equally long
        // after going from two organisms to one.
        mol.m_common_names = {"Bovine"};
        EXPECT_NE(
            WriteText(mol, Format::embl)
                .find(std::string("OS   Bos taurus (Bovine)") + (c.type == 2 ? "." : "") + "\r\n"),
            std::string::npos);
    }
}

TEST(EmblFormatTest, SuiteBlockRules) {
    CKyMol mol(1, "acgt", "", "S");
    // UNKNOWN is the name a molecule gets when nobody is stated, so it must be written like no
    // author at all.
    mol.m_author.m_name = "UNKNOWN";
    mol.m_owner.m_name = "UNKNOWN";
    std::string text = WriteText(mol, Format::embl);
    EXPECT_EQ(text.find("ORVAUTHOR"), std::string::npos);
    EXPECT_EQ(text.find("ORVOAUTHOR"), std::string::npos);
    EXPECT_EQ(text.find("ORVDATE"), std::string::npos);
    EXPECT_EQ(text.find("ORVNAME"), std::string::npos);  // the ID line carries the whole name
    EXPECT_EQ(text.find("SSBMSPEC"), std::string::npos);

    mol.m_author.m_name = "Ann";
    mol.m_author.m_phone = "123";
    mol.m_owner = mol.m_author;  // the same as the author: no owner lines
    mol.m_orvlspecifics = {"ORVREPLTYPE|x"};
    // One filled field is enough to bring out the whole SSBMSPEC line; the empty ones are then
    // written as NONE and the number as 0.
    mol.m_alt_id = "ALT";
    mol.m_user_fields.push_back(std::make_unique<CUserField>("Clone", 2));
    mol.m_user_fields.back()->m_values = {"A", "B"};
    text = WriteText(mol, Format::embl);
    EXPECT_NE(text.find("CC   ORVAUTHORNAME|Ann|\r\nCC   ORVAUTHORTEL|123|\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("ORVOAUTHOR"), std::string::npos);
    EXPECT_NE(text.find("CC   ORVREPLTYPE|x\r\n"), std::string::npos);
    EXPECT_NE(text.find("CC   SSBMSPEC|NONE|ALT|NONE|0\r\n"), std::string::npos);
    EXPECT_NE(text.find("CC   ORVUDF|Clone|2|A|B|\r\n"), std::string::npos);
    auto back = ReadText(text, 1, Format::embl);
    ASSERT_EQ(back.molecules.size(), 1u);
    // With no owner lines in the text, the reader fills the owner from the author, which makes up
    // for the lines the writer left out.
    EXPECT_EQ(back.molecules[0]->m_owner.m_phone, "123");
    EXPECT_EQ(back.molecules[0]->m_orvlspecifics, mol.m_orvlspecifics);
    EXPECT_EQ(back.molecules[0]->m_alt_id, "ALT");
    ASSERT_EQ(back.molecules[0]->m_user_fields.size(), 1u);
    EXPECT_EQ(back.molecules[0]->m_user_fields[0]->m_values, mol.m_user_fields[0]->m_values);
}

}  // namespace
