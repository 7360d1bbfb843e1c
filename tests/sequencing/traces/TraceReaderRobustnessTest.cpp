// Truncated and corrupted copies of real trace files, read through both trace readers: every
// read either succeeds with consistent data or fails with a reason, and nothing crashes or reads
// outside its data (the sanitizer build runs this too). The trace library's reader program reads
// the intact file after every damaged copy, as it reads it on its own. A reader program of the
// test's own reads every copy too: it refuses only for the reasons it names, and in the sanitizer
// build none of its reports blames the program's own code (the library's own faults end only the
// program, as they should).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/traces/TraceLibraryRecord.h"
#include "sequencing/util/Iupac.h"
#include "tests/sequencing/traces/TraceTestSupport.h"
#include "tests/sequencing/traces/ZtrTestSupport.h"
#include "tests/support/BigEndian.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestDataFolder.h"

namespace {

using trace_test::DamageZtrChunk;
using trace_test::IsCompressedZtrChunk;
using trace_test::ReadTrace;
using trace_test::Step;
using trace_test::TraceRead;
using trace_test::WriteZtrOf;
using trace_test::ZtrChunk;
using trace_test::ZtrChunkCoding;
using trace_test::ZtrChunks;
using trace_test::ZtrDamage;

using test_support::kTestData;

using test_support::Get32;
using test_support::Put16;
using test_support::Put32;

// Whether the sanitizers' log text reports a fault (warnings, such as of allocations refused,
// report none) that blames the reader program's own code: the first stack frame of the report
// outside the sanitizers' and the C and C++ runtimes is not in the trace library (a report without
// such a frame, as the undefined-behaviour checks write them, blames the program). A report
// without its closing summary was cut short: the program was ended while it wrote it (as a reader
// that does not end within its time at shutdown is), and it blames nobody yet.
enum class Blame { none, program, library, cutShort };
Blame BlameOf(const std::string& log) {
    static const char* const runtimes[] = {
        "libasan",     "libubsan",       "liblsan",    "libsanitizer", "compiler-rt",
        "libclang_rt", "__interceptor_", "__asan",     "__sanitizer",  "__ubsan",
        "__lsan",      "libc.so",        "libstdc++",  "libgcc_s",     "/sysdeps/",
        "/csu/",       "in malloc ",     "in calloc ", "in realloc ",  "in free ",
    };
    std::size_t report = log.find("ERROR: ");
    report = std::min(report, log.find("runtime error"));
    if (report == std::string::npos) {
        return Blame::none;
    }
    if (log.find("SUMMARY: ", report) == std::string::npos) {
        return Blame::cutShort;
    }
    std::istringstream lines(log.substr(report));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] != '#') {
            continue;
        }
        if (std::none_of(std::begin(runtimes), std::end(runtimes), [&line](const char* runtime) {
                return line.find(runtime) != std::string::npos;
            })) {
            return line.find("libstaden-read") == std::string::npos ? Blame::program
                                                                    : Blame::library;
        }
    }
    return Blame::program;
}

// The refusals of the trace library's reader program, as it names them after the file's path.
const char* const namedRefusals[] = {
    "not a trace file the trace library can read",
    "the trace library's record of the file contradicts itself; it is damaged",
    "the trace library failed on the file; it is damaged",
    "the trace library did not finish reading the file",
    "part of its data cannot be decompressed or decoded",
};

// Reads files through a trace reader program of its own, started with its sanitizer reports (in a
// sanitizer build) going to a folder: counts what it refuses by reason and keeps the reports that
// blame the program's own code, with the file each came from. A report that blames the trace
// library is the library's fault, which the program contains by ending.
class ReaderProgramRun {
public:
    explicit ReaderProgramRun(std::filesystem::path reports) : reports_(std::move(reports)) {
        std::filesystem::create_directories(reports_);
        for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            const char* old = std::getenv(variable);
            saved_.emplace_back(variable,
                                old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            const std::string options = (old != nullptr ? std::string(old) + ":" : "") +
                                        "symbolize=0:log_path=" + (reports_ / "report").string();
            ::setenv(variable, options.c_str(), 1);
        }
        reader_ = std::make_unique<trace_library_detail::TraceLibraryReader>(
            trace_library_detail::FindReaderProgram(), std::chrono::seconds(5));
    }
    ~ReaderProgramRun() { Finish(); }

