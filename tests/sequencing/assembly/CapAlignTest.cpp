#include "sequencing/assembly/CapAlign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "sequencing/assembly/CapAlignKernels.h"
#include "sequencing/assembly/CapScoring.h"
#include "sequencing/assembly/CapTypes.h"

namespace {

// Alignment parameters with the light scores equal to the normal ones unless a test sets them.
struct Aligner {
    CapParams params;
    CapScoreMatrices matrices;
    CapAlignContext ctx;
    CapWorkspace ws;

    explicit Aligner(CapParams p, std::int32_t longest = 200) : params(p) {
        CapBuildScoreMatrices(params, matrices);
        ctx = CapAlignContext::Make(params, matrices, longest);
        EXPECT_TRUE(ws.Allocate(longest, ctx));
    }
};

CapParams Plain(std::int32_t match, std::int32_t mismatch, std::int32_t q, std::int32_t r) {
    CapParams p;
    p.matchScore = match;
    p.mismatchScore = mismatch;
    p.lightMismatchScore = mismatch;
    p.ambiguousMatchScore = 0;
    p.gapOpen = q;
    p.gapExtension = r;
    p.lightGapExtension = r;
    p.pos5 = 0;
    p.pos3 = 10000;
    return p;
}

std::vector<unsigned char> OneBased(const std::string& s) {
    std::vector<unsigned char> v(s.size() + 20, 0);
    v[0] = '>';
    std::copy(s.begin(), s.end(), v.begin() + 1);
    return v;
}

CapScoreResult Score(Aligner& s, const std::string& a, const std::string& b, int oa = 1,
                     int ob = 1) {
    const auto va = OneBased(a);
    const auto vb = OneBased(b);
    EXPECT_TRUE(CapAlignScore(s.ctx, s.ws, va.data(), vb.data(),
                              static_cast<std::int32_t>(a.size()),
                              static_cast<std::int32_t>(b.size()), oa, ob));
    return s.ws.score;
}

struct Path {
    std::int64_t score;
    std::vector<std::int32_t> script;
    std::int32_t matches;
    std::int32_t mismatches;
    std::int32_t length;
};

Path Align(Aligner& s, const std::string& a, const std::string& b) {
    const auto va = OneBased(a);
    const auto vb = OneBased(b);
    s.ws.ResetPath();
    Path p;
    p.score = CapAlignPath(s.ctx, s.ws, va.data(), vb.data(), static_cast<std::int32_t>(a.size()),
                           static_cast<std::int32_t>(b.size()), s.params.gapOpen, s.params.gapOpen);
    p.script.assign(s.ws.script.begin(), s.ws.script.begin() + s.ws.scriptLength);
    p.matches = s.ws.matches;
    p.mismatches = s.ws.mismatches;
    p.length = s.ws.length;
    return p;
}

// --- Worked by hand ---------------------------------------------------------------------------

TEST(CapAlignScore, WorkedCases) {
    Aligner s(Plain(2, -3, 0, 2));
    struct Case {
        const char* a;
        const char* b;
        std::int64_t score;
        CapRegion region;
    };
    const Case cases[] = {
        // The suffix TACA of a against the prefix of b.
        {"GATTACA", "TACAGG", 8, {4, 7, 1, 4}},
        // b inside a: b covered entirely.
        {"TTGATTACATT", "GATTACA", 14, {3, 9, 1, 7}},
        // a inside b.
        {"GATTACA", "TTGATTACATT", 14, {1, 7, 3, 9}},
        // Two cells of score 2: (1, 2) in the last column comes before (2, 1) in the last row.
        {"AT", "TA", 2, {1, 1, 2, 2}},
        // Equal reads: all of both.
        {"ACGTTGCA", "ACGTTGCA", 16, {1, 8, 1, 8}},
    };
    for (const Case& c : cases) {
        const CapScoreResult r = Score(s, c.a, c.b);
        EXPECT_EQ(r.score, c.score) << c.a << " " << c.b;
        const CapRegion g = CapScoreRegion(r);
        EXPECT_EQ(g.aStart, c.region.aStart) << c.a << " " << c.b;
        EXPECT_EQ(g.aEnd, c.region.aEnd) << c.a << " " << c.b;
        EXPECT_EQ(g.bStart, c.region.bStart) << c.a << " " << c.b;
        EXPECT_EQ(g.bEnd, c.region.bEnd) << c.a << " " << c.b;
    }
    // Nothing positive: score 0.
    EXPECT_EQ(Score(s, "AAAA", "CCCC").score, 0);
    // A tie inside one cell: with match 2, mismatch -1 and gaps of 0 + 1, the best cell (2, 2)
    // of AA against CACC scores 1 both through the diagonal (A-C, A-A from the corner) and through
    // a vertical gap after A-A at (1, 2). The diagonal wins, so the region starts at 1 in both.
    Aligner t(Plain(2, -1, 0, 1));
    const CapScoreResult tie = Score(t, "AA", "CACC");
    EXPECT_EQ(tie.score, 1);
    EXPECT_EQ(tie.endA, 2);
    EXPECT_EQ(tie.endB, 2);
    EXPECT_EQ(tie.start, 0);
    EXPECT_EQ(Score(s, "", "ACGT").score, 0);
    EXPECT_EQ(Score(s, "ACGT", "").score, 0);
}

TEST(CapAlignScore, LightEndsFollowTheOrientation) {
    CapParams p;  // match 2, mismatch -6, light mismatch -3, gap 0 + 4, light gap 0 + 2
    p.pos5 = 3;
    p.pos3 = 20;
    Aligner s(p);
    // Thirty equal bases but one mismatch at 25. Forward, row 25 is light (normal rows 4 ... 19);
    // reverse complemented, rows and columns 12 ... 27 are normal.
    std::string a(30, 'A');
    for (int i = 0; i < 30; i += 3) {
        a[static_cast<std::size_t>(i)] = 'C';
    }
    std::string b = a;
    b[24] = 'G';
    EXPECT_EQ(Score(s, a, b, 1, 1).score, 29 * 2 - 3);
    EXPECT_EQ(Score(s, a, b, 0, 0).score, 29 * 2 - 6);
    // A cell is normal only when its row and its column are.
    EXPECT_EQ(Score(s, a, b, 0, 1).score, 29 * 2 - 3);
}

TEST(CapAlignScore, RefusesPos5NotBelowPos3) {
    CapParams p;
    p.pos5 = 100;
    p.pos3 = 100;
    Aligner s(p);
    const auto v = OneBased("ACGT");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CapAlignScore(s.ctx, s.ws, v.data(), v.data(), 4, 4, 1, 1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The value for POS5 must be less than the value for POS3\n");
}

TEST(CapAlignPath, WorkedCases) {
    Aligner s(Plain(2, -3, 0, 4));
    // C of a against a gap.
    Path p = Align(s, "ACGT", "AGT");
    EXPECT_EQ(p.score, 2 * 3 - 4);
    EXPECT_EQ(p.script, (std::vector<std::int32_t>{0, -1, 0, 0}));
    EXPECT_EQ(p.matches, 3);
    EXPECT_EQ(p.length, 4);
    // Two equal paths: the middle row takes the later column, where the forward score does not
    // end in a vertical gap and the reverse one does, so the first A is aligned.
    p = Align(s, "AA", "A");
    EXPECT_EQ(p.score, -2);
    EXPECT_EQ(p.script, (std::vector<std::int32_t>{0, -1}));
    // Characters of b against gaps, and a mismatch. A-A C-G GG-gap T-T and A-A GG-gap C-G T-T
    // score the same; worked through, the middle rows choose column 1 each time, which gives
    // the first.
    p = Align(s, "ACT", "AGGGT");
    EXPECT_EQ(p.script, (std::vector<std::int32_t>{0, 0, 2, 0}));
    EXPECT_EQ(p.matches, 2);
    EXPECT_EQ(p.mismatches, 1);
    EXPECT_EQ(p.length, 5);
    EXPECT_EQ(p.score, 2 + 2 - 3 - 8);
    // Ambiguity letters that are not identical count as mismatches.
    p = Align(s, "ARA", "AGA");
    EXPECT_EQ(p.matches, 2);
    EXPECT_EQ(p.mismatches, 1);
    // Empty sides.
    p = Align(s, "", "ACG");
    EXPECT_EQ(p.script, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(p.score, -12);
    p = Align(s, "AC", "");
    EXPECT_EQ(p.script, (std::vector<std::int32_t>{-2}));
}

TEST(CapAlignPath, GapAcrossTheMiddleRowIsOneEntry) {
    // With a gap open cost, the best path deletes CCCC in one gap; the middle row falls inside
    // it, so the gap is split around two characters and merged again.
    Aligner s(Plain(2, -3, 5, 1));
    const Path p = Align(s, "ACCCCG", "AG");
    EXPECT_EQ(p.script, (std::vector<std::int32_t>{0, -4, 0}));
    EXPECT_EQ(p.score, 2 + 2 - (5 + 4));
    EXPECT_EQ(p.length, 6);
    EXPECT_EQ(p.matches, 2);
}

TEST(CapCountCalledColumns, WorkedPaths) {
    // The columns of a path whose cells lie in the given rows and columns; a gap column's cell is
    // the one it ends at. Columns that hold a character other than A, C, G and T are left out,
    // and only aligned identical pairs are matches.
    struct Case {
        std::string a;
        std::string b;
        CapRegion region;
        std::vector<std::int32_t> script;
        CapNormalRange ra;
        CapNormalRange rb;
        std::int32_t columns;
        std::int32_t matches;
    };
    const CapNormalRange all{0, 1000};
    const Case cases[] = {
        {"ACGTACGTAC",
         "ACGTACGTAC",
         {1, 10, 1, 10},
         std::vector<std::int32_t>(10, 0),
         {3, 8},
         all,
         5,
         5},
        {"ACGT", "AGGT", {1, 4, 1, 4}, {0, 0, 0, 0}, all, all, 4, 3},
        {"ACGTTACG", "ACGTACG", {1, 8, 1, 7}, {0, 0, 0, 0, -1, 0, 0, 0}, all, {5, 8}, 3, 3},
        {"ACGTTACG", "ACGTACG", {1, 8, 1, 7}, {0, 0, 0, 0, -1, 0, 0, 0}, all, {4, 8}, 5, 4},
        {"ACGTACG", "ACGTTACG", {1, 7, 1, 8}, {0, 0, 0, 0, 1, 0, 0, 0}, {4, 8}, all, 5, 4},
        {"GGGACGT", "ACGTCC", {4, 7, 1, 4}, {0, 0, 0, 0}, {1, 6}, all, 2, 2},
        {"ACGT", "ACGT", {1, 4, 1, 4}, {0, 0, 0, 0}, {1, 1}, all, 0, 0},
        // No-calls: N against a base, N against N, an ambiguity letter, N against a gap.
        {"ANGTNA", "ACGNNA", {1, 6, 1, 6}, std::vector<std::int32_t>(6, 0), all, all, 3, 3},
        {"ACRTA", "ACGTA", {1, 5, 1, 5}, std::vector<std::int32_t>(5, 0), all, all, 4, 4},
        {"ACNGT", "ACGT", {1, 5, 1, 4}, {0, 0, -1, 0, 0}, all, all, 4, 4},
        {"ACGT", "ACNGT", {1, 4, 1, 5}, {0, 0, 1, 0, 0}, {1, 3}, all, 2, 2},
    };
    CapWorkspace ws;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        ws.script = c.script;
        ws.scriptLength = static_cast<std::int32_t>(c.script.size());
        const auto a = OneBased(c.a);
        const auto b = OneBased(c.b);
        const CapPathCounts counts =
            CapCountCalledColumns(ws, a.data(), b.data(), c.region, c.ra, c.rb);
        EXPECT_EQ(counts.columns, c.columns);
        EXPECT_EQ(counts.matches, c.matches);
    }
}

// --- Against references -------------------------------------------------------------------------

// The overlap alignment exactly as its rule reads, over full matrices.
CapScoreResult ReferenceScore(const CapParams& p, const CapScoreMatrices& mx, const std::string& a,
                              const std::string& b, int oa, int ob) {
    const int m = static_cast<int>(a.size());
    const int n = static_cast<int>(b.size());
    const CapNormalRange ra = CapGetNormalRange(m, oa, p.pos5, p.pos3);
    const CapNormalRange rb = CapGetNormalRange(n, ob, p.pos5, p.pos3);
    using Grid = std::vector<std::vector<std::int64_t>>;
    Grid c(m + 1, std::vector<std::int64_t>(n + 1)), d = c, e = c, cs = c, ds = c, es = c;
    const std::int64_t q = p.gapOpen;
    for (int j = 0; j <= n; ++j) {
        c[0][j] = 0;
        cs[0][j] = -j;
        d[0][j] = -q;
        ds[0][j] = -j;
    }
    for (int i = 1; i <= m; ++i) {
        c[i][0] = 0;
        cs[i][0] = i;
        e[i][0] = -q;
        es[i][0] = i;
        for (int j = 1; j <= n; ++j) {
            const bool normal = ra.Contains(i) && rb.Contains(j);
            const std::int64_t r = normal ? p.gapExtension : p.lightGapExtension;
            const CapScoreMatrix& w = normal ? mx.normal : mx.light;
            const auto ai = static_cast<unsigned char>(a[i - 1]);
            const auto bj = static_cast<unsigned char>(b[j - 1]);
            if (c[i][j - 1] - q - r > e[i][j - 1] - r) {
                e[i][j] = c[i][j - 1] - q - r;
                es[i][j] = cs[i][j - 1];
            } else {
                e[i][j] = e[i][j - 1] - r;
                es[i][j] = es[i][j - 1];
            }
            if (c[i - 1][j] - q - r > d[i - 1][j] - r) {
                d[i][j] = c[i - 1][j] - q - r;
                ds[i][j] = cs[i - 1][j];
            } else {
                d[i][j] = d[i - 1][j] - r;
                ds[i][j] = ds[i - 1][j];
            }
            c[i][j] = c[i - 1][j - 1] + w(ai, bj);
            cs[i][j] = cs[i - 1][j - 1];
            if (d[i][j] > c[i][j]) {
                c[i][j] = d[i][j];
                cs[i][j] = ds[i][j];
            }
            if (e[i][j] > c[i][j]) {
                c[i][j] = e[i][j];
                cs[i][j] = es[i][j];
            }
        }
    }
    CapScoreResult best;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            if ((i == m || j == n) && c[i][j] > best.score) {
                best.score = c[i][j];
                best.endA = i;
                best.endB = j;
                best.start = cs[i][j];
            }
        }
    }
    return best;
}

