/*
 * Checks that CKyABIFile turns ABIF trace files into names, bases, peaks, traces, run times,
 * signal strengths and spacing, and that it names the reason when it cannot. Real files are
 * compared with the values published beside them or with the raw DATA entries. For the finer
 * rules, AbifBuilder assembles a file from entries, SmallAbif fills it with a valid trace, and
 * each test alters some entries before Read writes, opens and reads the result. ReadTrace reports
 * the step at which reading stopped, so a test can tell which part of the file was refused.
 */
#include "sequencing/traces/KyABIFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Time.h"
#include "tests/sequencing/traces/TraceTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestDataFolder.h"

namespace {

using test_support::FileContents;

using trace_test::ReadTrace;
using trace_test::Step;
using trace_test::TraceRead;

using test_support::kAbifData;

// --- The expected values that come with the real files ---------------------------------------

// The quoted value of `key` in the block 'data_<id>' of the expected-values file.
std::string ExpectedValue(const std::string& text, const std::string& id, const std::string& key) {
    const auto block = text.find("'data_" + id + "'");
    if (block == std::string::npos) {
        return {};
    }
    // The start of the next block bounds the search, so a key missing from this block is not taken
    // from a later one. In the last block this is npos, which no found position exceeds.
    const auto next = text.find("'data_", block + 1);
    const auto at = text.find("'" + key + "':", block);
    if (at == std::string::npos || at > next) {
        return {};
    }
    // The search starts just behind the colon. For seq, the text 'seq': is six characters long,
    // which is the key's three plus three, so the next quote opens the value.
    const auto open = text.find('\'', at + key.size() + 3);
    const auto close = text.find('\'', open + 1);
    return text.substr(open + 1, close - open - 1);
}

// "2009-12-12 09:56:53" as a stamp of that local time.
DBTime StampOf(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // All six fields must convert. A value that ExpectedValue did not find arrives as empty text
    // and fails here, instead of passing as a date of zeros.
    EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s), 6) << text;
    return ToDBTime(platform::CTime(y, mo, d, h, mi, s));
}

// The samples of a DATA entry as the file holds them.
std::vector<std::uint16_t> RawTrace(const std::string& path, std::int32_t number) {
    platform::RandomAccessFile file(path);
    AbifDirectory dir;
    EXPECT_TRUE(dir.Read(file));
    const AbifDirEntry* entry = dir.FindEntry("DATA", number);
    EXPECT_NE(entry, nullptr);
    const auto data = dir.ReadEntryData(file, *entry, true);
    std::vector<std::uint16_t> samples(data->size() / 2);
    // The bytes are copied without swapping. The comparison with the reader's traces therefore
    // relies on ReadEntryData handing over the samples in the machine's own byte order.
    std::memcpy(samples.data(), data->data(), samples.size() * 2);
    return samples;
}

// What the expected-values file does not give in a usable form stands here: the strengths in the
// order A, C, G, T, whatever the dye order of the file, and a run start that replaces the
// published one unless it is null.
struct RealFile {
    const char* file;
    const char* id;                         // block of the expected values
    std::array<std::int16_t, 4> strengths;  // A, C, G, T
    float spacing;
    const char* runStart = nullptr;  // where the expected values are off
};

// The files of three instrument models (and one with five bases); all name their dyes G, A, T, C.
const RealFile realFiles[] = {
    {"310.ab1", "310", {134, 52, 93, 134}, 13.84f},
    {"3100.ab1", "3100", {579, 704, 1142, 708}, 11.5931f},
    // The expected values give this run's start as 09:56:52, but RUNT 1 holds the bytes
    // 09 38 35 00, 09:56:53, as in empty.ab1 of the same run.
    {"3730.ab1", "3730", {388, 461, 500, 300}, 14.2016f, "2009-12-12 09:56:53"},
    {"empty.ab1", "empty", {37, 32, 33, 38}, -16.1631f},
};

