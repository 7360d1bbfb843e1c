// The explorer frame over a real project session: the 20 reads of the mutations folder imported
// through the program's import and assembled into one contig.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/ProjectFileCommandGroup.h"
#include "explorer/SetListBox.h"
#include "explorer/assembly/AssemblyCommandGroup.h"
#include "explorer/model/ExplorerAdapter.h"
#include "explorer/model/ObjectList.h"
#include "explorer/peaks/FragCallFrame.h"
#include "explorer/trim/FragTrimFrame.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/project/ObjectNames.h"
#include "tests/explorer/ExplorerTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using explorer::CObjectList;
using explorer::ExplorerState;
using explorer::RenameExplorerObject;
using explorer::XObjListColumn;

using app::DocumentPrompter;
using app::SaveAnswer;

namespace {

using explorer::CExplorerFrame;
using explorer_test::FakeApplication;
using namespace app::cmd;

class ExplorerFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto services = std::make_unique<explorer::ExplorerServices>();
        auto dialogs = std::make_unique<explorer_test::ScriptedFileDialogs>();
        fileDialogs = dialogs.get();
        services->fileDialogs = std::move(dialogs);
        services->prompter = std::make_unique<ForwardingPrompter>(app.prompter);
        services->confirmRawText = [](const std::string&) { return false; };
        services_ = std::move(services);
    }

    // The frame over the application as it stands.
    CExplorerFrame& Frame(explorer::ExplorerCommandGroups groups = {}) {
        if (!frame) {
            frame =
                std::make_unique<CExplorerFrame>(app, app, std::move(groups), std::move(services_));
        }
        return *frame;
    }

    // The project of 20 reads with one assembly of them.
    void MakeAssembledProject() {
        app.NewProjectWithReads(20);
        assembly = app.AssembleAll();
        ASSERT_NE(assembly, nullptr);
    }

    const CObjInfo& AssemblyEntry() {
        const CObjInfo* entry =
            FindExplorerObject(app.GetProject(), objAssembly, assembly->GetAssembly()->m_name);
        EXPECT_NE(entry, nullptr);
        return *entry;
    }

    // Shows the assembly's set, as a selection in the tree does.
    void ShowAssembly() {
        Frame().ApplyState(ExplorerState(1, objAssembly, assembly->GetAssembly()->m_name.c_str()));
        ASSERT_EQ(Frame().GetState().setType, objAssembly);
    }

    std::vector<const CObjInfo*> ListItems() { return Frame().List().Model().List().Items(); }

    // Selects the list items in the list pane, as the user does.
    void SelectInList(const std::vector<const CObjInfo*>& entries) {
        Frame().SetActivePane(CExplorerFrame::Pane::list);
        Frame().SelectListItems(entries);
        if (!entries.empty()) {
            Frame().FocusListItem(entries.front());
            Frame().SelectListItems(entries);
        }
    }

    class ForwardingPrompter : public DocumentPrompter {
    public:
        explicit ForwardingPrompter(DocumentPrompter& to) : to_(to) {}
        SaveAnswer AskSaveChanges(const std::string& q) override { return to_.AskSaveChanges(q); }
        std::optional<std::string> AskSavePath(const std::string& n) override {
            return to_.AskSavePath(n);
        }
        void ReportError(const std::string& t) override { to_.ReportError(t); }

    private:
        DocumentPrompter& to_;
    };

    FakeApplication app;
    explorer_test::ScriptedFileDialogs* fileDialogs = nullptr;
    std::unique_ptr<explorer::ExplorerServices> services_;
    std::unique_ptr<CExplorerFrame> frame;
    CAssemblyTree* assembly = nullptr;
    test_support::TempFolder temp;
};

TEST_F(ExplorerFrameTest, WithoutProjectShowsEmptyPanesAndPlainCaption) {
    CExplorerFrame& f = Frame();
    EXPECT_EQ(f.windowTitle(), "Tarnwickglade Project");
    EXPECT_EQ(f.Tree().Model().rowCount(), 0);
    EXPECT_TRUE(ListItems().empty());
    EXPECT_EQ(f.SetPaneText(), " ");
    EXPECT_EQ(f.ModePaneText(), "History View");
}

