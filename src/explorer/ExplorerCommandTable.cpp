#include "explorer/ExplorerCommandTable.h"

#include "app/api/AppShell.h"
#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ProjectFileCommands.h"
#include "explorer/SetListBox.h"
#include "explorer/model/ExplorerAdapter.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/model/FileDialog.h"

namespace explorer {

using namespace explorer_cmd;
using platform::qt::CommandState;

namespace {

// Begins the capture of the context and ends it when the handler returns or throws.
class CaptureScope {
public:
    explicit CaptureScope(ExplorerCommandTable::Capture& capture)
        : capture_(capture), context_(capture.Begin()) {}
    ~CaptureScope() { capture_.End(); }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;
    ExplorerCommandContext& Context() { return context_; }

private:
    ExplorerCommandTable::Capture& capture_;
    ExplorerCommandContext& context_;
};

}  // namespace

void ExplorerCommandTable::Command(Id id, ExplorerCommand handler) {
    // The table may go before its target: the handlers keep the capture, not the table.
    target_.OnCommand(id, [&capture = capture_, handler = std::move(handler)] {
        CaptureScope scope(capture);
        handler(scope.Context());
    });
}

void ExplorerCommandTable::Update(Id id, ExplorerUpdate handler) {
    target_.OnUpdate(id, [&capture = capture_, handler = std::move(handler)](CommandState& state) {
        CaptureScope scope(capture);
        handler(scope.Context(), state);
    });
}

void ExplorerCommandTable::Disable(std::span<const Id> ids) {
    for (const Id id : ids) {
        target_.OnUpdate(id, [](CommandState& state) {
            state.enabled = false;
            state.checked = false;
        });
    }
}

bool ExplorerCommandTable::Handles(Id id) const {
    return target_.FindCommand(id) != nullptr || target_.FindUpdate(id) != nullptr;
}

void RegisterGroup(ExplorerCommandTable& table, const ExplorerCommandGroup& group,
                   std::span<const Id> ids) {
    if (group) {
        group(table);
    }
    for (const Id id : ids) {
        if (!table.Handles(id)) {
            table.Disable(id);
        }
    }
}

// --- The state's commands -------------------------------------------------------------------

void RegisterStateCommands(ExplorerCommandTable& table) {
    table.Command(kContentView, [](ExplorerCommandContext& c) { c.Frame().SetTreeView(1); });
    table.Update(kContentView, [](ExplorerCommandContext& c, CommandState& s) {
        s.checked = c.Frame().Tree().GetView() == 1;
    });
    table.Command(kHistoryView, [](ExplorerCommandContext& c) { c.Frame().SetTreeView(0); });
    table.Update(kHistoryView, [](ExplorerCommandContext& c, CommandState& s) {
        s.checked = c.Frame().Tree().GetView() == 0;
    });

    // The program has no search of objects: the key does nothing, so it is disabled.
    table.Disable(kFind);

    // The set tree's item opens in its window: a contig, or a fragment the content view shows.
    auto openSetKind = [](ExplorerCommandContext& c) -> std::optional<app::ObjectWindowKind> {
        const CObjInfo* set = c.Frame().GetActiveSetNode();
        if (set == nullptr) {
            return std::nullopt;
        }
        CSubsetInfo info;
        if (!GetExplorerItemInfo(c.App().GetProject(), *set, info) || info.m_isTop) {
            return std::nullopt;
        }
        if (IsContigType(set->m_type)) {
            return app::ObjectWindowKind::contig;
        }
        if (set->m_type == objFragmentUnassembled) {
            return app::ObjectWindowKind::fragment;
        }
        return std::nullopt;
    };
    table.Update(kOpenSet, [openSetKind](ExplorerCommandContext& c, CommandState& s) {
        const std::optional<app::ObjectWindowKind> kind = openSetKind(c);
        s.enabled = kind.has_value() && c.Hub().HasWindowTemplate(*kind);
    });
    table.Command(kOpenSet, [openSetKind](ExplorerCommandContext& c) {
        const std::optional<app::ObjectWindowKind> kind = openSetKind(c);
        const CObjInfo* set = c.Frame().GetActiveSetNode();
        if (!kind || set == nullptr || !c.Hub().HasWindowTemplate(*kind)) {
            return;
        }
        const CObjInfo descriptor = *set;
        c.Hub().OnAppNotify(*kind == app::ObjectWindowKind::contig ? app::AppNotify::openContig
                                                                   : app::AppNotify::openFragment,
                            descriptor);
    });
}

// --- Project file, import and export --------------------------------------------------------

namespace {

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
    CExplorerFrame& frame = c.Frame();
    if (!c.Hub().CanHide()) {
        return;
    }
    const std::optional<FileDialogChoice> choice = c.FileDialogs().Run(OpenProjectRequest());
    if (!choice) {
        return;
    }
    if (c.App().Session().OpenProject(choice->path, docTypeProject) != nullptr) {
        c.App().AddToRecentFiles(choice->path);
    }
    frame.ShowMainSet();
}

void CloseProject(ExplorerCommandContext& c) {
    CExplorerFrame& frame = c.Frame();
    if (!c.Hub().CanHide() || !c.App().CloseProject()) {
        return;
    }
    frame.ShowMainSet();
}

void SaveProject(ExplorerCommandContext& c, bool saveAs) {
    CExplorerFrame& frame = c.Frame();
    ProjectDocument* document = c.App().GetProjectDoc();
    if (document == nullptr) {
        return;
    }
    const bool saved =
        saveAs ? document->SaveProjectAs(c.Prompter()) : document->SaveProject(c.Prompter());
    if (saved) {
        c.App().AddToRecentFiles(document->GetPathName());
    }
    frame.UpdateCaption();
}

void RevertProject(ExplorerCommandContext& c) {
    CExplorerFrame& frame = c.Frame();
    const ProjectDocument* document = c.App().GetProjectDoc();
    if (document == nullptr) {
        return;
    }
    const std::int32_t answer =
        c.App().Host().TwMessageBox(RevertQuestion(document->GetTitle()),
                                    SequencingHost::MbYesNo | SequencingHost::MbIconWarning, 0);
    if (answer != SequencingHost::IdYes) {
        return;
    }
    c.App().Session().RevertProject();
    // The project read anew replaces the objects the panes showed.
    frame.ShowMainSet();
}

void AddFragments(ExplorerCommandContext& c, Id command) {
    CExplorerFrame& frame = c.Frame();
    const std::vector<std::string> paths =
        c.FileDialogs().RunMultiple(AddFragmentsRequest(command));
    if (paths.empty()) {
        return;
    }
    frame.ImportFiles(paths);
}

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

}  // namespace

