// The line-coded molecule text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moldata/model/KyMol.h"
#include "moldata/model/SeqReadResult.h"
#include "moldata/stream/CodedLines.h"
#include "tests/moldata/flatfile/SeqTextTestSupport.h"

namespace {

using seqtext_test::TextStream;
using seqtext_test::Written;

// Writes a molecule as line-coded text with the coded-line writers, one code per member the
// reader knows: the writer the tests need to show that what is written reads back.
void WriteCodedMolecule(CKyStream& s, const CKyMol& mol, std::int32_t kind) {
    // Marker 212 opens a molecule, 24 ends its header, the 209 lines carry the sequence and 210
    // closes it. The order matters, since sequence lines ahead of 212 add nothing when read. The
    // kind comes from the caller and not from mol.m_type, so the two must agree for the molecule
    // to read back equal.
    WriteCodedMarker(s, 212);
    WriteCodedString(s, 25, mol.m_name, false);
    WriteCodedString(s, 278, mol.m_origdb, false);
    WriteCodedInt(s, 27, mol.m_linear);
    WriteCodedInt(s, 28, mol.m_rna);
    WriteCodedInt(s, 29, kind);
    WriteCodedInt(s, 33, mol.m_length);
    WriteCodedLong(s, 236, mol.m_created);
    WriteCodedLong(s, 237, mol.m_modified);
    WriteCodedString(s, 34, mol.m_description, false);
    // Both records use the same codes 224 to 233, so only the opening marker, 255 for the author
    // and 256 for the owner, tells whose fields follow. Marker 50 closes the block, and without it
    // the reader would not see where the record ends.
    for (const auto* record : {&mol.m_author, &mol.m_owner}) {
        WriteCodedMarker(s, record == &mol.m_author ? 255 : 256);
        WriteCodedString(s, 224, record->m_name, false);
        WriteCodedString(s, 225, record->m_phone, false);
        WriteCodedString(s, 226, record->m_fax, false);
        WriteCodedString(s, 227, record->m_email, false);
        WriteCodedString(s, 228, record->m_ftp, false);
        WriteCodedString(s, 229, record->m_www, false);
        WriteCodedString(s, 230, record->m_address1, false);
        WriteCodedString(s, 231, record->m_address2, false);
        WriteCodedString(s, 232, record->m_address3, false);
        WriteCodedString(s, 233, record->m_address4, false);
        WriteCodedMarker(s, 50);
    }
    for (const std::string& kept : mol.m_orvlspecifics) {
        // Splits an entry at its first bar. "ORVREPLTYPE|one" is written as code 42 with the value
        // "one", and the reader puts the key back in front. An entry with another key, or with no
        // bar such as "kept", goes out whole under 1019.
        const std::size_t bar = kept.find('|');
        const std::string key = kept.substr(0, bar);
        if (key == "ORVREPLTYPE" || key == "ORVEXTCHREPL") {
            WriteCodedString(s, key == "ORVREPLTYPE" ? 42 : 43, kept.substr(bar + 1), false);
        } else {
            WriteCodedString(s, 1019, kept, false);
        }
    }
    WriteCodedStringList(s, 44, mol.m_keywords, false);
    // m_alt_type gets no line of its own, because the reader fills it from code 51 together with
    // m_feature_type. A feature with two different types would therefore not read back equal.
    for (const auto& feature : mol.m_features) {
        WriteCodedMarker(s, 45);
        WriteCodedInt(s, 51, feature->m_feature_type);
        WriteCodedString(s, 52, feature->m_name, false);
        WriteCodedInt(s, 53, feature->m_complement);
        WriteCodedString(s, 54, feature->m_description, false);
        WriteCodedInt(s, 55, feature->m_start);
        WriteCodedInt(s, 56, feature->m_end);
        WriteCodedInt(s, 281, feature->m_imported);
        WriteCodedInt(s, 282, feature->m_usable);
        WriteCodedInt(s, 283, feature->m_start_exact);
        WriteCodedInt(s, 284, feature->m_end_exact);
        WriteCodedString(s, 285, feature->m_location, false);
        WriteCodedStringList(s, 286, feature->m_qualifiers, false);
        WriteCodedMarker(s, 50);
    }
    for (const auto& field : mol.m_user_fields) {
        WriteCodedMarker(s, 254);
        WriteCodedString(s, 251, field->m_name, false);
        WriteCodedInt(s, 252, field->m_type);
        WriteCodedStringList(s, 253, field->m_values, false);
        WriteCodedMarker(s, 50);
    }
    // The comment block is opened and closed even when the molecule has no comments.
    WriteCodedMarker(s, 250);
    for (const std::string& comment : mol.m_comments) {
        // Comments are the one text here written with true as the last argument. They may contain
        // bars that have to come back as part of the text, while in other lines a bar separates
        // values.
        WriteCodedString(s, 248, comment, true);
    }
    WriteCodedMarker(s, 50);
    WriteCodedInt(s, 1001, mol.m_ssbm_value);
    // The tables hold pointers to the molecule's own members, so nothing is copied and the
    // molecule must outlive the loops. A new text or list member needs its code here, in
    // FullMolecule and in ExpectSameMolecule to be covered by the round trip.
    const std::pair<std::int32_t, const std::string*> texts[] = {
        {1002, &mol.m_id},   {1003, &mol.m_alt_id}, {1004, &mol.m_data_class}, {1005, &mol.m_nid},
        {1006, &mol.m_date}, {1007, &mol.m_source}, {1008, &mol.m_division},
    };
    for (const auto& [code, text] : texts) {
        WriteCodedString(s, code, *text, false);
    }
    const std::pair<std::int32_t, const std::vector<std::string>*> lists[] = {
        {1009, &mol.m_reference_lines}, {1010, &mol.m_accessions},   {1011, &mol.m_gene_lines},
        {1012, &mol.m_origdbsrclines},  {1013, &mol.m_db_refs},      {1014, &mol.m_gene_names},
        {1015, &mol.m_organisms},       {1016, &mol.m_common_names}, {1017, &mol.m_organelles},
        {1018, &mol.m_lineage},
    };
    for (const auto& [code, list] : lists) {
        WriteCodedStringList(s, code, *list, false);
    }
    // The header ends only after all its members and sub-blocks are written; the sequence follows
    // as the last part.
    WriteCodedMarker(s, 24);
    WriteCodedText(s, 209, mol.m_sequence, false);
    WriteCodedMarker(s, 210);
}

// A molecule with every member the coded text carries.
std::unique_ptr<CKyMol> FullMolecule(std::int32_t type, const std::string& name) {
    // Gives nearly every member a value that differs from an empty one, so that a code which is
    // dropped or mixed up shows as a difference after reading.
    auto mol = std::make_unique<CKyMol>(type);
    mol->m_name = name;
    mol->m_origdb = "GenBank";
    mol->m_linear = 0;
    mol->m_rna = 1;
    mol->m_created = 198074096;
    // A negative value checks that the sign survives the text form.
    mol->m_modified = -2144;
    mol->m_description = "A test molecule; with | no bar";
    mol->m_description = "A test molecule, described";
    mol->m_author.m_name = "Ann";
    mol->m_author.m_address3 = "Somewhere 3";
    mol->m_owner.m_name = "Bob";
    mol->m_owner.m_www = "http://example.org/bob";
    mol->m_orvlspecifics = {"ORVREPLTYPE|one", "ORVEXTCHREPL|two", "kept"};
    for (int i = 0; i < 30; ++i) {
        mol->m_keywords.push_back("keyword " + std::to_string(i));  // wraps over lines
    }
    auto feature = std::make_unique<CKyFeature>();
    // Both types get the same value because the text carries just one, which the reader stores in
    // both.
    feature->m_feature_type = feature->m_alt_type = 12;
    feature->m_name = "gene A";
    feature->m_complement = 1;
    feature->m_description = "a note";
    feature->m_start = 3;
    feature->m_end = 40;
    feature->m_imported = 1;
    feature->m_usable = 0;
    feature->m_start_exact = 0;
    feature->m_end_exact = 1;
    feature->m_location = "complement(3..40)";
    feature->m_qualifiers = {"/gene=\"A\"", "/note=\"a note\""};
    mol->m_features.push_back(std::move(feature));
    // A second feature left at its defaults checks that nothing from the first one carries over
    // into the next block.
    mol->m_features.push_back(std::make_unique<CKyFeature>());
    auto field = std::make_unique<CUserField>("Clone", 2);
    field->m_values = {"A", "B"};
    mol->m_user_fields.push_back(std::move(field));
    // Covers bars inside a comment and at its end, and an empty comment between two others, which
    // must keep its place in the list.
    mol->m_comments = {"first | with bars |", "", "third"};
    mol->m_ssbm_value = 7;
    mol->m_id = "ID1";
    mol->m_alt_id = "ALT1";
    mol->m_data_class = "standard";
    mol->m_nid = "g123";
    mol->m_date = "01-JAN-1999";
    mol->m_source = "source";
    mol->m_division = "SYN";
    mol->m_reference_lines = {"REFERENCE   1", "  AUTHORS   A."};
    mol->m_accessions = {"X1", "X2"};
    mol->m_gene_lines = {"gene line"};
    mol->m_origdbsrclines = {"src"};
    mol->m_db_refs = {"db:1"};
    mol->m_gene_names = {"geneA", "geneB"};
    mol->m_organisms = {"Homo sapiens", "Mus musculus"};
    // The empty second name is here on purpose: it does not come back from the text, and
    // ExpectSameMolecule counts on exactly one such entry.
    mol->m_common_names = {"human", ""};
    mol->m_organelles = {"mitochondrion"};
    mol->m_lineage = {"Eukaryota", "Metazoa"};
    // Repeats acgtn 40 times, giving 200 letters.
    for (int i = 0; i < 200; ++i) {
        mol->m_sequence += "acgtn"[i % 5];
    }
    // Taken from the sequence because the reader sets the length by counting letters, not from the
    // 33 line.
    mol->m_length = static_cast<std::int32_t>(mol->m_sequence.size());
    return mol;
}

// The written molecule must come from FullMolecule or have the same shape, since its common names
// have to contain one empty entry. Of the author and owner, only the members that FullMolecule
// sets are compared.
void ExpectSameMolecule(const CKyMol& read, const CKyMol& written) {
    EXPECT_EQ(read.m_type, written.m_type);
    EXPECT_EQ(read.m_name, written.m_name);
    EXPECT_EQ(read.m_origdb, written.m_origdb);
    EXPECT_EQ(read.m_linear, written.m_linear);
    EXPECT_EQ(read.m_rna, written.m_rna);
    EXPECT_EQ(read.m_created, written.m_created);
    EXPECT_EQ(read.m_modified, written.m_modified);
    EXPECT_EQ(read.m_description, written.m_description);
    EXPECT_EQ(read.m_author.m_name, written.m_author.m_name);
    EXPECT_EQ(read.m_author.m_address3, written.m_author.m_address3);
    EXPECT_EQ(read.m_owner.m_name, written.m_owner.m_name);
    EXPECT_EQ(read.m_owner.m_www, written.m_owner.m_www);
    EXPECT_EQ(read.m_orvlspecifics, written.m_orvlspecifics);
    EXPECT_EQ(read.m_keywords, written.m_keywords);
    // The sizes are asserted first because the loop indexes both lists; on a mismatch the function
    // returns here and the members after the features are not compared.
    ASSERT_EQ(read.m_features.size(), written.m_features.size());
    for (std::size_t i = 0; i < read.m_features.size(); ++i) {
        const CKyFeature& r = *read.m_features[i];
        const CKyFeature& w = *written.m_features[i];
        EXPECT_EQ(r.m_feature_type, w.m_feature_type);
        EXPECT_EQ(r.m_alt_type, w.m_alt_type);
        EXPECT_EQ(r.m_name, w.m_name);
        EXPECT_EQ(r.m_complement, w.m_complement);
        EXPECT_EQ(r.m_description, w.m_description);
        EXPECT_EQ(r.m_start, w.m_start);
        EXPECT_EQ(r.m_end, w.m_end);
        EXPECT_EQ(r.m_imported, w.m_imported);
        EXPECT_EQ(r.m_usable, w.m_usable);
        EXPECT_EQ(r.m_start_exact, w.m_start_exact);
        EXPECT_EQ(r.m_end_exact, w.m_end_exact);
        EXPECT_EQ(r.m_location, w.m_location);
        EXPECT_EQ(r.m_qualifiers, w.m_qualifiers);
    }
    ASSERT_EQ(read.m_user_fields.size(), written.m_user_fields.size());
    for (std::size_t i = 0; i < read.m_user_fields.size(); ++i) {
        // The fields are held through pointers, so their contents are compared and not the
        // pointers.
        EXPECT_TRUE(read.m_user_fields[i]->IsEqual(*written.m_user_fields[i]));
    }
    EXPECT_EQ(read.m_comments, written.m_comments);
    EXPECT_EQ(read.m_ssbm_value, written.m_ssbm_value);
    EXPECT_EQ(read.m_id, written.m_id);
    EXPECT_EQ(read.m_alt_id, written.m_alt_id);
    EXPECT_EQ(read.m_data_class, written.m_data_class);
    EXPECT_EQ(read.m_nid, written.m_nid);
    EXPECT_EQ(read.m_date, written.m_date);
    EXPECT_EQ(read.m_source, written.m_source);
    EXPECT_EQ(read.m_division, written.m_division);
    EXPECT_EQ(read.m_reference_lines, written.m_reference_lines);
    EXPECT_EQ(read.m_accessions, written.m_accessions);
    EXPECT_EQ(read.m_gene_lines, written.m_gene_lines);
    EXPECT_EQ(read.m_origdbsrclines, written.m_origdbsrclines);
    EXPECT_EQ(read.m_db_refs, written.m_db_refs);
    EXPECT_EQ(read.m_gene_names, written.m_gene_names);
    EXPECT_EQ(read.m_organisms, written.m_organisms);
    // Only the number of names is compared: two were written, one of them empty, so one is
    // expected. A list without entries would make the subtraction wrap.
    EXPECT_EQ(read.m_common_names.size(), written.m_common_names.size() - 1)
        << "an empty value is never read";
    EXPECT_EQ(read.m_organelles, written.m_organelles);
    EXPECT_EQ(read.m_lineage, written.m_lineage);
    EXPECT_EQ(read.m_sequence, written.m_sequence);
    EXPECT_EQ(read.m_length, written.m_length);
}

// Reads a single molecule from a stream of its own, so whatever follows it in the text is lost
// with the stream. Tests that read several molecules in a row keep their own stream instead. The
// line count is handed back only if the caller asks for it.
SeqReadResult ReadOne(const std::string& text, CKyMol& mol, std::int32_t* lines = nullptr) {
    auto stream = TextStream(text);
    std::int32_t count = 0;
    const SeqReadResult result = mol.ReadCodedText(*stream, count);
    if (lines != nullptr) {
        *lines = count;
    }
    return result;
}

TEST(CodedText, WrittenMoleculesReadBackEqual) {
    const auto first = FullMolecule(1, "first");
    const auto second = FullMolecule(2, "second protein");
    // A protein sequence replaces the bases, so the length must be set again to match its nine
    // characters, the final * included.
    second->m_sequence = "MKVLAAGG*";
    second->m_length = 9;
    // Both molecules go into one text, one directly after the other, to show that reading the
    // first stops at its 210 line and leaves the 212 line of the second in place.
    const std::string text = Written([&](CKyStream& s) {
        WriteCodedMolecule(s, *first, 1);
        WriteCodedMolecule(s, *second, 2);
    });
    auto stream = TextStream(text);
    // One counter serves all three reads: ReadCodedText adds to it and does not reset it, so at
    // the end it must equal the number of lines in the whole text.
    std::int32_t lines = 0;
    CKyMol readFirst(1);
    ASSERT_EQ(readFirst.ReadCodedText(*stream, lines), seqReadMolecule);
    ExpectSameMolecule(readFirst, *first);
    CKyMol readSecond(0);  // a reader of either kind takes the kind from the text
    ASSERT_EQ(readSecond.ReadCodedText(*stream, lines), seqReadMolecule);
    ExpectSameMolecule(readSecond, *second);
    CKyMol none(1);
    // With both molecules consumed, the stream has nothing left and the third read must say so.
    EXPECT_EQ(none.ReadCodedText(*stream, lines), seqReadNoMore);
    // Every line was counted, those of the sub-blocks too.
    std::int32_t lineEnds = 0;
    // Counts the line ends in the text itself, independently of the reader. Each search goes on
    // two characters further, behind the pair just found.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lineEnds;
    }
    EXPECT_EQ(lines, lineEnds);
}

