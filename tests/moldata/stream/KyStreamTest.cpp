/*
 * Exercises CKyStream over its two kinds of data: bytes in memory and files on disk. Reading and
 * seeking are tested once per kind through StreamOverSource, whose Over() wraps the same bytes
 * either way, and ReadAllLines drains a stream so that the result can be compared with the
 * expected lines. The disk tests then cover opening, writing and replacing: new text goes to the
 * target only when the stream closes, and an abort or an exception drops it. The memory tests
 * cover handing over the buffer and the limits of a fixed one. Tests that touch the disk work in a
 * TempDir of their own, apart from the one that reads the supplied data files.
 */
#include "moldata/stream/KyStream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/FileException.h"
#include "tests/support/Chars.h"
#include "tests/support/FileContents.h"

namespace {

namespace fs = std::filesystem;
using platform::CFileException;
using Lines = std::vector<std::string>;

using test_support::Chars;

// Reads until ReadLine returns false, then checks what each caller relies on at the end: the
// output string has been cleared, and another call fails again. The checks are EXPECT rather than
// ASSERT because a fatal assertion needs a void function.
Lines ReadAllLines(CKyStream& stream) {
    Lines lines;
    std::string line;
    while (stream.ReadLine(line)) {
        lines.push_back(line);
    }
    EXPECT_EQ(line, "");
    EXPECT_FALSE(stream.ReadLine(line)) << "the end of the data stays the end";
    return lines;
}

std::string Contents(const fs::path& path) {
    return test_support::FileContents(path.string());
}

void WriteFile(const fs::path& path, const std::string& data) {
    // The unnamed ofstream is destroyed at the end of this statement, so the data is flushed and
    // the file closed before a test opens it. Binary mode keeps CR and LF bytes as given.
    std::ofstream(path, std::ios::binary) << data;
}

std::size_t FilesIn(const fs::path& dir) {
    // Counts the direct entries of any kind, folders and pipes included, so a stray temporary file
    // raises the number.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Owns one folder for the length of a test and removes it with all its contents at the end. The
// path depends only on the process id and the test's name, so a second TempDir alive in the same
// test would wipe the first one's folder.
class TempDir {
public:
    TempDir() {
        // A parameterized test's name ("LineEnds/0") is one folder name here.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A slash left in the name would make a nested path, and the destructor would then remove
        // only the inner folder and leave its parent behind.
        std::replace(name.begin(), name.end(), '/', '-');
        path_ =
            fs::temp_directory_path() / ("qv-kystream-" + std::to_string(getpid()) + "-" + name);
        // A folder of the same name may remain from a run that ended before its destructor ran.
        // Its files would upset the tests that count entries.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The same data read through a memory stream and through a disk file.
enum class Source { memory, disk };

class StreamOverSource : public ::testing::TestWithParam<Source> {
protected:
    // Gives a stream positioned at the start of the data. For memory, the size 0 stands for the
    // whole string, as AStreamOverAStringKeepsItsSize shows with its 0 and 4.
    std::unique_ptr<CKyStream> Over(const std::string& data) {
        if (GetParam() == Source::memory) {
            return std::make_unique<CKyStream>(std::make_unique<std::string>(data), 0);
        }
        // The counter gives each call its own file, so a test that loops over many cases never
        // reopens the data of an earlier one.
        const fs::path path = dir_.path() / ("data" + std::to_string(files_++) + ".txt");
        WriteFile(path, data);
        auto stream = std::make_unique<CKyStream>(path.string(), CKyFile::modeRead);
        EXPECT_NE(stream->GetStdioFile(), nullptr);
        return stream;
    }

private:
    TempDir dir_;
    int files_ = 0;
};

// The expected lines carry no line ends. A line end that closes the data starts no further line,
// so "a\n" gives one line and not two.
struct LineCase {
    const char* name;
    std::string data;
    Lines lines;
};

// Every line end is one of CR, LF, CR LF and LF CR; a pair is only ever the two different bytes.
const std::vector<LineCase> lineEndCases = {
    {"CR CR is two line ends", "a\r\rb", {"a", "", "b"}},
    {"LF CR then LF", "a\n\r\nb", {"a", "", "b"}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"LF", "a\nb\n", {"a", "b"}},
    {"LF CR", "a\n\rb\n\r", {"a", "b"}},
    {"CR", "a\rb\r", {"a", "b"}},
    {"LF LF CR CR", "\n\n\r\r", {"", "", ""}},
    {"CR LF CR LF", "\r\n\r\n", {"", ""}},
    {"last line without a line end", "a\nlast", {"a", "last"}},
    {"no data", "", {}},
    {"line end only", "\r\n", {""}},
    {"NUL bytes are text",
     std::string("a\0b\r\n\0", 6),
     {std::string("a\0b", 3), std::string(1, '\0')}},
};

// Each line is read in chunks of 255 bytes from its start: line ends at and across that edge.
const std::vector<LineCase> chunkEdgeCases = {
    {"CR LF with the CR as the 255th byte", Chars(254) + "\r\nnext", {Chars(254), "next"}},
    {"LF CR with the LF as the 255th byte", Chars(254) + "\n\rnext", {Chars(254), "next"}},
    {"CR CR across the edge", Chars(254) + "\r\rb", {Chars(254), "", "b"}},
    {"CR as the 255th byte, then text", Chars(254) + "\rb", {Chars(254), "b"}},
    {"CR LF as the 255th byte, at the end of the data", Chars(254) + "\r\n", {Chars(254)}},
    {"line end as the first byte of the next chunk", Chars(255) + "\r\nb", {Chars(255), "b"}},
    {"CR LF at the edge of the second chunk", Chars(509) + "\r\nb", {Chars(509), "b"}},
    {"a line of 600 characters", Chars(600) + "\nb", {Chars(600), "b"}},
    {"edge inside a later line", "ab\r\n" + Chars(254) + "\r\nc", {"ab", Chars(254), "c"}},
    {"long line without a line end", Chars(1000, 'y'), {Chars(1000, 'y')}},
};

// Pairs are matched from left to right. In "a\n\r\nb" the LF CR is taken first as one end after
// "a", which leaves a lone LF to end an empty line, so the result is "a", "", "b". Empty data
// gives no line at all, while a single line end gives one empty line.
TEST_P(StreamOverSource, LineEnds) {
    for (const LineCase& c : lineEndCases) {
        SCOPED_TRACE(c.name);
        // The stream that Over returns is a temporary that lives until the comparison's full
        // expression ends, long enough for ReadAllLines to drain it.
        EXPECT_EQ(ReadAllLines(*Over(c.data)), c.lines);
    }
}

TEST_P(StreamOverSource, LinesAcrossTheChunkEdge) {
    // The lengths in the cases are written out for a chunk of 255 bytes, so another chunk size
    // would let them pass without touching an edge. For example, 509 characters and a CR make 510
    // bytes, exactly two chunks, and the LF falls into the third.
    ASSERT_EQ(CKyStream::kLineChunk, 255u);
    for (const LineCase& c : chunkEdgeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAllLines(*Over(c.data)), c.lines);
    }
}

// The CR is byte 255 and its LF lies beyond the first chunk. The position must be 254 + 2 = 256,
// which shows that the LF was consumed and that nothing read ahead was lost to the next Read.
TEST_P(StreamOverSource, ReadLineLeavesThePositionAfterTheLineEnd) {
    auto stream = Over(Chars(254) + "\r\nrest");
    std::string line;
    ASSERT_TRUE(stream->ReadLine(line));
    EXPECT_EQ(stream->GetPosition(), 256);
    // Zero-filled and one byte longer than the read, so the text is terminated for the string
    // comparison.
    char rest[8] = {};
    EXPECT_EQ(stream->Read(rest, 7), 4u);
    EXPECT_STREQ(rest, "rest");
}

// The size is that of the whole buffer, with the terminating NUL included: a size of 4 holds at
// most three characters of text.
struct BufferCase {
    const char* name;
    std::string data;
    std::int32_t size;
    Lines pieces;
};

// With a size of 4, "abcdef\r\nxy" gives "abc" and "def". The second piece fills the buffer before
// the line end is seen, so the next call finds only the line end and returns "". In "ab\r\ncd" the
// line end starts within the three usable bytes, so both its bytes are taken and no extra empty
// piece appears.
TEST_P(StreamOverSource, ReadLineIntoABuffer) {
    const std::vector<BufferCase> cases = {
        {"a longer line comes in pieces", "abcdef\r\nxy", 4, {"abc", "def", "", "xy"}},
        {"CR LF across the buffer's edge", "ab\r\ncd", 4, {"ab", "cd"}},
        {"LF CR across the buffer's edge", "ab\n\rcd", 4, {"ab", "cd"}},
        {"CR CR", "a\r\rb", 10, {"a", "", "b"}},
        {"a NUL ends the text, not the line", std::string("a\0b\nc", 5), 10, {"a", "c"}},
        {"no room for a byte", "abc", 1, {}},
    };
    for (const BufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto stream = Over(c.data);
        // Filled with a visible character so that the terminating NUL can only come from ReadLine.
        std::vector<char> buffer(static_cast<std::size_t>(c.size), '#');
        Lines pieces;
        // Only a null pointer ends the loop; an empty line comes back as a pointer to "". With a
        // size of 1 the first call already returns null.
        while (const char* piece = stream->ReadLine(buffer.data(), c.size)) {
            pieces.emplace_back(piece);
        }
        EXPECT_EQ(pieces, c.pieces);
    }
}

// Each line takes 8 + 2 bytes, so the second starts at 10 and the data ends at 20. Reading it
// leaves the position at 20, from where a seek of -10 returns to its start.
TEST_P(StreamOverSource, SeekAndLength) {
    auto stream = Over("line one\r\nline two\r\n");
    EXPECT_EQ(stream->GetLength(), 20u);
    EXPECT_EQ(stream->Seek(10, CKyFile::begin), 10);
    std::string line;
    ASSERT_TRUE(stream->ReadLine(line));
    EXPECT_EQ(line, "line two");
    EXPECT_EQ(stream->Seek(-10, CKyFile::current), 10);
    EXPECT_EQ(stream->SeekToEnd(), 20);
    EXPECT_FALSE(stream->ReadLine(line));
    stream->SeekToBegin();
    ASSERT_TRUE(stream->ReadLine(line));
    EXPECT_EQ(line, "line one");
    try {
        stream->Seek(-1, CKyFile::begin);
        FAIL() << "a seek before the start must fail";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.cause(), CFileException::badSeek);
    }
    EXPECT_EQ(stream->GetPosition(), 10) << "a failed seek leaves the position";
}

INSTANTIATE_TEST_SUITE_P(KyStream, StreamOverSource,
                         ::testing::Values(Source::memory, Source::disk), [](const auto& tested) {
                             // These names become the suffix of the test names, as in
                             // "LineEnds/Memory", which is where the slash that TempDir replaces
                             // comes from.
                             return tested.param == Source::memory ? "Memory" : "Disk";
                         });

// Real files: every line as a plain split of the bytes gives it, across many disk buffers.
TEST(KyStreamRealFiles, ReadsEveryLine) {
    const fs::path root = QV_TESTDATA_DIR;
    if (!fs::exists(root)) {
        GTEST_SKIP() << "no test data at " << root;
    }
    for (const char* name : {"seqfiles/genbank/pBAD30.gb", "enzymes/renzyme_bairoch"}) {
        SCOPED_TRACE(name);
        const fs::path path = root / name;
        const std::string data = Contents(path);
        Lines expected;
        std::size_t start = 0;
        // Stops once start reaches the size, so a final LF adds no empty line, just as ReadLine
        // adds none. A last line without an LF ends at data.size(), and end + 1 then finishes the
        // loop.
        while (start < data.size()) {
            std::size_t end = data.find('\n', start);
            end = end == std::string::npos ? data.size() : end;
            std::string line = data.substr(start, end - start);
            // Only LF splits the data here and one CR before it is dropped, so this reference
            // suits files with LF or CR LF ends, not those with lone CRs.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            expected.push_back(line);
            start = end + 1;
        }
        // Keeps the comparison from passing on an empty or nearly empty file.
        ASSERT_GT(expected.size(), 100u);
        CKyStream stream(path.string(), CKyFile::modeRead | CKyFile::shareDenyWrite);
        ASSERT_NE(stream.GetStdioFile(), nullptr);
        EXPECT_EQ(stream.GetLength(), data.size());
        EXPECT_EQ(ReadAllLines(stream), expected);
    }
}

// A failed open does not throw: the stream has no file, reads as empty, stays at position 0 and
// silently drops what is written. That differs from a file opened for reading, where a write
// throws.
TEST(KyStreamClosed, AFailedOpenReadsAsAnEmptyFileAndWritesNothing) {
    TempDir dir;
    const fs::path missing = dir.path() / "missing.gb";
    CKyStream stream(missing.string(), CKyFile::modeRead);
    EXPECT_EQ(stream.GetStdioFile(), nullptr);
    EXPECT_FALSE(stream.Open(missing.string(), CKyFile::modeRead));
    EXPECT_EQ(stream.GetStdioFile(), nullptr);
    // Starts with text so that the check below shows ReadLine clearing the string even when it
    // fails.
    std::string line = "old";
    EXPECT_FALSE(stream.ReadLine(line));
    EXPECT_EQ(line, "");
    char buffer[8];
    EXPECT_EQ(stream.ReadLine(buffer, 8), nullptr);
    EXPECT_EQ(stream.Read(buffer, 8), 0u);
    EXPECT_EQ(stream.GetLength(), 0u);
    EXPECT_EQ(stream.Seek(5, CKyFile::begin), 0);
    EXPECT_EQ(stream.GetFileName(), "");
    EXPECT_FALSE(stream.TakeBuffer().has_value());
    EXPECT_NO_THROW(stream.WriteLine("lost"));
    stream.Close();
    // Neither the dropped write nor Close may have created the file.
    EXPECT_FALSE(fs::exists(missing));
}

TEST(KyStreamClosed, WhatCannotBeOpened) {
    TempDir dir;
    const fs::path fifo = dir.path() / "pipe";
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a stream
    // that waited would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path existing = dir.path() / "a.txt";
    WriteFile(existing, "a");

    // One stream takes all the attempts, so each also shows that the failure before it left the
    // object usable.
    CKyStream stream;
    EXPECT_FALSE(stream.Open(dir.path().string(), CKyFile::modeRead)) << "a folder";
    EXPECT_FALSE(stream.Open(fifo.string(), CKyFile::modeRead)) << "a pipe, without waiting";
    EXPECT_FALSE(stream.Open((dir.path() / "no" / "a.txt").string(),
                             CKyFile::modeCreate | CKyFile::modeWrite))
        << "a missing folder";
    EXPECT_FALSE(stream.Open((dir.path() / "new.txt").string(), CKyFile::modeWrite))
        << "writing a missing file without create";
    EXPECT_FALSE(stream.Open(dir.path().string(), CKyFile::modeCreate | CKyFile::modeWrite));
    EXPECT_EQ(stream.GetStdioFile(), nullptr);
    // The two entries are the pipe and a.txt, both made above.
    EXPECT_EQ(FilesIn(dir.path()), 2u) << "nothing was left behind";
}

class KyStreamDisk : public ::testing::Test {
protected:
    TempDir dir_;
    fs::path Path(const char* name) const { return dir_.path() / name; }
};

TEST_F(KyStreamDisk, NamesTheFileWithoutItsFolder) {
    WriteFile(Path("entry.gb"), "LOCUS\n");
    CKyStream stream(Path("entry.gb").string(), CKyFile::modeRead);
    ASSERT_NE(stream.GetStdioFile(), nullptr);
    EXPECT_EQ(stream.GetFileName(), "entry.gb");
    EXPECT_EQ(stream.GetStdioFile()->GetFilePath(), Path("entry.gb").string());
    EXPECT_FALSE(stream.TakeBuffer().has_value());
}

TEST_F(KyStreamDisk, AFileOpenedForReadingIsNotWritten) {
    WriteFile(Path("in.txt"), "keep\r\n");
    CKyStream stream(Path("in.txt").string(), CKyFile::modeRead);
    try {
        stream.WriteLine("changed");
        FAIL() << "writing a file opened for reading must fail";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.cause(), CFileException::accessDenied);
    }
    stream.Close();
    EXPECT_EQ(Contents(Path("in.txt")), "keep\r\n");
}

// The count is a limit and not a promise: 10 on "gh" writes just the two characters, and -1 on
// "ij" writes nothing. The total is 2 + 2 + 7 bytes for the first three lines, 3 + 2 + 1 + 2 + 2
// for the pieces, and 5 for the last line with its NUL, which makes 26.
TEST_F(KyStreamDisk, WritesTextAndCrLfLineEnds) {
    const fs::path out = Path("out.txt");
    CKyStream stream(out.string(), CKyFile::modeCreate | CKyFile::modeWrite);
    ASSERT_NE(stream.GetStdioFile(), nullptr);
    stream.WriteLine("");
    stream.WriteLine(static_cast<const char*>(""));
    stream.WriteLine(std::string("LOCUS"));
    stream.Write(std::string("abcdef"), 3);
    stream.Write(std::string("gh"), 10);
    stream.Write(std::string("ij"), -1);
    stream.Write("kl", 1u);
    stream.Write(std::string("mn"));
    stream.Write("op");
    stream.WriteLine(std::string("q\0r", 3));
    EXPECT_EQ(stream.GetLength(), 26u);
    stream.Close();
    EXPECT_EQ(Contents(out), std::string("\r\n\r\nLOCUS\r\nabcghkmnopq\0r\r\n", 26));
}

// Covers the three ways a writing stream can end. Abort followed by Close drops the text, leaving
// the scope through an exception drops it too, and leaving the scope normally puts it in place of
// the old file.
TEST_F(KyStreamDisk, TheOldFileStaysUntilTheStreamIsClosed) {
    const fs::path target = Path("report.log");
    WriteFile(target, "old");
    {
        CKyStream stream(target.string(), CKyFile::modeCreate | CKyFile::modeWrite);
        stream.WriteLine("new");
        // The stream is still open here, so readers of the target must see the old content whole.
        EXPECT_EQ(Contents(target), "old");
        stream.Abort();
        stream.Close();
    }
    EXPECT_EQ(Contents(target), "old") << "abandoned";
    EXPECT_THROW(
        {
            CKyStream stream(target.string(), CKyFile::modeCreate | CKyFile::modeWrite);
            stream.WriteLine("half");
            throw std::runtime_error("writer failed");
        },
        std::runtime_error);
    EXPECT_EQ(Contents(target), "old") << "an exception left the stream's scope";
    EXPECT_EQ(FilesIn(dir_.path()), 1u) << "no temporary file is left behind";
    {
        CKyStream stream(target.string(), CKyFile::modeCreate | CKyFile::modeWrite);
        stream.WriteLine("new");
    }
    EXPECT_EQ(Contents(target), "new\r\n") << "kept when the stream ends normally";
    EXPECT_EQ(FilesIn(dir_.path()), 1u);
}

TEST_F(KyStreamDisk, AFailedReplaceIsReportedByClose) {
    const fs::path folder = Path("gone");
    fs::create_directory(folder);
    CKyStream stream((folder / "out.txt").string(), CKyFile::modeCreate | CKyFile::modeWrite);
    ASSERT_NE(stream.GetStdioFile(), nullptr);
    stream.WriteLine("text");
    // Takes away the folder while the stream is open, so that the new file can no longer be put in
    // place when Close tries.
    fs::remove_all(folder);
    EXPECT_THROW(stream.Close(), CFileException);
    EXPECT_EQ(stream.GetStdioFile(), nullptr) << "closed all the same";
    // The failed Close has already let go of the file, so a second one has nothing left to do or
    // report.
    EXPECT_NO_THROW(stream.Close());
}

// Opening another file finishes the first as Close would, so its text is in place while b.txt is
// still being written.
TEST_F(KyStreamDisk, OpeningAgainClosesTheFileBeingWritten) {
    CKyStream stream(Path("a.txt").string(), CKyFile::modeCreate | CKyFile::modeWrite);
    stream.WriteLine("first");
    ASSERT_TRUE(stream.Open(Path("b.txt").string(), CKyFile::modeCreate | CKyFile::modeWrite));
    EXPECT_EQ(Contents(Path("a.txt")), "first\r\n");
    EXPECT_EQ(stream.GetFileName(), "b.txt");
}

TEST_F(KyStreamDisk, ModesThatKeepTheContent) {
    const fs::path target = Path("list.txt");
    WriteFile(target, "one\r\ntwo\r\n");
    {
        CKyStream stream(target.string(),
                         CKyFile::modeCreate | CKyFile::modeNoTruncate | CKyFile::modeWrite);
        // Moves behind the kept text so that the new line is added to it and overwrites nothing.
        stream.SeekToEnd();
        stream.WriteLine("three");
    }
    EXPECT_EQ(Contents(target), "one\r\ntwo\r\nthree\r\n");
    {
        CKyStream stream(target.string(), CKyFile::modeReadWrite);
        std::string line;
        ASSERT_TRUE(stream.ReadLine(line));
        EXPECT_EQ(line, "one");
        // Reading "one\r\n" left the position at 5, so these three bytes replace "two" in place
        // and the rest of the file stays.
        stream.Write("TWO");
    }
    EXPECT_EQ(Contents(target), "one\r\nTWO\r\nthree\r\n");
    {
        CKyStream stream(target.string(), CKyFile::modeCreate | CKyFile::modeWrite);
        EXPECT_EQ(stream.GetLength(), 0u) << "create empties an existing file";
    }
    EXPECT_EQ(Contents(target), "");
}

// Replacing the path itself would turn the link into a plain file, and a newly made file could
// have wider permissions than 0600. The save has to write the file behind the link and carry its
// mode over.
TEST_F(KyStreamDisk, RewritingKeepsLinksAndPermissions) {
    const fs::path target = Path("private.gb");
    const fs::path link = Path("link.gb");
    WriteFile(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    fs::create_symlink(target, link);
    {
        CKyStream stream(link.string(), CKyFile::modeCreate | CKyFile::modeWrite);
        stream.WriteLine("new");
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(target), "new\r\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(KyStreamMemory, WritesThenReadsBackAndHandsOverItsBuffer) {
    CKyStream stream(1024);
    EXPECT_EQ(stream.GetStdioFile(), nullptr);
    EXPECT_EQ(stream.GetFileName(), "");
    stream.WriteLine("ab");
    stream.WriteLine("cd");
    EXPECT_EQ(stream.GetLength(), 8u);
    stream.SeekToBegin();
    EXPECT_EQ(ReadAllLines(stream), (Lines{"ab", "cd"}));

    // The buffer holds "ab\r\ncd\r\n". With the position at 4 the first four bytes are handed over
    // and the rest is dropped with the old buffer.
    stream.Seek(4, CKyFile::begin);
    EXPECT_EQ(stream.TakeBuffer(), std::optional<std::string>("ab\r\n"))
        << "the bytes before the position";
    EXPECT_EQ(stream.GetLength(), 0u) << "the stream goes on with an empty buffer";
    stream.WriteLine("ef");
    EXPECT_EQ(stream.TakeBuffer(), std::optional<std::string>("ef\r\n"));

    // Seeking past the end of the now empty buffer is allowed. The write at 3 then makes four
    // bytes, the first three of them zero.
    stream.Seek(3, CKyFile::begin);
    stream.Write("z");
    stream.SeekToBegin();
    char bytes[4];
    ASSERT_EQ(stream.Read(bytes, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), std::string("\0\0\0z", 4)) << "a gap reads as zero bytes";
}

TEST(KyStreamMemory, AStreamOverAStringKeepsItsSize) {
    CKyStream whole(std::make_unique<std::string>("ab\ncd"), 0);
    EXPECT_EQ(ReadAllLines(whole), (Lines{"ab", "cd"}));

    // A size other than 0 limits the stream to that many bytes of the string: the first four of
    // "ab\ncd" are "ab\nc".
    CKyStream cut(std::make_unique<std::string>("ab\ncd"), 4);
    EXPECT_EQ(ReadAllLines(cut), (Lines{"ab", "c"}));

    CKyStream fixed(std::make_unique<std::string>("abc"), 0);
    fixed.Write("X");
    // The position is 1 after "X", so only two of the three bytes would fit. The write is refused
    // as a whole instead of being cut short.
    EXPECT_THROW(fixed.Write("YZW"), CFileException) << "the buffer does not grow";
    fixed.SeekToBegin();
    EXPECT_EQ(ReadAllLines(fixed), (Lines{"Xbc"})) << "a refused write writes nothing";

    // Without a string, a size of 0 means no room at all, so even the first write throws.
    CKyStream none(0);
    EXPECT_THROW(none.WriteLine("a"), CFileException);
}

}  // namespace
