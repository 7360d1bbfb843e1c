#include "sequencing/traces/KySCFFile.h"

#include <io_lib/Read.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Time.h"
#include "sequencing/traces/KyABIFile.h"
#include "tests/sequencing/traces/TraceTestSupport.h"
#include "tests/sequencing/traces/ZtrTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestDataFolder.h"

namespace {

using trace_test::ReadTrace;
using trace_test::Step;
using trace_test::TraceRead;

using test_support::kTestData;

DBTime Local(int y, int mo, int d, int h, int mi, int s) {
    return ToDBTime(platform::CTime(y, mo, d, h, mi, s));
}

TEST(CKySCFFile, ParseDateReadsMonthDayYearAndTime) {
    test_support::ScopedTimeZone zone(test_support::centralEurope);
    struct Case {
        const char* text;
        DBTime stamp;
    };
    const Case cases[] = {
        {"Jun 20 2000 14:05:33", Local(2000, 6, 20, 14, 5, 33)},
        {"JUN 20 2000 14:05:33", Local(2000, 1, 20, 14, 5, 33)},   // months match exactly
        {"Dec   31  1998 23:59", Local(1998, 12, 31, 23, 59, 0)},  // runs of spaces; no seconds
        {" Oct 3 2012 7::9", Local(2012, 10, 3, 7, 9, 0)},         // runs of colons
        {"Feb 30 2001 1:2:3", Local(2001, 3, 2, 1, 2, 3)},         // normalised
        {"Mar 5x 2005 10:00:00x", Local(2005, 3, 5, 10, 0, 0)},    // leading digits only
        {"Mar x 2005", Local(2005, 2, 28, 0, 0, 0)},               // day 0
        {"Apr 2", Local(1999, 4, 2, 0, 0, 0)},                     // the rest keeps its default
        {"6/13/2013", Local(1999, 1, 1, 0, 0, 0)},                 // not this form
        {"", Local(1999, 1, 1, 0, 0, 0)},
        {"Jan 1 2020 00:00:00", Local(2020, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKySCFFile::ParseDate(c.text), c.stamp) << c.text;
    }
    // Numbers too large for any calendar still give a stamp, far in the future.
    EXPECT_GT(CKySCFFile::ParseDate("Jan 99999999999 99999999999 99999999999:99999999999"),
              dbTimeFrom2016);
}

// --- Small trace files written through the trace library ---------------------------------------

struct Trace4 {
    std::vector<std::uint16_t> a, c, g, t;
};

// An SCF file of the traces, bases, base positions and comment, in a folder of this process.
class ScfFiles : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(Folder()); }

    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() /
               ("qv-scf-test-" + std::to_string(::getpid()));
    }

    std::string Write(const std::string& name, const Trace4& traces, const std::string& bases,
                      const std::vector<std::uint16_t>& positions, const std::string& comment) {
        std::filesystem::create_directories(Folder());
        const std::string path = (Folder() / name).string();
        const auto points = static_cast<int>(traces.a.size());
        const auto count = static_cast<int>(bases.size());
        ::Read* record = read_allocate(points, count);
        EXPECT_NE(record, nullptr);
        std::uint16_t top = 0;
        for (int i = 0; i < points; ++i) {
            record->traceA[i] = traces.a[i];
            record->traceC[i] = traces.c[i];
            record->traceG[i] = traces.g[i];
            record->traceT[i] = traces.t[i];
            top = std::max({top, traces.a[i], traces.c[i], traces.g[i], traces.t[i]});
        }
        record->maxTraceVal = top;
        std::memcpy(record->base, bases.data(), bases.size());
        std::copy(positions.begin(), positions.end(), record->basePos);
        record->info = comment.empty() ? nullptr : strdup(comment.c_str());
        std::vector<char> fn(path.begin(), path.end());
        fn.push_back('\0');
        EXPECT_EQ(write_reading(fn.data(), record, TT_SCF), 0);
        read_deallocate(record);
        return path;
    }

    // Forty samples over which every trace rises, for files whose traces do not matter; the
    // bases spread over them unless placed otherwise.
    std::string WriteSimple(const std::string& name, const std::string& comment,
                            const std::string& bases = "ACGT",
                            std::vector<std::uint16_t> positions = {}) {
        constexpr std::size_t kSamples = 40;
        Trace4 traces;
        for (std::uint16_t s = 1; s <= kSamples; ++s) {
            traces.a.push_back(s);
            traces.c.push_back(s + 100);
            traces.g.push_back(s + 200);
            traces.t.push_back(s + 300);
        }
        for (std::size_t i = positions.size(); i < bases.size(); ++i) {
            positions.push_back(static_cast<std::uint16_t>(i * kSamples / bases.size()));
        }
        return Write(name, traces, bases, positions, comment);
    }

    Step ReadFile(const std::string& path) {
        reader = std::make_unique<CKySCFFile>();
        EXPECT_TRUE(reader->Open(path)) << reader->GetErrorText();
        read = TraceRead();
        return ReadTrace(*reader, read);
    }

    std::unique_ptr<CKySCFFile> reader;
    TraceRead read;
};