    // The reason the program refused the file, or nothing when it read it.
    std::optional<std::string> Read(const std::string& path, const std::string& what) {
        std::optional<std::string> reason;
        if (const auto read = reader_->Read(path); !read) {
            const std::string& error = read.reason();
            reason = error.rfind(path + ": ", 0) == 0 ? error.substr(path.size() + 2) : error;
            ++refusals_[*reason];
        }
        TakeReports(what);
        return reason;
    }

    // Ends the program (its reports at exit are taken too) and gives the environment back.
    void Finish() {
        if (reader_ == nullptr) {
            return;
        }
        reader_.reset();
        TakeReports("the program's end", true);
        for (const auto& [variable, value] : saved_) {
            if (value) {
                ::setenv(variable.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(variable.c_str());
            }
        }
    }

    const std::map<std::string, int>& Refusals() const { return refusals_; }
    int LibraryReports() const { return libraryReports_; }
    const std::vector<std::string>& CutShortReports() const { return cutShortReports_; }
    const std::vector<std::string>& ProgramReports() const { return programReports_; }

private:
    // What the programs wrote to their logs since the last look (a program keeps its log open
    // from one file to the next, so the logs stay and are read on from where they were left). A
    // report still being written is looked at again next time; at the last look, one that was cut
    // short is only counted.
    void TakeReports(const std::string& what, bool last = false) {
        for (const auto& entry : std::filesystem::directory_iterator(reports_)) {
            const std::string log = test_support::FileContents(entry.path().string());
            std::size_t& taken = taken_[entry.path().string()];
            const std::string added = log.substr(std::min(taken, log.size()));
            const Blame blame = BlameOf(added);
            if (blame == Blame::cutShort && !last) {
                continue;
            }
            taken = log.size();
            switch (blame) {
                case Blame::cutShort:
                    cutShortReports_.push_back(added);
                    break;
                case Blame::program:
                    programReports_.push_back(what + ":\n" + added);
                    break;
                case Blame::library:
                    ++libraryReports_;
                    break;
                case Blame::none:
                    break;
            }
        }
    }

    std::filesystem::path reports_;
    std::map<std::string, std::size_t> taken_;  // bytes of each log already looked at
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::unique_ptr<trace_library_detail::TraceLibraryReader> reader_;
    std::map<std::string, int> refusals_;
    int libraryReports_ = 0;
    std::vector<std::string> programReports_;
    std::vector<std::string> cutShortReports_;
};

class DamagedTraces : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Folder());
        program_ = std::make_unique<ReaderProgramRun>(Folder() / "reports");
    }
    // The reader program's own code never read outside the library's record, and every file it
    // refused it refused for a named reason.
    void TearDown() override {
        program_->Finish();
        for (const std::string& report : program_->ProgramReports()) {
            ADD_FAILURE() << "the reader program's own code: " << report;
        }
        std::cout << "The reader program refused:\n";
        for (const auto& [reason, count] : program_->Refusals()) {
            std::cout << "  " << count << " x " << reason << "\n";
            EXPECT_TRUE(
                std::any_of(std::begin(namedRefusals), std::end(namedRefusals),
                            [&reason = reason](const char* named) { return reason == named; }))
                << reason;
        }
        std::cout << "  sanitizer reports on the trace library's own faults: "
                  << program_->LibraryReports() << "\n";
        for (const std::string& report : program_->CutShortReports()) {
            std::cout << "  a report cut short as its program was ended:\n" << report << "\n";
        }
        std::filesystem::remove_all(Folder());
    }

    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() /
               ("qv-damaged-traces-" + std::to_string(::getpid()));
    }

    // Writes the bytes and reads them through both readers (or only the ABIF reader), every read
    // whatever the others gave.
    void ReadBoth(const std::string& bytes, const std::string& what, bool libraryToo = true) {
        SCOPED_TRACE(what);
        const std::string path = (Folder() / "damaged").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        ++variants_;

        CKyABIFile abif;
        if (abif.Open(path)) {
            Check(abif);
        } else {
            EXPECT_FALSE(abif.GetErrorText().empty());
        }
        if (!libraryToo) {
            return;
        }
        CKySCFFile scf;
        if (scf.Open(path)) {
            Check(scf);
        } else {
            EXPECT_FALSE(scf.GetErrorText().empty());
        }
        program_->Read(path, what);
        TraceRead next;
        EXPECT_EQ(ReadIntact(next), Step::all);
        EXPECT_EQ(next.original, intact_.original);
        EXPECT_EQ(next.chrom.GetTraceA(), intact_.chrom.GetTraceA());
        EXPECT_EQ(next.chrom.GetTraceT(), intact_.chrom.GetTraceT());
    }

    // The file the damaged copies are made of, as the trace library reads it intact.
    void SetIntact(const std::string& path) {
        intactPath_ = path;
        intact_ = TraceRead();
        ASSERT_EQ(ReadIntact(intact_), Step::all) << path;
    }

    Step ReadIntact(TraceRead& read) {
        CKySCFFile scf;
        if (!scf.Open(intactPath_)) {
            ADD_FAILURE() << scf.GetErrorText();
            return Step::name;
        }
        return ReadTrace(scf, read);
    }

    void Check(CKyChromoFile& reader) {
        TraceRead read;
        const Step failed = ReadTrace(reader, read, false);
        if (failed != Step::all) {
            EXPECT_FALSE(reader.GetErrorText().empty());
        }
        // What a project keeps: letters it knows as bases, texts without NUL bytes, a spacing
        // of 0 or a normal number.
        EXPECT_TRUE(IsValidNucleotideString(read.edited)) << read.edited;
        EXPECT_TRUE(IsValidNucleotideString(read.original)) << read.original;
        for (const std::string* text : {&read.name, &read.gel}) {
            EXPECT_EQ(text->find('\0'), std::string::npos) << *text;
        }
        EXPECT_TRUE(read.spacing == 0.0f || std::isnormal(read.spacing)) << read.spacing;
        const CKyChromData& chrom = read.chrom;
        const std::size_t samples = chrom.GetTraceA().size();
        EXPECT_EQ(chrom.GetTraceC().size(), samples);
        EXPECT_EQ(chrom.GetTraceG().size(), samples);
        EXPECT_EQ(chrom.GetTraceT().size(), samples);
        // Peaks anywhere, inside the samples or not, are only looked at, never followed.
        for (const auto& peaks : {chrom.GetPeaks(), chrom.GetOrigPeaks()}) {
            for (const std::int32_t p : peaks) {
                (void)chrom.GetPeakHeight(p);
                (void)chrom.IsBlankSample(p);
            }
        }
    }

    // Cut short at the interesting places of the header and at spread lengths.
    void Truncations(const std::string& bytes, std::mt19937& random) {
        const std::size_t n = bytes.size();
        std::vector<std::size_t> lengths = {0,     1,     4,          18,     22,   26,
                                            29,    30,    31,         127,    128,  129,
                                            n / 4, n / 2, n - 28 * 4, n - 28, n - 1};
        for (int i = 0; i < 16; ++i) {
            lengths.push_back(random() % n);
        }
        for (const std::size_t length : lengths) {
            ReadBoth(bytes.substr(0, length), "cut at " + std::to_string(length));
        }
    }

    // Random bytes overwritten in the header, near the end or anywhere.
    void Scribbles(const std::string& bytes, std::mt19937& random, int count) {
        for (int i = 0; i < count; ++i) {
            std::string damaged = bytes;
            const std::size_t n = damaged.size();
            const int changes = 1 + int(random() % 12);
            for (int k = 0; k < changes; ++k) {
                std::size_t at = random() % n;
                if (i % 3 == 0) {
                    at = random() % std::min<std::size_t>(n, 512);
                } else if (i % 3 == 1) {
                    at = n - 1 - random() % std::min<std::size_t>(n, 4096);
                }
                damaged[at] = char(random());
            }
            ReadBoth(damaged, "scribble " + std::to_string(i));
        }
    }

    int variants_ = 0;
    std::string intactPath_;
    TraceRead intact_;
    std::unique_ptr<ReaderProgramRun> program_;
};

