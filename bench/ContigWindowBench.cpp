// The program's contig window on a contig of 1 000 and of 2 000 simulated trace reads: reads of
// 600 to 800 bases with four traces each, sampled from both strands of a random genome with
// errors and poor ends, assembled by the program's assembly engine into one contig of about
// 21 000 columns and saved as a project file once per size. The program starts as a user
// starts it on that file, with its own window registration, and the explorer's Open shows the
// contig in its window (offscreen). Steps, each until the window has painted:
//   - Open: the explorer's Open of the contig (the window is closed between runs, untimed);
//   - OpenShown: the same for the contig saved with its chromatograms shown;
//   - ConsensusEdit: a consensus letter typed in the middle column, carried into every read
//     under the column ("under" counts them);
//   - Undo: Undo of that letter (the letter is typed again between runs, untimed);
//   - ReverseComplement: the longest read under the middle column turned to the other strand
//     (turned back on the next run);
//   - LongMove: that read moved by a hundred columns to the right (and back on the next run),
//     its letters leaving and reaching a hundred columns at either end;
//   - PageRight / PageDown: the alignment's horizontal or vertical scroll bar paged with every
//     read's chromatogram shown (at the end the bar goes back to its start, untimed);
//   - PageDownShown: the vertical bar paged in the window of the contig saved with its
//     chromatograms shown, as it opens;
//   - ShowAll: Show All Chromatograms (Hide All between runs, untimed);
//   - SaveProject / LoadProject: the project file of the contig written and read;
//   - WriteProject: the save's bytes made and dropped, its cost without the disk's.
// Run it pinned to one core (taskset) and read the medians of repetitions.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "bench/SavedProjectFile.h"
#include "contigwin/ContigAlignmentView.h"
#include "contigwin/frame/ContigFrame.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "explorer/model/ObjectList.h"
#include "lanes/SorlCtrl.h"
#include "main/windows/ProgramWindows.h"
#include "platform/DiskFile.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/app/AppTestSupport.h"
#include "tests/sequencing/assembly/CapTestData.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/EditQuestionAnswer.h"
#include "tests/support/TempFolder.h"

using explorer::ExplorerState;

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;

