/*
 * Answers questions about project and sequence-file commands from plain values, so none of it
 * needs a window. Command ids drive the switches that give enabling, dialog requests and export
 * formats; the conditions they depend on are passed in. Importing a file runs in stages: it must
 * be readable, non-empty and recognised as holding fragments before a project is asked for, and
 * only then is it read in. Notices go straight to the message box, while refusals are returned for
 * the caller to show. The prompter at the end turns message box and dialog answers into those the
 * document understands.
 */
#include "explorer/ProjectFileCommands.h"

#include <algorithm>

#include <filesystem>

#include "app/api/ProjectFileDialog.h"
#include "app/model/ShellUtilities.h"
#include "platform/Windows1252.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "uikit/model/FileSpec.h"

using app::FileRecognitionProbes;
using app::ImportNotice;
using app::ImportProblem;
using app::ProjectDocument;
using app::SaveAnswer;
using app::SniffFileType;

using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::SplitFileDialogFilter;

using namespace app::cmd;

namespace explorer {

// An empty result differs from false: it says the command is not one of these, so another rule has
// to decide. With frame, project and mainFramePreview all true, closing gives false while printing
// gives true.
std::optional<bool> ProjectFileCommandEnabled(Id command, const ProjectCommandConditions& c) {
    switch (command) {
        case kOpenProject:
        case kPrintSetup:
            return true;
        case kCloseProject:
            return c.frame && c.project && !c.mainFramePreview;
        case kSave:
            return c.project && c.modified;
        case kSaveAs:
        case kPrint:
        case kPrintPreview:
            return c.project;
        // Reverting needs changes to drop and a file to go back to: a modified project that was
        // never saved has no path and stays disabled.
        case kRevert:
            return c.frame && c.project && c.modified && c.hasPath && !c.mainFramePreview;
        default:
            break;
    }
    // No open project is required here, since the import obtains one through projectOrNew.
    if (IsAddFragmentsCommand(command)) {
        return true;
    }
    return std::nullopt;
}

// An object's own type decides even when it lies outside the range; setType counts only when
// object is null. An object of type 2 in a set of type 5 therefore gives false. The test relies on
// the exportable types being consecutive values.
bool ExportCommandEnabled(const CObjInfo* object, std::int32_t setType) {
    const std::int32_t type = object != nullptr ? object->m_type : setType;
    return type >= objFragment && type <= objContigItem;
}

bool IsExportCommand(Id command) {
    return command == kExportGenBank || command == kExportFasta || command == kExportEmbl ||
           command == kExportText;
}

// A new add command has to be listed here and given a case in AddFragmentsRequest, or it would get
// the text dialog from the default there.
bool IsAddFragmentsCommand(Id command) {
    switch (command) {
        case kAddGenBank:
        case kAddFasta:
        case kAddAbi:
        case kAddScf:
        case kAddAlf:
        case kAddEmbl:
        case kAddText:
            return true;
        default:
            return false;
    }
}

namespace {

// Builds the part common to the dialogs here. The suffix list runs parallel to the filter entries,
// and only the first entry gets the default suffix: a GenBank entry followed by an all-files entry
// gives {"gb", ""}, so the second choice adds no extension.
FileDialogRequest Request(FileDialogRequest::Mode mode, std::string filter, std::string title,
                          std::string defaultSuffix) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = std::move(filter);
    // Reads the request's copy, because the parameter was moved from just above.
    request.entries = SplitFileDialogFilter(request.filter);
    request.title = std::move(title);
    for (std::size_t i = 0; i < request.entries.size(); ++i) {
        request.defaultSuffixes.push_back(i == 0 ? defaultSuffix : std::string());
    }
    // A save dialog has to accept the name of a file that does not exist yet.
    request.fileMustExist = mode == FileDialogRequest::open;
    request.overwritePrompt = true;
    return request;
}

}  // namespace

FileDialogRequest OpenProjectRequest() {
    FileDialogRequest request =
        Request(FileDialogRequest::open, "Tarnwickglade project (*.twp)|*.twp||", "", "");
    request.initialPath = "*.twp";
    request.defaultSuffixes = {""};
    return request;
}

