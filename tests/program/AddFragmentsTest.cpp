// Add Fragments from the explorer's menus as a user meets it, file dialog and messages
// included: every fragment is a read, so a GenPept entry or a protein FASTA entry is refused by
// name, while the reads around it in the same file are imported; a GenBank file cut inside its
// sequence is imported with a word on the length its LOCUS line states; an entry without
// sequence, which imports nothing, says so. A ZTR read whose compressed trace cannot be decoded is
// refused as damaged, by name, and the files chosen with it are imported.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <filesystem>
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
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace add_fragments_test {

namespace cmd = app::cmd;

const std::string kFixtures = std::string(QV_TEST_SOURCE_DIR) + "/fixtures";

// Chooses the files of a folder in the open dialog, typed into its name box in order, and keeps
// the texts of the message boxes, each answered with `answer` (closed without one).
class ChooseFiles {
public:
    ChooseFiles(const std::string& folder, const std::vector<std::string>& names,
                QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer_([this, folder, names, answer](QWidget& modal) {
              if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                  files->setDirectory(QString::fromStdString(folder));
                  QString typed;
                  for (const std::string& name : names) {
                      typed += "\"" + QString::fromStdString(name) + "\" ";
                  }
                  auto* box = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                  ASSERT_NE(box, nullptr);
                  box->setText(typed);
                  QMetaObject::invokeMethod(files, "accept");
              } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                  messages.push_back(box->text().toStdString());
                  if (QAbstractButton* button = box->button(answer)) {
                      button->click();
                  } else {
                      box->reject();
                  }
              } else {
                  modal.close();
              }
          }) {}

    std::vector<std::string> messages;

private:
    test_support::ModalAnswer answer_;
};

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
        ChooseFiles choose(kFixtures, {c.file});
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
        ChooseFiles choose(temp.path(),
                           {"scribbled.ztr", "other.scf", "shortened.ztr", "intact.ztr"},
                           QMessageBox::Yes);
        ASSERT_TRUE(explorer->RunCommand(cmd::kAddScf));
        messages = choose.messages;
    }
    const std::string refusal = ": part of its data cannot be decompressed or decoded.";
    EXPECT_EQ(messages,
              (std::vector<std::string>{"The trace file " + scribbled + " is damaged" + refusal +
                                            "\n\nDo you want to import the remaining 3 files?",
                                        "The trace file " + shortened + " is damaged" + refusal +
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

}  // namespace add_fragments_test