// Extreme values for counts, sizes and offsets of a file of n bytes.
std::vector<std::uint32_t> ExtremeValues(std::size_t n) {
    return {0,
            1,
            0xffffffffu,
            0x7fffffffu,
            0x80000000u,
            std::uint32_t(n),
            std::uint32_t(n - 1),
            0x00010000u};
}

TEST_F(DamagedTraces, AbifFilesWithDamagedDirectories) {
    std::mt19937 random(20240611);
    for (const char* file : {"abi/3730.ab1", "abi/310.ab1"}) {
        const std::string bytes = test_support::FileContents(kTestData + file);
        ASSERT_GT(bytes.size(), 1000u);
        SetIntact(kTestData + file);
        Truncations(bytes, random);
        Scribbles(bytes, random, 60);

        // The directory's own entry.
        for (const std::size_t field : {18u, 22u, 26u}) {
            for (const std::uint32_t v : ExtremeValues(bytes.size())) {
                std::string damaged = bytes;
                Put32(damaged, field, v);
                ReadBoth(damaged, "header field " + std::to_string(field));
            }
        }
        // Every field of every entry the ABIF reader uses.
        const std::uint32_t count = Get32(bytes, 18);
        const std::uint32_t offset = Get32(bytes, 26);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = offset + 28 * i;
            const std::string tag = bytes.substr(at, 4);
            const std::uint32_t number = Get32(bytes, at + 4);
            const bool used =
                tag == "DATA" ? number >= 9 && number <= 12
                              : number <= 2 && (tag == "PBAS" || tag == "PLOC" || tag == "FWO_" ||
                                                tag == "SMPL" || tag == "RUND" || tag == "RUNT" ||
                                                tag == "S/N%" || tag == "SPAC" || tag == "GELN");
            if (!used) {
                continue;
            }
            const std::string what = tag + " " + std::to_string(number);
            for (const std::uint16_t v : {0, 1, 2, 4, 7, 0xffff, 0x8000}) {
                std::string damaged = bytes;
                Put16(damaged, at + 8, v);
                ReadBoth(damaged, what + " type", false);
                damaged = bytes;
                Put16(damaged, at + 10, v);
                ReadBoth(damaged, what + " element size", false);
            }
            for (const std::size_t field : {12u, 16u, 20u}) {
                for (const std::uint32_t v : ExtremeValues(bytes.size())) {
                    std::string damaged = bytes;
                    Put32(damaged, at + field, v);
                    ReadBoth(damaged, what + " field " + std::to_string(field), false);
                }
            }
        }
    }
    EXPECT_GT(variants_, 500);
}

