#include "sequencing/assembly/CapWordIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sequencing/assembly/CapScoring.h"
#include "sequencing/assembly/CapTypes.h"

namespace {

constexpr unsigned char kWild = 0xFF;  // a character that is not a base agrees with anything
constexpr std::size_t kScanPad = 32;

void MakeScanCopy(const std::vector<unsigned char>& seq, std::int32_t length, bool mirror,
                  std::vector<unsigned char>& out) {
    out.assign(static_cast<std::size_t>(length) + 1 + kScanPad, 0);
    for (std::int32_t x = 1; x <= length; ++x) {
        const unsigned char c = seq[static_cast<std::size_t>(mirror ? length + 1 - x : x)];
        out[static_cast<std::size_t>(x)] = kCapBaseCode[c] == 4 ? kWild : c;
    }
}

// A, C, G, T (upper case) as 0 ... 3; 4 for every other character.
constexpr std::array<std::uint8_t, 256> kPlainCode = [] {
    std::array<std::uint8_t, 256> t{};
    t.fill(4);
    t['A'] = 0;
    t['C'] = 1;
    t['G'] = 2;
    t['T'] = 3;
    return t;
}();

constexpr std::size_t kNext5Words = 16;  // 1024 bits per scan
constexpr std::size_t kNext6Words = 64;  // 4096 bits per scan

// The bases a scan character agrees with, as a mask of 4 bits: all for a character that is not
// a base, one for A, C, G or T, none for any other base letter (lower case), which only an
// equal character agrees with and which the scans never look up.
unsigned AgreeMask(unsigned char c) {
    if (c == kWild) {
        return 0xFu;
    }
    const unsigned b = kPlainCode[c];
    return b < 4 ? 1u << b : 0u;
}

// The bits of one scan's next-base sets (see CapFragment::wordNext5). `seq` is the scan copy
// the scan extends in; `flip` scans find a word starting at s at the mirrored start.
void MakeNextSets(const CapFragment& f, const unsigned char* seq, bool flip, std::uint64_t* next5,
                  std::uint64_t* next6) {
    for (std::uint32_t w = 0; w < 256; ++w) {
        for (std::int32_t k = f.wordFirst[w]; k < f.wordFirst[w + 1]; ++k) {
            const std::int32_t s = f.wordStarts[static_cast<std::size_t>(k)];
            const std::int32_t start = flip ? f.length - s - 2 : s;
            if (start + 4 > f.length) {
                continue;
            }
            const unsigned m5 = AgreeMask(seq[start + 4]);
            const unsigned m6 = start + 5 <= f.length ? AgreeMask(seq[start + 5]) : 0u;
            for (unsigned c = 0; c < 4; ++c) {
                if ((m5 >> c & 1u) == 0) {
                    continue;
                }
                const unsigned i5 = w * 4 + c;
                next5[i5 / 64] |= std::uint64_t{1} << (i5 % 64);
                for (unsigned e = 0; e < 4; ++e) {
                    if ((m6 >> e & 1u) != 0) {
                        const unsigned i6 = i5 * 4 + e;
                        next6[i6 / 64] |= std::uint64_t{1} << (i6 % 64);
                    }
                }
            }
        }
    }
}

bool TestBit(const std::uint64_t* bits, unsigned i) {
    return (bits[i / 64] >> (i % 64) & 1u) != 0;
}

// The scan a pair of template flags stands for, as an index into the next-base sets.
constexpr std::size_t ScanIndex(bool flip, bool complement) {
    return flip ? (complement ? 1 : 2) : (complement ? 3 : 0);
}

}  // namespace