TEST(CodedText, ResultsOfIncompleteAndRefusedMolecules) {
    // A molecule without a name, code 25, is not reported, and one without sequence gives
    // seqReadNoSequence once its header is complete. Type 1 refuses kind 2, while type 2 accepts
    // kind 1 but not 0. The last row shows that unknown codes and malformed lines are passed over,
    // and that the end of the stream can close a molecule in place of 210.
    const struct {
        std::int32_t type;
        const char* text;
        int result;
    } cases[] = {
        {1, "207|\n212|\n25|a|\n24|\n209|acgt|\n210|\n", seqReadNoMore},
        {1, "212|\n34|no name|\n24|\n209|acgt|\n210|\n", seqReadNoMore},
        {1, "212|\n25|a|\n29|2|\n24|\n209|acgt|\n210|\n", seqReadNoMore},
        {2, "212|\n25|a|\n29|1|\n24|\n209|MKV|\n210|\n", seqReadMolecule},
        {2, "212|\n25|a|\n29|0|\n24|\n209|MKV|\n210|\n", seqReadNoMore},
        {1, "212|\n25|a|\n24|\n210|\n", seqReadNoSequence},
        {1, "212|\n25|a|\n", seqReadNoMore},  // the stream ends inside the header
        {1, "209|acgt|\n210|\n", seqReadNoMore},
        {1, "", seqReadNoMore},
        {1, "x|y\n\n|||\n212|\n25|a|\n999|?|\n24|\n209|ac|\nzz\n209|gt|\n", seqReadMolecule},
    };
    for (const auto& c : cases) {
        // A new molecule for each row, so that a name or sequence left by one row cannot change
        // the result of the next.
        CKyMol mol(c.type);
        EXPECT_EQ(ReadOne(c.text, mol), c.result) << c.text;
    }
}