TEST(CKyABIFile, ReadsRealFilesAsTheirExpectedValuesSay) {
    // Run times in the files carry no zone. The reader and StampOf both turn them into stamps as
    // local time, so the zone is fixed for the whole case.
    test_support::ScopedTimeZone zone(test_support::centralEurope);
    const std::string expected = FileContents(kAbifData + "expected_values.py.txt");
    ASSERT_FALSE(expected.empty());
    for (const RealFile& real : realFiles) {
        SCOPED_TRACE(real.file);
        const std::string path = kAbifData + real.file;
        CKyABIFile reader;
        ASSERT_TRUE(reader.Open(path));
        TraceRead read;
        ASSERT_EQ(ReadTrace(reader, read), Step::all) << reader.GetErrorText();

        const std::string bases = ExpectedValue(expected, real.id, "seq");
        ASSERT_FALSE(bases.empty());
        EXPECT_EQ(read.original, bases);
        EXPECT_EQ(read.edited, bases);  // these files were never edited
        EXPECT_EQ(read.name, ExpectedValue(expected, real.id, "sample"));
        EXPECT_EQ(read.start, StampOf(real.runStart != nullptr
                                          ? real.runStart
                                          : ExpectedValue(expected, real.id, "run_start")));
        EXPECT_EQ(read.stop, StampOf(ExpectedValue(expected, real.id, "run_finish")));
        EXPECT_EQ(read.signal, real.strengths);
        // The spacing of empty.ab1 is about -16.16, so a negative value must come through as it
        // stands.
        EXPECT_NEAR(read.spacing, real.spacing, 1e-3);
        EXPECT_EQ(read.gel, "before");  // none of them names its gel

        const CKyChromData& chrom = read.chrom;
        EXPECT_EQ(chrom.GetPeaks().size(), bases.size());
        EXPECT_EQ(chrom.GetOrigPeaks().size(), bases.size());
        // Dyes 1 to 4 are G, A, T and C.
        EXPECT_EQ(chrom.GetTraceG(), RawTrace(path, 9));
        EXPECT_EQ(chrom.GetTraceA(), RawTrace(path, 10));
        EXPECT_EQ(chrom.GetTraceT(), RawTrace(path, 11));
        EXPECT_EQ(chrom.GetTraceC(), RawTrace(path, 12));
        const std::int32_t samples = chrom.GetPointCount();
        EXPECT_GT(samples, 1000);
        // Both sets of peaks must index existing samples and run from left to right. Two
        // neighbouring bases may share a position, since is_sorted accepts equal values.
        for (const auto& peaks : {chrom.GetPeaks(), chrom.GetOrigPeaks()}) {
            EXPECT_TRUE(std::all_of(peaks.begin(), peaks.end(),
                                    [&](std::int32_t p) { return p >= 0 && p < samples; }));
            EXPECT_TRUE(std::is_sorted(peaks.begin(), peaks.end()));
        }
    }
}

TEST(CKyABIFile, ReadsOtherRealTracesCompletely) {
    // There are no expected values for these files here, so the case checks only that the parts
    // agree with each other: one peak for each edited base, traces of equal length, and a run that
    // does not stop before it starts.
    for (const char* file : {"A6_1-DB3.ab1", "nonascii_encoding.ab1", "../scf/heterozygous.ab1"}) {
        SCOPED_TRACE(file);
        CKyABIFile reader;
        ASSERT_TRUE(reader.Open(kAbifData + file));
        TraceRead read;
        ASSERT_EQ(ReadTrace(reader, read), Step::all) << reader.GetErrorText();
        EXPECT_FALSE(read.name.empty());
        EXPECT_EQ(read.chrom.GetPeaks().size(), read.edited.size());
        EXPECT_EQ(read.chrom.GetTraceC().size(), read.chrom.GetTraceA().size());
        EXPECT_NE(read.start, 0);
        EXPECT_GE(read.stop, read.start);
    }
}

TEST(CKyABIFile, RefusesFilesThatAreNoSequencingTraces) {
    // Twenty-six bytes of text: no directory.
    CKyABIFile fake;
    EXPECT_FALSE(fake.Open(kAbifData + "fake.ab1"));
    EXPECT_NE(fake.GetErrorText().find("not an ABIF trace file"), std::string::npos);
    TraceRead read;
    // After a failed Open the very first reading step fails too, so a caller that ignores the
    // result of Open gets no data.
    EXPECT_EQ(ReadTrace(fake, read), Step::name);

    // A fragment-analysis run: traces, but no sample name and no base calls.
    CKyABIFile analysis;
    ASSERT_TRUE(analysis.Open(kAbifData + "test.fsa"));
    // Reading stops at the name, but the message speaks of the base calls: when both are absent,
    // their lack is what gets reported. The file without SMPL 1 below is refused for its name
    // instead.
    EXPECT_EQ(ReadTrace(analysis, read), Step::name);
    EXPECT_NE(analysis.GetErrorText().find("no base calls"), std::string::npos)
        << analysis.GetErrorText();
    EXPECT_NE(analysis.GetErrorText().find("test.fsa"), std::string::npos);

    // A trace without SMPL 1 (nor run times, signal strengths or spacing).
    CKyABIFile unnamed;
    ASSERT_TRUE(unnamed.Open(kAbifData + "no_smpl1.ab1"));
    EXPECT_EQ(ReadTrace(unnamed, read), Step::name);
    EXPECT_NE(unnamed.GetErrorText().find("sample name (SMPL 1)"), std::string::npos)
        << unnamed.GetErrorText();

    CKyABIFile missing;
    EXPECT_FALSE(missing.Open(kAbifData + "no-such-file.ab1"));
    EXPECT_FALSE(missing.GetErrorText().empty());
}

