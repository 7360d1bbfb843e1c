// The program's contig window on a contig of 1 000 and of 2 000 simulated trace reads: reads of
// 600 to 800 bases with four traces each, sampled from both strands of a random genome with
// errors and poor ends, assembled by the program's assembly engine into one contig of about
// 21 000 columns and saved as a project file once per size. The program starts as a user
// starts it on that file, with its own window registration, and the explorer's Open shows the
// contig in its window (offscreen). Steps, each until the window has painted:
//   - Open: the explorer's Open of the contig (the window is closed between runs, untimed);
//   - OpenShown: the same for the contig saved with its chromatograms shown, at the end of a
//     user's road in one run of the program: the reads written as SCF trace files and the
//     program started on them, every read assembled from the explorer at the program's
//     settings, the contig of the most reads opened from the explorer in a maximised window,
//     Show All Chromatograms, the contig saved through the window and the project through the
//     program's Save, the window closed (all untimed);
//   - ConsensusEdit: a consensus letter typed in the middle column, carried into every read
//     under the column ("under" counts them);
//   - Undo: Undo of that letter (the letter is typed again between runs, untimed);
//   - ReverseComplement: the longest read under the middle column turned to the other strand
//     (turned back on the next run);
//   - LongMove: that read moved by a hundred columns to the right (and back on the next run),
//     its letters leaving and reaching a hundred columns at either end;
//   - PageRight / PageDown: the alignment's horizontal or vertical scroll bar paged with every
//     read's chromatogram shown (at the end the bar goes back to its start, untimed);
//   - PageDownShown: the vertical bar paged in the window of the contig the road saved with its
//     chromatograms shown, as it opens;
//   - ShowAll: Show All Chromatograms (Hide All between runs, untimed);
//   - SaveProject / LoadProject: the project file of the contig written and read;
//   - WriteProject: the save's bytes made and dropped, its cost without the disk's.
// Run it pinned to one core (taskset) and read the medians of repetitions.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileDialog>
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
#include "bench/SimulatedTraceReads.h"
#include "bench/WidgetBenchMain.h"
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
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

using explorer::ExplorerState;

using contigwin::CContigAlignmentView;
using contigwin::CContigFrame;