TEST_F(ExplorerFrameTest, SwitchingSetsShowsTheirObjectsAndColumnsFromTheirSections) {
    app.profile.WriteString("View Local Fragments", "$Fields", "Type|Length");
    app.profile.WriteString("View Local Fragments", "Length", "-r$60");
    app.profile.WriteString("View Local Assemblies", "$Fields", "Number of contigs");
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    EXPECT_EQ(f.GetState().setType, objMainSet);
    EXPECT_EQ(ListItems().size(), 20u);
    ASSERT_EQ(f.Columns().size(), 3u);
    EXPECT_EQ(f.Columns()[2].m_header, "Length");
    EXPECT_EQ(f.Columns()[2].m_width, 60);
    EXPECT_EQ(f.Columns()[2].m_direction, -1);
    // The name column, whose width the user never set, fits the names.
    EXPECT_TRUE(f.Columns()[0].m_fitContents);
    const int nameWidth = f.Columns()[0].m_width;
    EXPECT_GE(nameWidth, XObjListColumn::kDefaultWidth);
    EXPECT_EQ(f.windowTitle().toStdString(),
              "Tarnwickglade Project - <" + app.GetProjectDoc()->GetTitle() + ">");
    EXPECT_TRUE(app.GetProjectDoc()->IsModified());

    // The user selects the assembly in the tree: its contig (with the reads placed in it) is
    // listed under the assembly's columns.
    const QModelIndex item = f.Tree().FindSetItem(assembly->GetAssembly()->m_name);
    ASSERT_TRUE(item.isValid());
    f.Tree().setCurrentIndex(item);
    EXPECT_EQ(f.GetState().setType, objAssembly);
    EXPECT_EQ(f.GetState().setName, assembly->GetAssembly()->m_name);
    EXPECT_FALSE(f.GetState().keepTree);
    ASSERT_EQ(ListItems().size(), 21u);
    EXPECT_EQ(ListItems()[0]->m_type, objContig);
    EXPECT_EQ(ListItems()[1]->m_type, objFragmentInContig);
    ASSERT_EQ(f.Columns().size(), 2u);
    EXPECT_EQ(f.Columns()[1].m_header, "Number of contigs");
    // The tree kept the user's selection.
    EXPECT_EQ(f.Tree().GetSelectedDescriptor(), &AssemblyEntry());
    // Leaving the main set wrote its column layout back.
    EXPECT_EQ(app.profile.GetString("View Local Fragments", "Name"),
              "+l$" + std::to_string(nameWidth));
    EXPECT_EQ(app.profile.GetString("View Local Fragments", "Length"), "-r$60");

    f.ShowMainSet();
    EXPECT_EQ(ListItems().size(), 20u);
    EXPECT_EQ(f.Tree().GetSelectedDescriptor()->m_type, objMainSet);
}

TEST_F(ExplorerFrameTest, StatusPanesFollowTheSelection) {
    app.profile.WriteString("View Local Fragments", "$StatusField", "Length");
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    f.UpdateStatusPanes();
    EXPECT_EQ(f.SetPaneText(), "20 fragment(s) in project");
    EXPECT_EQ(f.MessagePaneText(), "20 fragments");

    const std::vector<const CObjInfo*> items = ListItems();
    SelectInList({items[0], items[1]});
    f.UpdateStatusPanes();
    EXPECT_EQ(f.MessagePaneText(), "2 fragments selected");

    // One object: the status field's cell.
    SelectInList({items[3]});
    f.UpdateStatusPanes();
    const CKySeqFrag* read = app.GetProject()->FindFragmentByName(items[3]->m_name, true);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(f.MessagePaneText().toStdString(), std::to_string(read->m_length));

    ASSERT_TRUE(f.RunCommand(kContentView));
    f.UpdateStatusPanes();
    EXPECT_EQ(f.ModePaneText(), "Content View");
    EXPECT_TRUE(f.CommandStateOf(kContentView).checked);
    EXPECT_FALSE(f.CommandStateOf(kHistoryView).checked);

    // The assembly's set lists its one contig.
    ShowAssembly();
    f.SetActivePane(CExplorerFrame::Pane::tree);
    f.UpdateStatusPanes();
    EXPECT_EQ(f.SetPaneText().toStdString(),
              "21 item(s) in '" + assembly->GetAssembly()->m_name + "'");
    EXPECT_EQ(f.MessagePaneText(), "1 contig");
}

