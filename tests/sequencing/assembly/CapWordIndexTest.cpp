#include "sequencing/assembly/CapWordIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "sequencing/assembly/CapScoring.h"
#include "sequencing/assembly/CapTypes.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

CapFragment Fragment(const std::string& seq, const std::string& complement) {
    return cap_test::IndexedFragment({"", seq, complement});
}

CapFragment Fragment(const std::string& seq) {
    return Fragment(seq, cap_test::ReverseComplement(seq));
}

using ScanFn = std::int32_t (*)(const CapFragment&, const CapFragment&, int, std::int32_t*);
using ScanRcFn = std::int32_t (*)(const CapFragment&, const CapFragment&, std::int32_t*);

std::vector<std::int32_t> Jumps(std::int32_t count, const std::vector<std::int32_t>& jumps) {
    EXPECT_EQ(jumps[0], 0);
    return std::vector<std::int32_t>(jumps.begin() + 1, jumps.begin() + 1 + count);
}

// b against a forward; b is the read's forward sequence (orientation 1) or its reverse one (0).
std::vector<std::int32_t> Scan(ScanFn scan, const CapFragment& a, const std::string& b,
                               int orientation = 1) {
    const CapFragment fb =
        orientation != 0 ? Fragment(b) : Fragment(cap_test::ReverseComplement(b), b);
    std::vector<std::int32_t> jumps(b.size() + 2, -7);
    return Jumps(scan(a, fb, orientation, jumps.data()), jumps);
}

// b forward against a's reverse complement.
std::vector<std::int32_t> ScanRc(ScanRcFn scan, const CapFragment& a, const std::string& b) {
    const CapFragment fb = Fragment(b);
    std::vector<std::int32_t> jumps(b.size() + 2, -7);
    return Jumps(scan(a, fb, jumps.data()), jumps);
}

TEST(CapWordIndex, TableAndChainOfAWorkedRead) {
    const CapFragment f = Fragment("ACGTACGTNAC");
    std::vector<std::int32_t> expected(kCapWordTableSize, 0);
    for (int k = 0; k < 4; ++k) {
        expected[k] = 1;  // A C G T
    }
    for (int i : {4 + 1, 4 + 6, 4 + 11, 4 + 12}) {  // AC CG GT TA
        expected[i] = 1;
    }
    for (int i : {20 + 6, 20 + 27, 20 + 44, 20 + 49}) {  // ACG CGT GTA TAC
        expected[i] = 1;
    }
    expected[84 + 27] = 5;   // ACGT, latest at 5
    expected[84 + 108] = 2;  // CGTA
    expected[84 + 177] = 3;  // GTAC
    expected[84 + 198] = 4;  // TACG
    EXPECT_EQ(CapWordTable(f), expected);
    std::vector<std::int32_t> chain(12, 0);
    chain[5] = 1;  // ACGT before 5 was at 1
    EXPECT_EQ(CapWordChain(f), chain);
}

TEST(CapWordIndex, WorkedJumps) {
    const CapFragment a = Fragment("ACGTACGTNAC");
    // From the start: ACGT at 5 extends through the N to 5 bases, at 1 to 4; the next start
    // is 1 + 5 + 1.
    EXPECT_EQ(Scan(CapForwardJumps, a, "ACGTTT"), (std::vector<std::int32_t>{7}));
    // From the end: TT is not in a, so the first jump passes one base; then ACGT reaches the
    // start of b.
    EXPECT_EQ(Scan(CapBackwardJumps, a, "ACGTTT"), (std::vector<std::int32_t>{3, 8}));
    // N in b breaks words: each N is a jump of one.
    EXPECT_EQ(Scan(CapForwardJumps, a, "NNA"), (std::vector<std::int32_t>{2, 3, 5}));
    EXPECT_TRUE(Scan(CapForwardJumps, a, "").empty());
}

// --- Brute force: the jump rule over plain strings, without the index ---------------------------

int Code(char c) {
    return kCapBaseCode[static_cast<unsigned char>(c)];
}

bool SameWord(const std::string& a, std::size_t s, const std::string& b, std::size_t p,
              std::size_t k) {
    for (std::size_t t = 0; t < k; ++t) {
        if (Code(a[s + t]) == 4 || Code(a[s + t]) != Code(b[p + t])) {
            return false;
        }
    }
    return true;
}

