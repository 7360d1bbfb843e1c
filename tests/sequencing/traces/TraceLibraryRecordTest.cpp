/*
 * Checks a reader of trace files that works in a process of its own by comparing its answers with
 * what io_lib gives when called directly in this process. TraceFiles() fixes the files and their
 * order, ExpectedRecords() keeps the direct records in that order, and SameRecord() compares the
 * two, so one index must mean the same file in both lists. The reader's process id carries much of
 * the evidence: an unchanged id means the reader was kept, a new one that it was replaced, 0 that
 * none is running. Reaped() then tells whether an old process was waited for as well as ended.
 */
#include "sequencing/traces/TraceLibraryRecord.h"

#include <io_lib/Read.h>
#include <io_lib/traceType.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/FileContents.h"
#include "tests/support/TestDataFolder.h"

namespace {

using trace_library_detail::FindReaderProgram;
using trace_library_detail::TraceLibraryReader;
using trace_reader_protocol::Request;
using namespace std::chrono_literals;

using test_support::kTestData;

// Real trace files of three formats the library detects: SCF from two sources and ABIF.
std::vector<std::string> TraceFiles() {
    // The order matters to the tests: they use ExpectedRecords()[0] for scf/heterozygous.scf and
    // [1] for scf/homozygous.scf, so new files belong after these two.
    std::vector<std::string> files = {
        kTestData + "scf/heterozygous.scf", kTestData + "scf/homozygous.scf",
        kTestData + "scf/heterozygous.ab1", kTestData + "abi/310.ab1", kTestData + "abi/3730.ab1"};
    std::vector<std::string> mutations;
    for (const auto& entry : std::filesystem::directory_iterator(kTestData + "mutations")) {
        if (entry.path().extension() == ".scf") {
            mutations.push_back(entry.path().string());
        }
    }
    // A directory is listed in no particular order. ExpectedRecords() keeps the order of one call
    // while the tests call TraceFiles() again, so without sorting the indices could point at
    // different files.
    std::sort(mutations.begin(), mutations.end());
    // A missing data file would otherwise only shorten the batch unnoticed. With the five above,
    // the list has 25 files.
    EXPECT_EQ(mutations.size(), 20u);
    files.insert(files.end(), mutations.begin(), mutations.end());
    return files;
}

// The record the library makes of the file when called in this process.
TraceLibraryRecord InProcessRecord(const std::string& path) {
    // The library's function takes a writable char*, so it gets a copy of the path, with the
    // closing NUL that the vector would otherwise lack.
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    Read* r = read_reading(name.data(), TT_ANY);
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // record, so the null case is reported here and left by hand below.
    EXPECT_NE(r, nullptr) << path;
    TraceLibraryRecord record;
    if (r == nullptr) {
        return record;
    }
    const auto points = static_cast<std::size_t>(r->NPoints);
    const auto bases = static_cast<std::size_t>(r->NBases);
    // The traces are stored in the order A, C, G, T, so traces[3] is T. A change of this order
    // would make every comparison fail.
    int i = 0;
    for (const TRACE* trace : {r->traceA, r->traceC, r->traceG, r->traceT}) {
        record.traces[i++].assign(trace, trace + points);
    }
    // Letters and positions are both copied by NBases, not up to a NUL, so the two always have the
    // same length here.
    record.bases.assign(r->base, bases);
    record.positions.assign(r->basePos, r->basePos + bases);
    // A file without a comment leaves the optional empty, which differs from a comment of no
    // characters. A missing trace name, in contrast, becomes an empty string.
    if (r->info != nullptr) {
        record.comment = r->info;
    }
    record.traceName = r->trace_name != nullptr ? r->trace_name : "";
    // The record holds copies of everything by now; the arrays behind r end with this call.
    read_deallocate(r);
    return record;
}

// The library's records of the real files, made in this process, in the order of TraceFiles().
const std::vector<TraceLibraryRecord>& ExpectedRecords() {
    // Made on the first call and then kept, so the files are read directly once per run of the
    // program, however many tests compare with them.
    static const std::vector<TraceLibraryRecord> records = [] {
        std::vector<TraceLibraryRecord> made;
        for (const std::string& file : TraceFiles()) {
            made.push_back(InProcessRecord(file));
        }
        return made;
    }();
    return records;
}

// Whether the record is the one the library made in this process; a message when it is not.
::testing::AssertionResult SameRecord(const platform::Result<TraceLibraryRecord>& answer,
                                      const TraceLibraryRecord& expected) {
    if (!answer) {
        return ::testing::AssertionFailure() << "refused: " << answer.reason();
    }
    const TraceLibraryRecord& got = answer.value();
    if (got.traces != expected.traces || got.bases != expected.bases ||
        got.positions != expected.positions || got.comment != expected.comment ||
        got.traceName != expected.traceName) {
        return ::testing::AssertionFailure() << got.traceName << " differs from the library's own";
    }
    return ::testing::AssertionSuccess();
}

// True once the process has been reaped: it is no child of this process any more.
bool Reaped(int pid) {
    // With WNOHANG, waitpid gives 0 for a child still running, the pid for one that has ended but
    // was not waited for, and -1 with ECHILD once it is gone. In the second case the call itself
    // reaps the child: it returns false, but a repeated call would return true, so ask once. The
    // check for pid > 0 comes first because 0 and negative values make waitpid look at groups of
    // children.
    return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

TEST(TraceLibraryRecord, ReadsTraceFilesAndRefusesOthers) {
    const auto answer = ReadTraceLibraryRecord(kTestData + "scf/heterozygous.scf");
    ASSERT_TRUE(answer) << answer.reason();
    const TraceLibraryRecord& record = answer.value();
    EXPECT_EQ(record.GetPointCount(), 16215);
    EXPECT_EQ(record.GetBaseCount(), 605);
    EXPECT_EQ(record.positions.size(), 605u);
    EXPECT_EQ(record.traces[3].size(), 16215u);
    EXPECT_EQ(record.traceName, kTestData + "scf/heterozygous.scf");
    ASSERT_TRUE(record.comment.has_value());
    // rfind with position 0 can match only at the start, so this asks whether the comment begins
    // with the text. Later tests check the path at the start of a message in the same way.
    EXPECT_EQ(record.comment->rfind("STRT=", 0), 0u);

    const auto refused = ReadTraceLibraryRecord(kTestData + "abi/fake.ab1");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason().find("not a trace file"), std::string::npos) << refused.reason();
    EXPECT_NE(refused.reason().find("fake.ab1"), std::string::npos);
}

TEST(TraceLibraryReader, ReadsABatchOfRealFilesAsTheLibraryDoesThroughOneReader) {
    const auto files = TraceFiles();
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    EXPECT_EQ(reader.ProcessId(), 0);  // started by the first file
    int pid = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(SameRecord(reader.Read(files[i]), ExpectedRecords()[i])) << files[i];
        if (i == 0) {
            pid = reader.ProcessId();
        }
        EXPECT_EQ(reader.ProcessId(), pid);
    }
    // Had the id stayed 0 throughout, each comparison in the loop would have held, so this shows
    // that a process was really there.
    EXPECT_GT(pid, 0);
}

