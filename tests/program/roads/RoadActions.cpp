// The actions of a road's steps, each through the program's real windows as its user takes it:
// the explorer's commands on the rows of its list and its set tree, the keys of the read and
// contig windows, their menus' commands, the tool windows, the file dialog and a second start's
// hand-over. A step whose object is gone (a window closed, a read deleted) does nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "app/InstanceChannel.h"
#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/PrivateFolder.h"
#include "app/model/ProjectDocument.h"
#include "app/model/SeqCommandLine.h"
#include "baserow/EditableSequence.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "explorer/SetListBox.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "graphs/chrom/ChromoGraphWnd.h"
#include "graphs/framework/DataManagerWnd.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/program/roads/ExplorerActions.h"
#include "tests/program/roads/RoadWalker.h"
#include "tests/program/roads/WindowActions.h"
#include "tests/support/ModalAnswer.h"

namespace roads {

namespace cmd = app::cmd;
using program_test::OpenToolWindow;

namespace {

// How long a second start waits to reach the running program.
constexpr int kConnectMs = 5000;

// Picks one of the four letter keys by remainder, so a larger variant wraps round: 6 % 4 is 2,
// which gives the G key. The value has to be zero or above, as a negative remainder would index
// before the array.
Qt::Key Letter(std::int32_t which) {
    constexpr Qt::Key kLetters[] = {Qt::Key_A, Qt::Key_C, Qt::Key_G, Qt::Key_T};
    return kLetters[which % 4];
}

// Folds a step's position into 0 to length - 1, so a position written for a longer sequence still
// lands inside a shorter one: 17 in a length of 5 gives 2. A length of 0 gives 0 instead of
// dividing by it.
std::int32_t Modulo(std::int32_t at, std::size_t length) {
    return length == 0 ? 0 : static_cast<std::int32_t>(static_cast<std::size_t>(at) % length);
}

// Reads a step's keys as a window: the first is the kind (0 a read's window, anything else a
// contig's), the second the object's key. With fewer than two keys, at() throws std::out_of_range.
WindowId IdOf(const std::vector<std::int32_t>& keys) {
    return {keys.at(0) == 0 ? app::ObjectWindowKind::fragment : app::ObjectWindowKind::contig,
            keys.at(1)};
}

// Works on its own copy, so the caller's sequence keeps its gaps: "A-C-" comes back as "AC".
std::string Ungapped(std::string bases) {
    std::erase(bases, '-');
    return bases;
}

}  // namespace

// Sends the step to the method that carries it out. Acts that share a method are told apart there
// by step.act, often with the last one as the default branch, so an act added to a shared case
// needs its own branch in that method too.
void Walker::Carry(const Step& step) {
    // The handlers below use Project() without a null check of their own. With no project open,
    // only the step that opens one may pass.
    if (Project() == nullptr && step.act != Act::closeAndOpenProject) {
        Log("  (no project)");
        return;
    }
    // A key the step lacks reads as 0. This covers only the handlers given a bare key; those given
    // the whole step look at step.keys themselves.
    const auto key = [&step](std::size_t i) { return i < step.keys.size() ? step.keys[i] : 0; };
    switch (step.act) {
        case Act::openRead:
            return OpenRead(key(0));
        case Act::openContig:
            return OpenContig(key(0));
        case Act::typeIntoRead:
            return TypeIntoRead(step);
        // The flag chooses the lane that takes the letter: false for the row of the read in
        // keys[1], true for the consensus.
        case Act::typeIntoReadRow:
            return TypeIntoContig(step, false);
        case Act::typeIntoConsensus:
            return TypeIntoContig(step, true);
        case Act::minimiseOrRestore:
            return MinimiseOrRestore(step);
        case Act::saveRead:
        case Act::closeRead:
        case Act::revertRead:
            return ReadCommand(step);
        case Act::undoRedo:
            return UndoRedo(step);
        case Act::saveContig:
        case Act::closeContig:
            return ContigCommand(step);
        case Act::dismissAssembly:
            return DismissAssembly(key(0));
        case Act::deleteRead:
            return DeleteReads(step.keys);
        case Act::deleteContig:
            return DeleteContig(key(0));
        case Act::assemble:
            return Assemble(step);
        case Act::tool:
            return RunTool(step);
        case Act::closeAndOpenProject:
            return CloseAndOpenProject();
        case Act::closeAll:
            return CloseAll(step);
        case Act::revertProject:
            explorer_->RunCommand(cmd::kRevert);
            return;
        case Act::handedProject:
            return HandOver(path_);
        case Act::editObject:
            return EditObject(step);
        case Act::renameInList:
        case Act::renameInTree:
            return Rename(step);
        case Act::saveProject:
            // The path is used only if Save brings up the file dialog, that is, for a project
            // without a file.
            road_actions::SaveProject(*explorer_, path_);
            return;
        case Act::saveProjectAs:
            return SaveProjectAs(step);
        case Act::openOtherProject:
        case Act::openRecent:
        case Act::dropProject:
            return OpenFile(step);
        case Act::addFragments:
        case Act::dropReads:
        case Act::handedRead:
            return ReadsIn(step);
        case Act::dropReadsOnRead:
            return DropReadsOnRead(step);
        case Act::reverseComplementRead:
            Log("  of the read " + ReadName(key(0)));
            road_actions::ReverseComplement(App(), *explorer_, key(0));
            return;
        case Act::reverseRowInContig:
        case Act::blockMoveInContig:
            return ReverseRow(step);
        case Act::saveReadAs:
            return SaveReadAs(step);
        case Act::callPeaksInRead:
        case Act::viewOptionInRead:
            return ReadDialog(step);
        case Act::runUserTool:
            return RunUserTool(step);
        case Act::exitProgram:
        case Act::closeMainFrame:
        case Act::endSession:
            return EndProgram(step);
        // The enumerator that counts the acts is no step. It is named here in place of a default
        // label, so a compiler that checks switches over enums can still report an act without a
        // case.
        case Act::count:
            break;
    }
}

// --- The explorer ------------------------------------------------------------------------------

bool Walker::ShowMainSetList() {
    // Cannot fail; it returns true so that Assemble can choose between this and ShowSetOfContig in
    // one condition.
    explorer_->ShowMainSet();
    program_test::ShowList(*explorer_);
    return true;
}

// Goes from the contig's id to its assembly and from the assembly's name to the item in the set
// tree. On false the list still shows what it showed before, so callers must stop there and not
// look for rows in it.
bool Walker::ShowSetOfContig(std::int32_t id) {
    // The set of the contig's assembly, as a click on it in the set tree shows it.
    const CKyContig* contig = Project()->FindContigById(std::to_string(id));
    const CAssemblyTree* node = contig != nullptr ? contig->GetAssembly() : nullptr;
    const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
    if (assembly == nullptr) {
        Log("  (the contig is gone)");
        return false;
    }
    explorer::CXSetListBox& tree = explorer_->Tree();
    const QModelIndex item = tree.FindSetItem(assembly->m_name);
    if (!item.isValid()) {
        return false;
    }
    tree.setFocus();
    // Making the item current is what switches the list to that set. The focus is in the tree at
    // this point, so the list is then made the active pane for the row commands that follow.
    tree.selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    return true;
}

void Walker::OpenRead(std::int32_t key) {
    Log("  the read " + ReadName(key));
    ShowMainSetList();
    // The row is looked up only after the main set is shown, because row numbers belong to the set
    // the list shows at the moment. A deleted read has no row, and then no command is run.
    const int row = program_test::RowOf(*explorer_, key);
    if (row >= 0) {
        program_test::RunOnRows(*explorer_, {row}, cmd::kOpen);
    }
}

void Walker::OpenContig(std::int32_t id) {
    Log("  the contig " + ContigName(id) + " (" + std::to_string(id) + ")");
    // The contig's row stands in its assembly's set, not in the main set, so that set has to be in
    // the list before the id is looked up.
    if (!ShowSetOfContig(id)) {
        return;
    }
    const int row = program_test::RowOf(*explorer_, id);
    if (row >= 0) {
        program_test::RunOnRows(*explorer_, {row}, cmd::kOpen);
    }
}

// The step names the assembly through one of its contigs. The method takes the assembly's name
// from that contig, finds the entry of that name among the tree's nodes and runs the command on
// the entry, without going through a row of the list.
void Walker::DismissAssembly(std::int32_t contigId) {
    const CKyContig* contig = Project()->FindContigById(std::to_string(contigId));
    const CAssemblyTree* node = contig != nullptr ? contig->GetAssembly() : nullptr;
    if (node == nullptr || node->GetAssembly() == nullptr) {
        Log("  (the contig is gone)");
        return;
    }
    // A copy of the name, so the search below does not depend on the contig or its node any
    // longer.
    const std::string name = node->GetAssembly()->m_name;
    Log("  " + name);
    ShowMainSetList();
    // The assembly's entry in its parent's entries, which the set tree's context menu is on.
    const CObjInfo* entry = nullptr;
    // The type is compared as well as the name, since an entry of another kind could bear the same
    // name. The loops do not stop at a match, so the last one found is the one used.
    for (const CAssemblyTree* below : Project()->GetAssemblyTree()->CollectNodes(nullptr)) {
        for (const auto& candidate : below->Entries()) {
            if (candidate != nullptr && candidate->m_type == objAssembly &&
                candidate->m_name == name) {
                entry = candidate.get();
            }
        }
    }
    if (entry != nullptr) {
        explorer_->RunTreeContextCommand(entry, cmd::kDismissAssembly);
    }
}

// Collects the rows of all the reads first and runs Delete once on the whole selection. Deleting
// them one at a time would shift the rows below and make the numbers already collected point at
// other reads.
void Walker::DeleteReads(const std::vector<std::int32_t>& keys) {
    ShowMainSetList();
    std::vector<int> rows;
    for (const std::int32_t key : keys) {
        Log("  the read " + ReadName(key));
        // A read that is already gone has no row and is left out; the others are still deleted.
        if (const int row = program_test::RowOf(*explorer_, key); row >= 0) {
            rows.push_back(row);
        }
    }
    if (!rows.empty()) {
        program_test::RunOnRows(*explorer_, rows, cmd::kDelete);
    }
}

void Walker::DeleteContig(std::int32_t id) {
    Log("  the contig " + ContigName(id));
    if (!ShowSetOfContig(id)) {
        return;
    }
    const int row = program_test::RowOf(*explorer_, id);
    if (row >= 0) {
        program_test::RunOnRows(*explorer_, {row}, cmd::kDelete);
    }
}

// Assembles the reads in step.keys from the set that step.at names: 0 is the main set, any other
// value the id of a contig whose assembly's set is shown. The keys are looked up in that set only.
void Walker::Assemble(const Step& step) {
    if (step.at != 0 ? !ShowSetOfContig(step.at) : !ShowMainSetList()) {
        return;
    }
    std::vector<int> rows;
    for (const std::int32_t key : step.keys) {
        if (const int row = program_test::RowOf(*explorer_, key); row >= 0) {
            rows.push_back(row);
        }
    }
    Log("  " + std::to_string(rows.size()) + " reads");
    // Counts the rows found, not the keys given: three keys with one read deleted still run the
    // command on two rows, while two keys with one deleted run nothing.
    if (rows.size() >= 2) {
        program_test::RunOnRows(*explorer_, rows, cmd::kAssemble);
    }
}

// Opens a tool on one read and ends it, with both choices packed into step.variant: the remainder
// by 4 gives the tool, the quotient the way it ends. Variant 6 is the secondary-peak window (6 % 4
// = 2) closed with Esc (6 / 4 = 1).
void Walker::RunTool(const Step& step) {
    const std::int32_t key = step.keys.empty() ? 0 : step.keys[0];
    if (Project()->FindFragmentByKey(key) == nullptr) {
        Log("  (the read is gone)");
        return;
    }
    const cmd::Id tools[] = {cmd::kTrimEnds, cmd::kTrimVector, cmd::kCallPeaks};
    const char* names[] = {"the end trimmer", "the vector trimmer", "the secondary-peak window"};
    // Four remainders fall on three tools, so 3 wraps to 0 and the end trimmer comes up for both 0
    // and 3. The same index is used for the names and the commands, so the two arrays must keep
    // the same order.
    const std::int32_t tool = step.variant % 4 % 3;
    Log(std::string("  ") + names[tool] + " on the read " + ReadName(key));
    ShowMainSetList();
    program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, key)}, tools[tool]);
    // Both trimmers open a FragTrimFrame, the secondary-peak command a FragCallFrame. Looking for
    // both finds whichever came up; when neither did, there is nothing to answer and the step
    // ends.
    auto* trims = OpenToolWindow<explorer::FragTrimFrame>();
    auto* peaks = OpenToolWindow<explorer::FragCallFrame>();
    QWidget* window = trims != nullptr ? static_cast<QWidget*>(trims) : peaks;
    if (window == nullptr) {
        return;
    }
    // When trims is null, peaks cannot be: the check above has returned if both were.
    platform::qt::CommandActions& actions = trims != nullptr ? trims->Actions() : peaks->Actions();
    switch (step.variant / 4) {
        case 1:
            Log("  close it with Esc");
            // The key is sent to the native window, so the tool window is made active first for
            // its shortcut handling to get the Esc.
            window->activateWindow();
            QApplication::setActiveWindow(window);
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            break;
        case 2:
            Log("  Cancel");
            actions.Run(cmd::kToolCancel);
            break;
        default:
            Log("  OK");
            // The trimming windows have their trims calculated before OK is tried; the
            // secondary-peak window has no such command here.
            if (trims != nullptr) {
                actions.Run(cmd::kTrimCalculate);
            }
            // With OK disabled the window would stay open and the wait below would run in vain, so
            // the step falls back to Cancel.
            if (!actions.StateOf(cmd::kToolOk).enabled) {
                Log("  (nothing to apply) Cancel");
                actions.Run(cmd::kToolCancel);
                break;
            }
            actions.Run(cmd::kToolOk);
            break;
    }
    // The secondary-peak window writes through a worker and closes when it is done.
    program_test::RunMainLoopUntil([] {
        return OpenToolWindow<explorer::FragTrimFrame>() == nullptr &&
               OpenToolWindow<explorer::FragCallFrame>() == nullptr;
    });
    // Records the failure and then closes the window, so that the next steps do not run with a
    // leftover trimming window in the way.
    if (QWidget* left = OpenToolWindow<explorer::FragTrimFrame>()) {
        ADD_FAILURE() << "a trimming window stayed open";
        left->close();
    }
}