// --- Small ABIF files made by the test ---------------------------------------------------------

class AbifBuilder {
public:
    // Appends an entry and does not replace one of the same tag and number, so tests call Remove
    // first. The data must already be big-endian. Type, element size and count are taken as given
    // and not checked against the data, which lets a test write entries that contradict
    // themselves.
    void Add(const char* tag, std::int32_t number, std::int16_t type, std::int16_t elementSize,
             std::int32_t count, std::string data) {
        entries_.push_back({tag, number, type, elementSize, count, std::move(data)});
    }
    void AddText(const char* tag, std::int32_t number, std::string text) {
        // The size is taken before the text is moved, because the order in which the arguments of
        // a call are evaluated is not fixed. The text has to bring its own Pascal length byte:
        // "\x07sample7" counts as 8.
        const auto n = static_cast<std::int32_t>(text.size());
        Add(tag, number, 18, 1, n, std::move(text));
    }
    void AddChars(const char* tag, std::int32_t number, const std::string& text) {
        Add(tag, number, 2, 1, static_cast<std::int32_t>(text.size()), text);
    }
    void AddShorts(const char* tag, std::int32_t number, const std::vector<std::uint16_t>& values) {
        std::string data;
        // High byte first: 1000 is written as 03 e8.
        for (const std::uint16_t v : values) {
            data += char(v >> 8);
            data += char(v & 0xff);
        }
        Add(tag, number, 4, 2, static_cast<std::int32_t>(values.size()), data);
    }
    void AddFloat(const char* tag, std::int32_t number, float value) {
        std::uint32_t bits = 0;
        // Copies the bit pattern, so that it can be written high byte first like an integer: 12.5
        // becomes 41 48 00 00.
        std::memcpy(&bits, &value, 4);
        Add(tag, number, 7, 4, 1, Big32(bits));
    }
    void Remove(const char* tag, std::int32_t number) {
        std::erase_if(entries_, [&](const Entry& e) { return e.tag == tag && e.number == number; });
    }
    // Changes an entry's directory fields after the fact.
    void Patch(const char* tag, std::int32_t number, std::int16_t type, std::int16_t elementSize,
               std::int32_t count) {
        // Only the description changes. The data and the size written for it stay as they were, so
        // a count can be made to disagree with them.
        for (Entry& e : entries_) {
            if (e.tag == tag && e.number == number) {
                e.type = type;
                e.elementSize = elementSize;
                e.count = count;
            }
        }
    }
    // Overrides the size field alone; the bytes written remain the same. Removing the entry and
    // adding it again drops the override.
    void SetDataSize(const char* tag, std::int32_t number, std::int32_t size) {
        for (Entry& e : entries_) {
            if (e.tag == tag && e.number == number) {
                e.dataSize = size;
            }
        }
    }
    void SetDataOffset(const char* tag, std::int32_t number, std::int32_t offset) {
        for (Entry& e : entries_) {
            if (e.tag == tag && e.number == number) {
                e.dataOffset = offset;
            }
        }
    }

