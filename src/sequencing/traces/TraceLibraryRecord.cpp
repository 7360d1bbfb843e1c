#include "sequencing/traces/TraceLibraryRecord.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Windows1252.h"

// Where this build makes the reader program, and the build's folder.
#if !defined(QV_TRACE_READER_BUILD_PATH) || !defined(QV_BUILD_DIR)
#error "src/tracereader/CMakeLists.txt defines QV_TRACE_READER_BUILD_PATH and QV_BUILD_DIR"
#endif

namespace protocol = trace_reader_protocol;

namespace trace_library_detail {

// One running reader program, and the socket that is its standard input and output.
class ReaderProcess {
public:
    enum class Received { all, ended, timedOut };

    // Starts the program with no arguments and no descriptors of this program but the socket;
    // nothing, with the reason, when it cannot be started.
    static std::unique_ptr<ReaderProcess> Start(const std::string& program, std::string& reason);

    ReaderProcess(int socket, pid_t pid) : socket_(socket), pid_(pid) {}
    // Closes the reader's input, gives it a moment to end (an idle reader ends at once), kills it
    // when it does not, and reaps it.
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    pid_t Id() const { return pid_; }
    // The answers the reader has given.
    int Answers() const { return answers_; }
    void CountAnswer() { ++answers_; }

    // False when the reader has ended, or has sent something it was not asked for.
    bool Idle() const;
    // False when the reader does not take the bytes; never raises SIGPIPE.
    bool Send(std::string_view bytes);
    // Exactly `size` bytes, unless the reader ends or the deadline passes first.
    Received Receive(void* data, std::size_t size, std::chrono::steady_clock::time_point deadline);
    // Ends the reader now and reaps it.
    void Kill();

private:
    void CloseAndReap();

    int socket_;
    pid_t pid_;
    int answers_ = 0;
};

std::unique_ptr<ReaderProcess> ReaderProcess::Start(const std::string& program,
                                                    std::string& reason) {
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        reason = std::generic_category().message(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    ::sigemptyset(&none);
    ::sigfillset(&all);
    // The reader's end becomes its input and output; standard error stays this program's; every
    // other descriptor is closed, whether or not whoever opened it asked for that. Whatever this
    // thread blocks or this program ignores, the reader starts with the default signal handling.
    const bool prepared =
        ::posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO) == 0 &&
        ::posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO) == 0 &&
        ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0 &&
        ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) ==
            0;
    std::string name = program;
    char* const arguments[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int failed =
        prepared ? ::posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ)
                 : ENOMEM;
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(sockets[1]);
    if (failed != 0) {
        ::close(sockets[0]);
        reason = std::generic_category().message(failed);
        return nullptr;
    }
    return std::make_unique<ReaderProcess>(sockets[0], pid);
}

ReaderProcess::~ReaderProcess() {
    if (pid_ <= 0) {
        return;
    }
    ::shutdown(socket_, SHUT_WR);
    // The reader's end of the socket closes when it ends; what it still sends is dropped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char drop[4096];
    Received received = Received::all;
    while (received == Received::all) {
        received = Receive(drop, sizeof drop, deadline);
    }
    if (received == Received::timedOut) {
        ::kill(pid_, SIGKILL);
    }
    CloseAndReap();
}

bool ReaderProcess::Idle() const {
    pollfd state{socket_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&state, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready == 0;
}

bool ReaderProcess::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

ReaderProcess::Received ReaderProcess::Receive(void* data, std::size_t size,
                                               std::chrono::steady_clock::time_point deadline) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return Received::timedOut;
        }
        pollfd state{socket_, POLLIN, 0};
        const int ready = ::poll(&state, 1, static_cast<int>(left.count()));
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;  // the deadline decides
        }
        if (ready < 0) {
            return Received::ended;
        }
        const ssize_t n = ::recv(socket_, p, size, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            return Received::ended;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return Received::all;
}

void ReaderProcess::Kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        CloseAndReap();
    }
}

