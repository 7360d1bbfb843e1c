// The trimming window, its progress dialog and the trimmers' settings dialogs on the offscreen
// platform, over real reads imported into a project.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "app/api/CommandIds.h"
#include "explorer/trim/FragEndTrimmerSettingsDialog.h"
#include "explorer/trim/FragTrimFrame.h"
#include "explorer/trim/FragTrimStrip.h"
#include "explorer/trim/FragVecTrimSettingsDialog.h"
#include "explorer/trim/PolylinkerEditor.h"
#include "explorer/trim/TrimProgressDlg.h"
#include "explorer/trim/TrimSettingsEditor.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/trim/FragEndTrimmer.h"
#include "tests/explorer/ExplorerTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

using explorer::CFragEndTrimmerSettingsDialog;
using explorer::ContigsShowingFragment;
using explorer::CPolyLinkerCtrl;
using explorer::CTrimProgress;
using explorer::CVecMolSeqManager;
using explorer::FragVecTrimSettingsDialog;
using explorer::TrimCounts;
using explorer::TrimMode;
using explorer::TrimRunResult;
using explorer::TrimTask;

namespace {

using explorer::FragTrimFrame;
using explorer_test::FakeApplication;
using Lock = FakeApplication::LockCall;

std::vector<CObjInfo> ProjectSelection(const CKySeqProject& project) {
    std::vector<CObjInfo> selection;
    for (const auto& fragment : *project.GetFragmentList()) {
        selection.emplace_back(fragment->m_name, fragment->m_key, objFragment, -1);
    }
    return selection;
}

// The vector folder of a main data folder, with copies of the test data's vectors in it.
std::string VectorFolderOf(const test_support::TempFolder& main,
                           std::initializer_list<const char*> vectors) {
    const std::string folder = main / "VecContData";
    std::filesystem::create_directories(folder);
    for (const char* file : vectors) {
        std::filesystem::copy_file(std::string(QV_TESTDATA_DIR) + "/vectors/" + file,
                                   folder + "/" + file);
    }
    return folder;
}

void DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A trimmer that runs until the job is cancelled (bounded, so that a lost cancel fails).
class UntilCancelledTrimmer final : public CFragTrimmer {
public:
    void SetSettings(const CFragTrimSettings*) override {}
    const CFragTrimSettings* GetSettings() const override { return nullptr; }
    int Trim(CFragTrimJob* job, double) override {
        for (int i = 0; i < 10000 && !job->IsCancelled(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return job->IsCancelled() ? resultCancelled : resultNone;
    }
};

}  // namespace

// Over a small owner, the trimming window of the 20 mutation reads, in either mode, opens tall
// enough to show them all, or as many as the screen holds, not a few.
TEST(FragTrimFrameTest, OpensShowingItsReads) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(20);
    for (const TrimMode mode : {TrimMode::ends, TrimMode::vector}) {
        SCOPED_TRACE(static_cast<int>(mode));
        QWidget owner;
        owner.setGeometry(20, 20, 760, 540);
        owner.show();
        explorer_test::ScriptedFileDialogs files;
        QPointer<FragTrimFrame> frame =
            FragTrimFrame::Open(app, app, files, ProjectSelection(project), mode, &owner);
        ASSERT_NE(frame, nullptr);
        QCoreApplication::processEvents();
        const auto* view = frame->findChild<QScrollArea*>(QStringLiteral("FragTrimView"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(frame->Strips().size(), 20u);
        int whole = 0;
        for (const explorer::FragTrimStrip* strip : frame->Strips()) {
            const QRect shown = strip->geometry().translated(-view->horizontalScrollBar()->value(),
                                                             -view->verticalScrollBar()->value());
            whole += view->viewport()->rect().contains(shown) ? 1 : 0;
        }
        const QRect screen = frame->screen()->availableGeometry();
        const int stripHeight = frame->Strips().front()->height();
        // Every read, or the window as tall as the screen lets it be.
        if (whole < 20) {
            EXPECT_GE(frame->height() + 2 * stripHeight, screen.height()) << whole;
        }
        EXPECT_GE(whole, std::min(20, (screen.height() - 4 * stripHeight) / stripHeight));
        frame->close();
        DeleteClosedWindows();
    }
}

// Two real reads: Calculate! runs the end trimmer on a worker behind the progress dialog and
// the strips show what the trimmer finds run directly; OK cuts the checked ends of the project
// fragments, releases the locks and enables the explorer again.
TEST(FragTrimFrameTest, CalculatesShowsAndAppliesTrims) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(2);
    app.fragmentWindows = true;
    std::vector<CKySeqFrag*> reads;
    std::vector<TrimCounts> direct;
    for (const auto& fragment : *project.GetFragmentList()) {
        reads.push_back(fragment.get());
        CFragEndTrimmer trimmer;
        trimmer.SetFragment(fragment.get());
        trimmer.Trim(nullptr, 0);
        direct.push_back({trimmer.GetLeftTrim(), trimmer.GetRightTrim()});
    }
    const std::string first = reads[0]->m_sequence;
    const std::string second = reads[1]->m_sequence;
    std::vector<CObjInfo> selection = ProjectSelection(project);
    selection.emplace_back("gone", 999, objFragment, -1);

    QWidget owner;
    owner.setGeometry(0, 0, 900, 700);
    owner.show();
    explorer_test::ScriptedFileDialogs files;
    QPointer<FragTrimFrame> frame =
        FragTrimFrame::Open(app, app, files, selection, TrimMode::ends, &owner);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(frame->windowTitle(), "Fragment Ends Trimmer");
    EXPECT_EQ(frame->Label()->text(), "Selected Ends will be trimmed as shown");
    EXPECT_EQ(frame->geometry(), owner.geometry().adjusted(150, 70, -150, -70));
    ASSERT_EQ(frame->Strips().size(), 2u);
    platform::qt::CommandActions& actions = frame->Actions();
    using namespace app::cmd;
    for (const auto id : {kToolOk, kTrimAndExit, kTrimSelectAll, kTrimUnselectAll}) {
        EXPECT_FALSE(actions.StateOf(id).enabled) << id;
    }
    EXPECT_TRUE(actions.StateOf(kTrimDisplaySequence).checked);
    EXPECT_FALSE(frame->Strips()[0]->Box5()->isVisible());

    ASSERT_TRUE(actions.Run(kTrimCalculate));
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(frame->Strips()[i]->Counts(), direct[i]) << reads[i]->m_name;
    }
    EXPECT_TRUE(actions.StateOf(kToolOk).enabled);
    EXPECT_TRUE(actions.StateOf(kTrimSelectAll).enabled);
    EXPECT_TRUE(frame->Strips()[0]->Box3()->isVisible());
    ASSERT_TRUE(actions.Run(kTrimDisplaySequence));
    EXPECT_FALSE(actions.StateOf(kTrimDisplaySequence).checked);

