/*
 * Carries out the explorer's file commands: opening, saving, reverting, importing, exporting and
 * printing the project. RegisterProjectFileCommands ties command ids to handlers, and the update
 * handlers work out afresh whether a command is enabled. A handler typically asks the user first,
 * then acts through the application or its session, and at last has the view show the result.
 * Dialogs and message boxes can change what is open, so pointers obtained before them need care.
 */
#include "explorer/ProjectFileCommandGroup.h"

#include "app/api/AppShell.h"
#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerView.h"
#include "explorer/ProjectFileCommands.h"
#include "explorer/model/ProjectTreePrint.h"
#include "platform/qt/WaitCursor.h"
#include "platform/qt/draw/Printing.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/model/FileDialog.h"

using app::DefaultFileRecognitionProbes;
using app::ProjectDocument;

using uikit::FileDialogChoice;

namespace explorer {

using app::cmd::Id;
using platform::qt::CommandState;
using namespace app::cmd;

namespace {

// Each test checks the document for null first, so without a project modified and hasPath are both
// false. A document with an empty path gives project true and hasPath false. The frame condition
// is set whatever the state.
ProjectCommandConditions Conditions(ExplorerCommandContext& c) {
    ProjectCommandConditions conditions;
    conditions.frame = true;
    const ProjectDocument* document = c.App().GetProjectDoc();
    conditions.project = document != nullptr;
    conditions.modified = document != nullptr && document->IsModified();
    conditions.hasPath = document != nullptr && !document->GetPathName().empty();
    return conditions;
}

void ShowMessage(ExplorerCommandContext& c, const std::string& text, std::uint32_t type) {
    c.App().Host().TwMessageBox(text, type, 0);
}

void OpenProject(ExplorerCommandContext& c) {
    ExplorerView& view = c.View();
    // The file first: the open project's windows and the project itself ask their questions
    // once the user has chosen what replaces them.
    const std::optional<FileDialogChoice> choice = c.FileDialogs().Run(OpenProjectRequest());
    if (!choice) {
        return;
    }
    if (c.App().Session().OpenProject(choice->path, docTypeProject) != nullptr) {
        c.App().AddToRecentFiles(choice->path);
    }
    // Runs after a failed opening too, so the panes match whatever project the session now holds;
    // only a file that did open enters the recent list.
    view.ShowMainSet();
}

void CloseProject(ExplorerCommandContext& c) {
    ExplorerView& view = c.View();
    // A false answer means the project was not closed, so the panes are left as they are.
    if (!c.App().CloseProject()) {
        return;
    }
    view.ShowMainSet();
}

void SaveProject(ExplorerCommandContext& c, bool saveAs) {
    ExplorerView& view = c.View();
    ProjectDocument* document = c.App().GetProjectDoc();
    if (document == nullptr) {
        return;
    }
    // The path is read only after a successful save, because saving under a new name can change
    // it. The caption is brought up to date even when the save did not succeed.
    const bool saved =
        saveAs ? document->SaveProjectAs(c.Prompter()) : document->SaveProject(c.Prompter());
    if (saved) {
        c.App().AddToRecentFiles(document->GetPathName());
    }
    view.UpdateCaption();
}

void RevertProject(ExplorerCommandContext& c) {
    ExplorerView& view = c.View();
    const ProjectDocument* document = c.App().GetProjectDoc();
    if (document == nullptr) {
        return;
    }
    // The question names the project; the title's modified mark is no part of its name.
    const std::int32_t answer =
        c.App().Host().TwMessageBox(RevertQuestion(document->Project().m_name),
                                    SequencingHost::MbYesNo | SequencingHost::MbIconWarning, 0);
    if (answer != SequencingHost::IdYes) {
        return;
    }
    c.App().Session().RevertProject();
    // The project read anew replaces the objects the panes showed.
    view.ShowMainSet();
}

// Imports one file, making a project when none is open; notices go to the message box, a
// refusal is handed back.
ExplorerFileImport ImportFragmentFile(ExplorerCommandContext& c, const std::string& path) {
    app::Application& application = c.App();
    ExplorerImportServices services;
    // The project is asked for again after NewProject, so the answer is null when none could be
    // made. The callbacks hold the context and the application by reference and must not be kept
    // beyond the import.
    services.projectOrNew = [&application]() -> CKySeqProject* {
        if (application.GetProject() == nullptr) {
            application.Session().NewProject();
        }
        return application.GetProject();
    };
    services.showMessage = [&application](const std::string& text) {
        application.Host().TwMessageBox(
            text, SequencingHost::MbOk | SequencingHost::MbIconInformation, 0);
    };
    services.probes = DefaultFileRecognitionProbes();
    // Here the user may be asked whether an unrecognised file is raw text, unlike DropFileSniffer,
    // which clears this question.
    services.probes.confirmRawText = [&c](const std::string& file) {
        return c.ConfirmRawText(file);
    };
    platform::qt::WaitCursor wait;
    // The wait cursor lasts until this function returns, so it covers one file at a time and is
    // gone before ImportFragmentFiles shows a refusal.
    const platform::qt::WaitCursor::Scope busy(wait);
    return ImportExplorerFile(path, services);
}

void AddFragments(ExplorerCommandContext& c, Id command) {
    const std::vector<std::string> paths =
        c.FileDialogs().RunMultiple(AddFragmentsRequest(command));
    if (paths.empty()) {
        return;
    }
    ImportFragmentFiles(c, paths);
}

// Used both by Export and by the update handler of the export commands, so that the object which
// enables the command is the one exported. Null when there is no such object.
const CObjInfo* ExportObject(ExplorerCommandContext& c) {
    return ContextOrSingle(ObjectContextOf(c));
}

void Export(ExplorerCommandContext& c, Id command) {
    const CObjInfo* object = ExportObject(c);
    CKySeqProject* project = c.App().GetProject();
    if (object == nullptr || project == nullptr) {
        return;
    }
    // The descriptor is copied: the dialog's message loop may rebuild the panes.
    const CObjInfo descriptor = *object;
    const std::optional<FileDialogChoice> choice =
        c.FileDialogs().Run(ExportRequest(command, descriptor.m_name));
    if (!choice) {
        return;
    }
    // The project is fetched a second time because it may have been closed or replaced while the
    // dialog was open; the earlier pointer must not be used after that.
    project = c.App().GetProject();
    if (project == nullptr) {
        return;
    }
    const platform::Status written =
        project->ExportToFile(ExportFormat(command), descriptor, choice->path);
    if (!written) {
        ShowMessage(c, written.reason(), SequencingHost::MbOk | SequencingHost::MbIconError);
    }
}

// The print job of the open project's tree, headed with the project's name (the title's
// modified mark is no part of it); nothing without a tree.
std::optional<ProjectTreePrintJob> TreePrintJob(app::Application& application) {
    CKySeqProject* project = application.GetProject();
    if (project == nullptr || project->GetAssemblyTree() == nullptr) {
        return std::nullopt;
    }
    // A project without a document is printed without a name. The pointer refers to the project's
    // own string, not to a copy.
    const std::string* name = application.GetProjectDoc() != nullptr ? &project->m_name : nullptr;
    return std::optional<ProjectTreePrintJob>(std::in_place, *project->GetAssemblyTree(), name);
}

void PrintTree(ExplorerCommandContext& c) {
    std::optional<ProjectTreePrintJob> job = TreePrintJob(c.App());
    if (!job) {
        return;
    }
    // The job is built before the print dialog opens, so without a tree the user sees no dialog at
    // all.
    const platform::Result<int> printed =
        platform::PrintWithDialog(c.DialogParent(), c.App().Printer(), *job);
    if (!printed) {
        ShowMessage(c, printed.reason(), SequencingHost::MbOk | SequencingHost::MbIconError);
    }
}

void PrintTreePreview(ExplorerCommandContext& c) {
    std::optional<ProjectTreePrintJob> job = TreePrintJob(c.App());
    if (!job) {
        return;
    }
    platform::ShowPrintPreview(c.DialogParent(), c.App().Printer(), *job);
}

}  // namespace

// Imports the files in the given order, one by one. Stopping after a refusal keeps what earlier
// files brought in, and the panes are brought up to date in either case. An empty list only
// refreshes them.
void ImportFragmentFiles(ExplorerCommandContext& context, const std::vector<std::string>& paths) {
    ExplorerView& view = context.View();
    // Kept only to be compared with the project after the loop. It must not be dereferenced there,
    // since the project may have been replaced meanwhile.
    const CKySeqProject* before = context.App().GetProject();
    bool last = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const ExplorerFileImport done = ImportFragmentFile(context, paths[i]);
        // Overwritten on each pass: after the loop it tells about the last file tried.
        last = done.imported;
        if (!done.refusal) {
            continue;
        }
        // A refusal names the file; with files after it, the user may skip them.
        const std::size_t remaining = paths.size() - i - 1;
        const std::string text = RefusalMessage(*done.refusal, remaining);
        if (remaining == 0) {
            ShowMessage(context, text, SequencingHost::MbOk | SequencingHost::MbIconWarning);
        } else if (context.App().Host().TwMessageBox(
                       text, SequencingHost::MbYesNo | SequencingHost::MbIconWarning, 0) !=
                   SequencingHost::IdYes) {
            break;
        }
    }
    // The panes show the project's objects: a new project, or new fragments, are shown.
    if (last || context.App().GetProject() != before) {
        view.ShowMainSet();
    } else {
        view.RefreshAll();
    }
}

