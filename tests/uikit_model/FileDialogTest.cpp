/*
 * Follows file types through a file dialog and back. The types become one filter text, the text is
 * split into entries for the dialog, and the dialog's answer, a path and a filter index, is turned
 * into the spec's path and type. A fake dialog gives a preset answer, or a cancel when it has
 * none, and records each request for the tests to look at. The last test adds a profile that
 * carries the folder from one dialog to the next.
 */
#include "uikit/model/FileDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/uikit_model/KitTestSupport.h"
#include "uikit/model/FileSpec.h"

using uikit::BuildFileDialogFilter;
using uikit::CWyvFileSpec;
using uikit::FileDialogChoice;
using uikit::FileDialogFilter;
using uikit::FileDialogNameFilter;
using uikit::FileDialogRequest;
using uikit::SplitFileDialogFilter;
using uikit::WyvFileType;

namespace {

TEST(FileDialogFilter, FromTypes) {
    struct Case {
        FileDialogRequest::Mode mode;
        std::vector<WyvFileType> types;
        const char* allLabel;
        const char* filter;
        // True when the all label became the first entry, which moves the entries of the types
        // back by one.
        bool allFirst;
    };
    const auto open = FileDialogRequest::open;
    const auto save = FileDialogRequest::save;
    // A save dialog shows the one extension a type would write, while an open dialog shows the
    // type's patterns or, where it cannot be told by them, "*.*": type 14 is "*.txt" for save and
    // "*.*" for open. The all label joins the patterns of its types, so 16 and 3 give
    // "*.exe;*.gb;*.gbk", and falls back to "*.*" when one of them has none, as 11 does. That row
    // then has no "All Files" entry either.
    const Case cases[] = {
        // The "Copy To" dialog.
        {save, {14, 13}, "", "Text Files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf||", false},
        // The user-data file: a row without filter name, not guessable.
        {open, {17}, "", "Data Files (*.*)|*.*||", false},
        {save, {17}, "", "Data Files (*.def)|*.def||", false},
        // Pattern lists show in open dialogs only.
        {open, {3}, "", "GenBank Files (*.gb;*.gbk)|*.gb;*.gbk||", false},
        {save, {3}, "", "GenBank Files (*.gb)|*.gb||", false},
        // Several types in an open dialog: "All Files" at the end.
        {open,
         {16, 28},
         "",
         "Programs (*.exe)|*.exe|ORVL Tool Unit file (*.tq)|*.tq|All Files (*.*)|*.*||",
         false},
        {open,
         {14, 13},
         "",
         "Text Files (*.*)|*.*|Rich Text Files (*.*)|*.*|All Files (*.*)|*.*||",
         false},
        // An all label over types that are all known by their patterns.
        {open,
         {16, 3},
         "Known",
         "Known|*.exe;*.gb;*.gbk|Programs (*.exe)|*.exe|GenBank Files (*.gb;*.gbk)|*.gb;*.gbk|"
         "All Files (*.*)|*.*||",
         true},
        // An all label when one type is not.
        {open,
         {16, 11},
         "Any",
         "Any (*.*)|*.*|Programs (*.exe)|*.exe|Text Files (*.*)|*.*|||",
         true},
        // One type: no "All Files", no all label.
        {open, {16}, "Known", "Programs (*.exe)|*.exe||", false},
        {save,
         {16, 28},
         "Known",
         "Programs (*.exe)|*.exe|ORVL Tool Unit file (*.tq)|*.tq||",
         false},
    };
    for (const Case& c : cases) {
        const FileDialogFilter filter = BuildFileDialogFilter(c.mode, c.types, c.allLabel);
        EXPECT_EQ(filter.text, c.filter);
        EXPECT_EQ(filter.allLabelFirst, c.allFirst) << c.filter;
    }
}

TEST(FileDialogFilter, EntriesForTheDialog) {
    // The text ends in three bars and still gives four entries, so the empty parts at the end add
    // none.
    const auto entries = SplitFileDialogFilter(
        "Known|*.exe;*.gb;*.gbk|Programs (*.exe)|*.exe|GenBank Files (*.gb;*.gbk)|*.gb;*.gbk|"
        "All Files (*.*)|*.*|||");
    // An assertion, not an expectation, because the lines below index up to entry 3 and the loop
    // reads a name filter for each entry.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "Known");
    EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.exe", "*.gb", "*.gbk"}));
    EXPECT_EQ(entries[3].name, "All Files (*.*)");
    EXPECT_EQ(entries[3].patterns, (std::vector<std::string>{"*.*"}));

    // "*.*" is every file, those without a dot too.
    const char* nameFilters[] = {"Known (*.exe *.gb *.gbk)", "Programs (*.exe)",
                                 "GenBank Files (*.gb *.gbk)", "All Files (*)"};
    // Semicolons become spaces and the patterns stand once in parentheses: "Programs (*.exe)"
    // keeps its own, while "Known", which has none, gets them added.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(FileDialogNameFilter(entries[i]), nameFilters[i]);
    }
    EXPECT_TRUE(SplitFileDialogFilter("||").empty());
}