namespace {

constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 900;
// The explorer's local data and the set the assembly run makes.
constexpr int kLocalData = 1;
constexpr const char* kAssemblyName = "Assembly 1";

// A read given simulated traces.
void GiveTraces(CKySeqFrag& read, ObjectIdSource& ids, std::mt19937& rng) {
    bench_support::ScfRead traces = bench_support::SimulatedTraces(read.m_sequence, rng);
    auto chrom = std::make_unique<CKyChromData>();
    chrom->AssignNewId(ids);
    chrom->SetTraces(std::move(traces.traces[0]), std::move(traces.traces[1]),
                     std::move(traces.traces[2]), std::move(traces.traces[3]));
    chrom->SetPeaks(traces.peaks, traces.peaks);
    chrom->SetSpacing(static_cast<float>(bench_support::kSimulatedSamplesPerBase));
    chrom->SetOwner(&read);
    read.m_chrom = std::move(chrom);
    read.m_has_chrom = 1;
}

// The contig of the most reads of an assembly.
CKyContig& LargestContig(const CAssemblyTree& node) {
    const auto& contigs = node.GetAssembly()->m_contigs;
    const auto largest =
        std::max_element(contigs.begin(), contigs.end(), [](const auto& a, const auto& b) {
            return a->m_placements.size() < b->m_placements.size();
        });
    if (largest == contigs.end()) {
        throw std::runtime_error("the assembly made no contig");
    }
    return **largest;
}

// The simulated reads imported into a project and assembled into one contig.
class SimulatedProject final : private project_test::ProjectFixture {
public:
    explicit SimulatedProject(int reads) {
        const cap_test::SimulatedReads simulated = bench_support::SimulatedContigReads(reads);
        std::mt19937 rng(bench_support::kSimulatedSeed);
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
        CKyContig& largest = LargestContig(*node);
        contigName_ = largest.m_name;
        // The chromatograms under the rows start hidden, as a new user's contigs show them.
        largest.m_view_settings.m_show_as_graph = 0;
        reads_ = static_cast<int>(largest.m_placements.size());
        columns_ = static_cast<int>(largest.m_consensus.size());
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

// The project file of `reads` simulated reads, made once per size.
using SavedProject = bench_support::SavedProject<SimulatedProject>;

SavedProject& Saved(int reads) {
    static std::map<int, SavedProject> saved;
    SavedProject& entry = saved[reads];
    if (!entry.project) {
        entry.project = std::make_unique<SimulatedProject>(reads);
        entry.path = test_support::UniqueTempPath("bench-contig-" + std::to_string(reads) + ".twp");
        SaveProjectFile(entry.path, entry.project->Project());
    }
    return entry;
}

void Paint() {
    QApplication::processEvents();
}

// The simulated reads of a project of `reads` reads written as SCF trace files, as a
// sequencer's software leaves them, once per size.
class TraceFiles {
public:
    explicit TraceFiles(int reads)
        : paths_(bench_support::WriteSimulatedTraceFiles(folder_.path(), reads)) {}
    const std::vector<std::string>& Paths() const { return paths_; }
    // A path in the files' folder.
    std::string Path(const std::string& name) const { return folder_ / name; }

private:
    test_support::TempFolder folder_;
    std::vector<std::string> paths_;
};

TraceFiles& Traces(int reads) {
    static std::map<int, std::unique_ptr<TraceFiles>> files;
    std::unique_ptr<TraceFiles>& entry = files[reads];
    if (!entry) {
        entry = std::make_unique<TraceFiles>(reads);
    }
    return *entry;
}

// The program started as a user starts it, on a project or on trace files to import.
class Program {
public:
    // Started on the saved project, showing the assembly's contigs.
    Program(const std::string& path, std::string contig) : Program(std::vector<std::string>{path}) {
        contig_ = std::move(contig);
        ShowAssembly();
    }

    // Started on the files.
    explicit Program(std::vector<std::string> files)
        : application_(folders_.Options(std::move(files))) {
        RegisterProgramWindows(application_);
        if (!application_.InitInstance()) {
            throw std::runtime_error("the program does not start");
        }
        application_.Frame()->resize(kWindowWidth, kWindowHeight);
        explorer_ = dynamic_cast<explorer::CExplorerFrame*>(application_.Frame()->Explorer());
        if (explorer_ == nullptr) {
            throw std::runtime_error("the program shows no explorer");
        }
        Paint();
    }

    // Every read of the project assembled from the explorer's list at the program's settings;
    // the assembly's contigs shown, the one of the most reads to be opened.
    void AssembleAll() {
        explorer_->RefreshAll();
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
        explorer_->List().SelectAll();
        if (!explorer_->RunCommand(app::cmd::kAssemble)) {
            throw std::runtime_error("the reads cannot be assembled");
        }
        const CKySeqProject* project = application_.GetProject();
        const CAssemblyTree* node =
            project != nullptr ? project->FindAssemblyByName(kAssemblyName) : nullptr;
        if (node == nullptr || node->GetAssembly() == nullptr) {
            throw std::runtime_error("the assembly run made no assembly");
        }
        contig_ = LargestContig(*node).m_name;
        ShowAssembly();
    }

    // The explorer's Open of the contig, until the window has painted.
    CContigFrame& Open() {
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
        if (!SelectContig() || !explorer_->RunCommand(app::cmd::kOpen)) {
            throw std::runtime_error("the explorer does not open the contig");
        }
        Paint();
        auto* frame = dynamic_cast<CContigFrame*>(Window().widget());
        if (frame == nullptr) {
            throw std::runtime_error("no contig window");
        }
        return *frame;
    }

    // The newest window.
    QMdiSubWindow& Window() {
        const QList<QMdiSubWindow*> windows = application_.Frame()->MdiArea()->subWindowList();
        if (windows.isEmpty()) {
            throw std::runtime_error("no window is open");
        }
        return *windows.back();
    }

    // The program's Save of the project, from the explorer; a project never saved is saved as
    // `path`, as the user names it in the file dialog.
    void SaveProject(const std::string& path) {
        test_support::ModalAnswer name([&path](QWidget& modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
                dialog->selectFile(QString::fromStdString(path));
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        if (!explorer_->RunCommand(app::cmd::kSave)) {
            throw std::runtime_error("the project cannot be saved");
        }
        Paint();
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

    const std::string& Contig() const { return contig_; }

private:
    void ShowAssembly() {
        if (!explorer_->ApplyState(ExplorerState(kLocalData, objAssembly, kAssemblyName))) {
            throw std::runtime_error("the explorer does not show the assembly");
        }
        explorer_->SetActivePane(explorer::CExplorerFrame::Pane::list);
        Paint();
    }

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

// The user's road to a contig saved with its chromatograms shown: the simulated reads' trace
// files imported by starting the program on them, assembled from the explorer, the contig of
// the most reads opened from the explorer in a maximised window, Show All Chromatograms in the
// window, the contig saved through the window and the project through the program's Save, and
// the window closed. The program stays open on the project for the next Open.
class ShownRoad {
public:
    explicit ShownRoad(int reads)
        : reads_(reads), path_(Traces(reads).Path("shown.twp")), program_(Traces(reads).Paths()) {
        program_.AssembleAll();
        CContigFrame& frame = program_.Open();
        program_.Window().showMaximized();
        Paint();
        if (!frame.Actions().Run(app::cmd::kShowAllChromatograms) ||
            !frame.Actions().Run(app::cmd::kFileSave)) {
            throw std::runtime_error("the contig window does not show and save the traces");
        }
        Paint();
        // A road made again at this size (another benchmark's) saves over the last one's
        // project, which the file dialog would otherwise ask about.
        std::filesystem::remove(path_);
        program_.SaveProject(path_);
        if (!std::filesystem::exists(path_)) {
            throw std::runtime_error("the project was not saved");
        }
        program_.CloseAll();
    }
    Program& Started() { return program_; }
    int Reads() const { return reads_; }

private:
    int reads_ = 0;
    std::string path_;
    Program program_;
};

// The road at one size at a time, kept for every run of the benchmarks at that size and dropped
// before the application ends.
ShownRoad& Road(int reads) {
    static std::unique_ptr<ShownRoad> road;
    static const bool dropped = [] {
        bench_support::AtWidgetsEnd([] { road.reset(); });
        return true;
    }();
    benchmark::DoNotOptimize(dropped);
    if (!road || road->Reads() != reads) {
        road.reset();
        road = std::make_unique<ShownRoad>(reads);
    }
    return *road;
}

// The program with its contig window open; the window closes with the step.
struct OpenWindow {
    explicit OpenWindow(int reads)
        : program(Saved(reads).path, Saved(reads).project->ContigName()), frame(program.Open()) {}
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

// The reads and columns of the contig the window shows.
void CountContig(benchmark::State& state, CContigFrame& frame) {
    const contigwin::ContigWorkingCopy& copy = frame.Document().Copy();
    state.counters["reads"] = static_cast<double>(copy.FragmentRows().size());
    state.counters["columns"] = static_cast<double>(copy.Contig().m_consensus.size());
}

// The explorer's Open of the program's contig, the window closed between runs.
void TimeOpen(benchmark::State& state, Program& program) {
    for (auto _ : state) {
        CContigFrame& frame = program.Open();
        benchmark::DoNotOptimize(&frame);
        state.PauseTiming();
        CountContig(state, frame);
        program.CloseAll();
        state.ResumeTiming();
    }
}

void BM_Open(benchmark::State& state) {
    SavedProject& saved = Saved(Reads(state));
    Program program(saved.path, saved.project->ContigName());
    TimeOpen(state, program);
}

// The Open that ends the user's road, in the program that took it.
void BM_OpenShown(benchmark::State& state) {
    TimeOpen(state, Road(static_cast<int>(state.range(0))).Started());
}

// The middle column and the reads under it.
int MiddleColumn(CContigFrame& frame, int* under) {
    const contigwin::ContigWorkingCopy& copy = frame.Document().Copy();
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
    const contigwin::ContigWorkingCopy& copy = frame.Document().Copy();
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

// Pages the alignment's horizontal or vertical scroll bar.
void PageBar(benchmark::State& state, CContigAlignmentView& pane, bool horizontal) {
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
}

// Pages a bar with every chromatogram shown by the user.
void PageShown(benchmark::State& state, bool horizontal) {
    OpenWindow open(Reads(state));
    open.frame.Actions().Run(app::cmd::kShowAllChromatograms);
    Paint();
    PageBar(state, open.Pane(), horizontal);
    open.frame.Actions().Run(app::cmd::kHideAllChromatograms);
}

void BM_PageRight(benchmark::State& state) {
    PageShown(state, true);
}

void BM_PageDown(benchmark::State& state) {
    PageShown(state, false);
}

// Pages down in the window of the contig the road saved with its chromatograms shown.
void BM_PageDownShown(benchmark::State& state) {
    Program& program = Road(static_cast<int>(state.range(0))).Started();
    CContigFrame& frame = program.Open();
    CountContig(state, frame);
    PageBar(state, frame.Alignment(), false);
    program.CloseAll();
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