// The best global alignment score with affine gaps over full matrices.
std::int64_t ReferenceGlobal(const CapParams& p, const CapScoreMatrices& mx, const std::string& a,
                             const std::string& b) {
    const int m = static_cast<int>(a.size());
    const int n = static_cast<int>(b.size());
    const std::int64_t q = p.gapOpen;
    const std::int64_t r = p.gapExtension;
    const std::int64_t low = std::numeric_limits<std::int64_t>::min() / 4;
    std::vector<std::vector<std::int64_t>> c(m + 1, std::vector<std::int64_t>(n + 1, low));
    auto d = c, e = c;
    c[0][0] = 0;
    for (int i = 1; i <= m; ++i) {
        c[i][0] = d[i][0] = -(q + r * i);
    }
    for (int j = 1; j <= n; ++j) {
        c[0][j] = e[0][j] = -(q + r * j);
    }
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            d[i][j] = std::max(d[i - 1][j] - r, c[i - 1][j] - q - r);
            e[i][j] = std::max(e[i][j - 1] - r, c[i][j - 1] - q - r);
            c[i][j] = std::max({c[i - 1][j - 1] + mx.normal(static_cast<unsigned char>(a[i - 1]),
                                                            static_cast<unsigned char>(b[j - 1])),
                                d[i][j], e[i][j]});
        }
    }
    return c[m][n];
}