// Closes the project if one is open and opens the file at path_ again. It also serves as the way
// back when no project is open, which is why Carry lets this act through without one.
void Walker::CloseAndOpenProject() {
    if (Project() != nullptr) {
        explorer_->RunCommand(cmd::kCloseProject);
    }
    // The close did not go through, for instance because a question on the way was answered with
    // Cancel. The project stays open and nothing is opened over it.
    if (Project() != nullptr) {
        return;
    }
    Log("  open the project again (Open, its file chosen)");
    // Must live until RunCommand returns, since the dialog is modal and is answered while the
    // command runs. Windows other than file dialogs are passed over.
    const test_support::ModalAnswer open([this](QWidget& modal) {
        if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
            files->selectFile(QString::fromStdString(path_));
            // QFileDialog::accept is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(files, "accept");
        }
    });
    explorer_->RunCommand(cmd::kOpenProject);
}

// Plays a second start of the program that passes its file to the one running. The sending blocks,
// so it runs on a thread of its own while this thread keeps the main loop going to receive the
// command. The file may be the project or a read's file; the receiving program decides what to do
// with it.
void Walker::HandOver(const std::string& path) {
    const platform::Result<std::string> folder = app::PrivateProgramFolder(folders_.runtimeDir());
    if (!folder) {
        ADD_FAILURE() << folder.reason();
        return;
    }
    const QString socket = app::InstanceSocketPath(folder.value(), app::SessionDisplayFileKey());
    // Written by the second thread and polled by the main loop's condition, hence atomic.
    std::atomic<bool> done = false;
    std::thread second([&] {
        app::ShellCommandText command;
        command.fileName = path;
        (void)app::ForwardToRunningInstance(socket, {command}, kConnectMs);
        done = true;
    });
    // The program carries it out at rest, when its main loop waits.
    const bool carriedOut = program_test::RunMainLoopUntil([&] { return done.load(); });
    // The thread uses done, socket and path by reference, so it has to end before this method
    // returns, even when the wait above gave up. Destroying a std::thread that was not joined
    // would also terminate the process.
    second.join();
    EXPECT_TRUE(carriedOut) << "the hand-over was not carried out";
}

