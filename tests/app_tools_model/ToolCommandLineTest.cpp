#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/tools/model/ToolCommandLine.h"
#include "tests/support/TempFolder.h"

using app::BuildToolArguments;
using app::PlanToolLaunch;
using app::ToolFolders;
using app::ToolLaunch;
using app::toolRunEmbedded;
using app::toolRunOpen;
using app::toolRunScript;
using app::ToolSubstitutions;

namespace {

struct ArgumentCase {
    const char* commandTemplate;
    ToolSubstitutions strings;
    std::vector<std::string> expected;
};

// Each substitution stays inside its own argument, whatever the names hold.
TEST(ToolArguments, SubstitutionsStayInsideTheirArgument) {
    const std::string path = "/run/user/1000/quorvane-1000/_fasta-AbC123.txt";
    const ArgumentCase cases[] = {
        {"%1 %6", {path, "", "", "", "", "na"}, {path, "na"}},
        {"-in %1 -name %2",
         {path, "my read; rm -rf ~", "", "", "", "na"},
         {"-in", path, "-name", "my read; rm -rf ~"}},
        {"--title=%2",
         {path, "$(touch /tmp/x) `id`", "", "", "", "na"},
         {"--title=$(touch /tmp/x) `id`"}},
        {"%2", {path, "-rf", "", "", "", "na"}, {"-rf"}},
        {"%2", {path, "say \"hi\" 'there'", "", "", "", "na"}, {"say \"hi\" 'there'"}},
        // Empty substitutions leave no argument behind, unless the template quoted the word.
        {"%1 %3 %4", {path, "", "", "", "", "na"}, {path}},
        {"%1 \"%3\"", {path, "", "", "", "", "na"}, {path, ""}},
        {"%1 %3-%4", {path, "", "3", "10", "", "na"}, {path, "3-10"}},
        // Quotes in the template group words; "" inside quotes is a quote.
        {"\"a b\" c\"d e\"f \"x\"\"y\"", {}, {"a b", "cd ef", "x\"y"}},
        // %7 to %9 and %A to %Z become "?"; %0, %% and a lone % stay.
        {"%7 %Z %0 %% %a 5%", {}, {"?", "?", "%0", "%%", "%a", "5%"}},
        {"  \t ", {}, {}},
    };
    for (const ArgumentCase& c : cases) {
        EXPECT_EQ(BuildToolArguments(c.commandTemplate, c.strings), c.expected)
            << c.commandTemplate;
    }
}

class ToolLaunchPlan : public ::testing::Test {
protected:
    ToolLaunchPlan() {
        folders.toolsFolder = tools.path();
        folders.programFolder = programs.path();
        Executable(tools / "count.ss", false);
        Executable(programs / "bin-tool", true);
        Executable(tools / "host", true);
        Executable(tools / "notes.txt", false);
    }
    static void Executable(const std::string& path, bool executable) {
        test_support::WriteFile(path, "#!/bin/sh\n");
        ::chmod(path.c_str(), executable ? 0700 : 0600);
    }

    test_support::TempFolder tools;
    test_support::TempFolder programs;
    ToolFolders folders;
};

TEST_F(ToolLaunchPlan, ProgramsScriptsDocumentsAndLinks) {
    const std::vector<std::string> args = {"a b", "-x"};

    auto program = PlanToolLaunch("~..\\bin-tool", toolRunOpen, args, folders);
    ASSERT_TRUE(program.ok()) << program.reason();
    EXPECT_EQ(program.value().kind, ToolLaunch::Kind::program);
    EXPECT_EQ(program.value().program, programs / "bin-tool");
    EXPECT_EQ(program.value().arguments, args);

    // A script goes to the script host with its path as the first argument.
    auto missingHost = PlanToolLaunch("~count.ss", toolRunScript, args, folders);
    EXPECT_FALSE(missingHost.ok());
    EXPECT_EQ(missingHost.reason().rfind("The executable file was not found: ", 0), 0u);
    folders.scriptHost = tools / "host";
    auto script = PlanToolLaunch("~count.ss", toolRunScript, args, folders);
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script.value().program, tools / "host");
    EXPECT_EQ(script.value().arguments,
              (std::vector<std::string>{tools / "count.ss", "a b", "-x"}));

    // A document is opened, never run.
    auto document = PlanToolLaunch("~notes.txt", toolRunOpen, args, folders);
    ASSERT_TRUE(document.ok());
    EXPECT_EQ(document.value().kind, ToolLaunch::Kind::open);
    EXPECT_EQ(document.value().url.rfind("file:///", 0), 0u);

    auto missing = PlanToolLaunch("~nothing-here", toolRunOpen, args, folders);
    EXPECT_EQ(missing.reason(), "The executable file was not found: " + (tools / "nothing-here"));

    EXPECT_FALSE(PlanToolLaunch("~..\\bin-tool", toolRunEmbedded, args, folders).ok());
}

TEST_F(ToolLaunchPlan, OnlyFileAndWebLinksOpen) {
    struct LinkCase {
        const char* url;
        bool opens;
    };
    const LinkCase cases[] = {
        {"http://example.org/a?b=c", true},    {"HTTPS://example.org/", true},
        {"file:///usr/share/doc", true},       {"javascript:alert(1)", false},
        {"smb://server/share", false},         {"x-scheme-handler:run", false},
        {"mailto:someone@example.org", false},
    };
    for (const LinkCase& c : cases) {
        auto launch = PlanToolLaunch(c.url, toolRunOpen, {"ignored"}, folders);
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
