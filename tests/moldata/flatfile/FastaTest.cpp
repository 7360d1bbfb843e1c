// FASTA, plain, numbered and raw sequence text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moldata/model/KyMol.h"
#include "moldata/model/SeqReadResult.h"
#include "tests/moldata/flatfile/SeqTextTestSupport.h"

namespace {

using seqtext_test::FileStream;
using seqtext_test::TextStream;
using seqtext_test::Written;

// Holds copies of the two fields the tests compare, since the molecule they come from lives for
// one turn of the loop in ReadAll.
struct Entry {
    std::string name;
    std::string sequence;
};

// Every entry of the stream as the import reads them: until the reader stops answering a
// molecule. `last` gets the answer that ended the read.
std::vector<Entry> ReadAll(CKyStream& stream, int type = 1, int* last = nullptr,
                           std::int32_t* lineCount = nullptr) {
    std::vector<Entry> entries;
    // Declared outside the loop because the reader adds to it; the total runs over all entries of
    // the stream.
    std::int32_t lines = 0;
    // The limit ends the test if a reader keeps answering a molecule without moving on in the
    // stream. In that case `last` is left as the caller set it.
    for (int guard = 0; guard < 10000; ++guard) {
        // A new molecule for each entry, so that nothing of the previous one can leak into the
        // next.
        CKyMol mol(type);
        const int result = mol.ReadFASTA(stream, lines);
        if (result != seqReadMolecule) {
            if (last != nullptr) {
                *last = result;
            }
            break;
        }
        // The length is stored apart from the sequence and has to follow it. EXPECT lets the
        // remaining entries be read even when this fails.
        EXPECT_EQ(mol.m_length, static_cast<std::int32_t>(mol.m_sequence.size()));
        entries.push_back({mol.m_name, mol.m_sequence});
    }
    if (lineCount != nullptr) {
        *lineCount = lines;
    }
    return entries;
}

// Reads the text as nucleotides (type 1).
std::vector<Entry> ReadAllText(const std::string& text, int* last = nullptr) {
    auto stream = TextStream(text);
    return ReadAll(*stream, 1, last);
}

MATCHER_P2(IsEntry, name, sequence, "") {
    return arg.name == name && arg.sequence == sequence;
}

TEST(FastaReader, EntriesOneByOneThenNoMore) {
    int last = 0;
    std::int32_t lines = 0;
    // Mixes CRLF and LF. The name ends at the first blank or semicolon, and blanks before it are
    // skipped, so "> three;x" gives "three". The reader learns that an entry is over by meeting
    // the next header, which must then still be there for the next call.
    auto stream = TextStream(">one first\r\nACGT\r\nTT\r\n>two\nggg\n> three;x\nAAAA\n");
    const auto entries = ReadAll(*stream, 1, &last, &lines);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_THAT(entries[0], IsEntry("one", "acgttt"));
    EXPECT_THAT(entries[1], IsEntry("two", "ggg"));
    EXPECT_THAT(entries[2], IsEntry("three", "aaaa"));
    EXPECT_EQ(last, seqReadNoMore);
    EXPECT_EQ(lines, 7);  // each line counted once, although two were read twice
}

TEST(FastaReader, BlankLinesInsideARecordEndNothing) {
    int last = 0;
    // Entry a comes in three pieces, ACGT, ACGT and TT, which must join into one sequence; just
    // the next header or the end of the text closes an entry.
    const auto entries =
        ReadAllText(">a\nACGT\n\nACGT\n   \nTT\n\n\n>b\n\nCC\n\nGG\n>c\nA\n", &last);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_THAT(entries[0], IsEntry("a", "acgtacgttt"));
    EXPECT_THAT(entries[1], IsEntry("b", "ccgg"));
    EXPECT_THAT(entries[2], IsEntry("c", "a"));
    EXPECT_EQ(last, seqReadNoMore);
}

TEST(FastaReader, HeadersAndSequenceLines) {
    // In a name a bar becomes an underscore, even the last one, and a backslash becomes a blank,
    // the reverse of what WriteFASTA does with blanks. In sequence lines, position numbers, blanks
    // and tabs are dropped: "1 acgtacgtac gtacgtacgt 20" gives 20 bases.
    const struct {
        const char* text;
        const char* name;
        const char* sequence;
    } cases[] = {
        {">gi|123|gb|X1.1| description\nAC\n", "gi_123_gb_X1.1_", "ac"},
        {">two\\words desc\nAC\n", "two words", "ac"},
        {">\nAC\n", "NONAME", "ac"},
        {">  \nAC\n", "NONAME", "ac"},
        {">first\n>second\nAC\n", "second", "ac"},  // a later header before any sequence
        {">first\n>\nAC\n", "first", "ac"},         // a header without a name keeps the name
        {">n\n        1 acgtacgtac gtacgtacgt 20\n       21 aa\n", "n", "acgtacgtacgtacgtacgtaa"},
        {">n\nAC\tGT\n", "n", "acgt"},
        {">n\f\nAC\n", "n", "ac"},
        {"free text before the first header\n\n>n\nAC\n", "n", "ac"},
        {">tab\tseparated\nAC\n", "tab", "ac"},
    };
    for (const auto& c : cases) {
        int last = 0;
        const auto entries = ReadAllText(c.text, &last);
        ASSERT_EQ(entries.size(), 1u) << c.text;
        EXPECT_THAT(entries[0], IsEntry(c.name, c.sequence)) << c.text;
    }
}

TEST(FastaReader, EmptyAndHeaderlessTexts) {
    // Text without a header holds no entry, so the answer is that there are no more. A header
    // without sequence is an entry that failed. For ">a" and ">b" the second header replaces the
    // first, and one call reports the failure.
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"", seqReadNoMore},
        {"\n\n  \n", seqReadNoMore},
        {"ACGT\nACGT\n", seqReadNoMore},
        {">only\n", seqReadNoSequence},
        {">only\n\n  \n", seqReadNoSequence},
        {">a\n>b\n", seqReadNoSequence},
    };
    for (const auto& c : cases) {
        CKyMol mol;
        std::int32_t lines = 0;
        auto stream = TextStream(c.text);
        EXPECT_EQ(mol.ReadFASTA(*stream, lines), c.result) << c.text;
    }
}

