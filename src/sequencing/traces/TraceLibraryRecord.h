#pragma once

// What the trace library (io_lib) reads from one trace file, copied out of the library's own
// record. The library runs in a reader program of its own (quorvane-trace-reader), which the
// program starts once and sends one file after another, so that a damaged file that misleads the
// library can end only that reader, never the program; a new reader then takes the next file.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "sequencing/traces/TraceReaderProtocol.h"

struct TraceLibraryRecord {
    std::string traceName;                             // the file name the library read
    std::array<std::vector<std::uint16_t>, 4> traces;  // A, C, G, T; one sample count
    std::string bases;                                 // one letter per base
    std::vector<std::uint16_t> positions;              // the sample of each base
    std::optional<std::string> comment;                // lines KEY=value, when the file has any

    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(traces[0].size()); }
    std::int32_t GetBaseCount() const { return static_cast<std::int32_t>(bases.size()); }
};

// Reads the file with the library's format detection. The reason when the library cannot read
// the file, fails on it, or takes longer than two seconds (a trace reads in milliseconds), or
// when the reader program cannot be found or started. Safe to call from several threads; they
// take turns.
platform::Result<TraceLibraryRecord> ReadTraceLibraryRecord(const std::string& path);

// The trace library's type of the file (trace_reader_protocol::TraceLibraryType), found from
// its first bytes only; traceTypeUnknown for a file it does not recognise or cannot open.
// The reason when the reader program cannot be had or fails.
platform::Result<std::int32_t> ProbeTraceLibraryType(const std::string& path);

namespace trace_library_detail {

// The reader program: beside the running program, else (for a program of this build tree) where
// the build makes it; empty when there is none.
std::string FindReaderProgram();

class ReaderProcess;

// Reads trace files through one running reader program, one file at a time, starting the program
// when it first needs it and again after a file ended it (it died, stopped, sent something other
// than an answer or took longer than `timeLimit`; it is then killed and reaped). Callers on
// several threads take turns. Destroying it closes the reader's input and reaps it.
class TraceLibraryReader {
public:
    TraceLibraryReader(std::string program, std::chrono::milliseconds timeLimit);
    ~TraceLibraryReader();
    TraceLibraryReader(const TraceLibraryReader&) = delete;
    TraceLibraryReader& operator=(const TraceLibraryReader&) = delete;

    platform::Result<TraceLibraryRecord> Read(const std::string& path);
    // The library's type of the file (see ProbeTraceLibraryType).
    platform::Result<std::int32_t> Probe(const std::string& path);

    // Read with any request of the protocol, for tests of a reader that a file ends or stalls.
    platform::Result<TraceLibraryRecord> Ask(trace_reader_protocol::Request request,
                                             const std::string& path);

    // The process id of the running reader; 0 when none runs.
    int ProcessId();

private:
    // Sends the request and takes its answer: a record into `record`, a probe's type into `type`.
    platform::Status AskFor(trace_reader_protocol::Request request, const std::string& path,
                            std::optional<TraceLibraryRecord>* record, std::int32_t* type);

    const std::string program_;
    const std::chrono::milliseconds timeLimit_;
    std::mutex mutex_;
    std::unique_ptr<ReaderProcess> process_;  // guarded by mutex_
};

}  // namespace trace_library_detail