// The probe answers the library's own type of each file, through the reader that reads files.
TEST(TraceLibraryReader, ProbesTypesAsTheLibraryDoes) {
    std::vector<std::string> files = TraceFiles();
    files.push_back(kTestData + "abi/3730.ab1");
    files.push_back(kTestData + "abi/fake.ab1");
    files.push_back(kTestData + "README.md");
    files.push_back(kTestData + "no such file");
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    const auto first = reader.Read(kTestData + "scf/heterozygous.scf");
    ASSERT_TRUE(first) << first.reason();
    const int pid = reader.ProcessId();
    for (const std::string& file : files) {
        std::string copy = file;
        // Results below TT_UNK count as TT_UNK. The probe must therefore answer "unknown" for the
        // missing file and the text files rather than refuse them, as the ASSERT below demands.
        const int expected = std::max(determine_trace_type(copy.data()), TT_UNK);
        const platform::Result<std::int32_t> type = reader.Probe(file);
        ASSERT_TRUE(type) << type.reason();
        EXPECT_EQ(type.value(), expected) << file;
    }
    std::string copy = kTestData + "scf/heterozygous.scf";
    EXPECT_EQ(reader.Probe(copy).value(), TT_SCF);
    EXPECT_EQ(ProbeTraceLibraryType(copy).value(), TT_SCF);
    EXPECT_EQ(reader.ProcessId(), pid) << "probes and reads share one reader";
}