TEST(CodedText, MembersAsTheCodesSay) {
    // Type 0 leaves the kind open, so the 29 line decides it and m_type becomes 2.
    CKyMol mol(0);
    std::int32_t lines = 0;
    // The text has 16 lines. The read ends behind the fifteenth, 210, so the 212 that follows is
    // neither consumed nor counted.
    ASSERT_EQ(ReadOne("209|tt|\n212|\n25|name|\n33|999|\n29|2|\n1015|a|b|c|\n42|x|y|\n45|\n"
                      "51|3|\n24|\n50|\n24|\n209|AcGt|\n209|nn|\n210|\n212|\n",
                      mol, &lines),
              seqReadMolecule);
    EXPECT_EQ(mol.m_type, 2);
    EXPECT_EQ(mol.m_sequence, "AcGtnn");  // sequence before the header adds nothing; case kept
    // The stated length of 999 gives way to the number of letters read, 4 + 2 = 6.
    EXPECT_EQ(mol.m_length, 6);
    EXPECT_EQ(mol.m_organisms, (std::vector<std::string>{"a", "b", "c"}));
    // Each value on a 42 line becomes an entry of its own with the key put in front, so x and y
    // give two entries.
    EXPECT_EQ(mol.m_orvlspecifics, (std::vector<std::string>{"ORVREPLTYPE|x", "ORVREPLTYPE|y"}));
    // A header's end inside a sub-block belongs to the sub-block.
    ASSERT_EQ(mol.m_features.size(), 1u);
    // The single 51 line fills both type members.
    EXPECT_EQ(mol.m_features[0]->m_feature_type, 3);
    EXPECT_EQ(mol.m_features[0]->m_alt_type, 3);
    EXPECT_EQ(lines, 15);  // the stream stays after the 210 line
}

