// The contig window's document and alignment pane on the simulated contig of 1 000 reads of 800
// bases: opening the document with its pane (the pane shown and painted once), and one
// consensus letter typed into the pane and carried into every read that covers it. The heap the
// open contig takes is reported as "heap_MB".

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <string>

#include "ContigBenchSupport.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/ContigDoc.h"
#include "lanes/SorlCtrl.h"
#include "platform/Message.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/contigwin/ContigWindowFakes.h"
#include "tests/support/EditQuestionAnswer.h"

using contigwin::CContigAlignmentView;
using contigwin::CContigDoc;

namespace {

constexpr int kPaneWidth = 1200;
constexpr int kPaneHeight = 800;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

// A contig window's document and pane, shown and painted once.
struct OpenContig {
    explicit OpenContig(CKyContig& contig) {
        doc.SetWindow(&window);
        doc.SetContig(contig);
        pane = std::make_unique<CContigAlignmentView>(doc, &frame, frames);
        pane->resize(kPaneWidth, kPaneHeight);
        pane->show();
        QApplication::processEvents();
    }
    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion;
    CKySeqProject project;
    contig_test::SilentFrame mainFrame;
    contig_test::SilentFrame frame;
    contig_test::NoTopFrames frames;
    contig_test::InertDocWindow window;
    CContigDoc doc{project, mainFrame};
    std::unique_ptr<CContigAlignmentView> pane;
};

// The document holds the project's contig, which it writes back into on a save.
CKyContig& ProjectContig() {
    static const std::unique_ptr<CKyContig> contig =
        contig_test::HandContig(contig_bench::SimulatedRows());
    return *contig;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_OpenContigWindow(benchmark::State& state) {
    CKyContig& contig = ProjectContig();
    double megabytes = 0.0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        OpenContig open(contig);
        megabytes = static_cast<double>(HeapInUse() - before) / kBytesPerMegabyte;
        benchmark::DoNotOptimize(open.pane.get());
    }
    state.counters["heap_MB"] = megabytes;
}
BENCHMARK(BM_OpenContigWindow)->Unit(benchmark::kMillisecond);

// A letter typed over one consensus column in the middle, alternating C and G.
void BM_PaneConsensusEdit(benchmark::State& state) {
    OpenContig open(ProjectContig());
    CContigAlignmentView& pane = *open.pane;
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    const int column = contig_bench::kColumns / 2;
    int i = 0;
    for (auto _ : state) {
        pane.SetSelection(column, column + 1, false);
        QKeyEvent key(QEvent::KeyPress, ++i % 2 == 0 ? Qt::Key_C : Qt::Key_G, Qt::NoModifier);
        QApplication::sendEvent(&pane, &key);
    }
}
BENCHMARK(BM_PaneConsensusEdit)->Unit(benchmark::kMillisecond);

}  // namespace
