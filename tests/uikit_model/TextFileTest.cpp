/*
 * Runs CWyvTextFile and CWyvBinaryFile against real files and compares raw bytes, split lines and
 * kept errors with expected values. The tables of read cases go through ReadAll, which writes the
 * bytes, opens the file and loops on ReadLine until it returns false. The write tests work the
 * other way round: they write through the object, then read the bytes back from disk. Output made
 * with CreateOutput reaches its path only at Close, so those checks must come after it. A failed
 * open returns false and keeps an error for GetOpenError and ReportError, while reading a file
 * that was not opened throws CFileException.
 */
#include "uikit/model/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileException.h"
#include "tests/support/FileContents.h"
#include "tests/uikit_model/KitTestSupport.h"

using uikit::CWyvBinaryFile;
using uikit::CWyvFileSpec;
using uikit::CWyvTextFile;

namespace {

// Every line ReadLine gives for the bytes, with the given maximum.
std::vector<std::string> ReadAll(const TempFolder& temp, const std::string& bytes, int max) {
    const std::string path = temp / "in.txt";
    WriteFile(path, bytes);
    CWyvTextFile file(CWyvFileSpec(path, 14));
    EXPECT_TRUE(file.OpenInput());
    std::vector<std::string> lines;
    // Starts non-empty so that the check after the loop means something even for an empty file,
    // where the very first ReadLine returns false and must still clear the string.
    std::string line = "stale";
    while (file.ReadLine(line, max)) {
        lines.push_back(line);
        // Bounds the loop, so a ReadLine that never reports the end fails the test instead of
        // filling memory. Cases must therefore expect no more than 100 lines.
        if (lines.size() > 100) {
            break;
        }
    }
    EXPECT_EQ(line, "");
    file.Close();
    return lines;
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

TEST(TextFileRead, LineEnds) {
    TempFolder temp;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF counts as one line end, but LF followed by CR counts as two: "a\r\nb\n\rc" gives a, b,
    // an empty line, then c. A final line end adds no extra empty line. In the edge cases, 199
    // characters put the CR or first LF in byte 200, the last of the first read, so what follows
    // it arrives only with the next read.
    const Case cases[] = {
        {"mixed ends", "a\r\nb\n\rc", {"a", "b", "", "c"}},
        {"cr alone", "a\rb\r", {"a", "b"}},
        {"lf cr lf", "a\n\r\nb", {"a", "", "b"}},
        {"empty lines", "\n\n", {"", ""}},
        {"empty file", "", {}},
        {"no final end", "last", {"last"}},
        {"cr lf cr lf", "\r\n\r\n", {"", ""}},
        // A CR LF pair split by the 200-byte read gives one line end.
        {"cr lf across the edge", Repeat('x', 199) + "\r\nnext", {Repeat('x', 199), "next"}},
        {"lf at the edge", Repeat('x', 199) + "\n\nz", {Repeat('x', 199), "", "z"}},
        {"cr alone at the edge", Repeat('x', 199) + "\rz", {Repeat('x', 199), "z"}},
        {"cr at the end of the file", Repeat('x', 199) + "\r", {Repeat('x', 199)}},
        {"line across two reads",
         Repeat('y', 150) + "\n" + Repeat('z', 120) + "\r\nw",
         {Repeat('y', 150), Repeat('z', 120), "w"}},
        {"line over several reads", Repeat('q', 350) + "\n", {Repeat('q', 350)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(temp, c.bytes, 400), c.lines) << c.name;
    }
}

TEST(TextFileRead, LongLinesComeInChunks) {
    TempFolder temp;
    struct Case {
        std::size_t length;
        int max;
        std::vector<std::size_t> chunks;
    };
    // One call returns at most max - 2 characters. With max 400 that is 398, so 1000 characters
    // come as 398, 398 and 204; with max 5 it is 3, so 10 come as 3, 3, 3 and 1.
    const Case cases[] = {
        {1000, 400, {398, 398, 204}},
        // A line of a multiple of max - 2 characters is followed by an empty one.
        {398, 400, {398, 0}},
        {796, 400, {398, 398, 0}},
        {397, 400, {397}},
        {10, 5, {3, 3, 3, 1}},
        {3, 5, {3, 0}},
        {250, 256, {250}},
    };
    for (const Case& c : cases) {
        // The trailing "ok" line shows that the line end after the last chunk is consumed once and
        // that reading resumes at the right place.
        const auto lines = ReadAll(temp, Repeat('L', c.length) + "\r\nok", c.max);
        std::vector<std::size_t> sizes;
        for (const std::string& line : lines) {
            sizes.push_back(line.size());
        }
        std::vector<std::size_t> expected = c.chunks;
        expected.push_back(2);  // "ok"
        EXPECT_EQ(sizes, expected) << c.length << " with max " << c.max;
    }
    // No room for any character: nothing is read.
    EXPECT_TRUE(ReadAll(temp, "abc\n", 2).empty());
}

TEST(TextFileRead, NeedsOpenInput) {
    TempFolder temp;
    const std::string path = temp / "in.txt";
    WriteFile(path, "a\n");
    CWyvTextFile never(CWyvFileSpec(path, 14));
    std::string line;
    // The file exists, so the exception can only come from the skipped OpenInput. A try block is
    // used because the cause has to be checked as well as the type.
    try {
        never.ReadLine(line, 400);
        FAIL() << "read without OpenInput";
    } catch (const platform::CFileException& e) {
        EXPECT_EQ(e.cause(), platform::CFileException::invalidFile);
    }

    CWyvTextFile counted(CWyvFileSpec(path, 14));
    ASSERT_TRUE(counted.OpenInput());
    // The count is -1 until StartLineCount, which sets it to zero, so one line read gives 1.
    EXPECT_EQ(counted.GetLineCount(), -1);
    counted.StartLineCount();
    EXPECT_TRUE(counted.ReadLine(line, 400));
    EXPECT_EQ(counted.GetLineCount(), 1);
    // The file has a single line, so a second successful read proves that the position really went
    // back.
    counted.SeekToStart();
    EXPECT_TRUE(counted.ReadLine(line, 400));
    EXPECT_EQ(line, "a");
}

TEST(TextFileWrite, LineEndsAreCrLf) {
    TempFolder temp;
    struct Case {
        const char* name;
        std::function<void(CWyvTextFile&)> write;
        std::string bytes;
    };
    // Each LF is written as CR LF, and WriteLine adds its own end even after a trailing LF, so
    // "a\n" becomes two line ends. A lone CR passes through unchanged.
    const Case cases[] = {
        {"line", [](CWyvTextFile& f) { f.WriteLine("x"); }, "x\r\n"},
        {"line end only", [](CWyvTextFile& f) { f.WriteLine(); }, "\r\n"},
        {"line with LF", [](CWyvTextFile& f) { f.WriteLine("a\nb"); }, "a\r\nb\r\n"},
        {"line ending in LF", [](CWyvTextFile& f) { f.WriteLine("a\n"); }, "a\r\n\r\n"},
        {"text", [](CWyvTextFile& f) { f.WriteText("a\nb"); }, "a\r\nb"},
        {"text of LFs", [](CWyvTextFile& f) { f.WriteText("\n\n"); }, "\r\n\r\n"},
        {"CR kept", [](CWyvTextFile& f) { f.WriteText("a\rb"); }, "a\rb"},
    };
    for (const Case& c : cases) {
        const std::string path = temp / "out.txt";
        CWyvTextFile file(CWyvFileSpec(path, 14));
        ASSERT_TRUE(file.CreateOutput());
        c.write(file);
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(test_support::FileContents(path), c.bytes) << c.name;
    }

    CWyvTextFile counted(CWyvFileSpec(temp / "count.txt", 14));
    ASSERT_TRUE(counted.CreateOutput());
    counted.StartLineCount();
    // The LF inside the text counts too: two line ends are written, so the count is 2.
    counted.WriteLine("a\nb");
    EXPECT_EQ(counted.GetLineCount(), 2);
    counted.Close();
}

TEST(TextFileWrite, OutputReplacesTheFileOnlyWhenClosed) {
    TempFolder temp;
    const std::string path = temp / "keep.txt";
    WriteFile(path, "old\r\n");
    {
        CWyvTextFile abandoned(CWyvFileSpec(path, 14));
        ASSERT_TRUE(abandoned.CreateOutput());
        abandoned.WriteLine("new");
    }  // never closed: the old file stays
    EXPECT_EQ(test_support::FileContents(path), "old\r\n");

    CWyvTextFile closed(CWyvFileSpec(path, 14));
    ASSERT_TRUE(closed.CreateOutput());
    closed.WriteLine("new");
    EXPECT_EQ(test_support::FileContents(path), "old\r\n");
    ASSERT_TRUE(closed.Close());
    EXPECT_EQ(test_support::FileContents(path), "new\r\n");

    // In place: from the start, without emptying.
    CWyvTextFile inPlace(CWyvFileSpec(path, 14));
    // OpenOutput keeps the existing content, so "N" replaces only the first byte of "new\r\n" and
    // the rest remains.
    ASSERT_TRUE(inPlace.OpenOutput());
    inPlace.WriteText("N");
    inPlace.Close();
    EXPECT_EQ(test_support::FileContents(path), "New\r\n");
}

TEST(KitFiles, OpenErrorsAreKeptAndReported) {
    TempFolder temp;
    RecordingMessages messages;

    // With no file spec set, both opens fail without a system error: the cause stays none and
    // osError is -1.
    CWyvBinaryFile unset;
    EXPECT_FALSE(unset.OpenInput());
    EXPECT_FALSE(unset.CreateOutput());
    EXPECT_EQ(unset.GetOpenError().cause(), platform::CFileException::none);
    EXPECT_EQ(unset.GetOpenError().osError(), -1);

    CWyvBinaryFile missing(CWyvFileSpec(temp / "missing.txt", 14));
    EXPECT_FALSE(missing.OpenInput());
    EXPECT_EQ(missing.GetOpenError().cause(), platform::CFileException::fileNotFound);
    missing.ReportError(messages);
    EXPECT_FALSE(missing.OpenOutput());  // an existing file only; the wording stays reading
    EXPECT_FALSE(std::filesystem::exists(temp / "missing.txt"));

    // A missing parent folder is reported like a missing file, and the message names only the last
    // part of the path.
    CWyvBinaryFile noFolder(CWyvFileSpec(temp / "no/such.txt", 14));
    EXPECT_FALSE(noFolder.CreateOutput());
    noFolder.ReportError(messages);

    CWyvTextFile folder(CWyvFileSpec(temp.path(), 14));
    EXPECT_FALSE(folder.CreateOutput());
    folder.ReportError(messages);

    // A pipe under the name is refused at once instead of stalling the program.
    ASSERT_EQ(::mkfifo((temp / "pipe.txt").c_str(), 0600), 0);
    CWyvTextFile pipe(CWyvFileSpec(temp / "pipe.txt", 14));
    EXPECT_FALSE(pipe.OpenInput());
    EXPECT_EQ(pipe.GetOpenError().cause(), platform::CFileException::accessDenied);
    CWyvBinaryFile folderIn(CWyvFileSpec(temp.path(), 0));
    EXPECT_FALSE(folderIn.OpenInput());

    // Only the three ReportError calls add texts; failed opens are silent by themselves. The size
    // is asserted first because the lines below index the vector.
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_EQ(messages.texts[0], "missing.txt\nCannot find this file.");
    EXPECT_EQ(messages.texts[1], "such.txt\nCannot find this file.");
    EXPECT_NE(messages.texts[2].find("Unable to write to"), std::string::npos);
}

TEST(KitFiles, BinaryRoundTrip) {
    TempFolder temp;
    const CWyvFileSpec spec(temp / "data.bin", 0);
    CWyvBinaryFile out(spec);
    ASSERT_TRUE(out.CreateOutput());
    EXPECT_FALSE(out.IsReading());
    // The explicit length is needed because of the embedded NUL; without it the string would end
    // after "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    out.Write(bytes);
    ASSERT_TRUE(out.Close());

    CWyvBinaryFile io(spec);
    ASSERT_TRUE(io.OpenIO());
    char buffer[16] = {};
    EXPECT_EQ(io.Read(buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), bytes);
    // The read left the position at the end of the file. Going back to offset 1 makes "B"
    // overwrite the NUL and leaves the other five bytes alone.
    EXPECT_EQ(io.Seek(1, CWyvBinaryFile::begin), 1u);
    io.Write("B");
    io.Close();
    EXPECT_EQ(test_support::FileContents(spec.GetPath()), std::string("aBb\r\n\xff", 6));

    // Reading a file opened for nothing throws.
    CWyvBinaryFile closed(spec);
    EXPECT_THROW(closed.Read(buffer, 1), platform::CFileException);
}

}  // namespace
