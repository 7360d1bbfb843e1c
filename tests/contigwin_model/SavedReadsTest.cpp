// Saving a contig window's edits into the project, on contigs assembled from the mutation reads
// (a pair of them, and all twenty with their poor ends trimmed as a user trims them first):
// whatever the user did before saving (consensus and read edits, typed keys, block and fragment
// moves, reverse complements, undos and redos, earlier saves), every project read (what read
// windows, exports and new assemblies use) equals its row in the window, bases and the trace
// peaks under them, and so does the project read back from its file, whose contig shows the same
// rows again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
using contigmodel::ContigDocModel;
using contigmodel::ContigRow;
using contigmodel::ContigWorkingCopy;

// The random sequences of the property: one to three actions each, from seeds counted from here.
constexpr std::uint32_t kFirstSeed = 20240601;
constexpr int kMostActionsPerSequence = 3;

class QuietSaveHost final : public contigmodel::ContigSaveHost {
public:
    void FragmentWrittenBack(notices::FragmentKey key) override { written.insert(key); }
    void ProjectChanged() override {}
    std::int32_t AskSaveChanges(const std::string&) override { return SequencingHost::IdYes; }

    std::set<notices::FragmentKey> written;
};

// What the window shows of a row: its text over the columns, with the peak under every letter
// and the trace's peaks on the columns' grid.
struct RowAsShown {
    std::string name;
    std::int32_t first = 0;
    std::string text;
    std::vector<std::int32_t> map;
    std::vector<std::int32_t> tracePeaks;
    bool operator==(const RowAsShown&) const = default;
};

std::vector<RowAsShown> ShownRows(const ContigWorkingCopy& copy) {
    std::vector<RowAsShown> rows;
    for (const auto& row : copy.FragmentRows()) {
        const CKySeqFrag& placed = row->Fragment();
        const CKyChromData* traces = placed.GetChromData();
        rows.push_back({row->Name(), row->Columns().first, placed.m_sequence, placed.m_base_map,
                        traces != nullptr ? traces->GetPeaks() : std::vector<std::int32_t>{}});
    }
    rows.push_back({"consensus", 0, copy.ConsensusRow().Fragment().m_sequence, {}, {}});
    return rows;
}

// The first row that differs, shown around its first difference.
::testing::AssertionResult SameRows(const std::vector<RowAsShown>& before,
                                    const std::vector<RowAsShown>& after) {
    if (before.size() != after.size()) {
        return ::testing::AssertionFailure()
               << before.size() << " rows were shown, " << after.size() << " are now";
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const RowAsShown& a = before[i];
        const RowAsShown& b = after[i];
        if (a == b) {
            continue;
        }
        std::size_t at = 0;
        while (at < a.text.size() && at < b.text.size() && a.text[at] == b.text[at]) {
            ++at;
        }
        const std::size_t from = at < 12 ? 0 : at - 12;
        return ::testing::AssertionFailure()
               << a.name << " (now " << b.name << ") was shown from column " << a.first << " as "
               << a.text.size() << " letters, now from " << b.first << " as " << b.text.size()
               << "; from letter " << from << ":\n  " << a.text.substr(from, 30) << "\n  "
               << b.text.substr(from, 30)
               << (a.map != b.map ? "\nthe peaks under the letters differ" : "")
               << (a.tracePeaks != b.tracePeaks ? "\nthe trace peaks differ" : "");
    }
    return ::testing::AssertionSuccess();
}