void ReaderProcess::CloseAndReap() {
    ::close(socket_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
}

namespace {

bool IsProgram(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const auto relative = path.lexically_relative(std::filesystem::weakly_canonical(folder, error));
    return !error && !relative.empty() && *relative.begin() != "..";
}

// The record that follows an answer header that announced one, read straight into place.
ReaderProcess::Received ReceiveRecord(ReaderProcess& process, const protocol::AnswerHeader& header,
                                      std::chrono::steady_clock::time_point deadline,
                                      TraceLibraryRecord& record) {
    using Received = ReaderProcess::Received;
    const auto points = static_cast<std::size_t>(header.points);
    const auto bases = static_cast<std::size_t>(header.bases);
    Received received = Received::all;
    auto take = [&](void* data, std::size_t size) {
        if (received == Received::all) {
            received = process.Receive(data, size, deadline);
        }
    };
    for (auto& trace : record.traces) {
        trace.resize(points);
        take(trace.data(), points * 2);
    }
    record.bases.resize(bases);
    take(record.bases.data(), bases);
    record.positions.resize(bases);
    take(record.positions.data(), bases * 2);
    if (header.hasComment != 0) {
        record.comment.emplace(header.commentLength, '\0');
        take(record.comment->data(), header.commentLength);
    }
    record.traceName.resize(header.nameLength);
    take(record.traceName.data(), header.nameLength);
    return received;
}

// Whether the counts of the header agree with each other and with its status.
bool Consistent(const protocol::AnswerHeader& header) {
    if (header.magic != protocol::answerMagic || header.hasComment > 1 ||
        (header.hasComment == 0 && header.commentLength != 0)) {
        return false;
    }
    switch (header.status) {
        case protocol::Status::read:
            return header.points >= 0 && header.points <= protocol::maxSamples &&
                   header.bases >= 0 && header.bases <= protocol::maxBases &&
                   header.nameLength <= protocol::maxNameLength &&
                   sizeof header + protocol::RecordSize(header) <= protocol::maxAnswer;
        case protocol::Status::unreadable:
        case protocol::Status::inconsistent:
        case protocol::Status::undecodable:
            return header.points == 0 && header.bases == 0 && header.hasComment == 0 &&
                   header.nameLength == 0;
        case protocol::Status::typed:
            return header.points >= 0 && header.points <= protocol::traceTypeLast &&
                   header.bases == 0 && header.hasComment == 0 && header.nameLength == 0;
    }
    return false;
}

enum class Outcome {
    record,        // the library's record of the file
    unreadable,    // the library read nothing
    inconsistent,  // the reader found the library's record unusable
    undecodable,   // part of the file's data cannot be decompressed or decoded
    typed,         // the library's type of the file
    notTaken,      // the reader did not take the request
    ended,         // the reader ended or answered with something other than an answer
    timedOut,      // no answer in time
};

struct Reply {
    Outcome outcome;
    std::optional<TraceLibraryRecord> record;
    std::int32_t type = protocol::traceTypeUnknown;
};

// Gives the reader the request and takes its answer, within `limit`.
Reply Exchange(ReaderProcess& process, std::string_view message, std::chrono::milliseconds limit) {
    using Received = ReaderProcess::Received;
    if (!process.Send(message)) {
        return {Outcome::notTaken, std::nullopt};
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    protocol::AnswerHeader header{};
    Received received = process.Receive(&header, sizeof header, deadline);
    if (received == Received::all && !Consistent(header)) {
        return {Outcome::ended, std::nullopt};
    }
    if (received == Received::all) {
        switch (header.status) {
            case protocol::Status::read: {
                TraceLibraryRecord record;
                received = ReceiveRecord(process, header, deadline, record);
                if (received == Received::all) {
                    return {Outcome::record, std::move(record)};
                }
                break;
            }
            case protocol::Status::unreadable:
                return {Outcome::unreadable, std::nullopt};
            case protocol::Status::inconsistent:
                return {Outcome::inconsistent, std::nullopt};
            case protocol::Status::undecodable:
                return {Outcome::undecodable, std::nullopt};
            case protocol::Status::typed:
                return {Outcome::typed, std::nullopt, header.points};
        }
    }
    return {received == Received::timedOut ? Outcome::timedOut : Outcome::ended, std::nullopt};
}

}  // namespace

std::string FindReaderProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path beside = self.parent_path() / protocol::programName;
    if (IsProgram(beside)) {
        return beside.string();
    }
    // Only a program of the build tree (tests, benchmarks, the program run where it was built)
    // takes the reader of the build tree; an installed program never runs what lies there.
    const std::filesystem::path built = QV_TRACE_READER_BUILD_PATH;
    if (IsInside(self, QV_BUILD_DIR) && IsProgram(built)) {
        return built.string();
    }
    return {};
}

TraceLibraryReader::TraceLibraryReader(std::string program, std::chrono::milliseconds timeLimit)
    : program_(std::move(program)), timeLimit_(timeLimit) {}

TraceLibraryReader::~TraceLibraryReader() = default;

int TraceLibraryReader::ProcessId() {
    const std::lock_guard lock(mutex_);
    return process_ ? process_->Id() : 0;
}

platform::Result<TraceLibraryRecord> TraceLibraryReader::Read(const std::string& path) {
    return Ask(protocol::Request::read, path);
}

platform::Result<std::int32_t> TraceLibraryReader::Probe(const std::string& path) {
    std::int32_t type = protocol::traceTypeUnknown;
    if (const platform::Status asked = AskFor(protocol::Request::probe, path, nullptr, &type);
        !asked) {
        return platform::Failure{asked.reason()};
    }
    return type;
}

platform::Result<TraceLibraryRecord> TraceLibraryReader::Ask(protocol::Request request,
                                                             const std::string& path) {
    std::optional<TraceLibraryRecord> record;
    if (const platform::Status asked = AskFor(request, path, &record, nullptr); !asked) {
        return platform::Failure{asked.reason()};
    }
    return std::move(*record);
}

platform::Status TraceLibraryReader::AskFor(protocol::Request request, const std::string& path,
                                            std::optional<TraceLibraryRecord>* record,
                                            std::int32_t* type) {
    // The failures name the file as the program's text.
    const std::string named = platform::TextOfFileName(path) + ": ";
    if (path.find('\0') != std::string::npos || path.size() > protocol::maxPathLength) {
        return platform::Failure{named + "no file has such a name"};
    }
    if (program_.empty()) {
        return platform::Failure{named + "the trace library's reader (" + protocol::programName +
                                 ") is not installed beside the program"};
    }
    const protocol::RequestHeader head{protocol::requestMagic, request,
                                       static_cast<std::uint32_t>(path.size())};
    std::string message(reinterpret_cast<const char*>(&head), sizeof head);
    message += path;

    const std::lock_guard lock(mutex_);
    auto drop = [this] {
        process_->Kill();
        process_.reset();
    };
    // A reader that ended or spoke out of turn since its last answer is replaced before it is
    // given the file. A reader that had read other files and then ends on this one may have been
    // damaged by one of them (the library can overrun its memory without ending at once): the
    // file is given once more, to a new reader. Only a new reader's end is the file's own.
    for (int attempt = 0;; ++attempt) {
        if (process_ && !process_->Idle()) {
            drop();
        }
        if (!process_) {
            std::string reason;
            process_ = ReaderProcess::Start(program_, reason);
            if (!process_) {
                return platform::Failure{named + "the trace library's reader " + program_ +
                                         " could not be started: " + reason};
            }
        }
        const bool fresh = process_->Answers() == 0;
        Reply reply = Exchange(*process_, message, timeLimit_);
        switch (reply.outcome) {
            case Outcome::record:
            case Outcome::typed:
                process_->CountAnswer();
                if (reply.outcome == Outcome::record && record != nullptr) {
                    *record = std::move(reply.record);
                    return platform::Done{};
                }
                if (reply.outcome == Outcome::typed && type != nullptr) {
                    *type = reply.type;
                    return platform::Done{};
                }
                return platform::Failure{named +
                                         "the trace library's reader answered another request"};
            case Outcome::unreadable:
                process_->CountAnswer();
                return platform::Failure{named + "not a trace file the trace library can read"};
            case Outcome::inconsistent:
                process_->CountAnswer();
                return platform::Failure{
                    named +
                    "the trace library's record of the file contradicts itself; it is damaged"};
            case Outcome::undecodable:
                process_->CountAnswer();
                return platform::Failure{named +
                                         "part of its data cannot be decompressed or decoded"};
            case Outcome::timedOut:
                drop();
                return platform::Failure{named +
                                         "the trace library did not finish reading the file"};
            case Outcome::notTaken:
            case Outcome::ended:
                drop();
                if (attempt == 0 && (reply.outcome == Outcome::notTaken || !fresh)) {
                    continue;
                }
                return platform::Failure{
                    reply.outcome == Outcome::notTaken
                        ? named + "the trace library's reader ended before it took the file"
                        : named + "the trace library failed on the file; it is damaged"};
        }
    }
}

}  // namespace trace_library_detail

namespace {

// How long the library may take over one file before it is taken to hang on it. A large file
// on a machine busy with other work takes seconds; a file the library hangs on never ends.
constexpr std::chrono::seconds kSharedReadTimeLimit{20};

// One reader serves the whole program, and is shut down when the program ends.
trace_library_detail::TraceLibraryReader& SharedReader() {
    static trace_library_detail::TraceLibraryReader reader(
        trace_library_detail::FindReaderProgram(), kSharedReadTimeLimit);
    return reader;
}

}  // namespace

platform::Result<TraceLibraryRecord> ReadTraceLibraryRecord(const std::string& path) {
    return SharedReader().Read(path);
}

platform::Result<std::int32_t> ProbeTraceLibraryType(const std::string& path) {
    return SharedReader().Probe(path);
}
