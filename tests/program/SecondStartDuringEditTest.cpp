// A second start hands over a project, or a read, while the user of the running program is in
// the middle of something that is no dialog of the kind that holds the program: a new name typed
// into the explorer's editor (in the list or in the set tree), a pattern typed into a read
// window's Find, a drop of a read onto another in the explorer's list, whose assembly runs once
// the drag has ended, or the mouse button held down in a contig's alignment. Two real processes,
// as a user meets them: the files wait until the name is given or dropped, and what the user
// typed goes where it was meant; a project waits while the Find is open, or the button held, for
// it would close the window under them, while a read goes in at once; the drop's assembly runs on
// the project the reads were dropped in, before the handed project replaces it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "app/model/ProjectDocument.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ExplorerWindows.h"
#include "explorer/ObjListBox.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectMimeData.h"
#include "explorer/SetListBox.h"
#include "fragwin/FindDialogs.h"
#include "fragwin/frame/FragmentFrame.h"
#include "platform/DiskFile.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/HandOverTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace second_start_during_edit_test {

namespace cmd = app::cmd;

const std::string kOtherRead = std::string(QV_TESTDATA_DIR) + "/mutations/000310_11cR.scf";

std::vector<std::string> Names(const CKySeqProject& project) {
    std::vector<std::string> names;
    for (const auto& read : *project.GetFragmentList()) {
        names.push_back(read->m_name);
    }
    return names;
}

// While it lives the window system records the left button down, with no press in any window of
// the program: the pointer is off them all.
class ButtonRecordedDown {
public:
    ButtonRecordedDown() { Send(Qt::LeftButton, QEvent::MouseButtonPress); }
    ButtonRecordedDown(const ButtonRecordedDown&) = delete;
    ButtonRecordedDown& operator=(const ButtonRecordedDown&) = delete;
    ~ButtonRecordedDown() { Send(Qt::NoButton, QEvent::MouseButtonRelease); }

private:
    static void Send(Qt::MouseButtons buttons, QEvent::Type type) {
        const QPointF offEveryWindow(-3000, -3000);
        qt_handleMouseEvent(nullptr, offEveryWindow, offEveryWindow, buttons, Qt::LeftButton, type,
                            Qt::NoModifier, 0);
    }
};

// The running program with the first patient's two reads (unsaved), listening for later starts,
// its explorer active; and a saved project of two reads and nothing else for a later start to
// hand over.
class HandOverDuringEdit : public program_test::HandOverTest {
protected:
    void SetUp() override {
        {
            CKySeqProject project;
            project_test::AddPlainRead(project, "handed 1", "ACGTTGCAACGTAGCTAGCTAGGATCCA");
            project_test::AddPlainRead(project, "handed 2", "TTGCAACGTAGCTAGCTAGGATCCAACG");
            SaveProjectFile(handed, project);
        }
        ASSERT_NO_FATAL_FAILURE(StartProgram(Explorer()));
        ASSERT_TRUE(program_test::ActivateExplorer(*explorer));
    }

    // The explorer the program shows.
    virtual app::ExplorerFactory Explorer() { return program_test::RealExplorer(); }

    // Starts the program again with the files, on this display and in this user's folders, and
    // runs the loop the program is in until they have reached the program (they wait, or were
    // carried out); whether they did.
    bool HandOver(const std::vector<std::string>& files) {
        return StartAgain(files) && program_test::RunMainLoopUntil([this] {
                   return application->HasWaitingHandOver() ||
                          second.state() == QProcess::NotRunning;
               });
    }

    // The program's main loop runs on a while, between the user's keys.
    static void UserGoesOn() {
        constexpr int kAWhileMs = 300;
        program_test::RunMainLoopUntil([] { return false; }, kAWhileMs);
    }

    // What was handed over still waits, the first project open as it was.
    void ExpectStillWaiting(const std::vector<std::string>& reads) {
        EXPECT_TRUE(application->HasWaitingHandOver());
        EXPECT_EQ(second.state(), QProcess::Running);
        ASSERT_EQ(application->GetProject(), first);
        EXPECT_EQ(Names(*first), reads);
    }