    // Header, then the data of entries too long to stand in the directory, then the directory.
    std::string Bytes() const {
        // Data and directory grow side by side, and the data offset is the header's 128 bytes plus
        // the data collected so far. In SmallAbif the 8 bytes of SMPL go to 128, the three entries
        // of 4 bytes stay in the directory, and DATA 9 follows at 136.
        std::string data;
        std::string dir;
        constexpr std::size_t header = 128;
        for (const Entry& e : entries_) {
            // Data of up to four bytes stands in the offset field itself, at its start and padded
            // with zeros.
            std::string field(4, '\0');
            const auto size = static_cast<std::int32_t>(e.data.size());
            if (e.data.size() <= 4) {
                std::memcpy(field.data(), e.data.data(), e.data.size());
            } else {
                field = Big32(std::uint32_t(header + data.size()));
                data += e.data;
            }
            // Applied last, so that an override wins even for an entry whose data stands in the
            // field.
            if (e.dataOffset) {
                field = Big32(std::uint32_t(*e.dataOffset));
            }
            // The fields add up to the 28 bytes that the header announces for each entry. This
            // holds only for tags of exactly four characters, since the tag is not padded.
            dir += e.tag + Big32(std::uint32_t(e.number)) + Big16(std::uint16_t(e.type)) +
                   Big16(std::uint16_t(e.elementSize)) + Big32(std::uint32_t(e.count)) +
                   Big32(std::uint32_t(e.dataSize.value_or(size))) + field + Big32(0);
        }
        // These fields take 30 bytes, which puts the number of entries at 18 and the offset of the
        // directory at 26. The rest of the header is filled with zeros up to 128, where the data
        // begins.
        std::string bytes = "ABIF" + Big16(101) + "tdir" + Big32(1) + Big16(1023) + Big16(28) +
                            Big32(std::uint32_t(entries_.size())) +
                            Big32(std::uint32_t(dir.size())) +
                            Big32(std::uint32_t(header + data.size()));
        bytes.resize(header, '\0');
        return bytes + data + dir;
    }

    void Clear() { entries_.clear(); }

    // Writes the file into a folder of this process's own.
    std::string Write(const std::string& name) const {
        // The process id in the folder's name keeps test processes running at the same time from
        // overwriting each other's files. Within one process, a second file of the same name
        // replaces the first.
        std::filesystem::create_directories(Folder());
        const auto path = Folder() / name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Bytes();
        return path.string();
    }

    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() /
               ("qv-abif-test-" + std::to_string(::getpid()));
    }

    static std::string Big32(std::uint32_t v) {
        return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    }
    static std::string Big16(std::uint16_t v) { return {char(v >> 8), char(v)}; }

private:
    struct Entry {
        std::string tag;
        std::int32_t number;
        std::int16_t type;
        std::int16_t elementSize;
        std::int32_t count;
        std::string data;
        // Empty unless a test overrides the field; Bytes then writes the real size and the
        // computed offset.
        std::optional<std::int32_t> dataSize{};
        std::optional<std::int32_t> dataOffset{};
    };
    std::vector<Entry> entries_;
};

// A complete small trace: four bases over twelve samples, dyes G, A, T, C.
class SmallAbif : public ::testing::Test {
protected:
    // Tests also call this themselves, after Clear, to get an undamaged file for each case of a
    // table. Without Clear the entries would be there twice.
    void SetUp() override {
        file.AddText("SMPL", 1, "\x07sample7");
        file.AddChars("PBAS", 1, "GATC");
        file.AddChars("PBAS", 2, "GATC");
        file.AddChars("FWO_", 1, "GATC");
        for (std::uint16_t dye = 1; dye <= 4; ++dye) {
            std::vector<std::uint16_t> samples(12);
            for (std::uint16_t s = 0; s < 12; ++s) {
                // The thousands tell the dye and the rest the sample, so a test can see from one
                // value which entry a trace came from: 4011 is the last sample of dye 4, DATA 12.
                samples[s] = std::uint16_t(dye * 1000 + s);
            }
            file.AddShorts("DATA", 8 + dye, samples);
        }
        file.AddShorts("PLOC", 1, {1, 4, 7, 10});
        file.AddShorts("PLOC", 2, {1, 4, 7, 10});
        // The date is a 16-bit year, a month and a day: 07 d0 is 2000, followed by 6 and 20.
        file.Add("RUND", 1, 10, 4, 1, "\x07\xd0\x06\x14");
        // Hour, minute, second and hundredths: 14:05:33. The length is given because the text ends
        // in a zero byte, at which a plain literal would be cut to three bytes.
        file.Add("RUNT", 1, 11, 4, 1, std::string("\x0e\x05\x21\x00", 4));
        file.Add("RUND", 2, 10, 4, 1, "\x07\xd0\x06\x14");
        file.Add("RUNT", 2, 11, 4, 1, std::string("\x0f\x00\x00\x00", 4));
        // In dye order, like the letters of FWO_, and not in the order A, C, G, T of the result.
        file.AddShorts("S/N%", 1, {11, 22, 33, 44});
        file.AddFloat("SPAC", 1, 12.5f);
    }

    // Opens the file as built and reads it; the step that failed.
    Step Read(const std::string& name = "qv-small.ab1") {
        path = file.Write(name);
        // A new reader and an empty result for every call, so that nothing from an earlier case of
        // the same test can pass for data of this one.
        reader = std::make_unique<CKyABIFile>();
        EXPECT_TRUE(reader->Open(path));
        read = TraceRead();
        return ReadTrace(*reader, read);
    }

