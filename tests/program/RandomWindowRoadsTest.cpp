// Random roads through the program's windows: seeded sequences of a user's actions on the twenty
// mutation reads (assembled into Assembly 1, three of them again in Assembly 1.1 below it, four
// in Assembly 2), each question answered at random (Yes, No or Cancel, as the box offers), run
// through the program's real windows: the explorer, the read and contig windows and their keys,
// the tool windows, the file dialog and a second start's hand-over. After every step:
// - nothing crashed, and the program told of no window it was about to close or reload with
//   unsaved edits its question was not asked about (the test fails on such a message);
// - every letter typed is in a window still open that shows "*", or went with an answer to that
//   window's own question (Yes, No, or its lock's), with its own command, or with a revert of the
//   project; and after a Cancel in an action that closes or reloads windows, no window answered
//   No lost its edits;
// - every open window's object is in the open project, and every window without unsaved edits
//   shows what its object holds.
// A failing sequence prints its seed and its steps with their answers, which replays it alone:
// QV_RANDOM_ROADS_SEED chooses the first seed and QV_RANDOM_ROADS_COUNT the number of sequences,
// shared among the shards (the cases of the suite, which CTest runs side by side).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/InstanceChannel.h"
#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/api/ObjectWindows.h"
#include "app/model/PrivateFolder.h"
#include "app/model/SeqCommandLine.h"
#include "baserow/EditableSequence.h"
#include "baserow/ObjectMakeReadOnlyDlg.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectListModel.h"
#include "explorer/SetListBox.h"
#include "explorer/SetTreeModel.h"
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
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace random_window_roads_test {

namespace cmd = app::cmd;
using program_test::OpenToolWindow;

// The sequences CI runs, shared among the shards; each sequence has kSteps steps.
constexpr int kDefaultSequences = 200;
constexpr std::uint32_t kDefaultFirstSeed = 1;
constexpr int kShards = 6;
constexpr int kSteps = 12;
// Of the edit question, how many answers in kEditAnswers are Yes (the rest No, or read-only).
constexpr int kEditAnswers = 10;
constexpr int kEditYes = 8;
// How long a second start waits to reach the running program.
constexpr int kConnectMs = 5000;

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::atoi(text);
}