TEST(TraceLibraryReader, RefusesWhatIsNoTraceFileAndKeepsItsReader) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv-trace-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string noAccess = (folder / "no-access.scf").string();
    std::filesystem::copy_file(kTestData + "scf/homozygous.scf", noAccess);
    std::filesystem::permissions(noAccess, std::filesystem::perms::none);
    // Root may read a file whatever its permissions. The copy is then an ordinary trace file, and
    // its case is left out below.
    const bool rootReadsAnyway = std::ifstream(noAccess).good();

    struct Case {
        std::string path;
        const char* error;
    };
    // The length 23 in the last file case keeps the bytes after the NUL: 18 for
    // scf/homozygous.scf, 1 for the NUL and 4 for .txt. Passed on as a C string, the name would
    // end at the NUL and mean a real file, which would be read instead of refused.
    std::vector<Case> cases = {
        {kTestData + "abi/no-such-file.scf", "not a trace file"},
        {kTestData + "abi/fake.ab1", "not a trace file"},  // 26 bytes of text
        {kTestData + "seqfiles/genbank/1MRR_A.gp", "not a trace file"},
        {kTestData + "scf", "not a trace file"},  // a folder
        {"", "not a trace file"},
        {kTestData + std::string("scf/homozygous.scf\0.txt", 23), "no file has such a name"},
    };
    if (!rootReadsAnyway) {
        cases.push_back({noAccess, "not a trace file"});
    }
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    const auto first = reader.Read(kTestData + "scf/homozygous.scf");
    ASSERT_TRUE(first) << first.reason();
    const int pid = reader.ProcessId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto refused = reader.Read(c.path);
        EXPECT_FALSE(refused);
        const std::string error = refused.reason();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << error;  // the message names the file
        // A good file after each refusal, answered by the same process, shows that the refusal
        // left neither a stale answer nor a broken reader behind.
        EXPECT_TRUE(
            SameRecord(reader.Read(kTestData + "scf/heterozygous.scf"), ExpectedRecords()[0]));
        EXPECT_EQ(reader.ProcessId(), pid);
    }
    std::filesystem::remove_all(folder);
}