    // The second start ends, every file taken.
    void ExpectTheSecondStartEnds() {
        ASSERT_TRUE(program_test::RunMainLoopUntil(
            [this] { return second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
    }

    // The handed project is the open one, as it was saved.
    void ExpectTheHandedProjectOpen() {
        const CKySeqProject* project = application->GetProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->m_name, "handed");
        EXPECT_EQ(Names(*project), (std::vector<std::string>{"handed 1", "handed 2"}));
        EXPECT_EQ(project->FindAssemblyByName("Assembly 1"), nullptr);
        EXPECT_FALSE(application->GetProjectDoc()->IsModified());
    }

    // Saves the first project through Save As, as the user does: the project is then unmodified,
    // and a project handed over replaces it without a question, at once.
    bool SaveFirstProject() { return program_test::SaveProjectAs(*explorer, saved); }
    // The first project as its file holds it now.
    std::unique_ptr<CKySeqProject> SavedFirstProject() const {
        auto project = std::make_unique<CKySeqProject>();
        platform::FileReader file(saved);
        ReadProjectFile(file, *project);
        return project;
    }

    // Keys as the user types them, through the explorer's window.
    void Type(const QString& text) {
        for (const QChar letter : text) {
            QTest::keyClick(explorer->windowHandle(), letter.toLatin1());
        }
    }
    void Press(Qt::Key key) { QTest::keyClick(explorer->windowHandle(), key); }

    test_support::TempFolder temp;
    const std::string handed = temp / "handed.twp";
    const std::string saved = temp / "first.twp";
};

// The user has typed half of a new name into the active pane's editor (F2 opened it) when a
// later start hands the files over: they wait while the editor is open, and the editor keeps
// what was typed; the rest of the name and Enter rename the object, and then the files are
// carried out. Whether the editor opened and stayed open with what was typed.
class HandOverDuringRename : public HandOverDuringEdit {
protected:
    bool RenameWhileHandedOver(const std::vector<std::string>& files) {
        const std::vector<std::string> reads = Names(*first);
        Press(Qt::Key_F2);
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor.isNull()) {
            ADD_FAILURE() << "F2 opened no editor";
            return false;
        }
        editor->selectAll();
        Type("half");
        EXPECT_TRUE(HandOver(files));
        UserGoesOn();
        ExpectStillWaiting(reads);
        if (editor.isNull() || !editor->isVisible()) {
            ADD_FAILURE() << "the editor closed";
            return false;
        }
        EXPECT_EQ(editor->text(), "half");
        Type(" typed");
        Press(Qt::Key_Return);
        return true;
    }
};

// A read renamed in the list while a read is handed over: the rename goes in, and the handed
// read after it.
TEST_F(HandOverDuringRename, InTheListAReadWaitsForTheName) {
    program_test::ShowList(*explorer);
    explorer->List().UnselectAll();
    ASSERT_GE(explorer->List().SelectAndFocus(0), 0);
    explorer->List().CurrentView()->setFocus();
    const std::vector<std::string> reads = Names(*first);
    ASSERT_TRUE(RenameWhileHandedOver({kOtherRead}));
    ExpectTheSecondStartEnds();
    ASSERT_EQ(application->GetProject(), first);
    const std::vector<std::string> after = Names(*first);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], "half typed");
    EXPECT_EQ(after[1], reads[1]);
    EXPECT_EQ(after[2].rfind("000310_11cR", 0), 0u) << after[2];
}

// An assembly of a saved project renamed in the set tree while a project is handed over: the
// rename goes into the first project, which asks to be saved before the handed project replaces
// it; Yes saves the new name.
TEST_F(HandOverDuringRename, InTheTreeAProjectWaitsForTheName) {
    ASSERT_TRUE(program_test::RunOnRows(*explorer, {0, 1}, cmd::kAssemble));
    ASSERT_TRUE(SaveFirstProject());
    ASSERT_TRUE(program_test::ActivateExplorer(*explorer));
    explorer::CXSetListBox& tree = explorer->Tree();
    tree.setFocus();
    ASSERT_EQ(tree.SelectSetItem(tree.FindSetItem("Assembly 1")), 1);
    explorer->SetActivePane(explorer::CExplorerFrame::Pane::tree);

    test_support::MessageBoxAnswer yes(QMessageBox::Yes);
    ASSERT_TRUE(RenameWhileHandedOver({handed}));
    ExpectTheSecondStartEnds();
    ASSERT_EQ(yes.shown.size(), 1u);
    EXPECT_NE(yes.shown[0].text.find("Save changes to"), std::string::npos) << yes.shown[0].text;
    const std::unique_ptr<CKySeqProject> renamed = SavedFirstProject();
    EXPECT_NE(renamed->FindAssemblyByName("half typed"), nullptr);
    EXPECT_EQ(renamed->FindAssemblyByName("Assembly 1"), nullptr);
    ExpectTheHandedProjectOpen();
}

