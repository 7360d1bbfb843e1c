// Saving a contig window's edits into the project, on contigs assembled from the mutation reads
// (a pair of them, and all twenty with their poor ends trimmed as a user trims them first):
// whatever the user did before saving (consensus and read edits, pastes of up to 2 000 letters,
// keys typed at a caret, over a selection or after Home and End, blocks of every size moved over
// runs of gaps, fragment moves, reverse complements, undos and redos, the edit question answered
// No or read-only, earlier saves, the project read back from its file), every project read (what
// read windows, exports and new assemblies use) equals its row in the window, bases and the trace
// peaks under them, and so does the project read back from its file, whose contig shows the same
// rows again. (Revert to Saved Project is the explorer's command: the program's revert sessions
// draw it.) After every step the rows are also what the user meant: the letters pasted or typed
// stand in the order given, a block stands where it was moved, an edit the edit question refused
// changed nothing, and an undo or redo right after an edit shows the rows before or after it. A
// failing random session is printed shrunk to a session from which no step can go, in words that
// replay it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContigModelTestSupport.h"
#include "SessionStepsTestSupport.h"
#include "ShownRowsTestSupport.h"
#include "baserow/model/RowKeys.h"
#include "contigwin/model/ContigDocModel.h"
#include "explorer/model/TrimCalculation.h"
#include "explorer/model/TrimStrips.h"
#include "moldata/archive/RhArchive.h"
#include "platform/ByteStream.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/trim/FragEndTimSettings.h"
#include "sequencing/trim/FragEndTrimmer.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/AssembledProject.h"

namespace {

using contig_test::kUserEdit;
using contig_test::ReadsEqualRows;
using contig_test::WithoutGaps;
using contigwin::ContigDocModel;
using contigwin::ContigRow;
using contigwin::ContigWorkingCopy;
using session_steps::RowAsShown;
using session_steps::SameRows;
using session_steps::ShownRows;

// The random sequences of the property: one to three actions each, from seeds counted from here.
constexpr std::uint32_t kFirstSeed = 20240601;
constexpr int kMostActionsPerSequence = 3;
// A failing session is shrunk by replaying at most so many of its shorter sequences.
constexpr int kMostShrinkingReplays = 400;

class QuietSaveHost final : public contigwin::ContigSaveHost {
public:
    void FragmentWrittenBack(notices::FragmentKey key) override { written.insert(key); }
    void ProjectChanged() override {}
    std::int32_t AskSaveChanges(const std::string&) override { return answer; }

    std::set<notices::FragmentKey> written;
    std::int32_t answer = SequencingHost::IdYes;
};

// Answers the contig's edit question Yes, unless the user's next answers were set; counts the
// answers given.
class ScriptedEditHost final : public contigwin::ContigEditHost {
public:
    baserow::AssemblyAnswer AskAssemblyEdit(const std::string&, const std::string&) override {
        baserow::AssemblyAnswer answer{true, false};
        if (!next.empty()) {
            answer = next.front();
            next.pop_front();
        }
        ++(answer.edit ? yeses : refusals);
        readOnlyAnswers += answer.makeReadOnly ? 1 : 0;
        return answer;
    }
    bool AskFeatureMapEdit(const std::string&) override { return true; }
    void Beep() override {}
    void EditPermissionAnswered(bool) override {}

    std::deque<baserow::AssemblyAnswer> next;
    int yeses = 0;
    int refusals = 0;
    int readOnlyAnswers = 0;
};

// The trimming window's Apply needs no answer here: the reads are in no assembly yet.
class QuietTrimShell final : public explorer::TrimApplyShell {
public:
    bool ConfirmTrimAssembled(const std::string&) override { return true; }
    bool ConfirmDismissal(const std::vector<std::int32_t>&) override { return true; }
    void DismissAssemblies(const CObjInfo&) override {}
    void FragmentChanged(std::int32_t) override {}
    void ProjectTrimmed() override {}
};

// Cuts every read's poor ends as the explorer's Trim Ends window does at the end trimmer's
// default settings: the window's calculation finds the counts, its Apply cuts them.
void TrimEndsAsTheTrimmingWindow(CKySeqProject& project) {
    const CFragEndTimSettings settings;
    std::vector<explorer::TrimTask> tasks;
    std::vector<std::int32_t> keys;
    for (const auto& read : *project.GetFragmentList()) {
        explorer::TrimTask task;
        task.copy = std::make_unique<CKySeqFrag>(*read);
        task.trimmer = std::make_unique<CFragEndTrimmer>();
        task.trimmer->SetSettings(&settings);
        tasks.push_back(std::move(task));
        keys.push_back(read->m_key);
    }
    explorer::TrimProgressTrack track;
    CFragTrimJob job;
    const explorer::TrimOutcome outcome = explorer::CalculateTrims(tasks, job, track);
    std::vector<explorer::StripTrims> strips;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        strips.push_back({keys[i], outcome.counts[i], true, true});
    }
    QuietTrimShell shell;
    explorer::ApplyTrims(project, strips, shell);
}