    // A double click shows the kept part of the read in its window, which is locked again until
    // the trimming window goes; the button is let go after it, as the user's finger lets it go.
    QTest::mouseDClick(frame->Strips()[1], Qt::LeftButton);
    QTest::mouseRelease(frame->Strips()[1], Qt::LeftButton);
    ASSERT_EQ(app.shownRanges.size(), 1u);
    const std::vector<std::int32_t>& map = reads[1]->GetBaseMap();
    EXPECT_EQ(app.shownRanges[0].fragmentKey, reads[1]->m_key);
    EXPECT_EQ(app.shownRanges[0].first, map.at(static_cast<std::size_t>(direct[1].left)));
    EXPECT_EQ(app.shownRanges[0].last,
              map.at(second.size() - static_cast<std::size_t>(direct[1].right)) - 1);
    ASSERT_EQ(app.locks.size(), 3u);
    EXPECT_EQ(app.locks[2], (Lock{app::AppNotify::lockFragment, 1, reads[1]->m_key}));
    app.locks.pop_back();

    // Only the 3' end of the first read, both ends of the second.
    frame->Strips()[0]->Box5()->setChecked(false);
    ASSERT_TRUE(actions.Run(kToolOk));
    DeleteClosedWindows();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(reads[0]->m_sequence, first.substr(0, first.size() - direct[0].right));
    EXPECT_EQ(reads[1]->m_sequence,
              second.substr(direct[1].left, second.size() - direct[1].left - direct[1].right));
    EXPECT_EQ(app.changedFragments, (std::vector<std::int32_t>{reads[0]->m_key, reads[1]->m_key}));
    EXPECT_EQ(app.treeChanges, 1);
    EXPECT_TRUE(app.GetProjectDoc()->IsModified());
    // Every lock taken ends, that of the double click too (it was kept before: the read's window
    // stayed read-only after the trimming window went).
    const std::vector<Lock> locks = {{app::AppNotify::lockFragment, 1, reads[0]->m_key},
                                     {app::AppNotify::lockFragment, 1, reads[1]->m_key},
                                     {app::AppNotify::lockFragment, 0, reads[0]->m_key},
                                     {app::AppNotify::lockFragment, 0, reads[1]->m_key},
                                     {app::AppNotify::lockFragment, 0, reads[1]->m_key}};
    EXPECT_EQ(app.locks, locks);
}

// A read whose lock is refused gets no strip; with every lock refused nothing opens and the
// explorer stays enabled. Cancel closes without trimming.
TEST(FragTrimFrameTest, RefusedLocksAndCancel) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(2);
    const std::vector<CObjInfo> selection = ProjectSelection(project);
    const std::string sequence = project.GetFragmentList()->front()->m_sequence;
    QWidget owner;
    explorer_test::ScriptedFileDialogs files;