void CapBuildWordIndex(CapFragment& fragment) {
    fragment.wordPresent.assign(kCapWordTableSize, 0);
    std::uint8_t* present = fragment.wordPresent.data();
    // The starts of the 4-base words, sorted by word and, within a word, latest first: counted,
    // then placed from the end of the read backward.
    std::vector<std::int32_t> words(static_cast<std::size_t>(fragment.length) + 1, -1);
    fragment.wordFirst.assign(257, 0);
    const unsigned char* seq = fragment.forward.data();
    std::int32_t lastBreak = 0;
    std::uint32_t word = 0;  // the codes of the last four bases, the latest lowest
    for (std::int32_t p = 1; p <= fragment.length; ++p) {
        const std::uint8_t code = kCapBaseCode[seq[p]];
        if (code == 4) {
            lastBreak = p;
            continue;
        }
        word = ((word << 2) | code) & 0xFFu;
        const std::int32_t run = p - lastBreak;
        for (int k = 1; k <= std::min(3, run); ++k) {
            present[CapWordOffset(k) + (word & ((1u << (2 * k)) - 1))] = 1;
        }
        if (run > 3) {
            present[CapWordOffset(4) + word] = 1;
            words[static_cast<std::size_t>(p - 3)] = static_cast<std::int32_t>(word);
            ++fragment.wordFirst[word + 1];
        }
    }
    for (std::size_t w = 1; w <= 256; ++w) {
        fragment.wordFirst[w] += fragment.wordFirst[w - 1];
    }
    fragment.wordStarts.assign(static_cast<std::size_t>(fragment.wordFirst[256]), 0);
    std::vector<std::int32_t> fill(fragment.wordFirst.begin(), fragment.wordFirst.end() - 1);
    for (std::int32_t s = fragment.length; s >= 1; --s) {
        const std::int32_t w = words[static_cast<std::size_t>(s)];
        if (w >= 0) {
            fragment.wordStarts[static_cast<std::size_t>(fill[static_cast<std::size_t>(w)]++)] = s;
        }
    }
    MakeScanCopy(fragment.forward, fragment.length, false, fragment.scanForward);
    MakeScanCopy(fragment.reverse, fragment.length, false, fragment.scanReverse);
    MakeScanCopy(fragment.forward, fragment.length, true, fragment.scanForwardMirror);
    MakeScanCopy(fragment.reverse, fragment.length, true, fragment.scanReverseMirror);
    fragment.wordNext5.assign(4 * kNext5Words, 0);
    fragment.wordNext6.assign(4 * kNext6Words, 0);
    const unsigned char* copies[4] = {fragment.scanForward.data(), fragment.scanReverse.data(),
                                      fragment.scanForwardMirror.data(),
                                      fragment.scanReverseMirror.data()};
    const bool flips[4] = {false, true, true, false};
    for (std::size_t v = 0; v < 4; ++v) {
        MakeNextSets(fragment, copies[v], flips[v], fragment.wordNext5.data() + v * kNext5Words,
                     fragment.wordNext6.data() + v * kNext6Words);
    }
}

std::vector<std::int32_t> CapWordTable(const CapFragment& fragment) {
    std::vector<std::int32_t> table(fragment.wordPresent.begin(), fragment.wordPresent.end());
    if (table.size() != static_cast<std::size_t>(kCapWordTableSize)) {
        return table;
    }
    for (std::size_t w = 0; w < 256; ++w) {
        const auto first = static_cast<std::size_t>(fragment.wordFirst[w]);
        const bool occurs = fragment.wordFirst[w + 1] > fragment.wordFirst[w];
        table[static_cast<std::size_t>(CapWordOffset(4)) + w] =
            occurs ? fragment.wordStarts[first] : 0;
    }
    return table;
}

std::vector<std::int32_t> CapWordChain(const CapFragment& fragment) {
    std::vector<std::int32_t> chain(static_cast<std::size_t>(fragment.length) + 1, 0);
    if (fragment.wordFirst.size() != 257) {
        return chain;
    }
    for (std::size_t w = 0; w < 256; ++w) {
        for (auto k = static_cast<std::size_t>(fragment.wordFirst[w]);
             k + 1 < static_cast<std::size_t>(fragment.wordFirst[w + 1]); ++k) {
            chain[static_cast<std::size_t>(fragment.wordStarts[k])] = fragment.wordStarts[k + 1];
        }
    }
    return chain;
}