ObjectCommandContext ObjectContextOf(ExplorerCommandContext& context) {
    ObjectCommandContext objects;
    objects.projectOpen = context.App().GetProject() != nullptr;
    objects.contextItem = context.ContextItem();
    if (const ExplorerSelection* data = context.Data()) {
        objects.listActive = true;
        objects.selection = data->selected;
        objects.focused = data->focused;
    }
    objects.treeSelected = context.Frame().GetActiveSetNode();
    objects.shownSet = StateSetDescriptor(context.State());
    return objects;
}

void RegisterProjectFileCommands(ExplorerCommandTable& table) {
    const auto enabled = [](Id id) {
        return [id](ExplorerCommandContext& c, CommandState& s) {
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
    table.Command(kPrint, [](ExplorerCommandContext& c) { c.Frame().PrintTree(); });
    table.Update(kPrint, enabled(kPrint));
    table.Command(kPrintPreview, [](ExplorerCommandContext& c) { c.Frame().PrintTreePreview(); });
    table.Update(kPrintPreview, enabled(kPrintPreview));
    table.Command(kPrintSetup, [](ExplorerCommandContext& c) { c.App().FilePrintSetup(); });

    for (const Id id : {kAddGenBank, kAddFasta, kAddAbi, kAddScf, kAddAlf, kAddEmbl, kAddText}) {
        table.Command(id, [id](ExplorerCommandContext& c) { AddFragments(c, id); });
    }
    for (const Id id : {kExportGenBank, kExportFasta, kExportEmbl, kExportText}) {
        table.Command(id, [id](ExplorerCommandContext& c) { Export(c, id); });
        table.Update(id, [](ExplorerCommandContext& c, CommandState& s) {
            s.enabled = ExportCommandEnabled(ExportObject(c), c.State().setType);
        });
    }
}

}  // namespace explorer
