#include "sequencing/traces/TraceLibraryRecord.h"

#include <io_lib/Read.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How the child ends.
enum ChildStatus : int {
    childRead = 0,          // the record follows on the pipe
    childUnreadable = 1,    // the library read nothing
    childInconsistent = 2,  // the library's record contradicts itself or is far too large
};

// Far beyond any trace of a sequencer, still well within memory.
constexpr std::int32_t maxSamples = 1 << 23;
constexpr std::int32_t maxBases = 1 << 22;
constexpr std::size_t maxStream = std::size_t{1} << 27;
constexpr auto timeLimit = std::chrono::milliseconds(60000);
constexpr std::uint32_t streamMagic = 0x51565452;  // "QVTR"

struct StreamHeader {
    std::uint32_t magic;
    std::int32_t points;
    std::int32_t bases;
    std::uint32_t hasComment;
    std::uint32_t commentLength;
    std::uint32_t nameLength;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// In the child: reads the file and writes the record to the pipe. Uses nothing of the parent's
// state beyond the prepared path, and leaves through _exit.
[[noreturn]] void ReadInChild(char* path, int fd) {
    Read* r = read_reading(path, TT_ANY);
    if (r == nullptr) {
        ::_exit(childUnreadable);
    }
    const std::int32_t points = r->NPoints;
    const std::int32_t bases = r->NBases;
    if (points < 0 || bases < 0 || points > maxSamples || bases > maxBases ||
        (points > 0 && (r->traceA == nullptr || r->traceC == nullptr || r->traceG == nullptr ||
                        r->traceT == nullptr)) ||
        (bases > 0 && (r->base == nullptr || r->basePos == nullptr))) {
        ::_exit(childInconsistent);
    }
    const std::size_t commentLength = r->info != nullptr ? ::strnlen(r->info, maxStream) : 0;
    const std::size_t nameLength = r->trace_name != nullptr ? ::strnlen(r->trace_name, 4096) : 0;
    const StreamHeader header{streamMagic,
                              points,
                              bases,
                              r->info != nullptr ? 1u : 0u,
                              static_cast<std::uint32_t>(commentLength),
                              static_cast<std::uint32_t>(nameLength)};
    const auto samples = static_cast<std::size_t>(points) * sizeof(TRACE);
    const auto count = static_cast<std::size_t>(bases);
    const bool written = WriteAll(fd, &header, sizeof header) && WriteAll(fd, r->traceA, samples) &&
                         WriteAll(fd, r->traceC, samples) && WriteAll(fd, r->traceG, samples) &&
                         WriteAll(fd, r->traceT, samples) && WriteAll(fd, r->base, count) &&
                         WriteAll(fd, r->basePos, count * sizeof(uint_2)) &&
                         WriteAll(fd, r->info, commentLength) &&
                         WriteAll(fd, r->trace_name, nameLength);
    // Freeing lets the allocator's own checks end the child when the library overran its
    // memory; the record then does not count.
    read_deallocate(r);
    ::_exit(written ? childRead : childInconsistent);
}

// Takes the next `size` bytes of the stream; false when it has fewer.
bool Take(const std::string& stream, std::size_t& at, void* out, std::size_t size) {
    if (size > stream.size() - at) {
        return false;
    }
    if (size > 0) {
        std::memcpy(out, stream.data() + at, size);
    }
    at += size;
    return true;
}

// The record from what the child wrote; nothing unless it is complete and consistent.
std::optional<TraceLibraryRecord> ParseStream(const std::string& stream) {
    std::size_t at = 0;
    StreamHeader header{};
    if (!Take(stream, at, &header, sizeof header) || header.magic != streamMagic ||
        header.points < 0 || header.points > maxSamples || header.bases < 0 ||
        header.bases > maxBases) {
        return std::nullopt;
    }
    const auto points = static_cast<std::size_t>(header.points);
    const auto bases = static_cast<std::size_t>(header.bases);
    const std::uint64_t expected = sizeof header + std::uint64_t{points} * 8 +
                                   std::uint64_t{bases} * 3 + header.commentLength +
                                   header.nameLength;
    if (expected != stream.size()) {
        return std::nullopt;
    }
    TraceLibraryRecord record;
    for (auto& trace : record.traces) {
        trace.resize(points);
        Take(stream, at, trace.data(), points * 2);
    }
    record.bases.resize(bases);
    Take(stream, at, record.bases.data(), bases);
    record.positions.resize(bases);
    Take(stream, at, record.positions.data(), bases * 2);
    if (header.hasComment != 0) {
        record.comment = stream.substr(at, header.commentLength);
    }
    at += header.commentLength;
    record.traceName = stream.substr(at, header.nameLength);
    return record;
}

}  // namespace

namespace trace_library_detail {

ChildOutcome RunInChild(const std::function<void(int fd)>& work, std::chrono::milliseconds limit,
                        std::size_t maxOutput) {
    ChildOutcome outcome;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(fds[0]);
        work(fds[1]);
        ::_exit(127);
    }
    ::close(fds[1]);
    outcome.started = true;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            outcome.timedOut = true;
            break;
        }
        if (ready < 0) {
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;  // the child closed its end: it has ended or is ending
        }
        if (outcome.output.size() + static_cast<std::size_t>(n) > maxOutput) {
            outcome.overrun = true;
            break;
        }
        outcome.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (outcome.timedOut || outcome.overrun) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    pid_t ended = 0;
    do {
        ended = ::waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended == child && WIFEXITED(status)) {
        outcome.exited = true;
        outcome.status = WEXITSTATUS(status);
    }
    return outcome;
}

}  // namespace trace_library_detail

std::optional<TraceLibraryRecord> ReadTraceLibraryRecord(const std::string& path,
                                                         std::string& error) {
    // Everything the child needs is made before it exists.
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    const auto outcome = trace_library_detail::RunInChild(
        [&name](int fd) { ReadInChild(name.data(), fd); }, timeLimit, maxStream);
    if (!outcome.started) {
        error = path + ": the trace library could not be started";
        return std::nullopt;
    }
    if (outcome.timedOut) {
        error = path + ": the trace library did not finish reading the file";
        return std::nullopt;
    }
    if (outcome.exited && outcome.status == childUnreadable) {
        error = path + ": not a trace file the trace library can read";
        return std::nullopt;
    }
    std::optional<TraceLibraryRecord> record;
    if (outcome.exited && outcome.status == childRead && !outcome.overrun) {
        record = ParseStream(outcome.output);
    }
    if (!record) {
        error = path + ": the trace library failed on the file; it is damaged";
    }
    return record;
}