// The contigs the tests edit: a pair of reads, and all twenty with their poor ends trimmed.
struct ReadPair {
    static std::unique_ptr<test_support::AssembledProject> Assemble() {
        return test_support::AssembleFirstMutationReads(2);
    }
    static constexpr int kSessions = 25;
    static constexpr int kSequencesPerSession = 20;
    static constexpr int kSessionsPerProjectReopen = 5;
    // Pastes of 100 to 2 000 letters into the consensus or a read, about one in five sessions:
    // each takes seconds with its save.
    static constexpr int kLongPasteOneIn = 25;
};
struct TwentyTrimmedReads {
    static std::unique_ptr<test_support::AssembledProject> Assemble() {
        return test_support::AssemblePreparedMutationReads(TrimEndsAsTheTrimmingWindow);
    }
    // 1 000 sequences, in four parts that run side by side (QV_SAVED_READS_SESSIONS runs more).
    static constexpr int kSessions = 200;
    static constexpr int kParts = 4;
    static constexpr int kSequencesPerSession = 5;
    static constexpr int kSessionsPerProjectReopen = 8;
    // No long pastes: with twenty reads they make the sessions four times as slow under the
    // sanitizers (the pair's sessions paste them).
    static constexpr int kLongPasteOneIn = 0;
};

// The random sessions drive the fixture from outside: its steps are public.
template <class Reads>
class SavedReadsFixture : public ::testing::Test {
public:
    // One assembly serves every test: each starts from the contig and reads it made.
    static void SetUpTestSuite() {
        assembled = Reads::Assemble();
        if (assembled == nullptr || test_support::FirstAssembledContig(*assembled) == nullptr) {
            return;
        }
        pristineContig =
            std::make_unique<CKyContig>(*test_support::FirstAssembledContig(*assembled));
        for (const auto& read : *assembled->project().GetFragmentList()) {
            pristineReads.emplace(read->m_key, std::make_unique<CKySeqFrag>(*read));
        }
    }
    static void TearDownTestSuite() {
        pristineReads.clear();
        pristineContig.reset();
        assembled.reset();
    }

    void SetUp() override {
        ASSERT_NE(pristineContig, nullptr);
        ASSERT_GE(pristineContig->m_placements.size(), 2u);
        // The reads as the assembly left them, whatever an earlier test saved.
        for (const auto& [key, read] : pristineReads) {
            saveHost.written.insert(key);
        }
        StartFromAssembly();
    }

    // The project the window saves into: the assembled one, or the one last read back.
    CKySeqProject& Project() { return reopened ? *reopened : assembled->project(); }
    ContigWorkingCopy& Copy() { return doc->Copy(); }

    // The project as the assembly left it, and a window opened on its contig.
    void StartFromAssembly() {
        CKySeqProject& project = assembled->project();
        for (const notices::FragmentKey key : saveHost.written) {
            project.FindFragmentByKey(key)->CopyFrom(*pristineReads.at(key));
        }
        saveHost.written.clear();
        CKyContig& contig = *test_support::FirstAssembledContig(*assembled);
        contig.CopyFrom(*pristineContig);
        editHost.next.clear();
        saveHost.answer = SequencingHost::IdYes;
        OpenWindow();
        doc->SetContig(project, contig);
        reopened.reset();
        savedRows = ShownRows(Copy());
    }