namespace {

// How many characters agree from x[0] and y[0] on, at most `room`. Both may be read 16 bytes
// past the room.
inline std::int32_t Extend(const unsigned char* x, const unsigned char* y, std::int32_t room) {
    std::int32_t n = 0;
#if defined(__SSE2__)
    const __m128i wild = _mm_set1_epi8(static_cast<char>(kWild));
    while (n < room) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + n));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + n));
        const __m128i agree = _mm_or_si128(
            _mm_cmpeq_epi8(a, b), _mm_or_si128(_mm_cmpeq_epi8(a, wild), _mm_cmpeq_epi8(b, wild)));
        const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(agree)) & 0xFFFFu;
        if (differ != 0) {
            n += __builtin_ctz(differ);
            break;
        }
        n += 16;
    }
#else
    while (n < room && (x[n] == y[n] || x[n] == kWild || y[n] == kWild)) {
        ++n;
    }
#endif
    return std::min(n, std::max(room, 0));
}

struct ScanResult {
    std::int32_t count = 0;
    bool complete = true;  // false when stopped at the jump limit before the end of b
};

// One scan, in the shape of a forward scan: the backward scans run over mirrored copies, where
// the words that end at a position and the leftward extensions become words that start there
// and rightward extensions. `Flip` words take each new base as the most significant code (and
// find their occurrence at the mirrored start); `Complement` words use the complement codes.
//
// Forward: Flip = false, Complement = false.   Forward RC:  Flip = true,  Complement = true.
// Backward: Flip = true, Complement = false.   Backward RC: Flip = false, Complement = true.
template <bool Flip, bool Complement>
ScanResult Scan(const CapFragment& a, const unsigned char* seqA, const unsigned char* seqB,
                std::int32_t lengthB, std::int32_t* jumps, std::int32_t maxJumps) {
    const std::uint8_t* table = a.wordPresent.data();
    const std::int32_t* first = a.wordFirst.data();
    const std::int32_t* starts = a.wordStarts.data();
    const std::uint64_t* next5 = a.wordNext5.data() + ScanIndex(Flip, Complement) * kNext5Words;
    const std::uint64_t* next6 = a.wordNext6.data() + ScanIndex(Flip, Complement) * kNext6Words;
    const std::int32_t lengthA = a.length;
    const std::uint8_t* codes = Complement ? kCapComplementCode.data() : kCapBaseCode.data();
    ScanResult result;
    jumps[0] = 0;
    std::int32_t at = 1;
    while (at <= lengthB) {
        // The words of one to four bases from b[at] on and whether a holds each, all looked up
        // at once: a character that is not a base (the copies are zero past the end of b) ends
        // the word, so each level counts only when the one before it did.
        const unsigned char* b = seqB + at;
        const std::uint32_t c0 = codes[b[0]];
        const std::uint32_t c1 = codes[b[1]];
        const std::uint32_t c2 = codes[b[2]];
        const std::uint32_t c3 = codes[b[3]];
        const std::uint32_t w1 = c0 & 3u;
        const std::uint32_t w2 = Flip ? w1 | (c1 & 3u) << 2 : w1 << 2 | (c1 & 3u);
        const std::uint32_t w3 = Flip ? w2 | (c2 & 3u) << 4 : w2 << 2 | (c2 & 3u);
        const std::uint32_t word = Flip ? w3 | (c3 & 3u) << 6 : w3 << 2 | (c3 & 3u);
        const std::uint32_t p1 = static_cast<std::uint32_t>(c0 < 4u) & table[CapWordOffset(1) + w1];
        const std::uint32_t p2 =
            p1 & static_cast<std::uint32_t>(c1 < 4u) & table[CapWordOffset(2) + w2];
        const std::uint32_t p3 =
            p2 & static_cast<std::uint32_t>(c2 < 4u) & table[CapWordOffset(3) + w3];
        const std::uint32_t p4 =
            p3 & static_cast<std::uint32_t>(c3 < 4u) & table[CapWordOffset(4) + word];
        const std::int32_t taken = static_cast<std::int32_t>(p1 + p2 + p3 + p4);
        // The next-base sets settle most 4-base words without a walk over the occurrences: no
        // occurrence reaches past 4 (or 5) bases when b ends there or when no occurrence is
        // followed by characters that agree with b's next one (two).
        const std::uint32_t open = p4 & static_cast<std::uint32_t>(at + 4 <= lengthB);
        const std::uint32_t c5 = kPlainCode[b[4]];
        const std::uint32_t c6 = kPlainCode[b[5]];
        const std::uint32_t i5 = word * 4 + (c5 & 3u);
        const std::uint32_t has5 = static_cast<std::uint32_t>(TestBit(next5, i5));
        const std::uint32_t has6 = static_cast<std::uint32_t>(TestBit(next6, i5 * 4 + (c6 & 3u)));
        const std::uint32_t plain5 = static_cast<std::uint32_t>(c5 < 4u);
        const std::uint32_t plain6 = static_cast<std::uint32_t>(c6 < 4u);
        const std::uint32_t room6 = static_cast<std::uint32_t>(at + 5 <= lengthB);
        std::int32_t best = taken + static_cast<std::int32_t>(open & plain5 & has5);
        if ((open & ((plain5 ^ 1u) | (has5 & room6 & ((plain6 ^ 1u) | has6)))) != 0) {
            best = 0;
            for (std::int32_t k = first[word], end = first[word + 1]; k < end; ++k) {
                const std::int32_t s = starts[k];
                const std::int32_t start = Flip ? lengthA - s - 2 : s;
                const std::int32_t room = std::min(lengthA - start, lengthB - at) - 3;
                const std::int32_t n = 4 + Extend(seqA + start + 4, seqB + at + 4, room);
                best = std::max(best, n);
                if (at + n > lengthB) {
                    break;  // reached the end of b: nothing can be longer
                }
            }
        }
        at += best + 1;
        jumps[++result.count] = at;
        if (result.count >= maxJumps) {
            break;
        }
    }
    result.complete = at > lengthB;
    return result;
}

