// The freedesktop files of the program's file types: valid for the desktop's own tools, written
// only when their content changed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/model/ShellRegistration.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using app::FixedIconSizes;
using app::IconFilePath;
using app::MakeDesktopEntry;
using app::MakeRegistrationFiles;
using app::ProgramFileTypes;
using app::RegistrationFile;
using app::ShellFileType;
using app::ShellIcon;
using app::ShellIcons;
using app::UpdateShellRegistration;

// Checks the desktop entry, the MIME package and the icon files of the registration, partly by
// comparing text and partly by running the desktop's own tools on the written files.
// MakeRegistrationFiles gives a list of relative paths and contents, with DrawnPicture supplying
// the pictures, and UpdateShellRegistration writes that list below a TempFolder. FindTool looks a
// tool up and RunTool runs it, handing on this environment, and a test whose tool is absent skips
// what depends on it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using test_support::FileContents;
using test_support::TempFolder;

// The tool's path on the search path; empty when it is not installed.
std::string FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string list = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) the entries start at 0 and 9, then start becomes 14 and
    // the loop ends. The <= lets a list that ends in a colon yield its last, empty entry.
    while (start <= list.size()) {
        // The last entry has no colon after it, so find returns npos, which min cuts down to the
        // length of the list.
        const std::size_t end = std::min(list.find(':', start), list.size());
        // An empty entry leaves the bare name, which is looked up in the current directory, as the
        // search path convention has it.
        const fs::path candidate = fs::path(list.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

// A status of -1 means that the program could not be started or did not exit by itself, for
// instance because a signal ended it; otherwise it is the exit code.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Runs the program with the arguments (no shell), its output and errors into one text.
ToolRun RunTool(const std::vector<std::string>& argv, const std::string& outputFile) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // The pointers borrow the strings of argv, which outlive the call. The cast is needed
        // because posix_spawn takes char* elements, though it does not change the text.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument array has to end with a null pointer, which is how posix_spawn finds its
    // length.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the order they are added: descriptor 1 must be the file before 2 is
    // made a copy of it, or errors would go to the old output. O_TRUNC drops what an earlier run
    // left, as the tests use one out.txt repeatedly.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ToolRun run;
    // posix_spawn does not search PATH, so the first argument has to be the full path that
    // FindTool returned. It reports failure by a nonzero result.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid has returned, so that the tool has finished writing.
    run.output = FileContents(outputFile);
    return run;
}

// A picture for every image the registration asks for but the program's icon's, which is left
// out.
std::string DrawnPicture(const std::string& picture) {
    // Empty text stands for an icon without a picture, for which no file is registered; the icon
    // test counts on exactly one such gap.
    if (picture == "quorvane") {
        return {};
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><title>" +
           picture + "</title></svg>\n";
}

TEST(ShellRegistration, EachFileTypesIconIsTheProgramsPictureOfItAtEverySize) {
    const std::vector<ShellIcon> icons = ShellIcons();
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons.front().name, "quorvane");
    EXPECT_EQ(icons.front().context, "apps");
    for (const ShellFileType& type : ProgramFileTypes()) {
        const auto icon = std::find_if(icons.begin(), icons.end(),
                                       [&](const ShellIcon& i) { return i.name == type.iconName; });
        ASSERT_NE(icon, icons.end()) << type.mimeType;
        EXPECT_EQ(icon->context, "mimetypes");
        EXPECT_EQ(icon->picture, type.picture);
        // The find above stops at the first match, so a second icon of the same name shows up only
        // in this count.
        EXPECT_EQ(std::count_if(icons.begin(), icons.end(),
                                [&](const ShellIcon& i) { return i.name == type.iconName; }),
                  1)
            << "each icon once";
    }
    // Size 0 selects the scalable SVG path, while a size such as 48 selects the PNG path in the
    // 48x48 folder.
    EXPECT_EQ(IconFilePath(icons.front(), 0), "icons/hicolor/scalable/apps/quorvane.svg");
    EXPECT_EQ(IconFilePath(icons.front(), 48), "icons/hicolor/48x48/apps/quorvane.png");
    const std::span<const int> sizes = FixedIconSizes();
    for (const int size : {16, 24, 32, 48, 256}) {
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size;
    }

    // The registration writes the scalable picture of each icon that has one.
    const auto files = MakeRegistrationFiles("/usr/bin/quorvane", DrawnPicture);
    ASSERT_TRUE(files);
    std::vector<std::string> pictures;
    for (const RegistrationFile& file : files.value()) {
        if (file.relativePath.starts_with("icons/")) {
            pictures.push_back(file.relativePath);
        }
    }
    // One scalable file for each icon except the program's own, whose picture DrawnPicture leaves
    // empty.
    EXPECT_EQ(pictures.size(), icons.size() - 1);
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), IconFilePath(icons.front(), 0)), 0);
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), IconFilePath(icons.back(), 0)), 1);
}

