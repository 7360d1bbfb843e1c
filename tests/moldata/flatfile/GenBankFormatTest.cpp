/*
 * Checks how GenBank entries are written and read, with EMBL joining in where a rule holds for
 * both. Molecules are built by hand or read from literal text, then compared byte for byte, line
 * by line or by reading the written text back. Writing can change the molecule itself, so checks
 * on its fields come after the write. Reading hands out molecules until another result stops it,
 * which is why the tests look at the number of molecules as well as the last result. Type 1 stands
 * for a nucleotide and type 2 for a protein, and reading an entry as the wrong type is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "moldata/dbtime/DBTime.h"
#include "tests/moldata/archive/ArchiveTestClasses.h"
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

namespace {

using archive_test::Crlf;
using flatfile_test::Format;
using flatfile_test::ReadText;
using flatfile_test::WriteText;

// Splits at CR LF pairs only, so a lone CR or LF stays inside its line, where the line-break test
// below can find it. A final CR LF adds no empty line. Empty text gives an empty vector, so
// front() may be called only on the lines of a text that holds something.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // Without a further CR LF, end is npos and the huge count is cut by substr to the rest of
        // the text.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// A type 1 molecule marked linear; with m_linear at 0 the LOCUS line would carry the word
// "circular", which the expected texts built on this helper do not have.
std::unique_ptr<CKyMol> Nucleotide(const std::string& name, const std::string& sequence) {
    auto mol = std::make_unique<CKyMol>(1, sequence, "", name);
    mol->m_linear = 1;
    return mol;
}

TEST(GenBankFormatTest, LocusLineColumns) {
    const struct {
        const char* name;
        std::int32_t type;
        std::int32_t length;
        int linear, rna;
        const char* division;
        const char* date;
        const char* line;
    } cases[] = {
        {"pUC19 cloning", 1, 5386, 0, 0, "SYN", "01-FEB-1999",
         "LOCUS       pUC19\\clon   5386 bp    DNA   circular  SYN       01-FEB-1999"},
        {"HUGLUT1", 1, 741, 1, 1, "PRI", "16-NOV-1994",
         "LOCUS       HUGLUT1       741 bp    RNA             PRI       16-NOV-1994"},
        {"ABCDEFGHIJKLM", 1, 1234567, 1, 0, "", "",
         "LOCUS       ABCDEFGHIJ1234567 bp    DNA                       "},
        {"NP_034640", 2, 182, 1, 0, "PRT", "01-NOV-2000",
         "LOCUS       NP_034640     182 aa                              01-NOV-2000"},
    };
    // The name column holds ten characters with blanks turned into backslashes: "pUC19 cloning"
    // becomes "pUC19\clon". The length is right-aligned in the next seven columns, so 1234567
    // touches the name before it. A linear molecule gets no word for its shape, and a protein line
    // leaves out both molecule and division, even with "PRT" set, yet keeps the date in its
    // column.
    for (const auto& c : cases) {
        CKyMol mol(c.type);
        mol.m_name = c.name;
        // Set apart from the four-letter sequence below: the LOCUS line takes its number from
        // m_length and does not count the letters.
        mol.m_length = c.length;
        mol.m_sequence = "acgt";
        mol.m_linear = c.linear;
        mol.m_rna = c.rna;
        mol.m_division = c.division;
        mol.m_date = c.date;
        const auto lines = CrLfLines(WriteText(mol, Format::genBank));
        EXPECT_EQ(lines.front(), c.line);
    }
    // Columns of the circular line: "bp" 31-32, the molecule 37-39, "circular" from 43, the
    // division from 53, the date from 63.
    const std::string line = cases[0].line;
    // Offsets count from 0 and columns from 1, so column 31 is offset 30.
    EXPECT_EQ(line.substr(30, 2), "bp");
    EXPECT_EQ(line.substr(36, 3), "DNA");
    EXPECT_EQ(line.substr(42, 8), "circular");
    EXPECT_EQ(line.substr(52, 3), "SYN");
    EXPECT_EQ(line.substr(62), "01-FEB-1999");
}

TEST(GenBankFormatTest, WholeEntryAndItsSideEffects) {
    // With 61 letters the sequence is one longer than a 60-letter row, which forces a second row
    // numbered 61. Three n among them leave 58 a and put 3 under "others" in the base count.
    auto mol = Nucleotide("long name 14ch", std::string(61, 'a').replace(0, 3, "nnn"));
    mol->m_division = "SYN";
    // The trailing blanks are there to show that the text is trimmed before the closing full stop
    // is added.
    mol->m_description = "a test  ";
    mol->m_source = "synthetic";
    mol->m_organisms = {"synthetic construct"};
    mol->m_lineage = {"other sequences", "artificial sequences"};
    mol->m_keywords = {"one", "two"};
    mol->m_accessions = {"X1", "X2"};
    mol->m_comments = {"first comment", "", "third"};
    mol->m_author.m_name = "Ann";
    mol->m_author.m_email = "ann@example.invalid";
    // The expected text has no line for this owner, so the name is lost on the way and the entry
    // read back gets the author's instead.
    mol->m_owner.m_name = "LOCAL";
    mol->m_created = 12345;
    const std::string text = WriteText(*mol, Format::genBank);
    // The LOCUS line can hold only "long\name\", so the whole name travels in the ORVNAME comment,
    // from which the reading below restores it. An empty comment in the middle still takes a line
    // of its own; otherwise three comments would come back as two.
    EXPECT_EQ(text,
              Crlf("LOCUS       long\\name\\     61 bp    DNA             SYN       \n"
                   "DEFINITION  a test.\n"
                   "ACCESSION   X1 X2\n"
                   "KEYWORDS    one; two.\n"
                   "SOURCE      synthetic.\n"
                   "  ORGANISM  synthetic construct\n"
                   "            other sequences; artificial sequences.\n"
                   "COMMENT     first comment\n"
                   "            \n"
                   "            third\n"
                   "COMMENT     This file is created by Orrinvale suite\n"
                   "COMMENT     ORVDATE|12345|\n"
                   "COMMENT     ORVNAME|long name 14ch|\n"
                   "COMMENT     ORVAUTHORNAME|Ann|\n"
                   "COMMENT     ORVAUTHOREML|ann@example.invalid|\n"
                   "BASE COUNT       58 a         0 c         0 g         0 t         3 others\n"
                   "ORIGIN\n"
                   "        1 nnnaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa \n"
                   "       61 a \n"
                   "//\n"));
    // The writer stores the completed texts back into the molecule, so the object now differs from
    // what was set above.
    EXPECT_EQ(mol->m_description, "a test.");
    EXPECT_EQ(mol->m_source, "synthetic.");

    auto back = ReadText(text, 1, Format::genBank);
    ASSERT_EQ(back.molecules.size(), 1u);
    const CKyMol& read = *back.molecules[0];
    EXPECT_EQ(read.m_name, "long name 14ch");
    EXPECT_EQ(read.m_sequence, mol->m_sequence);
    // The suite's own COMMENT lines are taken out on reading; only the three comments of the
    // molecule come back.
    EXPECT_EQ(read.m_comments, mol->m_comments);
    EXPECT_EQ(read.m_keywords, mol->m_keywords);
    EXPECT_EQ(read.m_lineage, mol->m_lineage);
    EXPECT_EQ(read.m_accessions, mol->m_accessions);
    EXPECT_EQ(read.m_created, 12345);
    EXPECT_EQ(read.m_author.m_email, "ann@example.invalid");
    EXPECT_EQ(read.m_owner.m_name, "Ann");  // the owner defaults to the author
    EXPECT_EQ(read.m_division, "SYN");
    EXPECT_EQ(read.m_linear, 1);
}

TEST(GenBankFormatTest, DateFromTheModificationStamp) {
    auto mol = Nucleotide("d", "acgt");
    mol->m_date = "01-JAN-1990";
    EXPECT_NE(WriteText(*mol, Format::genBank).find("01-JAN-1990\r\n"), std::string::npos);
    // Once a modification stamp is set it wins over m_date, and the write also replaces m_date
    // with the stamp's day. Before that, the first write above used the date text as it stood.
    mol->m_modified = ToDBTime(platform::CTime(2000, 1, 5, 12, 0, 0));
    EXPECT_NE(WriteText(*mol, Format::genBank).find("05-JAN-2000\r\n"), std::string::npos);
    EXPECT_EQ(mol->m_date, "05-JAN-2000");
}

TEST(GenBankFormatTest, ProteinEntries) {
    CKyMol protein(2, "MKLVacgt", "", "prot");
    protein.m_nid = "g123";
    // The second line starts with blanks of its own. They follow the twelve blanks of a
    // continuation line, fifteen in total, and must survive the reading for the comparison below
    // to hold.
    protein.m_origdbsrclines = {"swissprot: locus X", "   more"};
    const std::string text = WriteText(protein, Format::genBank);
    EXPECT_EQ(text.find("BASE COUNT"), std::string::npos);
    EXPECT_NE(text.find("\r\nPID         g123\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nDBSOURCE    swissprot: locus X\r\n               more\r\n"),
              std::string::npos);
    // Letters are written in the case the molecule holds them; lower case comes in only with the
    // reading.
    EXPECT_NE(text.find("        1 MKLVacgt \r\n"), std::string::npos);
    auto back = ReadText(text, 2, Format::genBank);
    ASSERT_EQ(back.molecules.size(), 1u);
    EXPECT_EQ(back.molecules[0]->m_sequence, "mklvacgt");  // read in lower case
    EXPECT_EQ(back.molecules[0]->m_nid, "g123");
    EXPECT_EQ(back.molecules[0]->m_origdbsrclines, protein.m_origdbsrclines);
    EXPECT_EQ(back.molecules[0]->m_origdb, "GenPept");
    // The "aa" unit on the LOCUS line gives the entry away as a protein, so asking for a
    // nucleotide ends the reading with this result.
    EXPECT_EQ(ReadText(text, 1, Format::genBank).last, seqReadProteinForNucleic);
}

TEST(GenBankFormatTest, AProteinWithoutDbsourceLinesKeepsItsDbsourceKeyword) {
    CKyMol protein(2, "MKLV", "", "prot");
    const std::string text = WriteText(protein, Format::genBank);
    // The keyword is written with nothing after it but its padding, and reading that blank line
    // back must not produce an empty list item.
    EXPECT_NE(text.find("\r\nDBSOURCE    \r\nSOURCE"), std::string::npos);
    auto back = ReadText(text, 2, Format::genBank);
    ASSERT_EQ(back.molecules.size(), 1u);
    EXPECT_TRUE(back.molecules[0]->m_origdbsrclines.empty());
    // A nucleotide entry has no such line.
    EXPECT_EQ(WriteText(*Nucleotide("n", "acgt"), Format::genBank).find("DBSOURCE"),
              std::string::npos);
}

// An entry as another program might lay it out, with single blanks between the last LOCUS words.
// It has 11 lines and 12 bases that count, ten from the first sequence row and two from the
// second.
const char* const kRulesEntry =
    "LOCUS       ONE          12 bp    DNA     circular SYN 01-JAN-2000\n"
    "ACCESSION   A1 A2\n"
    "            A3\n"
    "COMMENT     before\n"
    "COMMENT     ORVAUTHORNAME|Bob|\n"
    "            after\n"
    "COMMENT     This file is created by Orrinvale suite\n"
    "ORIGIN\n"
    "        1 acgtacgtac 7 gg\n"
    "       11 gg\n"
    "//\n";

TEST(GenBankFormatTest, ReadingRules) {
    // Two copies in a row show that the end marker of the first leaves the reader ready for the
    // second; the line counter runs on across both, 2 x 11 = 22.
    auto outcome = ReadText(std::string(kRulesEntry) + kRulesEntry, 1, Format::genBank);
    ASSERT_EQ(outcome.molecules.size(), 2u);
    EXPECT_EQ(outcome.last, seqReadNoMore);
    EXPECT_EQ(outcome.lines, 22);
    const CKyMol& mol = *outcome.molecules[0];
    EXPECT_EQ(mol.m_accessions, (std::vector<std::string>{"A1", "A2"}));  // continuation unread
    // Neither the suite's lines nor "after", which continues one of them, ends up among the
    // comments.
    EXPECT_EQ(mol.m_comments, std::vector<std::string>{"before"});
    EXPECT_EQ(mol.m_author.m_name, "Bob");
    EXPECT_EQ(mol.m_sequence, "acgtacgtacgg");  // words after a number in mid-line are unread
    EXPECT_EQ(mol.m_linear, 0);

    const struct {
        const char* text;
        std::size_t molecules;
        int last;
    } cases[] = {
        {"", 0, seqReadNoMore},
        {"\n\n   \n", 0, seqReadNoMore},
        {"LOCUS                \nORIGIN\n 1 acgt\n//\n", 0, seqReadNoName},
        {"LOCUS\nORIGIN\n 1 acgt\n//\n", 0, seqReadNoMore},  // a short line is no LOCUS line
        {"LOCUS       X 4 bp DNA\n//\n", 0, seqReadNoSequence},
        {"LOCUS       X 4 bp DNA\nORIGIN\n//\n", 0, seqReadNoSequence},
        {"LOCUS       X 4 bp DNA\nORIGIN\n        1 acgt", 1, seqReadNoMore},  // no end marker
        {"junk before LOCUS       X 4 bp DNA\nORIGIN\n 1 acgt\n", 1, seqReadNoMore},
        {"LOCUS       X 4 aa\nORIGIN\n 1 acgt\n", 0, seqReadProteinForNucleic},
        {"LOCUS       X\nFEATURES\n     CDS             1..2\n", 0, seqReadNoSequence},
        {"LOCUS       X\nORIGIN\n 1 acgt\nLOCUS       Y\nORIGIN\n 1 gg\n", 1, seqReadNoMore},
    };
    // seqReadNoMore ends good and empty readings alike, so the number of molecules tells them
    // apart. A LOCUS line wide enough but blank gives seqReadNoName, while a bare "LOCUS" is
    // passed over as if it were no entry. Missing end markers are accepted at the end of the text,
    // but a second LOCUS line does not begin a new entry without one, so X and Y give a single
    // molecule.
    for (const auto& c : cases) {
        const auto read = ReadText(c.text, 1, Format::genBank);
        EXPECT_EQ(read.molecules.size(), c.molecules) << c.text;
        EXPECT_EQ(read.last, c.last) << c.text;
    }
}

// The length a header line states with its unit, kept beside the symbols read so that a file
// cut short shows; -1 where the line states none.
TEST(GenBankFormatTest, TheHeaderLinesStatedLength) {
    const struct {
        const char* text;
        Format format;
        std::int32_t stated;
        std::int32_t read;
    } cases[] = {
        {"LOCUS       CUT  698 bp    DNA     linear   SYN 01-JAN-2020\nORIGIN\n"
         "        1 acgtacgtac gtac\n",
         Format::genBank, 698, 14},
        {"LOCUS       X 4 BP DNA\nORIGIN\n 1 acgt\n//\n", Format::genBank, 4, 4},
        {"LOCUS       X DNA\nORIGIN\n 1 acgt\n//\n", Format::genBank, -1, 4},
        {"LOCUS       X bp 12\nORIGIN\n 1 acgt\n//\n", Format::genBank, -1, 4},
        {"ID   X56734; SV 1; linear; mRNA; STD; PLN; 1859 BP.\nSQ   Sequence 6 BP;\n"
         "     acgtac\n//\n",
         Format::embl, 1859, 6},
    };
    // The number must stand before its unit, in either case: "4 BP" gives 4 and "bp 12" gives -1.
    // In the EMBL case the ID line's 1859 is kept and not the 6 of the SQ line. m_length counts
    // the letters read, 14 in the first case against a stated 698.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto outcome = ReadText(c.text, 1, c.format);
        ASSERT_EQ(outcome.molecules.size(), 1u);
        EXPECT_EQ(outcome.molecules[0]->m_stated_length, c.stated);
        EXPECT_EQ(outcome.molecules[0]->m_length, c.read);
    }
}

// Texts of the model written into an entry never add lines, whatever they hold.
TEST(GenBankFormatTest, ValuesWithLineBreaksAndBarsStayOnTheirLines) {
    // Holds a CR LF pair, a bar, a lone LF and a lone CR, so each kind of break and the suite's
    // own separator are tried in one value.
    const std::string nasty = "a\r\nb|c\nd\re";
    for (const Format format : {Format::genBank, Format::embl}) {
        for (const std::int32_t type : {1, 2}) {
            CKyMol mol(type, "acgtacgt", "", nasty);
            mol.m_description = nasty;
            mol.m_source = nasty;
            mol.m_organisms = {nasty};
            mol.m_common_names = {nasty};
            mol.m_lineage = {nasty};
            mol.m_keywords = {nasty};
            mol.m_accessions = {nasty};
            mol.m_comments = {nasty};
            mol.m_nid = nasty;
            mol.m_date = nasty;
            mol.m_division = nasty;
            mol.m_data_class = nasty;
            mol.m_gene_lines = {nasty};
            mol.m_organelles = {nasty};
            mol.m_db_refs = {nasty};
            mol.m_origdbsrclines = {nasty};
            mol.m_origdb = nasty;
            mol.m_orvlspecifics = {"ORVREPLTYPE|" + nasty};
            mol.m_id = nasty;
            mol.m_author.m_name = nasty;
            mol.m_author.m_address1 = nasty;
            mol.m_owner.m_name = nasty + "x";
            mol.m_user_fields.push_back(std::make_unique<CUserField>(nasty, 2));
            mol.m_user_fields.back()->m_values = {nasty};
            mol.m_reference_lines = {"REFERENCE   " + nasty, "RN   " + nasty};
            auto feature = std::make_unique<CKyFeature>();
            // The feature type has to suit the molecule, since 21 is used for the nucleotide and
            // 265 for the protein; the feature must still be there after reading.
            feature->m_feature_type = type == 1 ? 21 : 265;
            feature->m_name = nasty;
            feature->m_description = nasty;
            feature->m_qualifiers = {nasty};
            feature->m_location = "1..\n2";
            feature->m_start = 1;
            feature->m_end = 2;
            mol.m_features.push_back(std::move(feature));
            const std::string text = WriteText(mol, format);
            SCOPED_TRACE(text);
            // Every line ends in CR LF, and no line holds another CR or LF.
            const auto lines = CrLfLines(text);
            for (const std::string& line : lines) {
                EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            }
            // The suite's key lines hold no "|" but their own.
            for (const std::string& line : lines) {
                if (line.find("ORVAUTHORNAME|") != std::string::npos) {
                    // One bar after the key and one after the value; a bar left inside the name
                    // would shift where the value ends.
                    EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 2);
                }
            }
            auto back = ReadText(text, type, format);
            ASSERT_EQ(back.molecules.size(), 1u);
            EXPECT_EQ(back.molecules[0]->m_sequence, "acgtacgt");
            // Each CR, LF and bar turns into one blank, so the CR LF pair leaves two between a and
            // b.
            EXPECT_EQ(back.molecules[0]->m_author.m_name, "a  b c d e");
            EXPECT_EQ(back.molecules[0]->m_features.size(), 1u);
            // The first text is not compared with these, because writing it has already flattened
            // the values. From the molecule read back onwards the text has to be stable: written,
            // read and written again, it must not change.
            EXPECT_EQ(
                WriteText(*back.molecules[0], format),
                WriteText(
                    *ReadText(WriteText(*back.molecules[0], format), type, format).molecules[0],
                    format));
        }
    }
}

}  // namespace