const unsigned char* ScanSeq(const CapFragment& f, int orientation) {
    return orientation != 0 ? f.scanForward.data() : f.scanReverse.data();
}
const unsigned char* MirrorSeq(const CapFragment& f, int orientation) {
    return orientation != 0 ? f.scanForwardMirror.data() : f.scanReverseMirror.data();
}

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

// The quick test reads a scan no further than this many jumps: every stored value is at most
// length + 2, so beyond it no k can pass the tests below (their threshold (k - 1) * d grows past
// every value) and the scan's own end-to-end test fails.
std::int32_t JumpLimit(float d, std::int32_t lengthB) {
    if (!(d > 0.0f)) {
        return kNoLimit;
    }
    const auto bound = static_cast<float>(lengthB + 2);
    const double approx = std::floor(static_cast<double>(bound) / static_cast<double>(d));
    if (approx > 1e9) {
        return kNoLimit;
    }
    auto c = static_cast<std::int32_t>(std::max(1.0, approx - 2.0));
    while (static_cast<float>(c) * d <= bound) {
        ++c;
    }
    while (c > 1 && static_cast<float>(c - 1) * d > bound) {
        --c;
    }
    return c;
}

// Some k at which both scans have covered at least the minimum overlap length with no more
// than k - 1 disagreements, at most one per jump increment.
bool CoveredTogether(const CapParams& params, const std::int32_t* j1, std::int32_t n1,
                     const std::int32_t* j2, std::int32_t n2) {
    const std::int32_t count = std::min(n1, n2);
    for (std::int32_t k = 1; k <= count; ++k) {
        const float threshold = static_cast<float>(k - 1) * params.jumpIncrement;
        const std::int32_t a = j1[k] - 1;
        const std::int32_t b = j2[k] - 1;
        if (a >= params.minOverlapLength && b >= params.minOverlapLength &&
            static_cast<float>(a) >= threshold && static_cast<float>(b) >= threshold) {
            return true;
        }
    }
    return false;
}

// The last k at which the first scan alone meets its half of CoveredTogether (its k-th jump
// covers at least the minimum overlap length and (k - 1) d); 0 for none. CoveredTogether can
// pass at no later k, so the second scan need not go further.
std::int32_t LastCoveringJump(const CapParams& params, const std::int32_t* j1, std::int32_t n1) {
    for (std::int32_t k = n1; k >= 1; --k) {
        const float threshold = static_cast<float>(k - 1) * params.jumpIncrement;
        const std::int32_t a = j1[k] - 1;
        if (a >= params.minOverlapLength && static_cast<float>(a) >= threshold) {
            return k;
        }
    }
    return 0;
}

