// The explorer's assembly side on the offscreen platform, over projects of real and simulated
// reads: the progress dialog over real runs (to the end, and cancelled), assemblies launched
// from a selection, the assembly setup sheet with its files, and the dismiss, convert and
// summary commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>

#include "explorer/assembly/AssemblyCommands.h"
#include "explorer/assembly/AssemblySetupSheet.h"
#include "explorer/assembly/CapDlg.h"
#include "explorer/model/ExplorerAdapter.h"
#include "platform/qt/AnsiText.h"
#include "sequencing/project/ObjectNames.h"
#include "tests/explorer/AssemblyAppFakes.h"
#include "tests/sequencing/assembly/CapTestData.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"
#include "uikit/AnimateCtrl.h"

using explorer::AssembleFragments;
using explorer::AssemblyLaunchResult;
using explorer::CAssemblyOptionsPropertySheet;
using explorer::CCapDlg;
using explorer::ConvertContigToFragment;
using explorer::DismissAssembly;
using explorer::ReadAssemblySetupFile;
using explorer::RenameExplorerObject;
using explorer::RunAssemblySetup;
using explorer::WriteAssemblySetupFile;
using explorer::WriteAssemblySummaryFile;

using uikit::CAnimateCtrl;
using uikit::CWyvDialog;
using uikit::FileDialogChoice;
using uikit::FileDialogRequest;
using uikit::FileDialogService;

namespace {

using assembly_test::AssemblyApplication;

// File dialogs answered in order from a script (nothing: Cancel), with the requests kept.
class ScriptedFiles final : public FileDialogService {
public:
    std::optional<FileDialogChoice> Run(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) {
                answers.pop_front();
            }
            return std::nullopt;
        }
        FileDialogChoice choice{*answers.front(), 1};
        answers.pop_front();
        return choice;
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<FileDialogRequest> requests;
};

class AssemblyCommandsTest : public project_test::ProjectFixture {
protected:
    AssemblyCommandsTest() : app(project.get(), shell, assemblySettings) {}

    // The main set's descriptors of every project fragment.
    std::vector<CObjInfo> AllFragments() const {
        std::vector<CObjInfo> selection;
        for (const auto& read : *project->GetFragmentList()) {
            selection.emplace_back(read->m_name, read->m_key, objFragment, -1);
        }
        return selection;
    }

    void AddSimulatedReads(int count) {
        for (const cap_test::TestRead& read : cap_test::SimulatedProject(count, 20261214)) {
            AddRead(read.name, read.sequence);
        }
    }

    std::size_t AssemblyCount() const {
        return project->GetAssemblyTree() == nullptr
                   ? 0
                   : project->GetAssemblyTree()->GetChildren().size();
    }

    AssemblyApplication app;
};

// --- The progress dialog ------------------------------------------------------------------

// The report of a run of two hundred reads at which the tests hold its engine.
constexpr std::size_t kHeldReport = 20;

TEST_F(AssemblyCommandsTest, ProgressDialogFollowsARealRunToItsEnd) {
    AddSimulatedReads(200);
    CCapDlg dialog(app.hub, app.frames, nullptr);
    FillJob(dialog.GetJob(), ProjectReads());
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    auto* text = dialog.findChild<QLabel*>(QStringLiteral("progressText"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Assembly started"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Assembly progress"));
    // What the dialog shows while the engine is held at its twentieth report: the dialog's
    // thread sees that report after the report's own call.
    auto* animation = dialog.findChild<CAnimateCtrl*>(QStringLiteral("animation"));
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->sizeHint().isEmpty());
    std::string textMidRun;
    int percentMidRun = -1;
    bool visibleMidRun = false;
    bool playingMidRun = false;
    cap_test::HoldingListener hold(kHeldReport, [&] {
        QMetaObject::invokeMethod(
            &dialog,
            [&] {
                textMidRun = platform::qt::ToAnsi(text->text());
                percentMidRun = bar->value();
                visibleMidRun = dialog.isVisible();
                playingMidRun = animation->IsPlaying();
                hold.Release();
            },
            Qt::QueuedConnection);
    });
    app.hub.hold = &hold;
    const cap_test::ReleaseOnExit release(hold);

    EXPECT_EQ(dialog.DoModal(), CWyvDialog::IdOk);

    CAssemblyJob& job = dialog.GetJob();
    // The dialog was up before the run started, and the hub ran on the GUI thread.
    EXPECT_EQ(app.hub.modalAtStart, &dialog);
    EXPECT_TRUE(app.hub.onGuiThread);
    EXPECT_EQ(app.hub.codes, (std::vector<app::AppNotify>{app::AppNotify::startAssembly,
                                                          app::AppNotify::attachAssembly}));
    EXPECT_FALSE(job.m_worker.joinable());
    ASSERT_NE(job.m_result_node, nullptr);
    EXPECT_EQ(AssemblyCount(), 1u);
    // The last report of the engine is what the dialog shows.
    EXPECT_EQ(bar->value(), job.m_progress.Percent());
    EXPECT_EQ(text->text(), platform::qt::FromAnsi(job.m_progress.Text()));
    EXPECT_GE(bar->value(), 90);
    EXPECT_TRUE(visibleMidRun);
    // The animation played while the run lasted and stopped when it ended.
    EXPECT_TRUE(playingMidRun);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(textMidRun, hold.HeldText());
    EXPECT_EQ(percentMidRun, hold.HeldPercent());
    EXPECT_NE(textMidRun, job.m_progress.Text());
}

