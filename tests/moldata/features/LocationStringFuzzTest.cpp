/*
 * Runs the location parser and the circular position arithmetic on generated input and checks
 * rules that hold whatever the input is. Texts come from real file locations changed by a few
 * edits, from strung-together grammar pieces and from random bytes. Each goes through Exercise,
 * which parses it and, if it is consistent, carries it through a feature back into text for a
 * second parse. The arithmetic test draws lengths and positions directly and checks only the
 * bounds of the results.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "moldata/features/CircularPositions.h"
#include "moldata/features/LocationString.h"
#include "moldata/model/KyFeature.h"
#include "tests/moldata/features/FeatureTestSupport.h"

namespace {

// Whatever the text, a parse ends with ranges or none; everything the parser then answers stays
// within what it parsed, and a feature made from it formats and parses again.
void Exercise(const std::string& text, std::int32_t length, bool circular) {
    COrigLocStr parser(length, circular);
    const bool parsed = parser.Parse(text);
    ASSERT_EQ(parsed, !parser.Ranges().empty());
    for (const COrigLocPair& range : parser.Ranges()) {
        ASSERT_GE(range.start, 0);
        ASSERT_GE(range.end, 0);
    }
    if (!parser.IsConsistent()) {
        return;
    }
    CKyFeature feature;
    // Passing null drops the exactness of the ends, and the feature keeps its default flags, so
    // the last check compares the number of ranges and not the ranges themselves.
    feature.m_start = parser.GetFirstStart(nullptr);
    feature.m_end = parser.GetLastEnd(nullptr);
    feature.m_complement = parser.IsComplement() ? 1 : 0;
    parser.ToSegments(feature.m_segments, feature.m_start);
    const std::string formatted = parser.FormatLocation(feature);
    COrigLocStr again(length, circular);
    ASSERT_TRUE(again.Parse(formatted)) << text << " -> " << formatted;
    ASSERT_EQ(again.Ranges().size(), parser.Ranges().size()) << text << " -> " << formatted;
}

// 2147483647 is the largest 32-bit position; 4294967296 is 2^32, which would become 0 if it were
// cut down to 32 bits.
const char* const pieces[] = {"join(", "complement(", "order(",     "bond(", "group(", "replace(",
                              ":",     "(",           ")",          ",",     "..",     ".",
                              "<",     ">",           "?",          "^",     "1",      "99",
                              "0",     "2147483647",  "4294967296", " ",     "\n",     "-",
                              "abc",   "J00194.1:",   "one-of("};

TEST(LocationStringFuzzTest, MutatedRealLocationsAndRandomText) {
    std::mt19937 random(20261214);
    const auto locations = feature_test::RealFileLocations();
    ASSERT_FALSE(locations.empty());
    // Needs n above 0, since n - 1 would wrap for 0. The ASSERT above and the edit loop's test for
    // an empty text ensure this.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const std::int32_t lengths[] = {0, 1, 100, 6000, 2147483647};
    for (int round = 0; round < 20000; ++round) {
        std::string text = locations[pick(locations.size())].text;
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = pick(text.size());
            switch (pick(4)) {
                case 0:
                    // The count may reach past the end of the text; erase then stops at the end.
                    text.erase(at, 1 + pick(4));
                    break;
                case 1:
                    text.insert(at, pieces[pick(std::size(pieces))]);
                    break;
                case 2:
                    text[at] = static_cast<char>(pick(256));
                    break;
                default:
                    text.resize(at);  // a truncated text
                    break;
            }
        }
        Exercise(text, lengths[pick(std::size(lengths))], pick(2) == 0);
        // A failed ASSERT inside Exercise leaves only that function, so the loop has to stop
        // itself.
        if (HasFatalFailure()) {
            return;
        }
    }
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        const std::size_t count = pick(30);
        for (std::size_t i = 0; i < count; ++i) {
            text += pieces[pick(std::size(pieces))];
        }
        Exercise(text, lengths[pick(std::size(lengths))], pick(2) == 0);
        std::string bytes(pick(64), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(pick(256));
        }
        Exercise(bytes, 1000, false);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(LocationStringFuzzTest, CircularArithmeticStaysInRange) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> any(-5, 2147483647);
    for (int round = 0; round < 100000; ++round) {
        // Odd rounds use lengths 1 to 17, where positions wrap often; even rounds draw any length,
        // down to -5.
        const std::int32_t length = round % 2 == 0 ? any(random) : 1 + round % 17;
        // Computed in 64 bits because the largest length plus 2 overflows 32. With length 10 the
        // span is 12, so positions go up to 11, one past the end, and a negative draw keeps its
        // sign under %.
        const std::int64_t span = std::int64_t{std::max(length, 0)} + 2;
        const auto a = static_cast<std::int32_t>(any(random) % span);
        const auto b = static_cast<std::int32_t>(any(random) % span);
        for (const std::int32_t result :
             {CircularAdd(length, a, b), CircularSubtract(length, a, b), CircularSpan(length, a, b),
              FartherPosition(length, a, b, a)}) {
            ASSERT_GE(result, 0);
            // A length of zero or less leaves 0 as the one allowed result.
            ASSERT_LE(result, std::max(length, 0));
        }
    }
}

}  // namespace