// The keys are the kind (1 a contig, otherwise a read) and the id. Variant 0 types a description
// and presses OK, 1 types a name as well, 2 cancels. With step.at 12, variant 1 gives the
// description "road 12" and the name "Road 12".
void Walker::EditObject(const Step& step) {
    const bool contig = step.keys.at(0) == 1;
    const std::int32_t id = step.keys.at(1);
    const road_actions::Object object = contig ? road_actions::Contig(id) : road_actions::Read(id);
    road_actions::EditAnswer answer;
    answer.ok = step.variant != 2;
    answer.description = "road " + std::to_string(step.at);
    if (step.variant == 1) {
        answer.name = "Road " + std::to_string(step.at);
    }
    Log(std::string("  of ") + (contig ? ContigName(id) : ReadName(id)) +
        (answer.ok ? ", OK" : ", Cancel"));
    road_actions::EditObject(App(), *explorer_, object, answer);
}

void Walker::Rename(const Step& step) {
    // A new name, the name of another read (which the program refuses), or Escape.
    std::string name = "Road " + std::to_string(step.at);
    // Takes the first read whose key is not the last of the step's keys, which for a rename in the
    // list is the object's own id; its own name would be no clash. If there is no other read, the
    // new "Road" name stays.
    if (step.variant == 1) {
        for (const std::int32_t key : ReadKeys()) {
            if (step.keys.empty() || key != step.keys.back()) {
                name = ReadName(key);
                break;
            }
        }
    }
    const road_actions::RenameEnd end =
        step.variant == 2 ? road_actions::RenameEnd::giveUp : road_actions::RenameEnd::giveName;
    // The keys are laid out differently for the two acts: here keys[0] is the id of a contig in
    // the assembly, while for the list below it is the kind and keys[1] the id.
    if (step.act == Act::renameInTree) {
        const CKyContig* contig = Project()->FindContigById(std::to_string(step.keys.at(0)));
        const CAssemblyTree* node = contig != nullptr ? contig->GetAssembly() : nullptr;
        if (node == nullptr || node->GetAssembly() == nullptr) {
            Log("  (the contig is gone)");
            return;
        }
        Log("  the assembly " + node->GetAssembly()->m_name + " to " + name);
        road_actions::RenameAssemblyInTree(*explorer_, node->GetAssembly()->m_name, name, end);
        return;
    }
    const bool contig = step.keys.at(0) == 1;
    const std::int32_t id = step.keys.at(1);
    Log(std::string("  ") + (contig ? ContigName(id) : ReadName(id)) + " to " + name);
    road_actions::RenameInList(
        App(), *explorer_, contig ? road_actions::Contig(id) : road_actions::Read(id), name, end);
}