TEST(FileDialog, TypedNamesAreOneNameOrEachBetweenQuotes) {
    // Without quotes the whole text is one name, so the space in "my read.gb" stays. With quotes
    // the names are taken from between them, an empty pair gives no name, and a last name without
    // its closing quote still counts.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"P12345", {"P12345"}},
        {"my read.gb", {"my read.gb"}},
        {"\"a.gb\" \"b\" \"c d.txt\"", {"a.gb", "b", "c d.txt"}},
        {"\"a.gb\"  \"\" \"b", {"a.gb", "b"}},
    };
    for (const auto& [text, names] : cases) {
        EXPECT_EQ(uikit::TypedFileNames(text), names) << text;
    }
}

TEST(FileDialog, ChosenFilterGivesTheType) {
    struct Case {
        FileDialogRequest::Mode mode;
        std::vector<WyvFileType> types;
        const char* allLabel;
        // Counts from 1, as the rows with index 0 and 1 show: 0 names no entry and gives type 0.
        int filterIndex;
        const char* chosen;
        WyvFileType type;
        const char* path;  // as the file name takes it
    };
    const auto open = FileDialogRequest::open;
    const auto save = FileDialogRequest::save;
    // For types 16 and 3 under an all label, index 1 is the label, 2 is type 16, 3 is type 3 and 4
    // is "All Files"; the label and "All Files" both give type 0. A dot in a folder name is not an
    // extension, so "/d.x/out" still gets ".txt".
    const Case cases[] = {
        {save, {14, 13}, "", 1, "/d/out.txt", 14, "/d/out.txt"},
        {save, {14, 13}, "", 2, "/d/out.rtf", 13, "/d/out.rtf"},
        // A name typed without extension gets the chosen type's.
        {save, {14, 13}, "", 2, "/d/out", 13, "/d/out.rtf"},
        {save, {14, 13}, "", 1, "/d.x/out", 14, "/d.x/out.txt"},
        {open, {16, 28}, "", 2, "/d/t.tq", 28, "/d/t.tq"},
        // "All Files", or an index the dialog should not give.
        {open, {16, 28}, "", 3, "/d/t", 0, "/d/t"},
        {open, {16, 28}, "", 0, "/d/t", 0, "/d/t"},
        // The all-label entry comes first and shifts the others.
        {open, {16, 3}, "Known", 1, "/d/a.gb", 0, "/d/a.gb"},
        {open, {16, 3}, "Known", 2, "/d/a.exe", 16, "/d/a.exe"},
        {open, {16, 3}, "Known", 3, "/d/a.gb", 3, "/d/a.gb"},
        {open, {16, 3}, "Known", 4, "/d/a.gb", 0, "/d/a.gb"},
    };
    for (const Case& c : cases) {
        FakeFileDialog dialog;
        dialog.answer = FileDialogChoice{c.chosen, c.filterIndex};
        CWyvFileSpec spec;
        // The spec starts with another path and with Mac codes, so the checks show that a choice
        // replaces the path but keeps the type code.
        spec.SetSpecMac("/old/name", 0x41424344, 0x45464748);
        ASSERT_TRUE(spec.FileDialog(dialog, c.mode, c.types, "Title", c.allLabel));
        EXPECT_EQ(spec.GetFileType(), c.type) << c.chosen << " " << c.filterIndex;
        EXPECT_EQ(spec.GetPath(), c.path);
        EXPECT_TRUE(spec.IsSet());
        EXPECT_EQ(spec.GetMacType(), 0x41424344u);  // the Mac fields are not touched
    }
}