TEST_F(ScfFiles, DropsTheSilentLeadAndTailAndMovesThePeaks) {
    // 30 samples: the first 10 and the last 5 are 0 in every trace; sample 10 has signal in G
    // only and sample 24 in T only.
    Trace4 traces{std::vector<std::uint16_t>(30, 0), std::vector<std::uint16_t>(30, 0),
                  std::vector<std::uint16_t>(30, 0), std::vector<std::uint16_t>(30, 0)};
    for (std::size_t s = 11; s < 24; ++s) {
        traces.a[s] = std::uint16_t(100 + s);
        traces.c[s] = 7;
    }
    traces.g[10] = 50;
    traces.t[24] = 60;
    const std::string path = Write("lead.scf", traces, "AC-GT", {3, 12, 15, 20, 27}, "");
    ASSERT_EQ(ReadFile(path), Step::all) << reader->GetErrorText();
    const CKyChromData& chrom = read.chrom;
    ASSERT_EQ(chrom.GetPointCount(), 15);
    EXPECT_EQ(chrom.GetTraceG().front(), 50);
    EXPECT_EQ(chrom.GetTraceA().front(), 0);
    EXPECT_EQ(chrom.GetTraceT().back(), 60);
    EXPECT_EQ(chrom.GetTraceA()[1], 111);
    EXPECT_EQ(chrom.GetTraceC().size(), 15u);
    EXPECT_EQ(chrom.GetPeaks(), (CKyChromData::Peaks{-7, 2, 5, 10, 17}));
    EXPECT_EQ(chrom.GetOrigPeaks(), chrom.GetPeaks());
    EXPECT_EQ(read.edited, "ACNGT");
    EXPECT_EQ(read.original, "ACNGT");
    // Without "SPAC": samples per base before anything was dropped.
    EXPECT_FLOAT_EQ(read.spacing, 6.0f);

    // Nothing but silence: no samples left, every peak before them.
    const Trace4 silent{std::vector<std::uint16_t>(20, 0), std::vector<std::uint16_t>(20, 0),
                        std::vector<std::uint16_t>(20, 0), std::vector<std::uint16_t>(20, 0)};
    ASSERT_EQ(ReadFile(Write("silent.scf", silent, "AC", {5, 15}, "")), Step::all);
    EXPECT_EQ(read.chrom.GetPointCount(), 0);
    EXPECT_EQ(read.chrom.GetTraceT().size(), 0u);
    EXPECT_EQ(read.chrom.GetPeaks(), (CKyChromData::Peaks{-15, -5}));
}

TEST_F(ScfFiles, TakesNameGelSignalSpacingAndTimesFromTheComment) {
    test_support::ScopedTimeZone zone(test_support::centralEurope);
    const std::string path = WriteSimple("comment.scf",
                                         "NAM=wrong\n=wrong\nNAME=read 7 \n\nDATN=Gel 12\n"
                                         "SIGN=T=15,G=20,A=12,C=8\nSPAC= 12.02 \n"
                                         "STRT=Jun 20 2000 14:05:33\nNAME=second\n");
    ASSERT_EQ(ReadFile(path), Step::all) << reader->GetErrorText();
    EXPECT_EQ(read.name, "read 7 ");
    EXPECT_EQ(read.gel, "Gel 12");
    EXPECT_EQ(read.signal, (std::array<std::int16_t, 4>{12, 8, 20, 15}));
    EXPECT_FLOAT_EQ(read.spacing, 12.02f);
    EXPECT_EQ(read.start, Local(2000, 6, 20, 14, 5, 33));
    EXPECT_EQ(read.stop, read.start);  // without "STOP" the start stands for the stop
    std::string value = "untouched";
    EXPECT_TRUE(reader->FindCommentValue("NAME", value));
    EXPECT_EQ(value, "read 7 ");
    EXPECT_FALSE(reader->FindCommentValue("SIGN=T", value));
    EXPECT_EQ(value, "read 7 ");

    ASSERT_EQ(ReadFile(WriteSimple("stop.scf",
                                   "STRT=Jun 20 2000 14:05:33\n"
                                   "STOP=Jun 20 2000 16:00:00\nSIGN=G=5,x=1,A,C=-3\n")),
              Step::all);
    EXPECT_EQ(read.stop, Local(2000, 6, 20, 16, 0, 0));
    // Bases not named keep what they had (T), items without "=" or base are ignored.
    EXPECT_EQ(read.signal, (std::array<std::int16_t, 4>{0, -3, 5, 0}));
}

