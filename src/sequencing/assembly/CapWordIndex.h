#pragma once

// The word index of a read and the quick test built on it: jump scans that cover one read with
// the longest runs found in another, which keep the full alignment off pairs that cannot overlap.

#include <cstdint>
#include <vector>

struct CapFragment;
struct CapParams;

// Words of k = 1 ... 4 bases have the table index CapWordOffset(k) + their base-4 value.
constexpr std::int32_t CapWordOffset(int k) {
    return k == 1 ? 0 : k == 2 ? 4 : k == 3 ? 20 : 84;
}
inline constexpr std::int32_t kCapWordTableSize = 340;

// Builds the word index of the read's forward sequence, and its copies for the jump scans (the
// sequences must be set).
void CapBuildWordIndex(CapFragment& fragment);

// The word index of a read in its full form: the table of 340 entries (1 for a word of 1 to 3
// bases that occurs; for a 4-base word the start of its latest occurrence, 1-based) and the
// chain (length + 1 entries: for each start of a 4-base word, the start of its previous
// occurrence, 0 for none).
std::vector<std::int32_t> CapWordTable(const CapFragment& fragment);
std::vector<std::int32_t> CapWordChain(const CapFragment& fragment);

// The jump scans: read b is covered by runs found in the word index of read a. Each fills
// jumps[1 ...] and returns the number of jumps; jumps[0] is set to 0. The forward scans start at
// b's first base and store the next start position; the backward scans start at b's last base
// and store the next distance from the end. b stands in orientationB (1 forward, 0 reverse
// complement); the RC variants take b forward and match it against a's reverse complement.
std::int32_t CapForwardJumps(const CapFragment& a, const CapFragment& b, int orientationB,
                             std::int32_t* jumps);
std::int32_t CapForwardJumpsRC(const CapFragment& a, const CapFragment& b, std::int32_t* jumps);
std::int32_t CapBackwardJumps(const CapFragment& a, const CapFragment& b, int orientationB,
                              std::int32_t* jumps);
std::int32_t CapBackwardJumpsRC(const CapFragment& a, const CapFragment& b, std::int32_t* jumps);

// True when read f in `orientation` (1 forward, 0 reverse complement) and read j forward may
// overlap. jumps1 and jumps2 are work arrays of at least max(length of f, length of j) + 1.
bool CapQuickOverlapTest(const CapParams& params, int orientation, const CapFragment& f,
                         const CapFragment& j, std::int32_t* jumps1, std::int32_t* jumps2);