TEST(FastaReader, MoleculeCompletion) {
    CKyMol mol(2);
    mol.m_keywords = {"old"};
    // The old keyword and the circular flag are set on purpose: reading has to clear the one and
    // make the molecule linear again.
    mol.m_linear = 0;
    std::int32_t lines = 0;
    auto stream = TextStream(">p\nMKV*\n");
    ASSERT_EQ(mol.ReadFASTA(*stream, lines), seqReadMolecule);
    // The star is kept as part of a protein sequence.
    EXPECT_EQ(mol.m_sequence, "mkv*");
    EXPECT_EQ(mol.m_linear, 1);
    EXPECT_EQ(mol.m_seq_kind, CKyBioObj::aminoAcids);
    EXPECT_TRUE(mol.m_keywords.empty());
    EXPECT_EQ(mol.m_author.m_name, "UNKNOWN");
    EXPECT_EQ(mol.m_owner.m_name, "UNKNOWN");
}

// Every entry of every FASTA file of the test data: count, names and lengths.
TEST(FastaReader, RealFilesReadEveryEntry) {
    // The type has to match the contents of the file. In dups.fasta "alpha" is listed twice
    // because entries with the same name are neither merged nor renamed.
    const struct {
        const char* file;
        int type;
        std::vector<std::pair<std::string, std::size_t>> entries;
    } files[] = {
        {"centaurea.nu", 1, {{"gi_4104054_gb_AH007193.1_SEG_CVIGS", 1002}}},
        {"dups.fasta", 1, {{"alpha", 5}, {"beta", 4}, {"gamma", 5}, {"alpha", 5}, {"delta", 5}}},
        {"f001", 2, {{"gi_3318709_pdb_1A91_", 79}}},
        {"f002",
         1,
         {{"gi_1348912_gb_G26680_G26680", 633},
          {"gi_1348917_gb_G26685_G26685", 413},
          {"gi_1592936_gb_G29385_G29385", 471}}},
        {"f003.fa", 2, {{"gi_3318709_pdb_1A91_", 79}, {"gi_whatever_whatever", 33}}},
        {"fa01", 2, {{"AK1H_ECOLI/1-378", 378}, {"AKH_HAEIN/1-382", 382}}},
        {"lupine.nu", 1, {{"gi_5049839_gb_AI730987.1_AI730987", 655}}},
        {"rose.pro", 2, {{"gi_4959044_gb_AAD34209.1_AF069992_1", 600}}},
    };
    for (const auto& f : files) {
        auto stream = FileStream(std::string("seqfiles/fasta/") + f.file);
        int last = 0;
        const auto entries = ReadAll(*stream, f.type, &last);
        ASSERT_EQ(entries.size(), f.entries.size()) << f.file;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].name, f.entries[i].first) << f.file;
            EXPECT_EQ(entries[i].sequence.size(), f.entries[i].second) << f.file << " " << i;
            // An upper-case letter, a blank or a line end here would mean that raw file text had
            // got into the sequence.
            EXPECT_EQ(entries[i].sequence.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ \r\n"),
                      std::string::npos);
        }
        // Shows that the reading stopped at the end of the file and not at an entry that failed.
        EXPECT_EQ(last, seqReadNoMore) << f.file;
    }
}