// The score of an edit script, and the characters it uses of each side.
std::int64_t ScriptScore(const CapParams& p, const CapScoreMatrices& mx, const std::string& a,
                         const std::string& b, const std::vector<std::int32_t>& script,
                         std::size_t& usedA, std::size_t& usedB, int& matches, int& columns) {
    std::int64_t score = 0;
    usedA = usedB = 0;
    matches = columns = 0;
    for (std::int32_t op : script) {
        if (op == 0) {
            if (usedA < a.size() && usedB < b.size()) {
                score += mx.normal(static_cast<unsigned char>(a[usedA]),
                                   static_cast<unsigned char>(b[usedB]));
                matches += a[usedA] == b[usedB] ? 1 : 0;
            }
            ++usedA;
            ++usedB;
            ++columns;
        } else {
            const std::int64_t k = op > 0 ? op : -op;
            score -= p.gapOpen + p.gapExtension * k;
            (op > 0 ? usedB : usedA) += static_cast<std::size_t>(k);
            columns += static_cast<int>(k);
        }
    }
    return score;
}

std::string RandomText(std::mt19937& rng, const std::string& alphabet, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(alphabet[rng() % alphabet.size()]);
    }
    return s;
}

// Two related random texts: small alphabets make many ties.
std::pair<std::string, std::string> RandomPair(std::mt19937& rng, std::size_t maxLength) {
    const std::string alphabets[] = {"AC", "ACGT", "ACGTNRY", "ACGTacgtN-"};
    const std::string& alphabet = alphabets[rng() % 4];
    std::string a = RandomText(rng, alphabet, rng() % (maxLength + 1));
    std::string b;
    for (char ch : a) {
        switch (rng() % 10) {
            case 0:
                break;
            case 1:
                b.push_back(alphabet[rng() % alphabet.size()]);
                break;
            case 2:
                b.push_back(ch);
                b.push_back(alphabet[rng() % alphabet.size()]);
                break;
            default:
                b.push_back(ch);
                break;
        }
    }
    const std::size_t cut = b.empty() ? 0 : rng() % b.size();
    b = b.substr(cut) + RandomText(rng, alphabet, rng() % 10);
    if (rng() % 2 == 0) {
        std::swap(a, b);
    }
    return {a, b};
}