TEST_F(AssemblyCommandsTest, CancelStopsARealRunAndTheDialogClosesWhenTheWorkerHasEnded) {
    AddSimulatedReads(200);
    CCapDlg dialog(app.hub, app.frames, nullptr);
    FillJob(dialog.GetJob(), ProjectReads());
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    auto* text = dialog.findChild<QLabel*>(QStringLiteral("progressText"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel"));
    ASSERT_NE(cancel, nullptr);
    // Cancel is pressed while the engine is held at its twentieth report, well into the run.
    bool pressed = false;
    bool openAfterPress = false;
    cap_test::HoldingListener hold(kHeldReport, [&] {
        QMetaObject::invokeMethod(
            &dialog,
            [&] {
                EXPECT_NE(text->text(), QStringLiteral("Assembly started"));
                pressed = true;
                cancel->click();
                openAfterPress = dialog.isVisible();
                hold.Release();
            },
            Qt::QueuedConnection);
    });
    app.hub.hold = &hold;
    const cap_test::ReleaseOnExit release(hold);

    EXPECT_EQ(dialog.DoModal(), CWyvDialog::IdCancel);

    ASSERT_TRUE(pressed);
    // Cancel only asks the engine to stop; the dialog closed when the engine had ended.
    EXPECT_TRUE(openAfterPress);
    EXPECT_FALSE(dialog.GetJob().m_worker.joinable());
    EXPECT_EQ(dialog.GetJob().m_exit_code, 0);
    EXPECT_EQ(dialog.GetJob().m_result_node, nullptr);
    EXPECT_EQ(app.hub.codes, (std::vector<app::AppNotify>{app::AppNotify::startAssembly}));
    EXPECT_EQ(AssemblyCount(), 0u);
    EXPECT_LT(bar->value(), 100);
}

TEST_F(AssemblyCommandsTest, ARunTheMainFrameDoesNotStartEndsAtOnce) {
    AddRead("A", "ACGTACGTACGTTTGA");
    AddRead("B", "GTACGTTAGGCA");
    app.hub.refuseStart = true;
    CCapDlg dialog(app.hub, app.frames, nullptr);
    FillJob(dialog.GetJob(), ProjectReads());
    EXPECT_EQ(dialog.DoModal(), CWyvDialog::IdCancel);
    EXPECT_EQ(app.hub.codes, (std::vector<app::AppNotify>{app::AppNotify::startAssembly}));
}

// --- Launching an assembly from the explorer ----------------------------------------------

TEST_F(AssemblyCommandsTest, TheTwentyMutationReadsBecomeOneContig) {
    ImportMutationReads();
    test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
    const AssemblyLaunchResult result =
        AssembleFragments(app, nullptr, AllFragments(), CKySeqProject::kMainSetName, objMainSet);

    EXPECT_TRUE(result.added);
    EXPECT_EQ(result.showSet, "Assembly 1");
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(AssemblyCount(), 1u);
    const CAssemblyTree* node = project->FindAssemblyByName("Assembly 1");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->GetContigList()->size(), 1u);
    EXPECT_EQ(node->GetContigList()->front()->m_placements.size(), 20u);
    // The main frame was disabled while the run went on, and is enabled again.
    EXPECT_FALSE(app.hub.frameEnabledAtStart);
    EXPECT_TRUE(app.hub.frame.isEnabled());
    // Every read of the run has its open window made read-only.
    EXPECT_EQ(app.hub.editableUpdates, app.hub.startedKeys);
    EXPECT_EQ(app.hub.editableUpdates.size(), 20u);
}

TEST_F(AssemblyCommandsTest, LaunchEdgeCases) {
    ImportMutationReads(6);
    const std::vector<CKySeqFrag*> reads = ProjectReads();
    CAssemblyTree* node = Assemble({reads[0], reads[1]});
    ASSERT_NE(node, nullptr);
    const CKyContig& contig = *node->GetContigList()->front();
    const CObjInfo contigInfo(contig.m_name, contig.m_id, objContig, -1);
    const CObjInfo contigItem(contig.m_name, contig.m_id, objContigItem, -1);
    const CObjInfo read0(reads[0]->m_name, reads[0]->m_key, objFragment, -1);
    const CObjInfo read2(reads[2]->m_name, reads[2]->m_key, objFragment, -1);

    // A fragment and the contig that holds it: the read goes into the run once.
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        AssembleFragments(app, nullptr, {read0, contigInfo}, "MAIN", objMainSet);
        EXPECT_EQ(app.hub.startedKeys,
                  (std::vector<std::int32_t>{reads[0]->m_key, reads[1]->m_key}));
    }
    // Contigs of code 8 only: the dialog runs with an empty job, and nothing is assembled.
    {
        app.hub.codes.clear();
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        const std::size_t before = AssemblyCount();
        const AssemblyLaunchResult result =
            AssembleFragments(app, nullptr, {contigItem, contigItem}, "MAIN", objMainSet);
        EXPECT_FALSE(result.added);
        EXPECT_EQ(app.hub.codes, (std::vector<app::AppNotify>{app::AppNotify::startAssembly}));
        EXPECT_TRUE(app.hub.startedKeys.empty());
        EXPECT_EQ(AssemblyCount(), before);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "No contigs were assembled.");
        EXPECT_EQ(boxes.shown[0].caption, "Quorvane");
        EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Information);
    }
    // From a set that is neither the main set nor an assembly nothing happens at all.
    {
        app.hub.codes.clear();
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        EXPECT_FALSE(
            AssembleFragments(app, nullptr, {read0, read2}, contig.m_name, objContig).added);
        EXPECT_TRUE(app.hub.codes.empty());
        EXPECT_TRUE(boxes.shown.empty());
    }
    // From inside an assembly the new assembly hangs below it.
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
        const std::string parent = node->GetAssembly()->m_name;
        const AssemblyLaunchResult result =
            AssembleFragments(app, nullptr, {contigInfo}, parent, objAssembly);
        ASSERT_TRUE(result.added);
        const CAssemblyTree* child = project->FindAssemblyByName(result.showSet);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetParentNode(), node);
    }
}