// The variant picks the file by remainder: with three files, variant 5 gives index 2. Files() must
// not be empty, or the remainder would divide by zero. The path refers into the local vector,
// which therefore has to stay alive through the call.
void Walker::SaveProjectAs(const Step& step) {
    const std::vector<std::string> files = Files();
    const std::string& path = files[static_cast<std::size_t>(step.variant) % files.size()];
    Log("  to " + std::filesystem::path(path).filename().string());
    road_actions::SaveProjectAs(*explorer_, path);
}

void Walker::OpenFile(const Step& step) {
    const std::vector<std::string> files = Files();
    const std::string& path = files[static_cast<std::size_t>(step.variant) % files.size()];
    // A file that does not exist is only noted in the log; the step still goes on, so the program
    // meets the missing file as it would with a user.
    Log("  " + std::filesystem::path(path).filename().string() +
        (std::filesystem::exists(path) ? "" : " (not there)"));
    switch (step.act) {
        case Act::openOtherProject:
            road_actions::OpenProject(*explorer_, path);
            break;
        case Act::openRecent:
            if (!road_actions::OpenRecentFile(*explorer_, path)) {
                Log("  (not among the recent files)");
            }
            break;
        // Carry sends only three acts here, so this is dropProject.
        default:
            road_actions::DropFilesOnList(*explorer_, {path});
            break;
    }
}

