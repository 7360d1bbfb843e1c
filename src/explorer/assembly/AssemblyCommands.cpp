/*
 * Carries out the assembly commands on the application's project, together with the dialogs and
 * messages they need. The functions know nothing of the explorer's view; they report through their
 * results, from which the caller decides what to show. The launch and the setup disable the main
 * window for just as long as their modal dialog runs. Dismissal is announced through the main
 * frame, not performed here, and its outcome is read back from the project.
 */
#include "explorer/assembly/AssemblyCommands.h"

#include <QWidget>

#include "app/api/AppShell.h"
#include "app/api/TWDialog.h"
#include "explorer/assembly/AssemblySetupSheet.h"
#include "explorer/assembly/CapDlg.h"
#include "explorer/model/AssemblyJobBuilder.h"
#include "explorer/model/AssemblySetup.h"
#include "explorer/model/ExplorerAdapter.h"
#include "platform/Windows1252.h"
#include "platform/qt/WindowDisable.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/project/ObjectNames.h"
#include "uikit/model/FileDialog.h"

using app::TwMessageBox;

using uikit::CWyvDialog;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;
using uikit::SplitFileDialogFilter;
using uikit::WyvRunPropertySheet;

namespace explorer {

namespace {

// Null while there is no main frame, since the setup, unlike the launch, goes ahead without one.
QWidget* MainWindow(app::Application& application) {
    app::MainFrameHub* hub = application.MainFrame();
    return hub != nullptr ? hub->Widget() : nullptr;
}

void ShowNothingAssembled(app::Application& application, QWidget* parent) {
    platform::MessageBoxType type;
    type.icon = platform::MessageIcon::Information;
    TwMessageBox(application.Frames(), parent, kNoContigsAssembled, type);
}

// The summary file's suggested name (as the file system's bytes): the assembly's name, which may
// hold a "/", must not lead the dialog into another folder.
std::string SummaryFileName(const std::string& assemblyName) {
    std::string name = platform::FileNameOfText(assemblyName);
    // Replacing after the conversion also catches a "/" that the conversion itself might bring in.
    // "Run 1/2" ends up as "Run 1_2.log".
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name + ".log";
}

}  // namespace

// An empty result, with `added` false, covers every way of not getting an assembly. A set that
// cannot be a parent ends the call silently; the other cases show the message that nothing was
// assembled.
AssemblyLaunchResult AssembleFragments(app::Application& application, QWidget* parent,
                                       const std::vector<CObjInfo>& selection,
                                       const std::string& setName, std::int32_t setType) {
    if (!IsAssemblyParentSet(setType)) {
        return {};
    }
    CKySeqProject* project = application.GetProject();
    app::MainFrameHub* hub = application.MainFrame();
    if (project == nullptr || hub == nullptr) {
        ShowNothingAssembled(application, parent);
        return {};
    }
    CCapDlg dialog(*hub, application.Frames(), parent);
    // The job is part of the dialog: it is filled before the dialog runs and read afterwards, so
    // the dialog has to live until the end of this function.
    CAssemblyJob& job = dialog.GetJob();
    FillAssemblyJob(job, *project, selection, setName, setType);
    int answer = CWyvDialog::IdCancel;
    {
        // The inner block enables the main window again as soon as the dialog closes, before a
        // message is shown or a fragment window is updated.
        const platform::qt::ScopedWindowDisable disabled(hub->Widget());
        answer = dialog.DoModal();
    }
    // OK alone is not enough: a run that ended without a result node counts as nothing assembled,
    // just like a cancelled one.
    if (answer != CWyvDialog::IdOk || job.m_result_node == nullptr) {
        ShowNothingAssembled(application, parent);
        return {};
    }
    // The reads now belong to an assembly: their open windows become read-only.
    for (const auto& read : job.m_fragments) {
        hub->UpdateFragmentEditable(read->m_key);
    }
    const CAssembly* assembly = job.m_result_node->GetAssembly();
    // A node without an assembly still counts as added, with an empty name to show.
    return {true, assembly != nullptr ? assembly->m_name : std::string()};
}

// Without a project the setup reads and changes the application's own settings alone, which is why
// a null project is passed along here and not refused. Returns false when the user leaves the
// sheet by anything but OK; nothing is applied or saved then.
bool RunAssemblySetup(app::Application& application, QWidget* parent, FileDialogService& files) {
    CKySeqProject* project = application.GetProject();
    CAssemblySettings& own = application.AssemblySettings();
    CAssemblyOptionsPropertySheet sheet(QStringLiteral("Assembly setup"), parent, files, own);
    sheet.SetValues(AssemblySetupSource(project != nullptr ? &project->m_settings : nullptr, own));
    int answer = CWyvDialog::IdCancel;
    {
        const platform::qt::ScopedWindowDisable disabled(MainWindow(application));
        answer = WyvRunPropertySheet(sheet, nullptr);
    }
    if (answer != CWyvDialog::IdOk) {
        return false;
    }
    // The project is marked as modified only when applying the values reports a change to it,
    // whereas the application's settings are saved after every OK.
    if (ApplyAssemblySetup(sheet.Values(), project != nullptr ? &project->m_settings : nullptr,
                           own)) {
        application.Host().SetProjectDocModified(true);
    }
    application.SaveSettings();
    return true;
}

std::string DismissAssemblyQuestion(const std::string& assemblyName) {
    return "Dismiss assembly '" + assemblyName + "'? All child assemblies will be deleted as well.";
}

bool DismissAssembly(app::Application& application, const std::string& assemblyName) {
    platform::MessageBoxType type;
    type.buttons = platform::MessageButtons::YesNo;
    type.icon = platform::MessageIcon::Exclamation;
    // Any answer but Yes leaves before the notice goes out, so the project is untouched.
    if (TwMessageBox(application.Frames(), DismissAssemblyQuestion(assemblyName), type) !=
        platform::MessageAnswer::Yes) {
        return false;
    }
    if (app::MainFrameHub* hub = application.MainFrame()) {
        // Nothing is deleted in this function itself: the removal is up to the receivers of this
        // notice, so success can be told only by looking the name up afterwards.
        hub->OnAppNotify(app::AppNotify::dismissAssembly, assemblyName);
    }
    // A contig window of the assembly whose question the user cancelled keeps it.
    const CKySeqProject* project = application.GetProject();
    if (project != nullptr && project->FindAssemblyByName(assemblyName) != nullptr) {
        return false;
    }
    // Reached only when the project no longer has an assembly of that name, so a dismissal that
    // was called off does not mark the document.
    application.Host().SetProjectDocModified(true);
    return true;
}

// Turns a contig's consensus into a fragment of the project and returns a copy of its explorer
// entry. The result is empty as soon as one step fails: no project, another type of object, an
// unknown contig, no consensus fragment, or a refused addition.
std::optional<CObjInfo> ConvertContigToFragment(app::Application& application,
                                                const CObjInfo& contig) {
    CKySeqProject* project = application.GetProject();
    if (project == nullptr || (contig.m_type != objContig && contig.m_type != objContigItem)) {
        return std::nullopt;
    }
    // The look-up takes the id as decimal text, so an m_id of 42 is searched as "42".
    const CKyContig* source = project->FindContigById(std::to_string(contig.m_id));
    if (source == nullptr) {
        return std::nullopt;
    }
    std::unique_ptr<CKySeqFrag> read = source->CreateConsensusFragment(*project);
    if (read == nullptr) {
        return std::nullopt;
    }
    // The key has to be read before the move below hands the fragment to the project and leaves
    // `read` null.
    const std::int32_t key = read->m_key;
    if (!project->AddFragment(std::move(read), -1)) {
        return std::nullopt;
    }
    // Found again by its key, so that the explorer entry is looked up under whatever name the
    // fragment bears in the project.
    const CKySeqFrag* added = project->FindFragmentByKey(key);
    const CObjInfo* entry =
        added != nullptr ? FindExplorerObject(project, objFragment, added->m_name) : nullptr;
    if (entry == nullptr) {
        return std::nullopt;
    }
    return *entry;
}

// Returns true only once the summary has been written. A cancelled file dialog gives false without
// a message, as the user knows of it; a failed write shows its reason first.
bool WriteAssemblySummaryFile(app::Application& application, FileDialogService& files,
                              const std::string& assemblyName) {
    CKySeqProject* project = application.GetProject();
    if (project == nullptr) {
        return false;
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::save;
    request.filter = "Log Files (*.log)|*.log||";
    // The entries are split from the filter string itself, so the two cannot disagree.
    request.entries = SplitFileDialogFilter(request.filter);
    request.defaultSuffixes = {"log"};
    // Only the suggested path uses the cleaned name; the title and the summary look-up keep the
    // assembly's name as it is.
    request.initialPath = SummaryFileName(assemblyName);
    request.title = "Write " + assemblyName + " summary to";
    request.overwritePrompt = true;
    const std::optional<FileDialogChoice> choice = files.Run(request);
    if (!choice) {
        return false;
    }
    const platform::Status written = project->WriteAssemblySummary(assemblyName, choice->path);
    if (!written) {
        platform::MessageBoxType type;
        type.icon = platform::MessageIcon::Exclamation;
        TwMessageBox(application.Frames(), written.reason(), type);
        return false;
    }
    return true;
}

}  // namespace explorer
