// The explorer's object commands with their dialogs and the clipboard on the offscreen
// platform, over a project of real reads held by an application session: rename, delete,
// reverse-complemented copies, edits, properties, the Options and Columns sheets, copy and
// paste through the real clipboard, and files and text from outside.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "app/api/AppShell.h"
#include "app/api/CommandIds.h"
#include "app/api/TopFrames.h"
#include "app/model/ProjectDocument.h"
#include "explorer/ExplorerOptionsSheet.h"
#include "explorer/ObjectCommands.h"
#include "explorer/ObjectMimeData.h"
#include "explorer/ObjectPropertiesSheet.h"
#include "explorer/TableBox.h"
#include "platform/Profile.h"
#include "records/contigwin/ContigViewSettings.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/FragViewSettings.h"
#include "seqdialogs/FragmentDialogs.h"
#include "sequencing/project/KySeqFragList.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

using explorer::CopyObjects;
using explorer::DeleteObjects;
using explorer::DetailsOptionsPage;
using explorer::DropActionFor;
using explorer::EditObject;
using explorer::EndObjectLabelEdit;
using explorer::ExchangeToken;
using explorer::ExplorerColumnsSheet;
using explorer::ExplorerOptionsSheet;
using explorer::kObjectsMimeType;
using explorer::LabelEditResult;
using explorer::MakeDropMenu;
using explorer::MakeObjectsMimeData;
using explorer::MakeReverseComplement;
using explorer::ObjectCommandContext;
using explorer::ObjectEditRunner;
using explorer::ObjectEditText;
using explorer::ObjectExchangeBlock;
using explorer::ObjectPropertiesSheet;
using explorer::ObjectPropsPage;
using explorer::ObjectsMimeData;
using explorer::OpenObjects;
using explorer::PasteFromClipboard;
using explorer::PasteObjects;
using explorer::ShowColumnsSheet;
using explorer::ShowObjectProperties;
using explorer::ShowOptionsSheet;

using app::DocumentPrompter;
using app::ProjectDocument;
using app::ProjectServices;
using app::ProjectSession;
using app::SaveAnswer;

namespace {

using test_support::MessageBoxAnswer;
using test_support::ModalAnswer;
using test_support::TempFolder;
using test_support::WriteFile;

// Runs the explorer's command functions against a real project behind a small test application and
// checks what they leave behind. The fixture assembles the project first and then hands it to the
// session through the project services, so from then on the tests reach it through the
// application. Commands report to a hub that writes down notification codes, lock requests and new
// names; tests compare those records with the fragment list, the modified flag and the stored
// settings. Dialogs need an answer from a user, so a test puts a ModalAnswer or MessageBoxAnswer
// on the stack before the call that opens one.
struct NoFrames : app::TopFrames {
    QWidget* OtherTopFrame() const override { return nullptr; }
};

// The main frame's hub: records what it was told and answers lock requests as told.
class RecordingHub : public app::MainFrameHub {
public:
    // The code is stored before the argument is looked at, so codes holds each notice in call
    // order, whatever its kind. Only a request to lock can be refused, through lockAnswer; a
    // release, a rename or any other notice is answered with 1.
    std::intptr_t OnAppNotify(app::AppNotify code, const app::AppNotifyArgument& arg) override {
        codes.push_back(static_cast<int>(code));
        if (const auto* lock = std::get_if<app::WindowLockRequest>(&arg)) {
            locks.push_back(lock->lock);
            // A nonzero lock value asks for the lock and gets lockAnswer; zero releases it and
            // gets 1 even when lockAnswer is 0.
            return lock->lock != 0 ? lockAnswer : 1;
        }
        if (const auto* rename = std::get_if<app::ObjectRenameNotice>(&arg)) {
            renamed.push_back(rename->newName);
        }
        return 1;
    }
    void OnProjectTreeChanged(bool) override {}
    bool HasWindowTemplate(app::ObjectWindowKind) const override { return true; }
    void UpdateFragmentEditable(std::int32_t) override {}
    QWidget* Widget() override { return nullptr; }
    void OnExplorerClosed() override {}

