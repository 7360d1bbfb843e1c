// Pasting n bases (100, 1 000 and 10 000) through the Paste command of the program's windows,
// the clipboard holding them as a user copied them from elsewhere:
//   - Read: into the middle of a mutation read (an SCF trace file of about 630 bases, imported
//     by the program from its command line), in the chromatogram pane of the read's window;
//   - Consensus: into the middle column of the consensus of the contig the program assembles
//     from the twenty mutation reads, each letter carried into every read under the column;
//   - ReadRow: into a read's row of that contig, at its insertion point:
//       - AcrossOthers: a read that ends a column before the read that ends last, at a column
//         the most reads cover: each letter opens a column, with a gap in every read across it
//         (a paste at the read's last base makes it end there first, untimed);
//       - EndsLast: the read that ends last, in its middle: the contig grows at its end;
//       - LongContig: as AcrossOthers, in the contig as it was saved after two earlier pastes
//         of 1 000 bases there, every read across them holding their gaps.
// The program starts as a user starts it on the trace files and opens the read or the contig
// from the explorer (offscreen). Each run is timed from the command until the window has
// painted; between runs the window is closed with its edits dropped and opened again, its
// insertion point put back (untimed). Run it pinned to one core (taskset) and read the medians
// of repetitions: the time should grow with n, not with its square. The counters give the
// program's resident memory before the paste and its peak during the paste (MB).
// SaveAfterPasteIntoReadRow times File > Save of the contig after an AcrossOthers paste of n
// bases (untimed), with the memory before and during the save.
// BlockMoveAfterPasteIntoReadRow times the window's Block Left command after an AcrossOthers
// paste of n bases (untimed): in another read across the paste, which now holds a run of n gaps,
// the two bases after the run, selected with Shift+Right, go left over its last gap.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "explorer/ExplorerFrame.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/FragmentChromoView.h"
#include "lanes/SorlCtrl.h"
#include "platform/qt/Commands.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "tests/app/AppTestSupport.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/ModalAnswer.h"

namespace {

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;
using contigwin::ContigRowLane;

constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 900;
constexpr std::uint32_t kSeed = 20261216u;
// The read the read's window shows: the forward read of the first patient.
constexpr const char* kRead = "/mutations/000256_11cF.scf";
// The earlier pastes that make the long contig.
constexpr int kEarlierPastes = 2;
constexpr int kEarlierPasteBases = 1000;
constexpr double kKilobytesPerMegabyte = 1024.0;

void Paint() {
    QApplication::processEvents();
}

// n random bases, as the clipboard holds them.
QString RandomBases(int n) {
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<int> pick(0, 3);
    std::string bases;
    bases.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        bases += "ACGT"[pick(rng)];
    }
    return QString::fromStdString(bases);
}

// A line of /proc/self/status in MB ("VmRSS:", "VmHWM:").
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / kKilobytesPerMegabyte;
        }
    }
    return 0;
}

// The peak of the resident memory starts again from what is resident now.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The memory around a timed step, over the repetitions: what was resident before the last one,
// and the highest the process reached during any of them, reported as the road's counters.
class MemoryWatch {
public:
    void Start() {
        before_ = StatusMegabytes("VmRSS:");
        ResetPeakMemory();
    }
    void Stop() { peak_ = std::max(peak_, StatusMegabytes("VmHWM:")); }
    void Report(benchmark::State& state) const {
        state.counters["rss_before_MB"] = before_;
        state.counters["peak_MB"] = peak_;
    }

private:
    double before_ = 0;
    double peak_ = 0;
};

// A click at the left edge of the column, which must be in view: the insertion point goes
// before it in the lane's row.
void ClickBefore(CContigAlignmentView& pane, ContigRowLane& lane, int column) {
    int x = 0;
    while (x < lane.width() && lane.GetFirstVisiblePos() + lane.PositionFromX(x) != column) {
        ++x;
    }
    if (x == lane.width()) {
        throw std::runtime_error("the column is not in view");
    }
    QTest::mouseClick(&lane, Qt::LeftButton, {}, QPoint(x + 1, lane.height() / 2));
    if (pane.ActiveLane() != &lane) {
        throw std::runtime_error("the click does not reach the row");
    }
}