    app.refusedLocks = {selection[0].m_id};
    QPointer<FragTrimFrame> frame =
        FragTrimFrame::Open(app, app, files, selection, TrimMode::vector, &owner);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Strips().size(), 1u);
    EXPECT_EQ(frame->Strips()[0]->Key(), selection[1].m_id);
    EXPECT_EQ(frame->windowTitle(), "Fragment Vector Contamination Trimmer");
    ASSERT_TRUE(frame->Actions().Run(app::cmd::kToolCancel));
    DeleteClosedWindows();
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(project.GetFragmentList()->front()->m_sequence, sequence);
    EXPECT_TRUE(app.changedFragments.empty());

    app.refusedLocks = {selection[0].m_id, selection[1].m_id};
    EXPECT_EQ(FragTrimFrame::Open(app, app, files, selection, TrimMode::ends, &owner), nullptr);
    EXPECT_TRUE(owner.isEnabled());
}

// The contig windows that show a read are locked with its own window and released with it; a
// read whose contig window lock is refused is left out, its own window released again.
TEST(FragTrimFrameTest, ContigWindowsOfAnAssembledReadAreLockedToo) {
    FakeApplication app;
    CKySeqProject& project = app.NewProjectWithReads(2);
    ASSERT_NE(app.AssembleAll(), nullptr);
    const std::vector<CObjInfo> selection = ProjectSelection(project);
    const std::vector<std::int32_t> contigs = ContigsShowingFragment(project, selection[0].m_id);
    ASSERT_EQ(contigs.size(), 1u);
    EXPECT_EQ(ContigsShowingFragment(project, selection[1].m_id), contigs);
    QWidget owner;
    explorer_test::ScriptedFileDialogs files;
    QPointer<FragTrimFrame> frame =
        FragTrimFrame::Open(app, app, files, {selection[0]}, TrimMode::ends, &owner);
    ASSERT_NE(frame, nullptr);
    frame->close();
    DeleteClosedWindows();
    using app::AppNotify;
    const std::int32_t read = selection[0].m_id;
    EXPECT_EQ(app.locks, (std::vector<Lock>{{AppNotify::lockFragment, 1, read},
                                            {AppNotify::lockContig, 1, contigs[0]},
                                            {AppNotify::lockContig, 0, contigs[0]},
                                            {AppNotify::lockFragment, 0, read}}));

    app.locks.clear();
    app.refusedLocks = {contigs[0]};
    EXPECT_EQ(FragTrimFrame::Open(app, app, files, {selection[0]}, TrimMode::ends, &owner),
              nullptr);
    EXPECT_EQ(app.locks, (std::vector<Lock>{{AppNotify::lockFragment, 1, read},
                                            {AppNotify::lockContig, 1, contigs[0]},
                                            {AppNotify::lockFragment, 0, read}}));
    EXPECT_TRUE(owner.isEnabled());
}