    std::vector<int> codes;
    std::vector<int> locks;
    std::vector<std::string> renamed;
    // A test sets this to 0 before the command to play a window that will not give up its object.
    std::intptr_t lockAnswer = 1;
};

// Answers the session's questions without a dialog: changes are not saved and no path is given, so
// closing a modified project cannot stop a test run. Error texts are collected instead of shown.
class NoPrompts : public DocumentPrompter {
public:
    SaveAnswer AskSaveChanges(const std::string&) override { return SaveAnswer::no; }
    std::optional<std::string> AskSavePath(const std::string&) override { return std::nullopt; }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// The project services of the test: the first project made is the fixture's.
class FixtureServices : public ProjectServices {
public:
    // The first call gives away the prepared project and leaves the pointer null, so a later call
    // falls through to an empty project. That second path dereferences host, which must be set by
    // then.
    std::unique_ptr<CKySeqProject> MakeProject() override {
        if (first) {
            return std::move(first);
        }
        return std::make_unique<CKySeqProject>(*host);
    }
    bool ImportFragmentFile(CKySeqProject& project, DocumentFileType type,
                            const std::string& path) override {
        // Success needs both a result without an error and at least one imported fragment; a file
        // that reads well but yields 0 fragments counts as a failure.
        const platform::Result<FragmentFileImport> import = project.ImportFragmentFile(type, path);
        return import && import.value().imported > 0;
    }
    bool LoadAssemblySettings(const std::string&) override { return false; }

    std::unique_ptr<CKySeqProject> first;
    // Not owned. The fixture sets it before the session makes its first project, and Host()
    // dereferences it without a check.
    SequencingHost* host = nullptr;
};

class TestApplication : public app::Application {
public:
    // Members are built in the order of their declaration, not of this list. The prompter and the
    // services stand above the session so that they exist when it is constructed and are destroyed
    // after it.
    TestApplication() : session(prompter, services) {}
    ProjectSession& Session() override { return session; }
    // Null while the session has no document, so callers outside an open project must check.
    CKySeqProject* GetProject() const override {
        return session.GetDocument() != nullptr ? &session.GetDocument()->Project() : nullptr;
    }
    ProjectDocument* GetProjectDoc() const override { return session.GetDocument(); }
    SequencingHost& Host() override { return *services.host; }
    CAssemblySettings& AssemblySettings() override { return settings; }
    CallPeaksSettings& CallPeaks() override { return callPeaks; }
    FragViewSettings& FragView() override { return fragView; }
    ContigViewSettings& ContigView() override { return contigView; }
    // Counts the calls only; a test reads the count to see that accepting a sheet saves the
    // settings once.
    void SaveSettings() override { ++saves; }
    platform::Profile& Profile() override { return profile; }
    platform::Profile& SuiteProfile() override { return suiteProfile; }
    bool CloseProject() override { return session.CloseProject(); }
    app::MainFrameHub* MainFrame() override { return &hub; }
    const app::TopFrames& Frames() const override { return frames; }
    void SetActiveFrame(QWidget*) override {}
    void FilePrintSetup() override {}
    void ShowAbout() override {}
    std::vector<std::string> RecentFiles() const override { return {}; }
    void AddToRecentFiles(const std::string&) override {}
    bool OpenRecentFile(const std::string&) override { return false; }
    QString AppTitle() const override { return QStringLiteral("Quorvane"); }

    NoPrompts prompter;
    FixtureServices services;
    ProjectSession session;
    CAssemblySettings settings;
    CallPeaksSettings callPeaks;
    FragViewSettings fragView;
    ContigViewSettings contigView;
    // Profiles held in memory keep the tests away from the user's own settings and let each
    // fixture start with empty sections.
    platform::MemoryProfile profile;
    platform::MemoryProfile suiteProfile;
    RecordingHub hub;
    NoFrames frames;
    int saves = 0;
};

// Six reads, the first four assembled; the project is the application's open project.
class ObjectCommandsTest : public project_test::ProjectFixture {
protected:
    // The order matters: import and assembly work on the fixture's own project pointer, which is
    // null once it has been moved into the services. The host and the first project must both be
    // in place before NewProject asks for a project.
    void SetUp() override {
        ImportMutationReads(6);
        std::vector<CKySeqFrag*> reads = ProjectReads();
        // Keeps the first four pointers, so the reads at places 4 and 5 stay outside the assembly;
        // tests that delete or edit a loose read take those two.
        reads.resize(4);
        node = Assemble(reads);
        ASSERT_NE(node, nullptr);
        application.settings.SetDefaults();
        application.services.host = &shell;
        // Moving the unique_ptr changes the owner but not the address of the project, so node
        // still points into the same tree afterwards.
        application.services.first = std::move(project);
        ASSERT_TRUE(application.session.NewProject());
        ASSERT_NE(Project(), nullptr);
        // The clipboard belongs to the whole process, so contents left by an earlier test would
        // otherwise still be there.
        QApplication::clipboard()->clear();
    }

