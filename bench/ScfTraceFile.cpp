/*
 * Copies a read's bases, peaks and traces into an io_lib record and has the library write it as
 * SCF; the record is freed whether or not the write succeeds.
 */
#include "bench/ScfTraceFile.h"

#include <io_lib/Read.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace bench_support {

namespace {

// The quality the base caller gives every called base, in the trace of its letter.
constexpr char kCalledQuality = 40;
// A letter's position picks its array in `qualities` below, so both keep one order: G is at 2, as
// is prob_G.
constexpr std::string_view kLetters = "ACGT";

}  // namespace

bool WriteScfFile(const std::string& path, const ScfRead& read) {
    const auto points = static_cast<int>(read.traces[0].size());
    const auto count = static_cast<int>(read.bases.size());
    // Empty traces are refused because max_element below is dereferenced and needs at least one
    // sample.
    if (read.peaks.size() != read.bases.size() || read.traces[0].empty()) {
        return false;
    }
    ::Read* record = read_allocate(points, count);
    if (record == nullptr) {
        return false;
    }
    TRACE* const traces[] = {record->traceA, record->traceC, record->traceG, record->traceT};
    TRACE top = 0;
    for (std::size_t t = 0; t < read.traces.size(); ++t) {
        std::copy(read.traces[t].begin(), read.traces[t].end(), traces[t]);
        top = std::max<TRACE>(top, *std::max_element(read.traces[t].begin(), read.traces[t].end()));
    }
    record->maxTraceVal = top;
    std::memcpy(record->base, read.bases.data(), read.bases.size());
    char* const qualities[] = {record->prob_A, record->prob_C, record->prob_G, record->prob_T};
    for (int i = 0; i < count; ++i) {
        record->basePos[i] = static_cast<uint_2>(read.peaks[static_cast<std::size_t>(i)]);
        // Anything but a capital A, C, G or T, such as N, gets no called quality.
        const std::size_t trace = kLetters.find(read.bases[static_cast<std::size_t>(i)]);
        if (trace != std::string_view::npos) {
            qualities[trace][i] = kCalledQuality;
        }
    }
    // write_reading takes a non-const char pointer, so it gets a copy of the path.
    std::string name = path;
    const bool written = write_reading(name.data(), record, TT_SCF) == 0;
    read_deallocate(record);
    return written;
}

}  // namespace bench_support
