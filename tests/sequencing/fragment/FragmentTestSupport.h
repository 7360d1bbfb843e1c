#pragma once

// Fragments for the editing tests: a real ABIF read, small fragments with distinct trace values,
// checks of a fragment's invariants and comparison of two fragments' whole state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/RandomAccessFile.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/traces/AbifDirectory.h"

namespace frag_test {

inline const std::string kAbiDir = std::string(QV_TESTDATA_DIR) + "/abi/";

// Reads called bases, peaks and the four traces of an ABIF file into a fragment, as the import
// does (working bases PBAS 1, called bases PBAS 2, peaks PLOC 1 and 2, traces DATA 9 to 12 in
// the dye order of FWO_), and builds its base map. Null when a tag is missing.
std::unique_ptr<CKySeqFrag> LoadAbif(const std::string& name);

// A fragment of the letters with a chromatogram of nine samples per base, peak i at 9i + 4, and
// trace values that tell every sample apart (A = 100 + sample, C = A + 1, G = A + 2, T = A + 3).
std::unique_ptr<CKySeqFrag> MakeFragment(const std::string& letters);

// The fragment of MakeFragment with its operations reverted: its letters as read, unedited.
std::unique_ptr<CKySeqFrag> Unapplied(const std::string& letters);

// The values as text, the first 60 of them.
std::string Describe(const std::vector<std::int32_t>& values);

// What every edit keeps even of a fragment that disagrees with itself (as from a damaged
// file): its length in step with its bases, traces and flags of one length, and operations each
// with one letter per position.
::testing::AssertionResult WithinItself(const CKySeqFrag& f);

// The invariants every edit keeps: one map entry and one edited peak per working base, one
// original peak per read letter, ascending peaks on the traces, traces and flags of one length,
// read entries ascending and each read base's edited peak on its original peak. `unapplied`
// adds: every read base is in the map and every recorded deletion shows "-".
::testing::AssertionResult Consistent(const CKySeqFrag& f, bool unapplied);

// The operations as comparable text, in list order.
std::string Operations(const CKySeqFrag& f);

// Whether two fragments hold the same bases, read, map, chromatogram and operations (with what
// the deletions saved, unless `withSaved` is false: reverting keeps it, recording has none).
::testing::AssertionResult SameState(const CKySeqFrag& a, const CKySeqFrag& b,
                                     bool withSaved = true);

}  // namespace frag_test
