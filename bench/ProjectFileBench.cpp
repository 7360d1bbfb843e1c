// Saving and loading project files of 100, 1 000 and 5 000 real reads: the twenty traces of the
// mutations test data imported again and again, each block of twenty assembled into a contig.
// Save writes through the safe save to a temporary file; Load reads that file into a new
// project. Figures: seconds per save or load (real time) and the file's size in MB.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/SavedProjectFile.h"
#include "platform/DiskFile.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/sequencing/project/ProjectTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kReadsPerBlock = 20;  // the reads of the mutations folder

// A project of `reads` imported traces with one assembly per block of twenty.
class BenchProject final : private project_test::ProjectFixture {
public:
    explicit BenchProject(int reads) {
        for (int block = 0; block < reads / kReadsPerBlock; ++block) {
            ImportMutationReads();
            const std::vector<CKySeqFrag*> all = ProjectReads();
            if (all.size() != static_cast<std::size_t>((block + 1) * kReadsPerBlock) ||
                Assemble(std::vector<CKySeqFrag*>(all.end() - kReadsPerBlock, all.end())) ==
                    nullptr) {
                throw std::runtime_error("the mutations reads cannot be imported and assembled");
            }
        }
    }
    CKySeqProject& Project() { return *project; }
    std::unique_ptr<CKySeqProject> MakeEmpty() { return std::make_unique<CKySeqProject>(shell); }

private:
    void TestBody() override {}
};

// The saved project file of `reads` reads, made once per size.
using SavedProject = bench_support::SavedProject<BenchProject>;

SavedProject& Saved(int reads) {
    static std::map<int, SavedProject> saved;
    SavedProject& entry = saved[reads];
    if (!entry.project) {
        entry.project = std::make_unique<BenchProject>(reads);
        entry.path =
            test_support::UniqueTempPath("bench-project-" + std::to_string(reads) + ".twp");
        SaveProjectFile(entry.path, entry.project->Project());
    }
    return entry;
}

void BM_SaveProject(benchmark::State& state) {
    SavedProject& saved = Saved(static_cast<int>(state.range(0)));
    const std::string path = test_support::UniqueTempPath("bench-save.twp");
    for (auto _ : state) {
        SaveProjectFile(path, saved.project->Project());
    }
    bench_support::ReportFileSize(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveProject)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadProject(benchmark::State& state) {
    SavedProject& saved = Saved(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<CKySeqProject> project = saved.project->MakeEmpty();
        platform::FileReader file(saved.path);
        ReadProjectFile(file, *project);
        benchmark::DoNotOptimize(project.get());
    }
    bench_support::ReportFileSize(state, saved.path);
}
BENCHMARK(BM_LoadProject)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