// Brings one file's reads in by the command, by a drop or by a second start's hand-over, then
// compares the read keys before and after to learn which reads are new. The snapshot has to be
// taken before the switch.
void Walker::ReadsIn(const Step& step) {
    const std::string file = ReadFile(step.variant);
    Log("  " + std::filesystem::path(file).filename().string());
    const std::vector<std::int32_t> before = ReadKeys();
    // The keys of the reads it added, for the steps written out after it.
    const auto logAdded = [this, &before] {
        // Later steps name reads by key, and a new read's key is known only once the program has
        // given it. A file that added nothing logs nothing here.
        for (const std::int32_t key : ReadKeys()) {
            if (std::find(before.begin(), before.end(), key) == before.end()) {
                Log("  added as the read " + std::to_string(key));
            }
        }
    };
    switch (step.act) {
        case Act::addFragments:
            // The extension chooses the command: a ".gb" file goes through the GenBank one, every
            // other file through the SCF one.
            road_actions::AddReadFiles(
                *explorer_, {file},
                std::filesystem::path(file).extension() == ".gb" ? cmd::kAddGenBank : cmd::kAddScf);
            break;
        case Act::dropReads:
            road_actions::DropFilesOnList(*explorer_, {file});
            break;
        default:
            HandOver(file);
            break;
    }
    logAdded();
}

void Walker::DropReadsOnRead(const Step& step) {
    if (step.keys.size() < 2) {
        return;
    }
    // The last key is the read dropped onto, those before it are dragged: keys 4, 7, 9 pull the
    // reads 4 and 7 onto 9. That is why fewer than two keys make no step.
    const std::vector<std::int32_t> dragged(step.keys.begin(), step.keys.end() - 1);
    Log("  " + std::to_string(dragged.size()) + " reads onto " + ReadName(step.keys.back()));
    if (!road_actions::DropReadsOnRead(App(), *explorer_, dragged, step.keys.back())) {
        Log("  (no drop)");
    }
}

// Two keys or more name a window (kind and key, as IdOf reads them) to run the tool from. With
// fewer, it runs from the explorer on the row of the read whose key is step.at.
void Walker::RunUserTool(const Step& step) {
    if (step.keys.size() >= 2) {
        QWidget* frame = WindowOf(IdOf(step.keys));
        if (frame == nullptr) {
            Log("  (no such window)");
            return;
        }
        Log("  from the window " + frame->windowTitle().toStdString());
        road_actions::RunToolFromWindow(App(), *frame, "Echo");
        return;
    }
    // This also switches the list to the main set, and gives -1 when the read is gone.
    const int row = road_actions::ShowRowOf(App(), *explorer_, road_actions::Read(step.at));
    Log("  from the explorer on " + ReadName(step.at));
    if (row >= 0) {
        road_actions::RunToolFromExplorer(*explorer_, {row}, "Echo");
    }
}

// Ends the program in one of three ways and starts it again if it really ended. The project's path
// is noted before that, while the document still exists; a project without a file leaves the path
// noted earlier as it was.
void Walker::EndProgram(const Step& step) {
    // The user starts the program again with the project it had open.
    if (const app::ProjectDocument* document = App().GetProjectDoc();
        document != nullptr && !document->GetPathName().empty()) {
        reopen_ = document->GetPathName();
    }
    bool ended = false;
    switch (step.act) {
        case Act::exitProgram:
            ended = road_actions::ExitProgram(App(), *explorer_);
            break;
        case Act::endSession:
            ended = road_actions::EndSession(App());
            // The session's end went through, but in variant 1 the logout is then called off, so
            // the same program goes on and must not be started again.
            if (ended && step.variant == 1) {
                Log("  the logout is cancelled: the program goes on");
                return;
            }
            break;
        default:
            // Closing the main frame does not count as the program's end here: the step returns
            // without Restart.
            road_actions::CloseMainFrame(App());
            return;
    }
    if (ended) {
        Restart();
    }
}