// Cancel turns into a disabled "Wait..." until the worker stops; the dialog then ends with the
// calculation cancelled and every count cleared.
TEST(FragTrimFrameTest, ProgressCancelWaitsForTheWorker) {
    FakeApplication app;
    std::vector<TrimTask> tasks(2);
    for (TrimTask& task : tasks) {
        task.copy = std::make_unique<CKySeqFrag>(1, "ACGTACGT", "1", "read");
        task.trimmer = std::make_unique<UntilCancelledTrimmer>();
    }
    CTrimProgress progress(app, std::move(tasks), nullptr);
    EXPECT_EQ(progress.windowTitle(), "Fragment Trimming Progress");
    QString textAfterCancel;
    bool enabledAfterCancel = true;
    test_support::ModalAnswer answer([&](QWidget&) {
        progress.CancelButton()->click();
        textAfterCancel = progress.CancelButton()->text();
        enabledAfterCancel = progress.CancelButton()->isEnabled();
    });
    progress.DoModal();
    EXPECT_EQ(textAfterCancel, "Wait...");
    EXPECT_FALSE(enabledAfterCancel);
    EXPECT_EQ(progress.Outcome().result, TrimRunResult::cancelled);
    EXPECT_EQ(progress.Outcome().counts, std::vector<TrimCounts>(2));
}

// The end trimmer's dialog: the values in, OK, the values out; refused values keep it open.
TEST(FragTrimSettingsDialogs, EndValuesInOkOutAndRangeChecks) {
    FakeApplication app;
    explorer_test::ScriptedFileDialogs files;
    CFragEndTrimmerSettingsDialog dialog(app, files, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Fragment Ends Trimming Settings");
    CFragEndTimSettings settings;
    settings.m_nMaxLength = 700;
    dialog.SetSettings(settings);
    EXPECT_EQ(dialog.Edit(1115)->text(), "700");
    EXPECT_TRUE(dialog.Check(1102)->isChecked());
    EXPECT_FALSE(dialog.Check(1114)->isChecked());

    struct Refused {
        int controlId;
        const char* text;
        const char* message;
    };
    const Refused refused[] = {
        {1121, "101", "Please enter an integer between 1 and 100."},
        {1103, "26", "Please enter an integer between 0 and 25."},
        {1108, "0", "Please enter an integer between 1 and 2147483647."},
        {1101, "three", "Please enter an integer."},
    };
    for (const Refused& r : refused) {
        dialog.SetSettings(settings);
        dialog.Edit(r.controlId)->setText(QString::fromLatin1(r.text));
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        dialog.accept();
        ASSERT_EQ(boxes.shown.size(), 1u) << r.controlId;
        EXPECT_EQ(boxes.shown[0].text, r.message);
        EXPECT_EQ(dialog.GetSettings(), settings) << r.controlId;
    }
    dialog.SetSettings(settings);
    dialog.Edit(1115)->setText(" 400");
    dialog.Check(1114)->setChecked(true);
    dialog.Check(1116)->setChecked(false);
    dialog.accept();
    CFragEndTimSettings expected = settings;
    expected.m_nMaxLength = 400;
    expected.m_isMaxLengthTrim = 1;
    expected.m_isTrimAmbigs = 0;
    EXPECT_EQ(dialog.GetSettings(), expected);

    // Save to File writes the fields; Load from File shows them again; a file that is no setup
    // file is named and changes nothing.
    const std::string path = test_support::UniqueTempPath("trim.esf");
    const std::string broken = test_support::UniqueTempPath("broken.esf");
    test_support::WriteFile(broken, "not a setup file");
    files.answers = {{path}, {path}, {broken}};
    dialog.SaveToFile();
    dialog.SetSettings(settings);
    dialog.LoadFromFile();
    EXPECT_EQ(dialog.Edit(1115)->text(), "400");
    EXPECT_FALSE(dialog.Check(1116)->isChecked());
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        dialog.LoadFromFile();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.starts_with("The settings cannot be read from " + broken))
            << boxes.shown[0].text;
    }
    EXPECT_EQ(dialog.Edit(1115)->text(), "400");
    std::remove(path.c_str());
    std::remove(broken.c_str());
}