TEST(PlainSequenceReader, AlphabetsDecide) {
    // Digits, blanks, tabs and hyphens are skipped; any other character must belong to the
    // alphabet of the molecule's type, so x is illegal in a nucleotide but valid in a protein, and
    // J in neither. Blank lines before the sequence are skipped but counted, and the first one
    // after it ends the text: the second case counts two blank lines, the sequence line and the
    // closing blank, which makes 4. For an illegal character the count is the line it stands in.
    const struct {
        int type;
        const char* text;
        int result;
        const char* sequence;
        std::int32_t lineCount;
    } cases[] = {
        {1, "acgt-ACGT 12\n", seqReadMolecule, "acgtacgt", 1},
        {1, "\n  \nacgu\tnrywsmkbdhv\n\nacgt\n", seqReadMolecule, "acgunrywsmkbdhv", 4},
        {1, "acgt\nac.t\n", seqReadIllegalCharacter, "", 2},
        {1, "acgt\n\nacxt\n", seqReadMolecule, "acgt", 2},  // the text ended before the x
        {1, "acxt\n", seqReadIllegalCharacter, "", 1},
        {2, "MKVx*BZ\n", seqReadMolecule, "mkvx*bz", 1},
        {2, "MKJ\n", seqReadIllegalCharacter, "", 1},
        {1, "", seqReadNoSequence, "", 0},
        {1, "--- 123\n", seqReadNoSequence, "", 1},
    };
    for (const auto& c : cases) {
        CKyMol mol(c.type);
        std::int32_t lines = 0;
        auto stream = TextStream(c.text);
        EXPECT_EQ(mol.ReadPlainSequence(*stream, lines), c.result) << c.text;
        EXPECT_EQ(lines, c.lineCount) << c.text;
        if (c.result == seqReadMolecule) {
            EXPECT_EQ(mol.m_sequence, c.sequence) << c.text;
            // Plain text carries no name, so the molecule gets the same default as a FASTA entry
            // with an empty header.
            EXPECT_EQ(mol.m_name, "NONAME");
        }
    }
    CKyMol mol;
    std::int32_t lines = 0;
    // The length 6 must be given: built from the literal alone, the string would end at the zero
    // byte and hold just "ac", which is a valid sequence.
    auto stream = TextStream(std::string("ac\0gt\n", 6));
    EXPECT_EQ(mol.ReadPlainSequence(*stream, lines), seqReadIllegalCharacter);
}

TEST(PlainSequenceReader, VectorFilesOfTheTestData) {
    const struct {
        const char* file;
        int result;
        std::size_t length;
        std::int32_t lineCount;  // of an illegal character
    } files[] = {
        {"puc18.seq", seqReadMolecule, 2686, 0},
        {"m13mp18.seq", seqReadMolecule, 7249, 0},
        {"pBS.seq", seqReadMolecule, 2746, 0},
        {"pgem3zfp.seq", seqReadMolecule, 3199, 0},
        {"psc194.seq", seqReadMolecule, 7307, 0},
        // Its first line is a comment ("; new lorist6"), which plain text does not know.
        {"lorist6.seq", seqReadIllegalCharacter, 0, 1},
    };
    for (const auto& f : files) {
        CKyMol mol;
        std::int32_t lines = 0;
        auto stream = FileStream(std::string("vectors/") + f.file);
        ASSERT_EQ(mol.ReadPlainSequence(*stream, lines), f.result) << f.file;
        // The line count is compared just for the file that fails; the zeros in the other rows are
        // placeholders.
        if (f.result == seqReadMolecule) {
            EXPECT_EQ(mol.m_sequence.size(), f.length) << f.file;
        } else {
            EXPECT_EQ(lines, f.lineCount) << f.file;
        }
    }
}