// The trimming window's Apply needs no answer here: the reads are in no assembly yet.
class QuietTrimShell final : public explorer::TrimApplyShell {
public:
    bool ConfirmTrimAssembled(const std::string&) override { return true; }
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
    static constexpr int kSessions = 50;
    static constexpr int kSequencesPerSession = 20;
    static constexpr int kSessionsPerProjectReopen = 5;
};
struct TwentyTrimmedReads {
    static std::unique_ptr<test_support::AssembledProject> Assemble() {
        return test_support::AssemblePreparedMutationReads(TrimEndsAsTheTrimmingWindow);
    }
    // 2 000 sequences, in four parts that run side by side.
    static constexpr int kSessions = 400;
    static constexpr int kParts = 4;
    static constexpr int kSequencesPerSession = 5;
    static constexpr int kSessionsPerProjectReopen = 8;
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
        doc = std::make_unique<ContigDocModel>(editHost, saveHost);
        doc->SetContig(project, contig);
        reopened.reset();
    }

    // The contig's id (the consensus row's key) and a read's key.
    notices::FragmentKey ConsensusKey() { return Copy().Contig().m_id; }
    const ContigRow& Read(std::size_t index) { return *Copy().FragmentRows()[index]; }

    // Saves, then checks the project's reads against the rows.
    ::testing::AssertionResult SaveAndCompare() {
        doc->Save();
        return ReadsEqualRows(Project(), Copy());
    }

    // Reads the saved project back from its file and opens the contig again, where the user goes
    // on: its rows are those shown before, and its reads equal them.
    ::testing::AssertionResult ReopenAndCompare() {
        const std::vector<RowAsShown> shown = ShownRows(Copy());
        const std::string id = Copy().Contig().m_id_text;
        const std::string bytes = project_test::Store(Project());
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
        const std::vector<RowAsShown> shown = ShownRows(Copy());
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
        doc = std::make_unique<ContigDocModel>(editHost, saveHost);
        doc->SetContig(Project(), contig);
        if (::testing::AssertionResult same = SameRows(shown, ShownRows(Copy())); !same) {
            return ::testing::AssertionFailure()
                   << "the reopened contig shows other rows: " << same.message();
        }
        return ReadsEqualRows(Project(), Copy());
    }

    static inline std::unique_ptr<test_support::AssembledProject> assembled;
    static inline std::unique_ptr<CKyContig> pristineContig;
    static inline std::map<notices::FragmentKey, std::unique_ptr<CKySeqFrag>> pristineReads;
    contig_test::FakeEditHost editHost;
    QuietSaveHost saveHost;
    std::unique_ptr<CKySeqProject> reopened;
    std::unique_ptr<ContigDocModel> doc;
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

// Makes random user actions on a window's working copy and writes down what it did.
class RandomUser {
public:
    RandomUser(ContigWorkingCopy& copy, std::uint32_t seed) : copy_(copy), rng_(seed) {}

    void Act() {
        switch (Pick(kWeights)) {
            case 0:
                ConsensusDelete();
                break;
            case 1:
                ConsensusInsert();
                break;
            case 2:
                ConsensusReplace();
                break;
            case 3:
                ReadDelete();
                break;
            case 4:
                ReadInsert();
                break;
            case 5:
                ReadReplace();
                break;
            case 6:
                TypeKey();
                break;
            case 7:
                MoveFragment();
                break;
            case 8:
                Reverse();
                break;
            case 9:
                MoveBlock();
                break;
            case 10:
                log_ << "undo; ";
                copy_.Undo();
                break;
            default:
                log_ << "redo; ";
                copy_.Redo();
                break;
        }
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(rng_); }
    std::string Log() const { return log_.str(); }

private:
    static constexpr int kWeights[] = {2, 2, 2, 2, 2, 2, 3, 1, 1, 1, 5, 3};
    static constexpr char kLetters[] = "ACGTN";

    template <std::size_t N>
    int Pick(const int (&weights)[N]) {
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        return pick(rng_);
    }
    char Letter() { return kLetters[Below(5)]; }
    std::string Letters() {
        std::string letters(static_cast<std::size_t>(1 + Below(2)), 'A');
        for (char& c : letters) {
            c = Letter();
        }
        return letters;
    }
    const ContigRow& AnyRead() {
        return *copy_.FragmentRows()[static_cast<std::size_t>(
            Below(static_cast<int>(copy_.FragmentRows().size())))];
    }
    std::int32_t Columns() const {
        return static_cast<std::int32_t>(copy_.Contig().m_consensus.size());
    }
    void Edit(notices::FragmentKey key, const ContigWorkingCopy::RowEdit& edit) {
        copy_.EditRow(key, edit);
    }

