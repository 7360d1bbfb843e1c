/*
 * Runs tables of inputs through two parsers: program arguments into a CSeqCommandLineInfo, and
 * bracketed command texts into an optional ShellCommandText. Each argument row gets a fresh info
 * object, so nothing carries over between rows. Accepted texts must also format back to the same
 * string, which holds the parser and the formatter to one syntax.
 */
#include <gtest/gtest.h>

#include "app/model/SeqCommandLine.h"

using app::CSeqCommandLineInfo;
using app::FormatShellCommandText;
using app::ParseShellCommandText;
using app::ShellCommandText;

using Cmd = CSeqCommandLineInfo;

TEST(SeqCommandLine, ArgumentsAsATable) {
    struct Case {
        std::vector<std::string> arguments;
        Cmd::ShellCommand command;
        std::string fileName;
        std::vector<std::string> fileNames;
        std::string printer, driver, port;
    };
    // File names alone turn the default FileNew into FileOpen. In the -pt row a.twp is the file,
    // the next three arguments fill printer, driver and port, and "more" counts as a file again.
    const Case cases[] = {
        {{}, Cmd::FileNew, "", {}, "", "", ""},
        {{"p.twp", "a.scf"}, Cmd::FileOpen, "p.twp", {"p.twp", "a.scf"}, "", "", ""},
        {{"/p", "a.twp", "b.twp"}, Cmd::FilePrint, "a.twp", {"a.twp", "b.twp"}, "", "", ""},
        {{"-pt", "a.twp", "Laser", "drv", "lpt1", "more"},
         Cmd::FilePrintTo,
         "a.twp",
         {"a.twp", "more"},
         "Laser",
         "drv",
         "lpt1"},
        {{"/Unregister"}, Cmd::AppUnregister, "", {}, "", "", ""},
        {{"/dde"}, Cmd::FileDDE, "", {}, "", "", ""},
        {{"/Embedding", "x.twp"}, Cmd::FileOpen, "x.twp", {"x.twp"}, "", "", ""},
        // Absolute paths are file names, not switches.
        {{"/home/u/p.twp", "/tmp/a.scf"},
         Cmd::FileOpen,
         "/home/u/p.twp",
         {"/home/u/p.twp", "/tmp/a.scf"},
         "",
         "",
         ""},
        {{"/p", "/data/a.twp"}, Cmd::FilePrint, "/data/a.twp", {"/data/a.twp"}, "", "", ""},
    };
    for (const Case& c : cases) {
        CSeqCommandLineInfo info;
        info.ParseCommandLine(c.arguments);
        // The argument count in the message only narrows down the failing row, since several rows
        // share a count.
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.arguments.size();
        EXPECT_EQ(info.m_strFileName, c.fileName);
        EXPECT_EQ(info.m_fileNames, c.fileNames);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
        EXPECT_EQ(info.m_strDriverName, c.driver);
        EXPECT_EQ(info.m_strPortName, c.port);
    }
}

TEST(SeqCommandLine, ShellCommandTexts) {
    struct Case {
        std::string text;
        bool valid;
        Cmd::ShellCommand command;
        std::string file, printer, driver, port;
    };
    // Spaces are kept inside quotes but rejected after the parenthesis, and printto needs all four
    // strings. In rejected rows the fields after valid are fillers that are not compared.
    const Case cases[] = {
        {"[open(\"/home/u/p.twp\")]", true, Cmd::FileOpen, "/home/u/p.twp", "", "", ""},
        {"[print(\"a b.twp\")]", true, Cmd::FilePrint, "a b.twp", "", "", ""},
        {"[printto(\"a.twp\",\"Laser\",\"drv\",\"port\")]", true, Cmd::FilePrintTo, "a.twp",
         "Laser", "drv", "port"},
        {"[printto(\"a.twp\",\"Laser\",\"drv\")]", false, Cmd::FileOpen, "", "", "", ""},
        {"[printto(\"a.twp\",\"Laser\"", false, Cmd::FileOpen, "", "", "", ""},
        {"[open(\"a.twp)]", false, Cmd::FileOpen, "", "", "", ""},
        {"[delete(\"a.twp\")]", false, Cmd::FileOpen, "", "", "", ""},
        {"[open( \"a.twp\")]", false, Cmd::FileOpen, "", "", "", ""},
        {"", false, Cmd::FileOpen, "", "", "", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseShellCommandText(c.text);
        // A mismatch ends the whole test, so later rows do not run.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->command, c.command);
        EXPECT_EQ(parsed->fileName, c.file);
        EXPECT_EQ(parsed->printerName, c.printer);
        EXPECT_EQ(parsed->driverName, c.driver);
        EXPECT_EQ(parsed->portName, c.port);
        // The formatter returns an optional, so a refusal to format fails this comparison too.
        EXPECT_EQ(FormatShellCommandText(*parsed), c.text);
    }
    ShellCommandText quoted;
    // Quotes delimit the strings in the text, so a name containing one gives no text at all.
    quoted.fileName = "a\"b";
    EXPECT_FALSE(FormatShellCommandText(quoted).has_value());
}
