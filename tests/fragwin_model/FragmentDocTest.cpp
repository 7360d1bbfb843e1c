#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "explorer/model/ExplorerColumns.h"
#include "explorer/model/TrimStrips.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/model/FragmentDocHost.h"
#include "tests/fragwin_model/FragmentModelTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

using explorer::CDBFieldDef;
using explorer::GetExplorerCellText;
using explorer::GetExplorerColumnId;
using explorer::StripTrims;
using explorer::TrimFragmentEnds;

namespace {

using project_test::Placement;

// The application's side of a fragment window, with scripted answers.
class DocHost final : public fragwin::FragmentDocHost {
public:
    CKySeqProject* GetProject() const override { return project; }
    std::int32_t MessageBox(const std::string& text, std::uint32_t) override {
        questions.push_back(text);
        if (answers.empty()) {
            return SequencingHost::IdCancel;
        }
        const std::int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetProjectModified() override { ++projectModified; }
    void RefreshExplorer() override { ++explorerRefreshed; }
    std::optional<std::string> AskSaveAsName(const std::string&) override { return saveAsName; }
    void BeginWait() override { ++waits; }
    void EndWait() override { --waits; }

    CKySeqProject* project = nullptr;
    std::deque<std::int32_t> answers;
    std::vector<std::string> questions;
    std::optional<std::string> saveAsName;
    int projectModified = 0;
    int explorerRefreshed = 0;
    int waits = 0;
};

// The frame's panes: a sequence pane with a count of display changes.
class DocPanes final : public fragwin::FragmentDocPanes {
public:
    bool HasSequencePane() const override { return true; }
    std::int32_t DisplayChangeCount() const override { return displayChanges; }
    void ResetDisplayChanges() override { displayChanges = 0; }
    void StoreDisplayAttributes(CKySeqFrag&) override { ++stored; }
    void ClearEditHistory() override { ++historyCleared; }
    void RebuildInfo() override { ++infoRebuilt; }
    void UpdateViews(int hint) override { hints.push_back(hint); }
    void SetEditOptions(bool editable_, bool lock_) override {
        editable = editable_;
        lock = lock_;
    }
    void SetOutsideLock(bool locked) override { outsideLock = locked; }
    void TitleChanged(const std::string& title_) override { title = title_; }

    std::int32_t displayChanges = 0;
    int stored = 0;
    int historyCleared = 0;
    int infoRebuilt = 0;
    std::vector<int> hints;
    bool editable = false;
    bool lock = false;
    bool outsideLock = false;
    std::string title;
};

// Two mutation reads of one patient in a project; the document edits the forward one.
class FragmentDocTest : public project_test::ProjectFixture {
protected:
    void SetUp() override {
        const std::string folder = std::string(QV_TESTDATA_DIR) + "/mutations/";
        ASSERT_TRUE(ImportTrace(folder + "000256_11cF.scf"));
        ASSERT_TRUE(ImportTrace(folder + "000256_11cR.scf"));
        read = ProjectReads()[0];
        original = read->m_sequence;
        host.project = project.get();
        doc.SetPanes(&panes);
        doc.SetFragment(read);
        doc.SetEditable(true, false);
    }

    // A contig of the project holds both reads, the forward one from column 0 without gaps.
    CKyContig* AttachContig() {
        std::vector<std::unique_ptr<CKySeqFragPos>> placements;
        const std::vector<CKySeqFrag*> reads = ProjectReads();
        placements.push_back(Placement(*project, *reads[0], 0));
        placements.push_back(Placement(*project, *reads[1], 2, {}, true));
        std::vector<std::unique_ptr<CKyContig>> contigs;
        contigs.push_back(project_test::EngineContig(*project, std::move(placements)));
        CAssemblyJob job;
        FillJob(job, reads);
        job.m_results = std::move(contigs);
        EXPECT_TRUE(::AttachAssemblyResult(*project, job));
        return ContigOfRead();
    }
    CKyContig* ContigOfRead() const {
        std::vector<CKyContig*> contigs;
        project->GetAssemblyTree()->CollectContigsWithFragment(contigs, read->m_key);
        return contigs.empty() ? nullptr : contigs.front();
    }

    // Replaces base 10 in the window as the base row does, and reports it.
    char ReplaceBase() {
        const char letter = original[kBase] == 'A' ? 'C' : 'A';
        EXPECT_TRUE(doc.GetFragment()->ReplaceBase(kBase, letter));
        doc.MarkChanged(true);
        return letter;
    }
    void SaveEdit() {
        doc.OnFileSave();
        ASSERT_FALSE(doc.HasSomethingToSave());
    }