    // The contig's id (the consensus row's key) and a read's key.
    notices::FragmentKey ConsensusKey() { return Copy().Contig().m_id; }
    const ContigRow& Read(std::size_t index) { return *Copy().FragmentRows()[index]; }

    // Saves, then checks the project's reads against the rows.
    ::testing::AssertionResult SaveAndCompare() {
        doc->Save();
        savedRows = ShownRows(Copy());
        return ReadsEqualRows(Project(), Copy());
    }

    // Reads the project back from its file and opens the contig again, where the user goes on:
    // its rows are those shown when the contig was last saved (unsaved edits go with the window
    // that closes), and its reads equal them.
    ::testing::AssertionResult ReopenAndCompare() {
        const std::vector<RowAsShown> shown = savedRows;
        const std::string id = Copy().Contig().m_id_text;
        const std::string bytes = project_test::Store(Project());
        return OpenProjectAndCompare(bytes, id, shown);
    }

    // Reads the project from the bytes of its file and opens the contig: it shows the rows given.
    ::testing::AssertionResult OpenProjectAndCompare(const std::string& bytes,
                                                     const std::string& id,
                                                     const std::vector<RowAsShown>& shown) {
        auto project = std::make_unique<CKySeqProject>();
        platform::MemFile file(bytes.data(), bytes.size());
        ReadProjectFile(file, *project);
        CKyContig* contig = project->FindContigById(id);
        if (contig == nullptr) {
            return ::testing::AssertionFailure() << "the reopened project lacks the contig";
        }
        reopened = std::move(project);
        return OpenAgainAndCompare(*contig, shown);
    }

    // The same for the saved contig alone, the cheaper step: its record as the project file
    // holds it is read back as the project reads it, from the saved reads in memory.
    ::testing::AssertionResult ReopenContigAndCompare() {
        const std::vector<RowAsShown> shown = savedRows;
        CKyContig* contig = Project().FindContigById(Copy().Contig().m_id_text);
        if (contig == nullptr) {
            return ::testing::AssertionFailure() << "the project lacks the contig";
        }
        const std::string bytes = project_test::Store(*contig);
        platform::MemFile file(bytes.data(), bytes.size());
        CRhArchive ar(file, CRhArchive::load);
        ar.SetContext(&Project());
        ar.XObjectByClass(nullptr, *contig);
        return OpenAgainAndCompare(*contig, shown);
    }

    ::testing::AssertionResult OpenAgainAndCompare(CKyContig& contig,
                                                   const std::vector<RowAsShown>& shown) {
        OpenWindow();
        doc->SetContig(Project(), contig);
        savedRows = ShownRows(Copy());
        if (::testing::AssertionResult same = SameRows(shown, savedRows); !same) {
            return ::testing::AssertionFailure()
                   << "the reopened contig shows other rows: " << same.message();
        }
        return ReadsEqualRows(Project(), Copy());
    }

    // A window opened on the contig: its edit question not yet answered.
    void OpenWindow() {
        doc = std::make_unique<ContigDocModel>(editHost, saveHost);
        editHost.yeses = 0;
        editHost.refusals = 0;
        editHost.readOnlyAnswers = 0;
        lastEdit.reset();
    }

    static inline std::unique_ptr<test_support::AssembledProject> assembled;
    static inline std::unique_ptr<CKyContig> pristineContig;
    static inline std::map<notices::FragmentKey, std::unique_ptr<CKySeqFrag>> pristineReads;
    ScriptedEditHost editHost;
    QuietSaveHost saveHost;
    std::unique_ptr<CKySeqProject> reopened;
    std::unique_ptr<ContigDocModel> doc;
    // The rows as the contig was last saved into the project, or opened from it.
    std::vector<RowAsShown> savedRows;
    // The last step, when it was one edit that changed the rows: the rows before and after it,
    // which an undo right after it and a redo right after that show again; whether it was
    // undone; and, when it put letters in at an insertion point, the row and the gap where
    // they went in, where an undo right after it puts the insertion point back.
    struct LastEdit {
        std::vector<RowAsShown> before;
        std::vector<RowAsShown> after;
        bool undone = false;
        std::string row;
        std::int32_t wentIn = -1;
    };
    std::optional<LastEdit> lastEdit;
};