TEST(FileDialog, RequestAndCancel) {
    FakeFileDialog dialog;
    // The dialog has no answer set, so both calls in this test end as cancelled. The spec is set
    // beforehand to show that a cancel leaves path and type alone.
    CWyvFileSpec spec("/data/project/copy.txt", 14);
    const WyvFileType types[] = {14, 13};
    EXPECT_FALSE(spec.SaveDialog(dialog, types, "Copy To"));
    EXPECT_EQ(spec.GetPath(), "/data/project/copy.txt");
    EXPECT_EQ(spec.GetFileType(), 14);

    // The request is recorded although the dialog was cancelled; the assertion guards the index
    // below.
    ASSERT_EQ(dialog.requests.size(), 1u);
    const FileDialogRequest& save = dialog.requests[0];
    EXPECT_EQ(save.mode, FileDialogRequest::save);
    EXPECT_EQ(save.title, "Copy To");
    EXPECT_EQ(save.initialPath, "/data/project/copy.txt");
    // Saving may name a new file, so the file need not exist, but an existing one calls for a
    // prompt. Opening, further down, demands that the file exists.
    EXPECT_FALSE(save.fileMustExist);
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_TRUE(save.noReadOnlyReturn);
    // One suffix for each type, without the dot and in the order the types were passed: 14, then
    // 13.
    EXPECT_EQ(save.defaultSuffixes, (std::vector<std::string>{"txt", "rtf"}));
    ASSERT_EQ(save.entries.size(), 2u);

    CWyvFileSpec unset;
    // Type 17 is saved as "*.def" but opened as "*.*", and an unset spec has no path to start
    // from.
    EXPECT_FALSE(unset.OpenDialogForType(dialog, 17, ""));
    const FileDialogRequest& open = dialog.requests[1];
    EXPECT_EQ(open.mode, FileDialogRequest::open);
    EXPECT_EQ(open.filter, "Data Files (*.*)|*.*||");
    EXPECT_TRUE(open.initialPath.empty());
    EXPECT_TRUE(open.fileMustExist);
    EXPECT_FALSE(unset.IsSet());
}

TEST(FileDialog, RemembersTheFolder) {
    platform::MemoryProfile suite;
    FakeFileDialog dialog;
    dialog.answer = FileDialogChoice{"/home/u/seq/a.tq", 1};
    const WyvFileType types[] = {28};
    CWyvFileSpec spec;
    ASSERT_TRUE(spec.FileDialogRemembering(dialog, suite, FileDialogRequest::open, types, "Open",
                                           "", "Tools"));
    // What is stored is the folder of the chosen file, under the key passed as the last argument,
    // without a slash at its end.
    EXPECT_EQ(suite.GetString("Directories", "Tools", ""), "/home/u/seq");
    // Nothing was stored when the first dialog opened, so it got no folder to start in.
    EXPECT_TRUE(dialog.requests[0].initialFolder.empty());

    dialog.answer.reset();
    EXPECT_FALSE(spec.FileDialogRemembering(dialog, suite, FileDialogRequest::open, types, "Open",
                                            "", "Tools"));
    // The folder saved by the first call is offered to the second one, even though that one is
    // then cancelled.
    EXPECT_EQ(dialog.requests[1].initialFolder, "/home/u/seq");
    // Without a key: "Default".
    dialog.answer = FileDialogChoice{"/x.tq", 1};
    ASSERT_TRUE(
        spec.FileDialogRemembering(dialog, suite, FileDialogRequest::open, types, "Open", "", ""));
    // A file directly in the root stores "/", not an empty text. The fallback "?" would show up if
    // nothing had been stored.
    EXPECT_EQ(suite.GetString("Directories", "Default", "?"), "/");
}

}  // namespace
