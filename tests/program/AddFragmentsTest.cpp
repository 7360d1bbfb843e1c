// Add Fragments from the explorer's menus as a user meets it, file dialog and messages
// included: every fragment is a read, so a GenPept entry or a protein FASTA entry is refused by
// name, while the reads around it in the same file are imported; a GenBank file cut inside its
// sequence is imported with a word on the length its LOCUS line states; an entry without
// sequence, which imports nothing, says so. "All Files" shows a file whose name has no dot, and
// every name typed into the dialog is imported, whether its filter shows the file or not. A ZTR
// read whose compressed trace cannot be decoded, or whose bases lie past the end of its trace, is
// refused as damaged, by name, and the files chosen with it are imported. A feature's repeated
// notes all reach the read, and its export as EMBL and GenBank writes them in their order.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/sequencing/traces/ZtrTestSupport.h"
#include "tests/support/FileContents.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace add_fragments_test {

namespace cmd = app::cmd;

const std::string kFixtures = std::string(QV_TEST_SOURCE_DIR) + "/fixtures";

TEST(AddFragments, ProteinsAreRefusedByNameTheirFilesReadsImportedAndCutOrEmptyEntriesTold) {
    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options({}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);

    struct Read {
        const char* name;
        std::int32_t bases;
    };
    struct Case {
        cmd::Id command;
        const char* file;
        std::vector<std::string> messages;
        // The reads it adds, with their bases; none for a refusal.
        std::vector<Read> reads;
    };
    const std::vector<Case> cases = {
        {cmd::kAddGenBank,
         "protein.gp",
         {"File protein.gp: Protein file is indicated while DNA/RNA molecule file is expected: the "
          "entry TESTPEP is a protein, which cannot be imported as a read."},
         {}},
        {cmd::kAddFasta,
         "protein.fasta",
         {"File protein.fasta: Protein file is indicated while DNA/RNA molecule file is "
          "expected: the entry testpep is a protein, which cannot be imported as a read."},
         {}},
        {cmd::kAddFasta,
         "mixed.fasta",
         {"File mixed.fasta: Protein file is indicated while DNA/RNA molecule file is "
          "expected: the entry testpep is a protein, which cannot be imported as a read."},
         {{"first", 20}, {"second", 23}}},
        {cmd::kAddGenBank,
         "cut.gb",
         {"File cut.gb: the entry CUTREAD states 698 bases, but 45 were read; the file may be "
          "cut short."},
         {{"CUTREAD", 45}}},
        {cmd::kAddGenBank,
         "nosequence.gb",
         {"File nosequence.gb: No sequence data found in NOBASES; nothing was imported."},
         {}},
    };
    std::size_t reads = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        program_test::ChooseFiles choose(kFixtures, {c.file});
        ASSERT_TRUE(explorer->RunCommand(c.command));
        EXPECT_EQ(choose.messages, c.messages);
        const CKySeqProject* project = application.GetProject();
        const std::size_t now = project != nullptr && project->GetFragmentList() != nullptr
                                    ? project->GetFragmentList()->size()
                                    : 0;
        reads += c.reads.size();
        EXPECT_EQ(now, reads);
        // The explorer's list shows them.
        EXPECT_EQ(explorer->List().Model().rowCount(), static_cast<int>(reads));
        for (const Read& expected : c.reads) {
            const CKySeqFrag* read = project->FindFragmentByName(expected.name, true);
            ASSERT_NE(read, nullptr) << expected.name;
            EXPECT_EQ(read->m_length, expected.bases);
            EXPECT_EQ(read->m_type, CKyBioObj::nucleotideMolecule);
        }
    }
    program_test::EndWithoutSaving(application);
}