// Takes the old program down completely before building the new one. The order matters:
// ExitInstance first, which may refuse, then the explorer pointer, the application and the
// deletions still pending, and only then the new start.
void Walker::Restart() {
    Log("  the program ended: it starts again with " +
        std::filesystem::path(reopen_).filename().string());
    if (!application_->ExitInstance()) {
        Log("  (it did not end)");
        return;
    }
    // Cleared before the application goes, so it is not left naming a window of the program that
    // ended. If ExitInstance returned false, neither is touched and the road goes on with the old
    // program.
    explorer_ = nullptr;
    application_.reset();
    // Objects given to deleteLater go only when their event is delivered. Sending those events now
    // keeps the old program's leftovers from living on into the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old application was reset above because assigning alone would construct the new one
    // while the old still existed.
    application_ = std::make_unique<app::SequenceApp>(Options());
    // The explorer that runs drags itself has to be asked for at each start, or the steps that
    // drop reads on a read would no longer work after a restart.
    explorer_ = program_test::StartWithExplorerList(*application_, program_test::Windows::program,
                                                    road_actions::ExplorerWithDrags());
    if (explorer_ == nullptr) {
        ADD_FAILURE() << "the program did not start again";
    }
    // The project of the new start is one opened anew: its file is compared with the record.
    restarted_ = true;
}

// --- The windows -------------------------------------------------------------------------------

void Walker::Activate(QWidget& frame) {
    // As a click on the window does.
    auto* child = qobject_cast<QMdiSubWindow*>(frame.parentWidget());
    // A frame that is not inside an MDI area skips this part, and only its top-level window is
    // activated.
    if (child != nullptr && child->mdiArea() != nullptr) {
        if (child->isMinimized()) {
            // Clears the minimised bit alone, so a window that was maximised before comes back
            // maximised.
            child->setWindowState(child->windowState() & ~Qt::WindowMinimized);
        }
        child->mdiArea()->setActiveSubWindow(child);
    }
    QApplication::setActiveWindow(frame.window());
    // Not becoming active is only logged, not a failure; the step carries on and its keys may then
    // have no effect.
    if (!QTest::qWaitForWindowActive(frame.window())) {
        Log("  (the window did not become active)");
    }
}

// Types one letter into a read's chromatogram pane by real key events. Variants 0 to 3 insert A,
// C, G or T at the caret, those from 4 up type the letter over a base. The content is taken before
// the key and handed to NoteChange after it.
void Walker::TypeIntoRead(const Step& step) {
    fragwin::CFragmentFrame* frame = ReadWindow(step.keys.empty() ? 0 : step.keys[0]);
    auto* chrom = frame != nullptr ? dynamic_cast<fragwin::CFragmentChromoView*>(frame->ChromPane())
                                   : nullptr;
    if (chrom == nullptr) {
        Log("  (no such window)");
        return;
    }
    // The position is counted over the bases without gaps, so gaps in the stored sequence do not
    // lengthen the range.
    const std::size_t length = Ungapped(frame->Document().Fragment().m_sequence).size();
    if (length < 2) {
        return;
    }
    // Leaves the last base out of the range: with 10 bases and a step.at of 25, 25 % 9 puts the
    // letter at 7, and 8 is the highest position possible.
    const std::int32_t at = Modulo(step.at, length - 1);
    const bool insert = step.variant < 4;
    const WindowId window{app::ObjectWindowKind::fragment, frame->Document().Fragment().m_key};
    Log(std::string("  ") + (insert ? "insert" : "type over") + " a letter at " +
        std::to_string(at) + " in the window of the read " + NameIn(window));
    const Content before = ContentIn(window);
    Activate(*frame);
    frame->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
    if (insert) {
        chrom->SetCaret(at);
    } else {
        // The selection starts and ends on the same base, so the letter replaces that one instead
        // of going in before it.
        chrom->SetSelection(at, at);
    }
    chrom->Window()->BaseRow()->setFocus();
    QTest::keyClick(frame->window()->windowHandle(), Letter(step.variant));
    NoteChange(window, before);
}

// Types one letter over a single column, in the consensus or in one read's row. keys[0] is the
// contig, keys[1] the read, which is needed only for a row.
void Walker::TypeIntoContig(const Step& step, bool consensus) {
    contigwin::CContigFrame* frame = ContigWindow(step.keys.empty() ? 0 : step.keys[0]);
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    contigwin::CContigAlignmentView& pane = frame->Alignment();
    contigwin::ContigRowLane* lane = nullptr;
    if (consensus) {
        lane = pane.ConsensusLane();
    } else {
        for (contigwin::ContigRowLane* row : pane.FragmentLanes()) {
            // A step without a second key matches no row, so the lane stays null and the step ends
            // below. Past that check keys[1] is therefore safe to read for a row.
            if (step.keys.size() > 1 && row->Row().Key() == step.keys[1]) {
                lane = row;
            }
        }
    }
    if (lane == nullptr || lane->GetText().size() < 2) {
        Log("  (no such row)");
        return;
    }
    // Columns are the contig's, so the row's own start is added to the folded position: a row
    // starting at 40 with 11 characters and a step.at of 23 gives 40 + 23 % 10 = 43. The last
    // column of the row is never chosen.
    const int column = lane->GetStart() + Modulo(step.at, lane->GetText().size() - 1);
    const WindowId window{app::ObjectWindowKind::contig, frame->Document().ObjectKey()};
    Log("  type a letter at column " + std::to_string(column) + " into " +
        (consensus ? std::string("the consensus") : "the row of " + ReadName(step.keys[1])) +
        " of the window of " + NameIn(window));
    const Content before = ContentIn(window);
    Activate(*frame);
    frame->ActivatePane(contigwin::ContigView::Pane::alignment);
    // The lane is selected before the columns, so that the selection set next applies to this row
    // and not to one selected earlier.
    pane.GetCtrl()->SelectPane(lane, 0, true);
    pane.SetSelection(column, column, false);
    QTest::keyClick(&pane, Letter(step.variant));
    NoteChange(window, before);
}

