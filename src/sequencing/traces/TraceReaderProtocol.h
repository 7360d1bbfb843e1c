#pragma once

// What the trace reader program (quorvane-trace-reader, src/tracereader) and the sequencing
// library say to each other: a request names one file, the answer carries the trace library's
// record of it or the reason there is none. Both ends run on the same machine from the same build,
// so the numbers travel in the machine's own byte order.

#include <cstddef>
#include <cstdint>

namespace trace_reader_protocol {

inline constexpr char programName[] = "quorvane-trace-reader";

inline constexpr std::uint32_t requestMagic = 0x51565251;  // "QVRQ"
inline constexpr std::uint32_t answerMagic = 0x51565452;   // "QVTR"

enum class Request : std::uint32_t {
    read = 1,  // read the file at the path that follows
    probe =
        2,  // tell the library's type of the file at the path that follows, reading nothing more
    // The library's tests ask these of the program to see the library cope with a reader that a
    // file ended or made hang; the library sends them only when a test asks it to, and no file's
    // content reaches a request.
    endForTest = 0x7e570001,    // end at once, as a file that crashes the library would
    stallForTest = 0x7e570002,  // never answer
    spoilForTest = 0x7e570003,  // read the file, then end at the next request, as a file that
                                // left the library's memory damaged would
};

// Followed by `pathLength` bytes of the path.
struct RequestHeader {
    std::uint32_t magic;
    Request request;
    std::uint32_t pathLength;
};

enum class Status : std::uint32_t {
    read = 0,          // the record follows
    unreadable = 1,    // the library read nothing
    inconsistent = 2,  // the library's record contradicts itself or is far too large
    typed = 3,         // the answer to a probe: `points` holds the library's trace type
    undecodable = 4,   // part of the file's data cannot be decompressed or decoded
};

// The trace library's types of a file as a probe answers them (io_lib's TT_ values); a probe
// answers unknown for a file the library does not recognise or cannot open.
enum TraceLibraryType : std::int32_t {
    traceTypeUnknown = 0,
    traceTypeScf = 1,
    traceTypeAbi = 2,
    traceTypeAlf = 3,
    traceTypePlain = 4,       // plain sequence text, no trace
    traceTypeExperiment = 5,  // an experiment file, which may name its trace file
    traceTypeCtf = 6,
    traceTypeZtr = 7,  // 7 to 10: the versions of ZTR
    traceTypeZtrLast = 10,
    traceTypeLast = 13,  // the largest type a probe answers
};

// With Status::typed nothing follows and every count but `points` is 0.
// With Status::read followed by the traces A, C, G and T (`points` samples of 16 bits each), the
// `bases` letters, their `bases` positions (16 bits each), the comment and the trace name; with
// any other status by nothing, and every count 0.
struct AnswerHeader {
    std::uint32_t magic;
    Status status;
    std::int32_t points;
    std::int32_t bases;
    std::uint32_t hasComment;
    std::uint32_t commentLength;
    std::uint32_t nameLength;
};

// Far beyond any trace of a sequencer, still well within memory.
inline constexpr std::int32_t maxSamples = 1 << 23;
inline constexpr std::int32_t maxBases = 1 << 22;
inline constexpr std::uint32_t maxNameLength = 4096;
inline constexpr std::size_t maxAnswer = std::size_t{1} << 27;  // header and record together
inline constexpr std::uint32_t maxPathLength = 1 << 16;

// The bytes that follow the header, as it announces them.
constexpr std::uint64_t RecordSize(const AnswerHeader& header) {
    return std::uint64_t(header.points) * 8 + std::uint64_t(header.bases) * 3 +
           header.commentLength + header.nameLength;
}

}  // namespace trace_reader_protocol
