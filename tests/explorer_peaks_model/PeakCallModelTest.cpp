/*
 * Runs peak-call sessions on small projects and checks what they lock, preview and write back,
 * then checks the conversion between sequence indexes and the numbers shown in dialogs. Locks turn
 * object descriptors into the items of a session; the session calls peaks on a working copy
 * through a runner, and Apply writes the results to the project's reads. The runner here finishes
 * a job before Start returns, so a test can read the preview right after the call that caused it.
 * Log classes in place of the windows and notices record the calls in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "explorer/peaks/model/PeakCallLocks.h"
#include "explorer/peaks/model/PeakCallSession.h"
#include "explorer/peaks/model/PreviewPositions.h"
#include "sequencing/traces/KyABIFile.h"
#include "tests/sequencing/fragment/FragmentTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/TestDataFolder.h"

using explorer::CaretForDialog;
using explorer::CaretText;
using explorer::InlinePeakCallRunner;
using explorer::LockedWindowKind;
using explorer::ObjectWindowLocks;
using explorer::PeakCallJob;
using explorer::PeakCallLocks;
using explorer::PeakCallNotices;
using explorer::PeakCallRunner;
using explorer::PeakCallSession;
using explorer::PeakCountText;
using explorer::PositionFromDialog;
using explorer::SelectionForDialog;
using explorer::SelectionFromDialog;
using explorer::SelectionText;
using explorer::SliderEvent;

namespace {

using project_test::EngineContig;
using project_test::Placement;

// The main frame's locks as a log of "lock f12", "release c7"; the objects listed in `refuse`
// are skipped by their user.
class LockLog final : public ObjectWindowLocks {
public:
    // The attempt is logged before the answer is known, so a refused window leaves a "lock" entry
    // in the log, and a "release" for it would show up as an extra line.
    bool Lock(LockedWindowKind kind, std::int32_t key) override {
        const std::string object = Name(kind, key);
        log.push_back("lock " + object);
        return std::find(refuse.begin(), refuse.end(), object) == refuse.end();
    }
    void Release(LockedWindowKind kind, std::int32_t key) override {
        log.push_back("release " + Name(kind, key));
    }
    // Any kind other than fragment gets the prefix c: key 12 reads as f12 for a fragment and as
    // c12 otherwise.
    static std::string Name(LockedWindowKind kind, std::int32_t key) {
        return (kind == LockedWindowKind::fragment ? "f" : "c") + std::to_string(key);
    }

    std::vector<std::string> refuse;
    std::vector<std::string> log;
};

// What the write-back run told the program.
class NoticeLog final : public PeakCallNotices {
public:
    void FragmentWritten(const CKySeqFrag& fragment) override {
        written.push_back(fragment.m_name);
    }
    void RunWritten() override { ++runs; }

    std::vector<std::string> written;
    int runs = 0;
};

// A runner that counts its jobs and runs them inline.
class CountingRunner final : public PeakCallRunner {
public:
    // Counting here shows whether a change of the settings started a new calculation, even when
    // the result would look the same as before.
    void Start(PeakCallJob job, Done done) override {
        ++jobs;
        inline_.Start(std::move(job), std::move(done));
    }
    int jobs = 0;

private:
    InlinePeakCallRunner inline_;
};

class PeakCallModelTest : public project_test::ProjectFixture {
protected:
    // The descriptor carries only the name and the key, so the session has to find the read in the
    // project by its key.
    static CObjInfo Info(const CKySeqFrag& read) {
        return CObjInfo(read.m_name, read.m_key, objFragment, -1);
    }
    // The heterozygous read imported from the test data in one of its two formats; a read that
    // does not import stops the case.
    CKySeqFrag& ImportHeterozygous(const std::string& file) {
        test_support::RequireTestData();
        const std::string path = std::string(QV_TESTDATA_DIR) + "/scf/" + file;
        // An .ab1 file needs its own reader passed to the import; the lambda keeps that reader
        // alive just for the call. Other files go through the import's default.
        const bool imported = file.ends_with(".ab1") ? [&] {
            CKyABIFile reader;
            return ImportTrace(path, reader);
        }()
                                                      : ImportTrace(path);
        // This throws because the method returns a reference: the ASSERT macros of GoogleTest work
        // only in functions returning void.
        if (!imported) {
            throw std::runtime_error("cannot import " + path);
        }
        // The import appends, so the last entry is the new read. The reference is to the project's
        // own read, and changes through it change the project.
        return *project->GetFragmentList()->back();
    }
    // A contig of the reads' placements, attached to the project as an assembly run's result.
    std::int32_t AttachContig(const std::vector<CKySeqFrag*>& reads) {
        std::vector<std::unique_ptr<CKySeqFragPos>> placements;
        for (CKySeqFrag* read : reads) {
            placements.push_back(Placement(*project, *read, 0));
        }
        std::vector<std::unique_ptr<CKyContig>> contigs;
        contigs.push_back(EngineContig(*project, std::move(placements)));
        // The id is read before the contigs move into the job; afterwards the local vector no
        // longer holds the contig.
        const std::int32_t id = contigs.back()->GetId();
        CAssemblyJob job;
        FillJob(job, reads);
        job.m_results = std::move(contigs);
        EXPECT_TRUE(AttachAssemblyResult(*project, job));
        return id;
    }

    CallPeaksSettings settings;
    CountingRunner runner;
};

// A fragment is locked first and then the contig that holds it. If the contig refuses, the
// fragment's lock is given back at once, and B, in the same contig, is not even tried. A contig
// met again is not locked twice. The descriptor with key 99999 matches no read and leaves neither
// a log entry nor an item. At the end the locks are released in reverse order.
TEST_F(PeakCallModelTest, TheLockPassLocksFragmentAndContigWindowsAndReleasesOnlyItsLocks) {
    CKySeqFrag& a = AddRead("A", "ACGTACGTAC");
    CKySeqFrag& b = AddRead("B", "GTACGTTA");
    CKySeqFrag& c = AddRead("C", "TTGACCAGTA");
    const std::int32_t contig = AttachContig({&a, &b});
    const std::string fa = "f" + std::to_string(a.m_key), fb = "f" + std::to_string(b.m_key),
                      fc = "f" + std::to_string(c.m_key), ct = "c" + std::to_string(contig);
    const std::vector<CObjInfo> descriptors = {Info(a), CObjInfo("Contig 1", contig, objContig, -1),
                                               Info(b), CObjInfo("gone", 99999, objFragment, -1),
                                               Info(c)};

    struct Case {
        const char* name;
        std::vector<std::string> refuse;
        std::vector<std::string> listed;
        std::vector<std::string> log;  // the lock pass, then the release at the end
    };
    const Case cases[] = {
        {"every window locked once",
         {},
         {"A", "B", "C"},
         {"lock " + fa, "lock " + ct, "lock " + fb, "lock " + fc, "release " + fc, "release " + fb,
          "release " + ct, "release " + fa}},
        {"a refused fragment is neither listed nor released",
         {fb},
         {"A", "C"},
         {"lock " + fa, "lock " + ct, "lock " + fb, "lock " + fc, "release " + fc, "release " + ct,
          "release " + fa}},
        {"a refused contig leaves out every fragment it holds",
         {ct},
         {"C"},
         {"lock " + fa, "lock " + ct, "release " + fa, "lock " + fc, "release " + fc}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The log is declared outside the block because the locks still call Release on it while
        // they are destroyed; it is compared only after that.
        LockLog windows;
        windows.refuse = k.refuse;
        std::vector<std::string> listed;
        {
            // Declared before the session and so destroyed after it: the windows stay locked for
            // as long as the session exists.
            PeakCallLocks locks(windows);
            PeakCallSession session(*project, settings, runner);
            session.SetItems(locks.LockFragments(descriptors, *project));
            // Each item previews the fragment of the descriptor it was made from.
            for (std::int32_t item = 0; item < static_cast<std::int32_t>(session.Items().size());
                 ++item) {
                session.SetCurrent(item);
                ASSERT_NE(session.Working(), nullptr);
                listed.push_back(session.Working()->m_name);
            }
        }  // the window closes
        EXPECT_EQ(listed, k.listed);
        EXPECT_EQ(windows.log, k.log);
    }
}

// Moving the slider neither stores the position nor starts a job. Letting go does both, but only
// if the position differs from the stored percentage: 70 on 70 is ignored, 35 on 70 recalculates.
TEST_F(PeakCallModelTest, SettingsChangeAtOnceAndTheThresholdOnlyWhenTheSliderIsLetGo) {
    CKySeqFrag& read = ImportHeterozygous("heterozygous.scf");
    PeakCallSession session(*project, settings, runner);
    session.SetItems({Info(read)});
    ASSERT_EQ(runner.jobs, 1);
    ASSERT_NE(session.Working(), nullptr);
    // The count at the starting threshold of 70 is kept for comparison; at 35 weaker second peaks
    // qualify too, so the count must grow.
    const std::int32_t at70 = session.ChangedCount();

    struct Step {
        const char* name;
        SliderEvent event;
        std::int32_t position;
        bool recalculated;
        std::int32_t percent;
    };
    const Step steps[] = {
        {"dragging", SliderEvent::moving, 35, false, 70},
        {"let go at the old value", SliderEvent::released, 70, false, 70},
        {"let go elsewhere", SliderEvent::released, 35, true, 35},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = runner.jobs;
        EXPECT_EQ(session.OnThreshold(s.event, s.position), s.recalculated);
        EXPECT_EQ(runner.jobs - before, s.recalculated ? 1 : 0);
        EXPECT_EQ(settings.m_min_percent, s.percent);
    }
    EXPECT_GT(session.ChangedCount(), at70);
    session.ToggleReplaceNs();
    session.ToggleReplaceEdited();
    EXPECT_EQ(settings, (CallPeaksSettings{35, 1, 1}));
    // One job from SetItems, one from letting go at 35 and one from each of the two toggles make
    // four.
    EXPECT_EQ(runner.jobs, 4);
}

TEST_F(PeakCallModelTest, ThePreviewEqualsTheCallerRunDirectlyAndFindsTheReadsRCalls) {
    for (const char* file : {"heterozygous.scf", "heterozygous.ab1"}) {
        SCOPED_TRACE(file);
        CKySeqFrag& read = ImportHeterozygous(file);
        // R is the IUPAC code for A or G. Each R is replaced below by one of its two bases, and
        // the call has to bring it back from the traces.
        ASSERT_EQ(read.m_sequence[11], 'R');
        ASSERT_EQ(read.m_sequence[210], 'R');
        // The two bases as a caller that never saw the mixed peaks would have named them.
        read.m_sequence[11] = 'A';
        read.m_sequence[210] = 'G';
        // The bases were written straight into the string, so the complement derived from them has
        // to be built again before the read is copied.
        read.RebuildComplement();

        settings = CallPeaksSettings{50, 0, 0};
        PeakCallSession session(*project, settings, runner);
        session.SetItems({Info(read)});
        // The copy is taken after the two bases were changed, so the direct call and the session
        // start from the same read.
        CKySeqFrag direct(read);
        const std::int32_t count = direct.CallSecondaryPeaks(&settings);
        ASSERT_NE(session.Working(), nullptr);
        EXPECT_EQ(session.ChangedCount(), count);
        EXPECT_EQ(session.Working()->m_sequence, direct.m_sequence);
        EXPECT_EQ(session.Working()->m_sequence[11], 'R');
        EXPECT_EQ(session.Working()->m_sequence[210], 'R');
        EXPECT_EQ(read.m_sequence[11], 'A');  // the project's read is left alone
    }
}

TEST_F(PeakCallModelTest, ApplyWritesOnlyCheckedChangedReadsWithTheirEditsKept) {
    CKySeqFrag& het = ImportHeterozygous("heterozygous.scf");
    CKySeqFrag& plain = AddRead("plain", "ACGTACGTAC");  // no traces: nothing to call
    CKySeqFrag& unchecked = ImportHeterozygous("heterozygous.ab1");
    // The notices record reads by name, so this one needs a name that tells it apart.
    unchecked.m_name = "unchecked";
    const std::int32_t contig = AttachContig({&het, &plain});
    // A recorded deletion, applied: the call works on the read as first loaded.
    het.RevertOperations();
    het.DeleteRange(0, 0, 1, 1);
    het.ApplyOperations();
    // The flag is set so that the later check can tell that Apply cleared it.
    het.SetModified(true);
    const DBTime before = het.m_modified;
    // Copied with the deletion already recorded, so the direct call shows both the bases and the
    // operations that the write-back must produce.
    CKySeqFrag expected(het);
    const std::int32_t count = expected.CallSecondaryPeaks(&settings);
    // Without a change Apply would skip the read, and the checks below would have nothing to test.
    ASSERT_GT(count, 0);
    const std::string uncheckedBefore = unchecked.m_sequence;

    PeakCallSession session(*project, settings, runner);
    session.SetItems({Info(plain), Info(het), Info(unchecked)});
    // A new list starts with only its first item checked, here the plain read.
    EXPECT_EQ(session.CheckedItems(), (std::vector<std::int32_t>{0}));
    NoticeLog notices;
    // Starting from -1 tells a callback that reported 0 from one that never ran.
    std::int32_t written = -1;
    session.Apply(notices, [&](std::int32_t n) { written = n; });
    EXPECT_EQ(written, 0);  // the plain read alone changes nothing
    EXPECT_TRUE(notices.written.empty());
    EXPECT_EQ(notices.runs, 0);

    session.SetChecked(1, true);
    // Emptied so that the list holds only the reloads requested by the second Apply.
    shell.reloadedContigs.clear();
    session.Apply(notices, [&](std::int32_t n) { written = n; });
    EXPECT_EQ(written, 1);
    EXPECT_EQ(notices.written, (std::vector<std::string>{het.m_name}));
    EXPECT_EQ(notices.runs, 1);  // one change notice for the run
    EXPECT_EQ(het.m_sequence, expected.m_sequence);
    EXPECT_EQ(het.GetOperationsFlag(), 1);
    EXPECT_EQ(frag_test::Operations(het), frag_test::Operations(expected));
    EXPECT_TRUE(frag_test::Consistent(het, false));
    EXPECT_FALSE(het.IsModified());
    EXPECT_GE(het.m_modified, before);
    // Needed beside the comparison above, which would also hold if both times were 0.
    EXPECT_NE(het.m_modified, 0);
    ASSERT_EQ(shell.reloadedContigs.size(), 1u);
    EXPECT_EQ(shell.reloadedContigs[0]->GetId(), contig);
    // The contig is looked at through its own placed fragment, to see that the new bases reached
    // it and not just the project's read.
    EXPECT_EQ(
        shell.reloadedContigs[0]->FindPlacedFragmentByKey(het.m_key)->m_sequence.substr(0, 20),
        het.m_sequence.substr(0, 20));
    EXPECT_EQ(unchecked.m_sequence, uncheckedBefore);
}

TEST_F(PeakCallModelTest, ListChecksAndAnEmptyList) {
    CKySeqFrag& a = AddRead("A", "ACGT");
    CKySeqFrag& b = AddRead("B", "ACGT");
    PeakCallSession session(*project, settings, runner);
    // The index is -1 until a list is set and 0 afterwards, even for an empty list, so only
    // Working() tells whether there is an item to show.
    EXPECT_EQ(session.Current(), -1);
    session.SetItems({});
    EXPECT_EQ(session.Current(), 0);
    EXPECT_EQ(session.Working(), nullptr);
    EXPECT_EQ(PeakCountText(false, "", session.Current(), session.Working(), 0), "");

    session.SetItems({Info(a), Info(b)});
    session.CheckAll();
    EXPECT_EQ(session.CheckedItems(), (std::vector<std::int32_t>{0, 1}));
    session.SetCurrent(1);
    EXPECT_EQ(session.Working()->m_name, "B");
    session.UncheckAll();
    EXPECT_TRUE(session.CheckedItems().empty());
}

TEST(PreviewPositions, TextsAndDialogValuesUseOneRangeConvention) {
    CKySeqFrag read(1, "AC-GT-", "1", "read");
    EXPECT_EQ(PeakCountText(false, "old", 0, &read, 3), "Fragment read: 3 peak(s) changed");
    // With the first argument true the text passed in is returned unchanged, whatever the count.
    EXPECT_EQ(PeakCountText(true, "old", 0, &read, 3), "old");
    // Index 3 is the fourth symbol and the third base of "AC-GT-", since the gap before it is not
    // counted.
    EXPECT_EQ(CaretText(read, 3), "Pos: 4/3");
    EXPECT_EQ(CaretText(read, -1), "");
    EXPECT_EQ(SelectionText(read, 4, 1), "Sel: 2/2 : 5/4");
    EXPECT_EQ(SelectionText(read, -1, 3), "");

    struct Case {
        const char* name;
        std::int32_t a, b;
        bool dontCountGaps;
        std::pair<std::int32_t, std::int32_t> selection;
    };
    // Dialog values count from 1 and results from 0, with both ends included. In "AC-GT-" base 3
    // is the G at index 3; base 9 does not exist and ends on index 5, the last symbol, although
    // that is a gap.
    const Case cases[] = {
        {"positions, ordered", 5, 2, false, {1, 4}},
        {"positions beyond the ends clamp", -3, 99, false, {0, 5}},
        {"base numbers", 1, 3, true, {0, 3}},
        {"a base number beyond the last base stays inside", 2, 9, true, {1, 5}},
        {"base number 0 is the first base", 0, 0, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectionFromDialog(read, c.a, c.b, c.dontCountGaps), c.selection);
    }
    // Without a selection the dialog is offered the whole sequence, 1 to 6.
    EXPECT_EQ(SelectionForDialog(read, -1, -1, false),
              (std::pair<std::int32_t, std::int32_t>{1, 6}));
    EXPECT_EQ(SelectionForDialog(read, 4, 1, true), (std::pair<std::int32_t, std::int32_t>{2, 4}));
    // The caret of a base number past the last base: converted, then clamped to the last
    // position (clamping first would convert past the end).
    EXPECT_EQ(PositionFromDialog(read, 9, true), 5);
    EXPECT_EQ(PositionFromDialog(read, 9, false), 5);
    CKySeqFrag empty(1, "", "1", "empty");
    // An empty sequence has no index to clamp to, so the result is -1.
    EXPECT_EQ(PositionFromDialog(empty, 1, false), -1);
    EXPECT_EQ(SelectionFromDialog(empty, 1, 2, false),
              (std::pair<std::int32_t, std::int32_t>{-1, -1}));
}

// Gaps before the first and after the last base: a base number is converted to its symbol before
// the sequence bounds it, so that no base number lands on a gap outside the bases' span or past
// the end.
TEST(PreviewPositions, GapsAtTheEndsConvertThenClamp) {
    CKySeqFrag read(1, "--AC-G--", "1", "gapped");
    struct Case {
        const char* name;
        std::int32_t a, b;
        bool dontCountGaps;
        std::pair<std::int32_t, std::int32_t> selection;
    };
    // The bases of "--AC-G--" stand at indexes 2, 3 and 5, so base numbers 1 and 3 give {2, 5}.
    // Number 9 goes to index 7, and the pair is then put in order.
    const Case cases[] = {
        {"the first base number is the first base, not the leading gap", 1, 3, true, {2, 5}},
        {"a base number past the last base ends on the last symbol", 9, 2, true, {3, 7}},
        {"positions count the gaps", 1, 8, false, {0, 7}},
        {"positions past either end clamp", 0, 99, false, {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectionFromDialog(read, c.a, c.b, c.dontCountGaps), c.selection);
    }
    // A base number is one more than the count of bases before the index: index 0 gives 1 and
    // index 7, after three bases, gives 4. Converting back is not exact for leading gaps, as 1
    // leads to index 2.
    EXPECT_EQ(SelectionForDialog(read, 7, 0, true), (std::pair<std::int32_t, std::int32_t>{1, 4}));
    EXPECT_EQ(SelectionForDialog(read, -1, -1, false),
              (std::pair<std::int32_t, std::int32_t>{1, 8}));
    EXPECT_EQ(PositionFromDialog(read, 4, true), 7);
    EXPECT_EQ(PositionFromDialog(read, 1, true), 2);
    // Without a caret the dialog starts at 1; otherwise the index is raised by one.
    EXPECT_EQ(CaretForDialog(-1), 1);
    EXPECT_EQ(CaretForDialog(4), 5);
    EXPECT_EQ(SelectionText(read, 7, 0), "Sel: 1/1 : 8/4");
}

}  // namespace
