/*
 * Sorts the program's arguments into a command, file names and printer names, and converts a
 * command to and from the bracketed text sent between two starts. ParseCommandLine hands each
 * argument to ParseParam, which acts on switches and passes the rest to ParseParamNotFlag. Results
 * build up in the members, so the meaning of an argument depends on those before it. The two text
 * functions use none of that state and must agree with each other on the format.
 */
#include "app/model/SeqCommandLine.h"

#include "platform/TextCase.h"

namespace app {

void CSeqCommandLineInfo::ParseCommandLine(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "/" begins a switch only when nothing but the switch's name follows: "/home/u/p.twp"
        // is an absolute path, a file to open.
        const bool isSwitch = !argument.empty() &&
                              (argument[0] == '-' || (argument[0] == '/' && argument.size() > 1 &&
                                                      argument.find('/', 1) == std::string::npos));
        // A lone "-" becomes an empty switch name, which matches nothing below; a lone "/" is
        // passed on as a file name.
        ParseParam(isSwitch ? argument.substr(1) : argument, isSwitch, i + 1 == arguments.size());
    }
}

// Unknown switches are ignored, and of several printing switches the last one wins. The check for
// opening waits for the last argument, so a switch after the file name still counts: "a.twp -p"
// prints, while "a.twp" alone turns FileNew into FileOpen.
void CSeqCommandLineInfo::ParseParam(const std::string& argument, bool isSwitch, bool isLast) {
    if (isSwitch) {
        if (platform::EqualsIgnoringCase(argument, "pt"))
            m_nShellCommand = FilePrintTo;
        else if (platform::EqualsIgnoringCase(argument, "p"))
            m_nShellCommand = FilePrint;
        else if (platform::EqualsIgnoringCase(argument, "Unregister") ||
                 platform::EqualsIgnoringCase(argument, "Unregserver"))
            m_nShellCommand = AppUnregister;
        else if (platform::EqualsIgnoringCase(argument, "dde"))
            m_nShellCommand = FileDDE;
        else if (platform::EqualsIgnoringCase(argument, "Embedding")) {
            m_bRunEmbedded = true;
            m_bShowSplash = false;
        } else if (platform::EqualsIgnoringCase(argument, "Automation")) {
            m_bRunAutomated = true;
            m_bShowSplash = false;
        }
    } else {
        ParseParamNotFlag(argument);
    }
    // A file name without a shell command opens it.
    if (isLast && m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
}

// Fills the names by position. "-pt a.twp P D O b.twp" gives file a.twp, printer P, driver D, port
// O, and b.twp joins a.twp in m_fileNames. The switch has to come before the printer's name, or
// that name is taken for another file.
void CSeqCommandLineInfo::ParseParamNotFlag(const std::string& argument) {
    if (m_strFileName.empty()) {
        m_strFileName = argument;
        m_fileNames.push_back(argument);
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
        m_strPrinterName = argument;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty()) {
        m_strDriverName = argument;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.empty()) {
        m_strPortName = argument;
    } else {
        m_fileNames.push_back(argument);
    }
}

namespace {

// Takes the text up to the next double quote, which stays at the start of the rest; false
// without one.
bool TakeQuoted(std::string_view& rest, std::string& out) {
    const std::size_t quote = rest.find('"');
    if (quote == std::string_view::npos)
        return false;
    out.assign(rest.substr(0, quote));
    rest.remove_prefix(quote);
    return true;
}

}  // namespace

std::optional<ShellCommandText> ParseShellCommandText(const std::string& text) {
    struct Start {
        const char* text;
        CSeqCommandLineInfo::ShellCommand command;
    };
    // Each start includes the opening quote, so "[print(" cannot match a "[printto(" text and the
    // order of the rows does not matter.
    static constexpr Start kStarts[] = {{"[open(\"", CSeqCommandLineInfo::FileOpen},
                                        {"[print(\"", CSeqCommandLineInfo::FilePrint},
                                        {"[printto(\"", CSeqCommandLineInfo::FilePrintTo}};
    std::string_view rest(text);
    ShellCommandText command;
    bool known = false;
    for (const Start& start : kStarts) {
        const std::string_view prefix(start.text);
        // substr shortens its count at the end of the text, so a text shorter than the prefix
        // simply compares unequal.
        if (rest.substr(0, prefix.size()) == prefix) {
            command.command = start.command;
            rest.remove_prefix(prefix.size());
            known = true;
            break;
        }
    }
    if (!known || !TakeQuoted(rest, command.fileName))
        return std::nullopt;
    if (command.command == CSeqCommandLineInfo::FilePrintTo) {
        for (std::string* name : {&command.printerName, &command.driverName, &command.portName}) {
            // TakeQuoted left the closing quote in place, so the separator is checked as three
            // characters: that quote, the comma and the next opening quote.
            if (rest.substr(0, 3) != "\",\"")
                return std::nullopt;
            rest.remove_prefix(3);
            if (!TakeQuoted(rest, *name))
                return std::nullopt;
        }
    }
    return command;
}

std::optional<std::string> FormatShellCommandText(const ShellCommandText& command) {
    for (const std::string* name :
         {&command.fileName, &command.printerName, &command.driverName, &command.portName}) {
        // The format has no escape for a quote; one inside a name would end that name early when
        // read back. All four names are checked, even those the command does not write.
        if (name->find('"') != std::string::npos)
            return std::nullopt;
    }
    switch (command.command) {
        case CSeqCommandLineInfo::FileOpen:
            return "[open(\"" + command.fileName + "\")]";
        case CSeqCommandLineInfo::FilePrint:
            return "[print(\"" + command.fileName + "\")]";
        case CSeqCommandLineInfo::FilePrintTo:
            return "[printto(\"" + command.fileName + "\",\"" + command.printerName + "\",\"" +
                   command.driverName + "\",\"" + command.portName + "\")]";
        default:
            return std::nullopt;
    }
}

}  // namespace app
