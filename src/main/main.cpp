// The program: the Qt application, then either the hand-over of this start's files to the
// program already running, or the application object's start-up and its message loop.

#include <QApplication>
#include <QDir>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/InstanceChannel.h"
#include "app/ProgramIdentity.h"
#include "app/SequenceApp.h"
#include "app/model/PrivateFolder.h"
#include "app/model/SeqCommandLine.h"
#include "main/windows/ProgramWindows.h"
#include "moldata/MoldataArchiveClasses.h"
#include "records/explorer/ExplorerArchiveClasses.h"
#include "records/seqviewer/SeqviewerArchiveClasses.h"
#include "sequencing/SequencingArchiveClasses.h"

using app::CSeqCommandLineInfo;
using app::PrivateProgramFolder;
using app::SessionDisplayFileKey;
using app::ShellCommandText;

namespace {

// Hands the files of this start to a running program: this start's exit status once they were
// handed over (the running program's answer), nothing when no program took them and this start
// runs the program itself.
std::optional<int> HandOverToRunningProgram(const std::vector<std::string>& arguments) {
    CSeqCommandLineInfo commandLine;
    commandLine.ParseCommandLine(arguments);
    const std::vector<ShellCommandText> commands =
        app::CommandsToForward(commandLine, QDir::currentPath().toStdString());
    if (commands.empty()) {
        return std::nullopt;
    }
    const platform::Result<std::string> folder = PrivateProgramFolder();
    if (!folder) {
        return std::nullopt;
    }
    const platform::Result<app::HandedOver> handedOver = app::ForwardToRunningInstance(
        app::InstanceSocketPath(folder.value(), SessionDisplayFileKey()), commands);
    if (!handedOver) {
        return std::nullopt;
    }
    const std::string failure = app::HandOverFailureText(handedOver.value());
    if (!failure.empty()) {
        std::cerr << failure << std::endl;
    }
    return app::HandOverExitStatus(handedOver.value());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    app::SetProgramIdentity();
    // The program ends when the user closes its work window, after its save questions.
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt has taken its own options out of the arguments; the rest are the program's, as bytes.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::optional<int> status = HandOverToRunningProgram(arguments)) {
        return *status;
    }

    // The classes the program's files hold.
    RegisterMoldataArchiveClasses();
    RegisterExplorerArchiveClasses();
    RegisterSeqviewerArchiveClasses();
    RegisterSequencingArchiveClasses();

    app::StartOptions options;
    options.arguments = arguments;
    app::SequenceApp application(std::move(options));
    RegisterProgramWindows(application);
    if (!application.InitInstance()) {
        application.ExitInstance();
        return 1;
    }
    return application.Run();
}
