/*
 * Checks the format, molecule kind and marker flag that DetectSeqFileFormat reports for hand-made
 * texts, for texts with NUL or control bytes, for the test data tree and for random bytes. Texts
 * built in memory go through Detect, which wraps them in a stream, while files on disk are opened
 * by FileStream and handed to the detector directly. The two word predicates are tested on their
 * own with short words. The tests share no state and the random bytes come from a fixed seed, so
 * they can run in any order and see the same input each time.
 */
#include "moldata/flatfile/SeqFileDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "tests/moldata/flatfile/SeqTextTestSupport.h"

namespace {

using seqtext_test::FileStream;
using seqtext_test::kTestData;
using seqtext_test::TextStream;

// Takes a std::string and not a C string, so that a text can carry NUL bytes with its true length.
// A new stream is made per call, so no case starts at a read position left by another.
SeqFileDetection Detect(const std::string& text) {
    auto stream = TextStream(text);
    return DetectSeqFileFormat(*stream);
}

// A word in the header line beats the sequence: "100 bp    DNA" gives nucleotides although the
// sequence is mkvl, and "100 aa" gives protein although it is acgt. With no such word the sequence
// decides, and one protein word is enough: "acgtacgtac gtacg" is nucleotides, "acgtacgtac mkvl" is
// protein.
TEST(SeqFileDetector, FormatsAndKindsOfHandMadeTexts) {
    // The rows also fix what makes a format. LOCUS without ORIGIN is none, but an ID line with PRT
    // is EMBL even with no SQ line; "ID" followed by two blanks is none. In FASTA the first record
    // decides: ACGT under >a with MKVL under >b stays nucleotides, while ACGT and ACGE under one
    // header are protein.
    const struct {
        // Being a C string, a row's text ends at its first NUL, so texts with NUL bytes cannot be
        // listed here and have a test of their own below.
        const char* text;
        SeqFileFormat format;
        // Rows without a format expect seqKindUnknown, but that kind also occurs with a recognised
        // FASTA header when the sequence is missing or gives no answer, as with "acgut".
        SeqMoleculeKind kind;
    } cases[] = {
        {"LOCUS       X   100 bp    DNA\nORIGIN\n  1 mkvl\n//\n", seqFormatGenBank,
         seqKindNucleotide},
        {"LOCUS       X   100 aa\nORIGIN\n  1 acgt\n//\n", seqFormatGenBank, seqKindProtein},
        {"LOCUS       X   100\nORIGIN\n        1 acgtacgtac gtacg\n//\n", seqFormatGenBank,
         seqKindNucleotide},
        {"LOCUS       X   100\nORIGIN\n        1 acgtacgtac mkvl\n//\nLOCUS mkvl\n",
         seqFormatGenBank, seqKindProtein},
        {"LOCUS       X   100\nORIGIN\n        1 acgt\n//\n   mkvl\n", seqFormatGenBank,
         seqKindNucleotide},  // "//" ends the scan
        {"LOCUS       X   100\nDEFINITION mkvl\n", seqFormatNone, seqKindUnknown},
        {"ID   X; DNA; 100 BP.\nSQ   Sequence\n     mkvl\n//\n", seqFormatEmbl, seqKindNucleotide},
        // An ID line is cut at ";" too, as the EMBL reader cuts it: "PRT;" decides for protein
        // whatever letters the sequence holds, and so does "AA;"; "DNA;" for nucleotides.
        {"ID   X  STANDARD;  PRT;  9 AA.\nSQ   SEQUENCE   9 AA;\n     MKVLAAGGE\n//\n",
         seqFormatEmbl, seqKindProtein},
        {"ID   X  STANDARD;  PRT;  9 AA.\nSQ   SEQUENCE   9 AA;\n     GATTACAGA\n//\n",
         seqFormatEmbl, seqKindProtein},
        {"ID   X; AA; 9\nSQ   SEQUENCE   9 AA;\n     GATTACAGA\n//\n", seqFormatEmbl,
         seqKindProtein},
        {"ID   X; DNA;\nSQ   Sequence\n     mkvl\n//\n", seqFormatEmbl, seqKindNucleotide},
        {"ID   X  STANDARD;  PRT  9 AA.\n", seqFormatEmbl, seqKindProtein},
        // A LOCUS line keeps its blanks as the only cut.
        {"LOCUS       X   9 aa;\nORIGIN\n        1 gattacaga\n//\n", seqFormatGenBank,
         seqKindNucleotide},
        {"ID   X\nSQ   Sequence 10 BP;\n     acgtacgtac 10\n//\n", seqFormatEmbl,
         seqKindNucleotide},
        {"LOCUS ID   X\nSQ   \nacgt\n", seqFormatEmbl, seqKindNucleotide},
        {"ID  X DNA\n", seqFormatNone, seqKindUnknown},
        {"ID   X\nLength: 10  Check: 1  Type: N ..\n  acgu acgt\n", seqFormatEmbl,
         seqKindNucleotide},
        {">a\nACGT\nACGT\n", seqFormatFasta, seqKindNucleotide},
        {">a\nACGT\nACGE\n", seqFormatFasta, seqKindProtein},
        {">a\nACGT\n>b\nMKVL\n", seqFormatFasta, seqKindNucleotide},
        {">a\nacgu acgt\n", seqFormatFasta, seqKindNucleotide},
        {">a\nacgut\n", seqFormatFasta, seqKindUnknown},  // u and t: no nucleotide word, no protein
        {">a\n", seqFormatFasta, seqKindUnknown},
        // A header with no sequence block: no sequence file (the marker after it is not seen).
        {"free text\nLOCUS\n@551656AS34@\n", seqFormatNone, seqKindUnknown},
        {"free text\n@551656AS34@\nLOCUS  X 10 aa\n", seqFormatCoded, seqKindNucleotide},
        {"x @752656AS34@ y\n", seqFormatCoded, seqKindProtein},
        {"acgtacgt\nacgtacgt\n", seqFormatNone, seqKindUnknown},
        {"", seqFormatNone, seqKindUnknown},
        {" >a\nACGT\n", seqFormatNone, seqKindUnknown},
    };
    for (const auto& c : cases) {
        const SeqFileDetection found = Detect(c.text);
        // EXPECT lets the loop go on after a failure, so one run reports all failing rows; the
        // text is printed because the rows have no names.
        EXPECT_EQ(found.format, c.format) << c.text;
        EXPECT_EQ(found.kind, c.kind) << c.text;
        // The marker flag must be set for the coded format and clear for the others, so no row
        // needs a field for it.
        EXPECT_EQ(found.marker, c.format == seqFormatCoded) << c.text;
    }
}

TEST(SeqFileDetector, TextsWithNulBytesAreNoSequenceFiles) {
    // The length 9 is needed: without it the string would stop at the NUL and leave ">a\nAC",
    // which looks like ordinary FASTA. Adjust the count when changing such a literal.
    EXPECT_EQ(Detect(std::string(">a\nAC\0GT\n", 9)).format, seqFormatNone);
    // NUL bytes far beyond the first block still refuse the file once a line holds one.
    const std::string late =
        "LOCUS  X\n" + std::string(10000, 'a') + "\nORIGIN\n" + std::string("acgt\0\n", 6);
    // The NUL sits at offset 10021, after 9 bytes of LOCUS line, 10000 letters, 8 bytes around
    // ORIGIN and the four letters acgt.
    EXPECT_EQ(Detect(late).format, seqFormatNone);
    // Here the first sequence line already looks like nucleotides, yet the NUL at offset 8011 must
    // still turn the answer into none, so an early match may not be final.
    std::string fasta = ">a\nACGT\n";
    fasta += std::string(8000, 'A') + "\n";
    fasta += std::string("AC\0GT\n", 6);
    EXPECT_EQ(Detect(fasta).format, seqFormatNone);
    // Control characters: a few in a header are text, many are not.
    EXPECT_EQ(Detect(">a\x01 b\x01\nACGT\n").format, seqFormatFasta);
    // The header and first sequence line are valid FASTA, so only the control characters added
    // below can cause the refusal.
    std::string controls = ">a\nACGT\n";
    // Eight rounds of two characters put 16 control characters on one line, against the two that
    // the header above may hold.
    for (int i = 0; i < 8; ++i) {
        controls += "\x02\x1b";
    }
    EXPECT_EQ(Detect(controls + "\n").format, seqFormatNone);
}

// A nucleotide word may hold t or u but not both, and n is accepted while r is not. A protein word
// may hold * and x but neither b nor u. So "acgut" fails both tests, which matches the unknown
// kind expected for it in the table of texts.
TEST(SeqFileDetector, WordTests) {
    EXPECT_TRUE(IsNucleotideWord("acgtn"));
    EXPECT_TRUE(IsNucleotideWord("acgun"));
    EXPECT_FALSE(IsNucleotideWord("acgut"));
    EXPECT_FALSE(IsNucleotideWord("acgtr"));
    EXPECT_TRUE(IsProteinWord("mkvl*x"));
    EXPECT_FALSE(IsProteinWord("mkvlb"));
    EXPECT_FALSE(IsProteinWord("acgtu"));
}

// Every file of the test data, and random bytes: the format and kind found for each. The
// table goes to the test's output.
TEST(SeqFileDetector, EveryFileOfTheTestData) {
    using Found = std::pair<SeqFileFormat, SeqMoleculeKind>;
    // Also the default for files that the map does not name, so a new sequence file in the test
    // data fails this test until it gets an entry.
    const Found none{seqFormatNone, seqKindUnknown};
    const Found genBankDna{seqFormatGenBank, seqKindNucleotide};
    const Found genBankProtein{seqFormatGenBank, seqKindProtein};
    const Found emblDna{seqFormatEmbl, seqKindNucleotide};
    const Found swissProt{seqFormatEmbl, seqKindProtein};
    // Files not named here (licences, READMEs, traces, vectors in plain text) are no sequence
    // files the detector knows.
    const std::map<std::string, Found> expected = {
        {"mutations/HS14680.embl", emblDna},
        {"seqfiles/embl/AAA03323.embl", emblDna},
        {"seqfiles/embl/AE017046.embl", emblDna},
        {"seqfiles/embl/SC10H5.embl", emblDna},
        {"seqfiles/embl/TRBG361.embl", emblDna},
        {"seqfiles/embl/U87107.embl", emblDna},
        {"seqfiles/embl/location_wrap.embl", emblDna},
        {"seqfiles/fasta/centaurea.nu", {seqFormatFasta, seqKindNucleotide}},
        {"seqfiles/fasta/dups.fasta", {seqFormatFasta, seqKindNucleotide}},
        {"seqfiles/fasta/f001", {seqFormatFasta, seqKindProtein}},
        {"seqfiles/fasta/f002", {seqFormatFasta, seqKindNucleotide}},
        {"seqfiles/fasta/f003.fa", {seqFormatFasta, seqKindProtein}},
        // An alignment: every line holds gaps ("-"), so no word is a sequence word.
        {"seqfiles/fasta/fa01", {seqFormatFasta, seqKindUnknown}},
        {"seqfiles/fasta/lupine.nu", {seqFormatFasta, seqKindNucleotide}},
        {"seqfiles/fasta/rose.pro", {seqFormatFasta, seqKindProtein}},
        {"seqfiles/genbank/1MRR_A.gp", genBankProtein},
        {"seqfiles/genbank/NC_005816.gb", genBankDna},
        {"seqfiles/genbank/addgene-plasmid-39296-sequence-49545.gbk", genBankDna},
        {"seqfiles/genbank/arab1.gb", genBankDna},
        {"seqfiles/genbank/bad_loc_wrap.gb", genBankDna},
        {"seqfiles/genbank/blank_seq.gb", genBankProtein},
        {"seqfiles/genbank/cor6_6.gb", genBankDna},
        {"seqfiles/genbank/invalid_locus_line_spacing.gb", genBankDna},
        {"seqfiles/genbank/iro.gb", genBankDna},
        {"seqfiles/genbank/negative_location.gb", genBankDna},
        {"seqfiles/genbank/no_end_marker.gb", genBankDna},
        {"seqfiles/genbank/noref.gb", genBankDna},
        {"seqfiles/genbank/one_of.gb", genBankDna},
        {"seqfiles/genbank/pBAD30.gb", genBankDna},
        {"seqfiles/genbank/pri1.gb", genBankDna},
        {"seqfiles/genbank/protein_refseq.gb", genBankProtein},
        {"seqfiles/genbank/wrong_sequence_indent.gb", genBankDna},
        {"seqfiles/swissprot/P04439.txt", swissProt},
        {"seqfiles/swissprot/Q13454.txt", swissProt},
        {"seqfiles/swissprot/multi_ex.txt", swissProt},
        {"seqfiles/swissprot/sp012", swissProt},
        {"seqfiles/swissprot/sp013", swissProt},
        {"seqfiles/swissprot/sp015", swissProt},
        {"seqfiles/swissprot/sp016", swissProt},
    };
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kTestData)) {
        if (entry.is_regular_file()) {
            // The path relative to the test data root is both the key in the map and the name that
            // FileStream takes.
            files.push_back(std::filesystem::relative(entry.path(), kTestData).string());
        }
    }
    // Directory iteration has no defined order; sorting keeps the printed table the same from run
    // to run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        auto stream = FileStream(file);
        const SeqFileDetection found = DetectSeqFileFormat(*stream);
        // Printed before the checks, so the table also has a row for a file that fails them.
        std::cout << std::left << std::setw(60) << file << " format " << found.format << " kind "
                  << found.kind << "\n";
        const auto it = expected.find(file);
        const Found want = it == expected.end() ? none : it->second;
        EXPECT_EQ(found.format, want.first) << file;
        EXPECT_EQ(found.kind, want.second) << file;
        EXPECT_FALSE(found.marker) << file;
    }
    // Guards against an incomplete data tree: with few or no files found, the loop above would
    // have little to check and still pass.
    EXPECT_GE(files.size(), 85u);
    // Random bytes, with and without NUL bytes, and an empty file.
    std::mt19937 random(19);
    for (int round = 0; round < 50; ++round) {
        // Gives 256 to 20255 bytes; the NUL fill is overwritten below.
        std::string bytes(256 + random() % 20000, '\0');
        for (char& c : bytes) {
            // Even rounds draw from 0 to 255, odd rounds from 1 to 255. The odd ones hold no NUL,
            // so they must be refused on other grounds.
            c = static_cast<char>(round % 2 == 0 ? random() % 256 : 1 + random() % 255);
        }
        const SeqFileDetection found = Detect(bytes);
        EXPECT_EQ(found.format, seqFormatNone) << round;
        std::cout << "random bytes " << bytes.size() << (round % 2 == 0 ? "" : " without NUL")
                  << ": format " << found.format << " kind " << found.kind << "\n";
    }
    EXPECT_EQ(Detect("").format, seqFormatNone);
}

}  // namespace