    void TearDown() override { std::filesystem::remove_all(AbifBuilder::Folder()); }

    AbifBuilder file;
    std::string path;
    std::unique_ptr<CKyABIFile> reader;
    TraceRead read;
};

TEST_F(SmallAbif, PutsEachDyeIntoTheTraceAndStrengthOfItsLetter) {
    test_support::ScopedTimeZone zone(test_support::centralEurope);
    ASSERT_EQ(Read(), Step::all) << reader->GetErrorText();
    EXPECT_EQ(read.name, "sample7");
    EXPECT_EQ(read.edited, "GATC");
    EXPECT_EQ(read.chrom.GetTraceG().front(), 1000);  // DATA 9
    EXPECT_EQ(read.chrom.GetTraceA().front(), 2000);  // DATA 10
    EXPECT_EQ(read.chrom.GetTraceT().front(), 3000);  // DATA 11
    EXPECT_EQ(read.chrom.GetTraceC().back(), 4011);   // DATA 12
    // The strengths 11, 22, 33, 44 belong to G, A, T, C; sorted as A, C, G, T they become 22, 44,
    // 11, 33.
    EXPECT_EQ(read.signal, (std::array<std::int16_t, 4>{22, 44, 11, 33}));
    EXPECT_EQ(read.start, ToDBTime(platform::CTime(2000, 6, 20, 14, 5, 33)));
    EXPECT_EQ(read.stop, ToDBTime(platform::CTime(2000, 6, 20, 15, 0, 0)));
    EXPECT_FLOAT_EQ(read.spacing, 12.5f);
    EXPECT_EQ(read.gel, "before");

    // Another order moves traces and strengths with it.
    file.Remove("FWO_", 1);
    file.AddChars("FWO_", 1, "TCAG");
    ASSERT_EQ(Read(), Step::all);
    EXPECT_EQ(read.chrom.GetTraceT().front(), 1000);
    EXPECT_EQ(read.chrom.GetTraceC().front(), 2000);
    EXPECT_EQ(read.chrom.GetTraceA().front(), 3000);
    EXPECT_EQ(read.chrom.GetTraceG().front(), 4000);
    EXPECT_EQ(read.signal, (std::array<std::int16_t, 4>{33, 22, 44, 11}));
}

TEST_F(SmallAbif, DecodesNamesAndGelNames) {
    struct Case {
        std::string smpl;
        std::string name;
        std::string file = "qv-name.ab1";
    };
    // A leading length byte is dropped even when it is wrong: "\x09short" promises nine letters
    // and has five. "plain" has no such byte and keeps its p. The length byte c8 is 200 only when
    // read as unsigned; as a signed char it would be negative. In the last case the two UTF-8
    // bytes c3 bc of the file name come back as the single byte fc.
    const Case cases[] = {
        {std::string("\0abc", 4), "qv-name.ab1"},                 // empty text: the file name
        {std::string("  \0", 3), "qv-name.ab1"},                  // blanks only
        {std::string("plain\0", 6), "plain"},                     // zero-terminated
        {"\x05  ab  ", "ab"},                                     // Pascal, trimmed
        {"\x09short", "short"},                                   // length beyond the data
        {"\xc8" + std::string(200, 'x'), std::string(200, 'x')},  // length byte 200
        // The file's name in UTF-8, as the file system gives it, becomes the program's text.
        {std::string("\0", 1), "J\xFCrgen \xF6.ab1", "J\xC3\xBCrgen \xC3\xB6.ab1"},
    };
    for (const Case& c : cases) {
        file.Remove("SMPL", 1);
        file.Add("SMPL", 1, 18, 1, static_cast<std::int32_t>(c.smpl.size()), c.smpl);
        ASSERT_EQ(Read(c.file), Step::all) << reader->GetErrorText();
        EXPECT_EQ(read.name, c.name);
    }
    // The length byte 6 counts the leading blank, which is then trimmed away.
    file.AddText("GELN", 1, "\x06 gel 1");
    ASSERT_EQ(Read(), Step::all);
    EXPECT_EQ(read.gel, "gel 1");
}