// --- The assembly setup sheet -------------------------------------------------------------

// Answers the sheet: `edit` changes its edits, then OK or Cancel; message boxes that `edit`
// brings up are recorded and closed.
struct SheetScript {
    std::function<void(CAssemblyOptionsPropertySheet&)> edit;
    bool ok = true;
    std::vector<std::string> messages;
    std::vector<std::string> shownDescription;
    bool frameEnabled = true;
    QPointer<QWidget> answered;  // the sheet answered (a message box over it comes and goes)
};

std::unique_ptr<test_support::ModalAnswer> AnswerSheet(SheetScript& script, QWidget* frame) {
    return std::make_unique<test_support::ModalAnswer>([&script, frame](QWidget& modal) {
        auto* sheet = dynamic_cast<CAssemblyOptionsPropertySheet*>(&modal);
        if (sheet == nullptr || script.answered == sheet) {
            return;
        }
        script.answered = sheet;
        script.frameEnabled = frame->isEnabled();
        script.shownDescription.push_back(sheet->DescriptionEdit().text().toStdString());
        {
            // Message boxes over the sheet are answered by a timer of their own: a timer does
            // not fire again while its own call runs.
            test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
            if (script.edit) {
                script.edit(*sheet);
            }
            for (const test_support::ShownBox& box : boxes.shown) {
                script.messages.push_back(box.text);
            }
        }
        if (script.ok) {
            sheet->Button(CWyvDialog::IdOk)->click();
        } else {
            sheet->Button(CWyvDialog::IdCancel)->click();
        }
    });
}