TEST(AddFragments, AZtrReadWhoseTraceCannotBeDecodedIsRefusedByNameAndTheOtherFilesGoIn) {
    using trace_test::ZtrChunkCoding;
    using trace_test::ZtrDamage;
    test_support::TempFolder temp;
    const std::string read = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf";
    const std::string intact = temp / "intact.ztr";
    const std::string bytes = trace_test::WriteZtrOf(read, intact, ZtrChunkCoding::compressed);
    const std::vector<trace_test::ZtrChunk> chunks = trace_test::ZtrChunks(bytes);
    const auto trace = std::find_if(chunks.begin(), chunks.end(),
                                    [](const auto& chunk) { return chunk.type == "SMP4"; });
    ASSERT_NE(trace, chunks.end());
    ASSERT_TRUE(trace_test::IsCompressedZtrChunk(bytes, *trace));
    const std::string scribbled = temp / "scribbled.ztr";
    const std::string shortened = temp / "shortened.ztr";
    test_support::WriteFile(scribbled, DamageZtrChunk(bytes, *trace, ZtrDamage::compressedBytes));
    test_support::WriteFile(shortened, DamageZtrChunk(bytes, *trace, ZtrDamage::statedLength));
    std::filesystem::copy_file(std::string(QV_TESTDATA_DIR) + "/mutations/000310_11cR.scf",
                               temp / "other.scf");

    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options({}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    std::vector<std::string> messages;
    {
        program_test::ChooseFiles choose(
            temp.path(), {"scribbled.ztr", "other.scf", "shortened.ztr", "intact.ztr"},
            QMessageBox::Yes);
        ASSERT_TRUE(explorer->RunCommand(cmd::kAddScf));
        messages = choose.messages;
    }
    const std::string refusal = ": part of its data cannot be decompressed or decoded.";
    EXPECT_EQ(messages,
              (std::vector<std::string>{"The trace file scribbled.ztr is damaged" + refusal +
                                            "\n\nDo you want to import the remaining 3 files?",
                                        "The trace file shortened.ztr is damaged" + refusal +
                                            "\n\nDo you want to import the remaining file?"}));
    const CKySeqProject* project = application.GetProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetFragmentList()->size(), 2u);
    EXPECT_EQ(explorer->List().Model().rowCount(), 2);
    // The intact copy reads as the trace it was made from: samples of a trace, not coded bytes.
    const CKySeqFrag& copy = *project->GetFragmentList()->back();
    ASSERT_NE(copy.GetChromData(), nullptr);
    const auto& samples = copy.GetChromData()->GetTraceA();
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(*std::max_element(samples.begin(), samples.end()), 4096);
    program_test::EndWithoutSaving(application);
}

// A ZTR read that places its bases past the end of its trace (from sample 1 000 000 on, in a
// trace of 8144 samples) would show its trace with no letters at all: it is refused as damaged,
// by name. The same read with its last base on the trace's last sample goes in, and so does a
// real read whose last base lies in the silent tail the reader drops.
TEST(AddFragments, AZtrReadWhoseBasesLiePastItsTraceIsRefusedByNameAndTheOtherFilesGoIn) {
    test_support::TempFolder temp;
    const std::string read = std::string(QV_TESTDATA_DIR) + "/mutations/000256_11cF.scf";
    const std::string bytes =
        trace_test::WriteZtrOf(read, temp / "intact.ztr", trace_test::ZtrChunkCoding::raw);
    constexpr std::uint32_t kSpacing = 12;
    constexpr std::uint32_t kFirstOfLastOnLast = 8143 - kSpacing * 631;  // 632 bases
    const std::string far = temp / "far.ztr";
    test_support::WriteFile(far, trace_test::PlaceZtrBases(bytes, 1000000, kSpacing));
    test_support::WriteFile(temp / "last.ztr",
                            trace_test::PlaceZtrBases(bytes, kFirstOfLastOnLast, kSpacing));
    std::filesystem::copy_file(std::string(QV_TESTDATA_DIR) + "/mutations/000555_11cR.scf",
                               temp / "tail.scf");

    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options({}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    std::vector<std::string> messages;
    {
        program_test::ChooseFiles choose(temp.path(), {"far.ztr", "last.ztr", "tail.scf"},
                                         QMessageBox::Yes);
        ASSERT_TRUE(explorer->RunCommand(cmd::kAddScf));
        messages = choose.messages;
    }
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "The trace file far.ztr is damaged: 632 bases, the first of them "
                            "base 1, are placed past the end of its trace of 8144 samples.\n\nDo "
                            "you want to import the remaining 2 files?"}));
    const CKySeqProject* project = application.GetProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetFragmentList()->size(), 2u);
    EXPECT_EQ(explorer->List().Model().rowCount(), 2);
    program_test::EndWithoutSaving(application);
}

// Lets the dialog's folder load until `done` holds, for a few seconds at most.
bool LoadUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// The row of the file the dialog's list shows, if it shows it.
QModelIndex RowOf(const QTreeView& list, const std::string& name) {
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = model.index(row, 0, list.rootIndex());
        if (index.data().toString() == QString::fromStdString(name)) {
            return index;
        }
    }
    return {};
}

// A folder of one-read FASTA files, each read named after its file.
class ReadFiles {
public:
    explicit ReadFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            std::ofstream(folder / name) << ">" << ReadName(name) << "\nACGTACGTTGCAACGTTGCA\n";
        }
    }
    std::string Path(const std::string& name) const { return folder / name; }
    static std::string ReadName(const std::string& file) { return file.substr(0, file.find('.')); }

    test_support::TempFolder folder;
};