// What a damaged file calls a base or a name becomes what a project can keep: letters the
// program knows ("N" for anything else) and names that end at a NUL byte.
TEST_F(SmallAbif, KeepsOnlyKnownLettersAndNamesUpToANul) {
    struct Case {
        const char* what;
        std::string pbas;
        std::string smpl;  // Pascal text
        std::string bases;
        std::string name;
    };
    // The length byte is a literal of its own because a hex escape takes in every hex digit that
    // follows: "\x03abc" would be read as one character. Each set of bases has four letters, as
    // many as the fixture has peaks. The name that starts with a NUL is empty, so the file name
    // that Read uses by default takes its place.
    const Case cases[] = {
        {"as written", "GATC",
         "\x03"
         "abc",
         "GATC", "abc"},
        {"NUL and control bytes", std::string("G\0T\x01", 4),
         "\x03"
         "abc",
         "GNTN", "abc"},
        {"gap, digit, U, X", "-5UX",
         "\x03"
         "abc",
         "NNNN", "abc"},
        {"any other byte",
         "\xff\x80"
         "| ",
         "\x03"
         "abc",
         "NNNN", "abc"},
        {"IUPAC letters of either case", "RyKn",
         "\x03"
         "abc",
         "RyKn", "abc"},
        {"NUL inside the name", "GATC",
         std::string("\x06"
                     "ab\0cde",
                     7),
         "GATC", "ab"},
        {"NUL first in the name", "GATC",
         std::string("\x03\0"
                     "cd",
                     4),
         "GATC", "qv-small.ab1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sets of bases are replaced, the edited ones and the called ones, so that the same
        // filtering is shown for each.
        file.Remove("PBAS", 1);
        file.Remove("PBAS", 2);
        file.AddChars("PBAS", 1, c.pbas);
        file.AddChars("PBAS", 2, c.pbas);
        file.Remove("SMPL", 1);
        file.AddText("SMPL", 1, c.smpl);
        ASSERT_EQ(Read(), Step::all) << reader->GetErrorText();
        EXPECT_EQ(read.edited, c.bases);
        EXPECT_EQ(read.original, c.bases);
        EXPECT_EQ(read.name, c.name);
    }
    // A gel name ends at a NUL byte too.
    file.AddText("GELN", 1,
                 std::string("\x05"
                             "ge\0l1",
                             6));
    // The length byte 5 covers the NUL and the two characters behind it, yet the name ends after
    // "ge".
    ASSERT_EQ(Read(), Step::all);
    EXPECT_EQ(read.gel, "ge");
}

TEST_F(SmallAbif, FillsMissingOrShortTracesWithBlankSamples) {
    // One absent dye does not make the file unreadable. Its trace gets the length of the others,
    // with every sample marked as having no signal.
    file.Remove("DATA", 12);  // the C trace
    ASSERT_EQ(Read(), Step::all) << reader->GetErrorText();
    EXPECT_EQ(read.chrom.GetTraceC(), CKyChromData::Trace(12, SAMPLE_NO_SIGNAL));
    EXPECT_EQ(read.chrom.GetTraceG().size(), 12u);

    file.Remove("DATA", 10);  // the A trace, now shorter
    file.AddShorts("DATA", 10, {5, 6, 7});
    ASSERT_EQ(Read(), Step::all);
    const auto& a = read.chrom.GetTraceA();
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a[2], 7);
    EXPECT_EQ(a[3], SAMPLE_NO_SIGNAL);
    // Sample 11 counts as blank although the G and T traces still hold 1011 and 3011 there.
    EXPECT_TRUE(read.chrom.IsBlankSample(11));

    // DATA 12 is already gone, so this removes the last traces. With none left there is no length
    // to fill up to, and reading fails.
    for (const std::int32_t n : {9, 10, 11}) {
        file.Remove("DATA", n);
    }
    EXPECT_EQ(Read(), Step::chromData);
    EXPECT_NE(reader->GetErrorText().find("no dye traces"), std::string::npos);
}

TEST_F(SmallAbif, ReadsPeakPositionsAsSigned) {
    file.Remove("PLOC", 2);
    // As a signed 16-bit number ffff is -1, not 65535. Only the original peaks come from PLOC 2;
    // the edited ones from PLOC 1 stay as they were.
    file.AddShorts("PLOC", 2, {0xffff, 4, 7, 10});
    ASSERT_EQ(Read(), Step::all);
    EXPECT_EQ(read.chrom.GetOrigPeaks(), (CKyChromData::Peaks{-1, 4, 7, 10}));
    EXPECT_EQ(read.chrom.GetPeaks(), (CKyChromData::Peaks{1, 4, 7, 10}));
}