TEST(CodedText, SubBlocksCutOffByTheEndAddNothing) {
    // Each text opens one kind of sub-block, a feature, a user field, the author or the comments,
    // and ends before the 50 that would close it.
    const char* texts[] = {
        "212|\n25|n|\n45|\n51|3|\n",
        "212|\n25|n|\n254|\n251|F|\n",
        "212|\n25|n|\n255|\n224|Ann|\n",
        "212|\n25|n|\n250|\n248|c|\n",
    };
    for (const char* text : texts) {
        CKyMol mol(1);
        EXPECT_EQ(ReadOne(text, mol), seqReadNoMore) << text;
        EXPECT_TRUE(mol.m_features.empty()) << text;
        EXPECT_TRUE(mol.m_user_fields.empty()) << text;
        // The name "Ann" was read but must not reach the molecule, because its block was never
        // closed.
        EXPECT_TRUE(mol.m_author.m_name.empty()) << text;
    }
    CKyMol mol(1);
    // The feature block holds no lines between 45 and 50 and still counts as a feature, since it
    // is properly closed. The comment lines show two edge cases: one with bars inside its text and
    // one with no bar after the code.
    ASSERT_EQ(
        ReadOne("212|\n25|n|\n45|\n50|\n250|\n248|keeps | bars|\n248\n50|\n24|\n209|a|\n", mol),
        seqReadMolecule);
    ASSERT_EQ(mol.m_features.size(), 1u);
    // A 248 line keeps everything after its first bar, the last bar included, and a bare 248 gives
    // an empty comment.
    EXPECT_EQ(mol.m_comments, (std::vector<std::string>{"keeps | bars|", ""}));
    // Neither an author nor an owner block is in the text, and a molecule that was read
    // successfully then gets UNKNOWN as both names. The cut-off texts above end with an empty
    // author name instead.
    EXPECT_EQ(mol.m_author.m_name, "UNKNOWN");
    EXPECT_EQ(mol.m_owner.m_name, "UNKNOWN");
}

}  // namespace