// A read's window with its Find open and a pattern typed into it: a read handed over goes in at
// once (it closes nothing), the window and its Find staying as they were; a project handed over
// waits, for it would close them, until the user closes the Find.
TEST_F(HandOverDuringEdit, AFindKeepsOutAProjectButNotARead) {
    auto* window = program_test::OpenRow<fragwin::CFragmentFrame>(*application, *explorer, 0);
    ASSERT_NE(window, nullptr);
    const QPointer<fragwin::CFragmentFrame> read(window);
    window->ActivatePane(fragwin::FragmentView::Pane::sequence);
    ASSERT_TRUE(window->Actions().Run(cmd::kEditFind));
    const QPointer<fragwin::CFragmentSeqFindDialog> find = window->SequenceFind().Get();
    ASSERT_FALSE(find.isNull());
    QTest::keyClicks(find->PatternEdit(), QStringLiteral("GATC"));
    const std::vector<std::string> reads = Names(*first);

    ASSERT_TRUE(HandOver({kOtherRead}));
    ExpectTheSecondStartEnds();
    ASSERT_EQ(application->GetProject(), first);
    EXPECT_EQ(Names(*first).size(), reads.size() + 1);
    ASSERT_FALSE(read.isNull());
    ASSERT_FALSE(find.isNull());
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->PatternEdit()->text(), "GATC");

    const std::vector<std::string> withRead = Names(*first);
    test_support::MessageBoxAnswer no(QMessageBox::No);
    ASSERT_TRUE(HandOver({handed}));
    UserGoesOn();
    ExpectStillWaiting(withRead);
    EXPECT_FALSE(read.isNull());
    ASSERT_FALSE(find.isNull());
    EXPECT_EQ(find->PatternEdit()->text(), "GATC");
    EXPECT_TRUE(no.shown.empty());

    find->close();
    ExpectTheSecondStartEnds();
    ASSERT_EQ(no.shown.size(), 1u);
    EXPECT_NE(no.shown[0].text.find("Save changes to"), std::string::npos) << no.shown[0].text;
    ExpectTheHandedProjectOpen();
    EXPECT_TRUE(read.isNull());
}

// One contig selected in the list, and the left button recorded down with no press in any of the
// program's windows (the window system leaves the record so after a drop from another program,
// long after the user let go): a project with no contigs handed over meanwhile goes in at once,
// and is told in the status bar by its reads, not by the contig of the project gone.
TEST_F(HandOverDuringEdit, TheStatusBarTellsOfTheHandedProject) {
    ASSERT_TRUE(program_test::RunOnRows(*explorer, {0, 1}, cmd::kAssemble));
    ASSERT_EQ(explorer->GetState().setName, "Assembly 1");
    explorer->List().UnselectAll();
    ASSERT_GE(explorer->List().SelectAndFocus(0), 0);
    explorer->SetActivePane(explorer::CExplorerFrame::Pane::list);
    explorer->UpdateStatusPanes();
    ASSERT_EQ(explorer->MessagePaneText().toStdString(), "1 contig selected");

    const ButtonRecordedDown left;
    ASSERT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton);
    test_support::MessageBoxAnswer no(QMessageBox::No);
    ASSERT_TRUE(HandOver({handed}));
    ExpectTheSecondStartEnds();
    ExpectTheHandedProjectOpen();
    EXPECT_EQ(explorer->MessagePaneText().toStdString(), "2 fragments");
}

// The explorer with a drag as the window system runs one: a loop of its own while the user pulls
// the first read over the list; a later start hands its project over meanwhile, and the drop
// lands on the second read.
class HandOverDuringDrop : public HandOverDuringEdit {
protected:
    app::ExplorerFactory Explorer() override {
        return [this](app::Application& app, app::MainFrameHub& hub) {
            auto services = std::make_unique<explorer::ExplorerServices>();
            services->runDrag = [this](QWidget*, const explorer::ObjectExchangeBlock& block) {
                return Drag(block);
            };
            return explorer::MakeExplorerWindow(app, hub, std::move(services));
        };
    }

    Qt::DropAction Drag(const explorer::ObjectExchangeBlock& block) {
        handedOver = HandOver({handed});
        dragged = true;
        QWidget* viewport = explorer->List().CurrentView()->viewport();
        const QPoint at = RowPoint(1);
        const std::unique_ptr<explorer::ObjectsMimeData> data =
            explorer::MakeObjectsMimeData(block, *application);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        // The mouse's release reaches the list once the drag's loop has ended, as the window
        // system's drag posts it.
        QTimer::singleShot(0, viewport, [viewport, at] {
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        });
        return drop.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
    }