FileDialogRequest AddFragmentsRequest(Id command) {
    const char* molecule = "Import DNA/RNA molecule from";
    const char* trace = "Import sequence from";
    FileDialogRequest request;
    switch (command) {
        case kAddGenBank:
            request = Request(FileDialogRequest::open,
                              "GenBank Files (*.gb)|*.gb|All Files (*.*)|*.*||", molecule, "gb");
            break;
        case kAddFasta:
            request = Request(FileDialogRequest::open,
                              "FASTA Files (*.txt)|*.txt|All Files (*.*)|*.*||", molecule, "txt");
            break;
        case kAddAbi:
            // Instruments name their files .ab1 today, .abi before, .fsa and .abd for fragment
            // analysis and raw runs; all of them are the same format.
            request = Request(FileDialogRequest::open,
                              "ABI files (*.abi)|*.abi;*.ab1;*.fsa;*.abd|All Files (*.*)|*.*||",
                              trace, "abi");
            break;
        case kAddScf:
            // Every trace format the trace library reads, recognised by its content.
            request =
                Request(FileDialogRequest::open,
                        "SCF and other trace files (*.scf;*.ztr;*.alf;*.ctf;*.exp;*.ab1;*.abi)"
                        "|*.scf;*.ztr;*.alf;*.ctf;*.exp;*.ab1;*.abi|All Files (*.*)|*.*||",
                        trace, "scf");
            break;
        case kAddAlf:
            request = Request(FileDialogRequest::open,
                              "ALF files (*.alf)|*.alf|All Files (*.*)|*.*||", trace, "alf");
            break;
        case kAddEmbl:
            request = Request(FileDialogRequest::open,
                              "EMBL Files (*.txt)|*.txt|All Files (*.*)|*.*||", molecule, "txt");
            break;
        // The text command arrives here, as would an id without a case of its own, so the request
        // is filled in whatever the id.
        default:
            request = Request(FileDialogRequest::open,
                              "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", molecule, "txt");
            break;
    }
    return request;
}

// The dialog title shows the object's name as it stands, while the proposed path uses the name
// reworked by ExportFileName. For "read7.ab1" exported as FASTA the title names read7.ab1 and the
// path is read7.txt.
FileDialogRequest ExportRequest(Id command, const std::string& objectName) {
    FileDialogRequest request;
    switch (command) {
        case kExportGenBank:
            request = Request(FileDialogRequest::save, "GenBank Files (*.gb)|*.gb||",
                              "Export " + objectName + " to", "gb");
            break;
        case kExportFasta:
            request = Request(FileDialogRequest::save, "FASTA Files (*.txt)|*.txt||",
                              "Export " + objectName + " to", "txt");
            break;
        case kExportEmbl:
            request = Request(FileDialogRequest::save, "EMBL Files (*.txt)|*.txt||",
                              "Export " + objectName + " to", "txt");
            break;
        // Plain text export takes the default both here and in ExportFormat; the two switches must
        // stay in step, or the dialog would announce a format other than the one written.
        default:
            request = Request(FileDialogRequest::save, "Nucleotide Sequence Files (*.txt)|*.txt||",
                              "Export nucleotide sequence of " + objectName + " to", "txt");
            break;
    }
    // Has to follow the switch, which fills the suffix list: front() on an empty list is
    // undefined.
    request.initialPath = ExportFileName(objectName, request.defaultSuffixes.front());
    return request;
}

std::string ExportFileName(const std::string& objectName, const std::string& extension) {
    // The object's name is text, and no path: it becomes a file's name, a separator in it
    // standing for itself.
    std::string stem = platform::FileNameOfText(objectName);
    // A slash left in the name would be taken as a folder: "a/b" becomes "a_b".
    std::replace(stem.begin(), stem.end(), '/', '_');
    // A read keeps the name of the file it came from: its extension gives way to the export's.
    const std::size_t dot = stem.rfind('.');
    // Only the part after the last dot goes, so "x.1.ab1" becomes "x.1". A dot in first place is
    // no extension: ".seq" is kept whole and exports as ".seq.gb".
    if (dot != std::string::npos && dot > 0) {
        stem.resize(dot);
    }
    // Reached only when the converted name was empty, since the cut above leaves at least one
    // character.
    if (stem.empty()) {
        stem = "Export";
    }
    return stem + "." + extension;
}

SequenceExportFormat ExportFormat(Id command) {
    switch (command) {
        case kExportGenBank:
            return exportGenBank;
        case kExportFasta:
            return exportFasta;
        case kExportEmbl:
            return exportEmbl;
        default:
            return exportNumbered;
    }
}

std::optional<std::string> DocumentTitle(const ProjectDocument* document) {
    if (document == nullptr) {
        return std::nullopt;
    }
    return document->GetTitle();
}

std::string RevertQuestion(const std::string& name) {
    return "Are you sure to revert to previously saved copy of the project '" + name +
           "' and lose all your changes?";
}

