// Opening n reads at once (1, 20 and 97) from the explorer, as a user selects them in the list and
// chooses Open: the program starts as a user starts it on 97 simulated trace reads written as SCF
// files (reads of 600 to 800 bases with four traces each), and each run selects the first n rows
// of the explorer's list and runs its Open, timed until every read's window is open and the
// program has painted. The windows are closed between runs (untimed). Opening n windows should
// cost n times one window; "per_window" is the time of one run divided by n.
// Idle: with the n windows open (untimed), the program waits for the user for a second; its CPU
// time is what the open windows cost while nothing happens, which should not grow with n.
// Run it pinned to one core (taskset) and read the medians of repetitions.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/SequenceApp.h"
#include "app/api/CommandIds.h"
#include "bench/SimulatedTraceReads.h"
#include "bench/WidgetBenchMain.h"
#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "fragwin/frame/FragmentFrame.h"
#include "tests/app/AppTestSupport.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWindowWidth = 1400;
constexpr int kWindowHeight = 900;
// The reads the program imports: the most a run opens.
constexpr int kReads = 97;

void Paint() {
    QApplication::processEvents();
}

// The program started on the simulated reads' trace files, with its explorer's list in front.
class Program {
public:
    Program()
        : files_(bench_support::WriteSimulatedTraceFiles(folder_.path(), kReads)),
          application_(folders_.Options(files_)) {
        explorer_ = program_test::StartWithExplorerList(application_);
        if (explorer_ == nullptr) {
            throw std::runtime_error("the program does not start");
        }
        if (explorer_->List().Model().rowCount() != kReads) {
            throw std::runtime_error("the program did not import every read");
        }
        application_.Frame()->resize(kWindowWidth, kWindowHeight);
        Paint();
    }
    ~Program() { program_test::EndWithoutSaving(application_); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The explorer's Open of the first n rows of its list; the read windows then open.
    int Open(int n) {
        std::vector<int> rows;
        for (int row = 0; row < n; ++row) {
            rows.push_back(row);
        }
        if (!program_test::RunOnRows(*explorer_, rows, app::cmd::kOpen)) {
            throw std::runtime_error("the explorer does not open the reads");
        }
        Paint();
        return ReadWindows();
    }

    // Closes every read's window.
    void CloseAll() {
        test_support::MessageBoxAnswer no(QMessageBox::No);
        application_.Frame()->MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Paint();
    }

private:
    int ReadWindows() const {
        int windows = 0;
        for (QMdiSubWindow* sub : application_.Frame()->MdiArea()->subWindowList()) {
            windows += dynamic_cast<fragwin::CFragmentFrame*>(sub->widget()) != nullptr ? 1 : 0;
        }
        return windows;
    }

    test_support::TempFolder folder_;
    std::vector<std::string> files_;
    app_test::AppFolders folders_;
    app::SequenceApp application_;
    explorer::CExplorerFrame* explorer_ = nullptr;
};

// The started program, kept for every run and dropped before the application ends.
Program& Started() {
    static std::unique_ptr<Program> program;
    if (!program) {
        program = std::make_unique<Program>();
        bench_support::AtWidgetsEnd([] { program.reset(); });
    }
    return *program;
}

void BM_OpenReads(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Program& program = Started();
    for (auto _ : state) {
        const int opened = program.Open(n);
        state.PauseTiming();
        program.CloseAll();
        state.ResumeTiming();
        if (opened != n) {
            state.SkipWithError("not every read's window opened");
            break;
        }
    }
    state.counters["windows"] = n;
    state.counters["per_window"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenReads)->Arg(1)->Arg(20)->Arg(kReads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time the program waits for the user in one run.
constexpr std::chrono::milliseconds kIdle{1000};

void BM_Idle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Program& program = Started();
    if (program.Open(n) != n) {
        state.SkipWithError("not every read's window opened");
        return;
    }
    for (auto _ : state) {
        QEventLoop wait;
        QTimer::singleShot(kIdle, &wait, &QEventLoop::quit);
        wait.exec();
    }
    program.CloseAll();
    state.counters["windows"] = n;
}
BENCHMARK(BM_Idle)->Arg(1)->Arg(20)->Arg(kReads)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
