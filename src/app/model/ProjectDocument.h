#pragma once

// The open project and its document: the project model with the document's path, title and
// modified flag, the save question, Save, Save As and Revert, and the application's project
// operations (open a file by its recognised type, new, close). The user is reached through a
// prompter, so that the window side shows dialogs and tests script the answers. Nothing is
// lost on any failure: a project that cannot be read leaves the open project as it was, a save
// that fails leaves the file as it was and the document modified.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/model/FileRecognition.h"
#include "platform/ByteStream.h"
#include "platform/Result.h"

class CKySeqProject;

namespace app {

enum class SaveAnswer { yes, no, cancel };

// Where the document asks the user and reports to the user.
class DocumentPrompter {
public:
    virtual ~DocumentPrompter() = default;
    // The save question (Yes, No, Cancel) with the text "Save changes to %1?".
    virtual SaveAnswer AskSaveChanges(const std::string& question) = 0;
    // The Save As dialog for a project file, starting with the suggested file name; nothing
    // when the user cancels.
    virtual std::optional<std::string> AskSavePath(const std::string& suggestedName) = 0;
    // Shows a failure of reading or writing.
    virtual void ReportError(const std::string& text) = 0;
};

// What the project operations need of the rest of the program.
class ProjectServices {
public:
    virtual ~ProjectServices() = default;
    // A new empty project of the program (with its host).
    virtual std::unique_ptr<CKySeqProject> MakeProject() = 0;
    // Imports the fragments of a trace or sequence file into the project; it reports its own
    // problems. False when nothing could be imported.
    virtual bool ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                                    const std::string& path) = 0;
    // Replaces the application's assembly settings by those of the setup file.
    virtual bool LoadAssemblySettings(const std::string& path) = 0;
};

// What a reading's progress report answers: whether the reading goes on.
using ReadProgress = std::function<bool(int percent)>;

// A source that reports how much of it was read: every time at least 100 bytes were read since
// the last report, the percentage of the whole, rounded. A report that answers false stops the
// reading: the read throws ReadCancelled.
class ProgressSource final : public platform::ByteSource {
public:
    ProgressSource(platform::ByteSource& source, ReadProgress report);
    std::size_t Read(void* buffer, std::size_t size) override;
    std::uint64_t Remaining() const override { return source_.Remaining(); }

private:
    platform::ByteSource& source_;
    ReadProgress report_;
    std::uint64_t length_;
    std::uint64_t read_ = 0;
    std::uint64_t reported_ = 0;
};

// Thrown by a ProgressSource whose report asked the reading to stop.
class ReadCancelled final : public std::exception {
public:
    const char* what() const noexcept override { return "The reading was cancelled."; }
};

class ProjectDocument {
public:
    ProjectDocument(std::unique_ptr<CKySeqProject> project, std::string title);
    ~ProjectDocument();
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    CKySeqProject& Project() const { return *project_; }
    // The file the document is saved to; empty for a project that has none yet (a new project,
    // or one made from an exchange document).
    const std::string& GetPathName() const { return path_; }
    void SetPathName(std::string path) { path_ = std::move(path); }
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    bool IsModified() const { return modified_; }
    // The flag, and the title: the project's name, with " *" while modified.
    void SetModifiedFlag(bool modified);

    // What the save question before the project closes decided: whether to write the project,
    // and the file to write it to.
    struct ClosingSave {
        bool write = false;
        std::string path;
    };
    // The save question before the project closes, when it is modified or `willChange` (a
    // window's save the user answered Yes to will change it), and the file's name when it has
    // none yet; nothing is written. Nothing when the user cancelled either.
    std::optional<ClosingSave> AskBeforeClosing(DocumentPrompter& prompter, bool willChange);
    // Writes the project as the answer asked; false when that failed (reported).
    bool SaveAsAnswered(const ClosingSave& answer, DocumentPrompter& prompter);
    // The save question when modified: Cancel answers false; Yes saves and answers whether
    // that succeeded; No answers true.
    bool SaveModified(DocumentPrompter& prompter);
    // Saves to the document's file, asking for one when it has none; then the project and the
    // document are named after the file. False when cancelled or failed (reported, the document
    // stays modified and the file as it was).
    bool SaveProject(DocumentPrompter& prompter);
    // The same, always asking for the file.
    bool SaveProjectAs(DocumentPrompter& prompter);

private:
    bool SaveTo(const std::string& path, DocumentPrompter& prompter);
    // The project as the save question names it.
    std::string NameInQuestions() const;
    // The Save As dialog for the project's file; nothing when the user cancelled.
    std::optional<std::string> AskPath(DocumentPrompter& prompter) const;

    std::unique_ptr<CKySeqProject> project_;
    std::string path_;
    std::string title_;
    bool modified_ = false;
};

// Reads a project file or an exchange document into a new project; the reason on failure
// (also when the progress report stopped the reading).
platform::Result<std::unique_ptr<CKySeqProject>> ReadProjectForOpening(
    const std::string& path, DocumentFileType type, ProjectServices& services,
    const ReadProgress& progress);

