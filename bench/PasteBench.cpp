// Pasting n bases (100, 1 000 and 10 000) through the Paste command of the program's windows,
// the clipboard holding them as a user copied them from elsewhere:
//   - Read: into the middle of a mutation read (an SCF trace file of about 630 bases, imported
//     by the program from its command line), in the chromatogram pane of the read's window;
//   - Consensus: into the middle column of the consensus of the contig the program assembles
//     from the twenty mutation reads, each letter carried into every read under the column.
// The program starts as a user starts it on the trace files and opens the read or the contig
// from the explorer (offscreen). Each run is timed from the command until the window has
// painted; between runs the window is closed with its edits dropped and opened again, its
// insertion point put back in the middle (untimed). Run it pinned to one core (taskset) and
// read the medians of repetitions: the time should grow with n, not with its square.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <cstdint>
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
#include "sequencing/fragment/KySeqFrag.h"
#include "tests/app/AppTestSupport.h"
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
        CContigAlignmentView& pane = frame_->Alignment();
        ContigRowLane& consensus = *pane.ConsensusLane();
        const int column = static_cast<int>(consensus.GetText().size()) / 2;
        pane.GetCtrl()->EnsureColumnVisible(column);
        Paint();
        // The first edit asks whether to go on: a letter typed and taken back.
        ClickBefore(pane, consensus, column);
        QTest::keyClick(&pane, Qt::Key_A);
        Actions().Run(app::cmd::kEditUndo);
        ClickBefore(pane, consensus, column);
        Paint();
    }
    void Close() { program_.CloseAll(); }
    platform::qt::CommandActions& Actions() { return frame_->Actions(); }
    std::size_t Bases() const { return frame_->Alignment().ConsensusLane()->GetText().size(); }

private:
    // A click at the left edge of the column: the insertion point goes before it.
    static void ClickBefore(CContigAlignmentView& pane, ContigRowLane& lane, int column) {
        int x = 0;
        while (x < lane.width() && lane.GetFirstVisiblePos() + lane.PositionFromX(x) != column) {
            ++x;
        }
        if (x == lane.width()) {
            throw std::runtime_error("the middle column is not in view");
        }
        QTest::mouseClick(&lane, Qt::LeftButton, {}, QPoint(x + 1, lane.height() / 2));
        if (pane.ActiveLane() != &lane) {
            throw std::runtime_error("the click does not reach the consensus");
        }
    }

    Program program_;
    CContigFrame* frame_ = nullptr;
};

template <class Window>
void PasteInto(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Window window;
    QApplication::clipboard()->setText(RandomBases(n));
    for (auto _ : state) {
        state.PauseTiming();
        window.Open();
        const std::size_t before = window.Bases();
        state.ResumeTiming();
        window.Actions().Run(app::cmd::kEditPaste);
        Paint();
        state.PauseTiming();
        const std::size_t after = window.Bases();
        window.Close();
        state.ResumeTiming();
        if (after != before + static_cast<std::size_t>(n)) {
            state.SkipWithError("the paste did not put every base in");
            break;
        }
    }
    state.counters["bases"] = n;
}

void BM_PasteIntoRead(benchmark::State& state) {
    PasteInto<ReadWindow>(state);
}

void BM_PasteIntoConsensus(benchmark::State& state) {
    PasteInto<ContigWindow>(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PasteIntoRead)->Apply(Sizes);
BENCHMARK(BM_PasteIntoConsensus)->Apply(Sizes);

}  // namespace
