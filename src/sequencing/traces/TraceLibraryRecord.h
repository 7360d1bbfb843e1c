#pragma once

// What the trace library (io_lib) reads from one trace file, copied out of the library's own
// record. The library runs in a child process for each file, so that a damaged file that
// misleads it can end only that process, never the program.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TraceLibraryRecord {
    std::string traceName;                             // the file name the library read
    std::array<std::vector<std::uint16_t>, 4> traces;  // A, C, G, T; one sample count
    std::string bases;                                 // one letter per base
    std::vector<std::uint16_t> positions;              // the sample of each base
    std::optional<std::string> comment;                // lines KEY=value, when the file has any

    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(traces[0].size()); }
    std::int32_t GetBaseCount() const { return static_cast<std::int32_t>(bases.size()); }
};

// Reads the file with the library's format detection. Nothing, with the reason in `error`, when
// the library cannot read the file, fails on it, or takes longer than a minute.
std::optional<TraceLibraryRecord> ReadTraceLibraryRecord(const std::string& path,
                                                         std::string& error);

namespace trace_library_detail {

// How a piece of work run in a child process ended, and what it wrote.
struct ChildOutcome {
    bool started = false;  // the child could be made
    bool exited = false;   // ended through _exit, with `status`
    int status = -1;
    bool timedOut = false;  // killed for taking too long
    bool overrun = false;   // killed for writing more than allowed
    std::string output;
};

// Runs `work` in a child process, giving it the write end of a pipe; `work` must end the
// process with _exit. Returns once the child has ended (at the latest after `limit`, when it is
// killed) with what it wrote, up to `maxOutput` bytes.
ChildOutcome RunInChild(const std::function<void(int fd)>& work, std::chrono::milliseconds limit,
                        std::size_t maxOutput);

}  // namespace trace_library_detail