// Which commands are enabled for each kind of selection in the list.
TEST_F(ExplorerFrameTest, EnablingFollowsTheSelection) {
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    const std::vector<const CObjInfo*> reads = ListItems();
    ShowAssembly();
    const CObjInfo* contig = ListItems().at(0);
    f.ShowMainSet();

    struct Case {
        const char* name;
        std::vector<const CObjInfo*> selection;
        bool exportEnabled;
    };
    const std::vector<Case> cases = {
        // Without a single object the main set stands for it: no export.
        {"nothing", {}, false},
        {"one fragment", {reads[0]}, true},
        {"several fragments", {reads[0], reads[1]}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectInList(c.selection);
        EXPECT_EQ(f.CommandStateOf(kExportGenBank).enabled, c.exportEnabled);
        EXPECT_TRUE(f.CommandStateOf(kSave).enabled);  // the imports modified the project
        EXPECT_TRUE(f.CommandStateOf(kPrint).enabled);
        EXPECT_TRUE(f.CommandStateOf(kSelectAll).enabled);
        EXPECT_FALSE(f.CommandStateOf(kRevert).enabled);  // never saved: no file
        for (const Id id : explorer::kAssemblyCommands)
            EXPECT_FALSE(f.CommandStateOf(id).enabled) << id;
        for (const Id id : explorer::kObjectCommands)
            EXPECT_FALSE(f.CommandStateOf(id).enabled) << id;
        for (const Id id : explorer::kClipboardCommands)
            EXPECT_FALSE(f.CommandStateOf(id).enabled) << id;
        for (const Id id : explorer::kSheetCommands)
            EXPECT_FALSE(f.CommandStateOf(id).enabled) << id;
        EXPECT_FALSE(f.CommandStateOf(kFind).enabled);
    }

    // A contig in its assembly's list; the assembly itself in the tree's context menu.
    ShowAssembly();
    SelectInList({ListItems().at(0)});
    EXPECT_EQ(ListItems().at(0), contig);
    EXPECT_TRUE(f.CommandStateOf(kExportFasta).enabled);
    f.SetActivePane(CExplorerFrame::Pane::tree);
    EXPECT_FALSE(f.CommandStateOf(kExportFasta).enabled);  // the assembly's set
    EXPECT_FALSE(f.CommandStateOf(kSelectAll).enabled);
    // The windows of contigs are not there: opening the set is disabled even for a contig.
    f.ShowMainSet();
    ASSERT_TRUE(f.RunCommand(kContentView));
    const CObjInfo* contigInTree =
        f.Tree().Model().DescriptorAt(f.Tree().FindSetItem(contig->m_name));
    ASSERT_NE(contigInTree, nullptr);
    EXPECT_FALSE(f.RunTreeContextCommand(contigInTree, kOpenSet));
    app.contigWindows = true;
    EXPECT_TRUE(f.RunTreeContextCommand(contigInTree, kOpenSet));
    ASSERT_EQ(app.notified.size(), 1u);
    EXPECT_EQ(app.notified[0], app::AppNotify::openContig);
}

TEST_F(ExplorerFrameTest, SearchKeyIsDisabledAndShowsNothing) {
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    EXPECT_FALSE(f.CommandStateOf(kFind).enabled);
    EXPECT_FALSE(f.RunCommand(kFind));
    EXPECT_TRUE(app.host.messages.empty());
}

// A command of the tree's context menu acts on the right-clicked item, not on the list's
// selection: the export writes the contig's consensus.
TEST_F(ExplorerFrameTest, ExportsTheContextItemAndTheSingleSelectedFragment) {
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    ASSERT_TRUE(f.RunCommand(kContentView));
    const CKyContig& contig = *assembly->GetAssembly()->m_contigs.at(0);
    const CObjInfo* contigItem = f.Tree().Model().DescriptorAt(f.Tree().FindSetItem(contig.m_name));
    ASSERT_NE(contigItem, nullptr);

    const std::string consensusPath = (temp / "consensus.txt");
    fileDialogs->answers.push_back({consensusPath});
    SelectInList({ListItems().at(0)});
    ASSERT_TRUE(f.RunTreeContextCommand(contigItem, kExportFasta));
    ASSERT_EQ(fileDialogs->requests.size(), 1u);
    EXPECT_EQ(fileDialogs->requests[0].title, "Export " + contig.m_name + " to");

    // The fragment selected alone in the list goes to GenBank.
    const CObjInfo* readEntry = ListItems().at(2);
    SelectInList({readEntry});
    const std::string readPath = (temp / "read.gb");
    fileDialogs->answers.push_back({readPath});
    ASSERT_TRUE(f.RunCommand(kExportGenBank));

    // Two selected and no context item: nothing to export.
    SelectInList({ListItems().at(0), ListItems().at(1)});
    EXPECT_FALSE(f.RunCommand(kExportGenBank));
    EXPECT_EQ(fileDialogs->requests.size(), 2u);

    // Read both files back through the program's readers.
    CKySeqProject reader(app.host);
    CKySeqProject::FragmentList read;
    ASSERT_TRUE(ImportedWhole(reader.ImportSequenceFile(docTypeFasta, consensusPath, read)));
    ASSERT_TRUE(ImportedWhole(reader.ImportSequenceFile(docTypeGenBank, readPath, read)));
    ASSERT_EQ(read.size(), 2u);
    std::string ungapped;
    for (const char base : contig.m_consensus) {
        if (base != '-' && base != '*')
            ungapped += base;
    }
    EXPECT_EQ(read[0]->m_sequence, ungapped);
    const CKySeqFrag* original = app.GetProject()->FindFragmentByName(readEntry->m_name, true);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(read[1]->m_sequence, original->m_sequence);
    EXPECT_EQ(read[1]->m_name, original->m_name);
}

TEST_F(ExplorerFrameTest, SaveAsCloseOpenAndRevert) {
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    const std::string path = (temp / "mutations.twp");

    // Cancel in the Save As dialog changes nothing.
    app.prompter.savePaths.push_back(std::nullopt);
    ASSERT_TRUE(f.RunCommand(kSaveAs));
    EXPECT_TRUE(app.GetProjectDoc()->IsModified());
    EXPECT_FALSE(std::filesystem::exists(path));

    app.prompter.savePaths.push_back(path);
    ASSERT_TRUE(f.RunCommand(kSaveAs));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(app.GetProjectDoc()->IsModified());
    EXPECT_EQ(f.windowTitle(), "Tarnwickglade Project - <mutations>");
    EXPECT_FALSE(f.CommandStateOf(kSave).enabled);
    EXPECT_FALSE(f.CommandStateOf(kRevert).enabled);  // not modified
    EXPECT_EQ(app.recentFiles, std::vector<std::string>{path});

    // A change, then Revert: the question names the project without the title's modified mark,
    // No keeps it, Yes reads the file again.
    const std::vector<const CObjInfo*> reads = ListItems();
    ASSERT_TRUE(RenameExplorerObject(app.GetProject(), *reads[0], "renamed read"));
    app.GetProjectDoc()->SetModifiedFlag(true);
    ASSERT_TRUE(f.CommandStateOf(kRevert).enabled);
    app.host.messageBoxAnswers = {SequencingHost::IdNo};
    ASSERT_TRUE(f.RunCommand(kRevert));
    ASSERT_EQ(app.host.messages.size(), 1u);
    EXPECT_EQ(app.host.messages[0],
              "Are you sure to revert to previously saved copy of the project 'mutations' and "
              "lose all your changes?");
    EXPECT_NE(FindExplorerObject(app.GetProject(), objFragment, "renamed read"), nullptr);
    app.host.messageBoxAnswers = {SequencingHost::IdYes};
    ASSERT_TRUE(f.RunCommand(kRevert));
    EXPECT_EQ(FindExplorerObject(app.GetProject(), objFragment, "renamed read"), nullptr);
    EXPECT_FALSE(app.GetProjectDoc()->IsModified());
    EXPECT_EQ(ListItems().size(), 20u);  // the panes show the project read anew

    // Close: the main frame's windows first; a refusal keeps the project.
    app.canHide = false;
    ASSERT_TRUE(f.RunCommand(kCloseProject));
    EXPECT_NE(app.GetProject(), nullptr);
    app.canHide = true;
    ASSERT_TRUE(f.RunCommand(kCloseProject));
    EXPECT_EQ(app.GetProject(), nullptr);
    EXPECT_TRUE(ListItems().empty());
    EXPECT_EQ(f.windowTitle(), "Tarnwickglade Project");
    EXPECT_FALSE(f.CommandStateOf(kCloseProject).enabled);

    // Open: Cancel does nothing; the file chosen is the open project.
    fileDialogs->answers.push_back({});
    ASSERT_TRUE(f.RunCommand(kOpenProject));
    EXPECT_EQ(app.GetProject(), nullptr);
    fileDialogs->answers.push_back({path});
    ASSERT_TRUE(f.RunCommand(kOpenProject));
    ASSERT_NE(app.GetProject(), nullptr);
    EXPECT_EQ(fileDialogs->requests.back().entries.at(0).patterns,
              std::vector<std::string>{"*.twp"});
    EXPECT_EQ(ListItems().size(), 20u);
    EXPECT_EQ(f.Tree().Model().Tree().GetCount(), 2);  // the main set and the assembly
    EXPECT_EQ(f.windowTitle(), "Tarnwickglade Project - <mutations>");
}

TEST_F(ExplorerFrameTest, AddFragmentsFromTraceFilesMakesAProject) {
    CExplorerFrame& f = Frame();
    const std::string abi = std::string(QV_TESTDATA_DIR) + "/abi/";
    // Chosen through "From Text file": the content decides.
    fileDialogs->answers.push_back(
        {abi + "310.ab1", explorer_test::MutationReadPath(0), abi + "3730.ab1"});
    ASSERT_TRUE(f.RunCommand(kAddText));
    ASSERT_EQ(fileDialogs->requests.size(), 1u);
    EXPECT_TRUE(fileDialogs->multiple.at(0));
    EXPECT_EQ(fileDialogs->requests[0].title, "Import DNA/RNA molecule from");
    ASSERT_NE(app.GetProject(), nullptr);
    EXPECT_TRUE(app.GetProjectDoc()->IsModified());
    EXPECT_TRUE(app.GetProjectDoc()->GetPathName().empty());
    EXPECT_EQ(ListItems().size(), 3u);
    EXPECT_TRUE(app.host.messages.empty());
}

// A refused file is named; with files after it the user may skip them, and the set stays.
TEST_F(ExplorerFrameTest, ARefusedFileIsNamedAndTheRestMayBeSkipped) {
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    ShowAssembly();
    ASSERT_EQ(f.GetState().setType, objAssembly);
    const std::string empty = (temp / "empty.ab1");
    std::ofstream{empty};
    const std::string refusal = "The file empty.ab1 is empty: there is nothing to import.";
    const std::vector<std::string> files = {empty, explorer_test::MutationReadPath(2),
                                            std::string(QV_TESTDATA_DIR) + "/abi/3100.ab1"};

    app.host.messageBoxAnswers = {SequencingHost::IdNo};
    fileDialogs->answers.push_back(files);
    ASSERT_TRUE(f.RunCommand(kAddScf));
    EXPECT_EQ(app.host.messages, std::vector<std::string>{
                                     refusal + "\n\nDo you want to import the remaining 2 files?"});
    EXPECT_EQ(app.GetProject()->GetFragmentList()->size(), 20u);

    app.host.messages.clear();
    app.host.messageBoxAnswers = {SequencingHost::IdYes};
    std::vector<std::string> again = files;
    again.push_back(empty);  // the last one is only named
    fileDialogs->answers.push_back(again);
    ASSERT_TRUE(f.RunCommand(kAddScf));
    EXPECT_EQ(app.host.messages,
              (std::vector<std::string>{
                  refusal + "\n\nDo you want to import the remaining 3 files?", refusal}));
    EXPECT_EQ(app.GetProject()->GetFragmentList()->size(), 22u);
    EXPECT_EQ(f.GetState().setType, objAssembly);
}

TEST_F(ExplorerFrameTest, PrintsTheProjectTreeToPdf) {
    MakeAssembledProject();
    ASSERT_NE(app.GetProjectDoc(), nullptr);
    app.GetProjectDoc()->SetModifiedFlag(true);
    const std::string pdf = (temp / "tree.pdf");
    const platform::Result<int> pages = explorer::PrintProjectTreeToPdf(app, pdf);
    ASSERT_TRUE(pages) << pages.reason();
    EXPECT_EQ(pages.value(), 1);
    // The header names the project; the title's modified mark is no part of the name.
    QProcess pdftotext;
    pdftotext.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const std::string text = pdftotext.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("Tarnwickglade Project - <" + app.GetProject()->m_name + ">"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(" *>"), std::string::npos) << text;

    EXPECT_EQ(test_support::FileContents(pdf).rfind("%PDF", 0), 0u);

    const std::string prefix = (temp / "page");
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-png",
                                QString::fromStdString(pdf), QString::fromStdString(prefix)});
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
    QImage page(QString::fromStdString(prefix + "-1.png"));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    // The header, its rule and the boxes of the main set and the assembly.
    EXPECT_GT(dark, 200);
}