CapParams RandomParams(std::mt19937& rng) {
    CapParams p;
    p.matchScore = 1 + static_cast<int>(rng() % 3);
    p.mismatchScore = -static_cast<int>(rng() % 7);
    p.lightMismatchScore = -static_cast<int>(rng() % 4);
    p.ambiguousMatchScore = static_cast<int>(rng() % 3);
    p.gapOpen = static_cast<int>(rng() % 4);
    p.gapExtension = static_cast<int>(rng() % 5);
    p.lightGapExtension = static_cast<int>(rng() % 3);
    p.pos5 = static_cast<int>(rng() % 12);
    p.pos3 = p.pos5 + 1 + static_cast<int>(rng() % 40);
    return p;
}

TEST(CapAlignScore, AgreesWithTheFullMatrixRule) {
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        Aligner s(RandomParams(rng), 80);
        s.ctx.vector = s.ctx.vector && round % 2 == 0;  // the portable code and the kernels
        const auto [a, b] = RandomPair(rng, 60);
        const int oa = static_cast<int>(rng() % 2);
        const int ob = static_cast<int>(rng() % 2);
        const CapScoreResult want = ReferenceScore(s.params, s.matrices, a, b, oa, ob);
        const CapScoreResult got = Score(s, a, b, oa, ob);
        ASSERT_EQ(got.score, want.score) << a << " / " << b;
        if (want.score > 0) {
            ASSERT_EQ(got.endA, want.endA) << a << " / " << b;
            ASSERT_EQ(got.endB, want.endB) << a << " / " << b;
            ASSERT_EQ(got.start, want.start) << a << " / " << b;
        }
    }
}

