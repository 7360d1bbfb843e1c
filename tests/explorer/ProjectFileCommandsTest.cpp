// The project file commands' enabling, their dialogs and the import of one file recognised by
// its content.

#include <gtest/gtest.h>

#include <io_lib/Read.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "explorer/ProjectFileCommands.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/explorer/ExplorerTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

using explorer::AddFragmentsRequest;
using explorer::ExplorerFileImport;
using explorer::ExplorerImportServices;
using explorer::ExportCommandEnabled;
using explorer::ExportFormat;
using explorer::ExportRequest;
using explorer::ImportExplorerFile;
using explorer::OpenProjectRequest;
using explorer::ProjectCommandConditions;
using explorer::ProjectFileCommandEnabled;
using explorer::RefusalMessage;

using app::DefaultFileRecognitionProbes;

using uikit::FileDialogRequest;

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
        {kAddScf, "SCF and other trace files (*.scf;*.ztr;*.alf;*.ctf;*.exp;*.ab1;*.abi)",
         "Import sequence from"},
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

TEST_F(ImportFileTest, ContentDecidesAndRefusalsNameTheFile) {
    const std::string data = QV_TESTDATA_DIR;
    // A GenBank file as chosen through any command; a project is made for it.
    EXPECT_TRUE(ImportExplorerFile(data + "/seqfiles/genbank/arab1.gb", services).imported);
    EXPECT_EQ(Fragments(), 1u);
    EXPECT_TRUE(ImportExplorerFile(data + "/abi/3100.ab1", services).imported);
    EXPECT_EQ(Fragments(), 2u);
    EXPECT_TRUE(messages.empty());

    // Text that is no sequence and no trace is offered as raw; the user's No needs no word more.
    const std::string notes = temp / "notes.txt";
    test_support::WriteFile(notes, "Minutes of the meeting: nothing was decided.\n");
    std::vector<std::string> offered;
    services.probes.confirmRawText = [&](const std::string& path) {
        offered.push_back(path);
        return false;
    };
    const ExplorerFileImport declined = ImportExplorerFile(notes, services);
    EXPECT_FALSE(declined.imported);
    EXPECT_FALSE(declined.refusal.has_value());
    EXPECT_EQ(offered, std::vector<std::string>{notes});

    // What is refused is refused by the file's name, as the program tells file errors, and is
    // not offered as raw: an empty file, binary data, a project (which holds no fragments to
    // add), a file that is gone.
    offered.clear();
    test_support::WriteFile(temp / "empty.scf", "");
    test_support::WriteFile(temp / "data.bin", std::string("\x01\x02\0\0binary", 10));
    test_support::WriteFile(temp / "other.twp", "obj|SequencingProject\n");
    struct Case {
        std::string file;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"empty.scf", "The file empty.scf is empty: there is nothing to import."},
        {"data.bin", "Unrecognizable molecule file format: data.bin"},
        {"other.twp", "Unrecognizable molecule file format: other.twp"},
        {"gone.scf", "gone.scf\nCannot find this file."},
    };
    for (const Case& c : cases) {
        const ExplorerFileImport refused = ImportExplorerFile(temp / c.file, services);
        EXPECT_FALSE(refused.imported) << c.file;
        EXPECT_EQ(refused.refusal.value_or("<none>"), c.refusal);
    }

    // A trace file that opens but is cut short or damaged is said to be so, not to be one that
    // cannot be opened, and its name is named once, without its folder.
    const auto cut = [&](const std::string& from, const std::string& to, std::size_t bytes) {
        const std::string whole = test_support::FileContents(std::string(QV_TESTDATA_DIR) + from);
        test_support::WriteFile(temp / to, whole.substr(0, std::min(bytes, whole.size())));
        return temp / to;
    };
    for (const std::string& damaged :
         {cut("/abi/3100.ab1", "cut.ab1", 4000), cut("/abi/310.ab1", "headed.ab1", 200),
          cut("/mutations/000256_11cF.scf", "cut.scf", 3000)}) {
        SCOPED_TRACE(damaged);
        const ExplorerFileImport refused = ImportExplorerFile(damaged, services);
        EXPECT_FALSE(refused.imported);
        ASSERT_TRUE(refused.refusal.has_value());
        const std::string& text = *refused.refusal;
        const std::string name = std::filesystem::path(damaged).filename();
        EXPECT_EQ(text.rfind("The trace file " + name + " is damaged: ", 0), 0u) << text;
        EXPECT_EQ(text.find(name), text.rfind(name)) << text;
        EXPECT_EQ(text.find(temp.path()), std::string::npos) << text;
        EXPECT_EQ(text.find("cannot be opened"), std::string::npos) << text;
    }
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(Fragments(), 2u);
    EXPECT_TRUE(messages.empty());

    // With files after it, a refusal asks whether they are still to be imported.
    EXPECT_EQ(RefusalMessage("Bad file", 0), "Bad file");
    EXPECT_EQ(RefusalMessage("Bad file", 1),
              "Bad file\n\nDo you want to import the remaining file?");
    EXPECT_EQ(RefusalMessage("Bad file", 3),
              "Bad file\n\nDo you want to import the remaining 3 files?");
}