namespace {

// Lists what may be imported rather than what may not, so an unknown type, or one added to the
// enumeration later, is refused until it is named here.
bool IsFragmentFileType(DocumentFileType type) {
    switch (type) {
        case docTypeGenBank:
        case docTypeEmbl:
        case docTypeFasta:
        case docTypeAbif:
        case docTypeRawText:
        case docTypeCodedText:
        case docTypeOtherTrace:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The checks come before the project is touched, so a refused file never causes a new project to
// be made. An empty result, neither imported nor refused, means there is nothing to tell the user.
ExplorerFileImport ImportExplorerFile(const std::string& path, ExplorerImportServices& services) {
    // Every refusal names the file as the kit's file errors do, by its name without its folder
    // (as the program's text), with the reason.
    const std::string name = platform::TitleOfPath(path);
    if (std::optional<std::string> unreadable =
            uikit::CWyvFileSpec(path, uikit::wyvFileTypeNone).UnreadableText()) {
        return {false, std::move(unreadable)};
    }
    // With an error code file_size reports failure instead of throwing, so a file that vanished
    // since the previous check becomes a refusal.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return {false, "The file " + name + " cannot be read: " + error.message() + "."};
    }
    if (size == 0) {
        return {false, "The file " + name + " is empty: there is nothing to import."};
    }
    // Records whether the raw text question was put, which the sniffed type alone cannot tell.
    bool asked = false;
    // Wraps a copy of the probes: the wrapper refers to the local flag and must not outlive this
    // call. It forwards to the original in services, so storing it there would make it call
    // itself. An unset probe stays unset.
    FileRecognitionProbes probes = services.probes;
    if (probes.confirmRawText) {
        probes.confirmRawText = [&asked, &services](const std::string& file) {
            asked = true;
            return services.probes.confirmRawText(file);
        };
    }
    const DocumentFileType type = SniffFileType(path, true, probes);
    // Projects, setup files and exchange documents hold no fragments to add: they are opened,
    // never imported. A file the user declined to import as raw needs no word more.
    if (!IsFragmentFileType(type)) {
        // Unknown after the question means the user said no, and the result is silent. Unknown
        // without a question gets the message below, as does a recognised type that holds no
        // fragments.
        if (asked && type == docTypeUnknown) {
            return {};
        }
        return {false, std::string(kUnrecognizedFileMessage) + ": " + name};
    }
    // May make a project, hence its place after the checks. On null the import ends without a
    // refusal.
    CKySeqProject* project = services.projectOrNew();
    if (project == nullptr) {
        return {};
    }
    const platform::Result<FragmentFileImport> report = project->ImportFragmentFile(type, path);
    if (const std::optional<std::string> notice = ImportNotice(report, path)) {
        services.showMessage(*notice);
    }
    // The report is tested first because its value exists only on success.
    const bool added = report && report.value().imported > 0;
    // A problem does not rule out success: with three entries imported and one protein entry
    // refused, the result is true together with the text.
    if (std::optional<std::string> problem = ImportProblem(report, path)) {
        // The name is put in front only when the text lacks it, so it does not appear twice.
        if (problem->find(name) == std::string::npos) {
            *problem = "File " + name + ": " + *problem;
        }
        return {added, std::move(problem)};
    }
    return {added, std::nullopt};
}

// With 0 files remaining the text asks nothing, so it suits a box with a single button; 1 gives
// "the remaining file" and 3 gives "the remaining 3 files", both as a yes or no question.
std::string RefusalMessage(const std::string& refusal, std::size_t remaining) {
    if (remaining == 0) {
        return refusal;
    }
    const std::string files = remaining == 1
                                  ? "the remaining file"
                                  : "the remaining " + std::to_string(remaining) + " files";
    return refusal + "\n\nDo you want to import " + files + "?";
}

// Whatever is neither Yes nor No counts as cancel, so an unexpected answer is not taken as leave
// to drop the changes.
SaveAnswer ExplorerDocumentPrompter::AskSaveChanges(const std::string& question) {
    const std::int32_t answer = host_.TwMessageBox(
        question, SequencingHost::MbYesNoCancel | SequencingHost::MbIconWarning, 0);
    if (answer == SequencingHost::IdYes) {
        return SaveAnswer::yes;
    }
    if (answer == SequencingHost::IdNo) {
        return SaveAnswer::no;
    }
    return SaveAnswer::cancel;
}

// A dialog left without a choice gives nothing, which is distinct from a chosen path.
std::optional<std::string> ExplorerDocumentPrompter::AskSavePath(const std::string& suggestedName) {
    std::optional<FileDialogChoice> choice =
        dialogs_.Run(app::ProjectFileDialogRequest(FileDialogRequest::save, suggestedName));
    if (!choice) {
        return std::nullopt;
    }
    return choice->path;
}

void ExplorerDocumentPrompter::ReportError(const std::string& text) {
    host_.TwMessageBox(text, SequencingHost::MbOk | SequencingHost::MbIconError, 0);
}

}  // namespace explorer