    CKySeqProject* Project() const { return application.GetProject(); }
    bool Modified() const { return application.GetProjectDoc()->IsModified(); }
    // Names come in list order. New fragments are appended, so a test that notes the size
    // beforehand finds the first new one at that index.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& f : *Project()->GetFragmentList())
            names.push_back(f->m_name);
        return names;
    }
    // The fragment entries of the main set, by their place.
    const CObjInfo* Fragment(std::size_t i) const {
        for (const auto& e : Project()->GetAssemblyTree()->Entries()) {
            // The type test comes first, so i is counted down only for fragment entries. With i =
            // 1 the first fragment compares 1 with 0 and lowers i to 0, and the second one is
            // returned. The range check relies on the fragment types having neighbouring values.
            if (e->m_type >= objFragment && e->m_type <= objFragmentNotParticipated && i-- == 0)
                return e.get();
        }
        // Reached when there are i fragments or fewer; the tests dereference the result directly,
        // so their indexes must stay within the six reads.
        return nullptr;
    }
    // Searches the assembly's own node, not the main set, and returns the first entry of the type.
    // This is how the tests reach the contig.
    const CObjInfo* NodeEntry(std::int32_t type) const {
        for (const auto& e : node->Entries()) {
            if (e->m_type == type)
                return e.get();
        }
        return nullptr;
    }
    // Builds the state of an active list whose first selected item has the focus; an empty
    // selection leaves the focus null. The context stores bare pointers, so the entries must live
    // as long as it is used.
    ObjectCommandContext ListSelection(std::vector<const CObjInfo*> selection) const {
        ObjectCommandContext c;
        c.projectOpen = true;
        c.listActive = true;
        c.selection = std::move(selection);
        c.focused = c.selection.empty() ? nullptr : c.selection.front();
        return c;
    }

    CAssemblyTree* node = nullptr;
    TestApplication application;
    // Marks data as coming from this run. Copying and pasting with the same token takes objects
    // from the project itself, while a block with another token has to come in through its file.
    const ExchangeToken token = ExchangeToken::MakeRandom();
};

}  // namespace