bool Agree(char x, char y) {
    return x == y || Code(x) == 4 || Code(y) == 4;
}

// The longest run from b[p] (0-based) found in a, as one forward jump sees it.
int NaiveBest(const std::string& a, const std::string& b, std::size_t p) {
    int taken = 0;
    for (std::size_t k = 1; k <= 4; ++k) {
        if (p + k > b.size() || Code(b[p + k - 1]) == 4) {
            break;
        }
        bool found = false;
        for (std::size_t s = 0; s + k <= a.size() && !found; ++s) {
            found = SameWord(a, s, b, p, k);
        }
        if (!found) {
            break;
        }
        taken = static_cast<int>(k);
    }
    if (taken < 4) {
        return taken;
    }
    int best = 0;
    for (std::size_t s = 0; s + 4 <= a.size(); ++s) {
        if (!SameWord(a, s, b, p, 4)) {
            continue;
        }
        std::size_t n = 4;
        while (s + n < a.size() && p + n < b.size() && Agree(a[s + n], b[p + n])) {
            ++n;
        }
        best = std::max(best, static_cast<int>(n));
    }
    return best;
}

std::vector<std::int32_t> NaiveForward(const std::string& a, const std::string& b) {
    std::vector<std::int32_t> jumps;
    for (std::size_t pos = 1; pos <= b.size();) {
        pos += NaiveBest(a, b, pos - 1) + 1;
        jumps.push_back(static_cast<std::int32_t>(pos));
    }
    return jumps;
}

// Backward jumps are forward jumps over both sequences reversed.
std::vector<std::int32_t> NaiveBackward(const std::string& a, const std::string& b) {
    return NaiveForward(std::string(a.rbegin(), a.rend()), std::string(b.rbegin(), b.rend()));
}

bool NaiveTogether(const CapParams& p, const std::vector<std::int32_t>& j1,
                   const std::vector<std::int32_t>& j2) {
    for (std::size_t k = 1; k <= std::min(j1.size(), j2.size()); ++k) {
        const double t = static_cast<double>(k - 1) * p.jumpIncrement;
        const std::int32_t a = j1[k - 1] - 1;
        const std::int32_t b = j2[k - 1] - 1;
        if (a >= p.minOverlapLength && b >= p.minOverlapLength && a >= t && b >= t) {
            return true;
        }
    }
    return false;
}

bool NaiveEndToEnd(const CapParams& p, const std::vector<std::int32_t>& j) {
    const double last = j.empty() ? 0 : j.back();
    return (static_cast<double>(j.size()) - 1) * p.jumpIncrement <= last;
}

bool NaiveQuickTest(const CapParams& p, const std::string& f, int o, const std::string& j) {
    const std::string fo = o != 0 ? f : cap_test::ReverseComplement(f);
    auto j1 = NaiveForward(fo, j);
    auto j2 = NaiveBackward(j, fo);
    if (NaiveTogether(p, j1, j2) || NaiveEndToEnd(p, j2) || NaiveEndToEnd(p, j1)) {
        return true;
    }
    return NaiveTogether(p, NaiveForward(j, fo), NaiveBackward(fo, j));
}

// Random reads over a small alphabet with N and lower case, often sharing a stretch with
// substitutions so that both outcomes of the test occur.
std::pair<std::string, std::string> RandomPair(std::mt19937& rng) {
    const std::string alphabet = "ACGTACGTACGTNacgR";
    const auto letter = [&] { return alphabet[rng() % alphabet.size()]; };
    const auto random = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            s.push_back(letter());
        }
        return s;
    };
    const std::size_t shared = rng() % 60;
    std::string common = random(shared);
    std::string other = common;
    for (char& c : other) {
        if (rng() % 12 == 0) {
            c = letter();
        }
    }
    if (rng() % 3 == 0) {
        other = cap_test::ReverseComplement(other);
    }
    std::string f = random(rng() % 25) + common + random(rng() % 25);
    std::string j = random(rng() % 25) + other + random(rng() % 25);
    if (rng() % 2 == 0) {
        std::swap(f, j);
    }
    return {f, j};
}

