#pragma once

// The program's command line: every file name given, not only the first, with the switches
// for printing. And the text commands "[open(...)]", "[print(...)]" and "[printto(...)]" by which
// a second start hands its files to the running program.

#include <optional>
#include <string>
#include <vector>

namespace app {

class CSeqCommandLineInfo {
public:
    enum ShellCommand {
        FileNothing = -1,
        FileNew = 0,
        FileOpen = 1,
        FilePrint = 2,
        FilePrintTo = 3,
        FileDDE = 4,
        AppUnregister = 5,
    };

    // Parses the arguments after the program's name: a switch begins with "-", or with "/" when
    // no other "/" follows (an absolute path is a file name).
    void ParseCommandLine(const std::vector<std::string>& arguments);
    // One argument; `isSwitch` when it began with "-" or "/" (which is already removed).
    void ParseParam(const std::string& argument, bool isSwitch, bool isLast);
    void ParseParamNotFlag(const std::string& argument);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bShowSplash = true;
    // Every plain argument in the order given; the print-to names are not in it.
    std::vector<std::string> m_fileNames;
};

// A command handed to the running program.
struct ShellCommandText {
    CSeqCommandLineInfo::ShellCommand command = CSeqCommandLineInfo::FileOpen;
    std::string fileName;
    std::string printerName;
    std::string driverName;
    std::string portName;
};

// Reads one command: [open("file")], [print("file")] or [printto("file","printer","driver",
// "port")]; nothing when it is none of them or a quote or separator is missing.
std::optional<ShellCommandText> ParseShellCommandText(const std::string& text);
// The text ParseShellCommandText reads back; names holding a double quote cannot be sent.
std::optional<std::string> FormatShellCommandText(const ShellCommandText& command);

}  // namespace app