TEST_F(ObjectCommandsTest, RenameRefusesTakenNamesAndTellsTheMainFrame) {
    // A copy of the entry keeps the old name for the expected message and for the second call,
    // whatever the command does to the tree.
    const CObjInfo first = *Fragment(0);
    const std::string taken = Fragment(5)->m_name;
    {
        MessageBoxAnswer boxes(QMessageBox::Ok);
        const LabelEditResult r =
            EndObjectLabelEdit(first, taken.c_str(), false, application, nullptr);
        EXPECT_EQ(r.outcome, LabelEditResult::refused);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Cannot rename " + first.m_name + ": a fragment named " +
                                           taken + " already exists.\nSpecify a different name.");
        EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    }
    EXPECT_FALSE(Modified());
    // A refused name must not reach the main frame, or open windows would show a name that the
    // project does not have.
    EXPECT_TRUE(application.hub.renamed.empty());

    const LabelEditResult r =
        EndObjectLabelEdit(first, "Patient 256 F", false, application, nullptr);
    EXPECT_EQ(r.outcome, LabelEditResult::renamed);
    EXPECT_EQ(Names()[0], "Patient 256 F");
    // One notice with code 6 in the whole test: the refused attempt above added none.
    EXPECT_EQ(application.hub.codes, (std::vector<int>{6}));
    EXPECT_EQ(application.hub.renamed, (std::vector<std::string>{"Patient 256 F"}));
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommandsTest, DeleteAsksFirst) {
    const std::vector<std::string> before = Names();
    // Both reads lie outside the assembly and at the end of the list, so after the deletion the
    // first four names must remain unchanged and in order.
    const ObjectCommandContext two = ListSelection({Fragment(4), Fragment(5)});
    {
        MessageBoxAnswer no(QMessageBox::No);
        EXPECT_FALSE(DeleteObjects(two, application));
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].text, "Delete 2 items from the project?");
    }
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(Modified());
    // Runs with no box answer in place, since an empty selection has to return before any question
    // is asked.
    EXPECT_FALSE(DeleteObjects(ListSelection({}), application)) << "nothing selected";
    {
        MessageBoxAnswer yes(QMessageBox::Yes);
        // The same context serves again because the refused deletion left its entries alone. After
        // this call its pointers must not be used, as the objects are gone from the project.
        EXPECT_TRUE(DeleteObjects(two, application));
    }
    EXPECT_EQ(Names(), std::vector<std::string>(before.begin(), before.begin() + 4));
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommandsTest, ReverseComplementedCopiesOfAFragmentAndAContig) {
    // Only the context item is set, with no selection and no open flag, which shows that the
    // command takes its object from the context menu's item when there is one.
    ObjectCommandContext menu;
    menu.contextItem = NodeEntry(objContig);
    const std::size_t before = Names().size();
    ASSERT_TRUE(MakeReverseComplement(menu, -1, application));
    ASSERT_TRUE(MakeReverseComplement(ListSelection({Fragment(5)}), -1, application));
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), before + 2);
    // Both copies are plain fragments at the end of the list, the contig's too. With six reads
    // before, they stand at 6 and 7, in the order of the calls.
    EXPECT_EQ(names[before], "Copy of " + NodeEntry(objContig)->m_name + " (c)");
    EXPECT_EQ(names[before + 1], "Copy of " + Fragment(5)->m_name + " (c)");
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommandsTest, EditLocksTheWindowAndStoresTheTexts) {
    const CObjInfo read = *Fragment(5);
    // No runner is passed to EditObject here, so the real dialog opens and this handler fills it
    // in. An ASSERT in the lambda leaves only the lambda, not the test.
    ModalAnswer answer([](QWidget& modal) {
        auto* dialog = dynamic_cast<seqdialogs::CEditFragDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->DescriptionEdit()->setText("checked by hand");
        dialog->CommentEdit()->setPlainText("one\n\nthree");
        dialog->accept();
    });
    EXPECT_TRUE(EditObject(ListSelection({&read}), application, nullptr));
    const CKySeqFrag* fragment = Project()->FindFragmentByInfo(read);
    EXPECT_EQ(fragment->m_description, "checked by hand");
    // The text is split at line breaks and the blank line is kept as an empty string, so three
    // lines give three entries.
    EXPECT_EQ(fragment->m_comments, (std::vector<std::string>{"one", "", "three"}));
    // The lock is requested before the dialog and released after the texts are stored; both
    // notices carry code 9 for a fragment.
    EXPECT_EQ(application.hub.locks, (std::vector<int>{1, 0}));
    EXPECT_EQ(application.hub.codes, (std::vector<int>{9, 9}));
    EXPECT_TRUE(Modified());
}

TEST_F(ObjectCommandsTest, EditStopsWhenTheWindowRefusesTheLock) {
    application.hub.lockAnswer = 0;
    bool shown = false;
    // Takes the place of the dialog; returning true means the user accepted. Here it only records
    // that it was called, which must not happen without the lock.
    const ObjectEditRunner runner = [&shown](ObjectEditText&, QWidget*) {
        shown = true;
        return true;
    };
    EXPECT_FALSE(EditObject(ListSelection({NodeEntry(objContig)}), application, nullptr, runner));
    EXPECT_FALSE(shown);
    // A lock that was never granted must not be released, so the list holds the request alone. The
    // notice for a contig has code 10, where a fragment's has 9.
    EXPECT_EQ(application.hub.locks, (std::vector<int>{1})) << "no release";
    EXPECT_EQ(application.hub.codes, (std::vector<int>{10}));
}