void SetEdit(CAssemblyOptionsPropertySheet& sheet, int controlId, const char* text) {
    QLineEdit* edit = sheet.ContigPage().Edit(controlId);
    if (edit == nullptr) {
        edit = sheet.AlignmentPage().Edit(controlId);
    }
    ASSERT_NE(edit, nullptr) << controlId;
    edit->setText(QString::fromLatin1(text));
}

TEST_F(AssemblyCommandsTest, SetupOkEditsTheProjectsOwnBlockAndTheApplicationsValues) {
    // The project's block differs from the application's, also where the sheet does not look.
    project->m_settings.m_cutoff_score = 35;
    project->m_settings.m_fragment_exchange_format = 3;
    project->m_settings.m_undo_level = 50;
    project->m_settings.m_show_circular_warning = 0;
    project->m_settings.m_description = "the project's";
    const CAssemblySettings applicationBefore = assemblySettings;
    shell.documentModified = false;
    ScriptedFiles files;

    // Cancel changes nothing.
    {
        SheetScript script;
        script.ok = false;
        script.edit = [](CAssemblyOptionsPropertySheet& sheet) { SetEdit(sheet, 1020, "45"); };
        const auto answer = AnswerSheet(script, &app.hub.frame);
        const CAssemblySettings projectBefore = project->m_settings;
        EXPECT_FALSE(RunAssemblySetup(app, nullptr, files));
        EXPECT_EQ(project->m_settings, projectBefore);
        EXPECT_EQ(assemblySettings, applicationBefore);
        EXPECT_FALSE(shell.documentModified);
        EXPECT_EQ(app.saves, 0);
        EXPECT_FALSE(script.frameEnabled);
        EXPECT_TRUE(app.hub.frame.isEnabled());
    }
    // A value out of range is refused and the sheet stays; then OK takes the values shown.
    SheetScript script;
    script.edit = [](CAssemblyOptionsPropertySheet& sheet) {
        EXPECT_EQ(sheet.ContigPage().Edit(1020)->text(), QStringLiteral("35"));
        SetEdit(sheet, 1020, "51");
        sheet.Button(CWyvDialog::IdOk)->click();  // refused, with the range message
        EXPECT_TRUE(sheet.isVisible());
        SetEdit(sheet, 1020, "45");
        SetEdit(sheet, 1017, "30");
        SetEdit(sheet, 1024, "3");
        sheet.DescriptionEdit().setText(QStringLiteral("Overlap 30"));
    };
    {
        const auto answer = AnswerSheet(script, &app.hub.frame);
        EXPECT_TRUE(RunAssemblySetup(app, nullptr, files));
    }
    EXPECT_EQ(script.messages,
              (std::vector<std::string>{"Please enter an integer between 30 and 50."}));
    // The sheet showed the project's block, description included.
    EXPECT_EQ(script.shownDescription, (std::vector<std::string>{"the project's"}));

    // The project's own block took the values; what the sheet does not show stays its own.
    EXPECT_EQ(project->m_settings.m_cutoff_score, 45);
    EXPECT_EQ(project->m_settings.m_min_overlap_length, 30);
    EXPECT_EQ(project->m_settings.m_match_score, 3);
    EXPECT_EQ(project->m_settings.m_description, "Overlap 30");
    EXPECT_EQ(project->m_settings.m_fragment_exchange_format, 3);
    EXPECT_EQ(project->m_settings.m_undo_level, 50);
    EXPECT_EQ(project->m_settings.m_show_circular_warning, 0);
    EXPECT_TRUE(shell.documentModified);
    // The application's block, which new projects copy, took them too, and was saved.
    EXPECT_EQ(assemblySettings.m_cutoff_score, 45);
    EXPECT_EQ(assemblySettings.m_description, "Overlap 30");
    EXPECT_EQ(assemblySettings.m_undo_level, applicationBefore.m_undo_level);
    EXPECT_EQ(assemblySettings.m_fragment_exchange_format,
              applicationBefore.m_fragment_exchange_format);
    EXPECT_EQ(app.saves, 1);

    // Without a project the sheet edits the application's block.
    app.CloseProjectForTest();
    SheetScript alone;
    alone.edit = [](CAssemblyOptionsPropertySheet& sheet) {
        EXPECT_EQ(sheet.ContigPage().Edit(1020)->text(), QStringLiteral("45"));
        SetEdit(sheet, 1020, "40");
    };
    const auto answerAlone = AnswerSheet(alone, &app.hub.frame);
    EXPECT_TRUE(RunAssemblySetup(app, nullptr, files));
    EXPECT_EQ(assemblySettings.m_cutoff_score, 40);
    EXPECT_EQ(project->m_settings.m_cutoff_score, 45);
}

