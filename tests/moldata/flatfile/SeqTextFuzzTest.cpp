// Random, mutated and truncated sequence texts, line-coded texts and enzyme lists never crash
// the readers or the detector, and every read ends: each outcome is a molecule that holds what
// it says or one of the readers' results.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "moldata/flatfile/SeqFileDetector.h"
#include "moldata/model/KyEnz.h"
#include "moldata/model/KyMol.h"
#include "moldata/model/SeqReadResult.h"
#include "tests/moldata/flatfile/SeqTextTestSupport.h"
#include "tests/support/FileContents.h"

namespace {

using seqtext_test::kTestData;
using seqtext_test::TextStream;

// Bytes that steer the readers: line ends, header marks, separators, numbers, NUL.
const std::string kSteering[] = {">",           "\n",
                                 "\r",          "|",
                                 "\0",          "//",
                                 "ID   ",       "RS   ",
                                 "CC   ",       "212|",
                                 "24|",         "209|",
                                 "210|",        "45|",
                                 "50|",         "207|",
                                 "?",           ";",
                                 "-",           "0",
                                 "99999999999", " ",
                                 "\t",          "\f",
                                 "ORVUDF|x|",   "@551656AS34@",
                                 "LOCUS",       "ORIGIN",
                                 "SQ   "};

// Works on its own copy of the text, so the caller's seed stays as it was and edits from different
// rounds do not pile up. Makes one to eight edits, each at a new position in the text as the
// earlier edits left it.
std::string Mutated(std::string text, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 8);
    // An erase or a cut can leave nothing, and the modulo by text.size() below would then divide
    // by zero, so the loop also stops on an empty text.
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const std::size_t at = random() % text.size();
        switch (random() % 5) {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1: {
                const std::string& s = kSteering[random() % std::size(kSteering)];
                // The "\0" entry of kSteering is built from a C string and is therefore empty; it
                // stands for one NUL byte, which is put in here.
                text.insert(at, s.empty() ? std::string(1, '\0') : s);
                break;
            }
            case 2:
                text.erase(at, random() % 40);
                // erase stops at the end of the text, so a count that reaches past it is harmless;
                // a count of 0 leaves the text unchanged.
                break;
            case 3:
                // Cuts the text off in front of the chosen position, as in a truncated file;
                // position 0 empties it.
                text.resize(at);
                break;
            default:
                // Repeats up to 199 bytes of the text at another place, which can double headers
                // or end marks. substr returns a copy, so inserting into the same string does not
                // disturb the source.
                text.insert(at, text.substr(random() % text.size(), random() % 200));
                break;
        }
    }
    return text;
}

// Joins 0 to 199 pieces, about a third of them steering strings and the rest single random bytes.
// Zero pieces give an empty text, which the readers must handle too.
std::string RandomText(std::mt19937& random) {
    std::string text;
    const std::size_t pieces = random() % 200;
    for (std::size_t i = 0; i < pieces; ++i) {
        if (random() % 3 == 0) {
            const std::string& s = kSteering[random() % std::size(kSteering)];
            text += s.empty() ? std::string(1, '\0') : s;
        } else {
            text += static_cast<char>(random() % 256);
        }
    }
    return text;
}

// Reads every molecule of the text with `read` the way the import does, and checks each.
template <class Read>
void ReadEvery(const std::string& text, int type, const std::set<int>& results, Read read) {
    // One stream and one line count serve all calls of this pass, so each call goes on where the
    // one before it stopped.
    auto stream = TextStream(text);
    std::int32_t lines = 0;
    // Every call that answers a molecule takes at least one line, so the lines bound the calls.
    const std::size_t bound = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                       std::count(text.begin(), text.end(), '\r')) +
                              2;
    for (std::size_t calls = 0;; ++calls) {
        // For "a\nb" the bound is 3: one line end plus 2, which leaves room for a last line
        // without an end and for the closing call. A failed ASSERT returns from this function, so
        // a reader that stands still cannot loop forever.
        ASSERT_LE(calls, bound) << "the reader does not advance";
        // A new molecule for each call, so the checks below see nothing left over from an earlier
        // one.
        CKyMol mol(type);
        const std::int32_t before = lines;
        const int result = read(mol, *stream, lines);
        // The allowed results differ by reader, so the caller passes them in; anything else is a
        // failure.
        ASSERT_TRUE(results.count(result)) << result;
        ASSERT_GE(lines, before);
        if (result != seqReadMolecule) {
            break;
        }
        // Stricter than the check above: a closing call may leave the count unchanged, but a call
        // that answers a molecule must have taken a line.
        ASSERT_GT(lines, before);
        ASSERT_EQ(mol.m_length, static_cast<std::int32_t>(mol.m_sequence.size()));
        ASSERT_FALSE(mol.m_name.empty());
        ASSERT_FALSE(mol.m_sequence.empty());
    }
}