TEST_F(DamagedTraces, ScfFilesWithDamagedHeaders) {
    std::mt19937 random(19950101);
    for (const char* file : {"scf/heterozygous.scf", "mutations/000256_11cF.scf"}) {
        const std::string bytes = test_support::FileContents(kTestData + file);
        ASSERT_GT(bytes.size(), 1000u);
        SetIntact(kTestData + file);
        Truncations(bytes, random);
        Scribbles(bytes, random, 60);
        // Counts, offsets and sizes of the header.
        for (std::size_t field = 4; field < 64; field += 4) {
            for (const std::uint32_t v : ExtremeValues(bytes.size())) {
                std::string damaged = bytes;
                Put32(damaged, field, v);
                ReadBoth(damaged, "header field " + std::to_string(field));
            }
        }
    }
    // The ABIF file of the same read, which only the ABIF reader takes.
    std::mt19937 more(7);
    const std::string abif = test_support::FileContents(kTestData + "scf/heterozygous.ab1");
    SetIntact(kTestData + "scf/heterozygous.ab1");
    Truncations(abif, more);
    Scribbles(abif, more, 30);
    EXPECT_GT(variants_, 300);
}

// A ZTR copy of a real read, as the trace library writes it (the read with the most kinds of
// chunks): cut, overwritten, each chunk's sizes set to extremes, each chunk shortened with its size
// (so that the chunks after it still read and the counts of the chunks contradict each other), and
// each chunk left out.
TEST_F(DamagedTraces, ZtrCopiesWithDamagedChunks) {
    std::mt19937 random(20020412);
    const std::filesystem::path intact = Folder() / "intact.ztr";
    const std::string bytes =
        WriteZtrOf(kTestData + "mutations/000256_11cF.scf", intact, ZtrChunkCoding::raw);
    ASSERT_GT(bytes.size(), 1000u);
    SetIntact(intact.string());
    Truncations(bytes, random);
    Scribbles(bytes, random, 20);
    const std::vector<ZtrChunk> chunks = ZtrChunks(bytes);
    ASSERT_EQ(chunks.size(), 6u);
    for (const ZtrChunk& chunk : chunks) {
        for (const std::uint32_t v : {0u, 0xffffffffu, 0x7fffffffu, std::uint32_t(bytes.size())}) {
            std::string damaged = bytes;
            Put32(damaged, chunk.at + 4, v);
            ReadBoth(damaged, chunk.type + " metadata size");
            damaged = bytes;
            Put32(damaged, chunk.dataLengthAt, v);
            ReadBoth(damaged, chunk.type + " data size");
        }
        for (const std::uint32_t cut : {1u, 64u, chunk.dataLength / 2, chunk.dataLength - 1}) {
            if (cut == 0 || cut >= chunk.dataLength) {
                continue;
            }
            std::string damaged = bytes;
            damaged.erase(chunk.dataAt + chunk.dataLength - cut, cut);
            Put32(damaged, chunk.dataLengthAt, chunk.dataLength - cut);
            ReadBoth(damaged, chunk.type + " shorter by " + std::to_string(cut));
        }
        std::string without = bytes;
        without.erase(chunk.at, chunk.dataAt + chunk.dataLength - chunk.at);
        ReadBoth(without, "without " + chunk.type);
    }
    EXPECT_GT(variants_, 120);
}