TEST_F(AssemblyCommandsTest, TheSheetsValuesReachTheRun) {
    ImportMutationReads(4);
    ScriptedFiles files;
    SheetScript script;
    script.edit = [](CAssemblyOptionsPropertySheet& sheet) {
        SetEdit(sheet, 1020, "44");
        SetEdit(sheet, 1018, "90");
        SetEdit(sheet, 1026, "-7");
    };
    {
        const auto answer = AnswerSheet(script, &app.hub.frame);
        ASSERT_TRUE(RunAssemblySetup(app, nullptr, files));
    }
    test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
    AssembleFragments(app, nullptr, AllFragments(), "MAIN", objMainSet);
    EXPECT_EQ(app.hub.startedSettings, project->m_settings);
    EXPECT_EQ(app.hub.startedSettings.m_cutoff_score, 44);
    EXPECT_FLOAT_EQ(app.hub.startedSettings.m_min_identity, 0.9f);
    EXPECT_EQ(app.hub.startedSettings.m_mismatch_score, -7);
}

TEST_F(AssemblyCommandsTest, SetupFilesAreLoadedIntoTheSheetAndSavedFromIt) {
    test_support::TempFolder folder;
    assemblySettings.m_undo_level = 9;  // the application's hidden value goes into saved files
    project->m_settings.m_undo_level = 77;
    CAssemblySettings other;
    other.SetDefaults();
    other.m_cutoff_score = 33;
    other.m_gap_open_penalty = 5;
    other.m_undo_level = 1;
    other.m_description = "from file";
    const std::string loadPath = folder / "other.ysf";
    ASSERT_TRUE(WriteAssemblySetupFile(loadPath, other));
    const std::string savePath = folder / "saved.ysf";
    const std::string brokenPath = folder / "broken.ysf";
    std::ofstream(brokenPath, std::ios::binary) << "obj|AssemblySettings|1|x";

    ScriptedFiles files;
    files.answers = {brokenPath, loadPath, std::nullopt, savePath};
    SheetScript script;
    script.ok = false;  // loading only shows the values: Cancel keeps the blocks
    script.edit = [&](CAssemblyOptionsPropertySheet& sheet) {
        sheet.findChild<QPushButton*>(QStringLiteral("load"))->click();  // broken: reported
        EXPECT_EQ(sheet.ContigPage().Edit(1020)->text(), QStringLiteral("40"));
        sheet.OnLoad();
        EXPECT_EQ(sheet.ContigPage().Edit(1020)->text(), QStringLiteral("33"));
        EXPECT_EQ(sheet.AlignmentPage().Edit(1030)->text(), QStringLiteral("5"));
        EXPECT_EQ(sheet.DescriptionEdit().text(), QStringLiteral("from file"));
        sheet.OnSaveToFile();  // cancelled in the file dialog
        SetEdit(sheet, 1024, "4");
        sheet.findChild<QPushButton*>(QStringLiteral("save"))->click();
    };
    const CAssemblySettings projectBefore = project->m_settings;
    const CAssemblySettings applicationBefore = assemblySettings;
    {
        const auto answer = AnswerSheet(script, &app.hub.frame);
        EXPECT_FALSE(RunAssemblySetup(app, nullptr, files));
    }
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].rfind("The setup file \"" + brokenPath + "\" cannot be read", 0),
              0u);
    EXPECT_EQ(project->m_settings, projectBefore);
    EXPECT_EQ(assemblySettings, applicationBefore);

    ASSERT_EQ(files.requests.size(), 4u);
    EXPECT_EQ(files.requests[1].filter, "Assembly Setup Files (*.ysf)|*.ysf|All Files (*.*)|*.*||");
    EXPECT_TRUE(files.requests[1].fileMustExist);
    EXPECT_EQ(files.requests[3].mode, FileDialogRequest::save);
    EXPECT_EQ(files.requests[3].defaultSuffixes.front(), "ysf");
    const platform::Result<CAssemblySettings> saved = ReadAssemblySetupFile(savePath);
    ASSERT_TRUE(saved) << saved.reason();
    CAssemblySettings expected = other;
    expected.m_match_score = 4;
    expected.m_undo_level = 9;
    EXPECT_EQ(saved.value(), expected);
}

// --- Dismiss, convert, summary ------------------------------------------------------------