// Runs one text through the three molecule readers for each of three molecule types, then through
// the detector and the enzyme reader. Each pass opens its own stream, since the one before may
// have used its stream up.
void ReadEveryWay(const std::string& text) {
    for (const int type : {0, 1, 2}) {
        ReadEvery(text, type, {seqReadMolecule, seqReadNoMore, seqReadNoSequence},
                  [](CKyMol& mol, CKyStream& s, std::int32_t& n) { return mol.ReadFASTA(s, n); });
        ReadEvery(
            text, type, {seqReadMolecule, seqReadNoMore, seqReadNoSequence, seqReadNoName},
            [](CKyMol& mol, CKyStream& s, std::int32_t& n) { return mol.ReadCodedText(s, n); });
        // The plain reader reads one text and answers at most once with a molecule.
        CKyMol mol(type);
        // The plain reader needs a line count as an argument, but only its result is checked here.
        std::int32_t lines = 0;
        auto stream = TextStream(text);
        const int result = mol.ReadPlainSequence(*stream, lines);
        ASSERT_TRUE(result == seqReadMolecule || result == seqReadNoSequence ||
                    result == seqReadIllegalCharacter);
    }
    auto stream = TextStream(text);
    const SeqFileDetection found = DetectSeqFileFormat(*stream);
    ASSERT_TRUE(found.format == seqFormatNone || found.format == seqFormatGenBank ||
                found.format == seqFormatEmbl || found.format == seqFormatFasta ||
                found.format == seqFormatCoded);
    // Enzyme entries: the reader ends, and an entry it answers for was ended by "//".
    auto enzymes = TextStream(text);
    // Allows one call more than the text has bytes, so an empty text still reaches the reader
    // once.
    for (int entries = 0; entries <= static_cast<int>(text.size()); ++entries) {
        CKyEnz enzyme;
        if (!enzyme.ReadEnzymeEntry(*enzymes)) {
            break;
        }
        // An entry can be answered for and still not be valid; the site is required only of valid
        // ones.
        if (enzyme.IsValid()) {
            ASSERT_FALSE(enzyme.m_site.empty());
        }
    }
}

// Two records, named "seed" and "two", so that edits can also hit the passage from one to the
// next. The numeric line starts listed in kSteering all occur here, so an inserted one can double
// or misplace a line the text already has.
std::string CodedSeed() {
    return "212|\n25|seed|\n27|1|\n29|1|\n44|a|b|\n255|\n224|Ann|\n50|\n45|\n51|3|\n55|1|\n56|9|\n"
           "285|1..9|\n286|/gene=\"x\"|\n50|\n250|\n248|a | b|\n50|\n254|\n251|F|\n252|2|\n253|v|\n"
           "50|\n24|\n209|acgtacgt|\n209|acgt|\n210|\n212|\n25|two|\n24|\n209|aa|\n210|\n207|\n";
}

TEST(SeqTextFuzz, MutatedRealFilesAndCodedText) {
    // substr throws when its start lies beyond the end, so renzyme_bairoch must keep at least 1900
    // bytes; the cuts that start at 0 work for any length.
    std::vector<std::string> seeds = {
        test_support::FileContents(kTestData + "seqfiles/fasta/f002"),
        test_support::FileContents(kTestData + "seqfiles/fasta/dups.fasta"),
        test_support::FileContents(kTestData + "seqfiles/fasta/fa01"),
        test_support::FileContents(kTestData + "vectors/puc18.seq").substr(0, 1500),
        test_support::FileContents(kTestData + "enzymes/renzyme_bairoch").substr(1900, 4000),
        test_support::FileContents(kTestData + "seqfiles/genbank/iro.gb").substr(0, 3000),
        CodedSeed(),
    };
    for (const std::string& seed : seeds) {
        // Mutated returns an empty seed unchanged, so without this check all its rounds would test
        // nothing but the empty text.
        ASSERT_FALSE(seed.empty());
    }
    // The fixed seed makes a failing round come back on the next run. Adding or reordering seeds
    // shifts the random numbers and so changes the texts that follow.
    std::mt19937 random(20261214);
    for (int round = 0; round < 150; ++round) {
        for (const std::string& seed : seeds) {
            // 150 rounds over seven seeds make 1050 texts, each mutated afresh from its seed.
            ReadEveryWay(Mutated(seed, random));
        }
    }
}

TEST(SeqTextFuzz, RandomText) {
    std::mt19937 random(1914);
    for (int round = 0; round < 400; ++round) {
        ReadEveryWay(RandomText(random));
    }
}

}  // namespace