TEST(CapWordIndex, ScansAgreeWithTheRuleOnRandomReads) {
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        const auto [x, y] = RandomPair(rng);
        const CapFragment a = Fragment(x);
        const CapFragment rc = Fragment(cap_test::ReverseComplement(x));
        SCOPED_TRACE(x + " / " + y);
        EXPECT_EQ(Scan(CapForwardJumps, a, y), NaiveForward(x, y));
        EXPECT_EQ(Scan(CapBackwardJumps, a, y), NaiveBackward(x, y));
        // The same text as a read's reverse sequence.
        EXPECT_EQ(Scan(CapForwardJumps, a, y, 0), NaiveForward(x, y));
        EXPECT_EQ(Scan(CapBackwardJumps, a, y, 0), NaiveBackward(x, y));
        // Against the reverse complement of a, through a's own index.
        EXPECT_EQ(ScanRc(CapForwardJumpsRC, a, y), Scan(CapForwardJumps, rc, y));
        EXPECT_EQ(ScanRc(CapBackwardJumpsRC, a, y), Scan(CapBackwardJumps, rc, y));
    }
}

// Low-complexity reads (two letters, an N or a lower-case letter now and then): every word
// occurs many times, and the bases right after it, the ends of both reads and the Ns decide how
// far a jump reaches.
TEST(CapWordIndex, ScansAgreeWithTheRuleOnLowComplexityReads) {
    std::mt19937 rng(19);
    const std::string alphabets[] = {"AC", "AAAAAAAC", "ACACACACN", "GTGTGTGTa"};
    for (int round = 0; round < 300; ++round) {
        const std::string& alphabet = alphabets[rng() % 4];
        const auto random = [&](std::size_t n) {
            std::string s;
            for (std::size_t i = 0; i < n; ++i) {
                s.push_back(alphabet[rng() % alphabet.size()]);
            }
            return s;
        };
        const std::string x = random(rng() % 30);
        const std::string y = random(rng() % 30);
        const CapFragment a = Fragment(x);
        const CapFragment rc = Fragment(cap_test::ReverseComplement(x));
        SCOPED_TRACE(x + " / " + y);
        EXPECT_EQ(Scan(CapForwardJumps, a, y), NaiveForward(x, y));
        EXPECT_EQ(Scan(CapBackwardJumps, a, y), NaiveBackward(x, y));
        EXPECT_EQ(ScanRc(CapForwardJumpsRC, a, y), Scan(CapForwardJumps, rc, y));
        EXPECT_EQ(ScanRc(CapBackwardJumpsRC, a, y), Scan(CapBackwardJumps, rc, y));
    }
}

// The quick test of x and y in both orientations answers as the rule; counts the answers.
void ExpectQuickTestAsItsRule(const CapParams& p, const std::string& x, const std::string& y,
                              int& passed, int& failed) {
    const CapFragment f = Fragment(x);
    const CapFragment j = Fragment(y);
    std::vector<std::int32_t> w1(std::max(x.size(), y.size()) + 1);
    std::vector<std::int32_t> w2(w1.size());
    for (int o : {1, 0}) {
        const bool expected = NaiveQuickTest(p, x, o, y);
        EXPECT_EQ(CapQuickOverlapTest(p, o, f, j, w1.data(), w2.data()), expected)
            << x << " / " << y << " o=" << o << " d=" << p.jumpIncrement
            << " min=" << p.minOverlapLength;
        (expected ? passed : failed)++;
    }
}

TEST(CapWordIndex, QuickTestAgreesWithItsRuleOnRandomPairs) {
    std::mt19937 rng(11);
    int passed = 0;
    int failed = 0;
    for (int round = 0; round < 1500; ++round) {
        const auto [x, y] = RandomPair(rng);
        CapParams p;
        const float increments[] = {0.0f, 1.0f, 2.5f, 8.5f};
        p.jumpIncrement = increments[rng() % 4];
        p.minOverlapLength = static_cast<std::int32_t>(rng() % 25);
        ExpectQuickTestAsItsRule(p, x, y, passed, failed);
    }
    // Both answers were exercised.
    EXPECT_GT(passed, 300);
    EXPECT_GT(failed, 300);
}