TEST_F(ObjectCommandsTest, EditWithATakenNameIsRefusedWhole) {
    const CObjInfo read = *Fragment(4);
    const std::string taken = Fragment(5)->m_name;
    // Changes the name and the description together, so the test can tell whether a bad name also
    // holds back the rest of the edit.
    const ObjectEditRunner runner = [&taken](ObjectEditText& text, QWidget*) {
        text.name = taken;
        text.description = "should not be stored";
        return true;
    };
    MessageBoxAnswer boxes(QMessageBox::Ok);
    EXPECT_FALSE(EditObject(ListSelection({&read}), application, nullptr, runner));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(Project()->FindFragmentByInfo(read)->m_description, "");
    // The refusal happens after the lock was granted, so the release must still follow; otherwise
    // the window would stay locked.
    EXPECT_EQ(application.hub.locks, (std::vector<int>{1, 0}));
}

TEST_F(ObjectCommandsTest, OpenHandsEveryObjectToTheHub) {
    ObjectCommandContext c =
        ListSelection({Fragment(0), Fragment(1), Fragment(2), NodeEntry(objContig)});
    // The return value counts the objects handed over. The hub gets one notice for each in
    // selection order: code 3 for the three fragments, then 2 for the contig.
    EXPECT_EQ(OpenObjects(c, application), 4);
    EXPECT_EQ(application.hub.codes, (std::vector<int>{3, 3, 3, 2}));
}

TEST_F(ObjectCommandsTest, PropertiesSheetOfThreeFragmentsAndOfAnAssembly) {
    std::vector<std::string> captions;
    std::vector<int> pages;
    std::vector<std::vector<std::string>> rows;
    // Serves both sheets, so it only collects what it sees and the comparisons follow after the
    // calls. Each entry of rows starts with the name label, and the table lines come after it as
    // "column 0=column 1".
    ModalAnswer answer([&](QWidget& modal) {
        auto* sheet = dynamic_cast<ObjectPropertiesSheet*>(&modal);
        ASSERT_NE(sheet, nullptr);
        captions.push_back(sheet->windowTitle().toStdString());
        pages.push_back(sheet->GetPageCount());
        auto* general = dynamic_cast<ObjectPropsPage*>(sheet->GetPage(0));
        std::vector<std::string> cells{general->NameLabel()->text().toStdString()};
        QTreeWidget* table = general->Table();
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            cells.push_back(table->topLevelItem(i)->text(0).toStdString() + "=" +
                            table->topLevelItem(i)->text(1).toStdString());
        rows.push_back(cells);
        // The sheet is cancelled, yet ShowObjectProperties is expected to return true: the result
        // says that a sheet was shown, not that it was accepted.
        sheet->reject();
    });
    const CObjInfo* first = Fragment(0);
    EXPECT_TRUE(ShowObjectProperties(ListSelection({first, Fragment(1), Fragment(2)}), 1, 1,
                                     application, nullptr));
    ObjectCommandContext tree;
    tree.projectOpen = true;
    // Copied into a local because the context keeps only its address; the local lives until the
    // end of the test.
    const CObjInfo assembly =
        *Project()->GetAssemblyTree()->FindEntryByName(node->GetAssembly()->m_name);
    tree.treeSelected = &assembly;
    EXPECT_TRUE(ShowObjectProperties(tree, 0, 1, application, nullptr));
    // With nothing selected no sheet opens, which the count of two captions below confirms.
    EXPECT_FALSE(ShowObjectProperties(ListSelection({}), 1, 1, application, nullptr));

    ASSERT_EQ(captions.size(), 2u);
    // Several objects share one caption made from the first name and ",...", and their sheet has a
    // single page with a count in place of the separate properties.
    EXPECT_EQ(captions[0], first->m_name + ",... Properties");
    EXPECT_EQ(pages[0], 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"3 Fragments", "Number of items=3"}));
    EXPECT_EQ(captions[1], assembly.m_name + " Properties");
    EXPECT_EQ(pages[1], 3) << "general, parents and descendants";
    EXPECT_EQ(rows[1][1], "Name=" + assembly.m_name);
}

