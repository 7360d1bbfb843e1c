#pragma once

// The edit-mode flags of a fragment, which its chromatogram keeps a copy of: how the fragment's
// edits treat its bases, its base map and its traces. Bits 16 and 32 are the chromatogram
// panes' display options and change no edit.

#include <cstdint>

// An inserted base or gap always gets nine new samples; without it, a base inserted between two
// others gets only a peak halfway between theirs.
inline constexpr std::uint32_t kEditSamplesForInserts = 1;
// Unapplied-state recording: a deletion records every deleted position whose base is neither
// user-inserted nor deleted already (the fragment window's editing).
inline constexpr std::uint32_t kEditUnapplied = 4;
// Applied-state editing: edit positions are working positions of the applied state, and
// deleting takes the bases out instead of leaving "-" (trimmed copies and contig rows).
inline constexpr std::uint32_t kEditApplied = 8;
// The flags of a new or loaded fragment and of a new chromatogram.
inline constexpr std::uint32_t kDefaultEditFlags = kEditSamplesForInserts | kEditUnapplied;