std::vector<std::string> ReadNames(const CKySeqProject* project) {
    std::vector<std::string> names;
    if (project != nullptr && project->GetFragmentList() != nullptr) {
        for (const auto& read : *project->GetFragmentList()) {
            names.push_back(read->m_name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AddFragments, AllFilesShowsNamesWithoutADotAndEveryNameTypedIsImported) {
    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options({}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    const ReadFiles files({"P12345", "seen.txt", "other.seq", "third"});

    // "All Files": the file without a dot stands in the list, chosen there as a click does.
    {
        bool listed = false;
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(files.folder.path()));
            const QStringList filters = dialog->nameFilters();
            ASSERT_TRUE(filters.last().startsWith(QStringLiteral("All Files")));
            dialog->selectNameFilter(filters.last());
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(LoadUntil([&] { return RowOf(*list, "seen.txt").isValid(); }));
            const QModelIndex row = RowOf(*list, "P12345");
            listed = row.isValid();
            if (listed) {
                list->setCurrentIndex(row);
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        ASSERT_TRUE(explorer->RunCommand(cmd::kAddFasta));
        EXPECT_TRUE(listed);
        EXPECT_EQ(ReadNames(application.GetProject()), (std::vector<std::string>{"P12345"}));
    }

    // Names given under the FASTA filter (*.txt): those it hides are imported with the one it
    // shows.
    {
        test_support::ModalAnswer answer([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(files.folder.path()));
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(list, nullptr);
            ASSERT_NE(name, nullptr);
            ASSERT_TRUE(LoadUntil([&] { return RowOf(*list, "seen.txt").isValid(); }));
            // The user pastes the names into the name box, which has the focus.
            QApplication::setActiveWindow(dialog);
            name->setFocus();
            QString typed;
            for (const char* file : {"seen.txt", "other.seq", "third"}) {
                typed += QStringLiteral("\"%1\" ").arg(QString::fromStdString(files.Path(file)));
            }
            name->insert(typed.trimmed());
            ASSERT_TRUE(name->hasFocus());
            QMetaObject::invokeMethod(dialog, "accept");
        });
        ASSERT_TRUE(explorer->RunCommand(cmd::kAddFasta));
        EXPECT_EQ(ReadNames(application.GetProject()),
                  (std::vector<std::string>{"P12345", "other", "seen", "third"}));
    }
    program_test::EndWithoutSaving(application);
}

// The values of the "/note=" lines of a flat file, in their order.
std::vector<std::string> NoteValues(const std::string& text) {
    std::vector<std::string> notes;
    const std::string qualifier = "/note=";
    for (std::size_t at = text.find(qualifier); at != std::string::npos;
         at = text.find(qualifier, at)) {
        at += qualifier.size();
        notes.push_back(text.substr(at, text.find_first_of("\r\n", at) - at));
    }
    return notes;
}

// Exports the read of the explorer's row through the command, its file dialog answered with the
// path; the file's text.
std::string ExportRow(explorer::CExplorerFrame& explorer, int row, cmd::Id command,
                      const std::string& path) {
    test_support::ModalAnswer answer([&path](QWidget& modal) {
        auto* files = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(files, nullptr);
        files->selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(files, "accept");
    });
    EXPECT_TRUE(program_test::RunOnRows(explorer, {row}, command)) << command;
    return test_support::FileContents(path);
}

// A source feature with eight notes and a misc_feature with two, one of them over two lines, in
// an EMBL and a GenBank file: each read keeps every note of a feature, joined in their order, and
// writes them back so in both formats, a double quote inside a note written twice.
TEST(AddFragments, AFeaturesRepeatedNotesAreKeptInTheirOrderAndExported) {
    app_test::AppFolders folders;
    app::SequenceApp application(folders.Options({}));
    explorer::CExplorerFrame* explorer = program_test::StartWithExplorerList(application);
    ASSERT_NE(explorer, nullptr);
    for (const auto& [command, file] :
         {std::pair{cmd::kAddEmbl, "notes.embl"}, std::pair{cmd::kAddGenBank, "notes.gb"}}) {
        program_test::ChooseFiles choose(kFixtures, {file});
        ASSERT_TRUE(explorer->RunCommand(command));
        EXPECT_TRUE(choose.messages.empty()) << file;
    }
    const std::vector<std::string> notes = {
        "\"sample from plate 3; well B7; forward primer M13F; reverse primer M13R; sequenced on "
        "11 March 2004; insert cloned into the vector at its SmaI site; orientation checked by "
        "digest; the lab calls this clone \"\"p7\"\" in its records\"",
        "\"primer binding site; overlaps the cloning site of the vector by five bases\""};
    const CKySeqProject* project = application.GetProject();
    ASSERT_NE(project, nullptr);
    test_support::TempFolder temp;
    for (const char* name : {"NOTEEMBL", "NOTEGENBANK"}) {
        const CKySeqFrag* read = project->FindFragmentByName(name, true);
        ASSERT_NE(read, nullptr) << name;
        const int row = program_test::RowOf(*explorer, read->m_key);
        ASSERT_GE(row, 0) << name;
        for (const auto& [command, extension] :
             {std::pair{cmd::kExportEmbl, ".txt"}, std::pair{cmd::kExportGenBank, ".gb"}}) {
            const std::string path = temp / (std::string(name) + extension);
            EXPECT_EQ(NoteValues(ExportRow(*explorer, row, command, path)), notes)
                << name << " exported to " << path;
        }
    }
    program_test::EndWithoutSaving(application);
}

}  // namespace add_fragments_test