// Damaged copies of a real SCF file, each followed in the same batch by every real file.
TEST(TraceLibraryReader, DamagedFilesSpoilNoOtherFileOfTheBatch) {
    const std::string bytes = test_support::FileContents(kTestData + "scf/heterozygous.scf");
    ASSERT_GT(bytes.size(), 1000u);
    // The library takes the comment's size from the header; this one makes it write beyond its
    // memory, which may end it only while it reads a later file.
    std::string hugeComment = bytes;
    // Four bytes replace four, so nothing else in the file moves, and with all bits set the value
    // is 4294967295 in either byte order.
    hugeComment.replace(28, 4, "\xff\xff\xff\xff");
    struct Case {
        std::string name;
        std::string bytes;
        bool refused;
    };
    // Where refused is false, either outcome is accepted: only the files read afterwards are
    // checked.
    const Case cases[] = {
        {"empty", "", true},
        {"cut in the header", bytes.substr(0, 20), true},
        {"header only", bytes.substr(0, 128), true},
        {"cut in the samples", bytes.substr(0, bytes.size() / 2), true},
        {"comment of 4 GB", hugeComment, false},
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv-trace-damaged-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto files = TraceFiles();
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / "damaged.scf").string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the reader opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        const auto damaged = reader.Read(path);
        if (c.refused) {
            EXPECT_FALSE(damaged);
            EXPECT_EQ(damaged.reason().rfind(path, 0), 0u) << damaged.reason();
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_TRUE(SameRecord(reader.Read(files[i]), ExpectedRecords()[i])) << files[i];
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(TraceLibraryReader, AFileIsNotBlamedForTheDamageAnEarlierFileLeft) {
    const auto files = TraceFiles();
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    // The spoiled reader still answers this file correctly; the damage shows only on the next one.
    // Without that the rest would prove nothing, hence ASSERT.
    ASSERT_TRUE(SameRecord(reader.Ask(Request::spoilForTest, files[1]), ExpectedRecords()[1]));
    const int spoiled = reader.ProcessId();
    // The damaged reader ends on the next file, which a new reader then reads.
    EXPECT_TRUE(SameRecord(reader.Read(files[0]), ExpectedRecords()[0]));
    EXPECT_NE(reader.ProcessId(), spoiled);
    EXPECT_TRUE(Reaped(spoiled));
}

TEST(TraceLibraryReader, AReaderThatAFileEndsOrStallsIsReplacedForTheNextFile) {
    struct Case {
        Request request;
        const char* error;
    };
    const Case cases[] = {
        {Request::endForTest, "failed on the file; it is damaged"},
        {Request::stallForTest, "did not finish reading the file"},
    };
    const std::string next = kTestData + "scf/heterozygous.scf";
    // Long enough for a real read on a busy machine; the stalled reader is given up after it.
    TraceLibraryReader reader(FindReaderProgram(), 5s);
    for (const Case& c : cases) {
        const auto first = reader.Read(next);
        ASSERT_TRUE(first) << first.reason();
        const int ended = reader.ProcessId();
        // A stalled reader is given up at the reader's time limit; how soon is no business of
        // the test (speed is measured by the benchmarks).
        const auto refused = reader.Ask(c.request, kTestData + "scf/homozygous.scf");
        EXPECT_FALSE(refused);
        const std::string error = refused.reason();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("homozygous.scf"), std::string::npos) << error;
        // The failed reader is already gone and reaped when Ask returns, and no new one is started
        // until the next Read.
        EXPECT_EQ(reader.ProcessId(), 0);
        EXPECT_TRUE(Reaped(ended));

        EXPECT_TRUE(SameRecord(reader.Read(next), ExpectedRecords()[0]));
        EXPECT_NE(reader.ProcessId(), 0);
        EXPECT_NE(reader.ProcessId(), ended);
    }
}

TEST(TraceLibraryReader, AReaderKilledBetweenFilesIsReplacedWithoutLosingTheNextFile) {
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    const auto first = reader.Read(kTestData + "scf/homozygous.scf");
    ASSERT_TRUE(first) << first.reason();
    const int killed = reader.ProcessId();
    // The signal may still be taking effect when the next request is written, so the write may
    // fail or succeed without an answer. Both have to end in a new reader.
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    // Writing the request to the dead reader must neither stop this program nor fail the file.
    EXPECT_TRUE(SameRecord(reader.Read(kTestData + "scf/heterozygous.scf"), ExpectedRecords()[0]));
    EXPECT_NE(reader.ProcessId(), killed);
    EXPECT_TRUE(Reaped(killed));
}

TEST(TraceLibraryReader, ShutsItsReaderDownAndReapsIt) {
    int pid = 0;
    {
        TraceLibraryReader reader(FindReaderProgram(), 1min);
        const auto first = reader.Read(kTestData + "scf/homozygous.scf");
        ASSERT_TRUE(first) << first.reason();
        pid = reader.ProcessId();
        // Must come while the reader is running, so that the same check after the block shows the
        // destructor's work.
        EXPECT_FALSE(Reaped(pid));
    }
    EXPECT_TRUE(Reaped(pid));
}

TEST(TraceLibraryReader, TheReaderHoldsNoDescriptorOfTheProgram) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);  // inheritable, as a careless library might open one
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    const auto first = reader.Read(kTestData + "scf/homozygous.scf");
    ASSERT_TRUE(first) << first.reason();
    // Descriptor numbers mean nothing across processes, but the link's text, pipe:[inode], is the
    // same wherever the pipe is open. Both ends share it, so looking up one covers the other.
    const std::string pipe =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fds[0]));
    const std::filesystem::path held = "/proc/" + std::to_string(reader.ProcessId()) + "/fd";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(held)) {
        EXPECT_NE(std::filesystem::read_symlink(entry.path()).string(), pipe);
        ++count;
    }
    // Standard input (/dev/null), output (standard error), error, and the socket, twice.
    EXPECT_LE(count, 5);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TraceLibraryReader, ReportsAMissingOrMisbehavingReaderProgram) {
    struct Case {
        std::string program;
        const char* error;  // nullptr: either of the reader's ends
    };
    const Case cases[] = {
        {"", "is not installed beside the program"},
        {"/nonexistent/quorvane-trace-reader", "could not be started"},
        {kTestData + "abi/fake.ab1", "could not be started"},  // not executable
        {"/bin/true", nullptr},         // ends before or after it takes the request
        {"/bin/cat", "it is damaged"},  // answers with something else
    };
    const std::string file = kTestData + "scf/heterozygous.scf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        TraceLibraryReader reader(c.program, 5s);
        const auto refused = reader.Read(file);
        EXPECT_FALSE(refused);
        const std::string error = refused.reason();
        // The message starts with the file's path even when the program, not the file, is at
        // fault.
        EXPECT_EQ(error.rfind(file, 0), 0u) << error;
        if (c.error != nullptr) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        EXPECT_EQ(reader.ProcessId(), 0);
    }
}

