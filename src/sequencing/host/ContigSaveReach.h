#pragma once

// What a contig window's save reaches beyond its own contig, found before it changes anything:
// the contigs whose assemblies it dismisses (their open windows close) and the other contigs
// that take the reads it writes back (their open windows reload). Ids are contig ids.

#include <cstdint>
#include <vector>

struct ContigSaveReach {
    std::int32_t saved = 0;  // the contig being saved
    std::vector<std::int32_t> dismissed;
    std::vector<std::int32_t> reloaded;
};