    void ConsensusDelete() {
        const std::int32_t c = Below(Columns());
        const std::int32_t last = std::min(c + Below(3), Columns() - 1);
        log_ << "delete columns " << c << ".." << last << "; ";
        Edit(copy_.Contig().m_id,
             [c, last](baserow::RowEditor& e) { e.DeleteRange(c, last, kUserEdit); });
    }
    void ConsensusInsert() {
        const std::int32_t c = Below(Columns() + 1);
        const std::string letters = Letters();
        log_ << "insert " << letters << " at column " << c << "; ";
        Edit(copy_.Contig().m_id, [c, &letters](baserow::RowEditor& e) {
            static_cast<void>(e.PasteText({0, letters, c}, true));
        });
    }
    void ConsensusReplace() {
        const std::int32_t c = Below(Columns());
        const char letter = Letter();
        log_ << "replace column " << c << " by " << letter << "; ";
        Edit(copy_.Contig().m_id,
             [c, letter](baserow::RowEditor& e) { e.ReplaceRange(c, c, letter, kUserEdit); });
    }
    void ReadDelete() {
        const ContigRow& row = AnyRead();
        const std::int32_t n = row.Editor().BaseCount();
        const std::int32_t at = Below(n);
        const std::int32_t last = std::min(at + Below(2), n - 1);
        log_ << "delete " << at << ".." << last << " of " << row.Name() << "; ";
        Edit(row.Key(), [at, last](baserow::RowEditor& e) { e.DeleteRange(at, last, kUserEdit); });
    }
    void ReadInsert() {
        const ContigRow& row = AnyRead();
        const std::int32_t at = Below(row.Editor().BaseCount() + 1);
        const std::string letters = Below(3) == 0 ? std::string("-") : Letters();
        log_ << "insert " << letters << " at " << at << " of " << row.Name() << "; ";
        Edit(row.Key(), [at, &letters](baserow::RowEditor& e) {
            static_cast<void>(e.PasteText({0, letters, at}, true));
        });
    }
    void ReadReplace() {
        const ContigRow& row = AnyRead();
        const std::int32_t at = Below(row.Editor().BaseCount());
        const char letter = Below(4) == 0 ? '-' : Letter();
        log_ << "replace " << at << " of " << row.Name() << " by " << letter << "; ";
        Edit(row.Key(),
             [at, letter](baserow::RowEditor& e) { e.ReplaceRange(at, at, letter, kUserEdit); });
    }
    // A key typed into a row (a read's or the consensus) with a caret or a selection.
    void TypeKey() {
        static constexpr int kKeys[] = {
            'A', 'C', 'G', 'T', 'N', baserow::kVkDelete, baserow::kVkBack, baserow::kVkSpace};
        const bool consensus = Below(4) == 0;
        const ContigRow& row = consensus ? copy_.ConsensusRow() : AnyRead();
        ContigRow& typed = *copy_.FindRow(row.Key());
        const std::int32_t n = typed.Editor().BaseCount();
        const std::int32_t at = Below(n);
        const bool selection = Below(2) == 0;
        const std::int32_t end = std::min(at + Below(3), n - 1);
        const int key = kKeys[Below(8)];
        if (selection) {
            typed.SetSelection(at, end, false, false);
        } else {
            typed.SetSelection(-1, -1, false, false);
            typed.SetCaretPos(at, baserow::CaretSide::kBefore);
        }
        log_ << "key " << key << (selection ? " over " : " at ") << at << ".." << end << " of "
             << typed.Name() << "; ";
        Edit(typed.Key(),
             [key](baserow::RowEditor& e) { static_cast<void>(e.HandleKey(key, {})); });
    }
    void MoveFragment() {
        const ContigRow& row = AnyRead();
        const std::int32_t delta = Below(2) == 0 ? -1 - Below(2) : 1 + Below(2);
        if (copy_.CanMoveFragment(row.Key(), delta)) {
            log_ << "move " << row.Name() << " by " << delta << "; ";
            static_cast<void>(copy_.MoveFragment(row.Key(), delta));
        }
    }
    void Reverse() {
        const ContigRow& row = AnyRead();
        log_ << "reverse " << row.Name() << "; ";
        static_cast<void>(copy_.ReverseFragment(row.Key()));
    }
    // A base beside a gap the user inserted moves over it.
    void MoveBlock() {
        const ContigRow& row = AnyRead();
        const std::int32_t n = row.Editor().BaseCount();
        for (std::int32_t p = 0; p < n; ++p) {
            for (const std::int32_t delta : {-1, 1}) {
                const std::int32_t base = p - delta;
                if (base >= 0 && base < n && copy_.CanMoveBlock(row.Key(), base, base, delta)) {
                    log_ << "move base " << base << " of " << row.Name() << " by " << delta << "; ";
                    copy_.MoveBlock(row.Key(), base, base, delta);
                    return;
                }
            }
        }
    }