// Threads that allocate and free memory of many sizes until told to stop, so that a reader is
// started while the allocator is busy on other threads.
class BusyAllocators {
public:
    explicit BusyAllocators(int count) {
        for (int t = 0; t < count; ++t) {
            threads_.emplace_back([this, t] {
                std::mt19937 random(t);
                std::vector<std::unique_ptr<char[]>> held(64);
                while (!stop_.load(std::memory_order_relaxed)) {
                    auto& slot = held[random() % held.size()];
                    // Sizes run from 1 to 100000, so slot[0] exists. Assigning to a filled slot
                    // also frees its old block, which keeps both allocation and release going.
                    slot = std::make_unique<char[]>(1 + random() % 100000);
                    slot[0] = 1;
                }
            });
        }
    }
    ~BusyAllocators() {
        // Has to be set before the joins, or they would wait forever.
        stop_ = true;
        for (auto& thread : threads_) {
            thread.join();
        }
    }
    // The threads hold a pointer to this object, so it must stay where it is.
    BusyAllocators(const BusyAllocators&) = delete;
    BusyAllocators& operator=(const BusyAllocators&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

TEST(TraceLibraryReader, ReadsAndRestartsItsReaderWhileOtherThreadsAllocate) {
    const auto files = TraceFiles();
    const auto& expected = ExpectedRecords();
    // Declared before the reader and so destroyed after it: the reader's starts, restarts and
    // shutdown all happen under load.
    const BusyAllocators busy(4);
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    int started = 0;
    int last = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(SameRecord(reader.Read(files[i]), expected[i])) << files[i];
        if (reader.ProcessId() != last) {
            last = reader.ProcessId();
            ++started;
        }
        if (i % 4 == 3) {  // a new reader for the next file
            EXPECT_FALSE(reader.Ask(Request::endForTest, files[i]));
        }
    }
    // One reader for each four files, rounded up: with 25 files, (25 + 3) / 4 = 7, started at
    // indices 0, 4, 8, 12, 16, 20 and 24.
    EXPECT_EQ(started, int(files.size() + 3) / 4);
}

TEST(TraceLibraryReader, ThreadsTakeTurnsWithOneReader) {
    const auto files = TraceFiles();
    const auto& expected = ExpectedRecords();
    TraceLibraryReader reader(FindReaderProgram(), 1min);
    std::vector<std::thread> threads;
    // Threads only count mismatches here; the result is checked once all are joined.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 2; ++round) {
                for (std::size_t k = 0; k < files.size(); ++k) {
                    // The threads start 7 files apart, at 0, 7, 14 and 21, so they tend to ask for
                    // different files at once, and an answer handed to the wrong thread would show
                    // as a difference.
                    const std::size_t i = (k + 7 * t) % files.size();
                    // The public function's reader too, shared by the whole program.
                    const auto record =
                        (k + t) % 2 == 0 ? reader.Read(files[i]) : ReadTraceLibraryRecord(files[i]);
                    if (!SameRecord(record, expected[i])) {
                        ++wrong;
                    }
                    if (t == 0 && k % 5 == 4) {  // another thread's next file gets a new reader
                        (void)reader.Ask(Request::endForTest, files[i]);
                    }
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