namespace {

constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 900;
// The simulated reads reach about this many columns whatever their number.
constexpr double kGenomeBases = 21000.0;
constexpr double kMeanReadBases = 700.0;
constexpr std::uint32_t kSeed = 20240611u;
// The share of the simulated errors the reads carry: enough for gaps in the alignment, few
// enough that every read joins the one contig.
constexpr double kNoise = 0.1;
// The traces of a simulated read: samples per base, the height of a called peak, the signal
// between peaks.
constexpr int kSamplesPerBase = 12;
constexpr double kPeakHeight = 1200.0;
constexpr double kPeakWidth = 2.2;
constexpr int kBaseline = 20;
// The explorer's local data and the set the assembly run makes.
constexpr int kLocalData = 1;
constexpr const char* kAssemblyName = "Assembly 1";

// A read of simulated traces: one peak per base in the base's trace, a little signal elsewhere.
void GiveTraces(CKySeqFrag& read, ObjectIdSource& ids, std::mt19937& rng) {
    const int n = static_cast<int>(read.m_sequence.size());
    const auto samples = static_cast<std::size_t>(n * kSamplesPerBase + kSamplesPerBase);
    std::array<CKyChromData::Trace, 4> traces;
    std::uniform_int_distribution<int> noise(0, kBaseline);
    for (auto& t : traces) {
        t.resize(samples);
        for (auto& v : t) {
            v = static_cast<std::uint16_t>(noise(rng));
        }
    }
    CKyChromData::Peaks peaks;
    std::uniform_real_distribution<double> height(0.5, 1.0);
    for (int i = 0; i < n; ++i) {
        const int peak = i * kSamplesPerBase + kSamplesPerBase / 2;
        peaks.push_back(peak);
        const char letter = read.m_sequence[static_cast<std::size_t>(i)];
        const std::size_t trace = std::string("ACGT").find(letter);
        const double top = kPeakHeight * height(rng);
        for (int d = -kSamplesPerBase / 2; d < kSamplesPerBase / 2; ++d) {
            const double v = top * std::exp(-(d * d) / (2.0 * kPeakWidth * kPeakWidth));
            auto& sample =
                trace != std::string::npos
                    ? traces[trace][static_cast<std::size_t>(peak + d)]
                    : traces[static_cast<std::size_t>(i % 4)][static_cast<std::size_t>(peak + d)];
            sample = static_cast<std::uint16_t>(
                std::max<double>(sample, trace != std::string::npos ? v : v / 3));
        }
    }
    auto chrom = std::make_unique<CKyChromData>();
    chrom->AssignNewId(ids);
    chrom->SetTraces(traces[0], traces[1], traces[2], traces[3]);
    chrom->SetPeaks(peaks, peaks);
    chrom->SetSpacing(static_cast<float>(kSamplesPerBase));
    chrom->SetOwner(&read);
    read.m_chrom = std::move(chrom);
    read.m_has_chrom = 1;
}

// The simulated reads imported into a project and assembled into one contig.
class SimulatedProject final : private project_test::ProjectFixture {
public:
    // `shown`: the contig is saved with its chromatograms shown.
    SimulatedProject(int reads, bool shown) {
        const double coverage = reads * kMeanReadBases / kGenomeBases;
        const cap_test::SimulatedReads simulated =
            cap_test::SimulatedProjectWithOrigins(reads, kSeed, coverage, kNoise);
        std::mt19937 rng(kSeed);
        for (const cap_test::TestRead& r : simulated.reads) {
            auto frag = std::make_unique<CKySeqFrag>(1, r.sequence, "", r.name);
            frag->AssignNewId(*project);
            frag->m_original = r.sequence;
            frag->m_linear = 1;
            frag->UpperCaseSequences();
            frag->RebuildComplement();
            GiveTraces(*frag, *project, rng);
            frag->BuildBaseMap();
            if (!project->AddFragment(std::move(frag))) {
                throw std::runtime_error("a simulated read cannot be added");
            }
        }
        const CAssemblyTree* node = Assemble(ProjectReads());
        if (node == nullptr) {
            throw std::runtime_error("the simulated reads cannot be assembled");
        }
        const auto& contigs = node->GetAssembly()->m_contigs;
        const auto largest =
            std::max_element(contigs.begin(), contigs.end(), [](const auto& a, const auto& b) {
                return a->m_placements.size() < b->m_placements.size();
            });
        if (largest == contigs.end()) {
            throw std::runtime_error("the assembly made no contig");
        }
        contigName_ = (*largest)->m_name;
        // The chromatograms under the rows start hidden, as a new user's contigs show them,
        // unless the contig was saved with them shown.
        (*largest)->m_view_settings.m_show_as_graph = shown ? 1 : 0;
        reads_ = static_cast<int>((*largest)->m_placements.size());
        columns_ = static_cast<int>((*largest)->m_consensus.size());
    }
    CKySeqProject& Project() { return *project; }
    std::unique_ptr<CKySeqProject> MakeEmpty() { return std::make_unique<CKySeqProject>(shell); }
    // The contig of the most reads.
    const std::string& ContigName() const { return contigName_; }
    int ContigReads() const { return reads_; }
    int ContigColumns() const { return columns_; }

private:
    void TestBody() override {}

    std::string contigName_;
    int reads_ = 0;
    int columns_ = 0;
};

// The project file of `reads` simulated reads, made once per size and way of showing the
// chromatograms.
using SavedProject = bench_support::SavedProject<SimulatedProject>;

SavedProject& Saved(int reads, bool shown = false) {
    static std::map<std::pair<int, bool>, SavedProject> saved;
    SavedProject& entry = saved[{reads, shown}];
    if (!entry.project) {
        entry.project = std::make_unique<SimulatedProject>(reads, shown);
        entry.path = test_support::UniqueTempPath("bench-contig-" + std::to_string(reads) +
                                                  (shown ? "-shown" : "") + ".twp");
        SaveProjectFile(entry.path, entry.project->Project());
    }
    return entry;
}

void Paint() {
    QApplication::processEvents();
}

// The program started on the saved project, as a user starts it.
class Program {
public:
    Program(const std::string& path, std::string contig)
        : application_(folders_.Options({path})), contig_(std::move(contig)) {
        RegisterProgramWindows(application_);
        if (!application_.InitInstance()) {
            throw std::runtime_error("the program does not start");
        }
        application_.Frame()->resize(kWindowWidth, kWindowHeight);
        explorer_ = dynamic_cast<explorer::CExplorerFrame*>(application_.Frame()->Explorer());
        if (explorer_ == nullptr ||
            !explorer_->ApplyState(ExplorerState(kLocalData, objAssembly, kAssemblyName))) {
            throw std::runtime_error("the explorer does not show the assembly");
        }
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
        Paint();
    }

    // The explorer's Open of the contig, until the window has painted.
    CContigFrame& Open() {
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
        if (!SelectContig() || !explorer_->RunCommand(app::cmd::kOpen)) {
            throw std::runtime_error("the explorer does not open the contig");
        }
        Paint();
        QMdiArea* area = application_.Frame()->MdiArea();
        auto* frame = dynamic_cast<CContigFrame*>(area->subWindowList().back()->widget());
        if (frame == nullptr) {
            throw std::runtime_error("no contig window");
        }
        return *frame;
    }

