#pragma once

// Runs a trace reader through the reads a fragment's import makes, in the same order, and keeps
// what they deliver.

#include <array>
#include <cstdint>
#include <string>

#include "moldata/dbtime/DBTime.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/traces/KyChromoFile.h"

namespace trace_test {

struct TraceRead {
    std::string name;
    std::string edited;
    std::string original;
    std::string gel = "before";
    DBTime start = 0;
    DBTime stop = 0;
    std::array<std::int16_t, 4> signal{};
    float spacing = 9.0f;
    CKyChromData chrom;
};

enum class Step { name, sequences, chromData, comment, runStart, runStop, signal, spacing, all };

// The first read that failed, or Step::all when every one succeeded; with `stopAtFailure` false
// every read is made whatever the others gave.
Step ReadTrace(CKyChromoFile& reader, TraceRead& out, bool stopAtFailure = true);

}  // namespace trace_test