// One act does both: the window's state when the step runs decides, not the step. It does not call
// Activate, which would itself restore a minimised window.
void Walker::MinimiseOrRestore(const Step& step) {
    QWidget* frame = WindowOf(IdOf(step.keys));
    auto* child = frame != nullptr ? qobject_cast<QMdiSubWindow*>(frame->parentWidget()) : nullptr;
    if (child == nullptr) {
        Log("  (no such window)");
        return;
    }
    if (child->isMinimized()) {
        Log("  restore the window " + child->windowTitle().toStdString());
        child->showNormal();
    } else {
        Log("  minimise the window " + child->windowTitle().toStdString());
        child->showMinimized();
    }
}

// Save goes by Ctrl+S through the window's shortcut handling, with the chromatogram pane active;
// close and revert run as commands of the window's menu.
void Walker::ReadCommand(const Step& step) {
    fragwin::CFragmentFrame* frame = ReadWindow(step.keys.empty() ? 0 : step.keys[0]);
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    Log("  the window of the read " + frame->Document().Fragment().m_name);
    Activate(*frame);
    switch (step.act) {
        case Act::saveRead:
            frame->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
            QTest::keyClick(frame->window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
            break;
        case Act::closeRead:
            frame->Actions().Run(cmd::kFileClose);
            break;
        default:
            // An even variant reverts to the saved read, an odd one to the experimental data.
            frame->Actions().Run(step.variant % 2 == 0 ? cmd::kFragmentRevertToSaved
                                                       : cmd::kFragmentRevertToExperimental);
            break;
    }
}

void Walker::UndoRedo(const Step& step) {
    const WindowId window = IdOf(step.keys);
    QWidget* frame = WindowOf(window);
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    // The variant holds two choices: its remainder by 8 gives one to eight undos, a quotient above
    // 0 adds a redo. Variant 10 makes three undos (1 + 10 % 8) and a redo.
    const int undos = 1 + step.variant % 8;
    const bool redo = step.variant / 8 != 0;
    Log("  " + std::to_string(undos) + " undos" + (redo ? ", a redo" : "") + " in the window of " +
        NameIn(window));
    Activate(*frame);
    // The keys go to the top-level window, so the pane that should undo is made active and given
    // the focus first, by the kind of window.
    if (auto* read = dynamic_cast<fragwin::CFragmentFrame*>(frame)) {
        read->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
        if (auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(read->ChromPane())) {
            chrom->Window()->BaseRow()->setFocus();
        }
    } else if (auto* contig = dynamic_cast<contigwin::CContigFrame*>(frame)) {
        contig->ActivatePane(contigwin::ContigView::Pane::alignment);
        contig->Alignment().setFocus();
    }
    // Taken once before the first undo, so NoteChange gets the whole run of undos and the redo as
    // a single change.
    const Content before = ContentIn(window);
    for (int i = 0; i < undos; ++i) {
        QTest::keyClick(frame->window()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    }
    if (redo) {
        QTest::keyClick(frame->window()->windowHandle(), Qt::Key_R, Qt::ControlModifier);
    }
    NoteChange(window, before);
}

// Reverses a read's row in a contig window, or opens two gaps in it and moves a block beside them.
// Here keys[0] is the contig's id and keys[1] the read's key, not the kind and key that IdOf
// expects.
void Walker::ReverseRow(const Step& step) {
    contigwin::CContigFrame* frame = ContigWindow(step.keys.at(0));
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    const WindowId window{app::ObjectWindowKind::contig, step.keys.at(0)};
    Log("  the row of " + ReadName(step.keys.at(1)) + " in the window of " + NameIn(window));
    const Content before = ContentIn(window);
    if (step.act == Act::reverseRowInContig) {
        road_actions::ReverseRow(*frame, step.keys.at(1));
    } else if (const contigwin::ContigRowLane* lane = road_actions::RowLaneOf(*frame, step.keys[1]);
               lane != nullptr && lane->GetText().size() > 8) {
        // Two gaps, then the three bases after them over them (or right, over nothing).
        const int at = Modulo(step.at, lane->GetText().size() - 6);
        Log("  two gaps at " + std::to_string(at) + ", the block after them moved");
        // The block is moved only if the gaps went in. For a row of 20 characters and a step.at of
        // 30, the gaps go to 30 % 14 = 2 and the block is the three characters from 4. Variant 0
        // moves it one to the right, variant 2 two to the left.
        if (road_actions::TypeGapsIntoRow(*frame, step.keys[1], at, 2)) {
            road_actions::MoveBlockInRow(*frame, step.keys[1], at + 2, 3,
                                         step.variant == 0 ? 1 : -step.variant);
        }
    }
    NoteChange(window, before);
}

void Walker::SaveReadAs(const Step& step) {
    fragwin::CFragmentFrame* frame = ReadWindow(step.keys.at(0));
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    const WindowId was{app::ObjectWindowKind::fragment, step.keys.at(0)};
    // Variant 0 stands for cancelling the dialog, passed on as no name at all.
    const std::optional<std::string> name =
        step.variant == 0 ? std::nullopt : std::optional("Road read " + std::to_string(step.at));
    Log("  the window of " + NameIn(was) + (name ? " as " + *name : std::string(", cancelled")));
    // The window may be gone once the dialog and its boxes are done, so it is watched and checked
    // before it is used again.
    const QPointer<fragwin::CFragmentFrame> open(frame);
    const Content before = ContentIn(was);
    if (!road_actions::SaveReadAs(*frame, name) || !name || open.isNull()) {
        return;
    }
    // The window shows the new read, which holds what the window held.
    const WindowId now{app::ObjectWindowKind::fragment, open->Document().Fragment().m_key};
    const CKySeqFrag* read = Project()->FindFragmentByKey(now.key);
    // The new read is compared with what the window held before Save As, unsaved edits included,
    // as the project must now hold that content.
    if (read == nullptr || !(ContentOf(*read) == before)) {
        ADD_FAILURE() << "Save As of the window of " << NameIn(now)
                      << " did not keep what the window held";
    }
    // The same window now stands for the new read, so what was recorded for a window of the old
    // read no longer applies.
    record_.Forget(was);
}

void Walker::ReadDialog(const Step& step) {
    fragwin::CFragmentFrame* frame = ReadWindow(step.keys.at(0));
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    const WindowId window{app::ObjectWindowKind::fragment, step.keys.at(0)};
    const Content before = ContentIn(window);
    if (step.act == Act::callPeaksInRead) {
        // Gives 30 to 100: a step.at of 75 makes 30 + 75 % 71 = 34. Variant 0 cancels the dialog.
        const std::optional<int> percent =
            step.variant == 0 ? std::nullopt : std::optional(30 + step.at % 71);
        Log("  in the window of " + NameIn(window) +
            (percent ? " at " + std::to_string(*percent) : std::string(", cancelled")));
        if (road_actions::CallSecondaryPeaks(*frame, percent)) {
            NoteChange(window, before);
        }
        return;
    }
    // The order gives the variants their meaning: variant 1 is twoStrands, 5 is ambiguous, and 6
    // wraps round to twoStrands. Reordering the table would change what an existing step does.
    constexpr road_actions::ViewOption kOptions[] = {
        road_actions::ViewOption::twoStrands, road_actions::ViewOption::dontCountGaps,
        road_actions::ViewOption::gapChromatogram, road_actions::ViewOption::complementary,
        road_actions::ViewOption::ambiguous};
    const std::optional<road_actions::ViewOption> option =
        step.variant == 0 ? std::nullopt
                          : std::optional(kOptions[static_cast<std::size_t>(step.variant - 1) % 5]);
    Log("  in the window of " + NameIn(window) +
        (option ? ", option " + std::to_string(step.variant - 1) : std::string(", cancelled")));
    // A cancelled dialog is not noted as a change, even when the call reports that it ran.
    if (road_actions::ChangeViewOption(*frame, option) && option) {
        NoteChange(window, before, true);
    }
}

// The contig counterpart of ReadCommand: Ctrl+S with the alignment pane active for a save,
// otherwise the window's own close command.
void Walker::ContigCommand(const Step& step) {
    contigwin::CContigFrame* frame = ContigWindow(step.keys.empty() ? 0 : step.keys[0]);
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    Log("  the window of " + frame->Document().Model().Contig().m_name);
    Activate(*frame);
    if (step.act == Act::saveContig) {
        frame->ActivatePane(contigwin::ContigView::Pane::alignment);
        QTest::keyClick(frame->window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    } else {
        frame->Actions().Run(cmd::kFileClose);
    }
}

void Walker::CloseAll(const Step& step) {
    // Close All of a window's File menu: every window closes, each asking; the project stays.
    QWidget* frame = WindowOf(IdOf(step.keys));
    if (frame == nullptr) {
        Log("  (no such window)");
        return;
    }
    Log("  from the window " + frame->windowTitle().toStdString());
    Activate(*frame);
    // WindowOf gives a plain widget, while the commands belong to the frame's own type, so each
    // kind is cast and asked for its actions separately.
    if (auto* read = dynamic_cast<fragwin::CFragmentFrame*>(frame)) {
        read->Actions().Run(cmd::kAppExit);
    } else if (auto* contig = dynamic_cast<contigwin::CContigFrame*>(frame)) {
        contig->Actions().Run(cmd::kAppExit);
    }
}

}  // namespace roads