    // Closes the open window, dropping its edits.
    void CloseAll() {
        QMdiArea* area = application_.Frame()->MdiArea();
        for (QMdiSubWindow* window : area->subWindowList()) {
            if (auto* frame = dynamic_cast<CContigFrame*>(window->widget())) {
                frame->CloseWithoutQuestion();
            }
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Paint();
    }

private:
    // The contig's entry in the explorer's list, selected as a click selects it.
    bool SelectContig() {
        for (const CObjInfo* entry : explorer_->List().Model().List().Items()) {
            if (entry->m_type == objContig && entry->m_name == contig_) {
                explorer_->SelectListItems({entry});
                explorer_->FocusListItem(entry);
                explorer_->SelectListItems({entry});
                return true;
            }
        }
        return false;
    }

    // The contig's edit question, answered Yes as a user who goes on editing answers it.
    test_support::EditQuestionAnswer editQuestion_;
    app_test::AppFolders folders_;
    app::SequenceApp application_;
    std::string contig_;
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// The program with its contig window open; the window closes with the step.
struct OpenWindow {
    explicit OpenWindow(int reads, bool shown = false)
        : program(Saved(reads, shown).path, Saved(reads, shown).project->ContigName()),
          frame(program.Open()) {}
    ~OpenWindow() { program.CloseAll(); }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;
    CContigAlignmentView& Pane() { return frame.Alignment(); }

    Program program;
    CContigFrame& frame;
};

int Reads(benchmark::State& state) {
    const int reads = static_cast<int>(state.range(0));
    const SimulatedProject& project = *Saved(reads).project;
    state.counters["reads"] = project.ContigReads();
    state.counters["columns"] = project.ContigColumns();
    return reads;
}

void Open(benchmark::State& state, bool shown) {
    SavedProject& saved = Saved(Reads(state), shown);
    Program program(saved.path, saved.project->ContigName());
    for (auto _ : state) {
        CContigFrame& frame = program.Open();
        benchmark::DoNotOptimize(&frame);
        state.PauseTiming();
        program.CloseAll();
        state.ResumeTiming();
    }
}

void BM_Open(benchmark::State& state) {
    Open(state, false);
}

void BM_OpenShown(benchmark::State& state) {
    Open(state, true);
}

// The middle column and the reads under it.
int MiddleColumn(CContigFrame& frame, int* under) {
    const contigmodel::ContigWorkingCopy& copy = frame.Document().Copy();
    const int column = static_cast<int>(copy.Contig().m_consensus.size()) / 2;
    *under = 0;
    for (const auto& row : copy.FragmentRows()) {
        *under += row->Columns().first <= column && column <= row->Columns().last ? 1 : 0;
    }
    return column;
}

// The column scrolled on screen, as a user sees a column before clicking it.
void ScrollOnScreen(CContigAlignmentView& pane, int column) {
    pane.GetCtrl()->EnsureColumnVisible(column);
    Paint();
}

void TypeConsensus(CContigAlignmentView& pane, int column, bool c) {
    pane.GetCtrl()->SelectPane(pane.ConsensusLane(), 0, true);
    pane.SetSelection(column, column + 1, false);
    QTest::keyClick(&pane, c ? Qt::Key_C : Qt::Key_G);
    Paint();
}

void BM_ConsensusEdit(benchmark::State& state) {
    OpenWindow open(Reads(state));
    CContigAlignmentView& pane = open.Pane();
    int under = 0;
    const int column = MiddleColumn(open.frame, &under);
    ScrollOnScreen(pane, column);
    bool c = false;
    for (auto _ : state) {
        TypeConsensus(pane, column, c = !c);
    }
    state.counters["under"] = under;
}

void BM_Undo(benchmark::State& state) {
    OpenWindow open(Reads(state));
    CContigAlignmentView& pane = open.Pane();
    int under = 0;
    const int column = MiddleColumn(open.frame, &under);
    ScrollOnScreen(pane, column);
    bool c = false;
    for (auto _ : state) {
        state.PauseTiming();
        TypeConsensus(pane, column, c = !c);
        state.ResumeTiming();
        open.frame.Actions().Run(app::cmd::kEditUndo);
        Paint();
    }
    state.counters["under"] = under;
}

// The longest read under the column.
notices::FragmentKey LongestReadAt(CContigFrame& frame, int column) {
    const contigmodel::ContigWorkingCopy& copy = frame.Document().Copy();
    notices::FragmentKey key = 0;
    int longest = -1;
    for (const auto& row : copy.FragmentRows()) {
        const int first = row->Columns().first;
        const int last = row->Columns().last;
        if (first <= column && column <= last && last - first > longest) {
            longest = last - first;
            key = row->Key();
        }
    }
    return key;
}

void BM_ReverseComplement(benchmark::State& state) {
    OpenWindow open(Reads(state));
    int under = 0;
    const notices::FragmentKey read = LongestReadAt(open.frame, MiddleColumn(open.frame, &under));
    for (auto _ : state) {
        if (!open.Pane().ReverseFragment(read)) {
            state.SkipWithError("the read cannot be reversed");
            return;
        }
        Paint();
    }
}

void BM_LongMove(benchmark::State& state) {
    constexpr std::int32_t kColumns = 100;
    OpenWindow open(Reads(state));
    int under = 0;
    const notices::FragmentKey read = LongestReadAt(open.frame, MiddleColumn(open.frame, &under));
    std::int32_t delta = kColumns;
    for (auto _ : state) {
        if (!open.Pane().MoveFragment(read, delta)) {
            state.SkipWithError("the read cannot be moved");
            return;
        }
        Paint();
        delta = -delta;
    }
}

// Pages a scroll bar of the alignment with every chromatogram shown: shown by the user, or as
// the contig was saved (`saved`).
void PageBar(benchmark::State& state, bool horizontal, bool saved = false) {
    OpenWindow open(Reads(state), saved);
    CContigAlignmentView& pane = open.Pane();
    if (!saved) {
        open.frame.Actions().Run(app::cmd::kShowAllChromatograms);
        Paint();
    }
    auto bars = pane.GetCtrl()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : bars) {
        if (b->orientation() == (horizontal ? Qt::Horizontal : Qt::Vertical)) {
            bar = b;
        }
    }
    if (bar == nullptr) {
        state.SkipWithError("no scroll bar");
        return;
    }
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            state.PauseTiming();
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            Paint();
            state.ResumeTiming();
        }
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        Paint();
    }
    if (!saved) {
        open.frame.Actions().Run(app::cmd::kHideAllChromatograms);
    }
}