TEST_F(ObjectCommandsTest, OptionsSheetStoresItsChoicesInTheProfile) {
    // Starts at a value other than the one chosen below, so the stored 3 can only come from the
    // sheet.
    application.settings.m_fragment_exchange_format = 1;
    // A user who has shown no columns besides the names.
    application.profile.WriteString("View Local Fragments", "$Fields", "");
    ModalAnswer answer([](QWidget& modal) {
        auto* sheet = dynamic_cast<ExplorerOptionsSheet*>(&modal);
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->GetPageCount(), 3);
        DetailsOptionsPage* details = sheet->Details();
        // Nothing is selected in the list of available columns yet, so there is nothing to show;
        // choosing a row enables the button.
        EXPECT_FALSE(details->ShowButton()->isEnabled());
        EXPECT_EQ(details->AvailableList()->count(), 7) << "the contig columns";
        details->AvailableList()->setCurrentRow(5);  // "Status"
        ASSERT_TRUE(details->ShowButton()->isEnabled());
        details->ShowButton()->click();
        // Row 4 lies above the row just used, so its index holds even though "Status" has been
        // moved out of the list.
        details->AvailableList()->setCurrentRow(4);  // "Length"
        details->ShowButton()->click();              // before the selected "Status"
        // The column just added is the selected one and stands first, so it cannot move further
        // up.
        EXPECT_FALSE(details->UpButton()->isEnabled());
        // Acts on the column selected among the displayed ones, "Length" at this point, and is
        // checked through that column's own profile value below.
        details->AlignmentRadio(1)->click();     // right
        sheet->Status()->FieldRadio()->click();  // the first field: "Type"
        sheet->Copy()->Radio(2)->click();        // FASTA
        sheet->accept();
    });
    ASSERT_TRUE(ShowOptionsSheet(application, 1, objMainSet, true, nullptr));
    const char* section = "View Local Fragments";
    EXPECT_EQ(application.profile.GetString(section, "$Fields", ""), "Length|Status");
    EXPECT_EQ(application.profile.GetString(section, "Length", ""), "+r$100");
    EXPECT_EQ(application.profile.GetString(section, "$StatusField", ""), "Type");
    // The radio buttons count from 0 and the stored format from 1, so button 2 gives 3.
    EXPECT_EQ(application.settings.m_fragment_exchange_format, 3);
    EXPECT_EQ(application.saves, 1);
}

TEST_F(ObjectCommandsTest, CancelledSheetsStoreNothingAndColumnsStoreTheirOrder) {
    {
        // Makes a change and then cancels. The sheet has to hold its choices to itself until it is
        // accepted, so nothing may reach the profile.
        ModalAnswer answer([](QWidget& modal) {
            auto* sheet = dynamic_cast<ExplorerOptionsSheet*>(&modal);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->GetPageCount(), 2) << "no copy page for a set";
            sheet->Details()->AvailableList()->setCurrentRow(0);
            sheet->Details()->ShowButton()->click();
            sheet->reject();
        });
        EXPECT_FALSE(ShowOptionsSheet(application, 1, objAssembly, false, nullptr));
    }
    // Without a default the profile returns an optional, which tells a key that was never written
    // from one stored as an empty string.
    EXPECT_FALSE(application.profile.GetString("View Local Assemblies", "$Fields").has_value());
    application.profile.WriteString("View Local Assemblies", "$Fields", "Type|Length");
    ModalAnswer answer([](QWidget& modal) {
        auto* sheet = dynamic_cast<ExplorerColumnsSheet*>(&modal);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), "Columns");
        // Row 1 of "Type|Length" is "Length"; moving it up one place gives the order "Length|Type"
        // checked below.
        sheet->Details()->DisplayedList()->setCurrentRow(1);
        sheet->Details()->UpButton()->click();
        sheet->accept();
    });
    ASSERT_TRUE(ShowColumnsSheet(application, 1, objAssembly, nullptr));
    EXPECT_EQ(application.profile.GetString("View Local Assemblies", "$Fields", ""), "Length|Type");
}