    static constexpr std::int32_t kBase = 10;
    DocHost host;
    DocPanes panes;
    fragwin::CFragmentDoc doc{host};
    CKySeqFrag* read = nullptr;
    std::string original;
};

TEST_F(FragmentDocTest, SaveWritesTheWorkingCopyIntoTheProject) {
    const char letter = ReplaceBase();
    EXPECT_EQ(panes.title, read->m_name + " *");
    EXPECT_EQ(read->m_sequence, original);  // nothing reaches the project before the save
    ASSERT_TRUE(doc.CanSave());

    doc.OnFileSave();

    EXPECT_EQ(read->m_sequence[kBase], letter);
    EXPECT_NE(read->GetOperationsFlag(), 0);           // project fragments keep operations applied
    EXPECT_EQ(doc.Fragment().GetOperationsFlag(), 0);  // the working copy keeps them unapplied
    EXPECT_FALSE(read->IsModified());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsSequenceEdited());
    EXPECT_EQ(panes.title, read->m_name);
    EXPECT_EQ(panes.stored, 1);
    EXPECT_EQ(panes.infoRebuilt, 1);
    EXPECT_EQ(host.projectModified, 1);
    EXPECT_EQ(host.explorerRefreshed, 1);
    EXPECT_EQ(host.waits, 0);
    EXPECT_FALSE(doc.CanSave());
}

// Yes saves before the window closes; No lets it close with its edits, which go with it, never
// before (a later Cancel in the same action keeps them); Cancel keeps the window.
TEST_F(FragmentDocTest, TheCloseQuestionSavesDropsOrKeepsTheWindow) {
    struct Case {
        std::int32_t answer;
        bool closes;
        bool written;
    };
    const Case cases[] = {{SequencingHost::IdYes, true, true},
                          {SequencingHost::IdNo, true, false},
                          {SequencingHost::IdCancel, false, false}};
    for (const Case& c : cases) {
        doc.SetFragment(read);
        const char letter = ReplaceBase();
        host.answers = {c.answer};
        EXPECT_EQ(doc.CanCloseFrame(), c.closes) << c.answer;
        EXPECT_EQ(read->m_sequence[kBase] == letter, c.written) << c.answer;
        EXPECT_EQ(doc.HasSomethingToSave(), !c.written) << c.answer;
        EXPECT_EQ(host.questions.back(), "Save changes to fragment " + read->m_name + "?");
        read->RevertToOriginal();
    }
    // Nothing to save: no question.
    doc.SetFragment(read);
    const std::size_t asked = host.questions.size();
    EXPECT_TRUE(doc.CanCloseFrame());
    EXPECT_EQ(host.questions.size(), asked);
}

TEST_F(FragmentDocTest, SavingAReplacementCarriesItIntoTheContigs) {
    CKyContig* contig = AttachContig();
    ASSERT_NE(contig, nullptr);
    const char letter = ReplaceBase();
    SaveEdit();
    EXPECT_TRUE(host.questions.empty());  // the bases stay as many: no assembly question
    ASSERT_EQ(ContigOfRead(), contig);
    EXPECT_EQ(contig->FindPlacedFragmentByKey(read->m_key)->m_sequence[kBase], letter);
    EXPECT_EQ(shell.reloadedContigs.size(), 1u);
}

// A change of the read's settings (View Options) is the window's until it is saved: No to the
// save question leaves the project unmodified (the window closes with it), Yes writes it and
// marks the project.
TEST_F(FragmentDocTest, ASettingsChangeMarksTheProjectOnlyWhenItIsSaved) {
    struct Case {
        std::int32_t answer;
        int projectMarks;
    };
    for (const Case c : {Case{SequencingHost::IdNo, 0}, Case{SequencingHost::IdYes, 1}}) {
        SCOPED_TRACE(c.answer);
        const int before = host.projectModified;
        doc.MarkSettingsChanged();
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(host.projectModified, before);
        host.answers = {c.answer};
        EXPECT_TRUE(doc.CanCloseFrame());
        EXPECT_EQ(host.questions.size(), 1u);
        host.questions.clear();
        EXPECT_EQ(doc.IsModified(), c.answer == SequencingHost::IdNo);
        EXPECT_EQ(host.projectModified - before, c.projectMarks);
    }
}

TEST_F(FragmentDocTest, RevertToExperimentalChangesTheProjectAndTellsEveryoneWhoShowsIt) {
    // A saved replacement: the contig's copy follows the read back.
    CKyContig* contig = AttachContig();
    ReplaceBase();
    SaveEdit();
    const int modifiedBefore = host.projectModified;
    const int refreshedBefore = host.explorerRefreshed;
    const std::size_t reloadsBefore = shell.reloadedContigs.size();
    ASSERT_TRUE(doc.CanRevertToExperimental());
    host.answers = {SequencingHost::IdNo};
    doc.OnRevertToExperimental();
    EXPECT_NE(read->m_sequence, original);  // declined: nothing changes

    host.answers = {SequencingHost::IdYes};
    doc.OnRevertToExperimental();
    EXPECT_EQ(read->m_sequence, original);
    EXPECT_EQ(doc.Fragment().m_sequence, original);
    EXPECT_EQ(host.projectModified, modifiedBefore + 1);
    EXPECT_EQ(host.explorerRefreshed, refreshedBefore + 1);
    EXPECT_EQ(shell.reloadedContigs.size(), reloadsBefore + 1);
    ASSERT_EQ(ContigOfRead(), contig);
    EXPECT_EQ(contig->FindPlacedFragmentByKey(read->m_key)->m_sequence[kBase], original[kBase]);
}

TEST_F(FragmentDocTest, RevertToExperimentalDismissesContigsWhoseBasesNoLongerMatch) {
    // A deletion saved before the assembly: reverting it changes the number of bases the
    // contig was built from, so the assembly goes (after the question says so).
    ASSERT_TRUE(doc.GetFragment()->DeleteRange(kBase, kBase + 2, 1, 1));
    doc.MarkChanged(true);
    SaveEdit();
    ASSERT_NE(AttachContig(), nullptr);
    host.answers = {SequencingHost::IdYes};
    doc.OnRevertToExperimental();
    EXPECT_NE(host.questions.back().find("All assemblies which contain this fragment will be "
                                         "deleted."),
              std::string::npos);
    EXPECT_EQ(read->m_sequence, original);
    EXPECT_EQ(ContigOfRead(), nullptr);
    EXPECT_FALSE(project->GetAssemblyTree()->HasAssemblies(read->m_key));
}

TEST_F(FragmentDocTest, SaveAsMakesANewFragmentAndTheWindowEditsIt) {
    const char letter = ReplaceBase();
    host.saveAsName = "edited copy";
    const std::int32_t oldKey = read->m_key;
    doc.OnFileSaveAs();
    CKySeqFrag* copy = project->FindFragmentByName("edited copy", true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->m_key, oldKey);
    EXPECT_EQ(copy->m_sequence[kBase], letter);
    EXPECT_EQ(read->m_sequence, original);  // the read the window opened on stays as saved
    EXPECT_EQ(doc.GetProjectFragment(), copy);
    EXPECT_EQ(panes.title, "edited copy");
    EXPECT_EQ(host.explorerRefreshed, 1);
}

TEST_F(FragmentDocTest, AReadOnlyWindowNeverCountsAsModified) {
    doc.SetEditable(false, true);
    EXPECT_FALSE(panes.editable);
    EXPECT_TRUE(panes.lock);
    EXPECT_EQ(panes.title, read->m_name + " (read-only)");
    doc.MarkChanged(true);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanSave());
    EXPECT_FALSE(doc.CanSaveAs());
    EXPECT_FALSE(doc.CanRevertToExperimental());
    doc.SetEditable(true, false);
    EXPECT_EQ(panes.title, read->m_name + " *");
}

