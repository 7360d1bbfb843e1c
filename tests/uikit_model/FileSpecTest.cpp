/*
 * Pins down how folder and file specs build, split, copy and compare paths, what they do on disk,
 * and which texts they make of file exceptions. A file spec is built from a folder spec, a name
 * and a type, and hands the folder back through GetDirSpec. Being set is a state of its own: the
 * root folder has an empty path and is still set, so many checks ask IsSet as well as the path.
 * Just one test works on real files, inside a temporary folder.
 */
#include "uikit/model/FileSpec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/ArchiveException.h"
#include "platform/FileException.h"
#include "tests/uikit_model/KitTestSupport.h"

using uikit::CWyvDirSpec;
using uikit::CWyvFileSpec;
using uikit::WyvFileType;

namespace {

// Gives a set folder even for an empty path, which means the root, so Dir("") is not the same as
// CWyvDirSpec().
CWyvDirSpec Dir(const std::string& path) {
    CWyvDirSpec dir;
    dir.SetPath(path);
    return dir;
}

TEST(DirSpec, PathRules) {
    struct Case {
        const char* path;
        const char* name;  // appended with ChDir
        const char* resultPath;
        const char* title;
    };
    // The root has the empty text as its path and "/" as its title. A slash at the end of the
    // start path is not doubled: "/data/" and "Tools" join to "/data/Tools", and "/" and "Tools"
    // to "/Tools".
    const Case cases[] = {
        {"/data", "Tools", "/data/Tools", "/data/Tools"},
        {"/data/", "Tools", "/data/Tools", "/data/Tools"},
        {"/", "Tools", "/Tools", "/Tools"},
        {"", "", "", "/"},  // the root
        {"rel", "sub", "rel/sub", "rel/sub"},
        // Names that are not one component are refused.
        {"/data", "..", "/data", "/data"},
        {"/data", ".", "/data", "/data"},
        {"/data", "a/b", "/data", "/data"},
        {"/data", "/etc", "/data", "/data"},
        {"/data", "", "/data", "/data"},
        {"/data", "Menu Items", "/data/Menu Items", "/data/Menu Items"},
    };
    for (const Case& c : cases) {
        CWyvDirSpec dir = Dir(c.path);
        dir.ChDir(c.name);
        EXPECT_EQ(dir.GetPath(), c.resultPath) << c.path << " + " << c.name;
        EXPECT_EQ(dir.GetTitle(), c.title) << c.path << " + " << c.name;
        // ChDir refuses a name by staying where it is, still set, so the caller has to compare
        // paths to notice. The constructor from folder and name, checked below, gives an unset
        // spec instead.
        EXPECT_TRUE(dir.IsSet());
    }
    CWyvDirSpec unset;
    // An unset folder is not taken as the root: with nothing to start from, a valid name leaves it
    // unset.
    unset.ChDir("x");
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(unset.GetTitle(), "");
    EXPECT_FALSE(CWyvDirSpec(unset, "x").IsSet());
    EXPECT_FALSE(CWyvDirSpec(Dir("/d"), "../x").IsSet());
    EXPECT_EQ(CWyvDirSpec(Dir("/d"), "x").GetPath(), "/d/x");
    EXPECT_EQ(Dir("/d").Descend("a").Descend("b").GetPath(), "/d/a/b");
}

TEST(FileSpec, PathRules) {
    struct Case {
        const char* folder;
        const char* name;
        WyvFileType type;
        // True takes the name as it stands; false appends the extension of the type.
        bool exact;
        const char* path;  // "" when the name stays unset
    };
    // The extension comes from the type's row with its dot: type 13 makes "x" into "x.rtf". The
    // row of type 0 has a lone dot, and 99, which has no row, is answered with that same row, so
    // both make "x.". A name with a slash, "..", or an empty name is refused, exact or not.
    const Case cases[] = {
        {"/d", "x", 13, false, "/d/x.rtf"},  {"/d", "x", 0, false, "/d/x."},
        {"/d", "x", 99, false, "/d/x."},     {"/d", "x", 28, false, "/d/x.tq"},
        {"/d", "x.tq", 28, true, "/d/x.tq"}, {"", "x", 13, false, "/x.rtf"},
        {"/d", "../x", 13, false, ""},       {"/d", "a/b", 13, true, ""},
        {"/d", "..", 0, true, ""},           {"/d", "", 13, false, ""},
    };
    for (const Case& c : cases) {
        CWyvFileSpec spec;
        if (c.exact) {
            spec.SetSpecExact(Dir(c.folder), c.name, c.type);
        } else {
            spec.SetSpec(Dir(c.folder), c.name, c.type);
        }
        EXPECT_EQ(spec.IsSet(), c.path[0] != '\0') << c.folder << " " << c.name;
        EXPECT_EQ(spec.GetPath(), c.path) << c.folder << " " << c.name;
        if (spec.IsSet()) {
            // The type is kept as given, even 99, although the extension came from the row of type
            // 0.
            EXPECT_EQ(spec.GetFileType(), c.type);
        }
    }
    // The name is valid here, so it is the unset folder alone that keeps the file unset.
    CWyvFileSpec fromUnset(CWyvDirSpec(), "x", 13);
    EXPECT_FALSE(fromUnset.IsSet());
}

TEST(FileSpec, Parts) {
    struct Case {
        const char* path;
        const char* folder;  // nullptr: unset
        const char* folderTitle;
        const char* title;
        const char* baseName;
    };
    // The base name loses just what follows the last dot, so "archive.tar.gz" keeps ".tar". A dot
    // at the start of the name begins no extension, and neither does one in the folder, as in
    // "/d.x/name".
    const Case cases[] = {
        {"/data/Project.twp", "/data", "/data", "Project.twp", "Project"},
        {"/x", "", "/", "x", "x"},
        {"x.txt", nullptr, "", "x.txt", "x"},
        {"/d/archive.tar.gz", "/d", "/d", "archive.tar.gz", "archive.tar"},
        {"/d/.hidden", "/d", "/d", ".hidden", ".hidden"},
        {"/d.x/name", "/d.x", "/d.x", "name", "name"},
    };
    for (const Case& c : cases) {
        const CWyvFileSpec spec(c.path, 0);
        const CWyvDirSpec folder = spec.GetDirSpec();
        // "/x" lies in the root, whose path is empty, while "x.txt" has no folder at all. Paths
        // alone would not tell the two apart.
        EXPECT_EQ(folder.IsSet(), c.folder != nullptr) << c.path;
        if (c.folder != nullptr) {
            EXPECT_EQ(folder.GetPath(), c.folder) << c.path;
        }
        EXPECT_EQ(folder.GetTitle(), c.folderTitle) << c.path;
        EXPECT_EQ(spec.GetTitle(), c.title) << c.path;
        EXPECT_EQ(spec.GetFullName(), c.title) << c.path;
        EXPECT_EQ(spec.GetBaseName(), c.baseName) << c.path;
    }
    EXPECT_EQ(CWyvFileSpec().GetTitle(), "");
    EXPECT_FALSE(CWyvFileSpec().GetDirSpec().IsSet());
}

TEST(FileSpec, GuessesTheTypeFromTheName) {
    struct Case {
        const char* path;
        // Whether the extension is a known one, which is separate from the type: ".txt" is known,
        // yet the type stays 0.
        bool answer;
        WyvFileType type;
    };
    // Case does not count, so "DovW.EXE" is type 16. In "/t.tq/noext" the dot belongs to the
    // folder and is ignored, while the lone dot that ends "/t/a." counts as a known extension.
    const Case cases[] = {
        {"/t/tool.tq", true, 28}, {"/t/DovW.EXE", true, 16}, {"/t/a.txt", true, 0},
        {"/t/a.text", false, 0},  {"/t/noext", false, 0},    {"/t.tq/noext", false, 0},
        {"/t/a.b/c", false, 0},   {"/t/a.", true, 0},
    };
    for (const Case& c : cases) {
        CWyvFileSpec spec;
        EXPECT_EQ(spec.GuessExistingFileSpecGivenPath(c.path), c.answer) << c.path;
        EXPECT_EQ(spec.GetFileType(), c.type) << c.path;
        // The path is taken over and the spec is set even when the answer is false.
        EXPECT_EQ(spec.GetPath(), c.path);
        EXPECT_TRUE(spec.IsSet());
    }
}

TEST(FileSpec, CopiesAndComparisons) {
    CWyvFileSpec set("/d/a.txt", 14);
    const CWyvFileSpec unset;
    set = unset;  // an unset source leaves the target as it was
    EXPECT_EQ(set.GetPath(), "/d/a.txt");
    set.SetSpec(unset);
    EXPECT_TRUE(set.IsSet());
    // A new copy has no earlier value to keep, so here the unset state does carry over, unlike in
    // the assignment above.
    EXPECT_FALSE(CWyvFileSpec(unset).IsSet());

    CWyvDirSpec dir = Dir("/d");
    dir = CWyvDirSpec();
    EXPECT_EQ(dir.GetPath(), "/d");
    // Assigning an unset folder changes nothing, so clearing one takes Reset.
    dir.Reset();
    EXPECT_FALSE(dir.IsSet());
    EXPECT_EQ(dir.GetPath(), "");

    EXPECT_TRUE(CWyvFileSpec("/d/a.txt", 14) == CWyvFileSpec("/d/a.txt", 14));
    // The type is part of the comparison: 14 and 11 both use ".txt", but the same path with
    // another type is another spec.
    EXPECT_FALSE(CWyvFileSpec("/d/a.txt", 14) == CWyvFileSpec("/d/a.txt", 11));
    EXPECT_FALSE(CWyvFileSpec("/d/a.txt", 14) == CWyvFileSpec("/d/A.txt", 14));  // case counts
    // An unset spec equals nothing, not even itself, so a comparison cannot serve as a test for
    // unset; IsSet does that.
    EXPECT_FALSE(unset == unset);
    EXPECT_TRUE(Dir("/d") == Dir("/d/"));
    EXPECT_FALSE(Dir("/d") == Dir("/D"));
    EXPECT_TRUE(Dir("/d") != CWyvDirSpec());

    // SetSpecWin passes a path alone, so the type becomes 0 and the Mac type becomes the code for
    // unknown.
    CWyvFileSpec win;
    win.SetSpecWin("/w");
    EXPECT_EQ(win.GetMacType(), CWyvFileSpec::kUnknownMacCode);
    EXPECT_EQ(win.GetFileType(), 0);
}

TEST(FileSpec, OnDisk) {
    TempFolder temp;
    const CWyvDirSpec folder = Dir(temp.path());
    EXPECT_TRUE(folder.DirExists());
    EXPECT_FALSE(folder.SubdirExists("Tools"));
    // The answer tells whether the folder is there afterwards, not whether this call made it,
    // which is why the repeated call is true as well.
    EXPECT_TRUE(folder.MakeSubdir("Tools"));
    EXPECT_TRUE(folder.MakeSubdir("Tools"));  // exists already
    EXPECT_TRUE(folder.SubdirExists("Tools"));
    EXPECT_FALSE(folder.MakeSubdir("../escape"));
    // The false answer above is not enough: this looks beside the temporary folder to see that
    // nothing was created there.
    EXPECT_FALSE(std::filesystem::exists(temp.path() + "/../escape"));
    EXPECT_FALSE(CWyvDirSpec().MakeSubdir("x"));

    // A folder is not a file.
    EXPECT_FALSE(CWyvFileSpec(folder, "Tools", 0).FileExists());
    // Here the path is given whole and names the folder itself. The constructor from folder and
    // name adds the dot of type 0 and so asks for "Tools.".
    EXPECT_FALSE(CWyvFileSpec(temp / "Tools", 0).FileExists());
    // Type 14 appends ".txt", so the file on disk and in the message below is "notes.txt".
    const CWyvFileSpec file(folder, "notes", 14);
    EXPECT_FALSE(file.FileExists());
    // A missing file gives no value, so the caller must check before using the time.
    EXPECT_FALSE(file.GetFileLastModificationTime().has_value());
    WriteFile(file.GetPath(), "x");
    EXPECT_TRUE(file.FileExists());
    EXPECT_TRUE(file.GetFileLastModificationTime().has_value());

    RecordingMessages messages;
    EXPECT_TRUE(file.RemoveFile(messages));
    EXPECT_FALSE(file.FileExists());
    EXPECT_TRUE(messages.texts.empty());
    // The file is already gone, so this removal fails and reports one message, with the title and
    // not the full path. The successful removal before it reported nothing.
    EXPECT_FALSE(file.RemoveFile(messages));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Failed to remove file: notes.txt"});
    // A folder is never removed as a file.
    EXPECT_FALSE(CWyvFileSpec(temp / "Tools", 0).RemoveFile(messages));
    // The library's remove functions also delete an empty folder, so the folder itself is looked
    // up after the refused removal.
    EXPECT_TRUE(folder.SubdirExists("Tools"));
}

TEST(FileSpec, FileErrorTexts) {
    using F = platform::CFileException;
    using A = platform::CArchiveException;
    const CWyvFileSpec spec("/d/My%s file.txt", 14);
    const std::string t = "My%s file.txt";  // the title is never read as a format
    struct Case {
        // Throws the exception when called. A list of std::exception values would cut off the
        // derived part, and with it the type and cause that pick the text.
        std::function<void()> raise;
        // In both texts "#" stands for the file's title and is filled in by the lambda expected.
        const char* reading;
        const char* writing;
    };
    // The cause is captured by value, because the inner lambda runs long after this call has
    // returned.
    auto file = [](F::Cause cause) { return [cause] { throw F(cause, "x"); }; };
    auto archive = [](A::Cause cause) { return [cause] { throw A(cause, "x"); }; };
    // The cause none gives an empty text. Causes without a message of their own share a general
    // one that ends in their number, such as 11 for sharingViolation, and an exception of neither
    // platform type gets the plain "Failed to" text. Several causes read the same for both
    // directions.
    const Case cases[] = {
        {file(F::none), "", ""},
        {file(F::fileNotFound), "#\nCannot find this file.", "#\nCannot find this file."},
        {file(F::badPath), "#\nCannot find this file.", "#\nCannot find this file."},
        {file(F::tooManyOpenFiles), "#\nUnable to open # for reading: Too many open files.",
         "#\nUnable to open # for writing: Too many open files."},
        {file(F::accessDenied), "Unable to read from #, it is opened by someone else.",
         "Unable to write to #, it is read-only or opened by someone else."},
        {file(F::invalidFile), "#\nInternal error (invalid file).",
         "#\nInternal error (invalid file)."},
        {file(F::directoryFull), "#\nUnable to open # for reading: directory is full.",
         "#\nUnable to open # for writing: directory is full."},
        {file(F::badSeek), "#\nInternal error (seek).", "#\nInternal error (seek)."},
        {file(F::hardIO), "#\nInternal error (hardware I/O).", "#\nInternal error (hardware I/O)."},
        {file(F::diskFull), "Destination disk is full.", "Destination disk is full."},
        {file(F::generic), "An unexpected error occurred while reading # (io code = 1).",
         "An unexpected error occurred while writing # (io code = 1)."},
        {file(F::sharingViolation), "An unexpected error occurred while reading # (io code = 11).",
         "An unexpected error occurred while writing # (io code = 11)."},
        {file(F::endOfFile), "An unexpected error occurred while reading # (io code = 14).",
         "An unexpected error occurred while writing # (io code = 14)."},
        {archive(A::none), "", ""},
        {archive(A::readOnly), "#\nInternal error (read only).", "#\nInternal error (read only)."},
        {archive(A::endOfFile), "#\nPremature end of file.", "#\nPremature end of file."},
        {archive(A::writeOnly), "#\nInternal error (write only).",
         "#\nInternal error (write only)."},
        {archive(A::badIndex), "#\nUnexpected file format (index error).",
         "#\nUnexpected file format (index error)."},
        {archive(A::badClass), "#\nUnexpected file format (class error).",
         "#\nUnexpected file format (class error)."},
        {archive(A::badSchema), "#\nFile format not supported (version error).",
         "#\nFile format not supported (version error)."},
        {archive(A::generic), "An unexpected error occurred while reading # (arc code = 1).",
         "An unexpected error occurred while writing # (arc code = 1)."},
        {[] { throw std::runtime_error("x"); }, "Failed to read #.", "Failed to write #."},
    };
    auto expected = [&t](std::string text) {
        // The search goes on behind the inserted title, never inside it: after a "#" at 0 is
        // replaced by the 13 characters of the title, the next search starts at 13.
        for (std::size_t at = text.find('#'); at != std::string::npos;
             at = text.find('#', at + t.size())) {
            text.replace(at, 1, t);
        }
        return text;
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            // Reached if raise did not throw. FAIL leaves the whole test, so the remaining rows
            // are not run.
            FAIL();
        } catch (const std::exception& e) {
            EXPECT_EQ(spec.FileExceptionText(e, true), expected(c.reading));
            EXPECT_EQ(spec.FileExceptionText(e, false), expected(c.writing));
            RecordingMessages messages;
            spec.ReportFileException(e, true, &messages);
            // An empty text must show no message box entry at all, so cause none counts 0 messages
            // and the other rows 1.
            EXPECT_EQ(messages.texts.size(), c.reading[0] == '\0' ? 0u : 1u) << c.reading;
        }
    }
    // The file system names the file in UTF-8: the message names it as the program's text.
    EXPECT_EQ(
        CWyvFileSpec("/d/J\xC3\xBCrgen.txt", 14).FileExceptionText(F(F::fileNotFound, "x"), true),
        "J\xFCrgen.txt\nCannot find this file.");
}

}  // namespace