TEST_F(ObjectCommandsTest, CopyThenPasteThroughTheClipboardMakesNewCopies) {
    QClipboard& clipboard = *QApplication::clipboard();
    const CObjInfo read = *Fragment(4);
    const CObjInfo contig = *NodeEntry(objContig);
    // Noted before the paste so that the copies can be shown to get new, rising keys instead of
    // reusing those of their originals.
    const std::int32_t lastKey = Project()->GetLastObjectId();
    ASSERT_TRUE(CopyObjects(ListSelection({&read, &contig}), token, 1, objMainSet, "MAIN",
                            application, clipboard));
    const QMimeData* data = clipboard.mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(kObjectsMimeType));
    // The text starts with three fields for the source and then has four for each object: type,
    // id, parent and name. Two objects therefore give 3 + 8 = 11 fields joined by bars; the 7 is
    // the contig's type.
    EXPECT_EQ(data->text().toStdString(),
              "1|1|MAIN|" + std::to_string(read.m_type) + "|" + std::to_string(read.m_id) + "|" +
                  std::to_string(read.m_parent) + "|" + read.m_name + "|7|" +
                  std::to_string(contig.m_id) + "|" + std::to_string(contig.m_parent) + "|" +
                  contig.m_name);
    // Both objects share one file, so there is one address and not one for each object.
    ASSERT_EQ(data->urls().size(), 1);
    const std::string dropFile = data->urls()[0].toLocalFile().toStdString();
    EXPECT_TRUE(dropFile.ends_with("/_TarnwickDrop.gb"));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // file begins with "LOCUS".
    EXPECT_EQ(test_support::FileContents(dropFile).rfind("LOCUS", 0), 0u)
        << "written at once, in GenBank";

    const std::size_t before = Names().size();
    // The token is the one used for copying, so the objects are copied inside the project and
    // named "Copy of ...". A paste from another run names them differently, as the next test
    // shows.
    ASSERT_TRUE(PasteFromClipboard(clipboard, token, -1, application));
    const auto& list = *Project()->GetFragmentList();
    ASSERT_EQ(list.size(), before + 2);
    EXPECT_EQ(list[before]->m_name, "Copy of " + read.m_name);
    EXPECT_EQ(list[before + 1]->m_name, "Copy of " + contig.m_name);
    EXPECT_GT(list[before]->m_key, lastKey);
    EXPECT_GT(list[before + 1]->m_key, list[before]->m_key);
    EXPECT_TRUE(Modified());
    // Comes last, when nothing reads the drop file any more, and takes its folder along with it.
    std::filesystem::remove_all(std::filesystem::path(dropFile).parent_path());
}

TEST_F(ObjectCommandsTest, ObjectsOfAnotherRunComeInThroughTheirFile) {
    const CObjInfo read = *Fragment(5);
    // The token differs from the fixture's, so the paste must not look up the ids in this project,
    // although they would match here.
    ObjectExchangeBlock block{"another run", 1, objMainSet, "MAIN", {read}};
    std::unique_ptr<ObjectsMimeData> data = MakeObjectsMimeData(block, application);
    EXPECT_TRUE(data->DropFilePath().empty()) << "a drag writes the file only when asked";
    const std::size_t before = Names().size();
    ASSERT_TRUE(PasteObjects(*data, token, -1, application));
    ASSERT_EQ(Names().size(), before + 1);
    // The name read from the file is already taken by the original, so a number is added to keep
    // names unique.
    EXPECT_EQ(Names().back(), read.m_name + " (2)") << "read back from the GenBank drop file";
    EXPECT_EQ(Project()->GetFragmentList()->back()->m_sequence,
              Project()->FindFragmentByInfo(read)->m_sequence);
    // The path was empty before the paste; asking for the file during the paste filled it in, so
    // there is now a folder to remove.
    std::filesystem::remove_all(std::filesystem::path(data->DropFilePath()).parent_path());
}

TEST_F(ObjectCommandsTest, TraceFilesAndTextFromOutsideAddFragments) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString(QV_TESTDATA_DIR) + "/mutations/002461_11cF.scf"),
                   QUrl::fromLocalFile(QString(QV_TESTDATA_DIR) + "/mutations/002461_11cR.scf")});
    const std::size_t before = Names().size();
    ASSERT_TRUE(PasteObjects(files, token, -1, application));
    ASSERT_EQ(Names().size(), before + 2);
    EXPECT_TRUE(Modified());

    QMimeData text;
    // In FASTA the name ends at the first space, so "mail-read" becomes the name and "first read"
    // is no part of it.
    text.setText(">mail-read first read\nACGTACGTTTGACA\n");
    ASSERT_TRUE(PasteObjects(text, token, -1, application));
    EXPECT_EQ(Names().back(), "mail-read");
    EXPECT_EQ(Project()->GetFragmentList()->back()->m_sequence, "ACGTACGTTTGACA");
}