    // The centre of a row of the list in its viewport.
    QPoint RowPoint(int row) const {
        QAbstractItemView* view = explorer->List().CurrentView();
        return view->visualRect(view->model()->index(row, 0)).center();
    }

    bool handedOver = false;
    bool dragged = false;
};

// The first read of a saved project dragged onto the second while a project is handed over: the
// two reads are assembled in the first project, which then asks to be saved before the handed
// project replaces it, as that was saved (none of its reads assembled); Yes saves the assembly.
TEST_F(HandOverDuringDrop, TheDropsAssemblyRunsInTheProjectOfTheDrop) {
    ASSERT_TRUE(SaveFirstProject());
    program_test::ShowList(*explorer);
    explorer->List().UnselectAll();
    test_support::MessageBoxAnswer yes(QMessageBox::Yes);
    // The user pulls the first read, the program in its main loop.
    QTimer::singleShot(0, explorer, [this] {
        QWidget* viewport = explorer->List().CurrentView()->viewport();
        const QPoint start = RowPoint(0);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(viewport, start + QPoint(0, 3 * QApplication::startDragDistance()));
    });
    ASSERT_TRUE(program_test::RunMainLoopUntil([this] { return dragged; }));
    ExpectTheSecondStartEnds();
    EXPECT_TRUE(handedOver);
    ASSERT_EQ(yes.shown.size(), 1u);
    EXPECT_NE(yes.shown[0].text.find("Save changes to"), std::string::npos) << yes.shown[0].text;
    const std::unique_ptr<CKySeqProject> assembled = SavedFirstProject();
    EXPECT_NE(assembled->FindAssemblyByName("Assembly 1"), nullptr);
    ExpectTheHandedProjectOpen();
}

// The contig of the first patient's two reads open in its window; the user types a letter into
// its first read's row (Yes to the edit question: "Contig 1 *") and presses the left button in
// that row and pulls it across, as a drag selection goes, and holds it there.
class HandOverDuringPress : public HandOverDuringEdit {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HandOverDuringEdit::SetUp());
        contig = program_test::AssembleAndOpenContig(*application, *explorer);
        ASSERT_NE(contig, nullptr);
        first = application->GetProject();
        reads = Names(*first);
        application->Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(application->Frame()));
        ASSERT_EQ(contig->Alignment().FragmentLanes().size(), 2u);
    }

    void TearDown() override {
        if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
            if (!contig.isNull()) {
                QTest::mouseRelease(&Row(), Qt::LeftButton, Qt::NoModifier, Grip());
            } else if (application != nullptr) {
                QTest::mouseRelease(application->Frame()->windowHandle(), Qt::LeftButton);
            }
        }
        HandOverDuringEdit::TearDown();
    }

    // A letter typed into the first read's row; whether the row took it.
    bool TypeIntoTheRow() { return program_test::TypeIntoReadRow(*contig, Row().Row().Key()); }
    void EditThenPressAndPull() {
        {
            const test_support::EditQuestionAnswer yes;
            ASSERT_TRUE(TypeIntoTheRow());
        }
        ASSERT_EQ(contig->windowTitle().toStdString(), "Contig 1 *");
        PressAndPull();
    }
    void PressAndPull() {
        QTest::mousePress(&Row(), Qt::LeftButton, Qt::NoModifier, Grip());
        QTest::mouseMove(&Row(), Grip() + QPoint(Row().width() / 4, 0));
    }

    contigwin::ContigRowLane& Row() const { return *contig->Alignment().FragmentLanes()[0]; }
    // Where the press went down in the row.
    QPoint Grip() const { return {Row().width() / 4, Row().height() / 2}; }

    // The contig window is open as the user left it, with its letter.
    void ExpectTheContigAsItWas() {
        ASSERT_FALSE(contig.isNull());
        EXPECT_EQ(contig->windowTitle().toStdString(), "Contig 1 *");
    }

    QPointer<contigwin::CContigFrame> contig;
    std::vector<std::string> reads;
};

// Where the user lets go of the button.
enum class ReleasedOver { theRow, noWindow };

void PrintTo(ReleasedOver place, std::ostream* out) {
    *out << (place == ReleasedOver::theRow ? "OverTheRow" : "OffEveryWindow");
}

