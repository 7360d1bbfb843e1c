/*
 * Turns the routed context of a command into project changes, clipboard data, drags and dialogs.
 * The commands pick their objects through the context rules, copy descriptors that must outlast a
 * dialog or a rebuild, and leave the real work to the model functions. Those ask their questions
 * through ApplicationExplorerShell, which passes them to the message boxes, the session and the
 * main frame. Copy and drag share MakeObjectsMimeData, while imports of files and text end in
 * Finish, which reports failures and tells whether anything came in. Locks, opened windows and
 * renames go to the main frame as notices when there is one.
 */
#include "explorer/ObjectCommands.h"

#include <QClipboard>
#include <QDrag>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <utility>

#include "app/api/AppShell.h"
#include "app/api/CommandIds.h"
#include "app/api/TWDialog.h"
#include "app/model/ProjectDocument.h"
#include "explorer/ObjectMimeData.h"
#include "explorer/ObjectPropertiesSheet.h"
#include "explorer/ProjectDrops.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ObjectProperties.h"
#include "explorer/model/ObjectTransfer.h"
#include "platform/qt/WindowDisable.h"
#include "resources/ProgramImages.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/AssemblySettings.h"
#include "sequencing/project/KySeqProject.h"

using app::ProjectDocument;
using app::TwMessageBox;

