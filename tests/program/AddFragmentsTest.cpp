// Add Fragments from the explorer's menus as a user meets it, file dialog and messages
// included: every fragment is a read, so a GenPept entry or a protein FASTA entry is refused by
// name, while the reads around it in the same file are imported; a GenBank file cut inside its
// sequence is imported with a word on the length its LOCUS line states; an entry without
// sequence, which imports nothing, says so.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <string>
#include <vector>

#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "explorer/ExplorerFrame.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"

namespace add_fragments_test {

namespace cmd = app::cmd;

std::string Fixture(const char* name) {
    return std::string(QV_TEST_SOURCE_DIR) + "/fixtures/" + name;
}

// Chooses the file in the open dialog and keeps the texts of the message boxes, each answered
// with OK.
class ChooseFile {
public:
    explicit ChooseFile(const std::string& path)
        : answer_([this, path](QWidget& modal) {
              if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                  files->selectFile(QString::fromStdString(path));
                  QMetaObject::invokeMethod(files, "accept");
              } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                  messages.push_back(box->text().toStdString());
                  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                      ok->click();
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
        ChooseFile choose(Fixture(c.file));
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

}  // namespace add_fragments_test