TEST_F(ObjectCommandsTest, HostileDropsAreNamedAndChangeNothing) {
    TempFolder temp;
    const std::string scf =
        test_support::FileContents(std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf");
    // The first 900 bytes keep the real header, so the file is recognised as a trace and fails
    // only when its missing data is read.
    WriteFile(temp / "cut.scf", scf.substr(0, 900));
    // The signature is right but the rest is not a directory of records, so the reader has to
    // reject the values it finds behind it.
    WriteFile(temp / "noise.ab1", std::string("ABIF") + std::string(300, '\xff'));
    // A folder with a trace file's extension shows that the extension alone does not decide what
    // is opened.
    std::filesystem::create_directory(temp / "folder.scf");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(temp / "cut.scf")),
                   QUrl::fromLocalFile(QString::fromStdString(temp / "noise.ab1")),
                   QUrl::fromLocalFile(QString::fromStdString(temp / "folder.scf")),
                   QUrl::fromLocalFile(QString::fromStdString(temp / "missing.ab1")),
                   QUrl(QStringLiteral("https://example.invalid/read.scf"))});
    QMimeData broken;
    // The length is given because the data holds zero bytes, at which a plain string would end: x,
    // 0, 3, 0, 1, 0 make 6. The literal is split so that "\0" followed by a digit is not read as
    // one octal escape.
    broken.setData(kObjectsMimeType, QByteArray("x\0"
                                                "3\0"
                                                "1\0",
                                                6));
    QMimeData words;
    words.setText(QStringLiteral("Please find the reads attached."));

    const std::vector<std::string> before = Names();
    // One answer object covers the three calls, so boxes.shown lists their messages in call order.
    // Five bad addresses still give a single box, which makes three in total.
    MessageBoxAnswer boxes(QMessageBox::Ok);
    EXPECT_FALSE(PasteObjects(files, token, -1, application));
    EXPECT_FALSE(PasteObjects(broken, token, -1, application));
    EXPECT_FALSE(PasteObjects(words, token, -1, application));
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(Modified());
    ASSERT_EQ(boxes.shown.size(), 3u);
    // The first box must name each of the five. A line break in front of a text checks that the
    // entry starts its own line.
    for (const char* name : {"cut.scf: ", "noise.ab1: ", "https://example.invalid/read.scf: ",
                             "\nUnable to read from folder.scf, it is a folder.\n",
                             "\nmissing.ab1: Cannot find this file.\n"})
        EXPECT_NE(boxes.shown[0].text.find(name), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(boxes.shown[1].text, "Cannot parse Tarnwickglade project-specific data.");
    // Pasted words are spoken of as the text they are, not as a file.
    EXPECT_EQ(boxes.shown[2].text, "The text was not imported: it is not a sequence.");
}

TEST(ObjectDropMenu, OffersNoMoveThatWouldOnlyCopy) {
    QMimeData image;
    // A bare image offers no objects, addresses or text, so the drop must be ignored.
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EQ(DropActionFor(image), Qt::IgnoreAction);
    QMimeData files;
    // The test never creates this file: the action follows from the kind of data offered, before
    // any file is opened.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.scf"))});
    EXPECT_EQ(DropActionFor(files), Qt::CopyAction);

    std::unique_ptr<QMenu> menu = MakeDropMenu(nullptr);
    std::vector<int> commands;
    for (QAction* action : menu->actions()) {
        // Separators carry no command number and would show up as 0 in the list.
        if (!action->isSeparator())
            commands.push_back(action->data().toInt());
    }
    EXPECT_EQ(commands, (std::vector<int>{static_cast<int>(app::cmd::kDropCopyHere),
                                          static_cast<int>(app::cmd::kDropCancel)}));
}
