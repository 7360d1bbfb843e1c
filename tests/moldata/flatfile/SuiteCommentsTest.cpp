/*
 * Runs single key lines and whole flat-file texts through the suite-comment parsers and checks
 * what lands in the molecule, the enzyme and the owner data. Two small helpers take the key off a
 * line with the tokenizer and pass that same tokenizer on, so the parser under test starts reading
 * at the first value. The last test works a level higher: it feeds GenBank and EMBL texts to the
 * molecule's readers and checks that a display-data marker line ends the plain comments and hands
 * control to a callback whose result decides the read's outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "moldata/flatfile/SuiteComments.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineTokenizer.h"
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

namespace {

using flatfile_test::Format;

// Parses one key line the way the readers hand it over: the key, then the tokenizer behind it.
bool ParseMolecule(CKyMol& mol, const std::string& line) {
    // The tokenizer must outlive the parse call, because the parser goes on reading from where the
    // key ended. A line without a key counts as refused.
    CLineTokenizer values(line);
    const auto key = values.Next("|\f\r\n");
    return key && mol.ParseSuiteKey(*key, values);
}

bool ParseEnzyme(CKyEnz& enzyme, const std::string& line, std::string& atcc) {
    CLineTokenizer values(line);
    const auto key = values.Next("|\f\r\n");
    return key && ParseEnzymeSuiteKey(enzyme, *key, values, atcc);
}

// A key needs its value: ORVDATE is refused with or without the bar when nothing follows, and
// ORVUDF when the type is absent. Keys are case-sensitive, so orvkw is refused where ORVKW is
// taken.
TEST(SuiteCommentsTest, KeysTheParsersTakeAndRefuse) {
    const struct {
        const char* line;
        bool taken;
    } cases[] = {
        {"ORVDATE|  42xyz|", true},
        {"ORVDATE|", false},
        {"ORVDATE", false},
        {"ORVUDF|NoType|", false},
        {"ORVUDF|Zero|0|a|", true},
        {"orvkw|x|", false},
        {"UNKNOWNKEY|x|", false},
        {"ORVNAME|full name|", true},
        {"ORVKW|kw|", true},
        {"EMBLRFLN|RN   [1]", true},
        {"SSBMSPEC|a|NONE|NONE", true},
    };
    for (const auto& c : cases) {
        CKyMol mol(1);
        EXPECT_EQ(ParseMolecule(mol, c.line), c.taken) << c.line;
    }
    CKyMol mol(1);
    // The word NONE in the second SSBMSPEC value must leave an identifier set earlier as it was,
    // so the field is filled before the line is parsed.
    mol.m_alt_id = "kept";
    ASSERT_TRUE(ParseMolecule(mol, "ORVDATE|  42xyz|"));
    ASSERT_TRUE(ParseMolecule(mol, "SSBMSPEC|a|NONE|db|12"));
    ASSERT_TRUE(ParseMolecule(mol, "ORVUDF|Clone|2||x|"));
    ASSERT_TRUE(ParseMolecule(mol, "ORVOAUTHORAD3| far away |"));
    // Leading blanks and trailing letters around the number are passed over: "  42xyz" gives 42.
    EXPECT_EQ(mol.m_created, 42);
    EXPECT_EQ(mol.m_id, "a");
    EXPECT_EQ(mol.m_alt_id, "kept");
    EXPECT_EQ(mol.m_origdb, "db");
    EXPECT_EQ(mol.m_ssbm_value, 12);
    ASSERT_EQ(mol.m_user_fields.size(), 1u);
    // The empty value between the two bars is dropped, so "2||x|" stores one value, not two.
    // Address text, in contrast, keeps its outer blanks.
    EXPECT_EQ(mol.m_user_fields[0]->m_values, std::vector<std::string>{"x"});
    EXPECT_EQ(mol.m_owner.m_address3, " far away ");
}

TEST(SuiteCommentsTest, EnzymeKeysCollectAtccTexts) {
    CKyEnz enzyme;
    std::string atcc;
    EXPECT_TRUE(ParseEnzyme(enzyme, "ORVKW|ATCC 1234|", atcc));
    EXPECT_TRUE(ParseEnzyme(enzyme, "ORVKW|ATCC 5678|", atcc));
    EXPECT_TRUE(ParseEnzyme(enzyme, "ORVKW|plain|", atcc));
    EXPECT_TRUE(ParseEnzyme(enzyme, "ORVAUTHORNAME|Lab|", atcc));
    EXPECT_TRUE(ParseEnzyme(enzyme, "ORVDATE|7|", atcc));
    EXPECT_FALSE(ParseEnzyme(enzyme, "ORVNAME|x|", atcc));  // the molecule's key only
    EXPECT_FALSE(ParseEnzyme(enzyme, "SSBMSPEC|x|", atcc));
    // Texts starting with ATCC gather in the caller's string, joined by a comma and a blank, while
    // the keyword list gets the bare word ATCC once for both lines.
    EXPECT_EQ(atcc, "ATCC 1234, ATCC 5678");
    EXPECT_EQ(enzyme.m_keywords, (std::vector<std::string>{"ATCC", "plain"}));
    EXPECT_EQ(enzyme.m_author.m_name, "Lab");
    EXPECT_EQ(enzyme.m_created, 7);

    CCreatorData owner;
    // An owner without a name is overwritten by the author, which also clears the stale phone.
    // Once a name is set, the owner stays.
    owner.m_phone = "stale";
    DefaultOwnerToAuthor(enzyme.m_author, owner);
    EXPECT_EQ(owner.m_name, "Lab");
    EXPECT_EQ(owner.m_phone, "");
    owner.m_name = "Other";
    DefaultOwnerToAuthor(enzyme.m_author, owner);
    EXPECT_EQ(owner.m_name, "Other");
}

TEST(SuiteCommentsTest, DisplayDataMarkersAndTheirReader) {
    const std::string genbank =
        "LOCUS       X 4 bp DNA\n"
        "COMMENT     kept\n"
        "COMMENT     Orrinvale_Display_Data_(Do_Not_Edit!)\n"
        "COMMENT     dropped after the marker\n"
        "ORIGIN\n 1 acgt\n//\n";
    const std::string embl =
        "ID   X standard; DNA; SYN; 4 BP.\n"
        "CC   kept\n"
        "CC   Orrinvale_Display_Data_(Do_Not_Edit!)\n"
        "CC   dropped after the marker\n"
        "SQ\n acgt\n//\n";
    for (const Format format : {Format::genBank, Format::embl}) {
        const std::string& text = format == Format::genBank ? genbank : embl;
        auto outcome = flatfile_test::ReadText(text, 1, format);
        ASSERT_EQ(outcome.molecules.size(), 1u);
        EXPECT_EQ(outcome.molecules[0]->m_comments, std::vector<std::string>{"kept"});

        // Both callback results are tried on a fresh stream, since a read moves the stream on. The
        // prefix passed to the callback is the line start of the format, blanks included.
        for (const bool succeeds : {true, false}) {
            std::string prefix;
            CKyStream stream(std::make_unique<std::string>(text), 0);
            CKyMol mol(1);
            int lines = 0;
            const CKyMol::DisplayDataReader reader = [&](CKyStream&, const std::string& p) {
                prefix = p;
                return succeeds;
            };
            const int result = format == Format::genBank ? mol.ReadGenBank(stream, lines, reader)
                                                         : mol.ReadEMBL(stream, lines, reader);
            EXPECT_EQ(result, succeeds ? seqReadMolecule : seqReadDisplayDataFailed);
            EXPECT_EQ(prefix, format == Format::genBank ? "COMMENT     " : "CC   ");
        }
    }
    // A block with nothing in it counts as success.
    EXPECT_TRUE(ReadDisplayDataBlock(*std::make_unique<CKyStream>(16), "CC   "));
}

}  // namespace
