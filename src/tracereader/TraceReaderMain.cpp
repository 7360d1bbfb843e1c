// The trace reader: reads trace files with the trace library (io_lib) on behalf of the sequencing
// library, so that a damaged file that misleads the library can end only this program. It reads
// requests on its standard input and writes each answer on its standard output
// (sequencing/traces/TraceReaderProtocol.h), one file after another, until its input ends.

#include <io_lib/Read.h>
#include <io_lib/expFileIO.h>
#include <io_lib/mFILE.h>
#include <io_lib/traceType.h>
#include <io_lib/ztr.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include "sequencing/traces/TraceReaderProtocol.h"
#include "tracereader/ZtrLayerSizes.h"

// The library takes counts from the file it reads and, on a damaged file, asks malloc for sizes
// far beyond it. Under the sanitizers, let malloc answer requests beyond a gigabyte (a trace
// needs well under one) with nothing, as the C library's does for sizes beyond the machine,
// instead of ending the program or spending half a minute marking gigabytes of memory.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}
extern "C" __attribute__((used)) const char* __tsan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}
// The leak checker's switch, where the build has one. The library loses memory on damaged files;
// that is not this program's to report.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

namespace protocol = trace_reader_protocol;

// The memory of an answer is kept for the next one up to this size (a trace of a sequencer
// takes well under a megabyte).
constexpr std::size_t keptAnswerMemory = std::size_t{1} << 24;

enum class Got { all, end, broken };

// Reads exactly `size` bytes; Got::end when the input ends before the first of them.
Got ReadAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return done == 0 && n == 0 ? Got::end : Got::broken;
        }
        done += static_cast<std::size_t>(n);
    }
    return Got::all;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void Append(std::string& bytes, const void* data, std::size_t size) {
    if (size > 0) {
        bytes.append(static_cast<const char*>(data), size);
    }
}

// The bytes the allocator holds for one block of the library's record, 0 for none. Every array of
// the record is a block of its own (read_deallocate frees each one), and on a damaged file the
// library can allocate an array for fewer elements than the record's counts claim.
std::size_t BlockSize(const void* block) {
    return block == nullptr ? 0 : ::malloc_usable_size(const_cast<void*>(block));
}

// The length of the text in `block`, looked for no further than `limit` bytes and never past the
// block; nothing when the block ends before the text does.
std::optional<std::size_t> TextLength(const char* block, std::size_t limit) {
    if (block == nullptr) {
        return 0;
    }
    const std::size_t size = BlockSize(block);
    const std::size_t length = ::strnlen(block, std::min(limit, size));
    if (length == size) {
        return std::nullopt;
    }
    return length;
}

// Whether every array of the record holds as many elements as its counts say: `points` samples
// in each trace, `bases` letters and positions.
bool ArraysHoldTheCounts(const Read& r, std::size_t points, std::size_t bases) {
    const std::size_t samples = points * sizeof(TRACE);
    for (const TRACE* trace : {r.traceA, r.traceC, r.traceG, r.traceT}) {
        if (points > 0 && BlockSize(trace) < samples) {
            return false;
        }
    }
    return bases == 0 ||
           (BlockSize(r.base) >= bases && BlockSize(r.basePos) >= bases * sizeof(uint_2));
}

// The header of the answer that carries the record, or nothing when the record contradicts
// itself: counts out of range, an array shorter than its count, a comment or name without its
// end, or a record too large to send.
std::optional<protocol::AnswerHeader> RecordHeader(const Read& r) {
    const std::int32_t points = r.NPoints;
    const std::int32_t bases = r.NBases;
    if (points < 0 || bases < 0 || points > protocol::maxSamples || bases > protocol::maxBases ||
        !ArraysHoldTheCounts(r, static_cast<std::size_t>(points),
                             static_cast<std::size_t>(bases))) {
        return std::nullopt;
    }
    const std::optional<std::size_t> commentLength = TextLength(r.info, protocol::maxAnswer);
    const std::optional<std::size_t> nameLength = TextLength(r.trace_name, protocol::maxNameLength);
    if (!commentLength || !nameLength) {
        return std::nullopt;
    }
    const protocol::AnswerHeader header{protocol::answerMagic,
                                        protocol::Status::read,
                                        points,
                                        bases,
                                        r.info != nullptr ? 1u : 0u,
                                        static_cast<std::uint32_t>(*commentLength),
                                        static_cast<std::uint32_t>(*nameLength)};
    if (sizeof header + protocol::RecordSize(header) > protocol::maxAnswer) {
        return std::nullopt;
    }
    return header;
}