TEST(ShellRegistration, DesktopEntryPassesTheValidator) {
    const std::string validator = FindTool("desktop-file-validate");
    if (validator.empty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    }
    TempFolder folder;
    // Program paths that need quoting and escaping.
    for (const std::string program : {"/usr/bin/quorvane", "/opt/My Programs/quorvane",
                                      "/home/a$b/100%/q\"uo`te\\d/quorvane"}) {
        SCOPED_TRACE(program);
        const platform::Result<std::string> entry = MakeDesktopEntry(program);
        ASSERT_TRUE(entry) << entry.reason();
        const std::string path = folder / "quorvane.desktop";
        test_support::WriteFile(path, entry.value());
        const ToolRun run = RunTool({validator, path}, folder / "out.txt");
        EXPECT_EQ(run.status, 0) << run.output;
        // The validator can print warnings and hints and still exit with 0, so its output must be
        // empty as well.
        EXPECT_EQ(run.output, "") << entry.value();
    }
    EXPECT_EQ(MakeDesktopEntry("/usr/bin/quorvane").value().find("Exec=/usr/bin/quorvane %F\n") !=
                  std::string::npos,
              true);
    // A space in the path makes the quotes necessary; %F stays outside them, since it is a field
    // code and not part of the path.
    EXPECT_NE(MakeDesktopEntry("/opt/My Programs/quorvane")
                  .value()
                  .find("Exec=\"/opt/My Programs/quorvane\" %F\n"),
              std::string::npos);
    // In a quoted argument the dollar needs a backslash, and the entry's string escaping doubles
    // that backslash, so the file holds two of them before $b. The percent sign is doubled because
    // a single one would begin a field code.
    EXPECT_NE(MakeDesktopEntry("/a$b/100%/q").value().find("Exec=\"/a\\\\$b/100%%/q\" %F\n"),
              std::string::npos);
    // Paths that no desktop entry can carry are refused.
    EXPECT_FALSE(MakeDesktopEntry("/bin/new\nline"));
    EXPECT_FALSE(MakeDesktopEntry("relative/quorvane"));
}

