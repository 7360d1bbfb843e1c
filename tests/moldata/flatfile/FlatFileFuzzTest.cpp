/*
 * Feeds damaged and random flat-file text to the GenBank and EMBL readers and checks that they end
 * with a known answer and that whatever they accept can be written and read again. The texts come
 * from the small test data files, first cut short, then edited at random, and finally from keyword
 * fragments mixed with random bytes. Each text goes through Exercise, whose fatal assertions leave
 * just that function, so the test asks HasFatalFailure after each call and stops there.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/moldata/features/FeatureTestSupport.h"
#include "tests/moldata/flatfile/FlatFileTestSupport.h"

namespace {

using flatfile_test::Format;

// Reads every entry of the text with both readers and both molecule kinds; every result is one
// the readers may give, and every molecule read writes an entry that reads back.
void Exercise(const std::string& text) {
    for (const Format format : {Format::genBank, Format::embl}) {
        for (const std::int32_t type : {1, 2}) {
            // At most 50 entries are read. When that limit is reached the last answer is still
            // seqReadMolecule, which is why the next check accepts it beside the answers 1 to 5.
            auto outcome = flatfile_test::ReadText(text, type, format, 50);
            ASSERT_TRUE(outcome.last == seqReadMolecule || (outcome.last >= 1 && outcome.last <= 5))
                << outcome.last;
            for (auto& molecule : outcome.molecules) {
                ASSERT_EQ(molecule->m_length,
                          static_cast<std::int32_t>(molecule->m_sequence.size()));
                const std::string written = flatfile_test::WriteText(*molecule, format);
                // The limit of 2 leaves room for a surplus entry, so a written text that falls
                // apart into two entries is noticed as well as one that cannot be read.
                const auto back = flatfile_test::ReadText(written, type, format, 2);
                ASSERT_EQ(back.molecules.size(), 1u) << written;
            }
        }
    }
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const char* folder : {"seqfiles/genbank", "seqfiles/embl", "seqfiles/swissprot"}) {
        for (const std::string& path : feature_test::TestDataFiles(folder)) {
            std::string text = feature_test::ReadWholeFile(path);
            // Small entries keep the rounds quick under the sanitizers.
            if (text.size() < 40000) {
                seeds.push_back(std::move(text));
            }
        }
    }
    return seeds;
}

// Keywords, separators and line starts of both formats, so that random text gets past the first
// checks of the readers. 2147483648 is one more than a signed 32-bit integer can hold.
const char* const fragments[] = {
    "\n",
    "\r\n",
    "LOCUS       ",
    "ID   ",
    "FEATURES             ",
    "FT   ",
    "     CDS             ",
    "                     /",
    "note=\"",
    "ORIGIN\n",
    "SQ   ",
    "//\n",
    "COMMENT     ",
    "CC   ",
    "ORVUDF|",
    "SSBMSPEC|",
    "|",
    "join(",
    "complement(",
    "..",
    "<",
    "  ORGANISM  ",
    "REFERENCE   ",
    "2147483648",
    "-1",
    "     DOMAIN   ",
};

TEST(FlatFileFuzzTest, TruncatedMutatedAndRandomEntries) {
    // The constant seed repeats the same sequence of random numbers, so a failing round can be run
    // again.
    std::mt19937 random(18);
    // Gives an index from 0 to n - 1. n must not be 0, because n - 1 would wrap around to the
    // largest size_t.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::vector<std::string> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    // Every seed cut at a few places.
    for (const std::string& seed : seeds) {
        for (int cut = 0; cut < 4; ++cut) {
            // The added 1 lets the cut fall anywhere from the empty text to the complete one.
            Exercise(seed.substr(0, pick(seed.size() + 1)));
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    for (int round = 0; round < 150; ++round) {
        std::string text = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(20));
        // An erase can empty the text, and pick must not be called with a size of 0, so the edits
        // end there.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = pick(text.size());
            switch (pick(4)) {
                case 0:
                    text.erase(at, 1 + pick(80));
                    break;
                case 1:
                    text.insert(at, fragments[pick(std::size(fragments))]);
                    break;
                case 2:
                    text[at] = static_cast<char>(pick(256));
                    break;
                default: {
                    // A line moved elsewhere.
                    const std::size_t other = pick(text.size());
                    const std::size_t end = text.find('\n', other);
                    // Inserts a copy of the rest of the line from `other` on, without its line
                    // end; the source stays in place. On the last line, which may have no line
                    // end, at most 40 characters are taken. If `other` is itself a line end,
                    // nothing is inserted.
                    text.insert(at,
                                text.substr(other, end == std::string::npos ? 40 : end - other));
                    break;
                }
            }
        }
        Exercise(text);
        if (HasFatalFailure()) {
            return;
        }
    }
    for (int round = 0; round < 150; ++round) {
        std::string text;
        const std::size_t count = pick(60);
        for (std::size_t i = 0; i < count; ++i) {
            text += fragments[pick(std::size(fragments))];
            // About one fragment in three is followed by up to 19 arbitrary bytes, zero bytes and
            // line ends among them.
            if (pick(3) == 0) {
                std::string bytes(pick(20), ' ');
                for (char& c : bytes) {
                    c = static_cast<char>(pick(256));
                }
                text += bytes;
            }
        }
        Exercise(text);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
