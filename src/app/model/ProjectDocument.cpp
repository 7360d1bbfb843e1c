/*
 * Opens, saves, closes and reverts the one open project and keeps its document's path, title and
 * modified flag in step. Closing has two phases: the windows' and the document's questions are
 * answered first, then the answers are carried out, and only after that is the old project
 * dropped. Opening and reverting read the file into a separate project and swap it in at the end,
 * so a failed read costs nothing. A loading flag turns away a second read while progress reports
 * run, and a generation counter grows whenever a project is put in place.
 */
#include "app/model/ProjectDocument.h"

#include <exception>
#include <utility>

#include "app/model/ShellUtilities.h"
#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhTokenizerException.h"
#include "platform/ArchiveException.h"
#include "platform/DiskFile.h"
#include "platform/Exception.h"
#include "platform/Windows1252.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/Utilities.h"

namespace app {

namespace {

constexpr int kProgressStep = 100;              // bytes read between two reports, at least
constexpr char kNewProjectTitle[] = "Project";  // a new project's name and title

// The reason an exception gives, after the operation's own words.
std::string Explain(const char* what, const std::exception& error) {
    // With the reason "disk full" the text becomes the operation's words, a line break and "disk
    // full"; an empty reason adds no trailing line break.
    const std::string reason = error.what();
    return reason.empty() ? std::string(what) : std::string(what) + "\n" + reason;
}

// Why a project file could not be opened. A file whose contents cannot be read as a project is
// damaged: the message names it, as every refused file is named, and says so before the reader's
// detail.
std::string ExplainOpenFailure(const std::string& path, const std::exception& error) {
    // Only these three exception types count as damage. Any other, ReadCancelled included, gets
    // the general words followed by its own reason.
    const bool damaged = dynamic_cast<const platform::CArchiveException*>(&error) != nullptr ||
                         dynamic_cast<const CRhArchiveException*>(&error) != nullptr ||
                         dynamic_cast<const CRhTokenizerException*>(&error) != nullptr;
    if (!damaged) {
        return Explain("Failed to open document.", error);
    }
    const std::string what = "Failed to open document.\nThe file \"" + platform::TitleOfPath(path) +
                             "\" is damaged: it cannot be read as a project.";
    return Explain(what.c_str(), error);
}

}  // namespace

// --- ProgressSource -------------------------------------------------------------------------

ProgressSource::ProgressSource(platform::ByteSource& source, ReadProgress report)
    : source_(source), report_(std::move(report)), length_(source.Remaining()) {}

std::size_t ProgressSource::Read(void* buffer, std::size_t size) {
    const std::size_t n = source_.Read(buffer, size);
    read_ += n;
    // With a length of 1000 and reads of 60 bytes, the first read reports nothing, the second
    // reaches 120 and reports 12, and the next report comes at 240 with 24. A zero length is left
    // out because the percentage divides by it. A last stretch under 100 bytes is not reported, so
    // a receiver must not wait for 100 percent.
    if (report_ && length_ > 0 && read_ - reported_ >= kProgressStep) {
        reported_ = read_;
        // Read can only return a byte count, so a stop leaves as an exception;
        // ReadProjectForOpening catches it and answers with a Failure.
        if (!report_(
                RoundToInt(100.0 * static_cast<double>(read_) / static_cast<double>(length_)))) {
            throw ReadCancelled();
        }
    }
    return n;
}

// --- ProjectDocument ------------------------------------------------------------------------

ProjectDocument::ProjectDocument(std::unique_ptr<CKySeqProject> project, std::string title)
    : project_(std::move(project)), title_(std::move(title)) {}

// Defined here because the header only declares CKySeqProject, and deleting the project needs its
// full type.
ProjectDocument::~ProjectDocument() = default;

// The title is built from the project's name at this moment, so a caller that renames the project
// does so before calling this: "Clone7" gives "Clone7 *" when modified and "Clone7" when not.
void ProjectDocument::SetModifiedFlag(bool modified) {
    modified_ = modified;
    std::string title = project_->m_name;
    if (modified) {
        title += " *";
    }
    if (title != title_) {
        title_ = std::move(title);
    }
}

std::optional<ProjectDocument::ClosingSave> ProjectDocument::AskBeforeClosing(
    DocumentPrompter& prompter, bool willChange) {
    // An unmodified project still asks when a window's pending save is about to change it;
    // otherwise that change would reach the project but never its file.
    if (!modified_ && !willChange) {
        return ClosingSave{};
    }
    // Three outcomes must stay apart: nullopt stops the close, an answer with `write` false lets
    // it go on without saving, and one with `write` true carries the file to write.
    switch (prompter.AskSaveChanges("Save changes to " + NameInQuestions() + "?")) {
        case SaveAnswer::cancel:
            return std::nullopt;
        case SaveAnswer::no:
            return ClosingSave{};
        case SaveAnswer::yes:
            break;
    }
    if (!path_.empty()) {
        return ClosingSave{true, path_};
    }
    const std::optional<std::string> path = AskPath(prompter);
    if (!path) {
        return std::nullopt;
    }
    return ClosingSave{true, *path};
}

bool ProjectDocument::SaveAsAnswered(const ClosingSave& answer, DocumentPrompter& prompter) {
    // An answer that asks for no writing counts as success, so the close goes on; the modified
    // flag is left as it is.
    return !answer.write || SaveTo(answer.path, prompter);
}

bool ProjectDocument::SaveModified(DocumentPrompter& prompter) {
    const std::optional<ClosingSave> answer = AskBeforeClosing(prompter, false);
    return answer && SaveAsAnswered(*answer, prompter);
}

bool ProjectDocument::SaveProject(DocumentPrompter& prompter) {
    if (path_.empty()) {
        return SaveProjectAs(prompter);
    }
    return SaveTo(path_, prompter);
}

bool ProjectDocument::SaveProjectAs(DocumentPrompter& prompter) {
    const std::optional<std::string> path = AskPath(prompter);
    return path && SaveTo(*path, prompter);
}

std::string ProjectDocument::NameInQuestions() const {
    return project_->m_name.empty() ? "Untitled" : project_->m_name;
}

std::optional<std::string> ProjectDocument::AskPath(DocumentPrompter& prompter) const {
    std::string suggested = path_;
    if (suggested.empty()) {
        // The project's name is text; the dialog takes a file's name.
        suggested = platform::FileNameOfText(NameInQuestions()) + ".twp";
    }
    std::optional<std::string> path = prompter.AskSavePath(suggested);
    // An empty path from the dialog is treated as a cancel, so SaveTo is not given an empty name
    // and `path_` keeps its meaning of "has a file".
    if (path && path->empty()) {
        return std::nullopt;
    }
    return path;
}

bool ProjectDocument::SaveTo(const std::string& path, DocumentPrompter& prompter) {
    try {
        SaveProjectFile(path, *project_);
    } catch (const std::exception& error) {
        prompter.ReportError(Explain("Failed to save document.", error));
        return false;
    }
    // Reached only after the file was written, so a failed save changes neither path, name nor
    // flag. The project is renamed before the flag is cleared because SetModifiedFlag takes the
    // title from that name.
    path_ = path;
    project_->m_name = GetFileBaseName(path);
    SetModifiedFlag(false);
    return true;
}

// --- Reading --------------------------------------------------------------------------------

platform::Result<std::unique_ptr<CKySeqProject>> ReadProjectForOpening(
    const std::string& path, DocumentFileType type, ProjectServices& services,
    const ReadProgress& progress) {
    // Making the project and opening the file also stand inside the try, so their exceptions
    // become a Failure too. A half-read project is destroyed on the way out and never reaches the
    // caller.
    try {
        std::unique_ptr<CKySeqProject> project = services.MakeProject();
        platform::FileReader file(path);
        ProgressSource source(file, progress);
        if (type == docTypeExchange) {
            CRhArchive ar(source, CRhArchive::load);
            project->ImportFromExchange(ar);
        } else {
            ReadProjectFile(source, *project);
        }
        return project;
    } catch (const std::exception& error) {
        return platform::Failure{ExplainOpenFailure(path, error)};
    }
}

// --- ProjectSession -------------------------------------------------------------------------

ProjectSession::ProjectSession(DocumentPrompter& prompter, ProjectServices& services,
                               FileRecognitionProbes probes)
    : prompter_(prompter), services_(services), probes_(std::move(probes)) {}

ProjectSession::~ProjectSession() = default;

ProjectSession::Opened ProjectSession::OpenDocumentFile(const std::string& path) {
    if (loading_) {
        return Opened::failed;
    }
    const DocumentFileType type = SniffFileType(path, false, probes_);
    switch (type) {
        case docTypeUnknown:
        case docTypeRawText:
            // Raw text is imported only through the explorer's import, which asks.
            return Opened::failed;
        case docTypeProject:
        case docTypeExchange: {
            // A Cancel in a question keeps the open project: nothing was opened.
            const std::uint64_t before = generation_;
            OpenProject(path, type);
            // The pointer OpenProject returns cannot tell success, since a Cancel gives back the
            // document that was already open; only Install moves the generation on.
            return generation_ != before ? Opened::project : Opened::failed;
        }
        case docTypeAssemblySetup:
            return services_.LoadAssemblySettings(path) ? Opened::settings : Opened::failed;
        case docTypeGenBank:
        case docTypeEmbl:
        case docTypeFasta:
        case docTypeAbif:
        case docTypeCodedText:
        case docTypeOtherTrace:
            // Fragments need a project to go into, so an empty one is made first. It stays open
            // even when the import is then refused.
            if (!document_ && !NewProject()) {
                return Opened::failed;
            }
            return services_.ImportFragmentFile(document_->Project(), type, path) ? Opened::imported
                                                                                  : Opened::refused;
    }
    return Opened::failed;
}

ProjectDocument* ProjectSession::OpenProject(const std::string& path, DocumentFileType type) {
    if (loading_) {
        return nullptr;
    }
    if (type != docTypeProject && type != docTypeExchange) {
        return document_.get();
    }
    // From here to CloseAsAnswered the answers are only held in `close`; an early return drops
    // them with nothing saved or closed.
    std::optional<ProjectClose> close = AskToCloseProject();
    if (!close) {
        return document_.get();
    }
    std::unique_ptr<CKySeqProject> read = ReadReporting(path, type);
    if (!read) {
        return nullptr;
    }
    // When a save fails, the project just read is discarded and the old one stays in place.
    if (!CloseAsAnswered(*close)) {
        return document_.get();
    }
    if (close->save.write && SameFile(close->save.path, path)) {
        // The project that closes was just written into the file to open: what opens is what
        // the file holds now, not what it held before. Read again, the file stays with its
        // project when it cannot be read.
        read = ReadReporting(path, type);
        // The windows have closed by now, but the old project is still held and its changes are in
        // the file, so it is what the caller gets back.
        if (!read) {
            return document_.get();
        }
    }
    const std::string title = GetFileBaseName(path);
    read->m_name = title;
    Install(std::move(read), type == docTypeProject ? path : std::string(), title);
    return document_.get();
}

bool ProjectSession::NewProject() {
    if (!CloseProject()) {
        return false;
    }
    // The new project goes by its document's title until it is saved under a file's name, so
    // that the title, the save question and the proposed file name all say the same.
    std::unique_ptr<CKySeqProject> project = services_.MakeProject();
    project->m_name = kNewProjectTitle;
    // The document starts unmodified and without a path, so its first Save asks for a file.
    // ProjectGone is not called here because CloseProject has already done so.
    document_ = std::make_unique<ProjectDocument>(std::move(project), kNewProjectTitle);
    ++generation_;
    return true;
}

std::optional<ProjectSession::ProjectClose> ProjectSession::AskToCloseProject() {
    ProjectClose close;
    // Without an open project the empty answer means "go on, nothing to do", which differs from
    // the nullopt of a cancel.
    if (!document_) {
        return close;
    }
    if (windows_ != nullptr) {
        close.windows = windows_->AskToClose();
        if (close.windows == nullptr) {
            return std::nullopt;
        }
    }
    // The windows are asked first because a Yes there decides whether the project's own question
    // is needed.
    std::optional<ProjectDocument::ClosingSave> save = document_->AskBeforeClosing(
        prompter_, close.windows != nullptr && close.windows->WillSave());
    if (!save) {
        return std::nullopt;
    }
    close.save = *save;
    return close;
}

bool ProjectSession::CloseAsAnswered(ProjectClose& close) {
    if (!document_) {
        return true;
    }
    // The order matters: the windows save into the project, then the project is written with those
    // changes, and the windows close only when both succeeded. The first failure skips the rest,
    // so edits still held in a window are not thrown away.
    if ((close.windows != nullptr && !close.windows->SaveAnswered()) ||
        !document_->SaveAsAnswered(close.save, prompter_)) {
        return false;
    }
    if (close.windows != nullptr) {
        close.windows->CloseAnswered();
    }
    return true;
}

bool ProjectSession::CloseProject() {
    std::optional<ProjectClose> close = AskToCloseProject();
    if (!close || !CloseAsAnswered(*close)) {
        return false;
    }
    // The document goes before the windows are told, so GetDocument already answers null inside
    // ProjectGone.
    document_.reset();
    if (windows_ != nullptr) {
        windows_->ProjectGone();
    }
    return true;
}

bool ProjectSession::RevertProject() {
    // A new project, or one from an exchange document, has no file to go back to.
    if (loading_ || !document_ || document_->GetPathName().empty()) {
        return false;
    }
    // A copy, because GetPathName returns a reference into the document that Install destroys.
    const std::string path = document_->GetPathName();
    std::unique_ptr<CKySeqProject> read = ReadReporting(path, docTypeProject);
    if (!read) {
        return false;
    }
    // The windows show objects of the project that goes. The user agreed to lose every change:
    // a save question would save into the project that is about to be replaced.
    if (windows_ != nullptr) {
        windows_->Discard();
    }
    const std::string title = GetFileBaseName(path);
    read->m_name = title;
    Install(std::move(read), path, title);
    return true;
}

std::unique_ptr<CKySeqProject> ProjectSession::ReadReporting(const std::string& path,
                                                             DocumentFileType type) {
    if (loading_) {
        return nullptr;
    }
    bool cancelled = false;
    const ReadProgress progress = [this, &cancelled](int percent) {
        // A cancel and a damaged file both come back as a Failure, so this flag is what keeps a
        // cancel from being shown as an error. Without a progress receiver the reading goes on.
        cancelled = progress_ && !progress_(percent);
        return !cancelled;
    };
    // Progress reports may let in events that try to open or revert; those calls see this flag and
    // return at once. ReadProjectForOpening turns standard exceptions into a Failure, so the reset
    // below is reached after a failed read as well.
    loading_ = true;
    platform::Result<std::unique_ptr<CKySeqProject>> read =
        ReadProjectForOpening(path, type, services_, progress);
    loading_ = false;
    if (!read) {
        if (!cancelled) {
            prompter_.ReportError(read.reason());
        }
        return nullptr;
    }
    return std::move(read.value());
}

void ProjectSession::Install(std::unique_ptr<CKySeqProject> project, std::string path,
                             std::string title) {
    document_.reset();  // the old project goes before the new one is shown
    // The title is copied here because it is needed again below, where SetTitle has the last word
    // over the title SetModifiedFlag derives.
    document_ = std::make_unique<ProjectDocument>(std::move(project), title);
    ++generation_;
    document_->SetModifiedFlag(false);
    document_->SetPathName(std::move(path));
    document_->SetTitle(std::move(title));
    // Told last, so that a window asking for the document during the call finds the new project
    // with its path and title set.
    if (windows_ != nullptr) {
        windows_->ProjectGone();
    }
}

}  // namespace app