// The trace library's ABI reader names the gel "GELN" and gives both run times in one "RUND"
// line; "DATN", "STRT" and "STOP" go first where a file has both forms.
TEST_F(ScfFiles, TakesTheGelAndRunTimesInTheTraceLibrarysForm) {
    test_support::ScopedTimeZone zone(test_support::centralEurope);
    const struct {
        const char* comment;
        const char* gel;
        DBTime start, stop;
    } cases[] = {
        {"GELN=Gel File\nRUND=20010717.145633 - 20010718.075007\n", "Gel File",
         Local(2001, 7, 17, 14, 56, 33), Local(2001, 7, 18, 7, 50, 7)},
        {"DATN=Gel 12\nGELN=Gel File\nSTRT=Jun 20 2000 14:05:33\n"
         "RUND=20010717.145633 - 20010718.075007\n",
         "Gel 12", Local(2000, 6, 20, 14, 5, 33), Local(2001, 7, 18, 7, 50, 7)},
        {"STOP=Jun 20 2000 16:00:00\nRUND=20010717.145633 - 20010718.075007\n", "before",
         Local(2001, 7, 17, 14, 56, 33), Local(2000, 6, 20, 16, 0, 0)},
        // A run date that is none leaves the times as they were.
        {"RUND=2001-07-17 - \nGELN=\n", "", 0, 0},
        {"RUND=20010717.145633\n", "before", Local(2001, 7, 17, 14, 56, 33), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        ASSERT_EQ(ReadFile(WriteSimple("run-data.scf", c.comment)), Step::all);
        EXPECT_EQ(read.gel, c.gel);
        EXPECT_EQ(read.start, c.start);
        EXPECT_EQ(read.stop, c.stop);
    }
}

TEST_F(ScfFiles, LeavesWhatTheCommentLacksAndNamesTheFileInstead) {
    struct Case {
        const char* comment;
        const char* name;
    };
    const Case cases[] = {
        {"", "plain-read.scf"},
        {"NAM=x\n=y\nNAMES=z\n", "plain-read.scf"},
        {"NAME=      \n", "plain-read.scf"},  // a blank name is no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        ASSERT_EQ(ReadFile(WriteSimple("plain-read.scf", c.comment)), Step::all);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.gel, "before");
        EXPECT_EQ(read.start, 0);
        EXPECT_EQ(read.stop, 0);
        EXPECT_EQ(read.signal, (std::array<std::int16_t, 4>{}));
        EXPECT_FLOAT_EQ(read.spacing, 10.0f);  // 40 samples, 4 bases
    }

    // A record without bases and without "SPAC" leaves the spacing as it was.
    ASSERT_EQ(ReadFile(WriteSimple("nobases.scf", "", "")), Step::all);
    EXPECT_EQ(read.edited, "");
    EXPECT_FLOAT_EQ(read.spacing, 9.0f);
}

// Whatever bytes the file holds as bases, the read holds letters the program knows: any other
// byte becomes "N". A spacing that no project can keep is none.
TEST_F(ScfFiles, KeepsOnlyKnownLetters) {
    const std::string bases("A\0-5x\x01\xffgRU", 10);
    ASSERT_EQ(ReadFile(WriteSimple("odd-bases.scf", "SPAC=1e-40\n", bases)), Step::all)
        << reader->GetErrorText();
    EXPECT_EQ(read.edited, "ANNNNNNgRN");
    EXPECT_EQ(read.original, read.edited);
    EXPECT_FLOAT_EQ(read.spacing, 0.0f);
}

// A base placed past the last sample of the file's trace has no peak to show or edit: the file
// is damaged, in whichever format the library reads it. A ZTR file holds its positions in 32
// bits; the one here places every base from sample 1 000 000 on. A last base on the last sample,
// peaks out of order and a read without a trace are read as they stand (a base in a silent tail,
// which the reader drops, lies in the file's trace: a real read has one, see
// ReadsEveryMutationRead).
TEST_F(ScfFiles, RefusesABasePlacedPastTheLastSample) {
    std::filesystem::create_directories(Folder());
    const std::string intact = (Folder() / "intact.ztr").string();
    const std::string ztr = trace_test::WriteZtrOf(kTestData + "mutations/000256_11cF.scf", intact,
                                                   trace_test::ZtrChunkCoding::raw);
    constexpr std::uint32_t kLastSample = 8143;  // of the read's 8144
    constexpr std::uint32_t kLastBase = 631;     // of its 632
    constexpr std::uint32_t kSpacing = 12;
    const auto ztrCopy = [&](const std::string& name, std::uint32_t first) {
        const std::string path = (Folder() / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << trace_test::PlaceZtrBases(ztr, first, kSpacing);
        return path;
    };
    // The read's bases alone, without its trace and their positions, as a ZTR file may hold them.
    std::string basesAlone = ztr;
    const std::vector<trace_test::ZtrChunk> chunks = trace_test::ZtrChunks(ztr);
    for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) {
        if (chunk->type == "SMP4" || chunk->type == "BPOS") {
            basesAlone.erase(chunk->at, chunk->dataAt + chunk->dataLength - chunk->at);
        }
    }
    const std::string alone = (Folder() / "alone.ztr").string();
    std::ofstream(alone, std::ios::binary | std::ios::trunc) << basesAlone;
    struct Case {
        std::string what;
        std::string path;
        std::string refusal;  // empty: read
    };
    const Case cases[] = {
        {"the last base on the last sample", WriteSimple("last.scf", "", "ACGT", {4, 13, 22, 39}),
         ""},
        {"peaks out of order", WriteSimple("order.scf", "", "ACGT", {13, 4, 31, 22}), ""},
        {"the last base one past the last sample",
         WriteSimple("one.scf", "", "ACGT", {4, 13, 22, 40}),
         "base 4 is placed past the end of its trace of 40 samples"},
        {"every base far past the trace",
         WriteSimple("far.scf", "", "ACGT", {50000, 50009, 50018, 50027}),
         "4 bases, the first of them base 1, are placed past the end of its trace of 40 samples"},
        {"a ZTR copy with its last base on the last sample",
         ztrCopy("last.ztr", kLastSample - kSpacing * kLastBase), ""},
        {"a ZTR copy of the bases alone, without a trace", alone, ""},
        {"a ZTR copy with its bases from sample 1 000 000 on", ztrCopy("far.ztr", 1000000),
         "632 bases, the first of them base 1, are placed past the end of its trace of 8144 "
         "samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKySCFFile scf;
        ASSERT_TRUE(scf.Open(c.path)) << scf.GetErrorText();
        TraceRead got;
        if (c.refusal.empty()) {
            EXPECT_EQ(ReadTrace(scf, got), Step::all) << scf.GetErrorText();
            continue;
        }
        EXPECT_EQ(ReadTrace(scf, got), Step::chromData);
        EXPECT_EQ(scf.GetErrorText(), c.path + ": " + c.refusal);
    }
}

TEST(CKySCFFile, RefusesWhatTheLibraryCannotRead) {
    for (const std::string& path :
         {kTestData + "abi/fake.ab1", kTestData + "abi/no-such-file", std::string()}) {
        CKySCFFile reader;
        EXPECT_FALSE(reader.Open(path));
        EXPECT_FALSE(reader.GetErrorText().empty());
        TraceRead read;
        EXPECT_EQ(ReadTrace(reader, read), Step::name);
        EXPECT_NE(reader.GetErrorText().find("no trace file is open"), std::string::npos);
        // The reads that need no record change nothing.
        EXPECT_EQ(ReadTrace(reader, read, false), Step::name);
        EXPECT_EQ(read.gel, "before");
        EXPECT_FLOAT_EQ(read.spacing, 9.0f);
    }
}

TEST_F(ScfFiles, ReadsAbifFilesLikeTheAbifReader) {
    CKyABIFile abif;
    ASSERT_TRUE(abif.Open(kTestData + "abi/310.ab1"));
    TraceRead own;
    ASSERT_EQ(ReadTrace(abif, own), Step::all);

    const std::string trace = test_support::FileContents(kTestData + "abi/310.ab1");
    ASSERT_FALSE(trace.empty());
    // As it stands, and behind a 128-byte header as old Macintosh copies carry it.
    for (const std::string& bytes : {trace, std::string(128, '\0') + trace}) {
        const std::string path = (Folder() / "library.ab1").string();
        std::filesystem::create_directories(Folder());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        CKySCFFile library;
        ASSERT_TRUE(library.Open(path)) << library.GetErrorText();
        TraceRead got;
        ASSERT_EQ(ReadTrace(library, got), Step::all);
        EXPECT_EQ(got.name, own.name);
        EXPECT_EQ(got.original, own.original);
        EXPECT_EQ(got.signal, own.signal);
        EXPECT_NEAR(got.spacing, own.spacing, 0.01);
        EXPECT_EQ(got.chrom.GetPeaks().size(), own.chrom.GetPeaks().size());
    }
}

// --- Real files ----------------------------------------------------------------------------

TEST(CKySCFFile, ReadsTheSameBasesAsTheAbifReaderFromTheSameRead) {
    CKySCFFile scf;
    ASSERT_TRUE(scf.Open(kTestData + "scf/heterozygous.scf"));
    TraceRead fromScf;
    ASSERT_EQ(ReadTrace(scf, fromScf), Step::all) << scf.GetErrorText();

    CKyABIFile abif;
    ASSERT_TRUE(abif.Open(kTestData + "scf/heterozygous.ab1"));
    TraceRead fromAbif;
    ASSERT_EQ(ReadTrace(abif, fromAbif), Step::all) << abif.GetErrorText();

    EXPECT_EQ(fromScf.original, fromAbif.original);
    EXPECT_EQ(fromScf.edited, fromAbif.edited);
    EXPECT_EQ(fromScf.original.size(), 605u);
    EXPECT_NE(fromScf.original.find('R'), std::string::npos);  // mixed calls
    EXPECT_EQ(fromScf.signal, fromAbif.signal);
    // The same samples, and the same peaks in them.
    EXPECT_EQ(fromScf.chrom.GetOrigPeaks(), fromAbif.chrom.GetOrigPeaks());
    EXPECT_EQ(fromScf.chrom.GetTraceA(), fromAbif.chrom.GetTraceA());
    EXPECT_EQ(fromScf.chrom.GetTraceG(), fromAbif.chrom.GetTraceG());
}

TEST(CKySCFFile, ReadsEveryMutationRead) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kTestData + "mutations")) {
        if (entry.path().extension() != ".scf") {
            continue;
        }
        ++files;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        CKySCFFile reader;
        ASSERT_TRUE(reader.Open(path));
        TraceRead read;
        ASSERT_EQ(ReadTrace(reader, read), Step::all) << reader.GetErrorText();

        std::vector<char> fn(path.begin(), path.end());
        fn.push_back('\0');
        ::Read* raw = read_reading(fn.data(), TT_ANY);
        ASSERT_NE(raw, nullptr);
        std::string bases(raw->base, raw->base + raw->NBases);
        std::replace(bases.begin(), bases.end(), '-', 'N');
        const int points = raw->NPoints;
        read_deallocate(raw);

        EXPECT_EQ(read.edited, bases);
        EXPECT_EQ(read.original, bases);
        EXPECT_GT(bases.size(), 400u);
        // Their names are blank: the file name stands in.
        EXPECT_EQ(read.name, entry.path().filename().string());
        const CKyChromData& chrom = read.chrom;
        EXPECT_GT(chrom.GetPointCount(), 4000);
        EXPECT_LE(chrom.GetPointCount(), points);
        EXPECT_EQ(chrom.GetTraceC().size(), chrom.GetTraceA().size());
        EXPECT_EQ(chrom.GetPeaks().size(), bases.size());
        EXPECT_TRUE(std::is_sorted(chrom.GetPeaks().begin(), chrom.GetPeaks().end()));
        EXPECT_GT(read.spacing, 5.0f);
        EXPECT_TRUE(std::all_of(read.signal.begin(), read.signal.end(),
                                [](std::int16_t s) { return s > 0; }));
        if (entry.path().filename() == "000256_11cF.scf") {
            EXPECT_EQ(read.edited.substr(0, 20), "GCNNGANTTNAGTAANACAT");
            EXPECT_EQ(read.signal, (std::array<std::int16_t, 4>{1438, 241, 779, 492}));
            EXPECT_FLOAT_EQ(read.spacing, 12.02f);
            // Written by the trace library's converter: "GELN" and "RUND".
            EXPECT_EQ(read.gel, "Gel File");
            EXPECT_EQ(read.start, Local(2001, 7, 17, 14, 56, 33));
            EXPECT_EQ(read.stop, Local(2001, 7, 18, 7, 50, 7));
        }
    }
    EXPECT_EQ(files, 20);
}

}  // namespace