class HandOverDuringPressReleased : public HandOverDuringPress,
                                    public ::testing::WithParamInterface<ReleasedOver> {};

// A project handed over while the button is held waits, nothing asked and the first project
// unchanged, however long it is held; once the button is let go, over the row or off every
// window, the contig window asks to save its letter (No), then the first project asks (No), and
// the handed project opens.
TEST_P(HandOverDuringPressReleased, AProjectWaitsForTheReleaseThenTheContigAsks) {
    ASSERT_NO_FATAL_FAILURE(EditThenPressAndPull());
    test_support::MessageBoxAnswer no(QMessageBox::No);
    ASSERT_TRUE(HandOver({handed}));
    UserGoesOn();
    ExpectStillWaiting(reads);
    ASSERT_NO_FATAL_FAILURE(ExpectTheContigAsItWas());
    EXPECT_TRUE(no.shown.empty());

    // The window system gives the release to the widget that took the press, wherever the
    // pointer is.
    const QPoint at = GetParam() == ReleasedOver::theRow
                          ? Grip() + QPoint(Row().width() / 4, 0)
                          : Row().mapFromGlobal(QPoint(-3000, -3000));
    QTest::mouseRelease(&Row(), Qt::LeftButton, Qt::NoModifier, at);
    ExpectTheSecondStartEnds();
    ASSERT_EQ(no.shown.size(), 2u);
    EXPECT_EQ(no.shown[0].text.rfind("Save changes to contig Contig 1?", 0), 0u)
        << no.shown[0].text;
    EXPECT_NE(no.shown[1].text.find("Save changes to"), std::string::npos) << no.shown[1].text;
    ExpectTheHandedProjectOpen();
    EXPECT_TRUE(contig.isNull());
}

INSTANTIATE_TEST_SUITE_P(Where, HandOverDuringPressReleased,
                         ::testing::Values(ReleasedOver::theRow, ReleasedOver::noWindow),
                         [](const ::testing::TestParamInfo<ReleasedOver>& place) {
                             return ::testing::PrintToString(place.param);
                         });

// A read handed over while the button is held goes in at once: it closes no window, and the
// contig window stays with its letter, the button still held.
TEST_F(HandOverDuringPress, AReadGoesInWhileTheButtonIsHeld) {
    ASSERT_NO_FATAL_FAILURE(EditThenPressAndPull());
    test_support::MessageBoxAnswer no(QMessageBox::No);
    ASSERT_TRUE(HandOver({kOtherRead}));
    ExpectTheSecondStartEnds();
    EXPECT_TRUE(no.shown.empty());
    ASSERT_EQ(application->GetProject(), first);
    const std::vector<std::string> after = Names(*first);
    ASSERT_EQ(after.size(), reads.size() + 1);
    EXPECT_EQ(after.back().rfind("000310_11cR", 0), 0u) << after.back();
    ASSERT_NO_FATAL_FAILURE(ExpectTheContigAsItWas());
    EXPECT_TRUE(QGuiApplication::mouseButtons() & Qt::LeftButton);
}

// With the button held the user types a letter into the row: its edit question opens over the
// window, and the button is let go while it is open; the release goes to the window the question
// holds, so the row never gets it. A project handed over then waits for the answer alone: after
// Yes the letter goes in, the contig asks to save it, and the handed project opens.
TEST_F(HandOverDuringPress, AReleaseThatAQuestionKeptFromTheRowKeepsNothingOut) {
    PressAndPull();
    bool waited = false;
    test_support::MessageBoxAnswer no(QMessageBox::No);
    test_support::EditQuestionAnswer yes;
    yes.onShow = [&] {
        QWindow* frame = application->Frame()->windowHandle();
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier,
                            frame->mapFromGlobal(Row().mapToGlobal(Grip())));
        waited = HandOver({handed}) && application->HasWaitingHandOver();
    };
    EXPECT_TRUE(TypeIntoTheRow());
    ASSERT_EQ(yes.asked.size(), 1u);
    EXPECT_TRUE(waited);
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    ASSERT_NO_FATAL_FAILURE(ExpectTheContigAsItWas());

    ExpectTheSecondStartEnds();
    ASSERT_EQ(no.shown.size(), 2u);
    EXPECT_EQ(no.shown[0].text.rfind("Save changes to contig Contig 1?", 0), 0u)
        << no.shown[0].text;
    ExpectTheHandedProjectOpen();
    EXPECT_TRUE(contig.isNull());
}

}  // namespace second_start_during_edit_test