// A ZTR copy as the library writes it by default, its chunks compressed: a chunk whose
// compressed bytes are damaged, or whose stated length is shorter than what they make, cannot be
// decoded, and the file is refused for that rather than read as if the coded bytes were its data.
TEST_F(DamagedTraces, ZtrChunksThatCannotBeDecompressedAreRefused) {
    const std::string reason = "part of its data cannot be decompressed or decoded";
    const std::filesystem::path intact = Folder() / "compressed.ztr";
    const std::string bytes =
        WriteZtrOf(kTestData + "mutations/000256_11cF.scf", intact, ZtrChunkCoding::compressed);
    const std::string path = (Folder() / "damaged.ztr").string();
    int compressed = 0;
    for (const ZtrChunk& chunk : ZtrChunks(bytes)) {
        if (!IsCompressedZtrChunk(bytes, chunk)) {
            continue;
        }
        ++compressed;
        for (const auto& [damage, what] : {std::pair{ZtrDamage::compressedBytes, " bytes"},
                                           std::pair{ZtrDamage::statedLength, " length"}}) {
            SCOPED_TRACE(chunk.type + what);
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                << DamageZtrChunk(bytes, chunk, damage);
            EXPECT_EQ(program_->Read(path, chunk.type + what), reason);
            CKySCFFile scf;
            EXPECT_FALSE(scf.Open(path));
            EXPECT_EQ(scf.GetErrorText(), path + ": " + reason);
        }
    }
    EXPECT_GE(compressed, 4);
    EXPECT_EQ(program_->Read(intact.string(), "intact"), std::nullopt);
}

// A ZTR copy whose trace chunk is cut short inside valid compressed data: the chunk decompresses
// without an error, to fewer bytes than it states, or (stating what it now makes) to coded samples
// that make fewer than they state; and a copy with its chunks as they are whose trace chunk holds
// part of a sample at its end. The library would read the missing part from whatever memory held
// and show noise; the file is refused as damaged, by name.
TEST_F(DamagedTraces, ZtrTracesCutShortAreRefused) {
    const std::string reason = "part of its data cannot be decompressed or decoded";
    const std::string path = (Folder() / "cut short.ztr").string();
    const auto refused = [&](const std::string& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(program_->Read(path, what), reason);
        CKySCFFile scf;
        EXPECT_FALSE(scf.Open(path));
        EXPECT_EQ(scf.GetErrorText(), path + ": " + reason);
    };
    // A ZTR copy of a real read with its chunks coded so, and its trace chunk.
    struct Copy {
        std::string bytes;
        std::optional<ZtrChunk> trace;
    };
    const auto copyOf = [](const std::filesystem::path& file, ZtrChunkCoding coding) {
        Copy copy{WriteZtrOf(kTestData + "mutations/000256_11cF.scf", file, coding), {}};
        for (const ZtrChunk& chunk : ZtrChunks(copy.bytes)) {
            if (chunk.type == "SMP4") {
                copy.trace = chunk;
            }
        }
        return copy;
    };

    const std::filesystem::path compressed = Folder() / "compressed.ztr";
    const Copy coded = copyOf(compressed, ZtrChunkCoding::compressed);
    ASSERT_TRUE(coded.trace);
    ASSERT_TRUE(IsCompressedZtrChunk(coded.bytes, *coded.trace));
    constexpr std::size_t kKept = 7200;  // of about 20 000 bytes the chunk decompresses to
    for (const bool keepStatedLength : {true, false}) {
        const std::string stated = keepStatedLength ? " stating its old length" : "";
        for (const std::size_t kept : {kKept, kKept + 1}) {
            refused(trace_test::ShortenZtrChunk(coded.bytes, *coded.trace, kept, keepStatedLength),
                    "compressed anew from " + std::to_string(kept) + " bytes" + stated);
        }
    }
    EXPECT_EQ(program_->Read(compressed.string(), "intact compressed"), std::nullopt);

    const std::filesystem::path raw = Folder() / "raw.ztr";
    const Copy plain = copyOf(raw, ZtrChunkCoding::raw);
    ASSERT_TRUE(plain.trace);
    const ZtrChunk& trace = *plain.trace;
    for (const std::uint32_t cut : {1u, 2u, 4u, 6u}) {
        std::string damaged = plain.bytes;
        damaged.erase(trace.dataAt + trace.dataLength - cut, cut);
        Put32(damaged, trace.dataLengthAt, trace.dataLength - cut);
        refused(damaged, "samples shorter by " + std::to_string(cut) + " bytes");
    }
    EXPECT_EQ(program_->Read(raw.string(), "intact raw"), std::nullopt);
}