// The windows of the open project's objects, as the session closes them with the project: every
// question is answered first, the project's own included, and only then are the answers carried
// out, or none of them.
class ProjectWindows {
public:
    // One close of every window with the project, a user action that lasts as long as the
    // object: the answers its questions got are carried out by its calls, and those it did not
    // carry out go with it (each window keeps its edits and its question), however the close
    // ends (a Cancel in the project's own question, a file that cannot be read, a save that
    // stopped).
    class Closing {
    public:
        virtual ~Closing() = default;
        // Whether a window was answered Yes: its save will change the project.
        virtual bool WillSave() const = 0;
        // Saves each window answered Yes; false when a save stopped.
        virtual bool SaveAnswered() = 0;
        // Closes every window: those answered No lose their edits.
        virtual void CloseAnswered() = 0;
    };

    virtual ~ProjectWindows() = default;
    // Each window with unsaved edits asks its own save question, with nothing done yet; the
    // close, or null when the user cancelled one (every window keeps its edits and its
    // question).
    virtual std::unique_ptr<Closing> AskToClose() = 0;
    // Closes every window without a question: the user agreed to lose every change (a revert).
    virtual void Discard() = 0;
    // The project whose objects the program showed is gone (closed, or replaced by another):
    // what still shows them (the explorer's list and tree) lets go of them at once, before
    // anything paints them or reads them.
    virtual void ProjectGone() {}
};

// The application's hold on the one open project.
class ProjectSession {
public:
    // What OpenDocumentFile did.
    enum class Opened {
        failed,    // not recognised, not to be opened, cancelled or failed (reported)
        project,   // a project or exchange document is now the open project
        settings,  // the assembly settings were replaced
        imported,  // fragments were imported into the open project (made when there was none)
        refused,   // a file of fragments of which none could be imported (reported)
    };

    ProjectSession(DocumentPrompter& prompter, ProjectServices& services,
                   FileRecognitionProbes probes = DefaultFileRecognitionProbes());
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // The open project's document; null while no project is open.
    ProjectDocument* GetDocument() const { return document_.get(); }
    // Counts the projects made or opened: a new value means a new open project. Safe to read
    // from any thread, so that a worker's report can name the project it was about.
    std::uint64_t GetGeneration() const { return generation_.load(); }
    // Reading progress in percent, for the explorer's load display. A report that answers false
    // cancels the opening: the open project stays as it was, and nothing is reported.
    void SetLoadProgress(ReadProgress progress) { progress_ = std::move(progress); }
    // Whether a project file is being read (the progress reports may let other events in).
    bool IsLoading() const { return loading_; }
    // The windows of the open project's objects (may be null: none), which close before the
    // project goes, each asking to save its changes, and without their questions when the user
    // agreed to lose every change (a revert). They must outlive the session's use of them.
    void SetWindows(ProjectWindows* windows) { windows_ = windows; }

    // Opens the file by its recognised type (never by its extension). Fails at once while a
    // project is being read.
    Opened OpenDocumentFile(const std::string& path);
    // Opens a project file or an exchange document as the open project, as the File menu's Open
    // does: the open project's windows ask their questions and the save question of a modified
    // open project follows (a Cancel in either keeps it); the file is read into a new project
    // before anything the answers asked for is done, so that a file that cannot be read leaves
    // the old project open with its windows as they were (the failure is reported). A project from
    // an exchange document has no path, so that Save asks for a project file. Null when nothing was
    // opened.
    ProjectDocument* OpenProject(const std::string& path, DocumentFileType type);
    // Closes the open project (the save question may cancel it) and makes an empty one named
    // and titled "Project". False when cancelled.
    bool NewProject();
    // Closes the open project after its windows' questions and its save question; false when
    // the user cancelled one or a save failed (nothing was dropped then).
    bool CloseProject();
    // Reads the document's file anew, dropping the changes: the user agreed to lose them all, so
    // neither the project nor its windows ask to save. The file is read first; once it was read,
    // the windows close without their questions and the project read replaces the open one.
    // False without a path, when cancelled, or when the file cannot be read (reported; the
    // project and its windows stay as they were).
    bool RevertProject();

private:
    void Install(std::unique_ptr<CKySeqProject> project, std::string path, std::string title);
    // What the questions before the open project goes answered: its windows' (their close,
    // null without windows) and its own (nothing to write without an open project).
    struct ProjectClose {
        std::unique_ptr<ProjectWindows::Closing> windows;
        ProjectDocument::ClosingSave save;
    };
    // The questions before the open project goes, its windows' and its own, with nothing done
    // yet; nothing when the user cancelled one.
    std::optional<ProjectClose> AskToCloseProject();
    // Carries out the answers: the windows answered Yes are saved, the project is written as
    // answered, and every window closes. False when a save failed (the windows keep what was
    // not yet done).
    bool CloseAsAnswered(ProjectClose& close);
    // Reads the file with the load progress, one reading at a time; a failure other than a
    // cancel is reported. Null when nothing was read.
    std::unique_ptr<CKySeqProject> ReadReporting(const std::string& path, DocumentFileType type);

    DocumentPrompter& prompter_;
    ProjectServices& services_;
    FileRecognitionProbes probes_;
    ReadProgress progress_;
    ProjectWindows* windows_ = nullptr;
    bool loading_ = false;
    std::unique_ptr<ProjectDocument> document_;
    std::atomic<std::uint64_t> generation_ = 0;
};

}  // namespace app