// A base placed past the last of the twelve samples has no peak to show or edit: the file is
// damaged, whichever peaks place it there. A last base on the last sample, peaks out of order,
// and one before the first sample are read as they stand.
TEST_F(SmallAbif, RefusesABasePlacedPastTheLastSample) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> edited;
        std::vector<std::uint16_t> original;
        const char* refusal;  // nullptr: read
    };
    // Positions count from 0 and bases from 1: with twelve samples 11 is the last valid position,
    // and a 12 in the fourth place is reported as base 4. Either set of peaks is enough for a
    // refusal, as the 7000 among the original ones shows. When several bases lie outside, the
    // message gives their number and the first of them.
    const Case cases[] = {
        {"the last base on the last sample", {1, 4, 7, 11}, {1, 4, 7, 11}, nullptr},
        {"peaks out of order", {4, 1, 10, 7}, {1, 4, 7, 10}, nullptr},
        {"a peak before the first sample", {0xffff, 4, 7, 10}, {1, 4, 7, 10}, nullptr},
        {"the last base one past the last sample",
         {1, 4, 7, 12},
         {1, 4, 7, 10},
         "base 4 is placed past the end of its trace of 12 samples"},
        {"a called base past the last sample",
         {1, 4, 7, 10},
         {1, 4, 7000, 10},
         "base 3 is placed past the end of its trace of 12 samples"},
        {"every base far past the trace",
         {30000, 30010, 30020, 30030},
         {30000, 30010, 30020, 30030},
         "4 bases, the first of them base 1, are placed past the end of its trace of 12 "
         "samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file.Clear();
        SetUp();
        file.Remove("PLOC", 1);
        file.Remove("PLOC", 2);
        file.AddShorts("PLOC", 1, c.edited);
        file.AddShorts("PLOC", 2, c.original);
        if (c.refusal == nullptr) {
            EXPECT_EQ(Read(), Step::all) << reader->GetErrorText();
            EXPECT_EQ(read.chrom.GetPeaks().size(), 4u);
            continue;
        }
        EXPECT_EQ(Read(), Step::chromData);
        // The whole message is compared, so it must begin with the path that Read has just stored.
        EXPECT_EQ(reader->GetErrorText(), path + ": " + c.refusal);
    }
}