// The vector trimmer's dialog: the values and the vectors' use in, a site mark added to the
// selected vector, OK, and the settings out with the insertion points rebuilt.
TEST(FragTrimSettingsDialogs, VectorValuesUseAndSitesInOkOut) {
    FakeApplication app;
    explorer_test::ScriptedFileDialogs files;
    CFragVecTimSettings settings;
    for (const char* name : {"alpha", "beta"}) {
        auto entry = std::make_unique<CContaminationDesc>();
        entry->m_name = name;
        entry->m_sequence = "GAATTCGAGCTCGGTACCCGGGGATCC";
        entry->m_length = static_cast<std::int32_t>(entry->m_sequence.size());
        entry->SetUsed(true);
        settings.AddContamination(std::move(entry));
    }
    FragVecTrimSettingsDialog dialog(app, files, app.profile, nullptr);
    dialog.SetSettings(settings);
    EXPECT_EQ(dialog.Edit(1126)->text(), "80");
    ASSERT_EQ(dialog.Polylinkers()->count(), 2);
    EXPECT_EQ(dialog.Polylinkers()->item(0)->checkState(), Qt::Checked);

    dialog.Edit(1125)->setText("x");
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        dialog.accept();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Please enter an integer.");
    }
    dialog.Edit(1125)->setText("12");
    dialog.Polylinkers()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.Editor(), nullptr);
    dialog.AddInsertionPoint();  // no vector chosen: nothing
    dialog.Polylinkers()->setCurrentRow(1);
    ASSERT_NE(dialog.Editor(), nullptr);
    dialog.Editor()->SetCaretPosition(11, false);
    dialog.AddInsertionPoint();
    dialog.AddInsertionPoint();
    const SequenceViewer::CSignalList& marks = dialog.Editor()->Entry().GetMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_label, "S11");
    EXPECT_NE(marks[0].m_user_value, 0u);
    dialog.accept();
    const CFragVecTimSettings& out = dialog.GetSettings();
    EXPECT_EQ(out.m_nMinOverlap, 12);
    EXPECT_FALSE(out.GetContamination(0).IsUsed());
    EXPECT_TRUE(out.GetContamination(1).IsUsed());
    EXPECT_EQ(out.GetContamination(1).GetPositions(), (std::vector<std::int32_t>{11}));
    EXPECT_TRUE(settings.GetContamination(1).GetPositions().empty());  // the caller's copy

    // A setup file keeps the values, the vectors, their use and their marks.
    const std::string path = test_support::UniqueTempPath("trim.vsf");
    files.answers = {{path}, {path}};
    dialog.SaveSettings();
    dialog.SetSettings(settings);
    EXPECT_EQ(dialog.Edit(1125)->text(), "5");
    dialog.LoadSettings();
    EXPECT_EQ(dialog.Edit(1125)->text(), "12");
    ASSERT_EQ(dialog.Polylinkers()->count(), 2);
    EXPECT_EQ(dialog.Polylinkers()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.Editor(), nullptr);  // the list was filled anew
    dialog.Polylinkers()->setCurrentRow(1);
    ASSERT_NE(dialog.Editor(), nullptr);
    ASSERT_EQ(dialog.Editor()->Entry().GetMarks().size(), 1u);
    EXPECT_NE(dialog.Editor()->Entry().GetMarks()[0].m_user_value, 0u);
    std::remove(path.c_str());
}