TEST_F(ExplorerFrameTest, ClosingAsksTheMainFrameAndTheProject) {
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    f.show();
    app.prompter.saveAnswers.push_back(SaveAnswer::cancel);
    EXPECT_FALSE(f.close());
    EXPECT_EQ(app.explorerClosed, 0);
    EXPECT_NE(app.GetProject(), nullptr);
    app.prompter.saveAnswers.push_back(SaveAnswer::no);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(app.explorerClosed, 1);
    EXPECT_EQ(app.GetProject(), nullptr);
}

// A group of commands given to the frame replaces the disabling of its commands, and its
// handlers see the context of each routed command.
TEST_F(ExplorerFrameTest, GivenGroupsSeeTheRoutedContext) {
    MakeAssembledProject();
    struct Seen {
        std::string setName;
        std::optional<CObjInfo> contextItem;  // a copy: the command may take the item away
        int selected = -1;                    // -1: no list data
    };
    std::vector<Seen> seen;
    explorer::ExplorerCommandGroups groups;
    groups.assembly = [&seen](explorer::ExplorerCommandTable& table) {
        table.Command(kDismissAssembly, [&seen](explorer::ExplorerCommandContext& c) {
            const CObjInfo* item = c.ContextItem();
            seen.push_back({c.State().setName,
                            item != nullptr ? std::optional<CObjInfo>(*item) : std::nullopt,
                            c.Data() != nullptr ? c.Data()->GetSelectedCount() : -1});
        });
    };
    CExplorerFrame& f = Frame(std::move(groups));
    EXPECT_TRUE(f.CommandStateOf(kDismissAssembly).enabled);
    EXPECT_FALSE(f.CommandStateOf(kAssemble).enabled);  // the group's other commands: no handler

    // From the tree's context menu: the right-clicked assembly, while the main set is shown.
    ASSERT_TRUE(f.RunTreeContextCommand(&AssemblyEntry(), kDismissAssembly));
    // From the list: its selection and the frame's own state.
    SelectInList({ListItems().at(0), ListItems().at(1)});
    ASSERT_TRUE(f.RunCommand(kDismissAssembly));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].setName, assembly->GetAssembly()->m_name);
    ASSERT_TRUE(seen[0].contextItem.has_value());
    EXPECT_EQ(seen[0].contextItem->m_name, AssemblyEntry().m_name);
    EXPECT_EQ(seen[0].contextItem->m_id, AssemblyEntry().m_id);
    EXPECT_EQ(seen[0].contextItem->m_type, objAssembly);
    EXPECT_EQ(seen[0].selected, -1);
    EXPECT_EQ(seen[1].setName, "MAIN");
    EXPECT_FALSE(seen[1].contextItem.has_value());
    EXPECT_EQ(seen[1].selected, 2);
}