void BM_PageRight(benchmark::State& state) {
    PageBar(state, true);
}

void BM_PageDown(benchmark::State& state) {
    PageBar(state, false);
}

void BM_PageDownShown(benchmark::State& state) {
    PageBar(state, false, true);
}

void BM_ShowAll(benchmark::State& state) {
    OpenWindow open(Reads(state));
    for (auto _ : state) {
        open.frame.Actions().Run(app::cmd::kShowAllChromatograms);
        Paint();
        state.PauseTiming();
        open.frame.Actions().Run(app::cmd::kHideAllChromatograms);
        Paint();
        state.ResumeTiming();
    }
}

void BM_SaveProject(benchmark::State& state) {
    SavedProject& saved = Saved(Reads(state));
    const std::string path = test_support::UniqueTempPath("bench-contig-save.twp");
    for (auto _ : state) {
        SaveProjectFile(path, saved.project->Project());
    }
    bench_support::ReportFileSize(state, path);
    std::filesystem::remove(path);
}

// Takes the bytes of a project file and drops them: the save's own work without the disk's.
class DroppingSink final : public platform::ByteSink {
public:
    void Write(const void* data, std::size_t size) override {
        benchmark::DoNotOptimize(data);
        bytes += size;
    }
    std::size_t bytes = 0;
};

// The save's formatting alone: the project file's bytes made and dropped.
void BM_WriteProject(benchmark::State& state) {
    SavedProject& saved = Saved(Reads(state));
    for (auto _ : state) {
        DroppingSink sink;
        WriteProjectFile(sink, saved.project->Project());
        benchmark::DoNotOptimize(sink.bytes);
    }
}

void BM_LoadProject(benchmark::State& state) {
    SavedProject& saved = Saved(Reads(state));
    for (auto _ : state) {
        std::unique_ptr<CKySeqProject> project = saved.project->MakeEmpty();
        platform::FileReader file(saved.path);
        ReadProjectFile(file, *project);
        benchmark::DoNotOptimize(project.get());
    }
    bench_support::ReportFileSize(state, saved.path);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_OpenShown)->Apply(Sizes);
BENCHMARK(BM_ConsensusEdit)->Apply(Sizes);
BENCHMARK(BM_Undo)->Apply(Sizes);
BENCHMARK(BM_ReverseComplement)->Apply(Sizes);
BENCHMARK(BM_LongMove)->Apply(Sizes);
BENCHMARK(BM_PageRight)->Apply(Sizes);
BENCHMARK(BM_PageDown)->Apply(Sizes);
BENCHMARK(BM_PageDownShown)->Apply(Sizes);
BENCHMARK(BM_ShowAll)->Apply(Sizes);
BENCHMARK(BM_SaveProject)->Apply(Sizes);
BENCHMARK(BM_WriteProject)->Apply(Sizes);
BENCHMARK(BM_LoadProject)->Apply(Sizes);

}  // namespace
