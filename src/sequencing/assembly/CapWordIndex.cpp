#include "sequencing/assembly/CapWordIndex.h"

#include <algorithm>

#include "sequencing/assembly/CapScoring.h"
#include "sequencing/assembly/CapTypes.h"

void CapBuildWordIndex(CapFragment& fragment) {
    fragment.wordTable.assign(kCapWordTableSize, 0);
    fragment.wordChain.assign(static_cast<std::size_t>(fragment.length) + 1, 0);
    std::int32_t* table = fragment.wordTable.data();
    std::int32_t* chain = fragment.wordChain.data();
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
            std::int32_t& entry = table[CapWordOffset(k) + (word & ((1u << (2 * k)) - 1))];
            if (entry == 0) {
                entry = 1;
            }
        }
        if (run > 3) {
            const std::int32_t start = p - 3;
            std::int32_t& entry = table[CapWordOffset(4) + word];
            chain[start] = entry;
            entry = start;
        }
    }
}

namespace {

inline bool Agree(unsigned char x, unsigned char y) {
    return x == y || kCapBaseCode[x] == 4 || kCapBaseCode[y] == 4;
}

// One scan. Forward scans take the words that start at pos and extend rightward; backward scans
// the words that end at the position d bases from the end and extend leftward. RC scans encode
// b's words with the complement codes in reverse order, which finds them in a's index as words
// of a's reverse complement, and extend against a's reverse sequence.
template <bool Backward, bool RC>
std::int32_t Jumps(const CapFragment& a, const unsigned char* b, std::int32_t lengthB,
                   std::int32_t* jumps) {
    const std::int32_t* table = a.wordTable.data();
    const std::int32_t* chain = a.wordChain.data();
    const unsigned char* seqA = RC ? a.reverse.data() : a.forward.data();
    const std::int32_t lengthA = a.length;
    const std::uint8_t* codes = RC ? kCapComplementCode.data() : kCapBaseCode.data();
    std::int32_t count = 0;
    jumps[0] = 0;
    std::int32_t at = 1;  // forward: the start position; backward: the distance from the end
    while (at <= lengthB) {
        const std::int32_t p = Backward ? lengthB - at + 1 : at;
        std::int32_t taken = 0;
        std::uint32_t word = 0;
        for (int k = 1; k <= 4; ++k) {
            const std::int32_t q = Backward ? p - k + 1 : p + k - 1;
            if (Backward ? q < 1 : q > lengthB) {
                break;
            }
            const std::uint32_t code = codes[b[q]];
            if (code == 4) {
                break;
            }
            if (Backward != RC) {
                word |= code << (2 * (k - 1));  // the new base is the most significant
            } else {
                word = (word << 2) | code;
            }
            if (table[CapWordOffset(k) + word] == 0) {
                break;
            }
            taken = k;
        }
        std::int32_t best = taken;
        if (taken == 4) {
            best = 0;
            for (std::int32_t s = table[CapWordOffset(4) + word]; s != 0; s = chain[s]) {
                std::int32_t n = 4;
                if constexpr (!Backward) {
                    const std::int32_t start = RC ? lengthA - s - 2 : s;
                    while (start + n <= lengthA && p + n <= lengthB &&
                           Agree(seqA[start + n], b[p + n])) {
                        ++n;
                    }
                    best = std::max(best, n);
                    if (p + n > lengthB) {
                        break;
                    }
                } else {
                    const std::int32_t end = RC ? lengthA - s + 1 : s + 3;
                    while (end - n >= 1 && p - n >= 1 && Agree(seqA[end - n], b[p - n])) {
                        ++n;
                    }
                    best = std::max(best, n);
                    if (p - n < 1) {
                        break;
                    }
                }
            }
        }
        at += best + 1;
        jumps[++count] = at;
    }
    return count;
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

// The whole scanned sequence covered with few disagreements.
bool CoveredEndToEnd(const CapParams& params, const std::int32_t* jumps, std::int32_t n) {
    return static_cast<float>(n - 1) * params.jumpIncrement <= static_cast<float>(jumps[n]);
}

}  // namespace

std::int32_t CapForwardJumps(const CapFragment& a, const unsigned char* b, std::int32_t lengthB,
                             std::int32_t* jumps) {
    return Jumps<false, false>(a, b, lengthB, jumps);
}

std::int32_t CapForwardJumpsRC(const CapFragment& a, const unsigned char* b, std::int32_t lengthB,
                               std::int32_t* jumps) {
    return Jumps<false, true>(a, b, lengthB, jumps);
}

std::int32_t CapBackwardJumps(const CapFragment& a, const unsigned char* b, std::int32_t lengthB,
                              std::int32_t* jumps) {
    return Jumps<true, false>(a, b, lengthB, jumps);
}

std::int32_t CapBackwardJumpsRC(const CapFragment& a, const unsigned char* b, std::int32_t lengthB,
                                std::int32_t* jumps) {
    return Jumps<true, true>(a, b, lengthB, jumps);
}

bool CapQuickOverlapTest(const CapParams& params, int orientation, const CapFragment& f,
                         const CapFragment& j, std::int32_t* jumps1, std::int32_t* jumps2) {
    const unsigned char* fo = f.Sequence(orientation);
    const unsigned char* jf = j.forward.data();
    // A prefix of j against a suffix of f in its orientation.
    std::int32_t n1 = orientation != 0 ? CapForwardJumps(f, jf, j.length, jumps1)
                                       : CapForwardJumpsRC(f, jf, j.length, jumps1);
    std::int32_t n2 = CapBackwardJumps(j, fo, f.length, jumps2);
    if (CoveredTogether(params, jumps1, n1, jumps2, n2) || CoveredEndToEnd(params, jumps2, n2) ||
        CoveredEndToEnd(params, jumps1, n1)) {
        return true;
    }
    // A suffix of j against a prefix of f in its orientation.
    n1 = CapForwardJumps(j, fo, f.length, jumps1);
    n2 = orientation != 0 ? CapBackwardJumps(f, jf, j.length, jumps2)
                          : CapBackwardJumpsRC(f, jf, j.length, jumps2);
    return CoveredTogether(params, jumps1, n1, jumps2, n2);
}