    ContigWorkingCopy& copy_;
    std::mt19937 rng_;
    std::ostringstream log_;
};

// Random sessions on the contig: after every sequence of actions the project is saved and the
// contig read back, where the next sequence goes on; the whole project is read back from its
// file at the end of every few sessions.
template <class Fixture, class Reads>
void RunRandomSessions(Fixture& test, int firstSession, int sessions) {
    for (int session = firstSession; session < firstSession + sessions; ++session) {
        const std::uint32_t seed = kFirstSeed + static_cast<std::uint32_t>(session);
        test.StartFromAssembly();
        std::ostringstream log;
        for (int sequence = 0; sequence < Reads::kSequencesPerSession; ++sequence) {
            RandomUser user(test.Copy(), seed * 131u + static_cast<std::uint32_t>(sequence));
            const int actions = 1 + user.Below(kMostActionsPerSequence);
            for (int i = 0; i < actions; ++i) {
                user.Act();
            }
            log << user.Log() << "save; ";
            const ::testing::AssertionResult saved = test.SaveAndCompare();
            ASSERT_TRUE(saved) << "seed " << seed << ", after: " << log.str();
            // The first save rebuilds every read the user has not changed from its placement;
            // the last one the reads of every kind of action.
            if (sequence == 0 || sequence + 1 == Reads::kSequencesPerSession) {
                const ::testing::AssertionResult reopened = test.ReopenContigAndCompare();
                ASSERT_TRUE(reopened) << "seed " << seed << ", after: " << log.str() << "reopen";
                log << "reopen; ";
            }
        }
        if (session % Reads::kSessionsPerProjectReopen == 0) {
            const ::testing::AssertionResult reopened = test.ReopenAndCompare();
            ASSERT_TRUE(reopened) << "seed " << seed << ", after: " << log.str()
                                  << "reopen the project";
        }
    }
}

TEST_F(SavedReadsTest, SavedReadsEqualTheRowsAfterAnyEditsUndosAndRedos) {
    RunRandomSessions<SavedReadsTest, ReadPair>(*this, 0, ReadPair::kSessions);
}

class SavedTrimmedReadsSessions : public SavedTrimmedReadsTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(SavedTrimmedReadsSessions, SavedReadsEqualTheRowsAfterAnyEditsUndosAndRedos) {
    ASSERT_EQ(pristineContig->m_placements.size(), 20u);
    constexpr int kSessions = TwentyTrimmedReads::kSessions / TwentyTrimmedReads::kParts;
    RunRandomSessions<SavedTrimmedReadsTest, TwentyTrimmedReads>(*this, GetParam() * kSessions,
                                                                 kSessions);
}

INSTANTIATE_TEST_SUITE_P(Slices, SavedTrimmedReadsSessions,
                         ::testing::Range(0, TwentyTrimmedReads::kParts));

}  // namespace