// The trimming commands open the window over the list's selection while the program can open
// fragment windows, and the secondary-peak command opens its window over the selected fragments;
// the explorer is disabled until the window closes.
TEST_F(ExplorerFrameTest, ToolCommandsOpenTheirWindowsAndDisableTheExplorer) {
    app.NewProjectWithReads(2);
    explorer::ExplorerCommandGroups groups;
    groups.assembly = explorer::RegisterAssemblyCommands;
    CExplorerFrame& f = Frame(std::move(groups));
    f.show();
    SelectInList({ListItems().at(0)});
    EXPECT_FALSE(f.CommandStateOf(kTrimEnds).enabled);  // no fragment windows to show a read in
    app.fragmentWindows = true;
    EXPECT_TRUE(f.CommandStateOf(kTrimEnds).enabled);
    EXPECT_TRUE(f.CommandStateOf(kTrimVector).enabled);
    EXPECT_TRUE(f.CommandStateOf(kCallPeaks).enabled);

    ASSERT_TRUE(f.RunCommand(kTrimVector));
    explorer::FragTrimFrame* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        window = window ? window : dynamic_cast<explorer::FragTrimFrame*>(top);
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Strips().size(), 1u);
    EXPECT_FALSE(f.isEnabled());
    ASSERT_TRUE(window->Actions().Run(kTrimClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isEnabled());

    ASSERT_TRUE(f.RunCommand(kCallPeaks));
    explorer::FragCallFrame* peaks = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        peaks = peaks ? peaks : dynamic_cast<explorer::FragCallFrame*>(top);
    }
    ASSERT_NE(peaks, nullptr);
    EXPECT_EQ(peaks->List()->count(), 1);
    EXPECT_FALSE(f.isEnabled());
    ASSERT_TRUE(peaks->Actions().Run(kToolCancel));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isEnabled());
}