TEST(CapAlignPath, FindsAnOptimalPathWithItsCounts) {
    std::mt19937 rng(9);
    for (int round = 0; round < 3000; ++round) {
        Aligner s(RandomParams(rng), 80);
        s.ctx.vector = s.ctx.vector && round % 2 == 0;  // the portable code and the kernels
        const auto [a, b] = RandomPair(rng, 60);
        const Path p = Align(s, a, b);
        std::size_t usedA = 0;
        std::size_t usedB = 0;
        int matches = 0;
        int columns = 0;
        const std::int64_t scored =
            ScriptScore(s.params, s.matrices, a, b, p.script, usedA, usedB, matches, columns);
        ASSERT_EQ(usedA, a.size()) << a << " / " << b;
        ASSERT_EQ(usedB, b.size()) << a << " / " << b;
        ASSERT_EQ(p.score, ReferenceGlobal(s.params, s.matrices, a, b)) << a << " / " << b;
        ASSERT_EQ(scored, p.score) << a << " / " << b;
        ASSERT_EQ(p.matches, matches);
        ASSERT_EQ(p.length, columns);
        ASSERT_EQ(p.matches + p.mismatches, std::count(p.script.begin(), p.script.end(), 0));
        // Neighbouring gaps of one kind are one entry.
        for (std::size_t k = 1; k < p.script.size(); ++k) {
            ASSERT_FALSE(p.script[k] > 0 && p.script[k - 1] > 0);
            ASSERT_FALSE(p.script[k] < 0 && p.script[k - 1] < 0);
        }
    }
}

