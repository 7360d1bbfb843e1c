/*
 * Checks the two steps that turn a tool's settings into something that can be started.
 * BuildToolArguments splits a command template into words and fills in the substitutions.
 * PlanToolLaunch resolves the target and says whether a program is to be run or a URL opened, or
 * gives a reason for refusing. The second step is tested on real files in temporary folders, and
 * the tests compare the returned plan.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tools/model/ToolCommandLine.h"
#include "tests/app_tools_model/ToolArgumentTestSupport.h"
#include "tests/support/TempFolder.h"

using app::BuildToolArguments;
using app::PlanToolLaunch;
using app::ToolArgument;
using app::ToolFolders;
using app::ToolLaunch;
using app::toolRunEmbedded;
using app::toolRunOpen;
using app::toolRunScript;
using app::ToolSubstitutions;
using tools_test::Text;
using tools_test::TextThenPath;

namespace {

// One row of the table: the template, the values for %1 to %6 in that order, and the arguments
// expected. Rows with {} leave the values empty, as their templates use none of them.
struct ArgumentCase {
    const char* commandTemplate;
    ToolSubstitutions strings;
    std::vector<ToolArgument> expected;
};

// Each substitution stays inside its own argument, whatever the names hold; the input file's
// path (%1) stays a path in it, beside the text of the template and the other substitutions.
TEST(ToolArguments, SubstitutionsStayInsideTheirArgument) {
    const std::string path = "/run/user/1000/quorvane-1000/_fasta-AbC123.txt";
    const ToolArgument file = tools_test::Path(path);
    // A folder named "café" by the file system, a read named "é" in the program's text.
    const std::string accented = "/home/caf\xC3\xA9/_seq-AbC123.txt";
    // Text and path differ in encoding within one argument here: é is the byte E9 in the text
    // pieces and the bytes C3 A9 in the path. The kind of each piece tells them apart, so
    // flattening the argument to one string would lose that.
    ToolArgument mixed = TextThenPath("-x\xE9=", accented);
    mixed.Append(ToolArgument::Kind::text, ":\xE9");
    // In "%1 %3-%4" the values 3 and 10 join the template's hyphen in one word, "3-10". A quote
    // opened in the middle of a word does not end the word, so c"d e"f gives the single argument
    // "cd ef".
    const ArgumentCase cases[] = {
        {"%1 %6", {path, "", "", "", "", "na"}, {file, Text("na")}},
        {"-in %1 -name %2",
         {path, "my read; rm -rf ~", "", "", "", "na"},
         {Text("-in"), file, Text("-name"), Text("my read; rm -rf ~")}},
        {"--title=%2",
         {path, "$(touch /tmp/x) `id`", "", "", "", "na"},
         {Text("--title=$(touch /tmp/x) `id`")}},
        {"%2", {path, "-rf", "", "", "", "na"}, {Text("-rf")}},
        {"%2", {path, "say \"hi\" 'there'", "", "", "", "na"}, {Text("say \"hi\" 'there'")}},
        {"--in=%1", {path, "", "", "", "", "na"}, {TextThenPath("--in=", path)}},
        {"-x\xE9=%1:%2", {accented, "\xE9", "", "", "", "na"}, {mixed}},
        // Empty substitutions leave no argument behind, unless the template quoted the word.
        {"%1 %3 %4", {path, "", "", "", "", "na"}, {file}},
        {"%1 \"%3\"", {path, "", "", "", "", "na"}, {file, Text("")}},
        {"%1 %3-%4", {path, "", "3", "10", "", "na"}, {file, Text("3-10")}},
        // Quotes in the template group words; "" inside quotes is a quote.
        {"\"a b\" c\"d e\"f \"x\"\"y\"", {}, {Text("a b"), Text("cd ef"), Text("x\"y")}},
        // %7 to %9 and %A to %Z become "?"; %0, %% and a lone % stay.
        {"%7 %Z %0 %% %a 5%",
         {},
         {Text("?"), Text("?"), Text("%0"), Text("%%"), Text("%a"), Text("5%")}},
        {"  \t ", {}, {}},
    };
    for (const ArgumentCase& c : cases) {
        EXPECT_EQ(BuildToolArguments(c.commandTemplate, c.strings), c.expected)
            << c.commandTemplate;
    }
}

// Fixture with a folder of tools and a separate folder of programs, holding files for
// PlanToolLaunch to find. GoogleTest builds it anew for each test, so a test may change folders
// without affecting the next.
class ToolLaunchPlan : public ::testing::Test {
protected:
    // The script host stays unset here; a test that needs one sets it itself.
    ToolLaunchPlan() {
        folders.toolsFolder = tools.path();
        folders.programFolder = programs.path();
        Executable(tools / "count.ss", false);
        Executable(programs / "bin-tool", true);
        Executable(tools / "host", true);
        Executable(tools / "notes.txt", false);
    }
    // Writes the file first, since chmod needs it to exist, and then sets its mode: 0700 with the
    // owner's execute bit, 0600 without.
    static void Executable(const std::string& path, bool executable) {
        test_support::WriteFile(path, "#!/bin/sh\n");
        ::chmod(path.c_str(), executable ? 0700 : 0600);
    }

    test_support::TempFolder tools;
    test_support::TempFolder programs;
    ToolFolders folders;
};

TEST_F(ToolLaunchPlan, ProgramsScriptsDocumentsAndLinks) {
    const std::vector<ToolArgument> args = {Text("a b"), Text("-x")};

    // The two folders are separate temporary folders, so finding programs/bin-tool shows that
    // "~..\" stands for programFolder and not for the parent of the tools folder.
    auto program = PlanToolLaunch("~..\\bin-tool", toolRunOpen, args, folders);
    ASSERT_TRUE(program.ok()) << program.reason();
    EXPECT_EQ(program.value().kind, ToolLaunch::Kind::program);
    EXPECT_EQ(program.value().program, programs / "bin-tool");
    EXPECT_EQ(program.value().arguments, args);

    // A script goes to the script host with its path as the first argument.
    auto missingHost = PlanToolLaunch("~count.ss", toolRunScript, args, folders);
    EXPECT_FALSE(missingHost.ok());
    // With start position 0, rfind can match only at the beginning, so a result of 0 means that
    // the text starts with this prefix.
    EXPECT_EQ(missingHost.reason().rfind("The executable file was not found: ", 0), 0u);
    folders.scriptHost = tools / "host";
    auto script = PlanToolLaunch("~count.ss", toolRunScript, args, folders);
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script.value().program, tools / "host");
    EXPECT_EQ(
        script.value().arguments,
        (std::vector<ToolArgument>{tools_test::Path(tools / "count.ss"), Text("a b"), Text("-x")}));

    // A document is opened, never run.
    auto document = PlanToolLaunch("~notes.txt", toolRunOpen, args, folders);
    ASSERT_TRUE(document.ok());
    EXPECT_EQ(document.value().kind, ToolLaunch::Kind::open);
    EXPECT_EQ(document.value().url.rfind("file:///", 0), 0u);

    auto missing = PlanToolLaunch("~nothing-here", toolRunOpen, args, folders);
    EXPECT_EQ(missing.reason(), "The executable file was not found: " + (tools / "nothing-here"));

    // The same target was planned successfully above with toolRunOpen, so the refusal comes from
    // the run kind alone.
    EXPECT_FALSE(PlanToolLaunch("~..\\bin-tool", toolRunEmbedded, args, folders).ok());
}

// What cannot be started is named in the program's text, whatever letters the file system's
// names of its folders hold.
TEST_F(ToolLaunchPlan, MessagesNameTheMissingFilesAsText) {
    const std::string folder = tools / "caf\xC3\xA9";
    std::filesystem::create_directories(folder);
    folders.toolsFolder = folder;
    EXPECT_EQ(PlanToolLaunch("~nothing-here", toolRunOpen, {}, folders).reason(),
              "The executable file was not found: " + (tools / "caf\xE9/nothing-here"));
    // count.ss was created in tools and not in this folder, so script and host are both absent;
    // the message names the host.
    folders.scriptHost = folder + "/DovW32";
    EXPECT_EQ(PlanToolLaunch("~count.ss", toolRunScript, {}, folders).reason(),
              "The executable file was not found: " + (tools / "caf\xE9/DovW32"));
}

TEST_F(ToolLaunchPlan, OnlyFileAndWebLinksOpen) {
    struct LinkCase {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, as the HTTPS row shows, and the URL is passed
    // on as written.
    const LinkCase cases[] = {
        {"http://example.org/a?b=c", true},    {"HTTPS://example.org/", true},
        {"file:///usr/share/doc", true},       {"javascript:alert(1)", false},
        {"smb://server/share", false},         {"x-scheme-handler:run", false},
        {"mailto:someone@example.org", false},
    };
    for (const LinkCase& c : cases) {
        // The argument must not reach the URL, which is compared with the row's own text below.
        auto launch = PlanToolLaunch(c.url, toolRunOpen, {Text("ignored")}, folders);
        EXPECT_EQ(launch.ok(), c.opens) << c.url;
        if (launch.ok()) {
            EXPECT_EQ(launch.value().kind, ToolLaunch::Kind::open);
            EXPECT_EQ(launch.value().url, c.url);
        } else {
            EXPECT_EQ(launch.reason(),
                      std::string("Only file, http and https links are opened: ") + c.url);
        }
    }
}

}  // namespace