// Every handler reads the list's own selection, not a copy of it, so that an idle update costs
// the same however many objects are selected; a command still keeps the selection it started
// with when the list changes under it (as it may while a dialog of the command is up).
TEST_F(ExplorerFrameTest, HandlersShareTheSelectionAndCommandsKeepTheirs) {
    app.NewProjectWithReads(3);
    std::vector<const std::vector<const CObjInfo*>*> updatesSaw;
    std::vector<std::size_t> commandSaw;
    explorer::ExplorerCommandGroups groups;
    groups.assembly = [&](explorer::ExplorerCommandTable& table) {
        table.Update(kDismissAssembly, [&](explorer::ExplorerCommandContext& c,
                                           platform::qt::CommandState& state) {
            updatesSaw.push_back(c.Data() != nullptr ? &c.Data()->selected.Objects() : nullptr);
            state.enabled = true;
        });
        table.Command(kDismissAssembly, [&](explorer::ExplorerCommandContext& c) {
            commandSaw.push_back(c.Data()->selected.size());
            c.View().List().UnselectAll();
            commandSaw.push_back(c.Data()->selected.size());
            commandSaw.push_back(ObjectContextOf(c).selection.size());
        });
    };
    CExplorerFrame& f = Frame(std::move(groups));
    SelectInList({ListItems().at(0), ListItems().at(1)});
    f.CommandStateOf(kDismissAssembly);
    ASSERT_EQ(updatesSaw.size(), 1u);
    EXPECT_EQ(updatesSaw[0], &f.List().GetSelectedObjects());

    ASSERT_TRUE(f.RunCommand(kDismissAssembly));
    EXPECT_EQ(commandSaw, (std::vector<std::size_t>{2, 2, 2}));
    EXPECT_EQ(f.List().GetSelectedCount(), 0);
}