TEST(CapAlign, VectorKernelsGiveTheSameResultsAsThePortableCode) {
    if (!CapVectorKernelsAvailable()) {
        GTEST_SKIP() << "no vector kernels on this processor";
    }
    std::mt19937 rng(13);
    for (int round = 0; round < 600; ++round) {
        CapParams params = RandomParams(rng);
        params.pos3 = params.pos5 + 1 + static_cast<int>(rng() % 300);
        Aligner vec(params, 400);
        Aligner vec32(params, 400);
        Aligner portable(params, 400);
        ASSERT_TRUE(vec.ctx.vector);
        ASSERT_GE(vec.ctx.narrowSpan, 800);
        vec32.ctx.narrowSpan = 0;  // the 32-bit kernel
        portable.ctx.vector = false;
        const auto [a, b] = RandomPair(rng, 350);
        const int oa = static_cast<int>(rng() % 2);
        const int ob = static_cast<int>(rng() % 2);
        const CapScoreResult y = Score(portable, a, b, oa, ob);
        for (Aligner* s : {&vec, &vec32}) {
            const CapScoreResult x = Score(*s, a, b, oa, ob);
            ASSERT_EQ(x.score, y.score) << a << " / " << b;
            ASSERT_EQ(x.endA, y.endA) << a << " / " << b;
            ASSERT_EQ(x.endB, y.endB) << a << " / " << b;
            ASSERT_EQ(x.start, y.start) << a << " / " << b;
        }
        const Path p = Align(vec, a, b);
        const Path q = Align(portable, a, b);
        ASSERT_EQ(p.score, q.score) << a << " / " << b;
        ASSERT_EQ(p.script, q.script) << a << " / " << b;
        ASSERT_EQ(p.matches, q.matches);
        ASSERT_EQ(p.length, q.length);
    }
}

TEST(CapAlign, DegenerateReadsGiveTheSameResultsOnEveryKernel) {
    // Empty reads, single bases, reads of N alone and reads shorter than a word or a vector,
    // against others and themselves. Each pair follows a well-scoring long one on the same work
    // arrays, so a kernel that read values left from the previous pair would show.
    if (!CapVectorKernelsAvailable()) {
        GTEST_SKIP() << "no vector kernels on this processor";
    }
    std::mt19937 rng(17);
    const std::string degenerate[] = {"",     "A", "N", "ACG", "GATTACA", std::string(300, 'N'),
                                      "RYKMN"};
    for (int round = 0; round < 20; ++round) {
        const CapParams params = round == 0 ? CapParams() : RandomParams(rng);
        Aligner vec(params, 400);
        Aligner vec32(params, 400);
        Aligner portable(params, 400);
        ASSERT_TRUE(vec.ctx.vector);
        vec32.ctx.narrowSpan = 0;  // the 32-bit kernel
        portable.ctx.vector = false;
        for (const std::string& d : degenerate) {
            const std::string other = RandomText(rng, "ACGT", 1 + rng() % 350);
            const std::pair<std::string, std::string> pairs[] = {{d, other}, {other, d}, {d, d}};
            for (const auto& [a, b] : pairs) {
                SCOPED_TRACE(a + " / " + b);
                for (int oa = 0; oa < 2; ++oa) {
                    for (int ob = 0; ob < 2; ++ob) {
                        const std::string filler = RandomText(rng, "ACGT", 300);
                        Score(vec, filler, filler);
                        Score(vec32, filler, filler);
                        Score(portable, filler, filler);
                        const CapScoreResult want =
                            ReferenceScore(params, vec.matrices, a, b, oa, ob);
                        for (Aligner* s : {&vec, &vec32, &portable}) {
                            const CapScoreResult got = Score(*s, a, b, oa, ob);
                            EXPECT_EQ(got.score, want.score);
                            EXPECT_EQ(got.endA, want.endA);
                            EXPECT_EQ(got.endB, want.endB);
                            EXPECT_EQ(got.start, want.start);
                        }
                    }
                }
                const std::string filler = RandomText(rng, "ACGT", 300);
                Align(vec, filler, filler);
                const Path p = Align(vec, a, b);
                const Path q = Align(portable, a, b);
                EXPECT_EQ(p.score, q.score);
                EXPECT_EQ(p.script, q.script);
                EXPECT_EQ(p.matches, q.matches);
                EXPECT_EQ(p.length, q.length);
            }
        }
    }
}

