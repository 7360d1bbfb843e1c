// The project file commands' enabling, their dialogs and the import of one file recognised by
// its content.

#include <gtest/gtest.h>

#include "explorer/ProjectFileCommands.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/explorer/ExplorerTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace app::cmd;

TEST(ProjectFileCommandsTest, EnablingByProjectState) {
    struct Case {
        const char* name;
        ProjectCommandConditions conditions;
        bool close, save, saveAs, revert, print;
    };
    const ProjectCommandConditions none{true, false, false, false, false};
    const ProjectCommandConditions fresh{true, true, true, false, false};     // never saved
    const ProjectCommandConditions saved{true, true, false, true, false};     // unchanged
    const ProjectCommandConditions changed{true, true, true, true, false};    // changed since
    const ProjectCommandConditions previewing{true, true, true, true, true};  // main frame preview
    const std::vector<Case> cases = {
        {"no project", none, false, false, false, false, false},
        {"never saved", fresh, true, true, true, false, true},
        {"saved", saved, true, false, true, false, true},
        {"changed", changed, true, true, true, true, true},
        {"main frame preview", previewing, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProjectFileCommandEnabled(kCloseProject, c.conditions), c.close);
        EXPECT_EQ(ProjectFileCommandEnabled(kSave, c.conditions), c.save);
        EXPECT_EQ(ProjectFileCommandEnabled(kSaveAs, c.conditions), c.saveAs);
        EXPECT_EQ(ProjectFileCommandEnabled(kRevert, c.conditions), c.revert);
        EXPECT_EQ(ProjectFileCommandEnabled(kPrint, c.conditions), c.print);
        EXPECT_EQ(ProjectFileCommandEnabled(kOpenProject, c.conditions), true);
        EXPECT_EQ(ProjectFileCommandEnabled(kAddScf, c.conditions), true);
    }
    EXPECT_FALSE(ProjectFileCommandEnabled(kAssemble, none).has_value());

    const CObjInfo assembly("A", 1, objAssembly, 0), contig("C", 2, objContig, 1);
    EXPECT_FALSE(ExportCommandEnabled(&assembly, objMainSet));
    EXPECT_TRUE(ExportCommandEnabled(&contig, objMainSet));
    EXPECT_FALSE(ExportCommandEnabled(nullptr, objMainSet));
    EXPECT_TRUE(ExportCommandEnabled(nullptr, objContig));
}

TEST(ProjectFileCommandsTest, DialogsOfTheCommands) {
    struct Case {
        Id command;
        std::string firstFilter;
        std::string title;
    };
    const std::vector<Case> adds = {
        {kAddGenBank, "GenBank Files (*.gb)", "Import DNA/RNA molecule from"},
        {kAddFasta, "FASTA Files (*.txt)", "Import DNA/RNA molecule from"},
        {kAddAbi, "ABI files (*.abi)", "Import sequence from"},
        {kAddScf, "SCF files (*.scf)", "Import sequence from"},
        {kAddAlf, "ALF files (*.alf)", "Import sequence from"},
        {kAddEmbl, "EMBL Files (*.txt)", "Import DNA/RNA molecule from"},
        {kAddText, "Text Files (*.txt)", "Import DNA/RNA molecule from"},
    };
    for (const Case& c : adds) {
        const FileDialogRequest request = AddFragmentsRequest(c.command);
        EXPECT_EQ(request.mode, FileDialogRequest::open);
        ASSERT_EQ(request.entries.size(), 2u);
        EXPECT_EQ(request.entries[0].name, c.firstFilter);
        EXPECT_EQ(request.entries[1].name, "All Files (*.*)");
        EXPECT_EQ(request.title, c.title);
    }
    // A folder of .ab1 reads is not empty to the ABI filter.
    EXPECT_EQ(AddFragmentsRequest(kAddAbi).entries[0].patterns,
              (std::vector<std::string>{"*.abi", "*.ab1", "*.fsa", "*.abd"}));
    const FileDialogRequest text = ExportRequest(kExportText, "read 1");
    EXPECT_EQ(text.mode, FileDialogRequest::save);
    EXPECT_EQ(text.title, "Export nucleotide sequence of read 1 to");
    EXPECT_EQ(ExportRequest(kExportEmbl, "read 1").title, "Export read 1 to");
    EXPECT_EQ(ExportFormat(kExportGenBank), exportGenBank);
    EXPECT_EQ(ExportFormat(kExportEmbl), exportEmbl);
    EXPECT_EQ(ExportFormat(kExportFasta), exportFasta);
    EXPECT_EQ(ExportFormat(kExportText), exportNumbered);
    EXPECT_EQ(OpenProjectRequest().entries.at(0).patterns, std::vector<std::string>{"*.twp"});
}

class ImportFileTest : public ::testing::Test {
protected:
    ImportFileTest() {
        services.projectOrNew = [this]() -> CKySeqProject* {
            if (app.GetProject() == nullptr) {
                app.session.NewProject();
            }
            return app.GetProject();
        };
        services.showMessage = [this](const std::string& text) { messages.push_back(text); };
        services.probes.traceLibraryType = DefaultFileRecognitionProbes().traceLibraryType;
        services.probes.confirmRawText = [](const std::string&) { return false; };
    }

    std::size_t Fragments() const {
        return app.GetProject() == nullptr || app.GetProject()->GetFragmentList() == nullptr
                   ? 0
                   : app.GetProject()->GetFragmentList()->size();
    }

    explorer_test::FakeApplication app;
    ExplorerImportServices services;
    std::vector<std::string> messages;
    test_support::TempFolder temp;
};

TEST_F(ImportFileTest, ContentDecidesAndProblemsAreReportedByName) {
    const std::string data = QV_TESTDATA_DIR;
    // A GenBank file as chosen through any command; a project is made for it.
    EXPECT_TRUE(ImportExplorerFile(data + "/seqfiles/genbank/arab1.gb", services));
    EXPECT_EQ(Fragments(), 1u);
    EXPECT_TRUE(ImportExplorerFile(data + "/abi/3100.ab1", services));
    EXPECT_EQ(Fragments(), 2u);
    EXPECT_TRUE(messages.empty());

    // Text that is no sequence and no trace: unrecognisable, nothing added.
    const std::string notes = temp / "notes.txt";
    test_support::WriteFile(notes, "Minutes of the meeting: nothing was decided.\n");
    EXPECT_FALSE(ImportExplorerFile(notes, services));
    EXPECT_EQ(messages, std::vector<std::string>{"Unrecognizable molecule file format"});

    // A project file holds no fragments to add.
    messages.clear();
    const std::string project = temp / "other.twp";
    test_support::WriteFile(project, "obj|SequencingProject\n");
    EXPECT_FALSE(ImportExplorerFile(project, services));
    EXPECT_EQ(messages, std::vector<std::string>{"Unrecognizable molecule file format"});

    // A file that is gone.
    messages.clear();
    EXPECT_FALSE(ImportExplorerFile(temp / "gone.scf", services));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Fragments(), 2u);
}

TEST_F(ImportFileTest, FeaturesLeftOutAreTold) {
    // A SWISS-PROT entry reads as a protein with its sites; one of a kind the program does not
    // know is told.
    const std::string data = QV_TESTDATA_DIR;
    EXPECT_TRUE(ImportExplorerFile(data + "/seqfiles/swissprot/sp016", services));
    EXPECT_EQ(Fragments(), 1u);
    EXPECT_EQ(messages,
              std::vector<std::string>{"File sp016: 1 feature of an unknown kind was left out."});
}

}  // namespace