namespace explorer {

namespace {

using platform::MessageAnswer;
using platform::MessageBoxType;
using platform::MessageButtons;
using platform::MessageIcon;

// Called after a command has succeeded, never before, so that a refused or cancelled command
// leaves the flag as it was. Without an open document it does nothing.
void MarkModified(app::Application& application) {
    if (ProjectDocument* document = application.GetProjectDoc()) {
        document->SetModifiedFlag(true);
    }
}

// Takes the descriptors by value, because the pointers of a context lose their objects when the
// explorer rebuilds its list. Null entries are dropped, so the result may be shorter than the
// input: three pointers with one null give two copies.
std::vector<CObjInfo> Copies(const std::vector<const CObjInfo*>& objects) {
    std::vector<CObjInfo> copies;
    for (const CObjInfo* object : objects) {
        if (object != nullptr) {
            copies.push_back(*object);
        }
    }
    return copies;
}

// Code 0 stands for a rename that no window needs to hear of. Code 5 goes out as a contig rename
// and any other nonzero code as a fragment rename. The notice pairs the descriptor as it was
// passed in with the new name, so callers hand over the copy they took before the change.
void NotifyRename(app::Application& application, const CObjInfo& object, const std::string& name,
                  int code) {
    if (code == 0 || application.MainFrame() == nullptr) {
        return;
    }
    application.MainFrame()->OnAppNotify(
        code == 5 ? app::AppNotify::renameContig : app::AppNotify::renameFragment,
        app::ObjectRenameNotice{object, name});
}

// Sends the lock request (or its release) for the object's open window; true when the action
// may go on.
bool LockWindow(app::Application& application, const CObjInfo& object, std::int32_t key,
                bool lock) {
    // Without a main frame there is no window that could object, so the action goes on. Otherwise
    // a result of 0 from the hub is the refusal.
    app::MainFrameHub* hub = application.MainFrame();
    if (hub == nullptr) {
        return true;
    }
    const app::AppNotify code =
        IsContigType(object.m_type) ? app::AppNotify::lockContig : app::AppNotify::lockFragment;
    return hub->OnAppNotify(code, app::WindowLockRequest{lock ? 1 : 0, key}) != 0;
}

// The Edit dialog the fragment and contig windows use, over the explorer: it refuses a new name
// the rename rules refuse and stays open for the user to correct it.
bool RunEditDialog(ObjectEditText& text, const CObjInfo& object, app::Application& application,
                   QWidget* parent) {
    // The dialog works on its own copy of the three texts; `text` is replaced after OK alone, so a
    // cancel leaves the caller's texts untouched.
    const std::optional<seqdialogs::FragmentProperties> edited = seqdialogs::AskProperties(
        application.GetProject(), object.m_type, {text.name, text.description, text.comment},
        application.Frames(), parent);
    if (!edited) {
        return false;
    }
    // The dialog's text box breaks lines with LF alone; stored comments are cut at CR LF.
    text = {edited->name, edited->description,
            seqdialogs::JoinCommentLines(seqdialogs::SplitCommentText(edited->comment))};
    return true;
}

// An open window of the object edited takes the new texts from the project: a contig window
// or a fragment window reloads after its warning.
void ReloadEditedWindow(app::Application& application, const CObjInfo& object) {
    // The contig is looked up by its descriptor and reloaded through the host, while a fragment is
    // reported to the main frame by its id. A contig that is no longer found is skipped.
    CKySeqProject* project = application.GetProject();
    if (project == nullptr) {
        return;
    }
    if (IsContigType(object.m_type)) {
        if (CKyContig* contig = project->FindContigByInfo(object)) {
            application.Host().ReloadContigWindow(contig);
        }
    } else if (app::MainFrameHub* hub = application.MainFrame()) {
        hub->OnFragmentChanged(object.m_id);
    }
}

// Partial success counts as success: with three files of which one fails, the message names the
// failure and the result is still true because two were imported. An empty report shows no
// message.
bool Finish(const DroppedImport& done, app::Application& application) {
    const std::string report = done.Report();
    if (!report.empty()) {
        ShowObjectError(application, report);
    }
    return done.imported > 0;
}

}  // namespace

ApplicationExplorerShell::ApplicationExplorerShell(app::Application& application,
                                                   std::function<void()> showMainSet)
    : app_(application), showMainSet_(std::move(showMainSet)) {}

CKySeqProject* ApplicationExplorerShell::GetProject() {
    return app_.GetProject();
}

// Answers null when the session did not make a project, for instance because the user declined;
// otherwise the project is read afresh from the application.
CKySeqProject* ApplicationExplorerShell::NewProject() {
    return app_.Session().NewProject() ? app_.GetProject() : nullptr;
}

// Any answer other than Yes counts as No, so a box closed without a choice does not start the
// action.
ExplorerShell::Answer ApplicationExplorerShell::AskYesNo(const std::string& text) {
    const MessageAnswer a = TwMessageBox(
        app_.Frames(), text, MessageBoxType{MessageButtons::YesNo, MessageIcon::Exclamation});
    return a == MessageAnswer::Yes ? answerYes : answerNo;
}

// An answer that is neither Yes nor No falls through to Cancel, the choice that stops the whole
// operation.
ExplorerShell::Answer ApplicationExplorerShell::AskYesNoCancel(const std::string& text) {
    const MessageAnswer a = TwMessageBox(
        app_.Frames(), text, MessageBoxType{MessageButtons::YesNoCancel, MessageIcon::Exclamation});
    return a == MessageAnswer::Yes ? answerYes : a == MessageAnswer::No ? answerNo : answerCancel;
}

// With no main frame there are no windows to ask about, and the action counts as confirmed.
bool ApplicationExplorerShell::ConfirmWindowReach(const WindowReach& reach) {
    app::MainFrameHub* hub = app_.MainFrame();
    return hub == nullptr || hub->ConfirmWindowReach(reach);
}

void ApplicationExplorerShell::ShowMessage(const std::string& text) {
    TwMessageBox(app_.Frames(), text, MessageBoxType{});
}

// The callback is optional. Shells built without one, as for paste and reverse complement, ignore
// the request, and their callers refresh the panes afterwards.
void ApplicationExplorerShell::ShowMainSet() {
    if (showMainSet_) {
        showMainSet_();
    }
}

void ShowObjectError(app::Application& application, const std::string& text) {
    TwMessageBox(application.Frames(), text, MessageBoxType{MessageButtons::Ok, MessageIcon::Stop});
}

int OpenObjects(const ObjectCommandContext& context, app::Application& application,
                OpenProgress* progress) {
    app::MainFrameHub* hub = application.MainFrame();
    if (hub == nullptr) {
        return 0;
    }
    // The loop below runs over copies, so it does not depend on the list's descriptors while
    // windows are being opened.
    const std::vector<CObjInfo> objects = Copies(ContextOrSelection(context));
    return OpenEach(
        objects,
        [hub](const CObjInfo& object) {
            // Anything that is not a fragment type is sent as a contig. The hub's answer is not
            // looked at here.
            hub->OnAppNotify(IsFragmentType(object.m_type) ? app::AppNotify::openFragment
                                                           : app::AppNotify::openContig,
                             object);
        },
        progress);
}

// The order is load, lock, dialog, store, notify, unlock. Texts are loaded before the lock is
// asked for, so that a failed load can return with nothing to release.
bool EditObject(const ObjectCommandContext& context, app::Application& application, QWidget* parent,
                const ObjectEditRunner& runDialog) {
    const CObjInfo* found = ContextOrFirst(context);
    CKySeqProject* project = application.GetProject();
    // The type numbers from objFragment to objContigItem are the editable ones; sets lie outside
    // this range and end the command here.
    if (found == nullptr || project == nullptr || found->m_type < objFragment ||
        found->m_type > objContigItem) {
        return false;
    }
    const CObjInfo object = *found;  // the descriptor may go while the dialog is up
    std::optional<ObjectEditText> text = LoadObjectEdit(project, object);
    if (!text) {
        return false;
    }
    const std::int32_t key = object.m_id;
    // Once this lock is granted, the function must run on to the release at its end. An early
    // return added between the two would leave the object's window locked.
    if (!LockWindow(application, object, key, true)) {
        return false;
    }
    bool changed = false;
    const std::string oldName = text->name;
    const bool accepted =
        runDialog ? runDialog(*text, parent) : RunEditDialog(*text, object, application, parent);
    if (accepted) {
        // A name left as it was skips the rename check and counts as accepted, so editing just the
        // comment cannot fail on the name. A changed name is checked here for both dialogs, which
        // is what covers a `runDialog` that does no checking of its own.
        const NameStatus name = text->name != oldName
                                    ? CheckRename(project, object, text->name, false)
                                    : NameStatus(platform::Done{});
        if (!name) {
            TwMessageBox(application.Frames(), name.reason(),
                         MessageBoxType{MessageButtons::Ok, MessageIcon::Stop});
        } else {
            // ApplyObjectEdit reports through `renamed` whether the name was part of the change.
            // If only the description changed, `changed` is true and `renamed` false: the window
            // reloads and the project is marked, but no rename notice goes out.
            bool renamed = false;
            changed = ApplyObjectEdit(project, object, *text, renamed);
            if (changed) {
                if (renamed) {
                    NotifyRename(application, object, text->name, RenameNotifyCode(object.m_type));
                }
                // Runs after the texts are stored, since the window reads them back from the
                // project.
                ReloadEditedWindow(application, object);
                MarkModified(application);
            }
        }
    }
    // The release uses the same key as the request and is sent after a cancel or a refused name as
    // well; its answer does not matter any more.
    LockWindow(application, object, key, false);
    return changed;
}

// Shows the refusal itself but also returns the result, because the caller needs the outcome to
// decide whether to reopen the editor. `text` must not be null when the outcome is a rename, since
// it is turned into a string for the notice.
LabelEditResult EndObjectLabelEdit(const CObjInfo& object, const char* text, bool setItem,
                                   app::Application& application, QWidget*) {
    // The reference may point into the explorer's own descriptors, which a rename can replace; the
    // copy keeps the old state for the notice.
    const CObjInfo copy = object;
    const LabelEditResult result = EndLabelEdit(application.GetProject(), copy, text, setItem);
    if (result.outcome == LabelEditResult::refused) {
        TwMessageBox(application.Frames(), result.refusal.reason,
                     MessageBoxType{MessageButtons::Ok, MessageIcon::Stop});
    } else if (result.outcome == LabelEditResult::renamed) {
        NotifyRename(application, copy, text, result.notifyCode);
        MarkModified(application);
    }
    return result;
}

bool DeleteObjects(const ObjectCommandContext& context, app::Application& application,
                   std::function<void()> showMainSet) {
    // Copied before the first question, because showing the main set between deletions rebuilds
    // the list the context points into.
    const std::vector<CObjInfo> objects = Copies(TreeOrSelection(context));
    if (objects.empty()) {
        return false;
    }
    ApplicationExplorerShell shell(application, std::move(showMainSet));
    const bool deleted = DeleteExplorerItems(shell, objects);
    if (deleted) {
        MarkModified(application);
    }
    return deleted;
}

bool MakeReverseComplement(const ObjectCommandContext& context, std::int32_t position,
                           app::Application& application) {
    // The last argument of AddObjectsToExplorerFolder below asks for the reverse complement of the
    // copies. The sources are copied first, since adding to the main set may rebuild the
    // descriptors.
    const std::vector<CObjInfo> objects = Copies(ContextOrSelection(context));
    if (objects.empty() || application.GetProject() == nullptr) {
        return false;
    }
    ApplicationExplorerShell shell(application);
    const bool added = AddObjectsToExplorerFolder(shell, position, objects, true);
    if (added) {
        MarkModified(application);
    }
    return added;
}

// A true result means that a sheet was shown, not that the project changed. Mode 0 describes one
// set; any other mode describes the list's selection.
bool ShowObjectProperties(const ObjectCommandContext& context, int mode, int dataKind,
                          app::Application& application, QWidget* frame) {
    const CKySeqProject* project = application.GetProject();
    ObjectPropertySheet sheet;
    const CObjInfo* object = nullptr;
    if (mode == 0) {
        object = context.contextItem != nullptr ? context.contextItem : context.treeSelected;
        if (object == nullptr) {
            return false;
        }
        sheet = MakeSetProperties(project, dataKind, *object);
    } else {
        if (context.selection.empty()) {
            return false;
        }
        // The sheet's contents come from the whole selection, while its first object stands for it
        // when the sheet is run.
        object = context.selection.front();
        sheet = MakeSelectionProperties(project, dataKind, context.selection.Objects());
    }
    const CObjInfo shown = *object;  // the descriptor may go while the sheet is up
    // Keeps the main frame disabled until this function returns, so the user cannot change the
    // project from there while the sheet shows its values.
    const platform::qt::ScopedWindowDisable disable(
        application.MainFrame() != nullptr ? application.MainFrame()->Widget() : nullptr);
    RunObjectPropertiesSheet(sheet, project, dataKind, shown, application.Profile(), frame);
    return true;
}

// The exchange format and the objects are fixed now, but the project and the transfer folder are
// looked up when the file is asked for. If the project has been closed by then, the writer fails
// with a reason instead of using a stale pointer. The writer holds a reference to the application,
// which therefore has to outlive the data.
std::unique_ptr<ObjectsMimeData> MakeObjectsMimeData(const ObjectExchangeBlock& block,
                                                     app::Application& application) {
    const int format = application.AssemblySettings().m_fragment_exchange_format;
    const std::vector<CObjInfo> objects = block.objects;
    auto writer = [&application, objects, format]() -> platform::Result<std::string> {
        CKySeqProject* project = application.GetProject();
        if (project == nullptr) {
            return platform::Failure{"no project"};
        }
        const platform::Result<std::string> folder = application.TransferFolder();
        if (!folder) {
            return platform::Failure{folder.reason()};
        }
        return WriteObjectsDropFile(*project, objects, format, folder.value());
    };
    return std::make_unique<ObjectsMimeData>(block, writer);
}

// The context item wins over the selection. A contig opened from the tree's context menu yields a
// block of one object whose set type and set name are the contig's own; three selected rows yield
// three objects under the state's set. Callers recognise "nothing to copy" by the empty object
// list, not by the set fields.
ObjectExchangeBlock MakeCopyBlock(const ObjectCommandContext& context, const ExchangeToken& token,
                                  int dataKind, std::int32_t setType, const std::string& setName) {
    ObjectExchangeBlock block;
    block.token = token.Text();
    block.dataKind = dataKind;
    if (context.contextItem != nullptr) {
        block.setType = context.contextItem->m_type;
        block.setName = context.contextItem->m_name;
        block.objects = {*context.contextItem};
    } else if (context.listActive) {
        block.setType = setType;
        block.setName = setName;
        block.objects = Copies(context.selection.Objects());
    }
    return block;
}

bool CopyObjects(const ObjectCommandContext& context, const ExchangeToken& token, int dataKind,
                 std::int32_t setType, const std::string& setName, app::Application& application,
                 QClipboard& clipboard) {
    const ObjectExchangeBlock block = MakeCopyBlock(context, token, dataKind, setType, setName);
    if (block.objects.empty()) {
        return false;
    }
    std::unique_ptr<ObjectsMimeData> data = MakeObjectsMimeData(block, application);
    // The clipboard keeps the data after the explorer rebuilds its descriptors: the file is
    // written now, while they are valid.
    data->RenderDropFile();
    // The clipboard takes ownership of the data, hence the release.
    clipboard.setMimeData(data.release());
    return true;
}

// The forms are tried in a fixed order: this run's objects, then files, then text, and the first
// one present decides the result. `position` matters for the objects alone. An error in the block
// is shown, but files or text that came with it are still tried.
bool PasteObjects(const QMimeData& data, const ExchangeToken& token, std::int32_t position,
                  app::Application& application) {
    const IncomingData in = ReadIncomingData(data, token);
    if (!in.blockError.empty()) {
        ShowObjectError(application, in.blockError);
    }
    if (in.objects) {
        ApplicationExplorerShell shell(application);
        const bool added = PasteObjectBlock(shell, *in.objects, token, position);
        if (added) {
            MarkModified(application);
        }
        return added;
    }
    // Items that are not local files are enough to enter this branch, so that dropping nothing but
    // remote items still gives a message.
    if (!in.files.empty() || !in.notLocal.empty()) {
        SessionFileSink sink(application.Session());
        DroppedImport done = ImportDroppedFiles(sink, in.files, DropFileSniffer());
        // Added before Finish so that they appear in the same message as the files that could not
        // be read. With two files imported and one remote item, one message appears and the result
        // is true.
        for (const std::string& item : in.notLocal) {
            done.failures.push_back(item + ": only files on this computer can be imported.");
        }
        return Finish(done, application);
    }
    if (in.text) {
        // The directory and its contents are removed when `scratch` goes out of scope, so the
        // import has to be complete before this block returns.
        QTemporaryDir scratch;
        if (!scratch.isValid()) {
            ShowObjectError(application, "Cannot retrieve the text.");
            return false;
        }
        SessionFileSink sink(application.Session());
        const std::string folder = QFile::encodeName(scratch.path()).toStdString();
        return Finish(ImportSequenceText(sink, *in.text, folder, DropFileSniffer()), application);
    }
    return false;
}

bool PasteFromClipboard(const QClipboard& clipboard, const ExchangeToken& token,
                        std::int32_t position, app::Application& application) {
    const QMimeData* data = clipboard.mimeData();
    return data != nullptr && PasteObjects(*data, token, position, application);
}

bool ImportFiles(const std::vector<std::string>& paths, app::Application& application) {
    SessionFileSink sink(application.Session());
    return Finish(ImportDroppedFiles(sink, paths, DropFileSniffer()), application);
}

// Blocks until the drop or the cancel. An empty block starts no drag and answers IgnoreAction, the
// same as a drag that nobody accepted.
Qt::DropAction StartObjectDrag(QWidget* source, const ObjectExchangeBlock& block,
                               app::Application& application, const QPixmap& picture) {
    if (source == nullptr || block.objects.empty()) {
        return Qt::IgnoreAction;
    }
    auto* drag = new QDrag(source);  // owned by Qt's drag loop, deleted after it
    drag->setMimeData(MakeObjectsMimeData(block, application).release());
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        // Puts the cursor at the middle of the picture: one of 100 by 40 pixels gets the hot spot
        // (50, 20).
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    // Copy is both the sole action allowed and the default, so a receiver cannot take the objects
    // as a move and expect them to be removed here.
    return drag->exec(Qt::CopyAction, Qt::CopyAction);
}

Qt::DropAction DropActionFor(const QMimeData& data) {
    return IsAcceptableDrop(data) ? Qt::CopyAction : Qt::IgnoreAction;
}

// The command id in each action's data lets the caller tell the choices apart without comparing
// texts. The menu is owned by the returned pointer although it also has a Qt parent, so the
// pointer must be released or destroyed before the parent is.
std::unique_ptr<QMenu> MakeDropMenu(QWidget* parent) {
    auto menu = std::make_unique<QMenu>(parent);
    menu->addAction(resources::ProgramImage("copy"), QStringLiteral("&Copy Here"))
        ->setData(static_cast<int>(app::cmd::kDropCopyHere));
    if (IsMoveOffered()) {
        menu->addAction(resources::ProgramImage("move-here"), QStringLiteral("&Move Here"))
            ->setData(static_cast<int>(app::cmd::kDropMoveHere));
    }
    menu->addSeparator();
    menu->addAction(resources::ProgramImage("cancel"), QStringLiteral("Cancel"))
        ->setData(static_cast<int>(app::cmd::kDropCancel));
    return menu;
}

}  // namespace explorer
