#pragma once

// The window-free side of the explorer's commands on the project as a file and on single
// sequence files: the file dialogs they ask for, when each is enabled, the import of one file
// recognised by its content, and the document's questions through the program's message box.

#include <functional>
#include <optional>
#include <string>

#include "app/api/CommandIds.h"
#include "app/model/FileRecognition.h"
#include "app/model/ProjectDocument.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/project/DocumentFileType.h"
#include "uikit/model/FileDialog.h"

class CKySeqProject;
class SequencingHost;

namespace explorer {

// What the project commands' enabling depends on.
struct ProjectCommandConditions {
    bool frame = false;             // a frame routes the command
    bool project = false;           // a project is open
    bool modified = false;          // its document is modified
    bool hasPath = false;           // its document has a file
    bool mainFramePreview = false;  // the main frame shows a print preview
};
// Whether the project file command (open, close, save, save as, revert, print, add fragments)
// is enabled; nothing for other commands.
std::optional<bool> ProjectFileCommandEnabled(app::cmd::Id command,
                                              const ProjectCommandConditions& conditions);

// The export commands act on one object: the context item, else the single selected object;
// without one the set type stands for it. Enabled for fragments and contigs (types 3 to 8).
bool ExportCommandEnabled(const CObjInfo* object, std::int32_t setType);
bool IsExportCommand(app::cmd::Id command);
bool IsAddFragmentsCommand(app::cmd::Id command);

// The open dialog of a project file.
uikit::FileDialogRequest OpenProjectRequest();
// The open dialog of an add-fragments command (FileDialogService::RunMultiple).
uikit::FileDialogRequest AddFragmentsRequest(app::cmd::Id command);
// The save dialog of an export command for the named object, and the format it writes.
uikit::FileDialogRequest ExportRequest(app::cmd::Id command, const std::string& objectName);
SequenceExportFormat ExportFormat(app::cmd::Id command);
// The file name an export proposes for the object (as the file system's bytes): its name with
// the export's extension in place of its own.
std::string ExportFileName(const std::string& objectName, const std::string& extension);

// The title of the project document, nothing without one.
std::optional<std::string> DocumentTitle(const app::ProjectDocument* document);

// The question before the project of that name is reverted to its file.
std::string RevertQuestion(const std::string& name);
inline constexpr const char* kUnrecognizedFileMessage = "Unrecognizable molecule file format";

// What the import of a file needs: the open project, made when none is open (null when that
// fails), the program's message box for notices, and the probes of file recognition.
struct ExplorerImportServices {
    std::function<CKySeqProject*()> projectOrNew;
    std::function<void(const std::string& text)> showMessage;
    app::FileRecognitionProbes probes;
};
// What became of one file of an import.
struct ExplorerFileImport {
    // Fragments were added.
    bool imported = false;
    // Why the file was not imported, or not wholly, naming the file; nothing when it was, or
    // when the user declined to import it as raw sequence.
    std::optional<std::string> refusal;
};
// Imports one trace or sequence file recognised by its content into the open project. An empty
// file, a file that is no such file, every reading problem and each protein entry (refused
// while the file's other entries are imported) give a refusal naming the file; notices of
// entries left out go to the message box.
ExplorerFileImport ImportExplorerFile(const std::string& path, ExplorerImportServices& services);
// The message of a refusal while `remaining` files are still to be imported: with files after
// it, it asks whether they are (Yes) or are skipped (No).
std::string RefusalMessage(const std::string& refusal, std::size_t remaining);

// The project document's questions through the program's message box and the kit's file
// dialog.
class ExplorerDocumentPrompter final : public app::DocumentPrompter {
public:
    ExplorerDocumentPrompter(SequencingHost& host, uikit::FileDialogService& dialogs)
        : host_(host), dialogs_(dialogs) {}

    app::SaveAnswer AskSaveChanges(const std::string& question) override;
    std::optional<std::string> AskSavePath(const std::string& suggestedName) override;
    void ReportError(const std::string& text) override;

private:
    SequencingHost& host_;
    uikit::FileDialogService& dialogs_;
};

}  // namespace explorer