TEST_F(AssemblyCommandsTest, DismissAsksFirst) {
    ImportMutationReads(4);
    ASSERT_NE(Assemble(ProjectReads()), nullptr);
    {
        test_support::MessageBoxAnswer boxes(QMessageBox::No);
        EXPECT_FALSE(DismissAssembly(app, "Assembly 1"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  "Dismiss assembly 'Assembly 1'? All child assemblies will be deleted as well.");
        EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(app.hub.dismissed.empty());
        EXPECT_EQ(AssemblyCount(), 1u);
    }
    shell.documentModified = false;
    test_support::MessageBoxAnswer boxes(QMessageBox::Yes);
    EXPECT_TRUE(DismissAssembly(app, "Assembly 1"));
    EXPECT_EQ(app.hub.dismissed, (std::vector<std::string>{"Assembly 1"}));
    EXPECT_EQ(AssemblyCount(), 0u);
    EXPECT_TRUE(shell.documentModified);
}

TEST_F(AssemblyCommandsTest, ConvertAddsTheConsensusAsANewFragmentAtTheEnd) {
    ImportMutationReads(2);
    CAssemblyTree* node = Assemble(ProjectReads());
    ASSERT_NE(node, nullptr);
    const CKyContig& contig = *node->GetContigList()->front();
    ASSERT_EQ(contig.m_name, "Contig 1");
    AddRead("Contig 1", "ACGTACGT");  // the name is taken
    const std::size_t count = project->GetFragmentList()->size();

    const std::optional<CObjInfo> added = ConvertContigToFragment(
        app, CObjInfo(contig.m_name, contig.m_id, objContig, node->GetId()));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->m_name, "Contig 1 (2)");
    EXPECT_EQ(added->m_type, objFragment);
    ASSERT_EQ(project->GetFragmentList()->size(), count + 1);
    const CKySeqFrag& read = *project->GetFragmentList()->back();
    EXPECT_EQ(read.m_key, added->m_id);
    EXPECT_EQ(read.m_name, "Contig 1 (2)");
    std::string ungapped;
    for (const char c : contig.m_consensus) {
        if (c != '-') {
            ungapped += c;
        }
    }
    EXPECT_EQ(read.m_sequence, ungapped);
    // The entry is the main set's own, the last of its list.
    EXPECT_EQ(FindExplorerObject(project.get(), objFragment, "Contig 1 (2)")->m_id, read.m_key);

    // A contig that is gone, or an object that is not a contig, adds nothing.
    EXPECT_FALSE(ConvertContigToFragment(app, CObjInfo("x", 99999, objContig, -1)));
    EXPECT_FALSE(ConvertContigToFragment(app, *added));
    EXPECT_EQ(project->GetFragmentList()->size(), count + 1);
}

TEST_F(AssemblyCommandsTest, SummaryIsWrittenWhereTheUserChooses) {
    test_support::TempFolder folder;
    ImportMutationReads(2);
    ASSERT_NE(Assemble(ProjectReads()), nullptr);
    ScriptedFiles files;
    files.answers = {std::nullopt, folder / "summary.log", folder / "missing/summary.log"};

    EXPECT_FALSE(WriteAssemblySummaryFile(app, files, "Assembly 1"));  // cancelled
    EXPECT_TRUE(WriteAssemblySummaryFile(app, files, "Assembly 1"));
    ASSERT_EQ(files.requests.size(), 2u);
    const FileDialogRequest& request = files.requests[0];
    EXPECT_EQ(request.mode, FileDialogRequest::save);
    EXPECT_EQ(request.title, "Write Assembly 1 summary to");
    EXPECT_EQ(request.initialPath, "Assembly 1.log");
    EXPECT_EQ(request.filter, "Log Files (*.log)|*.log||");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_NE(test_support::FileContents(folder / "summary.log").find("Assembly 1"),
              std::string::npos);

    // A failure is reported.
    test_support::MessageBoxAnswer boxes(QMessageBox::Ok);
    EXPECT_FALSE(WriteAssemblySummaryFile(app, files, "Assembly 1"));
    EXPECT_EQ(boxes.shown.size(), 1u);

    // A name with a "/" does not lead the dialog into another folder.
    RenameExplorerObject(project.get(),
                         *FindExplorerObject(project.get(), objAssembly, "Assembly 1"), "run/2");
    files.answers = {std::nullopt};
    WriteAssemblySummaryFile(app, files, "run/2");
    EXPECT_EQ(files.requests.back().initialPath, "run_2.log");
}

}  // namespace