// Pairs at the edges of the test: a shared stretch just at the minimum overlap length, one base
// shorter or longer, with a few substitutions, in reads rich in N or of low complexity, at the
// default jump increment and others. The test stops its scans as soon as their outcome is
// settled; it must answer as the rule does.
TEST(CapWordIndex, QuickTestAgreesWithItsRuleAtItsEdges) {
    std::mt19937 rng(29);
    const std::string alphabets[] = {"ACGT", "ACGTNNNN", "AC", "AAAAAAACGT", "ACGTACGTNR"};
    int passed = 0;
    int failed = 0;
    for (int round = 0; round < 1200; ++round) {
        const std::string& alphabet = alphabets[rng() % 5];
        const auto random = [&](std::size_t n) {
            std::string t;
            for (std::size_t i = 0; i < n; ++i) {
                t.push_back(alphabet[rng() % alphabet.size()]);
            }
            return t;
        };
        CapParams p;
        const float increments[] = {8.5f, 8.5f, 4.0f, 12.0f};
        p.jumpIncrement = increments[rng() % 4];
        p.minOverlapLength = rng() % 2 == 0 ? 20 : 10 + static_cast<std::int32_t>(rng() % 30);
        const auto overlap = static_cast<std::size_t>(
            std::max(1, p.minOverlapLength - 1 + static_cast<int>(rng() % 3)));
        const std::string shared = random(overlap);
        std::string copy = shared;
        for (char& c : copy) {
            if (rng() % 15 == 0) {
                c = alphabet[rng() % alphabet.size()];
            }
        }
        std::string x = random(rng() % 200) + shared;
        std::string y = copy + random(rng() % 200);
        if (rng() % 2 == 0) {
            std::swap(x, y);
        }
        if (rng() % 3 == 0) {
            x = cap_test::ReverseComplement(x);
        }
        ExpectQuickTestAsItsRule(p, x, y, passed, failed);
    }
    EXPECT_GT(passed, 300);
    EXPECT_GT(failed, 300);
}

TEST(CapWordIndex, QuickTestFindsOverlapsAndPassesOverUnrelatedReads) {
    std::mt19937 rng(3);
    const auto random = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            s.push_back("ACGT"[rng() % 4]);
        }
        return s;
    };
    const std::string shared = random(100);
    const std::string f = random(300) + shared;
    const std::string j = shared + random(300);
    const std::string unrelated = random(400);
    CapParams p;  // the defaults: jump increment 8.5, minimum overlap 20
    std::vector<std::int32_t> w1(500), w2(500);
    const CapFragment ff = Fragment(f);
    const CapFragment jf = Fragment(j);
    const CapFragment jr = Fragment(cap_test::ReverseComplement(j));
    const CapFragment uf = Fragment(unrelated);
    EXPECT_TRUE(CapQuickOverlapTest(p, 1, ff, jf, w1.data(), w2.data()));
    // j reversed overlaps f's reverse complement.
    EXPECT_TRUE(CapQuickOverlapTest(p, 0, jr, ff, w1.data(), w2.data()));
    EXPECT_FALSE(CapQuickOverlapTest(p, 1, ff, uf, w1.data(), w2.data()));
    EXPECT_FALSE(CapQuickOverlapTest(p, 0, ff, uf, w1.data(), w2.data()));
}

// The longest run of equal bases that a and b share anywhere (reads of A, C, G and T only).
int LongestSharedRun(const std::string& a, const std::string& b) {
    std::vector<int> previous(b.size() + 1, 0);
    std::vector<int> current(b.size() + 1, 0);
    int best = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t k = 1; k <= b.size(); ++k) {
            current[k] = a[i - 1] == b[k - 1] ? previous[k - 1] + 1 : 0;
            best = std::max(best, current[k]);
        }
        std::swap(previous, current);
    }
    return best;
}

// With the default jump increment a pass needs no long shared word: a prefix and a suffix
// covered by three or four jumps of six or seven bases pass. Unrelated reads of ordinary length
// pass now and then on runs that short, which every pair of such reads shares, so a search for
// pairs through long shared words would leave out pairs that pass.
TEST(CapWordIndex, QuickTestPassesOnShortSharedRuns) {
    std::mt19937 rng(41);
    const CapParams p;  // the defaults
    std::vector<std::int32_t> w1(801), w2(801);
    int found = 0;
    for (int round = 0; round < 3000 && found == 0; ++round) {
        const std::string x = cap_test::Random(rng, 700);
        const std::string y = cap_test::Random(rng, 700);
        const CapFragment f = Fragment(x);
        const CapFragment j = Fragment(y);
        if (CapQuickOverlapTest(p, 1, f, j, w1.data(), w2.data()) && LongestSharedRun(x, y) < 10) {
            ++found;
        }
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