// A file that cannot be read is refused with the reason, in the words of the program's file
// errors: it is not there, or it is a folder.
TEST_F(ImportFileTest, AFileThatCannotBeReadIsToldWithTheReason) {
    std::filesystem::create_directory(temp / "reads");
    struct Case {
        std::string file;
        std::string refusal;
    };
    const Case cases[] = {
        {temp / "gone.scf", "gone.scf\nCannot find this file."},
        {temp / "gone/read.scf", "read.scf\nCannot find this file."},
        {temp / "reads", "Unable to read from reads, it is a folder."},
    };
    for (const Case& c : cases) {
        const ExplorerFileImport refused = ImportExplorerFile(c.file, services);
        EXPECT_FALSE(refused.imported) << c.file;
        EXPECT_EQ(refused.refusal.value_or("<none>"), c.refusal);
    }
    EXPECT_EQ(Fragments(), 0u);
    EXPECT_TRUE(messages.empty());
}

// A read the user may not read (mode 000) is told so, not as a file of unknown format.
TEST_F(ImportFileTest, AReadTheUserMayNotReadIsToldSo) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may read a file of mode 000: it is no unreadable file";
    }
    const std::string locked = temp / "locked.scf";
    std::filesystem::copy_file(std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf", locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const ExplorerFileImport refused = ImportExplorerFile(locked, services);
    EXPECT_FALSE(refused.imported);
    EXPECT_EQ(refused.refusal.value_or("<none>"),
              "Unable to read from locked.scf, you have no permission to read it.");
    EXPECT_EQ(Fragments(), 0u);
}

// Every trace format the trace library reads imports through the trace command: copies of a real
// read that the library writes in each of its formats (ZTR in every version, and an experiment
// file naming the read's SCF file beside it), and an ABI file behind the header that Macintosh
// transfers put before it, which only the library reads. Without the SCF file it names, the
// experiment file is refused as one whose trace file cannot be found.
TEST_F(ImportFileTest, EveryTraceFormatOfTheLibraryImports) {
    const std::string data = QV_TESTDATA_DIR;
    const std::string scf = temp / "000256_11cF.scf";  // the name the experiment file gives
    std::filesystem::copy_file(data + "/mutations/000256_11cF.scf", scf);
    std::vector<char> name(scf.begin(), scf.end());
    name.push_back('\0');
    ::Read* read = read_reading(name.data(), TT_ANY);
    ASSERT_NE(read, nullptr);
    std::string bases(read->base, static_cast<std::size_t>(read->NBases));
    std::replace(bases.begin(), bases.end(), '-', 'N');  // as the reader takes them
    struct Format {
        const char* file;
        int format;
    };
    const Format formats[] = {{"read.ztr", TT_ZTR},
                              {"read1.ztr", TT_ZTR1},
                              {"read2.ztr", TT_ZTR2},
                              {"read3.ztr", TT_ZTR3},
                              {"read.exp", TT_EXP}};
    for (const Format& f : formats) {
        std::string path = temp / f.file;
        ASSERT_EQ(write_reading(path.data(), read, f.format), 0) << f.file;
    }
    read_deallocate(read);
    {
        std::ofstream mac(temp / "mac.ab1", std::ios::binary);
        mac << std::string(128, '\0') << test_support::FileContents(data + "/abi/3730.ab1");
    }

    for (const char* file :
         {"read.ztr", "read1.ztr", "read2.ztr", "read3.ztr", "read.exp", "mac.ab1"}) {
        SCOPED_TRACE(file);
        const std::size_t before = Fragments();
        const ExplorerFileImport done = ImportExplorerFile(temp / file, services);
        EXPECT_TRUE(done.imported);
        EXPECT_EQ(done.refusal.value_or(""), "");
        ASSERT_EQ(Fragments(), before + 1);
        const CKySeqFrag& fragment = *app.GetProject()->GetFragmentList()->back();
        ASSERT_NE(fragment.GetChromData(), nullptr);
        EXPECT_GT(fragment.GetChromData()->GetPointCount(), 1000);
        if (std::string_view(file) != "mac.ab1") {
            EXPECT_EQ(fragment.m_sequence, bases);
        }
    }
    EXPECT_TRUE(messages.empty());

    // The experiment file without the trace file it names: it is refused by the name of what
    // is missing, not as a damaged file.
    std::filesystem::remove(scf);
    const ExplorerFileImport refused = ImportExplorerFile(temp / "read.exp", services);
    EXPECT_FALSE(refused.imported);
    EXPECT_EQ(refused.refusal.value_or("<none>"),
              "The experiment file read.exp names the trace file 000256_11cF.scf, which cannot be "
              "found.");
}

TEST_F(ImportFileTest, FeaturesLeftOutAreToldAndProteinsRefusedByName) {
    // A feature of a kind the program does not know is told.
    const std::string ncrna = temp / "ncrna.gb";
    test_support::WriteFile(ncrna,
                            "LOCUS       NCR  12 bp    DNA\n"
                            "FEATURES             Location/Qualifiers\n"
                            "     ncRNA           1..12\n"
                            "ORIGIN\n"
                            "        1 acgtacgtac gt\n"
                            "//\n");
    EXPECT_TRUE(ImportExplorerFile(ncrna, services).imported);
    EXPECT_EQ(Fragments(), 1u);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "File ncrna.gb: 1 feature of an unknown kind was left out."});

    // A SWISS-PROT entry is no read: it is refused by the entry's name.
    const std::string data = QV_TESTDATA_DIR;
    const ExplorerFileImport protein =
        ImportExplorerFile(data + "/seqfiles/swissprot/sp016", services);
    EXPECT_FALSE(protein.imported);
    EXPECT_EQ(protein.refusal.value_or("<none>"),
              "File sp016: Protein file is indicated while DNA/RNA molecule file is expected: the "
              "entry FOS_HUMAN is a protein, which cannot be imported as a read.");
    EXPECT_EQ(Fragments(), 1u);
}

}  // namespace