// The read's length is its bases wherever the user reads it: the Info pane of the window, whose
// working copy keeps deleted and trimmed bases as gaps until the edits are applied, and the
// explorer's Length column of the read in the project show one number, which Save and the trim
// change as they change the read.
TEST_F(FragmentDocTest, InfoPaneAndExplorerCountTheSameBases) {
    const CObjInfo entry(read->m_name, read->m_key, objFragment, -1);
    CDBFieldDef length;
    ASSERT_TRUE(GetExplorerColumnId("Length", length));
    const auto shown = [&] {
        info_test::Pane pane(doc.GetFragment());
        pane.controller.Fill();
        const std::vector<std::string> lines = pane.Lines();
        return std::vector<std::string>{lines.at(0), lines.at(2),
                                        GetExplorerCellText(project.get(), entry, length)};
    };
    const auto expected = [&](std::size_t bases) {
        const std::string n = std::to_string(bases);
        return std::vector<std::string>{read->m_name + " (" + n + ")", "DNA Linear " + n + " BP",
                                        n};
    };
    ASSERT_EQ(shown(), expected(original.size()));

    // Two bases deleted in the window: the working copy shows them as gaps.
    ASSERT_TRUE(doc.GetFragment()->DeleteRange(20, 21, 1, 1));
    doc.MarkChanged(true);
    ASSERT_EQ(doc.Fragment().m_sequence.size(), original.size());
    EXPECT_EQ(shown()[0], expected(original.size() - 2)[0]);
    SaveEdit();
    EXPECT_EQ(shown(), expected(original.size() - 2));

    // Both ends trimmed in the project: the window takes the read with the cut ends as gaps.
    constexpr std::int32_t kCut5 = 12;
    constexpr std::int32_t kCut3 = 30;
    ASSERT_TRUE(TrimFragmentEnds(*read, StripTrims{read->m_key, {kCut5, kCut3}}));
    doc.SetFragment(read);
    ASSERT_EQ(doc.Fragment().m_sequence.size(), original.size());
    EXPECT_EQ(shown(), expected(original.size() - 2 - kCut5 - kCut3));
}

}  // namespace
