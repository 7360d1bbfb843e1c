// Truncated and corrupted copies of real trace files, read through both trace readers: every
// read either succeeds with consistent data or fails with a reason, and nothing crashes or reads
// outside its data (the sanitizer build runs this too). The trace library's reader program reads
// the intact file after every damaged copy, as it reads it on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/Iupac.h"
#include "tests/sequencing/traces/TraceTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestDataFolder.h"

namespace {

using trace_test::ReadTrace;
using trace_test::Step;
using trace_test::TraceRead;

using test_support::kTestData;

void Put32(std::string& bytes, std::size_t at, std::uint32_t v) {
    if (at + 4 <= bytes.size()) {
        bytes[at] = char(v >> 24);
        bytes[at + 1] = char(v >> 16);
        bytes[at + 2] = char(v >> 8);
        bytes[at + 3] = char(v);
    }
}

void Put16(std::string& bytes, std::size_t at, std::uint16_t v) {
    if (at + 2 <= bytes.size()) {
        bytes[at] = char(v >> 8);
        bytes[at + 1] = char(v);
    }
}

std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) |
           std::uint32_t(std::uint8_t(bytes[at + 3]));
}

class DamagedTraces : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(Folder()); }
    void TearDown() override { std::filesystem::remove_all(Folder()); }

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

}  // namespace