TEST(ShellRegistration, MimePackageIsWellFormedAndBuildsTheDatabase) {
    const std::string xmllint = FindTool("xmllint");
    if (xmllint.empty()) {
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils)";
    }
    TempFolder folder;
    const platform::Result<std::vector<RegistrationFile>> files =
        MakeRegistrationFiles("/usr/bin/quorvane", DrawnPicture);
    ASSERT_TRUE(files);
    ASSERT_TRUE(UpdateShellRegistration(folder.path(), files.value()));
    const std::string package = folder / "mime/packages/quorvane.xml";
    ToolRun run = RunTool({xmllint, "--noout", package}, folder / "out.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const RegistrationFile& file : files.value()) {
        if (file.relativePath.ends_with(".svg")) {
            run = RunTool({xmllint, "--noout", folder / file.relativePath}, folder / "out.txt");
            EXPECT_EQ(run.status, 0) << file.relativePath << run.output;
        }
    }

    const std::string updater = FindTool("update-mime-database");
    if (updater.empty()) {
        // The checks for well-formed XML have already run by now, so only the database part is
        // left out.
        GTEST_SKIP() << "update-mime-database is not installed (package shared-mime-info)";
    }
    // The updater reads the packages folder below the given one and writes globs2, magic and an
    // XML file for each type beside it.
    run = RunTool({updater, folder / "mime"}, folder / "out.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string globs = FileContents(folder / "mime/globs2");
    for (const ShellFileType& type : ProgramFileTypes()) {
        // A line of globs2 is weight:type:pattern, so the search leaves the weight out and starts
        // at the type.
        EXPECT_NE(globs.find(type.mimeType + ":*" + type.extension), std::string::npos)
            << type.mimeType << "\n"
            << globs;
        EXPECT_TRUE(fs::exists(folder / ("mime/" + type.mimeType + ".xml"))) << type.mimeType;
    }
    const std::string magic = FileContents(folder / "mime/magic");
    EXPECT_NE(magic.find("obj|SequencingProject"), std::string::npos);
    EXPECT_NE(magic.find("obj|BlAssembly|BioLIMS"), std::string::npos);
    // The exchange document keeps its content type.
    EXPECT_NE(globs.find("chemical/x-tarnwick-glade-assembly:*.tw2"), std::string::npos);
}

// A start that finds the files current writes nothing; a changed or missing file is written
// again, and only it.
TEST(ShellRegistration, WritesOnlyWhatChanged) {
    TempFolder folder;
    const auto files = MakeRegistrationFiles("/usr/bin/quorvane", DrawnPicture);
    ASSERT_TRUE(files);
    const auto first = UpdateShellRegistration(folder.path(), files.value());
    ASSERT_TRUE(first) << first.reason();
    // The result lists the files written, which in an empty folder is the whole set.
    EXPECT_EQ(first.value().size(), files.value().size());
    for (const RegistrationFile& file : files.value()) {
        EXPECT_EQ(FileContents(folder / file.relativePath), file.content) << file.relativePath;
    }
    const auto desktop = folder / "applications/quorvane.desktop";
    // The time stamp would reveal a rewrite with equal content, which comparing the content could
    // not.
    const auto stamp = fs::last_write_time(desktop);

    const auto again = UpdateShellRegistration(folder.path(), files.value());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again.value().empty());
    EXPECT_EQ(fs::last_write_time(desktop), stamp);

    test_support::WriteFile(desktop, "changed by hand");
    fs::remove(folder / "mime/packages/quorvane.xml");
    const auto mended = UpdateShellRegistration(folder.path(), files.value());
    ASSERT_TRUE(mended);
    // The result holds full paths, not relative ones, and the comparison depends on order: the
    // desktop entry comes before the MIME package.
    EXPECT_EQ(mended.value(),
              (std::vector<std::string>{desktop, folder / "mime/packages/quorvane.xml"}));

    // The program moved: only the desktop entry changes.
    const auto moved = MakeRegistrationFiles("/opt/quorvane/bin/quorvane", DrawnPicture);
    ASSERT_TRUE(moved);
    const auto renewed = UpdateShellRegistration(folder.path(), moved.value());
    ASSERT_TRUE(renewed);
    // The program's path appears in the content of the desktop entry alone, so the other files
    // still match what is on disk.
    EXPECT_EQ(renewed.value(), std::vector<std::string>{desktop});

    // A place that cannot be written says why.
    test_support::WriteFile(folder / "file", "x");
    // The root is a regular file here, so no folder can be created below it.
    EXPECT_FALSE(UpdateShellRegistration(folder / "file", files.value()));
    EXPECT_FALSE(UpdateShellRegistration("", files.value()));
}

}  // namespace