std::string Ungapped(std::string bases) {
    std::erase(bases, '-');
    return bases;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// --- The project every sequence starts from ------------------------------------------------------

// The twenty mutation reads assembled (Assembly 1), three of them again in Assembly 1's set
// (Assembly 1.1) and four from the main set (Assembly 2), saved once per test program.
class BaseProject {
public:
    static const std::string& Path() {
        static BaseProject base;
        return base.path_;
    }

private:
    BaseProject() {
        app_test::AppFolders folders;
        app::SequenceApp application(folders.Options(program_test::MutationReads()));
        explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
        if (explorer == nullptr) {
            ADD_FAILURE() << "the program did not start";
            return;
        }
        const auto rowsOf = [&](const std::vector<int>& reads) {
            program_test::ShowList(*explorer);
            std::vector<int> rows;
            const auto& list = *application.GetProject()->GetFragmentList();
            for (const int read : reads) {
                rows.push_back(
                    program_test::RowOf(*explorer, list[static_cast<std::size_t>(read)]->m_key));
            }
            return rows;
        };
        explorer->ShowMainSet();
        program_test::ShowList(*explorer);
        explorer->List().SelectAll();
        EXPECT_TRUE(explorer->RunCommand(cmd::kAssemble));
        // The list shows Assembly 1's set.
        EXPECT_TRUE(program_test::RunOnRows(*explorer, rowsOf({2, 3, 4}), cmd::kAssemble));
        explorer->ShowMainSet();
        EXPECT_TRUE(program_test::RunOnRows(*explorer, rowsOf({6, 7, 8, 9}), cmd::kAssemble));
        for (const char* name : {"Assembly 1", "Assembly 1.1", "Assembly 2"}) {
            EXPECT_NE(application.GetProject()->FindAssemblyByName(name), nullptr) << name;
        }
        path_ = folder_.path() + "/roads.twp";
        EXPECT_TRUE(program_test::SaveProjectAs(*explorer, path_));
        program_test::EndWithoutSaving(application);
    }

    test_support::TempFolder folder_;
    std::string path_;
};

// --- One user's road ---------------------------------------------------------------------------

// An open read or contig window as the checks see it.
struct Seen {
    app::ObjectWindowKind kind;
    std::int32_t key;
    std::string name;
    bool edited;  // holds unsaved edits
    std::string title;
};

class Walker {
public:
    explicit Walker(std::uint32_t seed) : seed_(seed), random_(seed) {
        std::filesystem::copy_file(BaseProject::Path(), path_);
    }
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;
    ~Walker() {
        answer_.reset();
        program_test::EndWithoutSaving(application_);
    }

    bool Start() {
        Log("seed " + std::to_string(seed_));
        explorer_ = program_test::StartWithExplorerList(application_);
        if (explorer_ == nullptr || application_.GetProject() == nullptr) {
            return false;
        }
        answer_ =
            std::make_unique<test_support::ModalAnswer>([this](QWidget& modal) { Answer(modal); });
        return true;
    }

    // One random action and the checks after it; false when a check failed.
    bool Step(int number) {
        Log("step " + std::to_string(number) + ":");
        before_ = Windows();
        answered_.clear();
        own_.reset();
        toolStep_ = false;
        RunOneAction();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::string shown = "  windows:";
        for (const Seen& window : Windows()) {
            shown += " [" + window.title + "]";
        }
        Log(Project() != nullptr ? shown : "  no project");
        Check();
        return !::testing::Test::HasFailure();
    }

    std::string Steps() const { return log_.str(); }

private:
    // --- The record -------------------------------------------------------------------------

    void Log(const std::string& line) {
        log_ << "  " << line << "\n";
        // Printed as it happens, so that a crash leaves the road that led to it.
        std::cerr << "[roads " << seed_ << "] " << line << std::endl;
    }

    // --- The answers ------------------------------------------------------------------------

    struct Given {
        std::string text;
        QMessageBox::StandardButton button;
    };

    void Answer(QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            std::vector<QMessageBox::StandardButton> offered;
            for (const QMessageBox::StandardButton button :
                 {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
                if (box->button(button) != nullptr) {
                    offered.push_back(button);
                }
            }
            if (offered.empty()) {
                box->reject();
                return;
            }
            const QMessageBox::StandardButton button = offered[Pick(offered.size())];
            const std::string text = box->text().toStdString();
            answered_.push_back({text, button});
            Log("    \"" + text.substr(0, 120) + "\" -> " + ButtonName(button));
            box->button(button)->click();
        } else if (auto* edit = dynamic_cast<baserow::CObjectMakeReadOnlyDlg*>(&modal)) {
            const int roll = static_cast<int>(Pick(kEditAnswers));
            if (roll < kEditYes) {
                Log("    edit question -> Yes");
                edit->YesButton().click();
            } else if (roll == kEditYes) {
                Log("    edit question -> No");
                edit->NoButton().click();
            } else {
                Log("    edit question -> read-only");
                edit->ReadOnlyBox().click();
                edit->NoButton().click();
            }
        } else if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
            Log("    file dialog -> " + std::filesystem::path(path_).filename().string());
            files->selectFile(QString::fromStdString(path_));
            QMetaObject::invokeMethod(files, "accept");
        }
        // Anything else (a progress) goes on by itself.
    }

    static std::string ButtonName(QMessageBox::StandardButton button) {
        switch (button) {
            case QMessageBox::Yes:
                return "Yes";
            case QMessageBox::No:
                return "No";
            case QMessageBox::Cancel:
                return "Cancel";
            default:
                return "OK";
        }
    }

    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }
    bool Chance(int percent) { return static_cast<int>(Pick(100)) < percent; }

    // --- The program as the user sees it --------------------------------------------------

    CKySeqProject* Project() const { return application_.GetProject(); }

    // The child windows in the main frame's window area: the windows whose close went through
    // are gone once the deletions their closes posted are done, as they are after every step.
    // (The program's own notion of an open window is not taken here: it is among what is
    // tested.)
    std::vector<QMdiSubWindow*> ChildWindows() const {
        std::vector<QMdiSubWindow*> open;
        for (QMdiSubWindow* child : application_.Frame()->MdiArea()->subWindowList()) {
            if (child->widget() != nullptr) {
                open.push_back(child);
            }
        }
        return open;
    }
    std::vector<fragwin::CFragmentFrame*> ReadWindows() const {
        std::vector<fragwin::CFragmentFrame*> frames;
        for (QMdiSubWindow* child : ChildWindows()) {
            if (auto* frame = dynamic_cast<fragwin::CFragmentFrame*>(child->widget())) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
    std::vector<contigwin::CContigFrame*> ContigWindows() const {
        std::vector<contigwin::CContigFrame*> frames;
        for (QMdiSubWindow* child : ChildWindows()) {
            if (auto* frame = dynamic_cast<contigwin::CContigFrame*>(child->widget())) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
    std::vector<Seen> Windows() const {
        std::vector<Seen> seen;
        for (fragwin::CFragmentFrame* frame : ReadWindows()) {
            const fragwin::CFragmentDoc& document = frame->Document();
            seen.push_back({app::ObjectWindowKind::fragment, document.Fragment().m_key,
                            document.Fragment().m_name, document.HasUnsavedEdits(),
                            frame->windowTitle().toStdString()});
        }
        for (contigwin::CContigFrame* frame : ContigWindows()) {
            contigwin::CContigDoc& document = frame->Document();
            seen.push_back({app::ObjectWindowKind::contig, document.ObjectKey(),
                            document.Model().Contig().m_name, document.IsContigChanged(),
                            frame->windowTitle().toStdString()});
        }
        return seen;
    }

    // The read keys of the project, and the assemblies with their names and contig ids.
    std::vector<std::int32_t> ReadKeys() const {
        std::vector<std::int32_t> keys;
        if (Project() != nullptr && Project()->GetFragmentList() != nullptr) {
            for (const auto& read : *Project()->GetFragmentList()) {
                keys.push_back(read->m_key);
            }
        }
        return keys;
    }
    struct AssemblyEntry {
        const CObjInfo* entry = nullptr;  // in its parent's entries
        std::string name;
    };
    std::vector<AssemblyEntry> Assemblies() const {
        std::vector<AssemblyEntry> assemblies;
        const CAssemblyTree* root = Project() != nullptr ? Project()->GetAssemblyTree() : nullptr;
        if (root == nullptr) {
            return assemblies;
        }
        for (const CAssemblyTree* node : root->CollectNodes(nullptr)) {
            for (const auto& entry : node->Entries()) {
                if (entry != nullptr && entry->m_type == objAssembly) {
                    assemblies.push_back({entry.get(), entry->m_name});
                }
            }
        }
        return assemblies;
    }

    // A read to act on: more often one that an open window shows, so that the roads meet the
    // windows they reach.
    std::optional<std::int32_t> SomeRead() {
        const std::vector<std::int32_t> keys = ReadKeys();
        if (keys.empty()) {
            return std::nullopt;
        }
        std::vector<std::int32_t> shown;
        for (fragwin::CFragmentFrame* frame : ReadWindows()) {
            shown.push_back(frame->Document().Fragment().m_key);
        }
        for (const CKyContig* contig : OpenContigs()) {
            for (const auto& placement : contig->m_placements) {
                shown.push_back(placement->m_key);
            }
        }
        std::erase_if(shown, [this](std::int32_t key) {
            return Project()->FindFragmentByKey(key) == nullptr;
        });
        if (!shown.empty() && Chance(60)) {
            return shown[Pick(shown.size())];
        }
        return keys[Pick(keys.size())];
    }
    // The project's contigs that open windows show.
    std::vector<const CKyContig*> OpenContigs() const {
        std::vector<const CKyContig*> contigs;
        for (contigwin::CContigFrame* frame : ContigWindows()) {
            if (const CKyContig* contig =
                    Project()->FindContigById(std::to_string(frame->Document().ObjectKey()))) {
                contigs.push_back(contig);
            }
        }
        return contigs;
    }
    // An assembly to act on: more often one whose contig an open window shows.
    std::optional<AssemblyEntry> SomeAssembly() {
        const std::vector<AssemblyEntry> assemblies = Assemblies();
        if (assemblies.empty()) {
            return std::nullopt;
        }
        std::vector<AssemblyEntry> shown;
        for (const CKyContig* contig : OpenContigs()) {
            const CAssemblyTree* node = contig->GetAssembly();
            const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
            for (const AssemblyEntry& entry : assemblies) {
                if (assembly != nullptr && entry.name == assembly->m_name) {
                    shown.push_back(entry);
                }
            }
        }
        if (!shown.empty() && Chance(60)) {
            return shown[Pick(shown.size())];
        }
        return assemblies[Pick(assemblies.size())];
    }

    // Shows the set of the assembly in the list, as a click on it in the set tree does.
    bool ShowAssemblySet(const std::string& name) {
        explorer::CXSetListBox& tree = explorer_->Tree();
        const QModelIndex item = tree.FindSetItem(name);
        if (!item.isValid()) {
            return false;
        }
        tree.setFocus();
        tree.selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
        return true;
    }
    // The rows of the list that show objects of the type (contigs or reads).
    std::vector<int> RowsOf(bool contigs) {
        std::vector<int> rows;
        const auto& model = explorer_->List().Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const CObjInfo* object = model.ObjectAt(model.index(row, 0));
            if (object != nullptr &&
                (contigs ? IsContigType(object->m_type) : IsFragmentType(object->m_type))) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    // Shows the main set, or one assembly's set at random; false when none could be shown.
    bool ShowSomeSet(bool assemblyOnly) {
        const std::optional<AssemblyEntry> assembly = SomeAssembly();
        if (!assemblyOnly && (!assembly || Chance(50))) {
            explorer_->ShowMainSet();
            program_test::ShowList(*explorer_);
            Log("  in the main set");
            return true;
        }
        if (!assembly) {
            return false;
        }
        Log("  in the set of " + assembly->name);
        return ShowAssemblySet(assembly->name);
    }

    // Makes the child window of the frame the active one, as a click on it does.
    void Activate(QWidget& frame) {
        auto* child = qobject_cast<QMdiSubWindow*>(frame.parentWidget());
        if (child != nullptr && child->mdiArea() != nullptr) {
            if (child->isMinimized()) {
                child->setWindowState(child->windowState() & ~Qt::WindowMinimized);
            }
            child->mdiArea()->setActiveSubWindow(child);
        }
        QApplication::setActiveWindow(frame.window());
        if (!QTest::qWaitForWindowActive(frame.window())) {
            Log("  (the window did not become active)");
        }
    }
    static Qt::Key Letter(std::size_t which) {
        constexpr Qt::Key kLetters[] = {Qt::Key_A, Qt::Key_C, Qt::Key_G, Qt::Key_T};
        return kLetters[which % 4];
    }

    // --- The actions ------------------------------------------------------------------------

    enum class Action {
        openRead,
        openContig,
        typeIntoRead,
        typeIntoReadRow,
        typeIntoConsensus,
        minimiseOrRestore,
        saveRead,
        closeRead,
        revertRead,
        saveContig,
        closeContig,
        dismissAssembly,
        deleteObject,
        assemble,
        tool,
        closeAndOpenProject,
        closeAll,
        revertProject,
        handedProject,
        count
    };

    void RunOneAction() {
        if (Project() == nullptr) {
            OpenProjectAgain();
            return;
        }
        // Typing comes often, so that the roads meet windows holding edits.
        const std::vector<Action> weighted = {Action::openRead,
                                              Action::openRead,
                                              Action::openContig,
                                              Action::openContig,
                                              Action::typeIntoRead,
                                              Action::typeIntoRead,
                                              Action::typeIntoRead,
                                              Action::typeIntoReadRow,
                                              Action::typeIntoReadRow,
                                              Action::typeIntoReadRow,
                                              Action::typeIntoConsensus,
                                              Action::minimiseOrRestore,
                                              Action::saveRead,
                                              Action::closeRead,
                                              Action::revertRead,
                                              Action::saveContig,
                                              Action::closeContig,
                                              Action::dismissAssembly,
                                              Action::deleteObject,
                                              Action::assemble,
                                              Action::tool,
                                              Action::tool,
                                              Action::closeAndOpenProject,
                                              Action::closeAll,
                                              Action::revertProject,
                                              Action::handedProject};
        Action action = weighted[Pick(weighted.size())];
        // An action on a window of a kind none is open of opens one instead.
        switch (action) {
            case Action::typeIntoRead:
            case Action::saveRead:
            case Action::closeRead:
            case Action::revertRead:
                if (ReadWindows().empty()) {
                    action = Action::openRead;
                }
                break;
            case Action::typeIntoReadRow:
            case Action::typeIntoConsensus:
            case Action::saveContig:
            case Action::closeContig:
                if (ContigWindows().empty()) {
                    action = Action::openContig;
                }
                break;
            case Action::minimiseOrRestore:
                if (ChildWindows().empty()) {
                    action = Chance(50) ? Action::openRead : Action::openContig;
                }
                break;
            default:
                break;
        }
        if (action == Action::openContig && Assemblies().empty()) {
            action = Action::assemble;
        }
        switch (action) {
            case Action::openRead:
                return OpenRead();
            case Action::openContig:
                return OpenContig();
            case Action::typeIntoRead:
                return TypeIntoRead();
            case Action::typeIntoReadRow:
                return TypeIntoContig(false);
            case Action::typeIntoConsensus:
                return TypeIntoContig(true);
            case Action::minimiseOrRestore:
                return MinimiseOrRestore();
            case Action::saveRead:
            case Action::closeRead:
            case Action::revertRead:
                return ReadCommand();
            case Action::saveContig:
            case Action::closeContig:
                return ContigCommand();
            case Action::dismissAssembly:
                return DismissAssembly();
            case Action::deleteObject:
                return DeleteObject();
            case Action::assemble:
                return Assemble();
            case Action::tool:
                return RunTool();
            case Action::closeAndOpenProject:
                return CloseAndOpenProject();
            case Action::closeAll:
                return CloseAll();
            case Action::revertProject:
                Log("Revert to Saved Project");
                explorer_->RunCommand(cmd::kRevert);
                return;
            case Action::handedProject:
                return HandOverProject();
            case Action::count:
                break;
        }
    }

    void OpenRead() {
        const std::optional<std::int32_t> read = SomeRead();
        if (!read) {
            return;
        }
        const std::int32_t key = *read;
        Log("open the read " + Project()->FindFragmentByKey(key)->m_name);
        explorer_->ShowMainSet();
        program_test::ShowList(*explorer_);
        program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, key)}, cmd::kOpen);
    }

    void OpenContig() {
        Log("open a contig");
        if (!ShowSomeSet(true)) {
            return;
        }
        const std::vector<int> rows = RowsOf(true);
        if (!rows.empty()) {
            program_test::RunOnRows(*explorer_, {rows[Pick(rows.size())]}, cmd::kOpen);
        }
    }

    void TypeIntoRead() {
        const std::vector<fragwin::CFragmentFrame*> frames = ReadWindows();
        if (frames.empty()) {
            return;
        }
        fragwin::CFragmentFrame* frame = frames[Pick(frames.size())];
        auto* chrom = dynamic_cast<fragwin::CFragmentChromoView*>(frame->ChromPane());
        if (chrom == nullptr) {
            return;
        }
        const auto length =
            static_cast<std::size_t>(Ungapped(frame->Document().Fragment().m_sequence).size());
        if (length < 2) {
            return;
        }
        const auto at = static_cast<std::int32_t>(Pick(length - 1));
        const bool insert = Chance(50);
        Log(std::string(insert ? "insert" : "type over") + " a letter at " + std::to_string(at) +
            " in the window of the read " + frame->Document().Fragment().m_name);
        Activate(*frame);
        frame->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
        if (insert) {
            chrom->SetCaret(at);
        } else {
            chrom->SetSelection(at, at);
        }
        chrom->Window()->BaseRow()->setFocus();
        QTest::keyClick(frame->window()->windowHandle(), Letter(Pick(4)));
    }

    void TypeIntoContig(bool consensus) {
        const std::vector<contigwin::CContigFrame*> frames = ContigWindows();
        if (frames.empty()) {
            return;
        }
        contigwin::CContigFrame* frame = frames[Pick(frames.size())];
        contigwin::CContigAlignmentView& pane = frame->Alignment();
        contigwin::ContigRowLane* lane = nullptr;
        if (consensus) {
            lane = pane.ConsensusLane();
        } else if (!pane.FragmentLanes().empty()) {
            lane = pane.FragmentLanes()[Pick(pane.FragmentLanes().size())];
        }
        if (lane == nullptr || lane->GetText().size() < 2) {
            return;
        }
        const int column = lane->GetStart() + static_cast<int>(Pick(lane->GetText().size() - 1));
        Log("type a letter at column " + std::to_string(column) + " into " +
            (consensus ? std::string("the consensus") : "a read's row") + " of the window of " +
            frame->Document().Model().Contig().m_name);
        Activate(*frame);
        frame->ActivatePane(contigwin::ContigView::Pane::alignment);
        pane.GetCtrl()->SelectPane(lane, 0, true);
        pane.SetSelection(column, column, false);
        QTest::keyClick(&pane, Letter(Pick(4)));
    }

    void MinimiseOrRestore() {
        const std::vector<QMdiSubWindow*> children = ChildWindows();
        if (children.empty()) {
            return;
        }
        QMdiSubWindow* child = children[Pick(children.size())];
        if (child->isMinimized()) {
            Log("restore the window " + child->windowTitle().toStdString());
            child->showNormal();
        } else {
            Log("minimise the window " + child->windowTitle().toStdString());
            child->showMinimized();
        }
    }

    void ReadCommand() {
        const std::vector<fragwin::CFragmentFrame*> frames = ReadWindows();
        if (frames.empty()) {
            return;
        }
        fragwin::CFragmentFrame* frame = frames[Pick(frames.size())];
        own_ = Own{app::ObjectWindowKind::fragment, frame->Document().Fragment().m_key};
        const std::string name = frame->Document().Fragment().m_name;
        Activate(*frame);
        switch (Pick(4)) {
            case 0:
                Log("save the window of the read " + name + " (Ctrl+S)");
                frame->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
                QTest::keyClick(frame->window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
                break;
            case 1:
                Log("close the window of the read " + name);
                frame->Actions().Run(cmd::kFileClose);
                break;
            case 2:
                Log("Revert To Saved in the window of the read " + name);
                frame->Actions().Run(cmd::kFragmentRevertToSaved);
                break;
            default:
                Log("Revert To Experimental in the window of the read " + name);
                frame->Actions().Run(cmd::kFragmentRevertToExperimental);
                break;
        }
    }

    void ContigCommand() {
        const std::vector<contigwin::CContigFrame*> frames = ContigWindows();
        if (frames.empty()) {
            return;
        }
        contigwin::CContigFrame* frame = frames[Pick(frames.size())];
        own_ = Own{app::ObjectWindowKind::contig, frame->Document().ObjectKey()};
        const std::string name = frame->Document().Model().Contig().m_name;
        Activate(*frame);
        if (Chance(50)) {
            Log("save the window of " + name + " (Ctrl+S)");
            frame->ActivatePane(contigwin::ContigView::Pane::alignment);
            QTest::keyClick(frame->window()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        } else {
            Log("close the window of " + name);
            frame->Actions().Run(cmd::kFileClose);
        }
    }

    void DismissAssembly() {
        const std::optional<AssemblyEntry> assembly = SomeAssembly();
        if (!assembly) {
            return;
        }
        const AssemblyEntry& chosen = *assembly;
        Log("Dismiss Assembly " + chosen.name);
        explorer_->ShowMainSet();
        program_test::ShowList(*explorer_);
        explorer_->RunTreeContextCommand(chosen.entry, cmd::kDismissAssembly);
    }

    void DeleteObject() {
        if (Chance(30)) {
            Log("delete a contig");
            if (!ShowSomeSet(true)) {
                return;
            }
            const std::vector<int> rows = RowsOf(true);
            if (!rows.empty()) {
                program_test::RunOnRows(*explorer_, {rows[Pick(rows.size())]}, cmd::kDelete);
            }
            return;
        }
        const std::optional<std::int32_t> read = SomeRead();
        if (!read) {
            return;
        }
        Log("delete the read " + Project()->FindFragmentByKey(*read)->m_name);
        explorer_->ShowMainSet();
        program_test::ShowList(*explorer_);
        program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, *read)}, cmd::kDelete);
    }

    void Assemble() {
        Log("assemble reads");
        if (!ShowSomeSet(false)) {
            return;
        }
        std::vector<int> rows = RowsOf(false);
        if (rows.size() < 2) {
            return;
        }
        std::shuffle(rows.begin(), rows.end(), random_);
        rows.resize(2 + Pick(2));
        program_test::RunOnRows(*explorer_, rows, cmd::kAssemble);
    }

    void RunTool() {
        // Half the time on a read whose own window is open, which the tool locks.
        std::optional<std::int32_t> read = SomeRead();
        const std::vector<fragwin::CFragmentFrame*> frames = ReadWindows();
        if (!frames.empty() && Chance(50)) {
            read = frames[Pick(frames.size())]->Document().Fragment().m_key;
        }
        if (!read || Project()->FindFragmentByKey(*read) == nullptr) {
            return;
        }
        toolStep_ = true;
        const std::int32_t key = *read;
        const cmd::Id tools[] = {cmd::kTrimEnds, cmd::kTrimVector, cmd::kCallPeaks};
        const std::size_t tool = Pick(3);
        const char* toolNames[] = {"the end trimmer", "the vector trimmer",
                                   "the secondary-peak window"};
        Log(std::string("open ") + toolNames[tool] + " on the read " +
            Project()->FindFragmentByKey(key)->m_name);
        explorer_->ShowMainSet();
        program_test::ShowList(*explorer_);
        program_test::RunOnRows(*explorer_, {program_test::RowOf(*explorer_, key)}, tools[tool]);
        auto* trims = OpenToolWindow<explorer::FragTrimFrame>();
        auto* peaks = OpenToolWindow<explorer::FragCallFrame>();
        QWidget* window = trims != nullptr ? static_cast<QWidget*>(trims) : peaks;
        if (window == nullptr) {
            return;
        }
        platform::qt::CommandActions& actions =
            trims != nullptr ? trims->Actions() : peaks->Actions();
        switch (Pick(3)) {
            case 0:
                Log("  close it with Esc");
                window->activateWindow();
                QApplication::setActiveWindow(window);
                QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
                break;
            case 1:
                Log("  Cancel");
                actions.Run(cmd::kToolCancel);
                break;
            default:
                Log("  OK");
                if (trims != nullptr) {
                    actions.Run(cmd::kTrimCalculate);
                }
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
        if (QWidget* left = OpenToolWindow<explorer::FragTrimFrame>()) {
            ADD_FAILURE() << "a trimming window stayed open";
            left->close();
        }
    }

    // Close All of a window's File menu: every window closes, each asking, the project stays.
    void CloseAll() {
        const std::vector<QMdiSubWindow*> children = ChildWindows();
        if (children.empty()) {
            return;
        }
        QWidget* frame = children[Pick(children.size())]->widget();
        Log("Close All from the window " + frame->windowTitle().toStdString());
        Activate(*frame);
        if (auto* read = dynamic_cast<fragwin::CFragmentFrame*>(frame)) {
            read->Actions().Run(cmd::kAppExit);
        } else if (auto* contig = dynamic_cast<contigwin::CContigFrame*>(frame)) {
            contig->Actions().Run(cmd::kAppExit);
        }
    }

    void CloseAndOpenProject() {
        Log("Close Project");
        explorer_->RunCommand(cmd::kCloseProject);
        if (Project() == nullptr) {
            OpenProjectAgain();
        }
    }

    void OpenProjectAgain() {
        Log("open the project again (Open, its file chosen)");
        explorer_->RunCommand(cmd::kOpenProject);
    }

    void HandOverProject() {
        Log("a second start hands the project over");
        const platform::Result<std::string> folder =
            app::PrivateProgramFolder(folders_.runtimeDir());
        if (!folder) {
            ADD_FAILURE() << folder.reason();
            return;
        }
        const QString socket =
            app::InstanceSocketPath(folder.value(), app::SessionDisplayFileKey());
        std::atomic<bool> done = false;
        std::thread second([&] {
            app::ShellCommandText command;
            command.fileName = path_;
            (void)app::ForwardToRunningInstance(socket, {command}, kConnectMs);
            done = true;
        });
        // The program carries it out at rest, when its main loop waits.
        const bool carriedOut = program_test::RunMainLoopUntil([&] { return done.load(); });
        second.join();
        EXPECT_TRUE(carriedOut) << "the hand-over was not carried out";
    }

    // --- The checks -------------------------------------------------------------------------

    bool Answered(const Seen& window, QMessageBox::StandardButton button) const {
        const std::string noun =
            window.kind == app::ObjectWindowKind::fragment ? "fragment" : "contig";
        for (const Given& given : answered_) {
            if (button != QMessageBox::NoButton && given.button != button) {
                continue;
            }
            if (StartsWith(given.text, "Save changes to " + noun + " " + window.name + "?") ||
                StartsWith(given.text, "The " + noun + " \"" + window.name + "\" was changed")) {
                return true;
            }
        }
        return false;
    }
    bool AnyCancel() const {
        for (const Given& given : answered_) {
            if (given.button == QMessageBox::Cancel && StartsWith(given.text, "Save changes to ")) {
                return true;
            }
        }
        return false;
    }
    bool RevertedProject() const {
        for (const Given& given : answered_) {
            if (given.button == QMessageBox::Yes &&
                StartsWith(given.text, "Are you sure to revert to previously saved copy")) {
                return true;
            }
        }
        return false;
    }

    void Check() {
        const std::vector<Seen> after = Windows();
        const auto find = [&after](const Seen& window) -> const Seen* {
            for (const Seen& seen : after) {
                if (seen.kind == window.kind && seen.key == window.key) {
                    return &seen;
                }
            }
            return nullptr;
        };
        for (const Seen& window : before_) {
            if (!window.edited) {
                continue;
            }
            const Seen* now = find(window);
            const bool kept = now != nullptr && now->edited;
            const bool own = own_ && own_->kind == window.kind && own_->key == window.key;
            if (!kept && !own && !Answered(window, QMessageBox::NoButton) && !RevertedProject()) {
                ADD_FAILURE() << "the unsaved edits of the window " << window.title
                              << " went without its question";
            }
            if (!kept && !toolStep_ && AnyCancel() && Answered(window, QMessageBox::No) &&
                !Answered(window, QMessageBox::Yes)) {
                ADD_FAILURE() << "the window " << window.title
                              << " lost its edits to a No although a Cancel stopped the action";
            }
        }
        CheckWindowsShowTheProject(after);
    }

    void CheckWindowsShowTheProject(const std::vector<Seen>& after) {
        CKySeqProject* project = Project();
        if (project == nullptr) {
            EXPECT_TRUE(after.empty()) << "a window stayed after its project closed";
            return;
        }
        for (fragwin::CFragmentFrame* frame : ReadWindows()) {
            const fragwin::CFragmentDoc& document = frame->Document();
            const std::string title = frame->windowTitle().toStdString();
            const CKySeqFrag* read = project->FindFragmentByKey(document.Fragment().m_key);
            if (read == nullptr || read != document.GetProjectFragment()) {
                ADD_FAILURE() << "the window " << title << " shows a read the project lacks";
                continue;
            }
            if (document.HasUnsavedEdits()) {
                EXPECT_TRUE(frame->windowTitle().endsWith(" *")) << title << " hides its edits";
                continue;
            }
            // What the window would take from the project now.
            CKySeqFrag shown;
            shown.CopyFrom(*read);
            if (shown.GetOperationsFlag() != 0) {
                shown.RevertOperations();
            }
            EXPECT_EQ(document.Fragment().m_sequence, shown.m_sequence)
                << "the window " << title << " does not show its read as the project holds it";
        }
        for (contigwin::CContigFrame* frame : ContigWindows()) {
            contigwin::CContigDoc& document = frame->Document();
            const std::string title = frame->windowTitle().toStdString();
            const CKyContig* contig = project->FindContigById(std::to_string(document.ObjectKey()));
            if (contig == nullptr || contig != document.Model().ProjectContig() ||
                &document.Project() != project) {
                ADD_FAILURE() << "the window " << title << " shows a contig the project lacks";
                continue;
            }
            if (document.IsContigChanged()) {
                EXPECT_TRUE(frame->windowTitle().endsWith(" *")) << title << " hides its edits";
                continue;
            }
            const CKyContig& shown = document.Model().Contig();
            EXPECT_EQ(shown.m_placements.size(), contig->m_placements.size()) << title;
            for (const auto& placement : contig->m_placements) {
                const CKySeqFrag* saved = contig->FindPlacedFragmentByKey(placement->m_key);
                const CKySeqFrag* row = shown.FindPlacedFragmentByKey(placement->m_key);
                if (saved == nullptr || row == nullptr || saved->m_sequence != row->m_sequence) {
                    ADD_FAILURE() << "the window " << title
                                  << " does not show a read's row as its contig holds it";
                    break;
                }
            }
        }
    }

    struct Own {
        app::ObjectWindowKind kind;
        std::int32_t key;
    };

    const std::uint32_t seed_;
    std::mt19937 random_;
    test_support::TempFolder folder_;
    const std::string path_ = folder_.path() + "/road.twp";
    app_test::AppFolders folders_;
    app::SequenceApp application_{[this] {
        app::StartOptions options = folders_.Options({path_});
        options.listenForOtherStarts = true;
        return options;
    }()};
    explorer::CExplorerFrame* explorer_ = nullptr;
    std::unique_ptr<test_support::ModalAnswer> answer_;
    std::ostringstream log_;
    std::vector<Seen> before_;
    std::vector<Given> answered_;
    std::optional<Own> own_;
    bool toolStep_ = false;
};

// Runs the road of the seed; a failure names it, with its steps and how to replay it alone.
void RunRoad(std::uint32_t seed) {
    Walker walker(seed);
    ASSERT_TRUE(walker.Start()) << "seed " << seed;
    for (int step = 1; step <= kSteps; ++step) {
        if (!walker.Step(step)) {
            FAIL() << "the road of seed " << seed << " failed at step " << step
                   << "; it replays alone with QV_RANDOM_ROADS_SEED=" << seed
                   << " QV_RANDOM_ROADS_COUNT=1:\n"
                   << walker.Steps();
        }
    }
}

// --- The shards ----------------------------------------------------------------------------------

class RandomWindowRoads : public ::testing::TestWithParam<int> {};

TEST_P(RandomWindowRoads, KeepEveryEditAndEveryWindowTrue) {
    const int shard = GetParam();
    const auto first =
        static_cast<std::uint32_t>(EnvironmentNumber("QV_RANDOM_ROADS_SEED", kDefaultFirstSeed));
    const int count = EnvironmentNumber("QV_RANDOM_ROADS_COUNT", kDefaultSequences);
    ASSERT_FALSE(BaseProject::Path().empty());
    for (int sequence = shard; sequence < count && !HasFailure(); sequence += kShards) {
        RunRoad(first + static_cast<std::uint32_t>(sequence));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomWindowRoads, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Shard" + std::to_string(param.param);
                         });

// --- The roads that found faults -----------------------------------------------------------------

// Each seed's road found a fault that was mended (the seeds of the road walked as it is now):
// - 5, 109 and 256: a Delete of the read selected in the explorer's list, whose place the list
//   took by reading the deleted read's entry;
// - 1505 and 1641: Dismiss Assembly from the set tree's context menu, where a Yes saved a contig
//   window, which took the assembly away, and the commands brought up to date while the next
//   question was up read the set the menu had been opened on.
class RandomWindowRoadsFound : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomWindowRoadsFound, KeepEveryEditAndEveryWindowTrue) {
    ASSERT_FALSE(BaseProject::Path().empty());
    RunRoad(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWindowRoadsFound,
                         ::testing::Values(5u, 109u, 256u, 1505u, 1641u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& param) {
                             return "Seed" + std::to_string(param.param);
                         });

}  // namespace random_window_roads_test