void StatusAnswer(protocol::Status status, std::string& bytes) {
    const protocol::AnswerHeader header{protocol::answerMagic, status, 0, 0, 0, 0, 0};
    Append(bytes, &header, sizeof header);
}

// The leak checker is off while it lives: the library loses memory on damaged files.
class LeaksUnreported {
public:
    LeaksUnreported() {
        if (__lsan_disable != nullptr) {
            __lsan_disable();
        }
    }
    ~LeaksUnreported() {
        if (__lsan_enable != nullptr) {
            __lsan_enable();
        }
    }
    LeaksUnreported(const LeaksUnreported&) = delete;
    LeaksUnreported& operator=(const LeaksUnreported&) = delete;
};

// Reads the file with the library's format detection.
Read* ReadWithTheLibrary(std::string path) {
    const LeaksUnreported unreported;
    return read_reading(path.data(), TT_ANY);
}

// Whether the library takes the file for ZTR, from its first bytes.
bool IsZtr(std::string& path) {
    const int type = determine_trace_type(path.data());
    return type == TT_ZTR || type == TT_ZTR1 || type == TT_ZTR2 || type == TT_ZTR3;
}

// The data of the chunk, its coding byte first.
std::string_view Bytes(const ztr_chunk_t& chunk) {
    return chunk.data != nullptr ? std::string_view(chunk.data, chunk.dlength) : std::string_view();
}

// Whether every chunk of the ZTR file decodes. The library reads a chunk that it cannot
// decompress or decode (its bytes damaged) as if the coded bytes were the data, and says so only
// on standard error, and a layer that decodes to fewer bytes than it declares as if memory held
// the rest: here each chunk's layers are checked against the sizes they declare, each chunk is
// decoded on its own before the file is read, and one that stays coded, or a trace whose samples
// do not fill it, marks the file as damaged. A file whose chunks the library cannot even list is
// left to its reading.
bool ZtrChunksDecode(const std::string& path) {
    const LeaksUnreported unreported;
    mFILE* file = mfopen(path.c_str(), "rb");
    if (file == nullptr) {
        return true;
    }
    ztr_t* ztr = mfread_ztr(file);
    mfclose(file);
    if (ztr == nullptr) {
        return true;
    }
    bool decoded = true;
    for (int i = 0; i < ztr->nchunks && decoded; ++i) {
        ztr_chunk_t& chunk = ztr->chunk[i];
        decoded = ztr_layers::LayersKeepTheirSizes(Bytes(chunk)) &&
                  uncompress_chunk(ztr, &chunk) == 0 &&
                  (chunk.dlength == 0 || chunk.data[0] == ZTR_FORM_RAW) &&
                  ztr_layers::SamplesFillTheTrace(chunk.type, Bytes(chunk));
    }
    delete_ztr(ztr);
    return decoded;
}

// An experiment file gives its bases and the traces of the trace file it names, but no base
// positions. While its bases are those of the trace file (as in an experiment file made from
// the trace), the trace file's positions are theirs; otherwise it keeps none and is refused.
void TakeExperimentPositions(const std::string& path, Read& r) {
    if (r.format != TT_EXP || r.basePos != nullptr || r.NBases <= 0 || r.base == nullptr) {
        return;
    }
    std::string trace;
    if (Exp_info* experiment = exp_read_info(const_cast<char*>(path.c_str()))) {
        if (exp_Nentries(experiment, EFLT_LN) > 0) {
            trace = exp_get_entry(experiment, EFLT_LN);
        }
        exp_destroy_info(experiment);
    }
    if (trace.empty()) {
        return;
    }
    // A relative name stands in the experiment file's folder, where the library found it.
    const std::size_t slash = path.rfind('/');
    if (trace.front() != '/' && slash != std::string::npos) {
        trace = path.substr(0, slash + 1) + trace;
    }
    Read* named = ReadWithTheLibrary(trace);
    if (named == nullptr) {
        return;
    }
    if (named->NBases == r.NBases && named->base != nullptr && named->basePos != nullptr &&
        std::memcmp(named->base, r.base, static_cast<std::size_t>(r.NBases)) == 0) {
        r.basePos = named->basePos;  // the record frees it from now on
        named->basePos = nullptr;
    }
    read_deallocate(named);
}