TEST_F(ExplorerFrameTest, ViewModesSortingAndTheEditMenuOfThePane) {
    app.profile.WriteString("View Local Fragments", "$Fields", "Type|Length");
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    EXPECT_EQ(f.GetViewMode(), 2);
    EXPECT_TRUE(f.CommandStateOf(kViewDetails).checked);
    ASSERT_TRUE(f.RunCommand(kViewList));
    EXPECT_EQ(f.GetViewMode(), 1);
    EXPECT_EQ(f.List().GetViewMode(), 1);
    EXPECT_TRUE(f.CommandStateOf(kViewList).checked);
    EXPECT_FALSE(f.CommandStateOf(kViewDetails).checked);
    ASSERT_TRUE(f.RunCommand(kViewDetails));

    // One "by" item per column; Sort Descending, then "by" another column stays descending.
    EXPECT_EQ(f.CommandStateOf(kSortByFirst + 1).text, QString("by &Type"));
    EXPECT_FALSE(f.CommandStateOf(kSortByFirst + 3).enabled);
    EXPECT_FALSE(f.CommandStateOf(kSortDescending).enabled);  // no sort column yet
    ASSERT_TRUE(f.RunCommand(kSortByFirst));
    ASSERT_TRUE(f.RunCommand(kSortDescending));
    ASSERT_TRUE(f.RunCommand(kSortByFirst + 2));
    const CObjectList& list = f.List().Model().List();
    EXPECT_EQ(list.GetSortColumn(), 2);
    EXPECT_EQ(list.GetSortDirection(2), -1);
    EXPECT_TRUE(f.CommandStateOf(kSortDescending).checked);
    EXPECT_TRUE(f.CommandStateOf(kSortByFirst + 2).checked);
    // The lengths run down the list.
    const std::vector<const CObjInfo*> items = ListItems();
    for (std::size_t i = 1; i < items.size(); ++i) {
        const CKySeqFrag* a = app.GetProject()->FindFragmentByName(items[i - 1]->m_name, true);
        const CKySeqFrag* b = app.GetProject()->FindFragmentByName(items[i]->m_name, true);
        EXPECT_GE(a->m_length, b->m_length);
    }

    // The set-type commands show the type's noun and mark the current one.
    EXPECT_EQ(f.CommandStateOf(kShowSetTypeFirst + 1).text, QString("&Assemblies"));
    EXPECT_TRUE(f.CommandStateOf(kShowSetTypeFirst).checked);
    EXPECT_FALSE(f.CommandStateOf(kShowSetTypeFirst + 1).checked);

    // The Edit menu is the active pane's.
    const auto editHas = [&](Id id) {
        QMenu* edit = f.menuBar()->actions().at(1)->menu();
        return edit != nullptr && edit->actions().contains(f.Actions().Find(id));
    };
    EXPECT_TRUE(editHas(kDismissAssembly));
    EXPECT_FALSE(editHas(kSelectAll));
    f.SetActivePane(CExplorerFrame::Pane::list);
    EXPECT_TRUE(editHas(kSelectAll));
    EXPECT_FALSE(editHas(kDismissAssembly));
    ASSERT_TRUE(f.RunCommand(kSelectAll));
    EXPECT_EQ(f.List().GetSelectedCount(), 20);
    ASSERT_TRUE(f.RunCommand(kInvertSelection));
    EXPECT_EQ(f.List().GetSelectedCount(), 0);
}

// The table of objects as a user works it: End and Home go to the last and the first object
// (not to the last and first column), a click on a column's header sorts by it with the
// header's arrow showing the direction, a second click turns it, and a set opened shows its
// first rows, not where the set before it was scrolled to.
TEST_F(ExplorerFrameTest, TheTablesKeysSortArrowAndScrollingFollowTheUser) {
    app.profile.WriteString("View Local Fragments", "$Fields", "Type|Length|Date created");
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    f.resize(420, 260);
    f.show();
    ASSERT_EQ(f.GetViewMode(), 2);
    auto* table = qobject_cast<QTableView*>(f.List().CurrentView());
    ASSERT_NE(table, nullptr);
    const int rows = table->model()->rowCount();
    ASSERT_EQ(rows, 20);
    table->setCurrentIndex(table->model()->index(3, 1));
    QTest::keyClick(table, Qt::Key_End);
    EXPECT_EQ(table->currentIndex().row(), rows - 1);
    EXPECT_EQ(table->currentIndex().column(), 1);
    QTest::keyClick(table, Qt::Key_Home);
    EXPECT_EQ(table->currentIndex().row(), 0);

    QHeaderView* header = table->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), -1);  // no order yet, no arrow
    const CObjectList& list = f.List().Model().List();
    const auto clickHeader = [&](int column) {
        const QPoint middle(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    };
    for (const int column : {2, 2, 1}) {
        SCOPED_TRACE(column);
        clickHeader(column);
        ASSERT_EQ(list.GetSortColumn(), column);
        EXPECT_TRUE(header->isSortIndicatorShown());
        EXPECT_EQ(header->sortIndicatorSection(), column);
        EXPECT_EQ(header->sortIndicatorOrder(),
                  list.GetSortDirection(column) < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }

    // Scrolled down the main set, the user opens the assembly: its list starts at the top.
    QScrollBar* rowsBar = table->verticalScrollBar();
    ASSERT_GT(rowsBar->maximum(), 0);
    rowsBar->setValue(rowsBar->maximum());
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    const QModelIndex item = f.Tree().FindSetItem(assembly->GetAssembly()->m_name);
    ASSERT_TRUE(item.isValid());
    f.Tree().setCurrentIndex(item);
    ASSERT_EQ(f.GetState().setType, objAssembly);
    auto* shown = qobject_cast<QTableView*>(f.List().CurrentView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->verticalScrollBar()->value(), 0);
    EXPECT_EQ(shown->horizontalScrollBar()->value(), 0);
    // Its rows stand as the set gives them: no arrow claims an order.
    EXPECT_EQ(shown->horizontalHeader()->sortIndicatorSection(), -1);
}

TEST_F(ExplorerFrameTest, LoadProgressAndPendingRefresh) {
    CExplorerFrame& f = Frame();
    f.BeginLoadProgress("/data/mutations.twp");
    EXPECT_EQ(f.MessagePaneText(), "Loading project file /data/mutations.twp: ");
    auto* bar = f.statusBar()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    f.SetLoadProgress(40);
    EXPECT_EQ(bar->value(), 40);
    f.SetLoadProgress(250);
    EXPECT_EQ(bar->value(), 100);
    f.EndLoadProgress();
    EXPECT_EQ(f.statusBar()->findChild<QProgressBar*>(), nullptr);
    f.SetLoadProgress(10);  // without a bar: nothing

    // A rebuild asked for while inactive happens on the next activation.
    app.NewProjectWithReads(2);
    f.SetRefreshPending();
    EXPECT_TRUE(ListItems().empty());
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&f, &activation);
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    if (f.isActiveWindow()) {
        EXPECT_EQ(ListItems().size(), 2u);
        EXPECT_EQ(app.activeFrame, &f);
    }
}