// Brings the column into view and puts the insertion point before it in the lane's row.
void PutInsertionPoint(CContigAlignmentView& pane, ContigRowLane& lane, int column) {
    pane.GetCtrl()->EnsureColumnVisible(column);
    pane.GetCtrl()->EnsureLanesVisible(&lane, &lane);
    Paint();
    ClickBefore(pane, lane, column);
}

// The contig's first edit asks whether to go on: a letter typed into the middle of the
// consensus and taken back, the question answered Yes.
void AnswerEditQuestion(CContigFrame& frame) {
    CContigAlignmentView& pane = frame.Alignment();
    ContigRowLane& consensus = *pane.ConsensusLane();
    PutInsertionPoint(pane, consensus, static_cast<int>(consensus.GetText().size()) / 2);
    QTest::keyClick(&pane, Qt::Key_A);
    frame.Actions().Run(app::cmd::kEditUndo);
    Paint();
}

// The program started on trace files, as a user starts it, with its explorer's list in front.
class Program {
public:
    explicit Program(std::vector<std::string> files)
        : application_(folders_.Options(std::move(files))) {
        explorer_ = program_test::StartWithExplorerList(application_);
        if (explorer_ == nullptr) {
            throw std::runtime_error("the program does not start");
        }
        application_.Frame()->resize(kWindowWidth, kWindowHeight);
        Paint();
    }
    ~Program() { program_test::EndWithoutSaving(application_); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    app::SequenceApp& Application() { return application_; }
    explorer::CExplorerFrame& Explorer() { return *explorer_; }

    // Closes every document window, dropping its edits.
    void CloseAll() {
        test_support::MessageBoxAnswer no(QMessageBox::No);
        QMdiArea* area = application_.Frame()->MdiArea();
        for (QMdiSubWindow* window : area->subWindowList()) {
            if (auto* contig = dynamic_cast<CContigFrame*>(window->widget())) {
                contig->CloseWithoutQuestion();
            }
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Paint();
    }

private:
    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion_;
    app_test::AppFolders folders_;
    app::SequenceApp application_;
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// The read's window opened from the explorer, its insertion point in the middle of the read in
// the chromatogram pane.
class ReadWindow {
public:
    ReadWindow() : program_({std::string(QV_TESTDATA_DIR) + kRead}) {}

    void Open() {
        frame_ = program_test::OpenRow<fragwin::CFragmentFrame>(program_.Application(),
                                                                program_.Explorer());
        auto* chrom = frame_ != nullptr
                          ? dynamic_cast<fragwin::CFragmentChromoView*>(frame_->ChromPane())
                          : nullptr;
        if (chrom == nullptr) {
            throw std::runtime_error("the read's window does not open");
        }
        frame_->ActivatePane(fragwin::FragmentView::Pane::chromatogram);
        const auto middle =
            static_cast<std::int32_t>(frame_->Document().Fragment().m_sequence.size() / 2);
        chrom->SetSelection(-1, -1);
        chrom->SetCaret(middle);
        Paint();
    }
    void Close() { program_.CloseAll(); }
    platform::qt::CommandActions& Actions() { return frame_->Actions(); }
    std::size_t Bases() const { return frame_->Document().Fragment().m_sequence.size(); }

private:
    Program program_;
    fragwin::CFragmentFrame* frame_ = nullptr;
};

// The contig of the twenty reads opened from the explorer, its insertion point before the
// middle column of the consensus; the contig's edit question is answered once it opens.
class ContigWindow {
public:
    ContigWindow() : program_(program_test::MutationReads()) {
        frame_ = program_test::AssembleAndOpenContig(program_.Application(), program_.Explorer());
        if (frame_ == nullptr) {
            throw std::runtime_error("the reads are not assembled into a contig");
        }
        Close();
    }

    void Open() {
        frame_ = program_test::OpenRow<CContigFrame>(program_.Application(), program_.Explorer());
        if (frame_ == nullptr) {
            throw std::runtime_error("the contig's window does not open");
        }
        frame_->ActivatePane(contigwin::ContigView::Pane::alignment);
        AnswerEditQuestion(*frame_);
        CContigAlignmentView& pane = frame_->Alignment();
        ContigRowLane& consensus = *pane.ConsensusLane();
        PutInsertionPoint(pane, consensus, static_cast<int>(consensus.GetText().size()) / 2);
        Paint();
    }
    void Close() { program_.CloseAll(); }
    platform::qt::CommandActions& Actions() { return frame_->Actions(); }
    std::size_t Bases() const { return frame_->Alignment().ConsensusLane()->GetText().size(); }

private:
    Program program_;
    CContigFrame* frame_ = nullptr;
};

// Which read of the contig takes the paste, and in which contig.
enum class ReadRoad { acrossOthers, endsLast, longContig };

// The contig of the twenty reads opened from the explorer, its insertion point in a read's row
// as the road chooses; the contig's edit question is answered once it opens.
class ReadRowWindow {
public:
    explicit ReadRowWindow(ReadRoad road) : road_(road), program_(program_test::MutationReads()) {
        frame_ = program_test::AssembleAndOpenContig(program_.Application(), program_.Explorer());
        if (frame_ == nullptr) {
            throw std::runtime_error("the reads are not assembled into a contig");
        }
        assembly_ = program_.Explorer().GetState().setName;
        contig_ = Contig().m_id;
        Close();
        if (road_ != ReadRoad::longContig) {
            return;
        }
        // The earlier pastes, saved with the contig.
        Open();
        for (int i = 0; i < kEarlierPastes; ++i) {
            QApplication::clipboard()->setText(RandomBases(kEarlierPasteBases));
            Actions().Run(app::cmd::kEditPaste);
            Paint();
            PutCaret();
        }
        if (!Actions().Run(app::cmd::kFileSave)) {
            throw std::runtime_error("the contig is not saved");
        }
        Close();
    }

    void Open() {
        // A save shows the main set in the explorer: the contig is found in its assembly.
        explorer::CExplorerFrame& explorer = program_.Explorer();
        if (!explorer.ShowSetType(objAssembly) || !explorer.ShowSet(assembly_)) {
            throw std::runtime_error("the explorer does not show the assembly");
        }
        frame_ = program_test::OpenRow<CContigFrame>(program_.Application(), explorer,
                                                     program_test::RowOf(explorer, contig_));
        if (frame_ == nullptr) {
            throw std::runtime_error("the contig's window does not open");
        }
        frame_->ActivatePane(contigwin::ContigView::Pane::alignment);
        AnswerEditQuestion(*frame_);
        if (road_ != ReadRoad::endsLast) {
            EndBeforeLastRead();
        }
        PutCaret();
        Paint();
    }
    void Close() { program_.CloseAll(); }
    platform::qt::CommandActions& Actions() { return frame_->Actions(); }
    std::size_t Bases() const { return Lane().Row().Fragment().m_sequence.size(); }
    int InsertionColumn() const { return Column(); }

    // The alignment pane's own Block Left command, run as the pane's commands run.
    bool BlockLeft() {
        QWidget owner;
        platform::qt::CommandActions paneActions(
            platform::qt::CommandRouter([this] {
                return std::vector<const platform::qt::CommandTarget*>{
                    &frame_->Alignment().Commands()};
            }),
            &owner);
        paneActions.Add(app::cmd::kBlockLeft, QString());
        return paneActions.Run(app::cmd::kBlockLeft);
    }

    // In a read other than the target that covers the column, the two bases after the run of
    // gaps that a paste there opened, selected as a user selects them: a click before the first,
    // Shift+Right twice. The read's row.
    ContigRowLane& SelectTwoBasesAfterGaps(int column, int n) {
        const std::int32_t target = Target().m_key;
        for (ContigRowLane* lane : frame_->Alignment().FragmentLanes()) {
            const CKySeqFragPos* placement = Contig().FindPlacementByKey(lane->Row().Key());
            if (lane->Row().Key() == target || placement == nullptr ||
                !(placement->m_start < column && column + n + 2 <= placement->m_end)) {
                continue;
            }
            const std::string text(lane->GetText());
            const int first = lane->Row().Columns().first;
            int from = column;
            while (text.at(static_cast<std::size_t>(from - first)) != '-') {
                ++from;
            }
            while (text.at(static_cast<std::size_t>(from - first)) == '-') {
                ++from;
            }
            CContigAlignmentView& pane = frame_->Alignment();
            PutInsertionPoint(pane, *lane, from);
            QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
            Paint();
            return *lane;
        }
        throw std::runtime_error("no other read covers the column");
    }

private:
    const CKyContig& Contig() const { return frame_->Document().Copy().Contig(); }

    // The read of the road: the one that ends last, or, of the reads before it in the contig's
    // list, the one that shares the most columns with it.
    const CKySeqFragPos& Target() const {
        if (road_ == ReadRoad::endsLast) {
            return *Contig().GetLastPlacement();
        }
        const CKySeqFragPos* best = contig_test::ReadBesideTheLast(Contig());
        if (best == nullptr) {
            throw std::runtime_error("no read before the last one shares its columns");
        }
        return *best;
    }

    ContigRowLane& Lane() const {
        const std::int32_t key = Target().m_key;
        for (ContigRowLane* lane : frame_->Alignment().FragmentLanes()) {
            if (lane->Row().Key() == key) {
                return *lane;
            }
        }
        throw std::runtime_error("the read has no row");
    }

    // The column of the insertion point: the middle of the last read, or of the columns the
    // target shares with it the one the most reads cover.
    int Column() const {
        const CKySeqFragPos& target = Target();
        const CKySeqFragPos& last = *Contig().GetLastPlacement();
        if (&target == &last) {
            return (last.m_start + last.m_end) / 2;
        }
        int best = -1;
        int most = 0;
        for (std::int32_t c = std::max(target.m_start, last.m_start) + 1; c < target.m_end; ++c) {
            const auto cover = static_cast<int>(
                std::count_if(Contig().m_placements.begin(), Contig().m_placements.end(),
                              [c](const auto& p) { return p->m_start < c && c <= p->m_end; }));
            if (cover > most) {
                best = c;
                most = cover;
            }
        }
        return best;
    }

    void PutCaret() { PutInsertionPoint(frame_->Alignment(), Lane(), Column()); }

    // The target grows until it ends a column before the read that ends last: letters pasted
    // before its last base.
    void EndBeforeLastRead() {
        const CKySeqFragPos& target = Target();
        const int missing = Contig().GetLastPlacement()->m_end - 1 - target.m_end;
        if (missing <= 0) {
            return;
        }
        PutInsertionPoint(frame_->Alignment(), Lane(), target.m_end);
        QApplication::clipboard()->setText(RandomBases(missing));
        Actions().Run(app::cmd::kEditPaste);
        Paint();
        if (Contig().GetLastPlacement()->m_end - 1 != Target().m_end) {
            throw std::runtime_error("the read does not end before the last one");
        }
    }

    ReadRoad road_;
    Program program_;
    std::string assembly_;
    std::int32_t contig_ = 0;
    CContigFrame* frame_ = nullptr;
};

template <class Window>
void PasteInto(benchmark::State& state, Window& window) {
    const int n = static_cast<int>(state.range(0));
    const QString bases = RandomBases(n);
    MemoryWatch memory;
    for (auto _ : state) {
        state.PauseTiming();
        window.Open();
        QApplication::clipboard()->setText(bases);
        const std::size_t length = window.Bases();
        memory.Start();
        state.ResumeTiming();
        window.Actions().Run(app::cmd::kEditPaste);
        Paint();
        state.PauseTiming();
        memory.Stop();
        const std::size_t after = window.Bases();
        window.Close();
        state.ResumeTiming();
        if (after != length + static_cast<std::size_t>(n)) {
            state.SkipWithError("the paste did not put every base in");
            break;
        }
    }
    state.counters["bases"] = n;
    memory.Report(state);
}

// File > Save of the contig after a paste of n bases into a read row across the others (each
// read across them then holds a run of n gaps), timed until the window has painted. A save
// changes the project, so each program saves once: read the repetitions.
void BM_SaveAfterPasteIntoReadRow(benchmark::State& state) {
    ReadRowWindow window(ReadRoad::acrossOthers);
    const int n = static_cast<int>(state.range(0));
    MemoryWatch memory;
    for (auto _ : state) {
        state.PauseTiming();
        window.Open();
        QApplication::clipboard()->setText(RandomBases(n));
        window.Actions().Run(app::cmd::kEditPaste);
        Paint();
        memory.Start();
        state.ResumeTiming();
        const bool saved = window.Actions().Run(app::cmd::kFileSave);
        Paint();
        state.PauseTiming();
        memory.Stop();
        window.Close();
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError("the contig is not saved");
            break;
        }
    }
    state.counters["bases"] = n;
    memory.Report(state);
}

// The window's Block Left command after a paste of n bases into a read row across the others
// (untimed), timed until the window has painted.
void BM_BlockMoveAfterPasteIntoReadRow(benchmark::State& state) {
    ReadRowWindow window(ReadRoad::acrossOthers);
    const int n = static_cast<int>(state.range(0));
    const QString bases = RandomBases(n);
    for (auto _ : state) {
        state.PauseTiming();
        window.Open();
        const int column = window.InsertionColumn();
        QApplication::clipboard()->setText(bases);
        window.Actions().Run(app::cmd::kEditPaste);
        Paint();
        ContigRowLane& lane = window.SelectTwoBasesAfterGaps(column, n);
        const std::string before(lane.GetText());
        state.ResumeTiming();
        const bool moved = window.BlockLeft();
        Paint();
        state.PauseTiming();
        const bool changed = std::string(lane.GetText()) != before;
        window.Close();
        state.ResumeTiming();
        if (!moved || !changed) {
            state.SkipWithError("the block did not move");
            break;
        }
    }
    state.counters["bases"] = n;
}

void BM_PasteIntoRead(benchmark::State& state) {
    ReadWindow window;
    PasteInto(state, window);
}

void BM_PasteIntoConsensus(benchmark::State& state) {
    ContigWindow window;
    PasteInto(state, window);
}

template <ReadRoad road>
void BM_PasteIntoReadRow(benchmark::State& state) {
    ReadRowWindow window(road);
    PasteInto(state, window);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PasteIntoRead)->Apply(Sizes);
BENCHMARK(BM_PasteIntoConsensus)->Apply(Sizes);
BENCHMARK(BM_PasteIntoReadRow<ReadRoad::acrossOthers>)
    ->Name("BM_PasteIntoReadRow/AcrossOthers")
    ->Apply(Sizes);
BENCHMARK(BM_PasteIntoReadRow<ReadRoad::endsLast>)
    ->Name("BM_PasteIntoReadRow/EndsLast")
    ->Apply(Sizes);
BENCHMARK(BM_PasteIntoReadRow<ReadRoad::longContig>)
    ->Name("BM_PasteIntoReadRow/LongContig")
    ->Apply(Sizes);
BENCHMARK(BM_SaveAfterPasteIntoReadRow)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_BlockMoveAfterPasteIntoReadRow)->Apply(Sizes)->Iterations(1);

}  // namespace
