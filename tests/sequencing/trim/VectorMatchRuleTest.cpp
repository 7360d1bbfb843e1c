// The vector trimmer's match rule aligning a vector piece with a stretch that gained or lost
// bases.

#include <gtest/gtest.h>

#include <string>

#include "sequencing/trim/VectorMatchRule.h"

namespace {

const std::string kVector = "GATCCTCTAGAGTCGACCTGCAGGCATGCAAGCTTGGCACTGGCCGTCGT";
// Bases that follow the stretch in the fragment: an insert unlike the vector.
const std::string kInsert = "TTTTTTTTTTTTTTTTTTTT";

std::string Gain(std::string text, std::size_t at, const std::string& bases) {
    return text.insert(at, bases);
}

std::string Lose(std::string text, std::size_t at, std::size_t count) {
    return text.erase(at, count);
}

// Every second base, from the first, changed for its complement.
std::string SpoilEverySecond(std::string text) {
    for (std::size_t i = 0; i < text.size(); i += 2)
        text[i] = text[i] == 'A' ? 'T' : text[i] == 'T' ? 'A' : text[i] == 'C' ? 'G' : 'C';
    return text;
}

// Puts N at each of the positions.
std::string Blur(std::string text, std::initializer_list<std::size_t> positions) {
    for (const std::size_t at : positions)
        text[at] = 'N';
    return text;
}

}  // namespace

TEST(VectorMatchRule, AlignsThroughAFewGainedOrLostBasesEachCountedAsAMismatch) {
    const VectorMatchRule rule(80, 10);  // the default settings
    const std::string last20 = kVector.substr(kVector.size() - 20);
    std::string threeWrong = last20;  // 17 of 20 exact: 85 %
    threeWrong[2] = threeWrong[9] = threeWrong[16] = 'A';
    const std::string last15 = kVector.substr(kVector.size() - 15);
    const std::string last12 = kVector.substr(kVector.size() - 12);
    struct Case {
        const char* what;
        std::string vector;
        std::string stretch;
        std::size_t expected;
    };
    const Case cases[] = {
        {"no base gained or lost", kVector, kVector, 50},
        {"one lost", kVector, Lose(kVector, 25, 1), 49},
        {"one gained", kVector, Gain(kVector, 25, "A"), 51},
        {"two gained together", kVector, Gain(kVector, 20, "TA"), 52},
        {"one gained, one lost", kVector, Lose(Gain(kVector, 15, "G"), 35, 1), 50},
        {"two lost apart", kVector, Lose(Lose(kVector, 30, 1), 15, 1), 48},
        // Three bases put the rest beyond the band.
        {"three gained", kVector, Gain(kVector, 25, "ACA"), 0},
        // 17 exact of 20 match in place; the gained base makes it 17 of 21, not over 80 %.
        {"in place", last20, threeWrong, 20},
        {"a gained base is a mismatch", last20, Gain(threeWrong, 12, "A"), 0},
        // 12 exact and 3 N of 15 and a gained base: the N count as good, as 15 - 2 is over 10.
        {"ambiguities in a long piece", last15, Gain(Blur(last15, {2, 7, 11}), 5, "C"), 16},
        // A piece of 12 is not aligned: had the stretch lost two bases, 10 is not over 10.
        {"ambiguities in a short piece", last12, Gain(Blur(last12, {3, 8}), 5, "C"), 0},
        // A base gained between a run of 35 and a run of 15 bases where only every second one
        // is right, or the other way round: 42 good of 51 would be over 80 %, but the poor run
        // does not match on its own.
        {"a poor run after a gained base", kVector,
         kVector.substr(0, 35) + "A" + SpoilEverySecond(kVector.substr(35)), 0},
        {"a poor run before a gained base", kVector,
         SpoilEverySecond(kVector.substr(0, 15)) + "A" + kVector.substr(15), 0},
        // Only the first 30 bases are there: the alignment may not stretch over the rest.
        {"only part of the piece", kVector, kVector.substr(0, 30) + "ACCATTAGGTACTTAACGGT", 0},
    };
    for (const Case& c : cases) {
        const std::string text = c.stretch + kInsert;
        EXPECT_EQ(
            rule.AlignedLength(VectorMatchRule::Text(c.vector), 0, VectorMatchRule::Text(text), 0),
            c.expected)
            << c.what;
    }
    EXPECT_TRUE(rule.MatchesInPlace(last20, threeWrong));
}