// The project closed and another made behind the explorer's back (by the command line, a
// second start): the panes never keep the descriptors of the project that is gone.
TEST_F(ExplorerFrameTest, PanesFollowAProjectReplacedBehindTheirBack) {
    MakeAssembledProject();
    CExplorerFrame& f = Frame();
    SelectInList({ListItems().at(0), ListItems().at(1)});
    app.prompter.saveAnswers.push_back(SaveAnswer::no);
    app.NewProjectWithReads(3);
    f.UpdateStatusPanes();
    EXPECT_EQ(ListItems().size(), 3u);
    EXPECT_EQ(f.List().GetSelectedCount(), 0);
    EXPECT_EQ(f.Tree().Model().Tree().GetCount(), 1);

    app.prompter.saveAnswers.push_back(SaveAnswer::no);
    ASSERT_TRUE(app.session.CloseProject());
    EXPECT_FALSE(f.CommandStateOf(kSave).enabled);
    EXPECT_TRUE(ListItems().empty());
    EXPECT_EQ(f.windowTitle(), "Tarnwickglade Project");
}

// Labels edited in either pane go to the rename handler with that pane's context, once the
// editor has closed; Enter on a list item opens it.
TEST_F(ExplorerFrameTest, LabelEditsGoToTheRenameHandler) {
    MakeAssembledProject();
    std::vector<std::pair<std::string, bool>> renamed;  // name, with list data
    explorer::ExplorerCommandGroups groups;
    groups.rename = [&renamed](explorer::ExplorerCommandContext& c, const CObjInfo& object,
                               const std::string& name) {
        renamed.emplace_back(object.m_name + " -> " + name, c.Data() != nullptr);
    };
    groups.objects = [](explorer::ExplorerCommandTable& table) {
        table.Command(kOpen, [](explorer::ExplorerCommandContext& c) {
            c.App().Host().TwMessageBox("open " + c.Data()->GetSingleObject()->m_name, 0, 0);
        });
    };
    CExplorerFrame& f = Frame(std::move(groups));
    const QModelIndex item = f.Tree().FindSetItem(assembly->GetAssembly()->m_name);
    f.Tree().Model().setData(item, "Both strands");  // the model itself never renames
    const CObjInfo* first = ListItems().at(0);
    f.List().Model().setData(f.List().Model().index(0, 0), "read A");
    // The renames follow once the editors that gave the names have closed.
    EXPECT_TRUE(renamed.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(renamed.size(), 2u);
    EXPECT_EQ(renamed[0].first, assembly->GetAssembly()->m_name + " -> Both strands");
    EXPECT_FALSE(renamed[0].second);
    EXPECT_EQ(renamed[1].first, first->m_name + " -> read A");
    EXPECT_TRUE(renamed[1].second);

    SelectInList({first});
    QAbstractItemView* view = f.List().CurrentView();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    EXPECT_EQ(app.host.messages, std::vector<std::string>{"open " + first->m_name});
}

}  // namespace