using SavedReadsTest = SavedReadsFixture<ReadPair>;
using SavedTrimmedReadsTest = SavedReadsFixture<TwentyTrimmedReads>;

// --- The named sequences ---------------------------------------------------------------------

// A column where the first read has a base, covered by the most reads.
std::int32_t SharedColumn(const ContigWorkingCopy& copy) {
    const ContigRow& row = *copy.FragmentRows().front();
    std::int32_t best = row.Columns().first + 20;
    std::size_t most = 0;
    for (std::int32_t c = row.Columns().first + 20; c < row.Columns().last - 20; ++c) {
        if (row.Fragment().m_sequence[static_cast<std::size_t>(c - row.Columns().first)] == '-') {
            continue;
        }
        std::size_t covering = 0;
        for (const auto& other : copy.FragmentRows()) {
            covering += other->Columns().first <= c && c <= other->Columns().last ? 1 : 0;
        }
        if (covering > most) {
            most = covering;
            best = c;
        }
    }
    return best;
}

TEST_F(SavedReadsTest, TheSequencesUsersMetSaveTheReadsTheRowsShow) {
    using Step = std::function<void(std::int32_t column)>;
    const auto edit = [this](bool consensus,
                             const std::function<void(baserow::RowEditor&, int)>& e) {
        return [this, consensus, e](std::int32_t column) {
            const ContigRow& row = Read(0);
            const std::int32_t at = consensus ? column : column - row.Columns().first;
            EXPECT_TRUE(Copy().EditRow(consensus ? ConsensusKey() : row.Key(),
                                       [&e, at](baserow::RowEditor& r) { e(r, at); }));
        };
    };
    const Step deleteColumn =
        edit(true, [](baserow::RowEditor& r, int at) { r.DeleteRange(at, at, kUserEdit); });
    const Step insertColumn = edit(true, [](baserow::RowEditor& r, int at) {
        EXPECT_TRUE(r.PasteText({0, "G", at}, true).ok());
    });
    const Step replaceColumn =
        edit(true, [](baserow::RowEditor& r, int at) { r.ReplaceRange(at, at, 'N', kUserEdit); });
    const Step deleteReadBase = edit(
        false, [](baserow::RowEditor& r, int at) { r.DeleteRange(at + 5, at + 5, kUserEdit); });
    const Step insertReadBase = edit(false, [](baserow::RowEditor& r, int at) {
        EXPECT_TRUE(r.PasteText({0, "T", at + 7}, true).ok());
    });
    const Step insertReadGap = edit(false, [](baserow::RowEditor& r, int at) {
        EXPECT_TRUE(r.PasteText({0, "-", at + 9}, true).ok());
    });
    const Step moveTwoBasesOverTheGap = [this](std::int32_t column) {
        const ContigRow& row = Read(0);
        const std::int32_t at = column - row.Columns().first;
        EXPECT_TRUE(Copy().MoveBlock(row.Key(), at + 7, at + 8, 1));
    };
    const Step replaceReadBase = edit(false, [](baserow::RowEditor& r, int at) {
        r.ReplaceRange(at + 8, at + 8, 'N', kUserEdit);
    });
    const Step undo = [this](std::int32_t) { Copy().Undo(); };
    const Step redo = [this](std::int32_t) { Copy().Redo(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::int32_t readLengthChange;  // of the first read
    };
    const Case cases[] = {
        {"delete a column, undo, edit another", {deleteColumn, undo, replaceColumn}, 0},
        {"delete a column, undo, redo", {deleteColumn, undo, redo}, -1},
        {"insert a column, undo, redo", {insertColumn, undo, redo}, 1},
        {"insert into a read, undo, redo", {insertReadBase, undo, redo}, 1},
        {"delete from a read, undo, redo, undo", {deleteReadBase, undo, redo, undo}, 0},
        {"insert a base into a read and a gap after it, move both bases over the gap",
         {insertReadBase, insertReadGap, moveTwoBasesOverTheGap},
         1},
        {"replace a base of a read, insert a gap after it, move the base and the one before it "
         "over the gap",
         {replaceReadBase, insertReadGap, moveTwoBasesOverTheGap},
         0},
        {"delete and insert a column, undo both, redo one",
         {deleteColumn, insertColumn, undo, undo, redo},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFromAssembly();
        const std::int32_t column = SharedColumn(Copy());
        const notices::FragmentKey first = Read(0).Key();
        const std::size_t lengthBefore =
            WithoutGaps(Project().FindFragmentByKey(first)->m_sequence).size();
        for (const Step& step : c.steps) {
            step(column);
        }
        // One more edit elsewhere, so that there is always something to save.
        const char other = Copy().Contig().m_consensus[2] == 'A' ? 'C' : 'A';
        ASSERT_TRUE(Copy().EditRow(ConsensusKey(), [other](baserow::RowEditor& r) {
            r.ReplaceRange(2, 2, other, kUserEdit);
        }));
        EXPECT_TRUE(SaveAndCompare());
        EXPECT_EQ(WithoutGaps(Project().FindFragmentByKey(first)->m_sequence).size(),
                  lengthBefore + static_cast<std::size_t>(c.readLengthChange));
        EXPECT_TRUE(ReopenAndCompare());
    }
}

// Deleting a column near the reads' 3' ends, where gaps stand side by side in many reads, or a
// base of a read there: the reopened contig shows the rows shown before the save.
TEST_F(SavedTrimmedReadsTest, EditsWhereGapsStandSideBySideAreReopenedAsShown) {
    ASSERT_EQ(pristineContig->m_consensus.size(), 625u);
    for (const std::int32_t column : {597, 598, 603, 604, 605, 608}) {
        SCOPED_TRACE("column " + std::to_string(column));
        StartFromAssembly();
        ASSERT_TRUE(Copy().EditRow(ConsensusKey(), [column](baserow::RowEditor& r) {
            r.DeleteRange(column, column, kUserEdit);
        }));
        EXPECT_TRUE(SaveAndCompare());
        EXPECT_TRUE(ReopenAndCompare());
    }
    constexpr std::int32_t kColumn = 600;
    for (std::size_t i = 0; i < pristineContig->m_placements.size(); ++i) {
        StartFromAssembly();
        const ContigRow& row = Read(i);
        const std::int32_t at = kColumn - row.Columns().first;
        if (at < 0 || at >= row.Editor().BaseCount()) {
            continue;
        }
        SCOPED_TRACE(row.Name() + " at column " + std::to_string(kColumn));
        ASSERT_TRUE(Copy().EditRow(
            row.Key(), [at](baserow::RowEditor& r) { r.DeleteRange(at, at, kUserEdit); }));
        EXPECT_TRUE(SaveAndCompare());
        EXPECT_TRUE(ReopenContigAndCompare());
    }
}

// --- The property ----------------------------------------------------------------------------

using session_steps::UserStep;

// Carries out one step of a session as the user does it in the window. A save or reopen
// compares what it left with the rows; an edit, move or reversal that reports no change (the
// edit question answered No, a read-only contig, nothing to do) must leave the rows as shown.
template <class Fixture>
::testing::AssertionResult DoStep(Fixture& test, const UserStep& step) {
    using Kind = UserStep::Kind;
    ContigWorkingCopy& copy = test.Copy();
    // An edit, move or reversal; one the edit question refused (answered No, with no Yes to a
    // later question of the same action, or the contig made read-only) changes no row.
    const auto act = [&](const std::function<bool()>& call) {
        const std::vector<RowAsShown> before = ShownRows(copy);
        const int yeses = test.editHost.yeses;
        const int refusals = test.editHost.refusals;
        const bool readOnly = test.editHost.readOnlyAnswers > 0;
        const bool changed = call();
        const bool refused =
            readOnly || (test.editHost.refusals > refusals && test.editHost.yeses == yeses);
        ::testing::AssertionResult same = SameRows(before, ShownRows(copy));
        if (!changed && !same) {
            return ::testing::AssertionFailure()
                   << "an action that changed nothing changed the rows: " << same.message();
        }
        if (refused && !same) {
            return ::testing::AssertionFailure() << (readOnly ? "the contig was made read-only"
                                                              : "the edit question was answered No")
                                                 << ", yet the rows changed: " << same.message();
        }
        return ::testing::AssertionSuccess();
    };
    switch (step.kind) {
        case Kind::answerNo:
            test.editHost.next.push_back({false, false});
            break;
        case Kind::answerReadOnly:
            test.editHost.next.push_back({false, true});
            break;
        case Kind::save:
            return test.SaveAndCompare();
        case Kind::reopen:
            return test.ReopenContigAndCompare();
        case Kind::reopenProject:
            return test.ReopenAndCompare();
        case Kind::saveProject:
        case Kind::revertYes:
        case Kind::revertNo:
            // The project's file and the program's command: the revert sessions run in the
            // program.
            return ::testing::AssertionFailure()
                   << "\"" << session_steps::Describe(step) << "\" needs the program's explorer";
        default:
            return session_steps::DoEdit(copy, step, act);
    }
    return ::testing::AssertionSuccess();
}

// Whether the step is one action of the window's undo history.
bool IsOneAction(const UserStep& step) {
    using Kind = UserStep::Kind;
    switch (step.kind) {
        case Kind::insertColumns:
        case Kind::insertBases:
            return step.text.size() == 1;
        case Kind::type:
        case Kind::homeThenType:
        case Kind::endThenType:
            return session_steps::KeyCodes(step.text).size() == 1;
        case Kind::moveBlock:
            return step.delta == 1 || step.delta == -1;
        case Kind::undo:
        case Kind::redo:
            return false;
        default:
            return session_steps::EditsInTheWindow(step);
    }
}

// Where a step of one action puts letters in at an insertion point, as a gap of its row: a
// letter (or the gap Space types) at a click, after Home or after End, or one letter pasted at a
// click; -1 for any other step.
std::int32_t WhereLettersGoIn(const UserStep& step, const std::vector<RowAsShown>& before) {
    using Kind = UserStep::Kind;
    const std::vector<int> keys = session_steps::KeyCodes(step.text);
    const bool typesALetter =
        keys.size() == 1 && ((keys[0] >= 'A' && keys[0] <= 'Z') || keys[0] == baserow::kVkSpace);
    switch (step.kind) {
        case Kind::insertColumns:
        case Kind::insertBases:
            return step.text.size() == 1 ? step.first : -1;
        case Kind::type:
            return typesALetter && step.last < 0 ? step.first : -1;
        case Kind::homeThenType:
            return typesALetter ? 0 : -1;
        case Kind::endThenType: {
            const std::string name =
                step.row.empty() ? std::string(session_steps::kConsensusRow) : step.row;
            const auto row = std::find_if(before.begin(), before.end(),
                                          [&name](const RowAsShown& r) { return r.read == name; });
            return typesALetter && row != before.end() ? static_cast<std::int32_t>(row->text.size())
                                                       : -1;
        }
        default:
            return -1;
    }
}

// One step, and what the user meant by it: an edit the edit question refused changes no row
// (DoStep), nor does an undo or a redo in a contig made read-only; no row changes before the
// question is answered Yes; the row
// edited shows the letters pasted or typed in their order, the base replaced or the block moved
// over its gaps; an undo right after one edit shows the rows before it, and puts the insertion
// point back where the edit's letters went in, and a redo right after that shows the rows after
// it.
template <class Fixture>
::testing::AssertionResult RunStep(Fixture& test, const UserStep& step) {
    using Kind = UserStep::Kind;
    if (!session_steps::EditsInTheWindow(step)) {
        test.lastEdit.reset();
        return DoStep(test, step);
    }
    const std::vector<RowAsShown> before = ShownRows(test.Copy());
    const bool readOnly = test.editHost.readOnlyAnswers > 0;
    const int refusals = test.editHost.refusals;
    if (::testing::AssertionResult done = DoStep(test, step); !done) {
        return done;
    }
    const std::vector<RowAsShown> after = ShownRows(test.Copy());
    const bool changed = before != after;
    if (changed && readOnly) {
        return ::testing::AssertionFailure()
               << "the contig was made read-only, yet the rows changed: "
               << SameRows(before, after).message();
    }
    if (changed && test.editHost.yeses == 0) {
        return ::testing::AssertionFailure()
               << "the rows changed before the edit question was answered Yes: "
               << SameRows(before, after).message();
    }
    // A key the edit question refused leaves its letter out.
    if (changed && test.editHost.refusals == refusals) {
        if (const auto expected = session_steps::ExpectedAfter(step, before)) {
            if (::testing::AssertionResult shown = session_steps::ShowsExpected(*expected, after);
                !shown) {
                return shown;
            }
        }
    }
    auto& last = test.lastEdit;
    if (step.kind == Kind::undo && last && !last->undone) {
        last->undone = true;
        if (::testing::AssertionResult same = SameRows(last->before, after); !same) {
            return ::testing::AssertionFailure()
                   << "the undo did not bring back the rows before the edit: " << same.message();
        }
        const ContigRow* row = session_steps::RowOfStep(test.Copy(), last->row);
        if (last->wentIn >= 0 && row != nullptr && row->GetCaretPos() != last->wentIn) {
            return ::testing::AssertionFailure()
                   << "the undo left the insertion point of " << last->row << " at gap "
                   << row->GetCaretPos() << ", not at gap " << last->wentIn
                   << " where the letters it took back went in";
        }
    } else if (step.kind == Kind::redo && last && last->undone) {
        last->undone = false;
        if (::testing::AssertionResult same = SameRows(last->after, after); !same) {
            return ::testing::AssertionFailure()
                   << "the redo did not bring back the rows after the edit: " << same.message();
        }
    } else if (changed && IsOneAction(step)) {
        last = typename Fixture::LastEdit{
            before, after, false,
            step.row.empty() ? std::string(session_steps::kConsensusRow) : step.row,
            WhereLettersGoIn(step, before)};
    } else {
        last.reset();
    }
    return ::testing::AssertionSuccess();
}

// Plays the steps on the contig as the assembly left it; the first check that fails.
template <class Fixture>
::testing::AssertionResult Replay(Fixture& test, const std::vector<UserStep>& steps) {
    test.StartFromAssembly();
    for (const UserStep& step : steps) {
        if (::testing::AssertionResult result = RunStep(test, step); !result) {
            return result;
        }
    }
    return ::testing::AssertionSuccess();
}

// A random session's steps up to its end or its first failing check, and that check.
struct Session {
    std::vector<UserStep> steps;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
};

// A random session on the contig: sequences of one to three actions, each followed by a save;
// the contig is read back after the first and the last sequence, and the whole project after
// every few sessions.
template <class Fixture, class Reads>
Session RandomSession(Fixture& test, int session) {
    test.StartFromAssembly();
    session_steps::RandomUser user(kFirstSeed + static_cast<std::uint32_t>(session),
                                   Reads::kLongPasteOneIn);
    Session run;
    const auto play = [&test, &run](const UserStep& step) {
        run.steps.push_back(step);
        run.result = RunStep(test, step);
        return static_cast<bool>(run.result);
    };
    for (int sequence = 0; sequence < Reads::kSequencesPerSession; ++sequence) {
        const int actions = 1 + user.Below(kMostActionsPerSequence);
        for (int i = 0; i < actions; ++i) {
            for (const UserStep& step : user.Next(test.Copy())) {
                if (!play(step)) {
                    return run;
                }
            }
        }
        if (!play(session_steps::Plain(UserStep::Kind::save))) {
            return run;
        }
        if ((sequence == 0 || sequence + 1 == Reads::kSequencesPerSession) &&
            !play(session_steps::Plain(UserStep::Kind::reopen))) {
            return run;
        }
    }
    if (session % Reads::kSessionsPerProjectReopen == 0) {
        play(session_steps::Plain(UserStep::Kind::reopenProject));
    }
    return run;
}

// The number of sessions to run: the environment's QV_SAVED_READS_SESSIONS for a long run (each
// property runs that many, the twenty reads' in their four parts), or the usual number.
int SessionCount(int usual) {
    const char* asked = std::getenv("QV_SAVED_READS_SESSIONS");
    const int count = asked != nullptr ? std::atoi(asked) : 0;
    return count > 0 ? count : usual;
}

// Runs the sessions; each one that fails is reported with its seed and its steps, the first
// one also shrunk to the fewest steps that still fail, replayable as written.
template <class Fixture, class Reads>
void RunRandomSessions(Fixture& test, int firstSession, int sessions) {
    int failed = 0;
    for (int session = firstSession; session < firstSession + sessions; ++session) {
        Session run = RandomSession<Fixture, Reads>(test, session);
        if (run.result) {
            continue;
        }
        std::ostringstream report;
        report << "session " << session << " (seed " << kFirstSeed + session
               << ") fails: " << run.result.message()
               << "\nafter: " << session_steps::Describe(run.steps);
        if (failed++ == 0) {
            const std::vector<UserStep> fewest = session_steps::Shrink(
                run.steps,
                [&test](const std::vector<UserStep>& steps) { return !Replay(test, steps); },
                kMostShrinkingReplays);
            report << "\nshrunk to: " << session_steps::Describe(fewest)
                   << "\nwhich fails: " << Replay(test, fewest).message();
        }
        ADD_FAILURE() << session_steps::Printable(report.str());
    }
    EXPECT_EQ(failed, 0) << "sessions " << firstSession << " to " << firstSession + sessions - 1
                         << " failed";
}

TEST_F(SavedReadsTest, SavedReadsEqualTheRowsAfterAnyEditsUndosAndRedos) {
    RunRandomSessions<SavedReadsTest, ReadPair>(*this, 0, SessionCount(ReadPair::kSessions));
}

class SavedTrimmedReadsSessions : public SavedTrimmedReadsTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(SavedTrimmedReadsSessions, SavedReadsEqualTheRowsAfterAnyEditsUndosAndRedos) {
    ASSERT_EQ(pristineContig->m_placements.size(), 20u);
    const int sessions = SessionCount(TwentyTrimmedReads::kSessions) / TwentyTrimmedReads::kParts;
    RunRandomSessions<SavedTrimmedReadsTest, TwentyTrimmedReads>(*this, GetParam() * sessions,
                                                                 sessions);
}

INSTANTIATE_TEST_SUITE_P(Slices, SavedTrimmedReadsSessions,
                         ::testing::Range(0, TwentyTrimmedReads::kParts));

// Sequences the random sessions found failing, replayed as their accounts print them.
template <class Fixture>
void ReplayAccounts(Fixture& test, const std::vector<std::string>& sequences) {
    for (const std::string& text : sequences) {
        SCOPED_TRACE(text);
        const std::optional<std::vector<UserStep>> steps = session_steps::ParseSteps(text);
        ASSERT_TRUE(steps.has_value());
        EXPECT_EQ(session_steps::Describe(*steps), text);
        EXPECT_TRUE(Replay(test, *steps));
    }
}

TEST_F(SavedTrimmedReadsTest, SequencesOnceFoundFailingSaveTheReadsTheRowsShow) {
    ReplayAccounts(
        *this,
        {
            // Bases deleted inside a block that then moves over a gap the user inserted.
            "delete columns 607..609; insert - at 603 of 001135_11cF.scf; "
            "move bases 604..606 of 001135_11cF.scf by -1; save; reopen",
            // Bases deleted between a block and the gap it moves over.
            "delete columns 600..601; insert - at 598 of 001135_11cF.scf; "
            "move bases 597..597 of 001135_11cF.scf by 1; save; reopen",
            // Gaps pasted as a run into a read, at its start and inside it, and among letters.
            "insert -- at 300 of 001321_11cR.scf; save; reopen",
            "insert ----- at 8 of 000906_11cF.scf; save; reopen",
            "insert A--C at 300 of 001321_11cR.scf; save; reopen",
            // A column of gaps pasted into the consensus: each read across takes them as a run.
            "insert -- at column 300; save; reopen",
        });
}

// A paste right after a block move: the user clicks where the letters go, which drops the
// moved block's selection, so the letters go in beside the block and replace none of it.
TEST_F(SavedReadsTest, SequencesOnceFoundFailingShowTheLettersWhereTheyWent) {
    ReplayAccounts(
        *this,
        {
            "delete columns 151..152; delete columns 122..124; insert - at 134 of 000256_11cR.scf; "
            "move bases 589..596 of 000256_11cR.scf by 4; insert TT at 600 of 000256_11cR.scf",
        });
}

}  // namespace