// A ZTR copy whose trace chunk, inside a zlib layer that makes exactly what it declares, holds a
// run-length layer declaring 4 bytes more than its runs make. The library expands the runs into
// as many bytes as declared and decodes the rest of the chunk from them without a word: the trace
// comes out one whole sample longer (its samples still fill it), that sample made of whatever
// memory held. Only the layer's declared size shows the damage, and the file is refused for it.
TEST_F(DamagedTraces, ZtrLayersDeclaringAnotherSizeThanTheyMakeAreRefused) {
    const std::string reason = "part of its data cannot be decompressed or decoded";
    const std::filesystem::path intact = Folder() / "compressed.ztr";
    const std::string bytes =
        WriteZtrOf(kTestData + "mutations/000256_11cF.scf", intact, ZtrChunkCoding::compressed);
    const std::vector<ZtrChunk> chunks = ZtrChunks(bytes);
    const auto trace = std::find_if(chunks.begin(), chunks.end(),
                                    [](const ZtrChunk& chunk) { return chunk.type == "SMP4"; });
    ASSERT_NE(trace, chunks.end());
    const std::string damaged = trace_test::RedeclareZtrRunLength(bytes, *trace, 4);
    ASSERT_FALSE(damaged.empty());
    const std::string path = (Folder() / "redeclared.ztr").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(program_->Read(path, "a run-length layer declaring 4 bytes more"), reason);
    CKySCFFile scf;
    EXPECT_FALSE(scf.Open(path));
    EXPECT_EQ(scf.GetErrorText(), path + ": " + reason);
    // Made anew as it declares, the same chunk reads as the intact one.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << trace_test::RedeclareZtrRunLength(bytes, *trace, 0);
    EXPECT_EQ(program_->Read(path, "a run-length layer declaring what it makes"), std::nullopt);
}

// Bases cut short of their positions: the library takes the count of bases from the positions
// and allocates the letters for fewer. The reader program refuses the record instead of reading
// past the letters.
TEST_F(DamagedTraces, ZtrBasesShorterThanTheirPositions) {
    const std::filesystem::path intact = Folder() / "intact.ztr";
    const std::string bytes =
        WriteZtrOf(kTestData + "scf/heterozygous.scf", intact, ZtrChunkCoding::raw);
    const std::vector<ZtrChunk> chunks = ZtrChunks(bytes);
    const auto bases = std::find_if(chunks.begin(), chunks.end(),
                                    [](const ZtrChunk& chunk) { return chunk.type == "BASE"; });
    ASSERT_NE(bases, chunks.end());
    const std::string path = (Folder() / "short bases.ztr").string();
    for (const std::uint32_t cut : {64u, 300u}) {
        std::string damaged = bytes;
        damaged.erase(bases->dataAt + bases->dataLength - cut, cut);
        Put32(damaged, bases->dataLengthAt, bases->dataLength - cut);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_EQ(program_->Read(path, "bases shorter by " + std::to_string(cut)),
                  "the trace library's record of the file contradicts itself; it is damaged");
    }
    EXPECT_EQ(program_->Read(intact.string(), "intact"), std::nullopt);
}

}  // namespace