// The polylinker editor of a real vector opens showing whole rows with their numbers, and its
// view follows the caret: Home after Ctrl+End shows the row's number, Page Down turns the view's
// page with the caret.
TEST(FragTrimSettingsDialogs, ThePolylinkerEditorShowsWholeRowsAndFollowsItsCaret) {
    FakeApplication app;
    explorer_test::ScriptedFileDialogs files;
    test_support::TempFolder main;
    VectorFolderOf(main, {"puc18.seq"});
    CFragVecTimSettings settings;
    settings.SetMainFolder(main.path());
    settings.Load({}, app.profile);
    ASSERT_EQ(settings.GetContaminationCount(), 1u);
    FragVecTrimSettingsDialog dialog(app, files, app.profile, nullptr);
    dialog.SetSettings(settings);
    dialog.show();
    dialog.Polylinkers()->setCurrentRow(0);
    CVecMolSeqManager* editor = dialog.Editor();
    ASSERT_NE(editor, nullptr);
    QCoreApplication::processEvents();
    ASSERT_GT(editor->GetLength(), 2000);
    // Whole rows: nothing to scroll sideways.
    EXPECT_EQ(editor->horizontalScrollBar()->maximum(), 0);

    editor->setFocus();
    editor->SetCaretPosition(0, true);
    const int rows = CPolyLinkerCtrl::kBasesPerRibbon;
    QTest::keyClick(editor, Qt::Key_PageDown);
    EXPECT_EQ(editor->GetCaretPosition(), 5 * rows);
    EXPECT_EQ(editor->View().TopStart(), 5 * rows);  // the view turned its page with the caret
    QTest::keyClick(editor, Qt::Key_PageUp);
    EXPECT_EQ(editor->GetCaretPosition(), 0);
    EXPECT_EQ(editor->View().TopStart(), 0);
    QTest::keyClick(editor, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor->GetCaretPosition(), editor->GetLength());
    QTest::keyClick(editor, Qt::Key_Home);
    EXPECT_EQ(editor->GetHorzShift(), 0);  // the row's number in sight
    EXPECT_GT(editor->View().TopStart(), 0);
}

// Removing polylinkers asks first and deletes their files at once; a vector file dropped into
// the folder joins the list when the folder is rescanned.
TEST(FragTrimSettingsDialogs, VectorsRemovedWithTheirFilesAndRescanned) {
    FakeApplication app;
    explorer_test::ScriptedFileDialogs files;
    test_support::TempFolder main;
    const std::string folder = VectorFolderOf(main, {"puc18.seq", "pBS.seq"});
    CFragVecTimSettings settings;
    settings.SetMainFolder(main.path());
    settings.Load({}, app.profile);
    ASSERT_EQ(settings.GetContaminationCount(), 2u);
    FragVecTrimSettingsDialog dialog(app, files, app.profile, nullptr);
    dialog.SetSettings(settings);
    const QString removed = dialog.Polylinkers()->item(0)->text();
    dialog.Polylinkers()->item(0)->setSelected(true);
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::No);
        dialog.RemovePolylinkers();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Are you sure you want to delete the selected item(s)?");
        EXPECT_EQ(boxes.shown[0].caption, "Confirm Removal");
    }
    EXPECT_EQ(dialog.Polylinkers()->count(), 2);
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::Yes);
        dialog.RemovePolylinkers();
    }
    ASSERT_EQ(dialog.Polylinkers()->count(), 1);
    EXPECT_NE(dialog.Polylinkers()->item(0)->text(), removed);
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + removed.toStdString() + ".seq"));

    std::filesystem::copy_file(std::string(QV_TESTDATA_DIR) + "/vectors/m13mp18.seq",
                               folder + "/m13mp18.seq");
    dialog.Rescan();
    EXPECT_EQ(dialog.Polylinkers()->count(), 2);
}