TEST(CapAlign, SixteenBitScoresHoldUpToTheirSpan) {
    // Scores so large that the 16-bit kernels only take short pairs: pairs whose lengths add up
    // to their spans (the overlap score's and the path's) and one more, of reads that drive the
    // scores to their extremes (all matches, all mismatches, N against bases, long gaps), give what
    // the portable code gives.
    if (!CapVectorKernelsAvailable()) {
        GTEST_SKIP() << "no vector kernels on this processor";
    }
    std::mt19937 rng(21);
    for (int round = 0; round < 40; ++round) {
        CapParams params =
            Plain(1 + static_cast<int>(rng() % 900), -300 - static_cast<int>(rng() % 600),
                  static_cast<int>(rng() % 400), static_cast<int>(rng() % 500));
        params.lightMismatchScore = -static_cast<int>(rng() % 900);
        params.lightGapExtension = static_cast<int>(rng() % 500);
        params.pos5 = static_cast<int>(rng() % 10);
        params.pos3 = params.pos5 + 1 + static_cast<int>(rng() % 30);
        if (round % 4 == 0) {
            params.gapOpen = -params.gapOpen;  // a negative open cost counts by its size
        }
        Aligner vec(params, 400);
        Aligner portable(params, 400);
        ASSERT_TRUE(vec.ctx.vector);
        portable.ctx.vector = false;
        const std::int32_t span = vec.ctx.narrowSpan;
        const std::int32_t pathSpan = vec.ctx.pathNarrowSpan;
        ASSERT_GT(pathSpan, 2);
        ASSERT_LE(pathSpan, span);
        ASSERT_LT(span, 200);
        for (const std::int32_t total : {span, span + 1, pathSpan, pathSpan + 1}) {
            const std::int32_t m = 1 + static_cast<std::int32_t>(rng() % (total - 1));
            const std::int32_t n = total - m;
            const std::string texts[][2] = {
                {std::string(m, 'A'), std::string(n, 'A')},
                {std::string(m, 'A'), std::string(n, 'C')},
                {std::string(m, 'N'), std::string(n, 'G')},
                {RandomText(rng, "ACGTN", m), RandomText(rng, "ACGT", n)},
                {RandomText(rng, "AC", m), RandomText(rng, "AC", n)},
            };
            for (const auto& [a, b] : texts) {
                for (int oa = 0; oa < 2; ++oa) {
                    const CapScoreResult x = Score(vec, a, b, oa, 1 - oa);
                    const CapScoreResult y = Score(portable, a, b, oa, 1 - oa);
                    ASSERT_EQ(x.score, y.score) << a << " / " << b;
                    ASSERT_EQ(x.endA, y.endA) << a << " / " << b;
                    ASSERT_EQ(x.endB, y.endB) << a << " / " << b;
                    ASSERT_EQ(x.start, y.start) << a << " / " << b;
                }
                const Path p = Align(vec, a, b);
                const Path r = Align(portable, a, b);
                ASSERT_EQ(p.score, r.score) << a << " / " << b;
                ASSERT_EQ(p.script, r.script) << a << " / " << b;
            }
        }
    }
}

