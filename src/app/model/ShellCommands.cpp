#include "app/model/ShellCommands.h"

#include "app/model/ShellUtilities.h"

namespace app {

bool ExecuteShellCommand(const ShellCommandText& command, ProjectSession& session,
                         const PrintProject& print) {
    switch (command.command) {
        case CSeqCommandLineInfo::FileOpen:
            return session.OpenDocumentFile(command.fileName) != ProjectSession::Opened::failed;
        case CSeqCommandLineInfo::FilePrint:
        case CSeqCommandLineInfo::FilePrintTo: {
            ProjectDocument* before = session.GetDocument();
            const std::uint64_t generation = session.GetGeneration();
            const bool alreadyOpen =
                before != nullptr && SameFile(before->GetPathName(), command.fileName);
            if (!alreadyOpen &&
                session.OpenDocumentFile(command.fileName) == ProjectSession::Opened::failed) {
                return false;
            }
            ProjectDocument* document = session.GetDocument();
            if (document == nullptr) {
                return false;  // a setup file: nothing to print
            }
            if (print) {
                print(*document, command);
            }
            // Only a project this command made is closed again; one that was open before
            // (the printed file itself, or the project a file was imported into) stays.
            if (!alreadyOpen && session.GetGeneration() != generation) {
                session.CloseProject();
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace app