// Prints the same job as the print command but without any dialog: a missing tree or a failure
// comes back as a reason for the caller to show.
platform::Result<int> PrintProjectTreeToPdf(app::Application& application,
                                            const std::string& path) {
    std::optional<ProjectTreePrintJob> job = TreePrintJob(application);
    if (!job) {
        return platform::Failure{"There is no project tree to print."};
    }
    return platform::PrintToPdf(path, *job);
}

void RegisterProjectFileCommands(ExplorerCommandTable& table) {
    // Makes an update handler for one command. The id is captured by value because the handler
    // runs long after this function has returned.
    const auto enabled = [](Id id) {
        return [id](ExplorerCommandContext& c, CommandState& s) {
            // When the rule gives no answer for an id, the command counts as enabled.
            s.enabled = ProjectFileCommandEnabled(id, Conditions(c)).value_or(true);
        };
    };
    table.Command(kOpenProject, OpenProject);
    table.Command(kCloseProject, CloseProject);
    table.Update(kCloseProject, enabled(kCloseProject));
    table.Command(kSave, [](ExplorerCommandContext& c) { SaveProject(c, false); });
    table.Update(kSave, enabled(kSave));
    table.Command(kSaveAs, [](ExplorerCommandContext& c) { SaveProject(c, true); });
    table.Update(kSaveAs, enabled(kSaveAs));
    table.Command(kRevert, RevertProject);
    table.Update(kRevert, enabled(kRevert));
    table.Command(kPrint, PrintTree);
    table.Update(kPrint, enabled(kPrint));
    table.Command(kPrintPreview, PrintTreePreview);
    table.Update(kPrintPreview, enabled(kPrintPreview));
    table.Command(kPrintSetup, [](ExplorerCommandContext& c) { c.App().FilePrintSetup(); });

    // The id travels into each handler, so one function serves all formats and picks the dialog's
    // request by it.
    for (const Id id : {kAddGenBank, kAddFasta, kAddAbi, kAddScf, kAddAlf, kAddEmbl, kAddText}) {
        table.Command(id, [id](ExplorerCommandContext& c) { AddFragments(c, id); });
    }
    for (const Id id : {kExportGenBank, kExportFasta, kExportEmbl, kExportText}) {
        table.Command(id, [id](ExplorerCommandContext& c) { Export(c, id); });
        // A missing object is passed on as null, so the decision for that case also lies with
        // ExportCommandEnabled, together with the type of the set shown.
        table.Update(id, [](ExplorerCommandContext& c, CommandState& s) {
            s.enabled = ExportCommandEnabled(ExportObject(c), c.State().setType);
        });
    }
}

}  // namespace explorer