TEST(SequenceWriters, FastaLinesOfSeventy) {
    // 141 letters give lines of 70, 70 and 1. A length of exactly 70 must not produce an empty
    // second line, and an empty sequence leaves the header and the closing blank line.
    const struct {
        std::size_t length;
        std::vector<std::size_t> lines;
    } cases[] = {{70, {70}}, {71, {70, 1}}, {0, {}}, {141, {70, 70, 1}}};
    for (const auto& c : cases) {
        CKyMol mol(1, std::string(c.length, 'A'), "", "my seq");
        const std::string text = Written([&mol](CKyStream& s) { mol.WriteFASTA(s, 2, 2); });
        // The blank in the name is written as a backslash, since a reader would end the name at
        // the blank.
        std::string expected = ">my\\seq\r\n";
        for (const std::size_t n : c.lines) {
            expected += std::string(n, 'a') + "\r\n";
        }
        expected += "\r\n";
        EXPECT_EQ(text, expected) << c.length;
    }
}

TEST(SequenceWriters, ProteinsUpperCaseNucleotidesLowerCase) {
    CKyMol protein(2, "mkv*", "", "p");
    EXPECT_EQ(Written([&](CKyStream& s) { protein.WriteFASTA(s, 2, 2); }), ">p\r\nMKV*\r\n\r\n");
    EXPECT_EQ(Written([&](CKyStream& s) { protein.WriteRawSequence(s, 2, 2); }), "MKV*\r\n");
    // The position number is right-aligned to 9 characters, and each group is followed by a blank,
    // even the last one in the line.
    EXPECT_EQ(Written([&](CKyStream& s) { protein.WriteNumberedSequence(s, 2, 2); }),
              "        1 MKV* \r\n");
    CKyMol dna(1, "ACGTN", "", "d");
    EXPECT_EQ(Written([&](CKyStream& s) { dna.WriteRawSequence(s, 2, 2); }), "acgtn\r\n");
}

TEST(SequenceWriters, NumberedLinesOfSixtyInGroupsOfTen) {
    std::string sequence;
    // 61 letters are one more than a full line holds. The last has index 60, and 60 % 4 is 0, so
    // the second line is numbered 61 and holds a single a.
    for (int i = 0; i < 61; ++i) {
        sequence += "acgt"[i % 4];
    }
    CKyMol mol(1, sequence, "", "n");
    const std::string text = Written([&](CKyStream& s) { mol.WriteNumberedSequence(s, 2, 2); });
    const std::string first =
        "        1 acgtacgtac gtacgtacgt acgtacgtac gtacgtacgt acgtacgtac "
        "gtacgtacgt \r\n";
    EXPECT_EQ(text, first + "       61 a \r\n");
    CKyMol empty(1, "", "", "e");
    // An empty sequence writes no line at all, not even a number.
    EXPECT_EQ(Written([&](CKyStream& s) { empty.WriteNumberedSequence(s, 2, 2); }), "");
}

TEST(SequenceWriters, ANameNeverAddsLines) {
    // CR and LF are replaced one by one, so CRLF turns into two backslashes. Left in, they would
    // split the header, and "lines" and "here" would be read as sequence.
    CKyMol mol(1, "acgt", "", "two\r\nlines\nhere");
    EXPECT_EQ(Written([&](CKyStream& s) { mol.WriteFASTA(s, 2, 2); }),
              ">two\\\\lines\\here\r\nacgt\r\n\r\n");
}

TEST(SequenceWriters, FastaWrittenReadsBackEqual) {
    CKyMol first(1, "ACGTNRYacgt", "", "first entry");
    CKyMol second(1, std::string(150, 'g'), "", "gi|2|x");
    // Both entries go into one stream, so the blank line that closes the first also has to be
    // harmless when the second is read.
    const std::string text = Written([&](CKyStream& s) {
        first.WriteFASTA(s, 2, 2);
        second.WriteFASTA(s, 2, 2);
    });
    int last = 0;
    const auto entries = ReadAllText(text, &last);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_THAT(entries[0], IsEntry("first entry", "acgtnryacgt"));
    // The round trip does not keep bars: the name comes back with underscores, while the blank in
    // "first entry" survives by way of the backslash.
    EXPECT_THAT(entries[1], IsEntry("gi_2_x", std::string(150, 'g')));
    EXPECT_EQ(last, seqReadNoMore);
}

}  // namespace