// Vector files named with letters the program's text lacks ("ж" and "ш" both become "?") or
// holds ("é"): the list shows each file's own name, an edit through the trimmer's settings
// writes each vector's bases into its own file and keeps its marks, and a removal deletes the
// vector's own file and no other.
TEST(FragTrimSettingsDialogs, VectorsNamedBeyondTheProgramsTextKeepTheirOwnFiles) {
    struct Vector {
        const char* file;   // the file's name without ".seq", as the file system names it
        const char* bases;  // what the file holds
        const char* typed;  // the bases typed over them
        bool removed;       // removed at the end
    };
    const Vector kVectors[] = {
        {"pUC-\xD0\xB6", "AAAACCCC", "ACGTACGT", false},  // ж: "pUC-?" as the program's text
        {"pUC-\xD1\x88", "GGGGTTTT", "TTGGCCAA", true},   // ш: "pUC-?" too
        {"pUC-\xC3\xA9", "CCCCAAAA", "GATCGATC", true},   // é: a letter the program's text holds
        {"plain", "TTTTGGGG", "CAGTCAGT", false},
    };
    FakeApplication app;
    explorer_test::ScriptedFileDialogs files;
    test_support::TempFolder main;
    const std::string folder = VectorFolderOf(main, {});
    const auto fileOf = [&folder](const Vector& v) { return folder + "/" + v.file + ".seq"; };
    for (const Vector& v : kVectors) {
        test_support::WriteFile(fileOf(v), std::string(v.bases) + "\n");
    }
    CFragVecTimSettings settings;
    settings.SetMainFolder(main.path());
    settings.Load({}, app.profile);
    ASSERT_EQ(settings.GetContaminationCount(), std::size(kVectors));
    const auto itemOf = [](const FragVecTrimSettingsDialog& dialog, const Vector& v) {
        const QList<QListWidgetItem*> items =
            dialog.Polylinkers()->findItems(QString::fromUtf8(v.file), Qt::MatchExactly);
        return items.size() == 1 ? items[0] : nullptr;
    };

    // Each vector's bases typed over, with an insertion point after them, in the dialog that
    // the trimmer's settings command opens.
    explorer::TrimSettingsEditor editor(app, files, app.profile, nullptr);
    {
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = dynamic_cast<FragVecTrimSettingsDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            for (const Vector& v : kVectors) {
                QListWidgetItem* item = itemOf(*dialog, v);
                ASSERT_NE(item, nullptr) << v.file;
                dialog->Polylinkers()->setCurrentItem(item);
                CVecMolSeqManager* vector = dialog->Editor();
                ASSERT_NE(vector, nullptr);
                EXPECT_EQ(vector->Entry().m_sequence, v.bases) << v.file;
                vector->setFocus();
                vector->SetSelection(0, vector->GetLength() - 1);
                QTest::keyClicks(vector, QString::fromLatin1(v.typed));
                QTest::keyClick(vector, Qt::Key_Insert);
            }
            dialog->accept();
        });
        ASSERT_TRUE(settings.Edit(editor, app.profile));
    }
    CFragVecTimSettings saved;
    saved.SetMainFolder(main.path());
    saved.Load({}, app.profile);
    ASSERT_EQ(saved.GetContaminationCount(), std::size(kVectors));
    for (const Vector& v : kVectors) {
        EXPECT_EQ(test_support::FileContents(fileOf(v)), std::string(v.typed) + "\n") << v.file;
    }
    for (std::size_t i = 0; i < saved.GetContaminationCount(); ++i) {
        const CContaminationDesc& vector = saved.GetContamination(i);
        EXPECT_EQ(vector.GetPositions(), (std::vector<std::int32_t>{8})) << vector.m_name;
    }

    // Removed one by one: each takes its own file.
    FragVecTrimSettingsDialog dialog(app, files, app.profile, nullptr);
    dialog.SetSettings(saved);
    for (const Vector& v : kVectors) {
        if (!v.removed) {
            continue;
        }
        QListWidgetItem* item = itemOf(dialog, v);
        ASSERT_NE(item, nullptr) << v.file;
        dialog.Polylinkers()->clearSelection();
        item->setSelected(true);
        test_support::MessageBoxAnswer yes(QMessageBox::Yes);
        dialog.RemovePolylinkers();
        EXPECT_EQ(itemOf(dialog, v), nullptr) << v.file;
    }
    for (const Vector& v : kVectors) {
        EXPECT_EQ(std::filesystem::exists(fileOf(v)), !v.removed) << v.file;
        EXPECT_EQ(itemOf(dialog, v) != nullptr, !v.removed) << v.file;
    }
    dialog.Rescan();
    EXPECT_EQ(dialog.Polylinkers()->count(), 2);
}