// The answer for the file at `path`, in `bytes` (which keeps its memory from one answer to the
// next): the library's record, copied out and the record freed before anything is sent, so that
// when freeing shows the library overran its memory (and the allocator ends the program) nothing
// of the record counts.
void Answer(std::string& path, std::string& bytes) {
    bytes.clear();
    if (path.find('\0') != std::string::npos) {
        StatusAnswer(protocol::Status::unreadable, bytes);  // no file has such a name
        return;
    }
    if (IsZtr(path) && !ZtrChunksDecode(path)) {
        StatusAnswer(protocol::Status::undecodable, bytes);
        return;
    }
    Read* r = ReadWithTheLibrary(path);
    if (r == nullptr) {
        StatusAnswer(protocol::Status::unreadable, bytes);
        return;
    }
    TakeExperimentPositions(path, *r);
    const std::optional<protocol::AnswerHeader> header = RecordHeader(*r);
    if (!header) {
        read_deallocate(r);
        StatusAnswer(protocol::Status::inconsistent, bytes);
        return;
    }
    const auto samples = static_cast<std::size_t>(header->points) * sizeof(TRACE);
    const auto count = static_cast<std::size_t>(header->bases);
    bytes.reserve(sizeof *header + protocol::RecordSize(*header));
    Append(bytes, &*header, sizeof *header);
    Append(bytes, r->traceA, samples);
    Append(bytes, r->traceC, samples);
    Append(bytes, r->traceG, samples);
    Append(bytes, r->traceT, samples);
    Append(bytes, r->base, count);
    Append(bytes, r->basePos, count * sizeof(uint_2));
    Append(bytes, r->info, header->commentLength);
    Append(bytes, r->trace_name, header->nameLength);
    read_deallocate(r);
}

// The answer to a probe: the library's type of the file, found from its first bytes.
void ProbeAnswer(std::string& path, std::string& bytes) {
    bytes.clear();
    std::int32_t type = protocol::traceTypeUnknown;
    if (path.find('\0') == std::string::npos) {
        type = determine_trace_type(path.data());
        if (type < 0 || type > protocol::traceTypeLast) {
            type = protocol::traceTypeUnknown;
        }
    }
    const protocol::AnswerHeader header{
        protocol::answerMagic, protocol::Status::typed, type, 0, 0, 0, 0};
    Append(bytes, &header, sizeof header);
}

// Requests and answers travel on descriptors of their own; standard input and output become
// /dev/null and standard error, so that nothing the library reads or prints can touch them.
bool TakeChannels(int& input, int& output) {
    input = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    output = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (input < 0 || output < 0 || null < 0 || ::dup2(null, STDIN_FILENO) < 0 ||
        (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0 && ::dup2(null, STDOUT_FILENO) < 0)) {
        return false;
    }
    if (null > STDERR_FILENO) {
        ::close(null);
    }
    return true;
}

}  // namespace

int main() {
    int input = -1;
    int output = -1;
    if (!TakeChannels(input, output)) {
        return 2;
    }
    std::string answer;
    bool spoiled = false;
    for (;;) {
        protocol::RequestHeader request{};
        const Got got = ReadAll(input, &request, sizeof request);
        if (got == Got::end) {
            return 0;  // the library is done with this reader
        }
        if (got != Got::all || request.magic != protocol::requestMagic ||
            request.pathLength > protocol::maxPathLength) {
            return 1;
        }
        std::string path(request.pathLength, '\0');
        if (ReadAll(input, path.data(), path.size()) != Got::all) {
            return 1;
        }
        if (spoiled) {
            ::raise(SIGKILL);
        }
        switch (request.request) {
            case protocol::Request::read:
            case protocol::Request::spoilForTest:
                spoiled = request.request == protocol::Request::spoilForTest;
                Answer(path, answer);
                if (!WriteAll(output, answer)) {
                    return 1;
                }
                if (answer.capacity() > keptAnswerMemory) {
                    answer = std::string();
                }
                break;
            case protocol::Request::probe:
                ProbeAnswer(path, answer);
                if (!WriteAll(output, answer)) {
                    return 1;
                }
                break;
            case protocol::Request::endForTest:
                ::raise(SIGKILL);
                return 1;
            case protocol::Request::stallForTest:
                for (;;) {
                    ::pause();
                }
            default:
                return 1;
        }
    }
}