TEST_F(SmallAbif, FailsWithoutARequiredEntry) {
    struct Case {
        const char* tag;
        std::int32_t number;
        Step failed;
        const char* text;
    };
    // The step tells which part of the reading needs the entry. Without PBAS 1 the name can still
    // be read and only the sequences fail, while the absence of PBAS 2 has a message of its own.
    const Case cases[] = {
        {"SMPL", 1, Step::name, "no sample name (SMPL 1)"},
        {"PBAS", 2, Step::sequences, "no called bases (PBAS 2)"},
        {"FWO_", 1, Step::chromData, "no dye order (FWO_ 1)"},
        {"PLOC", 1, Step::chromData, "no peak positions (PLOC 1)"},
        {"PLOC", 2, Step::chromData, "no original peak positions (PLOC 2)"},
        {"RUND", 1, Step::runStart, "no run start date (RUND 1)"},
        {"RUNT", 2, Step::runStop, "no run stop time (RUNT 2)"},
        {"S/N%", 1, Step::signal, "no signal strengths (S/N% 1)"},
        {"SPAC", 1, Step::spacing, "no peak spacing (SPAC 1)"},
        {"PBAS", 1, Step::sequences, "no base calls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.number));
        file.Clear();
        SetUp();
        file.Remove(c.tag, c.number);
        EXPECT_EQ(Read(), c.failed);
        EXPECT_NE(reader->GetErrorText().find(c.text), std::string::npos) << reader->GetErrorText();
    }
}

TEST_F(SmallAbif, RefusesEntriesThatDoNotHoldWhatTheyShould) {
    struct Case {
        const char* what;
        std::function<void(AbifBuilder&)> damage;
        Step failed;
    };
    // Several cases keep the rest of the entry consistent, so that one fault alone decides. 24
    // elements of one byte, or 6 of four, still fill the 24 bytes of a DATA entry, and only their
    // type or width is wrong. A count of 13 would need 26 bytes. Three strengths would need 6
    // bytes where the entry has 8.
    const Case cases[] = {
        {"DATA of bytes", [](AbifBuilder& f) { f.Patch("DATA", 11, 2, 1, 24); }, Step::chromData},
        {"DATA longer than its data", [](AbifBuilder& f) { f.Patch("DATA", 9, 4, 2, 13); },
         Step::chromData},
        {"DATA of 32-bit elements", [](AbifBuilder& f) { f.Patch("DATA", 9, 4, 4, 6); },
         Step::chromData},
        {"DATA beyond the file", [](AbifBuilder& f) { f.SetDataOffset("DATA", 12, 0x7fffff00); },
         Step::chromData},
        {"DATA of negative size", [](AbifBuilder& f) { f.SetDataSize("DATA", 10, -24); },
         Step::chromData},
        {"PLOC with a negative count", [](AbifBuilder& f) { f.Patch("PLOC", 1, 4, 2, -4); },
         Step::chromData},
        {"PLOC size beyond the file",
         [](AbifBuilder& f) {
             // Twice 3fffffff is 7ffffffe, so count and size agree with each other and only the
             // length of the file shows that the data cannot be there.
             f.Patch("PLOC", 2, 4, 2, 0x3fffffff);
             f.SetDataSize("PLOC", 2, 0x7ffffffe);
         },
         Step::chromData},
        {"PBAS beyond the file", [](AbifBuilder& f) { f.SetDataSize("PBAS", 2, 400); },
         Step::sequences},
        {"FWO_ of two letters", [](AbifBuilder& f) { f.SetDataSize("FWO_", 1, 2); },
         Step::chromData},
        {"RUND of two bytes", [](AbifBuilder& f) { f.SetDataSize("RUND", 1, 2); }, Step::runStart},
        {"S/N% of two values",
         [](AbifBuilder& f) {
             // Count and size match here; the entry is refused because four dyes need four
             // strengths.
             f.Remove("S/N%", 1);
             f.AddShorts("S/N%", 1, {1, 2});
         },
         Step::signal},
        {"S/N% count not its size", [](AbifBuilder& f) { f.Patch("S/N%", 1, 4, 2, 3); },
         Step::signal},
        {"SPAC of two bytes", [](AbifBuilder& f) { f.SetDataSize("SPAC", 1, 2); }, Step::spacing},
        {"SPAC as an integer", [](AbifBuilder& f) { f.Patch("SPAC", 1, 5, 4, 1); }, Step::spacing},
        {"SPAC not a number",
         [](AbifBuilder& f) {
             f.Remove("SPAC", 1);
             f.AddFloat("SPAC", 1, std::nanf(""));
         },
         Step::spacing},
        {"SPAC subnormal, which no project keeps",
         [](AbifBuilder& f) {
             f.Remove("SPAC", 1);
             // The smallest normal float is about 1.18e-38, so 1e-40 can only be stored as a
             // subnormal.
             f.AddFloat("SPAC", 1, 1e-40f);
         },
         Step::spacing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file.Clear();
        SetUp();
        // Runs on a freshly built file, so the faults of earlier cases do not add up.
        c.damage(file);
        EXPECT_EQ(Read(), c.failed);
        // Entries that are present but unusable are reported as damage, unlike the absent ones,
        // whose messages name the missing tag.
        EXPECT_NE(reader->GetErrorText().find("is damaged"), std::string::npos)
            << reader->GetErrorText();
    }
}

TEST_F(SmallAbif, ReadsAgainInAnyOrderButNotAfterClosing) {
    ASSERT_EQ(Read(), Step::all);
    std::string first;
    std::string second;
    // Each value can be fetched again after a complete pass, and in another order than ReadTrace
    // uses. The string still holds bases when it is passed to ReadName, which has to replace them.
    EXPECT_TRUE(reader->ReadSequences(first, second));
    float spacing = 0;
    EXPECT_TRUE(reader->ReadSpacing(spacing));
    EXPECT_TRUE(reader->ReadName(first));
    EXPECT_EQ(first, "sample7");

    reader->Close();
    // Closing drops access to the entries, and the message says that no file is open instead of
    // calling an entry missing.
    EXPECT_FALSE(reader->ReadName(first));
    EXPECT_NE(reader->GetErrorText().find("no trace file is open"), std::string::npos);
    CKyChromData chrom;
    EXPECT_FALSE(reader->ReadChromData(chrom));

    // Opening again reads the directory again.
    EXPECT_TRUE(reader->Open(path));
    EXPECT_TRUE(reader->ReadName(first));
    // A failed Open also gives up the file that was open before: SMPL 1 was there a moment ago and
    // is no longer found.
    EXPECT_FALSE(reader->Open(kAbifData + "fake.ab1"));
    EXPECT_EQ(reader->FindEntry("SMPL", 1), nullptr);
}

}  // namespace