// The 8-bit bound is never below the score, on reads at the edges of its use: random and
// related pairs, reads rich in N or ambiguity letters, low-complexity reads, pairs that share
// just about the minimum overlap, long reads that score high enough to reach the top of the
// 8-bit lanes (no bound then), and random settings.
TEST(CapAlignScoreBound, NeverBelowTheScore) {
    if (!CapVectorKernelsAvailable()) {
        GTEST_SKIP() << "no vector kernels on this processor";
    }
    std::mt19937 rng(23);
    int bounded = 0;
    int unbounded = 0;
    int tight = 0;
    for (int round = 0; round < 2500; ++round) {
        CapParams params = round % 3 == 0 ? CapParams() : RandomParams(rng);
        params.pos3 = params.pos5 + 1 + static_cast<int>(rng() % 300);
        Aligner s(params, 500);
        ASSERT_TRUE(s.ctx.bound);
        std::string a;
        std::string b;
        switch (round % 4) {
            case 0:
                std::tie(a, b) = RandomPair(rng, 350);
                break;
            case 1: {
                const char* alphabets[] = {"ACGTNNNN", "AC", "ACGTRYKMSWHBVDN", "AAAAAAAC"};
                const char* alphabet = alphabets[rng() % 4];
                a = RandomText(rng, alphabet, rng() % 400);
                b = RandomText(rng, alphabet, rng() % 400);
                break;
            }
            case 2: {
                const std::string shared = RandomText(rng, "ACGT", 15 + rng() % 12);
                a = RandomText(rng, "ACGTN", rng() % 300) + shared;
                b = shared + RandomText(rng, "ACGTN", rng() % 300);
                break;
            }
            default: {
                a = RandomText(rng, "ACGT", 100 + rng() % 350);
                b = a.substr(rng() % 50) + RandomText(rng, "ACGT", rng() % 50);
                break;
            }
        }
        const int oa = static_cast<int>(rng() % 2);
        const int ob = static_cast<int>(rng() % 2);
        const auto va = OneBased(a);
        const auto vb = OneBased(b);
        const auto la = static_cast<std::int32_t>(a.size());
        const auto lb = static_cast<std::int32_t>(b.size());
        const std::int32_t bound =
            CapAlignScoreBound(s.ctx, s.ws, va.data(), vb.data(), la, lb, oa, ob);
        const CapScoreResult score = Score(s, a, b, oa, ob);
        if (bound == kCapNoBound) {
            ++unbounded;
            continue;
        }
        ++bounded;
        ASSERT_GE(bound, score.score) << a << " / " << b << " " << oa << ob;
        tight += bound == score.score ? 1 : 0;
    }
    EXPECT_GT(unbounded, 100);
    EXPECT_GT(bounded, 1500);
    EXPECT_GT(tight, bounded / 2);
}

TEST(CapAlignScoreBound, NoneForValuesBeyondItsLanes) {
    // A mismatch score of -200 does not fit the 8-bit lanes; the scores are left to the full
    // alignment.
    CapParams p;
    p.mismatchScore = -200;
    Aligner s(p, 50);
    EXPECT_FALSE(s.ctx.bound);
    const auto va = OneBased("ACGTACGTAC");
    EXPECT_EQ(CapAlignScoreBound(s.ctx, s.ws, va.data(), va.data(), 10, 10, 1, 1), kCapNoBound);
}

TEST(CapAlign, WideScoresGiveTheSameResults) {
    // Settings so large that 32-bit scores could overflow switch to 64-bit ones.
    CapParams p = Plain(2, -3, 0, 2);
    p.gapOpen = 300000000;
    Aligner wide(p, 50);
    ASSERT_TRUE(wide.ctx.wide);
    const CapScoreResult r = Score(wide, "GATTACA", "TACAGG");
    EXPECT_EQ(r.score, 8);
    EXPECT_EQ(CapScoreRegion(r).aStart, 4);
    const Path path = Align(wide, "ACGT", "AGT");
    EXPECT_EQ(path.script, (std::vector<std::int32_t>{0, -1, 0, 0}));
    EXPECT_EQ(path.score, 6 - 300000002);
}

}  // namespace