// The whole scanned read covered with few disagreements.
bool CoveredEndToEnd(const CapParams& params, const std::int32_t* jumps, ScanResult scan) {
    return scan.complete && static_cast<float>(scan.count - 1) * params.jumpIncrement <=
                                static_cast<float>(jumps[scan.count]);
}

}  // namespace

std::int32_t CapForwardJumps(const CapFragment& a, const CapFragment& b, int orientationB,
                             std::int32_t* jumps) {
    return Scan<false, false>(a, a.scanForward.data(), ScanSeq(b, orientationB), b.length, jumps,
                              kNoLimit)
        .count;
}

std::int32_t CapForwardJumpsRC(const CapFragment& a, const CapFragment& b, std::int32_t* jumps) {
    return Scan<true, true>(a, a.scanReverse.data(), b.scanForward.data(), b.length, jumps,
                            kNoLimit)
        .count;
}

std::int32_t CapBackwardJumps(const CapFragment& a, const CapFragment& b, int orientationB,
                              std::int32_t* jumps) {
    return Scan<true, false>(a, a.scanForwardMirror.data(), MirrorSeq(b, orientationB), b.length,
                             jumps, kNoLimit)
        .count;
}

std::int32_t CapBackwardJumpsRC(const CapFragment& a, const CapFragment& b, std::int32_t* jumps) {
    return Scan<false, true>(a, a.scanReverseMirror.data(), b.scanForwardMirror.data(), b.length,
                             jumps, kNoLimit)
        .count;
}

// What a pass takes: k jumps that cover at least max(minimum overlap, (k - 1) d) bases of both
// scans, or a whole read covered with at most one jump per d bases. With the default d of 8.5
// and minimum overlap of 20, three jumps of six or seven agreeing bases at the start of one read
// and the end of the other are enough: a pass needs no shared word longer than six bases. Any
// two reads of a few hundred bases share such words many times over, and unrelated ones pass now
// and then on them, so a search for the pairs that share a long word would leave out pairs that
// pass; Step 1 therefore puts every pair through this test.
bool CapQuickOverlapTest(const CapParams& params, int orientation, const CapFragment& f,
                         const CapFragment& j, std::int32_t* jumps1, std::int32_t* jumps2) {
    const float d = params.jumpIncrement;
    const std::int32_t limitF = JumpLimit(d, f.length);
    const std::int32_t limitJ = JumpLimit(d, j.length);
    // A prefix of j against a suffix of f in its orientation: j from its start against f, f from
    // its end against j.
    ScanResult s1 = orientation != 0
                        ? Scan<false, false>(f, f.scanForward.data(), j.scanForward.data(),
                                             j.length, jumps1, limitJ)
                        : Scan<true, true>(f, f.scanReverse.data(), j.scanForward.data(), j.length,
                                           jumps1, limitJ);
    ScanResult s2 = Scan<true, false>(j, j.scanForwardMirror.data(), MirrorSeq(f, orientation),
                                      f.length, jumps2, limitF);
    if (CoveredTogether(params, jumps1, s1.count, jumps2, s2.count) ||
        CoveredEndToEnd(params, jumps2, s2) || CoveredEndToEnd(params, jumps1, s1)) {
        return true;
    }
    // A suffix of j against a prefix of f in its orientation. Only CoveredTogether reads these
    // scans, and only at the k where the first one covers enough by itself: the second scan
    // stops at the last such k (its jumps up to there are the same as those of a longer scan),
    // and is not made at all when there is none.
    s1 = Scan<false, false>(j, j.scanForward.data(), ScanSeq(f, orientation), f.length, jumps1,
                            limitF);
    const std::int32_t needed = std::min(LastCoveringJump(params, jumps1, s1.count), limitJ);
    if (needed == 0) {
        return false;
    }
    s2 = orientation != 0 ? Scan<true, false>(f, f.scanForwardMirror.data(),
                                              j.scanForwardMirror.data(), j.length, jumps2, needed)
                          : Scan<false, true>(f, f.scanReverseMirror.data(),
                                              j.scanForwardMirror.data(), j.length, jumps2, needed);
    return CoveredTogether(params, jumps1, s1.count, jumps2, s2.count);
}
